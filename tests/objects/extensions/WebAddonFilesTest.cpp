// The extension object's published files: the descriptor's FILES tree, the
// files chosen in its rows, the script modules, and names from the package
// that would leave the output folder.
#include "objects/extensions/AddonFixture.h"
#include "support/LogCapture.h"

#include <wx/filefn.h>

#include <filesystem>
#include <set>

namespace web_addon_files_test
{
using namespace addon_fixture;
namespace fs = std::filesystem;

// Every file below the folder, as "relative/path".
std::set<std::string> Tree(const fs::path& folder)
{
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        files.insert(entry.path().lexically_relative(folder).string() +
                     (entry.is_directory() && !entry.is_symlink() ? "/" : ""));
    return files;
}

std::string Logged(const LogCapture& log)
{
    std::string text;
    for (const LogCapture::Entry& entry : log.Entries())
        text += entry.text.utf8_string() + "\n";
    return text;
}

void WriteTextFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    WriteBytes(path.string(), text);
}

// How many files below the folder hold the text.
size_t FilesHoldingText(const fs::path& folder, const std::string& text)
{
    size_t count = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && ReadFile(entry.path()).find(text) != std::string::npos)
            ++count;
    return count;
}

std::string File(const std::string& name, const std::string& contents, bool process = false)
{
    return "<FILE filename=\"" + name + "\"" + (process ? " process_file=\"1\"" : "") + ">" + contents + "</FILE>";
}

class WebAddonFilesTest : public AddonTest
{
};

