// The text area in a published page: the textarea element that positions
// itself, its CSS block, and its checks, which an edit box with the same
// settings writes.

#include "objects/forms/WebTextArea.h"

#include <wx/arrstr.h>

#include "foundation/HtmlFunctions.h"
#include "objects/forms/WebEditbox.h"

bool CWebTextArea::UseDIV()
{
    return false;
}

wxString CWebTextArea::GetHTMLCode(bool innerOnly)
{
    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    html << "<textarea name=\"" << ToSafeAttribute(GetInputName(*this)) << "\" id=\"" << ToSafeAttribute(Name) << "\"";
    const wxString events = GetEventsHTML();
    if (!events.empty())
        html << " " << events;
    if (!Style.empty())
        WriteAttribute(html, "class", ToSafeAttribute(Style));
    WriteAttribute(html, "style", GetPositionStyle(*this, false, innerOnly));
    WriteAttribute(html, "rows", wxString::Format("%d", rows));
    WriteAttribute(html, "cols", wxString::Format("%d", columns));
    if (!TabIndex.empty())
        WriteAttribute(html, "tabindex", ToSafeAttribute(TabIndex));
    if (readOnly)
        WriteAttribute(html, "readonly", "readonly");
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
    // The element's text is read with character references but no tags, so
    // the value is escaped as entities and keeps its line breaks; the
    // browser drops one line break right after the tag.
    if (value.StartsWith("\n") || value.StartsWith("\r"))
        html << "\n";
    html << ToSafeAttribute(value) << "</textarea>";
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}

wxString CWebTextArea::GetCSS()
{
    return GetTextFieldCSS(*this, false);
}

void CWebTextArea::FillCheckingEditbox(CWebEditbox& editbox) const
{
    editbox.Name = Name;
    editbox.ObjectID = ObjectID;
    editbox.inputName = inputName;
    editbox.Document = Document;
    editbox.PageItem = PageItem;
    static_cast<CFieldValidation&>(editbox) = static_cast<const CFieldValidation&>(*this);
    static_cast<CTextValidation&>(editbox) = static_cast<const CTextValidation&>(*this);
}

wxString CWebTextArea::GetValidateHTML()
{
    CWebEditbox editbox;
    FillCheckingEditbox(editbox);
    return editbox.GetValidateHTML();
}

bool CWebTextArea::UseRealTimeValidation()
{
    return validationMode == 1;
}

wxString CWebTextArea::GetDocumentReadyScript()
{
    CWebEditbox editbox;
    FillCheckingEditbox(editbox);
    return editbox.GetDocumentReadyScript();
}

void CWebTextArea::IncludeResource(wxArrayString& resources)
{
    CWebEditbox editbox;
    FillCheckingEditbox(editbox);
    editbox.IncludeResource(resources);
}
