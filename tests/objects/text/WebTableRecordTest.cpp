// The table's model: defaults and registration, the grid, the record of
// the table and its cells byte for byte, older and crafted records, the
// template's files, copies, assets and links, and the cell's own content.

#include "objects/text/WebTableTestSupport.h"
#include "objects/text/WebTextTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/RecordArchive.h"
#include "support/ScratchEnvironment.h"

#include "document/ObjectKindRegistry.h"
#include "foundation/FileVersions.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/math.h>
#include <wx/mstream.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>

using ArchiveBytes::Bytes;
using ArchiveBytes::ItemBytes;
using namespace table_test;
using namespace text_test;

namespace
{
// The qualified call skips the override in the derived class, so only the base part of an object's
// record is stored. It works for a table and for a cell alike, which lets the tests build expected
// records part by part.
struct TableBasePart
{
    CZelvanObject& object;
    bool Serialize(wxSerialize& archive) { return object.CZelvanObject::Serialize(archive); }
};

// The same approach one level up: it stores the rich-text part of a cell, which itself begins with
// the base record, but not the items the cell adds.
struct CellTextPart
{
    CWebTableCell& cell;
    bool Serialize(wxSerialize& archive) { return cell.CWebText::Serialize(archive); }
};

// A file name goes through the document and not straight into the archive. Wrapping it as a record
// lets StoreRecord produce its bytes. The name is a copy, so storing cannot change the table's own
// field.
struct FileNameItem
{
    wxString name;
    bool Serialize(wxSerialize& archive) { return archive.Document->SerializeFileName(archive, name); }
};

// A double is stored as the type letter d followed by ten bytes in IEEE extended format. This
// builds them apart from the archive class, so the tests do not compare the archive only with
// itself.
Bytes DoubleItem(double value)
{
    wxInt8 ieee[10];
    wxConvertToIeeeExtended(value, ieee);
    Bytes bytes{'d'};
    // The signed bytes are cast one by one to keep their bit pattern when they go into the
    // unsigned byte list.
    for (wxInt8 b : ieee)
        bytes.push_back(static_cast<std::uint8_t>(b));
    return bytes;
}

// The nine items a cell adds after its text, in stored order. The order is the file format: moving
// one here or in the cell's own Serialize makes the byte comparisons fail.
Bytes CellItems(const CWebTableCell& cell)
{
    ItemBytes items;
    items.Raw(DoubleItem(cell.m_width)).Raw(DoubleItem(cell.m_height)).Int(cell.m_colSpan).Int(cell.m_rowSpan);
    items.Color(cell.m_borderColor.Red(), cell.m_borderColor.Green(), cell.m_borderColor.Blue());
    items.Str(cell.m_insideCellHtml).Int(cell.Repeat).Int(cell.HorizontalAlignment).Int(cell.VerticalAlignment);
    return items.Get();
}

// A cell's whole record as its parts write it.
Bytes CellBytes(CWebTableCell& cell, int version = BodyVersionCurrent)
{
    // The record is put together from the text part and the listed items without calling the
    // cell's own Serialize, so it can serve as the expected value for that method.
    CellTextPart text{cell};
    Bytes bytes = StoreRecord(text, version);
    ArchiveBytes::Append(bytes, CellItems(cell));
    return bytes;
}

// The column and row counts are parameters and are not taken from the table. That lets the tests
// write counts that disagree with the cells that follow.
Bytes TableItems1To7(CWebTable& table, int columns, int rows)
{
    Bytes bytes = ItemBytes().Int(table.BorderWidth).Int(table.m_cellPadding).Int(table.m_cellSpacing).Get();
    FileNameItem file{table.BackgroundImage};
    ArchiveBytes::Append(bytes, StoreRecord(file, BodyVersionCurrent));
    // The counts come last, directly in front of item 8, the cells. A reader therefore knows the
    // size of the grid before it meets the first cell.
    ArchiveBytes::Append(bytes, ItemBytes()
                                    .Color(table.BorderColor.Red(), table.BorderColor.Green(), table.BorderColor.Blue())
                                    .Int(columns)
                                    .Int(rows)
                                    .Get());
    return bytes;
}

// The eight items behind the cells. They also exist in the base record, except for the cell
// borders switch, or in its extras, and being read later they replace the base's values.
Bytes TableItems9To16(CWebTable& table)
{
    ItemBytes items;
    items.Color(table.GradientColor.Red(), table.GradientColor.Green(), table.GradientColor.Blue());
    items.Int(table.PatternStyle).Str(table.GradientName).Int(table.GradientStyle).Int(table.Repeat);
    items.Int(table.HorizontalAlignment).Int(table.VerticalAlignment).Bool(table.m_cellBorders);
    return items.Get();
}

// The items the base record adds from body version 120 on.
Bytes BaseExtras(const CZelvanObject& o)
{
    // The order has to follow the base record exactly, because Base119 compares these bytes with
    // the end of a real record before cutting them off.
    ItemBytes items;
    items.Str(o.CustomStyleHTML).Int(o.Opacity).Int(o.BorderRadius);
    items.Int(o.BoxShadowBlur).Int(o.BoxShadowOffsetX).Int(o.BoxShadowOffsetY);
    // The two colours are packed back to back into one raw block, which the lambda builds and
    // returns on the spot.
    items.Raw([&] {
        Bytes b;
        ArchiveBytes::PutColour(b, o.BoxShadowColor);
        ArchiveBytes::PutColour(b, o.GradientColor);
        return b;
    }());
    items.Str(o.GradientName).Int(o.GradientStyle).Bool(o.ImageWithColor);
    return items.Get();
}

// The base record as a body of version 119 holds it: without the extras.
Bytes Base119(CZelvanObject& object)
{
    // There is no writer for the older layout here, so the record is stored in the current one and
    // shortened by the length of the extras.
    TableBasePart part{object};
    Bytes bytes = StoreRecord(part, BodyVersionCurrent);
    const Bytes extras = BaseExtras(object);
    EXPECT_GE(bytes.size(), extras.size());
    // Checks that the tail about to be cut really is the extras. If the base record gains a field,
    // this fails at once, and the old-version tests do not go on with wrongly cut bytes.
    EXPECT_TRUE(std::equal(extras.begin(), extras.end(), bytes.end() - extras.size()));
    bytes.resize(bytes.size() - extras.size());
    return bytes;
}

// A cell's record in a body of version 119: base without extras, the text
// without its defragment switch, then the cell's items.
Bytes Cell119(CWebTableCell& cell)
{
    TableBasePart base{cell};
    // Needed only for its length: the text part starts with this full base record, which has to be
    // skipped and replaced by the shorter one.
    const Bytes fullBase = StoreRecord(base, BodyVersionCurrent);
    CellTextPart text{cell};
    Bytes textPart = StoreRecord(text, BodyVersionCurrent);
    Bytes bytes = Base119(cell);
    // From the text part this takes what lies behind the base record and drops the last two bytes,
    // which hold the defragment switch.
    ArchiveBytes::Append(bytes, Bytes(textPart.begin() + fullBase.size(), textPart.end() - 2));
    ArchiveBytes::Append(bytes, CellItems(cell));
    return bytes;
}

// A 3 by 2 table with spans, texts, backgrounds and a setting in every
// stored field away from its default.
void FillTable(CWebTable& table)
{
    table.Name = "Table4";
    table.BorderWidth = 3;
    table.m_cellPadding = 4;
    table.m_cellSpacing = 2;
    table.BackgroundImage = "/srv/pictures/back.png";
    table.BorderColor = wxColour(10, 20, 30);
    table.GradientColor = wxColour(40, 50, 60);
    table.PatternStyle = 5;
    table.GradientName = "Sunset";
    table.GradientStyle = 2;
    table.Repeat = 3;
    table.HorizontalAlignment = 1;
    table.VerticalAlignment = 2;
    table.m_cellBorders = false;
    // The loops follow the sizes of the grid as it is, so the function also serves tables smaller
    // than 3 by 2.
    for (int c = 0; c < static_cast<int>(table.m_cells.size()); ++c)
        for (int r = 0; r < static_cast<int>(table.m_cells[c].size()); ++r)
        {
            CWebTableCell* cell = table.GetCell(c, r);
            cell->Buffer().Clear();
            cell->Buffer().SetBasicStyle(Plain());
            AddParagraph(cell->Buffer(), {{wxString::Format("cell %d %d", c, r), Plain()}});
            // Every cell gets values made from its position, so two swapped cells are noticed:
            // cell (2, 1) is 42.5 wide and 21.25 high. Halves and quarters are exact in binary, so
            // they can be compared for equality after a round trip.
            cell->m_width = 40.5 + c;
            cell->m_height = 20.25 + r;
            cell->m_insideCellHtml = wxString::Format("%d,%d", c, r);
            cell->m_borderColor = wxColour(c, r, 99);
            cell->Repeat = c;
            cell->HorizontalAlignment = r;
            cell->VerticalAlignment = c + r;
        }
    // Smaller tables, such as the 2 by 1 and 2 by 2 ones used below, stop here and have no spans
    // and no cell background.
    if (table.m_cells.size() < 3 || table.m_cells[0].size() < 2)
        return;
    // Cell (0, 0) covers (1, 0), and (2, 0) covers (2, 1), which Grid shows as 2.1|11. once
    // visibility is worked out. MarkVisible is not called here, so callers that need the covered
    // cells hidden call it themselves.
    table.GetCell(0, 0)->m_colSpan = 2;
    table.GetCell(2, 0)->m_rowSpan = 2;
    table.GetCell(1, 1)->BackgroundImage = "/srv/pictures/cell.png";
    table.GetCell(1, 1)->BackgroundMode = 1;
}
} // namespace

