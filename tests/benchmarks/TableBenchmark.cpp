// Tables on the canvas: drawing a table of 20 columns by 50 rows with text
// in every cell, one frame of dragging it larger (the whole-table resize
// measures every cell's text, then the table is drawn), beside drawing as
// many text objects. Each iteration draws ours and the peer in turn (the
// order swapped every other iteration), the same boxes and labels drawn
// plainly (one font, a rectangle and a DrawText per box), so that both see
// the same load; the counters are the medians of
// wall time, their ratio, the medians of the thread's processor time (on a
// busy machine the wall time is mostly waiting) and the one-minute load. The picture is checked
// after the run: every box shows dark text pixels. Run under a display:
//   taskset -c 0,1 xvfb-run -a tests/orvelle_benchmarks --benchmark_filter='Table|TextObjects'

#include "BenchmarkCanvasSite.h"
#include "BenchmarkFigures.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/BaseTool.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"
#include "objects/text/WebText.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int TableBenchColumns = 20;
constexpr int TableBenchRows = 50;

// The processor times of the calls timed, the latest last.
std::vector<double> tableBenchOursCpu, tableBenchPeerCpu;

bool TableBenchReady(benchmark::State& state)
{
    tableBenchOursCpu.clear();
    tableBenchPeerCpu.clear();
    const char* display = std::getenv("DISPLAY");
    if (wxTheApp && display && *display)
        return true;
    state.SkipWithError("needs a display (run under xvfb-run)");
    return false;
}

wxRichTextAttr TableBenchStyle()
{
    wxRichTextAttr style;
    style.SetFontFaceName("Arial");
    style.SetFontSize(10);
    style.SetTextColour(*wxBLACK);
    return style;
}

// Times one call in milliseconds of wall time; its processor time goes to
// cpu.
template <typename Work>
double TableBenchTime(Work work, std::vector<double>& cpu)
{
    const double before = BenchmarkThreadMs();
    const auto start = std::chrono::steady_clock::now();
    work();
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cpu.push_back(BenchmarkThreadMs() - before);
    return wall;
}

// Times ours and the peer's work of one iteration, the order swapped every
// other iteration so that neither side always draws right after the other;
// the wall times go to ours and peer, and ours to the iteration's time.
template <typename Ours, typename Peer>
void TableBenchInTurn(benchmark::State& state, size_t iteration, std::vector<double>& ours, Ours oursWork,
                      std::vector<double>& peer, Peer peerWork)
{
    auto runOurs = [&] {
        ours.push_back(TableBenchTime(oursWork, tableBenchOursCpu));
        state.SetIterationTime(ours.back() / 1000);
    };
    auto runPeer = [&] { peer.push_back(TableBenchTime(peerWork, tableBenchPeerCpu)); };
    if (iteration % 2 == 0)
    {
        runOurs();
        runPeer();
    }
    else
    {
        runPeer();
        runOurs();
    }
}

// The first box in which the picture shows no dark pixel (a glyph's
// stroke), or an empty string when every box shows text. Boxes that are
// not wholly in the picture (a dragged table grows past it), or have no
// room for a line (the table's last
// rows can lie past its rectangle), are not looked at; fewer than half
// looked at is an error as well.
std::string TableBenchBoxWithoutText(const wxBitmap& bitmap, const std::vector<wxRect>& boxes)
{
    const wxImage image = bitmap.ConvertToImage();
    const wxRect picture(0, 0, image.GetWidth(), image.GetHeight());
    size_t looked = 0;
    for (const wxRect& box : boxes)
    {
        if (box.width < 20 || box.height < 12 || !picture.Contains(box))
            continue;
        ++looked;
        const wxRect inside = box;
        bool dark = false;
        for (int y = inside.y; y < inside.GetBottom() && !dark; ++y)
            for (int x = inside.x; x < inside.GetRight() && !dark; ++x)
                dark = image.GetRed(x, y) < 90 && image.GetGreen(x, y) < 90 && image.GetBlue(x, y) < 90;
        if (!dark)
            return "no text drawn in the box at " + std::to_string(box.x) + "," + std::to_string(box.y);
    }
    if (looked < boxes.size() / 2)
        return "only " + std::to_string(looked) + " of " + std::to_string(boxes.size()) + " boxes in the picture";
    return std::string();
}

