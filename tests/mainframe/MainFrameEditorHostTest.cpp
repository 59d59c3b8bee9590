// The main frame as the editor's host: installed while it is open, its
// canvas, view and rulers reached through it.

#include "mainframe/MainFrameFixture.h"

#include "editor/EditorHost.h"
#include "editor/RulerWindow.h"

using MainFrameEditorHost = MainFrameTest;

TEST_F(MainFrameEditorHost, IsTheEditorsHostWhileItIsOpen)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CEditorHost& host = GetEditorHost();
    EXPECT_EQ(&host, static_cast<CEditorHost*>(frame));
    EXPECT_EQ(host.GetEditorFrame(), frame);
    ASSERT_NE(frame->m_pCanvas, nullptr);
    EXPECT_EQ(host.GetEditorCanvas(), frame->m_pCanvas);
    EXPECT_EQ(host.GetEditorView(), nullptr);
    {
        ShownSite site(frame);
        EXPECT_EQ(host.GetEditorView(), site.view);

        // What the canvas tells the rulers reaches both of them.
        site.item->Page.PageSize = wxSize(1234, 987);
        frame->m_pCanvas->UpdateRulersInfo(2, wxPoint(60, 80), wxPoint(0, 0));
        for (CRulerWindow* ruler : {frame->m_pHorzRuler, frame->m_pVertRuler})
        {
            ASSERT_NE(ruler, nullptr);
            EXPECT_EQ(ruler->m_ptScroll, wxPoint(60, 80));
            EXPECT_EQ(ruler->m_szPage, wxSize(1234, 987));
            EXPECT_EQ(ruler->m_pPageItem, site.item);
            // The page goes with the site.
            ruler->m_pPageItem = nullptr;
        }
    }
    CloseFrame();
    EXPECT_EQ(GetEditorHost().GetEditorFrame(), nullptr);
    EXPECT_EQ(GetEditorHost().GetEditorCanvas(), nullptr);
}
