// The page tree: searches, unique ids and names, adding and removing nodes,
// folders in the published site, display paths of page links, and the
// exchange with a tree control.

#include "DocTestSupport.h"
#include "support/TestSupport.h"

#include "document/PageLinkFunctions.h"
#include "document/ZelvanTreeItemData.h"

#include <wx/frame.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>

namespace
{
// index, about, docs/ (guide, api/ (ref)), shop (cart), manual.pdf in docs.
struct SiteFixture : ::testing::Test
{
    // Each node gets the smallest unused id, so the order here fixes the ids: index 0, about 1,
    // docs 2, guide 3, api 4, ref 5, shop 6, cart 7 and the file 8. Tests rely on some of these
    // values. Clearing the modified flag at the end lets a test see its own changes alone.
    SiteFixture()
    {
        index = Page("index", -1);
        about = Page("about", -1);
        docs = Folder("docs", -1);
        guide = Page("guide", docs->PageID);
        api = Folder("api", docs->PageID);
        ref = Page("ref", api->PageID);
        shop = Page("shop", -1);
        cart = Page("cart", shop->PageID);
        file = doc.FindPageID(doc.AddFile("/home/me/manual.pdf", docs->PageID));
        doc.Modify(false);
    }

    // Adds a page below the node with the given id, or at the top level for -1, and returns the
    // node. The lookup is needed because AddPage returns an id; the copy of the name is needed
    // because AddPage takes a string it can write to.
    CZelvanPageItem* Page(const char* name, int parent)
    {
        wxString text = name;
        return doc.FindPageID(doc.AddPage(text, parent));
    }
    CZelvanPageItem* Folder(const char* name, int parent)
    {
        wxString text = name;
        return doc.FindPageID(doc.AddFolder(text, parent));
    }

    // Owns the nodes the pointers below refer to. After DeletePage with deletion such a pointer
    // must not be used any more.
    CZelvanDoc doc;
    CZelvanPageItem* index;
    CZelvanPageItem* about;
    CZelvanPageItem* docs;
    CZelvanPageItem* guide;
    CZelvanPageItem* api;
    CZelvanPageItem* ref;
    CZelvanPageItem* shop;
    CZelvanPageItem* cart;
    CZelvanPageItem* file;
};
} // namespace

using PageTree = SiteFixture;

TEST(PageTreeIds, SmallestUnusedPageId)
{
    CZelvanDoc doc;
    EXPECT_EQ(doc.GetUniquePageID(), 0);
    for (int id : {0, 1, 3})
    {
        wxString name;
        doc.AddPage(name, -1);
        // The new page was appended, so back() is the one just added. Overwriting its id with 0, 1
        // and 3 leaves 2 as the first gap.
        doc.PageItems.back()->PageID = id;
    }
    EXPECT_EQ(doc.GetUniquePageID(), 2);
}

// Ids in folders count too, and ids out of range are no obstacle; a site of
// thousands of pages is built in linear time per page.
TEST(PageTreeIds, IdsInFoldersAndManyPages)
{
    CZelvanDoc doc;
    wxString folder = "folder";
    const int folderID = doc.AddFolder(folder, -1);
    // The folder has id 0 and the pages take 1 to 2000, odd values of i going into the folder, so
    // the next free id is 2001 only if both levels are counted.
    for (int i = 0; i < 2000; ++i)
    {
        wxString name;
        doc.AddPage(name, i % 2 ? folderID : -1);
    }
    EXPECT_EQ(doc.GetUniquePageID(), 2001);
    // Ids 5 and 6 become free, one at the top level and one in the folder. Neither the negative
    // nor the huge replacement may disturb the search, which then finds 5.
    doc.FindPageID(5)->PageID = -7;
    doc.FindPageID(6)->PageID = 1 << 30;
    EXPECT_EQ(doc.GetUniquePageID(), 5);
}

TEST(PageTreeIds, UniqueNamesIgnoreCase)
{
    CZelvanDoc doc;
    wxString first = "page1";
    wxString second = "Page2";
    doc.AddPage(first, -1);
    const int parent = doc.AddFolder(second, -1);
    // The folder named "Page2" blocks "page2" despite its capital, so pages and folders share one
    // set of names. No name of the form folderN is taken yet, hence folder1.
    EXPECT_EQ(doc.GetUniquePageName(), "page3");
    EXPECT_EQ(doc.GetUniqueFolderName(), "folder1");

    // An empty name asks AddPage to generate one, which it writes back into the string as well as
    // into the node.
    wxString generated;
    const int id = doc.AddPage(generated, parent);
    EXPECT_EQ(generated, "page3"); // handed back
    EXPECT_EQ(doc.FindPageID(id)->Name, "page3");
    wxString folder;
    doc.AddFolder(folder, -1);
    EXPECT_EQ(folder, "folder1");
}