// A page shown by a view on a canvas, holding either one table of 20
// columns by 50 rows (or as many as given) or 1,000 text objects of the same
// size and text as its cells.
struct TableBenchSite : BenchmarkCanvasSite
{
    explicit TableBenchSite(bool table, int rows = TableBenchRows, const wxSize& size = wxSize(1600, 1300))
        : BenchmarkCanvasSite(wxSize(2200, 1800))
        , rows(rows)
    {
        view->SetPageSize(item->Page.PageSize, false);
        if (table)
        {
            this->table = new CWebTable(wxRect(wxPoint(10, 10), size));
            doc.Add(item, this->table);
            this->table->m_columns = TableBenchColumns;
            this->table->m_rows = rows;
            this->table->AllocateTable();
            this->table->ResizeTable();
            this->table->View = view.get();
            for (int c = 0; c < TableBenchColumns; ++c)
                for (int r = 0; r < rows; ++r)
                {
                    CWebTableCell* cell = this->table->GetCell(c, r);
                    cell->Buffer().SetBasicStyle(TableBenchStyle());
                    cell->Buffer().AddParagraph(wxString::Format("Cell %d of row %d", c + 1, r + 1));
                }
            view->m_selection.Append(this->table);
        }
        else
        {
            for (int i = 0; i < TableBenchColumns * TableBenchRows; ++i)
            {
                const int c = i % TableBenchColumns;
                const int r = i / TableBenchColumns;
                auto* text = new CWebText(wxRect(10 + c * 80, 10 + r * 26, 77, 23));
                doc.Add(item, text);
                text->Buffer().Clear();
                text->Buffer().SetBasicStyle(TableBenchStyle());
                text->Buffer().AddParagraph(wxString::Format("Cell %d of row %d", c + 1, r + 1));
                text->View = view.get();
            }
        }
    }
    void DrawAll(wxDC& dc)
    {
        for (CZelvanObject* object : item->Page.Objects)
            object->Draw(&dc);
    }
    // The boxes the text lies in: the cells, or the text objects.
    std::vector<wxRect> Boxes() const
    {
        std::vector<wxRect> boxes;
        if (table)
        {
            for (int c = 0; c < TableBenchColumns; ++c)
                for (int r = 0; r < rows; ++r)
                    boxes.push_back(table->GetCell(c, r)->Rect);
        }
        else
            for (CZelvanObject* object : item->Page.Objects)
                boxes.push_back(object->Rect);
        return boxes;
    }
    // The peer: the same boxes and labels drawn plainly. For the table its
    // grid is shared out evenly over the rectangle, as a drag frame needs,
    // each cell outlined as the table outlines it: one solid pixel in the
    // cells' border colour.
    void DrawPlainly(wxDC& dc, const wxRect& area, std::vector<wxRect>* drawn = nullptr)
    {
        static const wxFont font(wxFontInfo(10).FaceName("Arial"));
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        dc.SetBackgroundMode(wxTRANSPARENT);
        if (table)
        {
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(area);
            dc.SetPen(wxPen(wxColour(192, 192, 192), 1, wxPENSTYLE_SOLID));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            const int w = area.width / TableBenchColumns, h = area.height / rows;
            for (int c = 0; c < TableBenchColumns; ++c)
                for (int r = 0; r < rows; ++r)
                {
                    const wxRect box(area.x + c * w, area.y + r * h, w - 2, h - 2);
                    if (drawn)
                        drawn->push_back(box);
                    dc.DrawRectangle(box);
                    dc.DrawText(wxString::Format("Cell %d of row %d", c + 1, r + 1), box.x + 2, box.y + 2);
                }
            return;
        }
        int i = 0;
        for (CZelvanObject* object : item->Page.Objects)
        {
            if (drawn)
                drawn->push_back(object->Rect);
            dc.SetClippingRegion(object->Rect);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(object->Rect);
            const int c = i % TableBenchColumns, r = i / TableBenchColumns;
            dc.DrawText(wxString::Format("Cell %d of row %d", c + 1, r + 1), object->Rect.x, object->Rect.y);
            dc.DestroyClippingRegion();
            ++i;
        }
    }

    CWebTable* table = nullptr;
    int rows;
};

