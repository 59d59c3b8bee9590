/*
 * Checks the CSS text that CHtmlGenerator writes for its styles, character by character. Text
 * styles go into m_styles and come out of GetStyleSheet as bare rules. GetHyperLinkStyleSheet puts
 * those rules, the page's link colours, the link styles from m_linkStyles and a reset rule into
 * one style element. Each case starts from a new generator and default styles, so the expected
 * text also shows what an unset field writes or leaves out.
 */
#include "html/HtmlGenerator.h"

#include "support/TestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// The page's own link rules for the colours of SetLinkColours, with m_underlineMode left as the
// generator sets it. The wxColour(128, 0, 128) given there is #800080 here, so the two must be
// changed together.
const char* const LinkRules = "a\r\n{\r\n   color: #0000FF;\r\n   text-decoration: underline;\r\n}\r\n"
                              "a:visited\r\n{\r\n   color: #800080;\r\n}\r\n"
                              "a:active\r\n{\r\n   color: #FF0000;\r\n}\r\n"
                              "a:hover\r\n{\r\n   color: #00FF00;\r\n   text-decoration: underline;\r\n}\r\n";
// Expected as the last rule before the style element closes, in both tests of
// GetHyperLinkStyleSheet.
const char* const ResetRule =
    "p, span, div, ol, ul, li, input, textarea, form\r\n{\r\n   margin: 0;\r\n   padding: 0;\r\n}\r\n";

void SetLinkColours(CHtmlGenerator& g)
{
    g.m_linkColor = wxColour(0, 0, 255);
    g.m_visitedLinkColor = wxColour(128, 0, 128);
    g.m_activeLinkColor = wxColour(255, 0, 0);
    g.m_hoverLinkColor = wxColour(0, 255, 0);
}
} // namespace

