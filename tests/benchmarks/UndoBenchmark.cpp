// Undo of a one-object move on a page of 1,000 objects (600 texts made as
// the program makes them, 400 shapes), shown on a 1200 by 900 canvas: the
// canvas's undo and the repaint that follows it, beside reading the page
// whole from the same snapshot and the same repaint (the peer). Each
// iteration moves one object, takes the step and paints, untimed, then
// undoes it timed; ours and the peer alternate, the order swapped every
// other iteration. Reports the median and 90th percentile of each, the
// median of the part before the repaint, their processor times, the objects
// each read anew and the load. Run under a display (xvfb-run).
//
// The same undo in the main window (BM_UndoInTheMainWindow): the undo
// command sent to the frame with an object selected, then the idle pass that
// brings the toolbar, the menus and the inspector up to date, and the
// repaint: the whole frame a user waits for, in processor time of the
// process. The peer reads the page whole from the snapshot in the same
// window and has the same idle pass and repaint. The first undo of the
// process is reported beside the medians.
//
// A pointer move and a click over the same page in the main window
// (BM_PointerOnALargePage): the pointer moved by the display server (as a
// user's hand moves it) and the process's processor time counted until a
// second and a half later, the time in which anything the move set going
// (scroll bars fading in and out) has ended; the canvas's paints counted.
// The peer is a plain toolkit window of the same size painting the same
// boxes, its scroll bars beside its content as the canvas has them, under
// the same moves and clicks; the two alternate.
//
// A nudge with an arrow key in the main window (BM_NudgeInTheMainWindow):
// one object of the page selected, the key sent to the canvas, then the
// toolkit's own loop for 0.6 s (the inspector's rows follow the object a
// quarter of a second later): processor time of the process. The peer is
// the plain window moving one of its boxes a pixel and repainting where it
// was and is, with the same wait; the two alternate, each window raised
// before its turn. The inspector's part alone (its rows set to a position a
// pixel away, with the grid's paint) and the paints of the canvas, the grid
// and the plain window are reported beside them.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "dialogs/CommandIds.h"
#include "foundation/wxSerialize.h"
#include "mainframe/MainFrame.h"
#include "document/PointProperty.h"
#include "objects/graphics/WebShape.h"
#include "objects/text/WebText.h"
#include "platform/ClassicScrollBars.h"

#include <benchmark/benchmark.h>

#include "BenchmarkCanvasSite.h"
#include "BenchmarkFigures.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/mstream.h>
#include <wx/propgrid/manager.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int UndoBenchTexts = 600;
constexpr int UndoBenchShapes = 400;
constexpr int UndoBenchColumns = 25;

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
    if (!BenchmarkHasDisplay(state))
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

// A home folder of its own for the main window's settings, removed after.
struct UndoBenchHome
{
    UndoBenchHome()
    {
        std::string pattern = (wxFileName::GetTempDir() + "/orvelle-undo-bench-XXXXXX").ToStdString();
        path = mkdtemp(pattern.data());
        hadHome = wxGetEnv("HOME", &oldHome);
        wxSetEnv("HOME", path);
    }
    ~UndoBenchHome()
    {
        if (hadHome)
            wxSetEnv("HOME", oldHome);
        else
            wxUnsetEnv("HOME");
        wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    }
    wxString path, oldHome;
    bool hadHome = false;
};

