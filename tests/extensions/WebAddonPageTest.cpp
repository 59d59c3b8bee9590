// A page with an extension object published and opened in headless
// Chromium: its markup, head text and document-ready script with the values
// substituted, its image list expanded, its file tree and script module
// loaded, and no error reported; the page accepted by tidy.
#include "extensions/AddonFixture.h"
#include "html/PageTidy.h"
#include "support/HeadlessBrowser.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"

#include <wx/ffile.h>

namespace web_addon_page_test
{
using namespace addon_fixture;

// Adds nothing to AddonTest; the subclass only gives the test a suite name of its own.
class WebAddonPageTest : public AddonTest
{
};

TEST_F(WebAddonPageTest, APublishedExtensionLoadsItsFilesWithoutErrors)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ScratchFolder pictures;
    // The two pictures differ in width and height, so the sizes in the markup and the widths read
    // in the browser also show which picture stands in which place.
    WriteBytes((pictures / "one.png").string(), IconPng(255, 0, 0, 30, 20));
    WriteBytes((pictures / "two.png").string(), IconPng(0, 0, 255, 40, 10));
    const std::string gallery = "<t><ul class=\"slides\"><xsl:for-each select=\"*\"><li><img src=\"{FILENAME}\" "
                                "alt=\"{TITLE}\" width=\"{WIDTH}\" height=\"{HEIGHT}\"/></li></xsl:for-each></ul></t>";
    const std::string body = "<div id=\"$ID$_box\" style=\"color:$COLOR$;font-size:$SIZE$px\">"
                             "<p class=\"caption\">$TEXT$</p>$PICTURES$</div>";
    // This line works only if jQuery, the processed script and the substituted name are all there,
    // so the one attribute it sets, the name followed by ":Hello", proves the three together.
    const std::string ready = "$('#$ID$_box').attr('data-ready', addonLabel('$ID$'));";
    // The line break after the comment matters: if it were lost in processing, the second
    // statement would become part of the comment and window.addonScript would stay unset.
    const std::string script = "function addonLabel(id) { return id + ':$TEXT$'; } // not the end\n"
                               "window.addonScript = true;\n";
    // The head loads the style sheet and the processed script named by a row.
    const std::string head = "<link rel=\"stylesheet\" href=\"./addon/style.css\" type=\"text/css\">"
                             "<script type=\"text/javascript\" src=\"./addon/$JS$\"></script>";
    // Markup and scripts go in as Base64, so their quotes and angle brackets cannot disturb the
    // XML around them. The script's file name is itself a variable, $JS$, which must become
    // slides.js both on disk and in the head's script address.
    const std::string descriptor = Descriptor(
        "usediv=\"1\"",
        "<HTML_BODY>" + Base64(body) + "</HTML_BODY><HTML_HEAD>" + Base64(head) + "</HTML_HEAD>"
        "<SCRIPT_DOCREADY>" + Base64(ready) + "</SCRIPT_DOCREADY>"
        "<FILES><FOLDER name=\"addon\">" +
            "<FILE filename=\"style.css\">" + Base64(".caption { margin: 0; }\n") + "</FILE>"
            "<FILE filename=\"$JS$\" process_file=\"1\">" + Base64(script) + "</FILE></FOLDER></FILES>"
        "<JQUERY><MODULE>jquery-1.4.2.min.js</MODULE></JQUERY>" +
        Properties("<PROPERTY variable=\"$JS$\" type=\"2\" value=\"slides.js\"/>"
                   "<PROPERTY variable=\"$COLOR$\" type=\"1\" value=\"#008000\"/>"
                   "<PROPERTY variable=\"$SIZE$\" type=\"5\" value=\"12\"/>"
                   "<PROPERTY variable=\"$TEXT$\" type=\"2\" value=\"Hello\"/>"
                   "<PROPERTY variable=\"$PICTURES$\" type=\"6\" gallerytemplate=\"" + Base64(gallery) + "\"/>"));
    // The package has to be in the extensions folder before Initialize is called, which is given
    // only the bare name slides.xmz.
    WriteBytes((m_extensions + "/slides.xmz").ToStdString(), AddonPackage(descriptor));

    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    CWebAddon* addon = new CWebAddon(wxRect(20, 30, 300, 200));
    doc.Add(item, addon);
    ASSERT_TRUE(addon->Initialize("slides.xmz", false));
    // The descriptor gives $PICTURES$ no value, so the list is set here as XML, with the titles
    // escaped once. The second title is a script element written as text and must stay text all
    // the way to the browser. Width and height are not given, so those in the markup have to come
    // from the pictures.
    addon->m_variables["$PICTURES$"] = "<GALLERY><IMAGE><FILENAME>" + (pictures / "one.png").string() +
                                       "</FILENAME><TITLE>Red &amp; \"quoted\"</TITLE></IMAGE><IMAGE><FILENAME>" +
                                       (pictures / "two.png").string() +
                                       "</FILENAME><TITLE>&lt;script&gt;alert(1)&lt;/script&gt;</TITLE></IMAGE>"
                                       "</GALLERY>";
    ScratchFolder out{"orvelle-site"};
    wxString folder = out.W() + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, item, false, 0, folder, false, nullptr));
    const std::string objectName = addon->Name.ToStdString();
    // The descriptor asks for jQuery 1.4.2, but the file expected in the output is 1.7.2.
    for (const std::string& file : {"images/one.png", "images/two.png", "addon/style.css",
                                    "addon/slides.js", "jquery-1.7.2.min.js"})
    {
        bool found = std::filesystem::exists(out / file);
        // The script library may go to a folder of its own.
        if (!found && file.find("jquery") == 0)
            found = std::filesystem::exists(out / "scripts" / file);
        EXPECT_TRUE(found) << file;
    }
    // The whole text is compared, so a lost line break or an unreplaced $TEXT$ fails here before
    // the browser is involved.
    EXPECT_EQ(ReadFile(out / "addon/slides.js"),
              "function addonLabel(id) { return id + ':Hello'; } // not the end\nwindow.addonScript = true;\n");
    const std::string page = ReadFile(out / "index.html");
    EXPECT_NE(page.find("<p class=\"caption\">Hello</p><ul class=\"slides\" ><li><img src=\"./images/one.png\" "
                        "alt=\"Red &amp; &quot;quoted&quot;\" width=\"30\" height=\"20\" ></img>\r\n</li>\r\n"),
              std::string::npos)
        << page;
    if (PageTidy::Available())
        EXPECT_EQ(PageTidy::Errors((out / "index.html").string()), "");

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    const std::string box = "#" + objectName + "_box";
    // The document-ready handler may run later than Navigate returns, so the attribute is waited
    // for; the checks below then see a page whose script has run.
    EXPECT_TRUE(browser.WaitFor("document.querySelector('" + box + "').getAttribute('data-ready') === '" +
                                objectName + ":Hello'"));
    EXPECT_TRUE(browser.Evaluate("window.addonScript === true").AsBool());
    // The colour #008000 is reported in decimal: hex 80 is 128.
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('" + box + "')).color").AsString(),
              "rgb(0, 128, 0)");
    // The property value 12 has to arrive as 16 pixels, which is what 12 points come to: 12 * 96 /
    // 72.
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('" + box + "')).fontSize").AsString(), "16px");
    // Browsers give a paragraph a margin by default, so zero here shows that addon/style.css was
    // loaded and applied.
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('.caption')).marginTop").AsString(), "0px");
    // A picture that failed to load has a natural width of 0, so 30,40 proves that both were
    // decoded and kept their order.
    EXPECT_EQ(browser.Evaluate("Array.from(document.images).map(i => i.naturalWidth).join(',')").AsString(),
              "30,40");
    EXPECT_EQ(browser.Evaluate("document.images[1].alt").AsString(), "<script>alert(1)</script>");
    // The left edge is the x of the rectangle given to the CWebAddon constructor.
    EXPECT_EQ(browser.Evaluate("document.querySelector('#zv_" + objectName + "').offsetLeft").AsInt(), 20);
    // Asked last, so that problems caused by the steps above are included.
    EXPECT_EQ(browser.Problems(), "");
}
} // namespace web_addon_page_test
