// The object-creation tool: a press makes the kind of the current tool id,
// a drag sizes it, a plain click takes it back, and the kind's first-use
// step runs at the release.

#include "document/ObjectKindRegistry.h"
#include "document/GuideLine.h"
#include "editor/ObjectTool.h"

#include "ToolTestSupport.h"

#include <algorithm>

namespace
{
// A kind made only for these tests; its variant is the tool id that made it.
class CObjectToolTestKind : public CZelvanObject
{
public:
    CObjectToolTestKind() = default;
    explicit CObjectToolTestKind(const wxRect& rect) : CZelvanObject(rect) {}
    CObjectToolTestKind(const wxRect& rect, int variant) : CZelvanObject(rect), Variant(variant) {}
    wxString GetName() override { return "ToolKind"; }
    int Variant = 0;
    int FirstUses = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(CObjectToolTestKind);
};

// What the first-use step answers and what it saw.
struct ObjectToolStep
{
    bool answer = true;
    int runs = 0;
    bool captured = false;        // the canvas held the mouse during the step
    bool onPage = false;          // the object was on the page during the step
    wxRect rect;
};
ObjectToolStep g_objectToolStep;

bool ObjectToolFirstUse(CZelvanObject* object, CZelvanView* view)
{
    ++g_objectToolStep.runs;
    g_objectToolStep.captured = view->m_pCanvas->HasCapture();
    const CZelvanObjectList& objects = view->m_pPageItem->Page.Objects;
    g_objectToolStep.onPage = std::find(objects.begin(), objects.end(), object) != objects.end();
    g_objectToolStep.rect = object->Rect;
    ++static_cast<CObjectToolTestKind*>(object)->FirstUses;
    return g_objectToolStep.answer;
}

CZelvanObject* NewObjectToolVariant(const wxRect& rect, int toolId, CZelvanView*)
{
    return new CObjectToolTestKind(rect, toolId);
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CObjectToolTestKind, CZelvanObject);

class ObjectTool : public ToolTest
{
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        g_objectToolStep = ObjectToolStep();
        // Three free ids: the kind's own (a step after the release), one
        // with the step before the release, one without a step.
        CObjectKindRegistry& registry = CObjectKindRegistry::Get();
        for (int id = LastObjectToolID; id >= FirstObjectToolID && m_ids.size() < 3; --id)
        {
            if (IsObjectToolID(id) && !registry.FindByToolID(id))
                m_ids.push_back(id);
        }
        ASSERT_EQ(m_ids.size(), 3u);
        CObjectKind kind = MakeObjectKind<CObjectToolTestKind>(m_ids[0], "ToolKind", 0, &ObjectToolFirstUse);
        kind.ReleaseFirst = true;
        kind.AddTool(m_ids[1], &NewObjectToolVariant, &ObjectToolFirstUse, false);
        kind.AddTool(m_ids[2], &NewObjectToolVariant, nullptr);
        ASSERT_TRUE(registry.Register(kind));
        m_registered = true;
    }
    void TearDown() override
    {
        ToolTest::TearDown();
        if (m_registered)
            CObjectKindRegistry::Get().Unregister("CObjectToolTestKind");
    }

    std::vector<CZelvanObject*> Objects() const
    {
        return std::vector<CZelvanObject*>(m_item->Page.Objects.begin(), m_item->Page.Objects.end());
    }

    std::vector<int> m_ids;
    bool m_registered = false;
};