// The main window showing the same page of 1,000 objects on its canvas.
struct UndoBenchMainSite
{
    UndoBenchMainSite()
    {
        frame = new CMainFrame(&manager, nullptr, wxID_ANY, "Orvelle", wxPoint(0, 0), wxSize(1600, 1100),
                               wxDEFAULT_FRAME_STYLE);
        canvas = frame->m_pCanvas;
        view = new CZelvanView;
        wxString name = "index";
        item = doc.FindPageID(doc.AddPage(name, -1));
        item->Page.AutomaticPageSize = false;
        item->Page.PageSize = wxSize(2000, 1500);
        view->SetDocument(&doc);
        view->m_pFrame = frame;
        view->m_pCanvas = canvas;
        view->m_pPageItem = item;
        canvas->m_pView = view;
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
        Settle();
        item->Page.UndoList.clear();
        item->Page.CheckPoint();
        doc.Modify(false);
    }
    ~UndoBenchMainSite()
    {
        view->m_selection.Clear();
        canvas->m_pView = nullptr;
        doc.Modify(false);
        doc.GetViews().DeleteObject(view);
        view->SetDocument(nullptr);
        delete view;
        frame->Close(true);
        for (int i = 0; i < 10; ++i)
            wxTheApp->ProcessIdle();
    }
    // What follows a command before the window falls quiet: the pending
    // events, the idle pass (toolbar, menus, inspector) and the repaint;
    // the processor time of each part goes to parts when given.
    void Settle(std::vector<double>* parts = nullptr)
    {
        double at = BenchmarkProcessMs();
        const auto part = [&](int index) {
            const double now = BenchmarkProcessMs();
            if (parts)
                parts[index].push_back(now - at);
            at = now;
        };
        wxTheApp->Yield(true);
        part(0);
        wxTheApp->ProcessIdle();
        part(1);
        canvas->Update();
        wxTheApp->Yield(true);
        part(2);
    }

    UndoBenchHome home;
    wxDocManager manager;
    CMainFrame* frame = nullptr;
    CZelvanCanvas* canvas = nullptr;
    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
    CZelvanView* view = nullptr;
};

