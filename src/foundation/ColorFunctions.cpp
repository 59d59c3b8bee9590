/*
 * Builds style-sheet text from colours, opacities, shadows, fonts and point sizes, and gathers
 * link class names from HTML. GetBoxShadowCSS picks between the two colour formatters, and both
 * RGBA2String and GetOpacityCSS write fractions through TwoDecimals. GetCssFontFamily adds the
 * fallback family to what GetQuotedFontName returns. The font choice functions share one static
 * list of web-safe names, which is never changed after it is built.
 */
#include "foundation/ColorFunctions.h"

#include "foundation/XmlElement.h"
#include "platform/PageFonts.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace
{

// Two decimals with a decimal point whatever the locale says: style sheets
// need "0.50", never "0,50".
wxString TwoDecimals(float value)
{
    std::ostringstream stream;
    // A new stream takes the global C++ locale, so the classic one has to be set before the number
    // is written.
    stream.imbue(std::locale::classic());
    stream << std::fixed << std::setprecision(2) << static_cast<double>(value);
    return wxString::FromAscii(stream.str().c_str());
}

// Integer division rounded towards minus infinity.
int FloorDiv(int numerator, int denominator)
{
    // C++ division cuts towards zero, so an inexact quotient with operands of unlike sign is one
    // too high: -10 / 255 gives 0 and is lowered to -1.
    int quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0)))
        --quotient;
    return quotient;
}

// The two shares are rounded down separately, so mixing a colour with itself can darken it by one:
// 100 and 100 at weight 128 give 50 + 49 = 99.
unsigned char BlendChannel(int first, int second, int weight)
{
    int value = FloorDiv(first * weight, 255) + FloorDiv(second * (255 - weight), 255);
    // A weight outside 0 to 255 can push the sum out of a byte's range. First 0, second 100 and
    // weight 300 give -18, which wraps to 238.
    value %= 256;
    if (value < 0)
        value += 256;
    return static_cast<unsigned char>(value);
}

} // namespace

wxString RGB2String(const wxColour& colour)
{
    // "#RRGGBB" by hand: every page's style sheet asks for several.
    static const wxChar digits[] = wxS("0123456789ABCDEF");
    const unsigned char channels[] = {colour.Red(), colour.Green(), colour.Blue()};
    // Exactly "#" and six digits, with no terminating null, which is why the length is passed when
    // the string is made.
    wxChar text[7] = {wxS('#')};
    for (int i = 0; i < 3; ++i)
    {
        // The high four bits come first: a channel of 0xA5 becomes "A" and then "5".
        text[1 + 2 * i] = digits[channels[i] >> 4];
        text[2 + 2 * i] = digits[channels[i] & 0x0F];
    }
    return wxString(text, 7);
}

wxString RGBA2String(const wxColour& colour, int alpha)
{
    // Alpha is not clamped here; 128 gives 0.50196, written as "0.50".
    const float value = static_cast<float>(alpha) / 255.0f;
    return wxString::Format("rgba(%d, %d, %d, ", colour.Red(), colour.Green(), colour.Blue())
        + TwoDecimals(value) + ")";
}

wxColour UsableColour(const wxColour& colour)
{
    return colour.IsOk() ? colour : *wxBLACK;
}

wxColour BlendColor(const wxColour& first, const wxColour& second, int weight)
{
    return wxColour(BlendChannel(first.Red(), second.Red(), weight),
                    BlendChannel(first.Green(), second.Green(), weight),
                    BlendChannel(first.Blue(), second.Blue(), weight),
                    wxALPHA_OPAQUE);
}

wxString GetBoxShadowCSS(int offsetX, int offsetY, int blur, const wxColour& colour, int alpha)
{
    // Only the geometry decides: a fully transparent shadow with an offset is still written.
    if (offsetX == 0 && offsetY == 0 && blur == 0)
        return wxString();

    const wxString colourText = (alpha == 255) ? RGB2String(colour) : RGBA2String(colour, alpha);
    const wxString value = wxString::Format("%dpx %dpx %dpx ", offsetX, offsetY, blur) + colourText;

    wxString css;
    css << "   -moz-box-shadow: " << value << ";\r\n";
    css << "   -webkit-box-shadow: " << value << ";\r\n";
    css << "   box-shadow: " << value << ";\r\n";
    return css;
}

wxString GetOpacityCSS(int opacity, bool inlineStyle)
{
    // Full opacity is the CSS default, so no declaration is needed.
    if (opacity == 100)
        return wxString();

    const wxString fraction = TwoDecimals(static_cast<float>(opacity) / 100.0f);

    wxString css;
    css << "   opacity: " << fraction << ";\r\n";
    css << "   -moz-opacity: " << fraction << ";\r\n";
    css << "   -khtml-opacity: " << fraction << ";\r\n";
    // The filter takes the whole percentage, not the fraction: 50 gives "0.50" in the lines above
    // and 50 here.
    css << wxString::Format("   filter: alpha(opacity=%d);\r\n", opacity);

    if (inlineStyle)
    {
        // This also removes the blank after each colon, so "   opacity: 0.50;" becomes
        // "opacity:0.50;". The semicolons still keep the declarations apart.
        css.Replace("\n", wxEmptyString);
        css.Replace("\r", wxEmptyString);
        css.Replace(" ", wxEmptyString);
    }
    return css;
}

