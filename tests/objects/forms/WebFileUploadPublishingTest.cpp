// The file upload in a published page as exact text: the file input with its
// options, its CSS block, the classic lines and the real-time call over the
// required flag and the extension lists, and the support files.

#include "foundation/BubbleStyle.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "objects/forms/WebFileUpload.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const wxString UploadStyle = " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;"
                             "height:$HEIGHT$px;z-index:$Z_INDEX$;box-sizing:content-box;\"";

struct NamedUpload : CWebFileUpload
{
    NamedUpload(std::vector<const char*> extensions = {})
    {
        Name = "FileUpload1";
        for (const char* extension : extensions)
            allowedExtensions.Add(wxString::FromUTF8(extension));
    }
};

const wxString UploadField = "theForm[\"FileUpload1\"]";
const wxString UploadTail = "      " + UploadField + ".focus();\r\n      return false;\r\n   }\r\n";
const wxString UploadRequiredCheck = "   if (" + UploadField + ".value == \"\")\r\n   {\r\n"
                               "      alert(\"Please enter a value for the \\\"FileUpload1\\\" field.\");\r\n" + UploadTail;
const wxString UploadExtensionHead = "   var extension = " + UploadField + ".value.substr(" + UploadField + ".value.lastIndexOf('.'));\r\n";
const wxString UploadExtensionAlert = "   {\r\n      alert(\"The \\\"FileUpload1\\\" field contains an unapproved filename.\");\r\n"
                                + UploadTail;
} // namespace

// The element: the name is the object's name while none is set, and the
// object keeps an empty name; the required attribute only in mode 2.
TEST(WebFileUploadPublishing, Element)
{
    NamedUpload u;
    EXPECT_EQ(u.GetHTMLCode(false), "<input type=\"file\" id=\"FileUpload1\"" + UploadStyle + " name=\"FileUpload1\">");
    EXPECT_EQ(u.inputName, "");
    EXPECT_FALSE(u.UseDIV());
    u.required = true;
    for (int mode : {0, 1, 2})
    {
        u.validationMode = mode;
        EXPECT_EQ(u.GetHTMLCode(true).Find(" required=\"required\">") != wxNOT_FOUND, mode == 2) << mode;
    }

    // Every option in its order, user texts made safe, custom HTML with its
    // blanks only for publishing; no value, no accept, no events.
    NamedUpload all;
    all.inputName = "up\"load";
    all.value = "never written";
    all.TabIndex = "1\"";
    all.disabled = true;
    all.validationMode = 2;
    all.required = true;
    all.accessKey = "<u>";
    all.title = "Pick \"one\"";
    all.Style = "Up";
    all.Visible = false;
    all.CustomStyleHTML = "color:red;";
    all.BeforeTagHTML = "<label>";
    all.InsideTagHTML = "data-x=\"1\"";
    all.AfterTagHTML = "</label>";
    CEventEx event;
    event.Event = "onclick";
    all.Events.Add(event);
    const wxString head = "<input type=\"file\" id=\"FileUpload1\" class=\"Up\" style=\"position:absolute;"
                          "left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;visibility:hidden;"
                          "z-index:$Z_INDEX$;box-sizing:content-box;";
    const wxString options = " name=\"up&quot;load\" tabindex=\"1&quot;\" disabled=\"disabled\" required=\"required\""
                             " accesskey=\"&lt;u&gt;\" title=\"Pick &quot;one&quot;\"";
    EXPECT_EQ(all.GetHTMLCode(false), "<label> " + head + "color:red;\"" + options + " data-x=\"1\"> </label>");
    EXPECT_EQ(all.GetHTMLCode(true), head + "\"" + options + ">");
}

// The block: no border line for the "Default" style, the font lines in the
// field's order, opacity; empty with a named style.
TEST(WebFileUploadPublishing, CssBlock)
{
    NamedUpload u;
    const wxString background = u.GetBackgroundHTML();
    EXPECT_EQ(u.GetCSS(), "#FileUpload1\r\n{\r\n" + background
                              + "   color: #000000;\r\n   font-family:Arial, sans-serif;\r\n   font-size: 13px;\r\n}\r\n");
    u.Name = "up load";
    u.BorderStyle = 3;
    u.BorderWidth = 2;
    u.BorderColor = wxColour(1, 2, 171);
    u.BorderRadius = 4;
    u.TextColor = wxColour(255, 16, 0);
    u.fontName = "Times New Roman";
    u.bold = u.italic = u.underline = true;
    u.fontSize = 12;
    u.Opacity = 50;
    EXPECT_EQ(u.GetCSS(), "#up\\20 load\r\n{\r\n   border: 2px #0102AB solid;\r\n   -moz-border-radius: 4px;\r\n"
                          "   -webkit-border-radius: 4px;\r\n   border-radius: 4px;\r\n"
                              + background
                              + "   color: #FF1000;\r\n   font-family:'Times New Roman', serif;\r\n"
                                "   font-weight: bold;\r\n   font-style: italic;\r\n   text-decoration: underline;\r\n"
                                "   font-size: 16px;\r\n"
                              + GetOpacityCSS(50, false) + "}\r\n");
    u.Style = "Up";
    EXPECT_EQ(u.GetCSS(), "");
    EXPECT_NE(u.GetHTMLCode(false).Find(" class=\"Up\""), wxNOT_FOUND);
}

