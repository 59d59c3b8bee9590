// The status line's fields follow the canvas while the program is idle: a
// changed field repaints itself alone, an unchanged line is not painted
// again; the message field shows a new text at once.

#include "mainframe/MainFrameFixture.h"
#include "mainframe/StatusLine.h"
#include "support/PaintRecorder.h"

#include <wx/statusbr.h>

namespace
{
void StatusLineIdle(CMainFrame* frame)
{
    wxIdleEvent idle;
    idle.SetEventObject(frame);
    frame->ProcessWindowEvent(idle);
}
} // namespace

TEST_F(MainFrameTest, AStatusFieldIsPaintedAloneAndOnlyWhenItChanges)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    ShownSite site(frame);
    CZelvanObject* first = site.Add(new CZelvanObject(wxRect(10, 20, 100, 30)), "First");
    CZelvanObject* second = site.Add(new CZelvanObject(wxRect(200, 80, 50, 40)), "Second");
    site.view->Select(first, false);
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(dynamic_cast<CStatusLine*>(status), nullptr);
    StatusLineIdle(frame);
    wxTheApp->Yield(true);
    status->Update();

    PaintRecorder recorder(status);
    // Nothing changed: nothing is painted.
    StatusLineIdle(frame);
    status->Update();
    EXPECT_EQ(recorder.paints, 0);

    // Another object: its ID, size and position, each field painted alone.
    site.view->Select(second, false);
    StatusLineIdle(frame);
    status->Update();
    EXPECT_EQ(status->GetStatusText(0), "Ready");
    EXPECT_EQ(status->GetStatusText(1), "id:Second");
    EXPECT_EQ(status->GetStatusText(2), "w:50 h:40");
    EXPECT_EQ(status->GetStatusText(3), "x:200 , y:80");
    EXPECT_GE(recorder.paints, 1);
    // The span of the three fields (the toolkit may join their areas): the
    // message field and the lock indicators are not painted.
    wxRect fields;
    for (int field = 1; field <= 3; ++field)
    {
        wxRect rect;
        ASSERT_TRUE(status->GetFieldRect(field, rect));
        fields = field == 1 ? rect : fields.Union(rect);
    }
    const wxRegion outside = recorder.PaintedOutside(fields);
    EXPECT_TRUE(outside.IsEmpty()) << "painted beyond the changed fields: " << outside.GetBox().x << ","
                                   << outside.GetBox().y << " " << outside.GetBox().width << "x"
                                   << outside.GetBox().height;

    // A message shows before the call returns.
    recorder.Clear();
    status->SetStatusText("Working", 0);
    EXPECT_EQ(recorder.paints, 1);
}
