// The page view's drawing, checked by pixel probes of the page drawn into a
// memory bitmap: background, grid, guides under and over the objects,
// stacking order, trackers and the mouse tools' feedback.

#include "editor/EditorTestSite.h"

#include "document/GuideLine.h"

#include <wx/app.h>
#include <wx/dcclient.h>

#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
const wxColour DrawRed(220, 0, 0);
const wxColour DrawBlue(0, 0, 220);
const wxColour DrawPageColour(250, 240, 200);
const wxColour DrawGuideGreen(0, 160, 0);

wxImage DrawPage(EditorTestSite& site, int width = 300, int height = 200)
{
    return PaintOnWhite(width, height, [&](wxDC& dc) { site.view->OnDraw(&dc); });
}

// How many pixels of the row (or column) between from and to, inclusive,
// have the colour.
int CountInRow(const wxImage& image, int y, int from, int to, const wxColour& colour)
{
    int count = 0;
    for (int x = from; x <= to; ++x)
        if (ColourNear(PixelAt(image, x, y), colour, 40))
            ++count;
    return count;
}

int CountInColumn(const wxImage& image, int x, int from, int to, const wxColour& colour)
{
    int count = 0;
    for (int y = from; y <= to; ++y)
        if (ColourNear(PixelAt(image, x, y), colour, 40))
            ++count;
    return count;
}
} // namespace

TEST(ZelvanViewDraw, PageColourThenObjectsInStackingOrder)
{
    REQUIRE_DISPLAY();
    EditorAidsGuard aids;
    aids->ShowGrid = false;
    aids->ShowRulerGuides = false;
    EditorTestSite site;
    site.Page().BackgroundColor = DrawPageColour;
    site.Add(new CPaintedBox(wxRect(20, 20, 60, 60), DrawRed));
    site.Add(new CPaintedBox(wxRect(50, 50, 60, 60), DrawBlue));
    auto* hidden = site.Add(new CPaintedBox(wxRect(150, 20, 40, 40), DrawRed));
    hidden->Visible = false;

    const wxImage image = DrawPage(site);
    ExpectPixels(image, {
                            {5, 5, DrawPageColour},     // the page's colour
                            {30, 30, DrawRed},          // the lower object
                            {60, 60, DrawBlue},         // the upper one covers it
                            {100, 100, DrawBlue},
                            {170, 40, DrawPageColour},  // hidden objects are not drawn
                        });
    EXPECT_EQ(hidden->Draws, 0);
}

TEST(ZelvanViewDraw, ObjectsInsideAContainerAreLeftToIt)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* member = site.Add(new CPaintedBox(wxRect(20, 20, 30, 30), DrawRed));
    member->ContainerID = 4711; // drawn by its container, which is not on this page
    const wxImage image = DrawPage(site);
    EXPECT_EQ(member->Draws, 0);
    EXPECT_EQ(PixelAt(image, 30, 30), *wxWHITE);
}

TEST(ZelvanViewDraw, GridDotsFollowTheSpacingOfAtLeastFour)
{
    REQUIRE_DISPLAY();
    EditorAidsGuard aids;
    aids->ShowRulerGuides = false;
    aids->ShowGrid = true;
    aids->GridOnTop = false;
    aids->GridColor = *wxBLACK;
    struct Case
    {
        int space;
        int spacing;
    };
    for (const Case& c : {Case{2, 4}, Case{10, 10}})
    {
        SCOPED_TRACE(c.space);
        aids->HorzSpace = c.space;
        aids->VertSpace = c.space;
        EditorTestSite site;
        const wxImage image = DrawPage(site, 60, 60);
        const wxColour onDot = PixelAt(image, 2 * c.spacing, 3 * c.spacing);
        EXPECT_LT(onDot.Red(), 160) << "a dot at a grid point";
        EXPECT_EQ(PixelAt(image, 2 * c.spacing + c.spacing / 2, 3 * c.spacing + c.spacing / 2), *wxWHITE)
            << "nothing between the points";
    }
}

