/*
 * Shows a document's page items as a tree and hands back the one confirmed with OK. The public
 * fields have to be set before OnInitDialog, which fills the tree and then selects the preset
 * name. ShowPages and AddEntry call each other to descend through the items. Each entry below the
 * root carries a pointer to its page item, and OnOkClick reads the result from there, so labels
 * need not be unique.
 */
#include "site/SelectPageDlg.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "document/ZelvanTreeItemData.h"
#include "site/SiteTreeImages.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSelectPageDlg, CZelvanDialog);

CSelectPageDlg::CSelectPageDlg()
    : m_Document(nullptr)
    , m_AllowFolders(false)
    , m_ShowFiles(false)
    , m_ExcludeItem(nullptr)
    , m_SelectedItem(nullptr)
    , m_SiteTree(nullptr)
{
}

CSelectPageDlg::CSelectPageDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
    : CSelectPageDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CSelectPageDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inner, 1, wxEXPAND | wxALL, 5);
    m_SiteTree = new wxTreeCtrl(this, SiteTreeId, wxDefaultPosition, wxSize(300, 300),
                                wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_FULL_ROW_HIGHLIGHT | wxBORDER_SIMPLE |
                                    wxTR_SINGLE);
    // AssignImageList passes ownership to the tree, which deletes the list with itself.
    m_SiteTree->AssignImageList(CreateSiteTreeImages(5));
    inner->Add(m_SiteTree, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    cancel->SetDefault();
    SetSizer(sizer);

    Bind(wxEVT_TREE_SEL_CHANGED, &CSelectPageDlg::OnSiteTreeSelChanged, this, SiteTreeId);
    Bind(wxEVT_BUTTON, &CSelectPageDlg::OnOkClick, this, wxID_OK);
}

void CSelectPageDlg::OnInitDialog()
{
    // Emptying the tree first lets the dialog be initialised again without leaving the earlier
    // entries behind.
    m_SiteTree->DeleteAllItems();
    wxTreeItemId root = m_SiteTree->AddRoot("Web Site", SiteImageSite, SiteImageSite);
    if (m_Document)
    {
        ShowPages(nullptr, root);
        m_SiteTree->Expand(root);
    }
    if (!m_PageName.empty() && m_PageName != _("Select a page"))
    {
        // The search begins at the root, so it has to follow ShowPages; before that there is only
        // the root to find.
        const wxTreeItemId preset = FindItem(m_PageName);
        if (preset.IsOk())
            m_SiteTree->SelectItem(preset);
    }
}

void CSelectPageDlg::AddEntry(CZelvanPageItem* item, wxTreeItemId& parent)
{
    // A hidden file is left out together with anything below it, since the descent happens only
    // after this test.
    if (item->IsFile && !m_ShowFiles)
        return;
    const int image = item->IsFile ? SiteImageFile : item->IsFolder ? SiteImageFolder : SiteImagePage;
    // The tree owns the data object and deletes it with the entry; the page item it points to
    // still belongs to the document.
    wxTreeItemId entry = m_SiteTree->AppendItem(parent, item->Name, image, image, new CZelvanTreeItemData(item));
    ShowPages(item, entry);
}

void CSelectPageDlg::ShowPages(CZelvanPageItem* item, wxTreeItemId& parent)
{
    if (!item && !m_Document)
        return;
    for (CZelvanPageItem* child : item ? item->Items : m_Document->PageItems)
        AddEntry(child, parent);
}

// Walks the tree without recursion. For a root with A and B, where A holds A1, the order is root,
// A, A1, B: A1 has neither child nor sibling, so the walk climbs to A and goes on to its sibling
// B. After B it climbs to the root and ends with an invalid id.
wxTreeItemId CSelectPageDlg::FindItem(wxString& name)
{
    if (name.empty())
        return wxTreeItemId();
    const wxTreeItemId root = m_SiteTree->GetRootItem();
    wxTreeItemId item = root;
    while (item.IsOk())
    {
        if (m_SiteTree->GetItemText(item).CmpNoCase(name) == 0)
            return item;
        wxTreeItemIdValue cookie;
        const wxTreeItemId child = m_SiteTree->GetFirstChild(item, cookie);
        if (child.IsOk())
        {
            item = child;
            continue;
        }
        // Climb until an entry has a next sibling; past the root ends it.
        while (item.IsOk() && item != root)
        {
            // This only looks ahead; the step to the sibling is taken after the loop.
            const wxTreeItemId next = m_SiteTree->GetNextSibling(item);
            if (next.IsOk())
                break;
            item = m_SiteTree->GetItemParent(item);
        }
        item = item.IsOk() && item != root ? m_SiteTree->GetNextSibling(item) : wxTreeItemId();
    }
    return wxTreeItemId();
}

void CSelectPageDlg::OnSiteTreeSelChanged(wxTreeEvent& event)
{
    event.Skip();
}

void CSelectPageDlg::OnOkClick(wxCommandEvent& event)
{
    const wxTreeItemId id = m_SiteTree->GetSelection();
    if (!id.IsOk() || id == m_SiteTree->GetRootItem())
        return;
    auto* data = dynamic_cast<CZelvanTreeItemData*>(m_SiteTree->GetItemData(id));
    m_SelectedItem = data ? data->PageItem : nullptr;
    if (!m_SelectedItem || (m_SelectedItem->IsFolder && !m_AllowFolders))
        return;
    // A null m_ExcludeItem excludes nothing, because m_SelectedItem is known to be non-null here.
    if (m_SelectedItem == m_ExcludeItem)
    {
        wxMessageBox(_("This page can not be selected!"), wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
        m_SelectedItem = nullptr;
        return;
    }
    // Only this path lets the toolkit end the dialog; the returns above leave it open.
    event.Skip();
}
