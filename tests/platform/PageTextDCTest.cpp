// Text measured again: the answers kept for a text and font follow every
// change of either, the font changed by its holder after it was measured.

#include "platform/PageTextDC.h"

#include "support/TestSupport.h"

#include <wx/fontutil.h>

#include <pango/pangocairo.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The text's width and the font's ascent as pango gives them, laid out
// afresh on a context of the page's settings.
struct Laid
{
    double Width = 0;
    int Ascent = 0;
};

Laid LaidAfresh(const wxString& text, const wxFont& font)
{
    Laid laid;
    PangoContext* context = CPageTextDC::NewPageContext(false);
    if (!context)
        return laid;
    const PangoFontDescription* description = font.GetNativeFontInfo()->description;
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    laid.Width = logical.width / double(PANGO_SCALE);
    g_object_unref(layout);
    PangoFont* loaded = pango_context_load_font(context, description);
    PangoFontMetrics* metrics = loaded ? pango_font_get_metrics(loaded, nullptr) : nullptr;
    if (metrics)
    {
        laid.Ascent = static_cast<int>(std::lround(pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE)));
        pango_font_metrics_unref(metrics);
    }
    if (loaded)
        g_object_unref(loaded);
    g_object_unref(context);
    return laid;
}
} // namespace

// One font held by its user, changed step by step after being measured,
// and the text changed between: each answer is the one laid out afresh.
TEST(PageTextDC, KeptMeasuresFollowTheTextAndTheFont)
{
    REQUIRE_DISPLAY();
    // Two fonts changed alike, one measured, one asked its metrics: each
    // is held by this test alone.
    wxFont font(wxFontInfo(10).FaceName("Liberation Sans"));
    wxFont metred(font.GetNativeFontInfoDesc());
    const struct
    {
        const char* step;
        const char* text;
        std::function<void(wxFont&)> change;
    } steps[] = {
        {"first", "iiii ii", [](wxFont&) {}},
        {"larger", "iiii ii", [](wxFont& f) { f.SetPointSize(20); }},
        {"other text", "Wave AV", [](wxFont&) {}},
        {"bold", "Wave AV", [](wxFont& f) { f.SetWeight(wxFONTWEIGHT_BOLD); }},
        {"italic", "Wave AV", [](wxFont& f) { f.SetStyle(wxFONTSTYLE_ITALIC); }},
        {"other face", "Wave AV", [](wxFont& f) { f.SetFaceName("DejaVu Serif"); }},
        {"fraction", "Wave AV", [](wxFont& f) { f.SetFractionalPointSize(9.75); }},
        {"first again", "iiii ii",
         [](wxFont& f) { f = wxFont(wxFontInfo(10).FaceName("Liberation Sans")); }},
    };
    double before = -1;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        s.change(font);
        s.change(metred);
        const wxString text(s.text);
        const Laid expected = LaidAfresh(text, font);
        ASSERT_GT(expected.Width, 0);
        EXPECT_NE(expected.Width, before);
        before = expected.Width;
        // Each question asked twice: the second is answered from what was kept.
        for (int ask = 0; ask < 2; ++ask)
        {
            EXPECT_DOUBLE_EQ(CPageTextDC::TextWidth(text, font), expected.Width);
            std::vector<double> widths;
            ASSERT_TRUE(CPageTextDC::PrefixWidths(text, font, widths));
            ASSERT_EQ(widths.size(), text.length());
            EXPECT_NEAR(widths.back(), expected.Width, 1e-6);
            EXPECT_EQ(CPageTextDC::Metrics(metred).Ascent, expected.Ascent);
        }
    }
}

// Grapheme clusters as the browser finds them: an emoji sequence with its
// joiners and modifiers, a flag's two regional indicators (a third stands
// alone), a keycap, a letter with its mark; a skin tone after a letter
// joins the letter.
TEST(PageTextDC, ClusterStartsAreTheBrowsers)
{
    const struct
    {
        const wchar_t* text;
        const char* starts;   // "1" where a cluster starts
    } cases[] = {
        {L"a\U0001F469\u200d\U0001F469\u200d\U0001F467\u200d\U0001F466b", "110000001"},
        {L"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7\U0001F1EB", "10101"},
        {L"1\ufe0f\u20e3 \U0001F44B\U0001F3FD", "100110"},
        {L"e\u0301\u4e2d\u200bx", "10111"},
        {L"a\U0001F3FD\U0001F3FDb", "1001"},
        {L"", ""},
    };
    for (const auto& c : cases)
    {
        std::vector<bool> starts;
        EXPECT_TRUE(CPageTextDC::ClusterStarts(wxString(c.text), starts));
        std::string found;
        for (bool s : starts)
            found += s ? '1' : '0';
        EXPECT_EQ(found, c.starts) << wxString(c.text).utf8_string();
    }
}
