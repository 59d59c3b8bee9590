// The marquee in a published page: the element for a table of settings as
// exact text, out-of-range settings clamped and stored back, names escaped
// for their places, and the CSS rule for its id.

#include "objects/text/WebTextTestSupport.h"

#include "objects/text/WebMarquee.h"

#include <gtest/gtest.h>

using namespace text_test;

namespace
{
// Begins with a space and leaves the style attribute's quote open, so each expected tag goes on
// with optional visibility, the z-index and custom style, then closes the quote. The $...$
// placeholders are part of the expected output: GetHTMLCode leaves them unfilled. The inner-only
// case uses none of this.
const char* const MarqueeStyleStart =
    " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;";

struct MarqueeSetting
{
    const char* label;
    int direction;
    int behaviour;
    int delay;
    int amount;
    int loop;
    // When true, the start tag gains the onmouseover stop and onmouseout start handlers, after the
    // id.
    bool pause;
    bool visible;
    const char* customStyle;
    const char* styleName;
    const char* name;
    // Passed to GetHTMLCode: true drops the whole style attribute, and with it visibility, z-index
    // and custom style.
    bool innerOnly;
    wxString expectedStart;      // up to the end of the start tag, before CR LF
    // The value the object holds after GetHTMLCode has run, since the clamp writes back: a
    // direction of 7 becomes 3, and -4 becomes 0.
    int storedDirection;
    int storedBehaviour;
};
} // namespace

TEST(WebMarqueePublishing, ElementForATableOfSettings)
{
    REQUIRE_DISPLAY();
    // A wxString, because two plain C strings cannot be joined with +.
    const wxString style = MarqueeStyleStart;
    // Direction is held to 0..3 (left, right, up, down) and behaviour to 0..2 (scroll, slide,
    // alternate). Delay, amount and loop are not clamped here: -5, -1 and -2 reach the tag as they
    // are.
    const MarqueeSetting cases[] = {
        {"defaults", 0, 0, 90, 6, 0, false, true, "", "", "Marquee1", false,
         "<marquee direction=\"left\" scrolldelay=\"90\" scrollamount=\"6\" behavior=\"scroll\" loop=\"0\"" + style +
             "z-index:$Z_INDEX$;\" id=\"Marquee1\">",
         0, 0},
        {"right slide, hidden, paused, custom style", 1, 1, 0, 999, 3, true, false, "color:red;", "", "News", false,
         "<marquee direction=\"right\" scrolldelay=\"0\" scrollamount=\"999\" behavior=\"slide\" loop=\"3\"" + style +
             "visibility:hidden;z-index:$Z_INDEX$;color:red;\" id=\"News\" onmouseover=\"this.stop()\" "
             "onmouseout=\"this.start()\">",
         1, 1},
        {"up alternate, negative numbers as stored", 2, 2, -5, -1, -2, false, true, "", "", "M", false,
         "<marquee direction=\"up\" scrolldelay=\"-5\" scrollamount=\"-1\" behavior=\"alternate\" loop=\"-2\"" +
             style + "z-index:$Z_INDEX$;\" id=\"M\">",
         2, 2},
        {"too large clamped to down and alternate", 7, 9, 90, 6, 0, false, true, "", "", "M", false,
         "<marquee direction=\"down\" scrolldelay=\"90\" scrollamount=\"6\" behavior=\"alternate\" loop=\"0\"" +
             style + "z-index:$Z_INDEX$;\" id=\"M\">",
         3, 2},
        {"negative clamped to left and scroll", -4, -1, 90, 6, 0, false, true, "", "", "M", false,
         "<marquee direction=\"left\" scrolldelay=\"90\" scrollamount=\"6\" behavior=\"scroll\" loop=\"0\"" + style +
             "z-index:$Z_INDEX$;\" id=\"M\">",
         0, 0},
        {"class and id escaped", 3, 0, 90, 6, 0, false, true, "", "a\"b<c>&", "x\" onload=\"alert(1)", false,
         "<marquee direction=\"down\" scrolldelay=\"90\" scrollamount=\"6\" behavior=\"scroll\" loop=\"0\"" + style +
             "z-index:$Z_INDEX$;\" class=\"a&quot;b&lt;c&gt;&amp;\" id=\"x&quot; onload=&quot;alert(1)\">",
         3, 0},
        {"inner only keeps class, id and handlers", 0, 0, 90, 6, 0, true, false, "color:red;", "cls", "Marquee1",
         true,
         "<marquee direction=\"left\" scrolldelay=\"90\" scrollamount=\"6\" behavior=\"scroll\" loop=\"0\" "
         "class=\"cls\" id=\"Marquee1\" onmouseover=\"this.stop()\" onmouseout=\"this.start()\">",
         0, 0},
    };
    for (const MarqueeSetting& c : cases)
    {
        SCOPED_TRACE(c.label);
        // None of these numbers appears in the expected tag; position and size stay placeholders
        // whatever the rectangle.
        CWebMarquee marquee(wxRect(10, 20, 200, 30));
        marquee.Buffer().Clear();
        marquee.Buffer().SetBasicStyle(Plain());
        AddParagraph(marquee.Buffer(), {{"Hello <world> & more", Plain()}});
        marquee.m_direction = c.direction;
        marquee.m_behaviour = c.behaviour;
        marquee.m_scrollDelay = c.delay;
        marquee.m_scrollAmount = c.amount;
        marquee.m_loop = c.loop;
        marquee.m_pauseOnMouseOver = c.pause;
        marquee.Visible = c.visible;
        marquee.CustomStyleHTML = c.customStyle;
        marquee.Style = c.styleName;
        marquee.Name = wxString::FromUTF8(c.name);
        // Custom HTML never shows in the inner markup.
        if (c.innerOnly)
        {
            // Set only for the inner-only case, whose expected string contains none of the three,
            // so the exact comparison fails if one leaks in. In the other cases they would belong
            // in the output.
            marquee.BeforeTagHTML = "<b>";
            marquee.InsideTagHTML = "title=\"t\"";
            marquee.AfterTagHTML = "</b>";
        }
        // The qualified call runs the base class's version, giving the text's markup without the
        // marquee tag around it. It asks for the inner form in every case, whatever c.innerOnly
        // says.
        const wxString inner = marquee.CWebText::GetHTMLCode(true);
        // Checked separately because the next comparison builds its expectation from inner itself,
        // and so would hold even if the text were not escaped.
        EXPECT_TRUE(inner.Contains("Hello &lt;world&gt; &amp; more")) << inner;
        EXPECT_EQ(marquee.GetHTMLCode(c.innerOnly), c.expectedStart + "\r\n" + inner + "</marquee>");
        // Must follow the GetHTMLCode call: until then the field still holds the raw number
        // assigned above.
        EXPECT_EQ(marquee.m_direction, c.storedDirection);
        EXPECT_EQ(marquee.m_behaviour, c.storedBehaviour);
    }
}

