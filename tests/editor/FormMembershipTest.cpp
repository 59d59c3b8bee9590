// Form membership follows an object's position: it joins the innermost,
// then topmost, form whose drop area holds it and leaves when moved out, and
// the form that would take a dragged object is highlighted. Every path of
// the editor that moves or resizes a form or a field, or brings objects
// back, leaves the same membership, and a move moves each object once.

#include "editor/CanvasEditSite.h"
#include "editor/EditorTestSite.h"
#include "editor/InspectorRowTyping.h"

#include "editor/BaseTool.h"
#include "objects/containers/WebLayer.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebRecaptcha.h"

#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/propgrid/manager.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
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

    // On the inner edge is inside; across it is outside.
    MoveAndIntersect(site, field, wxRect(100, 150, 50, 20));
    EXPECT_EQ(field->ContainerID, form->ObjectID);
    MoveAndIntersect(site, field, wxRect(99, 150, 50, 20));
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

// A layer drawn later around a form lies above it, yet the form, which the
// layer holds, takes what lies inside it; a hidden form takes nothing and
// keeps what it holds until it is shown again.
TEST(FormMembership, TheInnermostFormTakesAFieldAndAHiddenFormKeepsItsOwn)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(50, 50, 300, 300)));
    auto* layer = site.Add(new CWebLayer(wxRect(0, 0, 600, 600)));
    auto* field = site.Add(new CZelvanObject(wxRect(100, 100, 40, 20)));

    AnyTool()->IntersectForm(site.view, field);
    EXPECT_EQ(field->ContainerID, form->ObjectID);
    EXPECT_TRUE(MembersOf(layer).empty());
    // The step places the form itself in the layer.
    site.Page().CheckPoint();
    EXPECT_EQ(form->ContainerID, layer->ObjectID);
    EXPECT_EQ(MembersOf(layer), std::vector<int>{form->ObjectID});
    EXPECT_EQ(MembersOf(form), std::vector<int>{field->ObjectID});

    form->Visible = false;
    site.Page().CheckPoint();
    EXPECT_EQ(field->ContainerID, form->ObjectID) << "kept while hidden";
    auto* other = site.Add(new CZelvanObject(wxRect(200, 200, 40, 20)));
    site.Page().CheckPoint();
    EXPECT_EQ(other->ContainerID, layer->ObjectID) << "the hidden form takes nothing";
    form->Visible = true;
    site.Page().CheckPoint();
    EXPECT_EQ(other->ContainerID, form->ObjectID);
    EXPECT_EQ(MembersOf(form), (std::vector<int>{field->ObjectID, other->ObjectID}));
    EXPECT_EQ(MembersOf(layer), std::vector<int>{form->ObjectID});
}

// A damaged file may have forms list each other, a field listed by two
// forms, or a member far outside its form: the step places each by where it
// stands, and ends.
TEST(FormMembership, DamagedListsAreMendedByThePlaces)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* a = site.Add(new CWebForm(wxRect(100, 100, 100, 100)));
    auto* b = site.Add(new CWebForm(wxRect(400, 400, 100, 100)));
    auto* field = site.Add(new CZelvanObject(wxRect(120, 120, 20, 20)));
    auto* far = site.Add(new CZelvanObject(wxRect(700, 20, 20, 20)));
    a->AddObject(b->ObjectID);
    b->ContainerID = a->ObjectID;
    b->AddObject(a->ObjectID);
    a->ContainerID = b->ObjectID;
    b->AddObject(field->ObjectID);
    a->AddObject(field->ObjectID);
    field->ContainerID = b->ObjectID;
    b->AddObject(far->ObjectID);
    far->ContainerID = b->ObjectID;

    site.Page().CheckPoint();
    EXPECT_EQ(a->ContainerID, -1);
    EXPECT_EQ(b->ContainerID, -1);
    EXPECT_EQ(field->ContainerID, a->ObjectID);
    EXPECT_EQ(far->ContainerID, -1);
    EXPECT_EQ(MembersOf(a), std::vector<int>{field->ObjectID});
    EXPECT_TRUE(MembersOf(b).empty());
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

