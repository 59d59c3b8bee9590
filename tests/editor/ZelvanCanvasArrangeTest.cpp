// Arrangement commands of the canvas: alignment, even spacing, centring,
// stacking order (with form member order), locking, grouping and the
// commands for one object of a given kind.

#include "editor/CanvasEditSite.h"

#include "objects/containers/WebLayer.h"
#include "objects/forms/WebForm.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/images/ImageTestSupport.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/dcmemory.h>

#include <gtest/gtest.h>

namespace
{
// Moves the site's three objects to the given rectangles, then takes the
// first snapshot.
void ArrangePlace(CanvasEditSite& s, std::vector<wxRect> rects)
{
    // A shorter list leaves the remaining objects where they are; a list longer than the site's
    // objects would index past the end.
    for (size_t i = 0; i < rects.size(); ++i)
        s.objects[i]->Rect = rects[i];
    s.Baseline();
}

// The update handler of the command: the canvas's own table, or for the
// alignment commands (which only the main window forwards) the handler.
bool ArrangeEnabled(CanvasEditSite& s, int id)
{
    // The event starts out disabled, so a command that no handler answers is reported as not
    // available.
    wxUpdateUIEvent event(id);
    event.SetEventObject(s.site.canvas);
    // 12009 and 12010 lie inside the alignment range but go through the canvas's event table like
    // the other commands.
    if (id >= 12000 && id <= 12012 && id != 12009 && id != 12010)
        s.site.canvas->OnUpdateAlign(event);
    else
        s.site.canvas->GetEventHandler()->ProcessEvent(event);
    return event.GetEnabled();
}
} // namespace

TEST(ZelvanCanvasArrange, AlignMovesEveryOtherObjectToTheLastSelected)
{
    REQUIRE_DISPLAY();
    struct Row
    {
        unsigned id;
        wxRect object, reference, expected;
    };
    const wxRect x(10, 20, 40, 30);
    const wxRect r(100, 60, 30, 11);
    // Traced for x and r: right edges give 100 + 30 - 40 = 90 (12001), bottom edges 60 + 11 - 30 =
    // 41 (12003). Centres give 60 + 5 - 15 = 50 down (12007) and 100 + 15 - 20 = 95 across
    // (12008). 12004 to 12006 copy the width, the height or both and leave the position alone.
    const Row rows[] = {
        {12000, x, r, {100, 20, 40, 30}},
        {12001, x, r, {90, 20, 40, 30}},
        {12002, x, r, {10, 60, 40, 30}},
        {12003, x, r, {10, 41, 40, 30}},
        {12004, x, r, {10, 20, 30, 30}},
        {12005, x, r, {10, 20, 40, 11}},
        {12006, x, r, {10, 20, 30, 11}},
        {12007, x, r, {10, 50, 40, 30}},
        {12008, x, r, {95, 20, 40, 30}},
        // Each half is taken on its own: 10 + 5 - 2.
        {12007, {0, 40, 20, 4}, {50, 10, 20, 11}, {0, 13, 20, 4}},
        // A reversed rectangle is rebuilt from its corners (60 and 19)
        // before it is aligned.
        {12000, {60, 20, -40, 30}, r, {100, 20, 42, 30}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.id << " " << row.object.x << "," << row.object.width);
        // A fresh site for each row keeps the undo count at the baseline plus this one command.
        CanvasEditSite s;
        ArrangePlace(s, {row.object, row.reference});
        // The last object in the list is the reference, so the order matters here.
        s.Select({s.objects[0], s.objects[1]});
        // The availability is asked for 12000 in each row, while the command itself runs with the
        // row's id.
        ASSERT_TRUE(ArrangeEnabled(s, 12000));
        s.site.canvas->OnAlign(row.id);
        EXPECT_EQ(s.objects[0]->Rect, row.expected);
        EXPECT_EQ(s.objects[1]->Rect, row.reference);
        EXPECT_TRUE(s.site.doc.IsModified());
        EXPECT_EQ(s.site.Page().UndoList.size(), 2u);
    }
}

