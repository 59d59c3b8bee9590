// The button in a published page: the input element that positions itself,
// its CSS block and the checks of a required check box or radio group. Texts
// the user typed go into script strings escaped; the field is reached by its
// quoted name or an escaped selector, so that any name works.

#include "objects/forms/WebButton.h"

#include <wx/arrstr.h>

#include <algorithm>

#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"

namespace
{
void WebButtonAttribute(wxString& html, const char* name, const wxString& value)
{
    html << " " << name << "=\"" << ToSafeAttribute(value) << "\"";
}
} // namespace

wxString CWebButton::GetHTMLCode(bool innerOnly)
{
    // Out-of-range values from a file publish clamped; the object is not
    // changed by being written.
    const int shownKind = std::clamp(kind, 0, 2);
    const int shownState = std::clamp(state, 0, 2);
    wxString type;
    if (shownKind == KindCheckbox)
        type = "checkbox";
    else if (shownKind == KindRadioButton)
        type = "radio";
    else
        type = shownState == TypeNormal ? "button" : shownState == TypeSubmit ? "submit" : "reset";

    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    html << "<input type=\"" << type << "\"";
    WriteIdAttribute(html, true);
    // A check box or radio button without a name of its own posts under
    // the object's name, as the other fields do; a push button's value
    // goes only under a name given to it.
    WebButtonAttribute(html, "name", shownKind == KindPushButton ? inputName : GetInputName(*this));
    WebButtonAttribute(html, "value", value);
    if (shownKind != KindPushButton && shownState == 1)
        html << " checked";
    WriteClassAttribute(html);
    html << " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;";
    if (shownKind == KindPushButton)
        html << wxString::Format("width:%dpx;height:%dpx;", Rect.width, Rect.height);
    if (!Visible)
        html << "visibility:hidden;";
    html << "z-index:$Z_INDEX$;";
    if (!innerOnly)
        html << CustomStyleHTML;
    html << "\"";
    WriteStateAttributes(html, false, true);
    WriteHintAttributes(html);
    CloseOpeningTag(html, innerOnly);
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}

wxString CWebButton::GetCSS()
{
    if (kind != KindPushButton && Opacity == 100)
        return wxString();
    wxString css;
    css << "#" << EscapeCssIdentifier(Name) << "\r\n{\r\n";
    if (kind == KindPushButton && Style.empty())
    {
        if (BorderStyle != 0)
            css << GetBorderCSS();
        css << GetBorderRadiusCSS();
        if (BorderStyle != 0)
            css << GetBackgroundHTML();
        css << GetFontCSS(ButtonTextColour(), "font-family: ");
        css << GetBoxShadowCSS(BoxShadowOffsetX, BoxShadowOffsetY, BoxShadowBlur, BoxShadowColor, 255);
    }
    if (Opacity != 100)
        css << GetOpacityCSS(Opacity, false);
    css << "}\r\n";
    return css;
}

wxString CWebButton::GetDocumentReadyScript()
{
    if (validationMode != 1 || !required)
        return wxString();
    // Only a required choice is checked, so the switch reads true.
    return GetValidateScript(wxString("      type: '") + (kind == KindCheckbox ? "checkbox" : "radio") + "',\r\n");
}

// A radio group is reached by its name; a group of one button is the
// button itself rather than a list, so it is made a list of one.
wxString CWebButton::GetValidateHTML()
{
    if (validationMode != 0 || kind == KindPushButton || !required)
        return wxString();
    const wxString alert = EscapeJavaScriptString(errorText.empty() ? Name : errorText);
    wxString lines;
    if (kind == KindCheckbox)
        lines << "   if (theForm[\"" << EscapeJavaScriptString(Name) << "\"].checked != true)\r\n";
    else
    {
        lines << "   var group = theForm[\"" << EscapeJavaScriptString(GetInputName(*this)) << "\"];\r\n"
              << "   if (group && group.length === undefined)\r\n"
              << "      group = [group];\r\n"
              << "   var selected = false;\r\n"
              << "   for (i = 0; group && i < group.length; i++)\r\n"
              << "   {\r\n"
              << "      if (group[i].checked)\r\n"
              << "         selected = true;\r\n"
              << "   }\r\n"
              << "   if (!selected)\r\n";
    }
    lines << "   {\r\n      alert(\"" << alert << "\");\r\n      return false;\r\n   }\r\n";
    return lines;
}