namespace
{
// A shown page whose mouse events, commands and inspector rows go through
// the canvas and the objects as the program delivers them.
class MembershipSite
{
public:
    MembershipSite()
        : site(true, wxSize(800, 600))
        , rows(new wxPropertyGridManager(site.frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 500)))
    {
        rows->AddPage("Properties");
        rows->Hide();
        if (aids.operator->())
        {
            aids->SnapToGrid = false;
            aids->SnapToGuideLines = false;
        }
        CBaseTool::g_toolType = 16000;
        selectMode = SelectModeNone;
        form = site.Add(new CWebForm(wxRect(100, 100, 200, 120)));
        form->Name = "Form1";
    }
    ~MembershipSite()
    {
        CBaseTool::g_toolType = 16000;
        selectMode = SelectModeNone;
    }

    CZelvanObject* Field(const wxRect& rect)
    {
        auto* field = site.Add(new CZelvanObject(rect));
        field->Name = wxString::Format("Field%d", field->ObjectID);
        return field;
    }
    // The first step, as showing the page takes it.
    void Baseline() { site.Page().CheckPoint(); }

    // A press, the moves in even steps and the release.
    void Drag(const wxPoint& from, const wxPoint& to, int steps = 1)
    {
        site.Mouse(wxEVT_LEFT_DOWN, from);
        for (int i = 1; i <= steps; ++i)
            site.Mouse(wxEVT_MOTION,
                       wxPoint(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps));
        site.Mouse(wxEVT_LEFT_UP, to);
    }
    void Command(void (CZelvanCanvas::*handler)(wxCommandEvent&), int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        (site.canvas->*handler)(event);
    }
    // A row of the object's General category typed as the inspector does.
    void TypeRow(CZelvanObject& object, const wxString& name, const wxVariant& value)
    {
        TypeInspectorRow(site, *rows, object, name, value);
    }
    CZelvanObject* ById(int id) { return site.doc.GetObjectFromID(site.item, id); }

    EditorAidsGuard aids;
    CanvasEditKinds kinds;
    EditorTestSite site;
    wxPropertyGridManager* rows;
    CWebForm* form = nullptr;
};

// The form that lists the object as its member and whose inner area holds
// it; null when it is no member or stands outside its form.
CWebForm* HoldingForm(MembershipSite& s, CZelvanObject* object)
{
    auto* form = wxDynamicCast(s.ById(object->ContainerID), CWebForm);
    if (!form || form->MemberIds.Index(object->ObjectID) == wxNOT_FOUND)
        return nullptr;
    wxRect box = object->Rect;
    return form->InDropArea(box) ? form : nullptr;
}

// Every object that a form's inner area holds is a member of such a form,
// and every member stands inside its form.
void ExpectMembershipFollowsPlaces(MembershipSite& s)
{
    for (CZelvanObject* object : s.site.Page().Objects)
    {
        if (object->IsKindOf(wxCLASSINFO(CWebForm)))
            continue;
        bool inside = false;
        for (CZelvanObject* other : s.site.Page().Objects)
        {
            wxRect box = object->Rect;
            auto* form = wxDynamicCast(other, CWebForm);
            inside = inside || (form && form->InDropArea(box));
        }
        EXPECT_EQ(HoldingForm(s, object) != nullptr, inside) << object->Name;
        if (object->ContainerID == -1)
            for (CZelvanObject* other : s.site.Page().Objects)
                if (auto* form = wxDynamicCast(other, CWebForm))
                    EXPECT_EQ(form->MemberIds.Index(object->ObjectID), wxNOT_FOUND) << object->Name;
    }
}
} // namespace

