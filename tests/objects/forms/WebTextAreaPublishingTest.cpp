// The text area in a published page as exact text: the textarea element with
// its options and escaped value, its CSS block, and its checks, which are an
// edit box's with the same settings.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebTextArea.h"

#include <gtest/gtest.h>

namespace
{
const wxString TextAreaStyle = " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;"
                               "height:$HEIGHT$px;z-index:$Z_INDEX$;box-sizing:content-box;\"";

struct NamedTextArea : CWebTextArea
{
    NamedTextArea() { Name = "T"; }
};
} // namespace

// The element: the name falls back to the object's name without changing
// the object; the value is element text escaped so that it cannot end the
// element, and keeps its line breaks.
TEST(WebTextAreaPublishing, ElementAndValue)
{
    NamedTextArea t;
    t.rows = 4;
    t.columns = 30;
    t.value = wxString::FromUTF8("a <b>\"x\" & </textarea><script>alert(1)</script>\n\xC3\xA9  two");
    EXPECT_EQ(t.GetHTMLCode(false), "<textarea name=\"T\" id=\"T\"" + TextAreaStyle
                                        + " rows=\"4\" cols=\"30\">a &lt;b&gt;&quot;x&quot; &amp; &lt;/textarea&gt;"
                                          "&lt;script&gt;alert(1)&lt;/script&gt;\n&#233;  two</textarea>");
    EXPECT_EQ(t.inputName, "") << "writing the page leaves the field as it is";
    EXPECT_FALSE(t.UseDIV());

    // A first line break is doubled: the browser drops one after the tag.
    t.value = "\nsecond";
    EXPECT_EQ(t.GetHTMLCode(true), "<textarea name=\"T\" id=\"T\"" + TextAreaStyle
                                       + " rows=\"4\" cols=\"30\">\n\nsecond</textarea>");
}

// Every option in its order, user texts made safe for the attribute, custom
// HTML and style only for publishing; no pattern, min or max in any mode.
TEST(WebTextAreaPublishing, OptionsInOrder)
{
    NamedTextArea t;
    t.inputName = "first name\"><x";
    t.TabIndex = "2\" onfocus=\"x";
    t.readOnly = true;
    t.disabled = true;
    t.validationMode = 2;
    t.required = true;
    t.dataType = 1;
    t.numberValue1 = "1";
    t.accessKey = "k\"";
    t.title = "Say \"hi\"";
    t.Style = "Field\"";
    t.Visible = false;
    t.CustomStyleHTML = "color:red;";
    t.InsideTagHTML = "data-x=\"1\"";
    t.BeforeTagHTML = "[";
    t.AfterTagHTML = "]";
    t.value = "v";
    const wxString head = "<textarea name=\"first name&quot;&gt;&lt;x\" id=\"T\" class=\"Field&quot;\" "
                          "style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
                          "visibility:hidden;z-index:$Z_INDEX$;box-sizing:content-box;";
    const wxString options = " rows=\"1\" cols=\"1\" tabindex=\"2&quot; onfocus=&quot;x\" readonly=\"readonly\""
                             " disabled=\"disabled\" required=\"required\" accesskey=\"k&quot;\""
                             " title=\"Say &quot;hi&quot;\"";
    EXPECT_EQ(t.GetHTMLCode(false), "[" + head + "color:red;\"" + options + " data-x=\"1\">v</textarea>]");
    EXPECT_EQ(t.GetHTMLCode(true), head + "\"" + options + ">v</textarea>");

    for (int mode : {0, 1})
    {
        t.validationMode = mode;
        EXPECT_EQ(t.GetHTMLCode(true).Find("required"), wxNOT_FOUND) << mode;
    }
}

