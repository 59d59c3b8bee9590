/*
 * Shows the site's folders, pages and external files as a tree beneath a toolbar, and handles
 * commands from the toolbar and the context menu. Adding, cloning and removing are passed to the
 * frame host; renaming, moving, sorting and the publish settings are done here. Tree items lead to
 * the document's page items through NodeOf. Moves and sorts change the tree first and then
 * ApplyTreeToDocument has the document follow it, while renames and settings write straight into
 * the page item. Update handlers read the same selection to enable and tick commands.
 */
#include "site/SiteManagerDlg.h"

#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "document/ZelvanTreeItemData.h"
#include "editor/ZelvanView.h"
#include "dialogs/CommandIds.h"
#include "dialogs/FrameHost.h"
#include "dialogs/NamedTool.h"
#include "site/SiteTreeImages.h"

namespace
{
constexpr wxWindowID ID_SITE_TOOLBAR = 10004;
constexpr wxWindowID ID_SITE_TREE = 10005;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CSiteManagerDlg, wxPanel);

// Toolbar buttons and menu entries share ids, and wxWidgets sends both as the same event, so one
// EVT_MENU serves both. Command ids without an entry here, such as ID_PAGE_FROM_TEMPLATE, travel
// on to the parent windows. The ranges need consecutive ids: another id between ID_MOVE_UP and
// ID_MOVE_RIGHT would be disabled by OnUpdateMove.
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
    EVT_TREE_BEGIN_DRAG(ID_SITE_TREE, CSiteManagerDlg::OnBeginDrag)
    EVT_TREE_END_DRAG(ID_SITE_TREE, CSiteManagerDlg::OnEndDrag)
    EVT_TREE_KEY_DOWN(ID_SITE_TREE, CSiteManagerDlg::OnTreeKeyDown)
    EVT_MENU(CSiteManagerDlg::ID_MOVE_UP, CSiteManagerDlg::OnMoveUp)
    EVT_MENU(CSiteManagerDlg::ID_MOVE_DOWN, CSiteManagerDlg::OnMoveDown)
    EVT_MENU(CSiteManagerDlg::ID_MOVE_LEFT, CSiteManagerDlg::OnMoveLeft)
    EVT_MENU(CSiteManagerDlg::ID_MOVE_RIGHT, CSiteManagerDlg::OnMoveRight)
    EVT_MENU(CSiteManagerDlg::ID_SORT_ALPHABETICALLY, CSiteManagerDlg::OnSortAlphabetically)
    EVT_MENU(CSiteManagerDlg::ID_DONT_PUBLISH, CSiteManagerDlg::OnDontPublish)
    EVT_MENU(CSiteManagerDlg::ID_DONT_INCLUDE_IN_SITEMAP, CSiteManagerDlg::OnDontIncludeInSiteMap)
    EVT_MENU_RANGE(CSiteManagerDlg::ID_FREQUENCY_FIRST,
                   CSiteManagerDlg::ID_FREQUENCY_FIRST + CSiteManagerDlg::FrequencyCount - 1,
                   CSiteManagerDlg::OnPopupSitemapChangeFrequency)
    EVT_MENU_RANGE(CSiteManagerDlg::ID_PRIORITY_FIRST,
                   CSiteManagerDlg::ID_PRIORITY_FIRST + CSiteManagerDlg::PriorityCount - 1,
                   CSiteManagerDlg::OnPopupSitemapPriority)
    EVT_UPDATE_UI_RANGE(CSiteManagerDlg::ID_MOVE_UP, CSiteManagerDlg::ID_MOVE_RIGHT, CSiteManagerDlg::OnUpdateMove)
    EVT_UPDATE_UI(CSiteManagerDlg::ID_DONT_PUBLISH, CSiteManagerDlg::OnUpdateDontPublish)
    EVT_UPDATE_UI(CSiteManagerDlg::ID_DONT_INCLUDE_IN_SITEMAP, CSiteManagerDlg::OnUpdateDontIncludeInSiteMap)
    EVT_UPDATE_UI_RANGE(CSiteManagerDlg::ID_FREQUENCY_FIRST,
                        CSiteManagerDlg::ID_FREQUENCY_FIRST + CSiteManagerDlg::FrequencyCount - 1,
                        CSiteManagerDlg::OnUpdateChangeFrequency)
    EVT_UPDATE_UI_RANGE(CSiteManagerDlg::ID_PRIORITY_FIRST,
                        CSiteManagerDlg::ID_PRIORITY_FIRST + CSiteManagerDlg::PriorityCount - 1,
                        CSiteManagerDlg::OnUpdatePriority)
