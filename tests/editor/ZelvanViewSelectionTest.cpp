// The page view's selection rules, coordinates, guide lookup and page size.

#include "editor/EditorTestSite.h"

#include "document/GuideLine.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebForm.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{
// Drives a page view's selection, coordinate, guide and page size calls on a canvas built by
// EditorTestSite, and compares the results with exact values. Most tests add objects to the site's
// page, call Select or a rubber band, and read m_selection back in order, so both the members and
// their order count. Object rectangles are in page pixels while rubber bands are in window pixels,
// and the two differ once the canvas is scrolled. The selection carries over from one call to the
// next within a test, so the steps depend on the order in which they stand.
std::vector<CZelvanObject*> SelectionOf(const CZelvanView& view)
{
    std::vector<CZelvanObject*> selection;
    for (wxObject* object : view.m_selection)
        selection.push_back(static_cast<CZelvanObject*>(object));
    return selection;
}

// A form with members that belong to it by id.
CWebForm* AddFormWith(EditorTestSite& site, const wxRect& rect, std::initializer_list<CZelvanObject*> members)
{
    // The link is written on both sides, in the form's object list and in the member's
    // ContainerID. It ignores geometry, so a member may lie outside the form's rectangle.
    auto* form = site.Add(new CWebForm(rect));
    for (CZelvanObject* member : members)
    {
        form->AddObject(member->ObjectID);
        member->ContainerID = form->ObjectID;
    }
    return form;
}
} // namespace

TEST(ZelvanViewSelection, OnePlainObjectReplacesOrJoinsTheSelection)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* a = site.Add(new CZelvanObject(wxRect(10, 10, 50, 50)));
    auto* b = site.Add(new CZelvanObject(wxRect(100, 10, 50, 50)));
    auto* hidden = site.Add(new CZelvanObject(wxRect(200, 10, 50, 50)));
    hidden->Visible = false;

    site.view->Select(a, false);
    site.view->Select(b, true);
    site.view->Select(a, true); // once only
    site.view->Select(hidden, true);
    // The repeated a is not added twice and the invisible object is refused, which leaves a and b
    // in the order they were selected.
    EXPECT_EQ(SelectionOf(*site.view), (std::vector<CZelvanObject*>{a, b}));
    site.view->Select(b, false);
    EXPECT_EQ(SelectionOf(*site.view), (std::vector<CZelvanObject*>{b}));
    site.view->Select(nullptr, false);
    EXPECT_TRUE(site.view->m_selection.IsEmpty());

    // Paste locks the selection.
    site.view->m_bLockSelection = true;
    // The selection was emptied just before, so the next check shows that a locked selection takes
    // nothing in; it does not show whether a locked call would clear one.
    site.view->Select(a, false);
    EXPECT_TRUE(site.view->m_selection.IsEmpty());
}

TEST(ZelvanViewSelection, AGroupMemberBringsItsWholeGroupClickedFirst)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* a = site.Add(new CZelvanObject(wxRect(10, 10, 20, 20)));
    auto* other = site.Add(new CZelvanObject(wxRect(40, 10, 20, 20)));
    auto* b = site.Add(new CZelvanObject(wxRect(70, 10, 20, 20)));
    auto* c = site.Add(new CZelvanObject(wxRect(100, 10, 20, 20)));
    // Group 0 is a real group here, while the object between the members keeps its default id and
    // must stay out of the selection.
    for (CZelvanObject* member : {a, b, c})
        member->GroupID = 0;
    site.view->Select(b, false);
    EXPECT_EQ(SelectionOf(*site.view), (std::vector<CZelvanObject*>{b, a, c}));
    EXPECT_FALSE(site.view->IsSelected(other));

    // A live rubber band took one member; adding another brings the rest,
    // each listed once (a drag would otherwise move it twice).
    site.view->Select(nullptr, false);
    // The band spans 5 to 34 both ways, so it covers the first member (10 to 29) and stops short
    // of the next object at 40. The live band takes that one member without its group.
    site.view->SelectWithinRectEx(wxRect(5, 5, 30, 30));
    ASSERT_EQ(SelectionOf(*site.view), (std::vector<CZelvanObject*>{a}));
    site.view->Select(c, true);
    EXPECT_EQ(SelectionOf(*site.view), (std::vector<CZelvanObject*>{a, c, b}));
}

