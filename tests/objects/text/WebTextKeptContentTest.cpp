// A text keeps what it learnt of its content (its digest, its layout, its
// heights) between measures and paints: a change made after that shows at
// the next measure and paint exactly as on a text never measured or drawn.

#include "objects/text/WebTextTestSupport.h"

#include "html/PageWriteScope.h"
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

namespace
{
// What a page write asks of a text, in the order the page asks it.
std::string KeptContentPageAnswers(CWebText& text)
{
    const CPageWriteScope writing;
    wxArrayString classes;
    text.GetOwnStyleClasses(classes);
    wxArrayString styles;
    text.GetStyles(styles);
    std::string answers;
    const auto add = [&answers](const char* name, const wxString& value) {
        answers += std::string(name) + ": " + std::string(value.utf8_str()) + "\n";
    };
    add("scripts", wxString() << text.IncludePopupScript() << text.IncludeEventAction(1));
    add("html", text.GetHTMLCode(false));
    add("css", text.GetCSS());
    add("classes", wxJoin(classes, ','));
    add("styles", wxJoin(styles, ','));
    add("spaced", text.HasLineSpacing() ? "yes" : "no");
    return answers;
}

CWebText* KeptContentLinkedText(TextOnPage& site)
{
    AddParagraph(site.text->Buffer(), {{"Some words ", Plain()}, {"linked", LinkTo("other.html")}, {" end", Plain()}});
    return site.text;
}
} // namespace

// A built text published again is not gone through again: the second page
// write answers from what the first learnt. A change made through the
// buffer after that shows in the next write as on a text written first
// with the change.
TEST(WebTextKeptContent, APageWriteAgainAnswersFromTheContentKeptAndSeesEachChange)
{
    REQUIRE_DISPLAY();
    const std::vector<std::pair<const char*, std::function<void(CWebText&)>>> changes = {
        {"a letter",
         [](CWebText& text) { static_cast<wxRichTextPlainText*>(RunAt(text.Buffer(), 0, 0))->SetText("Some wordz "); }},
        {"a link",
         [](CWebText& text) {
             wxRichTextAttr attributes = RunAt(text.Buffer(), 0, 2)->GetAttributes();
             attributes.SetURL("javascript:popupwnd('next.html')");
             RunAt(text.Buffer(), 0, 2)->SetAttributes(attributes);
         }},
        {"a character style",
         [](CWebText& text) {
             wxRichTextAttr attributes = RunAt(text.Buffer(), 0, 0)->GetAttributes();
             attributes.SetCharacterStyleName("Note");
             RunAt(text.Buffer(), 0, 0)->SetAttributes(attributes);
         }},
        {"line spacing",
         [](CWebText& text) {
             wxRichTextObject* paragraph = text.Buffer().GetChildren().GetFirst()->GetData();
             wxRichTextAttr attributes = paragraph->GetAttributes();
             attributes.SetLineSpacing(15);
             paragraph->SetAttributes(attributes);
         }},
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE(change.first);
        TextOnPage keptSite;
        CWebText& kept = *KeptContentLinkedText(keptSite);
        const std::string first = KeptContentPageAnswers(kept);
        const unsigned long long digests = CWebText::ContentDigestsMade();
        EXPECT_EQ(KeptContentPageAnswers(kept), first);
        EXPECT_EQ(CWebText::ContentDigestsMade() - digests, 0u);
        change.second(kept);
        const std::string after = KeptContentPageAnswers(kept);

        TextOnPage freshSite;
        CWebText& fresh = *KeptContentLinkedText(freshSite);
        change.second(fresh);
        EXPECT_EQ(after, KeptContentPageAnswers(fresh));
        EXPECT_NE(after, first);
    }
}
