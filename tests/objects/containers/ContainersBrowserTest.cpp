// Published pages with layers, a master page object, an inline frame and a
// page composed inside its master frame, served on 127.0.0.1 and opened in
// headless Chromium: every block at its designed place, sticky and docked
// layers where the window puts them after scrolling, the master page's
// objects shown, the frame's page loaded, and a clean console.

#include "objects/images/ImageTestSupport.h"

#include "document/PageTestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/containers/WebContentPlaceHolder.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/containers/WebInlineFrame.h"
#include "objects/containers/WebLayer.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebFormTestSupport.h"
#include "support/ChildProcess.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace form_test;

namespace
{
// Builds small sites in memory, publishes them to a scratch folder, serves that folder with PHP's
// built-in server and measures the result in a real browser. A ContainerSite owns the document and
// must be filled before Generate writes its pages; a FolderServer then serves the folder, and the
// browser is pointed at the address from Url. Number and ClientRect turn element positions into
// values or conditions. The tests share the object names: a name given to Put is the id looked up
// in the page, with a prefix or suffix where pages are combined.
struct ContainerSite
{
    // The title is set to the page's name, so a test can tell from a loaded document's title which
    // page it is. The item stays in the site's document, so the pointer is good only while the
    // site lives.
    CZelvanPageItem* Page(const char* name)
    {
        wxString text = name;
        CZelvanPageItem* item = doc.FindPageID(doc.AddPage(text, -1));
        item->Page.Title = name;
        return item;
    }
    // Returns the object in its own type, so that callers can go on setting fields after it is in
    // the document. The name is set after doc.Add and therefore stands whatever Add does to it. It
    // is not checked for duplicates; some tests use the same name on several pages on purpose.
    template <class Object>
    Object* Put(CZelvanPageItem* on, Object* object, const char* name)
    {
        doc.Add(on, object);
        object->Name = name;
        return object;
    }
    // Leaves the layer's mode at its default; callers that want a sticky, docked or header layer
    // set the mode on the result before Generate.
    CWebLayer* Layer(CZelvanPageItem* on, const wxRect& rect, const char* name, const wxColour& colour)
    {
        CWebLayer* layer = Put(on, new CWebLayer(rect), name);
        layer->BackgroundColor = colour;
        return layer;
    }
    // Publishes all pages, since one page may load or contain another. Returns false if one of
    // them failed, true for a site without pages.
    bool Generate(const ScratchFolder& out)
    {
        wxString folder = wxString::FromUTF8(out.Path().string()) + "/";
        bool ok = true;
        // GeneratePage stands left of the && so that it runs even after an earlier page has
        // failed; the other way round, the first failure would skip the remaining pages.
        for (CZelvanPageItem* item : doc.PageItems)
            ok = doc.GeneratePage(nullptr, item, false, 0, folder, false, nullptr) && ok;
        return ok;
    }
    CZelvanDoc doc;
};

// A static file server on 127.0.0.1 for the folder, for the test's life.
struct FolderServer
{
    // Gives false when php is missing, the process does not start or the port does not answer
    // within ten seconds. Waiting for the port matters because a started process is not yet
    // listening, and an early Navigate would be refused. Url is of use only after this has set the
    // port.
    bool Start(const ScratchFolder& out)
    {
        const std::string php = ChildProcess::Find("php");
        if (php.empty())
            return false;
        port = ChildProcess::FreePort();
        if (!server.Start({php, "-S", "127.0.0.1:" + std::to_string(port), "-t", out.Path().string()},
                          (out.Path() / "server.log").string(), {}, out.Path().string()))
            return false;
        return ChildProcess::WaitForPort(port, 10000);
    }
    std::string Url(const std::string& page) const { return "http://127.0.0.1:" + std::to_string(port) + "/" + page; }
    // Runs also when a failed ASSERT leaves the test early, so no server process outlives its
    // test.
    ~FolderServer() { server.Stop(); }
    ChildProcess server;
    int port = 0;
};

// Reads the value once, as the page stands at that moment; anything that still has to settle must
// be waited for before the call.
double Number(HeadlessBrowser& browser, const std::string& expression)
{
    return browser.Evaluate(expression).AsNumber();
}

// Builds the script text, not the value, so the same piece serves Number and the conditions
// WaitFor evaluates. The rectangle is relative to the window and not to the page, which is what
// shows whether a layer stays put while scrolling. An id that is not in the page makes the
// expression throw.
std::string ClientRect(const std::string& id, const std::string& side)
{
    return "document.getElementById('" + id + "').getBoundingClientRect()." + side;
}

// A macro and not a function, because GTEST_SKIP and ASSERT_TRUE return from the function they
// stand in, which has to be the test itself. It is not wrapped in a block either: scope has to
// live until the test ends. The caller supplies the last semicolon.
#define CONTAINERS_REQUIRE_BROWSER()                                                                \
    REQUIRE_DISPLAY();                                                                             \
    if (HeadlessBrowser::FindProgram().empty())                                                    \
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it"; \
    if (ChildProcess::Find("php").empty())                                                         \
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";       \
    ImagePublishScope scope;                                                                       \
    ASSERT_TRUE(scope.HasApp())
} // namespace

