// The file publisher: its kind, its record and crafted records, the tree it
// copies into the page's folder (nested, unnamed and empty folders,
// renamed labels, children of files, unsafe names, failed copies), its
// assets, its inspector rows, and its items dialog driven through the
// toolkit's modal-dialog test hooks.

#include "objects/feeds/RssFeedTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/ControlEvents.h"
#include "support/RecordArchive.h"

#include "document/ObjectKindRegistry.h"
#include "foundation/FileVersions.h"
#include "objects/feeds/FilePublisherItemData.h"
#include "objectdialogs/feeds/FilePublisherItemsDlg.h"
#include "objects/feeds/FilePublisherProperty.h"
#include "objects/feeds/WebFilePublisher.h"
#include "document/ObjectFileRecord.h"
#include "document/PublishProblemLog.h"
#include "editor/ZelvanDataObjects.h"
#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"
#include "support/ShippedLibraryScope.h"

#include <wx/dirdlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/manager.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>

using ArchiveBytes::ItemBytes;
using namespace feed_test;

namespace
{
// Calls CZelvanObject::Serialize by its qualified name, so a derived override is bypassed and just
// the base class's share of the record is written or read. Tests put this in front of hand-built
// bytes to form an expected or crafted record.
struct PublisherBasePartOf
{
    CWebFilePublisher& publisher;
    bool Serialize(wxSerialize& archive) { return publisher.CZelvanObject::Serialize(archive); }
};

// The path is stored without being opened, so tests may name files that do not exist. The label
// and the path are independent: the copy takes its name from the path, the tree shows the label.
CFileItem FileEntry(const wxString& name, const wxString& path)
{
    CFileItem item;
    item.Name = name;
    item.FileName = path;
    item.IsFolder = false;
    return item;
}

// The children are copied into the folder, so a child must have its own children before it is
// passed here; later changes to the original do not reach the tree. FileName stays as the
// constructor leaves it.
CFileItem FolderEntry(const wxString& name, std::initializer_list<CFileItem> children = {})
{
    CFileItem item;
    item.Name = name;
    item.IsFolder = true;
    for (const CFileItem& child : children)
        item.Items.Add(child);
    return item;
}

// The tree as text: "name(file)" or "name[children]".
std::string Shape(const CArrayFileItem& items)
{
    // A folder "f" with a file "a" from /s/a.txt gives "f[a(a.txt)]", and an unnamed empty folder
    // gives "[]". Just the last part of a path is shown, so sources of the same name in different
    // folders look alike; where the folder matters, tests compare FileName itself.
    std::string text;
    for (const CFileItem& item : items)
    {
        // The separator depends on the text so far, not on an index. This holds for unnamed items
        // too, because each item writes at least its two brackets.
        if (!text.empty())
            text += ",";
        text += std::string(item.Name.utf8_str()) + (item.IsFolder ? "[" : "(");
        if (!item.IsFolder)
            text += std::string(item.FileName.AfterLast('/').utf8_str());
        // Children of a file follow a colon inside its parentheses: "c" from /s/c.txt holding "d"
        // becomes "c(c.txt:d(d.txt))". A childless file has no colon.
        if (item.Items.GetCount() > 0)
            text += (item.IsFolder ? "" : ":") + Shape(item.Items);
        text += item.IsFolder ? "]" : ")";
    }
    return text;
}

// Every entry below the folder, relative, folders ending in "/".
std::set<std::string> TreeOf(const std::filesystem::path& root)
{
    // A set makes the comparison independent of the order in which the file system lists entries.
    // relative() resolves symbolic links, so a link would be listed under its target's path; the
    // trees compared here are read before links are planted in them.
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        entries.insert(std::filesystem::relative(entry.path(), root).string() + (entry.is_directory() ? "/" : ""));
    return entries;
}

// A modal-dialog expectation that hands the dialog to a callback, which can fill in its fields or
// just choose how it closes.
template <typename T>
class PublisherAnswer : public wxExpectModalBase<T>
{
public:
    explicit PublisherAnswer(std::function<int(T*)> answer) : m_answer(std::move(answer)) {}

protected:
    // The toolkit calls this in place of showing the dialog, and the number returned becomes the
    // result of ShowModal() in the code under test.
    int OnInvoked(T* dialog) const override { return m_answer(dialog); }

private:
    std::function<int(T*)> m_answer;
};

// The text is set even when the code is wxID_CANCEL, so a Cancel case checks that a typed name is
// ignored. The lambda captures by value because it runs after this function has returned.
PublisherAnswer<wxTextEntryDialog> TypeName(const wxString& name, int code = wxID_OK)
{
    return PublisherAnswer<wxTextEntryDialog>([name, code](wxTextEntryDialog* d) {
        d->SetValue(name);
        return code;
    });
}

// Keeps the dialog unshown and drives it by hand: fill dialog.Items, call OnInitDialog() to build
// the tree, act on the tree, then read the outcome with Result().
struct PublisherDialog
{
    PublisherDialog() : dialog(nullptr, 10126, "File Publisher") {}
    ~PublisherDialog() = default;
    wxTreeCtrl* Tree() { return dialog.GetTree(); }
    // Searches depth first, parent before children, and returns the first item with the label, so
    // labels must be unique where a test means one particular item. No match gives an invalid id.
    wxTreeItemId Find(const wxString& label, wxTreeItemId from = wxTreeItemId())
    {
        if (!from.IsOk())
            from = Tree()->GetRootItem();
        if (Tree()->GetItemText(from) == label)
            return from;
        // The cookie holds the position among one parent's children, so each level of the
        // recursion needs its own.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = Tree()->GetFirstChild(from, cookie); c.IsOk(); c = Tree()->GetNextChild(from, cookie))
            if (wxTreeItemId found = Find(label, c); found.IsOk())
                return found;
        return wxTreeItemId();
    }
    std::string Result()
    {
        // OnOK() rebuilds Items from the tree as it stands. The tree stays usable afterwards,
        // which lets tests call this between steps.
        dialog.OnOK();
        return Shape(dialog.Items);
    }
    CFilePublisherItemsDlg dialog;
};
} // namespace

