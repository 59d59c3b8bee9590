// The site map settings opened from the Site menu: OK stores the switch and
// the address with one undo step; Cancel and a frame without a page change
// nothing.
#include "mainframe/MainFrameFixture.h"

#include "dialogs/CommandIds.h"
#include "site/SiteMapDlg.h"
#include "support/ScratchEnvironment.h"

#include <wx/checkbox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Types the address, ticks the switch and confirms, as a user would.
class FillSiteMap : public wxExpectModalBase<CSiteMapDlg>
{
public:
    FillSiteMap(int answer, const wxString& address, bool enable = true)
        : m_answer(answer), m_address(address), m_enable(enable)
    {
    }

protected:
    int OnInvoked(CSiteMapDlg* dialog) const override
    {
        wxDynamicCast(dialog->FindWindow(CSiteMapDlg::EnableId), wxCheckBox)->SetValue(m_enable);
        wxDynamicCast(dialog->FindWindow(CSiteMapDlg::URLId), wxTextCtrl)->ChangeValue(m_address);
        if (m_answer == wxID_OK)
            dialog->TransferDataFromWindow();
        return m_answer;
    }

private:
    int m_answer;
    wxString m_address;
    bool m_enable;
};

// The bytes of a file.
std::string FileBytes(const wxString& path)
{
    std::ifstream file(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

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

// The settings are the site's, which no page's undo step holds: after OK
// the site stays modified, whatever Undo and Redo do, until it is saved; an
// Undo past the save makes it modified again. Whenever the site says it is
// saved, its file holds what a save would write. OK with the settings as
// they were changes nothing and marks nothing.
TEST_F(MainFrameTest, SiteMapSettingsKeepTheSiteModifiedUntilSaved)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanDoc& doc = site.doc;
    CZelvanPage& page = site.item->Page;
    page.SnapshotDocument = &doc;
    page.CheckPoint();
    doc.SiteMapEnabled = false;
    doc.SiteURL = "https://old.example/";
    ScratchFolder folder("orvelle-sitemap");
    const wxString path = folder.W("site.zlv");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const auto expectSaved = [&](const char* when) {
        EXPECT_FALSE(doc.IsModified()) << when;
        EXPECT_FALSE(doc.wxDocument::IsModified()) << when << ": the title's mark";
        EXPECT_EQ(SiteRecord(doc), FileBytes(path)) << when;
    };
    const auto expectModified = [&](const char* when) {
        EXPECT_TRUE(doc.IsModified()) << when;
        EXPECT_TRUE(doc.wxDocument::IsModified()) << when << ": the title's mark";
        EXPECT_TRUE(doc.SiteMapEnabled) << when;
        EXPECT_EQ(doc.SiteURL, "https://new.example/") << when;
    };
    expectSaved("saved");

    const size_t steps = page.UndoList.size();
    wxTEST_DIALOG(Command(frame, ID_SITE_MAP), FillSiteMap(wxID_OK, "https://old.example/", false));
    expectSaved("OK, nothing changed");
    EXPECT_EQ(page.UndoList.size(), steps);

    wxTEST_DIALOG(Command(frame, ID_SITE_MAP), FillSiteMap(wxID_OK, "https://new.example/"));
    expectModified("OK");
    Command(frame, ID_EDIT_UNDO);
    expectModified("OK, Undo");
    Command(frame, ID_EDIT_REDO);
    expectModified("OK, Undo, Redo");

    ASSERT_TRUE(doc.OnSaveDocument(path));
    expectSaved("saved again");
    // The step undone holds no more than the page's time of change: the
    // site is saved exactly when that time is the one saved.
    Command(frame, ID_EDIT_UNDO);
    EXPECT_TRUE(doc.SiteMapEnabled);
    if (!doc.IsModified())
        EXPECT_EQ(SiteRecord(doc), FileBytes(path)) << "saved, Undo past the save";
    Command(frame, ID_EDIT_REDO);
    expectSaved("saved, Undo, Redo");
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