TEST(ContainersBrowser, LayerModesOnACentredPage)
{
    CONTAINERS_REQUIRE_BROWSER();
    ScratchFolder out{"orvelle-layers"};
    ContainerSite site;
    CZelvanPageItem* index = site.Page("index");
    index->Page.CenterInBrowserWindow = true;
    // Narrower than the 1000-pixel window, so centring really shifts the page, and far taller than
    // its 700 pixels, so there is room to scroll.
    index->Page.PageSize = wxSize(600, 3000);
    CWebLayer* plain = site.Layer(index, wxRect(50, 100, 200, 100), "Plain1", wxColour(0, 0, 255));
    auto* edit = site.Put(index, new TestEditbox(wxRect(70, 130, 60, 20)), "Edit1");
    // The id in the markup has to match the object's name, as the box is looked up by it below.
    edit->Markup = "<input id=\"Edit1\" style=\"width:60px;height:20px;box-sizing:border-box\">";
    // The membership is written at both ends: the layer lists the box's id and the box names its
    // layer. The box's rect stays in page coordinates, so 70,130 in a layer at 50,100 has to show
    // 20,30 inside it.
    plain->AddObject(edit->ObjectID);
    edit->ContainerID = plain->ObjectID;
    // Ends at 2910, which keeps the page scrollable well past the 1200 used below.
    site.Layer(index, wxRect(0, 2900, 10, 10), "Far1", wxColour(0, 0, 0));
    CWebLayer* header = site.Layer(index, wxRect(0, 0, 600, 40), "Header1", wxColour(0, 255, 0));
    header->Mode = CWebLayer::ModeHeaderFooter;
    header->RelativeHorizontalSizing = true;
    CWebLayer* corner = site.Layer(index, wxRect(300, 300, 100, 50), "Corner1", wxColour(255, 0, 255));
    corner->Mode = CWebLayer::ModeSticky;
    // Expected at the bottom right, with the two offsets as the gap to the window's edges: in a
    // client area of 1000 by 700 the right edge comes to 990 and the bottom to 680.
    corner->StickyOrientation = 2;
    corner->StickyOffsetX = 10;
    corner->StickyOffsetY = 20;
    corner->StickyDelay = 0;
    CWebLayer* side = site.Layer(index, wxRect(300, 400, 80, 60), "Side1", wxColour(255, 255, 0));
    side->Mode = CWebLayer::ModeSticky;
    // Expected at the right edge, halfway down: a layer 60 high in a client area 700 high has its
    // top at (700 - 60) / 2 = 320.
    side->StickyOrientation = 5;
    side->StickyDelay = 0;
    CWebLayer* bottom = site.Layer(index, wxRect(0, 500, 100, 40), "Bottom1", wxColour(255, 0, 0));
    bottom->Mode = CWebLayer::ModeDocking;
    // Expected along the bottom over the full width, so the designed width of 100 gives way while
    // the layer is docked.
    bottom->DockMode = 7;
    ASSERT_TRUE(site.Generate(out));

    FolderServer server;
    ASSERT_TRUE(server.Start(out));
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(1000, 700)) << browser.Error();
    ASSERT_TRUE(browser.Navigate(server.Url("index.html"))) << browser.Error();
    ASSERT_TRUE(browser.WaitFor("window.jQuery !== undefined", 5000));

    // The default layer and its member sit in the centred page.
    const HeadlessBrowser::Box page = browser.BoxOf("#container");
    const HeadlessBrowser::Box box = browser.BoxOf("#Plain1");
    ASSERT_TRUE(page.found && box.found);
    // Measured from the container, because the distance from the window's edge depends on how wide
    // the window is.
    EXPECT_DOUBLE_EQ(box.left - page.left, 50);
    EXPECT_DOUBLE_EQ(box.top - page.top, 100);
    EXPECT_DOUBLE_EQ(box.width, 200);
    const HeadlessBrowser::Box member = browser.BoxOf("#Edit1");
    EXPECT_DOUBLE_EQ(member.left - box.left, 20);
    EXPECT_DOUBLE_EQ(member.top - box.top, 30);
    // Header and sticky layers are outside the centred page, the header
    // before it.
    EXPECT_EQ(browser.Evaluate("document.getElementById('container').contains(document.getElementById('Header1'))")
                  .AsBool(),
              false);
    // compareDocumentPosition returns a bit mask; the FOLLOWING bit is set when the container
    // comes after the header. The double negation makes a boolean of it for AsBool.
    EXPECT_TRUE(browser.Evaluate("!!(document.getElementById('Header1').compareDocumentPosition("
                                 "document.getElementById('container')) & Node.DOCUMENT_POSITION_FOLLOWING)")
                    .AsBool());
    EXPECT_FALSE(browser.Evaluate("document.getElementById('container').contains(document.getElementById('Corner1'))")
                     .AsBool());

    // After scrolling: the corner layer keeps to the window's bottom right,
    // the side layer to its right middle, the docked layer to its bottom.
    browser.ScrollTo(0, 1200);
    ASSERT_TRUE(browser.WaitFor("window.scrollY >= 1200", 3000));
    // Gives the page's scroll handlers time to run, since scrollY changes before they have moved
    // anything.
    browser.Wait(200);
    // The client size leaves out scrollbars, so the expected edges hold whether or not the browser
    // shows one.
    const double width = Number(browser, "document.documentElement.clientWidth");
    const double height = Number(browser, "document.documentElement.clientHeight");
    EXPECT_NEAR(Number(browser, ClientRect("Corner1", "right")), width - 10, 0.5);
    EXPECT_NEAR(Number(browser, ClientRect("Corner1", "bottom")), height - 20, 0.5);
    // Polled, so that a layer still on its way does not fail the test: first a loose condition,
    // the right edge within a pixel and the top inside the window, then the exact height below. If
    // the wait runs out, the top reached is printed.
    EXPECT_TRUE(browser.WaitFor(ClientRect("Side1", "right") + " > " + std::to_string(width - 1) + " && "
                                    + ClientRect("Side1", "top") + " > 0 && " + ClientRect("Side1", "top") + " < "
                                    + std::to_string(height),
                                3000))
        << browser.Evaluate(ClientRect("Side1", "top")).AsNumber();
    EXPECT_NEAR(Number(browser, ClientRect("Side1", "top")), (height - 60) / 2, 1);
    EXPECT_NEAR(Number(browser, ClientRect("Bottom1", "bottom")), height, 0.5);
    EXPECT_NEAR(Number(browser, ClientRect("Bottom1", "width")), width, 0.5);

    // The docked layer shows red along the window's bottom.
    ScratchFolder shots{"orvelle-layers-shot"};
    // Reading the shot needs the PNG handler. It belongs to wxImage for the whole process, so it
    // is added only if no earlier test did so.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxImage shot = BrowserShot(browser, shots.Path() / "shot.png");
    ASSERT_TRUE(shot.IsOk());
    // For a shot of 1000 by 700 this is the pixel at 250,695: inside the 40-pixel bar, right of
    // the layer's designed width of 100, so red here also shows that it was stretched, and below
    // the corner layer, which ends at 680.
    EXPECT_TRUE(ColourNear(PixelAt(shot, shot.GetWidth() / 4, shot.GetHeight() - 5), wxColour(255, 0, 0), 8));
    EXPECT_EQ(browser.Problems(), "");
}

