// The text logo and the arrowed line drawn with their tools as a user draws
// them, then dragged by their handles with the select tool, and shown by
// the view.

#include "objects/graphics/DrawLine.h"
#include "objects/graphics/WebLogo.h"
#include "support/PixelProbe.h"

#include "ToolTestSupport.h"

#include <wx/dcmemory.h>

namespace
{
wxImage GraphicsToolPaint(CZelvanView& view)
{
    return PaintOnWhite(500, 400, [&](wxDC& dc) { view.OnDraw(&dc); });
}
} // namespace

class GraphicsTool : public ToolTest
{
protected:
    template <typename Kind> Kind* Last()
    {
        return m_item->Page.Objects.empty() ? nullptr : wxDynamicCast(m_item->Page.Objects.back(), Kind);
    }
};

TEST_F(GraphicsTool, ALineIsDrawnByItsEndHandleAndDraggedByItsEnds)
{
    CBaseTool::g_toolType = 16050;
    Press(wxPoint(10, 10));
    Move(wxPoint(60, 40));
    Move(wxPoint(110, 60));
    Release(wxPoint(110, 60));
    CDrawLine* line = Last<CDrawLine>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->StartPoint, wxPoint(10, 10));
    EXPECT_EQ(line->EndPoint, wxPoint(110, 60));
    EXPECT_EQ(line->Rect, wxRect(10, 10, 101, 51));
    line->ArrowEnd = CDrawLine::HeadArrow;
    line->ArrowEndSize = 8;

    // On the canvas: the stroke's middle and the head at the end point.
    m_view.Select(nullptr, false);
    wxImage image = GraphicsToolPaint(m_view);
    EXPECT_EQ(PixelAt(image, 60, 35), wxColour(0, 0, 0));
    EXPECT_EQ(PixelAt(image, 60, 45), wxColour(255, 255, 255));
    EXPECT_EQ(PixelAt(image, 96, 57), wxColour(0, 0, 0)); // inside the head, beside the stroke

    // The start handle dragged with the select tool: the end stays.
    CBaseTool::g_toolType = 16000;
    m_view.Select(line, false);
    Drag(wxPoint(10, 10), wxPoint(200, 30));
    EXPECT_EQ(line->StartPoint, wxPoint(200, 30));
    EXPECT_EQ(line->EndPoint, wxPoint(110, 60));
    EXPECT_EQ(line->Rect, wxRect(110, 30, 91, 31));
    // The end handle.
    Drag(wxPoint(110, 60), wxPoint(300, 100));
    EXPECT_EQ(line->EndPoint, wxPoint(300, 100));
    EXPECT_EQ(line->Rect, wxRect(200, 30, 101, 71));
    // The line itself, dragged in its middle: both ends move.
    Drag(wxPoint(250, 65), wxPoint(260, 85));
    EXPECT_EQ(line->StartPoint, wxPoint(210, 50));
    EXPECT_EQ(line->EndPoint, wxPoint(310, 120));
    EXPECT_TRUE(m_doc.IsModified());
}

// A logo placed with a click gets the tool's box, which holds the default
// text whole, its border and a little room on either side.
TEST_F(GraphicsTool, TheDefaultLogoTextFitsTheToolsBox)
{
    CWebLogo logo(wxRect(wxPoint(0, 0), CZelvanCanvas::GetInitialObjectSize(16024)));
    const wxSize text = logo.MeasureText(logo.LogoText);
    EXPECT_LE(text.x + 2 * (logo.LogoBorderWidth + 4), logo.Rect.width) << text.x;
    EXPECT_LE(text.y + 2 * logo.LogoBorderWidth, logo.Rect.height) << text.y;
}

TEST_F(GraphicsTool, ALogoIsDrawnAtTheDraggedSize)
{
    CBaseTool::g_toolType = 16024;
    Drag(wxPoint(50, 100), wxPoint(349, 159));
    CWebLogo* logo = Last<CWebLogo>();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Rect, wxRect(50, 100, 300, 60));
    EXPECT_EQ(logo->Name, "Logo1");
    m_view.Select(nullptr, false);
    const wxImage image = GraphicsToolPaint(m_view);
    // The border, the gradient from the fill colour at the top, and the text.
    EXPECT_EQ(PixelAt(image, 200, 100), wxColour(175, 184, 199));
    EXPECT_TRUE(ColourNear(PixelAt(image, 200, 103), wxColour(217, 222, 229), 12)); // above the text
    int text = 0;
    for (int x = 60; x < 340; ++x)
        for (int y = 110; y < 150; ++y)
            if (ColourNear(PixelAt(image, x, y), wxColour(175, 184, 199), 10))
                ++text;
    EXPECT_GT(text, 100);
    EXPECT_EQ(PixelAt(image, 40, 130), wxColour(255, 255, 255));
}