TEST(ZelvanCanvasArrange, AlignWithThreeUsesTheLastAndNeedsTwo)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    ArrangePlace(s, {{10, 10, 40, 30}, {100, 50, 30, 30}, {200, 120, 50, 20}});
    s.Select({s.objects[2]});
    EXPECT_FALSE(ArrangeEnabled(s, 12000));
    // Calls the command although it is disabled: it must check the selection itself and leave
    // document and undo list alone.
    s.site.canvas->OnAlign(12000);
    EXPECT_EQ(s.site.Page().UndoList.size(), 1u) << "one object: nothing happens";
    EXPECT_FALSE(s.site.doc.IsModified());

    s.Select({s.objects[0], s.objects[1], s.objects[2]});
    s.site.canvas->OnAlign(12000);
    EXPECT_EQ(s.objects[0]->Rect.x, 200);
    EXPECT_EQ(s.objects[1]->Rect.x, 200);
    EXPECT_EQ(s.objects[2]->Rect.x, 200);
    // The reference keeps its own place; only the left edges of the others were brought to 200.
    EXPECT_EQ(s.objects[2]->Rect.y, 120);
}

TEST(ZelvanCanvasArrange, SpaceEvenlyKeepsTheOuterObjects)
{
    REQUIRE_DISPLAY();
    struct Row
    {
        unsigned id;
        std::vector<wxRect> rects;
        std::vector<int> order;
        std::vector<wxRect> expected;
    };
    // The selection order is shuffled in the first two rows, so the result must come from the
    // positions. In the first, the span ends at pixel 109; less the widths of 30 and shared by two
    // gaps, that is 39. In the third, the middle object lands at 0 + 50 - 30 - 1 = 19, overlapping
    // both neighbours.
    const Row rows[] = {
        // (100 + 10 - 1 - 30 - 0) / 2 = 39; 0 + 10 + 39 - 1 = 48.
        {12011, {{0, 5, 10, 10}, {30, 5, 10, 10}, {100, 5, 10, 10}}, {2, 0, 1},
         {{0, 5, 10, 10}, {48, 5, 10, 10}, {100, 5, 10, 10}}},
        {12012, {{5, 0, 10, 10}, {5, 30, 10, 10}, {5, 100, 10, 10}}, {1, 2, 0},
         {{5, 0, 10, 10}, {5, 48, 10, 10}, {5, 100, 10, 10}}},
        // A negative gap is truncated toward zero: (40 + 30 - 1 - 130) / 2 = -30.
        {12011, {{0, 5, 50, 10}, {10, 5, 50, 10}, {40, 5, 30, 10}}, {0, 1, 2},
         {{0, 5, 50, 10}, {19, 5, 50, 10}, {40, 5, 30, 10}}},
    };
    for (const Row& row : rows)
    {
        CanvasEditSite s;
        ArrangePlace(s, row.rects);
        std::vector<CZelvanObject*> chosen;
        for (int index : row.order)
            chosen.push_back(s.objects[static_cast<size_t>(index)]);
        s.Select(chosen);
        s.site.canvas->OnAlignSpace(row.id);
        // Compares by the site's own index, not by the order of selection, so a swap of two
        // objects would show.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(s.objects[i]->Rect, row.expected[i]) << row.id << " object " << i;
        EXPECT_EQ(s.site.Page().UndoList.size(), 2u);
    }

    CanvasEditSite two;
    ArrangePlace(two, {{0, 5, 10, 10}, {30, 5, 10, 10}, {100, 5, 10, 10}});
    two.Select({two.objects[0], two.objects[2]});
    // Two objects are enough to enable the command, but nothing lies between them, so running it
    // must change no byte and take no undo step.
    EXPECT_TRUE(ArrangeEnabled(two, 12011));
    const PageBytes before = two.Bytes();
    two.site.canvas->OnAlignSpace(12011);
    EXPECT_EQ(two.Bytes(), before);
    EXPECT_EQ(two.site.Page().UndoList.size(), 1u);
}

