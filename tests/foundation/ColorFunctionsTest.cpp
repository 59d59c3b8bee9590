/*
 * Checks the colour, CSS and font helpers by comparing their exact text or channel values with
 * tables of expected results. Most tests loop over such a table, so a new case is one more row.
 * Two stand apart: the locale test changes process-wide state and must put it back, and the font
 * list test builds its own list of installed faces, so its result does not depend on the machine's
 * fonts.
 */
#include "foundation/ColorFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>
#include <vector>

namespace
{
// As a vector the list can be compared in one EXPECT_EQ, which checks length, order and spelling
// together and prints the names when they differ.
std::vector<wxString> NamesOf(const wxArrayString& list)
{
    return std::vector<wxString>(list.begin(), list.end());
}
} // namespace

// 10 has to come out as 0A, with its leading zero, or the text would lose a digit. The rows with
// alpha 0 and 128 give the same six digits as opaque colours would.
TEST(ColorFunctions, RGB2StringIsUpperCaseHexAndIgnoresAlpha)
{
    struct Case
    {
        wxColour colour;
        const char* text;
    };
    const std::vector<Case> cases = {
        {wxColour(255, 128, 0), "#FF8000"},
        {wxColour(0, 0, 0), "#000000"},
        {wxColour(10, 11, 171), "#0A0BAB"},
        {wxColour(255, 255, 255, 0), "#FFFFFF"},
        {wxColour(18, 52, 86, 128), "#123456"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RGB2String(c.colour), c.text);
}

// Alpha comes from the second argument as a share of 255: 128/255 is 0.502 and prints as 0.50,
// 1/255 is 0.004 and prints as 0.00. The colour passed in carries its own alpha of 17, which would
// print as 0.07 if it were used by mistake.
TEST(ColorFunctions, RGBA2StringWritesAlphaWithTwoDecimals)
{
    struct Case
    {
        int alpha;
        const char* text;
    };
    const std::vector<Case> cases = {
        {128, "rgba(255, 128, 0, 0.50)"},
        {255, "rgba(255, 128, 0, 1.00)"},
        {0, "rgba(255, 128, 0, 0.00)"},
        {64, "rgba(255, 128, 0, 0.25)"},
        {191, "rgba(255, 128, 0, 0.75)"},
        {1, "rgba(255, 128, 0, 0.00)"},
        {26, "rgba(255, 128, 0, 0.10)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RGBA2String(wxColour(255, 128, 0, 17), c.alpha), c.text) << c.alpha;
}

// The weight is the first colour's share out of 255, and the second gets the rest. In the last row
// 7 mixed with 7 at weight 1 is 7*1/255 = 0 plus 7*254/255 = 6, hence 6. Rounding the sum instead
// of each part would give 7 and fail.
TEST(ColorFunctions, BlendColorMixesChannelsRoundingDownAndIsOpaque)
{
    struct Case
    {
        wxColour first;
        wxColour second;
        int weight;
        wxColour result;
    };
    const wxColour white(255, 255, 255);
    const wxColour black(0, 0, 0);
    const std::vector<Case> cases = {
        {white, black, 128, wxColour(128, 128, 128)},
        {white, black, 255, white},
        {white, black, 0, black},
        {wxColour(10, 20, 30, 0), wxColour(200, 100, 50, 7), 255, wxColour(10, 20, 30)},
        {wxColour(10, 20, 30, 0), wxColour(200, 100, 50, 7), 0, wxColour(200, 100, 50)},
        // 100*100/255 = 39 (39.2), 50*155/255 = 30 (30.4): 69
        {wxColour(100, 255, 1), wxColour(50, 255, 254), 100, wxColour(69, 255, 154)},
        // both quotients round down, so a mix of equal channels can lose one
        {wxColour(255, 7, 200), wxColour(255, 7, 200), 1, wxColour(255, 6, 199)},
    };
    for (const Case& c : cases)
    {
        const wxColour mixed = BlendColor(c.first, c.second, c.weight);
        SCOPED_TRACE(c.weight);
        EXPECT_EQ(mixed.Red(), c.result.Red());
        EXPECT_EQ(mixed.Green(), c.result.Green());
        EXPECT_EQ(mixed.Blue(), c.result.Blue());
        // Two rows mix colours with alpha 0 and 7, so an alpha that was blended or copied from an
        // input would show here.
        EXPECT_EQ(mixed.Alpha(), 255);
    }
}

// Alpha 255 selects the short hex colour, any other tested value the rgba form. The text is empty
// when both offsets and the blur are 0, whatever the colour or alpha. The row with offsets -4 and
// 1 still writes its lines although its alpha is 0, so transparency alone does not suppress them.
TEST(ColorFunctions, BoxShadowCSSLines)
{
    struct Case
    {
        int x, y, blur;
        wxColour colour;
        int alpha;
        const char* css;
    };
    const std::vector<Case> cases = {
        {2, 3, 5, wxColour(255, 0, 0), 255,
         "   -moz-box-shadow: 2px 3px 5px #FF0000;\r\n"
         "   -webkit-box-shadow: 2px 3px 5px #FF0000;\r\n"
         "   box-shadow: 2px 3px 5px #FF0000;\r\n"},
        {2, 3, 5, wxColour(255, 0, 0), 128,
         "   -moz-box-shadow: 2px 3px 5px rgba(255, 0, 0, 0.50);\r\n"
         "   -webkit-box-shadow: 2px 3px 5px rgba(255, 0, 0, 0.50);\r\n"
         "   box-shadow: 2px 3px 5px rgba(255, 0, 0, 0.50);\r\n"},
        {0, 0, 5, wxColour(0, 0, 0), 255,
         "   -moz-box-shadow: 0px 0px 5px #000000;\r\n"
         "   -webkit-box-shadow: 0px 0px 5px #000000;\r\n"
         "   box-shadow: 0px 0px 5px #000000;\r\n"},
        {-4, 1, 0, wxColour(1, 2, 3), 0,
         "   -moz-box-shadow: -4px 1px 0px rgba(1, 2, 3, 0.00);\r\n"
         "   -webkit-box-shadow: -4px 1px 0px rgba(1, 2, 3, 0.00);\r\n"
         "   box-shadow: -4px 1px 0px rgba(1, 2, 3, 0.00);\r\n"},
        {0, 0, 0, wxColour(255, 0, 0), 255, ""},
        {0, 0, 0, wxColour(12, 34, 56), 100, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBoxShadowCSS(c.x, c.y, c.blur, c.colour, c.alpha), c.css);
}

// Opacity is a percentage, and 100 writes nothing because it is the CSS default. 7 must become
// 0.07, not 0.7, while the filter entry keeps the whole number. The block form indents each line
// and ends it with CRLF; the inline form has neither spaces nor line breaks, to fit in a style
// attribute.
TEST(ColorFunctions, OpacityCSSBlockAndInline)
{
    struct Case
    {
        int opacity;
        bool inlineStyle;
        const char* css;
    };
    const std::vector<Case> cases = {
        {100, false, ""},
        {100, true, ""},
        {50, false,
         "   opacity: 0.50;\r\n"
         "   -moz-opacity: 0.50;\r\n"
         "   -khtml-opacity: 0.50;\r\n"
         "   filter: alpha(opacity=50);\r\n"},
        {0, false,
         "   opacity: 0.00;\r\n"
         "   -moz-opacity: 0.00;\r\n"
         "   -khtml-opacity: 0.00;\r\n"
         "   filter: alpha(opacity=0);\r\n"},
        {7, false,
         "   opacity: 0.07;\r\n"
         "   -moz-opacity: 0.07;\r\n"
         "   -khtml-opacity: 0.07;\r\n"
         "   filter: alpha(opacity=7);\r\n"},
        {50, true, "opacity:0.50;-moz-opacity:0.50;-khtml-opacity:0.50;filter:alpha(opacity=50);"},
        {0, true, "opacity:0.00;-moz-opacity:0.00;-khtml-opacity:0.00;filter:alpha(opacity=0);"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetOpacityCSS(c.opacity, c.inlineStyle), c.css) << c.opacity;
}

TEST(ColorFunctions, NumbersKeepADecimalPointInAnyLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the buffer that the pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    bool switched = false;
    // The same locale has different names on different systems, so several spellings are tried. A
    // failed attempt leaves the locale as it was, and the skip below therefore has nothing to
    // restore.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE"})
    {
        if (std::setlocale(LC_NUMERIC, name))
        {
            switched = true;
            break;
        }
    }
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma is installed";

    const wxString rgba = RGBA2String(wxColour(0, 0, 0), 128);
    const wxString opacity = GetOpacityCSS(25, true);
    // Restored before the checks, so that the results are compared and reported under the original
    // locale, and later tests do not inherit a decimal comma.
    std::setlocale(LC_NUMERIC, saved.c_str());

    EXPECT_EQ(rgba, "rgba(0, 0, 0, 0.50)");
    EXPECT_EQ(opacity, "opacity:0.25;-moz-opacity:0.25;-khtml-opacity:0.25;filter:alpha(opacity=25);");
}

// A plain word stays bare, and a name with spaces or special characters is quoted. Only the kind
// of quote used as delimiter gets a backslash, so O'Brien changes in single quotes but not in
// double ones. Control characters and angle brackets become hex escapes with a closing space. That
// space matters: without it, the B of Break would be read as another hex digit after \a.
TEST(ColorFunctions, QuotedFontNameStaysOneName)
{
    struct Case
    {
        const char* name;
        bool singleQuotes;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"Arial", true, "Arial"},
        {"Arial", false, "Arial"},
        {"Times New Roman", true, "'Times New Roman'"},
        {"Times New Roman", false, "\"Times New Roman\""},
        {"", false, ""},
        {"Tab\tName", false, "\"Tab\\9 Name\""},
        {"O'Brien Sans", true, "'O\\'Brien Sans'"},
        {"O'Brien Sans", false, "\"O'Brien Sans\""},
        {"Say \"Hi\"", false, "\"Say \\\"Hi\\\"\""},
        {"Back\\Slash", true, "'Back\\\\Slash'"},
        {"x;color:red", true, "'x;color:red'"},
        {"a}</style><script>", true, "'a}\\3c /style\\3e \\3c script\\3e '"},
        {"Line\nBreak", true, "'Line\\a Break'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetQuotedFontName(c.name, c.singleQuotes), c.text) << c.name;
}

// Both ends of a step are inclusive, and the rows join without gaps from -20 to 200. Up to 96
// points the value is the step's upper end times 4/3, rounded: 17 and 18 both give 24, and 81 to
// 96 give 128. Larger sizes do not continue the scale but fall to 12.
TEST(ColorFunctions, PointToPixelFollowsTheStepTable)
{
    struct Step
    {
        int from, to;
        const char* pixels;
    };
    const std::vector<Step> steps = {
        {-20, 6, "8"},  {7, 7, "9.3"},  {8, 8, "11"},   {9, 9, "12"},    {10, 10, "13"},
        {11, 11, "15"}, {12, 12, "16"}, {13, 13, "17"}, {14, 14, "19"},  {15, 15, "20"},
        {16, 16, "21"}, {17, 18, "24"}, {19, 20, "27"}, {21, 22, "29"},  {23, 24, "32"},
        {25, 26, "35"}, {27, 28, "37"}, {29, 32, "43"}, {33, 36, "48"},  {37, 40, "53"},
        {41, 48, "64"}, {49, 56, "75"}, {57, 64, "85"}, {65, 72, "96"},  {73, 80, "107"},
        {81, 96, "128"}, {97, 200, "12"},
    };
    for (const Step& step : steps)
        for (int points = step.from; points <= step.to; ++points)
            EXPECT_EQ(PointToPixel(points), step.pixels) << points << " points";

    // The extreme integers land in the open-ended first and last steps, so the lookup must not
    // overflow on them.
    EXPECT_EQ(PointToPixel(INT_MIN), "8");
    EXPECT_EQ(PointToPixel(INT_MAX), "12");
}

// An anchor counts only with an href, and the tag is matched in lower case. Names already in the
// list stay in front and are not added twice; comparison respects case, so Link and link are two
// entries. An empty class adds nothing, while a class in a tag that lacks its closing bracket is
// still found.
TEST(ColorFunctions, StylesFromHTMLCollectsLinkClassesOnce)
{
    struct Case
    {
        const char* name;
        const char* html;
        std::vector<wxString> before;
        std::vector<wxString> after;
    };
    const std::vector<Case> cases = {
        {"two links, one class",
         "<p><a href=\"a.html\" class=\"style1\">A</a> and <a href=\"b.html\" class=\"style1\">B</a></p>",
         {},
         {"style1"}},
        {"link without class", "<a href=\"a.html\" target=\"_blank\">A</a>", {}, {}},
        {"classes in order, case-sensitive",
         "<a href=\"#\" class=\"Link\">1</a><a href=\"#\" class=\"link\">2</a>"
         "<a href=\"#\" target=\"_top\" class=\"other\">3</a>",
         {},
         {"Link", "link", "other"}},
        {"already listed", "<a href=\"#\" class=\"style1\">x</a><a href=\"#\" class=\"style2\">y</a>",
         {"style1"},
         {"style1", "style2"}},
        {"only links count", "<span class=\"s\">x</span><a name=\"n\" class=\"n\">y</a>", {}, {}},
        {"upper-case tag is not a link", "<A HREF=\"#\" class=\"u\">x</A>", {}, {}},
        {"empty class", "<a href=\"#\" class=\"\">x</a>", {}, {}},
        {"tag without end", "text <a href=\"#\" class=\"open\"", {}, {"open"}},
        {"no html", "", {"kept"}, {"kept"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxArrayString classes;
        for (const wxString& name : c.before)
            classes.Add(name);
        GetStylesFromHTML(c.html, classes);
        EXPECT_EQ(NamesOf(classes), c.after);
    }
}

TEST(ColorFunctions, WebSafeFontsAreOfferedWhetherInstalledOrNot)
{
    const std::vector<wxString> webSafe = {
        "Arial", "Arial Black", "Bookman Old Style", "Comic Sans MS", "Courier New",
        "Georgia", "Impact", "Lucida Console", "Lucida Sans Unicode", "MS Sans Serif",
        "MS Serif", "Palatino Linotype", "Symbol", "Tahoma", "Times New Roman",
        "Trebuchet MS", "Verdana", "Webdings", "Wingdings"};
    EXPECT_EQ(NamesOf(GetWebSafeFontNames()), webSafe);

    // Case is ignored, but the whole name must match: Arial Narrow fails although it begins with a
    // listed family.
    EXPECT_TRUE(IsWebSafeFontName("times new ROMAN"));
    EXPECT_TRUE(IsWebSafeFontName("Wingdings"));
    EXPECT_FALSE(IsWebSafeFontName("DejaVu Sans"));
    EXPECT_FALSE(IsWebSafeFontName("Arial Narrow"));
    EXPECT_FALSE(IsWebSafeFontName(""));

    // Nothing installed: the web-safe families are still there.
    EXPECT_EQ(NamesOf(GetFontFaceChoices(wxArrayString(), true)), webSafe);
    EXPECT_EQ(NamesOf(GetFontFaceChoices(wxArrayString(), false)), webSafe);

    wxArrayString installed;
    // The faces are unsorted, with one duplicate and an arial that differs only in case from the
    // web-safe entry, so that merging, sorting and removal of repeats all have work to do.
    for (const char* face : {"Liberation Serif", "arial", "DejaVu Sans", "Verdana", "DejaVu Sans",
                             "Liberation Mono", "aardvark"})
        installed.Add(face);

    EXPECT_EQ(NamesOf(GetFontFaceChoices(installed, true)), webSafe);

    // The 19 web-safe names gain four: DejaVu Sans once, the two Liberation faces and aardvark.
    // The installed arial adds no second entry, and the web-safe spelling is kept. Sorting is by
    // character code, which puts the lower-case aardvark after Wingdings.
    const std::vector<wxString> all = {
        "Arial", "Arial Black", "Bookman Old Style", "Comic Sans MS", "Courier New",
        "DejaVu Sans", "Georgia", "Impact", "Liberation Mono", "Liberation Serif",
        "Lucida Console", "Lucida Sans Unicode", "MS Sans Serif", "MS Serif",
        "Palatino Linotype", "Symbol", "Tahoma", "Times New Roman", "Trebuchet MS",
        "Verdana", "Webdings", "Wingdings", "aardvark"};
    EXPECT_EQ(NamesOf(GetFontFaceChoices(installed, false)), all);
}
