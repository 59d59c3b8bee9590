// The combo box in a published page: the select element with its options,
// its CSS block and the checks of a required choice. Texts the user typed go
// into script strings escaped; the field is reached by its quoted name or an
// escaped selector, so that any name works.

#include "objects/forms/WebCombobox.h"

#include "document/ZelvanPageItem.h"
#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"

bool CWebCombobox::UseDIV()
{
    return false;
}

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
    html << " id=\"" << ToSafeAttribute(Name) << "\"";
    const wxString events = GetEventsHTML();
    if (!events.empty())
        html << " " << events;
    if (!Style.empty())
        html << " class=\"" << ToSafeAttribute(Style) << "\"";
    html << " style=\"" << GetPositionStyle(*this, false, innerOnly) << "\"";
    if (!TabIndex.empty())
        html << " tabindex=\"" << ToSafeAttribute(TabIndex) << "\"";
    if (disabled)
        html << " disabled=\"disabled\"";
    if (!title.empty())
        html << " title=\"" << ToSafeAttribute(title) << "\"";
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    html << ">\r\n";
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
    const wxColour border = BorderColor.IsOk() ? BorderColor : wxColour(0, 0, 0);
    const wxColour text = TextColor.IsOk() ? TextColor : wxColour(0, 0, 0);
    wxString css;
    css << "#" << EscapeCssIdentifier(Name) << "\r\n{\r\n";
    css << wxString::Format("   border: %dpx #%02X%02X%02X %s;\r\n", BorderWidth, border.Red(), border.Green(),
                            border.Blue(), CBorder::GetStyleName(BorderStyle));
    if (BorderRadius != 0)
        css << wxString::Format("   -moz-border-radius: %dpx;\r\n   -webkit-border-radius: %dpx;\r\n"
                                "   border-radius: %dpx;\r\n",
                                BorderRadius, BorderRadius, BorderRadius);
    css << GetBackgroundHTML();
    css << wxString::Format("   color: #%02X%02X%02X;\r\n", text.Red(), text.Green(), text.Blue());
    css << "   font-family: " << GetCssFontFamily(fontName, true) << ";\r\n";
    if (bold)
        css << "   font-weight: bold;\r\n";
    if (italic)
        css << "   font-style: italic;\r\n";
    if (underline)
        css << "   text-decoration: underline;\r\n";
    css << "   font-size: " << PointToPixel(fontSize) << "px;\r\n";
    if (Opacity != 100)
        css << GetOpacityCSS(Opacity, false);
    css << GetBoxShadowCSS(BoxShadowOffsetX, BoxShadowOffsetY, BoxShadowBlur, BoxShadowColor, 255);
    css << "}\r\n";
    return css;
}

bool CWebCombobox::UseRealTimeValidation()
{
    return validationMode == 1;
}

void CWebCombobox::IncludeResource(wxArrayString& resources)
{
    IncludeRealTimeFiles(resources);
}

wxString CWebCombobox::GetDocumentReadyScript()
{
    if (validationMode != 1)
        return wxString();
    wxString script;
    script << "   $(\"#" << EscapeJavaScriptString(EscapeCssIdentifier(Name)) << "\").validate(\r\n   {\r\n";
    script << "      required: " << (required ? "true" : "false") << ",\r\n";
    script << "      type: 'select',\r\n";
    if (disallowFirstChoice)
        script << "      disallowfirstchoice: true,\r\n";
    script << bubbleStyle.GetBubbleStyle();
    script << "      error_text: '" << EscapeJavaScriptString(errorText) << "'\r\n   });\r\n";
    return script;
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