TEST(WebTableRecord, DefaultsAndKind)
{
    REQUIRE_DISPLAY();
    // Both constructors have to give the same defaults; the one with a rectangle must not fill the
    // grid either.
    for (bool withRect : {false, true})
    {
        SCOPED_TRACE(withRect);
        std::unique_ptr<CWebTable> made(withRect ? new CWebTable(wxRect(1, 2, 200, 100)) : new CWebTable());
        CWebTable& t = *made;
        EXPECT_EQ(t.GetName(), "Table");
        EXPECT_EQ(t.GetImageIndex(), 6);
        // -1 stands for no cell, in the hit position as well as in the current one. 0 would
        // already mean the first column or row.
        EXPECT_EQ(t.m_hitColumn, -1);
        EXPECT_EQ(t.m_hitRow, -1);
        EXPECT_EQ(t.m_currentColumn, -1);
        EXPECT_EQ(t.m_currentRow, -1);
        EXPECT_EQ(t.m_pressPoint, wxPoint(0, 0));
        EXPECT_TRUE(t.m_cellBorders);
        EXPECT_TRUE(t.m_cells.empty());
        EXPECT_EQ(t.m_columns, 0);
        EXPECT_EQ(t.m_rows, 0);
        EXPECT_EQ(t.m_cellPadding, 0);
        EXPECT_EQ(t.m_cellSpacing, 1);
        EXPECT_EQ(t.HorizontalAlign, 0);
        EXPECT_EQ(t.VerticalAlign, 0);
        EXPECT_EQ(t.BorderWidth, 2);
        EXPECT_EQ(t.BorderColor, wxColour(192, 192, 192));
        EXPECT_EQ(t.BorderStyle, 0);
        EXPECT_EQ(t.BackgroundMode, 2);
        EXPECT_TRUE(t.HideOpacity);
        EXPECT_TRUE(t.m_columnCursor.IsOk());
        EXPECT_TRUE(t.m_rowCursor.IsOk());
        // Handles 12 and 13 belong to the column and row borders and show the table's own cursors.
        // The other handles only have to return some usable cursor.
        EXPECT_TRUE(t.GetHandleCursor(12).IsSameAs(t.m_columnCursor));
        EXPECT_TRUE(t.GetHandleCursor(13).IsSameAs(t.m_rowCursor));
        EXPECT_TRUE(t.GetHandleCursor(10).IsOk());
        EXPECT_TRUE(t.GetHandleCursor(11).IsOk());
        EXPECT_EQ(t.GetAssetCount(), 0);
        EXPECT_EQ(t.GetURLCount(), 0);
    }

    // The tool's number is the key under which the table is registered. Everything the program
    // needs to create one is reached from this entry.
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16021);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebTable");
    EXPECT_EQ(kind->TypeName, "Table");
    EXPECT_EQ(kind->ImageIndex, 6);
    // Asserted and not just expected, because the pointer is called a few lines further down.
    ASSERT_NE(kind->FirstUse, nullptr);
    // An object made for the tool has no cells at first. FirstUse fills it, and only then are
    // there two columns and two rows.
    std::unique_ptr<CZelvanObject> byTool(CObjectKindRegistry::Get().CreateObjectForTool(16021, wxRect(0, 0, 200, 100)));
    ASSERT_TRUE(kind->FirstUse(byTool.get(), nullptr));
    auto* drawn = wxDynamicCast(byTool.get(), CWebTable);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->m_columns, 2);
    EXPECT_EQ(drawn->m_rows, 2);
    // Grid writes one row after another, separated by a bar: the column span of a visible cell, or
    // a dot for a covered one. Four plain cells give 11|11.
    EXPECT_EQ(Grid(*drawn), "11|11");

    // The cell is a rich-text object that keeps the text's kind.
    EXPECT_STREQ(wxCLASSINFO(CWebTableCell)->GetBaseClassName1(), wxT("CWebText"));
    // A cell made on its own has no table, so it has no position to report: column and row are
    // both -1. Its spans start at 1, which means the cell covers itself only.
    CWebTableCell cell;
    EXPECT_EQ(cell.GetName(), "Text");
    EXPECT_EQ(cell.GetImageIndex(), 1);
    EXPECT_EQ(cell.m_table, nullptr);
    EXPECT_EQ(cell.m_width, 0);
    EXPECT_EQ(cell.m_height, 0);
    EXPECT_EQ(cell.m_colSpan, 1);
    EXPECT_EQ(cell.m_rowSpan, 1);
    EXPECT_EQ(cell.m_borderColor, wxColour(192, 192, 192));
    EXPECT_EQ(cell.BorderStyle, 0);
    EXPECT_EQ(cell.BackgroundMode, 2);
    EXPECT_FALSE(cell.OnKeyDown(9, 1, 0));
    EXPECT_EQ(cell.GetColumn(), -1);
    EXPECT_EQ(cell.GetRow(), -1);
}

