/*
 * Publishes pages through CHtmlGenerator into scratch folders and compares the resulting files,
 * often byte for byte. A test sets the generator's public fields, calls SaveHTML with an object
 * list, a target path and a mode, then looks at m_writeFailed, the captured error log and the
 * folder's contents. RemovePHP, RemoveStyle and GetHTML are also called directly on strings, and
 * one test goes through a whole document. Some state is shared by the whole program, namely the
 * support file store and the z-index counter. Tests therefore take their stored files out again
 * and reset the counter before they compare numbered output.
 */
#include "html/HtmlGenerator.h"

#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/EventEx.h"
#include "html/PageTestObjects.h"
#include "html/PageTidy.h"
#include "html/SupportFileStore.h"
#include "support/FileTypesScope.h"
#include "support/GrowthCheck.h"
#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"
#include "support/PictureBytes.h"
#include "support/TestSupport.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The exact text with its CR LF ends, shared by the test that looks for it in the page and the one
// that compares a whole page around it.
const std::string PngFixBlock = "<!--[if lt IE 7]>\r\n<style type=\"text/css\">\r\n"
                                "   img { behavior: url(\"pngfix.htc\"); }\r\n</style>\r\n<![endif]-->\r\n";

// Files added to the program's store for one test.
class StoredFiles
{
public:
    // The length is passed along with the data, so contents may hold zero bytes or bytes that are
    // not valid text.
    void Add(const wxString& name, const std::string& bytes)
    {
        CSupportFileStore::Get().Add(name, bytes.data(), bytes.size());
        m_names.push_back(name);
    }
    // The store outlives the test, so the names are removed in the destructor, which also runs
    // when an ASSERT leaves the test early.
    ~StoredFiles()
    {
        for (const wxString& name : m_names)
            CSupportFileStore::Get().Remove(name);
    }

private:
    std::vector<wxString> m_names;
};

// Lists everything below the folder by relative path, with a slash behind folders, as in
// "index.html", "scripts/", "scripts/zlv1.js". The order in which a directory is read is not
// fixed, so the names are sorted; expected lists have to be written in that order.
std::vector<std::string> Tree(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string() + (entry.is_directory() ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
}

wxString Path(const fs::path& path)
{
    return wxString(path.string());
}

// Gives the generator known colours, so the expected sheets can be written out in full: #FFFFFF
// behind the text, #000000 for the text and #0000FF for all four link states.
void Plain(CHtmlGenerator& g)
{
    g.m_documentType = 0;
    g.m_pageBackgroundColor = *wxWHITE;
    g.m_textColor = *wxBLACK;
    g.m_linkColor = g.m_visitedLinkColor = g.m_activeLinkColor = g.m_hoverLinkColor = *wxBLUE;
}
} // namespace

TEST(PageDriver, PngFixWritesItsPictureAndBehaviourBesideThePage)
{
    ScratchFolder folder;
    StoredFiles stored;
    // A lone A0 byte is not valid UTF-8, so any conversion on the way to the page's folder would
    // change the file and show up in the comparison.
    stored.Add("pngfix.htc", "<PUBLIC:COMPONENT/>\xA0");
    // Each entry reads extension, bar, folder. Both kinds are given a folder here, so the files
    // would land in images and scripts if the page followed the setting for them.
    FileTypesScope types({"gif|images", "htc|scripts"});
    CHtmlGenerator g;
    g.m_includePngFix = true;
    CZelvanObjectList none;
    g.SaveHTML(nullptr, none, Path(folder / "index.html"), 0);
    EXPECT_FALSE(g.m_writeFailed);
    // Beside the page whatever folders are set up, byte for byte.
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF\x21\xF9\x04\x01\x00\x00\x00\x00"
                          "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                          43);
    // The expected bytes are built with an explicit length of 43, because they contain zeros that
    // would otherwise end the string early.
    EXPECT_EQ(ReadFile(folder / "trans.gif"), gif);
    EXPECT_EQ(ReadFile(folder / "pngfix.htc"), "<PUBLIC:COMPONENT/>\xA0");
    EXPECT_NE(ReadFile(folder / "index.html").find(PngFixBlock), std::string::npos);
    wxImage picture;
    // LoadFile can recognise a GIF only when its handler has been registered.
    wxImage::AddHandler(new wxGIFHandler);
    ASSERT_TRUE(picture.LoadFile(Path(folder / "trans.gif")));
    EXPECT_EQ(picture.GetWidth(), 1);
    // The toolkit may deliver transparency as a mask or as an alpha channel; either will do.
    EXPECT_TRUE(picture.HasMask() || picture.HasAlpha());
}

