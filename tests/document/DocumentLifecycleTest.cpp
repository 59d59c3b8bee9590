// New, open, save, save as and close; numbered backups, asset copying, the
// auto-backup, and saves that fail midway.

#include "DocTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include "document/DocumentDialogs.h"
#include "editor/ZelvanView.h"

#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/testing.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A document manager with the project template, as the application makes
// them, and a document of that template. The document goes first.
struct LifecycleFixture : ::testing::Test
{
    LifecycleFixture()
        : manager(std::make_unique<wxDocManager>())
    {
        docTemplate = new wxDocTemplate(manager.get(), "Orvelle Project", "*.zlv", "", "zlv", "Orvelle Document",
                                        "Orvelle View", wxCLASSINFO(CZelvanDoc), wxCLASSINFO(CZelvanView));
        doc = std::make_unique<CZelvanDoc>();
        doc->SetDocumentTemplate(docTemplate);
    }
    ~LifecycleFixture() override
    {
        doc.reset();
        manager.reset();
    }

    Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

    // A new site saved as site.zlv: the file's bytes and the folder's
    // entries, to compare with after a save that fails.
    struct FirstSave
    {
        wxString path;
        Bytes bytes;
        std::vector<std::string> entries;
    };
    FirstSave SaveNewSite()
    {
        FirstSave saved{folder / "site.zlv", {}, {}};
        EXPECT_TRUE(doc->OnNewDocument());
        EXPECT_TRUE(doc->OnSaveDocument(saved.path));
        saved.bytes = ReadFileBytes(saved.path);
        saved.entries = FolderEntries(folder.Path());
        return saved;
    }
    void ExpectUntouched(const FirstSave& saved)
    {
        EXPECT_EQ(ReadFileBytes(saved.path), saved.bytes);
        EXPECT_EQ(FolderEntries(folder.Path()), saved.entries);
    }

    DocTestKinds kinds;
    SettingsScope settings;
    TempFolder folder;
    std::unique_ptr<wxDocManager> manager;
    wxDocTemplate* docTemplate = nullptr;
    std::unique_ptr<CZelvanDoc> doc;
};

} // namespace

using DocumentLifecycle = LifecycleFixture;

TEST_F(DocumentLifecycle, NewSiteHasOnePageIndex)
{
    wxString name = "old";
    doc->AddPage(name, -1);
    doc->Modify(false);

    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_EQ(doc->PageItems.size(), 1u);
    CZelvanPageItem* item = doc->PageItems[0];
    EXPECT_EQ(item->Name, "index");
    EXPECT_EQ(item->PageID, 0);
    EXPECT_TRUE(item->IsPage());
    EXPECT_EQ(item->Page.ReservedText, "index");
    EXPECT_TRUE(item->Page.HtmlModified);
    EXPECT_EQ(item->Page.ParentDocument, doc.get());
    EXPECT_EQ(item->Page.PageItem, item);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->GetTitle().empty());

    CZelvanDoc temporary;
    temporary.TemporaryDocument = true;
    EXPECT_TRUE(temporary.OnNewDocument());
    EXPECT_TRUE(temporary.PageItems.empty());
}

TEST_F(DocumentLifecycle, SaveThenOpen)
{
    BuildSampleSite(*doc, folder / "site.zlv");
    const wxString path = folder / "site.zlv";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetFilename(), path);
    EXPECT_EQ(doc->ProjectPath, path);
    const Bytes saved = ReadFileBytes(path);
    EXPECT_EQ(saved, SaveToBytes(*doc));

    CZelvanDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_EQ(opened.GetTitle(), "site.zlv");
    EXPECT_EQ(opened.GetFilename(), path);
    EXPECT_EQ(opened.ProjectPath, path);
    EXPECT_FALSE(opened.IsModified());
    EXPECT_EQ(SaveToBytes(opened), saved);
    EXPECT_TRUE(CZelvanDoc::CanReadProjectFile(path));

    ASSERT_TRUE(opened.OnCloseDocument());
    EXPECT_TRUE(opened.PageItems.empty());
    EXPECT_FALSE(opened.IsModified());
}

TEST_F(DocumentLifecycle, FirstSaveMakesNoBackupTheSecondDoes)
{
    const wxString path = folder / "site.zlv";
    const wxString backups = settings.BackupFolder();
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_FALSE(wxFileName::FileExists(backups + "/site_01.zlv"));
    const Bytes first = ReadFileBytes(path);

    wxString name = "more";
    doc->AddPage(name, -1);
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_EQ(ReadFileBytes(backups + "/site_01.zlv"), first);
    EXPECT_EQ(ReadFileBytes(path), SaveToBytes(*doc));
    const Bytes second = ReadFileBytes(path);

    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_EQ(ReadFileBytes(backups + "/site_02.zlv"), second);
}