// Initialize makes 2 by 2 default cells that know their table; a grid of
// no columns or no rows makes no cells.
TEST(WebTableRecord, GridOfDefaultCells)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    auto* table = new CWebTable(wxRect(10, 10, 200, 100));
    site.doc.Add(site.page, table);
    // A padding away from its default shows that Initialize sets the table back as well as making
    // the cells.
    table->m_cellPadding = 7;
    ASSERT_TRUE(table->Initialize());
    EXPECT_EQ(table->m_cellPadding, 0);
    ASSERT_EQ(table->m_cells.size(), 2u);
    for (int c = 0; c < 2; ++c)
    {
        ASSERT_EQ(table->m_cells[c].size(), 2u);
        for (int r = 0; r < 2; ++r)
        {
            const CTableEntry& entry = table->m_cells[c][r];
            ASSERT_NE(entry.cell, nullptr);
            EXPECT_TRUE(entry.visible);
            EXPECT_FALSE(entry.selected);
            // The cell finds its column and row through this pointer to its table, so every cell
            // that is made has to get it, along with the document and page item of the table.
            EXPECT_EQ(entry.cell->m_table, table);
            EXPECT_EQ(entry.cell->Document, &site.doc);
            EXPECT_EQ(entry.cell->PageItem, site.page);
            EXPECT_EQ(entry.cell->m_html, WebTableDefaultCellHtml);
            EXPECT_EQ(entry.cell->Buffer().GetText(), "");
            EXPECT_EQ(entry.cell->GetColumn(), c);
            EXPECT_EQ(entry.cell->GetRow(), r);
        }
    }
    EXPECT_EQ(WebTableDefaultCellHtml,
              "<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">&nbsp;</font>");

    // Either count being 0 leaves the outer list empty too, so 3 columns of no rows do not become
    // three empty columns. The counts themselves stay as they were set.
    for (auto counts : {std::make_pair(0, 3), std::make_pair(3, 0)})
    {
        table->m_columns = counts.first;
        table->m_rows = counts.second;
        table->AllocateTable();
        EXPECT_TRUE(table->m_cells.empty());
        EXPECT_EQ(table->m_columns, counts.first);
    }
}

// A span hides the cells it covers, and Grid shows the result. The spans are given as column, row,
// columns and rows, and the expected text reads row by row.
TEST(WebTableRecord, MarkVisibleFollowsTheSpans)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        int columns, rows;
        std::vector<Span> spans;
        const char* grid;
    };
    // In a 3 by 2 grid a span of 2 at (0, 0) hides (1, 0), giving 2.1|111. A span past the edge
    // keeps its stored number and hides only what exists, hence 13. with a 3 at the second of
    // three columns. A span of 0 or below hides nothing, not even its own cell.
    const std::vector<Case> cases = {
        {"no spans", 3, 2, {}, "111|111"},
        {"column span", 3, 2, {{0, 0, 2, 1}}, "2.1|111"},
        {"row span", 3, 3, {{1, 0, 1, 3}}, "111|1.1|1.1"},
        {"both", 3, 3, {{0, 0, 2, 2}}, "2.1|..1|111"},
        {"past the last column", 3, 1, {{1, 0, 3, 1}}, "13."},
        {"past the last row", 2, 2, {{0, 1, 1, 5}}, "11|11"},
        {"hidden cell's spans hide nothing", 3, 2, {{0, 0, 2, 1}, {1, 0, 1, 2}}, "2.1|111"},
        {"huge spans stay in the grid", 3, 2, {{1, 0, INT_MAX, INT_MAX}}, "1" "X" ".|1..", },
        {"zero and negative spans", 2, 2, {{0, 0, 0, -4}}, "01|11"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::unique_ptr<CWebTable> table(NewTable(test.columns, test.rows));
        for (const Span& span : test.spans)
        {
            // With the spans {0, 0, 2, 1} and {1, 0, 1, 2}, cell (1, 0) is already covered when
            // its own row span comes up, so (1, 1) must stay visible.
            table->GetCell(span.column, span.row)->m_colSpan = span.columns;
            table->GetCell(span.column, span.row)->m_rowSpan = span.rows;
        }
        table->MarkVisible();
        wxString expected = test.grid;
        // X marks where the largest int has to appear. Adding such a span to a column number would
        // overflow an int, so MarkVisible must limit it before it adds.
        expected.Replace("X", wxString::Format("%d", INT_MAX));
        EXPECT_EQ(Grid(*table), expected);
        // Nothing lies above or to the left of the first cell, so no span can cover it.
        EXPECT_TRUE(table->m_cells[0][0].visible);
    }
}