wxEND_EVENT_TABLE()

namespace
{
enum SiteMenuKind
{
    SiteMenuCommand,
    SiteMenuCheck,
    SiteMenuSeparator,
    SiteMenuSiteMap // the "Site Map" submenu
};

// One entry of a static menu table. wxTRANSLATE only marks the labels for translation; they are
// looked up when a menu is filled, because the tables exist before the program has chosen a
// language. A separator uses neither id nor label.
struct SiteMenuEntry
{
    int id;
    const char* label;
    SiteMenuKind kind;
};

constexpr SiteMenuEntry SiteMenuLine = {0, nullptr, SiteMenuSeparator};

// What every menu but an external file's starts with: the ways to add an
// entry, followed by a separator.
const SiteMenuEntry SiteAddMenu[] = {
    {ID_PAGE_ADD, wxTRANSLATE("&New Page"), SiteMenuCommand},
    {ID_PAGE_FROM_TEMPLATE, wxTRANSLATE("New Page from &Template..."), SiteMenuCommand},
    {ID_FOLDER_ADD, wxTRANSLATE("New &Folder"), SiteMenuCommand},
    SiteMenuLine,
    {ID_EXTERNAL_FILE_ADD, wxTRANSLATE("Insert External File..."), SiteMenuCommand},
    SiteMenuLine,
};
// Ends with a separator because FillContextMenu puts a further table after it each time.
const SiteMenuEntry SiteMoveMenu[] = {
    {CSiteManagerDlg::ID_MOVE_UP, wxTRANSLATE("Move Up"), SiteMenuCommand},
    {CSiteManagerDlg::ID_MOVE_DOWN, wxTRANSLATE("Move Down"), SiteMenuCommand},
    {CSiteManagerDlg::ID_MOVE_LEFT, wxTRANSLATE("Move Left"), SiteMenuCommand},
    {CSiteManagerDlg::ID_MOVE_RIGHT, wxTRANSLATE("Move Right"), SiteMenuCommand},
    SiteMenuLine,
};
const SiteMenuEntry SiteRootMenu[] = {
    {CSiteManagerDlg::ID_SORT_ALPHABETICALLY, wxTRANSLATE("&Sort Alphabetically"), SiteMenuCommand},
    SiteMenuLine,
    {ID_SITE_MAP, wxTRANSLATE("&Sitemap..."), SiteMenuCommand},
};
const SiteMenuEntry SiteFolderMenu[] = {
    {ID_FOLDER_REMOVE, wxTRANSLATE("&Delete Folder"), SiteMenuCommand},
    {ID_FOLDER_RENAME, wxTRANSLATE("Re&name Folder"), SiteMenuCommand},
    SiteMenuLine,
};
const SiteMenuEntry SiteFolderMenuEnd[] = {
    {CSiteManagerDlg::ID_SORT_ALPHABETICALLY, wxTRANSLATE("&Sort Alphabetically"), SiteMenuCommand},
    SiteMenuLine,
    {CSiteManagerDlg::ID_DONT_PUBLISH, wxTRANSLATE("Don't Publish"), SiteMenuCheck},
    SiteMenuLine,
    {CSiteManagerDlg::ID_FOLDER_PROPERTIES, wxTRANSLATE("&Folder Properties..."), SiteMenuCommand},
};
const SiteMenuEntry SiteFileMenu[] = {
    {ID_PAGE_REMOVE, wxTRANSLATE("&Delete File"), SiteMenuCommand},
    SiteMenuLine,
};
const SiteMenuEntry SiteFileMenuEnd[] = {
    {CSiteManagerDlg::ID_DONT_PUBLISH, wxTRANSLATE("Don't Publish this File"), SiteMenuCheck},
};
const SiteMenuEntry SitePageMenu[] = {
    {ID_PAGE_CLONE, wxTRANSLATE("&Clone Page"), SiteMenuCommand},
    {ID_PAGE_REMOVE, wxTRANSLATE("&Delete Page"), SiteMenuCommand},
    {ID_PAGE_RENAME, wxTRANSLATE("Re&name Page"), SiteMenuCommand},
    SiteMenuLine,
};
const SiteMenuEntry SitePageMenuEnd[] = {
    {CSiteManagerDlg::ID_SORT_ALPHABETICALLY, wxTRANSLATE("&Sort Alphabetically"), SiteMenuCommand},
    SiteMenuLine,
    {0, wxTRANSLATE("Site Map"), SiteMenuSiteMap},
    SiteMenuLine,
    {CSiteManagerDlg::ID_DONT_PUBLISH, wxTRANSLATE("Don't Publish this Page"), SiteMenuCheck},
    {CSiteManagerDlg::ID_DONT_INCLUDE_IN_SITEMAP, wxTRANSLATE("Don't Include this Page in the Site Map"),
     SiteMenuCheck},
};

// Indexed by the stored change frequency, so value 2 is "Daily". SiteMapSubmenu reads
// FrequencyCount entries, so a new value needs its label here, in the same position.
const char* const SiteFrequencyLabels[] = {wxTRANSLATE("Always"), wxTRANSLATE("Hourly"), wxTRANSLATE("Daily"),
                                           wxTRANSLATE("Weekly"), wxTRANSLATE("Monthly"), wxTRANSLATE("Yearly"),
                                           wxTRANSLATE("Never")};

static_assert(CSiteManagerDlg::FrequencyCount == CZelvanDoc::SiteMapFrequencyCount &&
                  CSiteManagerDlg::PriorityCount == CZelvanDoc::SiteMapPriorityCount,
              "a menu entry for each site map value");

// Builds the submenu afresh for each context menu that needs it. An entry's id is the first id of
// its range plus the value it stands for, and the handlers subtract that again. The returned menu
// belongs to the caller until AppendSubMenu gives it to a parent menu, which then deletes it.
wxMenu* SiteMapSubmenu()
{
    auto* frequency = new wxMenu;
    for (int i = 0; i < CSiteManagerDlg::FrequencyCount; ++i)
        frequency->AppendCheckItem(CSiteManagerDlg::ID_FREQUENCY_FIRST + i, wxGetTranslation(SiteFrequencyLabels[i]),
                                   wxEmptyString);
    auto* priority = new wxMenu;
    for (int i = 0; i < CSiteManagerDlg::PriorityCount; ++i)
        priority->AppendCheckItem(CSiteManagerDlg::ID_PRIORITY_FIRST + i, CZelvanDoc::SiteMapPriorityText(i),
                                  wxEmptyString);
    auto* siteMap = new wxMenu;
    siteMap->AppendSubMenu(frequency, _("Change frequency"), wxEmptyString);
    siteMap->AppendSubMenu(priority, _("Priority"), wxEmptyString);
    return siteMap;
}

// Appends one table to the end of menu, so a context menu is put together by several calls in
// order. Taking the array by reference lets the compiler supply the length N, and no table needs
// an end marker.
template <size_t N>
void FillSiteMenu(wxMenu& menu, const SiteMenuEntry (&entries)[N])
{
    for (const SiteMenuEntry& entry : entries)
    {
        switch (entry.kind)
        {
        case SiteMenuSeparator:
            menu.AppendSeparator();
            break;
        case SiteMenuCheck:
            menu.AppendCheckItem(entry.id, wxGetTranslation(entry.label), wxEmptyString);
            break;
        case SiteMenuSiteMap:
            menu.AppendSubMenu(SiteMapSubmenu(), wxGetTranslation(entry.label), wxEmptyString);
            break;
        case SiteMenuCommand:
            menu.Append(entry.id, wxGetTranslation(entry.label), wxEmptyString);
            break;
        }
    }
}
} // namespace

