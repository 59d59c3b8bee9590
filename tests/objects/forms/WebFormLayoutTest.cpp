// The form as a container: drop area, members' box, moving and resizing with
// the members, stacking order, copies, removal, and damaged member lists.

#include "editor/EditorTestSite.h"

#include "foundation/Border.h"
#include "objects/forms/WebForm.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <memory>

#include <vector>

namespace
{
std::vector<int> WebFormIds(const CWebForm& form)
{
    return std::vector<int>(form.MemberIds.begin(), form.MemberIds.end());
}

// Adds the object to the page as a member of the form.
template <typename Object>
Object* WebFormJoin(EditorTestSite& site, CWebForm* form, Object* object)
{
    // The page gets the object first, because the next lines read its ObjectID. Membership is then
    // written on both sides: the form lists the id, and the object names its container.
    site.Add(object);
    form->AddObject(object->ObjectID);
    object->ContainerID = form->ObjectID;
    return object;
}
} // namespace

// The form is on no page, as adding and removing work on the id list. The results tell whether the
// list changed: the form's own id and an id already listed are refused, and removing an unlisted
// id gives false.
TEST(WebFormLayout, AddAndRemoveObject)
{
    CWebForm form(wxRect(0, 0, 100, 100));
    form.ObjectID = 7;
    EXPECT_FALSE(form.AddObject(7)) << "its own id";
    EXPECT_TRUE(form.AddObject(3));
    EXPECT_FALSE(form.AddObject(3)) << "twice";
    EXPECT_TRUE(form.AddObject(4));
    EXPECT_EQ(WebFormIds(form), (std::vector<int>{3, 4}));
    EXPECT_FALSE(form.RemoveObject(9));
    EXPECT_TRUE(form.RemoveObject(3));
    EXPECT_EQ(WebFormIds(form), (std::vector<int>{4}));
}

// A rectangle is inside while its last pixel, x + width - 1, stays within the inner edge. With
// border 3 the inner columns run from 103 to 296: x = 277 ends at 277 + 19 = 296 and passes, x =
// 278 ends at 297 and fails.
TEST(WebFormLayout, DropAreaIsInsideTheBorderItsEdgesIncluded)
{
    struct Case
    {
        int border;
        wxRect rect;
        bool inside;
    };
    // The form is (100, 100, 200, 100): inner edges 100..299 and 100..199;
    // a form shrunk onto its members puts them on these edges.
    const Case cases[] = {
        {0, {99, 150, 20, 20}, false},   {0, {100, 150, 20, 20}, true},  {0, {150, 99, 20, 20}, false},
        {0, {150, 100, 20, 20}, true},   {0, {281, 150, 20, 20}, false}, {0, {280, 150, 20, 20}, true},
        {0, {150, 181, 20, 20}, false},  {0, {150, 180, 20, 20}, true},  {3, {102, 150, 20, 20}, false},
        {3, {103, 150, 20, 20}, true},   {3, {278, 150, 20, 20}, false}, {3, {277, 150, 20, 20}, true},
        {3, {150, 178, 20, 20}, false},  {3, {150, 177, 20, 20}, true},
        // A rectangle drawn backwards is normalised first.
        {0, {170, 170, -20, -20}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.border << " " << c.rect.x << "," << c.rect.y);
        CWebForm form(wxRect(100, 100, 200, 100));
        form.BorderWidth = c.border;
        // InDropArea normalises its argument in place, so it gets a copy and the const table stays
        // as written.
        wxRect rect = c.rect;
        EXPECT_EQ(form.InDropArea(rect), c.inside);
        EXPECT_GE(rect.width, 0);
    }
}

