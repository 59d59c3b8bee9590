// The combo box in a published page: the select element with its options,
// its CSS block and the checks of a required choice. Texts the user typed go
// into script strings escaped; the field is reached by its quoted name or an
// escaped selector, so that any name works.

#include "objects/forms/WebCombobox.h"

#include "document/ZelvanPageItem.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"

wxString CWebCombobox::GetHTMLCode(bool innerOnly)
{
    // Labels are text; on a PHP page their server blocks run.
    const bool serverScript = PageItem && IsServerScriptExtension(PageItem->Page.FileExtension);
    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    // An empty field name publishes the object's name; the object is not
    // changed by being written.
    html << "<select name=\"" << ToSafeAttribute(GetInputName(*this)) << "\"" << (multiSelect ? " multiple" : "");
    html << " size=\"" << (type == TypeListbox ? wxString::Format("%d", visibleRows) : wxString("1")) << "\"";
    WriteIdAttribute(html, true);
    WriteClassAttribute(html);
    html << " style=\"" << GetPositionStyle(*this, false, innerOnly) << "\"";
    WriteStateAttributes(html, false, false);
    if (!title.empty())
        WriteAttribute(html, "title", ToSafeAttribute(title));
    CloseOpeningTag(html, innerOnly);
    html << "\r\n";
    for (const wxString& record : items)
    {
        const Item item = ReadItem(record);
        html << "<option" << (item.selected ? " selected" : "");
        if (!item.value.empty())
            html << " value=\"" << ToSafeAttribute(item.value) << "\">";
        else
            html << ">";
        html << HtmlEncodeTextEx(item.text, false, serverScript) << "</option>\r\n";
    }
    html << "</select>";
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}

wxString CWebCombobox::GetCSS()
{
    if (!Style.empty())
        return wxString();
    wxString css;
    css << "#" << EscapeCssIdentifier(Name) << "\r\n{\r\n";
    css << GetBorderCSS();
    css << GetBorderRadiusCSS();
    css << GetBackgroundHTML();
    css << GetFontCSS(wxColour(0, 0, 0), "font-family: ");
    if (Opacity != 100)
        css << GetOpacityCSS(Opacity, false);
    css << GetBoxShadowCSS(BoxShadowOffsetX, BoxShadowOffsetY, BoxShadowBlur, BoxShadowColor, 255);
    css << "}\r\n";
    return css;
}

wxString CWebCombobox::GetDocumentReadyScript()
{
    if (validationMode != 1)
        return wxString();
    wxString options = "      type: 'select',\r\n";
    if (disallowFirstChoice)
        options << "      disallowfirstchoice: true,\r\n";
    return GetValidateScript(options);
}

wxString CWebCombobox::GetValidateHTML()
{
    if (validationMode != 0)
        return wxString();
    const wxString field = "theForm[\"" + EscapeJavaScriptString(Name) + "\"]";
    const wxString name = EscapeJavaScriptString(GetInputName(*this));
    auto block = [&](const char* condition, const wxString& builtIn) {
        return "   if (" + field + condition + ")\r\n   {\r\n      alert(\"" +
               (errorText.empty() ? builtIn : EscapeJavaScriptString(errorText)) + "\");\r\n      " + field +
               ".focus();\r\n      return false;\r\n   }\r\n";
    };
    wxString lines;
    if (required)
        lines << block(".selectedIndex < 0", "Please select one of the \\\"" + name + "\\\" options.");
    if (disallowFirstChoice)
        lines << block(".selectedIndex == 0", "The first \\\"" + name +
                                                  "\\\" option is not a valid selection.  Please choose one of the "
                                                  "other options.");
    return lines;
}
