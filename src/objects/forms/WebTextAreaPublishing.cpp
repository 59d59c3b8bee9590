// The text area in a published page: the textarea element that positions
// itself, its CSS block, and its checks, which an edit box with the same
// settings writes.

#include "objects/forms/WebTextArea.h"

#include <wx/arrstr.h>

#include "foundation/HtmlFunctions.h"
#include "objects/forms/WebEditbox.h"

wxString CWebTextArea::GetHTMLCode(bool innerOnly)
{
    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    html << "<textarea name=\"" << ToSafeAttribute(GetInputName(*this)) << "\"";
    WriteIdAttribute(html, true);
    WriteClassAttribute(html);
    WriteAttribute(html, "style", GetPositionStyle(*this, false, innerOnly));
    WriteAttribute(html, "rows", wxString::Format("%d", rows));
    WriteAttribute(html, "cols", wxString::Format("%d", columns));
    WriteStateAttributes(html, readOnly, true);
    WriteHintAttributes(html);
    CloseOpeningTag(html, innerOnly);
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

wxString CWebTextArea::GetDocumentReadyScript()
{
    CWebEditbox editbox;
    FillCheckingEditbox(editbox);
    return editbox.GetDocumentReadyScript();
}
