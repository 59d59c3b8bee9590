// "Guide Settings" from the main frame: the dialog shows the settings, OK
// applies and stores them at once, Cancel changes nothing.

#include "mainframe/MainFrameFixture.h"

#include "app/ZelvanApp.h"
#include "dialogs/GuideSettingsDlg.h"
#include "editor/EditorTestSite.h"
#include "imagingdialogs/wxColourPicker.h"
#include "dialogs/CommandIds.h"
#include "support/ControlEvents.h"

#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <functional>
#include <utility>

namespace
{
// Shows the values as the dialog's showing does, runs the steps, then
// presses OK (the toolkit's transfer) or Cancel.
class DriveGuideSettings : public wxExpectModalBase<CGuideSettingsDlg>
{
public:
    // Only wxID_OK makes the driver click a button; another answer is just handed back as the
    // dialog's result.
    DriveGuideSettings(std::function<void(CGuideSettingsDlg*)> steps, int answer)
        : m_steps(std::move(steps)), m_answer(answer)
    {
    }

protected:
    // Runs in place of the modal loop: the expectation calls it when a CGuideSettingsDlg is about
    // to be shown modally, and what it returns becomes the result of ShowModal.
    int OnInvoked(CGuideSettingsDlg* dialog) const override
    {
        // The dialog is never really shown here, so the transfer that showing triggers has to be
        // made by hand. It must come before the steps, or it would overwrite the values they set.
        dialog->TransferDataToWindow();
        m_steps(dialog);
        if (m_answer == wxID_OK)
            ClickButton(dialog, wxID_OK);
        return m_answer;
    }

private:
    std::function<void(CGuideSettingsDlg*)> m_steps;
    int m_answer;
};

// Gives null both when no window has the id and when the window is of another class, so a changed
// control type shows up as a missing one.
wxCheckBox* GuideCheck(wxDialog* dialog, int id)
{
    return dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
}

wxSpinCtrl* GuideSpin(wxDialog* dialog, int id)
{
    return dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(id));
}

void GuidePickColour(wxDialog* dialog, int id, const wxColour& colour)
{
    auto* picker = dynamic_cast<wxColourPicker*>(dialog->FindWindow(id));
    // A failed ASSERT leaves only this helper; the calling steps go on with their next line.
    ASSERT_NE(picker, nullptr);
    // The picker reports its new colour to the dialog itself.
    picker->SetCurColor(colour);
}

// Opens the main frame on known guide and grid settings and drives the dialog through the frame's
// own menu command. Tests hand Run the steps to perform and the answer to give, then compare the
// program's settings and the stored ones.
class GuideSettingsTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        aids->ShowGrid = true;
        aids->GridOnTop = false;
        aids->ShowRulerGuides = true;
        aids->RulerGuidesOnTop = true;
        aids->SnapToGuideLines = true;
        aids->SnapToGrid = false;
        // The two spacings differ, as do the two colours below, so controls wired to each other's
        // setting would be noticed.
        aids->HorzSpace = 10;
        aids->VertSpace = 12;
        aids->GridColor = wxColour(10, 20, 30);
        aids->GuideColor = wxColour(1, 2, 3);
        GetZelvanApp()->ShowTableCellOutlines = true;
        OpenFrame();
    }
    void TearDown() override
    {
        // Puts back the value saved when the fixture was constructed, before the base class tears
        // down.
        if (CZelvanApp* app = GetZelvanApp())
            app->ShowTableCellOutlines = m_tableOutlines;
        MainFrameTest::TearDown();
    }
    // ProcessEvent returns only after the dialog has been answered, so callers can check results
    // straight afterwards, and steps may capture the caller's locals by reference. The expectation
    // fails the test if the command opens no such dialog.
    void Run(std::function<void(CGuideSettingsDlg*)> steps, int answer)
    {
        wxCommandEvent event(wxEVT_MENU, ID_ALIGN_GUIDE_SETTINGS);
        wxTEST_DIALOG(m_frame->GetEventHandler()->ProcessEvent(event), DriveGuideSettings(std::move(steps), answer));
    }

    EditorAidsGuard aids;
    // Initialised with the fixture object, which is before SetUp sets the flag to true, so it
    // holds the earlier value.
    bool m_tableOutlines = GetZelvanApp() ? GetZelvanApp()->ShowTableCellOutlines : false;
};
} // namespace

