// The button in a published page, as exact text: the element over kinds,
// types, states and modes; its CSS block; the classic lines and the
// real-time call; the support files.

#include "support/TestSupport.h"

#include "objects/forms/WebButton.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Turns the text into a plain UTF-8 string that can be compared with the expected literals and
// printed when they differ. The bytes are copied before the temporary buffer goes away.
std::string ButtonUtf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Makes a button on its own, without a document or a form; the caller owns it. The object's name
// and the posted name "field" differ on purpose, so the expected texts show which of the two ends
// up where. A radio button is named Check1 as well.
std::unique_ptr<CWebButton> MakeTestButton(int kind)
{
    auto button = std::make_unique<CWebButton>(wxRect(10, 20, 96, 25), kind);
    button->Name = kind == CWebButton::KindPushButton ? "Button1" : "Check1";
    button->inputName = "field";
    return button;
}
} // namespace

TEST(WebButtonPublishing, ElementOverKindsTypesAndStates)
{
    struct Case
    {
        const char* what;
        int kind;
        // Changes a button fresh from MakeTestButton, so each case lists only what departs from
        // the defaults and no case affects the next.
        std::function<void(CWebButton&)> set;
        // Passed straight to GetHTMLCode; true asks for the element without the custom HTML around
        // and inside it.
        bool innerOnly;
        std::string html;
    };
    // Position and stacking order are written as placeholders, so the 10 and 20 of the test
    // rectangle do not appear here. A check box or radio button gets no width and height, whereas
    // a push button has its real 96 and 25 written out.
    const std::string choiceStyle = " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;z-index:$Z_INDEX$;\"";
    const std::string pushStyle =
        " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:96px;height:25px;z-index:$Z_INDEX$;\"";
    // The state is read in two ways. For a check box or radio button just 1 means checked, so 2
    // writes no attribute. For a push button it picks the type and is limited to the known ones: 9
    // comes out as 2, a reset button.
    const std::vector<Case> cases = {
        {"check box", CWebButton::KindCheckbox, [](CWebButton&) {}, false,
         "<input type=\"checkbox\" id=\"Check1\" name=\"field\" value=\"on\"" + choiceStyle + ">"},
        {"checked radio button", CWebButton::KindRadioButton, [](CWebButton& b) { b.state = 1; }, false,
         "<input type=\"radio\" id=\"Check1\" name=\"field\" value=\"on\" checked" + choiceStyle + ">"},
        {"state 2 is not checked", CWebButton::KindCheckbox, [](CWebButton& b) { b.state = 2; }, false,
         "<input type=\"checkbox\" id=\"Check1\" name=\"field\" value=\"on\"" + choiceStyle + ">"},
        {"submit button", CWebButton::KindPushButton, [](CWebButton&) {}, false,
         "<input type=\"submit\" id=\"Button1\" name=\"field\" value=\"Submit\"" + pushStyle + ">"},
        {"normal and reset", CWebButton::KindPushButton, [](CWebButton& b) { b.state = 0; }, false,
         "<input type=\"button\" id=\"Button1\" name=\"field\" value=\"Submit\"" + pushStyle + ">"},
        {"reset", CWebButton::KindPushButton, [](CWebButton& b) { b.state = 2; }, false,
         "<input type=\"reset\" id=\"Button1\" name=\"field\" value=\"Submit\"" + pushStyle + ">"},
        {"clamped type", CWebButton::KindPushButton, [](CWebButton& b) { b.state = 9; }, false,
         "<input type=\"reset\" id=\"Button1\" name=\"field\" value=\"Submit\"" + pushStyle + ">"},
        {"every attribute, custom HTML", CWebButton::KindCheckbox,
         [](CWebButton& b) {
             // Sets everything that adds to the element at once, because the order of the
             // attributes is part of the expected text: class, style, tab index, disabled,
             // required, access key, title and then the custom inside HTML.
             b.Style = "Choice";
             // Being hidden adds to the style, in front of the stacking order, and not an
             // attribute of its own.
             b.Visible = false;
             b.TabIndex = "3";
             b.disabled = true;
             // The required attribute needs both this mode and the flag below; a later case has
             // the flag alone.
             b.validationMode = 2;
             b.required = true;
             b.accessKey = "k";
             // The inner quotes have to be written as &quot; or they would end the title early.
             b.title = "A \"tip\"";
             b.BeforeTagHTML = "<b>";
             b.InsideTagHTML = "data-x=\"1\"";
             b.AfterTagHTML = "</b>";
             // Goes to the very end of the style, so in the browser it wins over an earlier
             // setting of the same property.
             b.CustomStyleHTML = "margin:0;";
         },
         false,
         "<b><input type=\"checkbox\" id=\"Check1\" name=\"field\" value=\"on\" class=\"Choice\""
         " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;visibility:hidden;z-index:$Z_INDEX$;margin:0;\""
         " tabindex=\"3\" disabled=\"disabled\" required=\"required\" accesskey=\"k\" title=\"A &quot;tip&quot;\""
         " data-x=\"1\"></b>"},
        {"inner only leaves the custom HTML out", CWebButton::KindCheckbox,
         [](CWebButton& b) {
             // The same two fields appear in the output of the case above; here neither may leave
             // a trace.
             b.BeforeTagHTML = "<b>";
             b.CustomStyleHTML = "margin:0;";
         },
         true, "<input type=\"checkbox\" id=\"Check1\" name=\"field\" value=\"on\"" + choiceStyle + ">"},
        {"required outside HTML5 mode writes nothing", CWebButton::KindCheckbox,
         [](CWebButton& b) {
             // In classic mode the check is written as script lines by GetValidateHTML, so the
             // element itself stays as it would be without it.
             b.validationMode = 0;
             b.required = true;
         },
         false, "<input type=\"checkbox\" id=\"Check1\" name=\"field\" value=\"on\"" + choiceStyle + ">"},
        // Without a name of its own a choice posts under the object's name,
        // as the other fields do; a push button's caption is posted only
        // under a name given to it.
        {"check box without a name", CWebButton::KindCheckbox, [](CWebButton& b) { b.inputName.clear(); }, false,
         "<input type=\"checkbox\" id=\"Check1\" name=\"Check1\" value=\"on\"" + choiceStyle + ">"},
        {"radio button without a name", CWebButton::KindRadioButton,
         [](CWebButton& b) {
             // With no posted name the object's name is used twice, as id and as name, and both
             // places need the escaping: R&1 becomes R&amp;1.
             b.inputName.clear();
             b.Name = "R&1";
         },
         false, "<input type=\"radio\" id=\"R&amp;1\" name=\"R&amp;1\" value=\"on\"" + choiceStyle + ">"},
        {"push button without a name", CWebButton::KindPushButton, [](CWebButton& b) { b.inputName.clear(); }, false,
         "<input type=\"submit\" id=\"Button1\" name=\"\" value=\"Submit\"" + pushStyle + ">"},
        {"hostile texts stay inside their attributes", CWebButton::KindCheckbox,
         [](CWebButton& b) {
             // Each of these texts, apart from the value, holds a double quote that would end its
             // attribute if written as it is. The posted name n"><script> would even close the
             // element and has to come out as n&quot;&gt;&lt;script&gt;.
             b.Name = "a\"b";
             b.inputName = "n\"><script>";
             b.value = "<v>&";
             b.Style = "c\" onclick=\"x";
             b.TabIndex = "1\" onfocus=\"x";
             b.accessKey = "\"";
         },
         false,
         "<input type=\"checkbox\" id=\"a&quot;b\" name=\"n&quot;&gt;&lt;script&gt;\" value=\"&lt;v&gt;&amp;\""
         " class=\"c&quot; onclick=&quot;x\"" + choiceStyle +
             " tabindex=\"1&quot; onfocus=&quot;x\" accesskey=\"&quot;\">"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto made = MakeTestButton(c.kind);
        CWebButton& button = *made;
        c.set(button);
        EXPECT_EQ(ButtonUtf8(button.GetHTMLCode(c.innerOnly)), c.html);
        // Holds for every case in the table, whatever its kind or settings.
        EXPECT_FALSE(button.UseDIV());
    }
}

TEST(WebButtonPublishing, CssBlock)
{
    struct Case
    {
        const char* what;
        int kind;
        std::function<void(CWebButton&)> set;
        // The whole block with its line ends, which are a carriage return and a line feed. An
        // empty text means that no rule is written, which is not the same as a rule with nothing
        // between its braces.
        std::string css;
    };
    // Opacity is stored in percent and written in two forms: 50 becomes 0.50 for the opacity lines
    // and stays 50 in the filter line.
    const std::vector<Case> cases = {
        {"check box at full opacity: nothing", CWebButton::KindCheckbox, [](CWebButton&) {}, ""},
        {"check box with opacity", CWebButton::KindCheckbox, [](CWebButton& b) { b.Opacity = 50; },
         "#Check1\r\n{\r\n   opacity: 0.50;\r\n   -moz-opacity: 0.50;\r\n   -khtml-opacity: 0.50;\r\n"
         "   filter: alpha(opacity=50);\r\n}\r\n"},
        {"new push button", CWebButton::KindPushButton, [](CWebButton&) {},
         "#Button1\r\n{\r\n   border: 1px #A6A6A6 solid;\r\n   background-color: #F0F0F0;\r\n"
         "   color: #000000;\r\n   font-family: Arial, sans-serif;\r\n   font-size: 13px;\r\n}\r\n"},
        {"default border: no border or background lines", CWebButton::KindPushButton,
         [](CWebButton& b) {
             // Style 0 is the default border. The lines for border and background both go away
             // then, while font and shadow lines are still written.
             b.BorderStyle = 0;
             b.bold = b.italic = b.underline = true;
             // A font name with blanks is put in quotes, unlike Arial, and the generic family
             // after it follows the font: serif here, sans-serif there.
             b.fontName = "Times New Roman";
             // Offsets and blur are written in the order x, y, blur, which gives 2px 3px 4px, once
             // for each of the three spellings of the property.
             b.BoxShadowOffsetX = 2;
             b.BoxShadowOffsetY = 3;
             b.BoxShadowBlur = 4;
             b.BoxShadowColor = wxColour(0, 0, 0);
         },
         "#Button1\r\n{\r\n   color: #000000;\r\n   font-family: 'Times New Roman', serif;\r\n   font-weight: bold;\r\n"
         "   font-style: italic;\r\n   text-decoration: underline;\r\n   font-size: 13px;\r\n"
         "   -moz-box-shadow: 2px 3px 4px #000000;\r\n   -webkit-box-shadow: 2px 3px 4px #000000;\r\n"
         "   box-shadow: 2px 3px 4px #000000;\r\n}\r\n"},
        {"rounded", CWebButton::KindPushButton, [](CWebButton& b) { b.BorderRadius = 5; },
         "#Button1\r\n{\r\n   border: 1px #A6A6A6 solid;\r\n   -moz-border-radius: 5px;\r\n"
         "   -webkit-border-radius: 5px;\r\n   border-radius: 5px;\r\n   background-color: #F0F0F0;\r\n"
         "   color: #000000;\r\n   font-family: Arial, sans-serif;\r\n   font-size: 13px;\r\n}\r\n"},
        {"a style name: selector and braces only", CWebButton::KindPushButton,
         [](CWebButton& b) { b.Style = "Big"; }, "#Button1\r\n{\r\n}\r\n"},
        {"a name that is no identifier", CWebButton::KindPushButton,
         [](CWebButton& b) {
             // The style name empties the block, so that this case is about the selector alone.
             b.Style = "Big";
             // A blank in a selector would mean a nested element. It is written as its hexadecimal
             // code, \20, and the blank after that ends the code and is not part of the name.
             b.Name = "my button";
         },
         "#my\\20 button\r\n{\r\n}\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto made = MakeTestButton(c.kind);
        CWebButton& button = *made;
        c.set(button);
        EXPECT_EQ(ButtonUtf8(button.GetCSS()), c.css);
    }
}

// Follows one check box and one radio button through both script modes. The steps build on each
// other: the texts set for classic mode are still in place when the real-time calls are compared,
// so moving a line changes what later ones expect.
TEST(WebButtonPublishing, ClassicLinesAndRealTimeCall)
{
    auto madeCheck = MakeTestButton(CWebButton::KindCheckbox);
    CWebButton& check = *madeCheck;
    EXPECT_EQ(check.GetValidateHTML(), "") << "nothing required";
    // The lines look the box up as Check1, the object's name, and not under its posted name
    // "field".
    check.required = true;
    EXPECT_EQ(ButtonUtf8(check.GetValidateHTML()),
              "   if (theForm[\"Check1\"].checked != true)\r\n   {\r\n      alert(\"Check1\");\r\n"
              "      return false;\r\n   }\r\n")
        << "without an error text the alert shows the object's name";
    // Three things need escaping here: both kinds of quote, which could end the script string, and
    // the closing script tag, which ends the script for the browser even inside a string. Written
    // as <\/script> it no longer counts as a tag, and the script still reads it as the same text.
    check.errorText = "Say \"yes\" it's </script>";
    EXPECT_EQ(ButtonUtf8(check.GetValidateHTML()),
              "   if (theForm[\"Check1\"].checked != true)\r\n   {\r\n"
              "      alert(\"Say \\\"yes\\\" it\\'s <\\/script>\");\r\n      return false;\r\n   }\r\n");
    EXPECT_EQ(check.GetDocumentReadyScript(), "") << "classic mode writes no call";

    auto madeRadio = MakeTestButton(CWebButton::KindRadioButton);
    CWebButton& radio = *madeRadio;
    radio.required = true;
    // A radio button is looked up by its group name, because any button of the group may be the
    // chosen one. The quote in the name must be escaped within the lookup.
    radio.inputName = "size\"x";
    radio.errorText = "Pick";
    // With a single button in the group the lookup gives the element, which has no length, so the
    // script puts it into an array before the loop. If the form has no such group, the loop does
    // not run and the check refuses.
    EXPECT_EQ(ButtonUtf8(radio.GetValidateHTML()),
              "   var group = theForm[\"size\\\"x\"];\r\n   if (group && group.length === undefined)\r\n"
              "      group = [group];\r\n   var selected = false;\r\n"
              "   for (i = 0; group && i < group.length; i++)\r\n   {\r\n      if (group[i].checked)\r\n"
              "         selected = true;\r\n   }\r\n   if (!selected)\r\n   {\r\n      alert(\"Pick\");\r\n"
              "      return false;\r\n   }\r\n");

    auto madePush = MakeTestButton(CWebButton::KindPushButton);
    CWebButton& push = *madePush;
    // The flag is set to show that the kind decides: even a required push button writes no lines.
    push.required = true;
    EXPECT_EQ(push.GetValidateHTML(), "") << "a push button checks nothing";

    // Real time: the call with its bubble lines and the escaped error text.
    check.validationMode = 1;
    // Still required, but the classic lines are gone: each mode writes its own check and a field
    // is not asked twice.
    EXPECT_EQ(check.GetValidateHTML(), "");
    EXPECT_TRUE(check.UseRealTimeValidation());
    // Taken from the button instead of being spelled out, so this test does not depend on the look
    // of the bubble. The radio button below is expected to have the same lines, as neither style
    // was changed.
    const std::string bubble = ButtonUtf8(check.bubbleStyle.GetBubbleStyle());
    // The error text stands in single quotes here and in double quotes in the classic alert. Both
    // kinds are escaped in either place, so the escaped text is the same.
    EXPECT_EQ(ButtonUtf8(check.GetDocumentReadyScript()),
              "   $(\"#Check1\").validate(\r\n   {\r\n      required: true,\r\n      type: 'checkbox',\r\n" + bubble +
                  "      error_text: 'Say \\\"yes\\\" it\\'s <\\/script>'\r\n   });\r\n");
    radio.validationMode = 1;
    // A dot in a selector would start a class name, so it is written as its code, \2E with a blank
    // to end it. The selector stands inside a script string, which needs the backslash doubled;
    // the hyphen is allowed and stays.
    radio.Name = "first-name.x";
    EXPECT_EQ(ButtonUtf8(radio.GetDocumentReadyScript()),
              "   $(\"#first-name\\\\2E x\").validate(\r\n   {\r\n      required: true,\r\n      type: 'radio',\r\n" +
                  bubble + "      error_text: 'Pick'\r\n   });\r\n");
    radio.required = false;
    EXPECT_EQ(radio.GetDocumentReadyScript(), "") << "nothing required: no call";
    EXPECT_FALSE(push.UseRealTimeValidation());
}

// Lets a check box add its files to a list that already holds one of them, and compares the whole
// list, so order and duplicates count too.
TEST(WebButtonPublishing, SupportFilesOnlyInRealTimeMode)
{
    struct Case
    {
        int mode;
        // The effect of the error bubble. In real-time mode the value 2 brings in two more script
        // files, while in classic mode it brings in nothing.
        int effect;
        std::vector<std::string> files;
    };
    const std::vector<Case> cases = {
        {0, 2, {}},
        {2, 0, {}},
        {1, 0, {"jquery-1.7.2.min.js", "zv.validation.css", "zv.validation.js"}},
        {1, 2,
         {"jquery-1.7.2.min.js", "jquery.effects.core.min.js", "jquery.effects.slide.min.js", "zv.validation.css",
          "zv.validation.js"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode * 10 + c.effect);
        auto made = MakeTestButton(CWebButton::KindCheckbox);
        CWebButton& button = *made;
        button.validationMode = c.mode;
        button.bubbleStyle.m_effect = c.effect;
        wxArrayString files;
        // Stands for another field of the page that has asked for the same file before.
        files.Add("zv.validation.js");
        button.IncludeResource(files);
        // The second call must not change the list, as several fields of one page share it.
        button.IncludeResource(files);
        std::vector<std::string> got;
        // Outside real-time mode the file put in by the test itself is left out, so that the
        // expected list can simply be empty. In real-time mode it is kept, because its place
        // matters.
        for (const wxString& f : files)
            if (f != "zv.validation.js" || c.mode == 1)
                got.push_back(ButtonUtf8(f));
        std::vector<std::string> expected = c.files;
        if (c.mode == 1)
        {
            // The file already listed stays first and is not added again.
            expected.erase(std::find(expected.begin(), expected.end(), "zv.validation.js"));
            // For mode 1 without an effect the expected order thus becomes zv.validation.js,
            // jquery-1.7.2.min.js, zv.validation.css.
            expected.insert(expected.begin(), "zv.validation.js");
        }
        EXPECT_EQ(got, expected);
    }
}
