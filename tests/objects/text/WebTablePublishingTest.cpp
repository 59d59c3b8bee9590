// The table's published fragment and CSS rule, byte for byte, and the files
// it copies into the published site.

#include "objects/text/WebTablePageSupport.h"

#include "document/PageTestSupport.h"
#include "objects/images/ImageTestSupport.h"
#include "support/ScratchEnvironment.h"

#include <wx/filename.h>

#include <functional>

using namespace table_page_test;

namespace
{
// The style every default cell of these tables writes before its own parts.
const char* const CellLook = "background-color:transparent;border:1px #C0C0C0 solid;text-align:left;vertical-align:top;";
// $LEFT$, $TOP$ and $Z_INDEX$ stay as placeholders in the fragment, so the position (10, 20) given
// to the tables below never shows in an expected string. The width and height are real numbers and
// match the 200 by 100 rectangle used throughout. Any table with other attributes needs a start
// tag of its own in its case.
const char* const TableStart
    = "<table style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:200px;height:100px;z-index:$Z_INDEX$;"
      "table-layout:fixed;\" cellpadding=\"0\" cellspacing=\"1\" id=\"Table1\">\r\n";
} // namespace

// A size is written only where a later column or row still follows. Cell (0, 0) gets width and
// height, (1, 0) only the height, (0, 1) only the width, and (1, 1) neither, so the last column
// and row take up what is left of the fixed table.
TEST(WebTablePublishing, PlainTwoByTwoTableIsWrittenExactly)
{
    REQUIRE_DISPLAY();
    TablePage t(wxRect(10, 20, 200, 100), {100, 100}, {50, 50});
    ASSERT_EQ(t.table->Name, "Table1");
    const wxString expected = wxString(TableStart)
        + "<tr>\r\n"
          "<td style=\"" + CellLook + "width:100px;height:50px;\">\r\n&nbsp;</td>\r\n"
          "<td style=\"" + CellLook + "height:50px;\">\r\n&nbsp;</td>\r\n"
          "</tr>\r\n"
          "<tr>\r\n"
          "<td style=\"" + CellLook + "width:100px;\">\r\n&nbsp;</td>\r\n"
          "<td style=\"" + CellLook + "\">\r\n&nbsp;</td>\r\n"
          "</tr>\r\n"
          "</table>";
    EXPECT_EQ(t.table->GetHTMLCode(false), expected);
    // The table's border and background go into this rule and not into the start tag. Nothing is
    // set here, so the 2px border and the transparent background are the values a new table has.
    EXPECT_EQ(t.table->GetCSS(), "#Table1\r\n{\r\n"
                                 "   border: 2px #C0C0C0 solid;\r\n"
                                 "   background-color: transparent;\r\n"
                                 "   table-layout: fixed;\r\n"
                                 "}\r\n"
                                 "#Table1 td\r\n{\r\n   overflow: hidden;\r\n}\r\n");
    EXPECT_EQ(t.table->GetHeaderHTML(), "");
    EXPECT_FALSE(t.table->UseDIV());
    // Cells publish under the table's names (column + columns * row) and
    // keep their own.
    EXPECT_EQ(t.table->GetCellPublishingName(0, 0), "Table1_cell0");
    // With two columns, cell (1, 0) is 1 + 2 * 0 = 1, cell (0, 1) is 0 + 2 * 1 = 2 and cell (1, 1)
    // is 1 + 2 * 1 = 3. The arguments are column first, then row.
    EXPECT_EQ(t.table->GetCellPublishingName(1, 0), "Table1_cell1");
    EXPECT_EQ(t.table->GetCellPublishingName(0, 1), "Table1_cell2");
    EXPECT_EQ(t.table->GetCellPublishingName(1, 1), "Table1_cell3");
    // The publishing names are worked out on request. The cells' own Name fields are still empty
    // after the fragment has been written.
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(t.Cell(c, r)->Name, "");
}

