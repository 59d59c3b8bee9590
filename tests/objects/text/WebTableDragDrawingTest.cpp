// Dragging a table larger and smaller frame by frame: each frame's drawing
// wraps the cells' text at the width the cell is drawn with then, as a
// new text of that size does.

#include "objects/text/WebTablePageSupport.h"

#include "editor/EditorTestSite.h"
#include "platform/TextMeasurer.h"

#include <wx/dcmemory.h>

#include <functional>
#include <memory>
#include <string>

using namespace table_page_test;

namespace
{
// The lines of each cell's text, column by column.
std::vector<size_t> LinesOfCells(CWebTable& table)
{
    std::vector<size_t> lines;
    for (auto& column : table.m_cells)
        for (CTableEntry& entry : column)
        {
            size_t count = 0;
            for (wxRichTextObject* child : entry.cell->Buffer().GetChildren())
                if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
                    count += paragraph->GetLines().size();
            lines.push_back(count);
        }
    return lines;
}

void DrawTable(CWebTable& table)
{
    wxBitmap bitmap(900, 600);
    wxMemoryDC dc(bitmap);
    table.Draw(&dc);
}

// A table of columns by rows at rect on the site's page, its grid spread
// evenly, drawn by the site's view.
CWebTable* DragTableOnSite(EditorTestSite& site, const wxRect& rect, int columns, int rows)
{
    CWebTable* table = site.Add(new CWebTable(rect));
    table->View = site.view;
    table->m_columns = columns;
    table->m_rows = rows;
    table->AllocateTable();
    table->ResizeTable();
    table->InitializePageItem();
    return table;
}
} // namespace

TEST(WebTableDragDrawing, EachFrameWrapsTheTextAtItsDrawnWidth)
{
    REQUIRE_DISPLAY();
    const wxString words = "one two three four five six seven eight";
    EditorTestSite site;
    CWebTable* table = DragTableOnSite(site, wxRect(10, 10, 210, 130), 2, 2);
    for (auto& column : table->m_cells)
        for (CTableEntry& entry : column)
        {
            entry.cell->Buffer().Clear();
            entry.cell->Buffer().SetBasicStyle(text_test::Plain());
            text_test::AddParagraph(entry.cell->Buffer(), {{words, text_test::Plain()}});
        }
    DrawTable(*table);
    const std::vector<size_t> narrow = LinesOfCells(*table);
    for (size_t lines : narrow)
        ASSERT_GT(lines, 1u);

    // Wider a few pixels at a time, then back and forth over sizes met
    // before, as a user's drag goes.
    std::vector<int> widths;
    for (int width = 234; width <= 720; width += 24)
        widths.push_back(width);
    for (int turn = 0; turn < 3; ++turn)
        for (int width : {690, 330, 690, 258, 690})
            widths.push_back(width);
    bool unwrapped = false;
    for (int width : widths)
    {
        SCOPED_TRACE("width " + std::to_string(width));
        wxRect rect = table->Rect;
        rect.width = width;
        table->MoveTo(rect, site.view);
        DrawTable(*table);

        const std::vector<size_t> lines = LinesOfCells(*table);
        // A new text of the cell's drawn size breaks the same lines.
        std::vector<size_t> fresh;
        for (auto& column : table->m_cells)
            for (CTableEntry& entry : column)
            {
                CWebText text(entry.cell->Rect);
                text.BorderWidth = 0;
                text.Buffer().Clear();
                text.Buffer().SetMargins(0);
                text.Buffer().SetBasicStyle(text_test::Plain());
                text_test::AddParagraph(text.Buffer(), {{words, text_test::Plain()}});
                wxBitmap bitmap(900, 600);
                wxMemoryDC dc(bitmap);
                text.Draw(&dc);
                size_t count = 0;
                for (wxRichTextObject* child : text.Buffer().GetChildren())
                    if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
                        count += paragraph->GetLines().size();
                fresh.push_back(count);
            }
        EXPECT_EQ(lines, fresh);
        unwrapped = unwrapped || lines.front() == 1;
    }
    // The widest frames hold each text on one line.
    EXPECT_TRUE(unwrapped);
}