TEST(ZelvanCanvasArrange, CentreInPageCentresTheSelectionsBox)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    ArrangePlace(s, {{10, 100, 40, 50}, {60, 300, 30, 20}, {200, 120, 50, 20}});
    // The expected positions below are worked out from this page size, so a different default page
    // would invalidate them.
    ASSERT_EQ(s.site.Page().PageSize, wxSize(994, 768));
    s.Select({s.objects[0]});
    wxCommandEvent event;
    s.site.canvas->OnAlignVertical(event);
    // Half the page less half the object: 384 - 25 = 359. The x position is untouched.
    EXPECT_EQ(s.objects[0]->Rect, wxRect(10, 359, 40, 50));

    // Puts the object back by hand, so that the next command starts from the layout given above.
    s.objects[0]->Rect = wxRect(10, 100, 40, 50);
    s.Select({s.objects[0], s.objects[1]});
    s.site.canvas->OnAlignVertical(event);
    // The two objects share a box from y = 100 to 320, 220 high, so its top goes to 384 - 110 =
    // 274. The second object stays 200 below the first, at 474.
    EXPECT_EQ(s.objects[0]->Rect.y, 274);
    EXPECT_EQ(s.objects[1]->Rect.y, 474);

    // 497 - 80 / 2 - 10 = 447 across, with the layout kept.
    s.site.canvas->OnAlignHorizontal(event);
    EXPECT_EQ(s.objects[0]->Rect.x, 10 + 447);
    EXPECT_EQ(s.objects[1]->Rect.x, 60 + 447);
    EXPECT_EQ(s.objects[2]->Rect, wxRect(200, 120, 50, 20));
    // The baseline and three centring commands; setting the rectangle by hand takes no step of its
    // own.
    EXPECT_EQ(s.site.Page().UndoList.size(), 4u);
}

TEST(ZelvanCanvasArrange, StackingMovesOnlyTheFirstSelected)
{
    REQUIRE_DISPLAY();
    struct Row
    {
        int id;
        int first;
        std::vector<int> order; // the page's order afterwards, by index
        bool step;
    };
    // The page order runs from back to front. 12198 moves an object to the end of it and 12199 to
    // the start, while 12200 and 12201 move it one place up or down. A single step that is already
    // at its end, such as 12200 on the last object, takes no undo step.
    const Row rows[] = {
        {12198, 0, {1, 2, 0}, true}, {12199, 2, {2, 0, 1}, true}, {12200, 0, {1, 0, 2}, true},
        {12201, 2, {0, 2, 1}, true}, {12200, 2, {0, 1, 2}, false}, {12201, 0, {0, 1, 2}, false},
        // To the front or back where it already is still counts.
        {12198, 2, {0, 1, 2}, true}, {12199, 0, {0, 1, 2}, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.id << " on " << row.first);
        CanvasEditSite s;
        s.Baseline();
        std::vector<CZelvanObject*> chosen{s.objects[static_cast<size_t>(row.first)]};
        // The others are selected as well, but after the first, to show that they are not moved
        // along with it.
        for (CZelvanObject* object : s.objects)
            if (object != chosen.front())
                chosen.push_back(object);
        s.Select(chosen);
        // The command is offered even in the rows where the object cannot go any further.
        ASSERT_TRUE(ArrangeEnabled(s, row.id));
        ASSERT_TRUE(s.Command(row.id));
        std::vector<CZelvanObject*> expected;
        for (int index : row.order)
            expected.push_back(s.objects[static_cast<size_t>(index)]);
        EXPECT_EQ(std::vector<CZelvanObject*>(s.site.Page().Objects.begin(), s.site.Page().Objects.end()), expected);
        // A step that left the order as it was has nothing new to save.
        EXPECT_EQ(s.site.doc.IsModified(), (row.order != std::vector<int>{0, 1, 2}));
        EXPECT_EQ(s.site.Page().UndoList.size(), row.step ? 2u : 1u);
    }
}

