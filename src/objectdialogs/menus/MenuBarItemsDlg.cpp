/*
 * Puts buttons and drag and drop on top of the tree handling inherited from the base class.
 * Handlers find the selected entry, let the base move, edit or remove it, and then refresh the
 * four move buttons, whose state depends on the entry's neighbours and parent. A move creates a
 * new entry and deletes the old one, so handlers continue with the id that the move returns.
 */
#include "objectdialogs/menus/MenuBarItemsDlg.h"

#include "foundation/BitmapFunctions.h"
#include "foundation/DialogFunctions.h"
#include "dialogs/ToolboxIcons.h"
#include "objects/menus/MenuBarTreeItemData.h"
#include "objects/menus/WebMenuBar.h"
#include "dialogs/wxZelvanArtProviderIcons.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMenuBarItemsDlg, CMenuTreeDlg);

CMenuBarItemsDlg::CMenuBarItemsDlg() = default;

CMenuBarItemsDlg::CMenuBarItemsDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CMenuBarItemsDlg::CreateControls()
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(row, 1, wxEXPAND | wxALL, 5);

    // The order of the two pictures matters: the first gets index 0, used by the root, and the
    // second index 1, used by the items.
    CreateTree(row,
               wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_FULL_ROW_HIGHLIGHT | wxTR_SINGLE | wxBORDER_SIMPLE,
               LoadFromResource(toolbox_menubar_png, sizeof(toolbox_menubar_png)),
               LoadFromResource(item_png, sizeof(item_png)));

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALL, 5);
    AddTreeButton(buttons, 11151, _("&Add..."));
    AddTreeButton(buttons, 11108, _("&Add Split..."));
    AddTreeButton(buttons, 11000, _("&Edit..."));
    AddTreeButton(buttons, 11152, _("&Remove"));
    // Only the move buttons are kept in members, as they are the ones enabled and disabled. The
    // others stay enabled, so their handlers must cope with nothing being selected.
    m_moveUp = AddTreeButton(buttons, 11153, _("Move &Up"));
    m_moveDown = AddTreeButton(buttons, 11154, _("Move &Down"));
    m_moveLeft = AddTreeButton(buttons, 11155, _("Move &Left"));
    m_moveRight = AddTreeButton(buttons, 11156, _("Move &Right"));
    buttons->Add(5, 5, 0, wxALL, 5);

    Bind(wxEVT_BUTTON, &CMenuBarItemsDlg::OnAddClick, this, 11151);
    Bind(wxEVT_BUTTON, &CMenuBarItemsDlg::OnAddSplitClick, this, 11108);
    Bind(wxEVT_BUTTON, &CMenuBarItemsDlg::OnEditClick, this, 11000);
    Bind(wxEVT_BUTTON, &CMenuBarItemsDlg::OnRemoveClick, this, 11152);
    Bind(wxEVT_BUTTON, &CMenuBarItemsDlg::OnMoveUpClick, this, 11153);
    Bind(wxEVT_BUTTON, &CMenuBarItemsDlg::OnMoveDownClick, this, 11154);
    Bind(wxEVT_BUTTON, &CMenuBarItemsDlg::OnMoveLeftClick, this, 11155);
    Bind(wxEVT_BUTTON, &CMenuBarItemsDlg::OnMoveRightClick, this, 11156);
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &CMenuBarItemsDlg::OnItemsSelChanged, this);
    m_tree->Bind(wxEVT_TREE_BEGIN_DRAG, &CMenuBarItemsDlg::OnBeginDrag, this);
    m_tree->Bind(wxEVT_TREE_END_DRAG, &CMenuBarItemsDlg::OnEndDrag, this);

    AddStandardButtons(this, mainSizer, wxLEFT | wxRIGHT | wxBOTTOM);
    // The tree is still empty here, so this starts all four move buttons disabled.
    UpdateButtonState();
}

void CMenuBarItemsDlg::OnInitDialog()
{
    FillTree(_("Menu Bar Items"));
    UpdateButtonState();
}

// The caller hands the new object to the tree, which deletes it together with its entry.
CMenuBarTreeItemData* CMenuBarItemsDlg::NewItemData(const CMenuBarItem& item) const
{
    return new CMenuBarTreeItemData(item);
}

int CMenuBarItemsDlg::ItemImage(const CMenuBarItem&) const
{
    return 1;
}

// The buttons are created together, so testing one pointer covers all four. With A and B directly
// below the root, selecting A enables only Down, while selecting B enables Up and Right. Left
// needs a parent other than the root, since nothing can stand beside the root; Right needs a
// previous sibling to become the new parent.
void CMenuBarItemsDlg::UpdateButtonState()
{
    if (!m_moveUp)
        return;
    const wxTreeItemId selected = GetSelectedEntry();
    const bool some = selected.IsOk();
    m_moveUp->Enable(some && m_tree->GetPrevSibling(selected).IsOk());
    m_moveDown->Enable(some && m_tree->GetNextSibling(selected).IsOk());
    m_moveLeft->Enable(some && m_tree->GetItemParent(selected) != m_root);
    m_moveRight->Enable(some && m_tree->GetPrevSibling(selected).IsOk());
}

