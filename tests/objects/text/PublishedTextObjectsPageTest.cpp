// A page with a horizontal line, a positioned HTML snippet, a bookmark and
// two scripts of the shipped library, published and opened in headless
// Chromium: every box at its designed rectangle, the scripts running with
// their support file, and no error reported.

#include "support/HeadlessBrowser.h"
#include "support/ScratchEnvironment.h"
#include "support/ShippedLibraryScope.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/text/WebBookmark.h"
#include "objects/text/WebHtml.h"
#include "objects/text/WebJavaScript.h"
#include "objects/text/WebLine.h"

#include <wx/ffile.h>
#include <wx/filefn.h>

#include <gtest/gtest.h>

// Both tests build a document in memory, publish its page into a scratch folder and check the
// result twice: as the text of index.html, then as Chromium lays it out and runs it. The objects'
// names tie the two sides together, since the tests never set them but read them back to build the
// selectors. Properties therefore have to be set before GeneratePage, and the browser can start
// only once the files are written. Text checks catch what a browser would hide, such as a script
// tag written twice, and the browser checks catch what text cannot show, such as real positions
// and colours.
TEST(PublishedTextObjectsPage, BoxesAtTheirPlacesAndScriptsRunning)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    // Declared ahead of the document, so the library is still in place when the document is
    // destroyed.
    ShippedLibraryScope library;
    ASSERT_TRUE(library.Ready());

    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(name, -1));
    CWebLine* line = new CWebLine(wxRect(20, 30, 300, 4));
    doc.Add(page, line);
    CWebHtml* snippet = new CWebHtml(wxRect(50, 80, 200, 60));
    doc.Add(page, snippet);
    snippet->HTML = "<p id=\"inside\">snippet</p>";
    // Two hyphens in a row may not stand inside an HTML comment, so the published text is expected
    // to have them parted by a space.
    snippet->Description = "a -- description";
    CWebBookmark* bookmark = new CWebBookmark(wxRect(5, 400, 16, 16));
    doc.Add(page, bookmark);
    bookmark->AnchorName = "end";
    CWebJavaScript* clock = new CWebJavaScript(wxRect(300, 150, 180, 40));
    doc.Add(page, clock);
    wxString script = "Digital Clock";
    clock->Initialize(script, true);
    // Name and value are parted by three bars. Only this clock is given a colour, and the colour
    // check further down relies on it.
    clock->Values.Add("Color|||#FF0000");
    // A second clock on the same page gives the check for a single script tag something to catch:
    // its first and last match must share one offset.
    CWebJavaScript* second = new CWebJavaScript(wxRect(300, 220, 180, 40));
    doc.Add(page, second);
    script = "Digital Clock";
    second->Initialize(script, true);
    CWebJavaScript* back = new CWebJavaScript(wxRect(10, 300, 100, 20));
    doc.Add(page, back);
    script = "Back Link";
    back->Initialize(script, false);

    ScratchFolder out{"orvelle-site"};
    wxString folder = out.W() + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));
    // The page names the script by a relative address, so it has to lie beside index.html to load.
    EXPECT_TRUE(wxFileExists(out.W("zv.clock.js")));
    {
        wxFFile file(out.W("index.html"), "rb");
        wxString text;
        ASSERT_TRUE(file.ReadAll(&text));
        for (const char* placeholder : {"$LEFT$", "$TOP$", "$WIDTH$", "$HEIGHT$", "$Z_INDEX$", "$COLOR$", "$TEXT$"})
            EXPECT_EQ(text.Find(placeholder), wxNOT_FOUND) << placeholder;
        // The head text of the clock is written once.
        EXPECT_EQ(text.Find("<script src=\"zv.clock.js\"></script>"),
                  text.rfind("<script src=\"zv.clock.js\"></script>"));
        EXPECT_NE(text.Find("<!-- a - - description -->"), wxNOT_FOUND);
    }

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();

    struct Expected
    {
        std::string Selector;
        wxRect Rect;
    };
    // The line and the snippet carry their own name as id, while the clock and the bookmark are
    // found under the name with zv_ in front.
    const std::vector<Expected> boxes = {
        {"#" + line->Name.ToStdString(), wxRect(20, 30, 300, 4)},
        {"#" + snippet->Name.ToStdString(), wxRect(50, 80, 200, 60)},
        {"#zv_" + clock->Name.ToStdString(), wxRect(300, 150, 180, 40)},
        {"#zv_" + bookmark->Name.ToStdString(), wxRect(5, 400, 16, 16)},
    };
    for (const Expected& e : boxes)
    {
        SCOPED_TRACE(e.Selector);
        const HeadlessBrowser::Box box = browser.BoxOf(e.Selector);
        // Stops the test here, so that the numbers of a box that was not found are never compared.
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.left, e.Rect.x);
        EXPECT_EQ(box.top, e.Rect.y);
        EXPECT_EQ(box.width, e.Rect.width);
        EXPECT_EQ(box.height, e.Rect.height);
    }
    // The clock's support file runs and fills in the time in its colour.
    EXPECT_TRUE(browser.WaitFor("/^\\d\\d:\\d\\d:\\d\\d$/.test(document.querySelector('.zv-clock').textContent)"));
    // querySelector takes the first match in the page, which has to be the clock added first.
    // Computed colours read back in rgb form, so #FF0000 becomes rgb(255, 0, 0).
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('.zv-clock')).color").AsString(),
              "rgb(255, 0, 0)");
    EXPECT_EQ(browser.Evaluate("document.querySelector('a[href^=\"javascript:history\"]').textContent").AsString(),
              "< Back");
    EXPECT_EQ(browser.Evaluate("document.getElementsByName('end').length").AsInt(), 1);
    EXPECT_EQ(browser.Evaluate("document.getElementById('inside').textContent").AsString(), "snippet");
    // Asked last, so that problems gathered while the page loaded and the checks ran count too.
    EXPECT_EQ(browser.Problems(), "");
}

