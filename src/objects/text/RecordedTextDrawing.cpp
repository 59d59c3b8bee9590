/*
 * Keeps the drawing calls that a function makes on a wxDC as a list of ops, and replays that list
 * on a device context, moved by an offset, without running the function again. Record runs the
 * function on a recorder that appends to m_ops; one call it cannot keep, or an exception, empties
 * the list and makes Record return false. Play then walks the ops in order, settings included,
 * since each drawing op relies on the settings kept before it. Measuring answers can be shared
 * through a Measures list, which MeasureWith fills without keeping any drawing.
 */
#include "objects/text/RecordedTextDrawing.h"

#include <wx/icon.h>
#include <wx/region.h>

#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/PageTextPainter.h"

#include <cmath>
#include <utility>

namespace
{
using Op = CRecordedTextDrawing::Op;
using OpKind = CRecordedTextDrawing::OpKind;

// The device context a recording draws on: settings and drawing calls are
// kept, text is measured as the published page lays it out and drawn in the
// page's fonts, questions about the surface go to the target, anything else
// spoils the recording.
class RecordingDCImpl : public wxDCImpl
{
public:
    // Starts from the target's own settings, so that a function which reads the pen, font or
    // colours sees what it would see on the target. None of these starting values becomes an op:
    // the recording holds just what the function sets itself.
    RecordingDCImpl(wxDC* owner, wxDC& target, std::vector<Op>& ops, CRecordedTextDrawing::Measures* measures,
                    const CRecordedTextDrawing::TextPlacer* place)
        : wxDCImpl(owner)
        , m_target(target)
        , m_ops(ops)
        , m_measures(measures)
        , m_place(place)
    {
        m_font = CPageFonts::PageFont(target.GetFont());
        m_fontKey = FontKey(m_font);
        m_pen = target.GetPen();
        m_brush = target.GetBrush();
        m_backgroundBrush = target.GetBackground();
        m_backgroundMode = target.GetBackgroundMode();
        m_textForegroundColour = target.GetTextForeground();
        m_textBackgroundColour = target.GetTextBackground();
        m_logicalFunction = target.GetLogicalFunction();
        m_contentScaleFactor = target.GetContentScaleFactor();
        m_mappingMode = target.GetMapMode();
        target.GetUserScale(&m_userScaleX, &m_userScaleY);
        target.GetLogicalScale(&m_logicalScaleX, &m_logicalScaleY);
        const wxPoint logical = target.GetLogicalOrigin();
        const wxPoint device = target.GetDeviceOrigin();
        m_logicalOriginX = logical.x;
        m_logicalOriginY = logical.y;
        m_deviceOriginX = device.x;
        m_deviceOriginY = device.y;
        ComputeScaleAndOrigin();
        // The mapping is noted once the scales and origins are copied and computed; Keep compares
        // against it later. Taken any earlier, it would differ from the state the function starts
        // in, and the first drawing call would spoil the recording.
        m_mapping = Mapping();
        m_ok = target.IsOk();
    }

    bool Spoiled() const { return m_spoiled; }

    bool CanDrawBitmap() const override { return m_target.CanDrawBitmap(); }
    bool CanGetTextExtent() const override { return m_target.CanGetTextExtent(); }
    void DoGetSize(int* width, int* height) const override { m_target.GetSize(width, height); }
    void DoGetSizeMM(int* width, int* height) const override { m_target.GetSizeMM(width, height); }
    int GetDepth() const override { return m_target.GetDepth(); }
    wxSize GetPPI() const override { return m_target.GetPPI(); }
    double GetContentScaleFactor() const override { return m_target.GetContentScaleFactor(); }

