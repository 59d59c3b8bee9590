// The file upload in a published page: the file input that positions
// itself, its CSS block, and its checks of the chosen file in the three
// modes. Typed texts go into scripts escaped, extensions escaped for an
// expression; the field is reached by its quoted name or an escaped
// selector.

#include "objects/forms/WebFileUpload.h"

#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"
#include "foundation/ValidationExpressions.h"

bool CWebFileUpload::UseDIV()
{
    return false;
}

wxString CWebFileUpload::GetHTMLCode(bool innerOnly)
{
    wxString html;
    if (!innerOnly && !BeforeTagHTML.empty())
        html << BeforeTagHTML << " ";
    html << "<input type=\"file\" id=\"" << ToSafeAttribute(Name) << "\"";
    if (!Style.empty())
        WriteAttribute(html, "class", ToSafeAttribute(Style));
    WriteAttribute(html, "style", GetPositionStyle(*this, false, innerOnly));
    WriteAttribute(html, "name", ToSafeAttribute(GetInputName(*this)));
    if (!TabIndex.empty())
        WriteAttribute(html, "tabindex", ToSafeAttribute(TabIndex));
    if (disabled)
        WriteAttribute(html, "disabled", "disabled");
    if (validationMode == 2 && required)
        WriteAttribute(html, "required", "required");
    if (!accessKey.empty())
        WriteAttribute(html, "accesskey", ToSafeAttribute(accessKey));
    if (!title.empty())
        WriteAttribute(html, "title", ToSafeAttribute(title));
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    html << ">";
    if (!innerOnly && !AfterTagHTML.empty())
        html << " " << AfterTagHTML;
    return html;
}

wxString CWebFileUpload::GetCSS()
{
    if (!Style.empty())
        return wxString();
    const wxColour border = BorderColor.IsOk() ? BorderColor : wxColour(0, 0, 0);
    const wxColour text = TextColor.IsOk() ? TextColor : wxColour(0, 0, 0);
    wxString css;
    css << "#" << EscapeCssIdentifier(Name) << "\r\n{\r\n";
    if (BorderStyle != 0)
        css << wxString::Format("   border: %dpx #%02X%02X%02X %s;\r\n", BorderWidth, border.Red(), border.Green(),
                                border.Blue(), CBorder::GetStyleName(BorderStyle));
    if (BorderRadius != 0)
    {
        css << wxString::Format("   -moz-border-radius: %dpx;\r\n", BorderRadius);
        css << wxString::Format("   -webkit-border-radius: %dpx;\r\n", BorderRadius);
        css << wxString::Format("   border-radius: %dpx;\r\n", BorderRadius);
    }
    css << GetBackgroundHTML();
    css << wxString::Format("   color: #%02X%02X%02X;\r\n", text.Red(), text.Green(), text.Blue());
    css << "   font-family:" << GetCssFontFamily(fontName, true) << ";\r\n";
    if (bold)
        css << "   font-weight: bold;\r\n";
    if (italic)
        css << "   font-style: italic;\r\n";
    if (underline)
        css << "   text-decoration: underline;\r\n";
    css << "   font-size: " << PointToPixel(fontSize) << "px;\r\n";
    if (Opacity != 100)
        css << GetOpacityCSS(Opacity, false);
    css << "}\r\n";
    return css;
}

// ---------------------------------------------------------------------------
// Checks

wxArrayString CWebFileUpload::GetCheckedExtensions() const
{
    wxArrayString extensions;
    for (wxString extension : allowedExtensions)
    {
        extension.MakeLower();
        if (extension.StartsWith("."))
            extension.Remove(0, 1);
        if (!extension.empty())
            extensions.Add(extension);
    }
    return extensions;
}

bool CWebFileUpload::UseRealTimeValidation()
{
    return validationMode == 1;
}

void CWebFileUpload::IncludeResource(wxArrayString& resources)
{
    IncludeRealTimeFiles(resources);
}

wxString CWebFileUpload::GetValidateHTML()
{
    if (validationMode != 0)
        return wxString();
    const wxString field = "theForm[\"" + EscapeJavaScriptString(Name) + "\"]";
    const wxString name = EscapeJavaScriptString(GetInputName(*this));
    auto alert = [&](const wxString& builtIn) {
        return "      alert(\"" + (errorText.empty() ? builtIn : EscapeJavaScriptString(errorText)) + "\");\r\n";
    };
    const wxString tail = "      " + field + ".focus();\r\n      return false;\r\n   }\r\n";
    wxString lines;
    if (required)
        lines << "   if (" << field << ".value == \"\")\r\n   {\r\n"
              << alert("Please enter a value for the \\\"" + name + "\\\" field.") << tail;

    const wxArrayString extensions = GetCheckedExtensions();
    if (!extensions.empty())
    {
        lines << "   var extension = " << field << ".value.substr(" << field << ".value.lastIndexOf('.'));\r\n";
        for (size_t i = 0; i < extensions.size(); ++i)
        {
            lines << (i == 0 ? "   if (" : "       ") << "(extension.toLowerCase() != \"."
                  << EscapeJavaScriptString(extensions[i]) << "\")";
            lines << (i + 1 < extensions.size() || !required ? " &&\r\n" : ")\r\n");
        }
        if (!required)
            lines << "       (extension != \"\"))\r\n";
        lines << "   {\r\n" << alert("The \\\"" + name + "\\\" field contains an unapproved filename.") << tail;
    }
    return lines;
}

wxString CWebFileUpload::GetDocumentReadyScript()
{
    if (validationMode != 1)
        return wxString();
    wxString script;
    script << "   $(\"#" << EscapeJavaScriptString(EscapeCssIdentifier(Name)) << "\").validate(\r\n   {\r\n";
    script << "      required: " << (required ? "true" : "false") << ",\r\n";
    // Without extensions only the required flag is checked.
    const wxArrayString extensions = GetCheckedExtensions();
    if (extensions.empty())
        script << "      type: 'text',\r\n";
    else
    {
        wxString group;
        for (const wxString& extension : extensions)
            group << (group.empty() ? "" : "|") << EscapeForExpressionClass(extension);
        script << "      type: 'custom',\r\n";
        script << "      param: /([^\\/\\\\]+)\\.(" << group << ")$/i,\r\n";
    }
    script << bubbleStyle.GetBubbleStyle();
    script << "      error_text: '" << EscapeJavaScriptString(errorText) << "'\r\n   });\r\n";
    return script;
}