CSiteManagerDlg::CSiteManagerDlg()
    : m_Document(nullptr)
    , m_LabelEditing(false)
    , m_pToolBar(nullptr)
    , m_pTree(nullptr)
    , m_Dragging(false)
{
}

CSiteManagerDlg::CSiteManagerDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : CSiteManagerDlg()
{
    Create(parent, id, pos, size, style);
}

// The panel has to be created first, since the controls need an existing window as their parent.
// The size hints come last because they are measured from the sizer that CreateControls fills.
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
    // The ids used below are those of the event table and the menus, so a button needs no binding
    // of its own and is enabled by the same update handlers.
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
    m_pToolBar->AddSeparator();
    tool(ID_MOVE_UP, wxTRANSLATE("Move Up"), wxART_GO_UP);
    tool(ID_MOVE_DOWN, wxTRANSLATE("Move Down"), wxART_GO_DOWN);
    tool(ID_MOVE_LEFT, wxTRANSLATE("Move Left"), wxART_GO_BACK);
    tool(ID_MOVE_RIGHT, wxTRANSLATE("Move Right"), wxART_GO_FORWARD);
    m_pToolBar->Realize();
    sizer->Add(m_pToolBar, 0, wxEXPAND | wxALL, 3);

    // Names change through RenameItem only, so no in-place label editing.
    m_pTree = new wxTreeCtrl(this, ID_SITE_TREE, wxDefaultPosition, wxSize(100, 100),
                             wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_FULL_ROW_HIGHLIGHT | wxTR_SINGLE,
                             wxDefaultValidator, "treeCtrl");
    m_pTree->SetFont(*wxSMALL_FONT);
    // AssignImageList gives the list to the tree, which deletes it; SetImageList would leave that
    // to this class.
    m_pTree->AssignImageList(CreateSiteTreeImages(SiteImageCount));
    sizer->Add(m_pTree, 1, wxEXPAND | wxALL, 3);
}

