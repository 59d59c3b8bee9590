// The Flash variables row's button opens the kind's dialog.

#include "objects/media/FlashVariableProperty.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

#include "document/DocumentHost.h"
#include "objectdialogs/media/FlashVariablesDlg.h"

bool wxFlashVariableProperty::OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event)
{
    if (!grid || !grid->IsMainButtonEvent(event))
        return false;
    const wxVariant current = grid->GetUncommittedPropertyValue();
    CFlashVariablesDlg dialog(GetDocumentHost().GetDialogParent(), 11038, _("Flash Variables"), wxDefaultPosition,
                              wxDefaultSize,
                              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.EntryList = current.GetArrayString();
    dialog.CentreOnParent(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    wxVariant edited = wxVariant(dialog.EntryList);
    SetValueInEvent(edited);
    return true;
}
