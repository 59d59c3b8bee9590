/*
 * Drives a colour picker button and its popup panel inside a real dialog, then checks the pictures
 * the button draws. Events are built by hand and sent straight to the window, so their effect can
 * be checked as soon as the call returns. A colour event that travels up to the dialog lands in a
 * list, which the tests compare with the picker's own colour. The picture tests draw the button's
 * bitmap through its mask on a teal ground and probe single pixels, so a masked pixel can be told
 * from a drawn one.
 */
#include "support/TestSupport.h"

#include "imagingdialogs/wxColourPanel.h"
#include "imagingdialogs/wxColourPicker.h"
#include "support/PixelProbe.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/settings.h>

#include <memory>
#include <vector>

namespace
{
// A dialog holding one picker, listening for its colour events as a
// hosting dialog does.
class ColourPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a display the pointers stay null, so a test must check for one itself before it
        // touches them, and TearDown must cope with a null dialog.
        if (!HasDisplay())
            return;
        m_dialog = new wxDialog(nullptr, wxID_ANY, "picker", wxPoint(40, 40), wxSize(300, 200));
        m_picker = new wxColourPicker(m_dialog, 4711);
        m_picker->SetSize(10, 10, 120, 26);
        // Bound on the dialog rather than on the picker, so an event is recorded only if it
        // propagates from the child to its parent.
        m_dialog->Bind(wxEVT_COMMAND_COLOUR_CHANGED, [this](wxColourPickerEventEx& event) {
            m_events.push_back({event.GetId(), event.GetColour()});
            EXPECT_EQ(event.GetEventObject(), m_picker);
        });
        m_dialog->Show();
        wxTheApp->Yield(true);
    }
    void TearDown() override
    {
        if (m_dialog)
            m_dialog->Destroy();
        // Destroy on a top-level window only queues the deletion; idle processing carries it out,
        // so no dialog is left over for the next test.
        wxTheApp->ProcessIdle();
    }
    void ClickPicker()
    {
        wxCommandEvent click(wxEVT_BUTTON, m_picker->GetId());
        click.SetEventObject(m_picker);
        m_picker->ProcessWindowEvent(click);
    }
    // The point is in the panel's client coordinates. The picker must still be alive, since the
    // panel is reached through it.
    void PressInPanel(const wxPoint& point)
    {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(point);
        press.SetEventObject(m_picker->m_panel);
        m_picker->m_panel->ProcessWindowEvent(press);
    }

    // A copy of the event's data, because the event object is gone once the handler returns.
    struct Sent
    {
        int id;
        wxColour colour;
    };
    wxDialog* m_dialog = nullptr;
    wxColourPicker* m_picker = nullptr;
    std::vector<Sent> m_events;
};
} // namespace

TEST_F(ColourPickerTest, ReportsEachChangeOnceWithItsIdAndColour)
{
    REQUIRE_DISPLAY();
    EXPECT_EQ(m_picker->GetCurColor(), *wxWHITE);
    // White is the starting colour, so setting it again is no change and must stay silent.
    m_picker->SetCurColor(*wxWHITE);
    EXPECT_TRUE(m_events.empty());
    m_picker->SetCurColor(wxColour(10, 20, 30));
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].id, 4711);
    EXPECT_EQ(m_events[0].colour, wxColour(10, 20, 30));
    EXPECT_EQ(m_picker->GetCurColor(), wxColour(10, 20, 30));
    m_picker->SetCurColor(wxColour(10, 20, 30));
    EXPECT_EQ(m_events.size(), 1u);

    // The event copies and clones with its colour.
    wxColourPickerEventEx event(m_picker, 7, *wxRED);
    EXPECT_EQ(event.GetEventType(), wxEVT_COMMAND_COLOUR_CHANGED);
    // Clone hands over a heap object that the caller must delete. The cast below fails if the
    // event class does not override Clone, as the copy would then be of a base type and lack the
    // colour.
    std::unique_ptr<wxEvent> clone(event.Clone());
    auto* copy = dynamic_cast<wxColourPickerEventEx*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetColour(), *wxRED);
    EXPECT_EQ(copy->GetId(), 7);
}