// A cell's generated background is named after the table in the markup and
// in the published site, and neither writing leaves a name in the cell: the
// page saves the same bytes as before.
TEST(WebTablePublishing, CellsPublishUnderTheTablesNamesWithoutKeepingThem)
{
    REQUIRE_DISPLAY();
    EnsureImageHandlers();
    // The scope stands in for the application while files are published, and HasApp is asserted
    // before anything that depends on it runs.
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-table-out"};
    TablePage t(wxRect(10, 20, 200, 100), {100, 100}, {50, 50});
    // A pattern is always written as a picture.
    t.Cell(1, 1)->BackgroundMode = 5;
    // One cell has a name of its own and the patterned cell has none, so both a lost name and one
    // left behind would be noticed.
    t.Cell(0, 1)->Name = "Own";
    // The page is saved after the set-up and before any publishing, so a later difference in the
    // bytes can only come from publishing.
    const PageBytes before = WritePage(t.page->Page, &t.doc);

    const wxString html = t.table->GetHTMLCode(false);
    // The patterned cell is (1, 1), which publishes as cell3. The markup has to refer to the same
    // picture name that the file copy below produces, otherwise the page would point at a file
    // that is not there.
    EXPECT_NE(html.find("index_Table1_cell3_bkgrnd.png);"), wxString::npos) << html;
    wxString folder = out.W() + "/";
    ASSERT_TRUE(t.table->CopyObjectSpecificFiles(folder, false));
    EXPECT_TRUE(wxFileExists(out.W("images/index_Table1_cell3_bkgrnd.png")));

    EXPECT_EQ(t.Cell(0, 1)->Name, "Own");
    EXPECT_EQ(t.Cell(1, 1)->Name, "");
    // Saving again covers the whole page, so a change in any stored field would show here, not
    // just one in the two names checked above.
    EXPECT_EQ(WritePage(t.page->Page, &t.doc), before);
}