void BM_UndoInTheMainWindow(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state))
        return;
    UndoBenchMainSite site;
    CZelvanPage& page = site.item->Page;
    const int count = static_cast<int>(page.Objects.size());
    std::vector<double> oursMs, peerMs, oursCpu, peerCpu, oursCommand, oursRead;
    // Of ours: the pending events, the idle pass, the repaint.
    std::vector<double> oursParts[3];
    const double loadBefore = BenchmarkLoadAverage();
    bool oursFirst = true;
    int turnNumber = 0;
    for (auto _ : state)
    {
        for (int turn = 0; turn < 2; ++turn)
        {
            const bool isOurs = (turn == 0) == oursFirst;
            // Untimed: one object selected and moved as a drag ends, the step
            // taken, the window brought up to date.
            CZelvanObject* moved = page.Objects[static_cast<size_t>((turnNumber++ * 37) % count)];
            const wxRect before = moved->Rect;
            const wxString name = moved->Name;
            site.view->Select(moved, false);
            wxRect rect = before;
            rect.Offset(4, 4);
            moved->MoveTo(rect, site.view);
            page.CheckPoint();
            site.doc.SetModified(site.item);
            site.Settle();
            if (page.UndoList.size() < 2)
            {
                state.SkipWithError("no step to undo");
                return;
            }

            const double cpu = BenchmarkProcessMs();
            const auto start = std::chrono::steady_clock::now();
            if (isOurs)
            {
                wxCommandEvent command(wxEVT_MENU, ID_EDIT_UNDO);
                command.SetEventObject(site.frame);
                site.frame->ProcessWindowEvent(command);
            }
            else
            {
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
            if (isOurs)
            {
                oursCommand.push_back(BenchmarkProcessMs() - cpu);
                oursRead.push_back(page.GetObjectsReadAnew());
            }
            site.Settle(isOurs ? oursParts : nullptr);
            const double ms = BenchmarkMs(start);
            (isOurs ? oursCpu : peerCpu).push_back(BenchmarkProcessMs() - cpu);
            (isOurs ? oursMs : peerMs).push_back(ms);
            if (isOurs)
                state.SetIterationTime(ms / 1000);
            else if (!page.Undo())
            {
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
    state.counters["ours_cpu_ms"] = BenchmarkMedian(oursCpu);
    state.counters["ours_cpu_p90_ms"] = UndoBenchP90(oursCpu);
    state.counters["peer_cpu_ms"] = BenchmarkMedian(peerCpu);
    // Ours goes first: the first undo of the process.
    state.counters["ours_first_cpu_ms"] = oursCpu.empty() ? 0 : oursCpu.front();
    state.counters["peer_first_cpu_ms"] = peerCpu.empty() ? 0 : peerCpu.front();
    state.counters["ours_command_cpu_ms"] = BenchmarkMedian(oursCommand);
    state.counters["ours_read_anew"] = BenchmarkMedian(oursRead);
    state.counters["ours_events_cpu_ms"] = BenchmarkMedian(oursParts[0]);
    state.counters["ours_idle_cpu_ms"] = BenchmarkMedian(oursParts[1]);
    state.counters["ours_paint_cpu_ms"] = BenchmarkMedian(oursParts[2]);
    const double peerCpuMedian = BenchmarkMedian(peerCpu);
    state.counters["cpu_ratio"] = peerCpuMedian > 0 ? BenchmarkMedian(oursCpu) / peerCpuMedian : 0;
    state.counters["objects"] = count;
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = BenchmarkLoadAverage();
}
BENCHMARK(BM_UndoInTheMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// The act, then the toolkit's own event loop run for a second and a half,
// as the program's runs: processor time of the process in that time, in
// milliseconds.
double UndoBenchQuietFor(const std::function<void()>& act, int milliseconds = 1500)
{
    const double cpu = BenchmarkProcessMs();
    act();
    wxGUIEventLoop loop;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
    timer.StartOnce(milliseconds);
    loop.Run();
    return BenchmarkProcessMs() - cpu;
}

// The peer: a plain scrolled window painting the page's boxes, each a
// rectangle with a line of text. A click selects the box under it as the
// canvas does: the old and the new selection's areas repainted, the
// selected box with its eight handles, and only the boxes in the damaged
// area drawn.
class UndoBenchPlainWindow : public wxScrolledWindow
{
public:
    explicit UndoBenchPlainWindow(wxWindow* parent, int count)
        : wxScrolledWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(1200, 900))
        , m_count(count)
    {
        SetScrollbars(20, 20, 100, 75);
        // Scroll bars beside the content, as the canvas has them: no
        // overlay bars fading in and out under the pointer.
        classicScrollBars = CClassicScrollBars::Apply(this);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            DoPrepareDC(dc);
            ++paints;
            const wxRegion& damaged = GetUpdateRegion();
            const wxPoint origin = CalcUnscrolledPosition(wxPoint(0, 0));
            dc.SetPen(*wxBLACK_PEN);
            for (int i = 0; i < m_count; ++i)
            {
                const wxRect rect = BoxRect(i);
                if (damaged.Contains(Shown(SelectedArea(rect), origin)) == wxOutRegion)
                    continue;
                ++boxesDrawn;
                dc.SetBrush(*wxWHITE_BRUSH);
                dc.DrawRectangle(rect);
                dc.DrawText(UndoBenchText(i).Left(12), rect.x + 2, rect.y + 2);
                if (i != selected)
                    continue;
                dc.SetBrush(*wxBLACK_BRUSH);
                for (const wxPoint& handle : Handles(rect))
                    dc.DrawRectangle(handle.x - 3, handle.y - 3, 7, 7);
            }
        });
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            ++clicks;
            const wxPoint at = CalcUnscrolledPosition(event.GetPosition());
            int hit = -1;
            for (int i = 0; i < m_count && hit < 0; ++i)
                if (BoxRect(i).Contains(at))
                    hit = i;
            if (hit != selected)
            {
                const wxPoint origin = CalcUnscrolledPosition(wxPoint(0, 0));
                if (selected >= 0)
                    RefreshRect(Shown(SelectedArea(BoxRect(selected)), origin), false);
                selected = hit;
                if (selected >= 0)
                    RefreshRect(Shown(SelectedArea(BoxRect(selected)), origin), false);
            }
            event.Skip();
        });
    }
    // The eight handles' middles around a box.
    static std::vector<wxPoint> Handles(const wxRect& r)
    {
        const int midX = r.x + r.width / 2, midY = r.y + r.height / 2, right = r.GetRight(), bottom = r.GetBottom();
        return {{r.x, r.y},  {midX, r.y},   {right, r.y},   {r.x, midY},
                {right, midY}, {r.x, bottom}, {midX, bottom}, {right, bottom}};
    }
    // A box with its handles around it.
    static wxRect SelectedArea(const wxRect& rect) { return wxRect(rect).Inflate(4); }
    // A rect of the page where the window shows it, scrolled to origin.
    static wxRect Shown(const wxRect& rect, const wxPoint& origin)
    {
        return wxRect(rect.x - origin.x, rect.y - origin.y, rect.width, rect.height);
    }
    // Where box i is painted; the first box is moved by shift pixels.
    wxRect BoxRect(int i) const
    {
        return wxRect(10 + i % UndoBenchColumns * 79 + (i == 0 ? shift : 0), 10 + i / UndoBenchColumns * 37, 74, 33);
    }
    int paints = 0;
    int clicks = 0;
    int shift = 0;
    int selected = -1;
    int boxesDrawn = 0;
    bool classicScrollBars = false;

