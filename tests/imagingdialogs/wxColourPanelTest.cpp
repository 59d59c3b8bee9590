#include "support/TestSupport.h"

#include "imagingdialogs/wxColourPanel.h"
#include "imagingdialogs/wxColourPicker.h"
#include "dialogs/CommandIds.h"
#include "mainframe/wxAuiZelvanToolBar.h"
#include "support/PixelProbe.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include <set>

namespace
{
// A left press at a point of a window, as the toolkit delivers it.
void PressAt(wxWindow* window, const wxPoint& point, wxEventType type = wxEVT_LEFT_DOWN)
{
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

void MoveTo(wxWindow* window, const wxPoint& point)
{
    PressAt(window, point, wxEVT_MOTION);
}

// The tint that marks the selected cell and a custom colour's button.
wxColour ColourPanelTint()
{
    const wxColour menu = wxSystemSettings::GetColour(wxSYS_COLOUR_MENU);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    return wxColour((menu.Red() * 207 + highlight.Red() * 48) / 256, (menu.Green() * 207 + highlight.Green() * 48) / 256,
                    (menu.Blue() * 207 + highlight.Blue() * 48) / 256);
}

// A frame holding a format toolbar with its two colour tools.
class ColourPanelTest : public ::testing::Test
{
protected:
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
        m_toolbar->Realize();
        m_frame->Show();
        wxTheApp->Yield(true);
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    // A panel of the owners' size, not shown.
    wxColourPanel* NewPanel()
    {
        auto* panel = new wxColourPanel(m_frame);
        panel->SetClientSize(wxColourPanel::Width, wxColourPanel::Height);
        return panel;
    }
    // A press on the middle of a tool.
    void Press(int id, wxEventType type = wxEVT_LEFT_DOWN)
    {
        const wxRect tool = m_toolbar->GetToolRect(id);
        PressAt(m_toolbar, tool.GetPosition() + wxSize(tool.width / 2, tool.height / 2), type);
    }
    bool HidesAt(int id)
    {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetPosition(m_toolbar->GetToolRect(id).GetPosition() + wxSize(2, 2));
        return m_toolbar->HideColorPanel(event);
    }

    wxFrame* m_frame = nullptr;
    wxAuiZelvanToolBar* m_toolbar = nullptr;
};
} // namespace

TEST_F(ColourPanelTest, TableHoldsTheNamedColoursRowByRow)
{
    REQUIRE_DISPLAY();
    NewPanel()->Destroy();
    struct Case
    {
        int index;
        const char* name;
        wxColour colour;
    };
    const Case cases[] = {
        {0, "Black", wxColour(0, 0, 0)},           {1, "Midnight Blue", wxColour(25, 25, 112)},
        {13, "Medium Violet Red", wxColour(199, 21, 133)}, {14, "Dark Slate Gray", wxColour(47, 79, 79)},
        {15, "Navy", wxColour(0, 0, 128)},          {94, "Light Blue", wxColour(173, 216, 230)},
        {111, "Yellow", wxColour(255, 255, 0)},     {123, "Aqua", wxColour(0, 254, 254)},
        {126, "White", wxColour(255, 255, 255)},    {137, "Cyan", wxColour(0, 255, 255)},
        {139, "Sea Shell", wxColour(255, 245, 238)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(wxColourPanel::ms_colorTable[c.index].m_name, c.name);
        EXPECT_EQ(wxColourPanel::ms_colorTable[c.index].m_colour, c.colour);
    }
    // 140 entries, every one opaque, named and coloured once: a colour in
    // the grid marks exactly one cell.
    std::set<wxString> names;
    std::set<unsigned long> colours;
    int fuchsia = -1, magenta = -1;
    for (int k = 0; k < wxColourPanel::ColourCount; ++k)
    {
        const wxColourElement& entry = wxColourPanel::ms_colorTable[k];
        ASSERT_TRUE(entry.m_colour.IsOk()) << k;
        EXPECT_EQ(entry.m_colour.Alpha(), 255) << k;
        EXPECT_TRUE(names.insert(entry.m_name).second) << k;
        EXPECT_TRUE(colours.insert(entry.m_colour.GetRGB()).second) << k;
        if (entry.m_name == "Fuchsia")
            fuchsia = k;
        if (entry.m_name == "Magenta")
            magenta = k;
    }
    EXPECT_EQ(names.size(), 140u);
    ASSERT_GE(fuchsia, 0);
    ASSERT_GE(magenta, 0);
    EXPECT_EQ(wxColourPanel::ms_colorTable[fuchsia].m_colour, wxColour(254, 0, 254));
    EXPECT_EQ(wxColourPanel::ms_colorTable[magenta].m_colour, wxColour(255, 0, 255));
}

TEST_F(ColourPanelTest, HitTestFindsCellsTheButtonAndGaps)
{
    REQUIRE_DISPLAY();
    wxColourPanel* panel = NewPanel();
    ASSERT_EQ(panel->GetClientSize(), wxSize(258, 215));
    struct Case
    {
        wxPoint point;
        const char* tip;  // a cell's name, "More Colors", or empty for nothing
    };
    const Case cases[] = {
        {{2, 2}, "Black"},           {{0, 0}, "Black"},          {{-14, 5}, "Black"},  {{-15, 5}, ""},
        {{20, 20}, "Black"},         {{21, 21}, "Navy"},         {{254, 182}, "Sea Shell"},
        {{255, 100}, ""},            {{100, 184}, ""},           {{100, 183}, ""},     {{100, -1}, ""},
        {{6, 186}, "More Colors"},   {{251, 208}, "More Colors"}, {{252, 208}, ""},    {{251, 209}, ""},
        {{5, 200}, ""},              {{100000, 5}, ""},          {{5, 100000}, ""},    {{-100000, -100000}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        wxColour colour(1, 2, 3);
        bool more = true;
        wxString tip = "stale";
        panel->GetColourFromPoint(c.point.x, c.point.y, colour, more, tip);
        EXPECT_EQ(tip, c.tip);
        EXPECT_EQ(more, wxString(c.tip) == "More Colors");
        EXPECT_EQ(colour.IsOk(), !tip.empty() && !more);
    }
    wxColour colour;
    bool more = false;
    wxString tip;
    panel->GetColourFromPoint(254, 182, colour, more, tip);
    EXPECT_EQ(colour, wxColour(255, 245, 238));
    panel->Destroy();
}

TEST_F(ColourPanelTest, PaintingMarksTheSelectedAndHoveredCells)
{
    REQUIRE_DISPLAY();
    wxColourPanel* panel = NewPanel();
    const wxColour menu = wxSystemSettings::GetColour(wxSYS_COLOUR_MENU);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    auto paint = [panel] { return PaintOnWhite(258, 215, [panel](wxDC& dc) { panel->DrawPanel(dc); }); };

    // White is the first cell of the last row (column 0, row 9): origin
    // (3, 165), swatch (6, 168).
    wxImage image = paint();
    // Frames are drawn with the theme's colours, which may be translucent.
    EXPECT_TRUE(ColourNear(PixelAt(image, 0, 0), shadow, 16));
    EXPECT_TRUE(ColourNear(PixelAt(image, 3, 165), highlight, 16));  // selection frame
    EXPECT_TRUE(ColourNear(PixelAt(image, 6, 168), shadow, 16));     // swatch frame
    ExpectPixels(image, {{1, 1, menu},
                         {4, 166, ColourPanelTint()},        // selection fill
                         {10, 172, *wxWHITE},                // swatch colour
                         {21, 3, menu},                      // an unmarked cell
                         {28, 28, wxColour(0, 0, 128)},      // Navy
                         {249, 177, wxColour(255, 245, 238)}, // Sea Shell
                         {8, 200, menu}});                   // no box: the colour is in the grid

    // Hovering "Fuchsia" marks that cell only, with its name as tooltip.
    int fuchsia = 0;
    while (wxColourPanel::ms_colorTable[fuchsia].m_name != "Fuchsia")
        ++fuchsia;
    const wxPoint cell(3 + 18 * (fuchsia % 14), 3 + 18 * (fuchsia / 14));
    int magenta = 0;
    while (wxColourPanel::ms_colorTable[magenta].m_name != "Magenta")
        ++magenta;
    const wxPoint other(3 + 18 * (magenta % 14), 3 + 18 * (magenta / 14));
    MoveTo(panel, cell + wxSize(9, 9));
    EXPECT_EQ(panel->GetHoverColour(), wxColour(254, 0, 254));
    EXPECT_EQ(panel->GetToolTipText(), "Fuchsia");
    image = paint();
    EXPECT_EQ(PixelAt(image, cell.x + 1, cell.y + 1), highlight);
    EXPECT_EQ(PixelAt(image, other.x + 1, other.y + 1), menu);

    // Hovering the button highlights it; leaving clears both marks.
    MoveTo(panel, wxPoint(100, 200));
    EXPECT_TRUE(panel->IsHoverMoreColors());
    EXPECT_FALSE(panel->GetHoverColour().IsOk());
    EXPECT_EQ(panel->GetToolTipText(), "More Colors");
    EXPECT_EQ(PixelAt(paint(), 8, 188), highlight);
    MoveTo(panel, wxPoint(100, 184));
    EXPECT_EQ(panel->GetToolTipText(), "");
    PressAt(panel, wxPoint(100, 200), wxEVT_LEAVE_WINDOW);
    EXPECT_FALSE(panel->IsHoverMoreColors());

    // A colour that is not in the table: no cell marked, the button tinted.
    panel->SetColour(wxColour(1, 2, 3));
    image = paint();
    ExpectPixels(image, {{4, 166, menu}, {3, 165, menu}, {8, 188, ColourPanelTint()}});
    EXPECT_TRUE(ColourNear(PixelAt(image, 6, 186), highlight, 16));
    // So does an unset colour.
    panel->SetColour(wxColour());
    EXPECT_FALSE(panel->GetColour().IsOk());
    EXPECT_EQ(PixelAt(paint(), 8, 188), ColourPanelTint());
    panel->Destroy();
}

TEST_F(ColourPanelTest, PanelStartsWhiteAndKeepsColoursOpaque)
{
    REQUIRE_DISPLAY();
    wxColourPanel* panel = NewPanel();
    EXPECT_EQ(panel->GetColour(), *wxWHITE);
    panel->SetColour(wxColour(10, 20, 30, 0));
    EXPECT_EQ(panel->GetColour(), wxColour(10, 20, 30, 255));
    EXPECT_EQ(panel->GetOwnerToolBar(), nullptr);
    EXPECT_EQ(panel->GetOwnerPicker(), nullptr);
    EXPECT_EQ(panel->GetOwnerProperty(), nullptr);
    panel->Destroy();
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
    // An owner window aligns its right edge with the panel's.
    EXPECT_EQ(wxColourPanel::PlacePanel(wxPoint(1500, 1180), screen, 1160, 1580), wxPoint(1322, 945));
    EXPECT_EQ(wxColourPanel::PlacePanel(wxPoint(0, 20), screen, 0, 80), wxPoint(0, 20));
}

TEST_F(ColourPanelTest, PressOnAColourToolOpensItsPanel)
{
    REQUIRE_DISPLAY();
    bool commanded = false;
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
    EXPECT_EQ(panel->GetScreenPosition(), m_toolbar->ClientToScreen(wxPoint(tool.x, tool.GetBottom())));

    // Releasing the button sends no command.
    Press(ID_FORMAT_TEXT_COLOR, wxEVT_LEFT_UP);
    EXPECT_FALSE(commanded);

    // Only a click on the open tool would close the panel.
    EXPECT_TRUE(HidesAt((ID_FORMAT_TEXT_COLOR)));
    EXPECT_FALSE(HidesAt((ID_FORMAT_BACKGROUND_COLOR)));
    EXPECT_FALSE(HidesAt((ID_FORMAT_BOLD)));

    // A click on "Navy": the panel takes the colour and the toolbar closes.
    PressAt(panel, wxPoint(21, 21));
    EXPECT_EQ(panel->GetColour(), wxColour(0, 0, 128));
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
    // A click on no cell keeps the colour and still closes.
    m_toolbar->m_pColourPanel->SetColour(*wxRED);
    wxColourPanel* second = m_toolbar->m_pColourPanel;
    PressAt(second, wxPoint(100, 184));
    EXPECT_EQ(second->GetColour(), *wxRED);
    EXPECT_FALSE(m_toolbar->IsColorPanelVisible());
    wxTheApp->ProcessIdle();
}

TEST_F(ColourPanelTest, PressOnTheOpenToolOnlyClosesThePanel)
{
    REQUIRE_DISPLAY();
    Press(ID_FORMAT_TEXT_COLOR);
    ASSERT_TRUE(m_toolbar->IsColorPanelVisible());
    wxColourPanel* panel = m_toolbar->m_pColourPanel;
    // The toolkit asks the panel first about a press outside it.
    const wxRect tool = m_toolbar->GetToolRect(ID_FORMAT_BACKGROUND_COLOR);
    wxMouseEvent elsewhere(wxEVT_LEFT_DOWN);
    elsewhere.SetPosition(panel->ScreenToClient(m_toolbar->ClientToScreen(tool.GetPosition() + wxSize(4, 4))));
    EXPECT_FALSE(panel->ProcessLeftDown(elsewhere));
    EXPECT_TRUE(m_toolbar->IsColorPanelVisible());
    wxMouseEvent inside(wxEVT_LEFT_DOWN);
    inside.SetPosition(wxPoint(10, 10));
    EXPECT_FALSE(panel->ProcessLeftDown(inside));

    const wxRect open = m_toolbar->GetToolRect(ID_FORMAT_TEXT_COLOR);
    wxMouseEvent again(wxEVT_LEFT_DOWN);
    again.SetPosition(panel->ScreenToClient(m_toolbar->ClientToScreen(open.GetPosition() + wxSize(4, 4))));
    EXPECT_TRUE(panel->ProcessLeftDown(again));
    EXPECT_FALSE(m_toolbar->IsColorPanelVisible());
    EXPECT_FALSE(m_toolbar->GetToolSticky(ID_FORMAT_TEXT_COLOR));
    wxTheApp->ProcessIdle();
}

TEST_F(ColourPanelTest, OtherToolsAndDisabledColourToolsOpenNothing)
{
    REQUIRE_DISPLAY();
    Press(ID_FORMAT_BOLD);
    EXPECT_FALSE(m_toolbar->IsColorPanelVisible());
    Press(ID_FORMAT_BOLD, wxEVT_LEFT_UP);
    m_toolbar->EnableTool(ID_FORMAT_TEXT_COLOR, false);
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
    m_frame = nullptr;
    wxTheApp->ProcessIdle();
    wxTheApp->ProcessIdle();
}