// Each way of bringing a field and a form together makes the field the
// member of the form that holds it, in one step that undo takes back and
// redo brings again.
TEST(FormMembershipPaths, EveryPathThatBringsAFieldIntoAFormMakesItAMember)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        wxRect field;
        // The edit; the object that ends inside a form.
        std::function<CZelvanObject*(MembershipSite&, CZelvanObject*)> edit;
        bool intoFirstForm;
    };
    const Case cases[] = {
        {"the form's corner handle dragged over the field", wxRect(330, 150, 40, 20),
         [](MembershipSite& s, CZelvanObject* field) {
             s.site.view->Select(s.form, false);
             s.Drag(s.form->GetHandle(5), wxPoint(420, 260), 4);
             return field;
         },
         true},
        {"the form's Size row", wxRect(330, 150, 40, 20),
         [](MembershipSite& s, CZelvanObject* field) {
             s.site.view->Select(s.form, false);
             s.TypeRow(*s.form, _("Size"), WXVARIANT(wxSize(300, 160)));
             return field;
         },
         true},
        {"the field's Position row", wxRect(500, 400, 40, 20),
         [](MembershipSite& s, CZelvanObject* field) {
             s.site.view->Select(field, false);
             s.TypeRow(*field, _("Position"), WXVARIANT(wxPoint(150, 150)));
             return field;
         },
         true},
        {"a form drawn over the field", wxRect(450, 350, 40, 20),
         [](MembershipSite& s, CZelvanObject* field) {
             CBaseTool::g_toolType = 16011;
             s.Drag(wxPoint(420, 320), wxPoint(600, 450), 3);
             return field;
         },
         false},
        {"a field pasted where the form stands", wxRect(500, 400, 40, 20),
         [](MembershipSite& s, CZelvanObject*) {
             // Copied in another site's window, where it stands on no form.
             EditorTestSite other;
             auto* copied = other.Add(new CZelvanObject(wxRect(150, 150, 40, 20)));
             copied->Name = "Copied";
             other.view->Select(copied, false);
             wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
             other.canvas->OnCopy(copy);
             s.Command(&CZelvanCanvas::OnPaste, wxID_PASTE);
             return s.site.Page().Objects.back();
         },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MembershipSite s;
        CZelvanObject* field = s.Field(c.field);
        const int fieldId = field->ObjectID;
        s.Baseline();
        const size_t steps = s.site.Page().UndoList.size();
        const bool memberBefore = HoldingForm(s, field) != nullptr;

        CZelvanObject* moved = c.edit(s, field);
        ASSERT_NE(moved, nullptr);
        ASSERT_FALSE(moved->IsKindOf(wxCLASSINFO(CWebForm)));
        const int id = moved->ObjectID;
        CWebForm* holder = HoldingForm(s, moved);
        EXPECT_NE(holder, nullptr) << "inside a form without being its member";
        if (!holder)
            continue;
        EXPECT_EQ(holder == s.form, c.intoFirstForm);
        ExpectMembershipFollowsPlaces(s);
        EXPECT_EQ(s.site.Page().UndoList.size(), steps + 1);

        s.Command(&CZelvanCanvas::OnUndo, wxID_UNDO);
        ExpectMembershipFollowsPlaces(s);
        CZelvanObject* original = s.ById(fieldId);
        ASSERT_NE(original, nullptr);
        EXPECT_EQ(HoldingForm(s, original) != nullptr, memberBefore);
        if (id != fieldId)
            EXPECT_EQ(s.ById(id), nullptr) << "the copy is taken back";

        s.Command(&CZelvanCanvas::OnRedo, wxID_REDO);
        CZelvanObject* again = s.ById(id);
        ASSERT_NE(again, nullptr);
        EXPECT_NE(HoldingForm(s, again), nullptr) << "after redo";
        ExpectMembershipFollowsPlaces(s);
    }
}