void CSiteManagerDlg::OnPageAdd(wxCommandEvent& event)
{
    GetFrameHost().AddSitePage(event);
}

void CSiteManagerDlg::OnFolderAdd(wxCommandEvent&)
{
    GetFrameHost().AddSiteFolder();
}

void CSiteManagerDlg::OnFileAdd(wxCommandEvent&)
{
    GetFrameHost().AddSiteFile();
}

void CSiteManagerDlg::OnPageClone(wxCommandEvent& event)
{
    GetFrameHost().CloneSitePage(event);
}

void CSiteManagerDlg::OnPageRemove(wxCommandEvent& event)
{
    GetFrameHost().RemoveSitePage(event);
}

void CSiteManagerDlg::OnPageRename(wxCommandEvent&)
{
    // Both rename ids lead here, for folders as for pages; RenameItem words its caption by the
    // kind of entry.
    wxTreeItemId item = m_pTree->GetSelection();
    if (item.IsOk())
        RenameItem(item);
}

void CSiteManagerDlg::OnUpdateRemove(wxUpdateUIEvent& event)
{
    event.Enable(GetFrameHost().CanRemoveSitePage());
}

void CSiteManagerDlg::OnUpdateFolderAdd(wxUpdateUIEvent& event)
{
    wxTreeItemId item = m_pTree->GetSelection();
    if (!item.IsOk())
        item = m_pTree->GetRootItem();
    // The root (and, before the site fills the tree, no item) counts as a
    // folder.
    const CZelvanPageItem* node = NodeOf(m_pTree, item);
    event.Enable(!node || node->IsFolder);
}

void CSiteManagerDlg::OnUpdateClone(wxUpdateUIEvent& event)
{
    // Without a selection NodeOf gives null, which disables cloning just as an entry that isn't a
    // page does.
    const CZelvanPageItem* node = NodeOf(m_pTree, m_pTree->GetSelection());
    event.Enable(node && node->IsPage());
}

void CSiteManagerDlg::OnContextMenu(wxContextMenuEvent& event)
{
    // The position is in screen coordinates, or wxDefaultPosition when the menu was opened from
    // the keyboard; then the middle of the panel is used. In a client area of 200 by 300 that is
    // (100, 150).
    wxPoint position = event.GetPosition();
    position = position == wxDefaultPosition ? wxPoint(GetClientSize().x / 2, GetClientSize().y / 2)
                                             : ScreenToClient(position);
    // The menu can live on the stack because PopupMenu returns only after it is closed.
    wxMenu menu;
    FillContextMenu(menu);
    PopupMenu(&menu, position);
}

// Chooses the tables by the kind of the selected entry. No page item means the site's root or no
// selection. What is neither folder nor file is treated as a page. The order of the calls is the
// order in the menu.
void CSiteManagerDlg::FillContextMenu(wxMenu& menu)
{
    const CZelvanPageItem* node = NodeOf(m_pTree, m_pTree->GetSelection());
    if (!node)
    {
        FillSiteMenu(menu, SiteAddMenu);
        FillSiteMenu(menu, SiteRootMenu);
    }
    else if (node->IsFolder)
    {
        FillSiteMenu(menu, SiteAddMenu);
        FillSiteMenu(menu, SiteFolderMenu);
        FillSiteMenu(menu, SiteMoveMenu);
        FillSiteMenu(menu, SiteFolderMenuEnd);
    }
    else if (node->IsFile)
    {
        FillSiteMenu(menu, SiteFileMenu);
        FillSiteMenu(menu, SiteMoveMenu);
        FillSiteMenu(menu, SiteFileMenuEnd);
    }
    else
    {
        FillSiteMenu(menu, SiteAddMenu);
        FillSiteMenu(menu, SitePageMenu);
        FillSiteMenu(menu, SiteMoveMenu);
        FillSiteMenu(menu, SitePageMenuEnd);
    }
}