TEST(WebFilePublisher, KindRecordAndCopies)
{
    REQUIRE_DISPLAY();
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16030);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebFilePublisher");
    EXPECT_EQ(kind->TypeName, "FilePublisher");
    EXPECT_EQ(kind->ImageIndex, 29);

    // The defaults are checked on a fresh publisher, before the fields below are changed.
    CWebFilePublisher p(wxRect(1, 2, 100, 60));
    EXPECT_TRUE(p.HideOpacity);
    EXPECT_EQ(p.HorizontalAlign, 0);
    EXPECT_EQ(p.GetHTMLCode(false), "");
    EXPECT_EQ(p.GetHTMLCode(true), "");
    EXPECT_FALSE(p.UseDIV());
    p.Description = "Scripts";
    p.NoAssets = true;
    // The file's child is added before the file goes into the tree, since the tree holds copies.
    // The tree covers a file with a child, an unnamed empty folder, an unnamed folder with content
    // and a plain file.
    CFileItem withChild = FileEntry("main.js", "/src/main.js");
    withChild.Items.Add(FileEntry("map.js", "/src/map.js"));
    p.Files.Add(FolderEntry("js", {withChild, FolderEntry("")}));
    p.Files.Add(FolderEntry("", {FileEntry("label", "/src/a.txt")}));
    p.Files.Add(FileEntry("b.txt", "/src/b.txt"));

    // The expected record is put together by hand: the base part, then the description, the
    // NoAssets flag and the item count, then one record for each top-level item. The count is 3
    // although the tree has seven entries, because nested items belong to their parent's record.
    PublisherBasePartOf base{p};
    ArchiveBytes::Bytes expected = StoreRecord(base, BodyVersionCurrent);
    ItemBytes fields;
    fields.Str("Scripts").Bool(true).Int(3);
    ArchiveBytes::Append(expected, fields.Get());
    for (CFileItem& item : p.Files)
        ArchiveBytes::Append(expected, StoreRecord(item, BodyVersionCurrent));
    const ArchiveBytes::Bytes written = StoreRecord(p, BodyVersionCurrent);
    EXPECT_EQ(written, expected);
    // The record has no version gate.
    EXPECT_EQ(StoreRecord(p, 100), written);

    CWebFilePublisher read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(read.Description, "Scripts");
    EXPECT_TRUE(read.NoAssets);
    EXPECT_EQ(Shape(read.Files), "js[main.js(main.js:map.js(map.js)),[]],[label(a.txt)],b.txt(b.txt)");
    // Storing the loaded object again also compares what Shape() leaves out, such as the folders
    // of the source paths.
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written);

    // Clone() returns an object that the caller owns; "copy" is just a typed view of it and must
    // not outlive "copied".
    std::unique_ptr<CZelvanObject> copied(p.Clone(nullptr, nullptr));
    auto* copy = wxDynamicCast(copied.get(), CWebFilePublisher);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(StoreRecord(*copy, BodyVersionCurrent), written);
    // A change deep in the copy must not show in the original, so the copy may not share nested
    // items with it.
    copy->Files[0].Items[0].Name = "changed";
    EXPECT_EQ(p.Files[0].Items[0].Name, "main.js");

    // Crafted: counts beyond the bytes, negative ones, every cut.
    const ArchiveBytes::Bytes basePart = StoreRecord(base, BodyVersionCurrent);
    // No item bytes follow either count. Loading has to report failure both for the largest
    // positive int and for a negative count, which must not pass as an empty list.
    for (int count : {0x7FFFFFFF, -5})
    {
        ArchiveBytes::Bytes body = basePart;
        ItemBytes crafted;
        crafted.Str("d").Bool(false).Int(count);
        ArchiveBytes::Append(body, crafted.Get());
        CWebFilePublisher bad;
        wxLogNull quiet;
        EXPECT_FALSE(LoadRecord(body, bad, BodyVersionCurrent));
    }
    wxLogNull quiet;
    // The prefixes start right after the base part and grow by three bytes. Each is shorter than
    // the whole record, so each has to be refused, including the first, where even the description
    // is absent.
    for (size_t cut = basePart.size(); cut < written.size(); cut += 3)
    {
        CWebFilePublisher bad;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(written.begin(), written.begin() + cut), bad, BodyVersionCurrent));
    }
}

