// Runs with a background colour of their own, in sizes, line spacings,
// alignments (justified too), list items, paragraphs with a box of their
// own and both layout modes: published and opened in headless
// Chromium, each run's background covers what the page's does (its font's
// height, not the line's; no space that ends a line), as the canvas draws
// it.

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

TEST(TextBackgroundBrowser, RunBackgroundsCoverWhatThePageCovers)
{
    REQUIRE_TEXT_BROWSER();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-text-background"};

    const auto marked = [](int size, const wxColour& colour) {
        wxRichTextAttr a = Plain();
        a.SetFontSize(size);
        a.SetBackgroundColour(colour);
        return a;
    };
    const auto plain = [](int size) {
        wxRichTextAttr a = Plain();
        a.SetFontSize(size);
        return a;
    };
    const struct
    {
        const char* what;
        int size;
        int spacing;   // the paragraph's line spacing in tenths, 0 for none
        wxTextAttrAlignment alignment;
        int mode;
        bool listed;   // the paragraphs are items of a bulleted list
        bool boxed;    // each has a box of its own (margins of none)
    } cases[] = {
        {"12 pt", 12, 0, wxTEXT_ALIGNMENT_LEFT, 0, false, false},
        {"18 pt, optimize", 18, 0, wxTEXT_ALIGNMENT_LEFT, 1, false, false},
        {"10 pt, lines 1.5 apart", 10, 15, wxTEXT_ALIGNMENT_LEFT, 0, false, false},
        {"12 pt, centred", 12, 0, wxTEXT_ALIGNMENT_CENTRE, 0, false, false},
        {"12 pt, right-aligned, optimize", 12, 0, wxTEXT_ALIGNMENT_RIGHT, 1, false, false},
        {"14 pt, lines twice apart, optimize", 14, 20, wxTEXT_ALIGNMENT_LEFT, 1, false, false},
        {"12 pt, list items", 12, 0, wxTEXT_ALIGNMENT_LEFT, 0, true, false},
        {"12 pt, justified", 12, 0, wxTEXT_ALIGNMENT_JUSTIFIED, 0, false, false},
        {"12 pt, boxed paragraphs, optimize", 12, 0, wxTEXT_ALIGNMENT_LEFT, 1, false, true},
    };
    TextOnPage site(wxRect(0, 0, 10, 10));
    std::vector<CWebText*> texts;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        CWebText* text = site.ForCase(i);
        text->Rect = wxRect(10 + static_cast<int>(i % 3) * 250, 10 + static_cast<int>(i / 3) * 230, 230, 210);
        text->m_compatibility = cases[i].mode;
        wxRichTextAttr paragraph = AlignedParagraph(cases[i].alignment);
        if (cases[i].spacing != 0)
            paragraph.SetLineSpacing(cases[i].spacing);
        if (cases[i].listed)
        {
            paragraph.SetLeftIndent(60, 60);
            paragraph.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
            paragraph.SetBulletName("standard/circle");
        }
        if (cases[i].boxed)
        {
            wxTextAttrDimensions& margins = paragraph.GetTextBoxAttr().GetMargins();
            for (wxTextAttrDimension* side :
                 {&margins.GetLeft(), &margins.GetRight(), &margins.GetTop(), &margins.GetBottom()})
                side->SetValue(0, wxTEXT_ATTR_UNITS_PIXELS);
        }
        const int size = cases[i].size;
        // Marked words that wrap over lines, one of them ending at a space
        // where its line breaks; a marked run alone; plain words around.
        AddParagraph(text->Buffer(),
                     {{"Plain words before ", plain(size)},
                      {"marked words that run on over the end of a line and wrap ", marked(size, wxColour(255, 220, 0))},
                      {"and plain ones ", plain(size)},
                      {"again", marked(size, wxColour(120, 200, 255))},
                      {" after.", plain(size)}},
                     paragraph);
        AddParagraph(text->Buffer(), {{"A whole marked paragraph of words. ", marked(size, wxColour(255, 170, 200))}},
                     paragraph);
        text->Layout();
        texts.push_back(text);
    }
    const wxSize pageSize(770, 710);
    HeadlessBrowser browser;
    wxImage canvas;
    wxImage shown;
    ASSERT_NO_FATAL_FAILURE(DrawAndShowTexts(site, texts, out, pageSize, browser, canvas, shown));
    const bool kept = KeepPicturesToLookAt(canvas, shown, "backgrounds");
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        const double share = SharedWithBrowser(canvas, shown, texts[i]->Rect, kept, cases[i].what);
        EXPECT_LE(share, BrowserAllowedShare)
            << std::lround(share * 1000) / 10.0 << " % of the text's pixels differ from the browser's";
    }
}
