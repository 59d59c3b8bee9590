// The rulers: marks and numbers for the visible part of the page, the mouse
// marker, and new guides dragged out of them onto the page.

#include <wx/app.h>

#include "mainframe/MainFrameFixture.h"

#include "document/GuideLine.h"
#include "editor/RulerWindow.h"

#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <functional>

namespace
{
// Expected on row 0 and column 0 of a painted ruler. All its channels are below 128, so AnyDark
// would count it as dark; the areas given to AnyDark therefore start at 1.
const wxColour RulerBorder(100, 99, 88);

// A ruler of the size painted into an image.
wxImage PaintRulerImage(CRulerWindow& ruler, wxSize size)
{
    // Calls the painting directly, so the image does not depend on a paint event or on the frame
    // being shown. The call still changes the ruler: it resets the marker.
    return PaintOnWhite(size.x, size.y, [&](wxDC& dc) { ruler.PaintRuler(dc); });
}

// Whether any pixel in the area is dark (text or marks).
bool AnyDark(const wxImage& image, const wxRect& area)
{
    // The right and bottom ends are exclusive: an area at x 35 of width 14 covers columns 35 to 48
    // and leaves out a mark at 50.
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
        {
            const wxColour c = PixelAt(image, x, y);
            if (c.Red() < 128 && c.Green() < 128 && c.Blue() < 128)
                return true;
        }
    return false;
}

// Hands the ruler a made-up mouse event and returns once it is handled, so a test can check the
// result on the next line. The position is in the ruler's own coordinates and may lie outside it,
// as in a drag onto the page.
void SendRulerMouse(CRulerWindow* ruler, wxEventType type, wxPoint at)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    // The button counts as held for a press and for a motion, which makes the motion a drag; a
    // release reports it as up.
    event.SetLeftDown(type != wxEVT_LEFT_UP);
    event.SetEventObject(ruler);
    ruler->GetEventHandler()->ProcessEvent(event);
}
} // namespace

TEST(RulerWindow, MarksEvery5_50_100AndNumbersEvery100)
{
    REQUIRE_DISPLAY();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "ruler");
    auto* ruler = new CRulerWindow(frame, 9998, wxDefaultPosition, wxSize(1000, 18), wxNO_BORDER, "panel");
    ruler->SetClientSize(1000, 18);
    ruler->m_szPage = wxSize(994, 768);
    // A position other than zero, so that the reset by the painting can be seen.
    ruler->m_ptMarker = wxPoint(40, 0);

    const wxImage image = PaintRulerImage(*ruler, wxSize(1000, 18));
    EXPECT_EQ(ruler->m_ptMarker, wxPoint(0, 0)) << "a repaint wipes the marker";
    ExpectPixels(image, {
                            {500, 0, RulerBorder},
                            {0, 9, RulerBorder},
                            {100, 2, *wxBLACK},   // 100-marks run the inner height
                            {900, 16, *wxBLACK},
                            {150, 11, *wxBLACK},  // 50-marks from inset 10
                            {150, 16, *wxBLACK},
                            {150, 10, *wxWHITE},
                            {995, 13, *wxBLACK},  // 5-marks from inset 12, the last at 995
                            {995, 12, *wxWHITE},
                            {997, 15, *wxWHITE},
                        });
    // The number sits right-aligned one pixel left of its mark.
    EXPECT_TRUE(AnyDark(image, wxRect(880, 1, 19, 9)));
    EXPECT_FALSE(AnyDark(image, wxRect(101, 1, 30, 9))) << "nothing right of a mark";
    // Rows 1 to 9 lie above the 50-marks and 5-marks, so just a number could darken them. The same
    // area is checked again after the scroll, when the number 300 has to appear there.
    EXPECT_FALSE(AnyDark(image, wxRect(35, 1, 14, 9)));

    // Scrolled by 250: the mark of 300 at 50, its number to the left of it.
    ruler->m_ptScroll = wxPoint(250, 0);
    const wxImage scrolled = PaintRulerImage(*ruler, wxSize(1000, 18));
    EXPECT_EQ(PixelAt(scrolled, 50, 2), *wxBLACK);
    EXPECT_TRUE(AnyDark(scrolled, wxRect(35, 1, 14, 9)));
    EXPECT_EQ(PixelAt(scrolled, 100, 11), *wxBLACK) << "350 is a 50-mark";

    // Scrolled to the far end of the int range: painted at once, the mark
    // of 2,000,000,000 at 50.
    ruler->m_ptScroll = wxPoint(1999999950, 0);
    // Guards against walking all marks from 0: at steps of 5 that would be about 400 million
    // before the first visible one. The painting has to start near the scroll offset instead.
    const wxLongLong start = wxGetLocalTimeMillis();
    const wxImage far = PaintRulerImage(*ruler, wxSize(1000, 18));
    EXPECT_LT(wxGetLocalTimeMillis() - start, 2000);
    EXPECT_EQ(PixelAt(far, 50, 2), *wxBLACK);
    // This is the mark of 2,000,000,100. The visible end, 2,000,000,950, still fits into an int.
    EXPECT_EQ(PixelAt(far, 150, 2), *wxBLACK);
    // Destroying the frame takes its child windows with it, so the ruler is not deleted
    // separately.
    frame->Destroy();
}

