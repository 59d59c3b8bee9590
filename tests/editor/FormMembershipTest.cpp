// Form membership follows an object's position: it joins the topmost form
// whose drop area holds it and leaves when moved out, and the form that
// would take a dragged object is highlighted.

#include "editor/EditorTestSite.h"

#include "editor/BaseTool.h"
#include "objects/forms/WebForm.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<int> MembersOf(const CWebForm* form)
{
    return std::vector<int>(form->MemberIds.begin(), form->MemberIds.end());
}

// Membership is the same whichever tool asks.
CBaseTool* AnyTool()
{
    return CBaseTool::FindTool(16000);
}

void MoveAndIntersect(EditorTestSite& site, CZelvanObject* object, const wxRect& rect)
{
    object->Rect = rect;
    AnyTool()->IntersectForm(site.view, object);
}
} // namespace

TEST(FormMembership, MovingInJoinsAndMovingOutLeaves)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(100, 100, 200, 200)));
    auto* field = site.Add(new CZelvanObject(wxRect(10, 10, 50, 20)));

    MoveAndIntersect(site, field, wxRect(120, 120, 50, 20));
    EXPECT_EQ(field->ContainerID, form->ObjectID);
    EXPECT_EQ(MembersOf(form), std::vector<int>{field->ObjectID});

    // Moved again inside: still listed once.
    MoveAndIntersect(site, field, wxRect(130, 150, 50, 20));
    EXPECT_EQ(MembersOf(form), std::vector<int>{field->ObjectID});

    // Touching the edge is not inside.
    MoveAndIntersect(site, field, wxRect(100, 150, 50, 20));
    EXPECT_EQ(field->ContainerID, -1);
    EXPECT_TRUE(MembersOf(form).empty());
}

TEST(FormMembership, ABorderNarrowsTheDropArea)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(100, 100, 200, 200)));
    form->BorderWidth = 10;
    auto* field = site.Add(new CZelvanObject(wxRect(105, 150, 50, 20)));
    AnyTool()->IntersectForm(site.view, field);
    EXPECT_EQ(field->ContainerID, -1) << "on the border";
    MoveAndIntersect(site, field, wxRect(111, 150, 50, 20));
    EXPECT_EQ(field->ContainerID, form->ObjectID);
}

TEST(FormMembership, AScrollingFormKeepsAMemberWhoseCornerStaysInside)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(100, 100, 200, 200)));
    form->Overflow = 3;
    auto* field = site.Add(new CZelvanObject(wxRect(120, 120, 50, 20)));
    AnyTool()->IntersectForm(site.view, field);
    ASSERT_EQ(field->ContainerID, form->ObjectID);

    // Only the top-left corner is still inside.
    MoveAndIntersect(site, field, wxRect(280, 150, 100, 20));
    EXPECT_EQ(field->ContainerID, form->ObjectID);
    EXPECT_EQ(MembersOf(form), std::vector<int>{field->ObjectID});
    EXPECT_TRUE(form->HorizontalScrollBar);
    EXPECT_FALSE(form->VerticalScrollBar);

    // With overflow 0 it would have left.
    form->Overflow = 0;
    MoveAndIntersect(site, field, wxRect(280, 150, 100, 20));
    EXPECT_EQ(field->ContainerID, -1);
}

TEST(FormMembership, TheUpperOfTwoOverlappingFormsTakesTheObject)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* lower = site.Add(new CWebForm(wxRect(100, 100, 300, 300)));
    auto* upper = site.Add(new CWebForm(wxRect(150, 150, 300, 300)));
    auto* hiddenTop = site.Add(new CWebForm(wxRect(150, 150, 300, 300)));
    hiddenTop->Visible = false;
    auto* field = site.Add(new CZelvanObject(wxRect(120, 120, 20, 20)));

    AnyTool()->IntersectForm(site.view, field);
    ASSERT_EQ(field->ContainerID, lower->ObjectID);

    MoveAndIntersect(site, field, wxRect(200, 200, 20, 20));
    EXPECT_EQ(field->ContainerID, upper->ObjectID);
    EXPECT_EQ(MembersOf(upper), std::vector<int>{field->ObjectID});
    EXPECT_TRUE(MembersOf(lower).empty()) << "the old form lets it go";
    EXPECT_TRUE(MembersOf(hiddenTop).empty()) << "hidden forms take nothing";
}

TEST(FormMembership, AFormNeverJoinsItselfAndAStaleContainerIsLeftAlone)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(100, 100, 200, 200)));
    AnyTool()->IntersectForm(site.view, form);
    EXPECT_EQ(form->ContainerID, -1);
    EXPECT_TRUE(MembersOf(form).empty());

    auto* field = site.Add(new CZelvanObject(wxRect(500, 500, 20, 20)));
    field->ContainerID = 4711; // no such object
    AnyTool()->IntersectForm(site.view, field);
    EXPECT_EQ(field->ContainerID, 4711);
}

TEST(FormMembership, HighlightMarksOnlyTheFormThatWouldTakeTheObject)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* lower = site.Add(new CWebForm(wxRect(100, 100, 300, 300)));
    auto* upper = site.Add(new CWebForm(wxRect(150, 150, 300, 300)));
    auto* field = site.Add(new CZelvanObject(wxRect(120, 120, 20, 20)));

    EXPECT_TRUE(AnyTool()->HighlightForm(site.view, field));
    EXPECT_TRUE(lower->Highlight);
    EXPECT_FALSE(upper->Highlight);

    field->Rect = wxRect(200, 200, 20, 20);
    EXPECT_TRUE(AnyTool()->HighlightForm(site.view, field));
    EXPECT_TRUE(upper->Highlight);
    EXPECT_FALSE(lower->Highlight);

    field->Rect = wxRect(600, 600, 20, 20);
    EXPECT_FALSE(AnyTool()->HighlightForm(site.view, field));
    EXPECT_FALSE(upper->Highlight);
    EXPECT_FALSE(lower->Highlight);
}
