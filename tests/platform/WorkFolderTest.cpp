/*
 * Checks the folders in which a running program keeps its temporary files: one folder per user
 * inside the system's temporary folder, and inside that one folder per running copy. The tests
 * plant real folders, links and files in scratch folders, call CWorkFolder, and then look at the
 * disk for owner, mode and what survived. Refused calls are recognised by an empty path or false.
 * The tests that use GetRoot share the process's own work folder, and RemoveRoot ends that folder,
 * so a later GetRoot gives a new one. One test starts this same executable again to act as a
 * second copy, and the two talk through an environment variable and a report file.
 */
#include "platform/WorkFolder.h"
#include "support/ChildProcess.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

wxString W(const fs::path& path)
{
    return wxString(path.string());
}

// Creates or overwrites the file. The parent folder must exist already, because ofstream makes
// none.
void WriteFile(const fs::path& path, const std::string& text = "data")
{
    std::ofstream(path) << text;
}

// Mode bits and owner of the entry itself (a link is not followed).
struct EntryInfo
{
    // These defaults describe a missing entry, so a test can ask for exists without checking for
    // an error first.
    bool exists = false;
    bool isLink = false;
    bool isFolder = false;
    uid_t owner = 0;
    mode_t mode = 0;
};

EntryInfo Inspect(const fs::path& path)
{
    EntryInfo info;
    struct stat st;
    // lstat looks at the link itself; stat would report the folder behind it and hide that the
    // name is a link.
    if (lstat(path.c_str(), &st) != 0)
        return info;
    info.exists = true;
    info.isLink = S_ISLNK(st.st_mode);
    info.isFolder = S_ISDIR(st.st_mode);
    info.owner = st.st_uid;
    // Keeps the permission bits along with setuid, setgid and sticky, and drops the file type. A
    // folder with any of those extra bits therefore fails the comparison with 0700.
    info.mode = st.st_mode & 07777;
    return info;
}

// Private means a real folder, owned by the effective user, with mode exactly 0700. A stricter
// mode fails as well as a looser one.
void ExpectPrivate(const wxString& path)
{
    const EntryInfo info = Inspect(path.ToStdString());
    EXPECT_TRUE(info.isFolder) << path;
    EXPECT_FALSE(info.isLink) << path;
    EXPECT_EQ(info.owner, geteuid()) << path;
    EXPECT_EQ(info.mode, 0700u) << path;
}
} // namespace

TEST(WorkFolder, RootIsPrivateAndInsideTheTemporaryFolder)
{
    const wxString root = CWorkFolder::GetRoot();
    ASSERT_FALSE(root.empty());
    ExpectPrivate(root);
    const wxString userRoot = CWorkFolder::GetUserRoot();
    ExpectPrivate(userRoot);
    // The temporary folder may itself be reached through a link, so it is resolved before it is
    // compared with the parent of the user folder.
    const fs::path temp = fs::canonical(wxFileName::GetTempDir().ToStdString());
    EXPECT_EQ(fs::path(userRoot.ToStdString()).parent_path(), temp);
    EXPECT_EQ(fs::path(root.ToStdString()).parent_path(), fs::path(userRoot.ToStdString()));
    // A second call returns the folder made by the first, so paths handed out earlier stay valid.
    EXPECT_EQ(CWorkFolder::GetRoot(), root);

    // GetPath takes one plain name and joins it to the root. An empty name, "..", or a name with a
    // slash gives an empty path.
    EXPECT_EQ(CWorkFolder::GetPath("~preview"), root + "/~preview");
    EXPECT_EQ(CWorkFolder::GetPath("zqe_xmz.zip"), root + "/zqe_xmz.zip");
    for (const wxString& name : {wxString(""), wxString(".."), wxString("a/b"), wxString("../~preview")})
        EXPECT_TRUE(CWorkFolder::GetPath(name).empty()) << name;
}

TEST(WorkFolder, PrivateFolderIsMadeReusedAndMadeAgain)
{
    ScratchFolder parent("orvelle-workfolder");
    const wxString made = CWorkFolder::MakePrivateFolder(W(parent.Path()), "orvelle-user");
    ASSERT_EQ(made, W(parent / "orvelle-user"));
    ExpectPrivate(made);
    WriteFile(parent / "orvelle-user" / "kept.txt");
    EXPECT_EQ(CWorkFolder::MakePrivateFolder(W(parent.Path()), "orvelle-user"), made);
    // The file shows that the second call took the existing folder as it was and did not empty or
    // replace it.
    EXPECT_TRUE(fs::exists(parent / "orvelle-user" / "kept.txt"));

    fs::remove_all(made.ToStdString());
    EXPECT_EQ(CWorkFolder::MakePrivateFolder(W(parent.Path()), "orvelle-user"), made);
    ExpectPrivate(made);
    // The name must stay inside the parent; one that climbs out gives an empty result.
    EXPECT_TRUE(CWorkFolder::MakePrivateFolder(W(parent.Path()), "../escape").empty());
}