TEST_F(PageTree, AddedNodes)
{
    EXPECT_EQ(index->PageID, 0);
    EXPECT_EQ(about->PageID, 1);
    // The top level holds index, about, docs and shop; the remaining nodes hang below docs and
    // shop.
    ASSERT_EQ(doc.PageItems.size(), 4u);
    EXPECT_EQ(doc.PageItems[2], docs);
    ASSERT_EQ(docs->Items.size(), 3u);
    EXPECT_EQ(docs->Items[2], file);
    EXPECT_TRUE(docs->IsFolder);
    EXPECT_TRUE(index->IsPage());

    EXPECT_EQ(file->Name, "manual.pdf");
    EXPECT_EQ(file->FilePath, "/home/me/manual.pdf");
    EXPECT_TRUE(file->IsFile);
    EXPECT_FALSE(file->IsFolder);

    // One node of each kind: page, folder and file all carry a Page that knows its node and its
    // document, repeats the node's name in ReservedText and starts with its HTML marked as
    // modified.
    for (CZelvanPageItem* node : {index, docs, file})
    {
        EXPECT_EQ(node->Page.ReservedText, node->Name);
        EXPECT_EQ(node->Page.PageItem, node);
        EXPECT_EQ(node->Page.ParentDocument, &doc);
        EXPECT_TRUE(node->Page.HtmlModified);
    }

    wxString name = "late";
    EXPECT_EQ(doc.AddPage(name, 4711), -1); // no such parent: nothing added
    EXPECT_EQ(doc.FindPageName("late"), nullptr);
    // A refused addition must leave the document unmodified, which is why this is checked before
    // the successful one.
    EXPECT_FALSE(doc.IsModified());
    doc.AddPage(name, -1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PageTree, Searches)
{
    EXPECT_EQ(doc.FindPageID(ref->PageID), ref);
    // The second argument limits the search to the nodes below it, at any depth: ref lies two
    // levels below docs, but not below shop.
    EXPECT_EQ(doc.FindPageID(ref->PageID, docs), ref);
    EXPECT_EQ(doc.FindPageID(ref->PageID, shop), nullptr);
    EXPECT_EQ(doc.FindPageID(docs->PageID, docs), nullptr); // below, not itself
    EXPECT_EQ(doc.FindPageID(999), nullptr);

    EXPECT_EQ(doc.FindPageName("CART"), cart);
    EXPECT_EQ(doc.FindPageName("Ref", api), ref);
    EXPECT_EQ(doc.FindPageName("nothing"), nullptr);

    // Pre-order: a node before its children, children before later siblings.
    wxString twin = "twin";
    // This twin sits deep inside docs and the other is appended behind shop, so the deep one is
    // met first although it is further from the root. AddPage accepts a name that already exists.
    CZelvanPageItem* deep = doc.FindPageID(doc.AddPage(twin, guide->PageID));
    doc.AddPage(twin, -1);
    EXPECT_EQ(doc.FindPageName("twin"), deep);

    // The digits are read as decimal with or without leading zeros, and a part after # is ignored.
    // Read as octal, 00012 would be 10, the id of the second twin.
    ref->PageID = 12;
    EXPECT_EQ(doc.FindPageNameFromURL("smartlink://page00012#top"), ref);
    EXPECT_EQ(doc.FindPageNameFromURL("smartlink://page00012"), ref);
    EXPECT_EQ(doc.FindPageNameFromURL("smartlink://page12"), ref);
    EXPECT_EQ(doc.FindPageNameFromURL("smartlink://page00099"), nullptr);
    EXPECT_EQ(doc.FindPageNameFromURL("smartlink://pageabc"), nullptr);
    EXPECT_EQ(doc.FindPageNameFromURL("http://example.com"), nullptr);
}

TEST_F(PageTree, Parents)
{
    // A top-level node is returned as its own parent, so callers must compare the result with the
    // node itself. A null result means that the node was not found in the searched part.
    EXPECT_EQ(doc.GetParentItem(index), index); // a top-level node
    EXPECT_EQ(doc.GetParentItem(ref), api);
    EXPECT_EQ(doc.GetParentItem(api), docs);
    EXPECT_EQ(doc.GetParentItem(ref, docs), api);
    // A direct child of the start node yields the start node.
    EXPECT_EQ(doc.GetParentItem(guide, docs), docs);
    EXPECT_EQ(doc.GetParentItem(cart, docs), nullptr);
    CZelvanPageItem stranger;
    EXPECT_EQ(doc.GetParentItem(&stranger), nullptr);
}

TEST_F(PageTree, DeletePage)
{
    EXPECT_FALSE(doc.DeletePage(999, nullptr, true));
    EXPECT_FALSE(doc.IsModified());

    // Without deleting, the caller owns the node and its subtree.
    ASSERT_TRUE(doc.DeletePage(api->PageID, nullptr, false));
    // The node is only unlinked, so the test has to free it. Its child ref went with it: no longer
    // found in the document, but still in the node's own list.
    std::unique_ptr<CZelvanPageItem> taken(api);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.FindPageID(ref->PageID), nullptr);
    EXPECT_EQ(taken->Items.at(0), ref);
    EXPECT_EQ(docs->Items.size(), 2u);

    // From here on the pointer about is dangling; the checks below go by name and count. With
    // index still holding 0, its id 1 is the smallest one free.
    ASSERT_TRUE(doc.DeletePage(about->PageID, nullptr, true));
    EXPECT_EQ(doc.FindPageName("about"), nullptr);
    EXPECT_EQ(doc.PageItems.size(), 3u);
    // A freed id is handed out again.
    EXPECT_EQ(doc.GetUniquePageID(), 1);

    // With a start node given, only nodes below it can be removed. The same call succeeds with
    // shop, where cart really lives.
    EXPECT_FALSE(doc.DeletePage(cart->PageID, docs, true)); // not below docs
    EXPECT_TRUE(doc.DeletePage(cart->PageID, shop, true));
    EXPECT_TRUE(shop->Items.empty());
}