TEST(PageDriver, MissingOrUnwritableSupportFileFailsThePage)
{
    struct Case
    {
        const char* what;
        std::function<void(CHtmlGenerator&)> set;
        // Runs before the generator and blocks a file by creating a folder under its name. Such a
        // write fails for every user, the superuser included, which taking away permissions would
        // not achieve.
        std::function<void(const fs::path&)> prepare;
        // A failure does not always stop the page: with a script missing from the store the page
        // is still written and refers to it, yet m_writeFailed is set.
        bool pageWritten;
        const char* named;
    };
    const std::vector<Case> cases = {
        {"behaviour file cannot be written: the page stops", [](CHtmlGenerator& g) { g.m_includePngFix = true; },
         [](const fs::path& f) { fs::create_directory(f / "pngfix.htc"); }, false, "pngfix.htc"},
        {"script not carried: the page is written and refers to it",
         [](CHtmlGenerator& g) { g.m_resources.Add("zv.unstored.js"); }, [](const fs::path&) {}, true,
         "zv.unstored.js"},
        {"the picture's name is taken by a folder", [](CHtmlGenerator& g) { g.m_includePngFix = true; },
         [](const fs::path& f) { fs::create_directory(f / "trans.gif"); }, false, "trans.gif"},
        {"Flash script cannot be written", [](CHtmlGenerator& g) { g.m_includeSwfObject = true; },
         [](const fs::path& f) { fs::create_directory(f / "swfobject.js"); }, false, "swfobject.js"},
    };
    for (const Case& c : cases)
    {
        ScratchFolder folder;
        c.prepare(folder.Path());
        LogCapture log;
        CHtmlGenerator g;
        c.set(g);
        CZelvanObjectList none;
        g.SaveHTML(nullptr, none, Path(folder / "index.html"), 0);
        EXPECT_TRUE(g.m_writeFailed) << c.what;
        EXPECT_EQ(fs::exists(folder / "index.html"), c.pageWritten) << c.what;
        // An ASSERT, because the next line reads the first error and must not run on an empty
        // list.
        ASSERT_GE(log.Errors().GetCount(), 1u) << c.what;
        EXPECT_NE(log.Errors()[0].Find(c.named), wxNOT_FOUND) << log.Errors()[0];
        if (c.pageWritten)
            EXPECT_NE(ReadFile(folder / "index.html").find(c.named), std::string::npos) << c.what;
    }
}

TEST(PageDriver, StoredResourcesGoIntoTheirFoldersAsUtf8)
{
    FileTypesScope types({"js|scripts", "css|styles"});
    if (!types.Active())
        GTEST_SKIP() << "needs the application object (run with a display)";
    ScratchFolder folder;
    StoredFiles stored;
    // The A0 byte tells converted files from copied ones. The script added through m_resources is
    // written as UTF-8, so it becomes C2 A0, while the E9 in swfobject.js must come out as it went
    // in.
    stored.Add("zv.validation.js", "var a=\"\xA0\";\n");
    stored.Add("zv.validation.css", ".b{}\r\n");
    stored.Add("swfobject.js", std::string("swf\xE9", 4));
    CHtmlGenerator g;
    g.m_includeSwfObject = true;
    // The extension decides both the folder and the tag: the .js file is named by a script element
    // and the .css file by a link element.
    g.m_resources.Add("zv.validation.js");
    g.m_resources.Add("zv.validation.css");
    CZelvanObjectList none;
    g.SaveHTML(nullptr, none, Path(folder / "index.html"), 0);
    EXPECT_FALSE(g.m_writeFailed);
    if (PageTidy::Available())
        EXPECT_EQ(PageTidy::Errors((folder / "index.html").string()), "");
    EXPECT_EQ(Tree(folder.Path()), std::vector<std::string>({"index.html", "scripts/", "scripts/swfobject.js",
                                                              "scripts/zv.validation.js", "styles/",
                                                              "styles/zv.validation.css"}));
    EXPECT_EQ(ReadFile(folder / "scripts" / "zv.validation.js"), "var a=\"\xC2\xA0\";\n");
    EXPECT_EQ(ReadFile(folder / "scripts" / "swfobject.js"), std::string("swf\xE9", 4));   // as stored
    EXPECT_EQ(ReadFile(folder / "styles" / "zv.validation.css"), ".b{}\r\n");
    const std::string page = ReadFile(folder / "index.html");
    EXPECT_NE(page.find("<script type=\"text/javascript\" src=\"./scripts/zv.validation.js\"></script>\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("<link rel=\"stylesheet\" href=\"./styles/zv.validation.css\" type=\"text/css\">\r\n"),
              std::string::npos);
}

TEST(PageDriver, SharedFunctionsGoInlineOrIntoTheirScriptFile)
{
    FileTypesScope types({"js|scripts"});
    if (!types.Active())
        GTEST_SKIP() << "needs the application object (run with a display)";
    struct Case
    {
        const char* what;
        bool external;
        bool needed;
        std::vector<std::string> tree;
        // Null means that the page must not mention the script file at all.
        const char* inPage;
    };
    // The shared file is written only when it is both asked for and needed. With the external
    // setting off, the needed function stands in the page itself and no scripts folder appears.
    const std::vector<Case> cases = {
        {"external and needed", true, true, {"index.html", "scripts/", "scripts/zlv1.js"},
         "<script type=\"text/javascript\" src=\"./scripts/zlv1.js\"></script>\r\n"},
        {"external but not needed", true, false, {"index.html"}, nullptr},
        {"inline", false, true, {"index.html"}, "<script type=\"text/javascript\">\r\n<!--\r\nfunction ShowObject("},
    };
    for (const Case& c : cases)
    {
        ScratchFolder folder;
        CHtmlGenerator g;
        g.m_externalJavaScript = c.external;
        g.m_includeShowObject = c.needed;
        CZelvanObjectList none;
        g.SaveHTML(nullptr, none, Path(folder / "index.html"), 0);
        EXPECT_FALSE(g.m_writeFailed) << c.what;
        EXPECT_EQ(Tree(folder.Path()), c.tree) << c.what;
        const std::string page = ReadFile(folder / "index.html");
        if (c.inPage)
            EXPECT_NE(page.find(c.inPage), std::string::npos) << c.what << "\n" << page;
        else
            EXPECT_EQ(page.find("zlv1.js"), std::string::npos) << c.what;
        if (c.external && c.needed)
        {
            // The file holds every function, whichever the page needs.
            const std::string file = ReadFile(folder / "scripts" / "zlv1.js");
            EXPECT_NE(file.find("function ShowObject("), std::string::npos);
            EXPECT_NE(file.find("function PlaySound("), std::string::npos);
        }
    }

    // A folder standing where the file goes fails the page.
    ScratchFolder blocked;
    // Creates the scripts folder as well, so what fails is the writing of the file and not the
    // making of its folder.
    fs::create_directories(blocked / "scripts" / "zlv1.js");
    LogCapture log;
    CHtmlGenerator g;
    g.m_externalJavaScript = true;
    g.m_includeShowObject = true;
    CZelvanObjectList none;
    g.SaveHTML(nullptr, none, Path(blocked / "index.html"), 0);
    EXPECT_TRUE(g.m_writeFailed);
    ASSERT_FALSE(log.Errors().IsEmpty());
    EXPECT_NE(log.Errors()[0].Find("zlv1.js"), wxNOT_FOUND);
}

