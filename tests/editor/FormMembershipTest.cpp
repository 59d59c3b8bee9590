// Form membership follows an object's position: it joins the innermost,
// then topmost, form whose drop area holds it and leaves when moved out, and
// the form that would take a dragged object is highlighted. Every path of
// the editor that moves or resizes a form or a field, or brings objects
// back, leaves the same membership, and a move moves each object once.

#include "editor/CanvasEditSite.h"
#include "editor/EditorTestSite.h"

#include "editor/BaseTool.h"
#include "objects/containers/WebLayer.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebRecaptcha.h"

#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/propgrid/manager.h>

#include <functional>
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
    // A row of the object's General category typed as the inspector does:
    // the value applied, then the page's step.
    void TypeRow(CZelvanObject& object, const wxString& name, const wxVariant& value)
    {
        // The view that paints an object is the one it moves in.
        object.View = site.view;
        wxPropertyGridPage* page = rows->GetPage(0);
        page->Clear();
        object.PopulatePropertyGrid(page);
        wxPGProperty* row = rows->GetGrid()->GetPropertyByName(name);
        ASSERT_NE(row, nullptr) << name;
        row->SetValue(value);
        EXPECT_TRUE(object.ApplyValue(row));
        object.Invalidate();
        site.view->CheckObjectOverlaps();
        site.Page().CheckPoint();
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
// its edge and any other object by the drag's distance, each exactly once,
// as does a drag of a form selected with its own member; one undo puts all
// back.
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

        for (const auto& [object, rect] : before)
        {
            const bool moves = selectAll || object == s.form || object == field;
            const wxRect expected(rect.x + (moves ? 100 : 0), rect.y, rect.width, rect.height);
            EXPECT_EQ(object->Rect, expected) << object->Name;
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
