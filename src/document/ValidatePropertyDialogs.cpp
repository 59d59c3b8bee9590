// The validation row's button opens the dialog of the field's kind.

#include "document/ValidateProperty.h"

#include "document/DocumentHost.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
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

namespace
{
const long DialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// Copies the settings every field has into the dialog, runs it and, on OK,
// copies them back; copyIn and copyOut move the settings of the field's own
// kind. True on OK.
template <class CopyIn, class CopyOut>
bool RunValidateDlg(CFieldValidation& field, CValidateBaseDlg& dialog, CZelvanDoc* document,
                    CZelvanPageItem* pageItem, CopyIn copyIn, CopyOut copyOut)
{
    // The dialog gets its document, page item and settings before OnInitDialog runs, so that
    // initialisation finds the field's values rather than the dialog's defaults.
    dialog.document = document;
    dialog.pageItem = pageItem;
    // The cast limits the assignment to the CFieldValidation part that field and dialog share; the
    // rest of the dialog, its window included, is untouched.
    static_cast<CFieldValidation&>(dialog) = field;
    copyIn();
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    // Nothing has been written to the field yet, so leaving here on any result but wxID_OK keeps
    // its settings as they were.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    field = static_cast<const CFieldValidation&>(dialog);
    copyOut();
    return true;
}

// Edit boxes and text areas share the text settings under the same names.
template <class Field>
bool EditInValidateDlg(Field& field, bool isEditbox, CZelvanDoc* document, CZelvanPageItem* pageItem)
{
    CValidateDlg dialog(GetDocumentHost().GetDialogParent(), 10598, _("Validation Properties"),
                        wxDefaultPosition, wxDefaultSize,
                        DialogStyle | wxRESIZE_BORDER);
    // Points into the page item, which keeps ownership of the page; null when the row has no page
    // item.
    dialog.page = pageItem ? &pageItem->Page : nullptr;
    dialog.isEditbox = isEditbox;
    return RunValidateDlg(
        field, dialog, document, pageItem,
        [&] { static_cast<CTextValidation&>(dialog) = static_cast<const CTextValidation&>(field); },
        [&] {
            // Runs after ShowModal has returned and before the text settings are read, so what it
            // changes in the dialog's CTextValidation part still reaches the field. The common
            // settings have already been copied by then.
            dialog.OnOK();
            static_cast<CTextValidation&>(field) = static_cast<const CTextValidation&>(dialog);
        });
}
}

bool wxValidateProperty::EditTextField(bool isEditbox)
{
    if (isEditbox)
    {
        // The cast gives null for a missing object or one of another class, so a mismatch returns
        // false before a dialog is built.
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
    CValidateCheckboxDlg dialog(GetDocumentHost().GetDialogParent(), 10601, _("Validate"),
                                wxDefaultPosition, wxDefaultSize,
                                DialogStyle);
    // Only the common settings are exchanged for a button, hence the two empty callbacks.
    return RunValidateDlg(*button, dialog, Document, PageItem, [] {}, [] {});
}

bool wxValidateProperty::EditCombobox()
{
    auto* combobox = wxDynamicCast(Object, CWebCombobox);
    if (!combobox)
        return false;
    CValidateComboboxDlg dialog(GetDocumentHost().GetDialogParent(), 10631, _("Validate"),
                                wxDefaultPosition, wxDefaultSize,
                                DialogStyle);
    // Besides the common settings, a combobox exchanges one value of its own, disallowFirstChoice.
    // The lambdas may capture the local dialog by reference because both run before RunValidateDlg
    // returns.
    return RunValidateDlg(
        *combobox, dialog, Document, PageItem, [&] { dialog.disallowFirstChoice = combobox->disallowFirstChoice; },
        [&] { combobox->disallowFirstChoice = dialog.disallowFirstChoice; });
}

bool wxValidateProperty::EditFileUpload()
{
    auto* upload = wxDynamicCast(Object, CWebFileUpload);
    if (!upload)
        return false;
    CValidateFileUploadDlg dialog(GetDocumentHost().GetDialogParent(), 10650, _("Validate"),
                                  wxDefaultPosition, wxSize(320, 188),
                                  DialogStyle);
    // The list of extensions goes in before the dialog is initialised and comes back only on OK,
    // so cancelling leaves the one in upload unchanged.
    return RunValidateDlg(
        *upload, dialog, Document, PageItem, [&] { dialog.allowedExtensions = upload->allowedExtensions; },
        [&] { upload->allowedExtensions = dialog.allowedExtensions; });
}
