#include "support/TestSupport.h"

#include "styles/GradientCtrl.h"
#include "support/PixelProbe.h"

#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/testing.h>

#include <glib-object.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace
{
// A stop as the tests write it.
struct GradientStop
{
    wxColour colour;
    double position;
};

// Answers the colour dialog with a colour picked in its own selection.
class AnswerGradientColour : public wxExpectModalBase<wxColourDialog>
{
public:
    AnswerGradientColour(const wxColour& pick, wxColour* shown) : m_pick(pick), m_shown(shown) {}

protected:
    int OnInvoked(wxColourDialog* dialog) const override
    {
        *m_shown = dialog->GetColourData().GetColour();
        struct
        {
            double red, green, blue, alpha;
        } rgba = {m_pick.Red() / 255.0, m_pick.Green() / 255.0, m_pick.Blue() / 255.0, 1.0};
        GObject* selection = nullptr;
        g_object_get(G_OBJECT(dialog->GetHandle()), "color-selection", &selection, nullptr);
        if (selection)
        {
            g_object_set(selection, "current-rgba", &rgba, nullptr);
            g_object_unref(selection);
        }
        return wxID_OK;
    }

private:
    wxColour m_pick;
    wxColour* m_shown;
};

// A control 1012 pixels wide, so that its track is 1000 pixels: a stop at
// position p has its marker's tip at x = 6 + 1000 p, and the markers lie at
// y 20 to 39 of the 45 pixel high control.
class GradientCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            return;
        m_frame = new wxFrame(nullptr, wxID_ANY, "gradient", wxPoint(10, 10), wxSize(1100, 200));
        // On a panel: a frame would stretch its only child over its client area.
        auto* panel = new wxPanel(m_frame);
        m_ctrl = new CGradientCtrl(panel, 10591, wxPoint(0, 0), wxSize(1012, 45));
        m_frame->Show();
        wxTheApp->Yield(true);
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    void SetStops(std::initializer_list<GradientStop> stops)
    {
        m_ctrl->m_gradient.m_count = 0;
        for (const GradientStop& stop : stops)
            m_ctrl->m_gradient.AddColor(stop.colour, stop.position);
    }
    void Mouse(wxEventType type, int x, int y)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetEventObject(m_ctrl);
        m_ctrl->ProcessWindowEvent(event);
    }
    void Press(int x, int y = 30) { Mouse(wxEVT_LEFT_DOWN, x, y); }
    void MoveTo(int x, int y = 30) { Mouse(wxEVT_MOTION, x, y); }
    void Release(int x, int y = 30) { Mouse(wxEVT_LEFT_UP, x, y); }

    // The stops as "colour@position" in order, positions to three decimals.
    std::string Stops() const
    {
        std::string text;
        const CGradientColor& g = m_ctrl->m_gradient;
        for (int i = 0; i < g.m_count; ++i)
        {
            const wxColour& c = g.m_colors[i];
            std::string name = c == *wxBLACK ? "black" : c == *wxWHITE ? "white" : c == *wxRED ? "red"
                             : c == wxColour(0, 255, 0) ? "green" : c.GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
            text += (i ? " " : "") + name + "@" + wxString::Format("%.3f", g.m_positions[i]).ToStdString();
        }
        return text;
    }

    wxFrame* m_frame = nullptr;
    CGradientCtrl* m_ctrl = nullptr;
};

const wxColour GradientGreen(0, 255, 0);
} // namespace

TEST_F(GradientCtrlTest, MarkersSitUnderTheirPositions)
{
    REQUIRE_DISPLAY();
    ASSERT_EQ(m_ctrl->GetClientSize(), wxSize(1012, 45));
    EXPECT_EQ(m_ctrl->m_gradient.m_count, 0);
    EXPECT_EQ(m_ctrl->GetSelectedStop(), -1);
    EXPECT_EQ(m_ctrl->GetThumbLeft(0.0), 1);
    EXPECT_EQ(m_ctrl->GetThumbLeft(1.0), 1001);
    EXPECT_EQ(m_ctrl->GetThumbLeft(0.3), 301);
    EXPECT_EQ(m_ctrl->GetThumbLeft(0.0009), 1);
}