TEST_F(PageTree, FoldersInThePublishedSite)
{
    struct Case
    {
        CZelvanPageItem* item;
        CZelvanPageItem* from;
        const char* folder;
    };
    // Without a starting node the result is the path from the site's root, each folder ending in a
    // slash. With one it is the way between the two folders: ref lies in docs/api/ and guide in
    // docs/, so guide to ref is api/ and back is ../. The same folder gives ./, and a node seen
    // from itself gives an empty string. A folder counts as lying inside itself, which makes ref
    // from api ./ too.
    const Case cases[] = {
        {index, nullptr, ""},
        {guide, nullptr, "docs/"},
        {ref, nullptr, "docs/api/"},
        {api, nullptr, "docs/api/"},
        {docs, nullptr, "docs/"},
        {cart, nullptr, ""},        // below a page: the page's folder
        {ref, ref, ""},
        {about, index, "./"},
        {guide, index, "docs/"},
        {ref, guide, "api/"},
        {index, guide, "../"},
        {index, ref, "../../"},
        {guide, ref, "../"},
        {cart, about, "./"},
        {ref, api, "./"},
        {guide, api, "../"},
    };
    for (const Case& c : cases)
    {
        // Names the failing pair in the test output, since the rows of the table carry no label of
        // their own.
        SCOPED_TRACE(c.item->Name + " from " + (c.from ? c.from->Name : wxString("root")));
        EXPECT_EQ(doc.GetPageItemFolder(c.item, c.from), c.folder);
    }
}

TEST_F(PageTree, DisplayPathsOfPageLinks)
{
    about->Page.FileExtension = "html";
    guide->Page.FileExtension = "php";
    auto link = [](CZelvanPageItem* page) { return wxString::Format("smartlink://page%05d", page->PageID); };

    // The displayed path starts with ./ exactly once. From about itself the relative folder is
    // empty and from index it is ./, yet both display the same text.
    EXPECT_EQ(GetPageName(link(about), &doc, about), "./about.html");
    EXPECT_EQ(GetPageName(link(about), &doc, index), "./about.html");
    EXPECT_EQ(GetPageName(link(guide), &doc, index), "./docs/guide.php");
    // An upward step follows the leading ./, so the folder ../ shows as ./../about.html.
    EXPECT_EQ(GetPageName(link(about), &doc, guide), "./../about.html");
    EXPECT_EQ(GetPageName(link(about) + "#part", &doc, ref), "./../../about.html");
    // A link to an unknown page, an ordinary web address, or a call without a document gives the
    // text back unchanged.
    EXPECT_EQ(GetPageName("smartlink://page00999", &doc, index), "smartlink://page00999");
    EXPECT_EQ(GetPageName("http://example.com/", &doc, index), "http://example.com/");
    EXPECT_EQ(GetPageName(link(about), nullptr, index), link(about));
}

