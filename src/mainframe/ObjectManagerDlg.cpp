/*
 * Mirrors the objects of the page on the canvas as a tree and carries the user's choices in that
 * tree back to the view. Refresh rebuilds the tree from the active view, and each entry below the
 * root keeps a plain pointer to its object. Such a pointer can outlive its object, so selection
 * and commands first look it up in the page's current list. The m_bSelecting flag marks selection
 * changes the panel makes itself, so that the tree and the view don't answer each other in a loop.
 */
#include "mainframe/ObjectManagerDlg.h"

#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "foundation/BitmapFunctions.h"
#include "dialogs/CommandIds.h"
#include "mainframe/MainFrame.h"
#include "mainframe/wxAuiZelvanToolBar.h"
#include "dialogs/ToolboxIcons.h"
#include "objects/forms/WebForm.h"

#include <algorithm>

// The class registration creates instances through the default constructor, which makes no window;
// Create must follow before the panel is used.
wxIMPLEMENT_DYNAMIC_CLASS(CObjectManagerDlg, wxPanel);

// The update range works only if Move to Front has the lowest and Move Back the highest of the
// four stacking ids. Toolbar and context menu raise the same ids, so one set of handlers serves
// both.
wxBEGIN_EVENT_TABLE(CObjectManagerDlg, wxPanel)
    EVT_MENU(wxID_DELETE, CObjectManagerDlg::OnDelete)
    EVT_MENU(ID_ALIGN_MOVE_FORWARD, CObjectManagerDlg::OnMoveForward)
    EVT_MENU(ID_ALIGN_MOVE_BACK, CObjectManagerDlg::OnMoveBack)
    EVT_MENU(ID_ALIGN_MOVE_TO_FRONT, CObjectManagerDlg::OnMoveToFront)
    EVT_MENU(ID_ALIGN_MOVE_TO_BACK, CObjectManagerDlg::OnMoveToBack)
    EVT_MENU(ID_OBJECT_SHOW_HIDE, CObjectManagerDlg::OnShowHide)
    EVT_UPDATE_UI(wxID_DELETE, CObjectManagerDlg::OnUpdateDelete)
    EVT_UPDATE_UI_RANGE(ID_ALIGN_MOVE_TO_FRONT, ID_ALIGN_MOVE_BACK, CObjectManagerDlg::OnUpdateDelete)
    EVT_UPDATE_UI(ID_OBJECT_SHOW_HIDE, CObjectManagerDlg::OnUpdateShowHide)
    EVT_CONTEXT_MENU(CObjectManagerDlg::OnContextMenu)
wxEND_EVENT_TABLE()

namespace
{
constexpr wxWindowID ID_OBJECT_TOOLBAR = 10004;
constexpr wxWindowID ID_OBJECT_TREE = 10005;
const wxColour HiddenText(192, 192, 192);

// The view shown on the main window's canvas, or null.
CZelvanView* ActiveView()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetActiveZelvanView() : nullptr;
}

// Compares pointers only and never reads through object, so it can be asked about an entry whose
// object has already been deleted.
bool OnPage(CZelvanPageItem* item, CZelvanObject* object)
{
    if (!item)
        return false;
    const auto& objects = item->Page.Objects;
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

// The pane's document, else the shown view's.
CZelvanDoc* DocumentOf(CZelvanDoc* doc)
{
    if (doc)
        return doc;
    // The cast gives null when the view has no document or one of another class, so callers must
    // test the result.
    CZelvanView* view = ActiveView();
    return view ? wxDynamicCast(view->GetDocument(), CZelvanDoc) : nullptr;
}

// Takes the object off the page and deletes it; a form's members go first
// the same way. Taken off before its members are looked at, so a form that
// a damaged file makes list itself through another is entered once.
void DeleteFromPage(CZelvanDoc* doc, CZelvanPageItem* item, CZelvanObject* object)
{
    if (!doc->Remove(item, object))
        return;
    if (auto* form = wxDynamicCast(object, CWebForm))
    {
        // A copy, because deleting members may change the form's own list while the loop runs.
        const wxArrayInt members = form->MemberIds;
        for (const int id : members)
            if (CZelvanObject* member = doc->GetObjectFromID(item, id))
                DeleteFromPage(doc, item, member);
    }
    // Comes last; the object is gone afterwards, and callers must not use their pointer again.
    object->Remove(item);
}
} // namespace

