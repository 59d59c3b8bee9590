// Layers with a rounded or a square border in each style made of bands of
// colour, wide and thin, and a table with such borders: published and opened
// in headless Chromium, each border looks as the canvas draws it.

#include "objects/images/ImageTestSupport.h"
#include "objects/text/PublishedPageBrowserTest.h"

#include "objects/text/WebTableTestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/EditorTestSite.h"
#include "foundation/Border.h"
#include "objects/containers/WebLayer.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Colours within a step of rounding of each other.
bool LayerBorderBrowserAlike(const wxColour& a, const wxColour& b)
{
    constexpr int tolerance = 3;
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

// A run of alike colours across a side's band.
struct LayerBorderBrowserRun
{
    wxColour colour;
    int length;
};

// The colours across one side of the box at its middle, from two pixels
// outside it to two past the band, as runs of alike colours without the
// page's white.
std::vector<LayerBorderBrowserRun> LayerBorderBrowserAcross(const wxImage& image, const wxRect& box, int side,
                                                            int width)
{
    std::vector<LayerBorderBrowserRun> runs;
    for (int depth = -2; depth < width + 2; ++depth)
    {
        wxPoint at;
        switch (side)
        {
        case CBorder::SideLeft: at = wxPoint(box.x + depth, box.y + box.height / 2); break;
        case CBorder::SideTop: at = wxPoint(box.x + box.width / 2, box.y + depth); break;
        case CBorder::SideRight: at = wxPoint(box.GetRight() - depth, box.y + box.height / 2); break;
        default: at = wxPoint(box.x + box.width / 2, box.GetBottom() - depth); break;
        }
        const wxColour colour = PixelAt(image, at.x, at.y);
        if (colour == *wxWHITE)
            continue;
        if (!runs.empty() && LayerBorderBrowserAlike(colour, runs.back().colour))
            ++runs.back().length;
        else
            runs.push_back({colour, 1});
    }
    return runs;
}

// Runs as "#230B08 x3, #CC4433 x2".
std::string LayerBorderBrowserDescribe(const std::vector<LayerBorderBrowserRun>& runs)
{
    std::string text;
    for (const LayerBorderBrowserRun& run : runs)
        text += (text.empty() ? "" : ", ") + run.colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString() + " x" +
                std::to_string(run.length);
    return text;
}

// As many runs, as long, each colour within a step of rounding.
bool LayerBorderBrowserSameRuns(const std::vector<LayerBorderBrowserRun>& a,
                                const std::vector<LayerBorderBrowserRun>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const LayerBorderBrowserRun& x, const LayerBorderBrowserRun& y) {
                          return x.length == y.length && LayerBorderBrowserAlike(x.colour, y.colour);
                      });
}

// The share of the area's drawn pixels whose colour on the canvas differs
// from the browser's pixel in the same place by more than a step of
// rounding: a band in another shade, a band's middle a pixel off or a seam
// in a corner counts, where DifferingShare forgives all three. The first
// such pixel is described in first.
double LayerBorderBrowserShadeShare(const wxImage& canvas, const wxImage& browser, const wxRect& area,
                                    std::string& first)
{
    int differing = 0;
    int inked = 0;
    for (int y = area.y; y <= area.GetBottom(); ++y)
        for (int x = area.x; x <= area.GetRight(); ++x)
        {
            const wxColour a = PixelAt(canvas, x, y);
            const wxColour b = PixelAt(browser, x, y);
            if (a == *wxWHITE && b == *wxWHITE)
                continue;
            ++inked;
            if (!LayerBorderBrowserAlike(a, b) && differing++ == 0)
                first = std::to_string(x) + "," + std::to_string(y) + ": " +
                        a.GetAsString(wxC2S_HTML_SYNTAX).ToStdString() + " instead of " +
                        b.GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
        }
    return inked == 0 ? 0.0 : static_cast<double>(differing) / inked;
}

// Of the drawn pixels, those on the corners' diagonals where a lit side
// meets a shadowed one are blended by each renderer its own way.
constexpr double LayerBorderBrowserAllowedShadeShare = 0.001;

// The shaded styles' colours: a dark and a light one, and one each that the
// browser shades as nearly black and nearly white.
const wxColour LayerBorderBrowserDark(120, 40, 30);
const wxColour LayerBorderBrowserLight(250, 200, 120);
const wxColour LayerBorderBrowserNearBlack(12, 12, 20);
const wxColour LayerBorderBrowserNearWhite(245, 245, 240);