// The record is the base record, the table's sixteen items with every cell's
// whole record in column order between them; read back it gives the same
// table and the same bytes.
TEST(WebTableRecord, BytesRoundTrip)
{
    REQUIRE_DISPLAY();
    std::unique_ptr<CWebTable> table(NewTable(3, 2));
    // The settings differ from the defaults, so a field that is not stored or not read shows up as
    // a default value after loading.
    FillTable(*table);

    TableBasePart base{*table};
    // The expected record is assembled from its parts and not from the table's own writer, so a
    // changed order or a missing item in the writer is caught.
    Bytes expected = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::Append(expected, TableItems1To7(*table, 3, 2));
    // Column by column: (0,0), (0,1), (1,0), (1,1), (2,0), (2,1).
    for (auto at : {std::make_pair(0, 0), std::make_pair(0, 1), std::make_pair(1, 0), std::make_pair(1, 1),
                    std::make_pair(2, 0), std::make_pair(2, 1)})
        ArchiveBytes::Append(expected, CellBytes(*table->GetCell(at.first, at.second)));
    ArchiveBytes::Append(expected, TableItems9To16(*table));
    const Bytes written = StoreRecord(*table, BodyVersionCurrent);
    // Asserted, since everything below reads these bytes back and would only give follow-on
    // failures if they were wrong.
    ASSERT_EQ(written, expected);

    CWebTable read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(read.Name, "Table4");
    EXPECT_EQ(read.BorderWidth, 3);
    EXPECT_EQ(read.m_cellPadding, 4);
    EXPECT_EQ(read.m_cellSpacing, 2);
    EXPECT_EQ(read.BackgroundImage, "/srv/pictures/back.png");
    EXPECT_EQ(read.BorderColor, wxColour(10, 20, 30));
    EXPECT_EQ(read.m_columns, 3);
    EXPECT_EQ(read.m_rows, 2);
    EXPECT_EQ(read.GradientColor, wxColour(40, 50, 60));
    EXPECT_EQ(read.PatternStyle, 5);
    EXPECT_EQ(read.GradientName, "Sunset");
    EXPECT_EQ(read.GradientStyle, 2);
    EXPECT_EQ(read.Repeat, 3);
    EXPECT_EQ(read.HorizontalAlignment, 1);
    EXPECT_EQ(read.VerticalAlignment, 2);
    EXPECT_FALSE(read.m_cellBorders);
    // FillTable set the spans without hiding anything. The dots in the grid just read show that
    // loading works out the covered cells itself.
    EXPECT_EQ(Grid(read), "2.1|11.");
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r)
        {
            CWebTableCell* cell = read.GetCell(c, r);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->Buffer().GetText(), wxString::Format("cell %d %d", c, r));
            EXPECT_EQ(cell->m_insideCellHtml, wxString::Format("%d,%d", c, r));
            EXPECT_EQ(cell->m_width, 40.5 + c);
            EXPECT_EQ(cell->m_height, 20.25 + r);
            EXPECT_EQ(cell->m_borderColor, wxColour(c, r, 99));
            EXPECT_EQ(cell->Repeat, c);
            EXPECT_EQ(cell->HorizontalAlignment, r);
            EXPECT_EQ(cell->VerticalAlignment, c + r);
            // The pointer to the table is not part of the bytes, so reading has to set it to the
            // table being filled.
            EXPECT_EQ(cell->m_table, &read);
            // The cell HTML is not stored: a read cell gets the default.
            EXPECT_EQ(cell->m_html, WebTableDefaultCellHtml);
        }
    EXPECT_EQ(read.GetCell(1, 1)->BackgroundImage, "/srv/pictures/cell.png");
    // Read once, the record reads and writes back the same bytes.
    const Bytes again = StoreRecord(read, BodyVersionCurrent);
    // Compares the second writing with the first after another load, so nothing may drift from one
    // save to the next.
    CWebTable second;
    ASSERT_TRUE(LoadRecord(again, second, BodyVersionCurrent));
    EXPECT_EQ(StoreRecord(second, BodyVersionCurrent), again);
}

// A body of version 119 holds items 1 to 8 only: the fields of later items
// keep what the base record and the constructor gave; a later body's own
// copies win over the base record's.
TEST(WebTableRecord, Version119ReadsItemsOneToEight)
{
    REQUIRE_DISPLAY();
    std::unique_ptr<CWebTable> table(NewTable(2, 1));
    FillTable(*table);
    // Repeat and the two alignments are also held by the base record, and here they get values
    // that differ from the later ones. This shows which of the two copies a reader ends up with.
    table->Repeat = 2;
    table->HorizontalAlignment = 1;
    table->VerticalAlignment = 1;

    // The old body is the shortened base, items 1 to 7 and the shortened cells, and then it ends.
    // A reader that went on to item 9 would run out of bytes and fail.
    Bytes old = Base119(*table);
    ArchiveBytes::Append(old, TableItems1To7(*table, 2, 1));
    ArchiveBytes::Append(old, Cell119(*table->GetCell(0, 0)));
    ArchiveBytes::Append(old, Cell119(*table->GetCell(1, 0)));
    CWebTable read;
    ASSERT_TRUE(LoadRecord(old, read, 119));
    EXPECT_EQ(read.m_columns, 2);
    EXPECT_EQ(read.GetCell(1, 0)->Buffer().GetText(), "cell 1 0");
    EXPECT_EQ(read.GetCell(1, 0)->m_insideCellHtml, "1,0");
    // These three come from the base record, as items 13 to 15 do not exist in this version.
    EXPECT_EQ(read.Repeat, 2);
    EXPECT_EQ(read.HorizontalAlignment, 1);
    EXPECT_EQ(read.VerticalAlignment, 1);
    // The gradient and pattern values are in neither part of an old body, so the fields must equal
    // those of a newly made table.
    EXPECT_EQ(read.GradientColor, CWebTable().GradientColor);
    EXPECT_EQ(read.GradientName, CWebTable().GradientName);
    EXPECT_EQ(read.PatternStyle, CWebTable().PatternStyle);
    // FillTable switched the cell borders off, but an old body cannot say so, and the
    // constructor's true remains.
    EXPECT_TRUE(read.m_cellBorders);

    // The same table at version 120: the table's copies replace the base's.
    TableBasePart base{*table};
    // The base is stored now, with Repeat 2 and both alignments 1. The fields change only
    // afterwards, so items 9 to 16 hold other values, and the order of these steps matters.
    Bytes current = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::Append(current, TableItems1To7(*table, 2, 1));
    ArchiveBytes::Append(current, CellBytes(*table->GetCell(0, 0)));
    ArchiveBytes::Append(current, CellBytes(*table->GetCell(1, 0)));
    table->Repeat = 0;
    table->HorizontalAlignment = 2;
    table->VerticalAlignment = 0;
    ArchiveBytes::Append(current, TableItems9To16(*table));
    CWebTable later;
    ASSERT_TRUE(LoadRecord(current, later, BodyVersionCurrent));
    // The base said 2, 1 and 1, the table's own items say 0, 2 and 0, and the later ones win.
    EXPECT_EQ(later.Repeat, 0);
    EXPECT_EQ(later.HorizontalAlignment, 2);
    EXPECT_EQ(later.VerticalAlignment, 0);
    EXPECT_EQ(later.GradientName, "Sunset");
    EXPECT_FALSE(later.m_cellBorders);
}

