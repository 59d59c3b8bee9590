/*
 * Checks the colour panel that a toolbar opens under its text and background colour tools, from
 * the arithmetic of its grid and placement to whole sequences of press and pick. The grid and
 * placement tests call static functions, while the others use a real frame and toolbar from the
 * fixture and hand mouse events straight to the toolbar. A press opens a panel and makes the tool
 * sticky, and a pick gives the panel its colour and returns the toolbar to its closed state, which
 * the tests read from the toolbar between steps. Idle processing is run by hand, because a
 * destroyed frame is only queued for deletion until then.
 */
#include "support/TestSupport.h"

#include "imaging/wxColourPanel.h"
#include "mainframe/CommandIds.h"
#include "mainframe/wxAuiZelvanToolBar.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <set>

namespace
{
// A frame holding a format toolbar with its two colour tools.
class ColourPanelTest : public ::testing::Test
{
protected:
    // Without a display both pointers stay null, which is why each test on this fixture begins
    // with REQUIRE_DISPLAY before it uses them.
    void SetUp() override
    {
        if (!HasDisplay())
            return;
        m_frame = new wxFrame(nullptr, wxID_ANY, "colours", wxPoint(50, 50), wxSize(600, 300));
        m_toolbar = new wxAuiZelvanToolBar(m_frame, wxID_ANY, wxDefaultPosition, wxSize(500, 32),
                                           wxAUI_TB_NO_AUTORESIZE);
        const wxBitmap picture(16, 16);
        m_toolbar->AddTool(ID_FORMAT_BOLD, "Bold", picture, wxNullBitmap, wxITEM_CHECK, "Bold", "", nullptr);
        m_toolbar->AddTool(ID_FORMAT_TEXT_COLOR, "Text Color", picture);
        m_toolbar->AddTool(ID_FORMAT_BACKGROUND_COLOR, "Background Color", picture);
        // Realize lays the tools out. Before it GetToolRect has no useful rectangles, and Press
        // and At aim by those.
        m_toolbar->Realize();
        m_frame->Show();
        // Pending show and size events are handled here, so that the screen positions compared
        // later have settled.
        wxTheApp->Yield(true);
    }
    void TearDown() override
    {
        // The frame is null without a display and also after a test has destroyed it itself. The
        // toolbar is its child and goes with it.
        if (m_frame)
            m_frame->Destroy();
        // This carries out the queued deletion now, so that no window is left over for the next
        // test.
        wxTheApp->ProcessIdle();
    }
    // A press on the middle of a tool.
    void Press(int id, wxEventType type = wxEVT_LEFT_DOWN)
    {
        // The event is handled before ProcessWindowEvent returns, so a test can check the
        // toolbar's state right after the call. The real pointer is not moved.
        wxMouseEvent event(type);
        const wxRect tool = m_toolbar->GetToolRect(id);
        event.SetPosition(tool.GetPosition() + wxSize(tool.width / 2, tool.height / 2));
        event.SetEventObject(m_toolbar);
        m_toolbar->ProcessWindowEvent(event);
    }
    // The point lies 2 pixels inside the tool's top-left corner. The event is only built here, not
    // sent.
    wxMouseEvent At(int id)
    {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        const wxRect tool = m_toolbar->GetToolRect(id);
        event.SetPosition(tool.GetPosition() + wxSize(2, 2));
        return event;
    }

    bool HidesAt(int id)
    {
        wxMouseEvent event = At(id);
        return m_toolbar->HideColorPanel(event);
    }

    wxFrame* m_frame = nullptr;
    wxAuiZelvanToolBar* m_toolbar = nullptr;
};
} // namespace