TEST(ZelvanViewDraw, GuidesLieUnderTheObjectsOrOverThem)
{
    REQUIRE_DISPLAY();
    EditorAidsGuard aids;
    aids->ShowGrid = false;
    aids->ShowRulerGuides = true;
    aids->GuideColor = DrawGuideGreen;
    for (bool onTop : {false, true})
    {
        SCOPED_TRACE(onTop ? "on top" : "under");
        aids->RulerGuidesOnTop = onTop;
        EditorTestSite site;
        site.Page().Guides.Add(CGuideLine(true, 50));
        site.Page().Guides.Add(CGuideLine(false, 150));
        site.Add(new CPaintedBox(wxRect(40, 30, 60, 60), DrawRed));
        const wxImage image = DrawPage(site);
        // Outside the object the dotted lines show either way.
        EXPECT_GT(CountInRow(image, 50, 150, 250, DrawGuideGreen), 20);
        EXPECT_GT(CountInColumn(image, 150, 100, 190, DrawGuideGreen), 20);
        // Over the object only when on top.
        const int overObject = CountInRow(image, 50, 45, 95, DrawGuideGreen);
        if (onTop)
            EXPECT_GT(overObject, 10);
        else
            EXPECT_EQ(overObject, 0);
    }
}

TEST(ZelvanViewDraw, HiddenGuidesAreNotDrawn)
{
    REQUIRE_DISPLAY();
    EditorAidsGuard aids;
    aids->ShowRulerGuides = false;
    aids->GuideColor = DrawGuideGreen;
    EditorTestSite site;
    site.Page().Guides.Add(CGuideLine(true, 50));
    EXPECT_EQ(CountInRow(DrawPage(site), 50, 0, 299, DrawGuideGreen), 0);
}

TEST(ZelvanViewDraw, SelectedObjectsShowHandlesAndAGroupOneTrackerAroundAll)
{
    REQUIRE_DISPLAY();
    EditorAidsGuard aids;
    aids->ShowRulerGuides = false;
    EditorTestSite site;
    site.Page().BackgroundColor = DrawPageColour;
    auto* single = site.Add(new CPaintedBox(wxRect(20, 20, 40, 40), DrawRed));
    auto* a = site.Add(new CPaintedBox(wxRect(100, 20, 30, 30), DrawBlue));
    auto* b = site.Add(new CPaintedBox(wxRect(140, 60, 30, 30), DrawBlue));
    auto* c = site.Add(new CPaintedBox(wxRect(120, 100, 30, 30), DrawBlue));
    for (CZelvanObject* member : {a, b, c})
        member->GroupID = 3;
    site.view->Select(single, false);
    site.view->Select(b, true);
    ASSERT_EQ(site.view->m_selection.GetCount(), 4u);

    const wxImage image = DrawPage(site);
    // The single object's top-left handle: a white square with a grey border.
    EXPECT_EQ(PixelAt(image, 20, 20), *wxWHITE);
    EXPECT_EQ(PixelAt(image, 17, 20), wxColour(100, 100, 100));
    EXPECT_EQ(PixelAt(image, 97, 20), wxColour(100, 100, 100));
    // The group's tracker spans the union (100, 20) to (169, 129).
    EXPECT_EQ(PixelAt(image, 100, 20), *wxWHITE);
    EXPECT_EQ(PixelAt(image, 169, 129), *wxWHITE);
    // No handle at the members' own corners inside the union.
    EXPECT_EQ(PixelAt(image, 140, 60), DrawBlue);
    EXPECT_EQ(PixelAt(image, 129, 49), DrawBlue);
}