TEST(WebFilePublisher, CopiesItsTreeIntoThePageFolder)
{
    REQUIRE_DISPLAY();
    ScratchFolder source{"orvelle-fp-src"};
    ScratchFolder out{"orvelle-fp-out"};
    // Each file contains its own name, so reading a copy back tells which source it came from.
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        ASSERT_TRUE(std::ofstream((source.Path() / name).string()) << name);
    const auto src = [&source](const char* name) { return source.W(name); };

    CWebFilePublisher p;
    CFileItem c = FileEntry("c.txt", src("c.txt"));
    c.Items.Add(FileEntry("d.txt", src("d.txt")));
    // The copy is named after the source, not the label, so "Renamed label" arrives as docs/a.txt.
    // An unnamed folder adds no level, so b.txt lands in docs/ too. The child d.txt of the file
    // c.txt lands beside it.
    p.Files.Add(FolderEntry("docs", {FileEntry("Renamed label", src("a.txt")), FolderEntry("", {FileEntry("b", src("b.txt"))})}));
    p.Files.Add(FolderEntry("empty"));
    p.Files.Add(c);
    p.Files.Add(FolderEntry("x", {FolderEntry("y", {FileEntry("e.txt", src("e.txt"))})}));
    // An existing file is overwritten; an existing folder reused.
    std::filesystem::create_directories(out.Path() / "x");
    ASSERT_TRUE(std::ofstream((out.Path() / "c.txt").string()) << "old");

    // Here the folder has no trailing slash, while the tests that publish a page pass one with it;
    // the copy has to accept both.
    wxString folder = out.W();
    // Copied on every generation, modified or not.
    EXPECT_TRUE(p.CopyObjectSpecificFiles(folder, true));
    // The whole tree is compared, so a stray extra file or folder fails as well as an absent one.
    EXPECT_EQ(TreeOf(out.Path()), (std::set<std::string>{"docs/", "docs/a.txt", "docs/b.txt", "empty/", "c.txt",
                                                           "d.txt", "x/", "x/y/", "x/y/e.txt"}));
    // The file held "old" before the copy, so this shows that its content was replaced.
    EXPECT_EQ(ReadBytes(out.W("c.txt")), "c.txt");
    EXPECT_EQ(ReadBytes(out.W("docs/b.txt")), "b.txt");

    // A missing source and names that would leave the folder: refused, the
    // other items still copied, and the generation told.
    ScratchFolder out2{"orvelle-fp-out2"};
    // Each of the first three items has to fail: a source that does not exist, a folder name that
    // would climb to the parent, and one that contains a separator. The good file comes last, so
    // it arrives only if the walk goes on after a failure.
    CWebFilePublisher bad;
    bad.Files.Add(FileEntry("gone", src("missing.txt")));
    bad.Files.Add(FolderEntry("..", {FileEntry("a.txt", src("a.txt"))}));
    bad.Files.Add(FolderEntry("sub/dir", {FileEntry("a.txt", src("a.txt"))}));
    bad.Files.Add(FileEntry("a.txt", src("a.txt")));
    wxString folder2 = out2.W();
    wxLogNull quiet;
    // One failed item is enough for a false result, even though a.txt was copied.
    EXPECT_FALSE(bad.CopyObjectSpecificFiles(folder2, false));
    EXPECT_EQ(TreeOf(out2.Path()), (std::set<std::string>{"a.txt"}));
    // A ".." folder taken literally would have put its a.txt here, next to the output folder.
    EXPECT_FALSE(std::filesystem::exists(out2.Path().parent_path() / "a.txt"));

    // A link planted in the output folder does not carry a copy elsewhere.
    ScratchFolder elsewhere{"orvelle-fp-elsewhere"};
    // The link bears the name of the folder the publisher wants. A real folder of that name would
    // be reused, as "x" was above, but this one leads out of the output.
    std::filesystem::create_directory_symlink(elsewhere.Path(), out2.Path() / "docs");
    CWebFilePublisher linked;
    linked.Files.Add(FolderEntry("docs", {FileEntry("a.txt", src("a.txt"))}));
    EXPECT_FALSE(linked.CopyObjectSpecificFiles(folder2, false));
    EXPECT_EQ(elsewhere.Count(), 0u);
}

TEST(WebFilePublisher, AFileLinkPlantedInTheOutputIsFollowedOnlyInsideIt)
{
    REQUIRE_DISPLAY();
    ScratchFolder source{"orvelle-fp-src"};
    ScratchFolder out{"orvelle-fp-out"};
    ScratchFolder elsewhere{"orvelle-fp-elsewhere"};
    ASSERT_TRUE(std::ofstream((source.Path() / "a.txt").string()) << "new");
    ASSERT_TRUE(std::ofstream((elsewhere.Path() / "victim.txt").string()) << "old");
    ASSERT_TRUE(std::ofstream((out.Path() / "kept.txt").string()) << "old");
    // The name serves as label and trace text; in both cases the copy goes to a.txt, where the
    // link stands. A link to elsewhere/victim.txt must be refused, while one to out/kept.txt is
    // followed, so kept.txt then reads "new". The last field is used only for a copy that
    // succeeds.
    const struct
    {
        const char* name;
        std::filesystem::path pointsAt;
        bool copied;
        std::filesystem::path holdsTheCopy;
    } cases[] = {
        {"out.txt", elsewhere.Path() / "victim.txt", false, {}},
        {"in.txt", out.Path() / "kept.txt", true, out.Path() / "kept.txt"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The copy takes its source's name, where the link waits.
        std::filesystem::create_symlink(c.pointsAt, out.Path() / "a.txt");
        CWebFilePublisher p;
        p.Files.Add(FileEntry(c.name, source.W("a.txt")));
        wxString folder = out.W();
        wxLogNull quiet;
        EXPECT_EQ(p.CopyObjectSpecificFiles(folder, false), c.copied);
        // Checked in both cases: the file outside the output keeps its old content whether or not
        // a copy was made.
        std::ifstream victim((elsewhere.Path() / "victim.txt").string());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "old");
        if (c.copied)
        {
            std::ifstream copy(c.holdsTheCopy.string());
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "new");
        }
        // Removes the link itself and not its target. The next round needs the name free, because
        // create_symlink fails on an existing entry.
        std::filesystem::remove(out.Path() / "a.txt");
    }
}

TEST(WebFilePublisher, AssetsWalkTheTree)
{
    REQUIRE_DISPLAY();
    CWebFilePublisher p;
    // The child goes in before the file is added below, because the tree takes a copy.
    CFileItem c = FileEntry("c", "/s/c.txt");
    c.Items.Add(FileEntry("d", "/s/d.txt"));
    p.Files.Add(FolderEntry("f", {FileEntry("a", "/s/a.txt"), FolderEntry("g", {FileEntry("b", "/s/b.txt")})}));
    p.Files.Add(c);
    // Assets are numbered depth first with a file before its children, and folders get no number:
    // a is 0, b is 1, c is 2 and d is 3.
    ASSERT_EQ(p.GetAssetCount(), 4);
    const char* order[] = {"/s/a.txt", "/s/b.txt", "/s/c.txt", "/s/d.txt"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p.GetAssetFileName(i), order[i]);
    // An index outside 0 to 3, on either side, gives an empty name.
    EXPECT_EQ(p.GetAssetFileName(4), "");
    EXPECT_EQ(p.GetAssetFileName(-1), "");
    // Lowered first, so that the check below proves the setter raised it.
    p.AssetsModified = false;
    wxString moved = "/new/place/b2.txt";
    // Index 1 is "b", two folders down. Its path changes and its label follows: "b" becomes
    // "b2.txt", the last part of the new path.
    p.SetAssetFileName(1, moved);
    EXPECT_EQ(p.Files[0].Items[1].Items[0].FileName, moved);
    EXPECT_EQ(p.Files[0].Items[1].Items[0].Name, "b2.txt");
    EXPECT_TRUE(p.AssetsModified);
    const std::string before = Shape(p.Files);
    wxString beyond = "/x";
    // An index past the end must leave the tree as it was.
    p.SetAssetFileName(9, beyond);
    EXPECT_EQ(Shape(p.Files), before);
    // With NoAssets set the count is 0, although the tree still holds its four files.
    p.NoAssets = true;
    EXPECT_EQ(p.GetAssetCount(), 0);
}

