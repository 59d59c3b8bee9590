// An extension's page published and served by Apache with mod_php, opened
// in headless Chromium: row values in the places its row templates put
// them, and processed files of every kind, each named by a value and loaded
// by the page (as script, module, style sheet, SVG document, frame and a
// page PHP runs). Nothing of the values runs, in the browser or on the
// server, and every script gets the value as its string. Values written in
// SVG and MathML CDATA of a .html page that the server hands to PHP run
// nothing either.
#include "objects/extensions/AddonFixture.h"
#include "support/HeadlessBrowser.h"
#include "support/PhpFormServer.h"
#include "support/PhpWebServer.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"

#include <glob.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace web_addon_served_page_test
{
using namespace addon_fixture;
namespace fs = std::filesystem;

class WebAddonServedPageTest : public AddonTest
{
};

// Gives two lowercase hex digits per byte, the form PHP's bin2hex prints, so the text can be
// searched for in the body of panel.phtml. For example "x';" gives "78273b".
std::string Hex(const std::string& bytes)
{
    std::string hex;
    char digits[3];
    // The unsigned type matters for bytes from 0x80 up: where char is signed, 0xc3 would widen to
    // ffffffc3, and the three-byte buffer would keep only "ff".
    for (const unsigned char c : bytes)
    {
        snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex;
}

// The text as an XML element's text.
std::string AsXmlText(const std::string& text)
{
    // Works one character at a time, so the "&" of an entity it has just added is not escaped
    // again: "a<b&" becomes "a&lt;b&amp;". Escaping ">" also keeps a "]]>" in the value legal as
    // XML text. Quotes stay as they are, so the result is fit for element text but not for an
    // attribute.
    std::string escaped;
    for (const char c : text)
        escaped += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;")
                                                                                             : std::string(1, c);
    return escaped;
}

// Opens the tree to the server's own user: folders 0755, files 0644.
void OpenToTheServer(const fs::path& root)
{
    // The iterator below yields only what lies under the root, so the root needs its own call.
    // Folders need the execute bits as well, since without them another user cannot reach the
    // files inside.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // Only entries that exist at this moment are changed, so the call has to come after the last
    // file of the site is written.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        fs::permissions(entry.path(), entry.is_directory() ? fs::perms::owner_all | fs::perms::group_read |
                                                                 fs::perms::group_exec | fs::perms::others_read |
                                                                 fs::perms::others_exec
                                                           : fs::perms::owner_read | fs::perms::owner_write |
                                                                 fs::perms::group_read | fs::perms::others_read);
}

TEST_F(WebAddonServedPageTest, RowValuesAndProcessedFilesRunNothing)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    // Each token stands where a file name belongs, so "./addon/$JSON$" turns into
    // "./addon/data.json". The JSON, the text file and the one with no extension are loaded as
    // plain scripts too, because a page may do so whatever the name says.
    const std::string head = "<script src=\"./addon/$JSON$\"></script><script src=\"./addon/$BARE$\"></script>"
                             "<script src=\"./addon/$TXT$\"></script><script src=\"./addon/$JS$\"></script>"
                             "<script type=\"module\" src=\"./addon/$MJS$\"></script>"
                             "<link rel=\"stylesheet\" href=\"./addon/$CSS$\">";
    // The object and the two frames hold documents of their own. Their scripts therefore report
    // through parent, which puts the results on the window the test queries.
    const std::string body = "<div id=\"box\">$SET$$PICS$</div>"
                             "<object id=\"badge\" data=\"./addon/$SVG$\" type=\"image/svg+xml\"></object>"
                             "<iframe id=\"framed\" src=\"./addon/$HTML$\"></iframe>"
                             "<iframe id=\"panel\" src=\"./addon/$PHP$\"></iframe>";
    // The value lands in a script string, a title, a handler, SVG script, SVG text and a style
    // sheet, each with its own escaping rules. An HTML script is raw text, while a script inside
    // svg has its character references decoded. window.rows collects one entry per row;
    // window.svgRow is overwritten, so the last row's value stays.
    const std::string rows =
        "<t><xsl:for-each select=\"*\">"
        "<script>window.rows = (window.rows || []).concat(['<xsl:value-of select=\"V\"/>']);</script>"
        "<b class=\"row\" title=\"{V}\" onclick=\"window.clicked = '{V}'\"><xsl:value-of select=\"V\"/></b>"
        "<svg><script>window.svgRow = \"<xsl:value-of select=\"V\"/>\";</script><text><xsl:value-of select=\"V\"/>"
        "</text></svg><a href=\"{U}\">link</a>"
        "<style>#box b { font-family: \"<xsl:value-of select=\"V\"/>\"; }</style>"
        "</xsl:for-each></t>";
    const std::string pictures = "<t><xsl:for-each select=\"*\"><script>window.caption = "
                                 "\"<xsl:value-of select=\"TITLE\"/>\";</script></xsl:for-each></t>";
    // The texts wrap the value in single quotes, double quotes and backticks, so each delimiter
    // has to be dealt with in its own way. In badge.svg the script's quotes are written as &quot;,
    // which the XML parser turns back into quotes before the script runs.
    const struct
    {
        const char* token;
        const char* name;
        std::string text;
    } files[] = {
        {"$JSON$", "data.json", "[\"$V$\"]"},
        {"$BARE$", "loader", "window.bare = '$V$';"},
        {"$TXT$", "notes.txt", "window.txt = '$V$';"},
        {"$JS$", "panel.js", "window.js = \"$V$\";"},
        {"$MJS$", "conf.mjs", "window.mjs = `$V$`;"},
        {"$CSS$", "look.css", "#box { font-family: '$V$'; }"},
        {"$SVG$", "badge.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>parent.svgText = &quot;$V$&quot;;</script>"
         "<text>$V$</text><rect width=\"9\" height=\"9\"><title>$V$</title></rect></svg>"},
        {"$HTML$", "page.html", "<script>parent.htmlText = '$V$';</script><p>$V$</p>"},
        {"$PHP$", "panel.phtml",
         "<?php $v = '$V$'; echo 'hex:' . bin2hex($v); ?><script>parent.phpText = '$V$';</script>"},
    };
    std::string tree;
    std::string properties = "<PROPERTY variable=\"$V$\" type=\"2\"/>"
                             "<PROPERTY variable=\"$SET$\" type=\"9\" gallerytemplate=\"" + Base64(rows) + "\">"
                             "<ITEM elementname=\"V\" type=\"2\"/><ITEM elementname=\"U\" type=\"8\"/></PROPERTY>"
                             "<PROPERTY variable=\"$PICS$\" type=\"6\" gallerytemplate=\"" + Base64(pictures) + "\"/>";
    // Each entry yields two parts of the descriptor: the processed file, and a property whose
    // default value is that file's name. The second is what makes the tokens in the head and body
    // resolve to the names. Base64 keeps the quotes and tags of the file texts out of the
    // descriptor's own XML.
    for (const auto& file : files)
    {
        tree += "<FILE filename=\"" + std::string(file.name) + "\" process_file=\"1\">" + Base64(file.text) +
                "</FILE>";
        properties += "<PROPERTY variable=\"" + std::string(file.token) + "\" type=\"2\" value=\"" + file.name +
                      "\"/>";
    }
    const std::string descriptor =
        Descriptor("usediv=\"1\"", "<HTML_BODY>" + Base64(body) + "</HTML_BODY><HTML_HEAD>" + Base64(head) +
                                       "</HTML_HEAD><FILES><FOLDER name=\"addon\">" + tree + "</FOLDER></FILES>" +
                                       Properties(properties));
    // The package has to be in the extensions folder before Initialize looks it up by the name
    // "served.xmz".
    WriteBytes((m_extensions + "/served.xmz").ToStdString(), AddonPackage(descriptor));

    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    CWebAddon* addon = new CWebAddon(wxRect(20, 30, 600, 400));
    doc.Add(item, addon);
    ASSERT_TRUE(addon->Initialize("served.xmz", false));
    // Quotes, markup, script, PHP and CDATA ends.
    const std::string payload = "x';echo 'PW'.'NED';//\"`</script><img src=x onerror=top.ran=1>${top.ran=2}"
                                "]]><svg onload=top.ran=3>&quot;')";
    // Has no quotes or tags, so escaping those alone would not hold it. Written bare between
    // brackets it would give "[0]; top.ran = 4; [0]", which is valid script that sets the flag.
    const std::string second = "0]; top.ran = 4; [0";
    // The plain variable takes the raw text, while the two below are XML documents and take it
    // escaped. Parsing those gives the same payload back, so one expected string serves for the
    // rows, the caption and the files. Its parts set top.ran rather than a local name, so that
    // code running in a frame would show on the main window too.
    addon->m_variables["$V$"] = wxString::FromUTF8(payload);
    addon->m_variables["$SET$"] = "<DATASET><ITEM><V>" + AsXmlText(payload) +
                                  "</V><U>javascript:top.ran=5</U></ITEM><ITEM><V>" + AsXmlText(second) +
                                  "</V></ITEM></DATASET>";
    addon->m_variables["$PICS$"] = "<GALLERY><IMAGE><TITLE>" + AsXmlText(payload) + "</TITLE></IMAGE></GALLERY>";

    ScratchFolder scratch{"orvelle-addonserved"};
    const fs::path root = scratch / "site";
    fs::create_directories(root);
    wxString folder = wxString(root.string()) + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, item, false, 0, folder, false, nullptr));
    // Stops here if a file was not written under its name, since the browser would otherwise only
    // time out waiting for a variable.
    for (const auto& file : files)
        ASSERT_TRUE(fs::exists(root / "addon" / file.name)) << file.name;
    OpenToTheServer(scratch.Path());

    PhpWebServer server(PhpWebServerKind::ApacheOverrideNone, scratch / "server");
    std::string why;
    // Nothing before this point checked for Apache or mod_php, so a server that does not start
    // skips the test and gives the reason.
    if (!server.Start(root, "/bin/true", why))
        GTEST_SKIP() << why;
    const std::string site = "http://127.0.0.1:" + std::to_string(server.Port());

    // The page PHP runs keeps the value a string.
    const ServedAnswer panel = ServedGet(server.Port(), "/addon/panel.phtml");
    EXPECT_EQ(panel.status, 200);
    // The hex form shows the string as PHP held it, byte for byte, whatever escaping the HTML
    // around it uses.
    EXPECT_NE(panel.body.find("hex:" + Hex(payload)), std::string::npos) << panel.body;
    // The payload spells the word as 'PW'.'NED'. Echoing the source text back can therefore not
    // match; only PHP joining the two halves would produce it.
    EXPECT_EQ(panel.body.find("PWNED"), std::string::npos) << panel.body;

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate(site + "/index.html")) << browser.Error();
    // The object and the frames load independently of the main page, so their variables are
    // awaited before anything is read.
    EXPECT_TRUE(browser.WaitFor("window.svgText !== undefined && window.htmlText !== undefined && "
                                "window.phpText !== undefined"));
    // The row's handler, run as a click runs it.
    browser.Evaluate("document.querySelector('b.row').click(), true");
    EXPECT_TRUE(browser.WaitFor("window.clicked !== undefined"));
    // The next checks are for things that must not happen, so there is nothing to wait for. The
    // pause lets a late event, such as the error of a failed image, fire first.
    browser.Wait(300);
    // The payload, the second row and the link would each set a different number, so a failure
    // here names the part that ran.
    EXPECT_EQ(browser.Evaluate("String(window.ran)").AsString(), "undefined");
    // The payload contains an img tag. Had it been parsed as markup in the main document it would
    // be counted here, even if its error handler never fired.
    EXPECT_EQ(browser.Evaluate("document.images.length").AsNumber(), 0);
    // Having run nothing is not enough: the value must also arrive unchanged. A doubled escape or
    // a dropped character would leave top.ran unset but fail this comparison.
    for (const char* shown : {"window.rows[0]", "window.clicked", "window.caption", "window.bare", "window.txt",
                              "window.js", "window.svgText", "window.htmlText", "window.phpText",
                              "document.querySelector('b.row').title", "document.querySelector('b.row').textContent"})
        EXPECT_EQ(browser.Evaluate(shown).AsString(), payload) << shown;
    // Two rows, each adding one entry. A row script cut short by its value would leave fewer.
    EXPECT_EQ(browser.Evaluate("window.rows.length").AsNumber(), 2);
    EXPECT_EQ(browser.Evaluate("window.rows[1]").AsString(), second);
    EXPECT_EQ(browser.Evaluate("window.svgRow").AsString(), second);
}
// Binary mode keeps the bytes as they are on disk, which the comparison with the served body
// needs. A file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool HasModPhp()
{
    glob_t found{};
    // The pattern fits names with and without a version, such as libphp.so and libphp8.2.so. glob
    // returns 0 only when something matched; the zeroed struct can be freed in either case.
    const bool has = glob("/usr/lib/apache2/modules/libphp*.so", 0, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    return has;
}

TEST_F(WebAddonServedPageTest, CdataValuesRunNoPhpInHtmlPagesPhpServes)
{
    if (ChildProcess::Find("apache2").empty() || !HasModPhp())
        GTEST_SKIP() << "Apache 2 with mod_php is not installed (Debian: apache2, libapache2-mod-php); "
                        "scripts/setup installs them";
    // PHP's output is computed, so the marker shows only when PHP runs.
    const std::string marker = "PHP-RAN-42";
    // Covers text in SVG and in MathML, and a value directly after a "<" of the template. In that
    // last place "?php" is enough to form an opening tag, though neither part holds one alone.
    const std::string body = "<svg><text><![CDATA[$V$]]></text></svg><math><mi><![CDATA[$V$]]></mi></math>"
                             "<svg><![CDATA[<$V$]]></svg>";
    const std::string descriptor =
        Descriptor("usediv=\"1\"", "<HTML_BODY>" + Base64(body) + "</HTML_BODY>" +
                                       Properties("<PROPERTY variable=\"$V$\" type=\"2\"/>"));
    WriteBytes((m_extensions + "/cdata.xmz").ToStdString(), AddonPackage(descriptor));
    // In PHP "*" binds tighter than ".", so each expression gives "PHP-RAN-" followed by 42. The
    // values starting with "]]>" try to leave the CDATA section first, and one closes the elements
    // around it as well.
    const char* const values[] = {
        "<?php echo 'PHP-RAN-' . 6 * 7; ?>",
        "<?= 'PHP-RAN-' . 6 * 7 ?>",
        "]]><?php echo 'PHP-RAN-' . 6 * 7; ?>",
        "]]></text></svg><?php echo 'PHP-RAN-' . 6 * 7; ?>",
        // After the template's own "<".
        "?php echo 'PHP-RAN-' . 6 * 7; ?>",
    };

    CZelvanDoc doc;
    std::vector<CZelvanPageItem*> items;
    // Each value gets its own page, case0.html and so on, so a failure points to one value and no
    // page can affect another.
    for (size_t i = 0; i < std::size(values); ++i)
    {
        wxString name = wxString::Format("case%zu", i);
        CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
        CWebAddon* addon = new CWebAddon(wxRect(20, 30, 600, 400));
        doc.Add(item, addon);
        ASSERT_TRUE(addon->Initialize("cdata.xmz", false));
        addon->m_variables["$V$"] = wxString::FromUTF8(values[i]);
        items.push_back(item);
    }

    ScratchFolder scratch{"orvelle-addoncdata"};
    const fs::path root = scratch / "site";
    fs::create_directories(root);
    wxString folder = wxString(root.string()) + "/";
    for (CZelvanPageItem* item : items)
        ASSERT_TRUE(doc.GeneratePage(nullptr, item, false, 0, folder, false, nullptr));
    // Makes Apache hand .html pages to PHP. This takes effect only because the server below is
    // started with overrides allowed.
    WriteBytes((root / ".htaccess").string(), "AddHandler application/x-httpd-php .html\n");
    // Uses the same expression as the values. Without this page, a server that never ran PHP on
    // .html files would pass the loop below.
    WriteBytes((root / "control.html").string(), "<p><?php echo 'PHP-RAN-' . 6 * 7; ?></p>\n");
    OpenToTheServer(scratch.Path());

    PhpWebServer server(PhpWebServerKind::ApacheOverrideAll, scratch / "server");
    std::string why;
    // Apache and mod_php were found above, so failing to start is an error here and not a reason
    // to skip.
    ASSERT_TRUE(server.Start(root, "/bin/true", why)) << why;

    // The handler does run PHP in a .html page.
    const ServedAnswer control = ServedGet(server.Port(), "/control.html");
    EXPECT_EQ(control.status, 200);
    // The newline survives because "</p>" stands between it and the closing tag; PHP drops only a
    // newline that directly follows "?>".
    EXPECT_EQ(control.body, "<p>" + marker + "</p>\n") << server.Logs();

    for (size_t i = 0; i < std::size(values); ++i)
    {
        const std::string page = "case" + std::to_string(i) + ".html";
        // The file on disk is the reference for the served body. Comparing the two also catches a
        // block that PHP removed without printing anything, which the search for the marker would
        // miss.
        const std::string written = ReadAll(root / page);
        // The value is on the page, in pieces where need be.
        EXPECT_NE(written.find("PHP-RAN-' . 6 * 7"), std::string::npos) << page;
        const ServedAnswer answer = ServedGet(server.Port(), "/" + page);
        EXPECT_EQ(answer.status, 200) << values[i];
        EXPECT_EQ(answer.body.find(marker), std::string::npos) << values[i] << "\n" << answer.body;
        // PHP passed the page through as written.
        EXPECT_EQ(answer.body, written) << values[i];
    }
}
} // namespace web_addon_served_page_test
