/*
 * Edits the site-map settings on copies: the tree's entries carry the frequency and priority of
 * their pages, and the pages themselves change only when OnOK walks the tree. m_Document has to be
 * set before OnInitDialog, which otherwise shows a bare root. From then on the selected entry
 * drives the two lists: OnSiteTreeSelChanged loads its copy into the members and, through the
 * validators, into the controls, and the list handlers store a choice straight back into that
 * copy. The checkbox and the URL concern the whole site and have members of their own.
 */
#include "site/SiteMapDlg.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/DialogFunctions.h"
#include "site/SiteMapItemData.h"
#include "site/SiteTreeImages.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSiteMapDlg, CZelvanDialog);

namespace
{
// Gives null both for an invalid id and for an entry without this data, such as the root, so
// callers need a single test.
CSiteMapItemData* SiteMapDataOf(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    return item.IsOk() ? dynamic_cast<CSiteMapItemData*>(tree->GetItemData(item)) : nullptr;
}
} // namespace

CSiteMapDlg::CSiteMapDlg()
    : m_Document(nullptr)
    , m_GenerateSitemap(false)
    , m_ChangeFrequency(0)
    , m_Priority(0)
    , m_SiteTree(nullptr)
    , m_PriorityList(nullptr)
    , m_FrequencyList(nullptr)
    , m_DateLabel(nullptr)
{
}

CSiteMapDlg::CSiteMapDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
    : CSiteMapDlg()
{
    // The delegated constructor has already set the pointers to null, so whatever Create assigns
    // to them is kept.
    Create(parent, id, caption, pos, size, style);
}