// Each case builds a fresh table from its column widths and row heights, changes it in setUp, and
// compares the whole fragment. The start and end tags have defaults, so a case spells them out
// only when its settings change them.
TEST(WebTablePublishing, FragmentsOfTablesAndCells)
{
    REQUIRE_DISPLAY();
    const wxString look = CellLook;
    const struct
    {
        const char* what;
        // These are sizes before padding is taken off. With padding 4 a column of 100 is written
        // as 100 - 2 * 4 = 92. With padding 60 the sum would be 100 - 120 = -20, and 0 is written
        // instead.
        std::vector<double> widths;
        // The number of entries is the number of rows. The last row writes no height, so in the
        // cases with a single row the value given here does not appear in the expected text.
        std::vector<double> heights;
        std::function<void(TablePage&)> setUp;
        // Handed to GetHTMLCode as its argument. True asks for the table without the user's custom
        // HTML and custom style.
        bool innerOnly;
        wxString rows; // what follows the table's start tag
        // Must stay behind rows, together with end: the cases are filled in by position, and most
        // of them stop after rows and rely on these two defaults.
        wxString start = TableStart;
        wxString end = "</table>";
    } cases[] = {
        {"column span: the covered cell writes nothing, the spanning one no width; the columns their widths",
         {100, 100}, {50, 50},
         [](TablePage& t) {
             // The span reaches the last column, so the spanning cell writes no width. The columns
             // are then sized by a colgroup: 100 plus the 1px border on either side gives 102, and
             // the last column stays open.
             t.Cell(0, 0)->m_colSpan = 2;
             // A changed span does not hide the covered cells by itself. MarkVisible works out
             // anew which cells are covered, so it has to follow every span set by hand.
             t.table->MarkVisible();
         },
         false,
         "<colgroup>\r\n<col style=\"width:102px;\">\r\n<col>\r\n</colgroup>\r\n"
         "<tr>\r\n<td colspan=\"2\" style=\"" + look + "height:50px;\">\r\n&nbsp;</td>\r\n</tr>\r\n"
         "<tr>\r\n<td style=\"" + look + "width:100px;\">\r\n&nbsp;</td>\r\n"
         "<td style=\"" + look + "\">\r\n&nbsp;</td>\r\n</tr>\r\n"},
        {"a span ending before the last column takes the width of its columns, spacing and borders; "
         "the columns their own widths and borders",
         {100, 80, 50}, {40, 40},
         [](TablePage& t) {
             // The span covers 100 and 80 and ends before the third column, so it needs a width:
             // 100 + 80, plus 1 for the spacing between them, plus 2 for the two borders that
             // would meet there, makes 183. The colgroup holds 100 + 2 = 102 and 80 + 2 = 82.
             t.Cell(0, 0)->m_colSpan = 2;
             t.table->MarkVisible();
         },
         false,
         "<colgroup>\r\n<col style=\"width:102px;\">\r\n<col style=\"width:82px;\">\r\n<col>\r\n</colgroup>\r\n"
         "<tr>\r\n<td colspan=\"2\" style=\"" + look + "width:183px;height:40px;\">\r\n&nbsp;</td>\r\n"
         "<td style=\"" + look + "height:40px;\">\r\n&nbsp;</td>\r\n</tr>\r\n"
         "<tr>\r\n<td style=\"" + look + "width:100px;\">\r\n&nbsp;</td>\r\n"
         "<td style=\"" + look + "width:80px;\">\r\n&nbsp;</td>\r\n"
         "<td style=\"" + look + "\">\r\n&nbsp;</td>\r\n</tr>\r\n"},
        {"row span: no height, and the covered cell writes nothing",
         {100, 100}, {50, 50},
         [](TablePage& t) {
             // Only a column span brings in the colgroup, so none is expected here. The second row
             // holds just cell (1, 1), which is in the last row and the last column and therefore
             // writes no size.
             t.Cell(0, 0)->m_rowSpan = 2;
             t.table->MarkVisible();
         },
         false,
         "<tr>\r\n<td rowspan=\"2\" style=\"" + look + "width:100px;\">\r\n&nbsp;</td>\r\n"
         "<td style=\"" + look + "height:50px;\">\r\n&nbsp;</td>\r\n</tr>\r\n"
         "<tr>\r\n<td style=\"" + look + "\">\r\n&nbsp;</td>\r\n</tr>\r\n"},
        {"padding 4 takes twice its value off the cell sizes",
         {100, 100}, {100},
         [](TablePage& t) { t.table->m_cellPadding = 4; },
         false,
         "<tr>\r\n<td style=\"" + look + "width:92px;\">\r\n&nbsp;</td>\r\n"
         "<td style=\"" + look + "\">\r\n&nbsp;</td>\r\n</tr>\r\n",
         "<table style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:200px;height:100px;z-index:$Z_INDEX$;"
         "table-layout:fixed;\" cellpadding=\"4\" cellspacing=\"1\" id=\"Table1\">\r\n"},
        {"a padding larger than the cell gives sizes of 0, never below",
         {100, 100}, {30},
         [](TablePage& t) { t.table->m_cellPadding = 60; },
         false,
         "<tr>\r\n<td style=\"" + look + "width:0px;\">\r\n&nbsp;</td>\r\n"
         "<td style=\"" + look + "\">\r\n&nbsp;</td>\r\n</tr>\r\n",
         "<table style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:200px;height:100px;z-index:$Z_INDEX$;"
         "table-layout:fixed;\" cellpadding=\"60\" cellspacing=\"1\" id=\"Table1\">\r\n"},
        {"border 0 writes no cell borders",
         {100, 100}, {100},
         [](TablePage& t) { t.table->BorderWidth = 0; },
         false,
         "<tr>\r\n<td style=\"background-color:transparent;text-align:left;vertical-align:top;width:100px;\">"
         "\r\n&nbsp;</td>\r\n"
         "<td style=\"background-color:transparent;text-align:left;vertical-align:top;\">\r\n&nbsp;</td>\r\n"
         "</tr>\r\n"},
        {"border 0 with border style 9 still writes them, in the cell's own colour and style",
         {100, 100}, {100},
         [](TablePage& t) {
             // A table border of 0 normally drops the cell borders too, as the case before shows.
             // Style 9 is the exception, and each cell then draws with its own colour and style.
             t.table->BorderWidth = 0;
             t.table->BorderStyle = 9;
             // The colour is written as two hex digits per channel with leading zeros: 1, 2, 255
             // becomes #0102FF. Cell style 2 gives dashed, while the untouched neighbour keeps the
             // solid grey line.
             t.Cell(0, 0)->m_borderColor = wxColour(1, 2, 255);
             t.Cell(0, 0)->BorderStyle = 2;
         },
         false,
         "<tr>\r\n<td style=\"background-color:transparent;border:1px #0102FF dashed;text-align:left;vertical-align:top;"
         "width:100px;\">\r\n&nbsp;</td>\r\n"
         "<td style=\"" + look + "\">\r\n&nbsp;</td>\r\n</tr>\r\n"},
        {"cell borders switched off",
         {200}, {100},
         [](TablePage& t) { t.table->m_cellBorders = false; },
         false,
         "<tr>\r\n<td style=\"background-color:transparent;text-align:left;vertical-align:top;\">\r\n"
         "&nbsp;</td>\r\n</tr>\r\n"},
        {"alignments and a solid cell background",
         {100, 100}, {100},
         [](TablePage& t) {
             // Horizontal 1 and 2 give center and right, vertical 1 and 2 give middle and bottom.
             // The default 0 gives left and top, as in CellLook.
             t.Cell(0, 0)->HorizontalAlign = 1;
             t.Cell(0, 0)->VerticalAlign = 1;
             t.Cell(1, 0)->HorizontalAlign = 2;
             t.Cell(1, 0)->VerticalAlign = 2;
             // BackgroundColor is written only because the mode is 0. The other cell keeps its
             // default mode and stays transparent.
             t.Cell(1, 0)->BackgroundMode = 0;
             t.Cell(1, 0)->BackgroundColor = wxColour(255, 0, 0);
         },
         false,
         "<tr>\r\n<td style=\"background-color:transparent;border:1px #C0C0C0 solid;text-align:center;"
         "vertical-align:middle;width:100px;\">\r\n&nbsp;</td>\r\n"
         "<td style=\"background-color:#FF0000;border:1px #C0C0C0 solid;text-align:right;vertical-align:bottom;"
         "\">\r\n&nbsp;</td>\r\n</tr>\r\n"},
        {"a style name gives the class and keeps the custom style out",
         {200}, {100},
         [](TablePage& t) {
             // With a style name set the class attribute comes in before the id, and color:red
             // must be missing from the start tag even though CustomStyleHTML is filled.
             t.table->Style = "Grid";
             t.table->CustomStyleHTML = "color:red;";
         },
         false,
         "<tr>\r\n<td style=\"" + look + "\">\r\n&nbsp;</td>\r\n</tr>\r\n",
         "<table style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:200px;height:100px;z-index:$Z_INDEX$;"
         "table-layout:fixed;\" cellpadding=\"0\" cellspacing=\"1\" class=\"Grid\" id=\"Table1\">\r\n"},
        {"a hidden table is still written",
         {200}, {100},
         [](TablePage& t) { t.table->Visible = false; },
         false,
         "<tr>\r\n<td style=\"" + look + "\">\r\n&nbsp;</td>\r\n</tr>\r\n",
         "<table style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:200px;height:100px;z-index:$Z_INDEX$;"
         "visibility:hidden;table-layout:fixed;\" cellpadding=\"0\" cellspacing=\"1\" id=\"Table1\">\r\n"},
        {"custom HTML of the table and its cells, and the custom style",
         {200}, {100},
         [](TablePage& t) {
             // The table's three pieces land before its start tag, at the end of the start tag
             // after the id, and directly after the end tag. The custom style is added at the end
             // of the style attribute, behind table-layout.
             t.table->BeforeTagHTML = "<!--a-->";
             t.table->InsideTagHTML = "title=\"t\"";
             t.table->AfterTagHTML = "<!--z-->";
             t.table->CustomStyleHTML = "color:red;";
             // The cell's pieces go to the same places around its td, inside the row.
             t.Cell(0, 0)->BeforeTagHTML = "<!--b-->";
             t.Cell(0, 0)->InsideTagHTML = "class=\"c\"";
             t.Cell(0, 0)->AfterTagHTML = "<!--y-->";
             // A cell's custom style is not written by the table. The expected text has no trace
             // of it, which is what its value hints at.
             t.Cell(0, 0)->CustomStyleHTML = "unused:1;";
         },
         false,
         "<tr>\r\n<!--b--><td style=\"" + look + "\" class=\"c\">\r\n&nbsp;</td>\r\n<!--y--></tr>\r\n",
         "<!--a--><table style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:200px;height:100px;"
         "z-index:$Z_INDEX$;table-layout:fixed;color:red;\" cellpadding=\"0\" cellspacing=\"1\" id=\"Table1\" "
         "title=\"t\">\r\n",
         "</table><!--z-->"},
        {"innerOnly leaves all custom HTML and the custom style out",
         {200}, {100},
         [](TablePage& t) {
             // The table and cell carry the same kind of custom HTML as in the case above, but the
             // expected text falls back on the default start and end tags: innerOnly drops all of
             // it, at both levels.
             t.table->BeforeTagHTML = "<!--a-->";
             t.table->InsideTagHTML = "title=\"t\"";
             t.table->AfterTagHTML = "<!--z-->";
             t.table->CustomStyleHTML = "color:red;";
             t.Cell(0, 0)->BeforeTagHTML = "<!--b-->";
             t.Cell(0, 0)->InsideTagHTML = "class=\"c\"";
             t.Cell(0, 0)->AfterTagHTML = "<!--y-->";
         },
         true,
         "<tr>\r\n<td style=\"" + look + "\">\r\n&nbsp;</td>\r\n</tr>\r\n"},
        {"justified text and runs of spaces",
         {100, 100}, {100},
         [](TablePage& t) {
             // The run of two spaces becomes one &nbsp; and a blank, the run of five becomes four
             // &nbsp; and a blank. A browser would otherwise collapse each run into a single
             // space.
             t.Type(0, 0, "a  b     c");
             t.Type(1, 0, "wide");
             // Justified text is the one alignment written twice: as text-align in the cell's
             // style and as a div with align="justify" around the content. The paragraph inside
             // still has its own left alignment.
             t.Cell(1, 0)->HorizontalAlign = 3;
         },
         false,
         "<tr>\r\n<td style=\"" + look + "width:100px;\">\r\n"
         "<div style=\"font-family:Arial, sans-serif;font-size:16px;color:#000000;\">\n"
         "<div style=\"text-align:left\">a&nbsp; b&nbsp;&nbsp;&nbsp;&nbsp; c</div>\n</div>\n</td>\r\n"
         "<td style=\"background-color:transparent;border:1px #C0C0C0 solid;text-align:justify;vertical-align:top;"
         "\">\r\n"
         "<div align=\"justify\"><div style=\"font-family:Arial, sans-serif;font-size:16px;color:#000000;\">\n"
         "<div style=\"text-align:left\">wide</div>\n</div>\n</div></td>\r\n</tr>\r\n"},
        {"a list: the text's runs of spaces kept, the writer's indentation of its items left as it is",
         {100, 100}, {100},
         [](TablePage& t) {
             CWebTableCell* cell = t.Cell(0, 0);
             // Clearing the buffer and setting the basic style gives the list a known starting
             // point, so the font in the expected div comes from Plain alone.
             cell->Buffer().Clear();
             cell->Buffer().SetBasicStyle(text_test::Plain());
             wxRichTextAttr item;
             // wxRichTextCtrl measures indents in tenths of a millimetre. 60 is 6 mm, about 22.7
             // px at 96 dpi, which appears as margin-left:23px.
             item.SetLeftIndent(60, 60);
             item.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
             item.SetBulletName("standard/circle");
             // The second run of spaces is split over two pieces of text, one ending and one
             // starting with a space. It must still come out as &nbsp; and a blank, so runs have
             // to be found across the join. The blanks in front of each li belong to the writer
             // and stay plain.
             text_test::AddParagraph(cell->Buffer(), {{"one  two ", text_test::Plain()}, {" runs", text_test::Plain()}},
                                     item);
             text_test::AddParagraph(cell->Buffer(), {{"three", text_test::Plain()}}, item);
             // The numbered paragraph starts as a copy of the bulleted one, so both lists share
             // the indent. The Arabic style makes it an ol of type 1 instead of a ul.
             wxRichTextAttr numbered = item;
             numbered.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
             numbered.SetBulletNumber(1);
             CWebTableCell* other = t.Cell(1, 0);
             other->Buffer().Clear();
             other->Buffer().SetBasicStyle(text_test::Plain());
             text_test::AddParagraph(other->Buffer(), {{"first", text_test::Plain()}}, numbered);
         },
         false,
         "<tr>\r\n<td style=\"" + look + "width:100px;\">\r\n"
         "<div style=\"font-family:Arial, sans-serif;font-size:16px;color:#000000;\">\n"
         "<ul style=\"margin-left:23px;\">\n   <li>one&nbsp; two&nbsp; runs</li>\n   <li>three</li>\n</ul>\n</div>\n"
         "</td>\r\n"
         "<td style=\"" + look + "\">\r\n"
         "<div style=\"font-family:Arial, sans-serif;font-size:16px;color:#000000;\">\n"
         "<ol style=\"margin-left:23px;\" type=\"1\">\n   <li>first</li>\n</ol>\n</div>\n</td>\r\n</tr>\r\n"},
        {"names in attributes are escaped",
         {200}, {100},
         [](TablePage& t) {
             // Quote, angle brackets and ampersand all occur in the name, and each has to come out
             // as its entity in the id.
             t.table->Name = "T\"1<x>&";
             // An unescaped quote would end the class attribute here and turn the rest of the
             // style name into an onclick attribute of its own.
             t.table->Style = "a\" onclick=\"x";
         },
         false,
         "<tr>\r\n<td style=\"" + look + "\">\r\n&nbsp;</td>\r\n</tr>\r\n",
         "<table style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:200px;height:100px;z-index:$Z_INDEX$;"
         "table-layout:fixed;\" cellpadding=\"0\" cellspacing=\"1\" class=\"a&quot; onclick=&quot;x\" "
         "id=\"T&quot;1&lt;x&gt;&amp;\">\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A table of its own for every case keeps the settings of one from reaching the next.
        TablePage t(wxRect(10, 20, 200, 100), c.widths, c.heights);
        c.setUp(t);
        // The three parts are joined and compared as one string, so anything extra between the
        // start tag, the rows and the end tag fails the case as well.
        EXPECT_EQ(t.table->GetHTMLCode(c.innerOnly).ToStdString(), (c.start + c.rows + c.end).ToStdString());
    }
}

TEST(WebTablePublishing, RuleOfATableWithAStyleHoldsOnlyTheLayout)
{
    REQUIRE_DISPLAY();
    TablePage t(wxRect(10, 20, 200, 100), {200}, {100});
    t.table->Style = "Grid";
    // The picture is set but must not be reported while a style name is present: GetBkImage and
    // GetBkColor both answer with an empty string, because the look is left to the style's class.
    t.table->BackgroundImage = "/tmp/back.png";
    EXPECT_EQ(t.table->GetCSS(), "#Table1\r\n{\r\n   table-layout: fixed;\r\n}\r\n#Table1 td\r\n{\r\n   overflow: hidden;\r\n}\r\n");
    EXPECT_EQ(t.table->GetBkImage(), "");
    EXPECT_EQ(t.table->GetBkColor(), "");

    // Without the style name the table's own border and background return to the rule. Border
    // style 4 is written as double, and the colour 0x12, 0xAB, 0xEF as #12ABEF.
    t.table->Style.clear();
    t.table->BorderWidth = 3;
    t.table->BorderColor = wxColour(0x12, 0xAB, 0xEF);
    t.table->BorderStyle = 4;
    t.table->BackgroundMode = 0;
    t.table->BackgroundColor = wxColour(0, 0, 255);
    EXPECT_EQ(t.table->GetCSS(), "#Table1\r\n{\r\n"
                                 "   border: 3px #12ABEF double;\r\n"
                                 "   background-color: #0000FF;\r\n"
                                 "   table-layout: fixed;\r\n"
                                 "}\r\n"
                                 "#Table1 td\r\n{\r\n   overflow: hidden;\r\n}\r\n");
    // The background mode is now 0, a plain colour, and the rule names no picture. GetBkImage
    // still returns the stored path, so it depends on the style name and not on the mode.
    EXPECT_EQ(t.table->GetBkImage(), "/tmp/back.png");
}

TEST(WebTablePublishing, PopupLinkInOneCellBringsThePopupScript)
{
    REQUIRE_DISPLAY();
    TablePage t(wxRect(10, 20, 200, 100), {100, 100}, {100});
    // The same table answers false before the link is added, so the later true can only come from
    // that one cell.
    EXPECT_FALSE(t.table->IncludePopupScript());
    CWebTableCell* cell = t.Cell(1, 0);
    cell->Buffer().Clear();
    // The link sits in the second cell, so the table has to look beyond its first cell for a call
    // to popupwnd.
    text_test::AddParagraph(cell->Buffer(),
                            {{"open", text_test::LinkTo("javascript:popupwnd('a.html','no','no','no','no','no','no',"
                                                        "'0','0','100','100')")}});
    EXPECT_TRUE(t.table->IncludePopupScript());
}

TEST(WebTablePublishing, CellFilesAreCopiedAndTheirBackgroundsNamedAfterTheTable)
{
    REQUIRE_DISPLAY();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder source{"orvelle-table-source"};
    ScratchFolder out{"orvelle-table-out"};
    // Three different pictures, so that each file found in the site later can be traced to the one
    // cell that uses it.
    ASSERT_TRUE(WriteTestPicture(source.W("changed.png"), 4, 4, *wxRED));
    ASSERT_TRUE(WriteTestPicture(source.W("unchanged.png"), 4, 4, *wxGREEN));
    ASSERT_TRUE(WriteTestPicture(source.W("hidden.png"), 4, 4, *wxBLUE));

    TablePage t(wxRect(10, 20, 200, 100), {100, 100}, {50, 50});
    t.Cell(0, 0)->BackgroundImage = source.W("changed.png");
    // AssetsModified decides whether a cell's file is copied when only changed files are asked
    // for. It is set here and cleared on the next cell to show both outcomes.
    t.Cell(0, 0)->AssetsModified = true;
    t.Cell(1, 0)->BackgroundImage = source.W("unchanged.png");
    t.Cell(1, 0)->AssetsModified = false;
    // A cell covered by a span is copied as well.
    t.Cell(0, 0)->m_rowSpan = 2;
    t.table->MarkVisible();
    t.Cell(0, 1)->BackgroundImage = source.W("hidden.png");
    t.Cell(0, 1)->AssetsModified = true;
    // A web address is no local file. Both copies below must still succeed, so it may not be
    // counted as a missing picture.
    t.Cell(1, 1)->BackgroundImage = "https://example.com/remote.png";

    wxString folder = out.W() + "/";
    // With true as the second argument only files of cells marked as modified are copied, so
    // unchanged.png has to be absent at this point.
    ASSERT_TRUE(t.table->CopyObjectSpecificFiles(folder, true));
    EXPECT_TRUE(wxFileExists(out.W("images/changed.png")));
    EXPECT_TRUE(wxFileExists(out.W("images/hidden.png")));
    EXPECT_FALSE(wxFileExists(out.W("images/unchanged.png")));

    // With false the mark is ignored, and the file skipped before now arrives in the same folder.
    ASSERT_TRUE(t.table->CopyObjectSpecificFiles(folder, false));
    EXPECT_TRUE(wxFileExists(out.W("images/unchanged.png")));
}

TEST(WebTablePublishing, AMissingCellFileIsReportedAsAFailure)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-table-out"};
    TablePage t(wxRect(10, 20, 200, 100), {200}, {100});
    // The path lies in the fresh scratch folder and nothing creates it, so the copy has no source
    // to read. The failure must reach the caller instead of being passed over.
    t.Cell(0, 0)->BackgroundImage = out.W("does-not-exist.png");
    t.Cell(0, 0)->AssetsModified = true;
    wxString folder = out.W() + "/";
    EXPECT_FALSE(t.table->CopyObjectSpecificFiles(folder, false));
}