    // The page's font takes the place of the one asked for before anything else sees it, so
    // measuring, the key of the kept answers and the op that is played all use the same font. The
    // key is renewed here because Measured takes m_fontKey for m_font without checking.
    void SetFont(const wxFont& font) override
    {
        m_font = CPageFonts::PageFont(font);
        m_fontKey = FontKey(m_font);
        Keep(OpKind::Font).Font = m_font;
    }
    void SetPen(const wxPen& pen) override
    {
        m_pen = pen;
        Keep(OpKind::Pen).Pen = pen;
    }
    void SetBrush(const wxBrush& brush) override
    {
        m_brush = brush;
        Keep(OpKind::Brush).Brush = brush;
    }
    void SetBackground(const wxBrush& brush) override
    {
        m_backgroundBrush = brush;
        Keep(OpKind::Background).Brush = brush;
    }
    void SetBackgroundMode(int mode) override
    {
        m_backgroundMode = mode;
        Keep(OpKind::BackgroundMode).X = mode;
    }
    void SetTextForeground(const wxColour& colour) override
    {
        m_textForegroundColour = colour;
        Keep(OpKind::TextForeground).Colour = colour;
    }
    void SetTextBackground(const wxColour& colour) override
    {
        m_textBackgroundColour = colour;
        Keep(OpKind::TextBackground).Colour = colour;
    }
#if wxUSE_PALETTE
    void SetPalette(const wxPalette&) override { Spoil(); }
#endif
    // Setting the function already in force is harmless and passes. Any other spoils the
    // recording, as no op exists for it, and m_logicalFunction keeps its value.
    void SetLogicalFunction(wxRasterOperationMode function) override
    {
        if (function != m_logicalFunction)
            Spoil();
    }

    // Measuring: as the page lays the text out, in the font this context
    // has; answers kept before are given again.
    wxCoord GetCharHeight() const override
    {
        return Measured(MeasureCharHeight, m_font, wxString(), [&](CRecordedTextDrawing::Measure& m) {
                   // The font is set inside the callback because m_page is shared by the measuring
                   // methods and may still have the font of an earlier question. When a kept
                   // answer is found the callback does not run and m_page is left alone.
                   m_page.SetFont(m_font);
                   m.Values[0] = m_page.GetCharHeight();
               }).Values[0];
    }
    wxCoord GetCharWidth() const override
    {
        return Measured(MeasureCharWidth, m_font, wxString(), [&](CRecordedTextDrawing::Measure& m) {
                   m_page.SetFont(m_font);
                   m.Values[0] = m_page.GetCharWidth();
               }).Values[0];
    }
    // All six values are measured and kept whichever pointers the caller passed, so a later
    // question that wants other values of the same font is answered from the same entry. Null
    // pointers are skipped when the values are copied out.
    void DoGetFontMetrics(int* height, int* ascent, int* descent, int* internalLeading, int* externalLeading,
                          int* averageWidth) const override
    {
        const int* v = Measured(MeasureFontMetrics, m_font, wxString(), [&](CRecordedTextDrawing::Measure& m) {
                           m_page.SetFont(m_font);
                           m_page.GetImpl()->DoGetFontMetrics(&m.Values[0], &m.Values[1], &m.Values[2],
                                                                &m.Values[3], &m.Values[4], &m.Values[5]);
                       }).Values;
        int* const out[] = {height, ascent, descent, internalLeading, externalLeading, averageWidth};
        for (int i = 0; i < 6; ++i)
            if (out[i])
                *out[i] = v[i];
    }
    void DoGetTextExtent(const wxString& string, wxCoord* x, wxCoord* y, wxCoord* descent = nullptr,
                         wxCoord* externalLeading = nullptr, const wxFont* theFont = nullptr) const override
    {
        // A font given by the caller is used as it is, without going through CPageFonts::PageFont,
        // and counts for this question alone: it is handed to m_page as an argument and m_font
        // does not change.
        const wxFont& font = theFont ? *theFont : m_font;
        const int* v = Measured(MeasureExtent, font, string, [&](CRecordedTextDrawing::Measure& m) {
                           m_page.GetTextExtent(string, &m.Values[0], &m.Values[1], &m.Values[2], &m.Values[3],
                                                &font);
                       }).Values;
        int* const out[] = {x, y, descent, externalLeading};
        for (int i = 0; i < 4; ++i)
            if (out[i])
                *out[i] = v[i];
    }
    void GetMultiLineTextExtent(const wxString& string, wxCoord* width, wxCoord* height, wxCoord* heightLine = nullptr,
                                const wxFont* theFont = nullptr) const override
    {
        const wxFont& font = theFont ? *theFont : m_font;
        const int* v = Measured(MeasureMultiLine, font, string, [&](CRecordedTextDrawing::Measure& m) {
                           m_page.GetMultiLineTextExtent(string, &m.Values[0], &m.Values[1], &m.Values[2], &font);
                       }).Values;
        int* const out[] = {width, height, heightLine};
        for (int i = 0; i < 3; ++i)
            if (out[i])
                *out[i] = v[i];
    }
    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override
    {
        const CRecordedTextDrawing::Measure& m =
            Measured(MeasurePartial, m_font, text, [&](CRecordedTextDrawing::Measure& fresh) {
                m_page.SetFont(m_font);
                // The success flag is kept in Values[0] beside the widths, so that a failed
                // measurement is also remembered and answered again as a failure.
                fresh.Values[0] = m_page.GetPartialTextExtents(text, fresh.Widths) ? 1 : 0;
            });
        widths = m.Widths;
        return m.Values[0] != 0;
    }