// A script of the library that the page does not wrap (the Back Link)
// stands where it is drawn: as the page's own block, placed and sized as
// the object, on a plain page and on one centred in the window, in its
// place among the objects' stacking.
TEST(PublishedTextObjectsPage, UnwrappedScriptAtItsDrawnPlace)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ShippedLibraryScope library;
    ASSERT_TRUE(library.Ready());

    for (const bool centred : {false, true})
    {
        SCOPED_TRACE(centred ? "centred page" : "plain page");
        CZelvanDoc doc;
        wxString name = "index";
        CZelvanPageItem* page = doc.FindPageID(doc.AddPage(name, -1));
        page->Page.CenterInBrowserWindow = centred;
        page->Page.AutomaticPageSize = false;
        // A fixed size makes the centred position computable: 700 wide in a window of 1000 leaves
        // 150 on each side.
        page->Page.PageSize = wxSize(700, 600);
        CWebLine* line = new CWebLine(wxRect(20, 30, 300, 4));
        doc.Add(page, line);
        // Added between the line and the snippet, so counting from 0 it is second in the stacking,
        // hence z-index:1 in the expected block.
        CWebJavaScript* back = new CWebJavaScript(wxRect(399, 514, 120, 24));
        doc.Add(page, back);
        wxString script = "Back Link";
        back->Initialize(script, false);
        CWebHtml* above = new CWebHtml(wxRect(50, 80, 200, 60));
        doc.Add(page, above);
        above->HTML = "<p>above</p>";

        ScratchFolder out{"orvelle-backlink"};
        wxString folder = out.W() + "/";
        ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));
        // Binary mode keeps the line ends as written; the expected block contains \r\n.
        wxFFile file(out.W("index.html"), "rb");
        wxString text;
        ASSERT_TRUE(file.ReadAll(&text));
        // Between the line's and the snippet's numbers in the stacking, and
        // inside the centred page's block.
        const wxString block = "<div id=\"" + back->Name +
                               "\" style=\"position:absolute;left:399px;top:514px;width:120px;height:24px;"
                               "z-index:1\">\r\n"
                               "<a href='javascript:history.back()' style='color:#0000FF;font-family:Verdana, sans-serif'>"
                               "&lt; Back</a></div>\r\n\r\n";
        EXPECT_NE(text.Find(block), wxNOT_FOUND) << text;
        EXPECT_LT(text.Find(block), text.Find("<p>above</p>"));
        if (centred)
            EXPECT_LT(text.Find("<div id=\"container\">"), text.Find(block));
        EXPECT_EQ(text.Find(block), text.rfind(block)) << "written once";

        HeadlessBrowser browser;
        ASSERT_TRUE(browser.Start(1000, 700)) << browser.Error();
        ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
        // The page's left edge, where the line is drawn 20 pixels in.
        const HeadlessBrowser::Box ruler = browser.BoxOf("#" + line->Name.ToStdString());
        ASSERT_TRUE(ruler.found);
        // On the centred page the line is measured at 170, so the edge is 150 and the link's block
        // is expected at 549. On the plain page the edge is 0.
        const double left = ruler.left - 20;
        EXPECT_EQ(left, centred ? 150 : 0);
        const HeadlessBrowser::Box box = browser.BoxOf("#" + back->Name.ToStdString());
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.left, left + 399);
        // Centring moves the page sideways only, so the top is the same in both rounds.
        EXPECT_EQ(box.top, 514);
        EXPECT_EQ(box.width, 120);
        EXPECT_EQ(box.height, 24);
        // The link must start at the corner of its block. Its width and height are left unchecked,
        // as those of inline text follow the font.
        const HeadlessBrowser::Box link = browser.BoxOf("#" + back->Name.ToStdString() + " a");
        ASSERT_TRUE(link.found);
        EXPECT_EQ(link.left, left + 399);
        EXPECT_EQ(link.top, 514);
        EXPECT_EQ(browser.Problems(), "");
    }
}
