/*
 * Holds the site as a tree that starts in PageItems and continues in the Items of each node.
 * Parents, ids and free names are found by walking down from the top, so a node has to be linked
 * before its parent or folder can be looked up. New pages, folders and files pass through one
 * linking step that assigns the id and the owner document. The tree control shows the same nodes
 * by pointer; after the user has moved entries, its order is checked against the site and then
 * read back in place of the old one.
 */
#include "document/ZelvanDoc.h"

#include "document/DocumentHost.h"

#include <wx/intl.h>
#include <wx/treectrl.h>

#include "document/PageLinkFunctions.h"
#include "document/ZelvanTreeItemData.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

// The page tree of the document: searches, unique ids and names, adding and
// removing nodes, folders in the published site, and the exchange with the
// Site Manager's tree control.

namespace
{
// Site Manager pictures.
enum
{
    // These numbers are passed to the tree control as image indexes, so they have to match the
    // order of its image list.
    ImagePage = 1,
    ImageFolder = 2,
    ImagePageNotPublished = 3,
    ImageFile = 4,
    ImageFolderNotPublished = 5
};

// Folder names from the site root down to the folder of item: every folder
// on the way, the item's own name when it is a folder. Pages pass their
// children on to their own folder.
void CollectFolderPath(CZelvanDoc& doc, CZelvanPageItem* item, wxArrayString& names)
{
    // The walk goes upwards and meets the innermost folder first. For a page in "b" inside "a" it
    // collects b, a, and the loop at the end adds them as a, b.
    wxArrayString reversed;
    for (CZelvanPageItem* node = item; node;)
    {
        if (node->IsFolder)
            reversed.Add(node->Name);
        CZelvanPageItem* parent = doc.GetParentItem(node);
        // A top entry is returned as its own parent and an entry outside the site has none; both
        // end the walk. Without the first test a top entry would loop forever.
        node = parent == node ? nullptr : parent;
    }
    for (size_t i = reversed.size(); i-- > 0;)
        names.Add(reversed[i]);
}

void CollectSiteNodes(const CArrayPageItem& items, std::vector<CZelvanPageItem*>& nodes)
{
    for (CZelvanPageItem* item : items)
    {
        nodes.push_back(item);
        CollectSiteNodes(item->Items, nodes);
    }
}

void CollectShownNodes(wxTreeCtrl* tree, const wxTreeItemId& item, std::vector<CZelvanPageItem*>& nodes)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
    {
        auto* data = dynamic_cast<CZelvanTreeItemData*>(tree->GetItemData(child));
        // An entry without page data is recorded as null instead of being left out, so that
        // ApplyMovedPages notices it and refuses the tree. The starting item itself is not listed.
        nodes.push_back(data ? data->PageItem : nullptr);
        CollectShownNodes(tree, child, nodes);
    }
}
} // namespace

// Searches depth first and returns the first match. The starting node itself is not tested, only
// what lies below it; null searches the whole site.
CZelvanPageItem* CZelvanDoc::FindPageID(int id, CZelvanPageItem* under)
{
    for (CZelvanPageItem* item : under ? under->Items : PageItems)
    {
        if (item->PageID == id)
            return item;
        if (CZelvanPageItem* found = FindPageID(id, item))
            return found;
    }
    return nullptr;
}

// Pages, folders and files all count, and case is ignored. When several entries share a name, the
// first in tree order is returned.
CZelvanPageItem* CZelvanDoc::FindPageName(const wxString& name, CZelvanPageItem* under)
{
    for (CZelvanPageItem* item : under ? under->Items : PageItems)
    {
        if (item->Name.CmpNoCase(name) == 0)
            return item;
        if (CZelvanPageItem* found = FindPageName(name, item))
            return found;
    }
    return nullptr;
}

// Null covers both a link that carries no page id and an id that no entry has any more.
CZelvanPageItem* CZelvanDoc::FindPageNameFromURL(const wxString& link)
{
    int id = 0;
    if (!GetSmartLinkPageID(link, id))
        return nullptr;
    return FindPageID(id);
}

// Has three outcomes that callers must tell apart: the parent node, the item itself when it stands
// at the top level, and null when it is not in the tree. Testing for null alone would take a top
// entry for its own child.
CZelvanPageItem* CZelvanDoc::GetParentItem(CZelvanPageItem* item, CZelvanPageItem* under)
{
    const CArrayPageItem& children = under ? under->Items : PageItems;
    for (CZelvanPageItem* child : children)
    {
        if (child == item)
            return under ? under : item;
    }
    for (CZelvanPageItem* child : children)
    {
        if (CZelvanPageItem* found = GetParentItem(item, child))
            return found;
    }
    return nullptr;
}