// Before-tag and after-tag HTML stand once each, right around the element;
// inside-tag HTML closes the start tag. User code is written as entered.
TEST(WebMarqueePublishing, CustomHtmlAroundTheElement)
{
    REQUIRE_DISPLAY();
    CWebMarquee marquee(wxRect(0, 0, 100, 20));
    marquee.Buffer().Clear();
    AddParagraph(marquee.Buffer(), {{"x", Plain()}});
    marquee.Name = "Marquee1";
    marquee.BeforeTagHTML = "<div class=\"before\">";
    // Mixes both kinds of quote to show that this text goes in unescaped, after the id and before
    // the closing bracket, whereas a quote in Name becomes &quot;.
    marquee.InsideTagHTML = "data-x=\"1\" onclick=\"go('a')\"";
    marquee.AfterTagHTML = "</div><!--after-->";
    const wxString inner = marquee.CWebText::GetHTMLCode(true);
    EXPECT_EQ(marquee.GetHTMLCode(false),
              wxString("<div class=\"before\"><marquee direction=\"left\" scrolldelay=\"90\" scrollamount=\"6\" "
                       "behavior=\"scroll\" loop=\"0\"") +
                  MarqueeStyleStart +
                  "z-index:$Z_INDEX$;\" id=\"Marquee1\" data-x=\"1\" onclick=\"go('a')\">\r\n" + inner +
                  "</marquee></div><!--after-->");
    // The five are the opening div, the marquee's start and end tags, the closing div and the
    // comment. This also generates the markup a second time from the same object.
    EXPECT_EQ(marquee.GetHTMLCode(false).Freq('<') - inner.Freq('<'), 5u);
}