    // The layout puts the top of the text's line box at y; the text is
    // drawn so that its baseline stands where the browser puts it: half the
    // line gap (rounded down) and the font's ascent below that top, whatever
    // ascent the target's own font has. A placer that knows the baseline
    // (and the font, for raised or lowered text) says so.
    void DoDrawText(const wxString& drawn, wxCoord x, wxCoord y) override
    {
        CRecordedTextDrawing::TextParts parts;
        CRecordedTextDrawing::TextStand stand;
        // A placer may be missing, empty, not know the text, or give no parts; in each of these
        // cases the text is kept at the whole-pixel x it was drawn at. The placer is asked with
        // the text as the caller drew it, before any character is replaced below.
        const bool placed = m_place && *m_place && (*m_place)(drawn, y, parts, stand) && !parts.empty();
        wxString text = drawn;
        if (placed && !stand.Shown.empty())
            text = stand.Shown;
        // Done after the text shown has been chosen, so that the soft hyphen is looked for in what
        // will really be drawn. The last part runs to the end of the text, so a replacement of
        // more than one character still falls wholly within it.
        if (placed && !stand.Hyphen.empty() && !text.empty() && text.Last() == wxUniChar(0xAD))
            text = text.Left(text.length() - 1) + stand.Hyphen;
        const bool ownFont = !placed || !stand.Font.IsOk();
        const wxFont& font = ownFont ? m_font : stand.Font;
        // The ascent the target itself gives the font, needed because DrawText takes the top of
        // the text and not its baseline. The target's font is changed for the question and put
        // back at once; with a kept answer the target is not touched at all.
        const int targetAscent = Measured(MeasureTargetAscent, font, wxString(), [&](CRecordedTextDrawing::Measure& m) {
                                     const wxFont saved = m_target.GetFont();
                                     m_target.SetFont(font);
                                     m_target.GetImpl()->DoGetFontMetrics(nullptr, &m.Values[0], nullptr, nullptr,
                                                                          nullptr, nullptr);
                                     m_target.SetFont(saved);
                                 }).Values[0];
        int baseline = 0;
        if (placed && stand.Known)
            baseline = stand.Baseline;
        else
        {
            // With y = 100, a line gap of 3 and an ascent of 12, the baseline is 100 + 1 + 12 =
            // 113. If the target's ascent is 14, the op's Y becomes 99, and the target drawing
            // from there meets the baseline at 113.
            const CPageTextDC::LineMetrics page = CPageTextDC::Metrics(m_font);
            baseline = y + page.LineGap / 2 + page.Ascent;
        }
        if (!placed)
        {
            Op& op = Keep(OpKind::Text);
            op.Text = text;
            op.X = x;
            op.Baseline = baseline;
            op.Y = op.Baseline - targetAscent;
            return;
        }
        if (!ownFont)
            Keep(OpKind::Font).Font = font;
        // One op for each part: a part ends where the next one starts, the last at the end of the
        // text. Starts beyond the text are cut to its length, and a part left without characters
        // is passed over. The part starts count in the text after the replacements above.
        for (size_t i = 0; i < parts.size(); ++i)
        {
            const size_t from = std::min(parts[i].first, static_cast<size_t>(text.length()));
            const size_t to = i + 1 < parts.size() ? std::min(parts[i + 1].first, static_cast<size_t>(text.length()))
                                                   : text.length();
            if (to <= from)
                continue;
            Op& op = Keep(OpKind::Text);
            op.Text = text.Mid(from, to - from);
            // The bare spaces end the text: those of them within this part.
            const size_t after = text.length() - to;
            // With 10 characters, parts starting at 0 and 8 and 3 bare spaces, the first part has
            // 2 characters after it and gets 3 - 2 = 1 bare space, the second gets min(3, 2) = 2.
            // The comparison comes first because the sizes are unsigned and the difference would
            // wrap round.
            op.Bare = stand.Bare > after ? std::min(stand.Bare - after, to - from) : 0;
            op.DecorationFont = stand.DecorationFont;
            op.DecorationBaseline = stand.DecorationBaseline;
            op.Fine = true;
            op.FineX = parts[i].second;
            // The whole-pixel place is kept beside the fractional one for surfaces where Play
            // cannot draw in fractions: 12.6 gives 13.
            op.X = static_cast<int>(std::lround(op.FineX));
            op.Baseline = baseline;
            op.Y = op.Baseline - targetAscent;
        }
        // The piece's font was put in the list for these parts alone. m_font never changed, so
        // without this op the next text would be played in the piece's font though it was measured
        // in m_font.
        if (!ownFont)
            Keep(OpKind::Font).Font = m_font;
    }
    void DoDrawPoint(wxCoord x, wxCoord y) override
    {
        Op& op = Keep(OpKind::Point);
        op.X = x;
        op.Y = y;
    }
    // Width and Height hold the line's second end point here, not a size, which is why Play adds
    // the offset to them as well.
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override
    {
        Op& op = Keep(OpKind::Line);
        op.X = x1;
        op.Y = y1;
        op.Width = x2;
        op.Height = y2;
    }
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override
    {
        KeepBox(OpKind::Rectangle, x, y, width, height);
    }
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height, double radius) override
    {
        KeepBox(OpKind::RoundedRectangle, x, y, width, height).Radius = radius;
    }
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override
    {
        KeepBox(OpKind::Ellipse, x, y, width, height);
    }
    // Width carries the mask flag, 1 or 0, and no measure of the bitmap; Play turns it back into a
    // bool.
    void DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask = false) override
    {
        Op& op = Keep(OpKind::Bitmap);
        op.Bitmap = bitmap;
        op.X = x;
        op.Y = y;
        op.Width = useMask ? 1 : 0;
    }
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override
    {
        KeepPoints(OpKind::Lines, n, points, xoffset, yoffset);
    }
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode fillStyle = wxODDEVEN_RULE) override
    {
        KeepPoints(OpKind::Polygon, n, points, xoffset, yoffset).Width = fillStyle;
    }

    // Not kept: the recording is spoiled.
    void Clear() override { Spoil(); }
    void DoSetClippingRegion(wxCoord, wxCoord, wxCoord, wxCoord) override { Spoil(); }
    void DoSetDeviceClippingRegion(const wxRegion&) override { Spoil(); }
    void DestroyClippingRegion() override { Spoil(); }
    bool DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle) override
    {
        Spoil();
        return false;
    }
    bool DoGetPixel(wxCoord, wxCoord, wxColour*) const override
    {
        // Written directly because Spoil is not const and this method is; m_spoiled is mutable for
        // this. A function that reads pixels may draw by what it finds there, which a replay could
        // not follow.
        m_spoiled = true;
        return false;
    }
    void DoDrawArc(wxCoord, wxCoord, wxCoord, wxCoord, wxCoord, wxCoord) override { Spoil(); }
    void DoDrawEllipticArc(wxCoord, wxCoord, wxCoord, wxCoord, double, double) override { Spoil(); }
    void DoDrawCheckMark(wxCoord, wxCoord, wxCoord, wxCoord) override { Spoil(); }
    void DoCrossHair(wxCoord, wxCoord) override { Spoil(); }
    void DoDrawIcon(const wxIcon&, wxCoord, wxCoord) override { Spoil(); }
    void DoDrawRotatedText(const wxString&, wxCoord, wxCoord, double) override { Spoil(); }
    void DoGradientFillLinear(const wxRect&, const wxColour&, const wxColour&, wxDirection) override { Spoil(); }
    void DoGradientFillConcentric(const wxRect&, const wxColour&, const wxColour&, const wxPoint&) override
    {
        Spoil();
    }
    bool DoBlit(wxCoord, wxCoord, wxCoord, wxCoord, wxDC*, wxCoord, wxCoord, wxRasterOperationMode, bool, wxCoord,
                wxCoord) override
    {
        Spoil();
        return false;
    }
    bool DoStretchBlit(wxCoord, wxCoord, wxCoord, wxCoord, wxDC*, wxCoord, wxCoord, wxCoord, wxCoord,
                       wxRasterOperationMode, bool, wxCoord, wxCoord) override
    {
        Spoil();
        return false;
    }
    void DoDrawPolyPolygon(int, const int[], const wxPoint[], wxCoord, wxCoord, wxPolygonFillMode) override
    {
        Spoil();
    }