TEST(ColourPanelGridTest, SwatchesLieOnTheGrid)
{
    struct Case
    {
        wxPoint point;
        int swatch;
    };
    // The swatches start at (3, 3) and are 18 pixels apart, 14 to a row. Point (254, 182) gives
    // column 251 / 18 = 13 and row 179 / 18 = 9, so swatch 9 * 14 + 13 = 139, and x = 255 gives
    // column 14, which is outside. Points left of or above 3 need a check of their own, since -1 /
    // 18 would round to column 0.
    const Case cases[] = {
        {{3, 3}, 0},     {{20, 20}, 0},    {{21, 3}, 1},     {{2, 3}, -1},     {{3, 2}, -1},
        {{254, 182}, 139}, {{255, 3}, -1}, {{3, 183}, -1},   {{-5, -5}, -1},   {{21, 21}, 15},
        {{237, 3}, 13}, {{236, 3}, 12},  {{3, 165}, 126},  {{100000, 5}, -1}, {{5, 100000}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxColourPanel::SwatchAt(c.point), c.swatch) << c.point.x << "," << c.point.y;

    std::set<wxString> names;
    for (int i = 0; i < wxColourPanel::Columns * wxColourPanel::Rows; ++i)
    {
        EXPECT_TRUE(wxColourPanel::SwatchColour(i).IsOk());
        // The insertion reports false for a name already in the set, so this proves that no two
        // swatches share a name.
        EXPECT_TRUE(names.insert(wxColourPanel::SwatchName(i)).second) << i;
    }
    EXPECT_EQ(wxColourPanel::SwatchColour(0), *wxBLACK);
    EXPECT_EQ(wxColourPanel::SwatchColour(13), *wxWHITE);
    // These are the indexes just outside either end of the 140 swatches; both give an unset
    // colour, and 140 also has no name.
    EXPECT_FALSE(wxColourPanel::SwatchColour(-1).IsOk());
    EXPECT_FALSE(wxColourPanel::SwatchColour(140).IsOk());
    EXPECT_TRUE(wxColourPanel::SwatchName(140).empty());

    // The strip lies under the grid, inside the panel.
    const wxRect strip = wxColourPanel::MoreColorsRect();
    // The grid ends before y = 183. GetBottom is the last row inside the strip, hence the
    // comparison with Height - 1.
    EXPECT_GE(strip.y, 3 + 10 * 18);
    EXPECT_LE(strip.GetBottom(), wxColourPanel::Height - 1);
    EXPECT_EQ(wxColourPanel::SwatchAt(strip.GetPosition()), -1);
}

TEST(ColourPanelPlacementTest, OpensBelowUnlessThereIsRoomAboveOrLeft)
{
    const wxSize panel(258, 215);
    const wxRect screen(0, 0, 1600, 1200);
    struct Case
    {
        wxPoint anchor;
        wxRect display;
        int toolbarTop;
        wxPoint place;
    };
    // A panel that would pass the display's bottom goes above the toolbar: 1100 + 215 is over
    // 1200, so y = 1070 - 215 = 855. Touching the edge still fits: 985 + 215 = 1200 stays, 986
    // moves to 955 - 215 = 740. Past the right edge x becomes the anchor less the width, 1500 -
    // 258 = 1242. The edges are the display's own: on the second one 3100 + 258 passes 1600 +
    // 1600, giving 2842.
    const Case cases[] = {
        {{100, 100}, screen, 70, {100, 100}},
        {{100, 1100}, screen, 1070, {100, 855}},       // near the bottom: above the toolbar
        {{1500, 100}, screen, 70, {1242, 100}},        // near the right edge: ends at the tool
        {{1500, 1100}, screen, 1070, {1242, 855}},
        {{100, 985}, screen, 955, {100, 985}},         // just fits
        {{100, 986}, screen, 955, {100, 740}},         // one pixel more does not
        {{200, 215}, wxRect(0, 0, 300, 300), 190, {200, 215}},  // no room above: stays
        {{200, 216}, wxRect(0, 0, 300, 300), 190, {200, -25}},
        {{258, 10}, wxRect(0, 0, 300, 300), 0, {258, 10}},      // no room left: stays
        {{259, 10}, wxRect(0, 0, 300, 300), 0, {1, 10}},
        {{3100, 100}, wxRect(1600, 0, 1600, 1200), 70, {2842, 100}},  // a second display
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.anchor.x << "," << c.anchor.y);
        EXPECT_EQ(wxAuiZelvanToolBar::PlaceColourPanel(c.anchor, c.display, c.toolbarTop, panel), c.place);
    }
}

TEST_F(ColourPanelTest, PanelStartsWhiteAndKeepsColoursOpaque)
{
    REQUIRE_DISPLAY();
    auto* panel = new wxColourPanel(m_toolbar);
    EXPECT_EQ(panel->GetColour(), *wxWHITE);
    EXPECT_EQ(panel->GetClientSize(), wxSize(258, 215));
    // The alpha of 0 is replaced by 255, while the unset colour below stays unset and does not
    // turn into an opaque one.
    panel->SetColour(wxColour(10, 20, 30, 0));
    EXPECT_EQ(panel->GetColour(), wxColour(10, 20, 30, 255));
    EXPECT_EQ(panel->GetColour().Alpha(), 255);
    panel->SetColour(wxNullColour);
    EXPECT_FALSE(panel->GetColour().IsOk());
    // Being a child of the toolbar does not make the toolbar its owner; the panel opened by a
    // press does have one.
    EXPECT_EQ(panel->GetOwnerToolBar(), nullptr);
    panel->Destroy();
}