// Counts that are negative, too large for a list, or more than the rest of
// the file could hold refuse the record before anything is made for them;
// a record cut anywhere fails; a table of no cells stores none.
TEST(WebTableRecord, CraftedRecords)
{
    REQUIRE_DISPLAY();
    std::unique_ptr<CWebTable> table(NewTable(2, 2));
    FillTable(*table);
    TableBasePart base{*table};
    // The base part and one cell's record are prepared once and reused, so the bodies below differ
    // only in their counts and in how many cells follow.
    const Bytes baseBytes = StoreRecord(base, BodyVersionCurrent);
    const Bytes cellBytes = CellBytes(*table->GetCell(0, 0));

    struct Counts
    {
        int columns, rows;
        int cellsFollowing;
    };
    // 65536 by 65536 is 2 to the power of 32, which becomes 0 in 32-bit arithmetic, so the product
    // has to be checked without wrapping. 1000 by 1000 asks for a million cells with four present,
    // and 40 by 40 for 1600 with two.
    for (const Counts& counts : std::vector<Counts>{{-1, 2, 0},
                                                    {2, -1, 0},
                                                    {INT_MIN, INT_MIN, 0},
                                                    {INT_MAX, 1, 1},
                                                    {65536, 65536, 1},
                                                    {0x100001, 1, 1},
                                                    {1000, 1000, 4},
                                                    {40, 40, 2}})
    {
        SCOPED_TRACE(testing::Message() << counts.columns << " x " << counts.rows);
        Bytes body = baseBytes;
        ArchiveBytes::Append(body, TableItems1To7(*table, counts.columns, counts.rows));
        for (int i = 0; i < counts.cellsFollowing; ++i)
            ArchiveBytes::Append(body, cellBytes);
        ArchiveBytes::Append(body, TableItems9To16(*table));
        CWebTable read;
        // A count set beforehand shows that a refused record leaves an empty table with both
        // counts at 0, and neither the old value nor the one from the file.
        read.m_columns = 5;
        EXPECT_FALSE(LoadRecord(body, read, BodyVersionCurrent));
        EXPECT_TRUE(read.m_cells.empty());
        EXPECT_EQ(read.m_columns, 0);
        EXPECT_EQ(read.m_rows, 0);
    }

    // Counts the bytes could hold but the cells that follow do not fill.
    {
        // Nine cells are announced and two follow. Reading starts here, runs into the table's
        // later items where a third cell should be, and has to report a failure.
        Bytes body = baseBytes;
        ArchiveBytes::Append(body, TableItems1To7(*table, 3, 3));
        for (int i = 0; i < 2; ++i)
            ArchiveBytes::Append(body, cellBytes);
        ArchiveBytes::Append(body, TableItems9To16(*table));
        CWebTable read;
        EXPECT_FALSE(LoadRecord(body, read, BodyVersionCurrent));
    }

    const Bytes whole = StoreRecord(*table, BodyVersionCurrent);
    // The offset at which the first cell begins, behind the base record and items 1 to 7. The cuts
    // below are placed around it.
    const size_t counts = baseBytes.size() + TableItems1To7(*table, 2, 2).size();
    // The cuts fall at the very end, inside the second cell, just inside the first cell, exactly
    // in front of the cells, a little before that and in the middle of the base record. Each part
    // of the reader thus meets an early end once.
    for (size_t cut : {whole.size() - 1, whole.size() - 9, counts + cellBytes.size() + 5, counts + 3, counts,
                       counts - 6, baseBytes.size() / 2})
    {
        SCOPED_TRACE(cut);
        CWebTable read;
        EXPECT_FALSE(LoadRecord(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)), read, BodyVersionCurrent));
    }

    // A grid of no columns: the counts and no cell record.
    for (auto shape : {std::make_pair(0, 4), std::make_pair(4, 0)})
    {
        // The counts are set on a table that never made any cells. Writing must put down both
        // numbers and no cell, and reading must accept that as a valid record.
        CWebTable empty;
        empty.m_columns = shape.first;
        empty.m_rows = shape.second;
        TableBasePart emptyBase{empty};
        Bytes expected = StoreRecord(emptyBase, BodyVersionCurrent);
        ArchiveBytes::Append(expected, TableItems1To7(empty, shape.first, shape.second));
        ArchiveBytes::Append(expected, TableItems9To16(empty));
        EXPECT_EQ(StoreRecord(empty, BodyVersionCurrent), expected);
        CWebTable read;
        ASSERT_TRUE(LoadRecord(expected, read, BodyVersionCurrent));
        EXPECT_TRUE(read.m_cells.empty());
        EXPECT_EQ(read.m_columns, shape.first);
        EXPECT_EQ(read.m_rows, shape.second);
    }
}

// A cell's record is the rich-text record and nine items; a cell read with
// an empty m_html takes the default cell HTML.
TEST(WebTableRecord, CellRecord)
{
    REQUIRE_DISPLAY();
    // This cell belongs to no table, so its record can be written and read without one.
    CWebTableCell cell;
    cell.Buffer().SetBasicStyle(Plain());
    AddParagraph(cell.Buffer(), {{"in a ", Plain()}, {"cell", Bold()}});
    cell.m_width = 77.75;
    cell.m_height = 33;
    cell.m_colSpan = 3;
    cell.m_rowSpan = 2;
    cell.m_borderColor = wxColour(1, 2, 3);
    cell.m_insideCellHtml = "<b>x</b>";
    cell.Repeat = 1;
    cell.HorizontalAlignment = 2;
    cell.VerticalAlignment = 1;
    const Bytes written = StoreRecord(cell, BodyVersionCurrent);
    EXPECT_EQ(written, CellBytes(cell));

    CWebTableCell read;
    // The default HTML is filled in only when the field is empty, so the check below means
    // something only if a new cell starts that way.
    ASSERT_TRUE(read.m_html.empty());
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(read.m_html, WebTableDefaultCellHtml);
    EXPECT_EQ(read.Buffer().GetText(), "in a cell");
    EXPECT_EQ(read.m_width, 77.75);
    EXPECT_EQ(read.m_height, 33);
    EXPECT_EQ(read.m_colSpan, 3);
    EXPECT_EQ(read.m_rowSpan, 2);
    EXPECT_EQ(read.m_borderColor, wxColour(1, 2, 3));
    EXPECT_EQ(read.m_insideCellHtml, "<b>x</b>");
    EXPECT_EQ(read.Repeat, 1);
    EXPECT_EQ(read.HorizontalAlignment, 2);
    EXPECT_EQ(read.VerticalAlignment, 1);

    // A cell that has its own HTML keeps it.
    CWebTableCell kept;
    // The cell has its own HTML before it loads the same record, and loading must not replace it
    // with the default.
    kept.m_html = "<a href=\"x\">x</a>";
    ASSERT_TRUE(LoadRecord(written, kept, BodyVersionCurrent));
    EXPECT_EQ(kept.m_html, "<a href=\"x\">x</a>");

    // Sizes beyond a page's side, below 0 or no number at all are held:
    // at the largest double the published width was infinity made an int.
    const double far = std::numeric_limits<double>::max();
    // A size that is too large becomes 32767 and one below 0 becomes 0. Not a number and infinity
    // also become 0, so infinity is not treated as a very large size. 12.5 passes unchanged, which
    // shows that the fraction survives.
    for (const auto& c : {std::make_pair(far, 32767.0), std::make_pair(-far, 0.0),
                          std::make_pair(std::numeric_limits<double>::quiet_NaN(), 0.0),
                          std::make_pair(std::numeric_limits<double>::infinity(), 0.0), std::make_pair(12.5, 12.5)})
    {
        SCOPED_TRACE(c.first);
        CWebTableCell sized;
        sized.m_width = c.first;
        sized.m_height = c.first;
        CWebTableCell back;
        ASSERT_TRUE(LoadRecord(StoreRecord(sized, BodyVersionCurrent), back, BodyVersionCurrent));
        EXPECT_EQ(back.m_width, c.second);
        EXPECT_EQ(back.m_height, c.second);
    }

    // The first cut hits the last item, the second one an earlier item. In both cases loading
    // reports a failure.
    for (size_t cut : {written.size() - 1, written.size() - 20})
    {
        CWebTableCell broken;
        EXPECT_FALSE(LoadRecord(Bytes(written.begin(), written.begin() + static_cast<long>(cut)), broken,
                                BodyVersionCurrent));
    }
}

