#include "mainframe/ObjectManagerDlg.h"

#include <wx/filefn.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "mainframe/MainFrame.h"
#include "objects/forms/WebForm.h"

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CObjectManagerDlg, wxPanel);

namespace
{
constexpr wxWindowID ID_OBJECT_TREE = 10005;

// The view shown on the main window's canvas, or null.
CZelvanView* ActiveView()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetActiveZelvanView() : nullptr;
}

bool OnPage(CZelvanPageItem* item, CZelvanObject* object)
{
    if (!item)
        return false;
    const auto& objects = item->Page.Objects;
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}
} // namespace

CObjectManagerDlg::CObjectManagerDlg()
    : m_pDoc(nullptr)
    , m_bSelecting(false)
    , m_pTree(nullptr)
{
}

CObjectManagerDlg::CObjectManagerDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style)
    : CObjectManagerDlg()
{
    Create(parent, id, pos, size, style);
}

bool CObjectManagerDlg::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
{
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
    SetSizer(sizer);
    m_pTree = new wxTreeCtrl(this, ID_OBJECT_TREE, wxDefaultPosition, wxSize(100, 100),
                             wxTR_HAS_BUTTONS | wxTR_FULL_ROW_HIGHLIGHT | wxBORDER_SIMPLE | wxTR_SINGLE,
                             wxDefaultValidator, "treeCtrl");
    m_pTree->SetFont(*wxSMALL_FONT);
    sizer->Add(m_pTree, 1, wxEXPAND | wxALL, 3);
    m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &CObjectManagerDlg::OnSelectionChanged, this);
}

void CObjectManagerDlg::Refresh(bool)
{
    CMainFrame* frame = GetMainFrame();
    CZelvanView* view = ActiveView();
    if (!IsShown() || !view || frame->m_bClosingDocument)
        return;

    CZelvanObject* selected = nullptr;
    const wxTreeItemId current = m_pTree->GetSelection();
    if (current.IsOk())
        if (auto* data = dynamic_cast<CZelvanObjectItemData*>(m_pTree->GetItemData(current)))
            selected = data->m_pObject;

    m_bSelecting = true;
    m_pTree->DeleteAllItems();
    ShowObjects(view->m_pPageItem);
    m_bSelecting = false;
    SelectInTree(selected);
}

void CObjectManagerDlg::ShowObjects(CZelvanPageItem* pItem)
{
    if (!pItem)
        return;
    const wxTreeItemId root = m_pTree->AddRoot(wxFileNameFromPath(pItem->Name), 0, 0);
    m_pTree->Freeze();
    for (CZelvanObject* object : pItem->Page.Objects)
    {
        if (!object || object->ContainerID != -1)
            continue;
        wxTreeItemId entry = AppendObject(root, object);
        ShowChildObjects(pItem, object, entry);
    }
    m_pTree->Expand(root);
    m_pTree->Thaw();
}

void CObjectManagerDlg::ShowChildObjects(CZelvanPageItem* pItem, CZelvanObject* pContainer, wxTreeItemId& parent)
{
    if (!pContainer || !pContainer->IsKindOf(wxCLASSINFO(CWebForm)))
        return;
    CZelvanDoc* doc = m_pDoc;
    if (!doc)
        if (CZelvanView* view = ActiveView())
            doc = wxDynamicCast(view->GetDocument(), CZelvanDoc);
    if (!doc)
        return;
    // A member may itself be a container; a damaged file can make a form
    // list itself through another form, so each container is entered once.
    static thread_local std::vector<CZelvanObject*> open;
    if (std::find(open.begin(), open.end(), pContainer) != open.end())
        return;
    open.push_back(pContainer);
    const wxArrayInt members = static_cast<CWebForm*>(pContainer)->MemberIds;
    for (const int id : members)
    {
        CZelvanObject* member = doc->GetObjectFromID(pItem, id);
        if (!member || member == pContainer)
            continue;
        wxTreeItemId entry = AppendObject(parent, member);
        ShowChildObjects(pItem, member, entry);
    }
    open.pop_back();
    m_pTree->Expand(parent);
}

wxTreeItemId CObjectManagerDlg::AppendObject(const wxTreeItemId& parent, CZelvanObject* object)
{
    const int image = object->GetImageIndex();
    const wxTreeItemId entry = m_pTree->AppendItem(parent, object->Name, image, image,
                                                   new CZelvanObjectItemData(object));
    if (!object->IsVisible())
        m_pTree->SetItemTextColour(entry, wxColour(192, 192, 192));
    return entry;
}

wxTreeItemId CObjectManagerDlg::FindItem(wxTreeItemId parent, CZelvanObject* pObject)
{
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
    if (IsShown() && root.IsOk())
        m_pTree->SetItemText(root, strName);
}

void CObjectManagerDlg::OnSelectionChanged(wxTreeEvent& event)
{
    const wxTreeItemId id = event.GetItem();
    if (m_bSelecting || !id.IsOk() || id == m_pTree->GetRootItem())
        return;
    auto* data = dynamic_cast<CZelvanObjectItemData*>(m_pTree->GetItemData(id));
    CZelvanView* view = ActiveView();
    if (!data || !view || !OnPage(view->m_pPageItem, data->m_pObject) || !data->m_pObject->Visible)
        return;
    m_bSelecting = true;
    view->Select(data->m_pObject, false);
    view->OnUpdate(nullptr, nullptr);
    m_bSelecting = false;
}
