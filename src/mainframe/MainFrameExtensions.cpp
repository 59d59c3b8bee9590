// The Tools menu's extension manager.
#include "mainframe/MainFrame.h"

#include "extensions/ExtensionManager.h"

// Runs the extension manager as a modal dialog owned by the frame, and looks up the add-on path
// that belongs to a tool id.
void CMainFrame::OnExtensionManager(wxCommandEvent&)
{
    CExtensionManager dialog(this, wxID_ANY, _("Extensions Manager"), wxDefaultPosition, wxSize(400, 300),
                             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // Both lists are filled first because ShowModal does not return until the dialog is closed.
    dialog.ShowInstalledExtensions();
    dialog.ShowAvailableExtensions();
    dialog.ShowModal();
}

wxString CMainFrame::GetExtensionPackage(int toolId)
{
    return GetAddOnPath(toolId);
}
