#pragma once

#include "foundation/ZelvanDialog.h"

// "File Extension": a file extension and the publish folder of its files.
// Accepts whatever is typed.
class CAddFileTypeDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_FILETYPE_EXTENSION = 10586,
        ID_FILETYPE_FOLDER = 10587
    };

    CAddFileTypeDlg() = default;
    CAddFileTypeDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("File Extension"),
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void CreateControls() override;

    wxString m_strExtension;
    wxString m_strFolder;

private:
    wxDECLARE_DYNAMIC_CLASS(CAddFileTypeDlg);
};
