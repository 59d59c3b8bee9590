/*
 * Turns a kind id or a template keyword into a row with a newly made form object. A keyword passes
 * through IdOfKeyword to an id, which the constructor hands to CreateObject; AttachTo later
 * connects the object to a form. No destructor here frees the object, so a row that is dropped
 * without DeleteObject or a handover leaks it.
 */
#include "objects/forms/FormControlRow.h"

#include "objects/forms/WebButton.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebHiddenField.h"
#include "objects/forms/WebLabel.h"
#include "objects/forms/WebTextArea.h"

namespace
{
struct FormControlRowKeyword
{
    const char* keyword;
    int id;
};

// The words stand in upper case because IdOfKeyword raises its argument before comparing; a
// lower-case entry would never match.
const FormControlRowKeyword FormControlRowKeywords[] = {
    {"CHECKBOX", CFormControlRow::CheckboxId},         {"RADIOBUTTON", CFormControlRow::RadioButtonId},
    {"COMBOBOX", CFormControlRow::ComboboxId},         {"EDITBOX", CFormControlRow::EditboxId},
    {"TEXTAREA", CFormControlRow::TextAreaId},         {"FILEUPLOAD", CFormControlRow::FileUploadId},
    {"SUBMITBUTTON", CFormControlRow::SubmitButtonId}, {"RESETBUTTON", CFormControlRow::ResetButtonId},
    {"HIDDEN", CFormControlRow::HiddenFieldId},        {"LABEL", CFormControlRow::LabelId},
};
} // namespace

CFormControlRow::CFormControlRow(int id, const wxString& label)
    : Label(label)
{
    // With an unknown id the row keeps its label, but TypeName stays empty and GetId gives 0.
    Object = CreateObject(id);
    if (!Object)
        return;
    m_id = id;
    // Both push buttons are CWebButton objects that differ in their state, so their type names are
    // chosen by id.
    if (id == SubmitButtonId)
        TypeName = "SubmitButton";
    else if (id == ResetButtonId)
        TypeName = "ResetButton";
    else
        TypeName = Object->GetName();
}

int CFormControlRow::IdOfKeyword(const wxString& keyword)
{
    const wxString upper = keyword.Upper();
    for (const FormControlRowKeyword& entry : FormControlRowKeywords)
        if (upper == entry.keyword)
            return entry.id;
    // 0 is no row kind, so CreateObject answers it with null.
    return 0;
}

CZelvanObject* CFormControlRow::CreateObject(int id)
{
    switch (id)
    {
    case CheckboxId:
        return new CWebButton(wxRect(0, 0, 20, 20), CWebButton::KindCheckbox);
    case RadioButtonId:
        return new CWebButton(wxRect(0, 0, 20, 20), CWebButton::KindRadioButton);
    case ComboboxId:
        return new CWebCombobox(wxRect(0, 0, 200, 25));
    case EditboxId:
        return new CWebEditbox(wxRect(0, 0, 200, 25));
    case TextAreaId:
        return new CWebTextArea(wxRect(0, 0, 200, 100));
    case FileUploadId:
        return new CWebFileUpload(wxRect(0, 0, 200, 25));
    case SubmitButtonId:
    case ResetButtonId:
    {
        auto* button = new CWebButton(wxRect(0, 0, 96, 25), CWebButton::KindPushButton);
        button->state = id == SubmitButtonId ? CWebButton::TypeSubmit : CWebButton::TypeReset;
        return button;
    }
    case HiddenFieldId:
        return new CWebHiddenField;
    case LabelId:
        return new CWebLabel;
    default:
        return nullptr;
    }
}

void CFormControlRow::AttachTo(const CWebForm& form)
{
    if (!Object)
        return;
    Object->Document = form.Document;
    Object->View = form.View;
    Object->PageItem = form.PageItem;
}

void CFormControlRow::DeleteObject()
{
    delete Object;
    // Clearing the pointer makes a second call harmless; the id and type name stay as they were.
    Object = nullptr;
}
