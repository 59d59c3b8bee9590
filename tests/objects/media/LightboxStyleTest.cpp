// The lightbox styles: listing them, reading lightbox.ini, the page-head
// lines of a style folder and the copy of its files into a site.

#include "objects/media/GalleryTestSupport.h"

#include "objects/media/LightboxStyle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace gallery_test;

namespace
{
// Every test gets a fresh styles folder with three styles: "x" holds files for each rule of
// listing and copying, "bare" has an ini without script or attribute, and "empty" has no ini at
// all.
class LightboxStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scope.HasApp());
        Write("x/lightbox.ini", "[init]\nscript=go('$ID$', \"$WIDTH$\");\n[attribute]\nrel=group-$ID$-$ID$\n");
        Write("x/a.js", "a");
        Write("x/b.css", "b");
        // Differs from the real ini only in letter case, so it needs a case-sensitive file system;
        // elsewhere this write would replace the settings written above.
        Write("x/LIGHTBOX.INI", "copied, not read");
        Write("x/notes.txt", "copied only");
        Write("x/data.json", "a script by its name");
        Write("x/.hidden.js", "left out");
        Write("x/sub/pic.png", "picture");
        Write("x/sub/more.css", "c");
        Write("x/sub/noext", "not *.*");
        // Two folders below the style, while the copy goes down only one.
        Write("x/sub/deeper/far.js", "too deep");
        Write("bare/lightbox.ini", "[init]\nsettings=1\n");
        std::filesystem::create_directories(Styles() / ".git");
        std::filesystem::create_directories(Styles() / "empty");
    }
    std::filesystem::path Styles() const { return scope.Resources().Path() / "lightbox"; }
    void Write(const std::string& relative, const std::string& bytes)
    {
        const std::filesystem::path path = Styles() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    ImagePublishScope scope;
};
} // namespace

TEST_F(LightboxStyleTest, StylesAndTheirIniFile)
{
    wxArrayString expected;
    expected.Add("bare");
    expected.Add("empty");
    expected.Add("x");
    EXPECT_EQ(CLightboxStyle::GetLightboxStyles(), expected);

    wxString value = "old";
    // The value is replaced whenever the ini exists: "old" gives way to the text found, and a
    // missing key gives an empty string but still true. Only a style without an ini returns false.
    EXPECT_TRUE(CLightboxStyle::ReadLightboxIni("x", "/attribute", "rel", value));
    EXPECT_EQ(value, "group-$ID$-$ID$");
    EXPECT_TRUE(CLightboxStyle::ReadLightboxIni("x", "/init", "missing", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(CLightboxStyle::ReadLightboxIni("empty", "/init", "script", value));
    // Every $ID$ is filled, as a script string's body; the others stay.
    EXPECT_EQ(CLightboxStyle::GetInitScript("x", "G'1\"</script>"),
              "go('G\\'1\\\"<\\/script>', \"$WIDTH$\");\r\n");
    EXPECT_EQ(CLightboxStyle::GetRelText("x", "G1"), "group-G1-G1");
    // An ini without a script still yields the line break, whereas a style without an ini yields
    // nothing.
    EXPECT_EQ(CLightboxStyle::GetInitScript("bare", "G1"), "\r\n");
    EXPECT_EQ(CLightboxStyle::GetInitScript("empty", "G1"), "");
    EXPECT_EQ(CLightboxStyle::GetRelText("empty", "G1"), "");
}

TEST_F(LightboxStyleTest, HeadLinesAndCopiedFiles)
{
    // Any extension beginning with "js" makes a script line, hence data.json. The text file and
    // the upper-case ini are copied but get no line.
    EXPECT_EQ(CLightboxStyle::GetLightboxHeaderHTML("x"),
              "<script type=\"text/javascript\" src=\"./x/a.js\"></script>\r\n"
              "<link rel=\"stylesheet\" href=\"./x/b.css\" type=\"text/css\">\r\n"
              "<script type=\"text/javascript\" src=\"./x/data.json\"></script>\r\n"
              "<link rel=\"stylesheet\" href=\"./x/sub/more.css\" type=\"text/css\">\r\n");
    ScratchFolder site{"orvelle-lightbox-site"};
    ASSERT_TRUE(CLightboxStyle::CopyLightboxFiles("x", site.W()));
    for (const char* copied : {"a.js", "b.css", "LIGHTBOX.INI", "notes.txt", "data.json", "sub/pic.png", "sub/more.css"})
        EXPECT_TRUE(std::filesystem::exists(site.Path() / "x" / copied)) << copied;
    // The settings file, the hidden file, the name without a dot and the second folder level all
    // stay behind.
    for (const char* left : {"lightbox.ini", ".hidden.js", "sub/noext", "sub/deeper"})
        EXPECT_FALSE(std::filesystem::exists(site.Path() / "x" / left)) << left;
    EXPECT_EQ(ReadFile(site.Path() / "x" / "sub" / "pic.png"), "picture");

    // Names that are not a shipped style give nothing and copy nothing.
    for (const char* style : {"", "..", "../x", "x/sub", "missing"})
    {
        // "x/sub" does exist as a folder, but a style has to be a direct child of the styles
        // folder. The names with dots would lead out of it.
        SCOPED_TRACE(style);
        EXPECT_EQ(CLightboxStyle::GetLightboxHeaderHTML(style), "");
        EXPECT_FALSE(CLightboxStyle::CopyLightboxFiles(style, site.W()));
    }
    // A site folder that cannot be written fails the copy.
    ScratchFolder locked{"orvelle-lightbox-locked"};
    ASSERT_EQ(chmod(locked.Path().c_str(), 0500), 0);
    // Root may write in spite of the mode 0500, so the failure is expected only where access
    // really is denied.
    if (access((locked.Path() / ".").c_str(), W_OK) != 0)
        EXPECT_FALSE(CLightboxStyle::CopyLightboxFiles("x", locked.W()));
    // Write permission comes back before the scratch folder goes out of scope, since entries
    // inside a directory cannot be deleted without it.
    chmod(locked.Path().c_str(), 0700);
}