TEST(RulerWindow, VerticalRulerMarksRowsAndTurnsItsNumbers)
{
    REQUIRE_DISPLAY();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "ruler");
    auto* ruler = new CRulerWindow(frame, 9997, wxDefaultPosition, wxSize(18, 400), wxNO_BORDER, "panel");
    // One class draws both rulers, and this field picks the axis. The insets below are those of
    // the horizontal ruler with x and y exchanged: 2 for 100-marks, 11 for 50-marks and 13 for
    // 5-marks.
    ruler->m_nOrientation = wxVERTICAL;
    ruler->SetClientSize(18, 400);
    const wxImage image = PaintRulerImage(*ruler, wxSize(18, 400));
    ExpectPixels(image, {
                            {2, 100, *wxBLACK},
                            {16, 300, *wxBLACK},
                            {11, 150, *wxBLACK},
                            {10, 150, *wxWHITE},
                            {13, 395, *wxBLACK},
                            {12, 395, *wxWHITE},
                        });
    // The number reads upwards from its mark.
    EXPECT_TRUE(AnyDark(image, wxRect(1, 80, 10, 19)));
    // Rows 101 to 120, just below the mark of 100, stay empty as the columns right of a mark do in
    // the horizontal ruler.
    EXPECT_FALSE(AnyDark(image, wxRect(1, 101, 10, 20)));
    frame->Destroy();
}

TEST(RulerWindow, MarkerFollowsTheMouseWithinThePage)
{
    REQUIRE_DISPLAY();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "ruler");
    auto* horizontal = new CRulerWindow(frame, 9998, wxDefaultPosition, wxSize(600, 18), wxNO_BORDER, "panel");
    auto* vertical = new CRulerWindow(frame, 9997, wxDefaultPosition, wxSize(18, 600), wxNO_BORDER, "panel");
    vertical->m_nOrientation = wxVERTICAL;

    CRulerInfo info;
    // With this kind both rulers move their markers; the kinds 1 and 2 used further down each
    // repaint one ruler.
    info.nType = 3;
    // The offset is stored but not added to the marker: the mouse at (120, 80) gives markers at
    // 120 and 80, not at 140 and 120.
    info.ptScroll = wxPoint(20, 40);
    info.szPage = wxSize(500, 300);
    struct Step
    {
        wxPoint mouse;
        wxPoint horizontalMarker;
        wxPoint verticalMarker;
    };
    // The order matters, as each step starts from the markers of the one before. The page's end is
    // inclusive: 500 moves the marker, 501 leaves it at 120.
    const Step steps[] = {
        {{120, 80}, {120, 0}, {0, 80}},
        {{501, 301}, {120, 0}, {0, 80}}, // past the page: both stay
        {{500, 300}, {500, 0}, {0, 300}},
        {{0, 0}, {0, 0}, {0, 0}},        // 0 erases and draws none
    };
    for (const Step& step : steps)
    {
        info.ptCursor = step.mouse;
        // Both rulers get the same info, and each takes its own coordinate of the cursor from it.
        horizontal->UpdateRulersInfo(info);
        vertical->UpdateRulersInfo(info);
        EXPECT_EQ(horizontal->m_ptMarker, step.horizontalMarker) << step.mouse.x;
        EXPECT_EQ(vertical->m_ptMarker, step.verticalMarker) << step.mouse.y;
    }
    EXPECT_EQ(horizontal->m_ptScroll, wxPoint(20, 40));
    EXPECT_EQ(vertical->m_szPage, wxSize(500, 300));
    frame->Destroy();
}

