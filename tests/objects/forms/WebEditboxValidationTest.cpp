// The edit box's checks as exact text: the classic lines of its form's
// check function, the real-time plug-in call and its support files, over
// the data types and the modes, with user texts escaped for script strings.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ValidationExpressions.h"
#include "html/SupportFileCatalog.h"
#include "objects/forms/WebEditbox.h"

#include <gtest/gtest.h>

namespace
{
const wxString Tail = "      theForm[\"F\"].focus();\r\n      return false;\r\n   }\r\n";

struct CheckedEditbox : CWebEditbox
{
    CheckedEditbox() { Name = "F"; }
};

// The bubble options of a default bubble style.
wxString DefaultBubble()
{
    return CBubbleStyle().GetBubbleStyle();
}
} // namespace

// Nothing to check: no lines, no call, no files, in any mode.
TEST(WebEditboxValidation, NothingSetGivesNothing)
{
    for (int mode : {0, 1, 2})
    {
        SCOPED_TRACE(mode);
        CheckedEditbox e;
        e.validationMode = mode;
        EXPECT_EQ(e.GetValidateHTML(), "");
        EXPECT_EQ(e.UseRealTimeValidation(), mode == 1);
        wxArrayString files;
        e.IncludeResource(files);
        EXPECT_EQ(files.size(), mode == 1 ? 3u : 0u);
        if (mode != 1)
            EXPECT_EQ(e.GetDocumentReadyScript(), "");
    }
}

// A number between two limits: the number check, then the comparison.
TEST(WebEditboxValidation, ClassicNumberWithComparisons)
{
    CheckedEditbox e;
    e.inputName = "age";
    e.dataType = 2;
    e.numberCompare1 = 4;
    e.numberValue1 = "1";
    e.numberCompare2 = 3;
    e.numberValue2 = "10";
    EXPECT_EQ(e.GetValidateHTML(),
              "   regexp = /^[-+]?\\d*\\.?\\d*$/;\r\n   if (!regexp.test(theForm[\"F\"].value))\r\n   {\r\n"
              "      alert(\"Please enter only digit characters in the \\\"age\\\" field.\");\r\n"
                  + Tail
                  + "   if (theForm[\"F\"].value != \"\" && !(theForm[\"F\"].value >= 1 && theForm[\"F\"].value <= 10))\r\n"
                    "   {\r\n      alert(\"Please enter a value greater than or equal to \\\"1\\\" and less than or "
                    "equal to \\\"10\\\" in the \\\"age\\\" field.\");\r\n"
                  + Tail);

    // Operands and limits that are not numbers make no test.
    e.numberValue1 = "1); alert(1";
    e.numberValue2 = "";
    e.minimumLength = "x";
    e.maximumLength = "3 ";
    EXPECT_EQ(e.GetValidateHTML().Find("!(theForm"), wxNOT_FOUND);
    EXPECT_EQ(e.GetValidateHTML().Find(".length"), wxNOT_FOUND);
    e.numberValue2 = "-2.5";
    EXPECT_NE(e.GetValidateHTML().Find("!(theForm[\"F\"].value <= -2.5))"), wxNOT_FOUND);
}