TEST(PageDriver, PageFilesOnlyModeWritesThePageAndItsSheet)
{
    ScratchFolder folder;
    PageTestObjects page;
    CPageTestObject* object = page.Add("<p>x</p>");
    // This path and the icon's below do not exist, so an attempt to copy either would fail the
    // page. A run without failure shows that mode 1 leaves them alone.
    object->BkImage = "/nowhere/pic.png";
    CHtmlGenerator g;
    Plain(g);
    g.m_includePngFix = true;
    g.m_includeEffects = true;
    g.m_externalStyleSheet = true;
    g.m_favoritesIcon = "/nowhere/f.ico";
    g.SaveHTML(nullptr, page.list, Path(folder / "about.htm"), 1);
    EXPECT_FALSE(g.m_writeFailed);
    EXPECT_EQ(object->Copies, 0);
    // The sheet and the page are the whole result, although the PNG fix and the effects are
    // switched on.
    EXPECT_EQ(Tree(folder.Path()), std::vector<std::string>({"about.css", "about.htm"}));
    // The page name is the file name without its folder and extension.
    EXPECT_EQ(g.m_pageName, "about");
}

TEST(PageDriver, ExternalSheetTakesThePageStylesButNotThePngFix)
{
    struct Case
    {
        const char* file;
        const char* sheet;
    };
    // A page without extension still gets a sheet of its own name.
    const std::vector<Case> cases = {{"index.html", "index.css"}, {"index", "index.css"}, {"a.b.php", "a.b.css"}};
    // Only the last extension is dropped, so "a.b.php" gets "a.b.css".
    for (const Case& c : cases)
    {
        ScratchFolder folder;
        StoredFiles stored;
        stored.Add("pngfix.htc", "x");
        PageTestObjects page;
        page.Add("<p>x</p>")->Css = "#zv_obj { color: red; }\r\n";
        // The counter is shared by all generators, so without the reset the z-index:0 expected in
        // the page would depend on the tests run before.
        CHtmlGenerator::ResetZIndex();
        CHtmlGenerator g;
        Plain(g);
        g.m_includePngFix = true;
        g.m_externalStyleSheet = true;
        g.m_htmlHead = "<style media=\"print\">p{}</style>";
        g.SaveHTML(nullptr, page.list, Path(folder / c.file), 0);
        EXPECT_FALSE(g.m_writeFailed) << c.file;
        const std::string html = ReadFile(folder / c.file);
        const std::string stem = fs::path(c.sheet).stem().string();
        // The page is compared as a whole, which also fixes the order in the head: the link to the
        // sheet comes before the PNG fix, and that block stays in the page instead of moving to
        // the sheet.
        EXPECT_EQ(html,
                  "<html>\r\n<head>\r\n<title></title>\r\n"
                  "<link rel=\"stylesheet\" href=\"./" + stem + ".css\" type=\"text/css\">\r\n"
                  + PngFixBlock + "</head>\r\n<body>\r\n"
                  "<div id=\"zv_obj\" style=\"margin:0;padding:0;position:absolute;left:10px;top:20px;width:30px;"
                  "height:40px;text-align:left;z-index:0;\">\r\n<p>x</p></div>\r\n</body>\r\n</html>")
            << c.file;
        if (PageTidy::Available())
            EXPECT_EQ(PageTidy::Errors((folder / c.file).string()), "") << c.file;
        EXPECT_EQ(ReadFile(folder / c.sheet),
                  "body\r\n{\r\n   background-color: #FFFFFF;\r\n   color: #000000;\r\n}\r\n"
                  "a\r\n{\r\n   color: #0000FF;\r\n   text-decoration: underline;\r\n}\r\n"
                  "a:visited\r\n{\r\n   color: #0000FF;\r\n}\r\na:active\r\n{\r\n   color: #0000FF;\r\n}\r\n"
                  "a:hover\r\n{\r\n   color: #0000FF;\r\n   text-decoration: underline;\r\n}\r\n"
                  "p, span, div, ol, ul, li, input, textarea, form\r\n{\r\n   margin: 0;\r\n   padding: 0;\r\n}\r\n"
                  "#zv_obj { color: red; }\r\n<style media=\"print\">p{}")
            << c.file;
    }
}

