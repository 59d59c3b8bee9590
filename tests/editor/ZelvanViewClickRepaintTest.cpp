// A click that changes the selection repaints the areas of the old and the
// new selection only; what the canvas then shows is, pixel for pixel, the
// page painted afresh with that selection.

#include "editor/CanvasEditSite.h"
#include "objects/graphics/WebShape.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// A shown canvas with six solid shapes, the last two grouped.
struct ClickRepaintSite
{
    ClickRepaintSite()
        : site(true, wxSize(600, 400))
    {
        kinds.Add(MakeObjectKind<CWebShape>(NoToolID, "Shape", 0, nullptr), "CWebShape");
        aids->ShowRulerGuides = false;
        aids->ShowGrid = false;
        aids->ShowOutlines = false;
        site.Page().BackgroundColor = wxColour(250, 250, 240);
        const wxColour colours[] = {wxColour(220, 30, 30), wxColour(30, 30, 220), wxColour(30, 180, 30),
                                    wxColour(240, 220, 20), wxColour(160, 40, 160), wxColour(20, 160, 160)};
        for (size_t i = 0; i < 6; ++i)
        {
            auto* shape = new CWebShape(Rects()[i]);
            shape->FillKind = CWebShape::FillSolid;
            shape->BackgroundColor = colours[i];
            shape->ShapeBorderWidth = 0;
            shape->Name = wxString::Format("Shape%zu", i + 1);
            site.Add(shape);
        }
        // With a shared GroupID a click on either shape selects both, which is where the counts of
        // 2 in the tests below come from.
        site.Page().Objects[4]->GroupID = 3;
        site.Page().Objects[5]->GroupID = 3;
        // GetUpdateRegion is meaningful only while a paint event is handled, so the region is
        // gathered here. Union adds up the several paint events one click may cause, and Skip
        // passes the event on to the canvas's own painting.
        site.canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            painted.Union(site.canvas->GetUpdateRegion());
            event.Skip();
        });
        CBaseTool::g_toolType = SelectToolID;
        // Paints the whole canvas once, so the first click starts from a finished picture and its
        // repaint is not mixed with the window's first paint.
        Afresh();
    }

    static const std::vector<wxRect>& Rects()
    {
        static const std::vector<wxRect> rects = {wxRect(20, 20, 60, 40),   wxRect(200, 30, 50, 50),
                                                  wxRect(30, 150, 70, 30),  wxRect(30, 300, 60, 40),
                                                  wxRect(300, 200, 40, 40), wxRect(480, 320, 50, 30)};
        return rects;
    }

    static wxPoint Centre(size_t index)
    {
        const wxRect& r = Rects()[index];
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    }

    // Every pending paint done.
    void Shown()
    {
        // Update paints what is invalid now; Yield runs queued events, which may invalidate more,
        // and the second Update paints that too.
        site.canvas->Update();
        wxTheApp->Yield(true);
        site.canvas->Update();
    }

    // A press and a release at the window point, nothing moved between.
    void Click(wxPoint at, bool shift = false)
    {
        // Emptied before the press and filled until Shown returns, so the region covers this click
        // alone.
        painted.Clear();
        for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
        {
            wxMouseEvent event(type);
            event.SetPosition(at);
            event.SetShiftDown(shift);
            event.SetLeftDown(type == wxEVT_LEFT_DOWN);
            event.SetEventObject(site.canvas);
            site.canvas->GetEventHandler()->ProcessEvent(event);
        }
        Shown();
    }

    // What the canvas shows, read back from the window.
    wxImage Grab() { return site.Grab(); }

    // The whole canvas painted again with no picture kept.
    wxImage Afresh()
    {
        // With the kept pictures still there, a stale one could be drawn again and would then
        // match itself in the comparison.
        site.view->m_pictures.Clear();
        site.canvas->Refresh();
        Shown();
        // The full repaint reaches all the shapes and must not count as part of a click.
        painted.Clear();
        return Grab();
    }

    // The shapes whose middle the last click's paints reached.
    std::vector<size_t> Repainted() const
    {
        // Only the middle point of each shape is tested, so a repaint that touches just an edge or
        // a handle is not reported. The indices come out in ascending order, as the expected lists
        // need.
        std::vector<size_t> reached;
        for (size_t i = 0; i < Rects().size(); ++i)
            if (painted.Contains(Centre(i)) != wxOutRegion)
                reached.push_back(i);
        return reached;
    }

    // Members are made in this order and destroyed in reverse: the editor aids and the object
    // kinds are in place before the site exists and last until it is gone.
    EditorAidsGuard aids;
    TestObjectKinds kinds;
    EditorTestSite site;
    wxRegion painted;
};
} // namespace