// Select All and a drag move the form, its fields, a CAPTCHA reaching past
// its edge (a member, which the moved form grows to keep inside) and any
// other object by the drag's distance, each exactly once, as does a drag of
// a form selected with its own member; one undo puts all back.
TEST(FormMembershipPaths, ADragMovesEachObjectOnce)
{
    REQUIRE_DISPLAY();
    for (const bool selectAll : {true, false})
    {
        SCOPED_TRACE(selectAll ? "select all" : "a form with its member selected");
        MembershipSite s;
        CZelvanObject* field = s.Field(wxRect(150, 150, 40, 20));
        auto* captcha = s.site.Add(new CWebRecaptcha(wxRect(120, 190, 318, 129)));
        captcha->Name = "Captcha1";
        s.Field(wxRect(500, 400, 30, 30));
        s.Baseline();
        std::vector<std::pair<CZelvanObject*, wxRect>> before;
        std::vector<std::pair<wxString, wxRect>> named;
        for (CZelvanObject* object : s.site.Page().Objects)
        {
            before.emplace_back(object, object->Rect);
            named.emplace_back(object->Name, object->Rect);
        }
        const size_t steps = s.site.Page().UndoList.size();

        if (selectAll)
            s.Command(&CZelvanCanvas::OnSelectAll, wxID_SELECTALL);
        else
        {
            // As a rubber band that took both could leave them.
            s.site.view->m_selection.Clear();
            s.site.view->m_selection.Append(s.form);
            s.site.view->m_selection.Append(field);
        }
        s.Drag(wxPoint(110, 105), wxPoint(210, 105), 10);

        // The CAPTCHA stands over the form most: it is the form's member and
        // moves with it, and the moved form keeps its members inside.
        wxRect grown;
        for (const auto& [object, rect] : before)
            if (object == s.form || object == field || object == captcha)
                grown = grown.IsEmpty() ? rect : grown.Union(rect);
        grown.Offset(100, 0);
        for (const auto& [object, rect] : before)
        {
            const bool moves = selectAll || object == s.form || object == field || object == captcha;
            const wxRect expected(rect.x + (moves ? 100 : 0), rect.y, rect.width, rect.height);
            EXPECT_EQ(object->Rect, object == s.form ? grown : expected) << object->Name;
        }
        EXPECT_NE(HoldingForm(s, field), nullptr);
        ExpectMembershipFollowsPlaces(s);
        EXPECT_EQ(s.site.Page().UndoList.size(), steps + 1);

        s.Command(&CZelvanCanvas::OnUndo, wxID_UNDO);
        // The objects are read back from the step before.
        for (const auto& [name, rect] : named)
        {
            CZelvanObject* now = nullptr;
            for (CZelvanObject* candidate : s.site.Page().Objects)
                if (candidate->Name == name)
                    now = candidate;
            ASSERT_NE(now, nullptr) << name;
            EXPECT_EQ(now->Rect, rect) << name << " after undo";
        }
    }
}

// A site stored while a field stood inside a form without being its member
// opens with the field in the form, as the editor would have placed it.
TEST(FormMembership, OpeningASiteStoredWithAStrayFieldPlacesIt)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder("orvelle-membership-open");
    const wxString path = wxString((folder.Path() / "site.zlv").string());
    {
        CZelvanDoc doc;
        wxString name = "index";
        CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
        auto* form = new CWebForm(wxRect(100, 100, 200, 200));
        doc.Add(item, form);
        form->Name = "Form1";
        auto* field = new CWebEditbox(wxRect(120, 120, 100, 22));
        doc.Add(item, field);
        field->Name = "Stray";
        ASSERT_EQ(field->ContainerID, -1);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CZelvanDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    wxString name = "index";
    CZelvanPageItem* item = opened.FindPageName(name);
    ASSERT_NE(item, nullptr);
    CWebForm* form = nullptr;
    CZelvanObject* field = nullptr;
    for (CZelvanObject* object : item->Page.Objects)
    {
        if (object->Name == "Form1")
            form = wxDynamicCast(object, CWebForm);
        if (object->Name == "Stray")
            field = object;
    }
    ASSERT_NE(form, nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->ContainerID, form->ObjectID);
    EXPECT_EQ(MembersOf(form), std::vector<int>{field->ObjectID});
    EXPECT_FALSE(opened.IsModified());
}

namespace
{
// The rule worked out on its own: the shown form whose box shares most area
// with the box, of equals the later one; null over none.
CWebForm* FormStoodOverMost(CZelvanPage& page, const wxRect& box)
{
    CWebForm* best = nullptr;
    long long most = 0;
    for (CZelvanObject* object : page.Objects)
    {
        auto* form = wxDynamicCast(object, CWebForm);
        if (!form || form->GetClassInfo() != wxCLASSINFO(CWebForm) || !form->IsVisible())
            continue;
        const int left = std::max(box.x, form->Rect.x);
        const int right = std::min(box.x + box.width, form->Rect.x + form->Rect.width);
        const int top = std::max(box.y, form->Rect.y);
        const int bottom = std::min(box.y + box.height, form->Rect.y + form->Rect.height);
        const long long area = right > left && bottom > top ? static_cast<long long>(right - left) * (bottom - top) : 0;
        if (area > 0 && area >= most)
        {
            best = form;
            most = area;
        }
    }
    return best;
}

// Every field of the page is the member of the form the rule gives, and of
// no other.
void ExpectFieldsPlacedByTheRule(MembershipSite& s, const std::string& what)
{
    for (CZelvanObject* object : s.site.Page().Objects)
    {
        if (!wxDynamicCast(object, CWebEditbox))
            continue;
        CWebForm* expected = FormStoodOverMost(s.site.Page(), object->Rect);
        const wxRect& r = object->Rect;
        const std::string where = what + " " + object->Name.ToStdString() + " at " + std::to_string(r.x) + ","
            + std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height);
        EXPECT_EQ(object->ContainerID, expected ? expected->ObjectID : -1) << where;
        for (CZelvanObject* other : s.site.Page().Objects)
            if (auto* form = wxDynamicCast(other, CWebForm))
                EXPECT_EQ(form->MemberIds.Index(object->ObjectID) != wxNOT_FOUND, form == expected)
                    << where << " listed by " << form->Name;
    }
}

