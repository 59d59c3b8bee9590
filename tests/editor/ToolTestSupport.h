/*
 * Sets up a frame, canvas, view and document with one page, and feeds mouse events straight to the
 * tool selected in CBaseTool::g_toolType. SetUp links the parts and resets the tool state, which
 * is global and outlives a test; TearDown cuts the same links before the frame is destroyed.
 * Press, Move, Release and DoubleClick build an event and call the tool's handler directly, so
 * what the canvas does around a tool call does not happen here. A test that needs it must send its
 * events through m_canvas.
 */
#pragma once

// A shown page canvas with a view of a one-page site, and mouse events as
// the toolkit delivers them to the current tool.

#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/BaseTool.h"
#include "editor/SelectTool.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

#include "support/TestSupport.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <vector>

// Modifier keys of a synthesized event.
enum ToolTestKeys
{
    // The values are bits, so Shift and Command can be combined in one argument; MouseEvent masks
    // out each of them.
    KeysNone = 0,
    KeysShift = 1,
    KeysCommand = 2
};

// The settings the tools read, put back after each test.
struct ToolTestSettings
{
    ToolTestSettings()
    {
        // The fixture is constructed before SetUp can skip or fail, so a missing application has
        // to be tolerated here and in the destructor.
        if (CZelvanApp* app = GetZelvanApp())
        {
            snapToGrid = app->SnapToGrid;
            showGuides = app->ShowRulerGuides;
            snapToGuides = app->SnapToGuideLines;
            horz = app->HorzSpace;
            vert = app->VertSpace;
            // With the grid off, a drag moves by exactly the distance between its points. Guides
            // stay on, so a guide near a test's coordinates could still matter.
            app->SnapToGrid = false;
            app->ShowRulerGuides = true;
            app->SnapToGuideLines = true;
            app->HorzSpace = 10;
            app->VertSpace = 10;
        }
    }
    ~ToolTestSettings()
    {
        if (CZelvanApp* app = GetZelvanApp())
        {
            app->SnapToGrid = snapToGrid;
            app->ShowRulerGuides = showGuides;
            app->SnapToGuideLines = snapToGuides;
            app->HorzSpace = horz;
            app->VertSpace = vert;
        }
    }
    bool snapToGrid = false, showGuides = true, snapToGuides = true;
    int horz = 10, vert = 10;
};

