// The canvas's hotspot commands by id, with their dialogs answered through
// the modal-dialog hooks; the Delete and arrow keys on a selected hotspot;
// a click at the pointer that picks the hotspot; and hotspots dragged with
// the select tool through the canvas's own mouse events.

#include "support/TestSupport.h"

#include "dialogs/HotSpotAddCircleDlg.h"
#include "dialogs/HotSpotAddPolygonDlg.h"
#include "dialogs/HotSpotAddRectangleDlg.h"
#include "dialogs/HotSpotDialogTestSupport.h"
#include "dialogs/LinkSection.h"
#include "editor/BaseTool.h"
#include "editor/EditorTestSite.h"
#include "objects/images/WebImageMap.h"

#include <wx/modalhook.h>

#include <gtest/gtest.h>

namespace
{
// The tests send these through the canvas's event handler as bare numbers, except the last, so
// they have to match the ids that the canvas and its dialogs use.
enum
{
    HotSpotCanvasAddCircle = 12224,
    HotSpotCanvasAddRectangle = 12225,
    HotSpotCanvasAddPolygon = 11106,
    HotSpotCanvasEdit = 12228,
    HotSpotCanvasDelete = 12227,
    // A control inside the circle dialog, set by HotSpotTestSetSpin, and not a command for the
    // canvas.
    HotSpotCanvasCircleRadius = 11100
};

// Any dialog shown while it lives fails the test and is cancelled.
class HotSpotCanvasNoDialog : public wxModalDialogHook
{
public:
    // wxWidgets calls Enter only on registered hooks, so the ban on dialogs lasts from here to the
    // end of the enclosing scope. Declare the object after any step that may show a dialog.
    HotSpotCanvasNoDialog() { Register(); }
    ~HotSpotCanvasNoDialog() override { Unregister(); }

protected:
    // Any result but wxID_NONE makes ShowModal return it at once without showing the dialog, so a
    // test cannot hang on a dialog that nobody answers.
    int Enter(wxDialog* dialog) override
    {
        // ADD_FAILURE records the failure and goes on. FAIL would not compile here, as it returns
        // from the function without a value.
        ADD_FAILURE() << "unexpected dialog " << dialog->GetTitle();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Keeps the current tool and the select tool's mode as they were.
class HotSpotCanvasToolGuard
{
public:
    // The initialisers read both globals before the body overwrites them, so the destructor can
    // put back what the previous test left.
    HotSpotCanvasToolGuard()
        : m_tool(CBaseTool::g_toolType)
        , m_mode(selectMode)
    {
        CBaseTool::g_toolType = 16000;
        selectMode = SelectModeNone;
    }
    ~HotSpotCanvasToolGuard()
    {
        // The tool outlives the site. A test that stops between button down and button up would
        // leave it with the button held and a tracked object from a page that is gone, and the
        // next test would start in the middle of a drag.
        for (CBaseTool* tool : {CBaseTool::FindTool(16000)})
        {
            tool->m_down = false;
            tool->m_trackObject = nullptr;
        }
        CBaseTool::g_toolType = m_tool;
        selectMode = m_mode;
    }

private:
    ToolType m_tool;
    int m_mode;
};

// Positions are relative to the map's top left corner, not to the page. For a circle, x and y are
// the centre and w and h stay 0. A polygon passes zeros and gets its Points added by the caller.
CHotSpot HotSpotCanvasSpot(int shape, int x, int y, int w, int h, int r, const wxString& link = "http://a.example/")
{
    CHotSpot spot;
    spot.Shape = shape;
    spot.Left = x;
    spot.Top = y;
    spot.Width = w;
    spot.Height = h;
    spot.Radius = r;
    spot.Link = link;
    return spot;
}

// A page with one selected image map, its first snapshot taken and the
// site saved.
struct HotSpotCanvasSite
{
    explicit HotSpotCanvasSite(const wxRect& rect = wxRect(10, 20, 200, 100), bool show = false)
        : site(show)
    {
        // The aids may have no settings object behind them, hence the test before use.
        if (aids.operator->())
        {
            // With snapping on, a drag by 5 pixels could end on a grid line instead, and the exact
            // positions the tests compare would no longer hold.
            aids->SnapToGrid = false;
            aids->SnapToGuideLines = false;
        }
        map = site.Add(new CWebImageMap(rect));
        site.view->Select(map, false);
        site.Page().CheckPoint();
        // Cleared as the last change to the page, so that a later IsModified comes from the
        // command under test. Hotspots that a test adds with AddHotSpot afterwards do not set it.
        site.doc.Modify(false);
        // Counted after the first snapshot, so that NewSnapshots starts at 0.
        snapshots = site.Page().UndoList.size();
    }
    // ProcessEvent runs the handler before it returns, so a dialog opened by the command has been
    // answered by then and the expectations can follow directly. The result tells whether a
    // handler took the id.
    bool Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(site.canvas);
        return site.canvas->GetEventHandler()->ProcessEvent(event);
    }
    // A wxUpdateUIEvent starts out disabled, so an id that no handler answers reads as disabled
    // too.
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(site.canvas);
        site.canvas->GetEventHandler()->ProcessEvent(event);
        return event.GetEnabled();
    }
    // The event goes straight to the handler, so the canvas needs no keyboard focus. No character
    // event follows, as it would after a real key press.
    void Key(int code)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetEventObject(site.canvas);
        site.canvas->GetEventHandler()->ProcessEvent(event);
    }
    // The position is in window coordinates, which equal page coordinates while the canvas is not
    // scrolled. leftDown has to be true for a motion event to count as dragging, since the state
    // of the real mouse is not consulted.
    void Mouse(wxEventType type, wxPoint at, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(leftDown);
        event.SetEventObject(site.canvas);
        site.canvas->GetEventHandler()->ProcessEvent(event);
    }
    size_t NewSnapshots() const { return site.item->Page.UndoList.size() - snapshots; }