void CMenuBarItemsDlg::OnItemsSelChanged(wxTreeEvent& event)
{
    UpdateButtonState();
    event.Skip();
}

// The tree takes ownership of data. The new entry becomes the selection, so another Add straight
// afterwards goes below it.
void CMenuBarItemsDlg::AppendEntry(const wxString& caption, CMenuBarTreeItemData* data)
{
    wxTreeItemId parent = GetSelected();
    if (!parent.IsOk())
        parent = m_root;
    const wxTreeItemId entry = m_tree->AppendItem(parent, caption, 1, 1, data);
    m_tree->SelectItem(entry);
    m_tree->Expand(parent);
}

void CMenuBarItemsDlg::OnAddClick(wxCommandEvent&)
{
    wxString text;
    wxString url;
    wxString target;
    // The record is created only after OK, so Cancel leaves nothing to free. The text is passed
    // twice because label and text start out equal, as EditEntryLink also keeps them.
    if (AskNewItem(text, url, target))
        AppendEntry(text, new CMenuBarTreeItemData(text, text, url, target));
}

void CMenuBarItemsDlg::OnAddSplitClick(wxCommandEvent&)
{
    const wxString& line = CWebMenuBar::SeparatorLabel;
    AppendEntry(line, new CMenuBarTreeItemData(line, wxString(), wxString(), wxString()));
}

void CMenuBarItemsDlg::OnEditClick(wxCommandEvent&)
{
    // With nothing or only the root selected the id is invalid, and EditEntryLink returns without
    // opening a dialog.
    EditEntryLink(GetSelectedEntry());
}

void CMenuBarItemsDlg::OnRemoveClick(wxCommandEvent&)
{
    RemoveSelectedEntry();
    UpdateButtonState();
}

void CMenuBarItemsDlg::OnMoveUpClick(wxCommandEvent&)
{
    MoveSelectedEntry(true);
    UpdateButtonState();
}

void CMenuBarItemsDlg::OnMoveDownClick(wxCommandEvent&)
{
    MoveSelectedEntry(false);
    UpdateButtonState();
}

// With B and C below A, moving B out places it right after A on A's level; C stays below A.
void CMenuBarItemsDlg::OnMoveLeftClick(wxCommandEvent&)
{
    const wxTreeItemId selected = GetSelectedEntry();
    if (!selected.IsOk())
        return;
    const wxTreeItemId parent = m_tree->GetItemParent(selected);
    // An entry directly below the root is already at the outermost level.
    if (parent == m_root)
        return;
    const wxTreeItemId moved = MoveTreeBranch(selected, m_tree->GetItemParent(parent), parent, false, false);
    if (moved.IsOk())
        m_tree->SelectItem(moved);
    UpdateButtonState();
}

// With A followed by B, moving B in makes it the last child of A, after the children A already
// has.
void CMenuBarItemsDlg::OnMoveRightClick(wxCommandEvent&)
{
    const wxTreeItemId selected = GetSelectedEntry();
    if (!selected.IsOk())
        return;
    const wxTreeItemId previous = m_tree->GetPrevSibling(selected);
    if (!previous.IsOk())
        return;
    const wxTreeItemId moved = MoveTreeBranch(selected, previous, wxTreeItemId(), false, true);
    if (moved.IsOk())
        m_tree->SelectItem(moved);
    UpdateButtonState();
}

void CMenuBarItemsDlg::OnBeginDrag(wxTreeEvent& event)
{
    if (!event.GetItem().IsOk() || event.GetItem() == m_root)
        return;
    m_dragged = event.GetItem();
    m_dragging = true;
    m_dropTarget = wxTreeItemId();
    // wxWidgets vetoes a tree drag unless the handler allows it, so the early return above is
    // enough to refuse dragging the root.
    event.Allow();
}

void CMenuBarItemsDlg::OnEndDrag(wxTreeEvent& event)
{
    if (!m_dragging)
        return;
    m_dropTarget = event.GetItem();
    // Reset before the checks below, so a drop on empty space or on the entry itself also ends the
    // drag.
    m_dragging = false;
    if (!m_dropTarget.IsOk() || m_dropTarget == m_dragged)
        return;
    // A drop inside the dragged branch is refused by MoveTreeBranch and changes nothing. A drop on
    // the current parent moves the entry to the end of its children.
    const wxTreeItemId moved = MoveTreeBranch(m_dragged, m_dropTarget, wxTreeItemId(), true, true);
    if (moved.IsOk())
        m_tree->SelectItem(moved);
    UpdateButtonState();
}