// Each check in its order, with the error text in place of every built-in
// message but the match's.
TEST(WebEditboxValidation, ClassicChecksInOrder)
{
    wxString pageName = "index";
    CZelvanDoc doc;
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    ASSERT_NE(page, nullptr);
    auto* other = new CWebEditbox(wxRect(0, 0, 50, 20));
    doc.Add(page, other);
    auto* e = new CheckedEditbox;
    doc.Add(page, e);
    e->Name = "F";
    other->Name = "Other";
    ASSERT_LT(other->ObjectID, e->ObjectID);
    e->inputName = "it's";
    e->dataType = 1;
    e->allowDigits = true;
    e->allowOther = true;
    e->otherCharacters = "@.";
    e->required = true;
    e->minimumLength = "2";
    e->maximumLength = "8";
    e->matchObjectId = other->ObjectID;
    e->matchErrorText = "Not \"same\"";
    const wxString expected =
        "   regexp = /^[0-9\\-\\@\\.]*$/;\r\n   if (!regexp.test(theForm[\"F\"].value))\r\n   {\r\n"
        "      alert(\"Please enter only digit and \\\"@.\\\" characters in the \\\"it\\'s\\\" field.\");\r\n"
        + Tail + "   if (theForm[\"F\"].value == \"\")\r\n   {\r\n"
        "      alert(\"Please enter a value for the \\\"it\\'s\\\" field.\");\r\n"
        + Tail + "   if (theForm[\"F\"].value.length < 2)\r\n   {\r\n"
        "      alert(\"Please enter at least 2 characters in the \\\"it\\'s\\\" field.\");\r\n"
        + Tail + "   if (theForm[\"F\"].value.length > 8)\r\n   {\r\n"
        "      alert(\"Please enter at most 8 characters in the \\\"it\\'s\\\" field.\");\r\n"
        + Tail + "   if (theForm[\"F\"].value != theForm[\"Other\"].value)\r\n   {\r\n"
        "      alert(\"Not \\\"same\\\"\");\r\n" + Tail;
    EXPECT_EQ(e->GetValidateHTML(), expected);

    // An error text replaces the built-in messages, escaped: an apostrophe
    // or "</script>" cannot end the string or the script.
    e->errorText = "Don't \"</script>";
    const wxString lines = e->GetValidateHTML();
    EXPECT_NE(lines.Find("alert(\"Don\\'t \\\"<\\/script>\");"), wxNOT_FOUND);
    EXPECT_EQ(lines.Find("Please enter"), wxNOT_FOUND);
    EXPECT_NE(lines.Find("alert(\"Not \\\"same\\\"\");"), wxNOT_FOUND) << "the match keeps its own";

    // A match field later on the page makes no classic check; a gone one none.
    e->ObjectID = other->ObjectID - 1;
    EXPECT_EQ(e->GetValidateHTML().Find("Other"), wxNOT_FOUND);
    e->matchObjectId = 9999;
    e->ObjectID = 10000;
    EXPECT_EQ(e->GetValidateHTML().Find("Other"), wxNOT_FOUND);
}

// The expression types: the expression's test, which an empty optional
// field passes; a required one must match.
TEST(WebEditboxValidation, ClassicExpressionTypes)
{
    for (int type = 0; type <= 17; ++type)
    {
        SCOPED_TRACE(type);
        CheckedEditbox e;
        e.dataType = type;
        e.customExpression = "/^x+$/";
        wxString expression = type == 16 ? wxString("/^x+$/") : GetRegularExpression(type);
        if (type < 3 || type > 16 || type == 15)
        {
            if (type == 0 || type >= 15 && type != 16)
                EXPECT_EQ(e.GetValidateHTML(), "");
            continue;
        }
        const wxString message = type == 3 ? "Please enter a valid email address." : "The specified value is invalid.";
        EXPECT_EQ(e.GetValidateHTML(), "   regexp = " + expression + ";\r\n   if (theForm[\"F\"].value.length != 0 && "
                                       "!regexp.test(theForm[\"F\"].value))\r\n   {\r\n      alert(\"" + message + "\");\r\n" + Tail);
        e.required = true;
        EXPECT_TRUE(e.GetValidateHTML().StartsWith("   regexp = " + expression + ";\r\n   if (!regexp.test(theForm[\"F\"].value))\r\n"));
    }
    CheckedEditbox empty;
    empty.dataType = 16;
    EXPECT_EQ(empty.GetValidateHTML(), "") << "no expression, no test";
}