// A name with a blank is quoted; a name holding a character that would end
// the string, the declaration or the style block is quoted and escaped, so a
// font name read from a file stays one font name.
wxString GetQuotedFontName(const wxString& name, bool singleQuotes)
{
    const wxUniChar quote = singleQuotes ? '\'' : '"';
    bool needsQuotes = false;
    bool needsEscapes = false;
    // One pass sorts the name into three cases: plain, quoted only, or quoted with escapes. The
    // two shorter cases return early below.
    for (wxUniChar c : name)
    {
        if (c == ' ')
            needsQuotes = true;
        else if (c == '\'' || c == '"' || c == '\\' || c == ';' || c == '{' || c == '}' || c == '<' ||
                 c == '>' || c < 0x20 || c == 0x7F)
            needsQuotes = needsEscapes = true;
    }
    if (!needsQuotes)
        return name;
    if (!needsEscapes)
        return wxString(quote) + name + quote;

    wxString result(quote);
    for (wxUniChar c : name)
    {
        // Only the quote in use needs a backslash; the other kind, like ";" and braces, is
        // harmless inside a string. Control characters and angle brackets become hexadecimal
        // escapes, and the blank after the digits ends the escape: without it "<b" would read as
        // the single code 3cb instead of "\3c b".
        if (c == quote || c == '\\')
            result << '\\' << c;
        else if (c < 0x20 || c == 0x7F || c == '<' || c == '>')
            result << wxString::Format("\\%x ", static_cast<unsigned>(c.GetValue()));
        else
            result << c;
    }
    result << quote;
    return result;
}

wxString GetCssFontFamily(const wxString& name, bool singleQuotes)
{
    const wxString quoted = GetQuotedFontName(name, singleQuotes);
    // The test uses the name as given, since the quoted form could no longer match a generic
    // family.
    if (name.empty() || CPageFonts::IsGenericFamily(name))
        return quoted;
    return quoted + ", " + CPageFonts::GenericFamily(name);
}

wxString PointToPixel(int points)
{
    struct Step
    {
        int maxPoints;
        const wxChar* pixels; // wide: a narrow text would be converted at every call
    };
    // Rows must stay in ascending order of maxPoints, because the search stops at the first row
    // that is large enough.
    static const Step steps[] = {
        {6, wxS("8")},    {7, wxS("9.3")},  {8, wxS("11")},   {9, wxS("12")},   {10, wxS("13")},  {11, wxS("15")},
        {12, wxS("16")},  {13, wxS("17")},  {14, wxS("19")},  {15, wxS("20")},  {16, wxS("21")},  {18, wxS("24")},
        {20, wxS("27")},  {22, wxS("29")},  {24, wxS("32")},  {26, wxS("35")},  {28, wxS("37")},  {32, wxS("43")},
        {36, wxS("48")},  {40, wxS("53")},  {48, wxS("64")},  {56, wxS("75")},  {64, wxS("85")},  {72, wxS("96")},
        {80, wxS("107")}, {96, wxS("128")},
    };

    // A size between two rows takes the larger one: 17 points falls in the row for 18 and gives
    // "24".
    for (const Step& step : steps)
    {
        if (points <= step.maxPoints)
            return step.pixels;
    }
    // Beyond the table the starting value stands.
    return wxS("12");
}

void GetStylesFromHTML(const wxString& html, wxArrayString& classes)
{
    static const wxString linkStart = "<a href=";

    size_t position = 0;
    while (position < html.length())
    {
        // The match is literal, so only links written in lower case with href as the first
        // attribute are found.
        const size_t start = html.find(linkStart, position);
        if (start == wxString::npos)
            break;

        const size_t end = html.find('>', start);
        // Skips "<a " so that the parsed text starts at the href attribute, as in href="x"
        // class="big".
        const size_t attributesStart = start + 3;
        const wxString attributes = (end == wxString::npos)
            ? html.substr(attributesStart)
            : html.substr(attributesStart, end - attributesStart);

        CXmlElement element;
        element.ParseAttributes(attributes);
        const wxString className = element.GetAttribute("class");
        if (!className.empty() && classes.Index(className, true) == wxNOT_FOUND)
            classes.Add(className);

        // An unclosed last tag was parsed up to the end of the text, so nothing remains to search.
        if (end == wxString::npos)
            break;
        // The ">" lies behind the match just handled, so every round moves forward.
        position = end;
    }
}

const wxArrayString& GetWebSafeFontNames()
{
    // Built once at the first call and kept until the program ends, so callers may hold the
    // reference.
    static const wxArrayString names = [] {
        wxArrayString list;
        for (const char* name : {"Arial", "Arial Black", "Bookman Old Style", "Comic Sans MS",
                                 "Courier New", "Georgia", "Impact", "Lucida Console",
                                 "Lucida Sans Unicode", "MS Sans Serif", "MS Serif",
                                 "Palatino Linotype", "Symbol", "Tahoma", "Times New Roman",
                                 "Trebuchet MS", "Verdana", "Webdings", "Wingdings"})
            list.Add(name);
        return list;
    }();
    return names;
}

bool IsWebSafeFontName(const wxString& name)
{
    return GetWebSafeFontNames().Index(name, false) != wxNOT_FOUND;
}

wxArrayString GetFontFaceChoices(const wxArrayString& installedFaces, bool webSafeOnly)
{
    // A copy, because the additions and the sort below must not touch the shared list.
    wxArrayString choices = GetWebSafeFontNames();
    if (!webSafeOnly)
    {
        for (const wxString& face : installedFaces)
        {
            // Web-safe names are compared ignoring case, installed faces among themselves with
            // case: "ARIAL" is dropped, while "Foo" and "foo" would both stay.
            if (!IsWebSafeFontName(face) && choices.Index(face, true) == wxNOT_FOUND)
                choices.Add(face);
        }
    }
    // Case-sensitive ascending order.
    choices.Sort();
    return choices;
}
