// The site tree's commands: new page, folder and external files, clone,
// remove, and opening the page the tree selects on the canvas.
#include "mainframe/MainFrame.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "document/ZelvanTreeItemData.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "mainframe/ObjectManagerDlg.h"
#include "site/SiteManagerDlg.h"

namespace
{
// Picks the tree picture for a node. The file test comes first, so an external file has the same
// picture whether or not it is published; folders and pages each have a hidden variant.
int PagePicture(const CZelvanPageItem* item)
{
    if (item->IsFile)
        return CSiteManagerDlg::PictureFile;
    if (item->IsFolder)
        return item->Page.DontPublish ? CSiteManagerDlg::PictureHiddenFolder : CSiteManagerDlg::PictureFolder;
    return item->Page.DontPublish ? CSiteManagerDlg::PictureHiddenPage : CSiteManagerDlg::PicturePage;
}

// The first node, depth first, that is neither a folder nor a file.
CZelvanPageItem* FirstPage(const CArrayPageItem& items)
{
    // The item itself is tested before its children. For a folder holding page A, followed by page
    // B, the result is A; an empty folder is passed over and gives B. Null means the tree has no
    // page at all.
    for (CZelvanPageItem* item : items)
    {
        if (item->IsPage())
            return item;
        if (CZelvanPageItem* found = FirstPage(item->Items))
            return found;
    }
    return nullptr;
}

// Whether item is node or lies below it.
bool Within(const CZelvanPageItem* item, const CZelvanPageItem* node)
{
    if (item == node)
        return true;
    for (const CZelvanPageItem* child : node->Items)
        if (Within(item, child))
            return true;
    return false;
}
} // namespace

// Null as long as there is no site manager. A tree that is not null thus also proves that
// m_pSiteManager is set, which the methods below rely on.
wxTreeCtrl* CMainFrame::SiteTree() const
{
    return m_pSiteManager ? m_pSiteManager->m_pTree : nullptr;
}

// The document of the active view, or null if there is no view or its document is of another
// class. A result that is not null also means that there is an active view.
CZelvanDoc* CMainFrame::GetShownDocument()
{
    CZelvanView* view = GetActiveZelvanView();
    return view ? wxDynamicCast(view->GetDocument(), CZelvanDoc) : nullptr;
}

// Adds one entry without its children. The same picture serves for the normal and the selected
// state. The tree owns the data object and deletes it with the entry; the page item stays with the
// document.
wxTreeItemId CMainFrame::AppendTreeItem(const wxTreeItemId& parent, CZelvanPageItem* item)
{
    const int picture = PagePicture(item);
    return SiteTree()->AppendItem(parent, item->GetDisplayName(), picture, picture, new CZelvanTreeItemData(item));
}

// Each entry is created before its children, since its id is the parent they are appended to. The
// order of the document is kept at every level.
void CMainFrame::AppendTreeItems(const wxTreeItemId& parent, const std::vector<CZelvanPageItem*>& items)
{
    for (CZelvanPageItem* item : items)
        AppendTreeItems(AppendTreeItem(parent, item), item->Items);
}

wxString CMainFrame::SiteTreeRootText(CZelvanDoc& doc)
{
    return doc.GetFilename().empty() ? doc.GetTitle() : wxFileNameFromPath(doc.GetFilename());
}

// Does nothing if the tree is showing another site, so that saving or renaming a site in the
// background cannot change the wrong root.
void CMainFrame::RenameSiteTreeRoot(CZelvanDoc& doc)
{
    wxTreeCtrl* tree = SiteTree();
    if (!tree || !m_pSiteManager || m_pSiteManager->m_Document != &doc)
        return;
    const wxTreeItemId root = tree->GetRootItem();
    if (root.IsOk())
        tree->SetItemText(root, SiteTreeRootText(doc));
}

