/*
 * Feeds style sheet text to the CSS parser and compares what it stored with what is expected. The
 * table cases dump all sections as text, so order, merging and letter case count as well as
 * values; the later tests ask single getters, which also shows how lookups treat case and absent
 * entries. No parser is shared between tests, so they can run in any order. The last tests read
 * large or hostile sheets and check the running time, the limit on stored declarations and the
 * stop flag.
 */
#include "html/CssParser.h"

#include "support/GrowthCheck.h"

#include <gtest/gtest.h>

#include <wx/gdicmn.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The sections as "selector{name=value;...}" lines, in their order.
std::string CssDump(const CCssParser& parser)
{
    std::string out;
    for (size_t i = 0; i < parser.m_sections.GetCount(); ++i)
    {
        const CCssSection* section = parser.m_sections.Item(i);
        out += std::string(section->selector.utf8_str()) + "{";
        // Names and values are parallel arrays: entry n of one belongs to entry n of the other,
        // and the count of names bounds both. Nothing is escaped, so a brace held in a value shows
        // up as it is, as in a{content="}";b=2;}.
        for (size_t n = 0; n < section->names.GetCount(); ++n)
            out += std::string(section->names[n].utf8_str()) + "=" + std::string(section->values[n].utf8_str()) + ";";
        out += "}\n";
    }
    return out;
}

// The expected text must match the dump exactly, with a semicolon after each declaration and a
// line end after each section. An empty string means that no section at all may be stored.
struct CssParseCase
{
    const char* what;
    const char* css;
    // When false, selectors, names and values are all expected in lower case. A row whose value
    // must keep its capitals, such as the base64 text AAA=, has to set this to true.
    bool keepCase;
    const char* sections;
};

class CssParseTable : public ::testing::TestWithParam<CssParseCase>
{
};

TEST_P(CssParseTable, GivesTheSections)
{
    const CssParseCase& c = GetParam();
    CCssParser parser;
    // Set before Parse, because the dump reads the stored sections directly and so shows the case
    // they were stored in.
    parser.m_bKeepCase = c.keepCase;
    wxString css = wxString::FromUTF8(c.css);
    // True is expected for malformed rows too, such as an unclosed block or a stray brace, so the
    // result says nothing about whether the syntax was good.
    EXPECT_TRUE(parser.Parse(css));
    EXPECT_EQ(CssDump(parser), c.sections) << c.what;
}

