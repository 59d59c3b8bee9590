// The page canvas: painting a page of 1,000 objects, and one frame of a drag
// of 100 selected objects across it (their moves, then the repaint of only
// the damaged area, as a shown window does it), against repainting the whole
// canvas; and the select tool's own work for one mouse move of such a drag
// (clamp, snapping, the moves and the form checks of each object). The
// paints run with the objects' drawings kept as pictures (pictures:1) and
// with every object drawing itself (pictures:0). Run under a display
// (xvfb-run).

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/BaseTool.h"
#include "document/GuideLine.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

#include <benchmark/benchmark.h>

#include "BenchmarkCanvasSite.h"
#include "BenchmarkFigures.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr int CanvasBenchObjects = 1000;
constexpr int CanvasBenchDragged = 100;

// Started before main: the other benchmarks then find the toolkit running.
bool CanvasBenchStartGui()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    wxApp::SetInstance(new wxApp);
    int argc = 1;
    char name[] = "orvelle_benchmarks";
    char* argv[] = {name, nullptr};
    return wxEntryStart(argc, argv);
}
const bool canvasBenchGui = CanvasBenchStartGui();

// An object that paints as a typical one does: a fill, a border and a
// short label.
class CBenchBox : public CZelvanObject
{
public:
    explicit CBenchBox(const wxRect& rect)
        : CZelvanObject(rect)
    {
    }
    void Draw(wxDC* dc) override
    {
        dc->SetPen(wxPen(wxColour(40, 40, 120)));
        dc->SetBrush(wxBrush(wxColour(200, 220, 250)));
        dc->DrawRectangle(Rect);
        dc->DrawText(Name, Rect.x + 2, Rect.y + 2);
        ++Draws;
    }
    static long long Draws;
};
long long CBenchBox::Draws = 0;

// A shown 1200 by 900 canvas on a 2000 by 1500 page of 1,000 objects in a
// grid of 40 by 25, the 100 of the top-left 10 by 10 block selected; with
// guides, a horizontal and a vertical ruler guide to snap to.
struct CanvasBenchSite : BenchmarkCanvasSite
{
    explicit CanvasBenchSite(bool withGuides = false)
        : BenchmarkCanvasSite(wxSize(2000, 1500), wxSize(100, 75))
    {
        if (withGuides)
        {
            item->Page.Guides.Add(CGuideLine(true, 700));
            item->Page.Guides.Add(CGuideLine(false, 900));
        }
        view->SetPageSize(item->Page.PageSize, false);
        for (int i = 0; i < CanvasBenchObjects; ++i)
        {
            auto* box = new CBenchBox(wxRect(10 + i % 40 * 49, 10 + i / 40 * 58, 44, 50));
            doc.Add(item, box);
            box->Name = wxString::Format("Box%d", i + 1);
            if (i % 40 < 10 && i / 40 < 10)
                view->m_selection.Append(box);
        }
        frame->Show();
        canvas->Refresh();
        canvas->Update();
        wxTheApp->Yield(true);
    }
    // Moves the selection by the step, as the select tool does for one
    // mouse move.
    void MoveSelection(int dx, int dy)
    {
        for (wxObject* entry : view->m_selection)
        {
            auto* object = static_cast<CZelvanObject*>(entry);
            wxRect r = object->Rect;
            r.Offset(dx, dy);
            object->MoveTo(r, view.get());
        }
    }

};

bool CanvasBenchReady(benchmark::State& state)
{
    if (canvasBenchGui)
        return true;
    state.SkipWithError("needs a display (run under xvfb-run)");
    return false;
}