// Fills the tree afresh from the document. A temporary document is left out, and so is one that is
// not shown while another one is. With no active view the document is accepted.
void CMainFrame::RebuildSiteTree(CZelvanDoc& doc)
{
    wxTreeCtrl* tree = SiteTree();
    CZelvanDoc* shown = GetShownDocument();
    if (!tree || doc.TemporaryDocument || (shown && shown != &doc))
        return;
    if (m_pObjectManager)
        m_pObjectManager->m_pDoc = &doc;
    m_pSiteManager->m_Document = &doc;
    tree->DeleteAllItems();
    // The root gets no item data, unlike the entries below it. Selecting it at the end therefore
    // opens no page: OnSiteManagerChanged treats an entry without a page item as a folder.
    const wxTreeItemId root = tree->AddRoot(SiteTreeRootText(doc), CSiteManagerDlg::PictureSite);
    AppendTreeItems(root, doc.PageItems);
    tree->ExpandAll();
    tree->SelectItem(root);
}

// First half of closing a site, to be called while its pages still exist. The tree is emptied if
// it shows this site, even when another view is active; the canvas and inspector are touched only
// if the site is the one shown.
void CMainFrame::SiteClosing(CZelvanDoc& doc)
{
    if (doc.TemporaryDocument)
        return;
    CZelvanView* view = GetActiveZelvanView();
    const bool shown = view && view->GetDocument() == &doc;
    wxTreeCtrl* tree = SiteTree();
    if (tree && (shown || m_pSiteManager->m_Document == &doc))
    {
        // Deleting entries can send selection events. The flag makes OnSiteManagerChanged ignore
        // them, otherwise it could open a page of the site that is being closed.
        m_bClosingDocument = true;
        tree->DeleteAllItems();
        m_bClosingDocument = false;
        m_pSiteManager->m_Document = nullptr;
    }
    if (!shown)
        return;
    // The canvas, the inspector's rows and the selection let go of the
    // pages and objects that are about to be deleted.
    m_pCanvas->KillEditFocus();
    view->m_selection.Clear();
    view->m_pPageItem = nullptr;
    EmptyInspector();
}

// Second half of closing: empties the object list if it belongs to this site or the site is in the
// active view. The closing flag is raised here too while the list is cleared.
void CMainFrame::SiteClosed(CZelvanDoc& doc)
{
    if (doc.TemporaryDocument || !m_pObjectManager)
        return;
    CZelvanView* view = GetActiveZelvanView();
    if (m_pObjectManager->m_pDoc != &doc && !(view && view->GetDocument() == &doc))
        return;
    m_bClosingDocument = true;
    m_pObjectManager->Empty();
    m_bClosingDocument = false;
}

// Puts a page on the canvas, or none if pItem is null. Asking for the page that is already open
// does nothing, so callers may open a page and then select its entry without loading it twice.
void CMainFrame::OpenPage(CZelvanPageItem* pItem)
{
    CZelvanView* view = GetActiveZelvanView();
    if (!m_pCanvas || !view || pItem == view->m_pPageItem)
        return;
    // An edit in the inspector ends while the old page is still the current one, and the selection
    // is cleared because its objects belong to that page.
    PropertyCancelEdit();
    CZelvanPageItem* before = view->m_pPageItem;
    view->m_pPageItem = pItem;
    view->m_selection.Clear();
    view->LoadBackground(false);
    m_pCanvas->KillEditFocus();
    if (pItem)
    {
        view->SetPageSize(pItem->Page.GetSizeInUse(), true);
        // The page's history starts with the page as it is shown, so that
        // its first edit can be undone.
        if (!pItem->Page.SnapshotDocument)
            pItem->Page.SnapshotDocument = view->GetZelvanDoc();
        pItem->Page.StartHistory();
    }
    view->OnUpdate(nullptr, nullptr);
    if (m_pObjectManager)
        m_pObjectManager->Refresh(true);
    m_pPropertyObject = nullptr;
    PropertyGridUpdateSelection(view);
    // The old page gives up its memory last, when the canvas, the object list and the inspector
    // have moved to the new one. OnPageRemove clears m_pPageItem beforehand, so a deleted page
    // does not get here.
    if (before)
        before->Page.FreeMemory();
}

