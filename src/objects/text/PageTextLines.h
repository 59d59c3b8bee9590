#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/string.h>

#include "platform/PageTextDC.h"

#include <functional>
#include <utility>
#include <vector>

// Rich text broken into lines and placed as the browser lays the published
// text out: runs measured in the page's fonts in fractions of a pixel and
// summed unrounded, a line broken after the last word that ends within the
// width (the space after it hangs past the end; the spaces before that one
// are published as non-breaking ones and count), a word wider than the width
// alone on its line, and centred or right-aligned lines placed by their
// fractional width, and justified lines (all of a paragraph's but its last
// and those a line break ends) spread over the width at their spaces. It is
// applied over the toolkit's layout of a buffer: the
// paragraphs get these lines (so that whatever reads the lines, such as the
// writer of positioned lines, sees them), the heights and positions follow,
// and each piece of text keeps its fractional place for the drawing.
class CPageTextLines
{
public:
    // One line of a paragraph: characters Start to End of the paragraph's
    // text (End included, with the spaces that end the line), and the width
    // of its content without those spaces.
    // A line that ends at a soft hyphen shows a hyphen there (Hyphen), its
    // width counted.
    struct Break
    {
        long Start = 0;
        long End = -1;
        double Width = 0;
        bool Hyphen = false;
    };
    // Breaks a paragraph's text, whose character i ends ends[i] pixels from
    // the paragraph's start, into lines: the first as wide as firstWidth, the
    // others as otherWidth. A line breaks where the Unicode line-breaking
    // rules allow, and after a line break. A soft hyphen i that ends a line
    // adds hyphens[i] (the width of the hyphen shown), where given. A
    // paragraph without text is one empty line.
    static std::vector<Break> BreakText(const wxString& text, const std::vector<double>& ends, double firstWidth,
                                        double otherWidth, const std::vector<double>& hyphens = {});

    // Where a justified line spreads, characters start to end (included, the
    // spaces that end the line left out) of a paragraph's text, as the
    // browser spreads it: after each space and no-break space, and on both
    // sides of each cluster (a letter with its marks, an emoji sequence) of
    // an ideograph, a kana, or a symbol or emoji the browser spreads so;
    // none before the line's first cluster or twice between two, nor after
    // its last. A character that takes no room (a zero-width space) is
    // passed over. before[k] and after[k] are 1 where room goes before or
    // after character start + k, 0 elsewhere.
    static void SpreadOpenings(const wxString& text, long start, long end, std::vector<int>& before,
                               std::vector<int>& after);

    // A run's characters on one line as drawn: the text, the top and bottom
    // of its line and its x, all in the buffer's coordinates.
    struct Piece
    {
        wxString Text;
        int Top = 0;
        int Bottom = 0;
        double X = 0;
        // On a justified line, where each part after the first (from the
        // character after a space on) starts: its first character and x.
        std::vector<std::pair<size_t, double>> Parts;
        // In a paragraph with text marked raised or lowered, each piece's
        // baseline (Stands), and the font such a marked piece is drawn in.
        bool Stands = false;
        int Baseline = 0;
        wxFont Font;
        // Raised or lowered text: the font and baseline of the box the page
        // sets it in (the run's own size on the line's baseline), where its
        // background, underline and line-through go; no font for others.
        int BoxBaseline = 0;
        wxFont BoxFont;
        // The piece ends a line at a soft hyphen, which shows as a hyphen.
        bool Hyphen = false;
        // The spaces that end the piece's line, at its end: the page draws
        // no underline or line-through under them.
        size_t Bare = 0;
        // The characters as drawn where some show as others (a bracket the
        // directions of the text set right to left, mirrored, letters in
        // capitals as the page sets them, which may be more characters than
        // Text has: Parts then count in them); empty where it is drawn as it
        // is.
        wxString Shown;
    };