#if wxUSE_SPLINES
    void DoDrawSpline(const wxPointList*) override { Spoil(); }
#endif

private:
    // The last kind is answered by the target, the others by m_page. An entry does not say which
    // target it came from, so one Measures list should serve only surfaces on which a font has the
    // same ascent.
    enum
    {
        MeasureExtent = 1,
        MeasurePartial,
        MeasureMultiLine,
        MeasureCharHeight,
        MeasureCharWidth,
        MeasureFontMetrics,
        MeasureTargetAscent
    };
    // The answer kept for the question, or the target's answer, kept.
    // A font is told by its description, worked out once per font set
    // rather than for every answer looked at; fonts that are not usable
    // are told apart only by being the same font.
    static wxString FontKey(const wxFont& font)
    {
        if (!font.IsOk())
            return wxString();
        // The page's fonts are shared: a font seen before is told by its
        // data, which stays as it is while the font is held here (a font
        // changed elsewhere gets data of its own first).
        struct Described
        {
            wxFont Font;
            wxString Key;
        };
        // Each thread has its own list, so no lock is needed. The list is emptied whole when it
        // reaches 64 fonts, which costs only describing them again.
        thread_local std::vector<Described> described;
        for (const Described& d : described)
            if (d.Font.GetRefData() == font.GetRefData())
                return d.Key;
        if (described.size() >= 64)
            described.clear();
        described.push_back(Described{font, font.GetNativeFontInfoDesc()});
        return described.back().Key;
    }
    // The shared data is compared first, as it is the cheaper test. Two separately built fonts
    // with equal descriptions still match by key, while an empty key matches nothing, so unusable
    // fonts do not pass for each other through it.
    static bool SameFont(const CRecordedTextDrawing::Measure& m, const wxFont& font, const wxString& key)
    {
        if (m.Font.GetRefData() == font.GetRefData())
            return true;
        return !key.empty() && !m.FontKey.empty() && m.FontKey == key;
    }
    template <typename Ask>
    const CRecordedTextDrawing::Measure& Measured(int kind, const wxFont& font, const wxString& text, Ask ask) const
    {
        // Comparing the data as well as the address lets a copy of the current font use the key
        // already worked out.
        const bool own = &font == &m_font || font.GetRefData() == m_font.GetRefData();
        const wxString key = own ? m_fontKey : FontKey(font);
        if (m_measures)
            for (const CRecordedTextDrawing::Measure& m : *m_measures)
                if (m.Kind == kind && m.Text == text && SameFont(m, font, key))
                    return m;
        m_fresh = CRecordedTextDrawing::Measure();
        m_fresh.Kind = kind;
        m_fresh.Font = font;
        m_fresh.FontKey = key;
        m_fresh.Text = text;
        ask(m_fresh);
        // The reference returned lasts only until the next question: without a list the next one
        // overwrites m_fresh, and with a list adding an entry may move or clear the others.
        // Callers copy the values out at once.
        if (!m_measures)
            return m_fresh;
        // Kept within bounds: a text measures a few dozen strings.
        if (m_measures->size() >= 256)
            m_measures->clear();
        m_measures->push_back(m_fresh);
        return m_measures->back();
    }

    // The scales are compared exactly and not within a tolerance, since they are copied and not
    // recomputed: a mapping that was changed and then set back to the same values counts as
    // unchanged.
    struct MappingState
    {
        int mode;
        double scaleX, scaleY, logicalX, logicalY;
        wxCoord logicalOriginX, logicalOriginY, deviceOriginX, deviceOriginY;
        bool operator!=(const MappingState& other) const
        {
            return mode != other.mode || scaleX != other.scaleX || scaleY != other.scaleY
                || logicalX != other.logicalX || logicalY != other.logicalY
                || logicalOriginX != other.logicalOriginX || logicalOriginY != other.logicalOriginY
                || deviceOriginX != other.deviceOriginX || deviceOriginY != other.deviceOriginY;
        }
    };
    MappingState Mapping() const
    {
        return MappingState{m_mappingMode,    m_userScaleX,     m_userScaleY,     m_logicalScaleX, m_logicalScaleY,
                            m_logicalOriginX, m_logicalOriginY, m_deviceOriginX, m_deviceOriginY};
    }

    // Nothing takes this back during a recording. Calls made afterwards are still accepted, so the
    // function runs to its end as usual, and Record throws the ops away.
    void Spoil() { m_spoiled = true; }
    // A drawing call is kept only under the mapping the target has: a
    // drawing that changes it for a while may measure under it, not draw.
    Op& Keep(OpKind kind)
    {
        if (Mapping() != m_mapping)
            m_spoiled = true;
        // An op is added even to a spoiled recording, so that callers always have one to fill in.
        // The reference is good until the next Keep, which may move the vector's contents.
        m_ops.emplace_back();
        m_ops.back().Kind = kind;
        return m_ops.back();
    }
    Op& KeepBox(OpKind kind, wxCoord x, wxCoord y, wxCoord width, wxCoord height)
    {
        Op& op = Keep(kind);
        op.X = x;
        op.Y = y;
        op.Width = width;
        op.Height = height;
        return op;
    }
    // The points are copied, as the caller's array need not outlive the call. The offset stays
    // apart in X and Y, where Play adds its own, so the points themselves are never rewritten.
    Op& KeepPoints(OpKind kind, int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset)
    {
        Op& op = Keep(kind);
        op.X = xoffset;
        op.Y = yoffset;
        if (n > 0 && points)
            op.Points.assign(points, points + n);
        return op;
    }

    wxDC& m_target;
    mutable CPageTextDC m_page;
    std::vector<Op>& m_ops;
    CRecordedTextDrawing::Measures* m_measures;
    const CRecordedTextDrawing::TextPlacer* m_place;
    // Mutable, like m_page, because wxDCImpl's measuring methods are const while answering them
    // changes both.
    mutable CRecordedTextDrawing::Measure m_fresh;
    wxString m_fontKey;   // m_font's description
    MappingState m_mapping{};
    mutable bool m_spoiled = false;
};