TEST_F(GuideSettingsTest, ControlsCarryTheirIdsAndLabels)
{
    // The labels are compared with their & mnemonics, because GetLabel keeps them.
    const std::pair<int, const char*> checks[] = {
        {11057, "Show &Table Cell Outlines (if border = 0)"}, {11095, "Show Ruler Guides"},
        {11096, "Display Ruler Guides on top"}, {11097, "Snap to &Ruler Guides"},
        {11165, "Show &Grid"}, {11180, "S&nap to Grid"}};
    Run(
        [&](CGuideSettingsDlg* dialog) {
            EXPECT_EQ(dialog->GetTitle(), "Guide Settings");
            for (const auto& check : checks)
            {
                wxCheckBox* box = GuideCheck(dialog, check.first);
                ASSERT_NE(box, nullptr) << check.first;
                EXPECT_EQ(box->GetLabel(), check.second);
            }
            for (int id : {11182, 11183})
            {
                ASSERT_NE(GuideSpin(dialog, id), nullptr);
                EXPECT_EQ(GuideSpin(dialog, id)->GetMin(), 0);
                EXPECT_EQ(GuideSpin(dialog, id)->GetMax(), 100);
            }
            // The members came into the controls.
            EXPECT_TRUE(GuideCheck(dialog, 11057)->GetValue());
            EXPECT_TRUE(GuideCheck(dialog, 11096)->GetValue());
            EXPECT_FALSE(GuideCheck(dialog, 11180)->GetValue());
            EXPECT_EQ(GuideSpin(dialog, 11182)->GetValue(), 10);
            EXPECT_EQ(GuideSpin(dialog, 11183)->GetValue(), 12);
            EXPECT_EQ(dialog->m_pGridColourPicker->GetCurColor(), wxColour(10, 20, 30));
            EXPECT_EQ(dialog->m_pGuideColourPicker->GetCurColor(), wxColour(1, 2, 3));
        },
        wxID_CANCEL);
}

TEST_F(GuideSettingsTest, OkAppliesAndStoresEverySettingAtOnce)
{
    Run(
        [](CGuideSettingsDlg* dialog) {
            GuideCheck(dialog, 11095)->SetValue(false);
            GuideCheck(dialog, 11180)->SetValue(true);
            GuideSpin(dialog, 11182)->SetValue(2);
            GuideSpin(dialog, 11183)->SetValue(150);
            // 11013 is the guides' colour and 11094 the grid's, as the expectations below confirm.
            GuidePickColour(dialog, 11013, wxColour(192, 192, 192));
            GuidePickColour(dialog, 11094, *wxBLACK);
        },
        wxID_OK);
    CZelvanApp* app = GetZelvanApp();
    EXPECT_FALSE(app->ShowRulerGuides);
    EXPECT_TRUE(app->SnapToGrid);
    // The 2 entered above is raised to the smallest spacing, 4.
    EXPECT_EQ(app->HorzSpace, 4);
    EXPECT_EQ(app->VertSpace, 100) << "the spin control offers at most 100";
    EXPECT_EQ(app->GuideColor, wxColour(192, 192, 192));
    EXPECT_EQ(app->GridColor, *wxBLACK);

    EXPECT_EQ(ReadSetting("/HorzSpace"), "4");
    EXPECT_EQ(ReadSetting("/VertSpace"), "100");
    // A colour is stored as one decimal number, a byte per channel: 192 + 192 * 256 + 192 * 65536
    // = 12632256. Black gives 0.
    EXPECT_EQ(ReadSetting("/GuideColor"), "12632256");
    EXPECT_EQ(ReadSetting("/GridColor"), "0");
    EXPECT_EQ(ReadSetting("/ShowRulerGuides"), "0");
    EXPECT_EQ(ReadSetting("/SnapToGrid"), "1");
    // The steps left this setting and the ones below alone, yet OK writes them too.
    EXPECT_EQ(ReadSetting("/ShowGrid"), "1");
    EXPECT_EQ(ReadSetting("/ShowTableCellOutlines"), "1");
    EXPECT_EQ(ReadSetting("/RulerGuidesOnTop"), "1");
    EXPECT_EQ(ReadSetting("/SnapToGuideLines"), "1");
    EXPECT_EQ(ReadSetting("/GridOnTop"), "0");
}

TEST_F(GuideSettingsTest, SpacingOfThreeOrLessBecomesFour)
{
    // Entered and resulting spacing, on both sides of the limit: 3 is raised to 4, while 4 and 5
    // stay as they are.
    const std::pair<int, int> cases[] = {{0, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 5}, {100, 100}};
    for (const auto& c : cases)
    {
        Run([&](CGuideSettingsDlg* dialog) { GuideSpin(dialog, 11182)->SetValue(c.first); }, wxID_OK);
        EXPECT_EQ(GetZelvanApp()->HorzSpace, c.second) << c.first;
        EXPECT_EQ(ReadSetting("/HorzSpace"), wxString::Format("%d", c.second)) << c.first;
    }
}

TEST_F(GuideSettingsTest, CancelChangesNeitherSettingsNorFile)
{
    Run(
        [](CGuideSettingsDlg* dialog) {
            GuideCheck(dialog, 11165)->SetValue(false);
            GuideSpin(dialog, 11182)->SetValue(50);
            GuidePickColour(dialog, 11013, *wxRED);
        },
        wxID_CANCEL);
    CZelvanApp* app = GetZelvanApp();
    EXPECT_TRUE(app->ShowGrid);
    EXPECT_EQ(app->HorzSpace, 10);
    EXPECT_EQ(app->GuideColor, wxColour(1, 2, 3));
    // SetUp changed the settings in memory only, so a stored "1" here would mean that Cancel had
    // written the file.
    EXPECT_EQ(ReadSetting("/ShowGrid"), "");
    EXPECT_EQ(ReadSetting("/GuideColor"), "");
}