TEST_F(ColourPickerTest, ClickOpensThePanelAndACellPicksItsColour)
{
    REQUIRE_DISPLAY();
    m_picker->SetCurColor(wxColour(0, 0, 128));
    // Setting the colour above has sent an event of its own; dropping it makes the counts below
    // start from the clicks.
    m_events.clear();
    wxColourPanel* panel = m_picker->m_panel;
    ASSERT_NE(panel, nullptr);
    // The dialog, not the picker, is the panel's parent, so the panel can outlive the picker.
    EXPECT_EQ(panel->GetParent(), m_dialog);

    ClickPicker();
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->GetOwnerPicker(), m_picker);
    EXPECT_EQ(panel->GetColour(), wxColour(0, 0, 128));
    EXPECT_EQ(panel->GetToolTipText(), "Please select a color");
    // Under the picker's bottom-left corner.
    EXPECT_EQ(panel->GetScreenPosition(), m_picker->ClientToScreen(wxPoint(0, m_picker->GetSize().y)));

    // "Yellow" is row 7, column 13.
    PressInPanel(wxPoint(3 + 18 * 13 + 9, 3 + 18 * 7 + 9));
    // Cells are 18 pixels wide and high behind a 3 pixel margin, counted from 0, and the 9 aims at
    // the middle: the press was at x = 3 + 234 + 9 = 246, y = 3 + 126 + 9 = 138. A pick also
    // closes the panel.
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(m_picker->GetCurColor(), wxColour(255, 255, 0));
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].colour, wxColour(255, 255, 0));

    // The same panel again; a click on nothing and a dismissal change nothing.
    ClickPicker();
    EXPECT_EQ(m_picker->m_panel, panel);
    ASSERT_TRUE(panel->IsShown());
    // By the same grid y = 184 is row (184 - 3) div 18 = 10, where there is no colour to pick. The
    // panel still closes.
    PressInPanel(wxPoint(100, 184));
    EXPECT_FALSE(panel->IsShown());
    ClickPicker();
    panel->DismissAndNotify();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(m_picker->m_panel, panel);
    EXPECT_EQ(m_picker->GetCurColor(), wxColour(255, 255, 0));
    // Still just the yellow pick: the two later openings added no event.
    EXPECT_EQ(m_events.size(), 1u);
}

TEST_F(ColourPickerTest, PickerGoingBeforeItsPanelLeavesNoOwnerBehind)
{
    REQUIRE_DISPLAY();
    ClickPicker();
    // Kept in a local, as m_picker dangles after the delete.
    wxColourPanel* panel = m_picker->m_panel;
    ASSERT_TRUE(panel->IsShown());
    // Deleting a child window takes it off its parent's list, so the dialog does not delete it a
    // second time in TearDown.
    delete m_picker;
    EXPECT_EQ(panel->GetOwnerPicker(), nullptr);
    // A late click hands nothing to the deleted picker.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    // PressInPanel would go through the deleted picker, so the press is built here. The point is
    // inside the first cell, (10 - 3) div 18 = 0 both ways, so it is the cleared owner that keeps
    // the pick from going anywhere.
    press.SetPosition(wxPoint(10, 10));
    press.SetEventObject(panel);
    panel->ProcessWindowEvent(press);
    EXPECT_FALSE(panel->IsShown());
}

// The picture drawn through its mask on a teal ground: masked pixels show
// the ground.
static wxImage ColourPickerDrawn(const wxBitmap& bitmap)
{
    return PaintOnWhite(bitmap.GetWidth(), bitmap.GetHeight(), [&bitmap](wxDC& dc) {
        dc.SetBackground(wxBrush(wxColour(0, 200, 200)));
        dc.Clear();
        dc.DrawBitmap(bitmap, 0, 0, true);
    });
}

