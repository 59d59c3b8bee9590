// A text keeps what it learnt of its content (its digest, its layout, its
// heights) between measures and paints: a change made after that shows at
// the next measure and paint exactly as on a text never measured or drawn.

#include "objects/text/WebTextTestSupport.h"

#include "support/PixelProbe.h"

#include <wx/dcmemory.h>

#include <functional>
#include <vector>

using namespace text_test;

namespace
{
constexpr int KeptContentWidth = 240;
constexpr int KeptContentHeight = 200;

// A text of runs, one larger and one raised, in a box narrow enough to wrap
// them.
CWebText* KeptContentText(TextOnPage& site)
{
    wxRichTextAttr large = Plain();
    large.SetFontSize(large.GetFontSize() + 6);
    wxRichTextAttr raised = Plain();
    raised.SetTextEffects(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    raised.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    CWebText* text = site.text;
    text->BackgroundMode = 2;
    text->MoveTo(wxRect(10, 10, 120, 150), nullptr);
    text->Rect = wxRect(10, 10, 120, 150);
    AddParagraph(text->Buffer(), {{"Several words ", Plain()}, {"that wrap", large}, {"2", raised}, {" in a box", Plain()}});
    return text;
}

wxImage KeptContentPainted(CWebText& text)
{
    return PaintOnWhite(KeptContentWidth, KeptContentHeight, [&](wxDC& dc) { text.Draw(&dc); });
}

// The heights measured at a few widths, then the picture.
struct KeptContentSeen
{
    std::vector<int> heights;
    wxImage picture;
};

KeptContentSeen KeptContentSee(CWebText& text)
{
    KeptContentSeen seen;
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    for (int width : {60, 90, 120})
        seen.heights.push_back(text.CalculateMinSize(&dc, width).y);
    seen.picture = KeptContentPainted(text);
    return seen;
}
} // namespace

// Each change made after the text was measured and painted (twice, so that
// its drawing is kept) shows at the next measure and paint as it shows on a
// text given the same change before anything was measured.
TEST(WebTextKeptContent, AChangeAfterMeasuringAndPaintingShowsAsOnAFreshText)
{
    REQUIRE_DISPLAY();
    const std::vector<std::pair<const char*, std::function<void(CWebText&)>>> changes = {
        {"a letter",
         [](CWebText& text) {
             static_cast<wxRichTextPlainText*>(RunAt(text.Buffer(), 0, 0))->SetText("Several wordm ");
         }},
        {"a style",
         [](CWebText& text) {
             wxRichTextAttr bold;
             bold.SetFontWeight(wxFONTWEIGHT_BOLD);
             text.Buffer().SetStyle(wxRichTextRange(0, 7), bold, wxRICHTEXT_SETSTYLE_NONE);
         }},
        {"a style held by a run",
         [](CWebText& text) {
             wxRichTextObject* run = RunAt(text.Buffer(), 0, 1);
             wxRichTextAttr attributes = run->GetAttributes();
             attributes.SetFontSize(attributes.GetFontSize() + 4);
             run->SetAttributes(attributes);
         }},
        {"the width",
         [](CWebText& text) {
             text.MoveTo(wxRect(10, 10, 80, 150), nullptr);
             text.Rect = wxRect(10, 10, 80, 150);
         }},
    };
    TextOnPage untouchedSite;
    const KeptContentSeen untouched = KeptContentSee(*KeptContentText(untouchedSite));
    for (const auto& change : changes)
    {
        SCOPED_TRACE(change.first);
        TextOnPage keptSite;
        CWebText& kept = *KeptContentText(keptSite);
        KeptContentSee(kept);
        KeptContentPainted(kept);
        change.second(kept);
        const KeptContentSeen after = KeptContentSee(kept);

        TextOnPage freshSite;
        CWebText& fresh = *KeptContentText(freshSite);
        change.second(fresh);
        const KeptContentSeen expected = KeptContentSee(fresh);

        EXPECT_EQ(after.heights, expected.heights);
        EXPECT_TRUE(SamePicture(after.picture, expected.picture));
        // The change is one that shows.
        EXPECT_TRUE(after.heights != untouched.heights || !SamePicture(after.picture, untouched.picture));
        // And a second look sees the same.
        const KeptContentSeen again = KeptContentSee(kept);
        EXPECT_EQ(again.heights, expected.heights);
        EXPECT_TRUE(SamePicture(again.picture, expected.picture));
    }
}