// The classic lines over the required flag and the extension lists: the
// required check, then one test line per extension, lower case, without a
// leading dot and escaped for the script; an optional field passes while
// empty; nothing in the other modes.
TEST(WebFileUploadPublishing, ClassicLines)
{
    struct Case
    {
        bool required;
        std::vector<const char*> extensions;
        wxString lines;
    };
    const Case cases[] = {
        {false, {}, ""},
        {true, {}, UploadRequiredCheck},
        {true, {"JPG"}, UploadRequiredCheck + UploadExtensionHead + "   if ((extension.toLowerCase() != \".jpg\"))\r\n" + UploadExtensionAlert},
        {false, {"jpg", "png"}, UploadExtensionHead + "   if ((extension.toLowerCase() != \".jpg\") &&\r\n"
                                                "       (extension.toLowerCase() != \".png\") &&\r\n"
                                                "       (extension != \"\"))\r\n" + UploadExtensionAlert},
        {true, {".PDF", "", "a\"b", "x</y"}, UploadRequiredCheck + UploadExtensionHead
                                                 + "   if ((extension.toLowerCase() != \".pdf\") &&\r\n"
                                                   "       (extension.toLowerCase() != \".a\\\"b\") &&\r\n"
                                                   "       (extension.toLowerCase() != \".x<\\/y\"))\r\n"
                                                 + UploadExtensionAlert},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lines);
        for (int mode : {0, 1, 2})
        {
            NamedUpload u(c.extensions);
            u.required = c.required;
            u.validationMode = mode;
            EXPECT_EQ(u.GetValidateHTML(), mode == 0 ? c.lines : wxString());
            EXPECT_EQ(u.allowedExtensions.size(), c.extensions.size()) << "the list stays as typed";
        }
    }

    // The error text and the field's names go into the script escaped.
    NamedUpload named({"gif"});
    named.Name = "up'load";
    named.inputName = "o\"neil";
    named.required = true;
    named.errorText = "Don't \"do\" that";
    EXPECT_EQ(named.GetValidateHTML(), "   if (theForm[\"up\\'load\"].value == \"\")\r\n   {\r\n"
                                       "      alert(\"Don\\'t \\\"do\\\" that\");\r\n"
                                       "      theForm[\"up\\'load\"].focus();\r\n      return false;\r\n   }\r\n"
                                       "   var extension = theForm[\"up\\'load\"].value.substr(theForm[\"up\\'load\"]"
                                       ".value.lastIndexOf('.'));\r\n"
                                       "   if ((extension.toLowerCase() != \".gif\"))\r\n   {\r\n"
                                       "      alert(\"Don\\'t \\\"do\\\" that\");\r\n"
                                       "      theForm[\"up\\'load\"].focus();\r\n      return false;\r\n   }\r\n");
}

// The real-time call: the extensions as the pattern's group, lower case and
// escaped for the expression; without extensions only the required flag is
// checked; the error text escaped; and the support files.
TEST(WebFileUploadPublishing, RealTimeCallAndFiles)
{
    const wxString bubble = CBubbleStyle().GetBubbleStyle();
    struct Case
    {
        bool required;
        std::vector<const char*> extensions;
        wxString typeLines;
    };
    const Case cases[] = {
        {false, {}, "      type: 'text',\r\n"},
        {true, {"", "."}, "      type: 'text',\r\n"},
        {true, {"JPG", "Pdf"}, "      type: 'custom',\r\n      param: /([^\\/\\\\]+)\\.(jpg|pdf)$/i,\r\n"},
        {false, {".tar.gz", "c++", "a|b", "x/y", "[z]"},
         "      type: 'custom',\r\n      param: /([^\\/\\\\]+)\\.(tar\\.gz|c\\+\\+|a\\|b|x\\/y|\\[z\\])$/i,\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typeLines);
        NamedUpload u(c.extensions);
        u.required = c.required;
        u.validationMode = 1;
        u.errorText = "It's </script>";
        EXPECT_EQ(u.GetDocumentReadyScript(), "   $(\"#FileUpload1\").validate(\r\n   {\r\n      required: "
                                                  + wxString(c.required ? "true" : "false") + ",\r\n" + c.typeLines
                                                  + bubble + "      error_text: 'It\\'s <\\/script>'\r\n   });\r\n");
        EXPECT_EQ(u.allowedExtensions.size(), c.extensions.size());
        if (!c.extensions.empty())
            EXPECT_EQ(u.allowedExtensions[0], wxString::FromUTF8(c.extensions[0])) << "the list stays as typed";
        for (int mode : {0, 2})
        {
            u.validationMode = mode;
            EXPECT_EQ(u.GetDocumentReadyScript(), "");
        }
    }

    NamedUpload spaced;
    spaced.Name = "my file";
    spaced.validationMode = 1;
    EXPECT_TRUE(spaced.GetDocumentReadyScript().StartsWith("   $(\"#my\\\\20 file\").validate("));

    for (int effect : {0, 2})
        for (int mode : {0, 1, 2})
        {
            NamedUpload u;
            u.validationMode = mode;
            u.bubbleStyle.m_effect = effect;
            wxArrayString files;
            files.Add("zv.validation.js");
            u.IncludeResource(files);
            EXPECT_EQ(u.UseRealTimeValidation(), mode == 1);
            wxArrayString expected;
            expected.Add("zv.validation.js");
            if (mode == 1)
            {
                expected.Add("jquery-1.7.2.min.js");
                if (effect == 2)
                {
                    expected.Add("jquery.effects.core.min.js");
                    expected.Add("jquery.effects.slide.min.js");
                }
                expected.Add("zv.validation.css");
            }
            EXPECT_EQ(files, expected) << effect << " " << mode;
        }
}
