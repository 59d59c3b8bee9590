// The Flash variables row's button opens the kind's dialog.

#include "objects/media/FlashVariableProperty.h"

#include <wx/intl.h>

#include "document/DocumentHost.h"
#include "objectdialogs/media/FlashVariablesDlg.h"

namespace
{
bool FlashEditVariables(wxArrayString& entries)
{
    CFlashVariablesDlg dialog(GetDocumentHost().GetDialogParent(), 11038, _("Flash Variables"), wxDefaultPosition,
                              wxDefaultSize,
                              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.EntryList = entries;
    dialog.CentreOnParent(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    entries = dialog.EntryList;
    return true;
}

// The Flash movie's variables row opens this dialog.
const bool FlashEditVariablesInstalled = []
{
    wxFlashVariableProperty::EditVariables = &FlashEditVariables;
    return true;
}();
} // namespace
