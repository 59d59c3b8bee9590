#include "site/SiteManagerDlg.h"

#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "document/ZelvanTreeItemData.h"
#include "editor/ZelvanView.h"
#include "mainframe/CommandIds.h"
#include "mainframe/MainFrame.h"
#include "mainframe/wxAuiZelvanToolBar.h"
#include "mainframe/ObjectManagerDlg.h"

namespace
{
constexpr wxWindowID ID_SITE_TOOLBAR = 10004;
constexpr wxWindowID ID_SITE_TREE = 10005;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CSiteManagerDlg, wxPanel);

wxBEGIN_EVENT_TABLE(CSiteManagerDlg, wxPanel)
    EVT_MENU(ID_PAGE_ADD, CSiteManagerDlg::OnPageAdd)
    EVT_MENU(ID_FOLDER_ADD, CSiteManagerDlg::OnFolderAdd)
    EVT_MENU(ID_EXTERNAL_FILE_ADD, CSiteManagerDlg::OnFileAdd)
    EVT_MENU(ID_PAGE_CLONE, CSiteManagerDlg::OnPageClone)
    EVT_MENU(ID_PAGE_REMOVE, CSiteManagerDlg::OnPageRemove)
    EVT_MENU(ID_FOLDER_REMOVE, CSiteManagerDlg::OnPageRemove)
    EVT_MENU(ID_PAGE_RENAME, CSiteManagerDlg::OnPageRename)
    EVT_MENU(ID_FOLDER_RENAME, CSiteManagerDlg::OnPageRename)
    EVT_UPDATE_UI(ID_PAGE_REMOVE, CSiteManagerDlg::OnUpdateRemove)
    EVT_UPDATE_UI(ID_FOLDER_ADD, CSiteManagerDlg::OnUpdateFolderAdd)
    EVT_UPDATE_UI(ID_PAGE_CLONE, CSiteManagerDlg::OnUpdateClone)
    EVT_CONTEXT_MENU(CSiteManagerDlg::OnContextMenu)
    EVT_TREE_BEGIN_LABEL_EDIT(ID_SITE_TREE, CSiteManagerDlg::OnBeginlabeleditSiteTree)
    EVT_TREE_END_LABEL_EDIT(ID_SITE_TREE, CSiteManagerDlg::OnEndlabeleditSiteTree)
wxEND_EVENT_TABLE()

namespace
{
struct SiteMenuEntry
{
    int id; // 0: a separator
    const char* label;
};

// What every menu but an external file's starts with: the ways to add an
// entry, followed by a separator.
const SiteMenuEntry SiteAddMenu[] = {
    {ID_PAGE_ADD, wxTRANSLATE("&New Page")},
    {ID_PAGE_FROM_TEMPLATE, wxTRANSLATE("New Page from &Template...")},
    {ID_FOLDER_ADD, wxTRANSLATE("New &Folder")},
    {0, nullptr},
    {ID_EXTERNAL_FILE_ADD, wxTRANSLATE("Insert External File...")},
    {0, nullptr},
};
const SiteMenuEntry SiteRootMenu[] = {
    {ID_SITE_MAP, wxTRANSLATE("&Sitemap...")},
};
const SiteMenuEntry SiteFolderMenu[] = {
    {ID_FOLDER_REMOVE, wxTRANSLATE("&Delete Folder")},
    {ID_FOLDER_RENAME, wxTRANSLATE("Re&name Folder")},
};
const SiteMenuEntry SiteFileMenu[] = {
    {ID_PAGE_REMOVE, wxTRANSLATE("&Delete File")},
};
const SiteMenuEntry SitePageMenu[] = {
    {ID_PAGE_CLONE, wxTRANSLATE("&Clone Page")},
    {ID_PAGE_REMOVE, wxTRANSLATE("&Delete Page")},
    {ID_PAGE_RENAME, wxTRANSLATE("Re&name Page")},
};

template <size_t N>
void FillSiteMenu(wxMenu& menu, const SiteMenuEntry (&entries)[N])
{
    for (const SiteMenuEntry& entry : entries)
    {
        if (entry.id == 0)
            menu.AppendSeparator();
        else
            menu.Append(entry.id, wxGetTranslation(entry.label), wxEmptyString);
    }
}
} // namespace

CSiteManagerDlg::CSiteManagerDlg()
    : m_Document(nullptr)
    , m_LabelEditing(false)
    , m_pToolBar(nullptr)
    , m_pTree(nullptr)
{
}

