// The site map settings opened from the Site menu: OK stores the switch and
// the address with one undo step; Cancel and a frame without a page change
// nothing.
#include "mainframe/MainFrameFixture.h"

#include "dialogs/CommandIds.h"
#include "site/SiteMapDlg.h"

#include <wx/checkbox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace
{
// Types the address, ticks the switch and confirms, as a user would.
class FillSiteMap : public wxExpectModalBase<CSiteMapDlg>
{
public:
    FillSiteMap(int answer, const wxString& address) : m_answer(answer), m_address(address) {}

protected:
    int OnInvoked(CSiteMapDlg* dialog) const override
    {
        wxDynamicCast(dialog->FindWindow(CSiteMapDlg::EnableId), wxCheckBox)->SetValue(true);
        wxDynamicCast(dialog->FindWindow(CSiteMapDlg::URLId), wxTextCtrl)->ChangeValue(m_address);
        if (m_answer == wxID_OK)
            dialog->TransferDataFromWindow();
        return m_answer;
    }

private:
    int m_answer;
    wxString m_address;
};

TEST_F(MainFrameTest, SiteMapSettingsStoreOnOkOnly)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    site.doc.SiteMapEnabled = false;
    site.doc.SiteURL = "https://old.example/";
    site.doc.Modify(false);
    const size_t steps = site.item->Page.UndoList.size();

    wxTEST_DIALOG(Command(frame, ID_SITE_MAP), FillSiteMap(wxID_CANCEL, "https://new.example/"));
    EXPECT_FALSE(site.doc.SiteMapEnabled);
    EXPECT_EQ(site.doc.SiteURL, "https://old.example/");
    EXPECT_FALSE(site.doc.IsModified());
    EXPECT_EQ(site.item->Page.UndoList.size(), steps);

    wxTEST_DIALOG(Command(frame, ID_SITE_MAP), FillSiteMap(wxID_OK, "https://new.example/"));
    EXPECT_TRUE(site.doc.SiteMapEnabled);
    EXPECT_EQ(site.doc.SiteURL, "https://new.example/");
    EXPECT_TRUE(site.doc.IsModified());
    EXPECT_EQ(site.item->Page.UndoList.size(), steps + 1);
}

TEST_F(MainFrameTest, SiteMapWithoutAShownPageOpensNothing)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    // The modal hook fails the test on any dialog.
    wxTestingModalHook hook(__FILE__, __LINE__, "site map");
    EXPECT_TRUE(Command(frame, ID_SITE_MAP));
    hook.CheckUnmetExpectations();
}
} // namespace
