#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>

// Colours, opacity, shadows, font names and font sizes as the text that
// generated style sheets and style attributes hold. The formats are part of
// every published page: upper-case hexadecimal colours, two decimals for
// opacities and alphas, declaration lines of three blanks, the declaration
// and CR LF. Numbers are written the same way whatever the user's locale.

// "#RRGGBB" in upper-case hexadecimal; the colour's alpha is ignored.
wxString RGB2String(const wxColour& colour);
// "rgba(r, g, b, a)" with a = alpha / 255 written with two decimals.
wxString RGBA2String(const wxColour& colour, int alpha);

// The colour, or black when it is not valid (a side or stop read without one).
wxColour UsableColour(const wxColour& colour);

// Mix of two colours: weight 255 gives the first, 0 the second. Each channel
// is first × weight / 255 + second × (255 − weight) / 255 with both quotients
// rounded down, taken modulo 256. The result is opaque.
wxColour BlendColor(const wxColour& first, const wxColour& second, int weight);

// The -moz-, -webkit- and plain box-shadow declaration lines; empty when the
// offsets and the blur are all 0. The colour is written as "#RRGGBB" when alpha
// is 255 and as rgba() otherwise.
wxString GetBoxShadowCSS(int offsetX, int offsetY, int blur, const wxColour& colour, int alpha);

// The opacity, -moz-opacity, -khtml-opacity and filter declaration lines for
// an opacity in percent; empty at 100. For a style attribute (inlineStyle)
// every blank, CR and LF is taken out, giving one run of declarations.
wxString GetOpacityCSS(int opacity, bool inlineStyle);

// A font family for CSS: between single or double quotes when it holds a
// blank, otherwise unchanged. The name is not otherwise escaped.
wxString GetQuotedFontName(const wxString& name, bool singleQuotes);

// The value of a font-family declaration: the family as GetQuotedFontName
// writes it, then its generic family (CPageFonts::GenericFamily), so that a
// visitor without the family gets the same kind of face. A generic name
// and an empty name are written alone. Every font family a page writes goes
// through here.
wxString GetCssFontFamily(const wxString& name, bool singleQuotes);

// The CSS pixel size of a font size in points, as text without "px", from a
// fixed step table. Sizes of 6 points or less give "8"; sizes above 96 fall
// back to "12".
wxString PointToPixel(int points);

// Adds to classes, once each (case-sensitive), the class names that the links
// ("<a href=...>") of an HTML text use.
void GetStylesFromHTML(const wxString& html, wxArrayString& classes);

// The web-safe font families by their CSS names. Visitors' browsers draw
// them, so they are offered whether or not a font of that name is installed
// here.
const wxArrayString& GetWebSafeFontNames();
// True when the name is one of the web-safe families, ignoring case.
bool IsWebSafeFontName(const wxString& name);
// The face names a font choice offers: the web-safe families by their CSS
// names, plus, unless webSafeOnly, every installed face; sorted in ascending
// order (case-sensitive), each name once. An installed face that differs from
// a web-safe family only in case is offered by the family's CSS name.
wxArrayString GetFontFaceChoices(const wxArrayString& installedFaces, bool webSafeOnly);