TEST_F(DocumentLifecycle, BackupRotation)
{
    REQUIRE_DISPLAY(); // MaxBackups lives on the application object
    const wxString path = folder / "site.zlv";
    const wxString backups = settings.BackupFolder();
    ASSERT_TRUE(wxFileName::Mkdir(backups, 0700, wxPATH_MKDIR_FULL));
    auto backup = [&](int n) { return backups + wxString::Format("/site_%02d.zlv", n); };
    auto clear = [&]() {
        for (int n = 1; n <= 9; ++n)
        {
            if (wxFileName::FileExists(backup(n)))
                wxRemoveFile(backup(n));
        }
    };

    struct Case
    {
        const char* what;
        int maxBackups;
        std::vector<int> present;                  // backups before the save
        std::vector<std::pair<int, std::string>> after; // number -> contents ("" = missing)
    };
    const Case cases[] = {
        {"at the limit", 2, {1, 2}, {{1, "b2"}, {2, "previous"}, {3, ""}}},
        {"below the limit", 5, {1, 2}, {{1, "b1"}, {2, "b2"}, {3, "previous"}}},
        {"a gap", 5, {1, 3}, {{1, "b1"}, {2, "previous"}, {3, "b3"}}},
        {"none wanted", 0, {1, 2}, {{1, "b1"}, {2, "b2"}, {3, ""}}},
        {"limit lowered", 2, {1, 2, 3, 4, 5},
         {{1, "b2"}, {2, "b3"}, {3, "b4"}, {4, "b5"}, {5, "previous"}, {6, ""}}},
        {"limit of one", 1, {1}, {{1, "previous"}, {2, ""}}},
        {"one below the limit", 3, {1, 2}, {{1, "b1"}, {2, "b2"}, {3, "previous"}, {4, ""}}},
        {"limit of one, none yet", 1, {}, {{1, "previous"}, {2, ""}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        clear();
        settings.SetMaxBackups(c.maxBackups);
        for (int n : c.present)
            ASSERT_TRUE(WriteFileBytes(backup(n), Text("b" + std::to_string(n))));
        ASSERT_TRUE(WriteFileBytes(path, Text("previous")));

        EXPECT_TRUE(doc->BackupPreviousVersion(path));
        for (const auto& [n, contents] : c.after)
        {
            if (contents.empty())
                EXPECT_FALSE(wxFileName::FileExists(backup(n))) << n;
            else
                EXPECT_EQ(ReadFileBytes(backup(n)), Text(contents)) << n;
        }
    }

    // No previous file: nothing is backed up and no backup is given up.
    clear();
    settings.SetMaxBackups(2);
    ASSERT_TRUE(wxRemoveFile(path));
    ASSERT_TRUE(WriteFileBytes(backup(1), Text("b1")));
    ASSERT_TRUE(WriteFileBytes(backup(2), Text("b2")));
    EXPECT_TRUE(doc->BackupPreviousVersion(path));
    EXPECT_EQ(ReadFileBytes(backup(1)), Text("b1"));
    EXPECT_EQ(ReadFileBytes(backup(2)), Text("b2"));
}

TEST_F(DocumentLifecycle, AssetsAreCopiedBesideTheProject)
{
    const wxString pictures = folder / "pictures";
    const wxString other = folder / "other";
    const wxString project = folder / "a";
    for (const wxString& path : {pictures, other, project})
        ASSERT_TRUE(wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(WriteFileBytes(pictures + "/x.png", Text("picture x")));
    ASSERT_TRUE(WriteFileBytes(other + "/x.png", Text("another x")));
    ASSERT_TRUE(WriteFileBytes(other + "/same.png", Text("picture x")));
    ASSERT_TRUE(WriteFileBytes(pictures + "/same.png", Text("picture x")));
    ASSERT_TRUE(WriteFileBytes(pictures + "/back.jpg", Text("background")));

    ASSERT_TRUE(doc->OnNewDocument());
    CZelvanPageItem* item = doc->PageItems[0];
    auto add = [&](const wxString& picture) {
        auto* object = new CDocTestObject(wxRect(0, 0, 10, 10));
        object->Picture = picture;
        doc->Add(item, object);
        return object;
    };
    CDocTestObject* local = add(pictures + "/x.png");
    CDocTestObject* clash = add(other + "/x.png");
    CDocTestObject* twinA = add(pictures + "/same.png");
    CDocTestObject* twinB = add(other + "/same.png");
    CDocTestObject* remote = add("https://example.com/x.png");
    CDocTestObject* missing = add(pictures + "/gone.png");
    CDocTestObject* none = add("");
    item->Page.BackgroundImage = pictures + "/back.jpg";

    const wxString path = project + "/site.zlv";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const wxString assets = project + "/site";
    EXPECT_EQ(local->Picture, assets + "/x.png");
    EXPECT_EQ(ReadFileBytes(assets + "/x.png"), Text("picture x"));
    EXPECT_EQ(clash->Picture, assets + "/x_1.png"); // never over another file
    EXPECT_EQ(ReadFileBytes(assets + "/x_1.png"), Text("another x"));
    EXPECT_EQ(twinA->Picture, assets + "/same.png"); // equal files share one copy
    EXPECT_EQ(twinB->Picture, assets + "/same.png");
    EXPECT_EQ(remote->Picture, "https://example.com/x.png");
    EXPECT_EQ(missing->Picture, pictures + "/gone.png");
    EXPECT_EQ(none->Picture, "");
    EXPECT_EQ(item->Page.BackgroundImage, assets + "/back.jpg");

    // The record holds the copies relative to the project.
    const Bytes saved = ReadFileBytes(path);
    const Bytes relative = StringItem(u"site/x.png");
    EXPECT_NE(std::search(saved.begin(), saved.end(), relative.begin(), relative.end()), saved.end());

    // Files already in the asset folder stay where they are.
    const std::vector<std::string> before = FolderEntries(assets);
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_EQ(FolderEntries(assets), before);
    EXPECT_EQ(local->Picture, assets + "/x.png");
    EXPECT_EQ(clash->Picture, assets + "/x_1.png");

    wxString name = assets + "/x.png";
    EXPECT_FALSE(doc->CopyAndUpdateImageFile(assets, name));
    name = "";
    EXPECT_FALSE(doc->CopyAndUpdateImageFile(assets, name));
    name = "http://example.com/y.png";
    EXPECT_FALSE(doc->CopyAndUpdateImageFile(assets, name));

    // Without a project file there is no asset folder.
    CZelvanDoc unsaved;
    wxString page;
    unsaved.AddPage(page, -1);
    EXPECT_FALSE(unsaved.CopyImages(unsaved.PageItems[0]));
}

// Pictures named by a device that never ends, by a named pipe nobody
// writes to and by files the kernel makes up (regular and empty by their
// size; the page map reads on for gigabytes): saving copies none (nothing
// is read from them, nothing waits on them), keeps their names, says which
// file it left, and saves the site.
TEST_F(DocumentLifecycle, APictureThatIsNoFileIsNotCopiedOnSaving)
{
    const wxString project = folder / "a";
    ASSERT_TRUE(wxFileName::Mkdir(project, 0700, wxPATH_MKDIR_FULL));
    const wxString pipe = folder / "pipe.png";
    ASSERT_EQ(mkfifo(pipe.fn_str(), 0600), 0);
    for (const wxString& picture :
         {wxString("/dev/zero"), pipe, wxString("/proc/self/pagemap"), wxString("/proc/self/maps")})
    {
        SCOPED_TRACE(picture.ToStdString());
        ASSERT_TRUE(doc->OnNewDocument());
        auto* object = new CDocTestObject(wxRect(0, 0, 10, 10));
        object->Picture = picture;
        doc->Add(doc->PageItems[0], object);
        const wxString path = project + "/site.zlv";
        EXPECT_EQ(RunOnNoRegularFile([&]() {
                      LogCapture log;
                      return doc->OnSaveDocument(path) && object->Picture == picture &&
                             FolderEntries(project + "/site").empty() &&
                             log.Warnings() ==
                                 wxArrayString(1, "The file \"" + picture + "\" could not be copied into the site.");
                  }),
                  1)
            << "0: not saved or the file not named, 2: bytes read and written, -1: waited on the picture";
    }
}

TEST_F(DocumentLifecycle, SaveAsCopiesTheManagedFilesIntoTheNewProjectsFolder)
{
    // What the storage section of the README promises: a site saved under
    // a new name elsewhere takes its pictures along into its own folder.
    const wxString pictures = folder / "pictures";
    ASSERT_TRUE(wxFileName::Mkdir(pictures, 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(folder / "old", 0700));
    ASSERT_TRUE(wxFileName::Mkdir(folder / "new", 0700));
    ASSERT_TRUE(WriteFileBytes(pictures + "/x.png", Text("picture x")));
    ASSERT_TRUE(WriteFileBytes(pictures + "/back.jpg", Text("background")));

    ASSERT_TRUE(doc->OnNewDocument());
    CZelvanPageItem* item = doc->PageItems[0];
    auto* object = new CDocTestObject(wxRect(0, 0, 10, 10));
    object->Picture = pictures + "/x.png";
    doc->Add(item, object);
    item->Page.BackgroundImage = pictures + "/back.jpg";
    ASSERT_TRUE(doc->SaveAsFile(folder / "old/site.zlv"));
    EXPECT_EQ(object->Picture, folder / "old/site/x.png");

    ASSERT_TRUE(doc->SaveAsFile(folder / "new/moved"));
    EXPECT_EQ(object->Picture, folder / "new/moved/x.png");
    EXPECT_EQ(item->Page.BackgroundImage, folder / "new/moved/back.jpg");
    EXPECT_EQ(ReadFileBytes(folder / "new/moved/x.png"), Text("picture x"));
    EXPECT_EQ(ReadFileBytes(folder / "new/moved/back.jpg"), Text("background"));
    // The old site's files stay as they were.
    EXPECT_EQ(ReadFileBytes(folder / "old/site/x.png"), Text("picture x"));

    // The new project, alone with its folder, opens with its pictures.
    ASSERT_TRUE(wxRenameFile(folder / "new", folder / "elsewhere"));
    CZelvanDoc reopened;
    ASSERT_TRUE(reopened.DoOpenDocument(folder / "elsewhere/moved.zlv"));
    ASSERT_EQ(reopened.PageItems.size(), 1u);
    EXPECT_EQ(reopened.PageItems[0]->Page.BackgroundImage, folder / "elsewhere/moved/back.jpg");
    ASSERT_EQ(reopened.PageItems[0]->Page.Objects.size(), 1u);
    auto* picture = dynamic_cast<CDocTestObject*>(reopened.PageItems[0]->Page.Objects[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Picture, folder / "elsewhere/moved/x.png");
}

namespace
{
// A test object with one link, as the kinds that link keep it.
class LinkingTestObject : public CDocTestObject
{
public:
    using CDocTestObject::CDocTestObject;
    int GetURLCount() override { return 1; }
    wxString GetURL(int) override { return Link; }
    void SetURL(int, wxString& url) override { Link = url; }
    wxString Link;
};
} // namespace

// As the README says: a save copies the files links point to, and a
// linked file of the site tree, into the project's folder, and the site
// then names the copies.
TEST_F(DocumentLifecycle, SavingCopiesTheFilesLinksPointTo)
{
    REQUIRE_DISPLAY();
    const wxString source = folder / "source";
    ASSERT_TRUE(wxFileName::Mkdir(source, 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(folder / "p", 0700));
    ASSERT_TRUE(WriteFileBytes(source + "/manual.pdf", Text("manual")));
    ASSERT_TRUE(WriteFileBytes(source + "/notes.txt", Text("notes")));
    ASSERT_TRUE(doc->OnNewDocument());
    auto* object = new LinkingTestObject(wxRect(0, 0, 10, 10));
    object->Link = "file://" + source + "/manual.pdf";
    doc->Add(doc->PageItems[0], object);
    CZelvanPageItem* notes = doc->FindPageID(doc->AddFile(source + "/notes.txt", -1));
    ASSERT_NE(notes, nullptr);

    ASSERT_TRUE(doc->OnSaveDocument(folder / "p/site.zlv"));
    EXPECT_EQ(object->Link, "file://" + folder / "p/site/manual.pdf");
    EXPECT_EQ(notes->FilePath, folder / "p/site/notes.txt");
    EXPECT_EQ(notes->Name, "notes.txt");
    EXPECT_EQ(ReadFileBytes(folder / "p/site/manual.pdf"), Text("manual"));
    EXPECT_EQ(ReadFileBytes(folder / "p/site/notes.txt"), Text("notes"));
    // A link to a file that is gone stays as it was.
    object->Link = "file://" + source + "/gone.pdf";
    ASSERT_TRUE(doc->OnSaveDocument(folder / "p/site.zlv"));
    EXPECT_EQ(object->Link, "file://" + source + "/gone.pdf");
}

TEST_F(DocumentLifecycle, AssetManagementOff)
{
    REQUIRE_DISPLAY();
    settings.SetEnableAssetManagement(false);
    ASSERT_TRUE(WriteFileBytes(folder / "x.png", Text("x")));
    ASSERT_TRUE(doc->OnNewDocument());
    auto* object = new CDocTestObject(wxRect(0, 0, 10, 10));
    object->Picture = folder / "x.png";
    doc->Add(doc->PageItems[0], object);
    ASSERT_TRUE(wxFileName::Mkdir(folder / "p", 0700));
    ASSERT_TRUE(doc->OnSaveDocument(folder / "p/site.zlv"));
    EXPECT_EQ(object->Picture, folder / "x.png");
    EXPECT_FALSE(wxFileName::DirExists(folder / "p/site"));
}

TEST_F(DocumentLifecycle, SaveAsAddsTheExtensionOnlyToANameWithoutOne)
{
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_TRUE(wxFileName::Mkdir(folder / "a.b", 0700));

    struct Case
    {
        wxString chosen;
        wxString written;
    };
    const Case cases[] = {
        {folder / "mysite", folder / "mysite.zlv"},
        {folder / "my.site", folder / "my.site"},
        {folder / "a.b/mysite", folder / "a.b/mysite.zlv"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        doc->Modify(true);
        EXPECT_TRUE(doc->SaveAsFile(c.chosen));
        EXPECT_TRUE(wxFileName::FileExists(c.written));
        EXPECT_EQ(doc->GetFilename(), c.written);
        EXPECT_EQ(doc->ProjectPath, c.written);
        EXPECT_EQ(doc->GetTitle(), wxFileNameFromPath(c.written));
        EXPECT_FALSE(doc->IsModified());
    }
    EXPECT_EQ(manager->GetHistoryFilesCount(), 2u); // my.site does not match "*.zlv"
    EXPECT_FALSE(doc->SaveAsFile(""));
}

namespace
{
// Checks what the save-as dialog is opened with, then cancels it.
class ExpectSaveAsDialog : public wxExpectModal<wxFileDialog>
{
public:
    ExpectSaveAsDialog() : wxExpectModal<wxFileDialog>("", wxID_CANCEL) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), "Save As");
        EXPECT_EQ(dialog->GetWildcard(), "Orvelle Project (*.zlv)|*.zlv");
        EXPECT_TRUE(dialog->HasFlag(wxFD_SAVE));
        EXPECT_TRUE(dialog->HasFlag(wxFD_OVERWRITE_PROMPT));
        return wxExpectModal<wxFileDialog>::OnInvoked(dialog);
    }
};
} // namespace

TEST_F(DocumentLifecycle, SaveAsAsksForTheFileName)
{
    REQUIRE_DISPLAY();
    ASSERT_TRUE(doc->OnNewDocument());
    doc->Modify(true);
    bool saved = true;
    wxTEST_DIALOG(saved = doc->SaveAs(), ExpectSaveAsDialog());
    EXPECT_FALSE(saved); // cancelled
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocumentLifecycle, AutoBackupLeavesTheDocumentAlone)
{
    ASSERT_TRUE(doc->OnNewDocument());
    const wxString path = folder / "site.zlv";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    doc->SetTitle("site.zlv");
    wxString name = "changed";
    doc->AddPage(name, -1);
    ASSERT_TRUE(doc->IsModified());

    EXPECT_EQ(doc->GetAutoBackupPath(), settings.BackupFolder() + "/site_autobackup.zlv");
    ASSERT_TRUE(doc->SaveAutoBackup());
    EXPECT_EQ(ReadFileBytes(settings.BackupFolder() + "/site_autobackup.zlv"), SaveToBytes(*doc));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetFilename(), path);
    EXPECT_EQ(doc->ProjectPath, path);
    EXPECT_NE(ReadFileBytes(path), SaveToBytes(*doc));

    // A site never saved still gets a project file name.
    doc->SetTitle("unnamed1");
    EXPECT_EQ(doc->GetAutoBackupPath(), settings.BackupFolder() + "/unnamed1_autobackup.zlv");
}

// A write that fails midway (the file-size limit is hit) leaves the
// previous project file exactly as it was, and no temporary file behind.
TEST_F(DocumentLifecycle, FailedSaveLeavesThePreviousFileIntact)
{
    const FirstSave saved = SaveNewSite();
    const wxString& path = saved.path;

    // Grow the site well past the limit set below.
    for (int page = 0; page < 20; ++page)
    {
        wxString name;
        CZelvanPageItem* item = doc->FindPageID(doc->AddPage(name, -1));
        for (int i = 0; i < 40; ++i)
            doc->Add(item, new CZelvanObject(wxRect(i, i, 20, 20)));
    }
    ASSERT_GT(SaveToBytes(*doc).size(), 64u * 1024u);

    enum
    {
        SaveRefused = 1,
        ErrorNamedTheFile = 2,
        DocumentUnchanged = 4
    };
    const int result = RunWithFileSizeLimit(16 * 1024, [&]() {
        LogCapture log;
        int answer = 0;
        if (!doc->OnSaveDocument(path))
            answer |= SaveRefused;
        if (log.HasError(path))
            answer |= ErrorNamedTheFile;
        if (doc->IsModified() && doc->GetFilename() == path)
            answer |= DocumentUnchanged;
        return answer;
    });
    EXPECT_EQ(result, SaveRefused | ErrorNamedTheFile | DocumentUnchanged);
    ExpectUntouched(saved);

    // With room again the same save goes through.
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_EQ(ReadFileBytes(path), SaveToBytes(*doc));
}

// A record that cannot be written whole (a page tree nested deeper than the
// archive allows) fails the save; the previous file keeps every byte.
TEST_F(DocumentLifecycle, RecordThatCannotBeWrittenWholeLeavesTheFileAsItWas)
{
    const FirstSave saved = SaveNewSite();

    int parent = -1;
    for (int depth = 0; depth < 300; ++depth)
    {
        wxString name;
        parent = doc->AddFolder(name, parent);
        ASSERT_NE(parent, -1);
    }
    doc->Modify(true);
    bool written = true;
    SaveToBytes(*doc, &written);
    ASSERT_FALSE(written);

    LogCapture log;
    EXPECT_FALSE(doc->OnSaveDocument(saved.path));
    EXPECT_TRUE(log.HasError(saved.path));
    EXPECT_TRUE(doc->IsModified());
    ExpectUntouched(saved);
}

// A project file reached through a symbolic link is saved where the link
// points; the link stays a link.
TEST_F(DocumentLifecycle, SaveThroughALinkWritesTheLinkedFile)
{
    const wxString real = folder / "real";
    ASSERT_TRUE(wxFileName::Mkdir(real, 0700));
    struct Case
    {
        const char* link;
        wxString pointsTo;
        const char* file; // the file written, below real
    };
    const Case cases[] = {
        {"relative.zlv", "real/site.zlv", "site.zlv"},
        {"absolute.zlv", real + "/site.zlv", "site.zlv"},
        {"chain.zlv", "relative.zlv", "site.zlv"},
        {"dangling.zlv", "real/new.zlv", "new.zlv"},
    };
    ASSERT_TRUE(WriteFileBytes(real + "/site.zlv", Text("old")));
    for (const Case& c : cases)
        ASSERT_EQ(symlink(c.pointsTo.fn_str(), (folder / c.link).fn_str()), 0) << c.link;

    ASSERT_TRUE(doc->OnNewDocument());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.link);
        wxString name;
        doc->AddPage(name, -1);
        const wxString link = folder / c.link;
        ASSERT_TRUE(doc->OnSaveDocument(link));
        EXPECT_EQ(ReadFileBytes(real + "/" + c.file), SaveToBytes(*doc));
        char target[4096] = {};
        ASSERT_GT(readlink(link.fn_str(), target, sizeof(target) - 1), 0);
        EXPECT_EQ(wxString(target), c.pointsTo);
    }
    EXPECT_EQ(FolderEntries(real), (std::vector<std::string>{"new.zlv", "site.zlv"}));
}

// A backup opens whole: names that do not resolve beside the file opened
// are found in the folder the project was saved in. ProjectPath is the file
// opened.
TEST_F(DocumentLifecycle, BackupOpensWithItsPictures)
{
    REQUIRE_DISPLAY(); // the settings live on the application object
    settings.SetEnableAssetManagement(false);
    const wxString project = folder / "project";
    const wxString backups = settings.BackupFolder();
    for (const wxString& path : {project + "/site", backups + "/site"})
        ASSERT_TRUE(wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(WriteFileBytes(project + "/site/only-in-project.png", Text("a")));
    ASSERT_TRUE(WriteFileBytes(project + "/site/in-both.png", Text("b")));
    ASSERT_TRUE(WriteFileBytes(backups + "/site/in-both.png", Text("beside")));
    ASSERT_TRUE(WriteFileBytes(project + "/back.png", Text("background")));

    ASSERT_TRUE(doc->OnNewDocument());
    CZelvanPageItem* item = doc->PageItems[0];
    item->Page.BackgroundImage = project + "/back.png";
    for (const char* name : {"only-in-project.png", "in-both.png", "nowhere.png"})
    {
        auto* object = new CDocTestObject(wxRect(0, 0, 10, 10));
        object->Picture = project + "/site/" + name;
        doc->Add(item, object);
    }
    const wxString path = project + "/site.zlv";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const wxString backup = backups + "/site_01.zlv";
    ASSERT_TRUE(wxFileName::FileExists(backup));

    CZelvanDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(backup));
    EXPECT_EQ(opened.ProjectPath, backup);
    CZelvanPageItem* page = opened.PageItems[0];
    EXPECT_EQ(page->Page.BackgroundImage, project + "/back.png");
    ASSERT_EQ(page->Page.Objects.size(), 3u);
    auto picture = [&](size_t index) { return dynamic_cast<CDocTestObject*>(page->Page.Objects[index])->Picture; };
    EXPECT_EQ(picture(0), project + "/site/only-in-project.png");
    EXPECT_EQ(picture(1), backups + "/site/in-both.png"); // beside the file opened first
    EXPECT_EQ(picture(2), backups + "/site/nowhere.png"); // found nowhere: as stored

    // A project file moved on its own opens under its new name.
    const wxString moved = folder / "moved.zlv";
    ASSERT_TRUE(WriteFileBytes(moved, ReadFileBytes(path)));
    CZelvanDoc again;
    ASSERT_TRUE(again.OnOpenDocument(moved));
    EXPECT_EQ(again.ProjectPath, moved);
    EXPECT_EQ(dynamic_cast<CDocTestObject*>(again.PageItems[0]->Page.Objects[0])->Picture,
              project + "/site/only-in-project.png");
}

namespace
{
// What happens to a site opened from its file, as the editor does it: an
// edit moves the page's first object and takes its undo step (the step
// taken before the report, as deleting does, or after it, as most edits
// do); undo and redo are followed by the editor's report; the rest are
// changes no undo step holds. A site setting is reported as a change of the
// page shown, with a step of the page's own, which does not hold it.
enum class SiteStep
{
    Edit,
    SiteSetting,
    NewPicture,
    EditStepFirst,
    Undo,
    Redo,
    Save,
    Report,
    Rename,
    StyleChange,
    AddPage
};

struct ModifiedCase
{
    const char* name;
    std::vector<std::pair<SiteStep, int>> steps; // with the page: 0 index, 1 about
    bool modified;
};

struct OpenedSite
{
    CZelvanDoc doc;
    CZelvanPageItem* pages[2] = {nullptr, nullptr};
    wxString picture; // a picture outside the site's asset folder

    void Run(SiteStep step, int page, const wxString& path)
    {
        CZelvanPageItem* item = pages[page];
        CZelvanPage& shown = item->Page;
        switch (step)
        {
        case SiteStep::Edit:
            shown.Objects.front()->Rect.x += 5;
            doc.SetModified(item);
            shown.CheckPoint();
            break;
        case SiteStep::SiteSetting:
            shown.CheckPoint();
            doc.SiteMapEnabled = !doc.SiteMapEnabled;
            doc.SiteURL += "/other";
            doc.SetModified(item);
            break;
        case SiteStep::NewPicture:
            static_cast<CDocTestObject*>(shown.Objects.front())->Picture = picture;
            doc.SetModified(item);
            shown.CheckPoint();
            break;
        case SiteStep::EditStepFirst:
            shown.Objects.front()->Rect.y += 5;
            shown.CheckPoint();
            doc.SetModified(item);
            break;
        case SiteStep::Undo:
            ASSERT_TRUE(shown.Undo());
            doc.SetModified(item);
            break;
        case SiteStep::Redo:
            ASSERT_TRUE(shown.Redo());
            doc.SetModified(item);
            break;
        case SiteStep::Save:
            ASSERT_TRUE(doc.OnSaveDocument(path));
            break;
        case SiteStep::Report:
            shown.Objects.front()->Rect.width += 1;
            doc.SetModified(item);
            break;
        case SiteStep::Rename:
            item->Name = "renamed";
            doc.SetModified(item);
            break;
        case SiteStep::StyleChange:
            doc.Styles[0].FontSize = "31";
            doc.SetModified();
            break;
        case SiteStep::AddPage:
        {
            wxString name = "added";
            doc.AddPage(name, -1);
            break;
        }
        }
    }
};
} // namespace

// Modified means differing from the file: undoing every change since the
// save (or the open) leaves the site unmodified, wherever the history then
// goes; a change no undo step holds keeps it modified until the next save.
TEST_F(DocumentLifecycle, ModifiedFollowsTheUndoHistoryFromTheSave)
{
    {
        wxString index = "index";
        wxString about = "about";
        doc->Add(doc->FindPageID(doc->AddPage(index, -1)), new CDocTestObject(wxRect(10, 10, 40, 40)));
        doc->Add(doc->FindPageID(doc->AddPage(about, -1)), new CZelvanObject(wxRect(20, 20, 40, 40)));
        ASSERT_TRUE(doc->OnSaveDocument(folder / "site.zlv"));
    }
    using S = SiteStep;
    const ModifiedCase cases[] = {
        {"nothing done", {}, false},
        {"change, undo", {{S::Edit, 0}, {S::Undo, 0}}, false},
        {"change, undo, redo", {{S::Edit, 0}, {S::Undo, 0}, {S::Redo, 0}}, true},
        {"change with its step first, undo", {{S::EditStepFirst, 0}, {S::Undo, 0}}, false},
        {"change, change, undo, undo", {{S::Edit, 0}, {S::Edit, 0}, {S::Undo, 0}, {S::Undo, 0}}, false},
        {"change, undo, another change", {{S::Edit, 0}, {S::Undo, 0}, {S::Edit, 0}}, true},
        {"change, save, change, undo", {{S::Edit, 0}, {S::Save, 0}, {S::Edit, 0}, {S::Undo, 0}}, false},
        {"step first, save, change, undo",
         {{S::EditStepFirst, 0}, {S::Save, 0}, {S::Edit, 0}, {S::Undo, 0}},
         false},
        {"change, save, undo past the save", {{S::Edit, 0}, {S::Save, 0}, {S::Undo, 0}}, true},
        {"step first, undo, redo", {{S::EditStepFirst, 0}, {S::Undo, 0}, {S::Redo, 0}}, true},
        {"step first, save, undo past the save", {{S::EditStepFirst, 0}, {S::Save, 0}, {S::Undo, 0}}, true},
        {"site setting, undo", {{S::SiteSetting, 0}, {S::Undo, 0}}, true},
        {"site setting, undo, redo", {{S::SiteSetting, 0}, {S::Undo, 0}, {S::Redo, 0}}, true},
        {"site setting, undo, undo the edit before", {{S::Edit, 0}, {S::SiteSetting, 0}, {S::Undo, 0}, {S::Undo, 0}}, true},
        {"change, site setting, save, undo past both",
         {{S::Edit, 0}, {S::SiteSetting, 0}, {S::Save, 0}, {S::Undo, 0}, {S::Undo, 0}},
         true},
        {"site setting, save, undo past the save, redo",
         {{S::SiteSetting, 0}, {S::Save, 0}, {S::Undo, 0}, {S::Redo, 0}},
         false},
        {"site setting on another page, save, undo there",
         {{S::Edit, 1}, {S::SiteSetting, 0}, {S::Save, 0}, {S::Undo, 1}},
         true},
        {"change, save, undo past the save, redo",
         {{S::Edit, 0}, {S::Save, 0}, {S::Undo, 0}, {S::Redo, 0}},
         false},
        {"two pages changed, one undone", {{S::Edit, 0}, {S::Edit, 1}, {S::Undo, 0}}, true},
        {"two pages changed, both undone", {{S::Edit, 0}, {S::Edit, 1}, {S::Undo, 0}, {S::Undo, 1}}, false},
        {"a change reported without a step", {{S::Report, 0}}, true},
        {"a change reported after an undo's own report", {{S::Edit, 0}, {S::Undo, 0}, {S::Report, 0}}, true},
        {"page renamed, another page's undo", {{S::Edit, 1}, {S::Rename, 0}, {S::Undo, 1}}, true},
        {"page renamed, its own undo", {{S::Edit, 0}, {S::Rename, 0}, {S::Undo, 0}}, true},
        {"style changed, an undo", {{S::Edit, 0}, {S::StyleChange, 0}, {S::Undo, 0}}, true},
        {"page added, an undo", {{S::Edit, 0}, {S::AddPage, 0}, {S::Undo, 0}}, true},
        {"page renamed, saved, change, undo", {{S::Rename, 0}, {S::Save, 0}, {S::Edit, 0}, {S::Undo, 0}}, false},
        // The save copies the picture beside the site and names the copy.
        {"picture, save, change, undo", {{S::NewPicture, 0}, {S::Save, 0}, {S::Edit, 0}, {S::Undo, 0}}, true},
    };
    const wxString picture = folder / "picture.png";
    ASSERT_TRUE(wxFFile(picture, "wb").Write(wxString("picture bytes")));
    for (const ModifiedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenedSite site;
        site.picture = picture;
        ASSERT_TRUE(site.doc.OnOpenDocument(folder / "site.zlv"));
        ASSERT_EQ(site.doc.PageItems.size(), 2u);
        for (int page = 0; page < 2; ++page)
        {
            // Shown, as the editor shows a page: its history starts.
            site.pages[page] = site.doc.PageItems[page];
            site.pages[page]->Page.SnapshotDocument = &site.doc;
            ASSERT_TRUE(site.pages[page]->Page.StartHistory());
        }
        EXPECT_FALSE(site.doc.IsModified());
        wxString file = folder / "site.zlv";
        for (const auto& [step, page] : c.steps)
        {
            site.Run(step, page, folder / "saved.zlv");
            if (step == SiteStep::Save)
                file = folder / "saved.zlv";
            // A site that says it is saved is what its file holds.
            if (!site.doc.IsModified())
                EXPECT_EQ(SaveToBytes(site.doc), ReadFileBytes(file)) << "after step " << static_cast<int>(step);
        }
        EXPECT_EQ(site.doc.IsModified(), c.modified);
        // The title's mark says the same.
        EXPECT_EQ(site.doc.wxDocument::IsModified(), c.modified);
    }
}

namespace
{
std::vector<std::pair<wxString, wxString>> g_firstSaves;
void RecordFirstSave(const wxString& unsavedName, const wxString& projectPath)
{
    g_firstSaves.emplace_back(unsavedName, projectPath);
}
} // namespace

// The name a site without a file was published under is handed to its file
// once, when a save first gives the site a file; a failed save hands nothing
// on, and a new site starts without a name.
TEST_F(DocumentLifecycle, TheFirstSaveHandsThePublishNameToTheFile)
{
    auto* const installed = CDocumentDialogs::SiteFirstSaved;
    CDocumentDialogs::SiteFirstSaved = &RecordFirstSave;
    g_firstSaves.clear();
    ASSERT_TRUE(doc->OnNewDocument());
    doc->UnsavedPublishName = "unsaved:one";
    {
        // A file stands where the save needs a folder.
        wxFFile(folder / "blocker", "w").Write("x");
        LogCapture log;
        EXPECT_FALSE(doc->OnSaveDocument(folder / "blocker/site.zlv"));
    }
    EXPECT_TRUE(g_firstSaves.empty());
    EXPECT_EQ(doc->UnsavedPublishName, "unsaved:one");

    const wxString path = folder / "site.zlv";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_TRUE(doc->OnSaveDocument(folder / "copy.zlv"));
    EXPECT_EQ(g_firstSaves, (std::vector<std::pair<wxString, wxString>>{{"unsaved:one", path}}));
    EXPECT_TRUE(doc->UnsavedPublishName.empty());

    doc->UnsavedPublishName = "unsaved:two";
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_TRUE(doc->UnsavedPublishName.empty());
    CDocumentDialogs::SiteFirstSaved = installed;
    g_firstSaves.clear();
}
