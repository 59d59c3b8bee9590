// The edit box in a published page as exact text: the input element with
// its options and HTML5 validation attributes, and its CSS block.

#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "objects/forms/WebEditbox.h"

#include <gtest/gtest.h>

namespace
{
const wxString EditboxStyle = " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;"
                              "height:$HEIGHT$px;line-height:$HEIGHT$px;z-index:$Z_INDEX$;box-sizing:content-box;\"";

// The published element of a field named F with the options given.
wxString EditboxElement(const wxString& type, const wxString& options, const wxString& value = "")
{
    return "<input type=\"" + type + "\" id=\"F\"" + EditboxStyle + " name=\"F\" value=\"" + value + "\"" + options
           + ">";
}

struct NamedEditbox : CWebEditbox
{
    NamedEditbox() { Name = "F"; }
};
} // namespace

// The element with its custom HTML; the name attribute is the object's name
// while none is set, and writing the element changes nothing in the object.
TEST(WebEditboxPublishing, PasswordWithCustomHtml)
{
    NamedEditbox e;
    e.inputType = 1;
    e.value = "a&b";
    e.BeforeTagHTML = "<b>";
    e.AfterTagHTML = "</b>";
    EXPECT_EQ(e.GetHTMLCode(false), "<b>" + EditboxElement("password", "", "a&amp;b") + "</b>");
    EXPECT_EQ(e.inputName, "");
    e.Name = "G";
    EXPECT_NE(e.GetHTMLCode(false).Find(" name=\"G\""), wxNOT_FOUND) << "a renamed field follows its name";
    e.inputName = "own";
    EXPECT_NE(e.GetHTMLCode(false).Find(" name=\"own\""), wxNOT_FOUND);
    EXPECT_FALSE(e.UseDIV());
}

// Every type word, and "text" past the last.
TEST(WebEditboxPublishing, TypeWords)
{
    const char* const words[] = {"text",  "password", "color",  "date", "datetime", "datetime-local",
                                 "email", "month",    "number", "range", "search",  "tel",
                                 "time",  "url",      "week"};
    for (int type = 0; type < 17; ++type)
    {
        SCOPED_TRACE(type);
        NamedEditbox e;
        e.inputType = wxUint8(type == 16 ? 255 : type);
        EXPECT_EQ(e.GetHTMLCode(true), EditboxElement(type < 15 ? words[type] : "text", ""));
    }
}

// Every option in its order; user texts made safe for the attribute;
// custom HTML and style only for publishing.
TEST(WebEditboxPublishing, OptionsInOrder)
{
    NamedEditbox e;
    e.inputName = "first name\"><x";
    e.value = wxString(L"\u00e9\"");
    e.maxLength = 30;
    e.TabIndex = "2\" onfocus=\"x";
    e.readOnly = true;
    e.disabled = true;
    e.autoComplete = false;
    e.validationMode = 2;
    e.required = true;
    e.accessKey = "k\"";
    e.title = "Say \"hi\"";
    e.placeHolder = "<you>";
    e.Style = "Field\"";
    e.Visible = false;
    e.CustomStyleHTML = "color:red;";
    e.InsideTagHTML = "data-x=\"1\"";
    e.BeforeTagHTML = "[";
    e.AfterTagHTML = "]";
    const wxString options = " maxlength=\"30\" tabindex=\"2&quot; onfocus=&quot;x\" readonly=\"readonly\""
                             " disabled=\"disabled\" autocomplete=\"off\" required=\"required\""
                             " accesskey=\"k&quot;\" title=\"Say &quot;hi&quot;\" placeholder=\"&lt;you&gt;\"";
    const wxString head = "<input type=\"text\" id=\"F\" class=\"Field&quot;\" style=\"position:absolute;"
                          "left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;line-height:$HEIGHT$px;"
                          "visibility:hidden;z-index:$Z_INDEX$;box-sizing:content-box;";
    const wxString names = " name=\"first name&quot;&gt;&lt;x\" value=\"&#233;&quot;\"";
    EXPECT_EQ(e.GetHTMLCode(false).ToStdString(), ("[" + head + "color:red;\"" + names + options + " data-x=\"1\">]").ToStdString());
    EXPECT_EQ(e.GetHTMLCode(true).ToStdString(), (head + "\"" + names + options + ">").ToStdString());

    // Off by default: none of the options.
    NamedEditbox plain;
    plain.maxLength = 0;
    plain.autoComplete = true;
    EXPECT_EQ(plain.GetHTMLCode(false), EditboxElement("text", ""));
}

