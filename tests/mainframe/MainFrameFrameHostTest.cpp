// The main frame as the dialogs' host: installed while it is open, the
// Object Manager following a rename of the page it shows.

#include "mainframe/MainFrameFixture.h"

#include "dialogs/FrameHost.h"
#include "mainframe/ObjectManagerDlg.h"

using MainFrameFrameHost = MainFrameTest;

TEST_F(MainFrameFrameHost, IsTheDialogsHostWhileItIsOpen)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CFrameHost* const frameHost = frame;
    EXPECT_EQ(&GetFrameHost(), frameHost);
    frame->m_auiManager.GetPane("ObjectManager").Show();
    frame->m_auiManager.Update();
    {
        ShownSite site(frame);
        CObjectManagerDlg* pane = frame->m_pObjectManager;
        ASSERT_NE(pane, nullptr);
        pane->Refresh(true);
        wxTreeCtrl* tree = pane->m_pTree;
        ASSERT_TRUE(tree->GetRootItem().IsOk());
        const wxString shown = tree->GetItemText(tree->GetRootItem());

        // Another page's rename leaves the pane as it is.
        CZelvanPageItem other;
        GetFrameHost().SitePageRenamed(&other, "other");
        EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), shown);
        GetFrameHost().SitePageRenamed(site.item, "renamed");
        EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "renamed");
    }
    CloseFrame();

    // Without a frame the dialogs talk to the quiet host.
    CFrameHost& quiet = GetFrameHost();
    EXPECT_NE(&quiet, frameHost);
    EXPECT_FALSE(quiet.CanRemoveSitePage());
    EXPECT_TRUE(quiet.RegisterExtension("missing.xmz"));
}