CSiteManagerDlg::CSiteManagerDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : CSiteManagerDlg()
{
    Create(parent, id, pos, size, style);
}

bool CSiteManagerDlg::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    wxPanel::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    return true;
}

void CSiteManagerDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    m_pToolBar = new wxAuiToolBar(this, ID_SITE_TOOLBAR, wxDefaultPosition, wxDefaultSize, 0);
    m_pToolBar->SetToolBitmapSize(wxSize(16, 16));
    const auto tool = [this](int id, const char* label, const wxArtID& art) {
        AddNamedTool(m_pToolBar, id, wxGetTranslation(label),
                     wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(16, 16)));
    };
    tool(ID_PAGE_ADD, wxTRANSLATE("New Page"), wxART_NEW);
    tool(ID_PAGE_FROM_TEMPLATE, wxTRANSLATE("New Page from Template"), wxART_FILE_OPEN);
    tool(ID_FOLDER_ADD, wxTRANSLATE("New Folder"), wxART_NEW_DIR);
    tool(ID_EXTERNAL_FILE_ADD, wxTRANSLATE("Insert External File"), wxART_EXECUTABLE_FILE);
    tool(ID_PAGE_CLONE, wxTRANSLATE("Clone Page"), wxART_COPY);
    tool(ID_PAGE_REMOVE, wxTRANSLATE("Remove Page"), wxART_DELETE);
    m_pToolBar->Realize();
    sizer->Add(m_pToolBar, 0, wxEXPAND | wxALL, 3);

    // Names change through RenameItem only, so no in-place label editing.
    m_pTree = new wxTreeCtrl(this, ID_SITE_TREE, wxDefaultPosition, wxSize(100, 100),
                             wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_FULL_ROW_HIGHLIGHT | wxTR_SINGLE,
                             wxDefaultValidator, "treeCtrl");
    m_pTree->SetFont(*wxSMALL_FONT);
    auto* pictures = new wxImageList(16, 16, true, 6);
    for (const char* art : {wxART_HARDDISK, wxART_NORMAL_FILE, wxART_FOLDER, wxART_HELP_FOLDER,
                               wxART_EXECUTABLE_FILE, wxART_HELP_PAGE})
        pictures->Add(wxArtProvider::GetBitmap(art, wxART_OTHER, wxSize(16, 16)));
    m_pTree->AssignImageList(pictures);
    sizer->Add(m_pTree, 1, wxEXPAND | wxALL, 3);
}

void CSiteManagerDlg::OnPageAdd(wxCommandEvent& event)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->OnPageAdd(event);
}

void CSiteManagerDlg::OnFolderAdd(wxCommandEvent&)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->OnFolderAdd();
}

void CSiteManagerDlg::OnFileAdd(wxCommandEvent&)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->OnFileAdd();
}

void CSiteManagerDlg::OnPageClone(wxCommandEvent& event)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->OnPageClone(event);
}

void CSiteManagerDlg::OnPageRemove(wxCommandEvent& event)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->OnPageRemove(event);
}

void CSiteManagerDlg::OnPageRename(wxCommandEvent&)
{
    wxTreeItemId item = m_pTree->GetSelection();
    if (item.IsOk())
        RenameItem(item);
}

void CSiteManagerDlg::OnUpdateRemove(wxUpdateUIEvent& event)
{
    CMainFrame* frame = GetMainFrame();
    event.Enable(frame && frame->CanRemove());
}

void CSiteManagerDlg::OnUpdateFolderAdd(wxUpdateUIEvent& event)
{
    wxTreeItemId item = m_pTree->GetSelection();
    if (!item.IsOk())
        item = m_pTree->GetRootItem();
    // The root (and, before the site fills the tree, no item) counts as a
    // folder.
    CMainFrame* frame = GetMainFrame();
    event.Enable(frame && frame->IsFolder(item));
}

void CSiteManagerDlg::OnUpdateClone(wxUpdateUIEvent& event)
{
    const CZelvanPageItem* node = NodeOf(m_pTree, m_pTree->GetSelection());
    event.Enable(node && node->IsPage());
}

void CSiteManagerDlg::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint position = event.GetPosition();
    position = position == wxDefaultPosition ? wxPoint(GetClientSize().x / 2, GetClientSize().y / 2)
                                             : ScreenToClient(position);
    wxMenu menu;
    FillContextMenu(menu);
    PopupMenu(&menu, position);
}