// Rows that give one selector twice expect one merged section: x:1;y:2 followed by x:3;z:4 becomes
// x=3;y=2;z=4, with x keeping its first place. The background shorthand is expected as separate
// declarations in the order of its words, except that the position words are joined and come last:
// "right top fixed" gives the attachment first and then "right top". A lone "none" also yields a
// transparent colour.
const CssParseCase kCssParseCases[] = {
    {"rule over separate lines", "body\n{\n  color: #ff0000;\n  margin: 0\n}\n", false,
     "body{color=#ff0000;margin=0;}\n"},
    {"one line without blanks", "div.a>p{left:10px;top:20px}", false, "div.a>p{left=10px;top=20px;}\n"},
    {"selector list", "h1, h2 ,H3{color:red}", false, "h1{color=red;}\nh2{color=red;}\nh3{color=red;}\n"},
    {"selector list over lines", "h1,\nh2 { color: red }", false, "h1{color=red;}\nh2{color=red;}\n"},
    {"brace alone on a line", "p\n{\nx: 1;\n}", false, "p{x=1;}\n"},
    {"several rules on one line", "a{x:1} b{y:2}  c { z : 3 }", false, "a{x=1;}\nb{y=2;}\nc{z=3;}\n"},
    {"url with a double slash", "body { background-image: url(http://example.com//img/a.png); color: #fff }", false,
     "body{background-image=url(http://example.com//img/a.png);color=#fff;}\n"},
    {"value holding a colon", "a { content: \"x:y\"; b: c:d }", false, "a{content=\"x:y\";b=c:d;}\n"},
    {"semicolon inside a data address", "p{background-image:url(data:image/png;base64,AAA=);x:1}", true,
     "p{background-image=url(data:image/png;base64,AAA=);x=1;}\n"},
    {"comment marks inside a string", "a { content: \"/* not */\"; b: 1 }", false,
     "a{content=\"/* not */\";b=1;}\n"},
    {"brace inside a string", "a { content: \"}\"; b: 2 }", false, "a{content=\"}\";b=2;}\n"},
    {"comment over lines", "/* start\np { x: 1 }\nend */ q { y: 2 }", false, "q{y=2;}\n"},
    {"comment inside a line", "a { /*c*/x:/* d */1; y:2 /* e */ }", false, "a{x=1;y=2;}\n"},
    {"unended comment", "a { x: 1 } /* b { y: 2 }", false, "a{x=1;}\n"},
    {"note line starting with two slashes", "// note { x: 1 }\nbody { y: 2 }", false, "body{y=2;}\n"},
    {"upper case folded", "BODY { Color: RED }", false, "body{color=red;}\n"},
    {"upper case kept", "BODY { Color: RED }", true, "BODY{Color=RED;}\n"},
    {"later value replaces in place", "a{x:1;y:2}\nA{x:3;z:4}", false, "a{x=3;y=2;z=4;}\n"},
    {"apostrophes removed", "a { font-family: 'Times New Roman' }", true, "a{font-family=Times New Roman;}\n"},
    {"declarations without a value are skipped", "a { x; :y; z: ; w: 1 }", false, "a{w=1;}\n"},
    {"empty block adds nothing", "a { }", false, ""},
    {"stray closing brace", "} a { x: 1 }", false, "a{x=1;}\n"},
    {"unclosed block is not added", "a { x: 1", false, ""},
    {"rules inside an at-rule", "@media screen { body { x: 1 } p { y: 2 } }", false,
     "body{x=1;}\np{y=2;}\n"},
    {"background shorthand", "body { background: #00ff00 url('img/bg.gif') no-repeat right top fixed }", false,
     "body{background-color=#00ff00;background-image=url(img/bg.gif);background-repeat=no-repeat;"
     "background-attachment=fixed;background-position=right top;}\n"},
    {"background none", "body { background: none }", false,
     "body{background-image=none;background-color=transparent;}\n"},
    {"background colour by name", "body { background: red }", false, "body{background-color=red;}\n"},
    {"background with blanks inside the address", "body { background: url(\"a b.png\") rgb(1, 2, 3) center }", false,
     "body{background-image=url(\"a b.png\");background-color=rgb(1, 2, 3);background-position=center;}\n"},
    {"windows line ends and tabs", "a\r\n{\r\n\tx:\t1;\r\n}\r\n", false, "a{x=1;}\n"},
};

// The generated test names carry the row's index, so a row inserted in the middle renumbers those
// after it. The text in the row's first field is what identifies it in a failure message.
INSTANTIATE_TEST_SUITE_P(CssParser, CssParseTable, ::testing::ValuesIn(kCssParseCases));

TEST(CssParserTest, BackgroundShorthandIsReadAsThePageBackground)
{
    CCssParser parser;
    // Case folding is left at its default here, which is why the file name is expected back as
    // images/back.png, without its quotes and the blanks inside the parentheses.
    wxString css = "body { background: #102030 url( 'images/Back.PNG' ) no-repeat right top; }";
    parser.Parse(css);
    EXPECT_EQ(parser.GetBackgroundColor("BODY"), wxColour(0x10, 0x20, 0x30));
    EXPECT_EQ(parser.GetBackgroundImage("body"), "images/back.png");
    EXPECT_EQ(parser.GetBackgroundRepeat("body"), 3);
    EXPECT_EQ(parser.GetBackgroundHorizontalAlignment("body"), 2);
    EXPECT_EQ(parser.GetBackgroundVerticalAlignment("body"), 0);
}