TEST_F(ObjectTool, ADragMakesTheKindOfTheToolAndSizesIt)
{
    struct Case
    {
        int tool;            // index into m_ids
        wxPoint from, to;
        wxRect made;
        int variant;         // 0: made by the default constructor
        bool stepRuns, stepCaptured;
    };
    const Case cases[] = {
        {0, {40, 50}, {139, 99}, {40, 50, 100, 50}, 0, true, false},
        {1, {200, 30}, {259, 69}, {200, 30, 60, 40}, 1, true, true},
        {2, {300, 300}, {309, 301}, {300, 300, 10, 2}, 2, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tool);
        const int id = m_ids[c.tool];
        g_objectToolStep = ObjectToolStep();
        CBaseTool::g_toolType = id;
        const size_t before = Objects().size();
        Press(c.from);
        ASSERT_EQ(Objects().size(), before + 1);
        auto* made = wxDynamicCast(Objects().back(), CObjectToolTestKind);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Rect, wxRect(c.from.x, c.from.y, 0, 0));
        EXPECT_EQ(Selection(), (std::vector<CZelvanObject*>{made}));
        EXPECT_EQ(made->Document, &m_doc);
        EXPECT_EQ(selectMode, SelectModeHandle);
        EXPECT_EQ(g_nDragHandle, 5);
        Move(c.to);
        EXPECT_EQ(made->Rect, c.made);
        Release(c.to);
        EXPECT_EQ(made->Rect, c.made);
        EXPECT_EQ(made->Variant, c.variant ? id : 0);
        EXPECT_EQ(g_objectToolStep.runs, c.stepRuns ? 1 : 0);
        if (c.stepRuns)
        {
            // A step with a dialog runs after the mouse was given back.
            EXPECT_EQ(g_objectToolStep.captured, c.stepCaptured);
            EXPECT_TRUE(g_objectToolStep.onPage);
            EXPECT_EQ(g_objectToolStep.rect, c.made);
        }
        EXPECT_FALSE(m_canvas->HasCapture());
        EXPECT_FALSE(made->Resizing);
        // The tool stays until the canvas hands it back.
        EXPECT_EQ(CBaseTool::g_toolType, id);
        EXPECT_TRUE(m_doc.IsModified());
    }
    // Three objects with distinct ids and names.
    const std::vector<CZelvanObject*> objects = Objects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_NE(objects[0]->ObjectID, objects[1]->ObjectID);
    EXPECT_NE(objects[1]->Name, objects[2]->Name);
}

TEST_F(ObjectTool, APlainClickTakesTheObjectBackAndActsAsTheSelectTool)
{
    CZelvanObject* under = AddObject(wxRect(10, 10, 50, 50));
    for (int index = 0; index < 3; ++index)
    {
        m_doc.Modify(false);
        SCOPED_TRACE(index);
        g_objectToolStep = ObjectToolStep();
        CBaseTool::g_toolType = m_ids[index];
        m_view.Select(nullptr, false);
        // On an object: it is selected; on the empty page: nothing is.
        const wxPoint at = index == 1 ? wxPoint(400, 400) : wxPoint(20, 20);
        Press(at);
        ASSERT_EQ(Objects().size(), 2u);
        Release(at);
        EXPECT_EQ(Objects(), (std::vector<CZelvanObject*>{under}));
        EXPECT_EQ(Selection(), index == 1 ? std::vector<CZelvanObject*>{} : std::vector<CZelvanObject*>{under});
        EXPECT_EQ(CBaseTool::g_toolType, 16000);
        EXPECT_EQ(g_objectToolStep.runs, 0);
        EXPECT_FALSE(m_canvas->HasCapture());
        EXPECT_EQ(under->Rect, wxRect(10, 10, 50, 50));
        // Nothing was made: a saved site stays saved.
        EXPECT_FALSE(m_doc.IsModified());
    }
}

TEST_F(ObjectTool, ACancelledFirstUseStepTakesTheObjectBack)
{
    CZelvanObject* kept = AddObject(wxRect(500, 500, 20, 20));
    for (int index : {0, 1})
    {
        SCOPED_TRACE(index);
        m_doc.Modify(false);
        const size_t steps = m_item->Page.UndoList.size();
        g_objectToolStep = ObjectToolStep();
        g_objectToolStep.answer = false;
        CBaseTool::g_toolType = m_ids[index];
        Drag(wxPoint(40, 40), wxPoint(90, 90));
        EXPECT_EQ(g_objectToolStep.runs, 1);
        EXPECT_EQ(Objects(), (std::vector<CZelvanObject*>{kept}));
        // Nothing was made: a saved site stays saved, with no step added
        // beyond the one its history starts with.
        EXPECT_FALSE(m_doc.IsModified());
        EXPECT_EQ(m_item->Page.UndoList.size(), std::max<size_t>(steps, 1));
        EXPECT_TRUE(Selection().empty());
        EXPECT_FALSE(m_canvas->HasCapture());
        // The select tool does not hold on to the object that went.
        EXPECT_EQ(CSelectTool::Get().m_trackObject, nullptr);
    }
}