    // Breaks the paragraphs of the buffer, just laid out by the toolkit, again
    // for the width and places their lines, a tab taken as the page takes it
    // (a space). Raised and lowered text is set as the page's <sup> and <sub>
    // are: a size smaller, its baseline shifted, its line as tall as the
    // boxes on it reach (see SetLinesApart); text marked so with another
    // effect besides is published, and set, as it is. A paragraph that holds
    // anything but text (pictures, fields) keeps the toolkit's lines and is
    // only moved. True when every paragraph got these lines and nothing else
    // of the layout depends on the width: then Apply alone, over this
    // layout, breaks the text for another width as the toolkit's layout for
    // that width followed by Apply would.
    bool Apply(wxRichTextBuffer& buffer, double width);
    // The toolkit's layout of the buffer through layout (called with the
    // width to lay it out at), then Apply for width: the same lines, heights
    // and places as layout(layoutWidth) followed by Apply. Where Apply will
    // answer true the toolkit lays the text out about as wide as its longest
    // paragraph, line breaks hidden, a line or two each (it walks a
    // paragraph's runs again for every line it wraps or breaks, which grows
    // with the square of the runs), and the lines are all broken here.
    // False when the layout fails; whole gets what Apply answers.
    bool LayOut(wxRichTextBuffer& buffer, int layoutWidth, double width, const std::function<bool(int)>& layout,
                bool& whole);
    // Draws the buffer as its own drawing does, over the layout the last
    // Apply, ApplyAgain or LayOut left when that gave every paragraph the
    // page's lines (whatever it answered: a list item, a justified
    // paragraph or one with a box of its own is drawn here too): each line
    // looks only at the runs on it (the toolkit's looks at every run of the
    // paragraph before it), and neighbouring runs in one style that it
    // holds are drawn as one run of their text: such runs are laid out
    // together (an emoji sequence that a record keeps a character at a
    // time is shaped whole), and a piece holds the text of them all; a
    // run's own background is painted by DrawBackground. Bullets are not
    // drawn (the page's markers are drawn apart). False, with nothing
    // drawn, for any other layout.
    bool Draw(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context, const wxRect& rect);
    // Apply for the text of the last Apply, unchanged since (the same
    // paragraphs, runs, texts and styles), over the layout the last Apply or
    // ApplyAgain left: its runs are not looked at or measured again, and
    // the sizes an invalidation of the buffer dropped are given back. True
    // only when the lines were laid and Apply would have answered true;
    // false, with the buffer untouched, when the paragraphs or their lines
    // are not what was left. At the width they were laid for, lines and
    // paragraphs found just where they were left are not laid again.
    bool ApplyAgain(wxRichTextBuffer& buffer, double width);
    void Clear();
    // Whether the page sets each line in a block of its own at the canvas's
    // top and height ("Optimize text positioning", a line spacing): a line
    // with raised or lowered text then starts at a whole pixel and is as
    // tall as the browser's line rounded up; otherwise the browser's lines
    // run on in fractions, and the canvas's are those rounded.
    void SetLinesApart(bool apart) { m_apart = apart; }
    // The paragraphs the page sets as list items, in the buffer's order, and
    // the font of the lists (the text's base font, the markers'): the
    // browser makes an item's first line as tall as a line of that font at
    // least, its baseline as low, whatever the size of the item's text.
    void SetListItems(std::vector<const wxRichTextObject*> items, const wxFont& font);
    const std::vector<Piece>& Pieces() const { return m_pieces; }

    // What a style's font is made from (its font values, and which of them
    // it has): two styles with the same make the same font.
    struct StyleFont
    {
        explicit StyleFont(const wxRichTextAttr& style);
        bool operator==(const StyleFont& other) const;
        long Flags = 0;
        int Size = 0;
        int Style = 0;
        int Weight = 0;
        int Underline = 0;
        bool Strikethrough = false;
        int Encoding = 0;
        int Family = 0;
        wxString Face;
    };
    // The style's font as the page draws it (CPageFonts::PageFont), kept per
    // StyleFont: each run laid out asks.
    static wxFont PageFontOf(const wxRichTextAttr& style);

    // The x of the next piece of the text drawn at y, looked for from the
    // last one found on; false for text that is not one of the pieces.
    bool Place(const wxString& text, int y, double& x);
    // The same with the parts of a piece on a justified line: each part's
    // first character and x, the first part's from 0.
    bool Place(const wxString& text, int y, std::vector<std::pair<size_t, double>>& parts);
    // The same with the piece's baseline and font, where it has its own.
    bool Place(const wxString& text, int y, std::vector<std::pair<size_t, double>>& parts, const Piece*& piece);
    // Starts looking for pieces from the first again (a new drawing).
    void Rewind() { m_next = 0; }
    // While Draw draws a run with a background colour of its own, the
    // toolkit paints none (it would fill the line's height over the run's
    // laid-out width): this fills it behind the run's piece just placed
    // (Place), whose text the toolkit draws at y, as the page paints an
    // inline's background: over the font's ascent and descent around the
    // text's baseline, from the piece's start to its end, without the space
    // that ends its line (the page hangs it), edges at whole pixels.
    void DrawBackground(wxDC& dc, const Piece& piece, const std::vector<std::pair<size_t, double>>& parts,
                        int y) const;

private:
    // What a run of text measured in a font, told by the font's data (held
    // here, so that it stays as it is): laid out again at another width, the
    // same runs are not measured again.
    struct KeptRun
    {
        wxString Text;
        wxFont Font;
        bool Measured = false;
        std::vector<double> Prefix;
        int Ascent = 0;
        int Descent = 0;
        int LineGap = 0;
        std::vector<CPageTextDC::FaceStretch> Faces;
    };
    const KeptRun& Measure(const wxString& text, const wxFont& font);

