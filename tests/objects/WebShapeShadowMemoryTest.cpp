// Shapes with a shadow on the canvas: the shadow is made for the part the
// device shows (the same pixels as the whole shadow there), kept with
// every other kept picture within one bound, and forgotten with the shape.

#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include "objects/graphics/KeptPictures.h"
#include "objects/graphics/WebShape.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
void ShadowMemoryShape(CWebShape& shape)
{
    shape.FillKind = CWebShape::FillSolid;
    shape.BackgroundColor = wxColour(255, 0, 0);
    shape.ShapeBorderWidth = 0;
    shape.ShadowEnabled = true;
    shape.ShadowBlur = 10;
    shape.ShadowOffsetX = 6;
    shape.ShadowOffsetY = 6;
    shape.ShadowOpacity = 80;
}

wxImage ShadowMemoryPaint(CWebShape& shape, const wxSize& size, const wxPoint& origin, const wxRect& clip = wxRect())
{
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetDeviceOrigin(-origin.x, -origin.y);
        if (!clip.IsEmpty())
            dc.SetClippingRegion(clip);
        shape.Draw(&dc);
    }
    return bitmap.ConvertToImage();
}
} // namespace

// A 4000 by 4000 shape seen through a 100 by 100 window keeps a shadow of
// about the window's size, not one of 66 MB; the pixels it shows are those
// of the whole shadow.
TEST(WebShapeShadowMemory, MadeAtTheSizeItIsDrawn)
{
    REQUIRE_DISPLAY();
    CWebShape big(wxRect(0, 0, 4000, 4000));
    ShadowMemoryShape(big);
    const size_t before = CKeptPictures::GetKeptBytes();
    const wxImage corner = ShadowMemoryPaint(big, wxSize(100, 100), wxPoint(3950, 3950));
    const size_t bytes = CKeptPictures::GetKeptBytes() - before;
    EXPECT_GT(bytes, 0u);
    // The window, and what the blur carries in around it.
    EXPECT_LE(bytes, static_cast<size_t>(200 * 200 * 4)) << bytes;
    EXPECT_EQ(PixelAt(corner, 10, 10), wxColour(255, 0, 0));
    EXPECT_NE(PixelAt(corner, 60, 60), wxColour(255, 255, 255)); // the shadow past the corner

    // A shape drawn whole and through clipped windows (inside, and at the
    // far edges, where the blur brings in the next row and column) gives
    // the same pixels where both show.
    CWebShape small(wxRect(40, 40, 600, 400));
    ShadowMemoryShape(small);
    const wxImage whole = ShadowMemoryPaint(small, wxSize(700, 500), wxPoint(0, 0));
    for (const wxRect& window : {wxRect(560, 380, 100, 100), wxRect(300, 250, 40, 30), wxRect(20, 430, 200, 50)})
    {
        const wxImage part = ShadowMemoryPaint(small, wxSize(700, 500), wxPoint(0, 0), window);
        for (int y = window.y; y < window.GetBottom(); ++y)
            for (int x = window.x; x < window.GetRight(); ++x)
                ASSERT_EQ(PixelAt(part, x, y), PixelAt(whole, x, y)) << x << "," << y;
    }
    big.FreeMemory();
    small.FreeMemory();
    EXPECT_EQ(CKeptPictures::GetKeptBytes(), before);
}

// Many large shadowed shapes drawn whole keep no more than the bound
// together; a shape that goes away takes its picture with it.
TEST(WebShapeShadowMemory, TotalIsBounded)
{
    REQUIRE_DISPLAY();
    const size_t before = CKeptPictures::GetKeptCount();
    std::vector<std::unique_ptr<CWebShape>> shapes;
    // Each keeps about 11 MB: together past the bound.
    for (int i = 0; i < 12; ++i)
    {
        shapes.push_back(std::make_unique<CWebShape>(wxRect(0, 0, 1600, 1600)));
        ShadowMemoryShape(*shapes.back());
        ShadowMemoryPaint(*shapes.back(), wxSize(1700, 1700), wxPoint(0, 0));
        EXPECT_LE(CKeptPictures::GetKeptBytes(), CKeptPictures::MaxBytes);
    }
    EXPECT_GT(CKeptPictures::GetKeptCount(), 0u);
    shapes.clear();
    EXPECT_LE(CKeptPictures::GetKeptCount(), before);
}

// The store itself: most recently drawn kept, least recently dropped, a
// picture over the bound never kept, a key that changed not found.
TEST(WebShapeShadowMemory, KeptPicturesStore)
{
    REQUIRE_DISPLAY();
    const wxBitmap quarter(2048, 2048 + 1024, 32); // 24 MB
    int owners[5];
    for (int& owner : owners)
        ASSERT_NE(CKeptPictures::Keep(&owner, 7, quarter), nullptr);
    EXPECT_LE(CKeptPictures::GetKeptBytes(), CKeptPictures::MaxBytes);
    EXPECT_EQ(CKeptPictures::Find(&owners[0], 7), nullptr);
    EXPECT_NE(CKeptPictures::Find(&owners[4], 7), nullptr);
    EXPECT_EQ(CKeptPictures::Find(&owners[4], 8), nullptr);
    // Drawn again, the second oldest outlives a newer one.
    ASSERT_NE(CKeptPictures::Find(&owners[1], 7), nullptr);
    int late = 0;
    ASSERT_NE(CKeptPictures::Keep(&late, 1, quarter), nullptr);
    EXPECT_NE(CKeptPictures::Find(&owners[1], 7), nullptr);
    EXPECT_EQ(CKeptPictures::Find(&owners[2], 7), nullptr);
    const wxBitmap huge(6000, 6000, 32);
    EXPECT_EQ(CKeptPictures::Keep(&late, 2, huge), nullptr);
    EXPECT_EQ(CKeptPictures::Find(&late, 1), nullptr);
    for (int& owner : owners)
    {
        CKeptPictures::Forget(&owner);
        EXPECT_EQ(CKeptPictures::Find(&owner, 7), nullptr);
    }
}