TEST(StyleSheetWriter, TextStylesAreWrittenRuleByRule)
{
    struct Case
    {
        const char* what;
        // Fills in a default CStyle; fields it does not touch keep their defaults, and those are
        // part of what the case checks.
        std::function<void(CStyle&)> set;
        std::string expected;
    };
    // These three declarations are written even when a style sets none of them. Cases that turn on
    // bold, italic or a line spell out their own.
    const std::string plain = "   font-weight: normal;\r\n   font-style: normal;\r\n   text-decoration: none;\r\n";
    const std::vector<Case> cases = {
        {"bare class", [](CStyle& s) { s.Name = "note"; }, ".note\r\n{\r\n" + plain + "}\r\n\r\n"},
        {"element selector with size: line height", [](CStyle& s) {
             // A Selector takes the place of the class, so the rule is for h1 and the name Heading
             // does not appear. A size without a unit counts as points: 7 * 96 / 72 is 9.33,
             // written as 9.3px.
             s.Name = "Heading";
             s.Selector = "h1";
             s.FontName = "Times New Roman";
             s.FontSize = "7";
         },
         "h1\r\n{\r\n   font-family: \"Times New Roman\", serif;\r\n   font-size: 9.3px;\r\n   line-height: 13px;\r\n" + plain
             + "}\r\n\r\n"},
        {"class with size: no line height", [](CStyle& s) {
             // 12pt is 16px at 96 pixels to 72 points. Without a Selector the rule is for the
             // class and has no line height.
             s.Name = "big";
             s.FontName = "Arial";
             s.FontSize = "12pt";
         },
         ".big\r\n{\r\n   font-family: Arial, sans-serif;\r\n   font-size: 16px;\r\n" + plain + "}\r\n\r\n"},
        {"a font name read from a file cannot end the style block", [](CStyle& s) {
             // The angle brackets become the CSS escapes \3c and \3e, each ended by a blank, so
             // the HTML parser meets no closing style tag. The brace and the apostrophe can stay,
             // since the name is in double quotes.
             s.Name = "f";
             s.FontName = "O'B}</style><script>";
         },
         ".f\r\n{\r\n   font-family: \"O'B}\\3c /style\\3e \\3c script\\3e \", sans-serif;\r\n" + plain + "}\r\n\r\n"},
        {"bold, italic, underline and strike-out", [](CStyle& s) {
             // The switches are texts, and "True" counts the same as "true".
             s.Name = "b";
             s.Bold = "true";
             s.Italic = "True";
             s.Underline = "true";
             s.StrikeOut = "true";
         },
         ".b\r\n{\r\n   font-weight: bold;\r\n   font-style: italic;\r\n"
         "   text-decoration: underline line-through;\r\n}\r\n\r\n"},
        {"underline alone keeps its blank; false values are unset", [](CStyle& s) {
             // The blank is the gap before the place of line-through, which stays empty here.
             // "yes" does not count as true, so the weight is normal.
             s.Name = "u";
             s.Underline = "true";
             s.StrikeOut = "false";
             s.Bold = "yes";
         },
         ".u\r\n{\r\n   font-weight: normal;\r\n   font-style: normal;\r\n   text-decoration: underline ;\r\n}\r\n\r\n"},
        {"colours, picture, border, radius", [](CStyle& s) {
             // Only the file name of the picture is kept, with its blank as %20. The vertical
             // position is written first: vertical 2 is center and horizontal 3 is right.
             s.Name = "box";
             s.TextColor = wxColour(1, 2, 3);
             s.BackgroundColor = wxColour(255, 254, 253);
             s.BackgroundImage = "/pics/sky blue.png";
             s.Repeat = 4;
             s.HorizontalAlignment = 3;
             s.VerticalAlignment = 2;
             s.BorderColor = wxColour(0, 0, 0);
             s.BorderWidth = "2";
             s.BorderStyle = 5;
             s.BorderRadius = 6;
         },
         ".box\r\n{\r\n" + plain + "   color: #010203;\r\n   background-color: #FFFEFD;\r\n"
             "   background-image: url(sky%20blue.png);\r\n   background-repeat: repeat-y;\r\n"
             "   background-position: center right;\r\n   border: 2px #000000 double;\r\n"
             "   -moz-border-radius: 6px;\r\n   -webkit-border-radius: 6px;\r\n   border-radius: 6px;\r\n}\r\n\r\n"},
        {"picture position from one alignment; unknown repeat written empty; style 0 and 1 are none",
         [](CStyle& s) {
             // With only the vertical alignment set, the horizontal one falls back to left. A
             // Repeat of 9 has no keyword, so the declaration is there with an empty value.
             s.Name = "p";
             s.BackgroundImage = "a.gif";
             s.Repeat = 9;
             s.VerticalAlignment = 3;
             s.BorderColor = wxColour(1, 1, 1);
             s.BorderWidth = "1";
             s.BorderStyle = 1;
         },
         ".p\r\n{\r\n" + plain + "   background-image: url(a.gif);\r\n   background-repeat: ;\r\n"
             "   background-position: bottom left;\r\n   border: 1px #010101 none;\r\n}\r\n\r\n"},
        {"border needs both colour and width", [](CStyle& s) {
             s.Name = "n";
             s.BorderWidth = "3";
         },
         ".n\r\n{\r\n" + plain + "}\r\n\r\n"},
        {"one margin: the others are 0; paddings as typed", [](CStyle& s) {
             // The sides go top, right, bottom, left, and one set side makes the whole line appear
             // with 0 for the others. The 2 gets no unit.
             s.Name = "m";
             s.MarginTop = "5px";
             s.PaddingLeft = "1em";
             s.PaddingBottom = "2";
         },
         ".m\r\n{\r\n" + plain + "   margin: 5px 0 0 0;\r\n   padding: 0 0 2 1em;\r\n}\r\n\r\n"},
        {"shadow with only a blur", [](CStyle& s) {
             // One set shadow value is enough: the offsets become 0px, and the line is written for
             // both vendor prefixes and the plain property.
             s.Name = "s";
             s.ShadowBlur = 4;
             s.ShadowColor = wxColour(16, 32, 48);
         },
         ".s\r\n{\r\n" + plain + "   -moz-box-shadow: 0px 0px 4px #102030;\r\n"
             "   -webkit-box-shadow: 0px 0px 4px #102030;\r\n   box-shadow: 0px 0px 4px #102030;\r\n}\r\n\r\n"},
        {"custom declarations: trimmed, empty ones dropped, \\; kept", [](CStyle& s) {
             // The text is split at semicolons, except where a backslash stands before one. Such a
             // semicolon stays in its declaration and loses the backslash, as in 'a;b'.
             s.Name = "c";
             s.CustomStyles = " cursor: pointer ;;  ; content: 'a\\;b';";
         },
         ".c\r\n{\r\n" + plain + "   cursor: pointer;\r\n   content: 'a;b';\r\n}\r\n\r\n"},
    };
    for (const Case& c : cases)
    {
        CHtmlGenerator g;
        CStyle style;
        c.set(style);
        g.m_styles.Add(style);
        EXPECT_EQ(Utf8(g.GetStyleSheet()), c.expected) << c.what;
    }
}