TEST(WorkFolder, UnsafeExistingNamesAreNotUsed)
{
    ScratchFolder parent("orvelle-workfolder");
    ScratchFolder elsewhere("orvelle-workfolder");
    // The link's target is given mode 0700, so the link case can be turned down for being a link
    // and for no other reason.
    fs::permissions(elsewhere.Path(), fs::perms::owner_all, fs::perm_options::replace);

    struct Case
    {
        const char* what;
        // Puts something at name before the call under test. The second argument is the folder the
        // link case points to; the other cases ignore it.
        void (*plant)(const fs::path& name, const fs::path& elsewhere);
    };
    const std::vector<Case> cases = {
        {"open to others", [](const fs::path& name, const fs::path&) {
             fs::create_directory(name);
             // The mode is set explicitly because create_directory is subject to the umask. This
             // gives 0755, the next case 0750.
             fs::permissions(name, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec,
                             fs::perm_options::replace);
         }},
        {"open to its group only", [](const fs::path& name, const fs::path&) {
             fs::create_directory(name);
             fs::permissions(name, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                             fs::perm_options::replace);
         }},
        {"symbolic link to a private folder", [](const fs::path& name, const fs::path& target) {
             fs::create_symlink(target, name);
         }},
        {"plain file", [](const fs::path& name, const fs::path&) { WriteFile(name); }},
    };

    for (const Case& c : cases)
    {
        const fs::path planted = parent / "taken";
        c.plant(planted, elsewhere.Path());
        const wxString made = CWorkFolder::MakePrivateFolder(W(parent.Path()), "taken");
        // A taken name is no failure: a private folder is made beside it, under the same name
        // followed by "-" and more text.
        ASSERT_FALSE(made.empty()) << c.what;
        EXPECT_NE(made, W(planted)) << c.what;
        EXPECT_TRUE(made.StartsWith(W(planted) + "-")) << c.what;
        ExpectPrivate(made);
        // Nothing may have been written through the link into its target.
        EXPECT_TRUE(fs::is_empty(elsewhere.Path())) << c.what;
        std::error_code ignored;
        // Frees the name "taken" for the next case. remove_all deletes a link itself, so the
        // folder elsewhere stays for the cases after it.
        fs::remove_all(planted, ignored);
        fs::remove_all(made.ToStdString(), ignored);
    }
}

TEST(WorkFolder, FolderOwnedBySomeoneElseIsNotUsed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing the owner needs root";
    ScratchFolder parent("orvelle-workfolder");
    const fs::path planted = parent / "taken";
    fs::create_directory(planted);
    // Mode 0700 matches a private folder, which leaves the owner as the one difference.
    fs::permissions(planted, fs::perms::owner_all, fs::perm_options::replace);
    ASSERT_EQ(chown(planted.c_str(), 65534, 65534), 0);

    const wxString made = CWorkFolder::MakePrivateFolder(W(parent.Path()), "taken");
    ASSERT_FALSE(made.empty());
    EXPECT_NE(made, W(planted));
    ExpectPrivate(made);
}

TEST(WorkFolder, RemoveTreeRemovesLinksNotTheirTargets)
{
    ScratchFolder root("orvelle-workfolder");
    ScratchFolder outside("orvelle-workfolder");
    WriteFile(outside / "keep.txt", "keep");
    fs::create_directory(outside / "folder");
    WriteFile(outside / "folder" / "keep.txt", "keep");

    const fs::path work = root / "~preview";
    fs::create_directories(work / "images" / "deep");
    WriteFile(work / "index.html");
    WriteFile(work / ".hidden");
    WriteFile(work / "images" / "deep" / "a.png");
    fs::create_symlink(outside.Path(), work / "linkToFolder");
    fs::create_symlink(outside / "keep.txt", work / "images" / "linkToFile");
    fs::create_symlink(outside / "folder", work / "images" / "deep" / "nested");
    // A link to nothing must be removed as well, or the folder holding it could not be deleted.
    fs::create_symlink(work / "nowhere", work / "dangling");

    EXPECT_TRUE(CWorkFolder::RemoveTree(W(work), W(root.Path())));
    // Looked up without following links, so a leftover of any kind at that name would show.
    EXPECT_FALSE(Inspect(work).exists);
    EXPECT_TRUE(fs::exists(root.Path()));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(fs::exists(outside / "folder" / "keep.txt"));
}

