// Tabs, spaces and no-break spaces as the browser shows the page's bytes:
// tabs at a paragraph's start, in a row and beside spaces (which the
// browser collapses as white space), no-break spaces in a justified line
// and pasted line separators, in both layout modes. Published and opened in
// headless Chromium, each text looks as the canvas draws it.

#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"

#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

using namespace text_test;

TEST(TextWhiteSpaceBrowser, TabsAndSpacesLookAsTheBrowserShowsThem)
{
    REQUIRE_TEXT_BROWSER();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-text-white-space"};

    const wxString nbsp(wxUniChar(0xA0));
    const struct
    {
        const char* what;
        std::vector<wxString> paragraphs;
        wxTextAttrAlignment alignment;
    } cases[] = {
        {"a tab at a paragraph's start", {"\tWords after a tab", "\t\tand after two tabs"}, wxTEXT_ALIGNMENT_LEFT},
        {"tabs in a row", {"One\ttab, two\t\ttabs and three\t\t\ttabs between words"}, wxTEXT_ALIGNMENT_LEFT},
        {"tabs beside spaces", {"A tab \tafter a space, a space\t before one, \t both"}, wxTEXT_ALIGNMENT_LEFT},
        {"a tab after a line break",
         {wxString("Before the break") + wxUniChar(wxRichTextLineBreakChar) + "\tafter it"},
         wxTEXT_ALIGNMENT_LEFT},
        {"no-break spaces in a justified line",
         {"Justified words" + nbsp + "held" + nbsp + "together by no-break spaces, and words" + nbsp + "spread" +
          nbsp + "apart over the lines of a paragraph that wraps a few times."},
         wxTEXT_ALIGNMENT_JUSTIFIED},
        // Pasted from another program: the page shows it as a space, a line
        // may break after it, and the line stays as high as its letters.
        {"line and paragraph separators",
         {wxString("Words") + wxUniChar(0x2028) + "pasted with line" + wxUniChar(0x2028) + "separators and a" +
          wxUniChar(0x2029) + "paragraph separator" + wxUniChar(0x2028) + wxUniChar(0x2028) + "between them",
          "and the line below"},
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
            text->Rect = wxRect(10 + static_cast<int>(n % 4) * 240, 10 + static_cast<int>(n / 4) * 130, 220, 110);
            text->m_compatibility = mode;
            for (const wxString& paragraph : cases[i].paragraphs)
                AddParagraph(text->Buffer(), {{paragraph, Plain()}}, AlignedParagraph(cases[i].alignment));
            text->Layout();
            texts.push_back(text);
            names.push_back(std::string(cases[i].what) + (mode ? ", optimize" : ", default"));
        }
    const wxSize pageSize(980, 10 + static_cast<int>((texts.size() + 3) / 4) * 130);
    HeadlessBrowser browser;
    wxImage canvas;
    wxImage shown;
    ASSERT_NO_FATAL_FAILURE(DrawAndShowTexts(site, texts, out, pageSize, browser, canvas, shown));
    const bool kept = KeepPicturesToLookAt(canvas, shown, "white-space");
    for (size_t i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE(names[i]);
        const double share = SharedWithBrowser(canvas, shown, texts[i]->Rect, kept, names[i]);
        EXPECT_LE(share, BrowserAllowedShare)
            << std::lround(share * 1000) / 10.0 << " % of the text's pixels differ from the browser's";
    }
}
