/*
 * Shows a menu bar's nested items as a tree and lets the user add, edit and remove entries there.
 * OnInitDialog copies m_items into the tree through InsertItem, the button handlers change the
 * tree alone, and OnOK reads it back through BuildMenuArray. Until OnOK runs, m_items keeps its
 * old content, so a cancelled dialog changes nothing. The tree's root is a heading without data:
 * it can take children but is neither edited, removed nor written back.
 */
#include "objects/menus/MenuBarItemsDlg.h"

#include "foundation/DialogFunctions.h"
#include "objects/menus/MenuBarAddItemDlg.h"
#include "objects/menus/MenuBarTreeItemData.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMenuBarItemsDlg, CZelvanDialog);

CMenuBarItemsDlg::CMenuBarItemsDlg()
    : m_doc(nullptr)
    , m_pageItem(nullptr)
    , m_tree(nullptr)
{
}

// Delegating first nulls the pointers before Create runs, so nothing that Create sets is
// overwritten.
CMenuBarItemsDlg::CMenuBarItemsDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
    : CMenuBarItemsDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CMenuBarItemsDlg::CreateControls()
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(row, 1, wxEXPAND | wxALL, 5);

    // Single selection is what the handlers count on, as they ask for one entry with GetSelection.
    m_tree = new wxTreeCtrl(this, 11027, wxDefaultPosition, ConvertDialogToPixels(wxSize(250, 200)),
                            wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_FULL_ROW_HIGHLIGHT | wxTR_SINGLE
                                | wxBORDER_SIMPLE);
    row->Add(m_tree, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALL, 5);
    // Button events travel up to the dialog, so each handler is bound here by its button's id.
    const auto addButton = [&](int id, const wxString& label, void (CMenuBarItemsDlg::*handler)(wxCommandEvent&)) {
        auto* button = new wxButton(this, id, label);
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 5);
        Bind(wxEVT_BUTTON, handler, this, id);
    };
    addButton(11151, _("&Add..."), &CMenuBarItemsDlg::OnAddClick);
    addButton(11000, _("&Edit..."), &CMenuBarItemsDlg::OnEditClick);
    addButton(11152, _("&Remove"), &CMenuBarItemsDlg::OnRemoveClick);

    AddStandardButtons(this, mainSizer, wxLEFT | wxRIGHT | wxBOTTOM);
}

void CMenuBarItemsDlg::OnInitDialog()
{
    m_tree->DeleteAllItems();
    m_root = m_tree->AddRoot(_("Menu Bar Items"));
    for (const CMenuBarItem& item : m_items)
        InsertItem(m_root, item);
    m_tree->Expand(m_root);
}

void CMenuBarItemsDlg::InsertItem(const wxTreeItemId& parent, const CMenuBarItem& item)
{
    const wxTreeItemId entry =
        m_tree->AppendItem(parent, item.Label, -1, -1,
                           new CMenuBarTreeItemData(item.Label, item.Text, item.URL, item.Target));
    for (const CMenuBarItem& child : item.Items)
        InsertItem(entry, child);
    // Expanding waits until the recursion has put the children in.
    if (m_tree->ItemHasChildren(entry))
        m_tree->Expand(entry);
}

void CMenuBarItemsDlg::OnOK()
{
    // BuildMenuArray only appends, so the old items must go first.
    m_items.Empty();
    BuildMenuArray(m_root, m_items);
}

void CMenuBarItemsDlg::BuildMenuArray(const wxTreeItemId& parent, CArrayMenuBarItem& items)
{
    // The cookie holds the place in one parent's list of children; each level of the recursion has
    // its own.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(parent, cookie); child.IsOk();
         child = m_tree->GetNextChild(parent, cookie))
    {
        CMenuBarItem item;
        if (auto* data = static_cast<CMenuBarTreeItemData*>(m_tree->GetItemData(child)))
        {
            item.Label = data->Label;
            item.Text = data->Text;
            item.URL = data->Link;
            item.Target = data->Target;
        }
        // The sub items are gathered before the item is added, so it goes in with its whole
        // branch.
        BuildMenuArray(child, item.Items);
        items.Add(item);
    }
}

bool CMenuBarItemsDlg::FindName(const wxString& name, const wxTreeItemId& parent)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(parent, cookie); child.IsOk();
         child = m_tree->GetNextChild(parent, cookie))
    {
        // The parent's own text is not compared, so a search from the root leaves its heading out.
        if (m_tree->GetItemText(child).CmpNoCase(name) == 0 || FindName(name, child))
            return true;
    }
    return false;
}

wxString CMenuBarItemsDlg::GetUniqueMenuName()
{
    // With Item1, item2 and Item4 anywhere in the tree the result is Item3. A tree of k entries
    // rules out at most k numbers, so the loop ends.
    for (int n = 1;; ++n)
    {
        const wxString name = wxString::Format("Item%d", n);
        if (!FindName(name, m_root))
            return name;
    }
}

void CMenuBarItemsDlg::OnAddClick(wxCommandEvent&)
{
    wxTreeItemId parent = m_tree->GetSelection();
    if (!parent.IsOk())
        parent = m_root;
    CMenuBarAddItemDlg dialog(this, 10022, _("Add Menu Item"));
    dialog.m_doc = m_doc;
    dialog.m_pageItem = m_pageItem;
    dialog.m_text = GetUniqueMenuName();
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.OnOK();
    const wxTreeItemId entry = m_tree->AppendItem(
        parent, dialog.m_text, -1, -1,
        new CMenuBarTreeItemData(dialog.m_text, dialog.m_text, dialog.m_url, dialog.m_target));
    m_tree->SelectItem(entry);
    m_tree->Expand(parent);
}

void CMenuBarItemsDlg::OnEditClick(wxCommandEvent&)
{
    const wxTreeItemId selected = m_tree->GetSelection();
    if (!selected.IsOk() || selected == m_root)
        return;
    auto* data = static_cast<CMenuBarTreeItemData*>(m_tree->GetItemData(selected));
    if (!data)
        return;
    CMenuBarAddItemDlg dialog(this, 10022, _("Add Menu Item"));
    dialog.SetTitle(_("Edit Item"));
    dialog.m_doc = m_doc;
    dialog.m_pageItem = m_pageItem;
    dialog.m_text = data->Label;
    dialog.m_url = data->Link;
    dialog.m_target = data->Target;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.OnOK();
    // The shown text and the data are separate: FindName reads the first, BuildMenuArray the
    // second, so both are set.
    m_tree->SetItemText(selected, dialog.m_text);
    data->Label = dialog.m_text;
    data->Text = dialog.m_text;
    data->Link = dialog.m_url;
    data->Target = dialog.m_target;
}

void CMenuBarItemsDlg::OnRemoveClick(wxCommandEvent&)
{
    const wxTreeItemId selected = m_tree->GetSelection();
    if (!selected.IsOk() || selected == m_root)
        return;
    // The parent is read first because Delete makes the selected id invalid.
    const wxTreeItemId parent = m_tree->GetItemParent(selected);
    m_tree->Delete(selected);
    if (parent.IsOk())
        m_tree->SelectItem(parent);
}