CObjectManagerDlg::CObjectManagerDlg()
    : m_pDoc(nullptr)
    , m_bSelecting(false)
    , m_pToolBar(nullptr)
    , m_pTree(nullptr)
{
}

// Delegating first sets the control pointers to null before Create builds the window and fills
// them in.
CObjectManagerDlg::CObjectManagerDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style)
    : CObjectManagerDlg()
{
    Create(parent, id, pos, size, style);
}

bool CObjectManagerDlg::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
{
    // The window must exist before CreateControls, which makes the toolbar and the tree its
    // children.
    wxPanel::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void CObjectManagerDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The panel owns the sizer from here on and deletes it.
    SetSizer(sizer);
    m_pToolBar = new wxAuiToolBar(this, ID_OBJECT_TOOLBAR, wxDefaultPosition, wxSize(-1, 28), 0);
    m_pToolBar->SetToolBitmapSize(wxSize(16, 16));
    const auto tool = [this](int id, const char* label, const wxArtID& art) {
        AddNamedTool(m_pToolBar, id, wxGetTranslation(label),
                     wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(16, 16)));
    };
    tool(wxID_DELETE, "Delete", wxART_DELETE);
    m_pToolBar->AddSeparator();
    tool(ID_ALIGN_MOVE_FORWARD, "Move Forward", wxART_GO_UP);
    tool(ID_ALIGN_MOVE_BACK, "Move Back", wxART_GO_DOWN);
    tool(ID_ALIGN_MOVE_TO_FRONT, "Move to Front", wxART_GOTO_FIRST);
    tool(ID_ALIGN_MOVE_TO_BACK, "Move to Back", wxART_GOTO_LAST);
    // Realize has to follow the last tool added, as it works out the toolbar's layout from the
    // tools present.
    m_pToolBar->Realize();
    sizer->Add(m_pToolBar, 0, wxEXPAND | wxALL, 3);
    // Single selection is what allows the handlers to ask for the chosen entry with GetSelection.
    // The proportions below leave the toolbar at its own height and give the tree the remaining
    // space.
    m_pTree = new wxTreeCtrl(this, ID_OBJECT_TREE, wxDefaultPosition, wxSize(100, 100),
                             wxTR_HAS_BUTTONS | wxTR_FULL_ROW_HIGHLIGHT | wxBORDER_SIMPLE | wxTR_SINGLE,
                             wxDefaultValidator, "treeCtrl");
    m_pTree->SetFont(*wxSMALL_FONT);
    // Assigning, unlike setting, hands the image list to the tree, which deletes it.
    m_pTree->AssignImageList(CreateObjectsImageList());
    sizer->Add(m_pTree, 1, wxEXPAND | wxALL, 3);
    m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &CObjectManagerDlg::OnSelectionChanged, this);
}

void CObjectManagerDlg::Refresh(bool)
{
    CMainFrame* frame = GetMainFrame();
    CZelvanView* view = ActiveView();
    // The order matters: a view is only found through a frame, so once view is known to be
    // non-null, frame can be used without a test of its own.
    if (!IsShown() || !view || frame->m_bClosingDocument)
        return;

    // The list highlights the canvas's first selected object; rebuilding it
    // leaves the canvas's selection as it is.
    CZelvanObject* selected =
        view->m_selection.IsEmpty() ? nullptr : static_cast<CZelvanObject*>(view->m_selection.GetFirst()->GetData());
    // Clearing the tree and highlighting an entry can raise selection events. Without the flag,
    // OnSelectionChanged would take them for the user's choice and change the canvas's selection.
    m_bSelecting = true;
    m_pTree->DeleteAllItems();
    ShowObjects(view->m_pPageItem);
    // Called directly, since SelectObject returns at once while m_bSelecting is set.
    SelectInTree(selected);
    m_bSelecting = false;
}