// Reports the medians of ours and the peer's, checks both pictures and
// fails the run with the first box that shows no text.
void TableBenchReport(benchmark::State& state, const std::vector<double>& ours, const std::vector<double>& peer,
                      const std::string& oursChecked, const std::string& peerChecked)
{
    if (!oursChecked.empty())
        state.SkipWithError(("ours: " + oursChecked).c_str());
    else if (!peerChecked.empty())
        state.SkipWithError(("peer: " + peerChecked).c_str());
    const double mine = BenchmarkMedian(ours), plain = BenchmarkMedian(peer);
    state.counters["ours_ms"] = mine;
    state.counters["plain_ms"] = plain;
    state.counters["ratio"] = plain > 0 ? mine / plain : 0;
    state.counters["ours_cpu_ms"] = BenchmarkMedian(tableBenchOursCpu);
    state.counters["plain_cpu_ms"] = BenchmarkMedian(tableBenchPeerCpu);
    tableBenchOursCpu.clear();
    tableBenchPeerCpu.clear();
    state.counters["load1"] = BenchmarkLoadAverage();
}

// The whole page drawn once per iteration, ours and the peer's in turn.
void TableBenchDrawWhole(benchmark::State& state, bool table)
{
    if (!TableBenchReady(state))
        return;
    TableBenchSite site(table);
    wxBitmap bitmap(2200, 1800, 24);
    wxBitmap plainBitmap(2200, 1800, 24);
    wxMemoryDC dc(bitmap);
    wxMemoryDC plainDc(plainBitmap);
    site.DrawAll(dc);
    std::vector<double> ours, peer;
    std::vector<wxRect> plainBoxes;
    size_t iteration = 0;
    for (auto _ : state)
    {
        plainBoxes.clear();
        TableBenchInTurn(state, iteration++, ours, [&] { site.DrawAll(dc); }, peer,
                         [&] { site.DrawPlainly(plainDc, table ? site.table->Rect : wxRect(), &plainBoxes); });
    }
    dc.SelectObject(wxNullBitmap);
    plainDc.SelectObject(wxNullBitmap);
    TableBenchReport(state, ours, peer, TableBenchBoxWithoutText(bitmap, site.Boxes()),
                     TableBenchBoxWithoutText(plainBitmap, plainBoxes));
}

// The first draw of a page just made (nothing measured or kept yet), a new
// page each iteration, ours and the peer's in turn into fresh pictures. The
// first iteration is the first draw in the process (first_ms; run the
// benchmark alone for a fresh process).
void TableBenchFirstDraw(benchmark::State& state, bool table)
{
    if (!TableBenchReady(state))
        return;
    std::vector<double> ours, peer;
    std::string oursChecked, peerChecked;
    size_t iteration = 0;
    for (auto _ : state)
    {
        TableBenchSite site(table);
        wxBitmap bitmap(2200, 1800, 24);
        wxBitmap plainBitmap(2200, 1800, 24);
        std::vector<wxRect> plainBoxes;
        {
            wxMemoryDC dc(bitmap);
            wxMemoryDC plainDc(plainBitmap);
            TableBenchInTurn(state, iteration++, ours, [&] { site.DrawAll(dc); }, peer,
                             [&] { site.DrawPlainly(plainDc, table ? site.table->Rect : wxRect(), &plainBoxes); });
        }
        if (oursChecked.empty())
            oursChecked = TableBenchBoxWithoutText(bitmap, site.Boxes());
        if (peerChecked.empty())
            peerChecked = TableBenchBoxWithoutText(plainBitmap, plainBoxes);
    }
    state.counters["first_ms"] = ours.empty() ? 0 : ours.front();
    state.counters["plain_first_ms"] = peer.empty() ? 0 : peer.front();
    TableBenchReport(state, ours, peer, oursChecked, peerChecked);
}