void CSiteManagerDlg::FillContextMenu(wxMenu& menu)
{
    const CZelvanPageItem* node = NodeOf(m_pTree, m_pTree->GetSelection());
    if (!node || node->IsFolder || !node->IsFile)
        FillSiteMenu(menu, SiteAddMenu);
    if (!node)
        FillSiteMenu(menu, SiteRootMenu);
    else if (node->IsFolder)
        FillSiteMenu(menu, SiteFolderMenu);
    else if (node->IsFile)
        FillSiteMenu(menu, SiteFileMenu);
    else
        FillSiteMenu(menu, SitePageMenu);
}

CZelvanPageItem* CSiteManagerDlg::NodeOf(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    if (!tree || !item.IsOk())
        return nullptr;
    auto* data = dynamic_cast<CZelvanTreeItemData*>(tree->GetItemData(item));
    return data ? data->PageItem : nullptr;
}

wxString CSiteManagerDlg::SafeItemName(const wxString& name)
{
    wxString safe = name;
    for (const wxChar unsafe : {' ', '\'', '/', '<', '>', '?', '\\', '|', '*', ':'})
        safe.Replace(wxString(unsafe), "_");
    return safe;
}

bool CSiteManagerDlg::FindName(const wxTreeItemId& item, const wxString& name, wxTreeItemId& parent)
{
    if (!parent.IsOk())
    {
        parent = item.IsOk() ? m_pTree->GetItemParent(item) : wxTreeItemId();
        if (!parent.IsOk())
            parent = m_pTree->GetRootItem();
    }
    if (!parent.IsOk())
        return false;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_pTree->GetFirstChild(parent, cookie); child.IsOk();
         child = m_pTree->GetNextChild(parent, cookie))
    {
        if (child != item && m_pTree->GetItemText(child).CmpNoCase(name) == 0)
            return true;
    }
    return false;
}

bool CSiteManagerDlg::ApplyName(const wxTreeItemId& item, const wxString& name)
{
    CZelvanPageItem* node = NodeOf(m_pTree, item);
    if (!node || name.empty())
        return false;
    // The name stored is the safe one, so that is the one no sibling may
    // have: two pages differing only in a replaced character would be
    // published into one file.
    const wxString safe = SafeItemName(name);
    wxTreeItemId parent;
    if (FindName(item, name, parent) || FindName(item, safe, parent))
        return false;

    const wxString old = node->Name;
    node->Name = safe;
    if (node->Page.ReservedText == old)
        node->Page.ReservedText = safe;
    m_pTree->SetItemText(item, safe);

    CMainFrame* frame = GetMainFrame();
    CZelvanView* view = frame ? frame->GetActiveZelvanView() : nullptr;
    if (view && view->m_pPageItem == node && frame->m_pObjectManager)
        frame->m_pObjectManager->UpdatePageName(safe);
    CZelvanDoc* doc = m_Document ? m_Document : node->Page.ParentDocument;
    if (doc)
    {
        doc->SetModified(node);
        doc->UpdateAllViews();
    }
    return true;
}

void CSiteManagerDlg::RenameItem(wxTreeItemId& item)
{
    CZelvanPageItem* node = NodeOf(m_pTree, item);
    if (!node || item == m_pTree->GetRootItem())
        return;
    const wxString caption = node->IsFolder ? _("Rename folder") : node->IsFile ? _("Rename external file")
                                                                                : _("Rename page");
    const wxString name = wxGetTextFromUser(_("Name:"), caption, m_pTree->GetItemText(item), this,
                                            wxDefaultCoord, wxDefaultCoord, true);
    ApplyName(item, name);
}

void CSiteManagerDlg::OnBeginlabeleditSiteTree(wxTreeEvent& event)
{
    if (event.GetItem() == m_pTree->GetRootItem())
    {
        event.Veto();
        return;
    }
    m_LabelEditing = true;
}

void CSiteManagerDlg::OnEndlabeleditSiteTree(wxTreeEvent& event)
{
    m_LabelEditing = false;
    if (event.IsEditCancelled())
        return;
    // The label is set by ApplyName (to the safe name) or stays as it was;
    // the text typed never becomes the label itself.
    event.Veto();
    if (m_Document)
        ApplyName(event.GetItem(), event.GetLabel());
}
