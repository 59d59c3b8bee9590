/*
 * Exercises a property grid's colour row through its button and pop-up panel, checking the colour
 * the row ends up with and the change notifications its owner gets. Each test starts from a fresh
 * frame and grid whose colour row holds 0, 0, 128. PressButton opens the panel, which the row's
 * m_panel points to until it is dismissed, and PressInPanel sends a mouse press to a cell found by
 * CellOf. Notifications collect in m_changes in order of arrival. Windows are deleted late, so
 * tests run idle processing before counting panels.
 */
#include "support/TestSupport.h"

#include "document/ColourPropertyZqe.h"
#include "imagingdialogs/wxColourPanel.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include <vector>

namespace
{
// A grid with one colour row and a plain row, recording every
// property-changed notification its owner receives.
class ColourPropertyZqeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a display no window is made and the pointers stay null, so each test calls
        // REQUIRE_DISPLAY before touching them and TearDown checks the frame.
        if (!HasDisplay())
            return;
        m_frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(30, 30), wxSize(400, 400));
        m_grid = new wxPropertyGrid(m_frame, wxID_ANY, wxDefaultPosition, wxSize(400, 400));
        m_row = new wxColourPropertyZqe("Color", wxPG_LABEL, wxColour(0, 0, 128));
        m_grid->Append(m_row);
        m_other = m_grid->Append(new wxIntProperty("Other", wxPG_LABEL, 1));
        // Bound on the frame, not the grid: the event travels up to the parent window, so this
        // sees what an owner would see.
        m_frame->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) {
            wxColour colour;
            colour << event.GetProperty()->GetValue();
            m_changes.push_back(colour);
        });
        m_frame->Show();
        wxTheApp->Yield(true);
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        // Destroying a frame only queues it; the idle pass deletes it now, so it does not linger
        // into the next test.
        wxTheApp->ProcessIdle();
    }
    // Selects the row and clicks its button as the user does.
    wxWindow* PressButton()
    {
        // The button exists only while the row is selected, since the grid creates editor controls
        // for the selected property.
        m_grid->SelectProperty(m_row, true);
        wxWindow* button = m_grid->GetEditorControlSecondary();
        if (!button)
            return nullptr;
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        return button;
    }
    void PressInPanel(wxColourPanel* panel, const wxPoint& point)
    {
        // The point is in the panel's client coordinates. The press may dismiss the panel, so
        // callers should not use the pointer once idle processing has run.
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(point);
        press.SetEventObject(panel);
        panel->ProcessWindowEvent(press);
    }
    static wxPoint CellOf(const wxString& name)
    {
        // Cells lie 14 to a row, 18 pixels apart, after a margin of 3; adding 9 hits the middle.
        // Index 15 is column 1, row 1, hence (30, 30). An unknown name gives a point far outside
        // the panel.
        for (int k = 0; k < wxColourPanel::ColourCount; ++k)
            if (wxColourPanel::ms_colorTable[k].m_name == name)
                return wxPoint(3 + 18 * (k % 14) + 9, 3 + 18 * (k / 14) + 9);
        return wxPoint(-1000, -1000);
    }
    static int PanelsUnder(wxWindow* window)
    {
        int count = 0;
        // Counts direct children only, hidden ones included, so a dismissed panel still counts
        // until it is deleted.
        for (wxWindow* child : window->GetChildren())
            count += wxDynamicCast(child, wxColourPanel) != nullptr;
        return count;
    }

    wxFrame* m_frame = nullptr;
    wxPropertyGrid* m_grid = nullptr;
    // The grid owns the rows, so this pointer is valid only until the grid is cleared.
    wxColourPropertyZqe* m_row = nullptr;
    wxPGProperty* m_other = nullptr;
    std::vector<wxColour> m_changes;
};
} // namespace