// The wxDC base owns the implementation and deletes it. The target, the ops and the placer are
// only referred to and must outlive this object. The cast in Spoiled holds because the constructor
// puts no other implementation in.
class RecordingDC : public wxDC
{
public:
    RecordingDC(wxDC& target, std::vector<Op>& ops, CRecordedTextDrawing::Measures* measures,
                const CRecordedTextDrawing::TextPlacer* place = nullptr)
        : wxDC(new RecordingDCImpl(this, target, ops, measures, place))
    {
    }
    bool Spoiled() const { return static_cast<const RecordingDCImpl*>(GetImpl())->Spoiled(); }
};
} // namespace

// Kind tells the class of the context's implementation, so a screen context and a memory context
// of equal scale differ here but agree in SameScale.
bool CRecordedTextDrawing::Surface::operator==(const Surface& other) const
{
    return Kind == other.Kind && SameScale(other);
}

bool CRecordedTextDrawing::Surface::SameScale(const Surface& other) const
{
    return UserScaleX == other.UserScaleX && UserScaleY == other.UserScaleY && LogicalScaleX == other.LogicalScaleX
        && LogicalScaleY == other.LogicalScaleY && ContentScale == other.ContentScale && MapMode == other.MapMode
        && PPI == other.PPI;
}

CRecordedTextDrawing::Surface CRecordedTextDrawing::SurfaceOf(const wxDC& dc)
{
    Surface surface;
    const wxDCImpl* impl = dc.GetImpl();
    // typeid of the dereferenced pointer gives the implementation's actual class and not wxDCImpl;
    // a context without an implementation gets null.
    surface.Kind = impl ? &typeid(*impl) : nullptr;
    dc.GetUserScale(&surface.UserScaleX, &surface.UserScaleY);
    dc.GetLogicalScale(&surface.LogicalScaleX, &surface.LogicalScaleY);
    surface.ContentScale = dc.GetContentScaleFactor();
    surface.MapMode = dc.GetMapMode();
    surface.PPI = dc.GetPPI();
    return surface;
}

