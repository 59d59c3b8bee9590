#pragma once

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

#include <vector>

typedef struct _PangoContext PangoContext;
typedef struct _PangoFont PangoFont;
typedef struct _PangoLayout PangoLayout;

// A device context that measures text as a browser lays the published page
// out: in the page's font (CPageFonts::PageFont), with unhinted glyph
// advances kept in fractions, and a line as high as the browser's normal
// line height. Whole-pixel answers are the fractional widths rounded up, so
// that text fits where the browser fits it. It draws nothing.
class CPageTextDC : public wxDC
{
public:
    CPageTextDC();

    // The line metrics of the font as the browser rounds them.
    struct LineMetrics
    {
        int Ascent = 0;
        int Descent = 0;
        int LineGap = 0;
        int Height() const { return Ascent + Descent + LineGap; }
    };
    // For the font as given (map it with CPageFonts::PageFont first).
    static LineMetrics Metrics(const wxFont& font);

    // Where the text is drawn in another face than the font's own (letters
    // the font lacks, such as Japanese in a Latin face): the characters From
    // to To (excluded) and that face's line metrics, rounded as the browser
    // rounds them; only stretches whose metrics differ from the font's.
    struct FaceStretch
    {
        size_t From = 0;
        size_t To = 0;
        LineMetrics Metrics;
    };
    static bool FaceStretches(const wxString& text, const wxFont& font, std::vector<FaceStretch>& stretches);

    // The width of each prefix of the text (the first i + 1 characters), in
    // fractions of a pixel, in the font as given; false for an unusable font.
    static bool PrefixWidths(const wxString& text, const wxFont& font, std::vector<double>& widths);
    static double TextWidth(const wxString& text, const wxFont& font);

    // Where the Unicode line-breaking rules let a line of the text start, as
    // the font system finds them (kana, ideographs, Korean, Thai, the
    // punctuation that may not start or end a line; a small kana or the long
    // vowel mark may start one, as the browser's default rules let it),
    // after every space, as the browser breaks (a closing quote, a space and
    // an opening bracket too), and between two visible ASCII characters
    // where the browser's own table has them (an address breaks after "?"
    // and "-", not after "/"): opens[i] is true when a line
    // may start at character i, for i from 0 to the text's length. A line
    // feed forces a break after it. False where the text could not be read
    // so.
    static bool LineOpenings(const wxString& text, std::vector<bool>& opens);

    // Where each grapheme cluster of the text starts, as the font system and
    // the browser find them: starts[i] is true when character i begins one
    // (a letter with its marks, an emoji sequence with its joiners and
    // modifiers, a flag's two regional indicators, a keycap, a character
    // with its variation selector). False, each character a cluster of its
    // own, where the text could not be read so.
    static bool ClusterStarts(const wxString& text, std::vector<bool>& starts);

    // Whether the character is default-ignorable (zero-width spaces and
    // joiners, variation selectors, direction marks, soft hyphens): it takes
    // no room and chooses no face.
    static bool Ignorable(wxUniChar c);

    // The direction level of each character of a paragraph of the text
    // laid out left to right (the page's direction), as the Unicode
    // bidirectional rules resolve them over the whole text (odd: right to
    // left). True when any character is not at level 0; false, the levels
    // all 0 or none, otherwise.
    static bool EmbeddingLevels(const wxString& text, std::vector<unsigned char>& levels);

    // The text as it shows when drawn on its own from left to right in the
    // font, where levels (one a character) are the directions the page
    // resolves for its characters: a character with a mirror image (a
    // bracket) shows mirrored where its level is odd. The font system
    // mirrors only the ones it finds right to left in the text itself;
    // shown gets the text with each character whose two levels differ in
    // direction replaced by its mirror image, so that drawn so it shows as
    // the page shows it. A character the font has but not its mirror image
    // is not mirrored by the font system, nor by the browser: it stays.
    // False, shown untouched, where no character is replaced.
    static bool MirroredAsLevels(const wxString& text, const std::vector<unsigned char>& levels,
                                 const wxFont& font, wxString& shown);

    // The text as the page lays it out and shows it: a line or paragraph
    // separator (U+2028, U+2029) pasted into it is a space there, as wide,
    // a line may break after it, and it chooses no other face.
    static wxString SeparatorsAsSpaces(const wxString& text);

    // What a soft hyphen that ends a line shows: the hyphen the browser
    // draws there.
    static wxString HyphenText() { return wxString(wxUniChar(0x2010)); }

    // The room a layout on this context adds to its width: a space of the
    // font (as the page draws it), in whole pixels. Partial extents start
    // at it and give a space that ends a line no room, so that a line fits
    // exactly when its words fit the width the page gives it.
    static int LineRoom(const wxFont& font);

    // A new pango context that lays text out as this context measures it:
    // unhinted advances, glyphs at fractions of a pixel, 96 pixels per inch,
    // grey anti-aliasing; the glyphs hinted up and down only where asked.
    // Null where the thread has no font map. The caller releases it.
    static PangoContext* NewPageContext(bool hintVertically);

    // Has the layout, its text and font set, draw every character the font
    // has in that font, as the browser does, and only the others in another
    // face: a space between Arabic or Japanese words is the font's own
    // space, not the other face's.
    static void KeepOwnFace(PangoLayout* layout, const wxFont& font);

    // Has the laid out layout show a character that no face on the machine
    // has as the browser shows it: the font's own empty box (its glyph 0)
    // at that glyph's advance, not a box with the character's code.
    static void ShowMissingAsEmptyBoxes(PangoLayout* layout);

    // How a face of the font system shows bold: a bold face of its own,
    // a regular face the font system thickens itself, or a regular face;
    // None for a font that is not the font system's or has no pattern.
    enum class FaceBoldness
    {
        None,
        Own,
        Emboldened,
        Regular,
    };
    static FaceBoldness BoldnessOf(PangoFont* face);

    // Whether the face draws coloured pictures (emoji) rather than outlines:
    // the browser neither thickens nor slants them.
    static bool IsColourFace(PangoFont* face);
};