// Expects an empty tree, because a tree control takes only one root; Refresh clears it first.
void CObjectManagerDlg::ShowObjects(CZelvanPageItem* pItem)
{
    if (!pItem)
        return;
    // Only the last part of the path is shown: "pages/index.html" becomes "index.html".
    const wxTreeItemId root = m_pTree->AddRoot(wxFileNameFromPath(pItem->Name), 0, 0);
    // Holds back repainting while entries are added. Each Freeze needs its Thaw, so the code
    // between them must not return early.
    m_pTree->Freeze();
    for (CZelvanObject* object : pItem->Page.Objects)
    {
        // Objects inside a container are left to ShowChildObjects. If form 5 lists member 6 and
        // object 6 has ContainerID 5, the loop adds the form, and 6 is added below it rather than
        // below the root.
        if (!object || object->ContainerID != -1)
            continue;
        wxTreeItemId entry = AppendObject(root, object);
        ShowChildObjects(pItem, object, entry);
    }
    // Expanded only now, because an entry without children has nothing to expand.
    m_pTree->Expand(root);
    m_pTree->Thaw();
}

void CObjectManagerDlg::ShowChildObjects(CZelvanPageItem* pItem, CZelvanObject* pContainer, wxTreeItemId& parent)
{
    if (!pContainer || !pContainer->IsKindOf(wxCLASSINFO(CWebForm)))
        return;
    CZelvanDoc* doc = DocumentOf(m_pDoc);
    if (!doc)
        return;
    // A member may itself be a container; a damaged file can make a form
    // list itself through another form, so each container is entered once.
    static thread_local std::vector<CZelvanObject*> open;
    // The list holds the forms on the path down to this one. If form 1 lists 2 and 2 lists 1, it
    // grows to 1, 2; form 1 gets a second entry below 2, but the call for it returns here and the
    // recursion ends.
    if (std::find(open.begin(), open.end(), pContainer) != open.end())
        return;
    open.push_back(pContainer);
    const wxArrayInt members = static_cast<CWebForm*>(pContainer)->MemberIds;
    for (const int id : members)
    {
        CZelvanObject* member = doc->GetObjectFromID(pItem, id);
        // Skips ids that match no object on the page, and a form that lists itself directly.
        if (!member || member == pContainer)
            continue;
        wxTreeItemId entry = AppendObject(parent, member);
        ShowChildObjects(pItem, member, entry);
    }
    // The list outlives the call, so each push must be undone; a form left in it would show no
    // members at the next rebuild.
    open.pop_back();
    m_pTree->Expand(parent);
}

wxTreeItemId CObjectManagerDlg::AppendObject(const wxTreeItemId& parent, CZelvanObject* object)
{
    const int image = object->GetImageIndex();
    // The tree owns the item data and deletes it with the entry; the object it points to is
    // untouched. The same image serves the normal and the selected state.
    const wxTreeItemId entry = m_pTree->AppendItem(parent, object->Name, image, image,
                                                   new CZelvanObjectItemData(object));
    if (!object->IsVisible())
        m_pTree->SetItemTextColour(entry, HiddenText);
    return entry;
}

// Compares pointers without reading through pObject. An object that has two entries is found at
// the first in tree order.
wxTreeItemId CObjectManagerDlg::FindItem(wxTreeItemId parent, CZelvanObject* pObject)
{
    // Local to each call, so the recursion into a child doesn't disturb the walk at this level.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_pTree->GetFirstChild(parent, cookie); child.IsOk();
         child = m_pTree->GetNextChild(parent, cookie))
    {
        auto* data = dynamic_cast<CZelvanObjectItemData*>(m_pTree->GetItemData(child));
        if (data && data->m_pObject == pObject)
            return child;
        if (m_pTree->ItemHasChildren(child))
        {
            const wxTreeItemId found = FindItem(child, pObject);
            if (found.IsOk())
                return found;
        }
    }
    return wxTreeItemId();
}

void CObjectManagerDlg::SelectObject(CZelvanObject* pObject)
{
    // With the flag set, the change started in this panel and the tree already shows it.
    if (!IsShown() || m_bSelecting)
        return;
    SelectInTree(pObject);
}