// Gives the page item behind a tree item. Null for a null tree, an invalid item, or item data that
// is absent or of another type; callers take null as the root or as nothing to act on. Writing
// through the pointer changes the site itself, so a change has to be reported to the document.
CZelvanPageItem* CSiteManagerDlg::NodeOf(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    if (!tree || !item.IsOk())
        return nullptr;
    auto* data = dynamic_cast<CZelvanTreeItemData*>(tree->GetItemData(item));
    return data ? data->PageItem : nullptr;
}

// Replaces each listed character by one underscore, so the length stays the same: "Q&A: news"
// becomes "Q&A__news". Different names can end up as the same result, so uniqueness has to be
// checked on what is returned.
wxString CSiteManagerDlg::SafeItemName(const wxString& name)
{
    wxString safe = name;
    for (const wxChar unsafe : {' ', '\'', '/', '<', '>', '?', '\\', '|', '*', ':'})
        safe.Replace(wxString(unsafe), "_");
    return safe;
}

// Tells whether a child of parent other than item has this name, ignoring case. An unset parent is
// filled in with item's parent, or the root if it has none, and handed back for a second call; a
// set one is left alone. Leaving out item itself lets an entry change only the case of its name.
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

// Gives the item and its page item the safe form of name, then tells the host and the document.
// Returns false, with nothing changed, for an item without a page item, an empty name or a name
// that a sibling has.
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
    // The first call fills in parent and the second reuses it. With a sibling "a_b", the name "a
    // b" passes the first test and fails the second.
    if (FindName(item, name, parent) || FindName(item, safe, parent))
        return false;

    // Kept before Name is overwritten: ReservedText follows the rename only while it equals the
    // old name, so a text that differs survives.
    const wxString old = node->Name;
    node->Name = safe;
    if (node->Page.ReservedText == old)
        node->Page.ReservedText = safe;
    m_pTree->SetItemText(item, safe);

    GetFrameHost().SitePageRenamed(node, safe);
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
    // Cancelling gives an empty string, which ApplyName refuses, so no separate test is needed.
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
    // Reset before the test for cancelling, so that a cancelled edit also ends the editing state.
    m_LabelEditing = false;
    if (event.IsEditCancelled())
        return;
    // The label is set by ApplyName (to the safe name) or stays as it was;
    // the text typed never becomes the label itself.
    event.Veto();
    if (m_Document)
        ApplyName(event.GetItem(), event.GetLabel());
}

int CSiteManagerDlg::PictureOf(const CZelvanPageItem& node)
{
    return CZelvanDoc::GetTreeImage(node);
}

// The selection, or an invalid item if there is none or it is the root. Callers thus need a single
// IsOk test to keep the root out of moves and settings.
wxTreeItemId CSiteManagerDlg::SelectedEntry() const
{
    const wxTreeItemId item = m_pTree->GetSelection();
    return item.IsOk() && item != m_pTree->GetRootItem() ? item : wxTreeItemId();
}

// Appends copies of source's children to target, depth first and in order. Each copy gets its own
// item data, since the tree deletes data with its item, but refers to the same page item. The
// target must lie outside source, or the walk would meet its own copies; MoveTreeBranch sees to
// that.
void CSiteManagerDlg::CopyChildren(const wxTreeItemId& source, const wxTreeItemId& target)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_pTree->GetFirstChild(source, cookie); child.IsOk();
         child = m_pTree->GetNextChild(source, cookie))
    {
        const int image = m_pTree->GetItemImage(child);
        const wxTreeItemId copy = m_pTree->AppendItem(target, m_pTree->GetItemText(child), image, image,
                                                      new CZelvanTreeItemData(NodeOf(m_pTree, child)));
        CopyChildren(child, copy);
    }
}

