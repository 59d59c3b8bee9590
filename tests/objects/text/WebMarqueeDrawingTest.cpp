// The marquee on the canvas: drawn as a still text with its fill and
// border, laid out again after every move, and made by its tool with the
// default text and the page's background colour as fill colour.

#include "editor/ToolTestSupport.h"
#include "objects/text/WebTextTestSupport.h"
#include "support/PixelProbe.h"

#include "objects/text/WebMarquee.h"

namespace
{
const wxColour MarqueeProbeFill(0, 160, 0);
const wxColour MarqueeProbeBorder(0, 0, 200);

class WebMarqueeTool : public ToolTest
{
protected:
    std::vector<CZelvanObject*> Objects() { return {m_item->Page.Objects.begin(), m_item->Page.Objects.end()}; }
};
} // namespace

// Fill, border and dark text pixels inside the box, nothing outside it.
TEST(WebMarqueeDrawing, DrawsStillTextWithFillAndBorder)
{
    REQUIRE_DISPLAY();
    text_test::TextOnPage site;
    auto* marquee = new CWebMarquee(wxRect(10, 10, 120, 40));
    site.doc.Add(site.page, marquee);
    marquee->Buffer().Clear();
    marquee->Buffer().SetBasicStyle(text_test::Plain());
    text_test::AddParagraph(marquee->Buffer(), {{"WWWWWW", text_test::Bold()}});
    marquee->BackgroundMode = 0;
    marquee->BackgroundColor = MarqueeProbeFill;
    marquee->BorderWidth = 4;
    marquee->BorderColor = MarqueeProbeBorder;

    const wxImage image = PaintOnWhite(160, 80, [&](wxDC& dc) { marquee->Draw(&dc); });
    ExpectPixels(image, {{11, 30, MarqueeProbeBorder},
                         {127, 30, MarqueeProbeBorder},
                         {60, 11, MarqueeProbeBorder},
                         {120, 43, MarqueeProbeFill},
                         {5, 5, *wxWHITE},
                         {140, 30, *wxWHITE},
                         {60, 55, *wxWHITE}});
    // The text stands at the top left, not moved by any scrolling.
    int dark = 0;
    for (int y = 14; y < 36; ++y)
        for (int x = 14; x < 80; ++x)
            if (PixelAt(image, x, y).Red() < 80 && PixelAt(image, x, y).Green() < 80)
                ++dark;
    EXPECT_GT(dark, 20);
    EXPECT_FALSE(marquee->Buffer().IsDirty());
}

// A marquee running left or right draws each paragraph on one line, as the
// page runs it, clipped at the box; one running up or down wraps in the box.
TEST(WebMarqueeDrawing, SidewaysTextRunsOnOneLine)
{
    REQUIRE_DISPLAY();
    const struct
    {
        int direction;
        wxTextAttrAlignment alignment;
        bool oneLine;
    } cases[] = {{0, wxTEXT_ALIGNMENT_LEFT, true},    {1, wxTEXT_ALIGNMENT_LEFT, true},
                 {0, wxTEXT_ALIGNMENT_CENTRE, true},  {1, wxTEXT_ALIGNMENT_RIGHT, true},
                 {2, wxTEXT_ALIGNMENT_LEFT, false},   {3, wxTEXT_ALIGNMENT_LEFT, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "direction " << c.direction << ", alignment " << c.alignment);
        text_test::TextOnPage site;
        auto* marquee = new CWebMarquee(wxRect(10, 10, 120, 60));
        site.doc.Add(site.page, marquee);
        marquee->Buffer().Clear();
        marquee->Buffer().SetBasicStyle(text_test::Plain());
        wxRichTextAttr paragraph;
        paragraph.SetAlignment(c.alignment);
        text_test::AddParagraph(marquee->Buffer(), {{"Marquee words run past the box", text_test::Plain()}},
                                paragraph);
        marquee->BackgroundMode = 0;
        marquee->BackgroundColor = *wxWHITE;
        marquee->m_direction = c.direction;
        const wxImage image = PaintOnWhite(160, 90, [&](wxDC& dc) { marquee->Draw(&dc); });
        const auto dark = [&](int left, int top, int right, int bottom) {
            int count = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                    if (PixelAt(image, x, y).Red() < 100)
                        ++count;
            return count;
        };
        // A 16 px line is about 18 px high: a second line starts below y 30.
        EXPECT_GT(dark(10, 10, 130, 30), 20);
        if (c.oneLine)
        {
            EXPECT_EQ(dark(10, 31, 130, 70), 0) << "the text wraps";
            EXPECT_GT(dark(115, 10, 130, 30), 0) << "the line stops short of the box's edge";
        }
        else
            EXPECT_GT(dark(10, 31, 130, 70), 20) << "the text does not wrap";
        EXPECT_EQ(dark(131, 0, 160, 90) + dark(0, 71, 160, 90), 0) << "ink outside the box";
    }
}

// Unlike a text, every move marks the text for a new layout: one without a
// size change and one while it is edited in place too.
TEST(WebMarqueeDrawing, EveryMoveAsksForANewLayout)
{
    REQUIRE_DISPLAY();
    text_test::TextOnPage site;
    auto* marquee = new CWebMarquee(wxRect(10, 10, 120, 40));
    site.doc.Add(site.page, marquee);
    text_test::AddParagraph(marquee->Buffer(), {{"Hi", text_test::Plain()}});
    const struct
    {
        wxRect rect;
        bool editing;
    } moves[] = {{wxRect(20, 20, 120, 40), false}, {wxRect(20, 20, 80, 40), true}, {wxRect(20, 20, 80, 40), false}};
    for (const auto& move : moves)
    {
        PaintOnWhite(160, 80, [&](wxDC& dc) { marquee->Draw(&dc); });
        ASSERT_FALSE(marquee->Buffer().IsDirty());
        marquee->InPlaceEditing = move.editing;
        marquee->MoveTo(move.rect, nullptr);
        EXPECT_TRUE(marquee->Buffer().IsDirty());
        marquee->InPlaceEditing = false;
    }
}

// The marquee tool: a drag makes a marquee with the default text; its fill
// stays transparent with the page's background colour behind it.
TEST_F(WebMarqueeTool, ADragMakesAMarqueeWithTheDefaultText)
{
    CZelvanApp* app = GetZelvanApp();
    ASSERT_NE(app, nullptr);
    m_item->Page.BackgroundColor = wxColour(10, 20, 30);
    CBaseTool::g_toolType = 16004;
    Drag({40, 50}, {289, 89});
    const std::vector<CZelvanObject*> objects = Objects();
    ASSERT_EQ(objects.size(), 1u);
    auto* marquee = wxDynamicCast(objects[0], CWebMarquee);
    ASSERT_NE(marquee, nullptr);
    EXPECT_EQ(marquee->Rect, wxRect(40, 50, 250, 40));
    EXPECT_EQ(marquee->Buffer().GetText(), app->m_strDefaultText);
    EXPECT_EQ(marquee->Name, "Marquee1");
    EXPECT_EQ(marquee->Buffer().GetStyleSheet(), &m_doc.StyleSheet);
    EXPECT_EQ(marquee->BackgroundMode, 2);
    EXPECT_EQ(marquee->GetBkColor(), "");
    marquee->BackgroundMode = 0;
    EXPECT_EQ(marquee->GetBkColor(), "#0A141E");
    CBaseTool::g_toolType = SelectToolID;
}
