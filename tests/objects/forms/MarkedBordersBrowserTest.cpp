// Objects with dotted, dashed and rounded borders of several widths, made as
// the user makes them (by their tools): published and opened in headless
// Chromium, each looks as the canvas draws it, its dots, dashes and rounded
// edges where the browser puts them.

#include "objects/images/ImageTestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/EditorTestSite.h"
#include "foundation/Border.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// Puts objects with different borders on a single page and pictures that page twice, once from the
// canvas's drawing and once from headless Chromium. Both pictures have the same size and origin,
// so an object's rectangle marks the same area in each, and the share of differing pixels is
// judged object by object. The objects get their borders before the canvas is drawn and the page
// is published, so both pictures come from the same state of the document. The case table and the
// object list run in parallel and are matched by index.
struct MarkedBorderCase
{
    const char* className;
    const char* what;
    wxSize size;
    int style;
    int width;
    int radius;
};

// Each size has to fit its place in the grid, 290 by 130 pixels. The largest, 270 by 100, leaves
// 20 across and 30 down, so the compared areas do not run into each other.
const MarkedBorderCase MarkedBorderCases[] = {
    // (The browser's resize grip in the text area's corner is its own.)
    {"CWebTextArea", "dotted 3 px", wxSize(270, 100), CBorder::StyleDotted, 3, 0},
    {"CWebText", "dotted 3 px", wxSize(200, 80), CBorder::StyleDotted, 3, 0},
    {"CWebEditbox", "dashed 3 px", wxSize(200, 26), CBorder::StyleDashed, 3, 0},
    {"CWebCombobox", "dashed 3 px", wxSize(200, 26), CBorder::StyleDashed, 3, 0},
    {"CWebButton", "dashed 3 px", wxSize(120, 30), CBorder::StyleDashed, 3, 0},
    {"CWebText", "dotted 1 px", wxSize(201, 81), CBorder::StyleDotted, 1, 0},
    {"CWebText", "dotted 2 px", wxSize(202, 83), CBorder::StyleDotted, 2, 0},
    {"CWebText", "dotted 5 px", wxSize(203, 84), CBorder::StyleDotted, 5, 0},
    {"CWebText", "dashed 1 px", wxSize(204, 85), CBorder::StyleDashed, 1, 0},
    {"CWebText", "dashed 2 px", wxSize(205, 86), CBorder::StyleDashed, 2, 0},
    {"CWebText", "dashed 6 px", wxSize(206, 87), CBorder::StyleDashed, 6, 0},
    {"CWebText", "rounded solid 3 px", wxSize(200, 80), CBorder::StyleSolid, 3, 12},
    {"CWebText", "rounded solid 1 px", wxSize(200, 80), CBorder::StyleSolid, 1, 8},
    {"CWebText", "rounded solid 5 px", wxSize(200, 80), CBorder::StyleSolid, 5, 16},
};
} // namespace

TEST(MarkedBordersBrowser, DotsDashesAndRoundedEdgesStandWhereTheBrowserDrawsThem)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    EditorAidsGuard aids;
    // Grid, guides and outlines are drawn by the editor alone; in the canvas's picture they would
    // count as differences from the browser's.
    aids->ShowGrid = false;
    aids->ShowRulerGuides = false;
    aids->ShowOutlines = false;
    ScratchFolder out{"orvelle-marked-borders"};

    EditorTestSite site;
    site.Page().BackgroundColor = *wxWHITE;
    constexpr int columns = 4;
    constexpr int cell = 290;
    std::vector<CZelvanObject*> objects;
    for (size_t i = 0; i < std::size(MarkedBorderCases); ++i)
    {
        const MarkedBorderCase& c = MarkedBorderCases[i];
        const CObjectKind* kind = CObjectKindRegistry::Get().FindByClassName(c.className);
        // Both checks are needed before the next use: an unknown class name gives no kind, and
        // front() on an empty tool list is undefined.
        ASSERT_TRUE(kind && !kind->Tools.empty()) << c.className;
        // Fills the grid row by row. Case 5, for example, falls in column 1 of row 1 and stands at
        // 310,150.
        const wxRect rect(wxPoint(20 + static_cast<int>(i % columns) * cell, 20 + static_cast<int>(i / columns) * 130),
                          c.size);
        CZelvanObject* object = CObjectKindRegistry::Get().CreateObjectForTool(kind->Tools.front().ToolID, rect,
                                                                               site.view);
        ASSERT_NE(object, nullptr) << c.className;
        site.doc.Add(site.item, object);
        // Set after creation, so these values replace whatever border the tool gave the object.
        object->BorderStyle = c.style;
        object->BorderWidth = c.width;
        object->BorderColor = wxColour(0, 0, 128);
        object->BorderRadius = c.radius;
        object->MoveTo(object->Rect, site.view);
        objects.push_back(object);
    }
    // Adding 3 before dividing by 4 rounds up to whole rows: 14 cases make 4 rows, and the page is
    // 1180 by 540. The 3 and the 4 go with columns and have to change with it.
    const wxSize pageSize(columns * cell + 20, 20 + 130 * static_cast<int>((std::size(MarkedBorderCases) + 3) / 4));
    const wxImage canvas = PaintOnWhite(pageSize.x, pageSize.y, [&](wxDC& dc) {
        dc.SetClippingRegion(wxRect(pageSize));
        site.view->OnDraw(&dc);
    });
    wxString folder = out.W() + "/";
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.item, false, 0, folder, false, nullptr));
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(pageSize.x, pageSize.y)) << browser.Error();
    wxImage shown;
    // A fatal failure inside the helper only leaves the helper; this wrapper stops the test too,
    // before an empty picture is compared.
    ASSERT_NO_FATAL_FAILURE(ShowInBrowser(browser, out.Path() / "index.html", pageSize, shown));
    const bool kept = KeepPicturesToLookAt(canvas, shown, "borders");
    for (size_t i = 0; i < std::size(MarkedBorderCases); ++i)
    {
        const MarkedBorderCase& c = MarkedBorderCases[i];
        const std::string name = std::string(c.className) + ", " + c.what;
        // Two pixels more on each side, so that a border drawn slightly outside the object's
        // rectangle counts as well.
        const double share = DifferingShare(canvas, shown, objects[i]->GetPosition().Inflate(2));
        if (kept)
            std::cout << "[ share ] " << name << ": " << share * 100 << " %\n";
        // Not fatal, so one bad border does not hide the results of the others. The message rounds
        // to a tenth of a percent: 0.0234 is shown as 2.3.
        EXPECT_LE(share, BrowserAllowedShare)
            << name << ": " << std::lround(share * 1000) / 10.0 << " % of its pixels differ from the browser's";
    }
}