TEST(ZelvanViewSelection, FormsAndTheirMembersExcludeEachOther)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    // Both objects belong to the form by id, but the form covers 10 to 209, so the second one at
    // 400 lies outside it.
    auto* inside = site.Add(new CZelvanObject(wxRect(20, 20, 30, 30)));
    auto* outside = site.Add(new CZelvanObject(wxRect(400, 400, 30, 30)));
    CWebForm* form = AddFormWith(site, wxRect(10, 10, 200, 200), {inside, outside});

    // Selecting a form deselects its members.
    site.view->Select(inside, false);
    site.view->Select(form, true);
    EXPECT_EQ(SelectionOf(*site.view), (std::vector<CZelvanObject*>{form}));

    // A member deselects its form.
    site.view->Select(inside, true);
    EXPECT_EQ(SelectionOf(*site.view), (std::vector<CZelvanObject*>{inside}));

    // A member lying outside its form deselects the form and is not taken.
    site.view->Select(form, false);
    site.view->Select(outside, true);
    EXPECT_TRUE(site.view->m_selection.IsEmpty());
}

TEST(ZelvanViewSelection, TabOrderModeNumbersTheFormsFieldsInTurn)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* first = site.Add(new CWebEditbox(wxRect(20, 20, 80, 20)));
    auto* second = site.Add(new CWebButton(wxRect(20, 50, 80, 20), 0));
    auto* third = site.Add(new CWebEditbox(wxRect(20, 80, 80, 20)));
    auto* plain = site.Add(new CZelvanObject(wxRect(20, 110, 80, 20)));
    CWebForm* form = AddFormWith(site, wxRect(10, 10, 200, 200), {first, second, third, plain});
    // The mode is held in three places, the canvas flag, the next index and the form's own flag,
    // so all three are set by hand here.
    site.canvas->m_bTabOrderMode = true;
    site.canvas->m_nNextTabIndex = 1;
    form->TabOrder = true;

    for (CZelvanObject* field : std::vector<CZelvanObject*>{first, second, third})
        site.view->Select(field, false);
    site.view->Select(plain, false); // takes no tab index
    site.view->Select(form, false);  // ignored
    EXPECT_EQ(first->TabIndex, "1");
    EXPECT_EQ(second->TabIndex, "2");
    EXPECT_EQ(third->TabIndex, "3");
    EXPECT_EQ(plain->TabIndex, "");
    EXPECT_TRUE(site.view->m_selection.IsEmpty()) << "the selection stays";

    // A fourth click starts again at 1, and the field that had 1 loses it.
    site.view->Select(third, false);
    // The form has three fields, so after 3 the count wraps to 1. The third field trades its 3 for
    // 1, and the first is cleared so that no index occurs twice.
    EXPECT_EQ(third->TabIndex, "1");
    EXPECT_EQ(first->TabIndex, "");
    EXPECT_TRUE(site.canvas->m_bTabOrderMode);

    // An object outside any form ends the mode and is selected.
    auto* loose = site.Add(new CZelvanObject(wxRect(300, 20, 20, 20)));
    site.view->Select(loose, false);
    EXPECT_FALSE(site.canvas->m_bTabOrderMode);
    EXPECT_FALSE(form->TabOrder);
    EXPECT_EQ(SelectionOf(*site.view), (std::vector<CZelvanObject*>{loose}));
}

TEST(ZelvanViewSelection, RubberBandOnReleaseWithAndWithoutEnclosedForms)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    site.canvas->Scroll(0, 5); // 100 pixels down
    ASSERT_EQ(site.canvas->GetScrollPosition(), wxPoint(0, 100));
    auto* member = site.Add(new CZelvanObject(wxRect(30, 130, 20, 20)));
    CWebForm* form = AddFormWith(site, wxRect(20, 120, 100, 100), {member});
    auto* far = site.Add(new CZelvanObject(wxRect(400, 400, 20, 20)));

    // Window (15, 15) is page (15, 115): the band covers the form wholly.
    site.view->SelectWithinRect(wxRect(15, 15, 150, 150), true);
    // In page pixels the band runs from 15 to 164 across and from 115 to 264 down. It encloses the
    // form and its member alike, yet the form alone is selected.
    EXPECT_EQ(SelectionOf(*site.view), (std::vector<CZelvanObject*>{form}));

    // Without the flag the object under the band's origin is left out
    // (a form there would stay).
    auto* under = site.Add(new CZelvanObject(wxRect(300, 300, 40, 40)));
    auto* beside = site.Add(new CZelvanObject(wxRect(360, 300, 40, 40)));
    site.view->Select(nullptr, false);
    // With the scroll of 100 the band starts at page (310, 310) and ends at (409, 359). It starts
    // inside the first object and cuts the second, which begins at y 300, so touching is enough to
    // be selected.
    site.view->SelectWithinRect(wxRect(310, 210, 100, 50), false);
    EXPECT_EQ(SelectionOf(*site.view), (std::vector<CZelvanObject*>{beside}));
    EXPECT_FALSE(site.view->IsSelected(under));
    EXPECT_FALSE(site.view->IsSelected(far));
}

