#pragma once

#include "foundation/ZelvanDialog.h"

#include <wx/intl.h>

// Edits one preview browser: the name shown in the Preview menu and the
// command that starts it. The opener sets and reads the two fields.
class CAddBrowserDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_NAME = 11001,
        ID_BROWSE = 11002,
        ID_COMMAND = 11003
    };

    CAddBrowserDlg();
    CAddBrowserDlg(wxWindow* parent, wxWindowID id = 10028, const wxString& title = _("Add Browser"),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;
    void OnBrowseClick(wxCommandEvent& event);

    // Takes a program chosen with Browse as the command, written so that
    // the command splits back into exactly that path (blanks and quotes
    // escaped); what was typed into the name box stays.
    void TakeChosenProgram(const wxString& path);
    // The command text that names exactly this program.
    static wxString CommandForProgram(const wxString& path);

    wxString m_strCommand;
    wxString m_strName;

private:
    wxDECLARE_DYNAMIC_CLASS(CAddBrowserDlg);
    wxDECLARE_EVENT_TABLE();
};