TEST(ZelvanCanvasArrange, StackingAFormMemberReordersTheFormToo)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    // Added after the three objects, so the form is the last in the page's order.
    auto* form = s.site.Add(new CWebForm(wxRect(5, 5, 400, 300)));
    for (CZelvanObject* object : s.objects)
    {
        // Membership is recorded on both sides, the container id in the object and the object id
        // in the form, and the two must agree for the member list to be found.
        object->ContainerID = form->ObjectID;
        form->MemberIds.Add(object->ObjectID);
    }
    s.Baseline();
    s.Select({s.objects[2]});
    ASSERT_TRUE(s.Command(12199));
    EXPECT_EQ(s.site.Page().Objects.front(), s.objects[2]);
    EXPECT_EQ(s.site.Page().Objects.back(), form) << "the form keeps its place";
    ASSERT_EQ(form->MemberIds.GetCount(), 3u);
    // The member list follows the page: 0, 1, 2 becomes 2, 0, 1, as does the order of the three
    // objects on the page.
    EXPECT_EQ(form->MemberIds[0], s.objects[2]->ObjectID);
    EXPECT_EQ(form->MemberIds[1], s.objects[0]->ObjectID);

    // A container id that names nothing skips the member list.
    s.objects[0]->ContainerID = 9999;
    s.Select({s.objects[0]});
    ASSERT_TRUE(s.Command(12198));
    EXPECT_EQ(s.site.Page().Objects.back(), s.objects[0]);
    // Had the list been reordered too, this object would have moved to its end and the second
    // entry would now be objects[1].
    EXPECT_EQ(form->MemberIds[1], s.objects[0]->ObjectID);
}

TEST(ZelvanCanvasArrange, LockFollowsTheFirstAndGroupTakesAFreeId)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    // The first selected object is locked and the second is not. The command inverts the state of
    // the first and gives the result to both, so both end up unlocked.
    s.objects[0]->Locked = true;
    // Groups 0 and 1 are taken, which makes 2 the lowest free id for the group command below.
    s.objects[1]->GroupID = 0;
    s.objects[2]->GroupID = 1;
    s.Baseline();
    s.Select({s.objects[0], s.objects[1]});
    wxCommandEvent event;
    s.site.canvas->OnLock(event);
    EXPECT_FALSE(s.objects[0]->Locked);
    EXPECT_FALSE(s.objects[1]->Locked);
    EXPECT_TRUE(s.site.doc.IsModified());

    s.Select({s.objects[0]});
    ASSERT_TRUE(s.Command(12238));
    EXPECT_EQ(s.objects[0]->GroupID, 2);
    EXPECT_TRUE(ArrangeEnabled(s, 12239));
    ASSERT_TRUE(s.Command(12239));
    // -1 stands for no group, and the ungroup command is no longer offered once the object has it.
    EXPECT_EQ(s.objects[0]->GroupID, -1);
    EXPECT_FALSE(ArrangeEnabled(s, 12239));
    // The baseline, then one step each for lock, group and ungroup.
    EXPECT_EQ(s.site.Page().UndoList.size(), 4u);
}

