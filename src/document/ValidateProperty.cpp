#include "document/ValidateProperty.h"

#include "document/ReadOnlyTextButtonEditor.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "mainframe/MainFrame.h"
#include "objects/forms/ValidateCheckboxDlg.h"
#include "objects/forms/ValidateComboboxDlg.h"
#include "objects/forms/ValidateDlg.h"
#include "objects/forms/ValidateFileUploadDlg.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebTextArea.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxValidateProperty, wxPGProperty, TextCtrlAndButton)

namespace
{
const long DialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// The settings an edit box and a text area share, under the same names.
template <class Field>
void CopyToDialog(const Field& field, CValidateDlg& dialog)
{
    dialog.validationMode = field.validationMode;
    dialog.dataType = field.dataType;
    dialog.errorText = field.errorText;
    dialog.required = field.required;
    dialog.minimumLength = field.minimumLength;
    dialog.maximumLength = field.maximumLength;
    dialog.matchObjectId = field.matchObjectId;
    dialog.matchErrorText = field.matchErrorText;
    dialog.allowLetters = field.allowLetters;
    dialog.allowDigits = field.allowDigits;
    dialog.allowWhitespace = field.allowWhitespace;
    dialog.allowOther = field.allowOther;
    dialog.otherCharacters = field.otherCharacters;
    dialog.numberCompare1 = field.numberCompare1;
    dialog.numberCompare2 = field.numberCompare2;
    dialog.numberValue1 = field.numberValue1;
    dialog.numberValue2 = field.numberValue2;
    dialog.customExpression = field.customExpression;
    dialog.ajaxUrl = field.ajaxUrl;
    dialog.bubbleStyle = field.bubbleStyle;
}

template <class Field>
void CopyFromDialog(const CValidateDlg& dialog, Field& field)
{
    field.validationMode = dialog.validationMode;
    field.dataType = dialog.dataType;
    field.errorText = dialog.errorText;
    field.required = dialog.required;
    field.minimumLength = dialog.minimumLength;
    field.maximumLength = dialog.maximumLength;
    field.matchObjectId = dialog.matchObjectId;
    field.matchErrorText = dialog.matchErrorText;
    field.allowLetters = dialog.allowLetters;
    field.allowDigits = dialog.allowDigits;
    field.allowWhitespace = dialog.allowWhitespace;
    field.allowOther = dialog.allowOther;
    field.otherCharacters = dialog.otherCharacters;
    field.numberCompare1 = dialog.numberCompare1;
    field.numberCompare2 = dialog.numberCompare2;
    field.numberValue1 = dialog.numberValue1;
    field.numberValue2 = dialog.numberValue2;
    field.customExpression = dialog.customExpression;
    field.ajaxUrl = dialog.ajaxUrl;
    field.bubbleStyle = dialog.bubbleStyle;
}

template <class Field>
bool EditInValidateDlg(Field& field, bool isEditbox, CZelvanDoc* document, CZelvanPageItem* pageItem)
{
    CValidateDlg dialog(GetMainFrame(), 10598, _("Validation Properties"), wxDefaultPosition, wxDefaultSize,
                        DialogStyle | wxRESIZE_BORDER);
    dialog.document = document;
    dialog.pageItem = pageItem;
    dialog.page = pageItem ? &pageItem->Page : nullptr;
    dialog.isEditbox = isEditbox;
    CopyToDialog(field, dialog);
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    CopyFromDialog(dialog, field);
    return true;
}
}

wxValidateProperty::wxValidateProperty(const wxString& label, const wxString& name)
    : wxPGProperty(label, name)
    , ObjectType(16003)
    , Object(nullptr)
    , Document(nullptr)
    , PageItem(nullptr)
{
    SetEditor(wxPGReadOnlyTextButtonEditor::Get());
    SetValue(wxString());
}

wxString wxValidateProperty::ValueToString(wxVariant& /*value*/, int /*argFlags*/) const
{
    return _("(Collection)");
}

bool wxValidateProperty::OnEvent(wxPropertyGrid* propgrid, wxWindow* /*primary*/, wxEvent& event)
{
    if (!Object || !propgrid->IsMainButtonEvent(event))
        return false;

    bool changed = false;
    switch (ObjectType)
    {
    case 16005:
        changed = EditTextField(true);
        break;
    case 16006:
        changed = EditTextField(false);
        break;
    case 16007:
        changed = EditCheckbox();
        break;
    case 16009:
        changed = EditCombobox();
        break;
    case 16032:
        changed = EditFileUpload();
        break;
    default:
        break;
    }
    if (!changed)
        return false;
    wxVariant empty = wxString();
    SetValueInEvent(empty);
    return true;
}

bool wxValidateProperty::EditTextField(bool isEditbox)
{
    if (isEditbox)
    {
        auto* field = wxDynamicCast(Object, CWebEditbox);
        return field && EditInValidateDlg(*field, true, Document, PageItem);
    }
    auto* field = wxDynamicCast(Object, CWebTextArea);
    return field && EditInValidateDlg(*field, false, Document, PageItem);
}

bool wxValidateProperty::EditCheckbox()
{
    auto* button = wxDynamicCast(Object, CWebButton);
    if (!button)
        return false;
    CValidateCheckboxDlg dialog(GetMainFrame(), 10601, _("Validate"), wxDefaultPosition, wxDefaultSize,
                                DialogStyle);
    dialog.document = Document;
    dialog.pageItem = PageItem;
    dialog.validationMode = button->validationMode;
    dialog.required = button->required;
    dialog.errorText = button->errorText;
    dialog.bubbleStyle = button->bubbleStyle;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    button->required = dialog.required;
    button->errorText = dialog.errorText;
    button->validationMode = dialog.validationMode;
    button->bubbleStyle = dialog.bubbleStyle;
    return true;
}

bool wxValidateProperty::EditCombobox()
{
    auto* combobox = wxDynamicCast(Object, CWebCombobox);
    if (!combobox)
        return false;
    CValidateComboboxDlg dialog(GetMainFrame(), 10631, _("Validate"), wxDefaultPosition, wxDefaultSize,
                                DialogStyle);
    dialog.document = Document;
    dialog.pageItem = PageItem;
    dialog.validationMode = combobox->validationMode;
    dialog.required = combobox->required;
    dialog.errorText = combobox->errorText;
    dialog.disallowFirstChoice = combobox->disallowFirstChoice;
    dialog.bubbleStyle = combobox->bubbleStyle;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    combobox->required = dialog.required;
    combobox->errorText = dialog.errorText;
    combobox->validationMode = dialog.validationMode;
    combobox->disallowFirstChoice = dialog.disallowFirstChoice;
    combobox->bubbleStyle = dialog.bubbleStyle;
    return true;
}

bool wxValidateProperty::EditFileUpload()
{
    auto* upload = wxDynamicCast(Object, CWebFileUpload);
    if (!upload)
        return false;
    CValidateFileUploadDlg dialog(GetMainFrame(), 10650, _("Validate"), wxDefaultPosition, wxSize(320, 188),
                                  DialogStyle);
    dialog.document = Document;
    dialog.pageItem = PageItem;
    dialog.validationMode = upload->validationMode;
    dialog.required = upload->required;
    dialog.errorText = upload->errorText;
    dialog.allowedExtensions = upload->allowedExtensions;
    dialog.bubbleStyle = upload->bubbleStyle;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    upload->required = dialog.required;
    upload->errorText = dialog.errorText;
    upload->validationMode = dialog.validationMode;
    upload->allowedExtensions = dialog.allowedExtensions;
    upload->bubbleStyle = dialog.bubbleStyle;
    return true;
}