void BM_TableFirstDraw20By50(benchmark::State& state)
{
    TableBenchFirstDraw(state, true);
    state.counters["cells"] = TableBenchColumns * TableBenchRows;
}
BENCHMARK(BM_TableFirstDraw20By50)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void BM_TextObjectsFirstDraw1000(benchmark::State& state)
{
    TableBenchFirstDraw(state, false);
    state.counters["objects"] = TableBenchColumns * TableBenchRows;
}
BENCHMARK(BM_TextObjectsFirstDraw1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void BM_TableDraw20By50(benchmark::State& state)
{
    TableBenchDrawWhole(state, true);
    state.counters["cells"] = TableBenchColumns * TableBenchRows;
}
BENCHMARK(BM_TableDraw20By50)->Unit(benchmark::kMillisecond)->UseManualTime();

// One canvas frame of the page holding the selected table: the view paints
// the page, with the table's drawing kept as a picture (pictures:1) or the
// table drawing itself (pictures:0). The peer is the same as above.
void BM_TableCanvasFrame20By50(benchmark::State& state)
{
    if (!TableBenchReady(state))
        return;
    TableBenchSite site(true);
    site.view->m_pictures.Enable(state.range(0) != 0);
    wxBitmap bitmap(2200, 1800, 24);
    wxBitmap plainBitmap(2200, 1800, 24);
    wxMemoryDC dc(bitmap);
    wxMemoryDC plainDc(plainBitmap);
    site.view->OnDraw(&dc);
    std::vector<double> ours, peer;
    std::vector<wxRect> plainBoxes;
    size_t iteration = 0;
    for (auto _ : state)
    {
        plainBoxes.clear();
        TableBenchInTurn(state, iteration++, ours, [&] { site.view->OnDraw(&dc); }, peer,
                         [&] { site.DrawPlainly(plainDc, site.table->Rect, &plainBoxes); });
    }
    dc.SelectObject(wxNullBitmap);
    plainDc.SelectObject(wxNullBitmap);
    TableBenchReport(state, ours, peer, TableBenchBoxWithoutText(bitmap, site.Boxes()),
                     TableBenchBoxWithoutText(plainBitmap, plainBoxes));
    state.counters["cells"] = TableBenchColumns * TableBenchRows;
}
BENCHMARK(BM_TableCanvasFrame20By50)->Unit(benchmark::kMillisecond)->UseManualTime()->ArgName("pictures")->Arg(1)->Arg(0);

// One frame of dragging the bottom-right handle, as a user drags it: the
// table grows by 3 pixels across and 2 down each frame, one way only, so
// that no frame's sizes were seen before; every cell is measured and the
// table is drawn again. The peer draws its grid over the same rectangle.
// Sixty frames, the first of them the first drag frame after the table was
// drawn (first_ms); over_16ms counts ours past a 60 Hz frame. The rows fit
// their wrapped text and the sizes round up: the pictures are tall enough
// for the table to creep larger.
void BM_TableDragLargerFrame20By50(benchmark::State& state)
{
    if (!TableBenchReady(state))
        return;
    TableBenchSite site(true);
    wxBitmap bitmap(2200, 4800, 24);
    wxBitmap plainBitmap(2200, 4800, 24);
    wxMemoryDC dc(bitmap);
    wxMemoryDC plainDc(plainBitmap);
    site.DrawAll(dc);
    std::vector<double> ours, peer;
    std::vector<wxRect> plainBoxes;
    size_t iteration = 0;
    const wxRect pressed = site.table->Rect;
    for (auto _ : state)
    {
        // Where the mouse has gone since the press.
        wxRect rect = pressed;
        rect.width += 3 * static_cast<int>(iteration + 1);
        rect.height += 2 * static_cast<int>(iteration + 1);
        plainBoxes.clear();
        TableBenchInTurn(
            state, iteration++, ours,
            [&] {
                site.table->MoveTo(rect, site.view.get());
                site.DrawAll(dc);
            },
            peer, [&] { site.DrawPlainly(plainDc, rect, &plainBoxes); });
    }
    dc.SelectObject(wxNullBitmap);
    plainDc.SelectObject(wxNullBitmap);
    state.counters["first_ms"] = ours.empty() ? 0 : ours.front();
    state.counters["plain_first_ms"] = peer.empty() ? 0 : peer.front();
    state.counters["over_16ms"] = static_cast<double>(std::count_if(ours.begin(), ours.end(), [](double ms) { return ms > 16; }));
    state.counters["cpu_over_16ms"] = static_cast<double>(
        std::count_if(tableBenchOursCpu.begin(), tableBenchOursCpu.end(), [](double ms) { return ms > 16; }));
    TableBenchReport(state, ours, peer, TableBenchBoxWithoutText(bitmap, site.Boxes()),
                     TableBenchBoxWithoutText(plainBitmap, plainBoxes));
    state.counters["cells"] = TableBenchColumns * TableBenchRows;
    state.counters["height"] = site.table->Rect.height;
}
BENCHMARK(BM_TableDragLargerFrame20By50)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

// A 20 by 20 table on the shown canvas dragged larger by its bottom-right
// handle through the canvas's own mouse events, one way only: each frame
// the pointer goes 3 pixels right and 2 down from the last, and the canvas
// paints what changed. Timed: the move's handling and the paint, in
// processor time of the thread (cpu_over_16ms counts the moves past 60 Hz;
// paints, the canvas's paints in the drag; cpu_per_paint_ms, the drag's
// processor time for each paint).
// The peer draws the same grid plainly over the same rectangle, through a
// picture put on the same shown window. After the drag the table must have
// grown with the pointer and show text in every cell.
void BM_TableDragOnShownCanvas20By20(benchmark::State& state)
{
    if (!TableBenchReady(state))
        return;
    constexpr int rows = 20;
    TableBenchSite site(true, rows, wxSize(800, 520));
    site.frame->Show();
    site.canvas->Refresh();
    site.canvas->Update();
    wxTheApp->Yield(true);
    CWebTable* table = site.table;
    CBaseTool::g_toolType = SelectToolID;
    // The handle at the bottom-right corner.
    int corner = 0;
    wxPoint press;
    for (int handle = 1; handle <= table->GetHandleCount(); ++handle)
    {
        const wxPoint at = table->GetHandle(handle);
        if (corner == 0 || at.x + at.y > press.x + press.y)
        {
            corner = handle;
            press = at;
        }
    }
    site.view->DocToClient(press);
    const auto mouse = [&](wxEventType type, const wxPoint& at) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(type != wxEVT_LEFT_UP);
        event.SetEventObject(site.canvas);
        site.canvas->GetEventHandler()->ProcessEvent(event);
    };
    const wxRect pressed = table->Rect;
    int paints = 0;
    site.canvas->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    mouse(wxEVT_MOTION, press);
    mouse(wxEVT_LEFT_DOWN, press);
    wxTheApp->Yield(true);
    wxBitmap plainBitmap(pressed.GetRight() + 400, pressed.GetBottom() + 300, 24);
    std::vector<double> ours, peer;
    std::vector<wxRect> plainBoxes;
    size_t iteration = 0;
    wxPoint pointer = press;
    paints = 0;
    for (auto _ : state)
    {
        const int step = static_cast<int>(iteration + 1);
        const wxPoint at = press + wxPoint(3 * step, 2 * step);
        const wxRect plainRect(pressed.GetTopLeft(), pressed.GetSize() + wxSize(3 * step, 2 * step));
        plainBoxes.clear();
        TableBenchInTurn(
            state, iteration++, ours,
            [&] {
                mouse(wxEVT_MOTION, at);
                wxTheApp->Yield(true);
                site.canvas->Update();
            },
            peer,
            [&] {
                {
                    wxMemoryDC plainDc(plainBitmap);
                    site.DrawPlainly(plainDc, plainRect, &plainBoxes);
                }
                wxClientDC shown(site.canvas);
                shown.DrawBitmap(plainBitmap, 0, 0);
            });
        pointer = at;
    }
    mouse(wxEVT_LEFT_UP, pointer);
    wxTheApp->Yield(true);
    const wxSize dragged = wxSize(pointer.x - press.x, pointer.y - press.y);
    std::string oursChecked;
    if (table->Rect.width < pressed.width + dragged.x * 8 / 10 || table->Rect.height < pressed.height + dragged.y * 8 / 10)
        oursChecked = "the table did not grow with the pointer: " + std::to_string(table->Rect.width) + " by "
                      + std::to_string(table->Rect.height);
    else
    {
        wxBitmap bitmap(table->Rect.GetRight() + 100, table->Rect.GetBottom() + 100, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            site.view->OnDraw(&dc);
        }
        oursChecked = TableBenchBoxWithoutText(bitmap, site.Boxes());
    }
    state.counters["first_ms"] = ours.empty() ? 0 : ours.front();
    state.counters["cpu_over_16ms"] = static_cast<double>(
        std::count_if(tableBenchOursCpu.begin(), tableBenchOursCpu.end(), [](double ms) { return ms > 16; }));
    state.counters["frames"] = static_cast<double>(ours.size());
    // Canvas paints during the drag (the toolkit paints at most once a
    // display frame, so a paint may show several moves), and the processor
    // time of the whole drag for each.
    state.counters["paints"] = paints;
    double dragCpu = 0;
    for (double ms : tableBenchOursCpu)
        dragCpu += ms;
    state.counters["cpu_per_paint_ms"] = paints > 0 ? dragCpu / paints : 0;
    TableBenchReport(state, ours, peer, oursChecked, TableBenchBoxWithoutText(plainBitmap, plainBoxes));
    state.counters["cells"] = TableBenchColumns * rows;
    state.counters["width"] = table->Rect.width;
}
BENCHMARK(BM_TableDragOnShownCanvas20By20)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

void BM_TextObjectsDraw1000(benchmark::State& state)
{
    TableBenchDrawWhole(state, false);
    state.counters["objects"] = TableBenchColumns * TableBenchRows;
}
BENCHMARK(BM_TextObjectsDraw1000)->Unit(benchmark::kMillisecond)->UseManualTime();
} // namespace
