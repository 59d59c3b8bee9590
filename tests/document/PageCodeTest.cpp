/*
 * Checks what a page computes from its object list: the size that encloses the objects and the
 * HTML snippets gathered for one placement. The HTML tests fill a document with snippet objects
 * and embedded pages, then ask one page for its text, so that master pages are reached through
 * their smartlink references. The last test also compares the time for a chain of master pages
 * with that for a chain twice as deep.
 */
#include "PageTestSupport.h"
#include "support/TestSupport.h"

#include "document/ZelvanDoc.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/text/WebHtml.h"

#include "support/GrowthCheck.h"

#include <climits>

namespace
{
TEST(PageCode, CalculatePageSize)
{
    struct Case
    {
        std::vector<wxRect> Rects;
        wxSize Expected;
    };
    // The expected width is the smallest left edge plus the largest right edge, the height is the
    // largest bottom edge, and neither falls below 10. Edges are x + width - 1: the rectangle at
    // 50, 20 sized 100 by 30 gives 50 + 149 = 199 and 20 + 29 = 49.
    const std::vector<Case> cases = {
        {{}, wxSize(10, 10)},
        {{wxRect(50, 20, 100, 30)}, wxSize(199, 49)},
        {{wxRect(0, 0, 5, 5), wxRect(1, 1, 4, 4)}, wxSize(10, 10)},
        {{wxRect(30, 0, 10, 10), wxRect(10, 100, 500, 200)}, wxSize(10 + 509, 299)},
        // Far objects: the size saturates instead of wrapping.
        {{wxRect(INT_MAX - 5, 0, 100, 100)}, wxSize(INT_MAX, 99)},
        {{wxRect(0, INT_MAX - 1, 10, 10)}, wxSize(10, INT_MAX)},
        // The sum is taken whole before it saturates.
        {{wxRect(INT_MIN, 0, 10, 10), wxRect(INT_MAX, 0, INT_MAX, 10)}, wxSize(INT_MAX - 2, 10)},
    };
    for (const Case& c : cases)
    {
        CZelvanPage page;
        for (const wxRect& rect : c.Rects)
            page.Objects.push_back(new CZelvanObject(rect));
        // The last case adds INT_MIN to a right edge of 2 * INT_MAX - 1, which makes INT_MAX - 2.
        // Capping the edge at INT_MAX before adding would leave -1 instead.
        EXPECT_EQ(page.CalculatePageSize(), c.Expected) << c.Rects.size();
    }
}

TEST(PageCode, GetPageHtmlJoinsSnippetsInListOrder)
{
    CZelvanDoc doc;
    wxString masterName = "master", pageName = "index";
    CZelvanPageItem* master = doc.FindPageID(doc.AddPage(masterName, -1));
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(pageName, -1));
    auto snippet = [&](CZelvanPageItem* on, int type, const wxString& text) {
        CWebHtml* html = new CWebHtml(wxRect(0, 0, 10, 10));
        html->Type = type;
        html->HTML = text;
        doc.Add(on, html);
    };
    snippet(master, CZelvanPage::PlacementHead, "<m-head>");
    snippet(master, CZelvanPage::PlacementEndOfPage, "<m-end>");
    snippet(item, CZelvanPage::PlacementHead, "<one>");
    CWebEmbeddedPage* embedded = new CWebEmbeddedPage(wxRect(0, 0, 10, 10));
    embedded->PageReference = wxString::Format("smartlink://page%05d", master->PageID);
    doc.Add(item, embedded);
    snippet(item, CZelvanPage::PlacementHead, "<two>");
    snippet(item, CZelvanPage::PlacementAtObject, "<here>");
    snippet(item, CZelvanPage::PlacementAtObjectInBox, "<box>");

    // The master's snippet stands where the embedded object stands in the list, between <one> and
    // <two>. The texts <here> and <box> have other placements and must appear in none of these
    // results.
    const std::vector<std::pair<int, wxString>> cases = {
        {CZelvanPage::PlacementHead, "<one><m-head><two>"},
        {CZelvanPage::PlacementEndOfPage, "<m-end>"},
        {CZelvanPage::PlacementStartOfPage, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item->Page.GetPageHtml(c.first), c.second) << c.first;

    // A master page embedding itself does not loop.
    CWebEmbeddedPage* loop = new CWebEmbeddedPage(wxRect(0, 0, 10, 10));
    loop->PageReference = wxString::Format("smartlink://page%05d", master->PageID);
    doc.Add(master, loop);
    EXPECT_EQ(master->Page.GetPageHtml(CZelvanPage::PlacementHead), "<m-head>");
}

// Master pages each shown twice by the page above them: gathering a page's
// snippets goes through the one bounded walk of master pages, so that
// twice the depth costs about the same (the pages past the walk's bounds
// are left out), where a walk of every path doubles with every level.
TEST(PageCode, GetPageHtmlOfMasterPagesShownTwiceAtEveryLevelIsBounded)
{
    struct Chain
    {
        // Every page gets its own snippet before the two objects that show the next level, hence
        // the start <l0><l1><l2>. Walking every path at depth 16 would visit 2^17 - 1 = 131071
        // pages.
        explicit Chain(int depth)
        {
            std::vector<CZelvanPageItem*> items;
            for (int level = 0; level <= depth; ++level)
            {
                wxString name = wxString::Format("level%d", level);
                items.push_back(doc.FindPageID(doc.AddPage(name, -1)));
                auto* html = new CWebHtml(wxRect(0, 0, 10, 10));
                html->Type = CZelvanPage::PlacementHead;
                html->HTML = wxString::Format("<l%d>", level);
                doc.Add(items.back(), html);
            }
            // Linking waits until all pages exist, because a reference needs the id of the page
            // one level down.
            for (int level = 0; level < depth; ++level)
                for (int copy = 0; copy < 2; ++copy)
                {
                    auto* shown = new CWebEmbeddedPage(wxRect(0, 0, 10, 10));
                    shown->PageReference = wxString::Format("smartlink://page%05d", items[level + 1]->PageID);
                    doc.Add(items[level], shown);
                }
            top = items.front();
        }
        CZelvanDoc doc;
        CZelvanPageItem* top = nullptr;
    };
    Chain shallow(8), deep(16);
    wxLogNull quiet;
    const wxString html = deep.top->Page.GetPageHtml(CZelvanPage::PlacementHead);
    EXPECT_TRUE(html.StartsWith("<l0><l1><l2>")) << html.Left(40);
    EXPECT_LE(html.length(), 200u * 8) << "at most the walk's count of pages per master page object";
    const GrowthTimes times = MeasureGrowth([&](bool twice) {
        Chain& chain = twice ? deep : shallow;
        return ThreadSecondsOf([&] {
            for (int placement = CZelvanPage::PlacementStartOfPage; placement <= CZelvanPage::PlacementEndOfPage; ++placement)
                chain.top->Page.GetPageHtml(placement);
        });
    }, 3);
    EXPECT_LINEAR_GROWTH(times);
}
} // namespace