TEST(ColourPickerBitmapTest, SwatchSeparatorAndArrow)
{
    REQUIRE_DISPLAY();
    // Read at run time, because the system colours depend on the theme.
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    const wxColour ground(0, 200, 200);
    const wxColour magenta(255, 0, 255);
    const wxColour silver(192, 192, 192);
    const wxColour blue(10, 20, 200);

    // 120 by 26: a 110 by 16 picture; swatch columns 0 to 97, separator at
    // 101 and 102, arrow rows from 6 at columns 104 to 108.
    wxBitmap bitmap = wxColourPicker::CreateColourBitmap(blue, wxSize(120, 26), true);
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetSize(), wxSize(110, 16));
    ASSERT_NE(bitmap.GetMask(), nullptr);
    wxImage image = ColourPickerDrawn(bitmap);
    // The swatch has a one pixel black border, so its colour starts at 1, 1 and ends at 96, 14.
    // The arrow loses a pixel on each side per row: 104 to 108 on row 6, 105 to 107 on row 7, 106
    // alone on row 8.
    ExpectPixels(image, {{0, 0, *wxBLACK},   {97, 15, *wxBLACK}, {1, 1, blue},      {96, 14, blue},
                         {50, 15, *wxBLACK}, {98, 5, ground},    {100, 5, ground},  {101, 0, shadow},
                         {101, 15, shadow},  {102, 8, light},    {104, 6, *wxBLACK}, {108, 6, *wxBLACK},
                         {103, 6, ground},   {109, 6, ground},   {105, 7, *wxBLACK}, {107, 7, *wxBLACK},
                         {104, 7, ground},   {106, 8, *wxBLACK}, {105, 8, ground},  {106, 9, ground}});

    // Magenta itself: the mask turns silver, so the swatch stays.
    image = ColourPickerDrawn(wxColourPicker::CreateColourBitmap(magenta, wxSize(120, 26), true));
    // With a magenta mask the swatch would be cut out and pixel 1, 1 would show the ground. Pixel
    // 100, 5 proves that the gap is still masked.
    ExpectPixels(image, {{1, 1, magenta}, {100, 5, ground}});
    // Silver keeps the magenta mask.
    image = ColourPickerDrawn(wxColourPicker::CreateColourBitmap(silver, wxSize(120, 26), true));
    ExpectPixels(image, {{1, 1, silver}, {100, 5, ground}});

    // Disabled: no swatch, no light line, a grey arrow.
    image = ColourPickerDrawn(wxColourPicker::CreateColourBitmap(blue, wxSize(120, 26), false));
    ExpectPixels(image, {{0, 0, ground}, {1, 1, ground}, {101, 3, shadow}, {102, 3, ground}, {104, 6, grey}});

    // Narrow buttons drop the swatch, then the separator, then the arrow
    // (its tip is row 5 of a 20 pixel high button, column width - 14).
    struct Case
    {
        int width;
        bool swatch, separator, arrow;
    };
    // A part goes when its place falls off the left edge. In the 120 wide picture the swatch ends
    // at column 97 = width - 23, the separator starts at 101 = width - 19 and the arrow at 104 =
    // width - 16. So width 23 leaves the swatch column 0 and 22 leaves it none; the same happens
    // to the separator between 19 and 18, and to the arrow between 16 and 15.
    const Case cases[] = {{23, true, true, true}, {22, false, true, true}, {19, false, true, true},
                          {18, false, false, true}, {16, false, false, true}, {15, false, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        image = ColourPickerDrawn(wxColourPicker::CreateColourBitmap(blue, wxSize(c.width, 20), true));
        ASSERT_EQ(image.GetWidth(), c.width - 10);
        EXPECT_EQ(PixelAt(image, 0, 5) == *wxBLACK, c.swatch);
        int shadows = 0, blacks = 0;
        for (int x = 0; x < image.GetWidth(); ++x)
            for (int y = 0; y < image.GetHeight(); ++y)
            {
                // A comparison adds 1 or 0. The separator's dark line runs the full height, so it
                // gives one shadow pixel per row: 10 for a 20 pixel high button.
                shadows += PixelAt(image, x, y) == shadow;
                blacks += PixelAt(image, x, y) == *wxBLACK;
            }
        EXPECT_EQ(shadows == image.GetHeight(), c.separator);
        // Black comes from the swatch's border and from the arrow, so either part alone is enough.
        EXPECT_EQ(blacks > 0, c.swatch || c.arrow);
        if (c.width >= 16)
            EXPECT_EQ(PixelAt(image, c.width - 14, 5), *wxBLACK);
    }
    // Too small for any picture.
    EXPECT_FALSE(wxColourPicker::CreateColourBitmap(blue, wxSize(10, 10), true).IsOk());
}

TEST_F(ColourPickerTest, ResizingRedrawsBothPictures)
{
    REQUIRE_DISPLAY();
    // Set before the resize, so the new picture shows that redrawing uses the current colour.
    m_picker->SetCurColor(wxColour(0, 128, 0));
    m_picker->SetSize(90, 30);
    const wxBitmap normal = m_picker->GetBitmapLabel();
    ASSERT_TRUE(normal.IsOk());
    EXPECT_EQ(normal.GetSize(), wxSize(80, 20));
    EXPECT_EQ(PixelAt(ColourPickerDrawn(normal), 5, 5), wxColour(0, 128, 0));
    const wxBitmap disabled = m_picker->GetBitmapDisabled();
    ASSERT_TRUE(disabled.IsOk());
    EXPECT_EQ(disabled.GetSize(), wxSize(80, 20));
    // The disabled picture has no swatch, so the ground shows where the normal one is green.
    EXPECT_EQ(PixelAt(ColourPickerDrawn(disabled), 5, 5), wxColour(0, 200, 200));
}