// Marks the ids below taken.size() of every entry below items.
static void MarkTakenPageIDs(const CArrayPageItem& items, std::vector<bool>& taken)
{
    for (const CZelvanPageItem* item : items)
    {
        if (item->PageID >= 0 && static_cast<size_t>(item->PageID) < taken.size())
            taken[static_cast<size_t>(item->PageID)] = true;
        MarkTakenPageIDs(item->Items, taken);
    }
}

// Counts the entries below items.
static size_t CountPageItems(const CArrayPageItem& items)
{
    size_t count = items.size();
    for (const CZelvanPageItem* item : items)
        count += CountPageItems(item->Items);
    return count;
}

int CZelvanDoc::GetUniquePageID()
{
    // One walk over the tree rather than one per candidate id.
    std::vector<bool> taken(CountPageItems(PageItems) + 1, false);
    // Ids beyond the number of entries are ignored, since a smaller one must then be free. Four
    // entries with ids 0, 1, 2 and 9 give five slots, and the result is 3. The id of a deleted
    // page can therefore be given out again.
    MarkTakenPageIDs(PageItems, taken);
    return static_cast<int>(std::find(taken.begin(), taken.end(), false) - taken.begin());
}

// The names of every entry below items, in any order.
static void CollectPageNames(const CArrayPageItem& items, std::vector<wxString>& names)
{
    for (const CZelvanPageItem* item : items)
    {
        names.push_back(item->Name);
        CollectPageNames(item->Items, names);
    }
}

// word followed by the smallest number that names no entry (in any case).
static wxString FreeNumberedPageName(const CArrayPageItem& items, const wxString& word)
{
    std::vector<wxString> names;
    CollectPageNames(items, names);
    return wxString::Format("%s%zu", word, FirstFreeNumberedName(word, names, true));
}

wxString CZelvanDoc::GetUniquePageName()
{
    // The word is translated, so the names depend on the language the program runs in.
    return FreeNumberedPageName(PageItems, _("page"));
}

wxString CZelvanDoc::GetUniqueFolderName()
{
    return FreeNumberedPageName(PageItems, _("folder"));
}

// An empty name is replaced in the caller's string by the one chosen; a given name is used as it
// is, even if another entry has it. Returns the new id, or -1 when the parent does not exist.
int CZelvanDoc::AddPage(wxString& name, int parentID)
{
    if (name.empty())
        name = GetUniquePageName();
    CZelvanPageItem* item = new CZelvanPageItem;
    item->Name = name;
    if (!LinkNewItem(item, parentID))
        return -1;
    return item->PageID;
}

int CZelvanDoc::AddFolder(wxString& name, int parentID)
{
    if (name.empty())
        name = GetUniqueFolderName();
    CZelvanPageItem* item = new CZelvanPageItem;
    item->Name = name;
    item->IsFolder = true;
    if (!LinkNewItem(item, parentID))
        return -1;
    return item->PageID;
}

// Only the path is stored; the file is neither opened nor copied here.
int CZelvanDoc::AddFile(const wxString& path, int parentID)
{
    CZelvanPageItem* item = new CZelvanPageItem;
    item->Name = StripFileName(path);
    item->FilePath = path;
    item->IsFile = true;
    if (!LinkNewItem(item, parentID))
        return -1;
    return item->PageID;
}

// Takes over the item: on failure it is deleted here, so callers must not touch it after a false
// result. A parent id of -1 means the top level; any other id must exist.
bool CZelvanDoc::LinkNewItem(CZelvanPageItem* item, int parentID)
{
    CZelvanPageItem* parent = nullptr;
    if (parentID != -1)
    {
        parent = FindPageID(parentID);
        if (!parent)
        {
            delete item;
            return false;
        }
    }
    // Chosen while the item is still outside the tree, so whatever id it was created with does not
    // count as taken.
    item->PageID = GetUniquePageID();
    item->Page.ParentDocument = this;
    item->Page.PageItem = item;
    item->Page.ReservedText = item->Name;
    (parent ? parent->Items : PageItems).push_back(item);
    SetModified(item);
    return true;
}

// With deleteItem false the node is only unlinked, and the caller has to link it elsewhere or
// delete it. The second argument limits the search to what lies below that node.
bool CZelvanDoc::DeletePage(int id, CZelvanPageItem* under, bool deleteItem)
{
    CZelvanPageItem* item = FindPageID(id, under);
    if (!item)
        return false;
    // Has to be looked up before the item is unlinked, because the search finds only linked nodes.
    // Getting the item itself back means its list is PageItems.
    CZelvanPageItem* parent = GetParentItem(item);
    CArrayPageItem& list = parent == item ? PageItems : parent->Items;
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    if (deleteItem)
        delete item;
    Modify(true);
    return true;
}

