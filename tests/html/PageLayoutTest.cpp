/*
 * Checks the HTML that CHtmlGenerator writes for absolutely positioned page objects against
 * literal markup. The first tests hand entries to AddHTMLObject and RenderFixedPageLayout through
 * Render; the later ones build page objects and go through GetHTML, which brings in borders,
 * containers and page fragments. Stacking numbers come from a static counter that separate
 * generators share, so a test that expects exact numbers calls ResetZIndex first. Entries and body
 * text stay in a generator between calls.
 */
#include "html/HtmlGenerator.h"

#include "app/ZelvanApp.h"
#include "document/ZelvanPageItem.h"
#include "html/PageTestObjects.h"
#include "objects/forms/WebForm.h"
#include "support/FileTypesScope.h"
#include "support/TestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The table rows fill this by position, so a field added or moved here shifts the initialisers
// below.
struct LayoutEntry
{
    wxString html;
    wxRect rect;
    wxString color;
    wxString image;
    // In a wrapper -1 comes out as text-align left, 1 as center, 2 as right and 3 as justify.
    int align;
    // False leaves out the wrapper: the fragment positions itself through its placeholders, and
    // colour, image, opacity, visibility and custom style are not written.
    bool useDiv;
    bool menuBar;
    wxString name;
    // In percent: 50 is written as 0.50 and alpha(opacity=50), while 100 writes no opacity at all.
    int opacity;
    bool visible;
    wxString custom;
};

wxString Render(CHtmlGenerator& g, std::vector<LayoutEntry> entries)
{
    for (LayoutEntry& e : entries)
        g.AddHTMLObject(e.html, e.rect, e.color, e.image, e.align, -1, e.useDiv, e.menuBar, e.name, e.opacity,
                        e.visible, e.custom);
    return g.RenderFixedPageLayout();
}

const char* const WrapStart = "<div id=\"zv_";
const char* const WrapStyle = "\" style=\"margin:0;padding:0;position:absolute;";
} // namespace