// A site template carries the table's background file and then every cell's,
// row by row; reading unpacks them in that order.
TEST(WebTableRecord, TemplateFilesRowByRow)
{
    REQUIRE_DISPLAY();
    ScratchFolder home{"orvelle-home"};
    // HOME points at a scratch folder for the length of the test, so files put below it while
    // unpacking stay out of the user's own folder.
    EnvOverride homeScope("HOME", home.Path().c_str());
    ScratchFolder pictures;
    std::unique_ptr<CWebTable> table(NewTable(3, 2));
    // Every file holds its own name as content. After unpacking, the content tells whether the
    // right file was given to the right cell.
    auto write = [&](const std::string& name) {
        const wxString path = pictures.W(name);
        wxFFile file(path, "wb");
        file.Write(wxString(name));
        return path;
    };
    table->BackgroundImage = write("table.png");
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r)
            table->GetCell(c, r)->BackgroundImage = write(wxString::Format("c%dr%d.png", c, r).ToStdString());

    // Each written by a document of its own: a document remembers the files
    // it packed, and names them by their entry the second time.
    CZelvanDoc doc;
    CZelvanDoc expectedDoc;
    // Writes whatever fill stores into memory and returns the bytes. The document is passed in
    // because packing a file goes through it.
    auto store = [&](CZelvanDoc& by, const std::function<void(wxSerialize&)>& fill) {
        wxMemoryOutputStream out;
        wxSerialize archive(out, 1);
        archive.Document = &by;
        fill(archive);
        EXPECT_TRUE(archive.IsOk());
        Bytes bytes(out.GetLength());
        out.CopyTo(bytes.data(), bytes.size());
        return bytes;
    };
    const Bytes written = store(doc, [&](wxSerialize& archive) { table->SerializeFileContents(archive); });
    const Bytes expected = store(expectedDoc, [&](wxSerialize& archive) {
        expectedDoc.StoreFile(archive, table->BackgroundImage);
        // All cells of row 0 come first, then those of row 1. This differs from the record, where
        // the cells go column by column, and a reader must not mix up the two.
        for (auto at : {std::make_pair(0, 0), std::make_pair(1, 0), std::make_pair(2, 0), std::make_pair(0, 1),
                        std::make_pair(1, 1), std::make_pair(2, 1)})
            expectedDoc.StoreFile(archive, table->GetCell(at.first, at.second)->BackgroundImage);
    });
    EXPECT_EQ(written, expected);

    // The expected bytes hold files only and no counts. The table that reads them therefore needs
    // its 3 by 2 grid beforehand, so that each file meets its cell.
    std::unique_ptr<CWebTable> read(NewTable(3, 2));
    wxMemoryInputStream in(written.data(), written.size());
    wxSerialize archive(in, 0);
    archive.Document = &doc;
    read->SerializeFileContents(archive);
    ASSERT_TRUE(archive.IsOk());
    EXPECT_TRUE(read->BackgroundImage.EndsWith("table.png"));
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r)
        {
            // Only the end of the path is checked, since the folder the files are unpacked to is
            // not the one they came from.
            const wxString name = read->GetCell(c, r)->BackgroundImage;
            EXPECT_TRUE(name.EndsWith(wxString::Format("c%dr%d.png", c, r))) << name;
            wxString content;
            wxFFile(name, "rb").ReadAll(&content);
            EXPECT_EQ(content, wxString::Format("c%dr%d.png", c, r));
        }
}

// A copy has the same sizes, spans, settings and texts, cells of its own,
// no selection and no current cell, and the source's identity.
TEST(WebTableRecord, CloneCopiesTheGrid)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    CWebTable* table = NewTable(3, 2);
    site.doc.Add(site.page, table);
    // The table has to pass its document and page item on to its cells before it is copied;
    // FillTable then works on cells that belong to the page.
    table->InitializePageItem();
    FillTable(*table);
    // These fields are not touched by FillTable, so the last cell gets values that the copy can be
    // checked for one by one.
    table->GetCell(2, 1)->m_html = "<a href=\"http://x/\">x</a>";
    table->GetCell(2, 1)->BackgroundColor = wxColour(9, 9, 9);
    table->GetCell(2, 1)->BackgroundMode = 0;
    table->GetCell(2, 1)->BeforeTagHTML = "<!--b-->";
    table->GetCell(2, 1)->m_padding = 6;
    // FillTable only sets the spans. Without this call the source would still show its covered
    // cells.
    table->MarkVisible();
    // The source gets a selected and current cell, which the copies must not take over.
    table->SelectCell(1, 1, false);
    table->Locked = true;
    table->GroupID = 3;

    // One copy is made without document and page, the other for the page. Both go through the same
    // checks.
    std::unique_ptr<CZelvanObject> loose(table->Clone(nullptr, nullptr));
    CZelvanObject* added = table->Clone(&site.doc, site.page);
    for (CZelvanObject* object : {loose.get(), added})
    {
        auto* copy = wxDynamicCast(object, CWebTable);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name, "Table4");
        // The copy keeps the ObjectID and does not get a new one, so code that needs a different
        // identity has to assign it after cloning.
        EXPECT_EQ(copy->ObjectID, table->ObjectID);
        EXPECT_TRUE(copy->Locked);
        EXPECT_EQ(copy->GroupID, 3);
        EXPECT_EQ(copy->Rect, table->Rect);
        EXPECT_EQ(copy->m_cellPadding, 4);
        EXPECT_EQ(copy->m_cellSpacing, 2);
        EXPECT_EQ(copy->GradientName, "Sunset");
        // FillTable switched cell borders off in the source; the copy starts with them on, as a
        // new table does.
        EXPECT_TRUE(copy->m_cellBorders);
        EXPECT_EQ(copy->m_currentColumn, -1);
        EXPECT_EQ(copy->m_currentRow, -1);
        EXPECT_EQ(Selection(*copy), "---|---");
        EXPECT_EQ(Grid(*copy), "2.1|11.");
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 2; ++r)
            {
                CWebTableCell* from = table->GetCell(c, r);
                CWebTableCell* to = copy->GetCell(c, r);
                // The cells must be separate objects that point to the new table. A shared cell
                // would be changed through both tables.
                EXPECT_NE(from, to);
                EXPECT_EQ(to->m_table, copy);
                EXPECT_EQ(to->Buffer().GetText(), from->Buffer().GetText());
                EXPECT_EQ(to->m_width, from->m_width);
                EXPECT_EQ(to->m_height, from->m_height);
                EXPECT_EQ(to->m_colSpan, from->m_colSpan);
                EXPECT_EQ(to->m_rowSpan, from->m_rowSpan);
                EXPECT_EQ(to->m_insideCellHtml, from->m_insideCellHtml);
                EXPECT_EQ(to->m_borderColor, from->m_borderColor);
                EXPECT_EQ(to->m_html, from->m_html);
            }
        CWebTableCell* cell = copy->GetCell(2, 1);
        EXPECT_EQ(cell->BackgroundColor, wxColour(9, 9, 9));
        EXPECT_EQ(cell->BackgroundMode, 0);
        EXPECT_EQ(cell->BeforeTagHTML, "<!--b-->");
        EXPECT_EQ(cell->m_padding, 6);
        EXPECT_EQ(copy->GetCell(1, 1)->BackgroundImage, "/srv/pictures/cell.png");
    }
    EXPECT_EQ(added->Document, &site.doc);
    // The copy made for the page must hand document and page item on to its cells, not just hold
    // them itself.
    EXPECT_EQ(static_cast<CWebTable*>(added)->GetCell(0, 0)->PageItem, site.page);
    EXPECT_EQ(static_cast<CWebTable*>(added)->GetCell(0, 0)->Document, &site.doc);

    // The cell's own copy takes its settings without its text.
    std::unique_ptr<CZelvanObject> cellCopy(table->GetCell(2, 1)->Clone(nullptr, nullptr));
    auto* cell = wxDynamicCast(cellCopy.get(), CWebTableCell);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Buffer().GetText(), "");
    EXPECT_EQ(cell->m_table, nullptr);
    EXPECT_EQ(cell->BackgroundMode, 2);
    EXPECT_EQ(cell->BackgroundColor, wxColour(9, 9, 9));
    EXPECT_EQ(cell->m_html, "<a href=\"http://x/\">x</a>");
    EXPECT_EQ(cell->m_padding, 6);
    EXPECT_EQ(cell->m_width, table->GetCell(2, 1)->m_width);
}

