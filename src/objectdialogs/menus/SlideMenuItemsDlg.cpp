/*
 * Edits a slide menu as a tree of two levels, headers under the root and items under headers. A
 * header is told from an item by its link, which equals CWebSlideMenu::HeaderURL; its target and
 * extra texts then carry the start state and the collapse setting. The base class fills the tree
 * through NewItemData and ItemImage, the button handlers change the entries and their data, and
 * m_items follows only when the base class's OnOK rebuilds it.
 */
#include "objectdialogs/menus/SlideMenuItemsDlg.h"

#include "dialogs/wxZelvanArtProviderIcons.h"
#include "foundation/BitmapFunctions.h"
#include "foundation/DialogFunctions.h"
#include "objectdialogs/menus/SlideMenuAddHeaderDlg.h"
#include "objects/menus/SlideMenuTreeItemData.h"
#include "objects/menus/WebSlideMenu.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSlideMenuItemsDlg, CMenuTreeDlg);

CSlideMenuItemsDlg::CSlideMenuItemsDlg()
{
    // The tree has no expand buttons, so a header left folded after a move would hide its items
    // with nothing beside it to unfold them.
    m_expandMoved = true;
}

CSlideMenuItemsDlg::CSlideMenuItemsDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
    : CSlideMenuItemsDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CSlideMenuItemsDlg::CreateControls()
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(row, 1, wxEXPAND | wxALL, 5);

    // The order of the bitmaps fixes the image numbers: folder is 0 and item 1, as ItemImage and
    // the AppendItem calls below use them.
    CreateTree(row, wxTR_NO_BUTTONS | wxTR_SINGLE,
               LoadFromResource(folder_png, sizeof(folder_png)), LoadFromResource(item_png, sizeof(item_png)));

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALL, 5);
    AddTreeButton(buttons, 11148, _("&Add Header"));
    AddTreeButton(buttons, 11147, _("&Add Item"));
    AddTreeButton(buttons, 11000, _("&Edit"));
    AddTreeButton(buttons, 11152, _("&Remove"));
    AddTreeButton(buttons, 11153, _("Move &Up"));
    AddTreeButton(buttons, 11154, _("Move &Down"));
    buttons->Add(5, 5, 0, wxALL, 5);

    Bind(wxEVT_BUTTON, &CSlideMenuItemsDlg::OnAddHeaderClick, this, 11148);
    Bind(wxEVT_BUTTON, &CSlideMenuItemsDlg::OnAddItemClick, this, 11147);
    Bind(wxEVT_BUTTON, &CSlideMenuItemsDlg::OnEditClick, this, 11000);
    Bind(wxEVT_BUTTON, &CSlideMenuItemsDlg::OnRemoveClick, this, 11152);
    Bind(wxEVT_BUTTON, &CSlideMenuItemsDlg::OnMoveUpClick, this, 11153);
    Bind(wxEVT_BUTTON, &CSlideMenuItemsDlg::OnMoveDownClick, this, 11154);

    AddStandardButtons(this, mainSizer, wxLEFT | wxRIGHT | wxBOTTOM);
}

void CSlideMenuItemsDlg::OnInitDialog()
{
    FillTree(_("Slide Menu Items"));
}

CMenuBarTreeItemData* CSlideMenuItemsDlg::NewItemData(const CMenuBarItem& item) const
{
    return new CSlideMenuTreeItemData(item);
}

int CSlideMenuItemsDlg::ItemImage(const CMenuBarItem& item) const
{
    return item.URL == CWebSlideMenu::HeaderURL ? 0 : 1;
}

bool CSlideMenuItemsDlg::IsHeader(const wxTreeItemId& entry) const
{
    const CMenuBarTreeItemData* data = GetData(entry);
    return data && data->Link == CWebSlideMenu::HeaderURL;
}

bool CSlideMenuItemsDlg::AcceptsParent(const wxTreeItemId& item, const wxTreeItemId& newParent) const
{
    // The root has no item data, so IsHeader is false for it and an item can't be moved there. A
    // header fits only there, which keeps the tree at two levels.
    return IsHeader(item) ? newParent == m_root : IsHeader(newParent);
}

