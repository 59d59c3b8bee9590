// A text measured for a width keeps the layout the measure made: drawn at
// that width it is not laid out again, and drawn at another width or scale
// it is. Either way it paints what a new text drawn directly paints.

#include "objects/text/WebTextTestSupport.h"

#include "support/PixelProbe.h"

#include <functional>
#include <vector>

using namespace text_test;

namespace
{
constexpr int MeasuredPictureWidth = 320;
constexpr int MeasuredPictureHeight = 200;

wxImage MeasuredPainted(CWebText& text, double scale)
{
    return PaintOnWhite(MeasuredPictureWidth, MeasuredPictureHeight, [&](wxDC& dc) {
        dc.SetUserScale(scale, scale);
        text.Draw(&dc);
    });
}

void MeasuredWords(CWebText& text, wxTextAttrAlignment alignment)
{
    AddParagraph(text.Buffer(), {{"Several words that wrap at one width and not at the other", Plain()}},
                 AlignedParagraph(alignment));
    AddParagraph(text.Buffer(), {{"A second paragraph below", Bold()}}, AlignedParagraph(alignment));
}

void MeasuredRaised(CWebText& text)
{
    wxRichTextAttr raised = Plain();
    raised.SetTextEffects(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    raised.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    AddParagraph(text.Buffer(), {{"Words with a raised ", Plain()}, {"note", raised}, {" that wrap", Plain()}});
    AddParagraph(text.Buffer(), {{"And more words after them", Plain()}});
}

struct MeasuredCase
{
    const char* name;
    std::function<void(CWebText&)> fill;
    int measured;   // the width measured at
    int drawn;      // the box's width, drawn without padding or border
    double scale;   // the drawing's
};
} // namespace

TEST(WebTextMeasuredLayout, DrawsAsANewTextAfterAMeasure)
{
    REQUIRE_DISPLAY();
    const auto left = [](CWebText& text) { MeasuredWords(text, wxTEXT_ALIGNMENT_LEFT); };
    const auto centred = [](CWebText& text) { MeasuredWords(text, wxTEXT_ALIGNMENT_CENTRE); };
    const std::vector<MeasuredCase> cases = {
        {"the width measured", left, 180, 180, 1},
        {"wider: other lines", left, 180, 290, 1},
        {"narrower: other lines", left, 290, 180, 1},
        {"centred, the width measured", centred, 181, 181, 1},
        {"centred, a pixel wider", centred, 181, 182, 1},
        {"raised text, the width measured", MeasuredRaised, 150, 150, 1},
        {"raised text, wider", MeasuredRaised, 150, 260, 1},
        {"zoomed, the width measured", left, 180, 180, 1.5},
    };
    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.IsOk());
    for (const MeasuredCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxRect box(10, 10, c.drawn, 150);
        // Drawn once at another width, as a text is before it is resized.
        TextOnPage site(wxRect(10, 10, 240, 150));
        site.text->m_padding = 0;
        c.fill(*site.text);
        MeasuredPainted(*site.text, 1);
        const wxSize measured = site.text->CalculateMinSize(measurer.GetDC(), c.measured);
        ASSERT_GT(measured.y, 10);
        // Drawn as measured, without a measure of its own first.
        site.text->MoveTo(box, nullptr);
        site.text->Rect = box;
        site.text->m_textHeightValid = true;
        const wxImage after = MeasuredPainted(*site.text, c.scale);
        TextOnPage fresh(box);
        fresh.text->m_padding = 0;
        c.fill(*fresh.text);
        fresh.text->m_textHeightValid = true;
        const wxImage direct = MeasuredPainted(*fresh.text, c.scale);
        EXPECT_TRUE(SamePicture(after, direct));
        // The text is there.
        EXPECT_FALSE(SamePicture(direct, PaintOnWhite(MeasuredPictureWidth, MeasuredPictureHeight, [](wxDC&) {})));
        // And measured again at the drawn width, it draws the same.
        site.text->CalculateMinSize(measurer.GetDC(), c.drawn);
        EXPECT_TRUE(SamePicture(MeasuredPainted(*site.text, c.scale), direct));
    }
}

// Measured at each width of a box dragged wider and drawn at each, as a
// table's cell is, a text paints what it paints drawn anew at that width.
TEST(WebTextMeasuredLayout, DraggedWiderDrawsAsNewAtEachWidth)
{
    REQUIRE_DISPLAY();
    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.IsOk());
    TextOnPage site(wxRect(10, 10, 120, 150));
    site.text->m_padding = 0;
    MeasuredWords(*site.text, wxTEXT_ALIGNMENT_CENTRE);
    site.text->m_textHeightValid = true;
    for (int width = 120; width <= 300; width += 45)
    {
        SCOPED_TRACE(width);
        const wxRect box(10, 10, width, 150);
        site.text->CalculateMinSize(measurer.GetDC(), width - 3);
        site.text->CalculateMinSize(measurer.GetDC(), width);
        site.text->MoveTo(box, nullptr);
        site.text->Rect = box;
        const wxImage drawn = MeasuredPainted(*site.text, 1);
        TextOnPage fresh(box);
        fresh.text->m_padding = 0;
        MeasuredWords(*fresh.text, wxTEXT_ALIGNMENT_CENTRE);
        fresh.text->m_textHeightValid = true;
        EXPECT_TRUE(SamePicture(drawn, MeasuredPainted(*fresh.text, 1)));
    }
}