// Publishes five pages once and visits two of them: index, which shows master and loads about in
// its frame, and content, which is composed inside frame.
TEST(ContainersBrowser, MasterPageObjectInlineFrameAndMasterFrame)
{
    CONTAINERS_REQUIRE_BROWSER();
    ScratchFolder out{"orvelle-masters"};
    ContainerSite site;
    CZelvanPageItem* index = site.Page("index");
    CZelvanPageItem* master = site.Page("master");
    CZelvanPageItem* about = site.Page("about");
    CZelvanPageItem* frame = site.Page("frame");
    CZelvanPageItem* content = site.Page("content");

    // index: the master page shown at (300, 100), as a layer and not.
    site.Layer(master, wxRect(10, 20, 100, 50), "MasterBox", wxColour(0, 128, 0));
    auto* layered = site.Put(index, new CWebEmbeddedPage(wxRect(300, 100, 10, 10)), "MasterPage1");
    // Pages are referred to by id, padded with zeros to at least five digits: id 7 gives
    // page00007. The id exists only once the page has been added.
    layered->PageReference = wxString::Format("smartlink://page%05d", master->PageID);
    auto* inlineFrame = site.Put(index, new CWebInlineFrame(wxRect(20, 300, 300, 200)), "InlineFrame1");
    inlineFrame->URL = wxString::Format("smartlink://page%05d", about->PageID);
    site.Layer(about, wxRect(0, 0, 50, 50), "AboutBox", wxColour(0, 0, 0));

    // content is composed inside frame's bordered placeholder.
    auto* holder = site.Put(frame, new CWebContentPlaceHolder(wxRect(100, 60, 400, 300)), "Content1");
    // The border lies inside the placeholder's rect: the block still starts at 100 and is 400
    // wide, and the content begins 3 pixels further in.
    holder->BorderWidth = 3;
    site.Layer(frame, wxRect(0, 400, 600, 30), "Footer", wxColour(50, 50, 50));
    // Has the same name as the layer on frame, so the composed page must rename one of them. The
    // content's keeps Footer, the frame's becomes Footer_1.
    site.Layer(content, wxRect(20, 10, 100, 50), "Footer", wxColour(200, 0, 0));
    content->Page.EnableMasterFrame = true;
    content->Page.MasterFrame = wxString::Format("smartlink://page%05d", frame->PageID);
    ASSERT_TRUE(site.Generate(out));

    FolderServer server;
    ASSERT_TRUE(server.Start(out));
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(1000, 700)) << browser.Error();

    ASSERT_TRUE(browser.Navigate(server.Url("index.html"))) << browser.Error();
    const HeadlessBrowser::Box shown = browser.BoxOf("#MasterPage1_MasterBox");
    ASSERT_TRUE(shown.found);
    // The master's layer keeps its own offset from the corner of the object that shows it: 300 +
    // 10 and 100 + 20. Its id is the object's name, an underscore and the layer's name.
    EXPECT_DOUBLE_EQ(shown.left, 310);
    EXPECT_DOUBLE_EQ(shown.top, 120);
    // The frame loads on its own after the page, and its document is empty at first, hence the
    // wait for the title that Page gave. The document can be read at all because both pages come
    // from the same origin.
    EXPECT_TRUE(browser.WaitFor("document.getElementById('InlineFrame1').contentDocument && "
                                "document.getElementById('InlineFrame1').contentDocument.title == 'about'",
                                5000));
    const HeadlessBrowser::Box framed = browser.BoxOf("#InlineFrame1");
    EXPECT_DOUBLE_EQ(framed.left, 20);
    EXPECT_DOUBLE_EQ(framed.width, 300);
    EXPECT_EQ(browser.Problems(), "");

    ASSERT_TRUE(browser.Navigate(server.Url("content.html"))) << browser.Error();
    const HeadlessBrowser::Box block = browser.BoxOf("#Content1");
    ASSERT_TRUE(block.found);
    EXPECT_DOUBLE_EQ(block.left, 100);
    EXPECT_DOUBLE_EQ(block.width, 400);
    const HeadlessBrowser::Box own = browser.BoxOf("#Footer");
    EXPECT_DOUBLE_EQ(own.left, 100 + 3 + 20);
    EXPECT_DOUBLE_EQ(own.top, 60 + 3 + 10);
    // The master frame's footer of the same name got a name of its own.
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('[id=Footer]').length").AsNumber(), 1);
    EXPECT_EQ(browser.Evaluate("document.getElementById('Footer_1') != null").AsBool(), true);
    EXPECT_EQ(browser.Problems(), "");
}