TEST(ZelvanViewClickRepaint, AClickRepaintsTheOldAndTheNewSelectionOnly)
{
    REQUIRE_DISPLAY();
    ClickRepaintSite s;
    s.Click(ClickRepaintSite::Centre(0));
    ASSERT_EQ(s.site.view->m_selection.GetCount(), 1u);
    EXPECT_EQ(s.Repainted(), std::vector<size_t>({0}));

    s.Click(ClickRepaintSite::Centre(1));
    EXPECT_EQ(s.Repainted(), std::vector<size_t>({0, 1}));

    // A group member brings its group: its members and its one tracker.
    s.Click(ClickRepaintSite::Centre(4));
    ASSERT_EQ(s.site.view->m_selection.GetCount(), 2u);
    EXPECT_EQ(s.Repainted(), std::vector<size_t>({1, 4, 5}));

    // A click on what is already selected repaints that selection only.
    s.Click(ClickRepaintSite::Centre(4));
    EXPECT_EQ(s.Repainted(), std::vector<size_t>({4, 5}));
}

TEST(ZelvanViewClickRepaint, AfterEachClickTheCanvasShowsThePagePaintedAfresh)
{
    REQUIRE_DISPLAY();
    struct ClickCase
    {
        const char* name;
        std::function<void(ClickRepaintSite&)> act;
        size_t selected;
    };
    // Each step starts from the selection the one before it left. Shapes 1 and 3 plus the group of
    // 4 and 5 make 4, and taking out shape 1 leaves 3.
    const ClickCase steps[] = {
        {"select", [](ClickRepaintSite& s) { s.Click(ClickRepaintSite::Centre(0)); }, 1},
        {"select another", [](ClickRepaintSite& s) { s.Click(ClickRepaintSite::Centre(1)); }, 1},
        {"shift-click adds", [](ClickRepaintSite& s) { s.Click(ClickRepaintSite::Centre(3), true); }, 2},
        {"shift-click a group member", [](ClickRepaintSite& s) { s.Click(ClickRepaintSite::Centre(5), true); }, 4},
        {"shift-click takes out", [](ClickRepaintSite& s) { s.Click(ClickRepaintSite::Centre(1), true); }, 3},
        {"empty area deselects", [](ClickRepaintSite& s) { s.Click(wxPoint(150, 250)); }, 0},
        {"a group", [](ClickRepaintSite& s) { s.Click(ClickRepaintSite::Centre(4)); }, 2},
        {"select all, then click one",
         [](ClickRepaintSite& s) {
             wxCommandEvent all(wxEVT_MENU, wxID_SELECTALL);
             s.site.canvas->OnSelectAll(all);
             // Paints the selection of all six first, so the click works on a canvas that already
             // shows it; clicking a shape that is already selected then keeps all six.
             s.Shown();
             s.Click(ClickRepaintSite::Centre(2));
         },
         6},
        {"then shift-click one out", [](ClickRepaintSite& s) { s.Click(ClickRepaintSite::Centre(0), true); }, 5},
        {"then the empty area", [](ClickRepaintSite& s) { s.Click(wxPoint(150, 250)); }, 0},
    };
    ClickRepaintSite s;
    for (const ClickCase& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.act(s);
        EXPECT_EQ(s.site.view->m_selection.GetCount(), step.selected);
        // The grab must come before Afresh, which paints over whatever the click left. Afresh also
        // leaves a complete picture, so a wrong repaint in one step does not carry over to the
        // next.
        const wxImage shown = s.Grab();
        const wxImage afresh = s.Afresh();
        EXPECT_TRUE(SamePicture(shown, afresh));
    }
}