// The box is the union of the members' rectangles, widened by the border. Columns 110..139 and
// 150..159 with rows 120..129 and 100..149 give (110, 100, 50, 50). A border of 2 moves the corner
// to (108, 98) and adds 4 to both sizes.
TEST(WebFormLayout, BoundingBoxOfTheMembers)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        int border;
        std::vector<wxRect> members;
        // With no members the result is false, yet the box is still overwritten: left 32767 and
        // width -32766 put the right edge at 0. A caller must look at the result before using the
        // box.
        bool result;
        wxRect box;
    };
    const Case cases[] = {
        {0, {}, false, wxRect(32767, 32767, -32766, -32766)},
        {0, {{110, 120, 30, 10}}, true, wxRect(110, 120, 30, 10)},
        {0, {{110, 120, 30, 10}, {150, 100, 10, 50}}, true, wxRect(110, 100, 50, 50)},
        {2, {{110, 120, 30, 10}, {150, 100, 10, 50}}, true, wxRect(108, 98, 54, 54)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.members.size());
        EditorTestSite site;
        auto* form = site.Add(new CWebForm(wxRect(100, 90, 200, 200)));
        form->BorderWidth = c.border;
        for (const wxRect& r : c.members)
            WebFormJoin(site, form, new CZelvanObject(r));
        wxRect box;
        EXPECT_EQ(form->GetBoundingFormRect(box), c.result);
        EXPECT_EQ(box, c.box);
    }
    // An id that does not resolve is skipped, but the list is not empty.
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(100, 90, 200, 200)));
    form->MemberIds.Add(999);
    wxRect box;
    // True means that the list has entries, not that a member was found; the box itself is left
    // unchecked here.
    EXPECT_TRUE(form->GetBoundingFormRect(box));
}

// A rectangle of unchanged size is a drag, which carries the member along by the same offset, here
// (10, 5). A changed size is a resize: the member stays put and the moved edge stops at it,
// leaving room for the border. A left edge asked to 170 stops at 150; the right edge stays at 299,
// so the width becomes 150.
TEST(WebFormLayout, MoveToEachEdge)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        int border;
        // With 0 the bottom edge stops at the member's last row, 149, which makes the height 50.
        // With 2 the edge may cut through the member, and the height of 20 is taken as asked.
        int overflow;
        wxRect to;
        wxRect form;
        wxPoint member;
    };
    // Form (100, 100, 200, 100); member (150, 130, 40, 20).
    const Case cases[] = {
        {"drag", 0, 0, {110, 105, 200, 100}, {110, 105, 200, 100}, {160, 135}},
        {"left edge out", 0, 0, {80, 100, 220, 100}, {80, 100, 220, 100}, {150, 130}},
        {"left edge past the member", 0, 0, {170, 100, 130, 100}, {150, 100, 150, 100}, {150, 130}},
        {"left edge past the member, border", 4, 0, {170, 100, 130, 100}, {146, 100, 154, 100}, {150, 130}},
        {"top edge past the member", 0, 0, {100, 140, 200, 60}, {100, 130, 200, 70}, {150, 130}},
        {"right edge in", 0, 0, {100, 100, 60, 100}, {100, 100, 90, 100}, {150, 130}},
        {"right edge in, border", 3, 0, {100, 100, 60, 100}, {100, 100, 93, 100}, {150, 130}},
        {"bottom edge in", 0, 0, {100, 100, 200, 20}, {100, 100, 200, 50}, {150, 130}},
        {"bottom edge in, overflow", 0, 2, {100, 100, 200, 20}, {100, 100, 200, 20}, {150, 130}},
        {"negative left", 0, 0, {-1, 100, 200, 100}, {100, 100, 200, 100}, {150, 130}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditorTestSite site;
        auto* form = site.Add(new CWebForm(wxRect(100, 100, 200, 100)));
        form->BorderWidth = c.border;
        form->Overflow = c.overflow;
        auto* member = WebFormJoin(site, form, new CZelvanObject(wxRect(150, 130, 40, 20)));
        form->MoveTo(c.to, site.view);
        EXPECT_EQ(form->Rect, c.form);
        EXPECT_EQ(member->Rect, wxRect(c.member, wxSize(40, 20)));
    }
}