// A white page of layers on white, four to a row, drawn on the canvas and
// published and shown in the browser.
struct LayerBorderBrowserPage
{
    LayerBorderBrowserPage()
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        page->Page.BackgroundColor = *wxWHITE;
    }
    void Add(int style, int width, const wxColour& colour, int radius = 0)
    {
        const int i = static_cast<int>(layers.size());
        auto* layer = new CWebLayer(wxRect(10 + i % 4 * 180, 10 + i / 4 * 130, 160, 110));
        doc.Add(page, layer);
        layer->Name = wxString::Format("Layer%d", i + 1);
        layer->BackgroundMode = 0;
        layer->BackgroundColor = *wxWHITE;
        layer->BorderWidth = width;
        layer->BorderStyle = style - 1;   // the form's numbering
        layer->BorderColor = colour;
        layer->BorderRadius = radius;
        layers.push_back(layer);
    }
    // Fills canvas and shown; kept tells whether they are kept to look at.
    void Show(const ScratchFolder& out, const char* name)
    {
        const wxSize pageSize(740, 400);
        canvas = PaintOnWhite(pageSize.x, pageSize.y, [&](wxDC& dc) {
            for (CWebLayer* layer : layers)
                layer->Draw(&dc);
        });
        HeadlessBrowser browser;
        ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(doc, page, out, pageSize, browser, shown));
        kept = KeepPicturesToLookAt(canvas, shown, name);
    }

    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    std::vector<CWebLayer*> layers;
    wxImage canvas;
    wxImage shown;
    bool kept = false;
};

// Each test's opening: a display and Chromium, the picture handlers, and
// the program's publish settings kept for the test.
class LayerBorderBrowser : public PublishedPageBrowserTest
{
};

} // namespace

TEST_F(LayerBorderBrowser, RoundedBordersInEveryBandedStyleAsThePageShowsThem)
{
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
        // Too thin for two bands: a line of the colour itself.
        {"ridge, 1 px", CBorder::StyleRidge, 1, 12},
    };
    LayerBorderBrowserPage shot;
    for (const auto& c : cases)
        shot.Add(c.style, c.width, wxColour(40, 110, 190), c.radius);
    ASSERT_NO_FATAL_FAILURE(shot.Show(out, "layer-borders"));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        const double share = DifferingShare(shot.canvas, shot.shown, shot.layers[i]->Rect);
        if (shot.kept)
            std::cout << "[ share ] " << cases[i].what << ": " << share * 100 << " %\n";
        EXPECT_LE(share, BrowserAllowedShare)
            << std::lround(share * 1000) / 10.0 << " % of the border's pixels differ from the browser's";
    }
}

// Square layer borders in each shaded style, in a dark, a light, a nearly
// black and a nearly white colour: across the middle of each side, read from
// outside in, as many bands, as wide and in the same shades as the
// browser's.
TEST_F(LayerBorderBrowser, SquareBordersInTheBrowsersShades)
{
    ScratchFolder out{"orvelle-layer-border"};

    const struct
    {
        const char* what;
        int style;   // CBorder's
        int width;
        wxColour colour;
    } cases[] = {
        {"groove, 5 px, dark", CBorder::StyleGroove, 5, LayerBorderBrowserDark},
        {"ridge, 6 px, light", CBorder::StyleRidge, 6, LayerBorderBrowserLight},
        {"inset, 4 px, near black", CBorder::StyleInset, 4, LayerBorderBrowserNearBlack},
        {"outset, 4 px, near white", CBorder::StyleOutset, 4, LayerBorderBrowserNearWhite},
        {"groove, 7 px, near white", CBorder::StyleGroove, 7, LayerBorderBrowserNearWhite},
        {"ridge, 3 px, near black", CBorder::StyleRidge, 3, LayerBorderBrowserNearBlack},
        {"inset, 1 px, light", CBorder::StyleInset, 1, LayerBorderBrowserLight},
        {"outset, 2 px, dark", CBorder::StyleOutset, 2, LayerBorderBrowserDark},
        {"ridge, 1 px, dark", CBorder::StyleRidge, 1, LayerBorderBrowserDark},
        {"groove, 2 px, light", CBorder::StyleGroove, 2, LayerBorderBrowserLight},
        {"inset, 9 px, dark", CBorder::StyleInset, 9, LayerBorderBrowserDark},
        {"outset, 5 px, near black", CBorder::StyleOutset, 5, LayerBorderBrowserNearBlack},
    };
    LayerBorderBrowserPage shot;
    for (const auto& c : cases)
        shot.Add(c.style, c.width, c.colour);
    ASSERT_NO_FATAL_FAILURE(shot.Show(out, "layer-square-borders"));
    const wxImage& canvas = shot.canvas;
    const wxImage& shown = shot.shown;
    static const char* const sideNames[] = {"left", "top", "right", "bottom"};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        const wxRect box = shot.layers[i]->Rect;
        EXPECT_LE(DifferingShare(canvas, shown, box), BrowserAllowedShare);
        // Every pixel, the corners and the box's last column and row too.
        std::string first;
        const double share = LayerBorderBrowserShadeShare(canvas, shown, wxRect(box).Inflate(2), first);
        EXPECT_LE(share, LayerBorderBrowserAllowedShadeShare)
            << std::lround(share * 1000) / 10.0 << " % of the pixels in another colour, the first at " << first;
        for (int side = 0; side < 4; ++side)
        {
            const auto drawn = LayerBorderBrowserAcross(canvas, box, side, cases[i].width);
            const auto published = LayerBorderBrowserAcross(shown, box, side, cases[i].width);
            EXPECT_TRUE(LayerBorderBrowserSameRuns(drawn, published))
                << sideNames[side] << " side from outside in: " << LayerBorderBrowserDescribe(drawn)
                << " instead of " << LayerBorderBrowserDescribe(published);
        }
    }
}