TEST(PageLayout, EntriesAreWrappedOrFilledInByteForByte)
{
    struct Case
    {
        const char* what;
        LayoutEntry entry;
        std::string expected;
    };
    // The placeholder rows pin the order of replacement: the stacking number first, then left,
    // top, width and height. A replaced placeholder takes its "$" signs with it, so in $TOP$LEFT$
    // the left value 11 uses up the shared "$" and leaves $TOP11, whereas $LEFT$TOP$ becomes
    // 11TOP$. In $LEFT$Z_INDEX$ the number wins and $LEFT0 remains.
    const std::vector<Case> cases = {
        {"plain wrapper, no alignment set",
         {"<p z=\"$Z_INDEX$\">x</p>", wxRect(1, 2, 3, 4), "", "", -1, true, false, "a", 100, true, ""},
         std::string(WrapStart) + "a" + WrapStyle
             + "left:1px;top:2px;width:3px;height:4px;text-align:left;z-index:0;\">\r\n<p z=\"0\">x</p></div>\r\n"},
        {"every slot",
         {"<i>", wxRect(-5, 6, 70, 80), "#FF0000", "http://example.com/b g.png", 1, true, false, "b", 50, false,
          "border:1px solid red;"},
         std::string(WrapStart) + "b" + WrapStyle
             + "left:-5px;top:6px;width:70px;height:80px;background-color:#FF0000;"
               "background-image:url(http://example.com/b g.png);"
               "opacity:0.50;-moz-opacity:0.50;-khtml-opacity:0.50;filter:alpha(opacity=50);"
               "visibility:hidden;text-align:center;z-index:0;border:1px solid red;\">\r\n<i></div>\r\n"},
        {"menu bar above later objects; its fragment keeps the plain number",
         {"<ul z=\"$Z_INDEX$\">", wxRect(0, 0, 9, 9), "", "", 2, true, true, "m", 100, true, ""},
         std::string(WrapStart) + "m" + WrapStyle
             + "left:0px;top:0px;width:9px;height:9px;text-align:right;z-index:1000;\">\r\n<ul z=\"0\"></div>\r\n"},
        {"local background image: file name only, encoded",
         {"", wxRect(0, 0, 1, 1), "", "/home/u/my pics/a&b.png", 3, true, false, "c", 0, true, ""},
         std::string(WrapStart) + "c" + WrapStyle
             + "left:0px;top:0px;width:1px;height:1px;background-image:url(a%26b.png);"
               "opacity:0.00;-moz-opacity:0.00;-khtml-opacity:0.00;filter:alpha(opacity=0);"
               "text-align:justify;z-index:0;\">\r\n</div>\r\n"},
        {"self-positioned: every placeholder filled, also twice",
         {"<img style=\"left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\" "
          "x=\"$LEFT$$Z_INDEX$\" id=\"$ID$\">",
          wxRect(11, 12, 13, 14), "#000000", "x.png", 1, false, false, "d", 40, false, "ignored"},
         "<img style=\"left:11px;top:12px;width:13px;height:14px;z-index:0\" x=\"110\" id=\"$ID$\">\r\n"},
        {"self-positioned: placeholders sharing a \"$\" are filled left, top, width, height in turn",
         {"$TOP$LEFT$|$LEFT$TOP$|$WIDTH$$HEIGHT$|$HEIGHT$WIDTH$|$$LEFT$$", wxRect(11, 12, 13, 14), "", "", 0, false,
          false, "e", 100, true, ""},
         "$TOP11|11TOP$|1314|$HEIGHT13|$11$\r\n"},
        {"self-positioned: a stacking number sharing a \"$\" is filled in before the rest",
         {"$LEFT$Z_INDEX$|$Z_INDEX$TOP$|$Z_INDEX$Z_INDEX$|$WIDTH$", wxRect(11, 12, 13, 14), "", "", 0, false, false,
          "g", 100, true, ""},
         "$LEFT0|0TOP$|0Z_INDEX$|13\r\n"},
        {"self-positioned: placeholders apart, and a lone \"$\" at the end",
         {"$HEIGHT$ $WIDTH$$LEFT$,$TOP$.$LEFT$ $", wxRect(-1, 2, 30, 400), "", "", 0, false, false, "f", 100, true, ""},
         "400 30-1,2.-1 $\r\n"},
        {"a name from a crafted file stays inside its attribute",
         {"", wxRect(0, 0, 1, 1), "", "", -1, true, false, "q\"><b>x", 100, true, ""},
         std::string(WrapStart) + "q&quot;&gt;&lt;b&gt;x" + WrapStyle
             + "left:0px;top:0px;width:1px;height:1px;text-align:left;z-index:0;\">\r\n</div>\r\n"},
    };
    for (const Case& c : cases)
    {
        CHtmlGenerator::ResetZIndex();
        CHtmlGenerator g;
        EXPECT_EQ(std::string(Render(g, {c.entry}).utf8_str()), c.expected) << c.what;
        // One entry takes exactly one number, whether its fragment has no placeholder, one or
        // several; this holds for the menu bar too, whose wrapper shows 1000.
        EXPECT_EQ(CHtmlGenerator::NextZIndex(), 1) << c.what;
    }
}

TEST(PageLayout, EntriesAreNumberedInOrderAndTheBodyAccumulates)
{
    CHtmlGenerator::ResetZIndex();
    CHtmlGenerator g;
    // Without a wrapper the output is the filled-in fragment plus a line break. Both placeholders
    // of the second entry get the same 1.
    const wxString first = Render(g, {{"$Z_INDEX$", wxRect(), "", "", 0, false, false, "a", 100, true, ""},
                                      {"$Z_INDEX$;$Z_INDEX$", wxRect(), "", "", 0, false, false, "b", 100, true, ""}});
    EXPECT_EQ(first, "0\r\n1;1\r\n");
    // A second call lays out the same entries again after what was there.
    EXPECT_EQ(g.RenderFixedPageLayout(), "0\r\n1;1\r\n0\r\n1;1\r\n");
    // Layout leaves the entries in place, so the second call had the same two to append, and they
    // show 0 and 1 again instead of 2 and 3.
    EXPECT_EQ(g.m_objects.size(), 2u);
}