// Runs the work for the answers it leaves in measures; whatever it draws is dropped, and a call
// that would spoil a recording does no harm here. A Record given the same list afterwards finds
// those answers instead of measuring again.
void CRecordedTextDrawing::MeasureWith(wxDC& target, Measures& measures, const std::function<void(wxDC&)>& work)
{
    std::vector<Op> ignored;
    RecordingDC measurer(target, ignored, &measures);
    work(measurer);
}

bool CRecordedTextDrawing::Record(wxDC& target, const std::function<void(wxDC&)>& draw, Measures* measures,
                                  const TextPlacer& place)
{
    m_ops.clear();
    // True until the function has returned normally, so that an exception, swallowed below, counts
    // as a failed recording. Callers get false with no ops kept and can draw directly instead.
    bool spoiled = true;
    {
        RecordingDC recorder(target, m_ops, measures, &place);
        try
        {
            draw(recorder);
            spoiled = recorder.Spoiled();
        }
        catch (...)
        {
        }
    }
    if (spoiled)
        m_ops.clear();
    return !spoiled;
}

// Changes nothing in the recording, so it can be played many times and at different offsets. The
// settings played are not undone: the context is left with the last font, pen, brush and colours
// of the recording.
void CRecordedTextDrawing::Play(wxDC& dc, const wxPoint& offset) const
{
    const int dx = offset.x;
    const int dy = offset.y;
    for (const Op& op : m_ops)
    {
        switch (op.Kind)
        {
        case OpKind::Font:
            // Setting a font makes the context build its own anew: skipped
            // when the context has this very font already.
            if (dc.GetFont().GetRefData() != op.Font.GetRefData())
                dc.SetFont(op.Font);
            break;
        case OpKind::Pen:
            dc.SetPen(op.Pen);
            break;
        case OpKind::Brush:
            dc.SetBrush(op.Brush);
            break;
        case OpKind::Background:
            dc.SetBackground(op.Brush);
            break;
        case OpKind::BackgroundMode:
            dc.SetBackgroundMode(op.X);
            break;
        case OpKind::TextForeground:
            // The same: setting the text colour builds the font anew.
            if (!(dc.GetTextForeground() == op.Colour))
                dc.SetTextForeground(op.Colour);
            break;
        case OpKind::TextBackground:
            dc.SetTextBackground(op.Colour);
            break;
        // Text without a fractional place goes straight to DrawText, and so does text the painter
        // answers false for; there Y is the top that puts the baseline right by the target's
        // ascent. The painter gets the baseline itself, and a decoration font only where the op
        // has a usable one.
        case OpKind::Text:
            // Placed in fractions where the surface can draw so.
            if (!op.Fine ||
                !CPageTextPainter::DrawText(dc, op.Text, op.FineX + dx, op.Baseline + dy, op.Bare,
                                            op.DecorationFont.IsOk() ? &op.DecorationFont : nullptr,
                                            op.DecorationBaseline + dy))
                dc.DrawText(op.Text, op.X + dx, op.Y + dy);
            break;
        case OpKind::Point:
            dc.DrawPoint(op.X + dx, op.Y + dy);
            break;
        case OpKind::Line:
            dc.DrawLine(op.X + dx, op.Y + dy, op.Width + dx, op.Height + dy);
            break;
        case OpKind::Rectangle:
            dc.DrawRectangle(op.X + dx, op.Y + dy, op.Width, op.Height);
            break;
        case OpKind::RoundedRectangle:
            dc.DrawRoundedRectangle(op.X + dx, op.Y + dy, op.Width, op.Height, op.Radius);
            break;
        case OpKind::Ellipse:
            dc.DrawEllipse(op.X + dx, op.Y + dy, op.Width, op.Height);
            break;
        case OpKind::Bitmap:
            dc.DrawBitmap(op.Bitmap, op.X + dx, op.Y + dy, op.Width != 0);
            break;
        case OpKind::Lines:
            dc.DrawLines(static_cast<int>(op.Points.size()), op.Points.data(), op.X + dx, op.Y + dy);
            break;
        // Width holds the fill rule put there when the polygon was recorded, so it is cast back
        // and not moved by the offset.
        case OpKind::Polygon:
            dc.DrawPolygon(static_cast<int>(op.Points.size()), op.Points.data(), op.X + dx, op.Y + dy,
                           static_cast<wxPolygonFillMode>(op.Width));
            break;
        }
    }
}