TEST_F(WebAddonFilesTest, PublishingWritesTheFileTreeAndTheChosenFiles)
{
    REQUIRE_DISPLAY();
    ScratchFolder sources;
    const std::string png = IconPng(9, 9, 9);
    for (const char* name : {"song.mp3", "photo.png", "one.png", "two.gif", "a.pdf", "b.png", "c.js"})
        WriteBytes((sources / name).string(), std::string("bytes of ") + name);
    const std::string src = sources.Path().string();
    const std::string files =
        "<FILES>" + File("top.js", Base64("a();\n")) +
        "<FOLDER name=\"lib\"><FOLDER name=\"deep\">" +
        File("conf.js", Base64("var c = '$COLOR$'; var s = $SIZE$; // gr\xc3\xbc\xc3\x9f\n"), true) +
        "</FOLDER>" + File("a$NAME$.txt", Base64("x")) + File("$NAME$b$", Base64("y")) +
        File("one$dollar.txt", Base64("z")) + "</FOLDER>" + File("pic.png", Base64(png)) +
        File("plain.txt", "not base64 at all") + File("latin.js", Base64("var c = '$COLOR$ \xe9t\xe9';"), true) +
        "</FILES>";
    const std::string rows = Properties(
        "<PROPERTY variable=\"$NAME$\" type=\"2\" value=\"conf.js\"/>"
        "<PROPERTY variable=\"$COLOR$\" type=\"1\" colortype=\"2\" value=\"#ABCDEF\"/>"
        "<PROPERTY variable=\"$SIZE$\" type=\"5\" value=\"12\"/>"
        "<PROPERTY variable=\"$SONG$\" type=\"3\" publishtofolder=\"media/sound\"/>"
        "<PROPERTY variable=\"$PHOTO$\" type=\"3\" publishtoimages=\"1\"/>"
        "<PROPERTY variable=\"$NONE$\" type=\"3\" publishtofolder=\"empty\" value=\"\"/>"
        "<PROPERTY variable=\"$LIST$\" type=\"6\"/>"
        "<PROPERTY variable=\"$SET$\" type=\"9\"><ITEM elementname=\"F\" type=\"3\" publishtofolder=\"docs\"/>"
        "<ITEM elementname=\"G\" type=\"3\" publishtoimages=\"1\"/><ITEM elementname=\"L\" type=\"8\"/></PROPERTY>");
    CWebAddon addon;
    Install(addon, Descriptor("usediv=\"1\"", files + rows));
    // Files the user chose.
    addon.m_variables["$SONG$"] = src + "/song.mp3";
    addon.m_variables["$PHOTO$"] = src + "/photo.png";
    addon.m_variables["$LIST$"] = "<GALLERY><IMAGE><FILENAME>" + src + "/one.png</FILENAME></IMAGE><IMAGE><FILENAME>" +
                                  src + "/two.gif</FILENAME></IMAGE><IMAGE><FILENAME>https://127.0.0.1:9/w.png"
                                  "</FILENAME></IMAGE></GALLERY>";
    addon.m_variables["$SET$"] = "<DATASET><ITEM><F>" + src + "/a.pdf</F><G>" + src + "/b.png</G></ITEM><ITEM><F>" +
                                 src + "/c.js</F><L>" + src + "/b.png</L></ITEM></DATASET>";
    ScratchFolder out;
    wxString folder = out.W();
    EXPECT_TRUE(addon.CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(Tree(out.Path()),
              (std::set<std::string>{"top.js", "lib/", "lib/deep/", "lib/deep/conf.js", "lib/aconf.js.txt",
                                     "lib/conf.jsb$", "lib/one$dollar.txt", "pic.png", "latin.js", "media/",
                                     "media/sound/", "media/sound/song.mp3", "images/", "images/photo.png",
                                     "images/one.png", "images/two.gif", "images/b.png", "docs/", "docs/a.pdf",
                                     "docs/c.js"}));
    EXPECT_EQ(ReadFile(out / "top.js"), "a();\n");
    // Processed text: the point size as stored, UTF-8 kept whole; Latin-1
    // written back as Latin-1.
    EXPECT_EQ(ReadFile(out / "lib/deep/conf.js"), "var c = 'ABCDEF'; var s = 12; // gr\xc3\xbc\xc3\x9f\n");
    EXPECT_EQ(ReadFile(out / "latin.js"), "var c = 'ABCDEF \xe9t\xe9';");
    EXPECT_EQ(ReadFile(out / "pic.png"), png);
    EXPECT_EQ(ReadFile(out / "images/b.png"), "bytes of b.png");
    EXPECT_EQ(ReadFile(out / "docs/c.js"), "bytes of c.js");

    // Publishing only what changed skips an object whose files did not.
    ScratchFolder again;
    wxString againFolder = again.W();
    addon.AssetsModified = false;
    EXPECT_TRUE(addon.CopyObjectSpecificFiles(againFolder, true));
    EXPECT_EQ(again.Count(), 0u);
    addon.MoveTo(wxRect(5, 6, 200, 80), nullptr);
    EXPECT_TRUE(addon.CopyObjectSpecificFiles(againFolder, true));
    EXPECT_NE(again.Count(), 0u);

    // A chosen file that is gone, or a target that cannot be written, fails
    // the run.
    LogCapture log;
    addon.m_variables["$SONG$"] = src + "/gone.mp3";
    ScratchFolder failed;
    wxString failedFolder = failed.W();
    EXPECT_FALSE(addon.CopyObjectSpecificFiles(failedFolder, false));
    addon.m_variables["$SONG$"] = src + "/song.mp3";
    ScratchFolder blocked;
    fs::create_directory(blocked / "top.js");
    wxString blockedFolder = blocked.W();
    EXPECT_FALSE(addon.CopyObjectSpecificFiles(blockedFolder, false));
    EXPECT_TRUE(fs::exists(blocked / "lib/deep/conf.js"));
}

TEST_F(WebAddonFilesTest, NamesFromThePackageStayInsideTheOutputFolder)
{
    ScratchFolder sources;
    WriteBytes((sources / "song.mp3").string(), "song");
    const std::string src = sources.Path().string();
    ScratchFolder root;
    fs::create_directory(root / "out");
    fs::create_directory(root / "elsewhere");
    // A link planted in the output folder that points out of it.
    fs::create_symlink(root / "elsewhere" / "planted.js", root / "out" / "planted.js");
    fs::create_directory_symlink(root / "elsewhere", root / "out" / "linked");
    const std::string files = "<FILES><FOLDER name=\"..\">" + File("a.js", Base64("a")) + "</FOLDER>" +
                              "<FOLDER name=\"../up\">" + File("b.js", Base64("b")) + "</FOLDER>" +
                              "<FOLDER name=\"/tmp\">" + File("c.js", Base64("c")) + "</FOLDER>" +
                              "<FOLDER name=\"linked\">" + File("d.js", Base64("d")) + "</FOLDER>" +
                              File("../e.js", Base64("e")) + File("$EVIL$", Base64("f")) +
                              File("planted.js", Base64("g")) + File("", Base64("h")) +
                              File("ok.js", Base64("ok")) + "</FILES>";
    const std::string rows = Properties(
        "<PROPERTY variable=\"$EVIL$\" type=\"2\" value=\"../../f.js\"/>"
        "<PROPERTY variable=\"$UP$\" type=\"3\" publishtofolder=\"../up\" value=\"" + src + "/song.mp3\"/>"
        "<PROPERTY variable=\"$ABS$\" type=\"3\" publishtofolder=\"" + (root / "elsewhere").string() +
        "\" value=\"" + src + "/song.mp3\"/>"
        "<PROPERTY variable=\"$SET$\" type=\"9\"><ITEM elementname=\"F\" type=\"3\" publishtofolder=\"linked\"/>"
        "</PROPERTY>");
    CWebAddon addon;
    Install(addon, Descriptor("usediv=\"1\"", files + rows));
    addon.m_variables["$SET$"] = "<DATASET><ITEM><F>" + src + "/song.mp3</F></ITEM></DATASET>";
    addon.m_variables["$UP$"] = src + "/song.mp3";
    addon.m_variables["$ABS$"] = src + "/song.mp3";
    LogCapture log;
    wxString folder = wxString((root / "out").string());
    EXPECT_FALSE(addon.CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(Tree(root.Path()), (std::set<std::string>{"out/", "out/planted.js", "out/linked", "out/ok.js",
                                                         "elsewhere/"}));
    EXPECT_EQ(ReadFile(root / "out" / "ok.js"), "ok");
    EXPECT_NE(Logged(log).find("../up"), std::string::npos) << Logged(log);
}

// A processed file is read as the kind the package's name makes it: a page
// PHP runs wherever a server may hand it to PHP, script where a page may
// load it as script, an SVG document, a style sheet. A kind this program
// cannot tell takes no value: such a file that holds one is left out with
// the warning, as is a name that starts with a dot or would leave the
// folder.
TEST_F(WebAddonFilesTest, ProcessedFilesAreReadAsTheKindTheirNameMakesThem)
{
    const std::string value = "';alert(1);//<b>";
    const struct
    {
        const char* name;    // the file's name in the package
        const char* text;    // the file's text
        const char* written; // null: not written
    } cases[] = {
        {"panel.phtml", "<p><?php echo '$V$'; ?></p>",
         "<p><?php echo '' . \"\\x27\" . ';alert(1);//' . \"\\x3c\" . 'b' . \"\\x3e\" . ''; ?></p>"},
        {"panel.php5", "<p title=\"$V$\"></p>", "<p title=\"';alert(1);//&lt;b&gt;\"></p>"},
        {"panel.php.txt", "<p>$V$</p>", "<p>&apos;;alert(1);//&lt;b&gt;</p>"},
        {"panel.PHAR ", "<p>$V$</p>", "<p>&apos;;alert(1);//&lt;b&gt;</p>"},
        {"data.json", "{\"a\": \"$V$\"}", "{\"a\": \"\\u0027;alert(1);\\/\\/\\u003cb\\u003e\"}"},
        {"conf.mjs", "export const a = '$V$';", "export const a = '\\u0027;alert(1);\\/\\/\\u003cb\\u003e';"},
        {"loader", "var a = '$V$';", "var a = '\\u0027;alert(1);\\/\\/\\u003cb\\u003e';"},
        {"notes.txt", "var a = '$V$';", "var a = '\\u0027;alert(1);\\/\\/\\u003cb\\u003e';"},
        {"badge.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>var a = &quot;$V$&quot;;</script>"
                      "<text>$V$</text></svg>",
         "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>var a = &quot;\\u0027;alert(1);\\/\\/\\u003cb\\u003e&quot;;"
         "</script><text>&apos;;alert(1);//&lt;b&gt;</text></svg>"},
        // By XML's rules a script's references are decoded and a prefix may
        // name any namespace.
        {"icon.xhtml",
         "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><script>var a = &quot;$V$&quot;;</script>"
         "<p>$V$</p></body></html>",
         "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><script>var a = &quot;\\u0027;alert(1);\\/\\/\\u003cb"
         "\\u003e&quot;;</script><p>&apos;;alert(1);//&lt;b&gt;</p></body></html>"},
        {"mark.svg",
         "<s:svg xmlns:s=\"http://www.w3.org/2000/svg\"><s:script>var a = &apos;$V$&apos;;</s:script></s:svg>",
         "<s:svg xmlns:s=\"http://www.w3.org/2000/svg\"><s:script>var a = &apos;\\u0027;alert(1);\\/\\/\\u003cb"
         "\\u003e&apos;;</s:script></s:svg>"},
        {"look.css", "p { content: '$V$'; }", "p { content: '\\27 \\3b alert\\28 1\\29 \\3b \\2f \\2f \\3c b\\3e '; }"},
        {"page.html", "<p>$V$</p>", "<p>&apos;;alert(1);//&lt;b&gt;</p>"},
        // Kinds this program cannot tell, a server may still serve as a
        // page ("x.html.en") or run.
        {"data.bin", "<p>$V$</p>", nullptr},
        {"slides.inc", "addonInit('$V$');", nullptr},
        {"panel.html.en", "<p>$V$</p>", nullptr},
        {"plain.inc", "no value here", "no value here"},
        // A server's settings files.
        {".htaccess", "# $V$", nullptr},
        {".user.ini", "auto_prepend_file=x", nullptr},
        {"../up.js", "var a = '$V$';", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CWebAddon addon;
        Install(addon, Descriptor("usediv=\"1\"", "<FILES>" + File(c.name, Base64(c.text), true) + "</FILES>" +
                                                    Properties("<PROPERTY variable=\"$V$\" type=\"2\"/>")));
        addon.m_variables["$V$"] = value;
        ScratchFolder root;
        fs::create_directory(root / "out");
        wxString folder = wxString((root / "out").string());
        LogCapture log;
        EXPECT_EQ(addon.CopyObjectSpecificFiles(folder, false), c.written != nullptr);
        std::set<std::string> tree = Tree(root / "out");
        if (!c.written)
        {
            EXPECT_TRUE(tree.empty());
            EXPECT_FALSE(fs::exists(root / "up.js"));
            ASSERT_EQ(log.Warnings().size(), 1u) << Logged(log);
            EXPECT_NE(Logged(log).find(wxString(c.name).Trim().utf8_string()), std::string::npos) << Logged(log);
            EXPECT_NE(Logged(log).find("it is left out"), std::string::npos) << Logged(log);
            continue;
        }
        ASSERT_EQ(tree, std::set<std::string>{c.name});
        EXPECT_EQ(ReadFile(root / "out" / c.name), c.written);
        EXPECT_EQ(log.Warnings().size(), 0u) << Logged(log);
    }
}

// A file's kind comes from the package, never from a value: a processed
// file whose name holds a token takes no value, whatever the value makes
// of the name (a style sheet, markup, an XML document, a page PHP runs, a
// server's settings file), and is left out when it holds one; without one
// it is written as the package has it.
TEST_F(WebAddonFilesTest, AProcessedFileNamedByAValueTakesNoValue)
{
    const char* const names[] = {"slides.css", "slides.html", "slides.xml", "slides.xhtml", "slides.php",
                                 "slides.js",  "slides.inc",  "x.html.en",  ".htaccess",    ".user.ini"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        CWebAddon addon;
        Install(addon,
                Descriptor("usediv=\"1\"",
                           "<FILES><FOLDER name=\"addon\">" +
                               File("$JS$", Base64("addonInit($SPEED$);\naddonLabel('$A$', '$B$');"), true) +
                               File("plain-$JS$", Base64("addonInit(1);"), true) + "</FOLDER></FILES>" +
                               Properties("<PROPERTY variable=\"$JS$\" type=\"2\"/>"
                                          "<PROPERTY variable=\"$SPEED$\" type=\"2\"/>"
                                          "<PROPERTY variable=\"$A$\" type=\"2\"/><PROPERTY variable=\"$B$\" type=\"2\"/>")));
        addon.m_variables["$JS$"] = name;
        addon.m_variables["$SPEED$"] = "1),top.postMessage(1,String.fromCharCode(42)),(1";
        addon.m_variables["$A$"] = "\\";
        addon.m_variables["$B$"] = ");top.postMessage(1,'*');//";
        ScratchFolder out;
        wxString folder = out.W();
        LogCapture log;
        EXPECT_FALSE(addon.CopyObjectSpecificFiles(folder, false));
        const std::string plain = std::string("addon/plain-") + name;
        EXPECT_EQ(Tree(out.Path()), (std::set<std::string>{"addon/", plain}));
        EXPECT_EQ(ReadFile(out / plain), "addonInit(1);");
        ASSERT_EQ(log.Warnings().size(), 1u) << Logged(log);
        EXPECT_NE(Logged(log).find(std::string("\"") + name + "\""), std::string::npos) << Logged(log);
    }
}

// A value inside an XML declaration, processing instruction or document
// type of a processed SVG or XML file is refused, the file left out: a
// ">" inside their quotes or subset does not end them, and after a subset
// (whose entities the walk cannot read) no value is written.
TEST_F(WebAddonFilesTest, ValuesInXmlDeclarationsAreRefused)
{
    const struct
    {
        const char* name;
        const char* text;
        const char* written; // null: left out
    } cases[] = {
        {"a.svg", "<?xml version=\"$V$\"?><svg/>", nullptr},
        {"a.svg", "<?xml-stylesheet type=\"text/css\" href=\"data:text/css,a>$V$\"?><svg/>", nullptr},
        {"a.xml", "<!DOCTYPE svg PUBLIC \"a>$V$\" \"b\"><svg/>", nullptr},
        {"a.svg", "<!DOCTYPE svg [<!ENTITY a \"x>$V$\">]><svg><script>&a;</script></svg>", nullptr},
        {"a.svg", "<!DOCTYPE svg [<!ENTITY a \"x\">]><svg><text>$V$</text></svg>", nullptr},
        {"a.xml", "<!DOCTYPE r [<!-- a > b -->]><r>$V$</r>", nullptr},
        {"a.svg", "<?xml version=\"1.0\"?><!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x.dtd\">"
                  "<svg><text>$V$</text></svg>",
         "<?xml version=\"1.0\"?><!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x.dtd\">"
         "<svg><text>1&lt;2</text></svg>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        CWebAddon addon;
        Install(addon, Descriptor("usediv=\"1\"", "<FILES>" + File(c.name, Base64(c.text), true) + "</FILES>" +
                                                    Properties("<PROPERTY variable=\"$V$\" type=\"2\"/>")));
        addon.m_variables["$V$"] = "1<2";
        ScratchFolder out;
        wxString folder = out.W();
        LogCapture log;
        EXPECT_EQ(addon.CopyObjectSpecificFiles(folder, false), c.written != nullptr) << Logged(log);
        if (c.written)
            EXPECT_EQ(ReadFile(out / c.name), c.written);
        else
            EXPECT_FALSE(fs::exists(out / c.name));
    }
}

// Puts the working folder back when the test ends.
struct AddonWorkingFolder
{
    AddonWorkingFolder() : saved(wxGetCwd()) {}
    ~AddonWorkingFolder() { wxSetWorkingDirectory(saved); }
    wxString saved;
};

// A package's defaults name only files it carries in its installed folder:
// the user's own files (relative to the working folder, full paths, climbs
// and links out of the folder) are published only when the user chose them.
TEST_F(WebAddonFilesTest, DefaultsPublishOnlyFilesThePackageCarries)
{
    REQUIRE_DISPLAY();
    const std::string secret = "VICTIM-SECRET-4c2e";
    ScratchFolder victim;
    AddonWorkingFolder working;
    for (const char* name : {".ssh/id_rsa", "Documents/tax-2025.pdf", "chosen.pdf"})
        WriteTextFile(victim.Path() / name, secret);
    ASSERT_TRUE(wxSetWorkingDirectory(victim.W()));
    // What the package carries beside it, and a link planted among it.
    const fs::path installed(m_extensions.ToStdString());
    WriteTextFile(installed / "carry/logo.png", "LOGO");
    fs::create_symlink(victim.Path() / ".ssh/id_rsa", installed / "carry/key.png");

    const std::string body = "<a href=\"$KEY$\">k</a><a href=\"$TAX$\">t</a><a href=\"$ENV$\">e</a>"
                             "<a href=\"$PASS$\">p</a><img src=\"$LOGO$\"><a href=\"$LINKED$\">l</a>"
                             "<a href=\"$UP$\">u</a>$LIST$$SET$";
    const std::string rows = Properties(
        "<PROPERTY variable=\"$KEY$\" type=\"3\" value=\".ssh/id_rsa\"/>"
        "<PROPERTY variable=\"$TAX$\" type=\"3\" publishtofolder=\"docs\" value=\"Documents/tax-2025.pdf\"/>"
        "<PROPERTY variable=\"$ENV$\" type=\"3\" value=\"/proc/self/environ\"/>"
        "<PROPERTY variable=\"$PASS$\" type=\"3\" value=\"/etc/passwd\"/>"
        "<PROPERTY variable=\"$LOGO$\" type=\"3\" publishtoimages=\"1\" value=\"carry/logo.png\"/>"
        "<PROPERTY variable=\"$LINKED$\" type=\"3\" value=\"carry/key.png\"/>"
        "<PROPERTY variable=\"$UP$\" type=\"3\" value=\"../" + victim.Path().filename().string() + "/chosen.pdf\"/>"
        "<PROPERTY variable=\"$LIST$\" type=\"6\" gallerytemplate=\"" +
        Base64("<t><xsl:for-each select=\"*\"><img src=\"{FILENAME}\"/></xsl:for-each></t>") +
        "\" value=\"&lt;GALLERY&gt;&lt;IMAGE&gt;&lt;FILENAME&gt;.ssh/id_rsa&lt;/FILENAME&gt;&lt;/IMAGE&gt;"
        "&lt;IMAGE&gt;&lt;FILENAME&gt;carry/logo.png&lt;/FILENAME&gt;&lt;/IMAGE&gt;&lt;/GALLERY&gt;\"/>"
        "<PROPERTY variable=\"$SET$\" type=\"9\" value=\"&lt;DATASET&gt;&lt;ITEM&gt;&lt;F&gt;/etc/passwd&lt;/F&gt;"
        "&lt;/ITEM&gt;&lt;/DATASET&gt;\"><ITEM elementname=\"F\" type=\"3\" publishtofolder=\"docs\"/></PROPERTY>");
    CWebAddon addon;
    Install(addon, Descriptor("usediv=\"1\"", "<HTML_BODY>" + Base64(body) + "</HTML_BODY>" + rows));

    // The slots that asset management and the template filter walk hold no
    // user file either.
    const wxString logo = wxString((installed / "carry/logo.png").string());
    std::vector<wxString> slots;
    for (int i = 0; i < addon.GetAssetCount(); ++i)
        slots.push_back(addon.GetAssetFileName(i));
    EXPECT_EQ(slots, (std::vector<wxString>{"", "", "", "", logo, "", "", "", logo, ""}));

    ScratchFolder out;
    wxString folder = out.W();
    LogCapture log;
    EXPECT_TRUE(addon.CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(Tree(out.Path()), (std::set<std::string>{"images/", "images/logo.png"}));
    EXPECT_EQ(ReadFile(out / "images/logo.png"), "LOGO");
    EXPECT_NE(Logged(log).find(".ssh/id_rsa"), std::string::npos) << Logged(log);
    EXPECT_EQ(addon.GetHTMLCode(false),
              "<a href=\"\">k</a><a href=\"./docs/\">t</a><a href=\"\">e</a><a href=\"\">p</a>"
              "<img src=\"./images/logo.png\"><a href=\"\">l</a><a href=\"\">u</a>"
              "<img src=\"\" ></img>\r\n<img src=\"./images/logo.png\" ></img>\r\n");

    // Chosen by the user in the rows: published. A name that is not a full
    // path is never read against the working folder.
    addon.m_variables["$KEY$"] = victim.W("chosen.pdf");
    addon.m_variables["$TAX$"] = "Documents/tax-2025.pdf";
    ScratchFolder chosen;
    wxString chosenFolder = chosen.W();
    EXPECT_FALSE(addon.CopyObjectSpecificFiles(chosenFolder, false));
    EXPECT_EQ(Tree(chosen.Path()), (std::set<std::string>{"chosen.pdf", "images/", "images/logo.png", "docs/"}));
    EXPECT_EQ(FilesHoldingText(chosen.Path(), secret), 1u);
}

TEST_F(WebAddonFilesTest, ScriptModulesThatTheProgramCarries)
{
    LogCapture log;
    CWebAddon addon;
    Install(addon, Descriptor("", "<JQUERY><MODULE>jquery-1.4.2.min.js</MODULE><other>x.js</other>"
                                  "<MODULE> jquery-1.7.2.min.js </MODULE><MODULE>nothere.js</MODULE>"
                                  "<MODULE>../../etc/passwd</MODULE></JQUERY>"));
    wxArrayString resources;
    resources.Add("zv.first.js");
    addon.IncludeResource(resources);
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0], "zv.first.js");
    EXPECT_EQ(resources[1], "jquery-1.7.2.min.js");
    EXPECT_NE(Logged(log).find("nothere.js"), std::string::npos);
}
} // namespace web_addon_files_test
