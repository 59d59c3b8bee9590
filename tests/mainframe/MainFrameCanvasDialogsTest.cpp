// The canvas's page and object dialog commands inside the main frame: the
// page HTML of the canvas shows the shown page whatever the site manager had
// chosen, and the main window's properties command refuses a locked object.

#include "mainframe/MainFrameFixture.h"
#include "support/TestSupport.h"

#include "dialogs/PageHtmlDlg.h"
#include "editor/BaseTool.h"
#include "mainframe/CommandIds.h"
#include "site/SiteManagerDlg.h"

#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/treectrl.h>

#include <memory>

namespace
{
class CanvasPageHtmlTitle : public wxExpectModalBase<CPageHtmlDlg>
{
public:
    explicit CanvasPageHtmlTitle(wxString* html) : m_html(html) {}

protected:
    int OnInvoked(CPageHtmlDlg* dialog) const override
    {
        *m_html = dialog->m_pageHtml;
        return wxID_CANCEL;
    }

private:
    wxString* m_html;
};

class CanvasDialogsFrameTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        frame = OpenFrame();
        site = std::make_unique<ShownSite>(frame);
        frame->RebuildSiteTree(site->doc);
    }
    void TearDown() override
    {
        if (frame)
            frame->m_pSiteManager->m_pTree->DeleteAllItems();
        site.reset();
        MainFrameTest::TearDown();
    }

    CMainFrame* frame = nullptr;
    std::unique_ptr<ShownSite> site;
};
} // namespace

TEST_F(CanvasDialogsFrameTest, CanvasPageHtmlFirstChoosesTheShownPage)
{
    site->item->Page.Title = "Shown page";
    wxString name = "other";
    CZelvanPageItem* other = site->doc.FindPageID(site->doc.AddPage(name, -1));
    other->Page.Title = "Other page";
    frame->RebuildSiteTree(site->doc);
    wxTreeCtrl* tree = frame->m_pSiteManager->m_pTree;
    tree->SelectItem(frame->FindItem(other->PageID));
    // The canvas shows the first page while the site manager has the other.
    site->view->m_pPageItem = site->item;

    wxString html;
    wxCommandEvent event(wxEVT_MENU, ID_PAGE_HTML);
    wxTEST_DIALOG(frame->m_pCanvas->GetEventHandler()->ProcessEvent(event), CanvasPageHtmlTitle(&html));
    EXPECT_NE(html.Find("<title>Shown page</title>"), wxNOT_FOUND) << html;
    wxTreeItemId chosen = tree->GetSelection();
    EXPECT_EQ(frame->GetPageItem(chosen), site->item);
}

TEST_F(CanvasDialogsFrameTest, MainWindowPropertiesRefuseALockedObject)
{
    const int savedTool = CBaseTool::g_toolType;
    CBaseTool::g_toolType = ID_TOOL_SELECT;
    CZelvanObject* object = site->Add(new CZelvanObject(wxRect(0, 0, 30, 30)), "Locked1");
    object->Locked = true;
    site->view->Select(object, false);
    wxCommandEvent event(wxEVT_MENU, ID_PROPERTIES);
    wxTEST_DIALOG(frame->GetEventHandler()->ProcessEvent(event), wxExpectModal<wxMessageDialog>(wxID_OK));
    CBaseTool::g_toolType = savedTool;
}