// The edit box's block without its vertical alignment: text-align, then
// opacity and shadow, then the end.
TEST(WebTextAreaPublishing, CssBlock)
{
    NamedTextArea t;
    const wxString background = t.GetBackgroundHTML();
    EXPECT_EQ(t.GetCSS(), "#T\r\n{\r\n   border: 1px #C0C0C0 solid;\r\n" + background
                              + "   color :#000000;\r\n   font-family: Arial, sans-serif;\r\n   font-size: 13px;\r\n"
                                "   text-align: left;\r\n}\r\n");
    t.Name = "my notes";
    t.Opacity = 50;
    t.BoxShadowOffsetX = 2;
    t.BoxShadowOffsetY = 3;
    t.BoxShadowBlur = 4;
    t.BoxShadowColor = wxColour(0, 0, 0);
    t.HorizontalAlign = 1;
    t.italic = true;
    EXPECT_EQ(t.GetCSS(), "#my\\20 notes\r\n{\r\n   border: 1px #C0C0C0 solid;\r\n" + background
                              + "   color :#000000;\r\n   font-family: Arial, sans-serif;\r\n   font-style: italic;\r\n"
                                "   font-size: 13px;\r\n   text-align: center;\r\n"
                              + GetOpacityCSS(50, false) + GetBoxShadowCSS(2, 3, 4, wxColour(0, 0, 0), 255) + "}\r\n");
    t.Style = "Field";
    EXPECT_EQ(t.GetCSS(), "");
}

// The checks are those of an edit box named and placed as the text area with
// its settings, over the data types and modes; the text area itself is left
// as it is.
TEST(WebTextAreaPublishing, ChecksAreTheEditBoxes)
{
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    auto* first = new CWebEditbox(wxRect(0, 0, 10, 10));
    doc.Add(page, first);
    auto* t = new CWebTextArea(wxRect(0, 30, 100, 60));
    doc.Add(page, t);
    auto* later = new CWebEditbox(wxRect(0, 100, 10, 10));
    doc.Add(page, later);
    t->inputName = "o'neil";
    t->minimumLength = "2";
    t->maximumLength = "x";
    t->errorText = "";
    t->otherCharacters = "]'";
    t->customExpression = "/^a+$/";
    t->ajaxUrl = "check.php";
    t->numberCompare1 = 4;
    t->numberValue1 = "3";

    for (int dataType = 0; dataType <= 16; ++dataType)
        for (int mode : {0, 1, 2})
            for (int match : {first->ObjectID, later->ObjectID})
            {
                SCOPED_TRACE(testing::Message() << dataType << " " << mode << " " << match);
                t->dataType = dataType;
                t->validationMode = mode;
                t->required = dataType % 2 == 0;
                t->allowOther = dataType == 1;
                t->matchObjectId = match;
                CWebEditbox e;
                e.Name = t->Name;
                e.ObjectID = t->ObjectID;
                e.inputName = t->inputName;
                e.Document = &doc;
                e.PageItem = page;
                static_cast<CFieldValidation&>(e) = *t;
                static_cast<CTextValidation&>(e) = *t;
                EXPECT_EQ(t->GetValidateHTML(), e.GetValidateHTML());
                EXPECT_EQ(t->GetDocumentReadyScript(), e.GetDocumentReadyScript());
                EXPECT_EQ(t->UseRealTimeValidation(), mode == 1);
                wxArrayString ours;
                wxArrayString its;
                t->IncludeResource(ours);
                e.IncludeResource(its);
                EXPECT_EQ(ours, its);
            }
    EXPECT_FALSE(t->allowLetters);

    // In full: the required check through the quoted object name, the field
    // named by its escaped input name; no match check with a later field.
    t->dataType = 0;
    t->validationMode = 0;
    t->required = true;
    t->minimumLength = "";
    t->matchObjectId = later->ObjectID;
    const wxString field = "theForm[\"" + t->Name + "\"]";
    EXPECT_EQ(t->GetValidateHTML(), "   if (" + field + ".value == \"\")\r\n   {\r\n"
                                        "      alert(\"Please enter a value for the \\\"o\\'neil\\\" field.\");\r\n"
                                        "      " + field + ".focus();\r\n      return false;\r\n   }\r\n");
    t->matchObjectId = first->ObjectID;
    EXPECT_NE(t->GetValidateHTML().Find(".value != theForm[\"" + first->Name + "\"].value"), wxNOT_FOUND);
}