// A lock on a member does not hold it back when its form is dragged; otherwise it would lose its
// place within the form.
TEST(WebFormLayout, LockedMembersMoveAlongAndStayLocked)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(100, 100, 200, 100)));
    auto* free = WebFormJoin(site, form, new CZelvanObject(wxRect(120, 120, 20, 20)));
    auto* locked = WebFormJoin(site, form, new CZelvanObject(wxRect(160, 130, 20, 20)));
    locked->Locked = true;
    form->MoveTo(wxRect(110, 105, 200, 100), site.view);
    EXPECT_EQ(free->Rect, wxRect(130, 125, 20, 20));
    EXPECT_EQ(locked->Rect, wxRect(170, 135, 20, 20));
    EXPECT_TRUE(locked->Locked);

    // Tab-order mode keeps everything in place.
    form->TabOrder = true;
    // The size is unchanged, so this would be a drag by (90, 95) if the mode did not prevent it.
    form->MoveTo(wxRect(200, 200, 200, 100), site.view);
    EXPECT_EQ(form->Rect, wxRect(110, 105, 200, 100));
}

// MemberIds runs from back to front, and the commands reorder that list. One step swaps a member
// with its neighbour, while to back and to front take it to the end of the list. A member already
// at that end, or an id not listed, changes nothing.
TEST(WebFormLayout, StackingOrder)
{
    struct Case
    {
        const char* what;
        void (CWebForm::*op)(int);
        int id;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"b to back", &CWebForm::OnLayoutMovetoBack, 2, {2, 1, 3}},
        {"b back", &CWebForm::OnLayoutMoveBack, 2, {2, 1, 3}},
        {"a back", &CWebForm::OnLayoutMoveBack, 1, {1, 2, 3}},
        {"c back", &CWebForm::OnLayoutMoveBack, 3, {1, 3, 2}},
        {"c forward", &CWebForm::OnLayoutMoveForward, 3, {1, 2, 3}},
        {"a forward", &CWebForm::OnLayoutMoveForward, 1, {2, 1, 3}},
        {"a to front", &CWebForm::OnLayoutMovetoFront, 1, {2, 3, 1}},
        {"not a member", &CWebForm::OnLayoutMovetoFront, 9, {1, 2, 3}},
        {"not a member back", &CWebForm::OnLayoutMoveBack, 9, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CWebForm form;
        for (int id : {1, 2, 3})
            form.AddObject(id);
        (form.*c.op)(c.id);
        EXPECT_EQ(WebFormIds(form), c.order);
    }
}

// NeedScrollBars works out both flags anew from where the members are now, so a flag raised by one
// layout drops again in the next.
TEST(WebFormLayout, ScrollFlagsFollowTheMembersBox)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(100, 100, 100, 100)));
    form->BorderWidth = 2;
    auto* member = WebFormJoin(site, form, new CZelvanObject(wxRect(120, 120, 20, 20)));
    form->NeedScrollBars();
    EXPECT_FALSE(form->HorizontalScrollBar);
    EXPECT_FALSE(form->VerticalScrollBar);
    // The form's right edge is 199: a member ending at 197 with the border
    // of 2 still fits, one pixel more does not.
    member->Rect = wxRect(178, 120, 20, 20);
    form->NeedScrollBars();
    EXPECT_FALSE(form->HorizontalScrollBar);
    // 179 + 20 - 1 = 198, one past the last inner column, which is 199 - 2 = 197.
    member->Rect = wxRect(179, 120, 20, 20);
    form->NeedScrollBars();
    EXPECT_TRUE(form->HorizontalScrollBar);
    EXPECT_FALSE(form->VerticalScrollBar);
    member->Rect = wxRect(120, 179, 20, 20);
    form->NeedScrollBars();
    EXPECT_FALSE(form->HorizontalScrollBar);
    EXPECT_TRUE(form->VerticalScrollBar);
}

