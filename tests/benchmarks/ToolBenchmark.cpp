// One frame of a drag of 100 selected objects across a page of 1,000, as the
// select tool does it for a mouse move (clamp, snapping, the moves and the
// form checks of each object), with and without the repaint of the damaged
// area. Run under a display (xvfb-run).

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/BaseTool.h"
#include "editor/GuideLine.h"
#include "editor/SelectTool.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdlib>
#include <memory>

namespace
{
constexpr int ToolBenchObjects = 1000;

// Started on first use unless another benchmark has started the toolkit.
bool ToolBenchGui()
{
    static const bool started = [] {
        if (wxTheApp)
            return true;
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            return false;
        wxApp::SetInstance(new wxApp);
        int argc = 1;
        char name[] = "orvelle_benchmarks";
        char* argv[] = {name, nullptr};
        return wxEntryStart(argc, argv);
    }();
    return started;
}

class CToolBenchBox : public CZelvanObject
{
public:
    explicit CToolBenchBox(const wxRect& rect)
        : CZelvanObject(rect)
    {
    }
    void Draw(wxDC* dc) override
    {
        dc->SetPen(wxPen(wxColour(40, 40, 120)));
        dc->SetBrush(wxBrush(wxColour(200, 220, 250)));
        dc->DrawRectangle(Rect);
        dc->DrawText(Name, Rect.x + 2, Rect.y + 2);
    }
};

// A shown canvas on a 2000 by 1500 page of 1,000 objects in a grid of 40
// by 25, the 10 by 10 block at the top left selected, two ruler guides, and
// the select tool holding the selection after a press on it.
struct ToolBenchSite
{
    ToolBenchSite()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1240, 960));
        view = std::make_unique<CZelvanView>();
        canvas = new CZelvanCanvas(view.get(), frame, wxPoint(0, 0), wxSize(1200, 900), 0);
        canvas->SetScrollbars(20, 20, 100, 75);
        wxString name = "index";
        item = doc.FindPageID(doc.AddPage(name, -1));
        view->SetDocument(&doc);
        view->m_pCanvas = canvas;
        view->m_pPageItem = item;
        item->Page.AutomaticPageSize = false;
        item->Page.PageSize = wxSize(2000, 1500);
        item->Page.Guides.Add(CGuideLine(true, 700));
        item->Page.Guides.Add(CGuideLine(false, 900));
        view->SetPageSize(item->Page.PageSize, false);
        for (int i = 0; i < ToolBenchObjects; ++i)
        {
            auto* box = new CToolBenchBox(wxRect(10 + i % 40 * 49, 10 + i / 40 * 58, 44, 50));
            doc.Add(item, box);
            if (i % 40 < 10 && i / 40 < 10)
                view->m_selection.Append(box);
        }
        frame->Show();
        canvas->Refresh();
        canvas->Update();
        wxTheApp->Yield(true);
        CBaseTool::g_toolType = 16000;
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetLeftDown(true);
        CSelectTool::Get().OnLButtonDown(view.get(), press, m_point);
    }
    ~ToolBenchSite()
    {
        wxMouseEvent release(wxEVT_LEFT_UP);
        CSelectTool::Get().OnLButtonUp(view.get(), release, m_point);
        canvas->m_pView = nullptr;
        view->m_pCanvas = nullptr;
        doc.Modify(false);
        doc.GetViews().DeleteObject(view.get());
        view->SetDocument(nullptr);
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    // One mouse move of the drag, by 4 pixels down and right or back.
    void Step()
    {
        m_point += wxPoint(m_step, m_step);
        m_step = -m_step;
        wxMouseEvent move(wxEVT_MOTION);
        move.SetLeftDown(true);
        CSelectTool::Get().OnMouseMove(view.get(), move, m_point);
    }

    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
    std::unique_ptr<CZelvanView> view;
    CZelvanCanvas* canvas = nullptr;
    wxFrame* frame = nullptr;
    wxPoint m_point{30, 30};
    int m_step = 4;
};

bool ToolBenchReady(benchmark::State& state)
{
    if (ToolBenchGui())
        return true;
    state.SkipWithError("needs a display (run under xvfb-run)");
    return false;
}

// The select tool's work for one mouse move of the drag.
void BM_ToolDragStep(benchmark::State& state)
{
    if (!ToolBenchReady(state))
        return;
    ToolBenchSite site;
    for (auto _ : state)
        site.Step();
    site.canvas->Update();
}
BENCHMARK(BM_ToolDragStep)->Unit(benchmark::kMillisecond);

// The whole frame: the step, then the repaint of the damaged area.
void BM_ToolDragFrame(benchmark::State& state)
{
    if (!ToolBenchReady(state))
        return;
    ToolBenchSite site;
    for (auto _ : state)
    {
        site.Step();
        site.canvas->Update();
    }
}
BENCHMARK(BM_ToolDragFrame)->Unit(benchmark::kMillisecond);
} // namespace