// Composition cases in the browser: the content where the placeholder puts
// it, the master frame's objects moved aside, a fill-docked layer over the
// whole window.
TEST(ContainersBrowser, CompositionCasesAndAFilledWindow)
{
    CONTAINERS_REQUIRE_BROWSER();
    struct Case
    {
        const char* what;
        int backgroundMode;
        int overflow;
        int alignment;
        // In the content page's own coordinates, whereas the three expected values below are
        // places in the composed page.
        wxRect own;
        wxRect block;       // expected border box of the block; empty for none
        wxPoint ownAt;      // expected place of the content's layer
        wxPoint rightAt;    // expected place of the master object to the right
    };
    // The expected numbers fit a content width one less than the layer's. Centred: 400 - 199
    // leaves 201, half of it rounded up is 101, so the layer starts at 201. Expanding: 501 counts
    // as 500, so the block grows from 400 to 500 and the object on its right moves from 500 to
    // 600. With hidden overflow the block stays 400 by 300 and nothing moves, though the content
    // is larger both ways.
    const Case cases[] = {
        {"no block, centred", 2, 0, 1, wxRect(0, 0, 200, 100), wxRect(), wxPoint(201, 60), wxPoint(500, 60)},
        {"hidden overflow", 0, 1, 0, wxRect(0, 0, 501, 351), wxRect(100, 60, 400, 300), wxPoint(100, 60),
         wxPoint(500, 60)},
        {"wider, expanding", 0, 0, 2, wxRect(0, 0, 501, 100), wxRect(100, 60, 500, 300), wxPoint(100, 60),
         wxPoint(600, 60)},
    };
    FolderServer server;
    ScratchFolder out{"orvelle-compose"};
    HeadlessBrowser browser;
    // Server and browser start once, after the first case has written its pages. Later cases write
    // over the same files and only navigate again, while the document is built afresh for each.
    bool started = false;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ContainerSite site;
        CZelvanPageItem* frame = site.Page("frame");
        CZelvanPageItem* content = site.Page("content");
        auto* holder = site.Put(frame, new CWebContentPlaceHolder(wxRect(100, 60, 400, 300)), "Content1");
        holder->BackgroundMode = c.backgroundMode;
        holder->Overflow = c.overflow;
        holder->HorizontalAlign = c.alignment;
        // Starts exactly at the placeholder's right edge, 100 + 400, so its shift equals the
        // block's growth.
        site.Layer(frame, wxRect(500, 60, 50, 50), "Right1", wxColour(0, 0, 200));
        site.Layer(content, c.own, "Own1", wxColour(200, 0, 0));
        // Belongs to the content page but is measured against the window, not the placeholder. Its
        // 10 by 10 rect lies within Own1's and so cannot widen the content.
        CWebLayer* fill = site.Layer(content, wxRect(0, 0, 10, 10), "Fill1", wxColour(0, 200, 0));
        fill->Mode = CWebLayer::ModeDocking;
        fill->DockMode = 3;
        fill->Opacity = 10;
        content->Page.EnableMasterFrame = true;
        content->Page.MasterFrame = wxString::Format("smartlink://page%05d", frame->PageID);
        ASSERT_TRUE(site.Generate(out));
        if (!started)
        {
            ASSERT_TRUE(server.Start(out));
            ASSERT_TRUE(browser.Start(1000, 700)) << browser.Error();
            started = true;
        }
        ASSERT_TRUE(browser.Navigate(server.Url("content.html"))) << browser.Error();
        const HeadlessBrowser::Box block = browser.BoxOf("#Content1");
        // Fails both ways: for a missing block and for one that should not have been written.
        EXPECT_EQ(block.found, !c.block.IsEmpty());
        if (block.found)
        {
            EXPECT_DOUBLE_EQ(block.left, c.block.x);
            EXPECT_DOUBLE_EQ(block.top, c.block.y);
            EXPECT_DOUBLE_EQ(block.width, c.block.width);
            EXPECT_DOUBLE_EQ(block.height, c.block.height);
        }
        const HeadlessBrowser::Box own = browser.BoxOf("#Own1");
        EXPECT_DOUBLE_EQ(own.left, c.ownAt.x);
        EXPECT_DOUBLE_EQ(own.top, c.ownAt.y);
        const HeadlessBrowser::Box right = browser.BoxOf("#Right1");
        EXPECT_DOUBLE_EQ(right.left, c.rightAt.x);
        EXPECT_DOUBLE_EQ(right.top, c.rightAt.y);
        EXPECT_NEAR(Number(browser, ClientRect("Fill1", "width")),
                    Number(browser, "document.documentElement.clientWidth"), 0.5);
        EXPECT_NEAR(Number(browser, ClientRect("Fill1", "height")), Number(browser, "document.documentElement.clientHeight"), 0.5);
        EXPECT_EQ(browser.Problems(), "");
    }
}