// Tables whose own border and whose cells' 1-pixel borders are in the shaded
// styles: every pixel of each table, the corners too, in the browser's
// colour.
TEST_F(LayerBorderBrowser, TableAndCellBordersInTheBrowsersShades)
{
    ScratchFolder out{"orvelle-table-border"};

    const struct
    {
        const char* what;
        int style;   // CBorder's, the table's and its cells'
        int width;
        wxColour colour;
        int cellStyle;
        wxColour cellColour;
    } cases[] = {
        {"groove 5, cells inset", CBorder::StyleGroove, 5, LayerBorderBrowserDark,
         CBorder::StyleInset, LayerBorderBrowserLight},
        {"ridge 4, cells outset", CBorder::StyleRidge, 4, LayerBorderBrowserNearWhite,
         CBorder::StyleOutset, LayerBorderBrowserNearBlack},
        {"inset 3, cells ridge", CBorder::StyleInset, 3, LayerBorderBrowserLight,
         CBorder::StyleRidge, LayerBorderBrowserDark},
        {"outset 6, cells inset", CBorder::StyleOutset, 6, LayerBorderBrowserNearBlack,
         CBorder::StyleInset, LayerBorderBrowserNearWhite},
    };
    EditorTestSite site;
    std::vector<CWebTable*> tables;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        auto* table = table_test::SetUpBorderedTable(
            site.Add(new CWebTable(wxRect(20 + static_cast<int>(i % 2) * 280, 20 + static_cast<int>(i / 2) * 160,
                                          250, 130))),
            site.view, 3, 2, cases[i].width);
        table->BorderStyle = cases[i].style;
        table->BorderColor = cases[i].colour;
        for (const auto& column : table->m_cells)
            for (const CTableEntry& entry : column)
            {
                entry.cell->BorderStyle = cases[i].cellStyle;
                entry.cell->m_borderColor = cases[i].cellColour;
            }
        tables.push_back(table);
    }
    const wxSize pageSize(600, 360);
    const wxImage canvas = PaintOnWhite(pageSize.x, pageSize.y, [&](wxDC& dc) {
        for (CWebTable* table : tables)
            table->Draw(&dc);
    });
    HeadlessBrowser browser;
    wxImage shown;
    ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(site.doc, site.item, out, pageSize, browser, shown));
    const bool kept = KeepPicturesToLookAt(canvas, shown, "table-borders");
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        const wxRect area = wxRect(tables[i]->Rect).Inflate(2);
        std::string first;
        const double share = LayerBorderBrowserShadeShare(canvas, shown, area, first);
        if (kept)
            std::cout << "[ share ] " << cases[i].what << ": " << share * 100 << " %\n";
        EXPECT_LE(share, LayerBorderBrowserAllowedShadeShare)
            << std::lround(share * 1000) / 10.0 << " % of the pixels in another colour, the first at " << first;
    }
}