private:
    int m_count;
};

void BM_PointerOnALargePage(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state))
        return;
    const bool click = state.range(0) != 0;
    UndoBenchMainSite site;
    auto* plainFrame = new wxFrame(nullptr, wxID_ANY, "plain", wxPoint(0, 0), wxSize(1240, 960));
    auto* plain = new UndoBenchPlainWindow(plainFrame, UndoBenchTexts + UndoBenchShapes);
    int canvasPaints = 0;
    site.canvas->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++canvasPaints;
        event.Skip();
    });
    int canvasClicks = 0;
    site.canvas->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
        ++canvasClicks;
        event.Skip();
    });
    plainFrame->Show();
    UndoBenchQuietFor([] {});
    // The objects whose middle both windows show: a point past either
    // window's edge would land on whatever lies there.
    std::vector<wxPoint> targets;
    const wxRect canvasArea = wxRect(site.canvas->GetClientSize()).Deflate(20);
    const wxRect plainArea = wxRect(plain->GetClientSize()).Deflate(20);
    for (int i = 0; i < UndoBenchTexts + UndoBenchShapes; ++i)
    {
        const wxPoint at(10 + i % UndoBenchColumns * 79 + 30, 10 + i / UndoBenchColumns * 37 + 15);
        if (canvasArea.Contains(at) && plainArea.Contains(at))
            targets.push_back(at);
    }
    if (targets.size() < 50)
    {
        state.SkipWithError("the windows show too few objects to click");
        plainFrame->Destroy();
        return;
    }
    wxUIActionSimulator pointer;
    std::vector<double> oursCpu, peerCpu, oursPaints, peerPaints;
    int selected = 0, peerSelected = 0, astray = 0;
    const double loadBefore = BenchmarkLoadAverage();
    int turnNumber = 0;
    for (auto _ : state)
    {
        for (int turn = 0; turn < 2; ++turn)
        {
            const bool isOurs = (turn == 0) == (turnNumber / 2 % 2 == 0);
            wxWindow* window = isOurs ? static_cast<wxWindow*>(site.canvas) : plain;
            wxFrame* shown = isOurs ? static_cast<wxFrame*>(site.frame) : plainFrame;
            shown->Raise();
            shown->Show();
            UndoBenchQuietFor([] {});
            // Over an object of the page: a different one each time.
            const wxPoint at = targets[(turnNumber++ * 7) % targets.size()];
            pointer.MouseMove(window->ClientToScreen(at + wxPoint(-20, -9)));
            UndoBenchQuietFor([] {});
            const int paintsBefore = isOurs ? canvasPaints : plain->paints;
            const int canvasClicksBefore = canvasClicks, plainClicksBefore = plain->clicks;
            const double cpu = UndoBenchQuietFor([&] {
                pointer.MouseMove(window->ClientToScreen(at));
                if (click)
                    pointer.MouseClick();
            });
            (isOurs ? oursCpu : peerCpu).push_back(cpu);
            // The click reached the window of its turn and no other.
            if (click && (canvasClicks - canvasClicksBefore != (isOurs ? 1 : 0) ||
                          plain->clicks - plainClicksBefore != (isOurs ? 0 : 1)))
                ++astray;
            (isOurs ? oursPaints : peerPaints).push_back((isOurs ? canvasPaints : plain->paints) - paintsBefore);
            if (isOurs)
            {
                state.SetIterationTime(cpu / 1000);
                if (click && site.view->m_selection.GetCount() == 1)
                    ++selected;
            }
            else if (click && plain->selected >= 0 && plain->BoxRect(plain->selected).Contains(at))
                ++peerSelected;
        }
    }
    if (!plain->classicScrollBars)
        state.SkipWithError("the plain window's scroll bars could not be set beside its content");
    if (click && (selected == 0 || plain->clicks == 0))
        state.SkipWithError("the clicks reached neither the canvas's selection nor the plain window");
    if (click && peerSelected != plain->clicks)
        state.SkipWithError("a click on the plain window did not select the box under it");
    if (astray > 0)
        state.SkipWithError("a click landed outside the window of its turn");
    state.counters["ours_cpu_ms"] = BenchmarkMedian(oursCpu);
    state.counters["ours_first_cpu_ms"] = oursCpu.empty() ? 0 : oursCpu.front();
    state.counters["peer_cpu_ms"] = BenchmarkMedian(peerCpu);
    const double peer = BenchmarkMedian(peerCpu);
    state.counters["cpu_ratio"] = peer > 0 ? BenchmarkMedian(oursCpu) / peer : 0;
    state.counters["ours_paints"] = BenchmarkMedian(oursPaints);
    state.counters["peer_paints"] = BenchmarkMedian(peerPaints);
    state.counters["selected"] = selected;
    state.counters["peer_selected"] = peerSelected;
    state.counters["targets"] = static_cast<double>(targets.size());
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = BenchmarkLoadAverage();
    plainFrame->Destroy();
}
BENCHMARK(BM_PointerOnALargePage)->Unit(benchmark::kMillisecond)->UseManualTime()->ArgName("click")->Arg(0)->Arg(1)->Iterations(8);

