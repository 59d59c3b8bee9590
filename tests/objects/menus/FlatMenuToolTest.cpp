// The text menu and the jump menu drawn with their tools on a canvas, as a
// user drags them: each is made at the pointer, never smaller than its
// content, takes its first-use step and is painted by the canvas.

#include "editor/ToolTestSupport.h"

#include "objects/menus/WebGoMenu.h"
#include "objects/menus/WebTextMenu.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>

namespace
{
// Fixture that turns a tool number and two points into one complete drag, so a test can examine
// the object the drag left on the page.
class FlatMenuTool : public ToolTest
{
protected:
    // Takes the last object in the page's list as the new one, and gives null when the page holds
    // none. The caller's cast to the expected class then tells one menu kind from the other.
    CZelvanObject* Draw(int tool, const wxPoint& from, const wxPoint& to)
    {
        CBaseTool::g_toolType = tool;
        Press(from);
        Move(to);
        Release(to);
        return m_item->Page.Objects.empty() ? nullptr : m_item->Page.Objects.back();
    }
};
} // namespace

TEST_F(FlatMenuTool, DraggingMakesMenusThatFitTheirContent)
{
    // Set before the drag, because the new text menu is expected to pick up its font and delimiter
    // colour from these page values.
    m_item->Page.FontName = "Verdana";
    m_item->Page.FontSize = 11;
    m_item->Page.DefaultTextColor = wxColour(0, 128, 0);

    // The drag covers only 20 by 5 pixels, so a rectangle that merely followed the pointer would
    // be too low for 11-point text.
    auto* text = wxDynamicCast(Draw(16044, wxPoint(40, 50), wxPoint(60, 55)), CWebTextMenu);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->FontName, "Verdana");
    EXPECT_EQ(text->FontSize, 11);
    EXPECT_EQ(text->DelimiterColor, wxColour(0, 128, 0));
    EXPECT_EQ(text->Rect.GetPosition(), wxPoint(40, 50));
    EXPECT_GE(text->Rect.width, text->CalculateMinSize().x);
    EXPECT_GE(text->Rect.height, text->CalculateMinSize().y);
    EXPECT_EQ(text->Name, "TextMenu1");

    auto* jump = wxDynamicCast(Draw(16034, wxPoint(40, 120), wxPoint(45, 122)), CWebGoMenu);
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->Rect.GetPosition(), wxPoint(40, 120));
    EXPECT_GE(jump->Rect.width, jump->GetButtonWidth());
    EXPECT_GT(jump->Rect.height, 10);
    EXPECT_EQ(jump->Name, "QuickMenu1");

    // The canvas paints both.
    wxBitmap bitmap(400, 200, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    for (CZelvanObject* object : m_item->Page.Objects)
        object->Draw(&dc);
    // The bitmap has to leave the device context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage picture = bitmap.ConvertToImage();
    // Counts pixels near the page colour: (0, 128, 0) passes, white fails on red and blue, and
    // black fails on green.
    int green = 0;
    for (int x = 40; x < 40 + text->Rect.width; ++x)
        for (int y = 50; y < 50 + text->Rect.height; ++y)
            if (picture.GetGreen(x, y) > 100 && picture.GetRed(x, y) < 60 && picture.GetBlue(x, y) < 60)
                ++green;
    EXPECT_GT(green, 3) << "the delimiters in the page's text colour";
    int painted = 0;
    for (int x = 40; x < 40 + jump->Rect.width; ++x)
        for (int y = 120; y < 120 + jump->Rect.height; ++y)
            if (picture.GetRed(x, y) < 250)
                ++painted;
    // A width of 80 needs more than 160 non-white pixels, two full rows' worth.
    EXPECT_GT(painted, jump->Rect.width * 2) << "the jump menu, as narrow as its button";
}
