// The hidden fields row's button opens the kind's dialog.

#include "objects/forms/HiddenFieldsProperty.h"

#include <wx/intl.h>

#include "document/DocumentHost.h"
#include "objectdialogs/forms/HiddenFieldsDlg.h"

namespace
{
// Edits a copy of fields and returns true only after OK; on cancel it returns false and fields is
// unchanged.
bool FormEditHiddenFields(wxArrayString& fields)
{
    CHiddenFieldsDlg dialog(GetDocumentHost().GetDialogParent(), 11038, _("Hidden Fields"), wxDefaultPosition,
                            wxDefaultSize,
                            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.hiddenFields = fields;
    dialog.CentreOnParent(wxBOTH);
    // The rows are built from hiddenFields, so this must follow the assignment and come before
    // ShowModal.
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    fields = dialog.hiddenFields;
    return true;
}

// The form's "HiddenFields" row opens this dialog.
const bool FormEditHiddenFieldsInstalled = []
{
    // Runs while the constant is initialised, so the hook is set without a call from elsewhere.
    wxHiddenFieldsProperty::EditHiddenFields = &FormEditHiddenFields;
    return true;
}();
} // namespace