// Gives the folder of the item with a closing slash, from the site root when relativeTo is null,
// and otherwise as seen from relativeTo. An entry seen from itself gives an empty string.
wxString CZelvanDoc::GetPageItemFolder(CZelvanPageItem* item, CZelvanPageItem* relativeTo)
{
    if (item == relativeTo)
        return wxString();

    wxArrayString target;
    CollectFolderPath(*this, item, target);
    if (!relativeTo)
    {
        wxString path;
        for (const wxString& name : target)
            path << name << "/";
        return path;
    }

    wxArrayString from;
    CollectFolderPath(*this, relativeTo, from);
    // Folders shared from the root down are dropped, the rest of the starting path becomes "../"
    // steps, and the rest of the target is added. From "a/c" to "a/b" one folder is shared, which
    // gives "../b/".
    size_t common = 0;
    while (common < target.size() && common < from.size() && target[common] == from[common])
        ++common;
    wxString path;
    for (size_t i = common; i < from.size(); ++i)
        path << "../";
    for (size_t i = common; i < target.size(); ++i)
        path << target[i] << "/";
    // Two different entries in the same folder leave nothing to write, and "./" keeps that apart
    // from the empty result for the same entry.
    if (path.empty())
        path = "./";
    path.Replace("\\", "/");
    return path;
}

// Compares without case and without extension, so "Img0001.JPG" and "img0001.png" count as the
// same name.
bool CZelvanDoc::CompareFileName(const wxString& first, const wxString& second)
{
    auto withoutExtension = [](const wxString& name) {
        const int dot = name.Find('.', true);
        const int slash = std::max(name.Find('/', true), name.Find('\\', true));
        // A dot before the last separator belongs to a folder: "v1.2/logo" is kept whole. A
        // missing separator is -1, so any dot then counts.
        return dot != wxNOT_FOUND && dot > slash ? name.Left(static_cast<size_t>(dot)) : name;
    };
    return withoutExtension(first).CmpNoCase(withoutExtension(second)) == 0;
}

// A file shows the same picture whether or not it is published.
int CZelvanDoc::GetTreeImage(const CZelvanPageItem& item)
{
    if (item.IsFile)
        return ImageFile;
    if (item.IsFolder)
        return item.Page.DontPublish ? ImageFolderNotPublished : ImageFolder;
    return item.Page.DontPublish ? ImagePageNotPublished : ImagePage;
}

// Only appends, so the control's branch should be empty beforehand. The tree item must stand for
// the given node, or for the root when the node is null. Each entry carries its node, which is how
// a changed order is read back later.
void CZelvanDoc::ShowPages(wxTreeCtrl* tree, CZelvanPageItem* item, const wxTreeItemId& treeItem)
{
    for (CZelvanPageItem* child : item ? item->Items : PageItems)
    {
        const int image = GetTreeImage(*child);
        const wxTreeItemId id =
            tree->AppendItem(treeItem, child->Name, image, image, new CZelvanTreeItemData(child));
        ShowPages(tree, child, id);
    }
}

// Appends to the given node's list, or to PageItems, which the caller must have emptied.
void CZelvanDoc::BuildPageItemArray(wxTreeCtrl* tree, const wxTreeItemId& treeItem, CZelvanPageItem* item)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(treeItem, cookie); child.IsOk();
         child = tree->GetNextChild(treeItem, cookie))
    {
        auto* data = dynamic_cast<CZelvanTreeItemData*>(tree->GetItemData(child));
        CZelvanPageItem* node = data ? data->PageItem : nullptr;
        if (!node)
            continue;
        (item ? item->Items : PageItems).push_back(node);
        // The old children are dropped before the control's are read; otherwise a node that was
        // moved away would stay linked here and appear twice in the site.
        node->Items.clear();
        BuildPageItemArray(tree, child, node);
    }
}

bool CZelvanDoc::ApplyMovedPages(wxTreeCtrl* tree)
{
    if (!tree || !tree->GetRootItem().IsOk())
        return false;
    // A tree that lost or doubled a node would drop pages from the site or
    // link one twice: the site keeps its tree then.
    std::vector<CZelvanPageItem*> site;
    CollectSiteNodes(PageItems, site);
    std::vector<CZelvanPageItem*> shown;
    CollectShownNodes(tree, tree->GetRootItem(), shown);
    if (shown.size() != site.size())
        return false;
    const std::unordered_set<CZelvanPageItem*> known(site.begin(), site.end());
    std::unordered_set<CZelvanPageItem*> seen;
    for (CZelvanPageItem* node : shown)
    {
        // Equal counts, known nodes and no repeats together prove that the control shows each site
        // node exactly once. For a site of A, B, C and a control showing A, B, B the counts agree,
        // but the second B is refused.
        if (!node || !known.count(node) || !seen.insert(node).second)
            return false;
    }

    // Only the links are dropped; the nodes stay reachable through the control's entries. This
    // must come after all the checks, since the old order cannot be restored from here on.
    PageItems.clear();
    BuildPageItemArray(tree, tree->GetRootItem(), nullptr);
    Modify(true);
    return true;
}

void CZelvanDoc::InitSiteManager()
{
    GetDocumentHost().RebuildSiteTree(*this);
}