TEST_F(GradientCtrlTest, ClickUnderTheBarAddsAStopWithItsRightNeighboursColour)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        wxPoint at;
        const char* stops;  // after the click
        int selected;
        bool drag;          // a press on a marker starts a drag
    };
    const Case cases[] = {
        {{506, 30}, "black@0.000 white@0.500 white@1.000", 1, false},
        {{17, 30}, "black@0.000 white@0.011 white@1.000", 1, false},
        {{995, 39}, "black@0.000 white@0.989 white@1.000", 1, false},
        {{16, 30}, "black@0.000 white@1.000", -1, false},   // 1 percent from the start
        {{996, 30}, "black@0.000 white@1.000", -1, false},  // 1 percent from the end
        {{506, 19}, "black@0.000 white@1.000", -1, false},  // on the bar
        {{506, 40}, "black@0.000 white@1.000", -1, false},  // below the band
        {{5, 30}, "black@0.000 white@1.000", 0, true},      // on the first marker
        {{1009, 25}, "black@0.000 white@1.000", 1, true},   // on the last marker
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        SetStops({{*wxBLACK, 0}, {*wxWHITE, 1}});
        Press(c.at.x, c.at.y);
        EXPECT_EQ(Stops(), c.stops);
        EXPECT_EQ(m_ctrl->GetSelectedStop(), c.selected);
        // Only a press on a marker starts a drag.
        EXPECT_EQ(m_ctrl->HasCapture(), c.drag);
        Release(c.at.x, c.at.y);
        EXPECT_FALSE(m_ctrl->HasCapture());
    }

    // Inner stops: the new one goes before the first stop past it.
    SetStops({{*wxBLACK, 0}, {*wxRED, 0.3}, {GradientGreen, 0.6}, {*wxWHITE, 1}});
    Press(456);
    EXPECT_EQ(Stops(), "black@0.000 red@0.300 green@0.450 green@0.600 white@1.000");
    EXPECT_EQ(m_ctrl->GetSelectedStop(), 2);
    Release(456);
}

TEST_F(GradientCtrlTest, SixteenStopsAreTheMost)
{
    REQUIRE_DISPLAY();
    m_ctrl->m_gradient.m_count = 0;
    for (int k = 0; k < 16; ++k)
        m_ctrl->m_gradient.AddColor(k % 2 ? *wxWHITE : *wxBLACK, k / 15.0);
    // Between markers 7 and 8: no 17th stop.
    Press(6 + 500);
    EXPECT_EQ(m_ctrl->m_gradient.m_count, 16);
    Release(6 + 500);

    // Pulling the end markers leaves their stops at the ends.
    Press(6);
    MoveTo(56);
    EXPECT_EQ(m_ctrl->m_gradient.m_count, 16);
    EXPECT_EQ(m_ctrl->m_gradient.m_positions[0], 0.0);
    EXPECT_EQ(m_ctrl->GetSelectedStop(), 0);
    Release(56);
    Press(1006);
    MoveTo(956);
    EXPECT_EQ(m_ctrl->m_gradient.m_count, 16);
    EXPECT_EQ(m_ctrl->m_gradient.m_positions[15], 1.0);
    Release(956);
}

TEST_F(GradientCtrlTest, DraggingAMarkerMovesAndSwapsItsStop)
{
    REQUIRE_DISPLAY();
    SetStops({{*wxBLACK, 0}, {*wxRED, 0.3}, {GradientGreen, 0.6}, {*wxWHITE, 1}});
    Press(306);
    ASSERT_EQ(m_ctrl->GetSelectedStop(), 1);
    EXPECT_TRUE(m_ctrl->HasCapture());
    MoveTo(406);
    EXPECT_EQ(Stops(), "black@0.000 red@0.400 green@0.600 white@1.000");
    // Passing its neighbour: the two change places.
    MoveTo(706);
    EXPECT_EQ(Stops(), "black@0.000 green@0.600 red@0.700 white@1.000");
    EXPECT_EQ(m_ctrl->GetSelectedStop(), 2);
    // Back past it.
    MoveTo(506);
    EXPECT_EQ(Stops(), "black@0.000 red@0.500 green@0.600 white@1.000");
    EXPECT_EQ(m_ctrl->GetSelectedStop(), 1);
    Release(506);
    EXPECT_FALSE(m_ctrl->HasCapture());
    // Without the button held the pointer changes nothing.
    MoveTo(806);
    EXPECT_EQ(Stops(), "black@0.000 red@0.500 green@0.600 white@1.000");
}

TEST_F(GradientCtrlTest, DraggingBelowTakesAStopOutAndBackIn)
{
    REQUIRE_DISPLAY();
    SetStops({{*wxBLACK, 0}, {*wxRED, 0.3}, {GradientGreen, 0.6}, {*wxWHITE, 1}});
    Press(306);
    MoveTo(306, 45);
    EXPECT_EQ(Stops(), "black@0.000 green@0.600 white@1.000");
    EXPECT_EQ(m_ctrl->GetSelectedStop(), -1);
    // Back up at 0.3: put in at index 1.
    MoveTo(306, 44);
    EXPECT_EQ(Stops(), "black@0.000 red@0.300 green@0.600 white@1.000");
    EXPECT_EQ(m_ctrl->GetSelectedStop(), 1);
    // Out again, carried to 0.9 below the control, back in before the last.
    MoveTo(306, 60);
    MoveTo(906, 60);
    EXPECT_EQ(Stops(), "black@0.000 green@0.600 white@1.000");
    MoveTo(906, 30);
    EXPECT_EQ(Stops(), "black@0.000 green@0.600 red@0.900 white@1.000");
    EXPECT_EQ(m_ctrl->GetSelectedStop(), 2);
    // Released below: it stays out.
    MoveTo(906, 50);
    Release(906, 50);
    EXPECT_EQ(Stops(), "black@0.000 green@0.600 white@1.000");
    EXPECT_FALSE(m_ctrl->HasCapture());
    MoveTo(406, 30);
    EXPECT_EQ(Stops(), "black@0.000 green@0.600 white@1.000");
}