    // A run of a paragraph as its lines need it.
    struct Run
    {
        long Start = 0;    // in the paragraph's text
        long Length = 0;
        wxString Drawn;    // the text as the run draws it
        // The text as the page shows it where that is not Drawn (in the
        // browser's capitals, without the tabs and spaces it collapses),
        // and where each character's part of it starts and the last ends;
        // empty where it is Drawn, the starts where each character is one.
        wxString Page;
        std::vector<size_t> PageStarts;
        int Ascent = 0;    // above the baseline, line gap included
        int Descent = 0;
        std::vector<bool> Tabs;   // which of its characters are tabs, where it has any
        // As the browser stacks a line with raised or lowered text: the
        // run's box above and below its baseline (half the line gap on each
        // side, the odd pixel below), its baseline's shift down (raised:
        // up, negative) and, for text marked raised or lowered, its font.
        double Above = 0;
        double Below = 0;
        double Shift = 0;
        wxFont Font;
        wxFont BoxFont;    // and the font of the box the page sets it in
        wxFont PageFont;   // the page's font of the run, which draws it
        // Characters drawn in another face, whose box reaches higher or
        // lower than the run's (the browser's line holds that box too):
        // from, to (excluded, in the paragraph's text), above, below.
        struct Face
        {
            long From = 0;
            long To = 0;
            double Above = 0;
            double Below = 0;
        };
        std::vector<Face> Faces;
    };
    // What breaking a paragraph of the text needs, found from its runs and
    // styles; Usable when the page's lines apply to it.
    struct KeptParagraph
    {
        const wxRichTextObject* Paragraph = nullptr;
        bool Usable = false;
        bool Whole = false;   // its layout depends on the width through its lines only
        wxString Text;
        std::vector<double> Ends;   // where each character ends
        std::vector<double> Hyphens;   // at each soft hyphen, the width of the hyphen shown
        // Each character's direction level over the paragraph (odd: right
        // to left); empty where all run left to right.
        std::vector<unsigned char> Levels;
        std::vector<Run> Runs;
        int FirstStart = 0, OtherStart = 0, RightIndent = 0, LineSpacing = 0;
        // It holds text marked raised or lowered, or letters in a face of
        // a taller box: its lines are stacked box by box.
        bool Raised = false;
        bool Listed = false;   // a list item: its first line holds the list's font
        wxTextAttrAlignment Alignment = wxTEXT_ALIGNMENT_DEFAULT;
        // What the last laying left: the paragraph's size, and the start,
        // end, top and height of each of its lines.
        wxSize LaidSize = wxDefaultSize;
        std::vector<long> LaidLines;
        // Where a line may start (BreakText's openings), once known.
        std::vector<bool> Opens;
        bool OpensKnown = false;
        // And the paragraph's place, and each line's x, width and descent;
        // the size it was left at, the pixel added below included.
        std::vector<long> LaidPlaces;
        wxSize LeftSize = wxDefaultSize;
    };
    // Where a line may start in the first n characters of the text (n > 0):
    // a flag for each character, and one past the last.
    static std::vector<bool> Openings(const wxString& text, long n);
    // BreakText with the openings found.
    static std::vector<Break> BreakAt(const wxString& text, const std::vector<double>& ends,
                                      const std::vector<bool>& opens, double firstWidth, double otherWidth,
                                      const std::vector<double>& hyphens);
    // Finds the paragraphs' runs and styles.
    void Study(wxRichTextBuffer& buffer);
    // The same, neighbouring runs in one style taken as one where join
    // (see Draw); true when any were.
    bool Study(wxRichTextBuffer& buffer, bool join);
    // Breaks and places the lines of the paragraphs studied.
    bool Lay(wxRichTextBuffer& buffer, double width);
    // True when the paragraphs studied are the buffer's, each of text alone,
    // so that Lay gives each the page's lines, and with whole, their layout
    // depends on the width through those lines only.
    bool AllUsable(const wxRichTextBuffer& buffer, bool whole) const;
    // True when the paragraphs studied are the buffer's and Lay will lay all
    // their lines, nothing else of the layout depending on the width.
    bool AllWhole(const wxRichTextBuffer& buffer) const;
    // After a layout wider than layoutWidth, the paragraphs and the buffer
    // get the widths a layout at layoutWidth gives them.
    void FitWidths(wxRichTextBuffer& buffer, int layoutWidth);

    std::vector<KeptParagraph> m_paragraphs;
    bool m_apart = false;
    std::vector<const wxRichTextObject*> m_items;
    // The browser's box of a line of the lists' font: above and below its
    // baseline.
    int m_listAbove = 0;
    int m_listBelow = 0;
    bool m_laid = false;        // the paragraphs studied were laid since
    bool m_whole = false;       // and the last laying answered true
    wxSize m_laidSize;          // the buffer's size they were left at
    // The width they were laid for (not a number while the pieces are not
    // that laying's), and the buffer's size as it was left.
    double m_laidWidth = 0;
    wxSize m_leftSize;
    bool m_laidLinesWhole = false;   // every paragraph got the page's lines, all whole
    bool m_drawable = false;         // every paragraph got the page's lines (see Draw)
    // Whether the paragraphs and lines are where the last laying left them.
    bool LeftAsLaid(const wxRichTextBuffer& buffer) const;

    std::vector<Piece> m_pieces;
    size_t m_next = 0;
    // The background colour of the run Draw is drawing, where it has one.
    wxColour m_background;
    std::vector<KeptRun> m_kept;
};