TEST_F(ColourPropertyZqeTest, RowHoldsAColourAndOffersOnlyItsButton)
{
    REQUIRE_DISPLAY();
    EXPECT_EQ(m_row->GetValue().GetType(), "wxColour");
    EXPECT_EQ(m_row->GetColour(), wxColour(0, 0, 128));
    // The flag suppresses the text field of the text-and-button editor, so the colour cannot be
    // typed.
    EXPECT_TRUE(m_row->HasFlag(wxPG_PROP_NOEDITOR));
    EXPECT_EQ(m_row->GetEditorClass(), wxPGEditor_TextCtrlAndButton);
    // An invalid colour becomes white; created by name it is white too.
    wxColourPropertyZqe invalid("x", wxPG_LABEL, wxColour());
    EXPECT_EQ(invalid.GetColour(), *wxWHITE);
    // Never appended to a grid, so the test owns this property and must delete it.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("wxColourPropertyZqe"));
    auto* byName = dynamic_cast<wxColourPropertyZqe*>(made.get());
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetColour(), *wxWHITE);
    // A value that holds no colour reads as none.
    m_row->SetValue(wxVariant());
    EXPECT_FALSE(m_row->GetColour().IsOk());
}

TEST_F(ColourPropertyZqeTest, SettingTheColourNotifiesTheOwnerEvenWhenEqual)
{
    REQUIRE_DISPLAY();
    m_row->SetColour(*wxRED);
    m_row->SetColour(*wxRED);
    // Setting the same colour twice gives two notifications: the row does not compare with its old
    // value first.
    ASSERT_EQ(m_changes.size(), 2u);
    EXPECT_EQ(m_changes[0], *wxRED);
    EXPECT_EQ(m_changes[1], *wxRED);
    EXPECT_EQ(m_row->GetColour(), *wxRED);
    EXPECT_EQ(m_row->GetValueAsString(), "Red");
}

TEST_F(ColourPropertyZqeTest, ButtonOpensThePanelAndACellChangesTheRow)
{
    REQUIRE_DISPLAY();
    wxWindow* button = PressButton();
    ASSERT_NE(button, nullptr);
    wxColourPanel* panel = m_row->m_panel;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->GetParent(), button);
    EXPECT_EQ(panel->GetOwnerProperty(), m_row);
    // The width follows from the cells: 14 * 18 plus a margin of 3 on both sides is 258.
    EXPECT_EQ(panel->GetClientSize(), wxSize(258, 215));
    // The "Navy" cell is the one marked.
    EXPECT_EQ(panel->GetColour(), wxColour(0, 0, 128));
    // Right under the button.
    EXPECT_EQ(panel->GetScreenPosition(), button->ClientToScreen(wxPoint(0, button->GetSize().y)));
    // Opening the panel alone must not notify.
    EXPECT_TRUE(m_changes.empty());

    PressInPanel(panel, CellOf("Red"));
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(m_row->m_panel, nullptr);
    EXPECT_EQ(m_row->GetColour(), wxColour(255, 0, 0));
    // The unchanged write-back of the dismissal, then the pick.
    ASSERT_EQ(m_changes.size(), 2u);
    EXPECT_EQ(m_changes[0], wxColour(0, 0, 128));
    EXPECT_EQ(m_changes[1], wxColour(255, 0, 0));
    wxTheApp->ProcessIdle();
    // The panel is hidden at once but remains a child of the button until idle processing deletes
    // it.
    EXPECT_EQ(PanelsUnder(button), 0);
}

TEST_F(ColourPropertyZqeTest, DismissalElsewhereStillNotifiesOnce)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(PressButton(), nullptr);
    wxColourPanel* panel = m_row->m_panel;
    ASSERT_NE(panel, nullptr);
    panel->DismissAndNotify();
    EXPECT_EQ(m_row->m_panel, nullptr);
    ASSERT_EQ(m_changes.size(), 1u);
    EXPECT_EQ(m_changes[0], wxColour(0, 0, 128));
    EXPECT_EQ(m_row->GetColour(), wxColour(0, 0, 128));
    wxTheApp->ProcessIdle();

    // Loss of the mouse capture ends it the same way.
    ASSERT_NE(PressButton(), nullptr);
    panel = m_row->m_panel;
    ASSERT_NE(panel, nullptr);
    wxMouseCaptureLostEvent lost;
    panel->ProcessWindowEvent(lost);
    EXPECT_EQ(m_row->m_panel, nullptr);
    // The list still holds the first dismissal's entry, so one more makes two.
    EXPECT_EQ(m_changes.size(), 2u);
}