TEST(ZelvanCanvasArrange, OneObjectCommandsNeedTheirKind)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    auto* form = s.site.Add(new CWebForm(wxRect(5, 5, 400, 300)));
    auto* polygon = s.site.Add(new CDrawPolygon(wxRect(300, 300, 60, 60)));
    s.Baseline();

    // A plain object: restore size does nothing and takes no step.
    s.Select({s.objects[0]});
    EXPECT_FALSE(ArrangeEnabled(s, 12215));
    // These update handlers are called directly, so the test covers their answer and not the event
    // table.
    wxUpdateUIEvent tabs(12244);
    s.site.canvas->OnUpdateSetTabOrder(tabs);
    EXPECT_FALSE(tabs.GetEnabled());
    wxUpdateUIEvent points(12263);
    s.site.canvas->OnUpdateArrangeEditPoints(points);
    EXPECT_FALSE(points.GetEnabled());
    // The command is handled although it was reported as disabled, so it has to decline by itself.
    ASSERT_TRUE(s.Command(12215));
    EXPECT_EQ(s.site.Page().UndoList.size(), 1u);
    EXPECT_FALSE(s.site.doc.IsModified());

    s.Select({form});
    wxUpdateUIEvent formTabs(12244);
    s.site.canvas->OnUpdateSetTabOrder(formTabs);
    EXPECT_TRUE(formTabs.GetEnabled());
    // Any value other than 1 would do; it shows that entering the mode restarts the numbering.
    s.site.canvas->m_nNextTabIndex = 7;
    wxCommandEvent command;
    s.site.canvas->OnSetTabOrder(command);
    EXPECT_TRUE(form->TabOrder);
    EXPECT_TRUE(s.site.canvas->m_bTabOrderMode);
    EXPECT_EQ(s.site.canvas->m_nNextTabIndex, 1);
    EXPECT_TRUE(s.Key(WXK_ESCAPE)) << "passed on";
    // Escape ends the mode on the canvas. The layer check further down depends on that, because it
    // expects the mode to be off.
    EXPECT_FALSE(s.site.canvas->m_bTabOrderMode);

    // A layer is a form whose members are arranged on the canvas: neither
    // form-only command is offered, and the tab order command does nothing.
    auto* layer = s.site.Add(new CWebLayer(wxRect(450, 5, 200, 100)));
    s.Select({layer});
    for (int id : {12244, 12264})
    {
        wxUpdateUIEvent layerUpdate(id);
        if (id == 12244)
            s.site.canvas->OnUpdateSetTabOrder(layerUpdate);
        else
            s.site.canvas->OnUpdateObjectArrangeObjects(layerUpdate);
        EXPECT_FALSE(layerUpdate.GetEnabled()) << id;
    }
    s.site.canvas->OnSetTabOrder(command);
    EXPECT_FALSE(layer->TabOrder);
    EXPECT_FALSE(s.site.canvas->m_bTabOrderMode);

    s.Select({polygon});
    wxUpdateUIEvent update(12263);
    s.site.canvas->OnUpdateArrangeEditPoints(update);
    EXPECT_TRUE(update.GetEnabled());
    EXPECT_FALSE(update.GetChecked());
    // The command is a toggle: the first call starts point editing and the second ends it. The
    // polygon's flag and the canvas's flag must change together, and the check mark follows them.
    s.site.canvas->OnArrangeEditPoints(command);
    EXPECT_TRUE(polygon->InPlaceEditing);
    EXPECT_TRUE(s.site.canvas->m_bEditPointsMode);
    s.site.canvas->OnUpdateArrangeEditPoints(update);
    EXPECT_TRUE(update.GetChecked());
    s.site.canvas->OnArrangeEditPoints(command);
    EXPECT_FALSE(polygon->InPlaceEditing);
    EXPECT_FALSE(s.site.canvas->m_bEditPointsMode);
}

TEST(ZelvanCanvasArrange, RestoreOriginalSizeGivesAPictureItsOwnSizeAsOneStep)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder;
    const wxString file = folder.W("photo.png");
    ASSERT_TRUE(WriteTestPicture(file, 64, 48, *wxBLUE));
    CanvasEditSite s;
    auto* image = s.site.Add(new CWebImage(wxRect(30, 40, 200, 20)));
    image->FileName = file;
    {
        // Drawing loads the picture.
        wxBitmap bitmap(300, 300);
        wxMemoryDC dc(bitmap);
        image->Draw(&dc);
    }
    // Sets the rectangle again after the drawing, so the command starts from 200 by 20 whatever
    // Draw did to it.
    image->Rect = wxRect(30, 40, 200, 20);
    s.Baseline();
    const PageBytes before = s.Bytes();

    s.Select({image, s.objects[0]});
    // With a second object selected the command is not offered, even though the picture comes
    // first.
    EXPECT_FALSE(ArrangeEnabled(s, 12215)) << "only one object";
    s.Select({image});
    EXPECT_TRUE(ArrangeEnabled(s, 12215));
    ASSERT_TRUE(s.Command(12215));
    EXPECT_EQ(image->Rect.GetPosition(), wxPoint(30, 40));
    // The size comes from the 64 by 48 file and not from the stretched rectangle, while the top
    // left corner stays in place.
    EXPECT_EQ(image->Rect.GetSize(), wxSize(64, 48)) << "no frame";
    EXPECT_TRUE(s.site.doc.IsModified());
    EXPECT_EQ(s.site.Page().UndoList.size(), 2u);
    s.Undo();
    // One undo must bring back the whole page as it was at the baseline, not just the rectangle.
    EXPECT_EQ(s.Bytes(), before);
}