// Boxes of the two sizes that cross each edge of each form pixel by pixel
// where they touch it and where they come wholly inside, and boxes over
// both forms where the shares change hands.
std::vector<wxRect> BoxesAcrossTheEdges(const std::vector<wxRect>& forms)
{
    std::vector<wxRect> boxes;
    for (const wxSize size : {wxSize(40, 20), wxSize(13, 13)})
        for (const wxRect& form : forms)
        {
            const int midX = form.x + form.width / 2 - size.x / 2;
            const int midY = form.y + form.height / 2 - size.y / 2;
            for (const int touch : {-1, 0, 1})
            {
                // Touching from outside, then coming wholly in.
                boxes.emplace_back(form.x - size.x + touch, midY, size.x, size.y);
                boxes.emplace_back(form.x + touch, midY, size.x, size.y);
                boxes.emplace_back(form.x + form.width - 1 + touch, midY, size.x, size.y);
                boxes.emplace_back(form.x + form.width - size.x + touch, midY, size.x, size.y);
                boxes.emplace_back(midX, form.y - size.y + touch, size.x, size.y);
                boxes.emplace_back(midX, form.y + touch, size.x, size.y);
                boxes.emplace_back(midX, form.y + form.height - 1 + touch, size.x, size.y);
                boxes.emplace_back(midX, form.y + form.height - size.y + touch, size.x, size.y);
            }
            // Half across the right and the bottom edge.
            boxes.emplace_back(form.x + form.width - size.x / 2, midY, size.x, size.y);
            boxes.emplace_back(midX, form.y + form.height - size.y / 2, size.x, size.y);
        }
    // Where the forms overlap: the shares change hands, and tie.
    for (int x = 225; x <= 275; x += 5)
        boxes.emplace_back(x, 170, 40, 20);
    for (int y = 130; y <= 175; y += 5)
        boxes.emplace_back(262, y, 40, 20);
    return boxes;
}

// The published page writes the field inside the form element of the form
// the rule gives, and outside every other.
void ExpectPublishedInItsForm(MembershipSite& s, CZelvanObject* field, const ScratchFolder& folder,
                              const std::string& what)
{
    wxString out = wxString::FromUTF8(folder.Path().string()) + "/";
    ASSERT_TRUE(s.site.doc.GeneratePage(nullptr, s.site.item, false, 0, out, false, nullptr));
    std::ifstream in(folder.Path() / "index.html", std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CWebForm* expected = FormStoodOverMost(s.site.Page(), field->Rect);
    const size_t at = page.find("id=\"" + field->Name.ToStdString() + "\"");
    ASSERT_NE(at, std::string::npos) << what;
    std::string holder;
    for (CZelvanObject* object : s.site.Page().Objects)
        if (auto* form = wxDynamicCast(object, CWebForm))
        {
            const size_t start = page.find("<form name=\"" + form->Name.ToStdString() + "\"");
            ASSERT_NE(start, std::string::npos) << what;
            if (start < at && at < page.find("</form>", start))
                holder = form->Name.ToStdString();
        }
    EXPECT_EQ(holder, expected ? expected->Name.ToStdString() : std::string()) << what;
}
} // namespace