    // Members are destroyed in reverse order, so the tool guard and the aids guard outlive the
    // site and restore the globals only after the canvas is gone. Keep them declared before it.
    HotSpotCanvasToolGuard tools;
    EditorAidsGuard aids;
    EditorTestSite site;
    CWebImageMap* map = nullptr;
    size_t snapshots = 0;
};
} // namespace

// The presets are whole-number fractions of the picture. On 200 x 100 the circle is centred at
// (100, 50) with radius 100 / 4 = 25, and the rectangle starts a quarter in, at (50, 25), with
// half the size, 100 x 50.
TEST(ZelvanCanvasHotSpots, AddingPresetsTheShapeInTheMiddleOfThePicture)
{
    REQUIRE_DISPLAY();
    {
        SCOPED_TRACE("circle on 200 x 100");
        HotSpotCanvasSite t;
        wxTEST_DIALOG(EXPECT_TRUE(t.Command(HotSpotCanvasAddCircle)),
                      HotSpotTestAnswer<CHotSpotAddCircleDlg>([](CHotSpotAddCircleDlg* d) {
                          EXPECT_EQ(d->GetTitle(), "Add Circle HotSpot");
                          EXPECT_EQ(d->GetId(), 10013);
                          EXPECT_EQ(d->m_x, 100);
                          EXPECT_EQ(d->m_y, 50);
                          EXPECT_EQ(d->m_radius, 25);
                          // The hook answers before the dialog is really shown, so ShowValues has
                          // to come before the controls are read or set.
                          ShowValues(d);
                          Choose(d->LinkSection().m_linkTypeCombo, CLinkSection::KindWebSite);
                          d->LinkSection().m_urlCtrl->SetValue("https://example.com/c");
                          Press(d, wxID_OK);
                          // No modal loop runs here, so pressing OK does not end one. The id
                          // returned is what ShowModal gives to the canvas, and it has to agree
                          // with the button pressed.
                          return wxID_OK;
                      }));
        // A fatal check, because the next line takes a reference to element 0.
        ASSERT_EQ(t.map->m_hotSpots.GetCount(), 1u);
        const CHotSpot& spot = t.map->m_hotSpots[0];
        EXPECT_EQ(spot.Shape, CHotSpot::ShapeCircle);
        EXPECT_EQ(spot.Left, 100);
        EXPECT_EQ(spot.Top, 50);
        EXPECT_EQ(spot.Radius, 25);
        EXPECT_EQ(spot.Link, "https://example.com/c");
        EXPECT_EQ(t.NewSnapshots(), 1u);
        EXPECT_TRUE(t.site.doc.IsModified());
    }
    {
        SCOPED_TRACE("circle on 7 x 5");
        // Odd sides show the rounding: 7 / 2 = 3, 5 / 2 = 2 and 5 / 4 = 1, so even a tiny picture
        // gets a radius above 0.
        HotSpotCanvasSite t(wxRect(0, 0, 7, 5));
        wxTEST_DIALOG(t.Command(HotSpotCanvasAddCircle),
                      HotSpotTestAnswer<CHotSpotAddCircleDlg>([](CHotSpotAddCircleDlg* d) {
                          EXPECT_EQ(d->m_x, 3);
                          EXPECT_EQ(d->m_y, 2);
                          EXPECT_EQ(d->m_radius, 1);
                          return wxID_CANCEL;
                      }));
        EXPECT_TRUE(t.map->m_hotSpots.IsEmpty());
        EXPECT_EQ(t.NewSnapshots(), 0u);
        EXPECT_FALSE(t.site.doc.IsModified());
    }
    {
        SCOPED_TRACE("rectangle");
        HotSpotCanvasSite t;
        wxTEST_DIALOG(t.Command(HotSpotCanvasAddRectangle),
                      HotSpotTestAnswer<CHotSpotAddRectangleDlg>([](CHotSpotAddRectangleDlg* d) {
                          EXPECT_EQ(d->GetTitle(), "Add Rectangle HotSpot");
                          EXPECT_EQ(d->GetId(), 10014);
                          EXPECT_EQ(wxRect(d->m_left, d->m_top, d->m_width, d->m_height), wxRect(50, 25, 100, 50));
                          ShowValues(d);
                          Press(d, wxID_OK);
                          return wxID_OK;
                      }));
        ASSERT_EQ(t.map->m_hotSpots.GetCount(), 1u);
        const CHotSpot& spot = t.map->m_hotSpots[0];
        EXPECT_EQ(spot.Shape, CHotSpot::ShapeRectangle);
        EXPECT_EQ(wxRect(spot.Left, spot.Top, spot.Width, spot.Height), wxRect(50, 25, 100, 50));
        EXPECT_EQ(t.NewSnapshots(), 1u);
    }
    {
        SCOPED_TRACE("polygon");
        HotSpotCanvasSite t;
        wxTEST_DIALOG(t.Command(HotSpotCanvasAddPolygon),
                      HotSpotTestAnswer<CHotSpotAddPolygonDlg>([](CHotSpotAddPolygonDlg* d) {
                          EXPECT_EQ(d->GetTitle(), "Add Polygon HotSpot");
                          EXPECT_EQ(d->GetId(), 10015);
                          ShowValues(d);
                          // The list holds the four corners only after ShowValues has run.
                          EXPECT_EQ(d->m_pointList->GetItemCount(), 4);
                          Press(d, wxID_OK);
                          return wxID_OK;
                      }));
        ASSERT_EQ(t.map->m_hotSpots.GetCount(), 1u);
        const CHotSpot& spot = t.map->m_hotSpots[0];
        EXPECT_EQ(spot.Shape, CHotSpot::ShapePolygon);
        ASSERT_EQ(spot.Points.GetCount(), 4u);
        // The corners are those of the rectangle preset, clockwise from the top left.
        EXPECT_EQ(spot.Points[0], wxPoint(50, 25));
        EXPECT_EQ(spot.Points[1], wxPoint(150, 25));
        EXPECT_EQ(spot.Points[2], wxPoint(150, 75));
        EXPECT_EQ(spot.Points[3], wxPoint(50, 75));
    }
}

