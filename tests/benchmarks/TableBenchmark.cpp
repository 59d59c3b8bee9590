// Tables on the canvas: drawing a table of 20 columns by 50 rows with text
// in every cell, one frame of dragging it larger (the whole-table resize
// measures every cell's text, then the table is drawn), beside drawing as
// many text objects. Run under a display (xvfb-run).

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"
#include "objects/text/WebText.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <cstdlib>
#include <memory>

namespace
{
constexpr int TableBenchColumns = 20;
constexpr int TableBenchRows = 50;

bool TableBenchReady(benchmark::State& state)
{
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

// A page shown by a view on a canvas, holding either one 20 by 50 table or
// 1,000 text objects of the same size and text as its cells.
struct TableBenchSite
{
    explicit TableBenchSite(bool table)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1240, 960));
        view = std::make_unique<CZelvanView>();
        canvas = new CZelvanCanvas(view.get(), frame, wxPoint(0, 0), wxSize(1200, 900), 0);
        wxString name = "index";
        item = doc.FindPageID(doc.AddPage(name, -1));
        view->SetDocument(&doc);
        view->m_pCanvas = canvas;
        view->m_pPageItem = item;
        item->Page.AutomaticPageSize = false;
        item->Page.PageSize = wxSize(2200, 1800);
        view->SetPageSize(item->Page.PageSize, false);
        if (table)
        {
            this->table = new CWebTable(wxRect(10, 10, 1600, 1300));
            doc.Add(item, this->table);
            this->table->m_columns = TableBenchColumns;
            this->table->m_rows = TableBenchRows;
            this->table->AllocateTable();
            this->table->ResizeTable();
            this->table->View = view.get();
            for (int c = 0; c < TableBenchColumns; ++c)
                for (int r = 0; r < TableBenchRows; ++r)
                {
                    CWebTableCell* cell = this->table->GetCell(c, r);
                    cell->m_buffer.SetBasicStyle(TableBenchStyle());
                    cell->m_buffer.AddParagraph(wxString::Format("Cell %d of row %d", c + 1, r + 1));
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
                text->m_buffer.Clear();
                text->m_buffer.SetBasicStyle(TableBenchStyle());
                text->m_buffer.AddParagraph(wxString::Format("Cell %d of row %d", c + 1, r + 1));
                text->View = view.get();
            }
        }
    }
    ~TableBenchSite()
    {
        canvas->m_pView = nullptr;
        view->m_pCanvas = nullptr;
        doc.Modify(false);
        doc.GetViews().DeleteObject(view.get());
        view->SetDocument(nullptr);
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    void DrawAll(wxDC& dc)
    {
        for (CZelvanObject* object : item->Page.Objects)
            object->Draw(&dc);
    }

    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
    std::unique_ptr<CZelvanView> view;
    CZelvanCanvas* canvas = nullptr;
    wxFrame* frame = nullptr;
    CWebTable* table = nullptr;
};

void BM_TableDraw20By50(benchmark::State& state)
{
    if (!TableBenchReady(state))
        return;
    TableBenchSite site(true);
    wxBitmap bitmap(2200, 1800, 24);
    wxMemoryDC dc(bitmap);
    site.DrawAll(dc);
    for (auto _ : state)
        site.DrawAll(dc);
    state.counters["cells"] = TableBenchColumns * TableBenchRows;
}
BENCHMARK(BM_TableDraw20By50)->Unit(benchmark::kMillisecond);

// One frame of dragging the bottom-right handle: the table grows (or
// shrinks back) by 8 pixels each way, every cell is measured, and the
// table is drawn again.
void BM_TableDragLargerFrame20By50(benchmark::State& state)
{
    if (!TableBenchReady(state))
        return;
    TableBenchSite site(true);
    wxBitmap bitmap(2200, 1800, 24);
    wxMemoryDC dc(bitmap);
    site.DrawAll(dc);
    int step = 8;
    for (auto _ : state)
    {
        wxRect rect = site.table->Rect;
        rect.width += step;
        rect.height += step;
        step = -step;
        site.table->MoveTo(rect, site.view.get());
        site.DrawAll(dc);
    }
    state.counters["cells"] = TableBenchColumns * TableBenchRows;
}
BENCHMARK(BM_TableDragLargerFrame20By50)->Unit(benchmark::kMillisecond);

void BM_TextObjectsDraw1000(benchmark::State& state)
{
    if (!TableBenchReady(state))
        return;
    TableBenchSite site(false);
    wxBitmap bitmap(2200, 1800, 24);
    wxMemoryDC dc(bitmap);
    site.DrawAll(dc);
    for (auto _ : state)
        site.DrawAll(dc);
    state.counters["objects"] = TableBenchColumns * TableBenchRows;
}
BENCHMARK(BM_TextObjectsDraw1000)->Unit(benchmark::kMillisecond);
} // namespace