// The whole page with its 1,000 objects into a memory bitmap.
void BM_CanvasDrawWholePage(benchmark::State& state)
{
    if (!CanvasBenchReady(state))
        return;
    CanvasBenchSite site;
    site.view->m_pictures.Enable(state.range(0) != 0);
    wxBitmap bitmap(2025, 1525, 24);
    wxMemoryDC dc(bitmap);
    site.view->OnDraw(&dc);
    CBenchBox::Draws = 0;
    for (auto _ : state)
        site.view->OnDraw(&dc);
    state.counters["objects"] = CanvasBenchObjects;
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(CBenchBox::Draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CanvasDrawWholePage)->Unit(benchmark::kMillisecond)->ArgName("pictures")->Arg(1)->Arg(0);

// The first two paints of a page just made, nothing kept before them: in
// the first each object draws itself, in the second each is drawn onto a
// picture of its own and that put on the page. A new page each iteration;
// first_ms is the first iteration, the first paints in the process when the
// benchmark runs alone, beside the median of the rest.
void BM_CanvasDrawWholePageFirstPaints(benchmark::State& state)
{
    if (!CanvasBenchReady(state))
        return;
    std::vector<double> times;
    for (auto _ : state)
    {
        CanvasBenchSite site;
        site.view->m_pictures.Clear();
        wxBitmap bitmap(2025, 1525, 24);
        wxMemoryDC dc(bitmap);
        const auto start = std::chrono::steady_clock::now();
        site.view->OnDraw(&dc);
        site.view->OnDraw(&dc);
        times.push_back(BenchmarkMs(start));
        state.SetIterationTime(times.back() / 1000);
    }
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["median_ms"] = times.size() > 1 ? BenchmarkMedian({times.begin() + 1, times.end()}) : 0;
    state.counters["objects"] = CanvasBenchObjects;
    state.counters["load1"] = BenchmarkLoadAverage();
}
BENCHMARK(BM_CanvasDrawWholePageFirstPaints)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// One drag frame: 100 objects move by 4 pixels (back and forth) and only
// the union of their old and new areas is painted, through the window.
void BM_CanvasDragFrameDamagedArea(benchmark::State& state)
{
    if (!CanvasBenchReady(state))
        return;
    CanvasBenchSite site;
    site.view->m_pictures.Enable(state.range(0) != 0);
    CBenchBox::Draws = 0;
    int step = 4;
    for (auto _ : state)
    {
        site.MoveSelection(step, step);
        step = -step;
        site.canvas->Update();
    }
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(CBenchBox::Draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CanvasDragFrameDamagedArea)->Unit(benchmark::kMillisecond)->ArgName("pictures")->Arg(1)->Arg(0);

// The same frame driven as the user does it: the select tool gets a press
// on a selected object and then one mouse move per frame.
void CanvasBenchMouse(CZelvanCanvas* canvas, wxEventType type, wxPoint at)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetLeftDown(type != wxEVT_LEFT_UP);
    event.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(event);
}

void BM_CanvasSelectToolDragFrame(benchmark::State& state)
{
    if (!CanvasBenchReady(state))
        return;
    CanvasBenchSite site(true);
    site.view->m_pictures.Enable(state.range(0) != 0);
    CBenchBox::Draws = 0;
    CBaseTool::g_toolType = 16000;
    CanvasBenchMouse(site.canvas, wxEVT_LEFT_DOWN, wxPoint(30, 30));
    int x = 30;
    int step = 4;
    for (auto _ : state)
    {
        x += step;
        step = -step;
        CanvasBenchMouse(site.canvas, wxEVT_MOTION, wxPoint(x, x));
        site.canvas->Update();
    }
    CanvasBenchMouse(site.canvas, wxEVT_LEFT_UP, wxPoint(x, x));
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(CBenchBox::Draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CanvasSelectToolDragFrame)->Unit(benchmark::kMillisecond)->ArgName("pictures")->Arg(1)->Arg(0);

// The select tool's work alone for one mouse move of that drag, the repaint
// left until the end.
void BM_CanvasSelectToolStepOnly(benchmark::State& state)
{
    if (!CanvasBenchReady(state))
        return;
    CanvasBenchSite site(true);
    CBaseTool::g_toolType = 16000;
    CanvasBenchMouse(site.canvas, wxEVT_LEFT_DOWN, wxPoint(30, 30));
    int x = 30;
    int step = 4;
    for (auto _ : state)
    {
        x += step;
        step = -step;
        CanvasBenchMouse(site.canvas, wxEVT_MOTION, wxPoint(x, x));
    }
    CanvasBenchMouse(site.canvas, wxEVT_LEFT_UP, wxPoint(x, x));
    site.canvas->Update();
}
BENCHMARK(BM_CanvasSelectToolStepOnly)->Unit(benchmark::kMillisecond);

// The same frame with the whole canvas repainted, for comparison.
void BM_CanvasDragFrameWholeCanvas(benchmark::State& state)
{
    if (!CanvasBenchReady(state))
        return;
    CanvasBenchSite site;
    site.view->m_pictures.Enable(state.range(0) != 0);
    CBenchBox::Draws = 0;
    int step = 4;
    for (auto _ : state)
    {
        site.MoveSelection(step, step);
        step = -step;
        site.canvas->Refresh();
        site.canvas->Update();
    }
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(CBenchBox::Draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CanvasDragFrameWholeCanvas)->Unit(benchmark::kMillisecond)->ArgName("pictures")->Arg(1)->Arg(0);

// Where a frame's time goes: the 100 moves alone (geometry, invalidation,
// page fit), and the paint of the damaged area alone.
void BM_CanvasDragMovesOnly(benchmark::State& state)
{
    if (!CanvasBenchReady(state))
        return;
    CanvasBenchSite site;
    int step = 4;
    for (auto _ : state)
    {
        site.MoveSelection(step, step);
        step = -step;
    }
    site.canvas->Update();
}
BENCHMARK(BM_CanvasDragMovesOnly)->Unit(benchmark::kMillisecond);

void BM_CanvasPaintDamagedAreaOnly(benchmark::State& state)
{
    if (!CanvasBenchReady(state))
        return;
    CanvasBenchSite site;
    CBenchBox::Draws = 0;
    // The damaged area of one frame: the selected block and 4 pixels more.
    const wxRect damaged(6, 6, 10 * 49 + 12, 10 * 58 + 12);
    for (auto _ : state)
    {
        site.canvas->RefreshRect(damaged);
        site.canvas->Update();
    }
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(CBenchBox::Draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CanvasPaintDamagedAreaOnly)->Unit(benchmark::kMillisecond);

// The paint of one frame's damaged area into memory, without the window
// system: with the trackers of the 100 selected objects, and without.
void CanvasBenchPaintInMemory(benchmark::State& state, bool selected)
{
    if (!CanvasBenchReady(state))
        return;
    CanvasBenchSite site;
    if (!selected)
        site.view->m_selection.Clear();
    wxBitmap bitmap(1200, 900, 24);
    wxMemoryDC dc(bitmap);
    const wxRect damaged(6, 6, 10 * 49 + 12, 10 * 58 + 12);
    for (auto _ : state)
    {
        dc.SetClippingRegion(damaged);
        site.view->OnDraw(&dc);
        dc.DestroyClippingRegion();
    }
}
void BM_CanvasPaintInMemoryWithTrackers(benchmark::State& state)
{
    CanvasBenchPaintInMemory(state, true);
}
BENCHMARK(BM_CanvasPaintInMemoryWithTrackers)->Unit(benchmark::kMillisecond);
void BM_CanvasPaintInMemoryObjectsOnly(benchmark::State& state)
{
    CanvasBenchPaintInMemory(state, false);
}
BENCHMARK(BM_CanvasPaintInMemoryObjectsOnly)->Unit(benchmark::kMillisecond);
} // namespace