TEST(RulerWindow, EachRepaintKindReachesOnlyItsRuler)
{
    REQUIRE_DISPLAY();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "ruler", wxPoint(0, 0), wxSize(700, 700));
    auto* horizontal = new CRulerWindow(frame, 9998, wxPoint(0, 0), wxSize(600, 18), wxNO_BORDER, "panel");
    auto* vertical = new CRulerWindow(frame, 9997, wxPoint(0, 20), wxSize(18, 600), wxNO_BORDER, "panel");
    vertical->m_nOrientation = wxVERTICAL;
    frame->Show();
    // The display paints when it gets round to it: let the first paints of
    // the new frame pass, and wait for a repaint rather than expect it at
    // once.
    auto paintsPending = [&](int milliseconds, const std::function<bool()>& done) {
        // Ends as soon as the condition holds or the time is up, so a generous limit costs nothing
        // when the repaint comes quickly. Update carries out a pending paint, and Yield lets the
        // other events through.
        for (wxStopWatch watch; watch.Time() < milliseconds && !done();)
        {
            horizontal->Update();
            vertical->Update();
            wxTheApp->Yield(true);
            wxMilliSleep(2);
        }
    };
    // A condition that stays false makes this wait its full time. A late first paint would
    // otherwise wipe the markers set below and look like a repaint.
    paintsPending(300, [] { return false; });
    // Kind 2 has to repaint the horizontal ruler and kind 1 the vertical one.
    for (int kind : {2, 1})
    {
        SCOPED_TRACE(kind);
        // The markers serve as probes: a paint resets them to zero, so a 7 that survives shows
        // that its ruler was not painted.
        horizontal->m_ptMarker = wxPoint(7, 0);
        vertical->m_ptMarker = wxPoint(0, 7);
        CRulerInfo info;
        info.nType = kind;
        // In the round of kind 2 the vertical ruler is told this offset without being painted, and
        // in the next round it must still repaint for the same offset. Having been told an offset
        // is not the same as showing it.
        info.ptScroll = wxPoint(0, 60);
        info.szPage = wxSize(994, 768);
        horizontal->UpdateRulersInfo(info);
        vertical->UpdateRulersInfo(info);
        CRulerWindow* repainted = kind == 2 ? horizontal : vertical;
        paintsPending(3000, [&] { return repainted->m_ptMarker == wxPoint(0, 0); });
        // The wait before ends with the expected repaint; this one gives an unwanted repaint of
        // the other ruler time to turn up.
        paintsPending(100, [] { return false; });
        // Only a repaint wipes the marker.
        EXPECT_EQ(horizontal->m_ptMarker.x, kind == 2 ? 0 : 7);
        EXPECT_EQ(vertical->m_ptMarker.y, kind == 1 ? 0 : 7);
        // The ruler that is not repainted takes over the new values too.
        EXPECT_EQ(horizontal->m_ptScroll, wxPoint(0, 60));
        EXPECT_EQ(vertical->m_szPage, wxSize(994, 768));
    }
    frame->Destroy();
}

// Runs the rulers inside a real main frame, where a drag has to pass from ruler coordinates
// through the canvas scroll to page coordinates.
class RulerDragTest : public MainFrameTest
{
protected:
    CMainFrame* ShownFrame()
    {
        CMainFrame* frame = OpenFrame();
        frame->SetSize(1000, 800);
        frame->Show();
        // The panes have to be laid out and the pending events handled before a test sends
        // positions, since the results depend on where ruler and canvas lie.
        frame->m_auiManager.Update();
        frame->Layout();
        wxTheApp->Yield(true);
        return frame;
    }
};