// A derived fixture that overrides SetUp must call this one first and then check for a skip or a
// fatal failure before it touches the members.
class ToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip leaves m_frame null, which is how TearDown knows that there is nothing to undo.
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        ASSERT_NE(GetZelvanApp(), nullptr);
        m_frame = new wxFrame(nullptr, wxID_ANY, "tools", wxDefaultPosition, wxSize(900, 700));
        // The canvas is a child of the frame and is destroyed with it, so it is never deleted by
        // itself.
        m_canvas = new CZelvanCanvas(&m_view, m_frame, wxDefaultPosition, wxDefaultSize, 0);
        m_view.SetDocument(&m_doc);
        m_view.m_pCanvas = m_canvas;
        wxString name = "index";
        m_item = m_doc.FindPageID(m_doc.AddPage(name, -1));
        ASSERT_NE(m_item, nullptr);
        m_view.m_pPageItem = m_item;
        m_frame->Show();
        // The current tool, the select tool's tracking and the drag state are shared by all tests
        // in the process. A value left by an earlier test would change how the first press is
        // taken.
        CBaseTool::g_toolType = 16000;
        CSelectTool::Get().m_guideIndex = -1;
        CSelectTool::Get().m_trackObject = nullptr;
        selectMode = SelectModeNone;
        g_nDragHandle = 0;
    }

    void TearDown() override
    {
        if (!m_frame)
            return;
        // ReleaseMouse may only be called by the window that holds the capture, and a window must
        // give the capture up before it is destroyed.
        if (m_canvas->HasCapture())
            m_canvas->ReleaseMouse();
        // A test may end in the middle of a drag. The tool objects live on, so a tracked object
        // left here would point into a document that is gone.
        for (CBaseTool* tool : {CBaseTool::FindTool(16000), CBaseTool::FindTool(16045)})
        {
            tool->m_down = false;
            tool->m_trackObject = nullptr;
        }
        CBaseTool::g_toolType = 16000;
        m_view.m_selection.Clear();
        m_view.m_pPageItem = nullptr;
        m_view.m_pCanvas = nullptr;
        // The canvas goes after this fixture: nothing it runs later may
        // reach the view or the document.
        m_canvas->m_pView = nullptr;
        m_canvas->m_propertySyncTimer.Stop();
        // View and document are both members of this fixture, so neither may be left holding the
        // other: first the document's list entry goes, then the view's pointer.
        m_doc.GetViews().DeleteObject(&m_view);
        m_view.SetDocument(nullptr);
        m_frame->Destroy();
        m_frame = nullptr;
        // Destroy only schedules a top-level window for deletion; the idle pass carries it out
        // before the next test starts.
        wxTheApp->ProcessIdle();
    }

    // A plain object on top of the page.
    CZelvanObject* AddObject(const wxRect& rect)
    {
        auto* object = new CZelvanObject(rect);
        m_doc.Add(m_item, object);
        return object;
    }

    std::vector<CZelvanObject*> Selection() const
    {
        std::vector<CZelvanObject*> objects;
        // Keeps the order of selection, so a test can compare the whole vector. The cast is
        // unchecked and relies on the selection holding page objects only.
        for (wxObject* object : m_view.m_selection)
            objects.push_back(static_cast<CZelvanObject*>(object));
        return objects;
    }

    static wxMouseEvent MouseEvent(wxEventType type, const wxPoint& at, int keys, bool leftDown)
    {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetShiftDown((keys & KeysShift) != 0);
        // Command is the control key here.
        event.SetControlDown((keys & KeysCommand) != 0);
        event.SetLeftDown(leftDown);
        return event;
    }

    // Each event goes to the tool that is current when it arrives.
    void Press(const wxPoint& at, int keys = KeysNone)
    {
        // The tool gets the position as its own argument besides the event, so both must be the
        // same point. If no tool has the current id, nothing is sent.
        wxMouseEvent event = MouseEvent(wxEVT_LEFT_DOWN, at, keys, true);
        if (CBaseTool* tool = CBaseTool::FindTool(CBaseTool::g_toolType))
            tool->OnLButtonDown(&m_view, event, at);
    }
    // The button counts as held by default, which makes this a drag step; Hover is the same move
    // with the button up.
    void Move(const wxPoint& at, int keys = KeysNone, bool leftDown = true)
    {
        wxMouseEvent event = MouseEvent(wxEVT_MOTION, at, keys, leftDown);
        if (CBaseTool* tool = CBaseTool::FindTool(CBaseTool::g_toolType))
            tool->OnMouseMove(&m_view, event, at);
    }
    void Hover(const wxPoint& at, int keys = KeysNone) { Move(at, keys, false); }
    void Release(const wxPoint& at, int keys = KeysNone)
    {
        wxMouseEvent event = MouseEvent(wxEVT_LEFT_UP, at, keys, false);
        if (CBaseTool* tool = CBaseTool::FindTool(CBaseTool::g_toolType))
            tool->OnLButtonUp(&m_view, event, at);
    }
    void DoubleClick(const wxPoint& at, int keys = KeysNone)
    {
        wxMouseEvent event = MouseEvent(wxEVT_LEFT_DCLICK, at, keys, true);
        if (CBaseTool* tool = CBaseTool::FindTool(CBaseTool::g_toolType))
            tool->OnLButtonDblClk(&m_view, event, at);
    }
    // Press, one move and release.
    void Drag(const wxPoint& from, const wxPoint& to, int keys = KeysNone)
    {
        // The tool is looked up anew for each of the three events, so a tool that changes
        // g_toolType on the press does not get the rest.
        Press(from, keys);
        Move(to, keys);
        Release(to, keys);
    }

    // Declared first, so it is constructed before the document and the view and destroyed after
    // them; both live entirely under the test settings.
    ToolTestSettings m_settings;
    CZelvanDoc m_doc;
    CZelvanView m_view;
    wxFrame* m_frame = nullptr;
    CZelvanCanvas* m_canvas = nullptr;
    CZelvanPageItem* m_item = nullptr;
};
