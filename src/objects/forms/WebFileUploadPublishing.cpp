// The file upload in a published page: the file input that positions
// itself, its CSS block, and its checks of the chosen file in the three
// modes. Typed texts go into scripts escaped, extensions escaped for an
// expression; the field is reached by its quoted name or an escaped
// selector.

#include "objects/forms/WebFileUpload.h"

#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"
#include "foundation/ValidationExpressions.h"

// The surrounding HTML is added when the element is published on its own, not with innerOnly, and
// its separating blank appears just when there is such HTML.
wxString CWebFileUpload::GetHTMLCode(bool innerOnly)
{
    wxString html;
    if (!innerOnly && !BeforeTagHTML.empty())
        html << BeforeTagHTML << " ";
    html << "<input type=\"file\"";
    WriteIdAttribute(html, false);
    WriteClassAttribute(html);
    WriteAttribute(html, "style", GetPositionStyle(*this, false, innerOnly));
    WriteAttribute(html, "name", ToSafeAttribute(GetInputName(*this)));
    WriteStateAttributes(html, false, true);
    WriteHintAttributes(html);
    CloseOpeningTag(html, innerOnly);
    if (!innerOnly && !AfterTagHTML.empty())
        html << " " << AfterTagHTML;
    return html;
}

wxString CWebFileUpload::GetCSS()
{
    if (!Style.empty())
        return wxString();
    wxString css;
    css << "#" << EscapeCssIdentifier(Name) << "\r\n{\r\n";
    // Border style 0 writes no border, in step with GetBorderWidth, which counts a width of 0 for
    // it.
    if (BorderStyle != 0)
        css << GetBorderCSS();
    css << GetBorderRadiusCSS();
    css << GetBackgroundHTML();
    css << GetFontCSS(wxColour(0, 0, 0), "font-family:");
    // 100 is fully opaque, the browser's default, so no rule is needed.
    if (Opacity != 100)
        css << GetOpacityCSS(Opacity, false);
    css << "}\r\n";
    return css;
}

// ---------------------------------------------------------------------------
// Checks

wxArrayString CWebFileUpload::GetCheckedExtensions() const
{
    // The loop works on copies, so the typed list stays as it is. ".JPG" becomes "jpg", and a lone
    // "." becomes empty and is dropped. One leading dot goes, not several.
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
        // "photo.JPG" gives ".JPG", which is lowered before comparing. For a name without a dot,
        // lastIndexOf gives -1 and substr takes the last character, which equals no dotted
        // extension, so the file is refused.
        lines << "   var extension = " << field << ".value.substr(" << field << ".value.lastIndexOf('.'));\r\n";
        // The tests are joined with &&, so a file is refused when it differs from every allowed
        // extension. For an optional field with "jpg" and "png" the last line adds a third test,
        // extension != "", so that choosing no file passes. A required field closes the condition
        // after ".png" instead, since the block above has already caught the empty value.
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

// Turns the extensions into one expression for the plug-in: "jpg" and "png" give
// /([^\/\\]+)\.(jpg|png)$/i. It asks for at least one character before the dot, and the i flag
// makes the case of the file's name irrelevant.
wxString CWebFileUpload::GetDocumentReadyScript()
{
    if (validationMode != 1)
        return wxString();
    wxString script;
    // Without extensions only the required flag is checked.
    const wxArrayString extensions = GetCheckedExtensions();
    if (extensions.empty())
        script << "      type: 'text',\r\n";
    else
    {
        // At least one entry is certain here and none is empty, so the group has no blank
        // alternative that would accept a name ending in a dot.
        wxString group;
        for (const wxString& extension : extensions)
            group << (group.empty() ? "" : "|") << EscapeForExpressionClass(extension);
        script << "      type: 'custom',\r\n";
        script << "      param: /([^\\/\\\\]+)\\.(" << group << ")$/i,\r\n";
    }
    return GetValidateScript(script);
}