namespace
{
// The target is a plain object name as used at design time; turning it into the id of the right
// copy is left to publishing.
CEventEx HideOnClick(const wxString& target)
{
    CEventEx event;
    event.Event = "onclick";
    event.Action = CEventEx::ActionHide;
    event.Target = target;
    return event;
}
} // namespace

TEST(ContainersBrowser, HostileInlineFramesRunNothing)
{
    CONTAINERS_REQUIRE_BROWSER();
    ScratchFolder out{"orvelle-frames"};
    ContainerSite site;
    CZelvanPageItem* index = site.Page("index");
    // A script address runs inside the frame, so it counts on the parent; the picture below would
    // sit in the page itself and counts on window. Both are the same variable.
    const wxString hit = "parent.hits=(parent.hits||0)+1";
    // Browsers drop leading control characters and spaces from an address, remove tabs and line
    // breaks anywhere in it and ignore the case of the scheme, so each of these would count as a
    // javascript address if published unchanged.
    const wxString addresses[] = {"java\tscript:" + hit, wxString(wxUniChar(1)) + "javascript:" + hit,
                                  "\njavascript:" + hit, " \r\nJaVa\tScRiPt:" + hit};
    int top = 0;
    for (const wxString& address : addresses)
    {
        auto* frame = site.Put(index, new CWebInlineFrame(wxRect(0, top, 100, 40)), "Frame");
        // Takes the number from the position: 0, 50, 100 and 150 give Frame1 to Frame4. It must
        // therefore come before top is advanced.
        frame->Name = wxString::Format("Frame%d", top / 50 + 1);
        frame->URL = address;
        top += 50;
    }
    auto* alternate = site.Put(index, new CWebInlineFrame(wxRect(0, top, 100, 40)), "Alternate1");
    // Written out raw, this text would end the frame early and leave a picture whose failed load
    // runs the handler.
    alternate->AlternateText = "</iframe><img src=x onerror=\"window.hits=(window.hits||0)+1\">";
    ASSERT_TRUE(site.Generate(out));

    FolderServer server;
    ASSERT_TRUE(server.Start(out));
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate(server.Url("index.html"))) << browser.Error();
    // A fixed wait, because the absence of a hit cannot be polled for: a script or a failed
    // picture needs time to show up.
    browser.Wait(500);
    // String() turns an unset counter into the text "undefined", which can be compared; one hit
    // would give "1".
    EXPECT_EQ(browser.Evaluate("String(window.hits)").AsString(), "undefined");
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('img').length").AsNumber(), 0);
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('iframe').length").AsNumber(), 5);
    // The four script addresses have become about:blank. Alternate1, which was given no address,
    // is not among them.
    EXPECT_EQ(browser.Evaluate("[...document.querySelectorAll('iframe')].filter(f => f.src == 'about:blank').length")
                  .AsNumber(),
              4);
}