TEST(ZelvanViewSelection, LiveRubberBandFollowsTheBandWhileScrolled)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    site.canvas->Scroll(0, 5);
    auto* a = site.Add(new CZelvanObject(wxRect(10, 110, 20, 20)));
    auto* b = site.Add(new CZelvanObject(wxRect(60, 110, 20, 20)));
    // Window rows 0 to 49 are page rows 100 to 149, where both objects lie at 110 to 129. Without
    // the scroll offset the band would miss them.
    site.view->SelectWithinRectEx(wxRect(0, 0, 100, 50));
    EXPECT_EQ(SelectionOf(*site.view), (std::vector<CZelvanObject*>{a, b}));
    // Shrinking away from b deselects it.
    site.view->SelectWithinRectEx(wxRect(0, 0, 40, 50));
    EXPECT_EQ(SelectionOf(*site.view), (std::vector<CZelvanObject*>{a}));
}

TEST(ZelvanViewSelection, DeselectAndRemove)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* a = site.Add(new CZelvanObject(wxRect(10, 10, 20, 20)));
    auto* b = site.Add(new CZelvanObject(wxRect(40, 10, 20, 20)));
    site.view->Select(a, false);
    site.view->Select(b, true);
    site.view->Deselect(a);
    site.view->Deselect(a); // not selected: nothing
    site.view->Remove(b);
    EXPECT_TRUE(site.view->m_selection.IsEmpty());
    // Asking for an index past the end of the selection gives null, so a caller can test the
    // result instead of the count.
    EXPECT_EQ(site.view->GetSelected(0), nullptr);
}

TEST(ZelvanViewSelection, CoordinatesDifferByTheScrollOffset)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    site.canvas->Scroll(2, 3);
    wxPoint point(5, 7);
    site.view->ClientToDoc(point);
    // One scroll unit is 20 pixels, so Scroll(2, 3) shifts by (40, 60) and (5, 7) becomes (45,
    // 67). For a rectangle the position moves and the size stays.
    EXPECT_EQ(point, wxPoint(45, 67));
    site.view->DocToClient(point);
    EXPECT_EQ(point, wxPoint(5, 7));
    wxRect rect(1, 2, 30, 40);
    site.view->ClientToDoc(rect);
    EXPECT_EQ(rect, wxRect(41, 62, 30, 40));
    site.view->DocToClient(rect);
    EXPECT_EQ(rect, wxRect(1, 2, 30, 40));
}

TEST(ZelvanViewSelection, ClosestGuideOfOneOrientationFirstOfEquals)
{
    EditorTestSite site;
    struct Case
    {
        std::vector<CGuideLine> guides;
        int position;
        bool horizontal;
        int expected;
    };
    // At position 120 the guides 100 and 140 are both 20 away, and the one listed first wins. From
    // 1, the guide at -5 is 6 away and the one at 9 is 8 away. When no guide qualifies, the
    // position itself comes back.
    const Case cases[] = {
        {{CGuideLine(true, 100), CGuideLine(true, 140)}, 120, true, 100},
        {{CGuideLine(true, 140), CGuideLine(true, 100)}, 120, true, 140},
        {{CGuideLine(false, 100), CGuideLine(true, 118)}, 120, true, 118},
        {{CGuideLine(false, 100)}, 120, true, 120},   // none of that orientation
        {{}, 55, false, 55},
        {{CGuideLine(false, 40000)}, 0, false, 0},    // too far to count
        {{CGuideLine(false, -5), CGuideLine(false, 9)}, 1, false, -5},
    };
    for (const Case& c : cases)
    {
        // The cases share one page, so guides left from the case before would change the result.
        site.Page().Guides.Clear();
        for (const CGuideLine& guide : c.guides)
            site.Page().Guides.Add(guide);
        EXPECT_EQ(site.view->GetClosestGuideline(c.position, c.horizontal), c.expected)
            << "position " << c.position;
    }
}

TEST(ZelvanViewSelection, PageSizeGivesTheCanvasItsVirtualSize)
{
    REQUIRE_DISPLAY();
    // wxWidgets reports a virtual size no smaller than the client area, so a larger canvas would
    // hide the value that SetPageSize sets.
    EditorTestSite site(false, wxSize(20, 20)); // smaller than any virtual size
    struct Case
    {
        wxSize page;
        wxSize expected;
    };
    // A side gets 25 pixels more than the page, as 994 becomes 1019, but at least 35, as for 5 and
    // -3. INT_MAX stays INT_MAX instead of overflowing.
    for (const Case& c : {Case{{5, 5}, {35, 35}}, Case{{994, 768}, {1019, 793}}, Case{{-3, 2000}, {35, 2025}},
                          Case{{INT_MAX, 1000}, {INT_MAX, 1025}}})
    {
        site.view->SetPageSize(c.page, false);
        EXPECT_EQ(site.canvas->GetVirtualSize(), c.expected);
    }
}