TEST(CssParserTest, BackgroundValuesTable)
{
    struct Case
    {
        const char* css;
        // 0 stands for repeat and also for no value given, 1 for repeat-x and 2 for repeat-y; the
        // test above expects 3 for no-repeat.
        int repeat;
        // 0 is left or not given, 1 is center, 2 is right.
        int horizontal;
        // 0 is top or not given, 1 is center, 2 is bottom. A single "center" sets both directions,
        // and "top right" shows that the two words may come in either order.
        int vertical;
        // Empty for "none", and also when the picture belongs to another selector, as in the last
        // row.
        const char* image;
    };
    const Case cases[] = {
        {"body{background-position:center}", 0, 1, 1, ""},
        {"body{background-position:top right}", 0, 2, 0, ""},
        {"body{background-position:left bottom;background-repeat:repeat-x}", 1, 0, 2, ""},
        {"body{background-repeat:repeat-y}", 2, 0, 0, ""},
        {"body{background-repeat:repeat}", 0, 0, 0, ""},
        {"body{background-image:url(\"http://example.com/a.png\")}", 0, 0, 0, "http://example.com/a.png"},
        {"body{background-image:none}", 0, 0, 0, ""},
        {"body{background:url(x.gif)}", 0, 0, 0, "x.gif"},
        {"p{background:url(x.gif)}", 0, 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        CCssParser parser;
        wxString css = c.css;
        parser.Parse(css);
        EXPECT_EQ(parser.GetBackgroundRepeat("body"), c.repeat) << c.css;
        EXPECT_EQ(parser.GetBackgroundHorizontalAlignment("body"), c.horizontal) << c.css;
        EXPECT_EQ(parser.GetBackgroundVerticalAlignment("body"), c.vertical) << c.css;
        EXPECT_EQ(parser.GetBackgroundImage("body"), c.image) << c.css;
    }
}

TEST(CssParserTest, KeptCaseImageAddressLosesItsUrlWrapper)
{
    CCssParser parser;
    // With case kept, the section is stored as BODY and the wrapper as URL(, so both the lookup by
    // "body" and the removal of the wrapper have to ignore case themselves.
    parser.m_bKeepCase = true;
    wxString css = "BODY { background-image: URL('Img/Back.PNG') }";
    parser.Parse(css);
    EXPECT_EQ(parser.GetBackgroundImage("body"), "Img/Back.PNG");
}

TEST(CssParserTest, ColoursTheToolkitCannotReadAreInvalid)
{
    CCssParser parser;
    wxString css = "a{background-color:#12345}\nb{background-color:blue}\nc{background-color:rgb(1,2,3)}";
    parser.Parse(css);
    // Five hex digits make no colour. The result is the same invalid colour as for a missing
    // section below, so a caller must check IsOk and cannot tell the two apart.
    EXPECT_FALSE(parser.GetBackgroundColor("a").IsOk());
    EXPECT_EQ(parser.GetBackgroundColor("b"), *wxBLUE);
    EXPECT_EQ(parser.GetBackgroundColor("c"), wxColour(1, 2, 3));
    EXPECT_FALSE(parser.GetBackgroundColor("missing").IsOk());
}

TEST(CssParserTest, SelectorsIgnoreCaseButNamesDoNot)
{
    CCssParser parser;
    // No section exists yet, so SetValue has to create it. The selector is then matched as a
    // whole: "div" does not find "Div.Box".
    EXPECT_TRUE(parser.SetValue("Div.Box", "Left", "10px"));
    EXPECT_TRUE(parser.HasSection("div.box"));
    EXPECT_FALSE(parser.HasSection("div"));
    EXPECT_EQ(parser.GetValue("DIV.BOX", "Left"), "10px");
    // A name in the wrong case and an unknown selector both give an empty string, not an error.
    EXPECT_EQ(parser.GetValue("div.box", "left"), "");
    EXPECT_EQ(parser.GetValue("span", "Left"), "");
}

TEST(CssParserTest, StyleAttributeGivesPositionAndSize)
{
    CCssParser parser;
    // The text is a bare declaration list without braces, as in a style attribute, and its last
    // declaration counts although no semicolon ends it.
    parser.SplitAndAdd("#zv1", "position:absolute;left:12px;top:34px;width:100px;height:50px");
    EXPECT_EQ(parser.GetValue("#zv1", "left"), "12px");
    EXPECT_EQ(parser.GetValue("#zv1", "top"), "34px");
    EXPECT_EQ(parser.GetValue("#zv1", "width"), "100px");
    EXPECT_EQ(parser.GetValue("#zv1", "height"), "50px");
}

TEST(CssParserTest, SectionArrayOwnsItsCopies)
{
    CArrayCCssSection sections;
    CCssSection section;
    section.selector = "a";
    section.names.Add("x");
    section.values.Add("1");
    // One call adds three copies. They must be separate objects, which the differing pointers
    // show, and the change made to the source afterwards must not reach them.
    sections.Add(section, 3);
    ASSERT_EQ(sections.GetCount(), 3u);
    EXPECT_NE(sections.Item(0), sections.Item(1));
    section.values[0] = "2";
    EXPECT_EQ(sections.Item(2)->values[0], "1");
    sections.DoEmpty();
    EXPECT_EQ(sections.GetCount(), 0u);
}

TEST(CssParserTest, HostileTextsEndWithoutHarm)
{
    const char* texts[] = {"{{{{{{{{{{", "}}}}}}", "a{b:url((((((", "\"unended string { x: 1 }",
                           "/*/*/*", "a{x:1}/", "@media{@media{@media{p{x:1}}}}"};
    for (const char* text : texts)
    {
        CCssParser parser;
        wxString css = text;
        EXPECT_TRUE(parser.Parse(css)) << text;
    }
    CCssParser deep;
    // The rule sits inside 20000 open braces and must still be found. A reader that called itself
    // once per brace would need as many nested calls.
    wxString css = wxString('{', 20000) + "a{x:1}" + wxString('}', 20000);
    deep.Parse(css);
    EXPECT_EQ(deep.GetValue("a", "x"), "1");
}
TEST(CssParserTest, LargeStyleSheetIsReadInLinearTime)
{
    // A sheet of twice the rules takes about twice the time to read,
    // measured side by side in this run; the larger one is then checked.
    const auto sheet = [](int rules) {
        wxString css;
        for (int i = 0; i < rules; ++i)
            css << ".c" << i << "{left:" << i << "px}\n";
        return css;
    };
    const wxString half = sheet(10000);
    const wxString css = sheet(20000);
    // Kept outside the lambda so that the parser of the last measured run is still there for the
    // checks at the end. Those expect 20000 rules, so that run must have been one with the larger
    // sheet.
    std::unique_ptr<CCssParser> parser;
    const GrowthTimes times = MeasureGrowth(
        [&](bool twice) {
            parser = std::make_unique<CCssParser>();
            // Copied before the clock starts, so that only the parsing is measured.
            wxString text = twice ? css : half;
            return ThreadSecondsOf([&] { parser->Parse(text); });
        },
        3, 3.0);
    // The larger sheet's memory alone takes it somewhat past twice; a walk
    // over the rules read so far, per rule, takes four times and more.
    EXPECT_GROWTH_WITHIN_BOUND(times) << " (sheets of 10000 and 20000 rules)";
    EXPECT_EQ(parser->m_sections.GetCount(), 20000u);
    EXPECT_EQ(parser->GetValue(".C19999", "left"), "19999px");
}

TEST(CssParserTest, BackslashInsideAStringEscapesTheQuote)
{
    CCssParser parser;
    // The parser sees p{content:"a\"b"}q{color:red}. If the escaped quote ended the string, the
    // next quote would open a new one that swallows the rest, and q would be lost. The backslash
    // stays in the stored value.
    wxString css = "p{content:\"a\\\"b\"}q{color:red}";
    parser.Parse(css);
    EXPECT_EQ(parser.GetValue("q", "color"), "red");
    EXPECT_EQ(parser.GetValue("p", "content"), "\"a\\\"b\"");
}

double CssSecondsToParse(const wxString& text, CCssParser& parser)
{
    wxString css = text;
    // The reading thread's processor time: waiting for a processor on a busy
    // machine does not count.
    return ThreadSecondsOf([&] { parser.Parse(css); });
}

TEST(CssParserTest, ManyDeclarationsAndAddressesAreReadInLinearTime)
{
    const int count = 160000;
    {
        // One block with many distinct names.
        wxString css = "p{";
        // All names differ, so comparing each with all earlier ones would take about 12.8 billion
        // comparisons for 160000 declarations.
        for (int i = 0; i < count; ++i)
            css << "n" << i << ":" << i << ";";
        css << "}";
        CCssParser parser;
        EXPECT_LT(CssSecondsToParse(css, parser), 20.0);
        EXPECT_EQ(parser.GetValue("p", "n0"), "0");
        EXPECT_EQ(parser.GetValue("p", "n99999"), "99999");
        EXPECT_EQ(parser.GetValue("p", "n100000"), "") << "beyond the bound";
    }
    {
        // A background picture value made of address openers.
        wxString css = "body{background-image:";
        for (int i = 0; i < count; ++i)
            css << "URL(";
        css << "a.png";
        for (int i = 0; i < count; ++i)
            css << ")";
        css << "}";
        CCssParser parser;
        const double seconds = ThreadSecondsOf([&] { parser.Parse(css); });
        // All 160000 nested wrappers must come off, not just the outermost one.
        EXPECT_EQ(parser.GetBackgroundImage("body"), "a.png");
        EXPECT_LT(seconds, 20.0);
    }
    {
        // A long selector list over a long block: what is stored is bounded.
        wxString css;
        // Storing the block for each selector would take 2000 times 2000, or four million,
        // declarations.
        for (int i = 0; i < 2000; ++i)
            css << (i ? "," : "") << ".s" << i;
        css << "{";
        for (int i = 0; i < 2000; ++i)
            css << "n" << i << ":1;";
        css << "}";
        CCssParser parser;
        EXPECT_LT(CssSecondsToParse(css, parser), 20.0);
        // The limit holds for the sum over all sections, not for each one. The first selector
        // still gets its whole block, as the check of n1999 shows.
        size_t stored = 0;
        for (size_t i = 0; i < parser.m_sections.GetCount(); ++i)
            stored += parser.m_sections.Item(i)->names.GetCount();
        EXPECT_EQ(stored, CCssParser::MaxDeclarations);
        EXPECT_EQ(parser.GetValue(".s0", "n1999"), "1");
    }
}

TEST(CssParserTest, StopFlagEndsReading)
{
    // Declared before the parser, so it is destroyed after it; the parser is given only its
    // address.
    std::atomic<bool> stop{true};
    CCssParser parser;
    parser.SetStopFlag(&stop);
    wxString css = "a{x:1}";
    // A stopped read still returns true, so the result does not tell it from a complete one; the
    // caller has to look at its own flag.
    EXPECT_TRUE(parser.Parse(css));
    EXPECT_EQ(parser.m_sections.GetCount(), 0u);
    // Clearing the flag is enough to use the same parser again, without another call of
    // SetStopFlag.
    stop = false;
    parser.Parse(css);
    EXPECT_EQ(parser.GetValue("a", "x"), "1");
}
} // namespace