TEST(WebTablePublishing, TheTablesOwnBackgroundPictureReachesThePublishedSite)
{
    REQUIRE_DISPLAY();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder source{"orvelle-table-source"};
    ScratchFolder out{"orvelle-table-site"};
    ASSERT_TRUE(WriteTestPicture(source.W("tableback.png"), 8, 8, *wxRED));

    TablePage t(wxRect(10, 20, 200, 100), {100, 100}, {50, 50});
    // The background is drawn from a picture only in this mode; the path on the next line supplies
    // the file.
    t.table->BackgroundMode = 1;
    t.table->BackgroundImage = source.W("tableback.png");
    wxString folder = out.W() + "/";
    // This goes through the document's page generation and not through the table's copy method. It
    // shows that publishing a page calls on the table for its file and also writes the reference
    // to it.
    ASSERT_TRUE(t.doc.GeneratePage(nullptr, t.page, false, 0, folder, false, nullptr));
    EXPECT_TRUE(wxFileExists(out.W("images/tableback.png")));
    wxString page;
    // The page is read back from index.html to check that both the table and the published path of
    // its picture ended up in it.
    ASSERT_TRUE(wxFile(out.W("index.html")).ReadAll(&page));
    EXPECT_TRUE(page.Contains("id=\"Table1\"")) << page;
    EXPECT_TRUE(page.Contains("images/tableback.png")) << page;
}

// The object's name reaches the rule's selector only as a CSS identifier.
TEST(WebTablePublishing, RuleSelectorEscapesTheName)
{
    REQUIRE_DISPLAY();
    TablePage t(wxRect(10, 20, 200, 100), {200}, {100});
    t.table->Name = "a{}b";
    t.table->Style = "Grid";
    // A brace is written as a backslash, its hex code and a blank, 7B for the opening and 7D for
    // the closing one. The blank ends the escape: without it the b that follows would be read as
    // another hex digit. Both selectors need the same escaped name.
    EXPECT_EQ(t.table->GetCSS(), "#a\\7B \\7D b\r\n{\r\n   table-layout: fixed;\r\n}\r\n#a\\7B \\7D b td\r\n{\r\n   overflow: hidden;\r\n}\r\n");
}