TEST(PageLayout, BackgroundImagePrefixFollowsThePublishFolders)
{
    struct Case
    {
        std::vector<const char*> types;
        // When true and css has a folder, the address starts from that folder, so images/ becomes
        // ../images/. Without a css folder it changes nothing, as the first row shows.
        bool external;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{}, true, "url(a%20b.png)"},
        {{"png|images"}, false, "url(images/a%20b.png)"},
        {{"css|css", "png|images"}, true, "url(../images/a%20b.png)"},
        {{"css|css"}, true, "url(..//a%20b.png)"},
        {{"css|css"}, false, "url(a%20b.png)"},
        {{"png|../up"}, false, "url(a%20b.png)"},   // an unsafe folder name is not used
    };
    for (const Case& c : cases)
    {
        wxArrayString entries;
        for (const char* entry : c.types)
            entries.Add(entry);
        FileTypesScope types(entries);
        // GTEST_SKIP returns from the test body, so the remaining rows are skipped too.
        if (!types.Active())
            GTEST_SKIP() << "needs the application object (run with a display)";
        CHtmlGenerator g;
        g.m_externalStyleSheet = c.external;
        const wxString html = Render(g, {{"", wxRect(), "", "/x/a b.png", 0, true, false, "n", 100, true, ""}});
        // Only the url part is looked for: the counter is not reset here, so the stacking number
        // depends on what ran before.
        EXPECT_NE(html.Find(c.expected), wxNOT_FOUND) << c.expected << "\n" << html;
    }
}

// A, L and B end up with 2, 3 and 4 although A is first on the page. GetHTML asks for the
// container's fragment before the page's own entries are numbered, and the inner generator draws 0
// and 1 for c1 and c2 from the shared counter.
TEST(PageLayout, ContainersNumberTheirChildrenFirst)
{
    // A, a container L holding c1 and c2, then B: the container lays out its
    // children on a generator of its own when it is asked for its fragment.
    CZelvanPageItem item;
    PageTestObjects& page = *new PageTestObjects();
    std::unique_ptr<PageTestObjects> owner(&page);
    CPageTestObject* a = page.Add("<a z=\"$Z_INDEX$\">", wxRect(0, 0, 10, 10), "A");
    CPageTestObject* layer = page.Add("", wxRect(100, 50, 200, 100), "L");
    CPageTestObject* c1 = page.Add("<c1>", wxRect(110, 60, 20, 20), "c1");
    CPageTestObject* c2 = page.Add("<c2>", wxRect(130, 70, 20, 20), "c2");
    CPageTestObject* b = page.Add("<b>", wxRect(5, 5, 10, 10), "B");
    int id = 0;
    for (CZelvanObject* object : page.list)
    {
        // Gives A 0, L 1, c1 2, c2 3 and B 4. The ContainerID assignments below copy the layer's
        // id, so they must come after this loop.
        object->ObjectID = id++;
        object->PageItem = &item;
    }
    c1->ContainerID = layer->ObjectID;
    c2->ContainerID = layer->ObjectID;
    layer->Visible = false;
    // The expected text for c2 has no visibility of its own: it inherits hidden from the layer's
    // wrapper.
    c2->Visible = false;
    layer->BorderWidth = 2;
    layer->Fragment = [&]() {
        CZelvanObjectList children = {c1, c2};
        CHtmlGenerator inner;
        // Moves the children to the layer's inner edge: the offset is -(100 + 2), -(50 + 2), so c1
        // at 110,60 lands at 8,8 and c2 at 130,70 lands at 28,18.
        wxPoint offset(-(layer->Rect.x + layer->BorderWidth), -(layer->Rect.y + layer->BorderWidth));
        return inner.GetHTML(&item, children, offset, true);
    };
    (void)a;
    (void)b;
    // The page holds the objects, so that a child finds its container.
    item.Page.Objects = page.list;
    // Declared after owner, so it is destroyed first and empties the item's list while the objects
    // still exist.
    struct Release
    {
        CZelvanPageItem& item;
        ~Release() { item.Page.Objects.clear(); }
    } release{item};

    CHtmlGenerator::ResetZIndex();
    CHtmlGenerator g;
    g.m_documentType = 0;
    wxString noFolder;
    const wxString html = g.GetHTML(&item, page.list, noFolder);
    const wxString expected =
        "<body>\r\n"
        "<div id=\"zv_A\" style=\"margin:0;padding:0;position:absolute;left:0px;top:0px;width:10px;height:10px;"
        "text-align:left;z-index:2;\">\r\n<a z=\"2\"></div>\r\n"
        "<div id=\"zv_L\" style=\"margin:0;padding:0;position:absolute;left:100px;top:50px;width:196px;height:96px;"
        "visibility:hidden;text-align:left;z-index:3;\">\r\n"
        "<div id=\"zv_c1\" style=\"margin:0;padding:0;position:absolute;left:8px;top:8px;width:20px;height:20px;"
        "text-align:left;z-index:0;\">\r\n<c1></div>\r\n"
        "<div id=\"zv_c2\" style=\"margin:0;padding:0;position:absolute;left:28px;top:18px;width:20px;height:20px;"
        "text-align:left;z-index:1;\">\r\n<c2></div>\r\n"
        "</div>\r\n"
        "<div id=\"zv_B\" style=\"margin:0;padding:0;position:absolute;left:5px;top:5px;width:10px;height:10px;"
        "text-align:left;z-index:4;\">\r\n<b></div>\r\n"
        "</body>\r\n</html>";
    EXPECT_TRUE(html.EndsWith(expected)) << html;
    // The children are not laid out a second time at page level.
    EXPECT_EQ(html.Find("zv_c1"), html.rfind("zv_c1"));
}