// wxTreeCtrl has no call to move an item, so the branch is copied to its new place and the old one
// deleted. Returns the new item, item itself when it equals newParent, or an invalid id when the
// move is refused and the tree left unchanged. After a completed move the old id is dead, so
// callers must go on with the returned one.
wxTreeItemId CSiteManagerDlg::MoveTreeBranch(wxTreeItemId& item, wxTreeItemId& newParent, wxTreeItemId& previous,
                                             bool appendIfSameParent, bool append)
{
    if (!item.IsOk() || !newParent.IsOk())
        return wxTreeItemId();
    if (item == newParent)
        return item;

    // Never into its own branch.
    const wxTreeItemId root = m_pTree->GetRootItem();
    // Climbs from newParent to the root and refuses if item is met on the way: a branch copied
    // into itself would be lost when the old item is deleted.
    for (wxTreeItemId up = newParent; up.IsOk(); up = up == root ? wxTreeItemId() : m_pTree->GetItemParent(up))
    {
        if (up == item)
            return wxTreeItemId();
    }
    // Never beside an entry of the same name.
    wxTreeItemId parent = newParent;
    // FindName leaves out item itself, so a move within the same parent isn't stopped by the
    // entry's own name.
    if (FindName(item, m_pTree->GetItemText(item), parent))
        return wxTreeItemId();

    const int image = m_pTree->GetItemImage(item);
    const wxString label = m_pTree->GetItemText(item);
    auto* data = new CZelvanTreeItemData(NodeOf(m_pTree, item));
    wxTreeItemId moved;
    // There are three possible places: last child, right after previous, or first child. previous
    // counts only if it is a child of newParent, so an invalid one means first place.
    if (append || (appendIfSameParent && m_pTree->GetItemParent(item) == newParent))
        moved = m_pTree->AppendItem(newParent, label, image, image, data);
    else if (previous.IsOk() && m_pTree->GetItemParent(previous) == newParent)
        moved = m_pTree->InsertItem(newParent, previous, label, image, image, data);
    else
        moved = m_pTree->PrependItem(newParent, label, image, image, data);

    // Every child comes along, also two whose names differ only in case.
    CopyChildren(item, moved);
    // Deleting comes last because the label, the data and the children are all read from the old
    // item.
    m_pTree->Delete(item);
    return moved;
}

// Has the document take over the order and nesting of the tree. Without a document there is
// nothing to bring in line, which counts as success. An exception is reported like any other
// failure, so it doesn't leave the event handler.
bool CSiteManagerDlg::ApplyTreeToDocument()
{
    if (!m_Document)
        return true;
    bool applied = false;
    try
    {
        applied = m_Document->ApplyMovedPages(m_pTree);
    }
    catch (...)
    {
        applied = false;
    }
    if (!applied)
        wxMessageBox(_("Error while synchronizing document structure"), wxMessageBoxCaptionStr,
                     wxOK | wxCENTRE);
    return applied;
}

// Selecting is needed because the selected item was deleted and replaced by its copy. After a
// refused move the id is invalid and the selection stays as it was.
void CSiteManagerDlg::FinishMove(const wxTreeItemId& moved)
{
    ApplyTreeToDocument();
    if (moved.IsOk())
        m_pTree->SelectItem(moved);
}

// To go up one place, the entry is inserted after the sibling two places above. With C of A, B, C
// selected, previous is A and the result is A, C, B. With B selected there is no such sibling, so
// previous is invalid and B becomes the first child.
void CSiteManagerDlg::OnMoveUp(wxCommandEvent&)
{
    wxTreeItemId sel = SelectedEntry();
    if (!sel.IsOk())
        return;
    wxTreeItemId parent = m_pTree->GetItemParent(sel);
    if (!parent.IsOk())
        parent = m_pTree->GetRootItem();
    const wxTreeItemId before = m_pTree->GetPrevSibling(sel);
    wxTreeItemId previous = before.IsOk() ? m_pTree->GetPrevSibling(before) : wxTreeItemId();
    FinishMove(MoveTreeBranch(sel, parent, previous, false, false));
}

// Inserts the entry after its next sibling: with A of A, B, C selected, the copy goes after B and
// the old A is deleted, giving B, A, C. The last sibling has no next one and stays.
void CSiteManagerDlg::OnMoveDown(wxCommandEvent&)
{
    wxTreeItemId sel = SelectedEntry();
    if (!sel.IsOk())
        return;
    wxTreeItemId next = m_pTree->GetNextSibling(sel);
    if (!next.IsOk())
        return;
    wxTreeItemId parent = m_pTree->GetItemParent(next);
    FinishMove(MoveTreeBranch(sel, parent, next, false, false));
}

// Moves the entry out of its parent to the place right after it. An entry directly below the root
// stays, since nothing may stand beside the root.
void CSiteManagerDlg::OnMoveLeft(wxCommandEvent&)
{
    wxTreeItemId sel = SelectedEntry();
    if (!sel.IsOk())
        return;
    wxTreeItemId parent = m_pTree->GetItemParent(sel);
    if (!parent.IsOk() || parent == m_pTree->GetRootItem())
        return;
    wxTreeItemId grandparent = m_pTree->GetItemParent(parent);
    FinishMove(MoveTreeBranch(sel, grandparent, parent, false, false));
}

