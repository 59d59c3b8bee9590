// Dragging a table larger and smaller frame by frame: each frame's drawing
// wraps the cells' text at the width the cell is drawn with then, as a
// new text of that size does.

#include "objects/text/WebTablePageSupport.h"

#include "editor/EditorTestSite.h"

#include <wx/dcmemory.h>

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
} // namespace

TEST(WebTableDragDrawing, EachFrameWrapsTheTextAtItsDrawnWidth)
{
    REQUIRE_DISPLAY();
    const wxString words = "one two three four five six seven eight";
    EditorTestSite site;
    CWebTable* table = site.Add(new CWebTable(wxRect(10, 10, 210, 130)));
    table->View = site.view;
    table->m_columns = 2;
    table->m_rows = 2;
    table->AllocateTable();
    table->ResizeTable();
    table->InitializePageItem();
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
