/*
 * Runs the rectangle hotspot dialog without a modal loop and compares its members with what its
 * controls show. A test fills the members, calls OnInitDialog and ShowValues, types into controls
 * found by id, then presses a button and reads the members again. Pressing OK is followed by a
 * direct call of OnOK before the members are read. The cases cover the default values, accepting
 * and cancelling, changing the link kind and target halfway, and confirming without an edit.
 */
#include "support/TestSupport.h"

#include "dialogs/HotSpotAddRectangleDlg.h"
#include "dialogs/HotSpotDialogTestSupport.h"

#include <wx/choice.h>

namespace
{
// Control ids passed to the lookup helpers. An id that the dialog lacks fails the EXPECT_NE in
// HotSpotTestControl, after which HotSpotTestSpin gives -1 instead of a value.
enum
{
    RectangleTestLeft = 11074,
    RectangleTestTop = 11075,
    RectangleTestWidth = 11025,
    RectangleTestHeight = 11026,
    RectangleTestTitle = 11032
};

// Opens the dialog for a rectangle at 10, 20 of 30 by 40 titled "Shop".
void OpenRectangle(CHotSpotAddRectangleDlg& dialog, HotSpotTestSite& site)
{
    dialog.m_left = 10;
    dialog.m_top = 20;
    dialog.m_width = 30;
    dialog.m_height = 40;
    dialog.m_title = "Shop";
    dialog.m_url = "https://example.com/shop";
    dialog.m_target = "_blank";
    // The dialog is handed pointers into site, so site has to outlive its use; the tests declare
    // it before the dialog, which makes it the later of the two to be destroyed.
    dialog.m_doc = &site.doc;
    dialog.m_pageItem = site.index;
    dialog.OnInitDialog();
    ShowValues(&dialog);
}
} // namespace

TEST(HotSpotAddRectangleDlg, OpensWithTheDefaults)
{
    REQUIRE_DISPLAY();
    CHotSpotAddRectangleDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetId(), 10014);
    EXPECT_EQ(dialog.GetTitle(), "Add Rectangle HotSpot");
    // The members still hold what the constructor gave them, so the 0, 0, 25, 25 below are the
    // dialog's own defaults.
    dialog.OnInitDialog();
    ShowValues(&dialog);
    EXPECT_EQ(HotSpotTestSpin(&dialog, RectangleTestLeft), 0);
    EXPECT_EQ(HotSpotTestSpin(&dialog, RectangleTestTop), 0);
    EXPECT_EQ(HotSpotTestSpin(&dialog, RectangleTestWidth), 25);
    EXPECT_EQ(HotSpotTestSpin(&dialog, RectangleTestHeight), 25);
    EXPECT_EQ(HotSpotTestControl<wxTextCtrl>(&dialog, RectangleTestTitle)->GetValue(), "");
}

