/*
 * Exercises the hyperlink style dialog through its own controls and checks that the state list,
 * pickers, check boxes and preview lines agree with the style record. The fixture builds the
 * dialog, Open() initialises and shows it, and the helpers raise the events a user would cause.
 * After each action the tests read the dialog's members directly. A state number from 0 to 3
 * stands for link, visited, active and hover in the list and the preview array alike. Without a
 * display m_dialog stays null, so REQUIRE_DISPLAY() comes before each test's first use of it.
 */
#include "support/TestSupport.h"

#include "imagingdialogs/wxColourPicker.h"
#include "styles/AddHyperLinkStyleDlg.h"
#include "support/ControlEvents.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
class AddHyperLinkStyleDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            return;
        m_dialog = std::make_unique<CAddHyperLinkStyleDlg>(nullptr, 10006, "Add Link Style");
        m_dialog->m_strName = "Nav";
        // Skip() passes the event on to the dialog's own handling. Without it this counter would
        // swallow the colour change and m_Style would not follow the pickers.
        m_dialog->Bind(wxEVT_COMMAND_COLOUR_CHANGED, [this](wxColourPickerEventEx& event) {
            ++m_colourEvents;
            event.Skip();
        });
    }
    void TearDown() override
    {
        // The dialog goes before the idle pass, so that work left pending by its destruction is
        // done before the next test starts.
        m_dialog.reset();
        wxTheApp->ProcessIdle();
    }
    void Open()
    {
        m_dialog->OnInitDialog();
        m_dialog->Show();
    }
    // Ticks or clears a check box as the user does.
    void Tick(int id, bool on)
    {
        auto* box = dynamic_cast<wxCheckBox*>(m_dialog->FindWindow(id));
        ASSERT_NE(box, nullptr);
        // SetValue() raises no event in wxWidgets, so the click is sent by hand. The box gets its
        // new value first because a handler may read either the box or the event. A failed ASSERT
        // above leaves only this helper, not the calling test.
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(on);
        box->GetEventHandler()->ProcessEvent(event);
    }
    void ChooseState(int state)
    {
        // SetSelection() is silent too, so the event that makes the dialog switch states has to
        // follow it.
        m_dialog->m_pState->SetSelection(state);
        wxCommandEvent event(wxEVT_COMBOBOX, CAddHyperLinkStyleDlg::ID_LINKSTYLE_STATE);
        event.SetEventObject(m_dialog->m_pState);
        event.SetInt(state);
        m_dialog->m_pState->GetEventHandler()->ProcessEvent(event);
    }
    void ClickPreview(int state)
    {
        // A mouse event does not travel up to the parent window as a command event does, so it
        // must be sent to the preview line itself.
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(m_dialog->m_pPreview[state]);
        m_dialog->m_pPreview[state]->ProcessWindowEvent(press);
    }
    bool Bold(int line) { return m_dialog->m_pPreview[line]->GetFont().GetWeight() == wxFONTWEIGHT_BOLD; }

    std::unique_ptr<CAddHyperLinkStyleDlg> m_dialog;
    int m_colourEvents = 0;
};
} // namespace