TEST_F(GradientCtrlTest, DraggingPastEitherEndTakesOnlyThatStopOut)
{
    REQUIRE_DISPLAY();
    SetStops({{*wxBLACK, 0}, {*wxRED, 0.3}, {*wxWHITE, 1}});
    Press(306);
    MoveTo(0);
    EXPECT_EQ(Stops(), "black@0.000 white@1.000");
    EXPECT_EQ(m_ctrl->GetSelectedStop(), -1);
    // Moving right brings it back.
    MoveTo(106);
    EXPECT_EQ(Stops(), "black@0.000 red@0.106 white@1.000");
    EXPECT_EQ(m_ctrl->GetSelectedStop(), 1);
    Release(106);

    // One fast move past the right end.
    Press(112);
    MoveTo(1200);
    EXPECT_EQ(Stops(), "black@0.000 white@1.000");
    Release(1200);
}

TEST_F(GradientCtrlTest, PullingAnEndMarkerLeavesACopyAtTheEnd)
{
    REQUIRE_DISPLAY();
    SetStops({{*wxBLACK, 0}, {*wxWHITE, 1}});
    // Straight down inside the control: nothing.
    Press(6);
    MoveTo(6, 44);
    EXPECT_EQ(Stops(), "black@0.000 white@1.000");
    // To the right: the first stays at 0, a copy is dragged.
    MoveTo(56, 30);
    EXPECT_EQ(Stops(), "black@0.000 black@0.050 white@1.000");
    EXPECT_EQ(m_ctrl->GetSelectedStop(), 1);
    MoveTo(106, 30);
    EXPECT_EQ(Stops(), "black@0.000 black@0.100 white@1.000");
    Release(106);

    // The last marker to the left: a new stop at 1, the old one dragged.
    Press(1006);
    MoveTo(956);
    EXPECT_EQ(Stops(), "black@0.000 black@0.100 white@0.950 white@1.000");
    EXPECT_EQ(m_ctrl->GetSelectedStop(), 2);
    // The ends never trade places with a neighbour.
    Release(956);
    Press(6);
    MoveTo(0);
    EXPECT_EQ(Stops(), "black@0.000 black@0.100 white@0.950 white@1.000");
    Release(0);
}

TEST_F(GradientCtrlTest, DoubleClickRecoloursTheStopUnderIt)
{
    REQUIRE_DISPLAY();
    SetStops({{*wxBLACK, 0}, {*wxWHITE, 1}});
    // An empty place: the first click adds a stop, the second recolours it.
    wxColour shown;
    Press(506);
    Release(506);
    wxTEST_DIALOG(Mouse(wxEVT_LEFT_DCLICK, 506, 30), AnswerGradientColour(wxColour(0, 0, 255), &shown));
    EXPECT_EQ(shown, *wxWHITE);
    EXPECT_EQ(Stops(), "black@0.000 #0000FF@0.500 white@1.000");
    EXPECT_EQ(m_ctrl->GetSelectedStop(), 1);
    // A double click on nothing selects nothing and opens nothing.
    Mouse(wxEVT_LEFT_DCLICK, 506, 10);
    EXPECT_EQ(m_ctrl->GetSelectedStop(), -1);
}

TEST_F(GradientCtrlTest, BarShowsTheGradientAndMarkersTheirColours)
{
    REQUIRE_DISPLAY();
    SetStops({{*wxBLACK, 0}, {*wxRED, 0.5}, {*wxWHITE, 1}});
    const wxImage image = PaintOnWhite(1012, 45, [this](wxDC& dc) { m_ctrl->PaintControl(dc); });
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // Bar from (5, 0), 1002 by 20, outlined black; black at the left, red in
    // the middle, white at the right.
    EXPECT_TRUE(ColourNear(PixelAt(image, 8, 10), *wxBLACK, 16));
    EXPECT_TRUE(ColourNear(PixelAt(image, 506, 10), *wxRED, 16));
    EXPECT_TRUE(ColourNear(PixelAt(image, 1003, 10), *wxWHITE, 16));
    EXPECT_TRUE(ColourNear(PixelAt(image, 256, 10), wxColour(128, 0, 0), 16));
    EXPECT_EQ(PixelAt(image, 500, 0), *wxBLACK);  // the outline
    // Marker fills 7 by 9 at (mx + 2, 26); white around them; face elsewhere.
    ExpectPixels(image, {{505, 30, *wxRED}, {4, 30, *wxBLACK}, {1005, 30, *wxWHITE}, {502, 33, *wxWHITE},
                         {300, 30, face}, {2, 22, face}, {0, 10, face}});
}
