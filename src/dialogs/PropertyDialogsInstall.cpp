/*
 * Connects the hooks in CPropertyDialogs to functions that open the actual dialogs. Most of these
 * functions follow one pattern: build the dialog on the stack, copy the caller's values in, call
 * OnInitDialog, run it modally and copy the result back only after wxID_OK. They return true when
 * the change was accepted and false when it was cancelled or could not be started, and callers'
 * values stay untouched in the second case. The validation dialogs share that sequence through
 * RunValidateDlg, while the form wizard is handed the form itself.
 */
#include "dialogs/PropertyDialogsInstall.h"

#include "dialogs/EventsDlg.h"
#include "dialogs/FormWizard.h"
#include "dialogs/LinkDlg.h"
#include "document/DocumentHost.h"
#include "document/PropertyDialogs.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "objectdialogs/forms/ComboBoxItemsDlg.h"
#include "objectdialogs/forms/ValidateCheckboxDlg.h"
#include "objectdialogs/forms/ValidateComboboxDlg.h"
#include "objectdialogs/forms/ValidateDlg.h"
#include "objectdialogs/forms/ValidateFileUploadDlg.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebTextArea.h"
#include "site/SelectPageDlg.h"

#include <wx/intl.h>

namespace
{
// Edits a copy of items, which is replaced as a whole on OK.
bool EditComboboxItems(wxArrayString& items)
{
    CComboBoxItemsDlg dialog(GetDocumentHost().GetDialogParent(), 10126, _("ComboBox Items"),
                             wxDefaultPosition, wxDefaultSize,
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.m_arrItems = items;
    dialog.Centre(wxBOTH);
    // The members must be filled before this call, as the dialog is initialised from here with the
    // values it is to show.
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // ShowModal has returned but the dialog object still exists, so OnOK can run and m_arrItems
    // can be read afterwards.
    dialog.OnOK();
    items = dialog.m_arrItems;
    return true;
}

// Only the event array travels both ways; document, page item and object type are handed over as
// context and are not copied back.
bool EditEvents(CArrayOfEvents& events, CZelvanDoc* document, CZelvanPageItem* pageItem, int objectType)
{
    CEventsDlg dialog(GetDocumentHost().GetDialogParent(), 10032, _("Events"));
    dialog.m_pDocument = document;
    dialog.m_pPageItem = pageItem;
    dialog.m_nObjectType = objectType;
    dialog.m_arrEvents = events;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    events = dialog.m_arrEvents;
    return true;
}

// Unlike the other editors it receives no document or page item, so it takes both from the view
// that is shown now. Without such a view no dialog opens and link stays as it is.
bool EditLink(wxString& link, bool urlOnly)
{
    CZelvanView* view = GetDocumentHost().GetShownView();
    if (!view)
        return false;
    CLinkDlg dialog(GetDocumentHost().GetDialogParent(), false, urlOnly, 10002, _("Link"));
    // Gives null when the view's document is not a CZelvanDoc.
    dialog.m_pDocument = wxDynamicCast(view->GetDocument(), CZelvanDoc);
    dialog.m_pPageItem = view->m_pPageItem;
    dialog.m_strLink = link;
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    link = dialog.m_strLink;
    return true;
}

// The parameter selected works in both directions: on entry it is the page to start from and may
// be null, on OK it receives the choice. After a cancel it still holds the old page.
bool SelectPage(CZelvanDoc* document, CZelvanPageItem* exclude, CZelvanPageItem*& selected)
{
    CSelectPageDlg dialog(GetDocumentHost().GetDialogParent(), 10107, _("Select Page"));
    dialog.m_Document = document;
    dialog.m_AllowFolders = false;
    dialog.m_ExcludeItem = exclude;
    dialog.m_SelectedItem = selected;
    // The name is read through the pointer, so this is skipped when nothing is selected yet.
    if (selected)
        dialog.m_PageName = selected->Name;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    selected = dialog.m_SelectedItem;
    return true;
}

// Common to all validation dialogs; the one for text fields adds a resize border to it.
const long ValidateDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// Copies the settings every field has into the dialog, runs it and, on OK,
// copies them back; copyIn and copyOut move the settings of the field's own
// kind. True on OK.
template <class CopyIn, class CopyOut>
bool RunValidateDlg(CFieldValidation& field, CValidateBaseDlg& dialog, CZelvanDoc* document,
                    CZelvanPageItem* pageItem, CopyIn copyIn, CopyOut copyOut)
{
    dialog.document = document;
    dialog.pageItem = pageItem;
    // The cast limits the assignment to the CFieldValidation part of the dialog. Settings outside
    // that part are not touched, which is why copyIn has to bring them over before OnInitDialog.
    static_cast<CFieldValidation&>(dialog) = field;
    copyIn();
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Reached only on OK, so a cancelled dialog leaves both the shared and the own settings of the
    // field unchanged.
    field = static_cast<const CFieldValidation&>(dialog);
    copyOut();
    return true;
}

// Edit boxes and text areas share the text settings under the same names.
template <class Field>
bool EditInValidateDlg(Field& field, bool isEditbox, CZelvanDoc* document, CZelvanPageItem* pageItem)
{
    CValidateDlg dialog(GetDocumentHost().GetDialogParent(), 10598, _("Validation Properties"),
                        wxDefaultPosition, wxDefaultSize, ValidateDialogStyle | wxRESIZE_BORDER);
    // Points at the Page inside the page item rather than at a copy, and is null when there is no
    // page item.
    dialog.page = pageItem ? &pageItem->Page : nullptr;
    dialog.isEditbox = isEditbox;
    return RunValidateDlg(
        field, dialog, document, pageItem,
        [&] { static_cast<CTextValidation&>(dialog) = static_cast<const CTextValidation&>(field); },
        [&] {
            // OnOK comes first, so whatever it writes into the text settings is included in the
            // copy below.
            dialog.OnOK();
            static_cast<CTextValidation&>(field) = static_cast<const CTextValidation&>(dialog);
        });
}

// Picks the dialog by kind and checks that the object really is of the matching class. A mismatch
// gives false, which the caller cannot tell from a cancel.
bool EditValidation(CPropertyDialogs::Validation kind, CZelvanObject& object, CZelvanDoc* document,
                    CZelvanPageItem* pageItem)
{
    switch (kind)
    {
    case CPropertyDialogs::Validation::Editbox:
    {
        auto* field = wxDynamicCast(&object, CWebEditbox);
        // When the cast fails, field is null and && stops before it is dereferenced.
        return field && EditInValidateDlg(*field, true, document, pageItem);
    }
    case CPropertyDialogs::Validation::TextArea:
    {
        auto* field = wxDynamicCast(&object, CWebTextArea);
        return field && EditInValidateDlg(*field, false, document, pageItem);
    }
    case CPropertyDialogs::Validation::Checkbox:
    {
        auto* button = wxDynamicCast(&object, CWebButton);
        if (!button)
            return false;
        CValidateCheckboxDlg dialog(GetDocumentHost().GetDialogParent(), 10601, _("Validate"),
                                    wxDefaultPosition, wxDefaultSize, ValidateDialogStyle);
        // A checkbox has no settings beyond the shared ones, so both copy steps are empty.
        return RunValidateDlg(*button, dialog, document, pageItem, [] {}, [] {});
    }
    case CPropertyDialogs::Validation::Combobox:
    {
        auto* combobox = wxDynamicCast(&object, CWebCombobox);
        if (!combobox)
            return false;
        CValidateComboboxDlg dialog(GetDocumentHost().GetDialogParent(), 10631, _("Validate"),
                                    wxDefaultPosition, wxDefaultSize, ValidateDialogStyle);
        // The lambdas hold references to the dialog and the combobox; both outlive the call, since
        // RunValidateDlg runs them before it returns.
        return RunValidateDlg(
            *combobox, dialog, document, pageItem, [&] { dialog.disallowFirstChoice = combobox->disallowFirstChoice; },
            [&] { combobox->disallowFirstChoice = dialog.disallowFirstChoice; });
    }
    case CPropertyDialogs::Validation::FileUpload:
    {
        auto* upload = wxDynamicCast(&object, CWebFileUpload);
        if (!upload)
            return false;
        CValidateFileUploadDlg dialog(GetDocumentHost().GetDialogParent(), 10650, _("Validate"),
                                      wxDefaultPosition, wxSize(320, 188), ValidateDialogStyle);
        return RunValidateDlg(
            *upload, dialog, document, pageItem, [&] { dialog.allowedExtensions = upload->allowedExtensions; },
            [&] { upload->allowedExtensions = dialog.allowedExtensions; });
    }
    }
    // Every case above returns, so only a kind without a case gets here.
    return false;
}

// Returns false without opening anything when the object is not a form.
bool RunFormWizard(CZelvanObject& object)
{
    auto* form = wxDynamicCast(&object, CWebForm);
    if (!form)
        return false;
    CFormWizard wizard(GetDocumentHost().GetDialogParent(), 10145, wxDefaultPosition);
    wizard.m_targetForm = form;
    // A new form already posts to "mailto:" and the placeholder address.
    if (!wizard.RunWizard(wizard.GetFirstPage()))
        return false;
    // Runs only after the wizard was completed. The inspector is refreshed after it, so that it
    // reads the form once OnWizardFinish is done.
    wizard.OnWizardFinish();
    GetDocumentHost().RefreshInspector(true);
    return true;
}
} // namespace

void InstallPropertyDialogs()
{
    // The functions are local to this file, so these members are how other code reaches them. A
    // hook must be set before its first use; running this again merely stores the same values.
    CPropertyDialogs::EditComboboxItems = &EditComboboxItems;
    CPropertyDialogs::EditEvents = &EditEvents;
    CPropertyDialogs::EditLink = &EditLink;
    CPropertyDialogs::SelectPage = &SelectPage;
    CPropertyDialogs::EditValidation = &EditValidation;
    CPropertyDialogs::RunFormWizard = &RunFormWizard;
}
