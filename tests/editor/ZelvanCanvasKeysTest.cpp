// Keys on the canvas, sent as the toolkit's key events: nudging and
// resizing with and without the grid, walking the objects, deleting and
// leaving the special modes.

#include "editor/CanvasEditSite.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

// Each row runs on a site of its own, so position, undo count and modified flag start from the
// same state for every key. A plain arrow moves the selected object, one with the command key
// changes its width or height.
TEST(ZelvanCanvasKeys, ArrowsNudgeAndResizeWithAndWithoutTheGrid)
{
    REQUIRE_DISPLAY();
    struct Row
    {
        bool snap;
        wxRect start;
        int key;
        bool command;
        wxRect expected;
    };
    // Without the grid a key is worth one pixel, and at 0 a move left or up stops. With the grid
    // the axis the key does not move is snapped as well, down to the line at or before it: {13,
    // 17} and Right end at {20, 10}. In the last row only the position goes to the grid, x from 13
    // to 20, while the width still grows by a single pixel, from 40 to 41.
    const Row rows[] = {
        {false, {10, 10, 40, 30}, WXK_RIGHT, false, {11, 10, 40, 30}},
        {false, {10, 10, 40, 30}, WXK_NUMPAD_LEFT, false, {9, 10, 40, 30}},
        {false, {10, 10, 40, 30}, WXK_NUMPAD_UP, false, {10, 9, 40, 30}},
        {false, {10, 10, 40, 30}, WXK_NUMPAD_DOWN, false, {10, 11, 40, 30}},
        {false, {10, 10, 100, 30}, WXK_RIGHT, true, {10, 10, 101, 30}},
        {false, {10, 10, 100, 30}, WXK_NUMPAD_RIGHT, true, {10, 10, 101, 30}},
        {false, {10, 10, 100, 30}, WXK_UP, true, {10, 10, 100, 29}},
        {false, {0, 0, 40, 30}, WXK_LEFT, false, {0, 0, 40, 30}},
        {false, {0, 0, 40, 30}, WXK_UP, false, {0, 0, 40, 30}},
        // Grid of 10: right to the next line, left to the one at or before.
        {true, {10, 20, 40, 30}, WXK_RIGHT, false, {20, 20, 40, 30}},
        {true, {13, 20, 40, 30}, WXK_RIGHT, false, {20, 20, 40, 30}},
        {true, {19, 20, 40, 30}, WXK_RIGHT, false, {30, 20, 40, 30}},
        {true, {20, 20, 40, 30}, WXK_LEFT, false, {10, 20, 40, 30}},
        {true, {13, 20, 40, 30}, WXK_LEFT, false, {10, 20, 40, 30}},
        {true, {0, 20, 40, 30}, WXK_LEFT, false, {0, 20, 40, 30}},
        {true, {13, 17, 40, 30}, WXK_RIGHT, false, {20, 10, 40, 30}},
        {true, {20, 20, 40, 30}, WXK_DOWN, false, {20, 30, 40, 30}},
        {true, {20, 27, 40, 30}, WXK_UP, false, {20, 20, 40, 30}},
        // Resizing snaps the position too.
        {true, {13, 20, 40, 30}, WXK_RIGHT, true, {20, 20, 41, 30}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "snap " << row.snap << " at " << row.start.x << "," << row.start.y
                                        << " key " << row.key << " command " << row.command);
        CanvasEditSite s;
        EditorAidsGuard aids;
        aids->SnapToGrid = row.snap;
        aids->HorzSpace = 10;
        aids->VertSpace = 10;
        s.objects[0]->Rect = row.start;
        // The start rectangle must be in place before the baseline, which leaves one entry in the
        // undo list. What is counted and flagged further down then comes from the key alone.
        s.Baseline();
        s.Select({s.objects[0]});
        // Key returns whether the event was passed on, so false means the canvas used it up.
        EXPECT_FALSE(s.Key(row.key, row.command)) << "arrows are consumed";
        EXPECT_EQ(s.objects[0]->Rect, row.expected);
        EXPECT_EQ(s.objects[1]->Rect, wxRect(100, 50, 30, 30)) << "not selected";
        // A key that left the object where it was has nothing new to save.
        EXPECT_EQ(s.site.doc.IsModified(), row.expected != row.start);
        // One entry from the baseline and one from the key. This holds for the rows stopped at the
        // edge too: {0, 0} with Left takes a step although the page is not modified.
        EXPECT_EQ(s.site.Page().UndoList.size(), 2u);
    }
}