// Assets: the table's file, then the cells' in column order, the empty ones
// left out. Links: the cells' m_html links, each cell's counted from its last.
TEST(WebTableRecord, AssetsAndLinks)
{
    REQUIRE_DISPLAY();
    std::unique_ptr<CWebTable> table(NewTable(2, 2));
    // b.png is put in cell (1, 0) first and a.png in (0, 1) second. In column order (0, 1) comes
    // first, so the result follows the position in the grid and not the order of setting.
    table->GetCell(1, 0)->BackgroundImage = "b.png";
    table->GetCell(0, 1)->BackgroundImage = "a.png";
    EXPECT_EQ(table->GetAssetCount(), 2);
    EXPECT_EQ(table->GetAssetFileName(0), "a.png");
    EXPECT_EQ(table->GetAssetFileName(1), "b.png");
    // An index past the end or below 0 gives an empty name, so callers may ask without checking
    // the count first.
    EXPECT_EQ(table->GetAssetFileName(2), "");
    EXPECT_EQ(table->GetAssetFileName(-1), "");
    // The table's own file takes index 0 and moves each cell's file up by one, so b.png is now at
    // 2.
    table->BackgroundImage = "t.png";
    EXPECT_EQ(table->GetAssetCount(), 3);
    EXPECT_EQ(table->GetAssetFileName(0), "t.png");
    wxString renamed = "b2.png";
    table->SetAssetFileName(2, renamed);
    EXPECT_EQ(table->GetCell(1, 0)->BackgroundImage, "b2.png");
    // Only the cell whose file was renamed is marked as modified. The table's own mark stays off,
    // since its picture did not change.
    EXPECT_TRUE(table->GetCell(1, 0)->AssetsModified);
    EXPECT_FALSE(table->AssetsModified);
    // An index that does not exist is ignored and adds nothing.
    table->SetAssetFileName(7, renamed);
    EXPECT_EQ(table->GetAssetCount(), 3);

    EXPECT_EQ(table->GetURLCount(), 0);
    // Cell (0, 1) holds two links and comes before (1, 0) in column order. Within the cell the
    // last link has number 0, hence two, one, three.
    table->GetCell(0, 1)->m_html = "<a href=\"one\">1</a><a href=\"two\">2</a>";
    table->GetCell(1, 0)->m_html = "<a href=\"three\">3</a>";
    EXPECT_EQ(table->GetURLCount(), 3);
    EXPECT_EQ(table->GetURL(0), "two");
    EXPECT_EQ(table->GetURL(1), "one");
    EXPECT_EQ(table->GetURL(2), "three");
    EXPECT_EQ(table->GetURL(3), "");
    wxString url = "four";
    // Number 1 is the first link in the cell's HTML, as counting starts at its end. Setting must
    // use the same numbering as reading, or the wrong link would change.
    table->SetURL(1, url);
    EXPECT_EQ(table->GetCell(0, 1)->m_html, "<a href=\"four\">1</a><a href=\"two\">2</a>");
    table->SetURL(9, url);
    EXPECT_EQ(table->GetURLCount(), 3);
}

// The cell's content as the table publishes it and its element as the HTML
// dialog previews it.
TEST(WebTableRecord, CellContent)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        int align;
        wxString inside;
        wxString content;
        wxString element;
    };
    // GetHTMLCode(false) gives the content and GetHTMLCode(true) the td around it. An empty cell
    // publishes a blank so that it does not collapse, and inside HTML takes the place of that
    // blank. The preview has no justified alignment and shows such a cell as left.
    const std::vector<Case> cases = {
        {"empty", 0, "", "&nbsp;", "<td align=\"left\" valign=\"top\"></td>"},
        {"centred", 1, "", "&nbsp;", "<td align=\"center\" valign=\"top\"></td>"},
        {"inside HTML alone", 2, "<i>x</i>", "<i>x</i>", "<td align=\"right\" valign=\"top\"></td>"},
        {"justified", 3, "", "<div align=\"justify\">&nbsp;</div>", "<td align=\"left\" valign=\"top\"></td>"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CWebTableCell cell;
        cell.Buffer().Clear();
        cell.HorizontalAlign = test.align;
        cell.m_insideCellHtml = test.inside;
        // The custom HTML around the element is the table's to write.
        cell.BeforeTagHTML = "<!--before-->";
        cell.AfterTagHTML = "<!--after-->";
        EXPECT_EQ(cell.GetHTMLCode(false), test.content);
        EXPECT_EQ(cell.GetHTMLCode(true), test.element);
    }

    // Runs of spaces: n spaces become n - 1 "&nbsp;" and one blank.
    CWebTableCell cell;
    cell.Buffer().SetBasicStyle(Plain());
    AddParagraph(cell.Buffer(), {{"a  b     c", Plain()}});
    const wxString html = cell.GetHTMLCode(false);
    // The five spaces between b and c become four &nbsp; and one blank, the two after a become one
    // &nbsp; and one blank.
    EXPECT_NE(html.Find("a&nbsp; b&nbsp;&nbsp;&nbsp;&nbsp; c"), wxNOT_FOUND) << html;
    // No two plain blanks may stand together anywhere in the output, so the writer's own markup
    // has to be free of them here as well.
    EXPECT_EQ(html.Find("  "), wxNOT_FOUND) << html;

    // A link to a file of the computer takes its published address once.
    CWebTableCell linked;
    linked.Buffer().SetBasicStyle(Plain());
    // The file name contains two blanks in a row. They are inside an address, so they must become
    // %20 each and not be treated as a run of spaces in the text.
    AddParagraph(linked.Buffer(), {{"doc", LinkTo("file:///x/my  doc.pdf")}});
    linked.BeforeTagHTML = "<!--before-->";
    const wxString linkedHtml = linked.GetHTMLCode(false);
    // The address is cut down to the file's name and encoded a single time: a second pass would
    // turn %20 into %2520.
    EXPECT_NE(linkedHtml.Find("href=\"./my%20%20doc.pdf\""), wxNOT_FOUND) << linkedHtml;
    EXPECT_EQ(linkedHtml.Find("file:"), wxNOT_FOUND) << linkedHtml;
    EXPECT_EQ(linkedHtml.Find("before"), wxNOT_FOUND) << linkedHtml;

    cell.VerticalAlign = 2;
    // The preview also uses just the name of the picture, with its blank encoded, and not the
    // folder it lies in.
    cell.BackgroundImage = "/x/my pic.png";
    const wxString element = cell.GetHTMLCode(true);
    EXPECT_TRUE(element.StartsWith("<td align=\"left\" valign=\"bottom\" background=\"my%20pic.png\">")) << element;
    EXPECT_TRUE(element.EndsWith("</td>"));
}