// The HTML5 attributes by data type in mode 2; none in the other modes.
// Patterns are the expressions without their delimiters, written so that a
// browser's unicode-sets reading takes them.
TEST(WebEditboxPublishing, Html5AttributesByDataType)
{
    struct Case
    {
        int dataType;
        wxString attributes;
    };
    const Case cases[] = {
        {0, ""},
        {1, " pattern=\"[0-9\\-\\@\\.]*$\""},
        {2, " min=\"1\" max=\"10\""},
        {3, ""},
        {4, " pattern=\"(?:4[0-9]{12}(?:[0-9]{3})?|5[1-5][0-9]{14}|6011[0-9]{12}|3(?:0[0-5]|[68][0-9])[0-9]{11}|"
            "3[47][0-9]{13})$\""},
        {5, " pattern=\"3[47][0-9]{13}$\""},
        {6, " pattern=\"3(?:0[0-5]|[68][0-9])[0-9]{11}$\""},
        {7, " pattern=\"6011[0-9]{12}$\""},
        {8, " pattern=\"5[1-5][0-9]{14}$\""},
        {9, " pattern=\"4[0-9]{12}(?:[0-9]{3})?$\""},
        {10, " pattern=\"(0[1-9]|[12][0-9]|3[01])[\\- \\/.](0[1-9]|1[012])[\\- \\/.](19|20)[0-9]{2}\""},
        {11, " pattern=\"(0[1-9]|1[012])[\\- \\/.](0[1-9]|[12][0-9]|3[01])[\\- \\/.](19|20)[0-9]{2}\""},
        {12, " pattern=\"(19|20)[0-9]{2}[\\- \\/.](0[1-9]|1[012])[\\- \\/.](0[1-9]|[12][0-9]|3[01])\""},
        {13, " pattern=\"\\b(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9]"
             "[0-9]?)\\b\""},
        {14, ""},
        {15, ""},
        {16, " pattern=\"[a-z&quot;]+$\""},
        {17, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dataType);
        NamedEditbox e;
        e.dataType = c.dataType;
        e.allowDigits = true;
        e.allowOther = true;
        e.otherCharacters = "@.";
        e.numberCompare1 = 4;
        e.numberValue1 = "1";
        e.numberValue2 = "10";
        e.customExpression = "/^[a-z\"]+$/i";
        e.ajaxUrl = "check.php";
        for (int mode : {0, 1, 2})
        {
            SCOPED_TRACE(mode);
            e.validationMode = mode;
            e.required = false;
            EXPECT_EQ(e.GetHtml5Attributes(), mode == 2 ? c.attributes : wxString());
            e.required = true;
            EXPECT_EQ(e.GetHtml5Attributes(), mode == 2 ? " required=\"required\"" + c.attributes : wxString());
            EXPECT_EQ(e.GetHTMLCode(true), EditboxElement("text", e.GetHtml5Attributes()));
        }
    }
}

// The number type's bounds are attribute values: a quote, an ampersand or
// an angle bracket in either is escaped, so neither can end the attribute.
TEST(WebEditboxPublishing, NumberBoundsAreEscaped)
{
    NamedEditbox e;
    e.dataType = 2;
    e.validationMode = 2;
    e.numberValue1 = "<1>";
    e.numberValue2 = "9\" onfocus=\"x()&y";
    const wxString expected = " min=\"&lt;1&gt;\" max=\"9&quot; onfocus=&quot;x()&amp;y\"";
    EXPECT_EQ(e.GetHtml5Attributes(), expected);
    EXPECT_EQ(e.GetHTMLCode(true), EditboxElement("text", expected));
}