TEST(WorkFolder, RemoveTreeNeverLeavesTheRoot)
{
    ScratchFolder root("orvelle-workfolder");
    ScratchFolder outside("orvelle-workfolder");
    fs::create_directories(outside / "victim" / "sub");
    WriteFile(outside / "victim" / "sub" / "keep.txt");
    fs::create_directories(root / "work" / "sub");
    fs::create_symlink(outside.Path(), root / "linkOut");
    fs::create_symlink(outside / "victim", root / "work" / "linkVictim");

    // Paths that must each be refused with nothing deleted. The one with "/work/../../" begins
    // with the root as text but leads out: "work/.." is back at the root, the next ".." is its
    // parent, and from there it names the victim in the other scratch folder.
    const std::vector<wxString> refused = {
        W(outside / "victim"),                            // outside the root
        W(root.Path()),                                   // the root itself
        W(root.Path()) + "/",                             //
        W(root / "linkOut"),                              // a link as the folder
        W(root / "linkOut" / "victim"),                   // through a link
        W(root / "work" / "linkVictim" / "sub"),          // through a deeper link
        W(root.Path()) + "/work/../../" + W(outside.Path().filename()) + "/victim",
        W(root / "work" / "." / "sub"),                   //
        W(root / "missing"),                              // not there
        "work/sub",                                       // not absolute
        "",
    };
    for (const wxString& path : refused)
        EXPECT_FALSE(CWorkFolder::RemoveTree(path, W(root.Path()))) << path;

    EXPECT_TRUE(fs::exists(outside / "victim" / "sub" / "keep.txt"));
    EXPECT_TRUE(fs::exists(root / "work" / "sub"));
    // The plain path to the same subfolder is accepted, so the refusals above come from the form
    // of the paths and not from the root.
    EXPECT_TRUE(CWorkFolder::RemoveTree(W(root / "work" / "sub"), W(root.Path())));
    EXPECT_FALSE(fs::exists(root / "work" / "sub"));
}

// Run as a second copy of the program by the test below: writes its work
// folder to the file named in the environment, then ends as the program
// does.
TEST(WorkFolder, SecondCopyReportsItsFolder)
{
    // The variable is set by EachRunningCopyHasItsOwnFolder alone; in an ordinary run this test
    // skips itself.
    const char* report = std::getenv("ORVELLE_WORKFOLDER_REPORT");
    if (!report)
        GTEST_SKIP() << "run by EachRunningCopyHasItsOwnFolder";
    const wxString root = CWorkFolder::GetRoot();
    // A file with the name the first copy uses for a folder. If both copies shared one root, the
    // two would collide.
    WriteFile(fs::path(root.ToStdString()) / "~preview", "second");
    // The root goes on the first line and the user folder on the second; the parent reads them in
    // that order.
    std::ofstream(report) << root.ToStdString() << "\n" << CWorkFolder::GetUserRoot().ToStdString() << "\n";
    CWorkFolder::RemoveRoot();
}

TEST(WorkFolder, EachRunningCopyHasItsOwnFolder)
{
    const wxString root = CWorkFolder::GetRoot();
    ASSERT_FALSE(root.empty());
    const fs::path mine = fs::path(root.ToStdString()) / "~preview";
    // Made before the second copy starts, so that copy has something it could damage.
    fs::create_directories(mine);
    WriteFile(mine / "index.html", "first");

    ScratchFolder scratch("orvelle-workfolder");
    const fs::path report = scratch / "report.txt";
    std::string output;
    // The link in /proc names the running executable, and the filter makes the new process run
    // just the reporting test.
    ASSERT_EQ(ChildProcess::Run({fs::read_symlink("/proc/self/exe").string(),
                                 "--gtest_filter=WorkFolder.SecondCopyReportsItsFolder"},
                                output, std::string(), 60, {{"ORVELLE_WORKFOLDER_REPORT", report.string()}}),
              0)
        << output;
    std::ifstream in(report);
    std::string otherRoot;
    std::string otherUserRoot;
    std::getline(in, otherRoot);
    std::getline(in, otherUserRoot);
    // A report that was not written leaves the string empty, and the checks below would then
    // compare nothing useful.
    ASSERT_FALSE(otherRoot.empty()) << output;

    // The same user folder, a folder of its own inside it, removed when it
    // ended; this copy's files are untouched.
    EXPECT_EQ(otherUserRoot, CWorkFolder::GetUserRoot().ToStdString());
    EXPECT_NE(otherRoot, root.ToStdString());
    EXPECT_EQ(fs::path(otherRoot).parent_path(), fs::path(otherUserRoot));
    EXPECT_FALSE(fs::exists(otherRoot));
    std::ifstream kept(mine / "index.html");
    std::stringstream text;
    text << kept.rdbuf();
    EXPECT_EQ(text.str(), "first");
    EXPECT_TRUE(fs::is_directory(mine));
}

TEST(WorkFolder, RemoveRootRemovesOnlyThisCopysFolder)
{
    const wxString root = CWorkFolder::GetRoot();
    ASSERT_FALSE(root.empty());
    // Stands in for the folder of another running copy, beside this copy's own.
    const fs::path sibling = fs::path(CWorkFolder::GetUserRoot().ToStdString()) / "run-sibling-test";
    fs::create_directories(sibling);
    WriteFile(fs::path(root.ToStdString()) / "file.txt");

    CWorkFolder::RemoveRoot();
    EXPECT_FALSE(fs::exists(root.ToStdString()));
    EXPECT_TRUE(fs::exists(sibling));
    fs::remove_all(sibling);

    const wxString next = CWorkFolder::GetRoot();
    ASSERT_FALSE(next.empty());
    // After a removal the next call makes a folder under a new name and does not bring the old one
    // back.
    EXPECT_NE(next, root);
    ExpectPrivate(next);
}
