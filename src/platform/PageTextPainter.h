#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

class wxDC;

// Draws one line of text as a browser paints the published page's text:
// unhinted advances kept in fractions (as CPageTextDC measures them), glyphs
// hinted only up and down (or not at all, where the font system says so for
// the font asked for) and anti-aliased in grey, each glyph at its fraction
// of a pixel; bold letters of a regular face fallen back to thickened, and
// letters a face keeps as pictures for the size shown from those; and an
// underline where the browser puts text-decoration's. Every kind's page
// text is painted here.
class CPageTextPainter
{
public:
    // Draws the text with its left edge at x and its baseline at baseline,
    // in the font as given (map it with CPageFonts::PageFont first). False,
    // drawing nothing, where the context has no cairo surface beneath it:
    // the caller then draws the text itself.
    static bool DrawText(wxDC& dc, const wxString& text, const wxFont& font, double x, double baseline,
                         const wxColour& colour);
    // The same in the context's font (a page font already), its text colour
    // and its font's underline and line-through, the baseline at a whole
    // pixel; the last bare characters (the spaces that end a line) without
    // the underline and line-through, which go in the rows of decoration's
    // font on decorationBaseline where given (raised or lowered text is
    // decorated in its box's). False, drawing nothing, also where the text
    // has a background of its own to fill: the caller then draws it itself.
    static bool DrawText(wxDC& dc, const wxString& text, double x, int baseline, size_t bare = 0,
                         const wxFont* decoration = nullptr, int decorationBaseline = 0);

    // The rows of an underline in the font: its top below the baseline and
    // its thickness, in whole pixels.
    struct UnderlineRows
    {
        int Offset = 1;
        int Thickness = 1;
    };
    static UnderlineRows Underline(const wxFont& font);

    // Fills the underline from x over width (fractions kept) under the
    // baseline. Works on every context; the ends are blended only where
    // cairo draws.
    static void DrawUnderline(wxDC& dc, const wxFont& font, double x, double width, int baseline,
                              const wxColour& colour);

private:
    // Fills a row of the text's decoration from x over width, its top at
    // top; the ends blended where cairo draws.
    static void FillRow(wxDC& dc, double x, double width, int top, int thickness, const wxColour& colour);
};