TEST_F(RulerDragTest, DraggingOutOfTheHorizontalRulerAddsAHorizontalGuide)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = ShownFrame();
    ShownSite site(frame);
    site.view->SetPageSize(site.item->Page.PageSize, true);
    frame->m_pCanvas->Scroll(0, 5); // 100 pixels down
    site.item->Page.CheckPoint();
    // Counted after the checkpoint, so that the one snapshot more at the end belongs to the drag.
    const size_t snapshots = site.item->Page.UndoList.size();
    site.doc.Modify(false);
    CRulerWindow* ruler = frame->m_pHorzRuler;
    // Set by hand because the page size kept in the ruler decides whether a press may start a
    // drag.
    ruler->m_szPage = site.item->Page.PageSize;

    SendRulerMouse(ruler, wxEVT_LEFT_DOWN, {50, 5});
    ASSERT_TRUE(ruler->m_bDragging);
    // The ruler is 18 pixels high and the canvas is scrolled by 100, so 218 - 18 + 100 gives 300
    // on the page.
    SendRulerMouse(ruler, wxEVT_MOTION, {50, 218});
    EXPECT_EQ(site.view->m_rcGuidePreview.y, 300) << "the preview in page coordinates";
    EXPECT_GT(site.view->m_rcGuidePreview.width, 1);
    // The release at 230 would give 312, but the guide stays at the 300 of the last motion.
    SendRulerMouse(ruler, wxEVT_LEFT_UP, {50, 230}); // the last move counts

    ASSERT_EQ(site.item->Page.Guides.GetCount(), 1u);
    // The arguments are horizontal, position and locked: a new guide starts unlocked.
    EXPECT_EQ(site.item->Page.Guides[0], CGuideLine(true, 300, false));
    EXPECT_EQ(site.item->Page.UndoList.size(), snapshots + 1);
    EXPECT_TRUE(site.doc.IsModified());
    EXPECT_FALSE(ruler->m_bDragging);
    EXPECT_TRUE(site.view->m_rcGuidePreview.IsEmpty());
    EXPECT_FALSE(ruler->HasCapture());
}

TEST_F(RulerDragTest, DraggingOutOfTheVerticalRulerAddsAVerticalGuide)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = ShownFrame();
    ShownSite site(frame);
    // The page is made wide enough for the canvas to scroll sideways.
    site.view->SetPageSize(wxSize(3000, 768), true);
    frame->m_pCanvas->Scroll(2, 0); // 40 pixels right
    CRulerWindow* ruler = frame->m_pVertRuler;
    ruler->m_szPage = site.item->Page.PageSize;

    SendRulerMouse(ruler, wxEVT_LEFT_DOWN, {5, 50});
    SendRulerMouse(ruler, wxEVT_MOTION, {118, 50});
    // 118 less the ruler's 18 pixels plus the scroll of 40 gives 140.
    EXPECT_EQ(site.view->m_rcGuidePreview.x, 140);
    EXPECT_EQ(site.view->m_rcGuidePreview.width, 1);
    SendRulerMouse(ruler, wxEVT_LEFT_UP, {118, 50});
    ASSERT_EQ(site.item->Page.Guides.GetCount(), 1u);
    EXPECT_EQ(site.item->Page.Guides[0], CGuideLine(false, 140, false));
}

TEST_F(RulerDragTest, NoGuideFromAClickOrFromBeyondThePage)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = ShownFrame();
    ShownSite site(frame);
    site.doc.Modify(false);
    CRulerWindow* ruler = frame->m_pHorzRuler;
    ruler->m_szPage = wxSize(994, 768);

    // Beyond the page's width no drag starts.
    SendRulerMouse(ruler, wxEVT_LEFT_DOWN, {994, 5});
    // The limit is exclusive here: with a width of 994 the last x that can start a drag is 993.
    EXPECT_FALSE(ruler->m_bDragging);
    EXPECT_FALSE(ruler->HasCapture());
    SendRulerMouse(ruler, wxEVT_LEFT_UP, {994, 5});

    // A click: the position is above the page, nothing is added.
    SendRulerMouse(ruler, wxEVT_LEFT_DOWN, {50, 5});
    // The press alone starts the drag and does not yet decide about a guide; that happens at the
    // release.
    EXPECT_TRUE(ruler->m_bDragging);
    SendRulerMouse(ruler, wxEVT_LEFT_UP, {50, 5});
    EXPECT_TRUE(site.item->Page.Guides.IsEmpty());
    EXPECT_FALSE(site.doc.IsModified());
    EXPECT_FALSE(ruler->m_bDragging);
}

TEST_F(RulerDragTest, TheCanvasTellsBothRulersWhereTheMouseIs)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = ShownFrame();
    ShownSite site(frame);
    site.view->SetPageSize(site.item->Page.PageSize, true);
    frame->m_pCanvas->Scroll(1, 2);
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(wxPoint(70, 90));
    move.SetEventObject(frame->m_pCanvas);
    frame->m_pCanvas->GetEventHandler()->ProcessEvent(move);
    // The marker takes the pointer's place in the window, 70, and not the page position of 90 that
    // the scroll of 20 would make of it.
    EXPECT_EQ(frame->m_pHorzRuler->m_ptMarker.x, 70);
    EXPECT_EQ(frame->m_pVertRuler->m_ptMarker.y, 90);
    EXPECT_EQ(frame->m_pHorzRuler->m_ptScroll, wxPoint(20, 40));
    EXPECT_EQ(frame->m_pVertRuler->m_szPage, site.item->Page.PageSize);
    EXPECT_EQ(frame->m_pHorzRuler->m_pPageItem, site.item);
}