// The inspector's Position row as a point; (-1, -1) when there is none.
wxPoint UndoBenchPositionRow(CMainFrame& frame)
{
    wxPropertyGridPage* page = frame.GetPropertyPage();
    wxPGProperty* general = page ? page->GetPropertyByName(_("General")) : nullptr;
    wxPGProperty* row = general ? general->GetPropertyByName(_("Position")) : nullptr;
    if (!row)
        return wxPoint(-1, -1);
    wxPoint point;
    point << row->GetValue();
    return point;
}

void BM_NudgeInTheMainWindow(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state))
        return;
    constexpr int WaitMs = 600;
    UndoBenchMainSite site;
    auto* plainFrame = new wxFrame(nullptr, wxID_ANY, "plain", wxPoint(0, 0), wxSize(1240, 960));
    auto* plain = new UndoBenchPlainWindow(plainFrame, UndoBenchTexts + UndoBenchShapes);
    plainFrame->Show();
    CZelvanPage& page = site.item->Page;
    CZelvanObject* nudged = page.Objects[300];
    site.view->Select(nudged, false);
    site.Settle();
    site.frame->Raise();
    UndoBenchQuietFor([] {}, WaitMs);
    if (UndoBenchPositionRow(*site.frame) != nudged->Rect.GetPosition())
    {
        state.SkipWithError("the inspector does not show the selected object");
        plainFrame->Destroy();
        return;
    }
    int canvasPaints = 0, gridPaints = 0;
    site.canvas->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++canvasPaints;
        event.Skip();
    });
    site.frame->m_pPropertyGrid->GetGrid()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++gridPaints;
        event.Skip();
    });
    std::vector<double> oursCpu, peerCpu, oursKey, oursSync, oursPaints, oursGridPaints, peerPaints;
    const double loadBefore = BenchmarkLoadAverage();
    int turnNumber = 0;
    for (auto _ : state)
    {
        for (int turn = 0; turn < 2; ++turn)
        {
            const bool isOurs = (turn == 0) == (turnNumber / 2 % 2 == 0);
            // Right and left in turn: the object stays where it was.
            const bool right = turnNumber++ / 2 % 2 == 0;
            // The window whose turn it is on top, as a user sees it.
            wxFrame* shown = isOurs ? static_cast<wxFrame*>(site.frame) : plainFrame;
            shown->Raise();
            UndoBenchQuietFor([] {}, WaitMs);
            const wxPoint before = nudged->Rect.GetPosition();
            const int paintsBefore = isOurs ? canvasPaints : plain->paints;
            const int gridPaintsBefore = gridPaints;
            double key = 0;
            const double cpu = UndoBenchQuietFor(
                [&] {
                    const double at = BenchmarkProcessMs();
                    if (isOurs)
                    {
                        wxKeyEvent press(wxEVT_KEY_DOWN);
                        press.m_keyCode = right ? WXK_RIGHT : WXK_LEFT;
                        press.SetEventObject(site.canvas);
                        site.canvas->ProcessWindowEvent(press);
                    }
                    else
                    {
                        // The first box a pixel over: where it was and is.
                        const wxRect was = plain->BoxRect(0);
                        plain->shift += right ? 1 : -1;
                        plain->RefreshRect(was.Union(plain->BoxRect(0)));
                    }
                    key = BenchmarkProcessMs() - at;
                },
                WaitMs);
            (isOurs ? oursCpu : peerCpu).push_back(cpu);
            (isOurs ? oursPaints : peerPaints).push_back((isOurs ? canvasPaints : plain->paints) - paintsBefore);
            if (!isOurs)
                continue;
            oursGridPaints.push_back(gridPaints - gridPaintsBefore);
            oursKey.push_back(key);
            state.SetIterationTime(cpu / 1000);
            const wxPoint after = before + wxPoint(right ? 1 : -1, 0);
            if (nudged->Rect.GetPosition() != after || UndoBenchPositionRow(*site.frame) != after)
            {
                state.SkipWithError("the object or its Position row did not follow the key");
                plainFrame->Destroy();
                return;
            }
            // The inspector's part alone: the rows brought to a position a
            // pixel away and back, each with the grid's paint.
            for (int step : {1, -1})
            {
                const double at = BenchmarkThreadMs();
                nudged->Rect.x += step;
                site.frame->SynchronizeObjectSize(nudged);
                site.frame->m_pPropertyGrid->Update();
                wxTheApp->Yield(true);
                oursSync.push_back(BenchmarkThreadMs() - at);
            }
        }
    }
    state.counters["ours_cpu_ms"] = BenchmarkMedian(oursCpu);
    state.counters["ours_first_cpu_ms"] = oursCpu.empty() ? 0 : oursCpu.front();
    state.counters["ours_key_cpu_ms"] = BenchmarkMedian(oursKey);
    state.counters["ours_sync_cpu_ms"] = BenchmarkMedian(oursSync);
    state.counters["peer_cpu_ms"] = BenchmarkMedian(peerCpu);
    state.counters["peer_first_cpu_ms"] = peerCpu.empty() ? 0 : peerCpu.front();
    const double peer = BenchmarkMedian(peerCpu);
    state.counters["cpu_ratio"] = peer > 0 ? BenchmarkMedian(oursCpu) / peer : 0;
    state.counters["ours_paints"] = BenchmarkMedian(oursPaints);
    state.counters["ours_grid_paints"] = BenchmarkMedian(oursGridPaints);
    state.counters["peer_paints"] = BenchmarkMedian(peerPaints);
    if (BenchmarkMedian(peerPaints) < 1)
        state.SkipWithError("the plain window did not repaint its moved box");
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = BenchmarkLoadAverage();
    plainFrame->Destroy();
}
BENCHMARK(BM_NudgeInTheMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);
} // namespace