void CObjectManagerDlg::SelectInTree(CZelvanObject* object)
{
    const wxTreeItemId root = m_pTree->GetRootItem();
    if (!root.IsOk())
        return;
    const wxTreeItemId target = object ? FindItem(root, object) : root;
    if (target.IsOk())
    {
        m_pTree->SelectItem(target);
        m_pTree->EnsureVisible(target);
    }
}

void CObjectManagerDlg::UpdatePageName(const wxString& strName)
{
    const wxTreeItemId root = m_pTree->GetRootItem();
    // The text is shown as given, without the path stripping of ShowObjects, so a bare file name
    // is what matches a rebuilt root.
    if (IsShown() && root.IsOk())
        m_pTree->SetItemText(root, strName);
}

void CObjectManagerDlg::Empty()
{
    // Keeps events raised by the deletion from reaching the view.
    m_bSelecting = true;
    m_pTree->DeleteAllItems();
    m_bSelecting = false;
    // Without a document here, DocumentOf falls back to the active view's.
    m_pDoc = nullptr;
}

void CObjectManagerDlg::OnSelectionChanged(wxTreeEvent& event)
{
    const wxTreeItemId id = event.GetItem();
    if (m_bSelecting || !id.IsOk() || id == m_pTree->GetRootItem())
        return;
    auto* data = dynamic_cast<CZelvanObjectItemData*>(m_pTree->GetItemData(id));
    CZelvanView* view = ActiveView();
    // The order is essential: Visible is read only after OnPage has found the pointer in the
    // page's list, as the entry may be out of date. Hidden objects can be chosen in the tree but
    // are not selected on the canvas.
    if (!data || !view || !OnPage(view->m_pPageItem, data->m_pObject) || !data->m_pObject->Visible)
        return;
    // Set across both calls, so that a SelectObject call coming back from the view is ignored.
    m_bSelecting = true;
    view->Select(data->m_pObject, false);
    view->OnUpdate(nullptr, nullptr);
    m_bSelecting = false;
}

// The pointer comes straight from the entry and may be out of date; use ChosenObjectOnPage before
// reading through it.
CZelvanObject* CObjectManagerDlg::ChosenObject() const
{
    const wxTreeItemId id = m_pTree->GetSelection();
    if (!id.IsOk() || id == m_pTree->GetRootItem())
        return nullptr;
    auto* data = dynamic_cast<CZelvanObjectItemData*>(m_pTree->GetItemData(id));
    return data ? data->m_pObject : nullptr;
}

CZelvanObject* CObjectManagerDlg::ChosenObjectOnPage() const
{
    CZelvanView* view = ActiveView();
    CZelvanObject* object = ChosenObject();
    // A non-null result also proves that there is an active view, which is why the command
    // handlers use view after testing only the object.
    return view && OnPage(view->m_pPageItem, object) ? object : nullptr;
}

void CObjectManagerDlg::OnDelete(wxCommandEvent&)
{
    CZelvanView* view = ActiveView();
    CZelvanObject* object = ChosenObjectOnPage();
    CZelvanDoc* doc = DocumentOf(m_pDoc);
    if (!object || !doc)
        return;
    CMainFrame* frame = GetMainFrame();
    CZelvanPageItem* item = view->m_pPageItem;
    // Text being edited in place may belong to the object.
    if (view->m_pCanvas)
        view->m_pCanvas->KillEditFocus();
    if (object->Locked)
        wxMessageBox(_("One or more objects are locked and can not be deleted!"), _("Delete object(s)"),
                     wxOK | wxICON_WARNING, this);
    else
        DeleteFromPage(doc, item, object);
    if (view->m_pCanvas)
        view->m_pCanvas->CheckObjectOverlaps();
    item->Page.CheckPoint();
    doc->SetModified(item);
    // The inspector shows what is left selected, or the page.
    if (frame)
        frame->PropertyGridUpdateSelection(view);
    // The handler leaves the tree alone. An entry that remains for a deleted object is turned down
    // by ChosenObjectOnPage until the tree is rebuilt.
    view->OnUpdate(nullptr, nullptr);
}