// A drag measures each cell's text as it is at that frame: a text made
// longer or shorter between frames, at a width measured before, gives its
// row the height it needs then. Frames change the width and height, the
// height alone (the width measured before), the last column and row only,
// and a column border. No frame is drawn in between, as when the mouse
// moves faster than the canvas paints.
TEST(WebTableDragDrawing, EachFrameFitsTheRowsToTheTextOfThatFrame)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebTable* table = DragTableOnSite(site, wxRect(10, 10, 240, 90), 3, 2);
    const auto setText = [](CWebTableCell* cell, const wxString& text) {
        cell->Buffer().Clear();
        cell->Buffer().SetBasicStyle(text_test::Plain());
        text_test::AddParagraph(cell->Buffer(), {{text, text_test::Plain()}});
    };
    for (auto& column : table->m_cells)
        for (CTableEntry& entry : column)
            setText(entry.cell, "two words");
    const wxString longer = "many more words than two, so that the cell takes several lines";
    CWebTableCell* changed = table->GetCell(1, 0);
    struct Frame
    {
        const char* name;
        std::function<void()> change;   // of the text, before the frame
        std::function<void()> move;
    };
    const auto grow = [&](int dx, int dy) {
        return [&, dx, dy] {
            wxRect rect = table->Rect;
            rect.width += dx;
            rect.height += dy;
            table->MoveTo(rect, site.view);
        };
    };
    const std::vector<Frame> frames{
        {"both ways", [] {}, grow(3, 2)},
        {"longer text, height alone", [&] { setText(changed, longer); }, grow(0, 2)},
        {"shorter text, both ways", [&] { setText(changed, "two words"); }, grow(3, 2)},
        {"longer text, both ways", [&] { setText(changed, longer); }, grow(3, 2)},
        {"longer text in a cell of the last column and row, last column and row alone",
         [&] { setText(table->GetCell(2, 1), longer); },
         [&] {
             table->m_altResize = true;
             grow(0, 1)();
             table->m_altResize = false;
         }},
        {"a column border",
         [&] { setText(table->GetCell(0, 1), longer); },
         [&] {
             table->m_hitColumn = 1;
             table->MoveHandleTo(10, wxPoint(WebTableToInt(table->GetTrackStart(true, 1)) + 4, 0), site.view);
         }},
    };
    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.IsOk());
    for (const Frame& frame : frames)
    {
        SCOPED_TRACE(frame.name);
        frame.change();
        frame.move();
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
            {
                CWebTableCell* cell = table->GetCell(c, r);
                const int width = cell->GetWidth();
                cell->ForgetKeptDrawing();
                const int needed = cell->CalculateMinSize(measurer.GetDC(), width).y;
                EXPECT_GE(table->GetRowHeight(r), needed + 2) << c << "," << r << " at " << width;
            }
    }
    // The longer texts took more than the rows had at first.
    EXPECT_GT(table->GetRowHeight(0), 40);
}

// A drag larger one way, each frame drawn over the last as the canvas
// paints it, ends with the picture a copy of the table draws at once: no
// cell shows what it drew or kept at an earlier size. The texts wrap
// differently as the columns widen, one mixes sizes, one is a single word.
TEST(WebTableDragDrawing, AOneWayDragEndsWithTheFullDrawingOfTheTable)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebTable* table = DragTableOnSite(site, wxRect(10, 10, 200, 90), 4, 3);
    wxRichTextAttr large = text_test::Plain();
    large.SetFontSize(20);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
        {
            CWebTableCell* cell = table->GetCell(c, r);
            cell->Buffer().Clear();
            cell->Buffer().SetBasicStyle(text_test::Plain());
            if (c == 1 && r == 1)
                text_test::AddParagraph(cell->Buffer(), {{"small words then ", text_test::Plain()}, {"Large", large}});
            else if (c == 2 && r == 0)
                text_test::AddParagraph(cell->Buffer(), {{"Word", text_test::Plain()}});
            else
                text_test::AddParagraph(cell->Buffer(),
                                        {{wxString::Format("Cell %d of row %d wraps its words", c + 1, r + 1),
                                          text_test::Plain()}});
        }
    const auto draw = [&](CWebTable* drawn, wxBitmap& bitmap) {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        drawn->Draw(&dc);
    };
    wxBitmap dragged(700, 500, 24);
    draw(table, dragged);
    const wxRect pressed = table->Rect;
    for (int frame = 1; frame <= 40; ++frame)
    {
        wxRect rect = pressed;
        rect.width += 3 * frame;
        rect.height += 2 * frame;
        table->MoveTo(rect, site.view);
        draw(table, dragged);
    }
    ASSERT_GT(table->Rect.width, pressed.width + 100);
    // The copy has the table's grid and texts and nothing drawn or measured.
    auto* copy = static_cast<CWebTable*>(table->Clone(nullptr, nullptr));
    std::unique_ptr<CWebTable> owned(copy);
    copy->View = site.view;
    wxBitmap fresh(700, 500, 24);
    draw(copy, fresh);
    const wxImage drag = dragged.ConvertToImage();
    const wxImage full = fresh.ConvertToImage();
    ASSERT_EQ(drag.GetSize(), full.GetSize());
    int differing = 0;
    wxPoint first(-1, -1);
    for (int y = 0; y < drag.GetHeight(); ++y)
        for (int x = 0; x < drag.GetWidth(); ++x)
            if (drag.GetRed(x, y) != full.GetRed(x, y) || drag.GetGreen(x, y) != full.GetGreen(x, y)
                || drag.GetBlue(x, y) != full.GetBlue(x, y))
            {
                if (differing++ == 0)
                    first = wxPoint(x, y);
            }
    EXPECT_EQ(differing, 0) << "first at " << first.x << "," << first.y;
}