// The selection moves as a block. The object at x = 0 stops Left for both, so the one at x = 20
// does not slide to 19 and the distance between them is kept. Up is free, as the smallest y is 5.
TEST(ZelvanCanvasKeys, TheEdgeHoldsTheWholeSelection)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    s.objects[0]->Rect = wxRect(0, 5, 40, 30);
    s.objects[1]->Rect = wxRect(20, 30, 40, 30);
    s.Baseline();
    s.Select({s.objects[0], s.objects[1]});
    s.Key(WXK_LEFT);
    EXPECT_EQ(s.objects[0]->Rect.GetPosition(), wxPoint(0, 5));
    EXPECT_EQ(s.objects[1]->Rect.GetPosition(), wxPoint(20, 30));
    s.Key(WXK_UP);
    EXPECT_EQ(s.objects[0]->Rect.GetPosition(), wxPoint(0, 4));
    EXPECT_EQ(s.objects[1]->Rect.GetPosition(), wxPoint(20, 29));
    // The baseline, the blocked Left and the Up that moved.
    EXPECT_EQ(s.site.Page().UndoList.size(), 3u) << "each key is one step";
}

// The cases share one site and its undo list grows through them, so the later ones count from a
// number taken on the way.
TEST(ZelvanCanvasKeys, GroupedLockedAndNothingSelected)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    s.objects[0]->GroupID = 3;
    s.objects[2]->Locked = true;
    s.Baseline();

    // Grouped objects keep their size.
    s.Select({s.objects[0], s.objects[1]});
    // Only objects[0] is in a group, so the same key shows both outcomes: its height stays 30
    // while that of objects[1] goes to 31.
    s.Key(WXK_DOWN, true);
    EXPECT_EQ(s.objects[0]->Rect, wxRect(10, 10, 40, 30));
    EXPECT_EQ(s.objects[1]->Rect, wxRect(100, 50, 30, 31));
    // ...but move with the others.
    s.Key(WXK_DOWN);
    EXPECT_EQ(s.objects[0]->Rect, wxRect(10, 11, 40, 30));

    // A locked object stays, yet the key is a step; the site has nothing new
    // to save.
    s.Select({s.objects[2]});
    // The keys above have modified the document. Without clearing the flag here the check after
    // the locked object's key could not tell whose change it sees.
    s.site.doc.Modify(false);
    const size_t steps = s.site.Page().UndoList.size();
    s.Key(WXK_RIGHT);
    EXPECT_EQ(s.objects[2]->Rect, wxRect(200, 120, 50, 20));
    EXPECT_FALSE(s.site.doc.IsModified());
    EXPECT_EQ(s.site.Page().UndoList.size(), steps + 1);

    // An arrow with an empty selection behaves like one on a locked object: a step is taken,
    // nothing is modified.
    s.Select({});
    s.site.doc.Modify(false);
    s.Key(WXK_LEFT);
    EXPECT_FALSE(s.site.doc.IsModified());
    EXPECT_EQ(s.site.Page().UndoList.size(), steps + 2);
}

// Tab steps one place down in the page order and Shift+Tab one place up, each wrapping at its end.
// With nothing selected both land on object 0.
TEST(ZelvanCanvasKeys, TabWalksThePageOrderAndWraps)
{
    REQUIRE_DISPLAY();
    struct Row
    {
        int selected; // -1 for none
        bool shift;
        int expected;
    };
    // Page order: 0 at the back, 2 in front. Tab goes towards the back.
    const Row rows[] = {{-1, false, 0}, {-1, true, 0}, {2, false, 1}, {1, false, 0}, {0, false, 2},
                        {0, true, 1},   {1, true, 2},  {2, true, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.selected << " shift " << row.shift);
        CanvasEditSite s;
        s.Baseline();
        // The walk starts from the object selected first. With 0 and 1 selected, Tab wraps to 2;
        // starting from 1 it would have gone to 0.
        if (row.selected >= 0)
            s.Select({s.objects[static_cast<size_t>(row.selected)], s.objects[1]});
        EXPECT_FALSE(s.Key(WXK_TAB, false, row.shift));
        // The whole selection is compared, so the second object selected before must be gone from
        // it.
        EXPECT_EQ(s.Selection(), std::vector<CZelvanObject*>{s.objects[static_cast<size_t>(row.expected)]});
        EXPECT_FALSE(s.site.doc.IsModified());
        // Walking changes the selection, not the page: there is just the baseline entry.
        EXPECT_EQ(s.site.Page().UndoList.size(), 1u);
    }

    // On a page without objects Tab is still consumed and selects nothing.
    CanvasEditSite empty;
    for (CZelvanObject* object : empty.objects)
        empty.site.doc.Remove(empty.site.item, object);
    EXPECT_FALSE(empty.Key(WXK_TAB));
    EXPECT_TRUE(empty.Selection().empty());
}

TEST(ZelvanCanvasKeys, DeleteKeysRemoveTheUnlockedSelection)
{
    REQUIRE_DISPLAY();
    for (int key : {WXK_DELETE, WXK_NUMPAD_DELETE, WXK_BACK})
    {
        SCOPED_TRACE(key);
        CanvasEditSite s;
        s.objects[2]->Locked = true;
        s.Baseline();
        s.Select({s.objects[0], s.objects[2]});
        EXPECT_FALSE(s.Key(key));
        // The locked object stays on the page, and the two that are left keep their order.
        EXPECT_EQ(std::vector<CZelvanObject*>(s.site.Page().Objects.begin(), s.site.Page().Objects.end()),
                  (std::vector<CZelvanObject*>{s.objects[1], s.objects[2]}));
        // The locked object is dropped from the selection even though it was not deleted.
        EXPECT_TRUE(s.Selection().empty());
        EXPECT_TRUE(s.site.doc.IsModified());
        EXPECT_EQ(s.site.Page().UndoList.size(), 2u);
    }
}

