// The canvas's page and object dialog commands inside the main frame: the
// page HTML of the canvas shows the shown page whatever the site manager had
// chosen, and the main window's properties command refuses a locked object.

#include "mainframe/MainFrameFixture.h"
#include "support/TestSupport.h"

#include "dialogs/HtmlDlg.h"
#include "dialogs/PageHtmlDlg.h"
#include "document/ZelvanPage.h"
#include "objects/text/HtmlProperty.h"
#include "objects/text/WebHtml.h"
#include "editor/BaseTool.h"
#include "dialogs/CommandIds.h"
#include "site/SiteManagerDlg.h"

#include <wx/msgdlg.h>
#include <wx/propgrid/manager.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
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

// The HTML dialog answered with OK and new code typed in.
class CanvasHtmlAnswer : public wxExpectModalBase<CHtmlDlg>
{
public:
    explicit CanvasHtmlAnswer(const wxString& typed) : m_typed(typed) {}

protected:
    int OnInvoked(CHtmlDlg* dialog) const override
    {
        dialog->m_editor->SetText(m_typed);
        return wxID_OK;
    }

private:
    wxString m_typed;
};

// The texts the inspector's help box shows.
wxString HelpBoxText(CMainFrame* frame)
{
    wxString text;
    for (wxWindow* child : frame->m_pPropertyGrid->GetChildren())
        if (auto* label = wxDynamicCast(child, wxStaticText))
            text << label->GetLabel() << "|";
    return text;
}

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

// A double click opens an HTML object's dialog; after OK the inspector shows
// the new code at once and the change is one undo step. The help box never
// keeps the help of a row of the object shown before.
TEST_F(CanvasDialogsFrameTest, TheInspectorFollowsADialogAndTheHelpBoxTheSelection)
{
    const int savedTool = CBaseTool::g_toolType;
    CBaseTool::g_toolType = ID_TOOL_SELECT;
    auto* html = static_cast<CWebHtml*>(site->Add(new CWebHtml(wxRect(20, 20, 120, 60)), "Html1"));
    html->HTML = "<b>old</b>";
    CZelvanObject* other = site->Add(new CZelvanObject(wxRect(300, 20, 40, 40)), "Other1");
    site->view->Select(html, false);
    wxPropertyGridPage* rows = frame->m_pPropertyGrid->GetPage(0);
    ASSERT_NE(rows->GetPropertyByName("HTML"), nullptr);
    EXPECT_EQ(rows->GetPropertyByName("HTML")->GetValueAsString(), wxHtmlProperty::ToRowText("<b>old</b>"));
    CZelvanPage& page = site->item->Page;
    page.CheckPoint();
    const size_t steps = page.UndoList.size();

    wxPoint at(60, 40);
    site->view->DocToClient(at);
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetPosition(at);
    click.SetEventObject(frame->m_pCanvas);
    wxTEST_DIALOG(frame->m_pCanvas->GetEventHandler()->ProcessEvent(click), CanvasHtmlAnswer("<i>new</i>"));
    EXPECT_EQ(html->HTML, "<i>new</i>");
    ASSERT_NE(rows->GetPropertyByName("HTML"), nullptr);
    EXPECT_EQ(rows->GetPropertyByName("HTML")->GetValueAsString(), wxHtmlProperty::ToRowText("<i>new</i>"));
    EXPECT_EQ(page.UndoList.size(), steps + 1);

    // The help box shows the chosen row's help, and nothing once another
    // object's rows are shown.
    site->view->Select(html, false);
    wxPGProperty* row = rows->GetPropertyByName("HTML");
    ASSERT_NE(row, nullptr);
    frame->m_pPropertyGrid->GetGrid()->DoSelectProperty(row, 0);
    EXPECT_NE(HelpBoxText(frame).Find("Enter your HTML code here."), wxNOT_FOUND) << HelpBoxText(frame);
    site->view->Select(other, false);
    EXPECT_EQ(HelpBoxText(frame).Find("Enter your HTML code here."), wxNOT_FOUND) << HelpBoxText(frame);
    CBaseTool::g_toolType = savedTool;
}