// Covers a map together with another object, a plain image that is not a map, and an empty
// selection. In each case the commands have to return without a dialog, a hotspot or a snapshot.
TEST(ZelvanCanvasHotSpots, AddingNeedsOneSelectedImageMap)
{
    REQUIRE_DISPLAY();
    HotSpotCanvasSite t;
    auto* other = t.site.Add(new CZelvanObject(wxRect(300, 300, 20, 20)));
    auto* image = t.site.Add(new CWebImage(wxRect(300, 10, 20, 20)));
    HotSpotCanvasNoDialog none;
    for (const std::vector<CZelvanObject*>& selection :
         {std::vector<CZelvanObject*>{t.map, other}, std::vector<CZelvanObject*>{image},
          std::vector<CZelvanObject*>{}})
    {
        // Emptied first because Select with true adds to the selection, and the objects of the
        // previous round would otherwise still be in it.
        t.site.view->m_selection.Clear();
        for (CZelvanObject* object : selection)
            t.site.view->Select(object, true);
        for (int id : {HotSpotCanvasAddCircle, HotSpotCanvasAddRectangle, HotSpotCanvasAddPolygon, HotSpotCanvasEdit,
                       HotSpotCanvasDelete})
            t.Command(id);
    }
    EXPECT_TRUE(t.map->m_hotSpots.IsEmpty());
    EXPECT_EQ(t.NewSnapshots(), 0u);
}