// A sweep of boxes across the edges of two overlapping forms: whichever way
// a field comes to stand there (its Position and Size rows, a drag alone or
// with another object, Align, the arrow keys, the forms moved or resized
// under it, the Editbox tool, a paste in place) it ends as the member of the form it
// stands over most, as undo and redo of that step leave it, and the page is
// written so.
TEST(FormMembershipPaths, EveryPathPlacesAFieldInTheFormItStandsOverMost)
{
    REQUIRE_DISPLAY();
    MembershipSite s;
    auto* second = s.site.Add(new CWebForm(wxRect(250, 150, 200, 120)));
    second->Name = "Form2";
    // Steps read the objects back: they are found by id.
    const int firstId = s.form->ObjectID;
    const int secondId = second->ObjectID;
    const wxRect firstHome = s.form->Rect;
    const wxRect secondHome = second->Rect;
    const auto formById = [&s](int id) { return wxDynamicCast(s.ById(id), CWebForm); };
    auto* field = s.site.Add(new CWebEditbox(wxRect(600, 450, 40, 20)));
    field->Name = "Editbox1";
    const int fieldId = field->ObjectID;
    const int otherId = s.Field(wxRect(700, 500, 20, 20))->ObjectID;
    s.Baseline();
    ScratchFolder folder("orvelle-membership-sweep");
    const wxPoint away(600, 450);

    // Puts the field aside, on no form, at its size, as a step of its own.
    const auto aside = [&](const wxSize& size) -> CZelvanObject* {
        CZelvanObject* at = s.ById(fieldId);
        at->Rect = wxRect(away, size);
        s.site.Page().CheckPoint();
        return at;
    };
    const auto center = [](const wxRect& r) { return wxPoint(r.x + r.width / 2, r.y + r.height / 2); };

    struct Path
    {
        const char* what;
        // Brings a field to stand on the box; the field that stands there.
        std::function<CZelvanObject*(const wxRect&)> bring;
        // The step is taken back afterwards (the field is a new one).
        bool undone;
    };
    const Path paths[] = {
        {"Position and Size rows",
         [&](const wxRect& box) {
             CZelvanObject* at = aside(box.GetSize());
             s.site.view->Select(at, false);
             s.TypeRow(*at, _("Position"), WXVARIANT(box.GetTopLeft()));
             return s.ById(fieldId);
         },
         false},
        {"a drag",
         [&](const wxRect& box) {
             CZelvanObject* at = aside(box.GetSize());
             s.site.view->Select(at, false);
             s.Drag(center(at->Rect), center(at->Rect) + (box.GetTopLeft() - away), 3);
             return s.ById(fieldId);
         },
         false},
        {"a drag with another object",
         [&](const wxRect& box) {
             CZelvanObject* at = aside(box.GetSize());
             s.site.view->m_selection.Clear();
             s.site.view->Select(at, true);
             s.site.view->Select(s.ById(otherId), true);
             s.Drag(center(at->Rect), center(at->Rect) + (box.GetTopLeft() - away), 2);
             CZelvanObject* moved = s.ById(otherId);
             moved->Rect = wxRect(700, 500, 20, 20);
             s.site.Page().CheckPoint();
             return s.ById(fieldId);
         },
         false},
        {"Align Lefts to another object",
         [&](const wxRect& box) {
             // Level with the box, off the forms; the other object stands
             // where the box's left edge is, below the forms.
             s.ById(fieldId)->Rect = wxRect(away.x, box.y, box.width, box.height);
             s.ById(otherId)->Rect = wxRect(box.x, 560, 20, 20);
             s.site.Page().CheckPoint();
             s.site.view->m_selection.Clear();
             s.site.view->Select(s.ById(fieldId), true);
             s.site.view->Select(s.ById(otherId), true);
             s.site.canvas->OnAlign(12000);
             return s.ById(fieldId);
         },
         false},
        {"arrow keys",
         [&](const wxRect& box) {
             CZelvanObject* at = s.ById(fieldId);
             at->Rect = wxRect(box.x - 3, box.y + 2, box.width, box.height);
             s.site.Page().CheckPoint();
             s.site.view->Select(at, false);
             for (const int key : {WXK_RIGHT, WXK_RIGHT, WXK_RIGHT, WXK_UP, WXK_UP})
             {
                 wxKeyEvent event(wxEVT_KEY_DOWN);
                 event.m_keyCode = key;
                 event.SetEventObject(s.site.canvas);
                 s.site.canvas->GetEventHandler()->ProcessEvent(event);
             }
             s.site.Page().CheckPoint();
             return s.ById(fieldId);
         },
         false},
        {"the forms moved under it by their Position rows",
         [&](const wxRect& box) {
             // The field stands below the forms; they come down to it.
             const int down = 300;
             CZelvanObject* at = aside(box.GetSize());
             s.site.view->Select(at, false);
             s.TypeRow(*at, _("Position"), WXVARIANT(wxPoint(box.x, box.y + down)));
             for (const int id : {firstId, secondId})
             {
                 CWebForm* form = formById(id);
                 s.site.view->Select(form, false);
                 s.TypeRow(*form, _("Position"), WXVARIANT(wxPoint(form->Rect.x, form->Rect.y + down)));
             }
             return s.ById(fieldId);
         },
         false},
        {"the first form's Size row",
         [&](const wxRect& box) {
             // The form starts small and grows to its size under the field.
             CZelvanObject* at = aside(box.GetSize());
             s.site.view->Select(formById(firstId), false);
             s.TypeRow(*formById(firstId), _("Size"), WXVARIANT(wxSize(20, 20)));
             s.site.view->Select(s.ById(fieldId), false);
             s.TypeRow(*s.ById(fieldId), _("Position"), WXVARIANT(box.GetTopLeft()));
             s.site.view->Select(formById(firstId), false);
             s.TypeRow(*formById(firstId), _("Size"), WXVARIANT(firstHome.GetSize()));
             return s.ById(fieldId);
         },
         false},
        {"the Editbox tool",
         [&](const wxRect& box) {
             CBaseTool::g_toolType = 16005;
             s.Drag(box.GetTopLeft(), box.GetBottomRight() + wxPoint(1, 1), 2);
             CBaseTool::g_toolType = 16000;
             return s.site.Page().Objects.back();
         },
         true},
        {"a paste in place",
         [&](const wxRect& box) {
             EditorTestSite copySite;
             auto* copied = copySite.Add(new CWebEditbox(box));
             copied->Name = "Copied";
             copySite.view->Select(copied, false);
             wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
             copySite.canvas->OnCopy(copy);
             s.Command(&CZelvanCanvas::OnPasteInPlace, wxID_ANY);
             return s.site.Page().Objects.back();
         },
         true},
    };

    const std::vector<wxRect> boxes = BoxesAcrossTheEdges({firstHome, secondHome});
    for (const Path& path : paths)
        for (size_t n = 0; n < boxes.size(); ++n)
        {
            const bool rows = &path == &paths[0];
            const wxRect& box = boxes[n];
            const std::string what = std::string(path.what) + " to " + std::to_string(box.x) + ","
                + std::to_string(box.y) + " " + std::to_string(box.width) + "x" + std::to_string(box.height);
            CZelvanObject* placed = path.bring(box);
            ASSERT_NE(placed, nullptr) << what;
            ASSERT_TRUE(wxDynamicCast(placed, CWebEditbox)) << what;
            ExpectFieldsPlacedByTheRule(s, what);
            const int placedId = placed->ObjectID;
            if (rows && n % 3 == 0)
                ExpectPublishedInItsForm(s, placed, folder, what);
            // Every few steps, and after every step that made a field, undo
            // and redo.
            if (path.undone || n % 7 == 0)
            {
                s.Command(&CZelvanCanvas::OnUndo, wxID_UNDO);
                ExpectFieldsPlacedByTheRule(s, what + " undone");
                s.Command(&CZelvanCanvas::OnRedo, wxID_REDO);
                ASSERT_NE(s.ById(placedId), nullptr) << what;
                ExpectFieldsPlacedByTheRule(s, what + " redone");
            }
            if (path.undone)
            {
                s.Command(&CZelvanCanvas::OnUndo, wxID_UNDO);
                ASSERT_EQ(s.ById(placedId), nullptr) << what;
            }
            if (HasFailure())
                return;
            // The forms go home with the field aside, off any form.
            s.ById(otherId)->Rect = wxRect(700, 500, 20, 20);
            aside(wxSize(40, 20));
            for (const auto& [id, home] : {std::make_pair(firstId, firstHome), std::make_pair(secondId, secondHome)})
                if (formById(id)->Rect != home)
                {
                    s.site.view->Select(formById(id), false);
                    s.TypeRow(*formById(id), _("Size"), WXVARIANT(home.GetSize()));
                    s.TypeRow(*formById(id), _("Position"), WXVARIANT(home.GetTopLeft()));
                }
            ASSERT_EQ(formById(firstId)->Rect, firstHome) << what;
            ASSERT_EQ(formById(secondId)->Rect, secondHome) << what;
        }
}