// True from Key means the event goes on to others. Enter and Escape do their work on the modes and
// are passed on all the same.
TEST(ZelvanCanvasKeys, ReturnEscapeAndOtherKeysArePassedOn)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    s.Baseline();
    // The page's bytes are kept for the end, where they show a change even if neither the modified
    // flag nor the undo list reports it.
    const PageBytes before = s.Bytes();
    s.Select({s.objects[1]});

    EXPECT_TRUE(s.Key(WXK_RETURN));
    EXPECT_TRUE(s.Key('A'));
    EXPECT_TRUE(s.Key(WXK_F5));
    s.site.canvas->m_bCropMode = true;
    EXPECT_TRUE(s.Key(WXK_NUMPAD_ENTER));
    EXPECT_FALSE(s.site.canvas->m_bCropMode);

    // All the modes are on at once, so a single Escape has to leave every one of them and bring
    // the tool back to 16000 too.
    s.site.canvas->m_bCropMode = true;
    s.site.canvas->m_bTabOrderMode = true;
    s.site.canvas->m_bEditPointsMode = true;
    CBaseTool::g_toolType = 16003;
    EXPECT_TRUE(s.Key(WXK_ESCAPE));
    EXPECT_FALSE(s.site.canvas->m_bCropMode);
    EXPECT_FALSE(s.site.canvas->m_bTabOrderMode);
    EXPECT_FALSE(s.site.canvas->m_bEditPointsMode);
    EXPECT_EQ(CBaseTool::g_toolType, 16000);

    EXPECT_EQ(s.Bytes(), before);
    EXPECT_FALSE(s.site.doc.IsModified());
    EXPECT_EQ(s.site.Page().UndoList.size(), 1u);
}

TEST(ZelvanCanvasKeys, HeldKeysNeverPushPastTheTopLeft)
{
    REQUIRE_DISPLAY();
    // A long run of keys in every direction, with the grid on and off: no
    // object ever ends left of or above the page.
    for (bool snap : {false, true})
    {
        CanvasEditSite s;
        EditorAidsGuard aids;
        aids->SnapToGrid = snap;
        // The spacings differ and the start at (3, 2) lies on no line of either, so a mix-up of
        // the axes or an unsnapped start is covered as well.
        aids->HorzSpace = 7;
        aids->VertSpace = 4;
        s.objects[0]->Rect = wxRect(3, 2, 40, 30);
        s.Baseline();
        s.Select({s.objects[0], s.objects[1], s.objects[2]});
        // Each round has two more Left than Right and two more Up than Down. The block therefore
        // reaches the corner early and is pushed against it for the rest of the 40 rounds.
        const int keys[] = {WXK_LEFT, WXK_UP, WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN, WXK_LEFT, WXK_UP};
        for (int round = 0; round < 40; ++round)
            for (int key : keys)
            {
                s.Key(key);
                for (CZelvanObject* object : s.objects)
                {
                    // A fatal check, so the test ends at the first key that goes wrong and does
                    // not repeat the message for those after it.
                    ASSERT_GE(object->Rect.x, 0) << "snap " << snap;
                    ASSERT_GE(object->Rect.y, 0) << "snap " << snap;
                }
            }
    }
}

TEST(ZelvanCanvasKeys, NudgingIntoOrOutOfAFormChangesItsMembers)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    auto* form = s.site.Add(new CWebForm(wxRect(100, 100, 200, 200)));
    // The form at the back, behind the objects.
    auto& order = s.site.Page().Objects;
    // order refers to the page's own list, whose first entry is the backmost object. Taking the
    // form out before putting it in front of the others keeps it in the list once.
    order.erase(std::find(order.begin(), order.end(), form));
    order.insert(order.begin(), form);
    // One pixel across the inner edge of the drop area: not yet inside.
    s.objects[0]->Rect = wxRect(99 + std::max(0, form->GetBorderWidth()), 150, 20, 20);
    s.Baseline();
    s.Select({s.objects[0]});
    // With a border of 1 the object goes from x = 100 to 101, where the inside of the form begins.
    // Its y of 150 is well within the form, so x alone decides.
    s.Key(WXK_RIGHT);
    // Membership is kept on both sides, as the container's id in the object and the object's id in
    // the form. Both must change together.
    EXPECT_EQ(s.objects[0]->ContainerID, form->ObjectID);
    EXPECT_NE(form->MemberIds.Index(s.objects[0]->ObjectID), wxNOT_FOUND);
    s.Key(WXK_LEFT);
    // One pixel back is enough to leave, and -1 stands for no container.
    EXPECT_EQ(s.objects[0]->ContainerID, -1);
    EXPECT_EQ(form->MemberIds.Index(s.objects[0]->ObjectID), wxNOT_FOUND);
}