// Sizes and spans read from a crafted file (not a number, beyond any page,
// spans to the largest integer, which end at the grid's edge on reading) are
// drawn, hit-tested, resized and published without harm.
TEST(WebTableRecord, CraftedSizesAndSpans)
{
    REQUIRE_DISPLAY();
    std::unique_ptr<CWebTable> source(NewTable(3, 3));
    // Each odd value goes into another cell, so one load meets not a number, a huge width, a
    // negative height, infinity and three extreme spans together.
    source->GetCell(0, 0)->m_width = std::nan("");
    source->GetCell(1, 0)->m_width = 1e300;
    source->GetCell(0, 1)->m_height = -1e300;
    source->GetCell(2, 2)->m_height = std::numeric_limits<double>::infinity();
    source->GetCell(1, 1)->m_colSpan = INT_MAX;
    source->GetCell(1, 1)->m_rowSpan = INT_MAX;
    source->GetCell(0, 2)->m_colSpan = INT_MIN;
    const Bytes written = StoreRecord(*source, BodyVersionCurrent);
    CWebTable read;
    // The rectangle is set before loading because drawing and hit testing need a size, and loading
    // leaves it in place.
    read.Rect = wxRect(0, 0, 300, 200);
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    // Spans end at the grid's edge when they are read.
    EXPECT_EQ(Grid(read), "111|12.|1..");
    EXPECT_EQ(read.GetCell(1, 1)->m_rowSpan, 2);
    wxBitmap bitmap(400, 300);
    {
        // The block ends the life of the drawing context, which releases the bitmap again. Drawing
        // has no expected picture; it only has to get through these sizes.
        wxMemoryDC dc(bitmap);
        read.Draw(&dc);
    }
    EXPECT_EQ(read.GetCell(1, 1)->m_colSpan, 2);
    wxSize least;
    read.GetMinSize(least);
    // One point near the top left, one in the middle and one in the last pixel of the table, so
    // hit testing runs over all the damaged widths and heights.
    for (const wxPoint& point : {wxPoint(5, 5), wxPoint(150, 100), wxPoint(299, 199)})
        read.HitTest(point, nullptr, true);
    EXPECT_GE(read.GetCell(1, 1)->GetWidth(), 0);
    // The published spans are the limited ones, not the largest integer that was stored.
    EXPECT_NE(read.GetHTMLCode(false).Find("colspan=\"2\" rowspan=\"2\""), wxNOT_FOUND);
}

// The page gathers the link classes of a table's cells row by row.
TEST(WebTableRecord, PageGathersCellLinkClassesRowByRow)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    CWebTable* table = NewTable(2, 2);
    site.doc.Add(site.page, table);
    table->InitializePageItem();
    // The class that must come second is put in first, into column 0 of row 1. Going column by
    // column would find it first, so the order below holds only when rows are followed.
    AddParagraph(table->GetCell(0, 1)->Buffer(), {{"second", LinkTo("http://b.example/"), "", "", "second"}});
    AddParagraph(table->GetCell(1, 0)->Buffer(), {{"first", LinkTo("http://a.example/"), "", "", "first"}});
    wxArrayString classes;
    site.page->Page.GetStyleClasses(classes);
    // The page may report other classes too, so the test asks for at least two and then compares
    // positions.
    ASSERT_GE(classes.GetCount(), 2u);
    const int first = classes.Index("first");
    const int second = classes.Index("second");
    ASSERT_NE(first, wxNOT_FOUND);
    ASSERT_NE(second, wxNOT_FOUND);
    EXPECT_LT(first, second);
}

// Border width, cell padding and cell spacing read from a file are held to
// the inspector's range, so that the layout, drawing and publishing never
// compute beyond int; the cells' own border widths likewise.
TEST(WebTableRecord, CraftedBorderPaddingAndSpacingAreBounded)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        int stored;
        int read;
    };
    // The range is 0 to 99. Both extremes of int, the values just outside the range and one inside
    // it are tried; 7 has to pass unchanged.
    for (const Case& c : {Case{INT_MAX, 99}, Case{INT_MIN, 0}, Case{100, 99}, Case{-1, 0}, Case{7, 7}})
    {
        SCOPED_TRACE(c.stored);
        std::unique_ptr<CWebTable> source(NewTable(2, 2));
        source->BorderWidth = c.stored;
        source->m_cellPadding = c.stored;
        source->m_cellSpacing = c.stored;
        source->GetCell(1, 1)->BorderWidth = c.stored;
        CWebTable read;
        read.Rect = wxRect(10, 10, 300, 200);
        ASSERT_TRUE(LoadRecord(StoreRecord(*source, BodyVersionCurrent), read, BodyVersionCurrent));
        EXPECT_EQ(read.BorderWidth, c.read);
        EXPECT_EQ(read.m_cellPadding, c.read);
        EXPECT_EQ(read.m_cellSpacing, c.read);
        EXPECT_EQ(read.GetCell(1, 1)->BorderWidth, c.read);
        // The border takes its width off both sides: with 99 the inner width is 300 - 2 * 99 =
        // 102. An unlimited border would overflow an int in this sum.
        EXPECT_EQ(read.GetInnerRect().width, 300 - 2 * c.read);
        wxSize least;
        read.GetMinSize(least);
        // Layout, drawing and publishing all run on the values just read, so each of them meets
        // both ends of the range.
        read.ResizeTable();
        wxBitmap bitmap(400, 300);
        {
            wxMemoryDC dc(bitmap);
            read.Draw(&dc);
        }
        const wxString html = read.GetHTMLCode(false);
        // Padding and spacing are written with the limited numbers, which shows that the markup
        // uses the fields as read and not the stored ones.
        EXPECT_NE(html.Find(wxString::Format("cellpadding=\"%d\" cellspacing=\"%d\"", c.read, c.read)), wxNOT_FOUND)
            << html;
    }
}