// Opens the page that the tree selects. Events from other tree controls are passed on. Folders,
// external files and the root leave the open page as it is.
void CMainFrame::OnSiteManagerChanged(wxTreeEvent& event)
{
    wxTreeCtrl* tree = SiteTree();
    if (!tree || event.GetEventObject() != tree)
    {
        event.Skip();
        return;
    }
    if (m_bClosingDocument || !GetShownDocument())
        return;
    wxTreeItemId item = tree->GetSelection();
    if (!item.IsOk() || IsFolder(item))
        return;
    CZelvanPageItem* page = GetPageItem(item);
    if (page && !page->IsFile)
        OpenPage(page);
}

CZelvanPageItem* CMainFrame::GetPageItem(wxTreeItemId& item)
{
    return CSiteManagerDlg::NodeOf(SiteTree(), item);
}

// An entry without a page item, such as the root, counts as a file here and as a folder in
// IsFolder. ParentForNewItem gets the right result either way, since it falls back to the root.
bool CMainFrame::IsExternalFile(wxTreeItemId& item)
{
    CZelvanPageItem* page = GetPageItem(item);
    return !page || page->IsFile;
}

bool CMainFrame::IsFolder(wxTreeItemId& item)
{
    CZelvanPageItem* page = GetPageItem(item);
    return !page || page->IsFolder;
}

// Despite the name, the result can also be a folder or an external file. The root is excluded, so
// callers get an invalid id when just the site itself is selected.
wxTreeItemId CMainFrame::GetSelectedPage()
{
    wxTreeCtrl* tree = SiteTree();
    if (!tree || !GetShownDocument())
        return wxTreeItemId();
    const wxTreeItemId item = tree->GetSelection();
    return item.IsOk() && item != tree->GetRootItem() ? item : wxTreeItemId();
}

void CMainFrame::SelectActivePageInSiteManager()
{
    CZelvanView* view = GetActiveZelvanView();
    if (!m_pCanvas || !SiteTree())
        return;
    if (view && view->m_pPageItem)
    {
        const wxTreeItemId item = FindItem(view->m_pPageItem->PageID);
        // An entry that is already selected is left alone, which avoids a needless selection
        // event.
        if (item.IsOk() && item != SiteTree()->GetSelection())
            SiteTree()->SelectItem(item);
    }
    if (m_pObjectManager)
        m_pObjectManager->Refresh(true);
}

// An entry below another one can always be removed. At the top level one entry has to remain,
// whether page, folder or file: a single top-level page with two subpages can lose both of these
// but not itself.
bool CMainFrame::CanRemove()
{
    const wxTreeItemId item = GetSelectedPage();
    if (!item.IsOk())
        return false;
    if (SiteTree()->GetItemParent(item) != SiteTree()->GetRootItem())
        return true;
    CZelvanDoc* doc = GetShownDocument();
    return !doc || doc->PageItems.size() > 1;
}

wxTreeItemId CMainFrame::FindItem(int nPageId)
{
    wxTreeCtrl* tree = SiteTree();
    if (!tree || !tree->GetRootItem().IsOk())
        return wxTreeItemId();
    // Pre-order: an item, its children, then its next sibling.
    std::vector<wxTreeItemId> pending{tree->GetRootItem()};
    while (!pending.empty())
    {
        wxTreeItemId item = pending.back();
        pending.pop_back();
        CZelvanPageItem* page = GetPageItem(item);
        // The root has no page item and answers to -1, the same value that stands for the top
        // level when items are added.
        if ((page ? page->PageID : -1) == nPageId)
            return item;
        std::vector<wxTreeItemId> children;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie))
            children.push_back(child);
        // The children go onto the stack in reverse, so the first one is taken off first. With
        // children A and B the stack ends in B, A, and A is visited with its whole branch before
        // B.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return wxTreeItemId();
}