// Removal is done in two calls, the document's and then the object's own, and the page is checked
// after both. The form takes its members along, and the nested form takes its own, so of five
// objects the outsider is left.
TEST(WebFormLayout, RemoveDeletesTheMembersAndNestedForms)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* outer = site.Add(new CWebForm(wxRect(10, 10, 400, 300)));
    auto* inner = WebFormJoin(site, outer, new CWebForm(wxRect(20, 20, 200, 200)));
    WebFormJoin(site, inner, new CZelvanObject(wxRect(30, 30, 20, 20)));
    WebFormJoin(site, outer, new CZelvanObject(wxRect(300, 30, 20, 20)));
    auto* outsider = site.Add(new CZelvanObject(wxRect(500, 30, 20, 20)));
    ASSERT_EQ(site.Page().Objects.size(), 5u);

    ASSERT_TRUE(site.doc.Remove(site.item, outer));
    outer->Remove(site.item);
    ASSERT_EQ(site.Page().Objects.size(), 1u);
    EXPECT_EQ(site.Page().Objects[0], outsider);

    // A member that is removed alone leaves its form.
    auto* form = site.Add(new CWebForm(wxRect(10, 10, 400, 300)));
    auto* member = WebFormJoin(site, form, new CZelvanObject(wxRect(30, 30, 20, 20)));
    ASSERT_TRUE(site.doc.Remove(site.item, member));
    member->Remove(site.item);
    EXPECT_TRUE(form->MemberIds.IsEmpty());
}

// Member lists no editing makes: the form itself, an id twice, forms that
// hold each other. Nothing loops and nothing is deleted twice (a second
// delete would fail the run under the sanitizers and valgrind).
TEST(WebFormLayout, DamagedMemberListsNeverLoopOrDeleteTwice)
{
    // The lists form a cycle: a holds b, b holds a, and the two name each other as container. A
    // walk over the members comes to an end here if it notices what it has already visited.
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* a = site.Add(new CWebForm(wxRect(10, 10, 300, 300)));
    auto* b = site.Add(new CWebForm(wxRect(20, 20, 200, 200)));
    auto* field = site.Add(new CZelvanObject(wxRect(40, 40, 20, 20)));
    // The ids go into MemberIds directly, because AddObject refuses a form's own id and an id that
    // is already listed.
    a->MemberIds.Add(a->ObjectID);
    a->MemberIds.Add(b->ObjectID);
    a->MemberIds.Add(field->ObjectID);
    a->MemberIds.Add(field->ObjectID);
    b->MemberIds.Add(a->ObjectID);
    b->ContainerID = a->ObjectID;
    a->ContainerID = b->ObjectID;

    // Four entries resolve to two objects: the form itself is left out and the field counts once.
    EXPECT_EQ(a->ResolveMembers().size(), 2u);
    wxRect box;
    EXPECT_TRUE(a->GetBoundingFormRect(box));
    // A drag by (5, 5). Moving the field once per entry would take it to 50 instead of 45.
    a->MoveTo(wxRect(15, 15, 300, 300), site.view);
    EXPECT_EQ(field->Rect, wxRect(45, 45, 20, 20)) << "moved once";
    EXPECT_FALSE(a->GetHTMLCode(false).empty());
    wxBitmap bitmap(400, 400);
    {
        wxMemoryDC dc(bitmap);
        a->Draw(&dc);
    }

    // Removed through the page editor's delete, with every object selected.
    for (CZelvanObject* object : {static_cast<CZelvanObject*>(a), static_cast<CZelvanObject*>(b), field})
        site.view->m_selection.Append(object);
    // The selection names the three objects and the forms name them as members too, so the same
    // object comes up for deletion in more than one way.
    wxCommandEvent del(wxEVT_MENU, wxID_DELETE);
    site.canvas->OnDelete(del);
    EXPECT_TRUE(site.Page().Objects.empty());
}