TEST(HotSpotAddRectangleDlg, OkTakesTheFieldsAndCancelLeavesThem)
{
    REQUIRE_DISPLAY();
    HotSpotTestSite site;
    struct Case
    {
        int button;
        int left, top, width, height;
        wxString title, link, target;
    };
    // Typed: 5, 6, 12000 (held at 9999), -3 (held at 0), "Basket", a new address.
    const Case cases[] = {
        {wxID_OK, 5, 6, 9999, 0, "Basket", "https://example.com/basket", "_blank"},
        {wxID_CANCEL, 10, 20, 30, 40, "Shop", "https://example.com/shop", "_blank"},
    };
    // Both cases type the same values and differ in the button, so the Cancel row expects what
    // OpenRectangle set: 10, 20, 30, 40.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button == wxID_OK ? "OK" : "Cancel");
        CHotSpotAddRectangleDlg dialog(nullptr);
        OpenRectangle(dialog, site);
        EXPECT_EQ(HotSpotTestSpin(&dialog, RectangleTestLeft), 10);
        EXPECT_EQ(HotSpotTestSpin(&dialog, RectangleTestHeight), 40);
        HotSpotTestSetSpin(&dialog, RectangleTestLeft, 5);
        HotSpotTestSetSpin(&dialog, RectangleTestTop, 6);
        HotSpotTestSetSpin(&dialog, RectangleTestWidth, 12000);
        HotSpotTestSetSpin(&dialog, RectangleTestHeight, -3);
        HotSpotTestControl<wxTextCtrl>(&dialog, RectangleTestTitle)->SetValue("Basket");
        dialog.LinkSection().m_urlCtrl->SetValue("https://example.com/basket");
        Press(&dialog, c.button);
        if (c.button == wxID_OK)
            dialog.OnOK();
        EXPECT_EQ(dialog.m_left, c.left);
        EXPECT_EQ(dialog.m_top, c.top);
        EXPECT_EQ(dialog.m_width, c.width);
        EXPECT_EQ(dialog.m_height, c.height);
        EXPECT_EQ(dialog.m_title, c.title);
        EXPECT_EQ(dialog.m_url, c.link);
        EXPECT_EQ(dialog.m_target, c.target);
    }
}

// Choosing a kind or a target takes and pushes every bound value: what is
// typed in the coordinates and title survives it.
TEST(HotSpotAddRectangleDlg, LinkChoicesKeepTheTypedCoordinates)
{
    REQUIRE_DISPLAY();
    HotSpotTestSite site;
    CHotSpotAddRectangleDlg dialog(nullptr);
    OpenRectangle(dialog, site);
    HotSpotTestSetSpin(&dialog, RectangleTestLeft, 77);
    HotSpotTestSetSpin(&dialog, RectangleTestHeight, 88);
    HotSpotTestControl<wxTextCtrl>(&dialog, RectangleTestTitle)->SetValue("Basket");
    // Target and kind are changed while 77, 88 and "Basket" exist in the controls alone; if the
    // dialog pushed its members without first taking the controls, 10, 40 and "Shop" would come
    // back.
    Choose(dialog.LinkSection().m_targetTypeCombo, CLinkSection::TargetOther);
    Choose(dialog.LinkSection().m_linkTypeCombo, CLinkSection::KindEmail);
    EXPECT_EQ(HotSpotTestSpin(&dialog, RectangleTestLeft), 77);
    EXPECT_EQ(HotSpotTestSpin(&dialog, RectangleTestHeight), 88);
    EXPECT_EQ(HotSpotTestControl<wxTextCtrl>(&dialog, RectangleTestTitle)->GetValue(), "Basket");
    dialog.LinkSection().m_urlCtrl->SetValue("mailto:shop@example.com");
    Press(&dialog, wxID_OK);
    dialog.OnOK();
    EXPECT_EQ(dialog.m_left, 77);
    EXPECT_EQ(dialog.m_height, 88);
    EXPECT_EQ(dialog.m_title, "Basket");
    EXPECT_EQ(dialog.m_url, "mailto:shop@example.com");
    // The "_blank" given at opening is gone after the two choices.
    EXPECT_EQ(dialog.m_target, "");
}

TEST(HotSpotAddRectangleDlg, ConfirmingUnchangedGivesTheHotspotBack)
{
    REQUIRE_DISPLAY();
    HotSpotTestSite site;
    CHotSpotAddRectangleDlg dialog(nullptr);
    OpenRectangle(dialog, site);
    Press(&dialog, wxID_OK);
    dialog.OnOK();
    EXPECT_EQ(dialog.m_left, 10);
    EXPECT_EQ(dialog.m_top, 20);
    EXPECT_EQ(dialog.m_width, 30);
    EXPECT_EQ(dialog.m_height, 40);
    EXPECT_EQ(dialog.m_title, "Shop");
    EXPECT_EQ(dialog.m_url, "https://example.com/shop");
    EXPECT_EQ(dialog.m_target, "_blank");
}
