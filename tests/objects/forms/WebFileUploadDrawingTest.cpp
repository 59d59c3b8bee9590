// The file upload on the canvas: its words beside the button stay whole
// however narrow the field was when they were first drawn.

#include "objects/forms/WebFileUpload.h"
#include "platform/GlyphMaskCache.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
wxImage PaintUpload(CWebFileUpload& upload)
{
    return PaintOnWhite(280, 50, [&](wxDC& dc) { upload.Draw(&dc); });
}
} // namespace

// A field drawn first while it is narrow (as the drag that makes it draws
// it), then at its full width, looks as one drawn at full width alone.
TEST(WebFileUploadDrawing, WordsDrawnFirstInANarrowFieldShowWholeWhenItWidens)
{
    REQUIRE_DISPLAY();
    CWebFileUpload upload(wxRect(10, 10, 241, 26));
    CGlyphMaskCache::Shared().Clear();
    const wxImage whole = PaintUpload(upload);
    for (const int narrow : {1, 60, 121})
    {
        SCOPED_TRACE(testing::Message() << "first drawn " << narrow << " wide");
        CGlyphMaskCache::Shared().Clear();
        upload.Rect = wxRect(10, 10, narrow, 26);
        PaintUpload(upload);
        upload.Rect = wxRect(10, 10, 241, 26);
        EXPECT_TRUE(SamePicture(PaintUpload(upload), whole));
    }
}