// Finds where a new page or file belongs: below the selected page or folder, otherwise at the top
// level. parentId is then -1. The returned id is invalid if there is no tree or it is empty, and
// callers must test for that.
wxTreeItemId CMainFrame::ParentForNewItem(int& parentId)
{
    wxTreeCtrl* tree = SiteTree();
    wxTreeItemId parent = tree ? tree->GetSelection() : wxTreeItemId();
    if (!parent.IsOk() || IsExternalFile(parent))
        parent = tree ? tree->GetRootItem() : wxTreeItemId();
    CZelvanPageItem* page = GetPageItem(parent);
    parentId = page ? page->PageID : -1;
    return parent;
}

void CMainFrame::OnPageAdd(wxCommandEvent&)
{
    int parentId = -1;
    const wxTreeItemId parent = ParentForNewItem(parentId);
    CZelvanDoc* doc = GetShownDocument();
    if (!parent.IsOk() || !doc)
        return;
    wxString name;
    CZelvanPageItem* item = doc->FindPageID(doc->AddPage(name, parentId));
    if (!item)
        return;
    const wxTreeItemId entry = AppendTreeItem(parent, item);
    // The page is opened before its entry is selected. The selection event then asks for the page
    // that is already open, and OpenPage returns at once.
    OpenPage(item);
    SiteTree()->SelectItem(entry);
}

// Stricter than adding a page: a folder goes below a folder or the root, and nothing happens if a
// page or a file is selected. Selecting the new folder leaves the open page on the canvas.
void CMainFrame::OnFolderAdd()
{
    wxTreeCtrl* tree = SiteTree();
    if (!tree)
        return;
    wxTreeItemId parent = tree->GetSelection();
    if (!parent.IsOk())
        parent = tree->GetRootItem();
    CZelvanDoc* doc = GetShownDocument();
    if (!parent.IsOk() || !IsFolder(parent) || !doc)
        return;
    CZelvanPageItem* under = GetPageItem(parent);
    wxString name;
    CZelvanPageItem* item = doc->FindPageID(doc->AddFolder(name, under ? under->PageID : -1));
    if (item)
        tree->SelectItem(AppendTreeItem(parent, item));
}

void CMainFrame::OnFileAdd()
{
    wxFileDialog dialog(this, _("Select one or more files"), wxEmptyString, wxEmptyString,
                        _("HTML files (*.html,*.htm)|*.html;*.htm|All Files (*.*)|*.*||"),
                        wxFD_OPEN | wxFD_MULTIPLE);
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxArrayString paths;
    dialog.GetPaths(paths);
    AddExternalFiles(paths);
}

// The parent is worked out once, so the whole batch ends up in the same place. A path for which
// the document yields no item is skipped and the rest still go in. No page is opened.
void CMainFrame::AddExternalFiles(const wxArrayString& paths)
{
    int parentId = -1;
    const wxTreeItemId parent = ParentForNewItem(parentId);
    CZelvanDoc* doc = GetShownDocument();
    if (!parent.IsOk() || !doc)
        return;
    for (const wxString& path : paths)
        if (CZelvanPageItem* item = doc->FindPageID(doc->AddFile(path, parentId)))
            AppendTreeItem(parent, item);
}

// Copies the selected page, or the open one if nothing is selected, and adds the copy after the
// other entries of the same parent. Folders and files are refused, and subpages are not copied
// along.
void CMainFrame::OnPageClone(wxCommandEvent&)
{
    CZelvanDoc* doc = GetShownDocument();
    if (!doc)
        return;
    wxTreeItemId source = GetSelectedPage();
    if (!source.IsOk())
    {
        SelectActivePageInSiteManager();
        source = GetSelectedPage();
    }
    CZelvanPageItem* original = GetPageItem(source);
    if (!original || !original->IsPage())
        return;
    wxTreeItemId parent = SiteTree()->GetItemParent(source);
    CZelvanPageItem* under = GetPageItem(parent);
    wxString name;
    CZelvanPageItem* item = doc->FindPageID(doc->AddPage(name, under ? under->PageID : -1));
    if (!item)
        return;
    item->Page.ParentDocument = doc;
    item->Page.PageItem = item;
    item->Page = original->Page;
    // The copies get file names of their own when they are published, so
    // that the two pages never write one file.
    item->Page.ResetUniqueNames();
    const wxTreeItemId entry = AppendTreeItem(parent, item);
    OpenPage(item);
    SiteTree()->SelectItem(entry);
}

