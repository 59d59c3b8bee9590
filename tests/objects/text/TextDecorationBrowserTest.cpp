// Underlined and struck-through text over lines that wrap, and raised text
// among underlined words or on a background, in both layout modes:
// published and opened in headless Chromium, each line's decoration ends
// where the browser ends it (at the line's last letter, not past the space
// that ends the line), stays one straight line under raised text, and
// looks as the canvas draws it.

#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"

#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace text_test;

TEST(TextDecorationBrowser, DecorationsEndAtTheLinesLastLetter)
{
    REQUIRE_TEXT_BROWSER();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-text-decoration"};

    wxRichTextAttr underlined = Plain();
    underlined.SetFontUnderlined(true);
    wxRichTextAttr struck = Plain();
    struck.SetTextEffects(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    struck.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    const auto raised = [](wxRichTextAttr attributes) {
        attributes.SetTextEffects(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
        attributes.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
        return attributes;
    };
    wxRichTextAttr marked = Plain();
    marked.SetBackgroundColour(wxColour(255, 220, 120));
    const wxString words = "Words that wrap over a few lines of the box, each line ending in a space that the "
                           "browser leaves bare.";
    const wxString column = "abc def ghi jkl mno pqr";
    const struct
    {
        const char* what;
        std::vector<text_test::Run> runs;
        wxTextAttrAlignment alignment;
    } cases[] = {
        {"an underlined paragraph", {{words, underlined}}, wxTEXT_ALIGNMENT_LEFT},
        {"a struck-through paragraph", {{words, struck}}, wxTEXT_ALIGNMENT_LEFT},
        {"underlined words among plain ones",
         {{"Plain words then ", Plain()}, {"underlined words that run past the end of the line ", underlined},
          {"and plain words after them.", Plain()}},
         wxTEXT_ALIGNMENT_LEFT},
        {"an underlined paragraph, centred", {{words, underlined}}, wxTEXT_ALIGNMENT_CENTRE},
        // A word a line: the space after each is a large part of its line.
        {"an underlined column of short words", {{column, underlined}}, wxTEXT_ALIGNMENT_LEFT},
        {"a struck-through column of short words", {{column, struck}}, wxTEXT_ALIGNMENT_LEFT},
        // Raised text keeps the line's decoration and background where its
        // box is: one straight underline, a background of the line's size.
        {"underlined words with raised ones",
         {{"E = mc", underlined}, {"2", raised(underlined)}, {" and x", underlined}, {"10", raised(underlined)},
          {" in one line", underlined}},
         wxTEXT_ALIGNMENT_LEFT},
        {"raised words on a background",
         {{"Plain then ", Plain()}, {"raised words", raised(marked)}, {" then plain", Plain()}},
         wxTEXT_ALIGNMENT_LEFT},
    };
    TextOnPage site(wxRect(0, 0, 10, 10));
    std::vector<CWebText*> texts;
    std::vector<std::string> names;
    for (size_t i = 0; i < std::size(cases); ++i)
        for (int mode : {0, 1})
        {
            const size_t n = texts.size();
            CWebText* text = site.ForCase(n);
            const bool narrow = cases[i].runs.front().text == column;
            text->Rect = wxRect(10 + static_cast<int>(n % 4) * 240, 10 + static_cast<int>(n / 4) * 130,
                                narrow ? 40 : 220, 110);
            text->m_compatibility = mode;
            AddParagraph(text->Buffer(), cases[i].runs, AlignedParagraph(cases[i].alignment));
            text->Layout();
            texts.push_back(text);
            names.push_back(std::string(cases[i].what) + (mode ? ", optimize" : ", default"));
        }
    const wxSize pageSize(980, 10 + static_cast<int>((texts.size() + 3) / 4) * 130);
    HeadlessBrowser browser;
    wxImage canvas;
    wxImage shown;
    ASSERT_NO_FATAL_FAILURE(DrawAndShowTexts(site, texts, out, pageSize, browser, canvas, shown));
    const bool kept = KeepPicturesToLookAt(canvas, shown, "decoration");
    for (size_t i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE(names[i]);
        const double share = SharedWithBrowser(canvas, shown, texts[i]->Rect, kept, names[i]);
        EXPECT_LE(share, BrowserAllowedShare)
            << std::lround(share * 1000) / 10.0 << " % of the text's pixels differ from the browser's";
    }
}