// Validators tie the checkbox, the URL field and both lists to members, so one
// TransferDataToWindow or TransferDataFromWindow call moves all four together.
void CSiteMapDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    row1->Add(new wxCheckBox(this, EnableId,
                             _("Generate Sitemap when the site is published (sitemap.xml will be placed in the root)"),
                             wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_GenerateSitemap)),
              0, cell, 5);
    sizer->Add(row1, 0, wxALL, 5);

    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    row2->Add(new wxStaticText(this, wxID_STATIC, _("&URL:"), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE), 0,
              cell, 5);
    row2->Add(new wxTextCtrl(this, URLId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             wxGenericValidator(&m_URL)),
              1, cell, 5);
    sizer->Add(row2, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    m_SiteTree = new wxTreeCtrl(this, SiteTreeId, wxDefaultPosition, wxSize(-1, ConvertDialogToPixels(wxSize(0, 150)).y),
                                wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_SIMPLE | wxTR_SINGLE);
    // The tree takes ownership of the image list. Five pictures reach index 4, and ShowPages needs
    // none above SiteImageFolder, which is 2.
    m_SiteTree->AssignImageList(CreateSiteTreeImages(5));
    row3->Add(m_SiteTree, 1, wxEXPAND | wxALL, 5);
    sizer->Add(row3, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);

    const wxSize labelWidth = ConvertDialogToPixels(wxSize(75, -1));
    const wxSize listSize(labelWidth.x, -1);
    // Both lists are filled in index order because validators and handlers exchange positions, not
    // texts: a page's stored number is the row selected here.
    wxArrayString frequencies;
    for (int i = 0; i < CZelvanDoc::SiteMapFrequencyCount; ++i)
        frequencies.Add(wxGetTranslation(CZelvanDoc::SiteMapFrequencyText(i)));
    wxArrayString priorities;
    for (int i = 0; i < CZelvanDoc::SiteMapPriorityCount; ++i)
        priorities.Add(CZelvanDoc::SiteMapPriorityText(i));

    auto* row4 = new wxBoxSizer(wxHORIZONTAL);
    row4->Add(new wxStaticText(this, wxID_STATIC, _("&Change frequency:"), wxDefaultPosition, listSize), 0, cell, 5);
    m_FrequencyList = new wxComboBox(this, FrequencyId, wxEmptyString, wxDefaultPosition, listSize, frequencies,
                                     wxCB_READONLY, wxGenericValidator(&m_ChangeFrequency));
    row4->Add(m_FrequencyList, 0, cell, 5);
    sizer->Add(row4, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    auto* row5 = new wxBoxSizer(wxHORIZONTAL);
    row5->Add(new wxStaticText(this, wxID_STATIC, _("&Priority:"), wxDefaultPosition, listSize), 0, cell, 5);
    m_PriorityList = new wxComboBox(this, PriorityId, wxEmptyString, wxDefaultPosition, listSize, priorities,
                                    wxCB_READONLY, wxGenericValidator(&m_Priority));
    row5->Add(m_PriorityList, 0, cell, 5);
    sizer->Add(row5, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    auto* row6 = new wxBoxSizer(wxHORIZONTAL);
    row6->Add(new wxStaticText(this, wxID_STATIC, _("Last modified:"), wxDefaultPosition, listSize), 0, cell, 5);
    m_DateLabel = new wxStaticText(this, DateId, wxEmptyString, wxDefaultPosition, listSize, wxALIGN_CENTRE);
    row6->Add(m_DateLabel, 0, cell, 5);
    sizer->Add(row6, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    AddStandardButtons(this, sizer, wxALL);
    SetSizer(sizer);

    Bind(wxEVT_CHECKBOX, &CSiteMapDlg::OnEnableSitemapClick, this, EnableId);
    Bind(wxEVT_TREE_SEL_CHANGED, &CSiteMapDlg::OnSiteTreeSelChanged, this, SiteTreeId);
    Bind(wxEVT_COMBOBOX, &CSiteMapDlg::OnFrequencySelected, this, FrequencyId);
    Bind(wxEVT_COMBOBOX, &CSiteMapDlg::OnPrioritySelected, this, PriorityId);
}

void CSiteMapDlg::OnInitDialog()
{
    m_SiteTree->DeleteAllItems();
    // The root gets no item data, which marks it as standing for no page.
    wxTreeItemId root = m_SiteTree->AddRoot(_("Web Site"), SiteImageSite, SiteImageSite);
    if (m_Document)
    {
        ShowPages(nullptr, root);
        m_SiteTree->Expand(root);
    }
    m_SiteTree->SelectItem(root);
    // The toolkit reports no change when the root was selected already.
    wxTreeEvent selected(wxEVT_TREE_SEL_CHANGED, m_SiteTree, root);
    OnSiteTreeSelChanged(selected);
}

// Works depth first: a child is appended and then serves as parent for its own children, so the
// tree keeps the order of Items. The tree deletes the item data along with the entry, but not the
// page item it points to.
void CSiteMapDlg::ShowPages(CZelvanPageItem* item, wxTreeItemId& parent)
{
    if (!item && !m_Document)
        return;
    for (CZelvanPageItem* child : item ? item->Items : m_Document->PageItems)
    {
        const int image = child->IsFolder ? SiteImageFolder : SiteImagePage;
        wxTreeItemId entry = m_SiteTree->AppendItem(
            parent, child->Name, image, image,
            new CSiteMapItemData(child, child->Page.SiteMapPriority, child->Page.SiteMapChangeFrequency));
        ShowPages(child, entry);
    }
}

// Visits the tree in preorder without recursion: first child if there is one, else the next
// sibling of the entry or of its nearest ancestor that has one. With A holding A1, followed by B,
// the order is root, A, A1, B. The root has no data and is passed over.
void CSiteMapDlg::OnOK()
{
    const wxTreeItemId root = m_SiteTree->GetRootItem();
    wxTreeItemId item = root;
    while (item.IsOk())
    {
        if (CSiteMapItemData* data = SiteMapDataOf(m_SiteTree, item))
        {
            data->m_PageItem->Page.SiteMapChangeFrequency = data->m_ChangeFrequency;
            data->m_PageItem->Page.SiteMapPriority = data->m_Priority;
        }
        wxTreeItemIdValue cookie;
        const wxTreeItemId child = m_SiteTree->GetFirstChild(item, cookie);
        if (child.IsOk())
        {
            item = child;
            continue;
        }
        // Climbs out of finished branches. From A1 it stops at A, whose sibling B comes next; from
        // B it arrives at the root, and the empty id then ends the outer loop, as it does at once
        // for a root without children.
        while (item.IsOk() && item != root && !m_SiteTree->GetNextSibling(item).IsOk())
            item = m_SiteTree->GetItemParent(item);
        item = item.IsOk() && item != root ? m_SiteTree->GetNextSibling(item) : wxTreeItemId();
    }
}

void CSiteMapDlg::OnEnableSitemapClick(wxCommandEvent& event)
{
    event.Skip();
}

void CSiteMapDlg::OnSiteTreeSelChanged(wxTreeEvent& event)
{
    bool enable = false;
    if (CSiteMapItemData* data = SiteMapDataOf(m_SiteTree, event.GetItem()))
    {
        // Must come first: TransferDataToWindow below rewrites every control with a validator, so
        // a URL or checkbox edit not yet fetched would be lost. The list values fetched here are
        // replaced by the new entry's in the next two lines.
        TransferDataFromWindow();
        m_ChangeFrequency = data->m_ChangeFrequency;
        m_Priority = data->m_Priority;
        const wxDateTime& changed = data->m_PageItem->Page.LastChanged;
        m_DateLabel->SetLabel(changed.IsValid() ? changed.Format("%Y-%m-%d") : wxString());
        TransferDataToWindow();
        // A folder has data as well, so its values are loaded, but its lists stay disabled.
        enable = !data->m_PageItem->IsFolder;
    }
    m_PriorityList->Enable(enable);
    m_FrequencyList->Enable(enable);
    // Clears the date just set for a folder, and the previous page's date when the root is
    // selected, as the branch above is skipped then.
    if (!enable)
        m_DateLabel->SetLabel(wxEmptyString);
    event.Skip();
}

// Stores the choice at once in the selected entry's copy, so it survives a change of selection and
// OnOK finds it there.
void CSiteMapDlg::OnFrequencySelected(wxCommandEvent& event)
{
    const wxTreeItemId item = m_SiteTree->GetSelection();
    if (CSiteMapItemData* data = item != m_SiteTree->GetRootItem() ? SiteMapDataOf(m_SiteTree, item) : nullptr)
        data->m_ChangeFrequency = event.GetSelection();
    event.Skip();
}

void CSiteMapDlg::OnPrioritySelected(wxCommandEvent& event)
{
    const wxTreeItemId item = m_SiteTree->GetSelection();
    if (CSiteMapItemData* data = item != m_SiteTree->GetRootItem() ? SiteMapDataOf(m_SiteTree, item) : nullptr)
        data->m_Priority = event.GetSelection();
    event.Skip();
}
