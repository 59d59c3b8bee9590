#pragma once

#include "foundation/ZelvanDialog.h"

// "File Extension": one row of the publish file-type table, a file
// extension and the site folder its files go to. Accepts whatever is typed.
class CAddFileTypeDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_FILETYPE_EXTENSION = 10587,
        ID_FILETYPE_FOLDER = 11177
    };

    CAddFileTypeDlg() = default;
    CAddFileTypeDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("File Extension"),
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void CreateControls() override;

    wxString m_extension;
    wxString m_folder;

private:
    wxDECLARE_DYNAMIC_CLASS(CAddFileTypeDlg);
};
