#include "site/SiteManagerDlg.h"

#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

CSiteManagerDlg::CSiteManagerDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_pTree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                             wxTR_HAS_BUTTONS | wxTR_SINGLE | wxTR_EDIT_LABELS | wxBORDER_SIMPLE,
                             wxDefaultValidator, "treeCtrl");
    auto* pictures = new wxImageList(16, 16, true, 6);
    for (const char* art : {wxART_HARDDISK, wxART_NORMAL_FILE, wxART_FOLDER, wxART_MISSING_IMAGE,
                               wxART_EXECUTABLE_FILE, wxART_FOLDER_OPEN})
        pictures->Add(wxArtProvider::GetBitmap(art, wxART_OTHER, wxSize(16, 16)));
    m_pTree->AssignImageList(pictures);
    sizer->Add(m_pTree, 1, wxEXPAND | wxALL, 3);
}
