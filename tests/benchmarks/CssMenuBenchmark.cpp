// CSS menus: one canvas frame of a page of 20 menus of 10 buttons each,
// the buttons rounded, shadowed and filled with a gradient (each button
// painted through the fill painter on a picture of its own), against the
// same page with solid square buttons (plain rectangles); and the rich page
// painted by the canvas's view, with the menus' drawings kept as pictures
// (pictures:1) or each menu drawing itself (pictures:0). Run under a
// display (xvfb-run).

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "objects/menus/WebCssMenu.h"

#include <benchmark/benchmark.h>

#include "BenchmarkFigures.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <memory>
#include <vector>

namespace
{
constexpr int CssMenuBenchMenus = 20;
constexpr int CssMenuBenchButtons = 10;

// 20 menus of 10 buttons in a column down a 1000 by 800 page.
struct CssMenuBenchPage
{
    explicit CssMenuBenchPage(bool rich)
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        for (int m = 0; m < CssMenuBenchMenus; ++m)
        {
            auto* menu = new CWebCssMenu(wxRect(10, 10 + m * 38, 842, 28));
            doc.Add(page, menu);
            menu->Items.Clear();
            for (int b = 0; b < CssMenuBenchButtons; ++b)
                menu->Items.Add(wxString::Format("Button %d||", b + 1));
            if (rich)
            {
                menu->BackgroundMode = CWebCssMenu::FillGradient;
                menu->BorderRadius = 6;
                menu->BoxShadowBlur = 4;
                menu->BoxShadowOffsetX = 2;
                menu->BoxShadowOffsetY = 2;
            }
            else
            {
                menu->BackgroundMode = CWebCssMenu::FillSolid;
                menu->BorderRadius = 0;
            }
            menus.push_back(menu);
        }
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    std::vector<CWebCssMenu*> menus; // owned by the page
};

void CssMenuBenchFrame(benchmark::State& state, bool rich)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    CssMenuBenchPage site(rich);
    wxBitmap bitmap(1000, 800, 24);
    wxMemoryDC dc(bitmap);
    // The first frame builds the cached shadows; the frames measured reuse
    // them, as a repaint on the canvas does.
    for (CWebCssMenu* menu : site.menus)
        menu->Draw(&dc);
    for (auto _ : state)
    {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        for (CWebCssMenu* menu : site.menus)
            menu->Draw(&dc);
    }
    state.counters["buttons"] = CssMenuBenchMenus * CssMenuBenchButtons;
    // The right output: the last menu's first button is filled, the page
    // left of the menus is not.
    dc.SelectObject(wxNullBitmap);
    const wxImage frame = bitmap.ConvertToImage();
    const int y = 10 + (CssMenuBenchMenus - 1) * 38 + 14;
    const auto white = [&frame](int x, int y) {
        return frame.GetRed(x, y) == 255 && frame.GetGreen(x, y) == 255 && frame.GetBlue(x, y) == 255;
    };
    if (white(20, y) || !white(2, y))
        state.SkipWithError("the frame does not show the menus' buttons");
}

void BM_CssMenuFrameRoundedShadowedGradient(benchmark::State& state)
{
    CssMenuBenchFrame(state, true);
}
BENCHMARK(BM_CssMenuFrameRoundedShadowedGradient)->Unit(benchmark::kMillisecond);

void BM_CssMenuFrameSolidSquare(benchmark::State& state)
{
    CssMenuBenchFrame(state, false);
}
BENCHMARK(BM_CssMenuFrameSolidSquare)->Unit(benchmark::kMillisecond);

// The first frame of a page of menus just made (no shadow or picture kept
// yet): the rounded, shadowed, gradient buttons beside the solid square
// ones, each page new every iteration, the two alternating. The first
// iteration is the first in the process (run alone for a fresh process).
void BM_CssMenuFirstFrameBesideSolidSquare(benchmark::State& state)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    std::unique_ptr<CssMenuBenchPage> site;
    wxBitmap bitmap(1000, 800, 24);
    auto prepare = [&](bool ours) { site = std::make_unique<CssMenuBenchPage>(ours); };
    auto draw = [&]() -> std::string {
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            for (CWebCssMenu* menu : site->menus)
                menu->Draw(&dc);
        }
        const wxImage frame = bitmap.ConvertToImage();
        const int y = 10 + (CssMenuBenchMenus - 1) * 38 + 14;
        const bool filled = !(frame.GetRed(20, y) == 255 && frame.GetGreen(20, y) == 255 && frame.GetBlue(20, y) == 255);
        return filled ? std::string() : "the frame does not show the menus' buttons";
    };
    BenchmarkAlternate(state, prepare, draw, draw);
    state.counters["buttons"] = CssMenuBenchMenus * CssMenuBenchButtons;
}
BENCHMARK(BM_CssMenuFirstFrameBesideSolidSquare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

void BM_CssMenuCanvasFrameRoundedShadowedGradient(benchmark::State& state)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    CssMenuBenchPage site(true);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1040, 860));
    auto view = std::make_unique<CZelvanView>();
    auto* canvas = new CZelvanCanvas(view.get(), frame, wxPoint(0, 0), wxSize(1000, 800), 0);
    view->SetDocument(&site.doc);
    view->m_pCanvas = canvas;
    view->m_pPageItem = site.page;
    site.page->Page.AutomaticPageSize = false;
    site.page->Page.PageSize = wxSize(1000, 800);
    view->SetPageSize(site.page->Page.PageSize, false);
    view->m_pictures.Enable(state.range(0) != 0);
    wxBitmap bitmap(1000, 800, 24);
    {
        wxMemoryDC dc(bitmap);
        view->OnDraw(&dc);
        for (auto _ : state)
            view->OnDraw(&dc);
    }
    state.counters["buttons"] = CssMenuBenchMenus * CssMenuBenchButtons;
    const wxImage shown = bitmap.ConvertToImage();
    const int y = 10 + (CssMenuBenchMenus - 1) * 38 + 14;
    if (shown.GetRed(20, y) == 255 && shown.GetGreen(20, y) == 255 && shown.GetBlue(20, y) == 255)
        state.SkipWithError("the frame does not show the menus' buttons");
    canvas->m_pView = nullptr;
    view->m_pCanvas = nullptr;
    site.doc.Modify(false);
    site.doc.GetViews().DeleteObject(view.get());
    view->SetDocument(nullptr);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(BM_CssMenuCanvasFrameRoundedShadowedGradient)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("pictures")
    ->Arg(1)
    ->Arg(0);
} // namespace
