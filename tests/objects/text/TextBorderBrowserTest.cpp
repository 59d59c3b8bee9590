// Texts with a border, square and rounded, thin and wide, in both layout
// modes: published and opened in headless Chromium, each text is laid out
// inside its border as the page's box holds it, and looks there as the
// canvas draws it.

#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"

#include "foundation/Border.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

using namespace text_test;

TEST(TextBorderBrowser, TextsStandInsideTheirBorderAsInThePage)
{
    REQUIRE_TEXT_BROWSER();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-text-border"};

    const struct
    {
        const char* what;
        int width;
        int radius;
        int mode;
    } cases[] = {
        {"square, 3 px", 3, 0, 0},
        {"rounded, 3 px", 3, 12, 0},
        {"rounded, 8 px", 8, 20, 0},
        {"rounded, 8 px, optimize", 8, 20, 1},
        {"rounded, 1 px, optimize", 1, 6, 1},
    };
    const wxString words = "Words that fill a few lines of the box, to its edges and past them when they are "
                           "laid out wider than the page lays them out.";
    TextOnPage site(wxRect(0, 0, 10, 10));
    std::vector<CWebText*> texts;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        CWebText* text = site.ForCase(i);
        text->Rect = wxRect(10 + static_cast<int>(i % 3) * 250, 10 + static_cast<int>(i / 3) * 160, 230, 140);
        text->BorderWidth = cases[i].width;
        text->BorderStyle = CBorder::StyleSolid;
        text->BorderColor = wxColour(0, 0, 160);
        text->BorderRadius = cases[i].radius;
        text->m_compatibility = cases[i].mode;
        AddParagraph(text->Buffer(), {{words, Plain()}});
        text->Layout();
        texts.push_back(text);
    }
    const wxSize pageSize(780, 340);
    HeadlessBrowser browser;
    wxImage canvas;
    wxImage shown;
    ASSERT_NO_FATAL_FAILURE(DrawAndShowTexts(site, texts, out, pageSize, browser, canvas, shown));
    const bool kept = KeepPicturesToLookAt(canvas, shown, "borders");
    // The text inside the border: the box less the border and a pixel, and
    // less the border's curve at its corners (the canvas strokes a rounded
    // border as its shapes' outlines, its edges half a pixel off the
    // browser's).
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        const wxRect inside = texts[i]->Rect.Deflate(cases[i].width + 1);
        const int corner = std::max(0, cases[i].radius - cases[i].width);
        const wxRect across(inside.x, inside.y + corner, inside.width, inside.height - 2 * corner);
        const wxRect down(inside.x + corner, inside.y, inside.width - 2 * corner, inside.height);
        for (const wxRect& area : {across, down})
        {
            const double share = SharedWithBrowser(canvas, shown, area, kept, cases[i].what);
            EXPECT_LE(share, BrowserAllowedShare)
                << std::lround(share * 1000) / 10.0 << " % of the text's pixels differ from the browser's";
        }
    }
}
