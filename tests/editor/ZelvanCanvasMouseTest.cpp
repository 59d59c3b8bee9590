// The canvas hands the mouse to the current tool and finishes each release:
// the select tool comes back, the pending undo snapshot is taken, the page
// is fitted to its objects; the inspector follows a burst of changes once.

#include "editor/EditorTestSite.h"

#include "document/DocumentHost.h"
#include "editor/BaseTool.h"
#include "objects/forms/WebForm.h"
#include "objects/graphics/DrawPolygon.h"

#include "support/TestSupport.h"

#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace
{
constexpr int RecordingToolId = 17321;

// A tool that writes down what it is given, and on release can make
// another tool current (as the polygon and rotate tools stay).
class CRecordingTool : public CBaseTool
{
public:
    CRecordingTool()
        : CBaseTool(RecordingToolId)
    {
    }
    void OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override
    {
        Note("down", view, event, point);
    }
    void OnLButtonDblClk(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override
    {
        Note("dclick", view, event, point);
    }
    void OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override
    {
        Note("up", view, event, point);
        // The canvas reads g_toolType once this handler has returned, so the value left here
        // decides whether it falls back to the select tool. With 0 and no Shift the recorder is
        // replaced by 16000, while 16045 set here stays 16045.
        if (ToolAfterRelease != 0)
            g_toolType = ToolAfterRelease;
    }
    void OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override
    {
        Note("move", view, event, point);
    }

    struct Call
    {
        std::string what;
        CZelvanView* view;
        wxPoint point;
        bool shift;
        bool command;
    };
    std::vector<Call> Calls;
    int ToolAfterRelease = 0;

private:
    void Note(const char* what, CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
    {
        Calls.push_back({what, view, point, event.ShiftDown(), event.CmdDown()});
    }
};

// One recorder lives for the whole run and is never deleted, since the static is initialised on
// the first call only. Calls and ToolAfterRelease carry over from test to test, so a test that
// depends on them has to reset them first.
CRecordingTool& CanvasRecorder()
{
    static CRecordingTool* tool = [] {
        CBaseTool::FindTool(16000); // the program's tools first
        return new CRecordingTool;
    }();
    return *tool;
}

// Sends a mouse event of the type at the window point to the canvas.
void CanvasTestMouse(CZelvanCanvas* canvas, wxEventType type, wxPoint at, bool shift = false, bool command = false)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetShiftDown(shift);
    event.SetControlDown(command);
    // Only a press or double click reports the button as held. A motion sent through here is a
    // plain hover, so a drag needs an event built by hand.
    event.SetLeftDown(type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK);
    event.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(event);
}

// Keeps the current tool as it was.
class CanvasToolTypeGuard
{
public:
    CanvasToolTypeGuard()
        : m_saved(CBaseTool::g_toolType)
    {
    }
    // Runs on a failed ASSERT too, since that returns from the test body. The tests declare the
    // guard ahead of the site, so the tool is restored after the site is gone.
    ~CanvasToolTypeGuard() { CBaseTool::g_toolType = m_saved; }

private:
    int m_saved;
};

// A host that counts the inspector's size updates.
class CanvasCountingHost : public CDocumentHost
{
public:
    // Registers itself as the document host, and the destructor leaves none rather than an earlier
    // one, so two of these must not overlap. Declare it before the site, so that it outlives the
    // canvas that reports to it.
    CanvasCountingHost() { SetDocumentHost(this); }
    ~CanvasCountingHost() override { SetDocumentHost(nullptr); }
    void SynchronizeObjectSize(CZelvanObject*) override { ++Objects; }
    void SynchronizePageSize(CZelvanPageItem*) override { ++Pages; }
    int Objects = 0;
    int Pages = 0;
};

// Sleeps in 10 ms slices and handles pending events after each, which lets timers fire on this
// thread. The deadline is tested only between slices, so a slow handler makes the wait longer than
// asked.
void CanvasRunEventsFor(int milliseconds)
{
    const wxLongLong until = wxGetLocalTimeMillis() + milliseconds;
    while (wxGetLocalTimeMillis() < until)
    {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}
} // namespace

TEST(ZelvanCanvasMouse, EachEventReachesTheCurrentToolInWindowCoordinates)
{
    REQUIRE_DISPLAY();
    CanvasToolTypeGuard keep;
    EditorTestSite site;
    // Five scroll units are 100 pixels here, as the status bar test shows with 20 becoming 120. A
    // canvas that converted the point would hand the first press over as (30, 140) instead of (30,
    // 40).
    site.canvas->Scroll(0, 5);
    CRecordingTool& tool = CanvasRecorder();
    tool.Calls.clear();
    tool.ToolAfterRelease = 0;
    CBaseTool::g_toolType = RecordingToolId;

    CanvasTestMouse(site.canvas, wxEVT_LEFT_DOWN, {30, 40}, false, true);
    CanvasTestMouse(site.canvas, wxEVT_MOTION, {35, 45}, true);
    CanvasTestMouse(site.canvas, wxEVT_LEFT_DCLICK, {35, 45});
    CanvasTestMouse(site.canvas, wxEVT_LEFT_UP, {36, 47});

    ASSERT_EQ(tool.Calls.size(), 4u);
    const char* expected[] = {"down", "move", "dclick", "up"};
    const wxPoint points[] = {{30, 40}, {35, 45}, {35, 45}, {36, 47}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(tool.Calls[i].what, expected[i]);
        EXPECT_EQ(tool.Calls[i].view, site.view);
        EXPECT_EQ(tool.Calls[i].point, points[i]) << "unconverted, though the canvas is scrolled";
    }
    EXPECT_TRUE(tool.Calls[0].command) << "the Command modifier comes from the event";
    EXPECT_TRUE(tool.Calls[1].shift);
    EXPECT_EQ(CBaseTool::g_toolType, 16000) << "a release without Shift returns to the select tool";
}

// Each case presses and releases with one unsaved move pending, then compares the tool left
// current, the growth of UndoList and the ObjectsMoved flag. Snapshot and flag go together: taking
// the step clears the flag, and a polygon tool that stays current leaves both for later.
TEST(ZelvanCanvasMouse, ReleaseReturnsToTheSelectToolAndTakesThePendingSnapshot)
{
    REQUIRE_DISPLAY();
    CanvasToolTypeGuard keep;
    struct Case
    {
        const char* name;
        int toolAfterRelease; // what the tool leaves current
        bool shift;
        int expectedTool;
        bool snapshot;
    };
    // With Shift and 0 the recorder stays current and the snapshot is still taken, so Shift
    // affects the tool only. With 16047 or 16049 left current the list keeps its size and
    // ObjectsMoved stays true.
    const Case cases[] = {
        {"object tool", 0, false, 16000, true},
        {"object tool with Shift", 0, true, RecordingToolId, true},
        {"rotate tool", 16045, false, 16045, true},
        {"polygon tool", 16047, false, 16047, false},
        {"polygon tool with Shift", 16049, true, 16049, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EditorTestSite site;
        CZelvanObject* object = site.Add(new CZelvanObject(wxRect(10, 10, 50, 50)));
        site.Page().CheckPoint();
        const size_t snapshots = site.Page().UndoList.size();
        // Written straight into Rect, so the flag is set by hand below. The page must really
        // differ from its last checkpoint, otherwise the release would drop the flag without
        // adding a step.
        object->Rect.Offset(5, 0);
        site.doc.ObjectsMoved = true;
        CanvasRecorder().ToolAfterRelease = c.toolAfterRelease;
        CBaseTool::g_toolType = RecordingToolId;
        CanvasTestMouse(site.canvas, wxEVT_LEFT_DOWN, {20, 20}, c.shift);
        CanvasTestMouse(site.canvas, wxEVT_LEFT_UP, {30, 30}, c.shift);
        EXPECT_EQ(CBaseTool::g_toolType, c.expectedTool);
        EXPECT_EQ(site.Page().UndoList.size(), snapshots + (c.snapshot ? 1 : 0));
        EXPECT_EQ(site.doc.ObjectsMoved, !c.snapshot);
    }
    // A page back where its newest step left it takes no step (one that
    // would undo nothing and drop what can be redone).
    EditorTestSite site;
    site.Add(new CZelvanObject(wxRect(10, 10, 50, 50)));
    site.Page().CheckPoint();
    const size_t snapshots = site.Page().UndoList.size();
    site.doc.ObjectsMoved = true;
    CanvasRecorder().ToolAfterRelease = 0;
    CBaseTool::g_toolType = RecordingToolId;
    CanvasTestMouse(site.canvas, wxEVT_LEFT_DOWN, {20, 20}, false);
    CanvasTestMouse(site.canvas, wxEVT_LEFT_UP, {30, 30}, false);
    EXPECT_EQ(site.Page().UndoList.size(), snapshots);
    EXPECT_FALSE(site.doc.ObjectsMoved);
    CanvasRecorder().ToolAfterRelease = 0;
}

// Runs whole gestures through the program's own tools instead of the recorder. Every gesture must
// end the same way: select tool current, one new CDrawPolygon at the end of Objects with the
// expected PointCount, and exactly one more undo step.
TEST(ZelvanCanvasMouse, AFinishedDrawingOfAPolygonToolIsOneUndoStep)
{
    REQUIRE_DISPLAY();
    CanvasToolTypeGuard keep;
    // A move with the button held, as a freehand stroke sends it.
    const auto drag = [](CZelvanCanvas* canvas, wxPoint at) {
        wxMouseEvent event(wxEVT_MOTION);
        event.SetPosition(at);
        event.SetLeftDown(true);
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    };
    const auto click = [](CZelvanCanvas* canvas, wxPoint at) {
        CanvasTestMouse(canvas, wxEVT_MOTION, at);
        CanvasTestMouse(canvas, wxEVT_LEFT_DOWN, at);
        CanvasTestMouse(canvas, wxEVT_LEFT_UP, at);
    };
    struct Case
    {
        const char* name;
        int tool;
        std::function<void(CZelvanCanvas*)> draw;
        // The points the finished drawing keeps, not the events sent: a double click on the last
        // point or a click on the first one ends the drawing without adding to the count.
        int points;
    };
    const Case cases[] = {
        {"scribble stroke", 16047,
         [&](CZelvanCanvas* canvas) {
             // Five points are expected from one press, three moves and one release, although the
             // release repeats the position of the last move.
             CanvasTestMouse(canvas, wxEVT_LEFT_DOWN, {100, 100});
             for (const wxPoint at : {wxPoint(110, 120), wxPoint(120, 100), wxPoint(130, 125)})
                 drag(canvas, at);
             CanvasTestMouse(canvas, wxEVT_LEFT_UP, {130, 125});
         },
         5},
        {"polygon ended by a double click", 16046,
         [&](CZelvanCanvas* canvas) {
             click(canvas, {100, 100});
             click(canvas, {200, 100});
             click(canvas, {150, 180});
             CanvasTestMouse(canvas, wxEVT_LEFT_DCLICK, {150, 180});
             CanvasTestMouse(canvas, wxEVT_LEFT_UP, {150, 180});
         },
         3},
        {"polygon ended with Escape", 16046,
         [&](CZelvanCanvas* canvas) {
             click(canvas, {100, 100});
             click(canvas, {200, 100});
             click(canvas, {150, 180});
             // Escape keeps the point that follows the pointer, so three clicks and this hover
             // give four points.
             CanvasTestMouse(canvas, wxEVT_MOTION, {120, 190});
             wxKeyEvent escape(wxEVT_KEY_DOWN);
             // wxKeyEvent has no setter for the key, so the public member is written. No button
             // release follows, which means the return to 16000 and the undo step have to come
             // from the key handling itself.
             escape.m_keyCode = WXK_ESCAPE;
             escape.SetEventObject(canvas);
             canvas->GetEventHandler()->ProcessEvent(escape);
         },
         4},
        {"curve closed on its first point", 16049,
         [&](CZelvanCanvas* canvas) {
             click(canvas, {100, 100});
             click(canvas, {200, 100});
             click(canvas, {150, 180});
             click(canvas, {100, 100});
         },
         3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EditorTestSite site(true); // shown: the tools hold the mouse while drawing
        site.Add(new CZelvanObject(wxRect(300, 300, 50, 50)));
        site.Page().CheckPoint();
        const size_t snapshots = site.Page().UndoList.size();
        CBaseTool::g_toolType = c.tool;
        c.draw(site.canvas);
        EXPECT_EQ(CBaseTool::g_toolType, 16000);
        ASSERT_EQ(site.Page().Objects.size(), 2u);
        auto* drawn = wxDynamicCast(site.Page().Objects.back(), CDrawPolygon);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->PointCount, c.points);
        EXPECT_EQ(site.Page().UndoList.size(), snapshots + 1) << "the drawing is a step of its own";
        EXPECT_FALSE(site.doc.ObjectsMoved);

        // Undo takes away the drawing only; redo brings it back whole.
        ASSERT_TRUE(site.Page().Undo());
        ASSERT_EQ(site.Page().Objects.size(), 1u);
        EXPECT_EQ(site.Page().Objects.front()->Rect, wxRect(300, 300, 50, 50));
        ASSERT_TRUE(site.Page().Redo());
        ASSERT_EQ(site.Page().Objects.size(), 2u);
        // Looked up again because undo and redo rebuild the page's objects, so drawn must not be
        // used past the Undo call.
        auto* back = wxDynamicCast(site.Page().Objects.back(), CDrawPolygon);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->PointCount, c.points);
    }
}

// Takes away the tool, the page and the view in turn and checks how far an event still gets. The
// undo count is compared once at the end, so it covers all three parts.
TEST(ZelvanCanvasMouse, NoToolNoViewNoPage)
{
    REQUIRE_DISPLAY();
    CanvasToolTypeGuard keep;
    EditorTestSite site;
    site.Page().CheckPoint();
    const size_t snapshots = site.Page().UndoList.size();

    // An id without a tool: the mouse does nothing, the release still ends
    // with the select tool.
    CBaseTool::g_toolType = 16012;
    CanvasTestMouse(site.canvas, wxEVT_LEFT_DOWN, {20, 20});
    CanvasTestMouse(site.canvas, wxEVT_MOTION, {25, 25});
    CanvasTestMouse(site.canvas, wxEVT_LEFT_UP, {25, 25});
    EXPECT_EQ(CBaseTool::g_toolType, 16000);

    // Without a shown page the release does nothing.
    CRecordingTool& tool = CanvasRecorder();
    tool.Calls.clear();
    CBaseTool::g_toolType = RecordingToolId;
    site.view->m_pPageItem = nullptr;
    CanvasTestMouse(site.canvas, wxEVT_LEFT_UP, {25, 25});
    EXPECT_TRUE(tool.Calls.empty());
    EXPECT_EQ(CBaseTool::g_toolType, RecordingToolId);

    // Without a view nothing reaches the tool.
    site.view->m_pPageItem = site.item;
    site.canvas->m_pView = nullptr;
    CanvasTestMouse(site.canvas, wxEVT_LEFT_DOWN, {20, 20});
    CanvasTestMouse(site.canvas, wxEVT_MOTION, {25, 25});
    CanvasTestMouse(site.canvas, wxEVT_LEFT_DCLICK, {25, 25});
    EXPECT_TRUE(tool.Calls.empty());
    site.canvas->m_pView = site.view;
    EXPECT_EQ(site.Page().UndoList.size(), snapshots);
}

// The fitted width is the right edge of the objects, x + width - 1, but at least 994: a box at
// 1500 with width 100 gives 1599, and one at 100 gives 199 and so 994. Growing happens inside
// MoveTo; shrinking waits while the button is held.
TEST(ZelvanCanvasMouse, ThePageGrowsAtOnceAndShrinksOnlyAfterTheRelease)
{
    REQUIRE_DISPLAY();
    CanvasToolTypeGuard keep;
    EditorTestSite site;
    site.Page().AutomaticPageSize = true;
    auto* box = site.Add(new CZelvanObject(wxRect(100, 100, 100, 50)));
    CBaseTool::g_toolType = RecordingToolId;

    box->MoveTo(wxRect(1500, 100, 100, 50), site.view);
    EXPECT_EQ(site.Page().PageSize, wxSize(1599, 768));
    // The scrollable width is the page width plus 25: 1599 + 25 = 1624.
    EXPECT_EQ(site.canvas->GetVirtualSize().x, 1624);

    // The button is down: the shrink waits.
    CanvasTestMouse(site.canvas, wxEVT_LEFT_DOWN, {10, 10});
    box->MoveTo(wxRect(100, 100, 100, 50), site.view);
    EXPECT_EQ(site.Page().PageSize, wxSize(1599, 768));
    CanvasTestMouse(site.canvas, wxEVT_LEFT_UP, {10, 10});
    EXPECT_EQ(site.Page().PageSize, wxSize(994, 768)) << "never below the default size";

    // An object far out (a rectangle read from a file) sizes the page to
    // the largest width there is, without overflowing.
    box->Rect = wxRect(INT_MAX - 50, 100, 100, 50);
    // Assigning Rect bypasses MoveTo, so the fit is called directly. The right edge would be
    // INT_MAX + 49, past what an int holds, so it is held at INT_MAX, and the extra 25 pixels are
    // not added on top either.
    site.canvas->ValidatePageSize();
    EXPECT_EQ(site.Page().PageSize, wxSize(INT_MAX, 768));
    EXPECT_EQ(site.canvas->GetVirtualSize().x, INT_MAX);
    box->Rect = wxRect(100, 100, 100, 50);
    site.canvas->ValidatePageSize();
    EXPECT_EQ(site.Page().PageSize, wxSize(994, 768));

    // A page of a fixed size keeps it.
    site.Page().AutomaticPageSize = false;
    box->MoveTo(wxRect(2000, 900, 100, 50), site.view);
    EXPECT_EQ(site.Page().PageSize, wxSize(994, 768));
}

// A change only leaves a delayed update pending. The loop pumps no events, so the ten moves share
// one update, which arrives during the 600 ms wait.
TEST(ZelvanCanvasMouse, ABurstOfGeometryChangesUpdatesTheInspectorOnce)
{
    REQUIRE_DISPLAY();
    CanvasCountingHost host;
    EditorTestSite site;
    auto* box = site.Add(new CZelvanObject(wxRect(10, 10, 100, 50)));
    site.view->Select(box, false);
    for (int i = 0; i < 10; ++i)
        box->MoveTo(wxRect(20 + i, 10, 100, 50), site.view);
    EXPECT_EQ(host.Objects, 0) << "not at once";
    CanvasRunEventsFor(600);
    EXPECT_EQ(host.Objects, 1);
    EXPECT_EQ(host.Pages, 0);

    // Nothing selected: the page's size rows.
    site.view->Select(nullptr, false);
    // Two requests again collapse into one. With nothing selected it goes to the page, so Pages
    // rises to 1 while Objects keeps the 1 from the first part.
    site.canvas->CheckObjectOverlaps();
    site.canvas->CheckObjectOverlaps();
    CanvasRunEventsFor(600);
    EXPECT_EQ(host.Pages, 1);
    EXPECT_EQ(host.Objects, 1);
}

// The position has two sources. With no selection it is the last pointer position plus the scroll
// offset, provided the current id has a tool; with one object selected it is that object's corner,
// even when the id has no tool.
TEST(ZelvanCanvasMouse, StatusBarValuesAndClassQuery)
{
    REQUIRE_DISPLAY();
    CanvasToolTypeGuard keep;
    EditorTestSite site;
    site.canvas->Scroll(0, 5);
    auto* box = site.Add(new CZelvanObject(wxRect(10, 20, 30, 40)));
    box->Name = "Box1";
    auto* form = site.Add(new CWebForm(wxRect(100, 100, 50, 50)));

    CBaseTool::g_toolType = 16000;
    CBaseTool::g_ptLast = wxPoint(10, 20);
    EXPECT_EQ(site.canvas->GetCurrentPos(), wxPoint(10, 120));
    EXPECT_EQ(site.canvas->GetCurrentSize(), wxSize(-1, -1));
    EXPECT_EQ(site.canvas->GetCurrentID(), " ");
    CBaseTool::g_toolType = 16012; // no such tool
    EXPECT_EQ(site.canvas->GetCurrentPos(), wxPoint(0, 0));

    site.view->Select(box, false);
    EXPECT_EQ(site.canvas->GetCurrentPos(), wxPoint(10, 20));
    EXPECT_EQ(site.canvas->GetCurrentSize(), wxSize(30, 40));
    EXPECT_EQ(site.canvas->GetCurrentID(), "id:Box1");
    EXPECT_TRUE(site.canvas->IsRuntimeClassSelected(wxCLASSINFO(CZelvanObject)));
    EXPECT_FALSE(site.canvas->IsRuntimeClassSelected(wxCLASSINFO(CWebForm)));

    site.view->Select(form, true);
    EXPECT_FALSE(site.canvas->IsRuntimeClassSelected(wxCLASSINFO(CZelvanObject))) << "two selected";
    EXPECT_EQ(site.canvas->GetCurrentSize(), wxSize(-1, -1));
}

TEST(ZelvanCanvasMouse, ReleaseClearsFormHighlights)
{
    REQUIRE_DISPLAY();
    CanvasToolTypeGuard keep;
    EditorTestSite site;
    auto* lower = site.Add(new CWebForm(wxRect(10, 10, 100, 100)));
    auto* upper = site.Add(new CWebForm(wxRect(20, 20, 100, 100)));
    lower->Highlight = true;
    upper->Highlight = true;
    CBaseTool::g_toolType = RecordingToolId;
    // The press at (5, 5) is outside both forms, which begin at 10 and 20, and the recorder
    // touches no highlight. The canvas must therefore clear both forms itself, not just one under
    // the pointer.
    CanvasTestMouse(site.canvas, wxEVT_LEFT_DOWN, {5, 5});
    CanvasTestMouse(site.canvas, wxEVT_LEFT_UP, {5, 5});
    EXPECT_FALSE(lower->Highlight);
    EXPECT_FALSE(upper->Highlight);
}

TEST(ZelvanCanvasMouse, ARealClickOnTheShownCanvasReachesTheTool)
{
    REQUIRE_DISPLAY();
    CanvasToolTypeGuard keep;
    EditorTestSite site(true);
    site.canvas->Scroll(0, 2);
    CRecordingTool& tool = CanvasRecorder();
    tool.Calls.clear();
    tool.ToolAfterRelease = 0;
    CBaseTool::g_toolType = RecordingToolId;

    wxUIActionSimulator mouse;
    mouse.MouseMove(site.canvas->ClientToScreen(wxPoint(60, 70)));
    // The move has to be handled before the click is sent, or the button could arrive while the
    // pointer is still elsewhere.
    CanvasRunEventsFor(100);
    mouse.MouseClick();
    // The tool id turning back to 16000 is the sign that the release has been handled; the three
    // seconds only bound the wait when it never comes.
    const wxLongLong until = wxGetLocalTimeMillis() + 3000;
    while (CBaseTool::g_toolType == RecordingToolId && wxGetLocalTimeMillis() < until)
        CanvasRunEventsFor(20);

    std::vector<std::string> seen;
    wxPoint pressedAt;
    for (const CRecordingTool::Call& call : tool.Calls)
    {
        if (call.what == "down")
            pressedAt = call.point;
        if (call.what != "move")
            seen.push_back(call.what);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(pressedAt, wxPoint(60, 70)) << "window coordinates";
    EXPECT_EQ(CBaseTool::g_toolType, 16000);
}

TEST(ZelvanCanvasMouse, EndingTheModesClearsTheFirstObjectInTheMode)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* first = site.Add(new CDrawPolygon(wxRect(10, 10, 50, 50)));
    auto* second = site.Add(new CDrawPolygon(wxRect(100, 10, 50, 50)));
    auto* form = site.Add(new CWebForm(wxRect(200, 10, 100, 100)));
    // The flags on the objects are set by hand while the canvas flags are still false, which shows
    // that a cancel depends on the canvas's own mode flag.
    first->InPlaceEditing = true;
    second->InPlaceEditing = true;
    form->TabOrder = true;
    site.doc.Modify(false);

    // Not in the modes: nothing changes.
    site.canvas->CancelEditPointsMode();
    site.canvas->CancelTabOrderMode();
    EXPECT_TRUE(first->InPlaceEditing);
    EXPECT_TRUE(form->TabOrder);

    site.canvas->m_bEditPointsMode = true;
    site.canvas->m_bTabOrderMode = true;
    site.canvas->CancelEditPointsMode();
    EXPECT_FALSE(site.canvas->m_bEditPointsMode);
    EXPECT_FALSE(first->InPlaceEditing);
    EXPECT_TRUE(second->InPlaceEditing) << "only the first";
    EXPECT_FALSE(site.doc.IsModified()) << "ending point editing changes nothing";

    site.canvas->CancelTabOrderMode();
    EXPECT_FALSE(site.canvas->m_bTabOrderMode);
    EXPECT_FALSE(form->TabOrder);
    EXPECT_TRUE(site.doc.IsModified());

    // Any ordinary selection ends the modes.
    site.canvas->m_bEditPointsMode = true;
    site.canvas->m_bCropMode = true;
    site.view->Select(form, false);
    EXPECT_FALSE(site.canvas->m_bEditPointsMode);
    EXPECT_FALSE(site.canvas->m_bCropMode);
    // The first polygon was cleared earlier, so this one is now the first still in the mode and is
    // the one the selection ends.
    EXPECT_FALSE(second->InPlaceEditing);
}

TEST(ZelvanCanvasMouse, CancellingDrawModeEndsOnlyAPolygonTool)
{
    REQUIRE_DISPLAY();
    CanvasToolTypeGuard keep;
    EditorTestSite site;
    struct Case
    {
        int tool;
        int expected;
    };
    // 16045 stays current here, and the release test lets it stay after a release too, so
    // outlasting a release is not what makes CancelDrawMode drop a tool.
    for (const Case& c : {Case{16046, 16000}, Case{16049, 16000}, Case{16045, 16045}, Case{16002, 16002}})
    {
        CBaseTool::g_toolType = c.tool;
        site.canvas->CancelDrawMode();
        EXPECT_EQ(CBaseTool::g_toolType, c.expected) << c.tool;
    }
}

// The pointer moved over the shown canvas by the display server, as a hand
// moves it: the canvas's scroll bars sit beside the page rather than over
// it (so none fades in and out over it), and the page is not painted again
// while the window settles.
TEST(ZelvanCanvasMouse, APointerMoveDoesNotRepaintThePage)
{
    REQUIRE_DISPLAY();
    EditorTestSite site(true);
    std::vector<CPaintedBox*> boxes;
    // Fills eight columns and five rows: i = 39 is column 7, row 4, at (430, 210). The three
    // pointer stops at (100, 120), (140, 140) and (180, 160) lie within this area, so a repaint
    // there would show up in the counts.
    for (int i = 0; i < 40; ++i)
    {
        boxes.push_back(new CPaintedBox(wxRect(10 + i % 8 * 60, 10 + i / 8 * 50, 50, 40), *wxBLUE));
        site.doc.Add(site.item, boxes.back());
    }
    site.canvas->Refresh();
    site.canvas->Update();

    using Overlay = int (*)(void*);
    // Looked up by name in the libraries already loaded, so the test needs no GTK header. The
    // function pointer type spells the widget as void* and the gboolean result as int.
    const auto overlay =
        reinterpret_cast<Overlay>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_overlay_scrolling"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay(site.canvas->GetHandle()), 0);

    int paints = 0;
    site.canvas->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    const auto settle = [] {
        for (wxStopWatch watch; watch.Time() < 1200;)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
    };
    // Paints caused by showing the window are allowed, so they are waited out before both counters
    // go back to zero.
    settle();
    paints = 0;
    for (CPaintedBox* box : boxes)
        box->Draws = 0;
    wxUIActionSimulator pointer;
    for (int move = 0; move < 3; ++move)
    {
        pointer.MouseMove(site.canvas->ClientToScreen(wxPoint(100 + 40 * move, 120 + 20 * move)));
        settle();
    }
    EXPECT_EQ(paints, 0);
    int draws = 0;
    for (CPaintedBox* box : boxes)
        draws += box->Draws;
    EXPECT_EQ(draws, 0);
}