void CMainFrame::OnPageRemove(wxCommandEvent&)
{
    wxTreeItemId entry = GetSelectedPage();
    if (!entry.IsOk())
    {
        SelectActivePageInSiteManager();
        entry = GetSelectedPage();
    }
    CZelvanDoc* doc = GetShownDocument();
    CZelvanView* view = GetActiveZelvanView();
    CZelvanPageItem* item = GetPageItem(entry);
    // CanRemove reads the tree's selection itself, which by now is the entry being removed, so
    // both look at the same one.
    if (!entry.IsOk() || !CanRemove() || !doc || !item)
        return;
    // The texts are plain literals because the choice is made at run time; the lookup follows
    // below, and the name is filled in after it.
    const char* question = item->IsFolder ? "Are you sure you want to remove the folder '%s'?\nWarning: this cannot be undone!"
                           : item->IsFile ? "Are you sure you want to remove the file '%s'?\nWarning: this cannot be undone!"
                                          : "Are you sure you want to remove the page '%s'?\nWarning: this cannot be undone!";
    if (wxMessageBox(wxString::Format(wxGetTranslation(question), item->Name), _("Remove Item"),
                     wxYES_NO | wxICON_QUESTION) != wxYES)
        return;

    // Nothing may keep pointing into the removed branch: editing ends, the
    // selection goes, and a page open inside it is closed before it is
    // deleted.
    PropertyCancelEdit();
    m_pCanvas->KillEditFocus();
    view->m_selection.Clear();
    // With the pointer cleared, OpenPage below cannot mistake the deleted page for the open one or
    // try to free its memory.
    if (view->m_pPageItem && Within(view->m_pPageItem, item))
        view->m_pPageItem = nullptr;
    m_pPropertyObject = nullptr;
    if (!doc->DeletePage(item->PageID, nullptr, true))
        return;
    SiteTree()->Delete(entry);
    // The canvas goes to the first remaining page even if the open one lay outside the removed
    // branch. If no page is left, null is passed.
    OpenPage(FirstPage(doc->PageItems));
    // Also when the first page was open already: the inspector and the list
    // show what is left.
    if (m_pObjectManager)
        m_pObjectManager->Refresh(true);
    PropertyGridUpdateSelection(view);
    view->OnUpdate(nullptr, nullptr);
}

void CMainFrame::OnPageRename(wxCommandEvent&)
{
    wxTreeCtrl* tree = SiteTree();
    if (!m_pCanvas || !tree)
        return;
    wxTreeItemId item;
    // The focus decides what is renamed: the tree's selection if the site manager or its tree has
    // it, otherwise the page on the canvas.
    const wxWindow* focus = wxWindow::FindFocus();
    if (focus && (focus == m_pSiteManager || focus == tree))
        item = tree->GetSelection();
    CZelvanView* view = GetActiveZelvanView();
    if (!item.IsOk() && view && view->m_pPageItem)
        item = FindItem(view->m_pPageItem->PageID);
    m_pSiteManager->RenameItem(item);
}

void CMainFrame::OnPageHtml(wxCommandEvent&)
{
    CZelvanDoc* doc = GetShownDocument();
    if (!doc)
        return;
    wxTreeItemId entry = GetSelectedPage();
    CZelvanPageItem* item = GetPageItem(entry);
    // The view needs no test here, because GetShownDocument has found a document through it.
    if (!item)
        item = GetActiveZelvanView()->m_pPageItem;
    if (!item || item->IsFolder)
        return;
    item->Page.ParentDocument = doc;
    item->Page.PageItem = item;
    item->Page.OnPageHTML();
}
