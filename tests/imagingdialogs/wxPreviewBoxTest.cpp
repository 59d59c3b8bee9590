/*
 * Checks a preview control that shows a bitmap centred in a white field with a black frame. Most
 * checks call the box's painting routine on an off-screen picture of the same size and probe
 * pixels, so they do not depend on what the screen shows. The last test also counts real paint
 * events, to prove that a new bitmap makes the toolkit repaint the box. Boxes are children of a
 * panel in a frame, and destroying the frame removes them.
 */
#include "support/TestSupport.h"

#include "imagingdialogs/wxPreviewBox.h"
#include "support/PixelProbe.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

namespace
{
// A bitmap of one colour.
wxBitmap PreviewBoxSolid(int width, int height, const wxColour& colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

class PreviewBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, but TearDown still runs, hence its
        // null check.
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display";
        m_frame = new wxFrame(nullptr, wxID_ANY, "preview", wxPoint(10, 10), wxSize(500, 400));
        m_panel = new wxPanel(m_frame);
        m_frame->Show();
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    // The default bitmap is an invalid one, which stands for an empty box.
    wxPreviewBox* NewBox(const wxSize& size, const wxBitmap& bitmap = wxBitmap())
    {
        return new wxPreviewBox(m_panel, 11056, bitmap, wxPoint(0, 0), size, 0, "staticBitmap");
    }
    static wxImage Paint(wxPreviewBox* box)
    {
        const wxSize size = box->GetSize();
        return PaintOnWhite(size.x, size.y, [box](wxDC& dc) { box->PaintBox(dc); });
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
};
} // namespace

TEST_F(PreviewBoxTest, AnEmptyBoxIsAWhiteFieldInABlackFrame)
{
    wxPreviewBox* box = NewBox(wxSize(175, 150));
    EXPECT_EQ(box->GetId(), 11056);
    EXPECT_EQ(box->GetName(), "staticBitmap");
    EXPECT_EQ(box->GetSize(), wxSize(175, 150));
    EXPECT_FALSE(box->GetBitmap().IsOk());
    // Creation by name needs the class to be registered with the wxWidgets run-time type
    // information and to have a default constructor. The caller owns the result.
    std::unique_ptr<wxObject> byName(wxCreateDynamicObject("wxPreviewBox"));
    EXPECT_NE(dynamic_cast<wxPreviewBox*>(byName.get()), nullptr);

    const wxImage image = Paint(box);
    ExpectPixels(image, {{0, 0, *wxBLACK},
                         {174, 0, *wxBLACK},
                         {0, 149, *wxBLACK},
                         {174, 149, *wxBLACK},
                         {87, 0, *wxBLACK},
                         {0, 75, *wxBLACK},
                         {1, 1, *wxWHITE},
                         {173, 148, *wxWHITE},
                         {87, 75, *wxWHITE}});
}

TEST_F(PreviewBoxTest, TheBitmapIsCentredUnscaledAndCutAtTheRightAndBottom)
{
    const wxColour red(255, 0, 0);
    struct Case
    {
        wxSize box;
        wxSize bitmap;
        // The expected corner is half the box less half the bitmap, each half cut to a whole
        // number first: 150 div 2 - 31 div 2 = 75 - 15 = 60, whereas (150 - 31) div 2 would give
        // 59. A negative result is held at 0.
        wxPoint at;
    } cases[] = {
        {{175, 150}, {50, 30}, {62, 60}},
        {{175, 150}, {51, 31}, {62, 60}},   // halves rounded towards zero
        {{175, 150}, {175, 150}, {0, 0}},
        {{200, 200}, {300, 300}, {0, 0}},   // larger: from the corner, over the frame
        {{200, 200}, {300, 20}, {0, 90}},   // wider only: x is held at 0
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.bitmap.x << "x" << c.bitmap.y << " in " << c.box.x << "x" << c.box.y);
        wxPreviewBox* box = NewBox(c.box, PreviewBoxSolid(c.bitmap.x, c.bitmap.y, red));
        const wxImage image = Paint(box);
        // Last column and row the bitmap covers, cut at the box: 62 + 50 - 1 = 111 for the first
        // case, and 199 for 300 pixels in a box of 200.
        const int right = std::min(c.at.x + c.bitmap.x, c.box.x) - 1;
        const int bottom = std::min(c.at.y + c.bitmap.y, c.box.y) - 1;
        ExpectPixels(image, {{c.at.x, c.at.y, red}, {right, bottom, red}, {right, c.at.y, red}, {c.at.x, bottom, red}});
        // Around it the field, inside the frame.
        const int insideX = std::clamp(c.at.x, 1, c.box.x - 2);
        // Clamped to 1 and size - 2 so that the probe beside the bitmap never runs along the frame
        // itself: a bitmap at x = 0 is probed at column 1.
        const int insideY = std::clamp(c.at.y, 1, c.box.y - 2);
        // Beyond 1 there is at least one white column between frame and bitmap; otherwise the
        // probe would hit the frame or leave the picture. The three checks below follow the same
        // rule for their sides.
        if (c.at.x > 1)
            ExpectPixels(image, {{c.at.x - 1, insideY, *wxWHITE}, {0, insideY, *wxBLACK}});
        if (c.at.y > 1)
            ExpectPixels(image, {{insideX, c.at.y - 1, *wxWHITE}, {insideX, 0, *wxBLACK}});
        if (right < c.box.x - 2)
            ExpectPixels(image, {{right + 1, insideY, *wxWHITE}, {c.box.x - 1, insideY, *wxBLACK}});
        if (bottom < c.box.y - 2)
            ExpectPixels(image, {{insideX, bottom + 1, *wxWHITE}, {insideX, c.box.y - 1, *wxBLACK}});
        box->Destroy();
    }
}