TEST(PageDriver, GlobalSheetFileHoldsTheLinkAndTextStyles)
{
    ScratchFolder folder;
    CHtmlGenerator g;
    Plain(g);
    g.m_externalGlobalStyleSheet = true;
    g.m_documentTitle = "My Site.zlv";
    CStyle style;
    style.Name = "big";
    g.m_styles.Add(style);
    CZelvanObjectList none;
    g.SaveHTML(nullptr, none, Path(folder / "index.html"), 0);
    EXPECT_FALSE(g.m_writeFailed);
    // SaveHTML rewrites the title field itself: the extension goes and the space becomes an
    // underscore. The sheet's file name is built from the result.
    EXPECT_EQ(g.m_documentTitle, "My_Site");
    // The named style comes first, then the link colours and the common margin reset. The file has
    // no body rule, since page colours differ from page to page.
    EXPECT_EQ(ReadFile(folder / "My_Site.css"),
              ".big\r\n{\r\n   font-weight: normal;\r\n   font-style: normal;\r\n   text-decoration: none;\r\n}\r\n\r\n"
              "a\r\n{\r\n   color: #0000FF;\r\n   text-decoration: underline;\r\n}\r\n"
              "a:visited\r\n{\r\n   color: #0000FF;\r\n}\r\na:active\r\n{\r\n   color: #0000FF;\r\n}\r\n"
              "a:hover\r\n{\r\n   color: #0000FF;\r\n   text-decoration: underline;\r\n}\r\n"
              "p, span, div, ol, ul, li, input, textarea, form\r\n{\r\n   margin: 0;\r\n   padding: 0;\r\n}\r\n");
    EXPECT_NE(ReadFile(folder / "index.html").find("<link rel=\"stylesheet\" href=\"./My_Site.css\" type=\"text/css\">"),
              std::string::npos);
}