TEST(WebFilePublisher, InspectorRows)
{
    REQUIRE_DISPLAY();
    // Created with new because the toolkit deletes windows itself: Destroy() at the end takes the
    // frame and its child, the manager, with it.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "inspector");
    auto* manager = new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 500));
    manager->AddPage("Properties");
    CWebFilePublisher p;
    p.Description = "d";
    p.Files.Add(FileEntry("a", "/s/a.txt"));
    p.PopulatePropertyGrid(manager->GetPage(0));
    wxPropertyGrid* grid = manager->GetGrid();
    // The publisher is constructed with HideOpacity set, and accordingly has no opacity row.
    EXPECT_EQ(grid->GetPropertyByName("Opacity"), nullptr);
    wxPGProperty* misc = grid->GetPropertyByName("Misc");
    ASSERT_NE(misc, nullptr);
    ASSERT_EQ(misc->GetChildCount(), 2u);
    EXPECT_EQ(misc->Item(0)->GetName(), "Description");
    EXPECT_EQ(misc->Item(1)->GetName(), "Files");
    auto* files = dynamic_cast<wxFilePublisherProperty*>(misc->Item(1));
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->GetValueAsString(), "(Collection)");
    EXPECT_EQ(Shape(files->Files), "a(a.txt)");
    // The tree is edited in the property, as an editor dialog would do it; ApplyValue() has to
    // carry it into the publisher and raise AssetsModified, which is lowered first for that
    // reason.
    files->Files.Add(FolderEntry("new"));
    p.AssetsModified = false;
    EXPECT_TRUE(p.ApplyValue(files));
    EXPECT_EQ(Shape(p.Files), "a(a.txt),new[]");
    EXPECT_TRUE(p.AssetsModified);
    misc->Item(0)->SetValue("changed");
    EXPECT_TRUE(p.ApplyValue(misc->Item(0)));
    EXPECT_EQ(p.Description, "changed");
    frame->Destroy();
}

TEST(FilePublisherItemsDlg, FillsAndRebuildsTheTree)
{
    REQUIRE_DISPLAY();
    PublisherDialog d;
    CFileItem c = FileEntry("c", "/s/c.txt");
    c.Items.Add(FileEntry("d", "/s/d.txt"));
    // Items must be complete before OnInitDialog(), which builds the tree from them.
    d.dialog.Items.Add(FolderEntry("f", {FileEntry("a", "/s/a.txt"), FolderEntry("")}));
    d.dialog.Items.Add(c);
    const std::string given = Shape(d.dialog.Items);
    d.dialog.OnInitDialog();
    const wxTreeItemId root = d.Tree()->GetRootItem();
    EXPECT_EQ(d.Tree()->GetItemText(root), "Files");
    // Only the root starts expanded; the folders below it start closed.
    EXPECT_TRUE(d.Tree()->IsExpanded(root));
    EXPECT_FALSE(d.Tree()->IsExpanded(d.Find("f")));
    // Image 0 stands for folders and image 1 for files.
    EXPECT_EQ(d.Tree()->GetItemImage(d.Find("f")), 0);
    EXPECT_EQ(d.Tree()->GetItemImage(d.Find("a")), 1);
    // With no edits, filling the tree and reading it back must give the same items, including the
    // unnamed folder and the file's child, which a tree of labels alone could lose.
    EXPECT_EQ(d.Result(), given);
}

