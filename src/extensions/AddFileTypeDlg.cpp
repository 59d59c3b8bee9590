/*
 * Builds a dialog that asks for a file extension and a folder, one labelled text field each above
 * the standard buttons. Generic validators tie the fields to two members: wxWidgets fills the
 * fields from them when the dialog initialises and writes the text back when it is accepted, so no
 * copying code is needed here.
 */
#include "extensions/AddFileTypeDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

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
    // Dialog units scale with the dialog's font. Both labels share this width, so the two text
    // fields start at the same x position.
    const int narrow = ConvertDialogToPixels(wxSize(40, -1)).x;

    auto* extensionRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(extensionRow, 0, wxEXPAND | wxALL, 5);
    extensionRow->Add(new wxStaticText(this, wxID_STATIC, _("&Extension:"), wxDefaultPosition, wxSize(narrow, -1)), 0,
                      wxALIGN_CENTER_VERTICAL | wxALL, 5);
    extensionRow->Add(new wxTextCtrl(this, ID_FILETYPE_EXTENSION, wxEmptyString, wxDefaultPosition,
                                     wxSize(narrow, -1), 0, wxGenericValidator(&m_extension)),
                      0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(folderRow, 0, wxEXPAND | wxALL, 5);
    folderRow->Add(new wxStaticText(this, wxID_STATIC, _("&Folder:"), wxDefaultPosition, wxSize(narrow, -1)), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Proportion 1 gives this field the row's spare width; 120 dialog units is its starting width.
    folderRow->Add(new wxTextCtrl(this, ID_FILETYPE_FOLDER, wxEmptyString, wxDefaultPosition,
                                  wxSize(ConvertDialogToPixels(wxSize(120, -1)).x, -1), 0,
                                  wxGenericValidator(&m_folder)),
                   1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    AddStandardButtons(this, top, wxALL);
}