// In the fragments set on the generator each placeholder takes a new number, 0 and 1 in the first,
// unlike an object's fragment, where repeats share one. The object follows with 2 and the closing
// fragment with 3.
TEST(PageLayout, PageFragmentsAroundTheLayoutTakeTheirNumbersInTurn)
{
    PageTestObjects page;
    page.Add("<o z=\"$Z_INDEX$\">", wxRect(0, 0, 1, 1), "o")->Div = false;
    CHtmlGenerator::ResetZIndex();
    CHtmlGenerator g;
    g.m_beforeLayoutHtml = "<h z=\"$Z_INDEX$\"><h z=\"$Z_INDEX$\">";
    g.m_afterLayoutHtml = "<f z=\"$Z_INDEX$\">";
    wxString noFolder;
    const wxString html = g.GetHTML(nullptr, page.list, noFolder);
    EXPECT_TRUE(html.EndsWith("<body>\r\n<h z=\"0\"><h z=\"1\"><o z=\"2\">\r\n<f z=\"3\"></body>\r\n</html>")) << html;
}

// The border comes off the size only: 100 - 2 * 2 = 96 and 50 - 2 * 2 = 46, while left and top
// stay at 40 and 20.
TEST(PageLayout, ObjectRectangleLosesTwiceTheBorder)
{
    PageTestObjects page;
    CPageTestObject* object = page.Add("", wxRect(40, 20, 100, 50), "n");
    object->BorderWidth = 2;
    CHtmlGenerator::ResetZIndex();
    CHtmlGenerator g;
    wxString noFolder;
    const wxString html = g.GetHTML(nullptr, page.list, noFolder);
    EXPECT_NE(html.Find("left:40px;top:20px;width:96px;height:46px;"), wxNOT_FOUND) << html;
}

// A form member's wrapper loses its border on both sides, as every object's
// does: 80 x 20 with a border of 2 in a form with a border of 2 is 76 x 16,
// placed inside the form's border.
TEST(PageLayout, FormMemberRectangleLosesTwiceItsBorder)
{
    PageTestObjects page;
    auto* form = new CWebForm(wxRect(100, 50, 200, 100));
    form->Name = "form1";
    form->BorderWidth = 2;
    form->ObjectID = 1;
    page.list.push_back(form);
    CPageTestObject* member = page.Add("<input>", wxRect(110, 70, 80, 20), "Editbox1");
    member->ObjectID = 2;
    member->ContainerID = 1;
    member->BorderWidth = 2;
    form->MemberIds.Add(2);
    CHtmlGenerator::ResetZIndex();
    CHtmlGenerator g;
    wxString noFolder;
    const wxString html = g.GetHTML(nullptr, page.list, noFolder);
    // Left is 110 - 100 - 2 = 8 and top is 70 - 50 - 2 = 18, the 2 being the form's border.
    EXPECT_NE(html.Find("<div id=\"zv_Editbox1\" style=\"margin:0;padding:0;position:absolute;left:8px;top:18px;"
                        "width:76px;height:16px;"),
              wxNOT_FOUND)
        << html;
    // Equal first and last positions mean that the wrapper occurs once. A missing name would make
    // them equal too, which the check above rules out.
    EXPECT_EQ(html.Find("zv_Editbox1"), html.rfind("zv_Editbox1"));
}
