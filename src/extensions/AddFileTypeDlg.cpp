#include "extensions/AddFileTypeDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "foundation/DialogFunctions.h"

wxIMPLEMENT_DYNAMIC_CLASS(CAddFileTypeDlg, CZelvanDialog);

CAddFileTypeDlg::CAddFileTypeDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CAddFileTypeDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->AddGrowableCol(1);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Extension:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxTextCtrl(this, ID_FILETYPE_EXTENSION, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                             wxTextValidator(wxFILTER_NONE, &m_strExtension)),
              1, wxEXPAND | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Folder:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxTextCtrl(this, ID_FILETYPE_FOLDER, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                             wxTextValidator(wxFILTER_NONE, &m_strFolder)),
              1, wxEXPAND | wxALL, 5);

    AddStandardButtons(this, top, wxALL);
}