TEST(WebFormLayout, CloneKeepsEverySetting)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(10, 20, 300, 200)));
    // No object has this id: the list is copied as numbers, without being resolved.
    form->MemberIds.Add(41);
    form->HiddenFields.Add("a|b");
    form->FormName = "order";
    form->Target = "_blank";
    form->UploadMaxFileSize = "200";
    form->KeepUploadFileNames = true;
    form->WebStorage = true;
    form->WebStorageType = 1;
    form->MySQLPassword = "pw";
    form->BorderWidth = 4;
    form->Highlight = true;
    form->TabOrder = true;
    form->Locked = true;
    std::unique_ptr<CZelvanObject> made(form->Clone(nullptr, nullptr));
    auto* copy = wxDynamicCast(made.get(), CWebForm);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Rect, form->Rect);
    EXPECT_EQ(copy->ObjectID, form->ObjectID);
    EXPECT_EQ(copy->Name, form->Name);
    EXPECT_EQ(WebFormIds(*copy), std::vector<int>{41});
    EXPECT_EQ(copy->HiddenFields, form->HiddenFields);
    EXPECT_EQ(copy->FormName, "order");
    EXPECT_EQ(copy->Target, "_blank");
    EXPECT_EQ(copy->UploadMaxFileSize, "200");
    EXPECT_TRUE(copy->KeepUploadFileNames);
    EXPECT_TRUE(copy->WebStorage);
    EXPECT_EQ(copy->WebStorageType, 1);
    EXPECT_EQ(copy->MySQLPassword, "pw");
    EXPECT_EQ(copy->BorderWidth, 4);
    EXPECT_TRUE(copy->Locked);
    // Highlight and TabOrder were true on the source and come back false in the copy, unlike
    // Locked, which is carried over.
    EXPECT_FALSE(copy->Highlight);
    EXPECT_FALSE(copy->TabOrder);
    EXPECT_EQ(copy->RenderList, nullptr);
}

TEST(WebFormLayout, AssetsAndLinks)
{
    CWebForm form;
    EXPECT_EQ(form.GetAssetCount(), 0);
    form.BackgroundImage = "/tmp/a.png";
    EXPECT_EQ(form.GetAssetCount(), 1);
    // The index is not looked at: 3 gives the one asset there is.
    EXPECT_EQ(form.GetAssetFileName(3), "/tmp/a.png");
    wxString moved = "/tmp/b.png";
    form.SetAssetFileName(0, moved);
    EXPECT_EQ(form.BackgroundImage, "/tmp/b.png");
    EXPECT_TRUE(form.AssetsModified);
    EXPECT_EQ(form.GetURLCount(), 2);
    wxString ok = "smartlink://page00001";
    wxString bad = "http://example.com/error.html";
    form.SetURL(0, ok);
    form.SetURL(1, bad);
    EXPECT_EQ(form.SuccessPage, ok);
    EXPECT_EQ(form.ErrorPage, bad);
    EXPECT_EQ(form.GetURL(0), ok);
    EXPECT_EQ(form.GetURL(1), bad);
    // Index 0 is the success page; 1 and the out-of-range 5 both give the error page.
    EXPECT_EQ(form.GetURL(5), bad);
}

// The three numberings of a border style meet in one mapping.
TEST(WebFormLayout, BorderStyleNumberings)
{
    // The border index is 0 for none and 1 to 8 for the drawn styles. A form style counts the
    // drawn ones from 0, so it is one lower: 3 becomes 4, double. Both 8 and -1 end at 0.
    struct Case
    {
        int formStyle;
        int borderIndex;
        const char* css;
    };
    const Case cases[] = {{0, 1, "dotted"}, {1, 2, "dashed"}, {2, 3, "solid"},  {3, 4, "double"},
                          {4, 5, "groove"}, {5, 6, "ridge"},  {6, 7, "inset"},  {7, 8, "outset"},
                          {8, 0, "none"},   {-1, 0, "none"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.formStyle);
        EXPECT_EQ(CWebForm::BorderIndexFromFormStyle(c.formStyle), c.borderIndex);
        EXPECT_EQ(CBorder::GetStyleName(CWebForm::BorderIndexFromFormStyle(c.formStyle)), c.css);
    }
    // A text style: 0 not set, 1 none, 2 dotted and on.
    const int textStyles[][2] = {{0, 0}, {1, 0}, {2, 1}, {4, 3}, {9, 8}, {10, 0}, {-3, 0}};
    for (const auto& t : textStyles)
        EXPECT_EQ(CWebForm::BorderIndexFromTextStyle(t[0]), t[1]) << t[0];

    // The form draws and writes with its own style unless a named text style
    // sets one.
    CWebForm form;
    // Form style 0 is dotted, index 1; read as an index, the same number would mean none.
    form.BorderStyle = 0;
    EXPECT_EQ(form.GetFormBorderIndex(), CBorder::StyleDotted);
}