TEST_F(ObjectTool, AToolWithoutAKindMakesNothingAndRemovesNothing)
{
    // 16014 is an object tool that no kind here has.
    ASSERT_EQ(CObjectKindRegistry::Get().FindByToolID(16014), nullptr);
    CZelvanObject* selected = AddObject(wxRect(10, 10, 50, 50));
    m_view.Select(selected, false);
    CBaseTool::g_toolType = 16014;
    Press(wxPoint(300, 300));
    EXPECT_EQ(Objects(), (std::vector<CZelvanObject*>{selected}));
    Release(wxPoint(300, 300));
    // The click was no drawing: the selected object stays on the page.
    EXPECT_EQ(Objects(), (std::vector<CZelvanObject*>{selected}));
    EXPECT_EQ(selected->Rect, wxRect(10, 10, 50, 50));
    EXPECT_EQ(CBaseTool::g_toolType, 16000);

    CBaseTool::g_toolType = 16014;
    m_view.Select(selected, false);
    Drag(wxPoint(300, 300), wxPoint(350, 350));
    EXPECT_EQ(Objects(), (std::vector<CZelvanObject*>{selected}));
    EXPECT_EQ(selected->Rect, wxRect(10, 10, 50, 50));
}

TEST_F(ObjectTool, SizingSnapsToTheGridAndTheGuides)
{
    struct Case
    {
        const char* what;
        bool grid;
        int guide;              // a vertical guide, or -1
        wxPoint to;
        wxRect made;
    };
    const Case cases[] = {
        {"grid", true, -1, {57, 43}, {20, 20, 31, 21}},
        {"guide within reach", false, 100, {95, 60}, {20, 20, 81, 41}},
        {"guide out of reach", false, 100, {91, 60}, {20, 20, 72, 41}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GetZelvanApp()->SnapToGrid = c.grid;
        m_item->Page.Guides.Clear();
        if (c.guide >= 0)
            m_item->Page.Guides.Add(CGuideLine(false, c.guide));
        CBaseTool::g_toolType = m_ids[2];
        Drag(wxPoint(20, 20), c.to);
        ASSERT_FALSE(Objects().empty());
        EXPECT_EQ(Objects().back()->Rect, c.made);
    }
}

TEST_F(ObjectTool, DragsInARowOnAScrolledCanvas)
{
    m_canvas->SetScrollbars(20, 20, 100, 100);
    m_canvas->Scroll(2, 3);
    const wxPoint offset = m_canvas->CalcUnscrolledPosition(wxPoint(0, 0));
    ASSERT_EQ(offset, wxPoint(40, 60));
    CBaseTool::g_toolType = m_ids[2];
    Drag(wxPoint(10, 10), wxPoint(29, 39));
    ASSERT_EQ(Objects().size(), 1u);
    // Window points are page points less the scroll offset.
    EXPECT_EQ(Objects()[0]->Rect, wxRect(50, 70, 20, 30));
}

namespace
{
// A mouse event as the toolkit sends it to the canvas.
wxMouseEvent ObjectToolCanvasEvent(wxEventType type, const wxPoint& at, bool leftDown)
{
    wxMouseEvent event(type);
    event.m_x = at.x;
    event.m_y = at.y;
    event.SetLeftDown(leftDown);
    return event;
}
} // namespace

TEST_F(ObjectTool, AQuickDragGivesTheKindsDefaultSizeAndIsOneUndoStep)
{
    struct Case
    {
        const char* what;
        std::vector<wxPoint> moves;   // motion events between press and release
        wxPoint release;
    };
    const Case cases[] = {
        {"release without a move event", {}, {301, 301}},
        {"a twitch of one pixel", {{301, 301}}, {301, 301}},
        {"a twitch and back", {{302, 300}}, {300, 301}},
    };
    const int id = m_ids[2];
    const wxSize size = CZelvanCanvas::GetInitialObjectSize(id);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The edit before the drawing: a box moved and checkpointed.
        m_item->Page.UndoList.clear();
        m_item->Page.RedoList.clear();
        for (CZelvanObject* object : Objects())
        {
            m_doc.Remove(m_item, object);
            object->Remove(m_item);
        }
        CZelvanObject* box = AddObject(wxRect(10, 10, 50, 50));
        m_item->Page.CheckPoint();
        box->Rect.x = 30;
        m_item->Page.CheckPoint();

        CBaseTool::g_toolType = id;
        wxMouseEvent down = ObjectToolCanvasEvent(wxEVT_LEFT_DOWN, wxPoint(300, 300), true);
        m_canvas->OnLeftDown(down);
        for (const wxPoint& at : c.moves)
        {
            wxMouseEvent move = ObjectToolCanvasEvent(wxEVT_MOTION, at, true);
            m_canvas->OnMouseMove(move);
        }
        wxMouseEvent up = ObjectToolCanvasEvent(wxEVT_LEFT_UP, c.release, false);
        m_canvas->OnLeftUp(up);

        ASSERT_EQ(Objects().size(), 2u);
        EXPECT_EQ(Objects()[1]->Rect, wxRect(wxPoint(300, 300), size));
        EXPECT_EQ(CBaseTool::g_toolType, 16000);
        EXPECT_FALSE(m_canvas->HasCapture());

        // Undo takes the new object away and keeps the edit before it.
        wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
        m_canvas->OnUndo(undo);
        ASSERT_EQ(Objects().size(), 1u);
        EXPECT_EQ(Objects()[0]->Rect, wxRect(30, 10, 50, 50));
        m_canvas->OnUndo(undo);
        ASSERT_EQ(Objects().size(), 1u);
        EXPECT_EQ(Objects()[0]->Rect, wxRect(10, 10, 50, 50));
    }
}

