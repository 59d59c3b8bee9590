/*
 * Checks the circle hotspot dialog's opening values and how its fields change on closing. Values
 * travel from the dialog's members into its controls, are altered there as a user would, and are
 * compared in the members again after a button press. The link section takes the same path, so a
 * combo choice ends up as a url string.
 */
#include "support/TestSupport.h"

#include "dialogs/HotSpotAddCircleDlg.h"
#include "dialogs/HotSpotDialogTestSupport.h"

namespace
{
enum
{
    CircleTestX = 11101,
    CircleTestY = 11166,
    CircleTestRadius = 11100,
    CircleTestTitle = 11032
};
} // namespace

TEST(HotSpotAddCircleDlg, OpensWithTheDefaults)
{
    REQUIRE_DISPLAY();
    CHotSpotAddCircleDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetId(), 10013);
    EXPECT_EQ(dialog.GetTitle(), "Add Circle HotSpot");
    dialog.OnInitDialog();
    ShowValues(&dialog);
    EXPECT_EQ(HotSpotTestSpin(&dialog, CircleTestX), 50);
    EXPECT_EQ(HotSpotTestSpin(&dialog, CircleTestY), 50);
    EXPECT_EQ(HotSpotTestSpin(&dialog, CircleTestRadius), 25);
    EXPECT_EQ(HotSpotTestControl<wxTextCtrl>(&dialog, CircleTestTitle)->GetValue(), "");
}

TEST(HotSpotAddCircleDlg, OkTakesTheFieldsAndCancelLeavesThem)
{
    REQUIRE_DISPLAY();
    HotSpotTestSite site;
    // Both passes make the same edits on a new dialog, so the expected values differ only by the
    // button: after Cancel the members must still hold what was set before opening.
    for (int button : {wxID_OK, wxID_CANCEL})
    {
        SCOPED_TRACE(button == wxID_OK ? "OK" : "Cancel");
        const bool ok = button == wxID_OK;
        CHotSpotAddCircleDlg dialog(nullptr);
        dialog.m_x = 100;
        dialog.m_y = 120;
        dialog.m_radius = 15;
        dialog.m_title = "Sun";
        dialog.m_url = "smartlink://next";
        dialog.m_doc = &site.doc;
        dialog.m_pageItem = site.index;
        dialog.OnInitDialog();
        ShowValues(&dialog);
        EXPECT_EQ(HotSpotTestSpin(&dialog, CircleTestX), 100);
        EXPECT_EQ(HotSpotTestSpin(&dialog, CircleTestRadius), 15);
        EXPECT_EQ(dialog.LinkSection().m_smartLinkCombo->GetSelection(), 2);
        HotSpotTestSetSpin(&dialog, CircleTestX, 7);
        // 10000 is one above the spin's upper limit, so OK must yield 9999; the radius of 0 below
        // is accepted as it is.
        HotSpotTestSetSpin(&dialog, CircleTestY, 10000);
        HotSpotTestSetSpin(&dialog, CircleTestRadius, 0);
        HotSpotTestControl<wxTextCtrl>(&dialog, CircleTestTitle)->SetValue("Moon");
        Choose(dialog.LinkSection().m_smartLinkCombo, 0);
        Press(&dialog, button);
        if (ok)
            dialog.OnOK();
        EXPECT_EQ(dialog.m_x, ok ? 7 : 100);
        EXPECT_EQ(dialog.m_y, ok ? 9999 : 120);
        EXPECT_EQ(dialog.m_radius, ok ? 0 : 15);
        EXPECT_EQ(dialog.m_title, ok ? "Moon" : "Sun");
        EXPECT_EQ(dialog.m_url, ok ? "smartlink://parent" : "smartlink://next");
        EXPECT_EQ(dialog.m_target, "");
    }
}