TEST_F(AddHyperLinkStyleDlgTest, DefaultsOpenOnTheLinkState)
{
    REQUIRE_DISPLAY();
    Open();
    EXPECT_EQ(m_dialog->m_pState->GetSelection(), 0);
    EXPECT_EQ(m_dialog->m_pState->GetCount(), 4u);
    EXPECT_EQ(m_dialog->m_pState->GetString(3), "Hover Link");
    // Expected text colours in state order; link and hover are both blue.
    const wxColour lines[] = {wxColour(0, 0, 255), wxColour(128, 0, 128), wxColour(255, 0, 0), wxColour(0, 0, 255)};
    for (int state = 0; state < 4; ++state)
    {
        SCOPED_TRACE(state);
        EXPECT_EQ(m_dialog->m_pPreview[state]->GetId(), 11078 + state);
        EXPECT_EQ(m_dialog->m_pPreview[state]->GetForegroundColour(), lines[state]);
        EXPECT_TRUE(m_dialog->m_pPreview[state]->GetFont().GetUnderlined());
        EXPECT_FALSE(Bold(state));
        EXPECT_EQ(m_dialog->m_pPreview[state]->GetFont().GetStyle(), wxFONTSTYLE_NORMAL);
    }
    EXPECT_EQ(m_dialog->m_pColour->GetCurColor(), wxColour(0, 0, 255));
    EXPECT_EQ(m_dialog->m_pBackground->GetCurColor(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    EXPECT_EQ(m_dialog->m_pName->GetValue(), "Nav");
    EXPECT_TRUE(m_dialog->m_bUnderline);

    // The same state again: the pickers already hold its colours.
    m_colourEvents = 0;
    m_dialog->UpdateStyle(0);
    EXPECT_EQ(m_colourEvents, 0);
}

TEST_F(AddHyperLinkStyleDlgTest, PickersAndBoxesChangeOnlyTheShownState)
{
    REQUIRE_DISPLAY();
    Open();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // No event is built here, since SetCurColor() itself reports the change that carries the
    // colour into m_Style.
    m_dialog->m_pColour->SetCurColor(wxColour(0, 128, 0));
    m_dialog->m_pBackground->SetCurColor(wxColour(255, 255, 0));
    EXPECT_EQ(m_dialog->m_Style.LinkColor, wxColour(0, 128, 0));
    EXPECT_EQ(m_dialog->m_Style.LinkBackground, wxColour(255, 255, 0));
    EXPECT_EQ(m_dialog->m_pPreview[0]->GetForegroundColour(), wxColour(0, 128, 0));
    // The button face means no background, painted all the same.
    m_dialog->m_pBackground->SetCurColor(face);
    EXPECT_FALSE(m_dialog->m_Style.LinkBackground.IsOk());
    EXPECT_EQ(m_dialog->m_pPreview[0]->GetBackgroundColour(), face);

    // A click on the third line shows "Active Link".
    ClickPreview(2);
    EXPECT_EQ(m_dialog->m_pState->GetSelection(), 2);
    EXPECT_EQ(m_dialog->m_pColour->GetCurColor(), wxColour(255, 0, 0));

    // Bold while "Hover Link" is shown: the hover state and fourth line only.
    ChooseState(3);
    Tick(CAddHyperLinkStyleDlg::ID_LINKSTYLE_BOLD, true);
    EXPECT_TRUE(m_dialog->m_Style.HoverBold);
    EXPECT_FALSE(m_dialog->m_Style.LinkBold || m_dialog->m_Style.VisitedBold || m_dialog->m_Style.ActiveBold);
    EXPECT_TRUE(Bold(3));
    EXPECT_FALSE(Bold(0) || Bold(1) || Bold(2));
    Tick(CAddHyperLinkStyleDlg::ID_LINKSTYLE_ITALIC, true);
    Tick(CAddHyperLinkStyleDlg::ID_LINKSTYLE_UNDERLINE, false);
    EXPECT_TRUE(m_dialog->m_Style.HoverItalic);
    EXPECT_FALSE(m_dialog->m_Style.HoverUnderline);
    EXPECT_FALSE(m_dialog->m_pPreview[3]->GetFont().GetUnderlined());
    // Clearing the underline for hover must leave the active state's flag set.
    EXPECT_TRUE(m_dialog->m_Style.ActiveUnderline);
    // Back on "Link": its own flags in the boxes.
    ChooseState(0);
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(m_dialog->FindWindow(11008))->GetValue());
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(m_dialog->FindWindow(11009))->GetValue());
    // The record's own name is never written here.
    EXPECT_EQ(m_dialog->m_Style.Name, "");
}

TEST_F(AddHyperLinkStyleDlgTest, NameIsTakenAtACheckBoxClickAndAtOK)
{
    REQUIRE_DISPLAY();
    Open();
    m_dialog->m_pName->SetValue("Typed");
    // The state changes before any click: the box goes back to the name.
    ChooseState(1);
    EXPECT_EQ(m_dialog->m_pName->GetValue(), "Nav");
    m_dialog->m_pName->SetValue("Menu");
    // State 1 is still chosen, so this one click stores "Menu" in m_strName and also sets
    // VisitedBold, which is checked after OK.
    Tick(CAddHyperLinkStyleDlg::ID_LINKSTYLE_BOLD, true);
    EXPECT_EQ(m_dialog->m_strName, "Menu");
    m_dialog->m_pName->SetValue("Final");
    ClickButton(m_dialog.get(), wxID_OK);
    EXPECT_EQ(m_dialog->m_strName, "Final");
    EXPECT_TRUE(m_dialog->m_Style.VisitedBold);
}
