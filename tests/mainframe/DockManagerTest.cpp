// A paint of the main window draws only the dock parts its damaged area
// touches: the window is painted under a child window that repaints, and
// draws the border around the child's pane but no pane caption; a repaint
// of the whole window draws every caption.

#include "mainframe/MainFrameFixture.h"

#include <wx/aui/dockart.h>
#include <wx/propgrid/manager.h>

namespace
{
class DockManagerCountingArt : public wxAuiDefaultDockArt
{
public:
    DockManagerCountingArt(int& captions, int& borders)
        : m_captions(captions)
        , m_borders(borders)
    {
    }
    void DrawCaption(wxDC& dc, wxWindow* window, const wxString& text, const wxRect& rect,
                     wxAuiPaneInfo& pane) override
    {
        ++m_captions;
        wxAuiDefaultDockArt::DrawCaption(dc, window, text, rect, pane);
    }
    void DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) override
    {
        ++m_borders;
        wxAuiDefaultDockArt::DrawBorder(dc, window, rect, pane);
    }

private:
    int& m_captions;
    int& m_borders;
};
} // namespace

TEST_F(MainFrameTest, AWindowPaintDrawsOnlyTheCaptionsItsDamageTouches)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    int captions = 0;
    int borders = 0;
    frame->m_auiManager.SetArtProvider(new DockManagerCountingArt(captions, borders));
    frame->m_auiManager.Update();
    // The window as shown first (placed, sized, painted whole) until it
    // falls quiet, before the damage is counted.
    for (int quiet = 0, turn = 0; quiet < 20 && turn < 400; ++turn)
    {
        captions = 0;
        wxTheApp->Yield(true);
        frame->Update();
        wxMilliSleep(5);
        quiet = captions == 0 ? quiet + 1 : 0;
    }

    const struct
    {
        const char* damaged;
        wxWindow* window;
        bool whole;
        int captions;
    } cases[] = {
        {"part of the canvas", frame->m_pCanvas, false, 0},
        {"part of the inspector", frame->m_pPropertyGrid->GetGrid(), false, 0},
        {"the whole window", frame, true, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.damaged);
        captions = 0;
        borders = 0;
        if (c.whole)
            c.window->Refresh();
        else
            c.window->RefreshRect(wxRect(10, 10, 60, 40));
        for (int i = 0; i < 5; ++i)
        {
            wxTheApp->Yield(true);
            frame->Update();
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_GE(borders, 1);
    }
}
