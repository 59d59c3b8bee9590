// Undo of a one-object move on a page of 1,000 objects (600 texts made as
// the program makes them, 400 shapes), shown on a 1200 by 900 canvas: the
// canvas's undo and the repaint that follows it, beside reading the page
// whole from the same snapshot and the same repaint (the peer). Each
// iteration moves one object, takes the step and paints, untimed, then
// undoes it timed; ours and the peer alternate, the order swapped every
// other iteration. Reports the median and 90th percentile of each, the
// median of the part before the repaint, their processor times, the objects
// each read anew and the load. Run under a display (xvfb-run).

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "foundation/wxSerialize.h"
#include "objects/graphics/WebShape.h"
#include "objects/text/WebText.h"

#include <benchmark/benchmark.h>

#include "BenchmarkCanvasSite.h"
#include "BenchmarkFigures.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/mstream.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int UndoBenchTexts = 600;
constexpr int UndoBenchShapes = 400;
constexpr int UndoBenchColumns = 25;

bool UndoBenchReady(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (wxTheApp && display && *display)
        return true;
    state.SkipWithError("needs a display (run under xvfb-run)");
    return false;
}

// A short text of its own for each text object.
wxString UndoBenchText(int index)
{
    static const char* const words[] = {"garden", "morning", "reads", "quiet", "harbour", "letters",
                                        "window", "bright", "river", "stone", "orders", "summer"};
    unsigned state = static_cast<unsigned>(index) * 104729u + 1u;
    wxString text;
    while (text.length() < 40)
    {
        state = state * 1103515245u + 12345u;
        if (!text.empty())
            text += ' ';
        text += words[(state >> 16) % 12];
    }
    return text;
}

// The frame, canvas and page; the objects in a grid of 25 columns, texts
// and shapes mixed.
struct UndoBenchSite : BenchmarkCanvasSite
{
    UndoBenchSite()
        : BenchmarkCanvasSite(wxSize(2000, 1500), wxSize(100, 75))
    {
        view->SetPageSize(item->Page.PageSize, false);
        for (int i = 0; i < UndoBenchTexts + UndoBenchShapes; ++i)
        {
            const wxRect rect(10 + i % UndoBenchColumns * 79, 10 + i / UndoBenchColumns * 37, 74, 33);
            if (i % 5 < 3)
            {
                auto* text = new CWebText(rect);
                doc.Add(item, text);
                text->SetInitialText(UndoBenchText(i), &doc, item);
            }
            else
                doc.Add(item, new CWebShape(rect));
        }
        frame->Show();
        Paint();
        item->Page.UndoList.clear();
        item->Page.CheckPoint();
        doc.Modify(false);
    }
    void Paint()
    {
        canvas->Refresh();
        canvas->Update();
        wxTheApp->Yield(true);
    }
    CZelvanPage& Page() { return item->Page; }

};

double UndoBenchP90(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = static_cast<size_t>(std::ceil(0.9 * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

void BM_UndoOfOneObjectMoveOnALargePage(benchmark::State& state)
{
    if (!UndoBenchReady(state))
        return;
    UndoBenchSite site;
    CZelvanPage& page = site.Page();
    const int count = static_cast<int>(page.Objects.size());
    std::vector<double> oursMs, peerMs, oursCpu, peerCpu;
    std::vector<double> oursRead, peerRead;
    // The part before the repaint.
    std::vector<double> oursUndoMs, peerUndoMs;
    const double loadBefore = BenchmarkLoadAverage();
    bool oursFirst = true;
    int turnNumber = 0;
    for (auto _ : state)
    {
        for (int turn = 0; turn < 2; ++turn)
        {
            const bool isOurs = (turn == 0) == oursFirst;
            // Untimed: one object moved as a drag ends, the step taken, the
            // page painted.
            CZelvanObject* moved = page.Objects[static_cast<size_t>((turnNumber++ * 37) % count)];
            const wxRect before = moved->Rect;
            const wxString name = moved->Name;
            wxRect rect = before;
            rect.Offset(4, 4);
            moved->MoveTo(rect, site.view.get());
            page.CheckPoint();
            site.Paint();
            if (page.UndoList.size() < 2)
            {
                state.SkipWithError("no step to undo");
                return;
            }

            const double cpu = BenchmarkProcessMs();
            const auto start = std::chrono::steady_clock::now();
            if (isOurs)
            {
                wxCommandEvent command;
                site.canvas->OnUndo(command);
            }
            else
            {
                // The whole page read from the snapshot before the step, and
                // the windows brought up to it as the undo does.
                site.view->m_selection.Clear();
                const std::string bytes = page.UndoList[1]->Bytes();
                wxMemoryInputStream input(bytes.data(), bytes.size());
                wxSerialize archive(input, 0, wxEmptyString);
                archive.Document = &site.doc;
                if (!page.Serialize(archive))
                {
                    state.SkipWithError("peer: the snapshot was not read");
                    return;
                }
                site.view->CheckObjectOverlaps();
                site.view->OnUpdate(nullptr, nullptr);
            }
            (isOurs ? oursUndoMs : peerUndoMs).push_back(BenchmarkMs(start));
            site.canvas->Update();
            const double ms = BenchmarkMs(start);
            (isOurs ? oursCpu : peerCpu).push_back(BenchmarkProcessMs() - cpu);
            (isOurs ? oursMs : peerMs).push_back(ms);
            (isOurs ? oursRead : peerRead).push_back(page.GetObjectsReadAnew());
            if (isOurs)
                state.SetIterationTime(ms / 1000);
            else if (!page.Undo())
            {
                // The history follows the page the peer read.
                state.SkipWithError("peer: the history could not follow");
                return;
            }
            const auto back = std::find_if(page.Objects.begin(), page.Objects.end(),
                                           [&](CZelvanObject* object) { return object->Name == name; });
            if (page.Objects.size() != static_cast<size_t>(count) || back == page.Objects.end()
                || (*back)->Rect != before)
            {
                state.SkipWithError("the step was not undone");
                return;
            }
        }
        oursFirst = !oursFirst;
    }
    state.counters["ours_median_ms"] = BenchmarkMedian(oursMs);
    state.counters["ours_p90_ms"] = UndoBenchP90(oursMs);
    state.counters["peer_median_ms"] = BenchmarkMedian(peerMs);
    state.counters["peer_p90_ms"] = UndoBenchP90(peerMs);
    state.counters["ours_before_paint_ms"] = BenchmarkMedian(oursUndoMs);
    state.counters["peer_before_paint_ms"] = BenchmarkMedian(peerUndoMs);
    state.counters["ours_cpu_ms"] = BenchmarkMedian(oursCpu);
    state.counters["peer_cpu_ms"] = BenchmarkMedian(peerCpu);
    state.counters["ours_read_anew"] = BenchmarkMedian(oursRead);
    state.counters["peer_read_anew"] = BenchmarkMedian(peerRead);
    state.counters["objects"] = count;
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = BenchmarkLoadAverage();
}
BENCHMARK(BM_UndoOfOneObjectMoveOnALargePage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
} // namespace