TEST(StyleSheetWriter, PageLinkRulesFollowTheUnderlineMode)
{
    struct Case
    {
        int mode;
        const char* link;
        const char* hover;
    };
    // Mode 0 underlines neither state, 1 both, and 2 only the link under the mouse.
    const std::vector<Case> cases = {
        {0, "none", "none"},
        {1, "underline", "underline"},
        {2, "none", "underline"},
    };
    for (const Case& c : cases)
    {
        CHtmlGenerator g;
        SetLinkColours(g);
        g.m_underlineMode = c.mode;
        const std::string expected = std::string("<style type=\"text/css\">\r\n") + "a\r\n{\r\n   color: #0000FF;\r\n"
            + "   text-decoration: " + c.link + ";\r\n}\r\na:visited\r\n{\r\n   color: #800080;\r\n}\r\n"
            + "a:active\r\n{\r\n   color: #FF0000;\r\n}\r\na:hover\r\n{\r\n   color: #00FF00;\r\n"
            + "   text-decoration: " + c.hover + ";\r\n}\r\n" + ResetRule + "</style>\r\n";
        EXPECT_EQ(Utf8(g.GetHyperLinkStyleSheet()), expected) << c.mode;
    }
}

TEST(StyleSheetWriter, LinkStylesGiveFourRulesEach)
{
    CHtmlGenerator g;
    SetLinkColours(g);
    CHyperLinkStyle style;
    style.Name = "nav";
    style.LinkColor = wxColour(1, 1, 1);
    style.VisitedColor = wxColour(2, 2, 2);
    style.ActiveColor = wxColour(3, 3, 3);
    style.HoverColor = wxColour(4, 4, 4);
    style.LinkBackground = wxColour(255, 255, 0);
    // A null colour leaves out the background line, so the a.nav:hover rule has a colour and a
    // text decoration only.
    style.HoverBackground = wxNullColour;
    style.LinkBold = true;
    style.VisitedItalic = true;
    style.LinkUnderline = true;
    style.VisitedUnderline = true;
    style.ActiveUnderline = false;
    style.HoverUnderline = true;
    // Sets nothing but the name, to show the defaults of a link style. Its hover colour is #0000FF
    // and not the page's #00FF00, so it is not taken from SetLinkColours.
    CHyperLinkStyle plain;
    plain.Name = "plain";
    g.m_linkStyles.Add(style);
    g.m_linkStyles.Add(plain);
    CStyle text;
    text.Name = "t";
    g.m_styles.Add(text);

    // The order is fixed: text styles, page link rules, link styles in the order they were added,
    // then the reset rule. The text style comes first although it was added last. A :link rule has
    // no text-decoration line, even with LinkUnderline set, while the other three state theirs.
    const std::string expected =
        std::string("<style type=\"text/css\">\r\n")
        + ".t\r\n{\r\n   font-weight: normal;\r\n   font-style: normal;\r\n   text-decoration: none;\r\n}\r\n\r\n"
        + LinkRules
        + "a.nav:link\r\n{\r\n   color: #010101;\r\n   background: #FFFF00;\r\n   font-weight: bold;\r\n}\r\n"
          "a.nav:visited\r\n{\r\n   color: #020202;\r\n   font-style: italic;\r\n   text-decoration: underline;\r\n}\r\n"
          "a.nav:active\r\n{\r\n   color: #030303;\r\n   text-decoration: none;\r\n}\r\n"
          "a.nav:hover\r\n{\r\n   color: #040404;\r\n   text-decoration: underline;\r\n}\r\n"
          "a.plain:link\r\n{\r\n   color: #0000FF;\r\n}\r\n"
          "a.plain:visited\r\n{\r\n   color: #800080;\r\n   text-decoration: underline;\r\n}\r\n"
          "a.plain:active\r\n{\r\n   color: #FF0000;\r\n   text-decoration: underline;\r\n}\r\n"
          "a.plain:hover\r\n{\r\n   color: #0000FF;\r\n   text-decoration: underline;\r\n}\r\n"
        + ResetRule + "</style>\r\n";
    EXPECT_EQ(Utf8(g.GetHyperLinkStyleSheet()), expected);
}