TEST_F(RulerDragTest, ScrollingTellsTheRulersTheNewPosition)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = ShownFrame();
    ShownSite site(frame);
    site.view->SetPageSize(wxSize(3000, 3000), true);
    struct Case
    {
        int orientation;
        wxEventType type;
        wxPoint expected;
    };
    // The cases build on each other: two line steps of 20 reach y 40, the sideways step keeps that
    // y, and the jump to the top keeps x at 20.
    const Case cases[] = {
        {wxVERTICAL, wxEVT_SCROLLWIN_LINEDOWN, {0, 20}},
        {wxVERTICAL, wxEVT_SCROLLWIN_LINEDOWN, {0, 40}},
        {wxHORIZONTAL, wxEVT_SCROLLWIN_LINEDOWN, {20, 40}},
        {wxVERTICAL, wxEVT_SCROLLWIN_TOP, {20, 0}},
    };
    for (const Case& c : cases)
    {
        wxScrollWinEvent scroll(c.type, 0, c.orientation);
        scroll.SetEventObject(frame->m_pCanvas);
        frame->m_pCanvas->GetEventHandler()->ProcessEvent(scroll);
        // Lets events queued during the scroll be handled before the positions are compared.
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(frame->m_pCanvas->GetScrollPosition(), c.expected);
        // Just the ruler along the scrolled axis is checked, but its stored offset has to match
        // the canvas in both coordinates.
        CRulerWindow* told = c.orientation == wxVERTICAL ? frame->m_pVertRuler : frame->m_pHorzRuler;
        EXPECT_EQ(told->m_ptScroll, c.expected) << "the ruler knows where the canvas is now";
    }
}

// A ruler told the scroll offset it shows already is not painted again (its
// marker stays); a new offset paints it.
TEST(RulerWindow, OnlyANewScrollOffsetPaintsTheRulerAgain)
{
    REQUIRE_DISPLAY();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "ruler", wxPoint(0, 0), wxSize(700, 100));
    auto* ruler = new CRulerWindow(frame, 9998, wxPoint(0, 0), wxSize(600, 18), wxNO_BORDER, "panel");
    frame->Show();
    auto paintsPending = [&](int milliseconds, const std::function<bool()>& done) {
        for (wxStopWatch watch; watch.Time() < milliseconds && !done();)
        {
            ruler->Update();
            wxTheApp->Yield(true);
            wxMilliSleep(2);
        }
    };
    CRulerInfo info;
    info.nType = 2;
    info.ptScroll = wxPoint(40, 0);
    info.szPage = wxSize(994, 768);
    ruler->m_ptMarker = wxPoint(7, 0);
    ruler->UpdateRulersInfo(info);
    paintsPending(3000, [&] { return ruler->m_ptMarker.x == 0; });
    // The cases below need a ruler that has really been painted at (40, 0), so the test stops here
    // if it was not.
    ASSERT_EQ(ruler->m_ptMarker.x, 0) << "the first offset paints the ruler";

    struct Told
    {
        wxPoint scroll;
        bool painted;
    };
    // The second case changes y alone, and yet the horizontal ruler must repaint: both coordinates
    // of the offset count.
    for (const Told& told : {Told{wxPoint(40, 0), false}, Told{wxPoint(40, 90), true}, Told{wxPoint(40, 90), false},
                             Told{wxPoint(60, 90), true}})
    {
        SCOPED_TRACE(told.scroll.x * 1000 + told.scroll.y);
        // Lets paints left from the previous case pass before the marker is set again; one of them
        // could wipe it.
        paintsPending(100, [] { return false; });
        ruler->m_ptMarker = wxPoint(7, 0);
        info.ptScroll = told.scroll;
        ruler->UpdateRulersInfo(info);
        // An expected repaint may take up to 3 seconds and ends the wait when it comes. Where none
        // is expected, 300 milliseconds have to pass with the marker still in place.
        paintsPending(told.painted ? 3000 : 300, [&] { return ruler->m_ptMarker.x == 0; });
        EXPECT_EQ(ruler->m_ptMarker.x, told.painted ? 0 : 7);
    }
    frame->Destroy();
}
