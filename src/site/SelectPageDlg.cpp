#include "site/SelectPageDlg.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "document/ZelvanTreeItemData.h"
#include "foundation/DialogFunctions.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

CSelectPageDlg::CSelectPageDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
    : m_pDocument(nullptr)
    , m_bAllowFolders(false)
    , m_bShowFiles(false)
    , m_pExcludePageItem(nullptr)
    , m_pPageItem(nullptr)
    , m_pTree(nullptr)
{
    Create(parent, id, caption, pos, size, style);
}

void CSelectPageDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_pTree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(300, 300),
                             wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
    sizer->Add(m_pTree, 1, wxALL | wxEXPAND, 5);
    AddStandardButtons(this, sizer, 0);
    SetSizer(sizer);
    Bind(wxEVT_BUTTON, &CSelectPageDlg::OnOK, this, wxID_OK);
}

void CSelectPageDlg::OnInitDialog()
{
    m_pTree->DeleteAllItems();
    const wxTreeItemId root = m_pTree->AddRoot(_("Web Site"));
    if (m_pDocument)
        AddItems(root, m_pDocument->PageItems);
    m_pTree->Expand(root);
}

void CSelectPageDlg::AddItems(const wxTreeItemId& parent, const std::vector<CZelvanPageItem*>& items)
{
    for (CZelvanPageItem* item : items)
    {
        if (item->IsFile && !m_bShowFiles)
            continue;
        const wxTreeItemId id = m_pTree->AppendItem(parent, item->GetDisplayName(), -1, -1,
                                                    new CZelvanTreeItemData(item));
        if (!m_strPageName.empty() && item->Name.CmpNoCase(m_strPageName) == 0)
        {
            m_pTree->EnsureVisible(id);
            m_pTree->SelectItem(id);
        }
        AddItems(id, item->Items);
    }
}

void CSelectPageDlg::OnOK(wxCommandEvent& /*event*/)
{
    const wxTreeItemId id = m_pTree->GetSelection();
    auto* data = id.IsOk() ? dynamic_cast<CZelvanTreeItemData*>(m_pTree->GetItemData(id)) : nullptr;
    CZelvanPageItem* item = data ? data->PageItem : nullptr;
    if (!item || (item->IsFolder && !m_bAllowFolders))
        return;
    if (item == m_pExcludePageItem)
    {
        wxMessageBox(_("This page can not be selected!"), GetTitle(), wxOK | wxICON_WARNING, this);
        return;
    }
    m_pPageItem = item;
    EndModal(wxID_OK);
}