TEST(ContainersBrowser, MasterPageObjectsHaveIdsOfTheirOwn)
{
    CONTAINERS_REQUIRE_BROWSER();
    ScratchFolder out{"orvelle-master-ids"};
    ContainerSite site;
    CZelvanPageItem* index = site.Page("index");
    CZelvanPageItem* master = site.Page("master");
    CZelvanPageItem* inner = site.Page("inner");

    // The page and its master page both hold a Box1 and a Button1; the
    // master page is shown twice and shows a page of its own.
    site.Layer(index, wxRect(0, 0, 50, 50), "Box1", wxColour(255, 0, 0));
    site.Layer(master, wxRect(0, 0, 40, 40), "Box1", wxColour(0, 128, 0));
    site.Layer(master, wxRect(0, 50, 40, 40), "Box2", wxColour(0, 0, 255));
    site.Layer(inner, wxRect(0, 0, 20, 20), "Box1", wxColour(0, 0, 0));
    auto* own = site.Put(master, new CWebButton(wxRect(0, 100, 60, 25), CWebButton::KindPushButton), "Button1");
    // Named from the master page's point of view, so in each copy it has to mean that copy's Box1
    // and not the page's.
    own->Events.Add(HideOnClick("Box1"));
    auto* nested = site.Put(master, new CWebEmbeddedPage(wxRect(0, 150, 10, 10)), "MasterPage1");
    nested->PageReference = wxString::Format("smartlink://page%05d", inner->PageID);
    auto* button = site.Put(index, new CWebButton(wxRect(0, 60, 60, 25), CWebButton::KindPushButton), "Button1");
    // The page has no Box2 of its own, and the master page is shown twice; the first copy's box is
    // the one expected to hide.
    button->Events.Add(HideOnClick("Box2"));
    for (int i = 1; i <= 2; ++i)
    {
        auto* shown = site.Put(index, new CWebEmbeddedPage(wxRect(100 * i, 0, 10, 10)), "Embedded");
        // MasterPage1 is also the name of the object nested in the master page, so a single prefix
        // would not keep ids apart; the nested ones carry both names.
        shown->Name = wxString::Format("MasterPage%d", i);
        shown->PageReference = wxString::Format("smartlink://page%05d", master->PageID);
    }
    // Ids are changed for the output only: the master page must serialise to the same bytes after
    // publishing as before.
    const PageBytes before = WritePage(master->Page, &site.doc);
    ASSERT_TRUE(site.Generate(out));
    EXPECT_EQ(WritePage(master->Page, &site.doc), before);

    // Tidy finds no id twice.
    const std::string tidy = ChildProcess::Find("tidy");
    if (!tidy.empty())
    {
        std::string report;
        // Only the report's text counts, not how tidy exits, as it also complains about other
        // things. Without tidy the browser check below still looks for repeated ids.
        ChildProcess::Run({tidy, "-q", "-e", (out.Path() / "index.html").string()}, report);
        EXPECT_EQ(report.find("already defined"), std::string::npos) << report;
    }

    FolderServer server;
    ASSERT_TRUE(server.Start(out));
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate(server.Url("index.html"))) << browser.Error();
    // A Set drops repeats, so equal sizes mean that no id occurs twice. The lower bound keeps a
    // nearly empty page from passing.
    EXPECT_TRUE(browser.Evaluate("(() => { const ids = [...document.querySelectorAll('[id]')].map(e => e.id);"
                                 " return ids.length > 10 && new Set(ids).size == ids.length; })()")
                    .AsBool());
    // Each copy keeps its colour; the master's rule does not paint the
    // page's own box.
    const auto colour = [&](const std::string& id) {
        return browser.Evaluate("getComputedStyle(document.getElementById('" + id + "')).backgroundColor")
            .AsString();
    };
    EXPECT_EQ(colour("Box1"), "rgb(255, 0, 0)");
    EXPECT_EQ(colour("MasterPage1_Box1"), "rgb(0, 128, 0)");
    EXPECT_EQ(colour("MasterPage2_Box1"), "rgb(0, 128, 0)");
    EXPECT_EQ(colour("MasterPage2_MasterPage1_Box1"), "rgb(0, 0, 0)");
    EXPECT_DOUBLE_EQ(browser.BoxOf("#MasterPage2_Box2").left, 200);

    // The master page's button hides its own copy's box, the page's button
    // the master page's box it names.
    const auto visibility = [&](const std::string& id) {
        return browser.Evaluate("getComputedStyle(document.getElementById('" + id + "')).visibility").AsString();
    };
    // The second copy is clicked, not the first, so a button that wrongly acted on the first copy
    // or on the page's own box would be noticed.
    ASSERT_TRUE(browser.ClickElement("#MasterPage2_Button1"));
    EXPECT_TRUE(browser.WaitFor("getComputedStyle(document.getElementById('MasterPage2_Box1')).visibility == "
                                "'hidden'",
                                3000));
    EXPECT_EQ(visibility("Box1"), "visible");
    EXPECT_EQ(visibility("MasterPage1_Box1"), "visible");
    ASSERT_TRUE(browser.ClickElement("#Button1"));
    EXPECT_TRUE(browser.WaitFor("getComputedStyle(document.getElementById('MasterPage1_Box2')).visibility == "
                                "'hidden'",
                                3000));
    EXPECT_EQ(browser.Problems(), "");
}