// Makes the entry the last child of the sibling before it. If that sibling has no children yet,
// last is invalid and MoveTreeBranch puts the entry first, which is then the same place.
void CSiteManagerDlg::OnMoveRight(wxCommandEvent&)
{
    wxTreeItemId sel = SelectedEntry();
    if (!sel.IsOk())
        return;
    wxTreeItemId before = m_pTree->GetPrevSibling(sel);
    if (!before.IsOk())
        return;
    wxTreeItemId last = m_pTree->GetLastChild(before);
    FinishMove(MoveTreeBranch(sel, before, last, false, false));
}

void CSiteManagerDlg::OnBeginDrag(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || item == m_pTree->GetRootItem())
        return;
    m_DragItem = item;
    m_Dragging = true;
    m_DropItem = wxTreeItemId();
    // wxTreeCtrl drags only if the event is allowed, so the early return above keeps the root from
    // being dragged.
    event.Allow();
}

// An invalid drop item means the branch was let go outside any entry, and nothing moves. Otherwise
// it becomes the last child of the entry it was dropped on; append is true, so the unset previous
// isn't looked at.
void CSiteManagerDlg::OnEndDrag(wxTreeEvent& event)
{
    if (!m_Dragging)
        return;
    m_DropItem = event.GetItem();
    m_Dragging = false;
    if (!m_DropItem.IsOk() || m_DropItem == m_DragItem)
        return;
    wxTreeItemId previous;
    const wxTreeItemId moved = MoveTreeBranch(m_DragItem, m_DropItem, previous, true, true);
    if (moved.IsOk())
        m_pTree->SelectItem(moved);
    ApplyTreeToDocument();
}

// SortChildren orders one level by label and leaves the grandchildren as they are, so a whole
// branch needs the recursion.
void CSiteManagerDlg::SortItem(wxTreeItemId& item, bool recursive)
{
    if (!item.IsOk())
        return;
    m_pTree->SortChildren(item);
    if (!recursive)
        return;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_pTree->GetFirstChild(item, cookie); child.IsOk();
         child = m_pTree->GetNextChild(item, cookie))
        SortItem(child, true);
}

// If the selected entry has no children, or nothing is selected, the top level is sorted instead.
// Only direct children are reordered, not the levels below them.
void CSiteManagerDlg::OnSortAlphabetically(wxCommandEvent&)
{
    wxTreeItemId target = m_pTree->GetSelection();
    if (!target.IsOk() || !m_pTree->ItemHasChildren(target))
        target = m_pTree->GetRootItem();
    if (!target.IsOk())
        return;
    SortItem(target, false);
    ApplyTreeToDocument();
}

// Sets the flag on the entry and on those below it to one value, whatever each had before. An
// external file ends the recursion and keeps its picture.
void CSiteManagerDlg::SetDontPublish(wxTreeItemId& item, bool dontPublish)
{
    CZelvanPageItem* node = NodeOf(m_pTree, item);
    if (!node)
        return;
    node->Page.DontPublish = dontPublish;
    if (node->IsFile)
        return;
    // Asked for after the flag is stored, so that the picture can depend on the new value. The
    // selected state has an image of its own, which would otherwise keep the old picture.
    const int image = PictureOf(*node);
    m_pTree->SetItemImage(item, image, wxTreeItemIcon_Normal);
    m_pTree->SetItemImage(item, image, wxTreeItemIcon_Selected);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_pTree->GetFirstChild(item, cookie); child.IsOk();
         child = m_pTree->GetNextChild(item, cookie))
        SetDontPublish(child, dontPublish);
}

// The node must not be null: its parent document is used when the panel has none set.
void CSiteManagerDlg::SettingChanged(CZelvanPageItem* node)
{
    // A changed setting is saved with the site, so the site is changed.
    CZelvanDoc* doc = m_Document ? m_Document : node->Page.ParentDocument;
    if (doc)
        doc->Modify(true);
}

// The new value comes from the selected entry alone. If a folder has the flag off and its child
// has it on, one click turns it on for both and a second turns it off for both.
void CSiteManagerDlg::OnDontPublish(wxCommandEvent&)
{
    wxTreeItemId sel = SelectedEntry();
    CZelvanPageItem* node = NodeOf(m_pTree, sel);
    if (!node)
        return;
    SetDontPublish(sel, !node->Page.DontPublish);
    SettingChanged(node);
}

void CSiteManagerDlg::OnDontIncludeInSiteMap(wxCommandEvent&)
{
    CZelvanPageItem* node = NodeOf(m_pTree, SelectedEntry());
    if (!node)
        return;
    node->Page.ExcludeFromSiteMap = !node->Page.ExcludeFromSiteMap;
    SettingChanged(node);
}