// Hiding keeps the entry in the tree, so the same command can bring the object back although the
// canvas no longer offers it for selection from here.
void CObjectManagerDlg::OnShowHide(wxCommandEvent&)
{
    CZelvanView* view = ActiveView();
    CZelvanObject* object = ChosenObjectOnPage();
    CZelvanDoc* doc = DocumentOf(m_pDoc);
    if (!object || !doc)
        return;
    object->Visible = !object->Visible;
    object->Invalidate();
    // Recolours the one entry in place of a rebuild, which keeps the tree's expansion and
    // selection.
    m_pTree->SetItemTextColour(m_pTree->GetSelection(), object->IsVisible() ? *wxBLACK : HiddenText);
    view->m_pPageItem->Page.CheckPoint();
    doc->SetModified(view->m_pPageItem);
    view->OnUpdate(nullptr, nullptr);
}

void CObjectManagerDlg::Restack(int id)
{
    CZelvanView* view = ActiveView();
    CZelvanObject* object = ChosenObjectOnPage();
    if (!object || !view->m_pCanvas || !object->IsVisible())
        return;
    // Must come before the command, which acts on the canvas's selection and not on an object
    // passed to it.
    view->Select(object, false);
    // Handed straight to the canvas's handler, not sent through event dispatch, so it can't come
    // back to this panel's own handler for the same id.
    wxCommandEvent command(wxEVT_MENU, id);
    CZelvanCanvas* canvas = view->m_pCanvas;
    switch (id)
    {
    case ID_ALIGN_MOVE_FORWARD: canvas->OnAlignMoveForward(command); break;
    case ID_ALIGN_MOVE_BACK: canvas->OnAlignMoveBack(command); break;
    case ID_ALIGN_MOVE_TO_FRONT: canvas->OnAlignMoveToFront(command); break;
    // Move to Back is the default case, so a further stacking id needs a case of its own.
    default: canvas->OnAlignMoveToBack(command); break;
    }
}

void CObjectManagerDlg::OnMoveForward(wxCommandEvent&)
{
    Restack(ID_ALIGN_MOVE_FORWARD);
}

void CObjectManagerDlg::OnMoveBack(wxCommandEvent&)
{
    Restack(ID_ALIGN_MOVE_BACK);
}

void CObjectManagerDlg::OnMoveToFront(wxCommandEvent&)
{
    Restack(ID_ALIGN_MOVE_TO_FRONT);
}

void CObjectManagerDlg::OnMoveToBack(wxCommandEvent&)
{
    Restack(ID_ALIGN_MOVE_TO_BACK);
}

// Also serves the four stacking commands. It looks only at the entry, not at whether its object is
// still on the page, so each command checks that for itself.
void CObjectManagerDlg::OnUpdateDelete(wxUpdateUIEvent& event)
{
    const wxTreeItemId id = m_pTree->GetSelection();
    event.Enable(id.IsOk() && id != m_pTree->GetRootItem());
}

void CObjectManagerDlg::OnUpdateShowHide(wxUpdateUIEvent& event)
{
    // Sets the enabled state first; the label is replaced only when the object is on the page.
    OnUpdateDelete(event);
    if (CZelvanObject* object = ChosenObjectOnPage())
        event.SetText(object->IsVisible() ? _("Hide object") : _("Unhide object"));
}

void CObjectManagerDlg::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint position = event.GetPosition();
    // A menu opened from the keyboard has no mouse position and goes to the middle of the panel,
    // at (100, 150) for a client area of 200 by 300. Otherwise the screen position is converted,
    // as PopupMenu expects client coordinates.
    position = position == wxDefaultPosition ? wxPoint(GetClientSize().x / 2, GetClientSize().y / 2)
                                             : ScreenToClient(position);
    // Can live on the stack because PopupMenu returns only once the menu has closed.
    wxMenu menu;
    menu.Append(wxID_DELETE, _("&Delete"));
    menu.AppendSeparator();
    menu.Append(ID_OBJECT_SHOW_HIDE, _("Show/Hide"));
    menu.AppendSeparator();
    menu.Append(ID_ALIGN_MOVE_TO_FRONT, _("Move To Front"));
    menu.Append(ID_ALIGN_MOVE_TO_BACK, _("Move To Back"));
    menu.Append(ID_ALIGN_MOVE_FORWARD, _("Move Forward"));
    menu.Append(ID_ALIGN_MOVE_BACK, _("Move Back"));
    PopupMenu(&menu, position);
}