TEST(FilePublisherItemsDlg, CommandsThroughTheModalHooks)
{
    REQUIRE_DISPLAY();
    PublisherDialog d;
    d.dialog.Items.Add(FolderEntry("f", {FileEntry("a", "/s/a.txt")}));
    d.dialog.Items.Add(FileEntry("b", "/s/b.txt"));
    d.dialog.OnInitDialog();

    // Nothing selected: to the root. An empty name or Cancel adds nothing;
    // a name that is not one safe folder name is refused with a message.
    d.Tree()->Unselect();
    // wxTEST_DIALOG runs the click while the toolkit's modal hook is active, and fails when the
    // expected dialog does not appear. The click returns only after the dialog has been answered.
    wxTEST_DIALOG(ClickButton(&d.dialog, CFilePublisherItemsDlg::NewFolderId), TypeName("top"));
    wxTEST_DIALOG(ClickButton(&d.dialog, CFilePublisherItemsDlg::NewFolderId), TypeName(""));
    wxTEST_DIALOG(ClickButton(&d.dialog, CFilePublisherItemsDlg::NewFolderId), TypeName("x", wxID_CANCEL));
    // Two dialogs are expected in this order: the name entry, then the message that refuses the
    // name.
    for (const char* unsafe : {"..", "a/b", "a\\b"})
        wxTEST_DIALOG(ClickButton(&d.dialog, CFilePublisherItemsDlg::NewFolderId), TypeName(unsafe),
                      wxExpectModal<wxMessageDialog>(wxID_OK));
    // Of the six attempts only "top" was accepted, and it became the last child of the root.
    EXPECT_EQ(d.Result(), "f[a(a.txt)],b(b.txt),top[]");
    // The new folder is selected; a selected file takes siblings.
    EXPECT_EQ(d.Tree()->GetItemText(d.Tree()->GetSelection()), "top");
    // The selected file sits in "f", so the new folder has to appear in "f" after it and not
    // inside the file.
    d.Tree()->SelectItem(d.Find("a"));
    wxTEST_DIALOG(ClickButton(&d.dialog, CFilePublisherItemsDlg::NewFolderId), TypeName("in f"));
    EXPECT_EQ(d.Result(), "f[a(a.txt),in f[]],b(b.txt),top[]");

    // Properties: a folder is renamed; the root cannot be changed.
    d.Tree()->SelectItem(d.Find("top"));
    wxTEST_DIALOG(ClickButton(&d.dialog, CFilePublisherItemsDlg::PropertiesId), TypeName("renamed"));
    d.Tree()->SelectItem(d.Tree()->GetRootItem());
    // These two clicks run outside wxTEST_DIALOG, because no dialog may open for the root; one
    // that did would wait for a user.
    ClickButton(&d.dialog, CFilePublisherItemsDlg::PropertiesId);
    ClickButton(&d.dialog, CFilePublisherItemsDlg::RemoveId);
    EXPECT_EQ(d.Result(), "f[a(a.txt),in f[]],b(b.txt),renamed[]");

    // Remove: No keeps, Yes removes with the contents.
    d.Tree()->SelectItem(d.Find("f"));
    wxTEST_DIALOG(ClickButton(&d.dialog, CFilePublisherItemsDlg::RemoveId), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_EQ(d.Result(), "f[a(a.txt),in f[]],b(b.txt),renamed[]");
    // Selected again, so that the second click does not rely on the selection having survived the
    // refused removal and the rebuild in Result().
    d.Tree()->SelectItem(d.Find("f"));
    wxTEST_DIALOG(ClickButton(&d.dialog, CFilePublisherItemsDlg::RemoveId), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(d.Result(), "b(b.txt),renamed[]");

    // Remove All: No keeps, Yes leaves an empty root.
    wxTEST_DIALOG(ClickButton(&d.dialog, CFilePublisherItemsDlg::RemoveAllId), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_EQ(d.Result(), "b(b.txt),renamed[]");
    wxTEST_DIALOG(ClickButton(&d.dialog, CFilePublisherItemsDlg::RemoveAllId), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(d.Result(), "");
    // Removing everything spares the root item itself, so new items still have a place to go.
    EXPECT_EQ(d.Tree()->GetItemText(d.Tree()->GetRootItem()), "Files");
}

TEST(FilePublisherItemsDlg, AddsAFolderFromDisk)
{
    REQUIRE_DISPLAY();
    ScratchFolder disk{"orvelle-fp-disk"};
    // On disk: site/ with a hidden file, a file, an empty folder and two nested levels. The
    // folders are created first, because ofstream does not create them.
    const std::filesystem::path top = disk.Path() / "site";
    std::filesystem::create_directories(top / "nested" / "deeper");
    std::filesystem::create_directories(top / "empty");
    for (const char* name : {"site/.hidden", "site/one.txt", "site/nested/two.txt", "site/nested/deeper/three.txt"})
        ASSERT_TRUE(std::ofstream((disk.Path() / name).string()) << name);
    // A link to a folder is not followed.
    ScratchFolder outside{"orvelle-fp-outside"};
    ASSERT_TRUE(std::ofstream((outside.Path() / "secret.txt").string()) << "s");
    std::filesystem::create_directory_symlink(outside.Path(), top / "link");

    PublisherDialog d;
    d.dialog.OnInitDialog();
    // The button asks for the folder first; Cancel adds nothing.
    wxTEST_DIALOG(ClickButton(&d.dialog, CFilePublisherItemsDlg::AddFolderId), PublisherAnswer<wxDirDialog>([](wxDirDialog*) { return wxID_CANCEL; }));
    EXPECT_EQ(d.Tree()->GetChildrenCount(d.Tree()->GetRootItem()), 0u);
    // Called directly with a path, which skips the folder dialog. The added folder takes the last
    // part of the path as its label and is selected.
    d.dialog.AddFolderFromDisk(wxString(top.string()));
    EXPECT_EQ(d.Tree()->GetItemText(d.Tree()->GetSelection()), "site");
    d.dialog.OnOK();
    ASSERT_EQ(d.dialog.Items.GetCount(), 1u);
    // A reference into the dialog's Items, which OnOK() fills; another OnOK() would invalidate it.
    const CFileItem& site = d.dialog.Items[0];
    EXPECT_TRUE(site.IsFolder);
    EXPECT_EQ(site.FileName, "");
    std::set<std::string> names;
    // A lambda cannot call itself by name, so it is held in a std::function that it captures by
    // reference. The labels joined on the way down must equal the path on disk: "site/", "nested/"
    // and "two.txt" give site/nested/two.txt. Folders must carry no path.
    std::function<void(const CFileItem&, const std::string&)> walk = [&](const CFileItem& item, const std::string& at) {
        const std::string path = at + std::string(item.Name.utf8_str());
        names.insert(path + (item.IsFolder ? "/" : ""));
        if (!item.IsFolder)
            EXPECT_EQ(item.FileName, wxString((disk.Path() / path).string()));
        else
            EXPECT_EQ(item.FileName, "");
        for (const CFileItem& child : item.Items)
            walk(child, path + "/");
    };
    walk(site, "");
    // An exact set: the hidden file and the empty folder are in it, while "link" and the file
    // behind it are not.
    EXPECT_EQ(names, (std::set<std::string>{"site/", "site/.hidden", "site/one.txt", "site/nested/",
                                            "site/nested/two.txt", "site/nested/deeper/", "site/nested/deeper/three.txt",
                                            "site/empty/"}));
}

TEST(FilePublisherItemsDlg, DraggingMovesWholeBranches)
{
    REQUIRE_DISPLAY();
    PublisherDialog d;
    d.dialog.Items.Add(FolderEntry("f", {FileEntry("a", "/s/a.txt"), FolderEntry("g", {FileEntry("b", "/s/b.txt")}),
                                         FileEntry("c", "/s/c.txt")}));
    d.dialog.Items.Add(FileEntry("x", "/s/x.txt"));
    d.dialog.Items.Add(FolderEntry("h"));
    d.dialog.OnInitDialog();
    const std::string before = "f[a(a.txt),g[b(b.txt)],c(c.txt)],x(x.txt),h[]";
    ASSERT_EQ(d.Result(), before);

    // Onto itself, into its own subtree, or the root: nothing moves.
    EXPECT_EQ(d.dialog.MoveTreeBranch(d.Find("f"), d.Find("f"), wxTreeItemId(), true, true), d.Find("f"));
    // An invalid id tells the caller that nothing was moved. A folder put under its own descendant
    // would cut the branch off from the root.
    EXPECT_FALSE(d.dialog.MoveTreeBranch(d.Find("f"), d.Find("g"), wxTreeItemId(), true, true).IsOk());
    EXPECT_FALSE(d.dialog.MoveTreeBranch(d.Find("f"), d.Find("b"), wxTreeItemId(), true, true).IsOk());
    EXPECT_FALSE(
        d.dialog.MoveTreeBranch(d.Tree()->GetRootItem(), d.Find("h"), wxTreeItemId(), true, true).IsOk());
    EXPECT_EQ(d.Result(), before);

    // A folder keeps the order of its contents at every level.
    const wxTreeItemId moved = d.dialog.MoveTreeBranch(d.Find("f"), d.Find("h"), wxTreeItemId(), true, true);
    // The returned id is the item at its new place. Elsewhere the tests look items up by label
    // before each move, so no id has to survive a change of the tree.
    ASSERT_TRUE(moved.IsOk());
    EXPECT_EQ(d.Tree()->GetItemText(moved), "f");
    EXPECT_EQ(d.Result(), "x(x.txt),h[f[a(a.txt),g[b(b.txt)],c(c.txt)]]");
    // Onto a file: nested under it. Back to the root: the last child.
    d.dialog.MoveTreeBranch(d.Find("c"), d.Find("x"), wxTreeItemId(), true, true);
    EXPECT_EQ(d.Result(), "x(x.txt:c(c.txt)),h[f[a(a.txt),g[b(b.txt)]]]");
    d.dialog.MoveTreeBranch(d.Find("g"), d.Tree()->GetRootItem(), wxTreeItemId(), true, true);
    EXPECT_EQ(d.Result(), "x(x.txt:c(c.txt)),h[f[a(a.txt)]],g[b(b.txt)]");

    // Through the drag events: the root does not start a drag; a drop selects
    // the moved item.
    wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, d.Tree(), d.Tree()->GetRootItem());
    begin.Veto(); // as the tree sends it: a drag must be allowed
    // The event goes straight to the dialog's handlers, with no mouse involved.
    d.dialog.GetEventHandler()->ProcessEvent(begin);
    EXPECT_FALSE(begin.IsAllowed());
    // The end event names only the drop target, so the dialog has to remember the item from this
    // begin event; the two must come in this order.
    wxTreeEvent start(wxEVT_TREE_BEGIN_DRAG, d.Tree(), d.Find("a"));
    start.Veto();
    d.dialog.GetEventHandler()->ProcessEvent(start);
    EXPECT_TRUE(start.IsAllowed());
    wxTreeEvent drop(wxEVT_TREE_END_DRAG, d.Tree(), d.Find("g"));
    d.dialog.GetEventHandler()->ProcessEvent(drop);
    EXPECT_EQ(d.Tree()->GetItemText(d.Tree()->GetSelection()), "a");
    // The dropped item goes after "b" as the last child of "g", and "f" stays behind as an empty
    // folder.
    EXPECT_EQ(d.Result(), "x(x.txt:c(c.txt)),h[f[]],g[b(b.txt),a(a.txt)]");
}

// Files a template or another program's clipboard names in a file publisher
// (even one whose record hides its files from asset management) never reach
// the site; the items whose names were cleared leave the tree, so that the
// site still publishes.
namespace
{
// The marker written into each of the victim's files. Searching the published folder for it finds
// a leaked copy under any name.
const std::string PublisherSecret = "VICTIM-SECRET-9f31-never-published";

// A tree naming the victim's files everywhere a file can stand, around a
// file of the site's own.
void NameVictimFiles(CWebFilePublisher& p, const ScratchFolder& victim, const wxString& own)
{
    // This file is foreign but holds a file of the site's own as well as another foreign one.
    // Dropping it with its whole branch would lose own.txt, so a filter has to judge each child by
    // itself.
    CFileItem key = FileEntry("id_rsa", victim.W(".ssh/id_rsa"));
    key.Items.Add(FileEntry("own.txt", own));
    key.Items.Add(FileEntry("wallet.dat", victim.W("wallet.dat")));
    p.Files.Add(FolderEntry("docs", {key, FileEntry("tax-2025.pdf", victim.W("Documents/tax-2025.pdf"))}));
    // A relative path depends on the working folder. It reaches the victim's key only while that
    // folder is the victim's, which the test below sets up.
    p.Files.Add(FileEntry("relative", ".ssh/id_rsa"));
    p.Files.Add(FolderEntry("", {FileEntry("environ", "/proc/self/environ")}));
}

// Looks for a part of a text, so that tests can check which file a warning names without fixing
// its wording. An empty list gives false.
bool AnyContains(const wxArrayString& texts, const wxString& part)
{
    for (const wxString& text : texts)
        if (text.Contains(part))
            return true;
    return false;
}

// Puts the working folder back when the test ends.
struct PublisherWorkingFolder
{
    PublisherWorkingFolder() : saved(wxGetCwd()) {}
    ~PublisherWorkingFolder() { wxSetWorkingDirectory(saved); }
    wxString saved;
};
} // namespace

TEST(WebFilePublisher, TemplatesAndPastedObjectsPublishNoneOfTheVictimsFiles)
{
    REQUIRE_DISPLAY();
    ScratchFolder victim{"orvelle-fp-victim"};
    ScratchFolder author{"orvelle-fp-author"};
    ScratchFolder sites{"orvelle-fp-sites"};
    // Declared after the scratch folders, so it is destroyed before them and the process leaves
    // the victim's folder first.
    PublisherWorkingFolder working;
    const wxString own = sites.W("shop/own.txt");
    // The templates: written by an author whose site names the files, on a
    // machine without them (a template carries the files its author has).
    for (const bool hidden : {true, false})
    {
        // The page owns the publisher once it is added, so nothing here deletes it.
        CZelvanDoc site;
        wxString name = "index";
        CZelvanPageItem* index = site.FindPageID(site.AddPage(name, -1));
        auto* p = new CWebFilePublisher(wxRect(0, 0, 50, 50));
        p->NoAssets = hidden;
        NameVictimFiles(*p, victim, own);
        site.Add(index, p);
        ASSERT_TRUE(site.SaveTemplate(author.W(hidden ? "hidden.zlvt" : "plain.zlvt")));
    }
    // The templates are already written at this point; the files appear only now, at the very
    // paths the templates name.
    for (const char* name : {".ssh/id_rsa", "wallet.dat", "Documents/tax-2025.pdf"})
        WriteTextFile(victim.Path() / name, PublisherSecret);
    WriteTextFile(sites.Path() / "shop/own.txt", "OWN");
    // Makes the relative entry ".ssh/id_rsa" resolve to the victim's real file.
    ASSERT_TRUE(wxSetWorkingDirectory(victim.W()));

    for (const bool hidden : {true, false})
    {
        SCOPED_TRACE(hidden ? "NoAssets set" : "NoAssets clear");
        const wxString templatePath = author.W(hidden ? "hidden.zlvt" : "plain.zlvt");
        CZelvanDoc doc;
        // The captures start before the call they watch: this one collects the warnings of the
        // load, a second one those of the publish.
        LogCapture log;
        ASSERT_TRUE(doc.LoadFromTemplate(templatePath));
        CWebFilePublisher* loaded = nullptr;
        // Searches each page for the publisher that the template brought along.
        for (CZelvanPageItem* item : doc.PageItems)
            for (CZelvanObject* object : item->Page.Objects)
                if (auto* found = wxDynamicCast(object, CWebFilePublisher))
                    loaded = found;
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(AnyContains(log.Warnings(), victim.W(".ssh/id_rsa")));
        EXPECT_TRUE(AnyContains(log.Warnings(), "/proc/self/environ"));
        // Every file was foreign (the site has no folder of its own yet):
        // the folders stay, empty, and nothing is left to fail.
        EXPECT_EQ(Shape(loaded->Files), "docs[],[]");
        EXPECT_EQ(loaded->NoAssets, hidden);

        ScratchFolder published{"orvelle-fp-published"};
        wxString folder = published.W() + "/";
        LogCapture publishLog;
        // Walks a copy of the page array, so changes to the document's own array during generation
        // cannot disturb the loop.
        for (CZelvanPageItem* item : CArrayPageItem(doc.PageItems))
            EXPECT_TRUE(doc.GeneratePage(nullptr, item, true, 0, folder, false, nullptr));
        // Comparing with an empty list, rather than testing for one, makes a failure print the
        // names of the files that hold the marker.
        EXPECT_EQ(FilesHolding(published.Path(), PublisherSecret), std::vector<std::string>());
        EXPECT_TRUE(std::filesystem::is_directory(published.Path() / "docs"));
        EXPECT_EQ(publishLog.Errors().size(), 0u);
    }

    // Pasted from another program: only the file of the site's own folder
    // stays, in the place of the refused item that held it.
    ArchiveBytes::Bytes payload;
    {
        // A stack object is enough, because the list holds just a pointer to it and the payload is
        // copied out before the block ends.
        CWebFilePublisher p(wxRect(0, 0, 50, 50));
        p.NoAssets = true;
        NameVictimFiles(p, victim, own);
        wxList list;
        list.Append(&p);
        CZelvanDataObjects written(list);
        payload.assign(written.GetPayload(), written.GetPayload() + written.GetPayloadSize());
        // A second data object is made from another object, so the one that produced the payload
        // is no longer the latest made in this process when the bytes are pasted.
        CZelvanObject box(wxRect(0, 0, 5, 5));
        wxList other;
        other.Append(&box);
        CZelvanDataObjects later(other);
    }
    CZelvanDoc site;
    // Unlike the document loaded from a template, this site has a project path, so own.txt, which
    // lies below that folder, counts as its own.
    site.ProjectPath = sites.W("shop.zlv");
    wxString name = "index";
    CZelvanPageItem* index = site.FindPageID(site.AddPage(name, -1));
    wxList none;
    // Starts empty and is filled through SetData(), the way bytes from a clipboard arrive.
    CZelvanDataObjects pasted(none);
    ASSERT_TRUE(pasted.SetData(pasted.GetPreferredFormat(), payload.size(), payload.data()));
    wxList objects;
    {
        LogCapture log;
        ASSERT_TRUE(pasted.GetObjects(objects, &site));
        EXPECT_TRUE(AnyContains(log.Warnings(), victim.W("wallet.dat")));
    }
    ASSERT_EQ(objects.GetCount(), 1u);
    auto* p = wxDynamicCast(objects.GetFirst()->GetData(), CWebFilePublisher);
    ASSERT_NE(p, nullptr);
    // In "docs" the key file is dropped and own.txt moves up into its place, while wallet.dat and
    // the tax file go. At the top the relative entry goes, and the unnamed folder stays, emptied.
    EXPECT_EQ(Shape(p->Files), "docs[own.txt(own.txt)],[]");
    site.Add(index, p);
    ScratchFolder published{"orvelle-fp-pasted"};
    wxString folder = published.W() + "/";
    EXPECT_TRUE(site.GeneratePage(nullptr, index, false, 0, folder, false, nullptr));
    EXPECT_EQ(FilesHolding(published.Path(), PublisherSecret), std::vector<std::string>());
    EXPECT_EQ(ReadBytes(published.W("docs/own.txt")), "OWN");
}

TEST(WebFilePublisher, AnItemWithoutANameIsSkippedAndTheRestPublishes)
{
    REQUIRE_DISPLAY();
    // A site saved with the cleared items still in its tree.
    ScratchFolder source{"orvelle-fp-src"};
    WriteTextFile(source.Path() / "a.txt", "A");
    WriteTextFile(source.Path() / "b.txt", "B");
    CZelvanDoc site;
    wxString name = "downloads";
    CZelvanPageItem* page = site.FindPageID(site.AddPage(name, -1));
    auto* p = new CWebFilePublisher(wxRect(0, 0, 50, 50));
    // An item with neither name nor path that still holds a real file. Together with the bare one
    // at the top this makes two unnamed items, hence the two warnings expected below.
    CFileItem cleared = FileEntry("", "");
    cleared.Items.Add(FileEntry("b.txt", source.W("b.txt")));
    p->Files.Add(FolderEntry("docs", {cleared, FileEntry("a.txt", source.W("a.txt"))}));
    p->Files.Add(FileEntry("", ""));
    site.Add(page, p);

    ScratchFolder out{"orvelle-fp-out"};
    wxString folder = out.W() + "/";
    LogCapture log;
    EXPECT_TRUE(site.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));
    EXPECT_EQ(ReadBytes(out.W("docs/a.txt")), "A");
    // The child of the skipped item lands in "docs", as if its parent added no level.
    EXPECT_EQ(ReadBytes(out.W("docs/b.txt")), "B");
    EXPECT_EQ(log.Errors().size(), 0u);
    const wxArrayString warnings = log.Warnings();
    // ASSERT, because the next line reads the first warning and must not run on an empty list.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(warnings[0].Contains(p->Name) && warnings[0].Contains("downloads")) << warnings[0];

    // A copy that fails outside a publish names the object and its page
    // too.
    p->Files.Add(FileEntry("gone.txt", source.W("gone.txt")));
    // A fresh capture, so that the messages of the publish above do not count. One error is
    // expected, for gone.txt; the unnamed items are not errors.
    LogCapture failed;
    EXPECT_FALSE(p->CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(failed.Errors(), wxArrayString(1, "The file publisher \"" + p->Name +
                                                     "\" on the page \"downloads\": The file \"" +
                                                     source.W("gone.txt") + "\" could not be copied: it does not exist."));

    // The filter takes the unnamed items out and keeps their children,
    // also while the record hides the files from asset management.
    p->NoAssets = true;
    p->AssetsModified = false;
    // The predicate accepts every path, so no file is foreign and whatever disappears does so for
    // lack of a name. b.txt takes the place of its unnamed parent, ahead of a.txt, and the unnamed
    // item at the top vanishes.
    DropForeignLocalFiles(*p, [](const wxString&) { return true; });
    EXPECT_EQ(Shape(p->Files), "docs[b.txt(b.txt),a.txt(a.txt)],gone.txt(gone.txt)");
    EXPECT_TRUE(p->AssetsModified);
}

// In the publish report every failed copy is one line that names the page,
// the object, the file and the reason once each: the object's name is not
// repeated in the message, and the toolkit's own messages about the file
// are not listed.
TEST(WebFilePublisher, EachFailedCopyIsOneLineOfThePublishReport)
{
    REQUIRE_DISPLAY();
    ScratchFolder source{"orvelle-fp-src"};
    ScratchFolder out{"orvelle-fp-out"};
    ScratchFolder elsewhere{"orvelle-fp-elsewhere"};
    // Each file contains its own name. gone.txt is left out, since its case needs a source that
    // does not exist. The hex escape ends at the "n", which is not a hex digit.
    for (const char* name : {"ok.txt", "planted.txt", "folder.txt", "bad\x01name.txt"})
        WriteTextFile(source.Path() / name, name);
    // Where two of the files would go: a link planted by someone else, and
    // a folder.
    std::filesystem::create_symlink(elsewhere.Path() / "planted.txt", out.Path() / "planted.txt");
    // A folder where a file should go makes the write itself fail, unlike the refused names. The
    // link above points to a file that does not exist yet, so writing through it would create one
    // in the other folder.
    std::filesystem::create_directory(out.Path() / "folder.txt");

    CZelvanDoc site;
    wxString name = "downloads";
    CZelvanPageItem* page = site.FindPageID(site.AddPage(name, -1));
    auto* p = new CWebFilePublisher(wxRect(0, 0, 50, 50));
    site.Add(page, p);
    // The order counts: the items are added in this order and the report is compared line by line.
    const struct
    {
        const char* file;
        const char* reason;
    } cases[] = {
        {"gone.txt", "it does not exist"},
        {"planted.txt", "its name cannot be used in the site"},
        {"bad\x01name.txt", "its name cannot be used in the site"},
        {"folder.txt", "it could not be written (Is a directory)"},
    };
    wxArrayString expected;
    for (const auto& c : cases)
    {
        p->Files.Add(FileEntry(c.file, source.W(c.file)));
        // The report names the page by its file, "downloads.html", whereas a copy outside a
        // publish names just the page, "downloads".
        expected.Add("Page \"downloads.html\", object \"" + p->Name + "\": The file \"" + source.W(c.file) +
                     "\" could not be copied: " + c.reason + ".");
    }
    // Comes after the four failing items, so it is copied only if none of them stops the walk.
    p->Files.Add(FileEntry("ok.txt", source.W("ok.txt")));

    wxString folder = out.W() + "/";
    LogCapture log;
    wxArrayString problems;
    {
        // The collector takes the messages only while it exists, so the block spans just the
        // publish and the problems are copied out before it ends.
        CPublishProblemLog collector;
        EXPECT_FALSE(site.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));
        problems = collector.GetProblems();
    }
    EXPECT_EQ(problems, expected);
    // Failures taken by the collector must not reach the ordinary log as well, or they would be
    // reported twice.
    EXPECT_TRUE(log.Errors().empty());
    // The rest is copied; nothing reaches the planted link's target.
    EXPECT_EQ(ReadBytes(out.W("ok.txt")), "ok.txt");
    EXPECT_EQ(elsewhere.Count(), 0u);
}