TEST(PageTreeNames, CompareFileNameIgnoresCaseAndExtension)
{
    struct Case
    {
        const char* first;
        const char* second;
        bool equal;
    };
    // Just the last extension is dropped: a.b.c becomes a.b, while a.b becomes a, so those two
    // differ. A dot in a directory name starts no extension; otherwise dir.x/file and dir.x/other
    // would both shrink to dir and compare equal.
    const Case cases[] = {
        {"Photo.JPG", "photo.png", true},
        {"a.b.c", "a.b.d", true},
        {"a.b.c", "a.b", false},
        {"index", "INDEX.html", true},
        {"index", "index2", false},
        {"dir.x/file", "dir.x/other", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CZelvanDoc::CompareFileName(c.first, c.second), c.equal) << c.first << " / " << c.second;
}

TEST_F(PageTree, TreePictures)
{
    EXPECT_EQ(CZelvanDoc::GetTreeImage(*index), 1);
    EXPECT_EQ(CZelvanDoc::GetTreeImage(*docs), 2);
    EXPECT_EQ(CZelvanDoc::GetTreeImage(*file), 4); // also inside a folder
    // Pages and folders change their picture when they are not published, from 1 to 3 and from 2
    // to 5. A file keeps 4 either way.
    index->Page.DontPublish = true;
    docs->Page.DontPublish = true;
    file->Page.DontPublish = true;
    EXPECT_EQ(CZelvanDoc::GetTreeImage(*index), 3);
    EXPECT_EQ(CZelvanDoc::GetTreeImage(*docs), 5);
    EXPECT_EQ(CZelvanDoc::GetTreeImage(*file), 4);
}

TEST_F(PageTree, TreeControlShowsAndTakesBackTheTree)
{
    REQUIRE_DISPLAY();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tree");
    auto* tree = new wxTreeCtrl(frame, wxID_ANY);
    const wxTreeItemId root = tree->AddRoot("site");
    doc.ShowPages(tree, nullptr, root);

    // One tree item per node, in order, each carrying its node.
    EXPECT_EQ(tree->GetChildrenCount(root, true), 9u);
    std::vector<CZelvanPageItem*> shown;
    // The walk calls itself for each child, which a lambda can do through a named std::function.
    // The cookie is local to each call, so the recursion does not disturb the position in the
    // parent's children.
    std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& parent) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId id = tree->GetFirstChild(parent, cookie); id.IsOk(); id = tree->GetNextChild(parent, cookie))
        {
            auto* data = dynamic_cast<CZelvanTreeItemData*>(tree->GetItemData(id));
            EXPECT_NE(data, nullptr);
            if (!data)
                continue;
            shown.push_back(data->PageItem);
            EXPECT_EQ(tree->GetItemText(id), data->PageItem->Name);
            EXPECT_EQ(tree->GetItemImage(id), CZelvanDoc::GetTreeImage(*data->PageItem));
            walk(id);
        }
    };
    walk(root);
    const std::vector<CZelvanPageItem*> preorder = {index, about, docs, guide, api, ref, file, shop, cart};
    EXPECT_EQ(shown, preorder);

    // The user drags "shop" (with its child) to the front and into "docs"
    // goes "about": re-link the nodes in the tree control's order.
    tree->DeleteAllItems();
    // The tree control deletes its item data when it is emptied, but not the nodes behind them, so
    // the same nodes can be attached to new items.
    const wxTreeItemId newRoot = tree->AddRoot("site");
    const wxTreeItemId shopId = tree->AppendItem(newRoot, "shop", 1, 1, new CZelvanTreeItemData(shop));
    tree->AppendItem(shopId, "cart", 1, 1, new CZelvanTreeItemData(cart));
    tree->AppendItem(newRoot, "index", 1, 1, new CZelvanTreeItemData(index));
    const wxTreeItemId docsId = tree->AppendItem(newRoot, "docs", 2, 2, new CZelvanTreeItemData(docs));
    tree->AppendItem(docsId, "about", 1, 1, new CZelvanTreeItemData(about));
    tree->AppendItem(docsId, "guide", 1, 1, new CZelvanTreeItemData(guide));
    const wxTreeItemId apiId = tree->AppendItem(docsId, "api", 2, 2, new CZelvanTreeItemData(api));
    tree->AppendItem(apiId, "ref", 1, 1, new CZelvanTreeItemData(ref));
    tree->AppendItem(docsId, "manual.pdf", 4, 4, new CZelvanTreeItemData(file));

    // Clearing drops the pointers without deleting the nodes, which the tree items still refer to.
    // The child lists are left alone here; the checks below show that they are replaced and not
    // appended to.
    doc.PageItems.clear();
    doc.BuildPageItemArray(tree, newRoot, nullptr);
    ASSERT_EQ(doc.PageItems.size(), 3u);
    EXPECT_EQ(doc.PageItems[0], shop);
    EXPECT_EQ(doc.PageItems[1], index);
    EXPECT_EQ(doc.PageItems[2], docs);
    EXPECT_EQ(shop->Items, std::vector<CZelvanPageItem*>{cart});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(docs->Items, (std::vector<CZelvanPageItem*>{about, guide, api, file}));
    EXPECT_EQ(api->Items, std::vector<CZelvanPageItem*>{ref});
    // The folder is worked out from the new links, so the moved page now lies in docs/.
    EXPECT_EQ(doc.GetPageItemFolder(about, nullptr), "docs/");

    frame->Destroy();
}

