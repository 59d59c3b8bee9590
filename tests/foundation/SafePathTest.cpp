/*
 * Checks the rules that keep names and paths from untrusted input inside a root folder, both by
 * their spelling and by where symbolic links lead. Each test builds a small real tree of folders,
 * files and links, then asks the path functions about it; refused joins come back as an empty
 * string. Paths needn't exist to be judged, except for resource names. The last part of the checks
 * on whole paths repeats them inside a run, where results for a root are reused until the run
 * ends.
 */
#include "foundation/SafePath.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace
{
// A fresh folder in the temporary folder, removed (without following
// links) when the test ends.
class ScratchTree
{
public:
    ScratchTree()
    {
        // mkdtemp replaces the X characters in place, so pattern then holds the real name. The
        // path is made canonical because the temporary folder may itself be reached through a
        // link, and the expected paths are compared as text.
        std::string pattern = (std::filesystem::temp_directory_path() / "orvelle-safepath-XXXXXX").string();
        m_path = mkdtemp(pattern.data()) ? std::filesystem::canonical(pattern) : std::filesystem::path();
    }
    ~ScratchTree()
    {
        std::error_code ignored;
        // The path is empty when the folder couldn't be made, and then there is nothing to remove.
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    wxString Path(const std::string& relative = "") const
    {
        return relative.empty() ? wxString(m_path.string()) : wxString((m_path / relative).string());
    }
    void MakeFolder(const std::string& relative) const { std::filesystem::create_directories(m_path / relative); }
    void MakeFile(const std::string& relative) const { std::ofstream(m_path / relative) << "x"; }
    void MakeLink(const std::string& relative, const std::filesystem::path& target) const
    {
        std::filesystem::create_symlink(target, m_path / relative);
    }

private:
    std::filesystem::path m_path;
};
} // namespace

TEST(SafePath, SingleComponentRule)
{
    struct Case
    {
        wxString name;
        bool safe;
    };
    // Only the exact names "." and ".." are refused for their dots, so "..." and ".hidden" pass.
    // Both kinds of slash are refused, as are control characters below 0x20, 0x7F and those from
    // the 0x80 range such as 0x85.
    const std::vector<Case> cases = {
        {"index.html", true},
        {"My Page", true},
        {"~preview", true},
        {"...", true},
        {".hidden", true},
        {wxString::FromUTF8("caf\xC3\xA9.png"), true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/abs", false},
        {"a\\b", false},
        {"tab\there", false},
        {"line\nbreak", false},
        {wxString("nul") + wxUniChar(0x01), false},
        {wxString("del") + wxUniChar(0x7F), false},
        {wxString("c1") + wxUniChar(0x85), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSafePathComponent(c.name), c.safe) << c.name;
}

TEST(SafePath, JoinRefusesNamesThatLeaveTheRoot)
{
    ScratchTree root;
    root.MakeFolder("inside");
    root.MakeLink("outsideLink", "/");
    root.MakeLink("insideLink", root.Path("inside").ToStdString());
    // Links whose target does not exist (yet): what is written through them
    // lands where they point.
    root.MakeLink("index.html", (root.Path() + "-gone/index.html").ToStdString());
    // A relative target is taken from the folder that holds the link, so this one lands beside the
    // root.
    root.MakeLink("up.html", "../escape.html");
    root.MakeLink("later.html", "inside/later.html");

    EXPECT_EQ(SafeJoinPath(root.Path(), "page.html"), root.Path("page.html"));
    EXPECT_EQ(SafeJoinPath(root.Path() + "/", "page.html"), root.Path("page.html"));
    // The result is the path of the link itself, not of the folder it points to.
    EXPECT_EQ(SafeJoinPath(root.Path(), "insideLink"), root.Path("insideLink"));
    EXPECT_EQ(SafeJoinPath(root.Path(), "later.html"), root.Path("later.html"));

    // The names up to "x\ry" fail by their spelling alone. The last three are plain names that
    // fail because the links made above lead out of the root.
    for (const wxString& name : {wxString(""), wxString("."), wxString(".."), wxString("../x"), wxString("a/b"),
                                 wxString("a\\b"), wxString("x\ry"), wxString("outsideLink"),
                                 wxString("index.html"), wxString("up.html")})
        EXPECT_TRUE(SafeJoinPath(root.Path(), name).empty()) << name;
    EXPECT_TRUE(SafeJoinPath("", "page.html").empty());
}

TEST(SafePath, InsideRootFollowsWhatTheSystemWouldReach)
{
    ScratchTree root;
    root.MakeFolder("a");
    root.MakeLink("away", "/tmp");
    // Dangling links, a chain that ends outside and a loop.
    root.MakeLink("gone", (root.Path() + "-gone/page.html").ToStdString());
    // From the folder a, the first ".." reaches the root and the second leaves it. The link chain
    // below passes through this one and so ends outside as well, while a/here goes up once and
    // comes back in.
    root.MakeLink("a/up", "../../escape");
    root.MakeLink("chain", "a/up");
    root.MakeLink("a/here", "../a/new.html");
    root.MakeLink("loop1", "loop2");
    root.MakeLink("loop2", "loop1");
    // The byte 0xFF never occurs in valid UTF-8, so this target can't be converted as normal text.
    // It must still be judged as outside.
    root.MakeLink("odd", root.Path().ToStdString() + "-\xff/x");

    struct Case
    {
        wxString path;
        bool inside;
    };
    // The root itself doesn't count as inside. The "-sibling" path begins with the same text as
    // the root, so comparing prefixes without a separator would wrongly accept it. Going up from a
    // missing folder counts as well: "missing/../../x" ends one level above the root.
    const std::vector<Case> cases = {
        {root.Path("a"), true},
        {root.Path("a/not-yet/file.txt"), true},
        {root.Path("a/../a/x"), true},
        {root.Path(), false},
        {root.Path() + "/", false},
        {root.Path("a/../../x"), false},
        {root.Path("missing/../../x"), false},
        {root.Path("away/x"), false},
        {root.Path("away"), false},
        {root.Path("gone"), false},
        {root.Path("a/up"), false},
        {root.Path("a/up/x"), false},
        {root.Path("chain"), false},
        {root.Path("a/here"), true},
        {root.Path("loop1"), false},
        {root.Path("loop2/x"), false},
        {root.Path("odd"), false},
        {"/etc/passwd", false},
        {root.Path() + "-sibling/x", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPathInsideRoot(c.path, root.Path()), c.inside) << c.path;
    // Within a run the root's walk is reused: the same answers.
    BeginPathCheckRun();
    // The second pass asks again once the run has already seen this root, so reused results are
    // compared with the same expectations.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases)
            EXPECT_EQ(IsPathInsideRoot(c.path, root.Path()), c.inside) << c.path << " in a run";
    EndPathCheckRun();
}

TEST(SafePath, RootWhoseLinksGoRoundHoldsNothing)
{
    ScratchTree tree;
    tree.MakeLink("loop1", "loop2");
    tree.MakeLink("loop2", "loop1");
    // An unrelated path, one under the loop and one beside it: a root that can't be resolved
    // contains none of them.
    for (const wxString& path : {wxString("/etc/passwd"), tree.Path("loop1/x"), tree.Path("x")})
    {
        EXPECT_FALSE(IsPathInsideRoot(path, tree.Path("loop1"))) << path;
        EXPECT_TRUE(SafeJoinPath(tree.Path("loop1"), "page.html").empty());
    }
}

TEST(SafePath, RunForgetsItsRootsWhenItEnds)
{
    ScratchTree tree;
    tree.MakeFolder("site");
    tree.MakeFolder("other");
    const wxString page = tree.Path("other/page.html");
    BeginPathCheckRun();
    EXPECT_FALSE(IsPathInsideRoot(page, tree.Path("site")));
    EndPathCheckRun();
    // Between two runs the root becomes a link to the other folder.
    std::filesystem::remove(std::filesystem::path(tree.Path("site").ToStdString()));
    // From here on, site resolves to other, so the page is inside it. A result kept from the first
    // run would still describe the old folder and give false.
    tree.MakeLink("site", "other");
    BeginPathCheckRun();
    EXPECT_TRUE(IsPathInsideRoot(page, tree.Path("site")));
    EndPathCheckRun();
}

TEST(SafePath, RelativePathsCheckEveryComponent)
{
    ScratchTree root;
    // Neither a nor b exists, so a join doesn't require its folders to be there.
    EXPECT_EQ(SafeJoinRelativePath(root.Path(), "a/b/c.txt"), root.Path("a/b/c.txt"));
    EXPECT_EQ(SafeJoinRelativePath(root.Path(), "c.txt"), root.Path("c.txt"));
    // Empty and "." components are refused rather than tidied away, even where the system would
    // accept the path. "a/../b" is refused although it would stay inside the root.
    for (const wxString& relative : {wxString(""), wxString("a/../b"), wxString("../b"), wxString("/etc/passwd"),
                                     wxString("a//b"), wxString("a/"), wxString("a/./b"), wxString("a\\..\\b")})
        EXPECT_TRUE(SafeJoinRelativePath(root.Path(), relative).empty()) << relative;
}

TEST(SafePath, ResourceNamesMustNameAnExistingEntry)
{
    ScratchTree folder;
    folder.MakeFolder("themes/Blue");
    // This folder really exists, so "../secret" below must fail because of its name and not
    // because nothing is found.
    folder.MakeFolder("secret");
    const wxString themes = folder.Path("themes");

    EXPECT_EQ(SafeResourcePath(themes, "Blue"), folder.Path("themes/Blue"));
    // A well-formed name is not enough: without an entry of that name the result is empty.
    EXPECT_TRUE(SafeResourcePath(themes, "Green").empty());
    EXPECT_TRUE(SafeResourcePath(themes, "../secret").empty());
    EXPECT_TRUE(SafeResourcePath(themes, "..").empty());
    EXPECT_TRUE(SafeResourcePath(themes, "").empty());
}
