#include "mainframe/MainFrameFixture.h"

#include "mainframe/DockManager.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

namespace
{
// The frame as the screen shows it.
wxImage DockManagerTestShot(wxFrame* frame)
{
    frame->Update();
    wxTheApp->Yield(true);
    const wxRect rect = frame->GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    return bitmap.ConvertToImage();
}

// A repaint of a docked pane alone leaves the docks undrawn beneath it, and
// the window looks exactly as after a repaint of the whole window, which
// draws the docks; a repaint that reaches a caption or a sash draws them.
class DockManagerTest : public MainFrameTest
{
};

TEST_F(DockManagerTest, APaneRepaintedAloneLooksAsAfterTheWholeWindow)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->SetSize(0, 0, 1280, 800);
    frame->m_auiManager.GetPane("ObjectManager").Show();
    frame->m_auiManager.Update();
    frame->Show();
    frame->Raise();
    for (int i = 0; i < 30; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    frame->Refresh();
    const wxImage whole = DockManagerTestShot(frame);
    ASSERT_TRUE(whole.IsOk());

    const wxAuiPaneInfoArray& panes = frame->m_auiManager.GetAllPanes();
    int checked = 0;
    for (size_t i = 0; i < panes.GetCount(); ++i)
    {
        const wxAuiPaneInfo& pane = panes.Item(i);
        if (!pane.IsShown() || !pane.IsDocked() || !pane.window || !pane.window->IsShown())
            continue;
        SCOPED_TRACE(pane.name.ToStdString());
        const int leftBefore = frame->m_auiManager.PaintsLeftToPanes();
        pane.window->Refresh();
        const wxImage alone = DockManagerTestShot(frame);
        EXPECT_GT(frame->m_auiManager.PaintsLeftToPanes(), leftBefore) << "the docks were drawn beneath the pane";
        ASSERT_EQ(alone.GetSize(), whole.GetSize());
        EXPECT_EQ(memcmp(alone.GetData(), whole.GetData(), size_t(whole.GetWidth()) * whole.GetHeight() * 3), 0)
            << "the window differs after its pane was repainted alone";
        ++checked;
    }
    EXPECT_GE(checked, 5); // the toolbars, the Toolbox, the two managers, the inspector, the canvas

    // Only a paint wholly under the panes' windows leaves the docks undrawn.
    const wxRect inspector = frame->m_auiManager.GetPane("Properties").window->GetRect();
    const wxRect siteManager = frame->m_auiManager.GetPane("SiteManager").window->GetRect();
    ASSERT_LT(siteManager.GetBottom() + 1, inspector.y); // a caption between them
    const struct
    {
        const char* what;
        wxRect painted;
        bool covered;
    } cases[] = {
        {"a row of the inspector", wxRect(inspector.x + 5, inspector.y + 40, 100, 20), true},
        {"the whole inspector", inspector, true},
        {"a pixel above it, on its caption", wxRect(inspector.x, inspector.y - 1, inspector.width, 2), false},
        {"a pixel beside it, on the sash", wxRect(inspector.x - 1, inspector.y, 2, 10), false},
        {"both managers and the caption between", siteManager.Union(inspector), false},
    };
    wxBitmap picture(frame->GetClientSize());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxMemoryDC dc(picture);
        dc.SetClippingRegion(c.painted);
        EXPECT_EQ(frame->m_auiManager.PanesCoverPaint(dc), c.covered);
    }
}
} // namespace
