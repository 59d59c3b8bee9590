// Ruler guide commands of the canvas and the hit test, lookup and removal
// the select tool uses.

#include "editor/EditorTestSite.h"

#include "document/GuideLine.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Goes through the canvas's event handler, so the binding of the id is tested along with the
// command's effect.
bool GuideCommand(CZelvanCanvas* canvas, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(canvas);
    return canvas->GetEventHandler()->ProcessEvent(event);
}

// Copies the guides, so a whole list can be compared at once, order included.
std::vector<CGuideLine> GuidesOf(const CZelvanPage& page)
{
    return std::vector<CGuideLine>(page.Guides.begin(), page.Guides.end());
}
} // namespace

TEST(ZelvanCanvasGuides, AddCommandsAppendGuidesAt100WithOneSnapshotEach)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    // Gives the page a first snapshot before the count is taken, so the difference below comes
    // from the three commands alone.
    site.Page().CheckPoint();
    const size_t snapshots = site.Page().UndoList.size();
    // Cleared so that only the commands can set it again.
    site.doc.Modify(false);

    ASSERT_TRUE(GuideCommand(site.canvas, 12115));
    // Repeated on purpose: a second guide at the same position is kept, not merged with the first.
    ASSERT_TRUE(GuideCommand(site.canvas, 12115));
    ASSERT_TRUE(GuideCommand(site.canvas, 12116));
    EXPECT_EQ(GuidesOf(site.Page()),
              (std::vector<CGuideLine>{CGuideLine(true, 100), CGuideLine(true, 100), CGuideLine(false, 100)}));
    EXPECT_EQ(site.Page().UndoList.size(), snapshots + 3);
    EXPECT_TRUE(site.doc.IsModified()) << "guides are saved with the page";
}

TEST(ZelvanCanvasGuides, ClearAllThenUndoBringsEveryGuideBack)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    const std::vector<CGuideLine> guides{CGuideLine(true, 120, true), CGuideLine(false, 33, false),
                                         CGuideLine(false, 640, true)};
    for (const CGuideLine& guide : guides)
        site.Page().Guides.Add(guide);
    // Guides added straight to the page leave no snapshot of their own here, so one is taken with
    // all three in place. Without it, undo would have no state holding them to return to.
    site.Page().CheckPoint();

    ASSERT_TRUE(GuideCommand(site.canvas, 12118));
    EXPECT_TRUE(site.Page().Guides.IsEmpty()) << "locked ones too";
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    site.canvas->OnUndo(undo);
    EXPECT_EQ(GuidesOf(site.Page()), guides);
}

TEST(ZelvanCanvasGuides, CommandsWithoutAPageDoNothing)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    // Only the view loses its page. The site's item still holds it, so its guide list can be
    // checked afterwards.
    site.view->m_pPageItem = nullptr;
    for (int id : {12115, 12116, 12118})
        GuideCommand(site.canvas, id);
    EXPECT_TRUE(site.item->Page.Guides.IsEmpty());
    EXPECT_EQ(site.canvas->GuidelineHitTest(wxPoint(100, 100)), -1);
    EXPECT_EQ(site.canvas->GetGuideLineInfo(0), nullptr);
    // Has no result to check; it only has to return without touching a page.
    site.canvas->RemoveGuideLine(0);
}

TEST(ZelvanCanvasGuides, HitTestFindsTheFirstGuideWithinOnePixel)
{
    REQUIRE_DISPLAY();
    EditorAidsGuard aids;
    aids->ShowRulerGuides = true;
    EditorTestSite site;
    site.Page().Guides.Add(CGuideLine(true, 100));
    site.Page().Guides.Add(CGuideLine(true, 101, true));
    site.Page().Guides.Add(CGuideLine(false, 100));
    // The largest int: adding the one pixel of tolerance to this position would overflow.
    site.Page().Guides.Add(CGuideLine(true, 2147483647));
    struct Case
    {
        wxPoint point;
        int expected;
    };
    // Expected values are indexes in the order of adding, or -1 for no hit. A true guide is
    // compared with y, a false one with x. For y 102 the first guide is 2 away and the second 1,
    // giving 1; for y 103 the second is 2 away as well, giving -1.
    const Case cases[] = {
        {{5, 99}, 0},    // one pixel above the first
        {{5, 100}, 0},   // on both, the first wins
        {{5, 102}, 1},   // only the locked one at 101
        {{5, 103}, -1},
        {{100, 300}, 2}, // the vertical guide, whatever the y
        {{101, 300}, 2},
        {{98, 300}, -1},
        {{5, 2147483647}, 3}, // at the edge of the int range, no overflow
        {{5, -2147483647 - 1}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(site.canvas->GuidelineHitTest(c.point), c.expected) << c.point.x << "," << c.point.y;

    aids->ShowRulerGuides = false;
    EXPECT_EQ(site.canvas->GuidelineHitTest(wxPoint(5, 100)), -1) << "hidden guides are not hit";
}

TEST(ZelvanCanvasGuides, LookupGivesTheGuideItselfAndRemovalClosesTheGap)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    site.Page().Guides.Add(CGuideLine(true, 10));
    site.Page().Guides.Add(CGuideLine(false, 20));
    site.Page().Guides.Add(CGuideLine(true, 30));

    // Points into the page's list, so it is used only before the removals below.
    CGuideLine* second = site.canvas->GetGuideLineInfo(1);
    ASSERT_NE(second, nullptr);
    second->Position = 25; // the guide itself, not a copy
    EXPECT_EQ(site.Page().Guides[1].Position, 25);
    // One below the range, the count itself and a value far beyond it.
    for (int index : {-1, 3, 1000})
        EXPECT_EQ(site.canvas->GetGuideLineInfo(index), nullptr) << index;

    for (int index : {3, -1, 99})
        site.canvas->RemoveGuideLine(index);
    // Removing at an index out of range leaves all three guides in place.
    EXPECT_EQ(site.Page().Guides.GetCount(), 3u);
    // The guides behind the removed one move down: 25 goes from index 1 to 0 and 30 from 2 to 1,
    // so an index kept from before a removal may name another guide.
    site.canvas->RemoveGuideLine(0);
    EXPECT_EQ(GuidesOf(site.Page()), (std::vector<CGuideLine>{CGuideLine(false, 25), CGuideLine(true, 30)}));
}