// The rule for the element's id, line by line; none with a style name.
TEST(WebMarqueePublishing, CssRuleForItsId)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* label;
        // Escaped for the selector as a backslash, the hex code and a space. The space ends the
        // code: without it, the b of "body" after \7D would be read as another hex digit.
        const char* name;
        // Mode 2 writes transparent; mode 0 writes the background colour, here the default
        // 147,190,235 as #93BEEB.
        int mode;
        // In these cases 0 gives none, 3 solid and 8 outset. The border line is written even for
        // none, with its width still 0px.
        int borderStyle;
        int radius;
        // 0 writes no text-align line at all, 1 gives center and 3 justify, while the unknown 9
        // falls back to an explicit left.
        int align;
        // A percentage: 100 writes nothing, 50 becomes 0.50 in three properties and stays 50 in
        // the filter.
        int opacity;
        bool shadow;
        // When not empty, GetCSS returns an empty string; that case also sets fill, radius,
        // opacity and shadow to show that none of them gets through.
        const char* styleName;
        const char* expected;
    } cases[] = {
        {"defaults", "Marquee1", 2, 3, 0, 0, 100, false, "",
         "#Marquee1\r\n{\r\n   background-color: transparent;\r\n   border: 0px #000000 solid;\r\n}\r\n"},
        {"solid fill, no border style, radius, centred, half opaque", "News", 0, 0, 4, 1, 50, false, "",
         "#News\r\n{\r\n   background-color: #93BEEB;\r\n   border: 0px #000000 none;\r\n"
         "   -moz-border-radius: 4px;\r\n   -webkit-border-radius: 4px;\r\n   border-radius: 4px;\r\n"
         "   text-align: center;\r\n"
         "   opacity: 0.50;\r\n   -moz-opacity: 0.50;\r\n   -khtml-opacity: 0.50;\r\n"
         "   filter: alpha(opacity=50);\r\n}\r\n"},
        {"alignment 3 and an unknown one", "A", 2, 8, 0, 3, 100, false, "",
         "#A\r\n{\r\n   background-color: transparent;\r\n   border: 0px #000000 outset;\r\n"
         "   text-align: justify;\r\n}\r\n"},
        {"unknown alignment is left", "A", 2, 3, 0, 9, 100, false, "",
         "#A\r\n{\r\n   background-color: transparent;\r\n   border: 0px #000000 solid;\r\n"
         "   text-align: left;\r\n}\r\n"},
        {"a crafted name cannot leave the selector", "x{}body{color:red", 2, 3, 0, 0, 100, false, "",
         "#x\\7B \\7D body\\7B color\\3A red\r\n{\r\n   background-color: transparent;\r\n"
         "   border: 0px #000000 solid;\r\n}\r\n"},
        {"a leading digit is escaped", "1st-one", 2, 3, 0, 0, 100, false, "",
         "#\\31 st-one\r\n{\r\n   background-color: transparent;\r\n   border: 0px #000000 solid;\r\n}\r\n"},
        {"style name: no rule", "Marquee1", 0, 3, 4, 1, 50, true, "fancy", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        CWebMarquee marquee(wxRect(0, 0, 100, 20));
        marquee.Name = c.name;
        marquee.BackgroundMode = c.mode;
        marquee.BorderStyle = c.borderStyle;
        marquee.BorderRadius = c.radius;
        marquee.HorizontalAlign = c.align;
        marquee.Opacity = c.opacity;
        marquee.Style = c.styleName;
        if (c.shadow)
        {
            marquee.BoxShadowBlur = 3;
            marquee.BoxShadowOffsetX = 2;
        }
        EXPECT_EQ(marquee.GetCSS(), c.expected);
    }

    // A shadow adds the shared shadow lines before the closing brace.
    CWebMarquee shadowed(wxRect(0, 0, 100, 20));
    shadowed.Name = "S";
    shadowed.BoxShadowBlur = 3;
    shadowed.BoxShadowOffsetX = 2;
    shadowed.BoxShadowOffsetY = 1;
    shadowed.BoxShadowColor = wxColour(0, 0, 0);
    const wxString css = shadowed.GetCSS();
    // Offset x, offset y, then blur. The match stops before the colour, so its notation is not
    // tested.
    EXPECT_TRUE(css.Contains("   box-shadow: 2px 1px 3px ")) << css;
    // Fails if the shadow lines land after the brace or the last one lacks its semicolon.
    EXPECT_TRUE(css.EndsWith(";\r\n}\r\n")) << css;
}

// Fill colour for the page generator, and the answers the generator asks.
TEST(WebMarqueePublishing, BackgroundColourByFillMode)
{
    const struct
    {
        int mode;
        // Only mode 2 yields an empty string. Channels 10, 11 and 12 are below 16, so the result
        // also shows the leading zeros and upper-case digits.
        const char* expected;
    } cases[] = {{0, "#0A0B0C"}, {1, "#0A0B0C"}, {2, ""}, {3, "#0A0B0C"}, {4, "#0A0B0C"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CWebMarquee marquee;
        marquee.BackgroundColor = wxColour(10, 11, 12);
        marquee.BackgroundMode = c.mode;
        EXPECT_EQ(marquee.GetBkColor(), c.expected);
        // Asked in each mode, as neither this style nor the UseDIV answer depends on the fill.
        EXPECT_EQ(marquee.GetCustomStyle(), "overflow:hidden;");
        EXPECT_FALSE(marquee.UseDIV());
    }
}