// The value is the distance from the first id of the range: ID_FREQUENCY_FIRST + 3, labelled
// "Weekly", stores 3. The event table passes only ids of that range, so the result lies between 0
// and FrequencyCount - 1.
void CSiteManagerDlg::OnPopupSitemapChangeFrequency(wxCommandEvent& event)
{
    CZelvanPageItem* node = NodeOf(m_pTree, SelectedEntry());
    if (!node)
        return;
    node->Page.SiteMapChangeFrequency = event.GetId() - ID_FREQUENCY_FIRST;
    SettingChanged(node);
}

void CSiteManagerDlg::OnPopupSitemapPriority(wxCommandEvent& event)
{
    CZelvanPageItem* node = NodeOf(m_pTree, SelectedEntry());
    if (!node)
        return;
    node->Page.SiteMapPriority = event.GetId() - ID_PRIORITY_FIRST;
    SettingChanged(node);
}

void CSiteManagerDlg::OnTreeKeyDown(wxTreeEvent& event)
{
    // Skipping passes the key on, so the tree's own keyboard handling still gets it.
    event.Skip();
}

void CSiteManagerDlg::OnUpdateMove(wxUpdateUIEvent& event)
{
    const wxTreeItemId sel = SelectedEntry();
    if (!sel.IsOk())
    {
        event.Enable(false);
        return;
    }
    wxTreeItemId parent = m_pTree->GetItemParent(sel);
    if (!parent.IsOk())
        parent = m_pTree->GetRootItem();
    const wxString label = m_pTree->GetItemText(sel);
    bool enable = false;
    switch (event.GetId())
    {
    case ID_MOVE_UP:
    {
        wxTreeItemIdValue cookie;
        const wxTreeItemId first = m_pTree->GetFirstChild(parent, cookie);
        // Up and down compare labels, not item ids, with the first or last sibling, so they are
        // disabled when the selected entry is already at that end.
        enable = first.IsOk() && m_pTree->GetItemText(first) != label;
        break;
    }
    case ID_MOVE_DOWN:
    {
        const wxTreeItemId last = m_pTree->GetLastChild(parent);
        enable = last.IsOk() && m_pTree->GetItemText(last) != label;
        break;
    }
    case ID_MOVE_LEFT:
        enable = parent != m_pTree->GetRootItem();
        break;
    case ID_MOVE_RIGHT:
    {
        const wxTreeItemId before = m_pTree->GetPrevSibling(sel);
        const CZelvanPageItem* node = NodeOf(m_pTree, sel);
        const CZelvanPageItem* beforeNode = NodeOf(m_pTree, before);
        // A page or file may go below any sibling before it, a folder only below another folder. A
        // first sibling has none before it, so the command is disabled.
        enable = before.IsOk() && (!node || !node->IsFolder || (beforeNode && beforeNode->IsFolder));
        break;
    }
    default:
        break;
    }
    event.Enable(enable);
}

// The tick shows the selected entry's own flag, not those of the entries below it.
void CSiteManagerDlg::OnUpdateDontPublish(wxUpdateUIEvent& event)
{
    const CZelvanPageItem* node = NodeOf(m_pTree, m_pTree->GetSelection());
    event.Check(node && node->Page.DontPublish);
}

void CSiteManagerDlg::OnUpdateDontIncludeInSiteMap(wxUpdateUIEvent& event)
{
    const CZelvanPageItem* node = NodeOf(m_pTree, m_pTree->GetSelection());
    event.Check(node && node->Page.ExcludeFromSiteMap);
}

// Check items don't exclude each other as radio items do, so each one compares its own id with
// that of the stored value: frequency 2 ticks ID_FREQUENCY_FIRST + 2, "Daily", and clears the
// others. A value outside the range ticks none.
void CSiteManagerDlg::OnUpdateChangeFrequency(wxUpdateUIEvent& event)
{
    const CZelvanPageItem* node = NodeOf(m_pTree, m_pTree->GetSelection());
    event.Check(node && event.GetId() == ID_FREQUENCY_FIRST + node->Page.SiteMapChangeFrequency);
}

// Uses the same sum that OnPopupSitemapPriority undoes, so the entry chosen last is the one
// ticked.
void CSiteManagerDlg::OnUpdatePriority(wxUpdateUIEvent& event)
{
    const CZelvanPageItem* node = NodeOf(m_pTree, m_pTree->GetSelection());
    event.Check(node && event.GetId() == ID_PRIORITY_FIRST + node->Page.SiteMapPriority);
}