TEST_F(ObjectTool, TheFirstDrawingOnAPageWithoutHistoryCanBeUndone)
{
    ASSERT_TRUE(m_item->Page.UndoList.empty());
    CBaseTool::g_toolType = m_ids[2];
    wxMouseEvent down = ObjectToolCanvasEvent(wxEVT_LEFT_DOWN, wxPoint(40, 40), true);
    m_canvas->OnLeftDown(down);
    wxMouseEvent move = ObjectToolCanvasEvent(wxEVT_MOTION, wxPoint(99, 79), true);
    m_canvas->OnMouseMove(move);
    wxMouseEvent up = ObjectToolCanvasEvent(wxEVT_LEFT_UP, wxPoint(99, 79), false);
    m_canvas->OnLeftUp(up);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Objects()[0]->Rect, wxRect(40, 40, 60, 40));
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    m_canvas->OnUndo(undo);
    EXPECT_TRUE(Objects().empty());
}

// Drawing a CAPTCHA makes its page a PHP page, in the drawing's undo step.
TEST_F(ObjectTool, ADrawnCaptchaMakesItsPageAPhpPage)
{
    m_item->Page.FileExtension = "html";
    CBaseTool::g_toolType = 16064;
    wxMouseEvent down = ObjectToolCanvasEvent(wxEVT_LEFT_DOWN, wxPoint(40, 40), true);
    m_canvas->OnLeftDown(down);
    wxMouseEvent move = ObjectToolCanvasEvent(wxEVT_MOTION, wxPoint(399, 199), true);
    m_canvas->OnMouseMove(move);
    wxMouseEvent up = ObjectToolCanvasEvent(wxEVT_LEFT_UP, wxPoint(399, 199), false);
    m_canvas->OnLeftUp(up);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Objects()[0]->GetName(), "Recaptcha");
    EXPECT_EQ(m_item->Page.FileExtension, "php");
    EXPECT_TRUE(m_doc.IsModified());
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    m_canvas->OnUndo(undo);
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(m_item->Page.FileExtension, "html");
}

TEST_F(ObjectTool, ADragWithAToolWithoutAKindLeavesTheSelectionWhereItIs)
{
    ASSERT_EQ(CObjectKindRegistry::Get().FindByToolID(16014), nullptr);
    CZelvanObject* form = AddObject(wxRect(89, 54, 200, 120));
    CZelvanObject* other = AddObject(wxRect(400, 300, 20, 20));
    // The select tool moved the form a moment ago, and resized the other.
    m_view.Select(form, false);
    Drag(wxPoint(100, 60), wxPoint(110, 70));
    ASSERT_EQ(form->Rect, wxRect(99, 64, 200, 120));
    m_view.Select(other, false);
    Drag(wxPoint(419, 319), wxPoint(429, 329));
    ASSERT_EQ(other->Rect, wxRect(400, 300, 30, 30));

    // A resize of the form whose release never came (the mouse capture went
    // elsewhere), and the form put back through the inspector.
    m_view.Select(form, false);
    Press(wxPoint(298, 183));
    Move(wxPoint(539, 397));
    wxMouseCaptureLostEvent lost;
    m_canvas->OnMouseCaptureLost(lost);
    CSelectTool::Get().m_down = false;
    form->Rect = wxRect(99, 64, 200, 120);
    m_view.Select(form, false);

    for (const wxPoint& from : {wxPoint(150, 100), wxPoint(600, 500), wxPoint(298, 183)})
    {
        CBaseTool::g_toolType = 16014;
        Press(from);
        for (int step = 1; step <= 5; ++step)
            Move(from + wxPoint(50 * step, 45 * step));
        Release(from + wxPoint(251, 224));
        EXPECT_EQ(Objects(), (std::vector<CZelvanObject*>{form, other}));
        EXPECT_EQ(form->Rect, wxRect(99, 64, 200, 120));
        EXPECT_EQ(other->Rect, wxRect(400, 300, 30, 30));
        EXPECT_FALSE(m_canvas->HasCapture());
    }
}