TEST_F(PreviewBoxTest, ABitmapIsSharedAndANewOneRepaintsTheBoxAtOnce)
{
    wxPreviewBox* box = NewBox(wxSize(100, 80));
    // Painting by the toolkit: the box's own handler runs behind this one.
    int paints = 0;
    // A handler bound at run time is called before the class's own, so Skip is needed to let the
    // box paint itself.
    box->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    // Runs the event loop until a paint is counted, for two seconds at most. It returns quietly on
    // a timeout, so the caller has to check the count.
    auto waitForPaint = [&] {
        wxStopWatch watch;
        while (paints == 0 && watch.Time() < 2000)
        {
            wxYield();
            wxMilliSleep(5);
        }
    };
    // Uses up the paint caused by showing the frame; a paint counted after the reset then comes
    // from the new bitmap.
    waitForPaint();
    paints = 0;

    const wxBitmap blue = PreviewBoxSolid(10, 10, wxColour(0, 0, 255));
    box->SetBitmap(blue);
    // IsSameAs compares the shared data, not the pixels, so a deep copy would fail here.
    EXPECT_TRUE(box->GetBitmap().IsSameAs(blue));
    waitForPaint();
    EXPECT_GT(paints, 0);
    // 100 div 2 - 10 div 2 = 45 and 80 div 2 - 10 div 2 = 35, so column 44 is still field.
    ExpectPixels(Paint(box), {{45, 35, wxColour(0, 0, 255)}, {44, 35, *wxWHITE}});

    // Through the generic control's operation too.
    paints = 0;
    const wxBitmap green = PreviewBoxSolid(4, 4, wxColour(0, 255, 0));
    // The cast selects the base class's bundle overload; the call is virtual and must end up in
    // this box just the same.
    static_cast<wxStaticBitmapBase*>(box)->SetBitmap(wxBitmapBundle(green));
    EXPECT_TRUE(box->GetBitmap().IsSameAs(green));
    EXPECT_EQ(box->GetSize(), wxSize(100, 80)) << "the box never takes the bitmap's size";
    waitForPaint();
    EXPECT_GT(paints, 0);
    ExpectPixels(Paint(box), {{48, 38, wxColour(0, 255, 0)}, {47, 38, *wxWHITE}});

    box->SetBitmap(wxBitmap());
    ExpectPixels(Paint(box), {{48, 38, *wxWHITE}, {0, 0, *wxBLACK}});
}