TEST(ZelvanViewDraw, RubberBandGuidePreviewAndRotationOutline)
{
    REQUIRE_DISPLAY();
    EditorAidsGuard aids;
    aids->ShowRulerGuides = false;
    aids->GuideColor = DrawGuideGreen;
    EditorTestSite site;
    site.view->m_rcNetSelect = wxRect(10, 10, 50, 40);
    site.view->m_rcGuidePreview = wxRect(0, 120, 300, 1);
    site.view->m_ptRotation[0] = wxPoint(200, 20);
    site.view->m_ptRotation[1] = wxPoint(280, 20);
    site.view->m_ptRotation[2] = wxPoint(280, 90);
    site.view->m_ptRotation[3] = wxPoint(200, 90);
    const wxImage image = DrawPage(site);

    // The band is a tinted area with a solid outline of the same colour.
    const wxColour inside = PixelAt(image, 30, 30);
    EXPECT_NE(inside, *wxWHITE);
    EXPECT_NE(PixelAt(image, 10, 30), inside);
    EXPECT_EQ(PixelAt(image, 65, 30), *wxWHITE);
    EXPECT_GT(CountInRow(image, 120, 0, 299, DrawGuideGreen), 50);
    EXPECT_GT(CountInRow(image, 20, 200, 280, DrawGuideGreen), 20);
    EXPECT_EQ(PixelAt(image, 240, 50), *wxWHITE);

    // Cleared: nothing of them is drawn.
    site.view->m_rcNetSelect = wxRect();
    site.view->m_rcGuidePreview = wxRect(0, 120, 300, 0);
    site.view->m_ptRotation[1] = wxPoint(0, 0);
    const wxImage cleared = DrawPage(site);
    EXPECT_EQ(PixelAt(cleared, 30, 30), *wxWHITE);
    EXPECT_EQ(CountInRow(cleared, 120, 0, 299, DrawGuideGreen), 0);
    EXPECT_EQ(CountInRow(cleared, 20, 200, 280, DrawGuideGreen), 0);
}

TEST(ZelvanViewDraw, OnlyObjectsInTheDamagedAreaAreDrawn)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* inside = site.Add(new CPaintedBox(wxRect(20, 20, 40, 40), DrawRed));
    auto* outside = site.Add(new CPaintedBox(wxRect(400, 300, 40, 40), DrawBlue));
    const wxImage image = PaintOnWhite(500, 400, [&](wxDC& dc) {
        dc.SetClippingRegion(wxRect(0, 0, 100, 100));
        site.view->OnDraw(&dc);
    });
    EXPECT_EQ(inside->Draws, 1);
    EXPECT_EQ(outside->Draws, 0);
    EXPECT_EQ(PixelAt(image, 30, 30), DrawRed);
}

namespace
{
// What the shown canvas shows, read back from the window.
wxImage GrabCanvas(CZelvanCanvas* canvas)
{
    const wxSize size = canvas->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxClientDC window(canvas);
        wxMemoryDC copy(bitmap);
        copy.Blit(0, 0, size.x, size.y, &window, 0, 0);
    }
    return bitmap.ConvertToImage();
}
} // namespace

TEST(ZelvanViewDraw, TheScrolledWindowShowsThePageAndRepaintsWhatAMoveDamaged)
{
    REQUIRE_DISPLAY();
    EditorAidsGuard aids;
    aids->ShowRulerGuides = false;
    aids->ShowGrid = false;
    EditorTestSite site(true);
    site.Page().BackgroundColor = DrawPageColour;
    auto* box = site.Add(new CPaintedBox(wxRect(300, 300, 40, 40), DrawRed));
    auto* aside = site.Add(new CPaintedBox(wxRect(10, 210, 40, 40), DrawBlue));
    site.canvas->Scroll(0, 10); // 200 pixels down
    site.canvas->Refresh();
    site.canvas->Update();
    wxTheApp->Yield(true);
    wxImage shown = GrabCanvas(site.canvas);
    ExpectPixels(shown, {{310, 110, DrawRed}, {310, 310, DrawPageColour}, {5, 5, DrawPageColour}, {20, 20, DrawBlue}});

    // The move repaints the old and the new place only; the moved box may
    // come from its kept picture, so the pixels say where it is.
    box->Draws = 0;
    aside->Draws = 0;
    box->MoveTo(wxRect(300, 400, 40, 40), site.view);
    site.canvas->Update();
    wxTheApp->Yield(true);
    shown = GrabCanvas(site.canvas);
    ExpectPixels(shown, {{310, 110, DrawPageColour}, {310, 210, DrawRed}});
    EXPECT_EQ(aside->Draws, 0) << "an object away from the move is not painted again";
    EXPECT_EQ(PixelAt(shown, 20, 20), DrawBlue);
}