// Two conditions have to hold together: the map is the only selected object, and it has a selected
// hotspot.
TEST(ZelvanCanvasHotSpots, EditAndDeleteAreEnabledForASelectedHotSpot)
{
    REQUIRE_DISPLAY();
    HotSpotCanvasSite t;
    t.map->AddHotSpot(HotSpotCanvasSpot(CHotSpot::ShapeRectangle, 10, 10, 20, 20, 0));
    auto* other = t.site.Add(new CZelvanObject(wxRect(300, 300, 20, 20)));
    struct Case
    {
        const char* what;
        std::vector<CZelvanObject*> selection;
        int selectedHotSpot;
        bool enabled;
    };
    const Case cases[] = {
        {"map with a selected hotspot", {t.map}, 0, true},
        {"map without one", {t.map}, -1, false},
        {"map and another object", {t.map, other}, 0, false},
        {"another object", {other}, 0, false},
        {"nothing", {}, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        t.site.view->m_selection.Clear();
        for (CZelvanObject* object : c.selection)
            t.site.view->Select(object, true);
        // Set on the map even when the map is not selected. The rows for another object and for
        // nothing therefore show that a leftover hotspot index does not enable the commands by
        // itself.
        t.map->m_selectedHotSpot = c.selectedHotSpot;
        EXPECT_EQ(t.Enabled(HotSpotCanvasEdit), c.enabled);
        EXPECT_EQ(t.Enabled(HotSpotCanvasDelete), c.enabled);
    }
}

TEST(ZelvanCanvasHotSpots, EditingWritesBackOnlyAfterOk)
{
    REQUIRE_DISPLAY();
    // A script call with many arguments, so any rewriting on its way through the dialog's link
    // fields would show when it is compared with the stored link.
    const wxString popup = "javascript:popupwnd('http://p.example/','no','no','no','yes','yes','no','10','20','300','200')";
    for (const bool ok : {true, false})
    {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        HotSpotCanvasSite t;
        CHotSpot spot = HotSpotCanvasSpot(CHotSpot::ShapeCircle, 50, 40, 0, 0, 10, popup);
        spot.Title = "Sun";
        spot.Target = "_blank";
        t.map->AddHotSpot(spot);
        t.map->m_selectedHotSpot = 0;
        wxTEST_DIALOG(t.Command(HotSpotCanvasEdit),
                      HotSpotTestAnswer<CHotSpotAddCircleDlg>([ok](CHotSpotAddCircleDlg* d) {
                          // Edit titles spell "Hotspot" where the Add titles spell "HotSpot", and
                          // the comparison is exact.
                          EXPECT_EQ(d->GetTitle(), "Edit Circle Hotspot");
                          EXPECT_EQ(d->m_x, 50);
                          EXPECT_EQ(d->m_y, 40);
                          EXPECT_EQ(d->m_radius, 10);
                          EXPECT_EQ(d->m_title, "Sun");
                          ShowValues(d);
                          // The control is changed and not m_radius, so 20 reaches the hotspot
                          // only if OK reads the controls. On Cancel the 20 is already entered and
                          // the hotspot still has to keep 10.
                          HotSpotTestSetSpin(d, HotSpotCanvasCircleRadius, 20);
                          if (!ok)
                              return wxID_CANCEL;
                          Press(d, wxID_OK);
                          return wxID_OK;
                      }));
        const CHotSpot& edited = t.map->m_hotSpots[0];
        EXPECT_EQ(edited.Radius, ok ? 20 : 10);
        // A link confirmed unchanged stays as it was stored.
        EXPECT_EQ(edited.Link, popup);
        EXPECT_EQ(edited.Title, "Sun");
        EXPECT_EQ(t.NewSnapshots(), ok ? 1u : 0u);
        EXPECT_EQ(t.site.doc.IsModified(), ok);
    }
    {
        SCOPED_TRACE("polygon");
        HotSpotCanvasSite t;
        CHotSpot spot = HotSpotCanvasSpot(CHotSpot::ShapePolygon, 0, 0, 0, 0, 0);
        // Three points, where the Add preset has four, so a count of 3 in the dialog can only come
        // from the stored shape.
        spot.Points.Add(wxPoint(1, 2));
        spot.Points.Add(wxPoint(30, 2));
        spot.Points.Add(wxPoint(30, 40));
        t.map->AddHotSpot(spot);
        t.map->m_selectedHotSpot = 0;
        wxTEST_DIALOG(t.Command(HotSpotCanvasEdit),
                      HotSpotTestAnswer<CHotSpotAddPolygonDlg>([](CHotSpotAddPolygonDlg* d) {
                          EXPECT_EQ(d->GetTitle(), "Edit Polygon Hotspot");
                          EXPECT_EQ(d->m_points.GetCount(), 3u);
                          ShowValues(d);
                          EXPECT_EQ(d->m_pointList->GetItemCount(), 3);
                          Press(d, wxID_OK);
                          return wxID_OK;
                      }));
        ASSERT_EQ(t.map->m_hotSpots[0].Points.GetCount(), 3u);
        EXPECT_EQ(t.map->m_hotSpots[0].Points[2], wxPoint(30, 40));
        // Confirming takes a snapshot even though no point was changed.
        EXPECT_EQ(t.NewSnapshots(), 1u);
    }
    {
        SCOPED_TRACE("a shape without a dialog");
        HotSpotCanvasSite t;
        // Shape 5 has no dialog, so Edit has to do nothing at all: no dialog, no snapshot and no
        // modified mark.
        t.map->AddHotSpot(HotSpotCanvasSpot(5, 1, 1, 1, 1, 1));
        t.map->m_selectedHotSpot = 0;
        HotSpotCanvasNoDialog none;
        t.Command(HotSpotCanvasEdit);
        EXPECT_EQ(t.NewSnapshots(), 0u);
        EXPECT_FALSE(t.site.doc.IsModified());
    }
}

// The rectangle at index 0 is deleted and the circle moves down to that index. The selected index
// has to become -1, or a second Delete would take the circle.
TEST(ZelvanCanvasHotSpots, DeleteCommandAndKeyTakeOnlyTheHotSpot)
{
    REQUIRE_DISPLAY();
    for (const bool byKey : {false, true})
    {
        SCOPED_TRACE(byKey ? "Delete key" : "command");
        HotSpotCanvasSite t;
        t.map->AddHotSpot(HotSpotCanvasSpot(CHotSpot::ShapeRectangle, 10, 10, 20, 20, 0));
        t.map->AddHotSpot(HotSpotCanvasSpot(CHotSpot::ShapeCircle, 100, 50, 0, 0, 10));
        t.map->m_selectedHotSpot = 0;
        if (byKey)
            t.Key(WXK_DELETE);
        else
            t.Command(HotSpotCanvasDelete);
        // The map itself has to stay on the page, although it is the selected object and the
        // Delete key otherwise removes it.
        ASSERT_EQ(t.site.Page().Objects.size(), 1u);
        ASSERT_EQ(t.map->m_hotSpots.GetCount(), 1u);
        EXPECT_EQ(t.map->m_hotSpots[0].Shape, CHotSpot::ShapeCircle);
        EXPECT_EQ(t.map->m_selectedHotSpot, -1);
        EXPECT_EQ(t.NewSnapshots(), 1u);
        EXPECT_TRUE(t.site.doc.IsModified());
    }
    // Without a selected hotspot the key deletes the image map.
    HotSpotCanvasSite t;
    t.map->AddHotSpot(HotSpotCanvasSpot(CHotSpot::ShapeRectangle, 10, 10, 20, 20, 0));
    // The map is selected but none of its hotspots is, so the same key now empties the page.
    t.Key(WXK_DELETE);
    EXPECT_TRUE(t.site.Page().Objects.empty());
}

// From (1, 10), Left and Down lead to (0, 11), and a second Left changes nothing. All three
// presses still take a snapshot, including the one that was stopped at the edge.
TEST(ZelvanCanvasHotSpots, ArrowKeysNudgeTheSelectedHotSpot)
{
    REQUIRE_DISPLAY();
    // The map stands at the page origin: the hotspot still moves left.
    HotSpotCanvasSite t(wxRect(0, 0, 200, 100));
    t.map->AddHotSpot(HotSpotCanvasSpot(CHotSpot::ShapeRectangle, 1, 10, 20, 20, 0));
    t.map->m_selectedHotSpot = 0;
    selectMode = SelectModeMove; // as the click that selected it leaves it
    t.Key(WXK_LEFT);
    t.Key(WXK_DOWN);
    EXPECT_EQ(t.map->Rect, wxRect(0, 0, 200, 100));
    EXPECT_EQ(t.map->m_hotSpots[0].Left, 0);
    EXPECT_EQ(t.map->m_hotSpots[0].Top, 11);
    // At the picture's edge it stops.
    t.Key(WXK_LEFT);
    EXPECT_EQ(t.map->m_hotSpots[0].Left, 0);
    EXPECT_EQ(t.NewSnapshots(), 3u);
}

// The map is at (10, 120) and the hotspot at (10, 10) in it with size 30 x 30, so on the page it
// covers 20 to 49 across and 130 to 159 down. (45, 155) is inside. (50, 160) is just past the far
// edge and picks nothing.
TEST(ZelvanCanvasHotSpots, AClickAtThePointerPicksTheHotSpotUnderIt)
{
    REQUIRE_DISPLAY();
    HotSpotCanvasSite t(wxRect(10, 120, 200, 100));
    t.map->AddHotSpot(HotSpotCanvasSpot(CHotSpot::ShapeRectangle, 10, 10, 30, 30, 0));
    t.site.canvas->Scroll(0, 5);
    const wxPoint scroll = t.site.canvas->GetScrollPosition();
    // Without real scrolling, window and page coordinates would be equal and the test would pass
    // without showing the conversion.
    ASSERT_GT(scroll.y, 0);
    struct Case
    {
        wxPoint page;
        int selected;
    };
    // Hits and misses alternate, so each miss also has to clear the selection left by the hit
    // before it.
    for (const Case& c : {Case{{25, 135}, 0}, Case{{15, 125}, -1}, Case{{45, 155}, 0}, Case{{50, 160}, -1}})
    {
        // A click as the context menu passes it: an event with no type,
        // the point in window coordinates.
        wxMouseEvent event;
        const wxPoint client = c.page - scroll;
        // The map's own handlers are called, past the canvas and its tool. Button up follows at
        // the same point, so the press does not turn into a drag.
        t.map->OnLButtonDown(t.site.view, event, client);
        t.map->OnLButtonUp(t.site.view, event, client);
        EXPECT_EQ(t.map->m_selectedHotSpot, c.selected);
        EXPECT_EQ(t.Enabled(HotSpotCanvasEdit), c.selected != -1);
    }
}

TEST(ZelvanCanvasHotSpots, DraggingWithTheSelectTool)
{
    REQUIRE_DISPLAY();
    {
        SCOPED_TRACE("a move drag moves the hotspot, not the map");
        HotSpotCanvasSite t(wxRect(10, 20, 200, 100), true);
        t.map->AddHotSpot(HotSpotCanvasSpot(CHotSpot::ShapeRectangle, 10, 10, 30, 30, 0));
        // (35, 45) less the map's corner (10, 20) is (25, 25), inside the hotspot. The drag by (5,
        // 3) then takes it from (10, 10) to (15, 13).
        t.Mouse(wxEVT_LEFT_DOWN, {35, 45}, true);
        EXPECT_EQ(t.map->m_selectedHotSpot, 0);
        t.Mouse(wxEVT_MOTION, {40, 48}, true);
        t.Mouse(wxEVT_LEFT_UP, {40, 48}, false);
        EXPECT_EQ(t.map->Rect, wxRect(10, 20, 200, 100));
        EXPECT_EQ(t.map->m_hotSpots[0].Left, 15);
        EXPECT_EQ(t.map->m_hotSpots[0].Top, 13);
        // One snapshot stands for the whole drag.
        EXPECT_EQ(t.NewSnapshots(), 1u);
    }
    {
        SCOPED_TRACE("a map at the page's left edge: its hotspot still moves left");
        HotSpotCanvasSite t(wxRect(0, 20, 200, 100), true);
        t.map->AddHotSpot(HotSpotCanvasSpot(CHotSpot::ShapeRectangle, 10, 10, 30, 30, 0));
        t.Mouse(wxEVT_LEFT_DOWN, {25, 45}, true);
        // 7 to the left takes the hotspot from 10 to 3. The map, already at 0, must neither move
        // nor hold the hotspot back.
        t.Mouse(wxEVT_MOTION, {18, 45}, true);
        t.Mouse(wxEVT_LEFT_UP, {18, 45}, false);
        EXPECT_EQ(t.map->Rect, wxRect(0, 20, 200, 100));
        EXPECT_EQ(t.map->m_hotSpots[0].Left, 3);
    }
    {
        SCOPED_TRACE("outside every hotspot the map moves");
        HotSpotCanvasSite t(wxRect(10, 20, 200, 100), true);
        t.map->AddHotSpot(HotSpotCanvasSpot(CHotSpot::ShapeRectangle, 10, 10, 30, 30, 0));
        // (140, 70) within the map lies outside the hotspot, so the map is dragged. The hotspot's
        // Left stays 10 because it is relative to the map.
        t.Mouse(wxEVT_LEFT_DOWN, {150, 90}, true);
        EXPECT_EQ(t.map->m_selectedHotSpot, -1);
        t.Mouse(wxEVT_MOTION, {155, 95}, true);
        t.Mouse(wxEVT_LEFT_UP, {155, 95}, false);
        EXPECT_EQ(t.map->Rect, wxRect(15, 25, 200, 100));
        EXPECT_EQ(t.map->m_hotSpots[0].Left, 10);
    }
    for (const bool moved : {true, false})
    {
        SCOPED_TRACE(moved ? "a polygon corner dragged" : "a polygon corner grabbed and let go");
        HotSpotCanvasSite t(wxRect(10, 20, 200, 100), true);
        CHotSpot spot = HotSpotCanvasSpot(CHotSpot::ShapePolygon, 0, 0, 0, 0, 0);
        for (const wxPoint& point : {wxPoint(40, 30), wxPoint(90, 30), wxPoint(60, 70)})
            spot.Points.Add(point);
        t.map->AddHotSpot(spot);
        // Selected beforehand, so that the press lands on a corner handle of the polygon and does
        // not have to select it first.
        t.map->m_selectedHotSpot = 0;
        const wxPoint corner(10 + 90, 20 + 30); // handle 10
        const wxPoint to = moved ? corner + wxPoint(5, 6) : corner;
        t.Mouse(wxEVT_LEFT_DOWN, corner, true);
        // Sent in both rounds. When the corner is only grabbed, a motion without distance must not
        // count as a change, so no snapshot is taken.
        t.Mouse(wxEVT_MOTION, to, true);
        t.Mouse(wxEVT_LEFT_UP, to, false);
        EXPECT_EQ(t.map->m_selectedHotSpot, 0);
        EXPECT_EQ(t.map->m_hotSpots[0].Points[1], moved ? wxPoint(95, 36) : wxPoint(90, 30));
        EXPECT_EQ(t.NewSnapshots(), moved ? 1u : 0u);
        // Reshaping a hotspot moves no page object, so this flag has to be down after the drag as
        // well as after the mere grab.
        EXPECT_FALSE(t.site.doc.ObjectsMoved);
    }
}
