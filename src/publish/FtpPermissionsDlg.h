#pragma once

#include "foundation/ZelvanDialog.h"

#include <wx/intl.h>

class wxTextCtrl;

// Edits the Unix permissions of one remote file or folder, shown twice and
// kept in step: nine check boxes and a text of three digits. The opener
// sets the nine values (or SetPermissions), calls OnInitDialog, shows the
// dialog and after OK reads the values (or GetPermissions).
class CFtpPermissionsDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_OWNER_READ = 11014,
        ID_OWNER_WRITE,
        ID_OWNER_EXECUTE,
        ID_GROUP_READ,
        ID_GROUP_WRITE,
        ID_GROUP_EXECUTE,
        ID_PUBLIC_READ,
        ID_PUBLIC_WRITE,
        ID_PUBLIC_EXECUTE,
        ID_PERMISSIONS_TEXT = 11030
    };

    CFtpPermissionsDlg();
    CFtpPermissionsDlg(wxWindow* parent, wxWindowID id = 10038, const wxString& caption = _("Permissions"),
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    void CreateControls() override;
    // Puts the values into the boxes and writes the text.
    void OnInitDialog();

    // The values as permission bits (0x755 for rwxr-xr-x), and back.
    unsigned long GetPermissions() const;
    void SetPermissions(unsigned long permissions);

    void OnCheckBoxClick(wxCommandEvent& event);
    void OnPermissionsTextUpdated(wxCommandEvent& event);

    wxTextCtrl* m_pPermissionsText;
    bool m_bPublicRead;
    bool m_bGroupRead;
    bool m_bOwnerRead;
    bool m_bPublicWrite;
    bool m_bGroupWrite;
    bool m_bOwnerWrite;
    bool m_bPublicExecute;
    bool m_bGroupExecute;
    bool m_bOwnerExecute;

private:
    void Init();
    // The nine values with their bits, owner read first.
    bool* ValueOfBit(int index, unsigned long& bit);

    wxDECLARE_DYNAMIC_CLASS(CFtpPermissionsDlg);
    wxDECLARE_EVENT_TABLE();
};