TEST_F(PageTree, MovedPagesAreTakenOnlyFromATreeHoldingEveryNodeOnce)
{
    REQUIRE_DISPLAY();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tree");
    auto* tree = new wxTreeCtrl(frame, wxID_ANY);
    // Fills the control afresh from the document, so that each attempt starts from a tree that
    // matches the site.
    const auto show = [&]() {
        tree->DeleteAllItems();
        doc.ShowPages(tree, nullptr, tree->AddRoot("site"));
    };
    // "cart" moved to the top level, after "index".
    show();
    const wxTreeItemId root = tree->GetRootItem();
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = tree->GetFirstChild(root, cookie);
    tree->InsertItem(root, first, "cart", 1, 1, new CZelvanTreeItemData(cart));
    const wxTreeItemId shopId = tree->GetLastChild(root);
    // The cart was inserted at its new place above, so its old entry below shop has to go: a node
    // that appears twice is refused.
    tree->Delete(tree->GetFirstChild(shopId, cookie));
    ASSERT_TRUE(doc.ApplyMovedPages(tree));
    EXPECT_EQ(doc.PageItems, (std::vector<CZelvanPageItem*>{index, cart, about, docs, shop}));
    EXPECT_TRUE(shop->Items.empty());
    EXPECT_TRUE(doc.IsModified());

    // A node missing from the tree, shown twice, or an entry standing for
    // a node of another site: the site keeps its tree.
    CZelvanPageItem stranger;
    struct Case
    {
        const char* what;
        std::function<void()> damage;
    };
    // Each entry spoils a fresh tree in one way. The first removes the last top-level item, shop,
    // which has no children any more after the move.
    const Case cases[] = {
        {"missing", [&] { tree->Delete(tree->GetLastChild(tree->GetRootItem())); }},
        {"twice", [&] { tree->AppendItem(tree->GetRootItem(), "guide", 1, 1, new CZelvanTreeItemData(guide)); }},
        {"stranger", [&] { tree->AppendItem(tree->GetRootItem(), "x", 1, 1, new CZelvanTreeItemData(&stranger)); }},
        {"no data", [&] { tree->AppendItem(tree->GetRootItem(), "y", 1, 1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        show();
        c.damage();
        // The accepted move left the document modified. Cleared here, the flag shows that a
        // refused tree leaves no trace.
        doc.Modify(false);
        EXPECT_FALSE(doc.ApplyMovedPages(tree));
        EXPECT_EQ(doc.PageItems, (std::vector<CZelvanPageItem*>{index, cart, about, docs, shop}));
        EXPECT_EQ(docs->Items, (std::vector<CZelvanPageItem*>{guide, api, file}));
        EXPECT_FALSE(doc.IsModified());
    }
    tree->DeleteAllItems();
    // A tree without even a root is refused instead of emptying the site, and so is a null
    // control.
    EXPECT_FALSE(doc.ApplyMovedPages(tree));
    EXPECT_FALSE(doc.ApplyMovedPages(nullptr));
    frame->Destroy();
}
