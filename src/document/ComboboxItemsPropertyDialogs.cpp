// The combo box items row's button opens the kind's dialog.

#include "document/ComboboxItemsProperty.h"

#include "document/DocumentHost.h"
#include "objects/forms/ComboBoxItemsDlg.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

// Runs the items dialog on a button click: the row's list goes in through m_arrItems and comes
// back through it after OK. Other events, and a cancelled dialog, return false and leave the value
// alone.
bool wxComboboxItemsProperty::OnEvent(wxPropertyGrid* propgrid, wxWindow* /*primary*/, wxEvent& event)
{
    if (!propgrid->IsMainButtonEvent(event))
        return false;

    CComboBoxItemsDlg dialog(GetDocumentHost().GetDialogParent(), 10126, _("ComboBox Items"),
                             wxDefaultPosition, wxDefaultSize,
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // The list must be in place before OnInitDialog runs.
    dialog.m_arrItems = propgrid->GetUncommittedPropertyValue().GetArrayString();
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Called here after the modal loop has ended, and before m_arrItems is read back.
    dialog.OnOK();
    wxVariant items = WXVARIANT(dialog.m_arrItems);
    SetValueInEvent(items);
    return true;
}
