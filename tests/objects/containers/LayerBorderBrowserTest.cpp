// Layers with a rounded border in each style made of bands of colour, wide
// and thin: published and opened in headless Chromium, each border looks as
// the canvas draws it.

#include "objects/images/ImageTestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Border.h"
#include "objects/containers/WebLayer.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

TEST(LayerBorderBrowser, RoundedBordersInEveryBandedStyleAsThePageShowsThem)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-layer-border"};

    const struct
    {
        const char* what;
        int style;   // CBorder's
        int width;
        int radius;
    } cases[] = {
        {"double, 9 px", CBorder::StyleDouble, 9, 24},
        {"groove, 8 px", CBorder::StyleGroove, 8, 20},
        {"ridge, 8 px", CBorder::StyleRidge, 8, 20},
        {"inset, 6 px", CBorder::StyleInset, 6, 16},
        {"outset, 6 px", CBorder::StyleOutset, 6, 16},
        {"groove, 4 px", CBorder::StyleGroove, 4, 30},
        {"double, 5 px", CBorder::StyleDouble, 5, 12},
        {"ridge, 3 px", CBorder::StyleRidge, 3, 8},
    };
    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(name, -1));
    page->Page.BackgroundColor = *wxWHITE;
    std::vector<CWebLayer*> layers;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        auto* layer = new CWebLayer(
            wxRect(10 + static_cast<int>(i % 4) * 180, 10 + static_cast<int>(i / 4) * 130, 160, 110));
        doc.Add(page, layer);
        layer->Name = wxString::Format("Layer%d", static_cast<int>(i + 1));
        layer->BackgroundMode = 0;
        layer->BackgroundColor = *wxWHITE;
        layer->BorderWidth = cases[i].width;
        layer->BorderStyle = cases[i].style - 1;   // the form's numbering
        layer->BorderColor = wxColour(40, 110, 190);
        layer->BorderRadius = cases[i].radius;
        layers.push_back(layer);
    }
    const wxSize pageSize(740, 270);
    const wxImage canvas = PaintOnWhite(pageSize.x, pageSize.y, [&](wxDC& dc) {
        for (CWebLayer* layer : layers)
            layer->Draw(&dc);
    });
    HeadlessBrowser browser;
    wxImage shown;
    ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(doc, page, out, pageSize, browser, shown));
    const bool kept = KeepPicturesToLookAt(canvas, shown, "layer-borders");
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        const double share = DifferingShare(canvas, shown, layers[i]->Rect);
        if (kept)
            std::cout << "[ share ] " << cases[i].what << ": " << share * 100 << " %\n";
        EXPECT_LE(share, BrowserAllowedShare)
            << std::lround(share * 1000) / 10.0 << " % of the border's pixels differ from the browser's";
    }
}