// The classes of the Text type: letters switched on when nothing is
// chosen, then whitespace, digits and the other characters, each escaped
// for a character class.
TEST(WebEditboxPublishing, CharacterClasses)
{
    const wxString letters = wxString::FromUTF8(
        "A-Za-z\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6\u00c7\u00c8\u00c9\u00ca\u00cb\u00cc\u00cd\u00ce\u00cf"
        "\u00d0\u00d1\u00d2\u00d3\u00d4\u00d5\u00d6\u00d8\u00d9\u00da\u00db\u00dc\u00dd\u00de\u00df\u00e0\u00e1"
        "\u00e2\u00e3\u00e4\u00e5\u00e6\u00e7\u00e8\u00e9\u00ea\u00eb\u00ec\u00ed\u00ee\u00ef\u00f0\u00f1\u00f2"
        "\u00f3\u00f4\u00f5\u00f6\u00f8\u00f9\u00fa\u00fb\u00fc\u00fd\u00fe\u00ff");
    NamedEditbox none;
    EXPECT_EQ(none.GetCharacterClasses(), letters);
    EXPECT_FALSE(none.allowLetters) << "publishing leaves the object as it is";

    NamedEditbox all;
    all.allowLetters = all.allowDigits = all.allowWhitespace = all.allowOther = true;
    all.otherCharacters = "]/\\^-&&\n'\"_";
    EXPECT_EQ(all.GetCharacterClasses(), letters + " \\t\\r\\n\\f0-9\\-\\]\\/\\\\\\^\\-\\&\\&\\n'\"_");
}

// The CSS block: the defaults, every optional line, a named style's empty
// block and a name that needs escaping as a selector.
TEST(WebEditboxPublishing, CssBlock)
{
    NamedEditbox e;
    const wxString background = e.GetBackgroundHTML();
    EXPECT_EQ(e.GetCSS(), "#F\r\n{\r\n   border: 1px #C0C0C0 solid;\r\n" + background
                              + "   color :#000000;\r\n   font-family: Arial, sans-serif;\r\n   font-size: 13px;\r\n"
                                "   text-align: left;\r\n   vertical-align: middle;\r\n}\r\n");

    e.Name = "first name";
    e.BorderStyle = 0;
    e.BorderWidth = 2;
    e.BorderColor = wxColour(1, 2, 171);
    e.BorderRadius = 4;
    e.TextColor = wxColour(255, 16, 0);
    e.fontName = "Times New Roman";
    e.bold = e.italic = e.underline = true;
    e.fontSize = 12;
    e.HorizontalAlign = 2;
    e.Opacity = 50;
    e.BoxShadowOffsetX = 2;
    e.BoxShadowOffsetY = 3;
    e.BoxShadowBlur = 4;
    e.BoxShadowColor = wxColour(0, 0, 0);
    EXPECT_EQ(e.GetCSS(), "#" + EscapeCssIdentifier("first name")
                              + "\r\n{\r\n   border: 2px #0102AB none;\r\n   -moz-border-radius: 4px;\r\n"
                                "   -webkit-border-radius: 4px;\r\n   border-radius: 4px;\r\n"
                              + background
                              + "   color :#FF1000;\r\n   font-family: 'Times New Roman', serif;\r\n"
                                "   font-weight: bold;\r\n   font-style: italic;\r\n   font-size: 16px;\r\n"
                                "   text-decoration: underline;\r\n   text-align: right;\r\n"
                                "   vertical-align: middle;\r\n"
                              + GetOpacityCSS(50, false) + GetBoxShadowCSS(2, 3, 4, wxColour(0, 0, 0), 255) + "}\r\n");
    EXPECT_EQ(EscapeCssIdentifier("first name"), "first\\20 name");
    e.HorizontalAlign = 1;
    EXPECT_NE(e.GetCSS().Find("   text-align: center;\r\n"), wxNOT_FOUND);

    e.Style = "Field";
    EXPECT_EQ(e.GetCSS(), "");
    EXPECT_NE(e.GetHTMLCode(false).Find(" class=\"Field\""), wxNOT_FOUND);
}