bool CSlideMenuItemsDlg::RunHeaderDialog(const wxString& title, wxString& text, wxString& target, wxString& extra)
{
    CSlideMenuAddHeaderDlg dialog(this, 10127, _("Add Header"));
    if (!title.empty())
        dialog.SetTitle(title);
    dialog.m_text = text;
    // Only "1" shows a header expanded.
    dialog.m_initialState = target == "1" ? 1 : 0;
    dialog.m_disableCollapse = extra == "1";
    dialog.Centre(wxBOTH);
    // Cancel leaves all three texts alone, which lets OnEditClick pass the entry's own fields.
    // After OK, target and extra are "0" or "1" whatever they held before: a target of "2" opens
    // as collapsed and, if left so, comes back as "0".
    if (dialog.ShowModal() != wxID_OK)
        return false;
    text = dialog.m_text;
    target = dialog.m_initialState != 0 ? "1" : "0";
    extra = dialog.m_disableCollapse ? "1" : "0";
    return true;
}

void CSlideMenuItemsDlg::OnAddHeaderClick(wxCommandEvent&)
{
    wxString text;
    wxString target = "1";
    wxString extra = "0";
    if (!RunHeaderDialog(wxString(), text, target, extra))
        return;
    const wxTreeItemId header = m_tree->AppendItem(
        m_root, text, 0, 0, new CSlideMenuTreeItemData(text, wxString(), CWebSlideMenu::HeaderURL, target, extra));
    m_tree->SelectItem(header);
}

void CSlideMenuItemsDlg::OnAddItemClick(wxCommandEvent&)
{
    wxString text;
    wxString url;
    wxString target;
    // Asked before a header is looked for or made, so Cancel leaves no empty header behind.
    if (!AskNewItem(text, url, target))
        return;

    wxTreeItemId header;
    const wxTreeItemId selected = GetSelected();
    // An entry directly under the root is a header itself; any other is an item, whose parent is
    // the header. A selected root passes both branches and leaves header invalid, so a new header
    // is made even when others exist.
    if (selected.IsOk() && selected != m_root)
        header = m_tree->GetItemParent(selected) == m_root ? selected : m_tree->GetItemParent(selected);
    else if (!selected.IsOk())
    {
        wxTreeItemIdValue cookie;
        header = m_tree->GetFirstChild(m_root, cookie);
    }
    if (!header.IsOk())
    {
        const wxString caption = _("New Header");
        header = m_tree->AppendItem(m_root, caption, 0, 0,
                                    new CSlideMenuTreeItemData(caption, wxString(), CWebSlideMenu::HeaderURL, "1", "0"));
    }
    const wxTreeItemId item =
        m_tree->AppendItem(header, text, 1, 1, new CSlideMenuTreeItemData(text, text, url, target, wxString()));
    m_tree->SelectItem(item);
    // Expanded only after the append, since a header without children has nothing to open.
    m_tree->Expand(header);
}

void CSlideMenuItemsDlg::OnEditClick(wxCommandEvent&)
{
    const wxTreeItemId selected = GetSelectedEntry();
    auto* data = static_cast<CSlideMenuTreeItemData*>(GetData(selected));
    if (!data)
        return;
    if (!data->IsHeader())
    {
        EditEntryLink(selected);
        return;
    }
    wxString text = data->Label;
    // Target and Extra are changed in place, while the text goes through a copy because the
    // caption and Label must change together.
    if (!RunHeaderDialog(_("Edit Header"), text, data->Target, data->Extra))
        return;
    m_tree->SetItemText(selected, text);
    data->Label = text;
}

void CSlideMenuItemsDlg::OnRemoveClick(wxCommandEvent&)
{
    // Removing a header takes its items with it.
    RemoveSelectedEntry();
}

void CSlideMenuItemsDlg::OnMoveUpClick(wxCommandEvent&)
{
    MoveSelectedEntry(true);
}

void CSlideMenuItemsDlg::OnMoveDownClick(wxCommandEvent&)
{
    MoveSelectedEntry(false);
}