TEST_F(ColourPanelTest, PressOnAColourToolOpensItsPanel)
{
    REQUIRE_DISPLAY();
    bool commanded = false;
    // Command events travel up to the parent window, so a tool command from the toolbar would be
    // noticed here.
    m_frame->Bind(wxEVT_TOOL, [&](wxCommandEvent&) { commanded = true; });
    Press(ID_FORMAT_TEXT_COLOR);
    ASSERT_TRUE(m_toolbar->IsColorPanelVisible());
    wxColourPanel* panel = m_toolbar->m_pColourPanel;
    EXPECT_EQ(m_toolbar->m_nColourToolId, ID_FORMAT_TEXT_COLOR);
    EXPECT_TRUE(m_toolbar->GetToolSticky(ID_FORMAT_TEXT_COLOR));
    EXPECT_EQ(panel->GetOwnerToolBar(), m_toolbar);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->GetToolTipText(), "Please select a color");
    // No main window: no canvas, so no colour is highlighted.
    EXPECT_FALSE(panel->GetColour().IsOk());
    // Opened under the tool's bottom-left corner.
    const wxRect tool = m_toolbar->GetToolRect(ID_FORMAT_TEXT_COLOR);
    // GetBottom is the tool's last row, not the one below it, so the panel's top edge overlaps the
    // tool by one pixel.
    EXPECT_EQ(panel->GetScreenPosition(), m_toolbar->ClientToScreen(wxPoint(tool.x, tool.GetBottom())));

    // Releasing the button sends no command.
    Press(ID_FORMAT_TEXT_COLOR, wxEVT_LEFT_UP);
    EXPECT_FALSE(commanded);

    // Only a click on the open tool would close the panel.
    EXPECT_TRUE(HidesAt((ID_FORMAT_TEXT_COLOR)));
    EXPECT_FALSE(HidesAt((ID_FORMAT_BACKGROUND_COLOR)));
    EXPECT_FALSE(HidesAt((ID_FORMAT_BOLD)));

    // A pick on a swatch: the panel takes the colour and the toolbar closes.
    panel->PickAt(wxPoint(21, 21));
    // Point (21, 21) is column 1 of row 1, so 14 + 1 = 15. The closed panel is still read through
    // its pointer, so these checks come before idle processing.
    EXPECT_EQ(panel->GetColour(), wxColourPanel::SwatchColour(15));
    EXPECT_FALSE(m_toolbar->IsColorPanelVisible());
    EXPECT_EQ(m_toolbar->m_nColourToolId, 0);
    EXPECT_FALSE(m_toolbar->GetToolSticky(ID_FORMAT_TEXT_COLOR));
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(HidesAt((ID_FORMAT_TEXT_COLOR)));
    wxTheApp->ProcessIdle();

    // Each opening makes a new panel; a double click counts as a press.
    Press(ID_FORMAT_BACKGROUND_COLOR, wxEVT_LEFT_DCLICK);
    ASSERT_TRUE(m_toolbar->IsColorPanelVisible());
    EXPECT_EQ(m_toolbar->m_nColourToolId, ID_FORMAT_BACKGROUND_COLOR);
    // A click on no swatch keeps the colour and still closes.
    m_toolbar->m_pColourPanel->SetColour(*wxRED);
    wxColourPanel* second = m_toolbar->m_pColourPanel;
    second->PickAt(wxPoint(1, 1));
    EXPECT_EQ(second->GetColour(), *wxRED);
    EXPECT_FALSE(m_toolbar->IsColorPanelVisible());
    wxTheApp->ProcessIdle();
}

TEST_F(ColourPanelTest, OtherToolsAndDisabledColourToolsOpenNothing)
{
    REQUIRE_DISPLAY();
    Press(ID_FORMAT_BOLD);
    EXPECT_FALSE(m_toolbar->IsColorPanelVisible());
    Press(ID_FORMAT_BOLD, wxEVT_LEFT_UP);
    m_toolbar->EnableTool(ID_FORMAT_TEXT_COLOR, false);
    // The same press opens a panel in the test above, so only the disabled state can account for
    // nothing opening here.
    Press(ID_FORMAT_TEXT_COLOR);
    EXPECT_FALSE(m_toolbar->IsColorPanelVisible());
    EXPECT_EQ(m_toolbar->m_nColourToolId, 0);
    // Closing with nothing open leaves the state closed.
    m_toolbar->DestroyPopup();
    EXPECT_FALSE(m_toolbar->IsColorPanelVisible());
}

TEST_F(ColourPanelTest, ToolbarGoingWithAnOpenPanelIsSafe)
{
    REQUIRE_DISPLAY();
    Press(ID_FORMAT_TEXT_COLOR);
    ASSERT_TRUE(m_toolbar->IsColorPanelVisible());
    m_frame->Destroy();
    // The pointer is cleared so that TearDown does not destroy the frame a second time.
    m_frame = nullptr;
    // The frame is deleted here with its panel still open. The second pass handles whatever the
    // first one queued. Nothing is compared: the test passes by getting through both.
    wxTheApp->ProcessIdle();
    wxTheApp->ProcessIdle();
}