// The link to the global sheet finds the file written, whatever characters
// the site's file name holds.
TEST(PageDriver, GlobalSheetLinkNamesTheFileWritten)
{
    struct Case
    {
        const char* title;
        const char* file;
        const char* href;
    };
    // The file keeps its characters while the link escapes them byte by byte in UTF-8, so the
    // accented letter becomes %C3%A9. Left as they are, # would start a fragment, ? a query and %
    // an escape, and a quote would end the attribute.
    const Case cases[] = {
        {"My Site.zlv", "My_Site.css", "./My_Site.css"},
        {"Caf\xC3\xA9 #2 (100%) a&b?.zlv", "Caf\xC3\xA9_#2_(100%)_a&b?.css",
         "./Caf%C3%A9_%232_%28100%25%29_a%26b%3F.css"},
        {"a\"b<c>.zlv", "a\"b<c>.css", "./a%22b%3Cc%3E.css"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        ScratchFolder folder;
        CHtmlGenerator g;
        Plain(g);
        g.m_externalGlobalStyleSheet = true;
        // Converted explicitly, because a plain char string would be read in the encoding of the
        // current locale.
        g.m_documentTitle = wxString::FromUTF8(c.title);
        CZelvanObjectList none;
        g.SaveHTML(nullptr, none, Path(folder / "index.html"), 0);
        EXPECT_FALSE(g.m_writeFailed);
        EXPECT_TRUE(std::filesystem::exists(folder / std::filesystem::u8path(c.file)));
        EXPECT_NE(ReadFile(folder / "index.html")
                      .find(std::string("<link rel=\"stylesheet\" href=\"") + c.href + "\" type=\"text/css\">\r\n"),
                  std::string::npos)
            << ReadFile(folder / "index.html");
    }
}

TEST(PageDriver, ObjectsPageAndStyleFilesAreCopied)
{
    ScratchFolder source;
    // Each source file holds its own name as text, so a copy can later be recognised by its
    // contents.
    for (const char* name : {"bg.png", "style.gif", "fav.ico", "tune.mid", "page.jpg"})
        PageTidy::WriteText((source / name).string(), name);
    // Only the picture types get a folder. The .ico and .mid files have none set and are expected
    // beside the page.
    FileTypesScope types({"png|images", "gif|images", "jpg|images"});
    if (!types.Active())
        GTEST_SKIP() << "needs the application object (run with a display)";

    struct Case
    {
        int mode;
        bool assetsModified;
        // Sets NoEmbeddedFiles on the first object, which must then not be asked to copy its files
        // at all.
        bool skipCopy;
        std::vector<std::string> tree;
    };
    const std::vector<std::string> all = {"fav.ico", "images/", "images/bg.png", "images/page.jpg",
                                          "images/style.gif", "index.html", "tune.mid"};
    // The full list without images/bg.png, the background of the first object. The page's and the
    // style's pictures are still expected.
    std::vector<std::string> noBackground = {"fav.ico", "images/", "images/page.jpg", "images/style.gif",
                                             "index.html", "tune.mid"};
    const std::vector<Case> cases = {
        {0, false, false, all},
        {2, true, false, all},
        {2, false, true, noBackground},   // unchanged assets are not copied again in mode 2
    };
    for (const Case& c : cases)
    {
        ScratchFolder folder;
        PageTestObjects page;
        CPageTestObject* object = page.Add("<p>x</p>");
        object->BkImage = Path(source / "bg.png");
        object->AssetsModified = c.assetsModified;
        object->NoEmbeddedFiles = c.skipCopy;
        page.Add("<p>y</p>");
        CHtmlGenerator g;
        Plain(g);
        CStyle style;
        style.Name = "s";
        style.BackgroundImage = Path(source / "style.gif");
        g.m_styles.Add(style);
        g.m_favoritesIcon = Path(source / "fav.ico");
        g.m_backgroundSound = Path(source / "tune.mid");
        // Mode 1 takes the page background from a picture file; the gradient cases use mode 2.
        g.m_backgroundMode = 1;
        g.m_pageBackgroundImage = Path(source / "page.jpg");
        g.SaveHTML(nullptr, page.list, Path(folder / "index.html"), c.mode);
        EXPECT_FALSE(g.m_writeFailed) << c.mode;
        EXPECT_EQ(Tree(folder.Path()), c.tree) << c.mode;
        // The second object never sets NoEmbeddedFiles, so it is asked once in every mode. Mode 2
        // differs for it only in the flag telling it to copy what has changed.
        EXPECT_EQ(object->Copies, c.skipCopy ? 0 : 1);
        EXPECT_EQ(static_cast<CPageTestObject*>(page.list[1])->Copies, 1);
        EXPECT_EQ(static_cast<CPageTestObject*>(page.list[1])->OnlyModified, c.mode == 2);
        EXPECT_EQ(static_cast<CPageTestObject*>(page.list[1])->CopiedTo, Path(folder.Path()));
        EXPECT_EQ(ReadFile(folder / "images" / "style.gif"), "style.gif");
    }
}

TEST(PageDriver, FilesThatCannotBeCopiedOrWrittenFailThePage)
{
    struct Case
    {
        const char* what;
        // Receives the generator, the objects and the target folder, since a case may have to
        // change any of them to make one file fail.
        std::function<void(CHtmlGenerator&, PageTestObjects&, const fs::path&)> set;
    };
    const std::vector<Case> cases = {
        {"an object's files", [](CHtmlGenerator&, PageTestObjects& p, const fs::path&) { p.Add("")->CopyResult = false; }},
        {"a background picture that is missing",
         [](CHtmlGenerator&, PageTestObjects& p, const fs::path&) { p.Add("")->BkImage = "/nowhere/x.png"; }},
        {"the favicon", [](CHtmlGenerator& g, PageTestObjects&, const fs::path&) { g.m_favoritesIcon = "/nowhere/f.ico"; }},
        {"the sound", [](CHtmlGenerator& g, PageTestObjects&, const fs::path&) { g.m_backgroundSound = "/nowhere/s.mid"; }},
        {"the page's own sheet",
         [](CHtmlGenerator& g, PageTestObjects&, const fs::path& f) {
             g.m_externalStyleSheet = true;
             fs::create_directory(f / "index.css");
         }},
        {"the gradient picture",
         [](CHtmlGenerator& g, PageTestObjects&, const fs::path& f) {
             g.m_backgroundMode = 2;
             g.m_gradientColor = *wxRED;
             // The gradient picture is named after the page, so for index.html a folder called
             // index_bkgrnd.png stands in its way.
             fs::create_directory(f / "index_bkgrnd.png");
         }},
        {"the page itself", [](CHtmlGenerator&, PageTestObjects&, const fs::path& f) {
             fs::create_directory(f / "index.html");
         }},
    };
    std::vector<Case> all = cases;
    // A folder that cannot be written into; the superuser writes anyway.
    if (geteuid() != 0)
        all.push_back({"a read-only folder", [](CHtmlGenerator&, PageTestObjects&, const fs::path& f) {
                           // Without write permission no new file can be created in the folder,
                           // though it can still be entered and listed.
                           fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
                       }});
    else
        std::printf("[ note ] run as the superuser: the read-only folder case is left out\n");
    for (const Case& c : all)
    {
        ScratchFolder folder;
        PageTestObjects page;
        CHtmlGenerator g;
        Plain(g);
        // Runs after Plain, which would otherwise set some of these fields back.
        c.set(g, page, folder.Path());
        LogCapture log;
        g.SaveHTML(nullptr, page.list, Path(folder / "index.html"), 0);
        EXPECT_TRUE(g.m_writeFailed) << c.what;
        EXPECT_GE(log.Errors().GetCount(), 1u) << c.what;
        // Gives the permissions back, so that the read-only case does not leave a locked folder
        // behind.
        fs::permissions(folder.Path(), fs::perms::owner_all);
    }
}

TEST(PageDriver, GradientPictureRunsFromTheGradientToTheBackgroundColour)
{
    ScratchFolder folder;
    CHtmlGenerator g;
    Plain(g);
    g.m_backgroundMode = 2;
    g.m_gradientColor = wxColour(0, 0, 0);
    g.m_pageBackgroundColor = wxColour(200, 100, 50);
    // The colour changes over the page width and then stays. Red runs from 0 to 200 over 100
    // pixels, which gives 100 at pixel 50 and 198 at pixel 99; from pixel 100 to the end at 4095
    // the plain background colour holds.
    g.m_pageWidth = 100;
    CZelvanObjectList none;
    g.SaveHTML(nullptr, none, Path(folder / "home.html"), 0);
    EXPECT_FALSE(g.m_writeFailed);
    wxImage picture;
    // The type is named, so the PNG handler reads the file and nothing is guessed from its
    // contents.
    ASSERT_TRUE(picture.LoadFile(Path(folder / "home_bkgrnd.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(picture.GetWidth(), 4096);
    EXPECT_EQ(picture.GetHeight(), 1);
    EXPECT_EQ(picture.GetRed(0, 0), 0);
    EXPECT_EQ(picture.GetRed(50, 0), 100);
    EXPECT_EQ(picture.GetRed(99, 0), 198);
    EXPECT_EQ(picture.GetRed(100, 0), 200);
    EXPECT_EQ(picture.GetBlue(4095, 0), 50);
    EXPECT_NE(ReadFile(folder / "home.html").find("   background-image: url(home_bkgrnd.png);\r\n"),
              std::string::npos);
}

TEST(PageDriver, LineEndsAreCrLfAndTheMarkIsWrittenOnRequest)
{
    for (bool bom : {false, true})
    {
        ScratchFolder folder;
        PageTestObjects page;
        // Holds every kind of line end: LF, CR, CR LF, and LF followed by CR, which counts as two
        // ends and so leaves an empty line. The three characters at the end take three, two and
        // four bytes in UTF-8.
        page.Add(wxString::FromUTF8("a\nb\rc\r\nd\n\re\xe2\x82\xac\xc3\xa9\xf0\x9f\x98\x80"))->Div = false;
        CHtmlGenerator g;
        Plain(g);
        g.m_includeBOM = bom;
        g.SaveHTML(nullptr, page.list, Path(folder / "index.html"), 0);
        const std::string text = ReadFile(folder / "index.html");
        // A search backwards from position 0 can match only at the very start, so this asks
        // whether the file begins with the byte order mark.
        EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0) == 0, bom);
        EXPECT_NE(text.find("a\r\nb\r\nc\r\nd\r\n\r\ne\xe2\x82\xac\xc3\xa9\xf0\x9f\x98\x80\r\n"), std::string::npos);
        size_t lone = 0;
        // Counts an LF with no CR before it and a CR with no LF after it. At the last character
        // text[i + 1] reads the string's closing zero, which std::string allows.
        for (size_t i = 0; i < text.size(); ++i)
            if ((text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) || (text[i] == '\r' && text[i + 1] != '\n'))
                ++lone;
        EXPECT_EQ(lone, 0u);
    }
}

TEST(PageDriver, LineEndsAndCharactersAreWrittenWhereverTheyFallInTheText)
{
    // Each text after 16 down to 0 letters, so that every line end and
    // every wide character falls at every place of a run of eight, and
    // each page is shorter than the one written before it.
    struct Case
    {
        const char* text;
        // One more CR LF than the text itself has stands before the closing tag: two line feeds at
        // the end of the first text become three line ends here.
        const char* bytes; // up to the end of the body
    };
    // In the last text the run before the H holds eight line ends: LF, CR, CR LF, LF, CR LF and
    // three single CRs. Taking CR and LF together in the wrong place would change that number.
    const std::vector<Case> cases = {
        {"A\rB\nC\r\nD\xc3\xa9"
         "E\xe2\x82\xac"
         "F\xf0\x9f\x98\x80GGGGGGGGG\n\n",
         "A\r\nB\r\nC\r\nD\xc3\xa9"
         "E\xe2\x82\xac"
         "F\xf0\x9f\x98\x80GGGGGGGGG\r\n\r\n\r\n</body>"},
        {"\xc3\xa9\r", "\xc3\xa9\r\n\r\n</body>"},
        {"\n\r\r\n\n\r\n\r\r\rH", "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nH\r\n</body>"},
    };
    // One folder serves all the texts, so each page is written over the one before it.
    ScratchFolder folder;
    for (const Case& c : cases)
        for (int pad = 16; pad >= 0; --pad)
        {
            const std::string letters(static_cast<size_t>(pad), 'x');
            PageTestObjects page;
            page.Add(wxString::FromUTF8(letters + c.text))->Div = false;
            CHtmlGenerator g;
            Plain(g);
            g.SaveHTML(nullptr, page.list, Path(folder / "index.html"), 0);
            const std::string text = ReadFile(folder / "index.html");
            EXPECT_NE(text.find(">\r\n" + letters + c.bytes), std::string::npos) << pad << " " << c.text;
            // The file has to end with its own closing tag. If the longer page written before had
            // not been cut off, the rest of it would still follow here.
            const std::string end = "</body>\r\n</html>";
            EXPECT_TRUE(text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0)
                << pad << " " << c.text;
        }
}

TEST(PageDriver, PhpAndStyleBlocksAreRemovedAsRepeatedSearchesWould)
{
    struct Case
    {
        const char* in;
        const char* php;
        const char* style;
        const char* styles;
    };
    // A block is removed from its opening to its closing tag, and what is left is searched again.
    // Taking the inner style out of "<sty<style>a</style>le>b</style>c" joins the halves into
    // "<style>b</style>c", and then only "c" remains. Removed styles are collected in the order
    // they were taken out, a CR LF directly behind the closing tag goes with its block, and a
    // block that is never closed stays in the text.
    const std::vector<Case> cases = {
        {"a<?php x ?>b<?php y?>c", "abc", "a<?php x ?>b<?php y?>c", ""},
        {"<?php one ?>", "", "<?php one ?>", ""},
        {"a<?php never closed", "a<?php never closed", "a<?php never closed", ""},
        {"<?<?php x ?>php y ?>z", "z", "<?<?php x ?>php y ?>z", ""},   // the rest joins into a new block
        {"a<style>p{}</style>\r\nb", "a<style>p{}</style>\r\nb", "ab", "<style>p{}</style>\r\n"},
        {"<style>1</style><style>2</style>\r\nx", "<style>1</style><style>2</style>\r\nx", "x",
         "<style>1</style><style>2</style>\r\n"},
        {"<style>1</style>x<style media=\"p\">2</style>y", "<style>1</style>x<style media=\"p\">2</style>y", "xy",
         "<style>1</style><style media=\"p\">2</style>"},
        {"<sty<style>a</style>le>b</style>c", "<sty<style>a</style>le>b</style>c", "c",
         "<style>a</style><style>b</style>"},
        {"x<style>open", "x<style>open", "x<style>open", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases)
    {
        CHtmlGenerator g;
        wxString in = c.in;
        EXPECT_EQ(g.RemovePHP(in), c.php) << c.in;
        wxString styles;
        EXPECT_EQ(g.RemoveStyle(in, styles), c.style) << c.in;
        EXPECT_EQ(styles, c.styles) << c.in;
        // Both functions return their result and must leave the text they were given unchanged;
        // the second call relies on that.
        EXPECT_EQ(in, c.in);
    }
}

TEST(PageDriver, PassesOverThePageTakeTimeInLineWithItsLength)
{
    // Blocks by the thousand, and a page where the line-end closer is
    // missing: searches that started again from the beginning would grow
    // with the square of the page, so twice the page would take four times
    // as long.
    const auto pages = [](int blocks) {
        struct Pages
        {
            wxString php, style, bare, fragment;
        } made;
        // Every round adds eight characters of page, "<p>x</p>", beside each block. Once the
        // blocks are gone, exactly eight times the number of rounds must be left, which the length
        // checks use.
        for (int i = 0; i < blocks; ++i)
        {
            made.php += "<p>x</p><?php echo 1; ?>";
            made.style += "<p>x</p><style>p{}</style>\r\n";
            made.bare += "<p>x</p><style>p{}</style>";
            made.fragment += "<b z=\"$Z_INDEX$\">";
        }
        return made;
    };
    const int blocks = 20000;
    // The texts are built before the measuring starts, so the time to put them together does not
    // count.
    const auto once = pages(blocks);
    const auto twice = pages(2 * blocks);
    PageTestObjects page;
    // Called with false for the single size and true for the double one; it returns the thread
    // time spent in the passes alone. The checks on the numbered page come after the clock has
    // stopped.
    const GrowthTimes times = MeasureGrowth([&](bool doubled) {
        const auto& in = doubled ? twice : once;
        const size_t count = doubled ? 2 * blocks : blocks;
        wxString numbered;
        const double seconds = ThreadSecondsOf([&] {
            CHtmlGenerator g;
            wxString php = in.php;
            EXPECT_EQ(g.RemovePHP(php).length(), count * 8);
            wxString style = in.style;
            wxString styles;
            EXPECT_EQ(g.RemoveStyle(style, styles).length(), count * 8);
            wxString bare = in.bare;
            wxString bareStyles;
            EXPECT_EQ(g.RemoveStyle(bare, bareStyles).length(), count * 8);
            // Numbering has to start at 0 in each round, since the checks below expect the first
            // two markers to become 0 and 1.
            CHtmlGenerator::ResetZIndex();
            CHtmlGenerator layout;
            // Each $Z_INDEX$ marker is replaced by the next number. The fragment stands at the end
            // of the body, so its last tag, numbered count - 1, comes directly before the closing
            // body tag.
            layout.m_afterLayoutHtml = in.fragment;
            wxString noFolder;
            numbered = layout.GetHTML(nullptr, page.list, noFolder);
        });
        EXPECT_NE(numbered.Find("<b z=\"0\"><b z=\"1\">"), wxNOT_FOUND);
        EXPECT_NE(numbered.Find(wxString::Format("<b z=\"%zu\"></body>", count - 1)), wxNOT_FOUND);
        EXPECT_EQ(numbered.Find("$Z_INDEX$"), wxNOT_FOUND);
        return seconds;
    }, 3);
    EXPECT_LINEAR_GROWTH(times);
}

TEST(PageDriver, XhtmlPassKeepsTheDeclarationAndPhp)
{
    ScratchFolder folder;
    PageTestObjects page;
    page.Add("<p>one<br>two<img src=\"a.png\" alt=\"\"></p>", wxRect(1, 2, 3, 4), "T");
    CHtmlGenerator::ResetZIndex();
    CHtmlGenerator g;
    Plain(g);
    g.m_documentType = 2;
    g.m_title = "X";
    g.m_characterSet = "UTF-8";
    // The XML declaration looks much like a PHP block but has to survive the pass, and it must
    // stay the first thing in the file, ahead of the document type.
    g.m_htmlStartOfPage = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    g.m_htmlAfterBodyTag = "<?php echo 'ok'; ?>";
    g.SaveHTML(nullptr, page.list, Path(folder / "x.php"), 0);
    EXPECT_FALSE(g.m_writeFailed);
    const std::string text = ReadFile(folder / "x.php");
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE html PUBLIC", 0), 0u) << text;
    EXPECT_NE(text.find("<?php echo 'ok'; ?>"), std::string::npos) << text;
    // The XHTML pass closes the empty elements: br and img both gain a slash, while their
    // attributes and the text around them stay as they were.
    EXPECT_NE(text.find("<p>one<br/>two<img src=\"a.png\" alt=\"\"/></p>"), std::string::npos) << text;

    // Without PHP, the written XHTML page is clean for the checker.
    if (!PageTidy::Available())
        GTEST_SKIP() << "tidy is not installed (scripts/setup installs it)";
    // This second half needs the checker; the comparisons above have already run when it is
    // skipped.
    ScratchFolder clean;
    // The same object list is published a second time, so the numbering is started again for it.
    CHtmlGenerator::ResetZIndex();
    CHtmlGenerator x;
    Plain(x);
    x.m_documentType = 2;
    x.m_title = "X";
    x.m_characterSet = "UTF-8";
    x.m_description = "d";
    x.m_centerInBrowser = true;
    x.SaveHTML(nullptr, page.list, Path(clean / "x.html"), 0);
    EXPECT_EQ(PageTidy::Errors((clean / "x.html").string()), "") << ReadFile(clean / "x.html");
}

TEST(PageDriver, DocumentRunReportsAPageOrSupportFileThatIsNotWritten)
{
    struct Case
    {
        const char* what;
        // Changes the page or the target folder just before the run, after the page has been added
        // to the document.
        std::function<void(CZelvanPage&, const fs::path&)> set;
        bool written;
    };
    const std::vector<Case> cases = {
        {"everything written", [](CZelvanPage&, const fs::path&) {}, true},
        {"the page's name is taken by a folder",
         [](CZelvanPage&, const fs::path& f) { fs::create_directory(f / "home.html"); }, false},
        {"a script the page names cannot be written",
         [](CZelvanPage& p, const fs::path& f) {
             // An animation on load makes the page need this jQuery file, and the folder of the
             // same name keeps it from being written.
             fs::create_directory(f / "jquery-1.7.2.min.js");
             CEventEx event;
             event.Event = "onload";
             event.Action = CEventEx::ActionAnimate;
             p.Events.Add(event);
         },
         false},
    };
    for (const Case& c : cases)
    {
        ScratchFolder folder;
        CZelvanDoc doc;
        wxString name = "home";
        // AddPage returns an id, which FindPageID turns into the item whose page the case may
        // change.
        CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
        ASSERT_NE(item, nullptr);
        c.set(item->Page, folder.Path());
        LogCapture log;
        wxString out = Path(folder.Path()) + "/";
        // The return value and the log have to agree: true with no errors when all files were
        // written, false with at least one error otherwise.
        EXPECT_EQ(doc.GeneratePage(nullptr, item, false, 0, out, false, nullptr), c.written) << c.what;
        EXPECT_EQ(log.Errors().IsEmpty(), c.written) << c.what;
        if (c.written)
            EXPECT_EQ(ReadFile(folder / "home.html").rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
    }
}

// A page background picture refused as damaged (a PNG cut short) is not
// copied into the site, and the page's publish fails naming it; the sound
// picture is copied.
TEST(PageDriver, ADamagedBackgroundPictureIsNotPublished)
{
    ScratchFolder pictures;
    FileTypesScope types({"png|images"});
    // The picture is saved as PNG below, which needs the handler; it is added only if no earlier
    // test has done so.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryOutputStream out;
    ASSERT_TRUE(wxImage(6, 4).SaveFile(out, wxBITMAP_TYPE_PNG));
    // The string gets its full size first, because CopyTo writes into storage that must already be
    // there.
    std::string whole(out.GetLength(), '\0');
    out.CopyTo(&whole[0], whole.size());
    struct Case
    {
        const char* name;
        std::string bytes;
        bool copied;
    };
    // Both files come from the same valid picture, so the cut is the only thing that can make the
    // second one fail.
    const Case cases[] = {{"sound.png", whole, true}, {"cut.png", PictureBytes::CutPng(whole), false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path picture = pictures.Path() / c.name;
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // SaveHTML reads it.
        std::ofstream(picture, std::ios::binary) << c.bytes;
        ScratchFolder folder;
        LogCapture log;
        CHtmlGenerator g;
        Plain(g);
        g.m_backgroundMode = 1;
        g.m_copyBackgroundImage = true;
        g.m_pageBackgroundImage = Path(picture);
        CZelvanObjectList none;
        g.SaveHTML(nullptr, none, Path(folder / "index.html"), 0);
        EXPECT_EQ(g.m_writeFailed, !c.copied);
        EXPECT_EQ(fs::exists(folder / "images" / c.name), c.copied);
        // The damaged picture must give exactly one error, so the refusal may not be followed by a
        // second message about a failed copy.
        EXPECT_EQ(log.Errors().size(), c.copied ? 0u : 1u);
        // Checked for being empty again, because the EXPECT above does not stop the test when
        // there is no error to read.
        if (!c.copied && !log.Errors().empty())
            EXPECT_EQ(log.Errors()[0], "The picture \"" + Path(picture) + "\" is damaged and is not published.");
    }
}