// The real-time call: the whole text for a number field, the type words,
// and user texts escaped in their strings.
TEST(WebEditboxValidation, RealTimeCall)
{
    wxString pageName = "index";
    CZelvanDoc doc;
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    auto* other = new CWebEditbox(wxRect(0, 0, 50, 20));
    doc.Add(page, other);
    other->Name = "Other";
    auto* e = new CheckedEditbox;
    doc.Add(page, e);
    e->Name = "first-name";
    e->validationMode = 1;
    e->dataType = 2;
    e->required = true;
    e->numberCompare1 = 2;
    e->numberValue1 = "5";
    e->numberCompare2 = 1;
    e->numberValue2 = "nine";
    e->minimumLength = "1";
    e->maximumLength = "4";
    e->matchObjectId = other->ObjectID;
    e->matchErrorText = "Isn't equal";
    e->errorText = "It's wrong\n";
    EXPECT_TRUE(e->UseRealTimeValidation());
    EXPECT_EQ(e->GetValidateHTML(), "");
    EXPECT_EQ(e->GetDocumentReadyScript(),
              "   $(\"#first-name\").validate(\r\n   {\r\n      required: true,\r\n      type: 'number',\r\n"
              "      expr_min: '>',\r\n      expr_max: '',\r\n      value_min: '5',\r\n      value_max: '',\r\n"
              "      length_min: '1',\r\n      length_max: '4',\r\n      match_id: 'Other',\r\n"
              "      match_text: 'Isn\\'t equal',\r\n"
                  + DefaultBubble() + "      error_text: 'It\\'s wrong\\n'\r\n   });\r\n");

    struct Case
    {
        int dataType;
        wxString type;
        wxString param;
    };
    const Case cases[] = {
        {0, "text", ""},
        {1, "custom", "      param: /^[0-9\\-]*$/,\r\n"},
        {3, "email", ""},
        {5, "custom", "      param: " + GetRegularExpression(5) + ",\r\n"},
        {14, "custom", "      param: " + GetRegularExpression(14) + ",\r\n"},
        {15, "ajax", "      param: 'check.php?a=1&b=\\'2\\'',\r\n"},
        {16, "custom", "      param: /^[a-z]+$/i,\r\n"},
        {17, "", ""},
    };
    CheckedEditbox plain;
    plain.validationMode = 1;
    plain.allowDigits = true;
    plain.customExpression = "/^[a-z]+$/i";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dataType);
        plain.dataType = c.dataType;
        const wxString expected = "   $(\"#F\").validate(\r\n   {\r\n      required: false,\r\n      type: '" + c.type
                                  + "',\r\n" + c.param + DefaultBubble() + "      error_text: ''\r\n   });\r\n";
        for (const char* url : {"check.php?a=1&b='2'", "'check.php?a=1&b='2''", "\"check.php?a=1&b='2'\""})
        {
            plain.ajaxUrl = url;
            EXPECT_EQ(plain.GetDocumentReadyScript(), expected) << url;
        }
    }
}

// The plug-in's files, once each; the slide effect adds its two.
TEST(WebEditboxValidation, SupportFiles)
{
    CheckedEditbox e;
    e.validationMode = 1;
    wxArrayString files;
    files.Add("zv.validation.js");
    e.IncludeResource(files);
    EXPECT_EQ(std::vector<wxString>(files.begin(), files.end()),
              (std::vector<wxString>{"zv.validation.js", "jquery-1.7.2.min.js", "zv.validation.css"}));
    e.bubbleStyle.m_effect = 2;
    wxArrayString slide;
    e.IncludeResource(slide);
    EXPECT_EQ(std::vector<wxString>(slide.begin(), slide.end()),
              (std::vector<wxString>{"jquery-1.7.2.min.js", "jquery.effects.core.min.js", "jquery.effects.slide.min.js",
                                     "zv.validation.css", "zv.validation.js"}));
}

// A number field follows one rule in both modes: the classic line's
// expression is, byte for byte, the number pattern of the real-time plug-in
// the site publishes (an optional sign, digits, one decimal point).
TEST(WebEditboxValidation, NumberRuleIsTheSameInBothModes)
{
    const wxString expression = "/^[-+]?\\d*\\.?\\d*$/";
    CheckedEditbox classic;
    classic.dataType = 2;
    EXPECT_TRUE(classic.GetValidateHTML().StartsWith("   regexp = " + expression + ";\r\n"));

    const CSupportFileCatalog::StoredFile* plugin = CSupportFileCatalog::Find("zv.validation.js");
    ASSERT_NE(plugin, nullptr);
    const std::string script(reinterpret_cast<const char*>(plugin->data), plugin->size);
    EXPECT_NE(script.find("number: " + expression.ToStdString() + ","), std::string::npos);
    EXPECT_EQ(script.find("[0-9-+]"), std::string::npos) << "no whole-number rule left";
}