TEST_F(ColourPropertyZqeTest, PressingTwiceLeavesOnePanel)
{
    REQUIRE_DISPLAY();
    wxWindow* button = PressButton();
    ASSERT_NE(button, nullptr);
    wxColourPanel* first = m_row->m_panel;
    ASSERT_EQ(PressButton(), button);
    wxColourPanel* second = m_row->m_panel;
    ASSERT_NE(second, nullptr);
    // The first panel is compared by address only and not used again, as the second press has
    // replaced it.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->IsShown());
    wxTheApp->ProcessIdle();
    EXPECT_EQ(PanelsUnder(button), 1);
    // The stale panel hands nothing back.
    EXPECT_TRUE(m_changes.empty());
    PressInPanel(second, CellOf("Gold"));
    EXPECT_EQ(m_row->GetColour(), wxColour(255, 215, 0));
}

TEST_F(ColourPropertyZqeTest, RowWithoutAColourMarksNothingAndAPickStoresOne)
{
    REQUIRE_DISPLAY();
    m_row->SetValue(wxVariant());
    ASSERT_NE(PressButton(), nullptr);
    wxColourPanel* panel = m_row->m_panel;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetColour().IsOk());
    // A click on nothing hands nothing back.
    PressInPanel(panel, wxPoint(100, 184));
    // With no colour in the row there is nothing to write back, so this dismissal is silent,
    // unlike that of a coloured row.
    EXPECT_TRUE(m_changes.empty());
    EXPECT_EQ(m_row->m_panel, nullptr);
    wxTheApp->ProcessIdle();

    ASSERT_NE(PressButton(), nullptr);
    PressInPanel(m_row->m_panel, CellOf("Teal"));
    // For the same reason the pick gives one notification here, where a coloured row gives two.
    ASSERT_EQ(m_changes.size(), 1u);
    EXPECT_EQ(m_row->GetValue().GetType(), "wxColour");
    EXPECT_EQ(m_row->GetColour(), wxColour(0, 128, 128));
}

TEST_F(ColourPropertyZqeTest, GridDroppingTheButtonOrTheRowWhilePoppedUp)
{
    REQUIRE_DISPLAY();
    // The selection moves on: the button and its panel go.
    ASSERT_NE(PressButton(), nullptr);
    m_grid->SelectProperty(m_other, false);
    wxTheApp->ProcessIdle();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(m_row->m_panel, nullptr);

    // The row itself goes: the panel forgets it and goes too.
    ASSERT_NE(PressButton(), nullptr);
    wxColourPanel* panel = m_row->m_panel;
    ASSERT_NE(panel, nullptr);
    m_grid->Clear();
    // Clear deleted the row, so the pointer would dangle. The idle passes then let the panel go
    // without its owner.
    m_row = nullptr;
    wxTheApp->ProcessIdle();
    wxTheApp->ProcessIdle();
}

TEST_F(ColourPropertyZqeTest, PanelNearTheBottomOpensAbove)
{
    REQUIRE_DISPLAY();
    const wxRect display = wxColourPanel::DisplayAround(wxPoint(0, 0));
    m_frame->Move(display.GetRight() - m_frame->GetSize().x - 5, display.GetBottom() - 80);
    wxTheApp->Yield(true);
    wxWindow* button = PressButton();
    ASSERT_NE(button, nullptr);
    const wxPoint anchor = button->ClientToScreen(wxPoint(0, button->GetSize().y));
    // Precondition of the test: 215 pixels below the button must not fit. GetBottom is the last
    // row inside the display, so adding 1 gives the first one outside.
    ASSERT_GT(anchor.y + 215, display.GetBottom() + 1) << "the row must lie near the bottom";
    wxColourPanel* panel = m_row->m_panel;
    ASSERT_NE(panel, nullptr);
    // Opened upwards, the panel's lower edge meets the button's top, hence the button's y less the
    // height of 215.
    EXPECT_EQ(panel->GetScreenPosition().y, button->GetScreenPosition().y - 215);
    panel->DismissAndNotify();
}