// A form drawn inside a form stays out of it, and a layer that holds a form
// leaves the form it lies in: browsers drop a form element inside another
// and send its fields with the outer one. Each form's field is its own, and
// no form element of the page is written inside another.
TEST(FormMembership, AFormNeverNestsInAFormNorThroughALayer)
{
    REQUIRE_DISPLAY();
    MembershipSite s;
    CWebForm* outer = s.form;
    outer->Rect = wxRect(50, 50, 500, 400);
    auto* layer = s.site.Add(new CWebLayer(wxRect(100, 100, 300, 250)));
    layer->Name = "Layer1";
    s.Baseline();
    const auto drawForm = [&s](const wxRect& rect) {
        CBaseTool::g_toolType = 16011;
        s.Drag(rect.GetTopLeft(), rect.GetBottomRight(), 3);
        CBaseTool::g_toolType = 16000;
        auto* form = wxDynamicCast(s.site.Page().Objects.back(), CWebForm);
        EXPECT_NE(form, nullptr);
        return form;
    };
    CWebForm* inLayer = drawForm(wxRect(150, 150, 200, 150));
    ASSERT_NE(inLayer, nullptr);
    inLayer->Name = "InLayer";
    CWebForm* inForm = drawForm(wxRect(420, 330, 110, 100));
    ASSERT_NE(inForm, nullptr);
    inForm->Name = "InForm";
    auto* layerField = s.site.Add(new CWebEditbox(wxRect(170, 170, 100, 22)));
    layerField->Name = "LayerField";
    auto* formField = s.site.Add(new CWebEditbox(wxRect(430, 340, 80, 22)));
    formField->Name = "FormField";
    auto* outerField = s.site.Add(new CWebEditbox(wxRect(70, 400, 100, 22)));
    outerField->Name = "OuterField";
    s.site.Page().CheckPoint();

    EXPECT_EQ(inForm->ContainerID, -1);
    EXPECT_EQ(inLayer->ContainerID, layer->ObjectID);
    EXPECT_EQ(layer->ContainerID, -1) << "the layer holds a form";
    EXPECT_EQ(layerField->ContainerID, inLayer->ObjectID);
    EXPECT_EQ(formField->ContainerID, inForm->ObjectID);
    EXPECT_EQ(outerField->ContainerID, outer->ObjectID);
    EXPECT_EQ(MembersOf(outer), std::vector<int>{outerField->ObjectID});

    ScratchFolder folder("orvelle-membership-nested");
    wxString out = wxString::FromUTF8(folder.Path().string()) + "/";
    ASSERT_TRUE(s.site.doc.GeneratePage(nullptr, s.site.item, false, 0, out, false, nullptr));
    std::ifstream in(folder.Path() / "index.html", std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int open = 0;
    int forms = 0;
    for (size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1))
        if (page.compare(at, 5, "<form") == 0)
        {
            ++forms;
            EXPECT_EQ(++open, 1) << page.substr(at, 40);
        }
        else if (page.compare(at, 7, "</form>") == 0)
            --open;
    EXPECT_EQ(forms, 3);
    // Each field inside its own form's element.
    for (const auto& [field, form] : {std::make_pair("LayerField", "InLayer"), std::make_pair("FormField", "InForm"),
                                      std::make_pair("OuterField", "Form1")})
    {
        const size_t start = page.find(std::string("<form name=\"") + form + "\"");
        const size_t at = page.find(std::string("id=\"") + field + "\"");
        ASSERT_NE(start, std::string::npos) << form;
        EXPECT_TRUE(start < at && at < page.find("</form>", start)) << field;
    }
}
