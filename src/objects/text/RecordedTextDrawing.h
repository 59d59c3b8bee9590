#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

// What a drawing of laid-out rich text asks of a device context, kept so that
// it can be played back without laying out or measuring the text again. The
// drawing is recorded against the device context it is meant for: its
// measuring questions go to that context, so the calls kept are the ones a
// direct drawing would make. A playback makes the same calls, moved by an
// offset. A drawing that uses anything the record does not keep (a change of
// the mapping, clipping, blits, rotated text and the like) is not kept.
class CRecordedTextDrawing
{
public:
    // What about a device context changes the calls a drawing makes: its
    // kind, its scales, mapping and resolution.
    struct Surface
    {
        const std::type_info* Kind = nullptr;
        double UserScaleX = 1, UserScaleY = 1, LogicalScaleX = 1, LogicalScaleY = 1, ContentScale = 1;
        int MapMode = 0;
        wxSize PPI;
        bool operator==(const Surface& other) const;
        bool operator!=(const Surface& other) const { return !(*this == other); }
        // The same scales, mapping and resolution, whatever the kind.
        bool SameScale(const Surface& other) const;
    };
    static Surface SurfaceOf(const wxDC& dc);

    // What a device context answered when asked to measure a text in a font:
    // the same question is answered again without asking. Kept per kind of
    // surface by the caller.
    struct Measure
    {
        int Kind = 0;
        wxFont Font;
        wxString FontKey;   // the font's description, compared instead of the font
        wxString Text;
        int Values[6] = {0, 0, 0, 0, 0, 0};
        wxArrayInt Widths;
    };
    using Measures = std::vector<Measure>;

    // Runs work (a layout) on a context whose measuring questions are
    // answered from measures, or by target and then kept in measures.
    static void MeasureWith(wxDC& target, Measures& measures, const std::function<void(wxDC&)>& work);

    // Where a text drawn at y goes across: true with the x of each of its
    // parts in fractions of a pixel (a part's first character and its x, the
    // first part's from 0, a part running to the next one), false to keep
    // the x it was drawn at.
    using TextParts = std::vector<std::pair<size_t, double>>;
    // Where a placed text stands up and down, where the placer tells: its
    // baseline, and the font it is drawn in when not the one set (a raised
    // or lowered text's, at the size the page gives it).
    struct TextStand
    {
        bool Known = false;
        int Baseline = 0;
        wxFont Font;
        // The text ends a line at a soft hyphen: drawn with this hyphen in
        // its place.
        wxString Hyphen;
        // The spaces that end the text's line, at its end: left without
        // its underline or line-through.
        size_t Bare = 0;
        // Where its underline and line-through go, in that font's rows on
        // that baseline, where it is not its own (raised or lowered text).
        wxFont DecorationFont;
        int DecorationBaseline = 0;
        // The text's characters as drawn, where some show as others (a
        // mirrored bracket, capitals that may be more characters than the
        // text has: the parts then count in them); empty to draw it as it
        // is.
        wxString Shown;
    };
    using TextPlacer = std::function<bool(const wxString& text, int y, TextParts& parts, TextStand& stand)>;

    // Runs draw on a recording context whose questions go to target; false
    // (and nothing kept) when the drawing used something the record cannot
    // keep. Nothing is drawn on target by the recording itself. Texts are
    // placed across by place where it knows them.
    bool Record(wxDC& target, const std::function<void(wxDC&)>& draw, Measures* measures = nullptr,
                const TextPlacer& place = TextPlacer());
    // Makes the recorded calls on dc, each moved by offset.
    void Play(wxDC& dc, const wxPoint& offset) const;
    void Clear() { m_ops.clear(); }
    size_t GetCount() const { return m_ops.size(); }

    enum class OpKind
    {
        Font,
        Pen,
        Brush,
        Background,
        BackgroundMode,
        TextForeground,
        TextBackground,
        Text,
        Point,
        Line,
        Rectangle,
        RoundedRectangle,
        Ellipse,
        Bitmap,
        Lines,
        Polygon
    };
    struct Op
    {
        OpKind Kind = OpKind::Font;
        int X = 0, Y = 0, Width = 0, Height = 0;
        double Radius = 0;
        double FineX = 0;       // a text's x in fractions, when Fine
        bool Fine = false;
        int Baseline = 0;       // a text's baseline
        size_t Bare = 0;        // the spaces at a text's end left undecorated
        wxFont DecorationFont;  // a text's decoration's font and baseline, where not its own
        int DecorationBaseline = 0;
        wxString Text;
        wxFont Font;
        wxPen Pen;
        wxBrush Brush;
        wxColour Colour;
        wxBitmap Bitmap;
        std::vector<wxPoint> Points;
    };

private:
    std::vector<Op> m_ops;
};
