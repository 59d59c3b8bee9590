// The rich-text reader against texts crafted at the format's structure:
// tables whose counts lie, nesting far deeper than any text has, and values
// the toolkit would complain about or overflow on. Each text is read, laid
// out and drawn; a toolkit assertion fails the test (see the test main).

#include "support/FileSizeLimit.h"
#include "support/GrowthCheck.h"
#include "support/LogCapture.h"
#include "support/PictureBytes.h"
#include "support/ProcessMemory.h"
#include "support/TestSupport.h"

#include "objects/text/RichTextXmlReader.h"
#include "objects/text/RichTextXmlWriter.h"

#include <wx/dcmemory.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace
{
const std::string Head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n"
                         "  <paragraphlayout>\n";
const std::string Tail = "\n  </paragraphlayout>\n</richtext>\n";

std::string Cell(const std::string& text, const std::string& properties = std::string())
{
    return "<cell>" + properties + "<paragraph><text>" + text + "</text></paragraph></cell>";
}

// A table in a paragraph, with the given attributes and cells.
std::string TableText(const std::string& attributes, const std::string& cells)
{
    return Head + "<paragraph><table" + attributes + ">" + cells + "</table></paragraph>" + Tail;
}

std::string Cells(int count)
{
    std::string cells;
    for (int i = 0; i < count; ++i)
        cells += Cell("c" + std::to_string(i));
    return cells;
}

// Lays the buffer out and draws it, as the canvas does.
void LayOutAndDraw(wxRichTextBuffer& buffer)
{
    wxBitmap bitmap(300, 300);
    wxMemoryDC dc(bitmap);
    wxRichTextDrawingContext context(&buffer);
    const wxRect rect(0, 0, 300, 300);
    buffer.Layout(dc, context, rect, rect, wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT);
    buffer.Draw(dc, context, buffer.GetOwnRange(), wxRichTextSelection(), rect, 0, 0);
}

struct ReadResult
{
    bool loaded = false;
    wxString text;
    wxArrayString errors;
};

ReadResult Read(wxRichTextBuffer& buffer, const std::string& xml)
{
    LogCapture log;
    ReadResult result;
    result.loaded = LoadRichTextXml(buffer, xml.data(), xml.size());
    result.errors = log.Errors();
    result.text = buffer.GetText();
    LayOutAndDraw(buffer);
    return result;
}

std::string Nested(const std::string& open, const std::string& close, int levels, const std::string& inner)
{
    std::string xml;
    xml.reserve((open.size() + close.size()) * size_t(levels) + inner.size());
    for (int i = 0; i < levels; ++i)
        xml += open;
    xml += inner;
    for (int i = 0; i < levels; ++i)
        xml += close;
    return xml;
}
// A table of rows by columns cells, each holding a paragraph with the
// given content (runs, or another table).
std::string NestedTableOf(const std::string& content, int rows = 1, int columns = 1)
{
    std::string table = "<table rows=\"" + std::to_string(rows) + "\" cols=\"" + std::to_string(columns) + "\">";
    for (int i = 0; i < rows * columns; ++i)
        table += "<cell><paragraph>" + content + "</paragraph></cell>";
    return table + "</table>";
}
} // namespace

// A table whose counts match its cells is read and drawn; every lie about
// them (a changed count, a negative or absurd one, something else among the
// cells, a span past the table's edge) refuses the whole text with a
// message before the toolkit reads the table.
TEST(RichTextXmlBounds, TableCountsAreCheckedAgainstTheCells)
{
    REQUIRE_DISPLAY();
    {
        wxRichTextBuffer buffer;
        const ReadResult read = Read(buffer, TableText(" rows=\"2\" cols=\"2\"", Cells(4)));
        EXPECT_TRUE(read.loaded);
        EXPECT_TRUE(read.errors.empty());
        EXPECT_NE(read.text.Find("c3"), wxNOT_FOUND);
    }
    {
        // The grid bound itself.
        wxRichTextBuffer buffer;
        const ReadResult read = Read(buffer, TableText(" rows=\"1\" cols=\"999\"", Cells(999)));
        EXPECT_TRUE(read.loaded);
        EXPECT_TRUE(read.errors.empty());
        EXPECT_NE(read.text.Find("c998"), wxNOT_FOUND);
    }
    const std::string spanTooWide =
        Cell("a", "<properties><property name=\"colspan\" type=\"long\" value=\"3\"/></properties>") + Cells(3);
    const std::string spanTooLong =
        Cells(2) + Cell("a", "<properties><property name=\"rowspan\" type=\"long\" value=\"2\"/></properties>") +
        Cells(1);
    const struct
    {
        const char* what;
        std::string xml;
    } cases[] = {
        {"one row more than the cells", TableText(" rows=\"3\" cols=\"2\"", Cells(4))},
        {"one column more", TableText(" rows=\"2\" cols=\"3\"", Cells(4))},
        {"one cell more", TableText(" rows=\"2\" cols=\"2\"", Cells(5))},
        {"negative rows", TableText(" rows=\"-1\" cols=\"2\"", Cells(4))},
        {"no columns", TableText(" rows=\"2\" cols=\"0\"", std::string())},
        {"counts missing", TableText("", Cells(4))},
        {"counts not numbers", TableText(" rows=\"two\" cols=\"2\"", Cells(4))},
        {"counts past the grid bound", TableText(" rows=\"100000\" cols=\"100000\"", Cells(4))},
        {"one row of 1,000 columns", TableText(" rows=\"1\" cols=\"1000\"", Cells(1000))},
        {"text among the cells", TableText(" rows=\"2\" cols=\"2\"", Cells(2) + "loose" + Cells(2))},
        {"a paragraph among the cells",
         TableText(" rows=\"2\" cols=\"2\"", Cells(3) + "<paragraph><text>p</text></paragraph>")},
        {"an instruction named as a cell", TableText(" rows=\"2\" cols=\"2\"", Cells(3) + "<?cell x?>")},
        {"a span past the last column", TableText(" rows=\"2\" cols=\"2\"", spanTooWide)},
        {"a span past the last row", TableText(" rows=\"2\" cols=\"2\"", spanTooLong)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxRichTextBuffer buffer;
        const ReadResult read = Read(buffer, c.xml);
        EXPECT_FALSE(read.loaded);
        EXPECT_TRUE(read.text.empty()) << read.text;
        ASSERT_EQ(read.errors.size(), 1u);
        EXPECT_NE(read.errors[0].Find("table"), wxNOT_FOUND) << read.errors[0];
    }
}

// Nesting far deeper than any text has is refused while it is read, before
// anything recurses over it: elements 150,000 deep (40 still read), and
// boxes inside boxes beyond the few levels a text may have, cells and fields
// counted (the toolkit's layout of them was exponential in their depth).
// Four levels of boxes still read, and tables in the cells of a table as
// long as their cells, counted for each layout, stay within a bound.
TEST(RichTextXmlBounds, DeepNestingIsRefusedWithAMessage)
{
    REQUIRE_DISPLAY();
    const std::string box = "<textbox><paragraphlayout><paragraph>";
    const std::string boxEnd = "</paragraph></paragraphlayout></textbox>";
    const struct
    {
        const char* what;
        std::string xml;
        bool loaded;
        const char* message;
    } cases[] = {
        {"150,000 nested elements",
         Head + "<paragraph>" + Nested("<a>", "</a>", 150000, "<text>x</text>") + "</paragraph>" + Tail, false,
         "nested more than"},
        {"200 nested text boxes",
         Head + "<paragraph>" + Nested(box, boxEnd, 200, "<text>x</text>") + "</paragraph>" + Tail, false,
         "nested more than"},
        {"five nested text boxes",
         Head + "<paragraph>" + Nested("<textbox><paragraph>", "</paragraph></textbox>", 5, "<text>x</text>") +
             "</paragraph>" + Tail,
         false, "boxes or tables"},
        {"a table in a box in a table in a box in a table",
         Head + "<paragraph><table rows=\"1\" cols=\"1\"><cell><paragraph><textbox><paragraph>" +
             "<table rows=\"1\" cols=\"1\"><cell><paragraph><textbox><paragraph>" +
             "<table rows=\"1\" cols=\"1\">" + Cell("x") + "</table>" +
             "</paragraph></textbox></paragraph></cell></table>" +
             "</paragraph></textbox></paragraph></cell></table></paragraph>" + Tail,
         false, "boxes or tables"},
        {"four nested text boxes",
         Head + "<paragraph>" + Nested("<textbox><paragraph>", "</paragraph></textbox>", 4, "<text>x</text>") +
             "</paragraph>" + Tail,
         true, nullptr},
        // The depth bound at its edge: the deepest element 40 deep, then 41.
        {"elements 40 deep",
         Head + "<paragraph><text>x</text>" + Nested("<a>", "</a>", 36, "<b/>") + "</paragraph>" + Tail, true,
         nullptr},
        {"elements 41 deep",
         Head + "<paragraph><text>x</text>" + Nested("<a>", "</a>", 37, "<b/>") + "</paragraph>" + Tail, false,
         "nested more than"},
        // Cells and fields count as boxes: a table in a table is read, one
        // level more is not (each level lays the one inside out again).
        {"a table in a table",
         Head + "<paragraph>" + NestedTableOf(NestedTableOf("<text>x</text>")) + "</paragraph>" + Tail, true, nullptr},
        {"three tables in one another",
         Head + "<paragraph>" + NestedTableOf(NestedTableOf(NestedTableOf("<text>x</text>"))) + "</paragraph>" +
             Tail,
         false, "boxes or tables"},
        {"four levels of 2 by 2 tables",
         Head + "<paragraph>" +
             NestedTableOf(NestedTableOf(NestedTableOf(NestedTableOf("<text>x</text>", 2, 2), 2, 2), 2, 2), 2, 2) +
             "</paragraph>" + Tail,
         false, "boxes or tables"},
        {"five nested fields",
         Head + "<paragraph>" +
             Nested("<field type=\"f\"><paragraph>", "</paragraph></field>", 5, "<text>x</text>") + "</paragraph>" +
             Tail,
         false, "boxes or tables"},
        // Tables in the cells of a table: each of their cells counts for each
        // layout of the cell around it.
        {"tables in the 8,000 cells of a table",
         Head + "<paragraph>" + NestedTableOf(NestedTableOf("<text>x</text>"), 200, 40) + "</paragraph>" + Tail,
         false, "too many cells"},
        {"tables in the 40 cells of a table",
         Head + "<paragraph>" + NestedTableOf(NestedTableOf("<text>x</text>"), 1, 40) + "</paragraph>" + Tail, true,
         nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxRichTextBuffer buffer;
        const ReadResult read = Read(buffer, c.xml);
        EXPECT_EQ(read.loaded, c.loaded);
        if (c.message)
        {
            EXPECT_TRUE(read.text.empty());
            ASSERT_EQ(read.errors.size(), 1u);
            EXPECT_NE(read.errors[0].Find(c.message), wxNOT_FOUND) << read.errors[0];
        }
        else
        {
            EXPECT_TRUE(read.errors.empty());
            EXPECT_NE(read.text.Find("x"), wxNOT_FOUND);
        }
    }
}

// Values the toolkit turns into colours, fonts, kinds and sizes are held to
// what it takes before it sees them: one it would assert on or overflow
// with is taken out (a kind, a colour) or held to the nearer end of its
// range (a size, a spacing), and the text is read all the same.
TEST(RichTextXmlBounds, StoredValuesAreHeldBeforeTheToolkitSeesThem)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* paragraphAttributes;
        const char* runAttributes;
        std::function<void(const wxRichTextAttr& paragraph, const wxRichTextAttr& run)> check;
    } cases[] = {
        {"", " textcolor=\"#ZZ0000\"", [](const wxRichTextAttr&, const wxRichTextAttr& run) {
             EXPECT_FALSE(run.HasTextColour());
         }},
        {"", " textcolor=\"#12\" bgcolor=\"#ff8000\"", [](const wxRichTextAttr&, const wxRichTextAttr& run) {
             EXPECT_FALSE(run.HasTextColour());
             EXPECT_EQ(run.GetBackgroundColour(), wxColour(255, 128, 0));
         }},
        {"", " fontweight=\"5000\" fontstyle=\"7\" fontfamily=\"-3\"",
         [](const wxRichTextAttr&, const wxRichTextAttr& run) {
             EXPECT_FALSE(run.HasFontWeight());
             EXPECT_FALSE(run.HasFontItalic());
             EXPECT_FALSE(run.HasFontFamily());
         }},
        {"", " fontpointsize=\"0\"", [](const wxRichTextAttr&, const wxRichTextAttr& run) {
             EXPECT_EQ(run.GetFontSize(), 1);
         }},
        {"", " fontpointsize=\"2147483647\"", [](const wxRichTextAttr&, const wxRichTextAttr& run) {
             EXPECT_EQ(run.GetFontSize(), 999);
         }},
        {" alignment=\"-1\"", "", [](const wxRichTextAttr& paragraph, const wxRichTextAttr&) {
             EXPECT_FALSE(paragraph.HasAlignment());
         }},
        {" parspacingbefore=\"999999999\" parspacingafter=\"-5\" linespacing=\"2147483647\"", "",
         [](const wxRichTextAttr& paragraph, const wxRichTextAttr&) {
             EXPECT_EQ(paragraph.GetParagraphSpacingBefore(), 9999);
             EXPECT_EQ(paragraph.GetParagraphSpacingAfter(), 0);
             EXPECT_EQ(paragraph.GetLineSpacing(), 100);
         }},
        {" leftindent=\"999999999\" leftsubindent=\"-999999999\" rightindent=\"9x\"", "",
         [](const wxRichTextAttr& paragraph, const wxRichTextAttr&) {
             EXPECT_EQ(paragraph.GetLeftIndent(), 9999);
             EXPECT_EQ(paragraph.GetLeftSubIndent(), -9999);
             EXPECT_FALSE(paragraph.HasRightIndent());
         }},
        {" margin-left=\"999999999,2\" padding-top=\"-999999999,2\" width=\"2147483647,2\"", "",
         [](const wxRichTextAttr& paragraph, const wxRichTextAttr&) {
             const wxTextBoxAttr& box = paragraph.GetTextBoxAttr();
             EXPECT_EQ(box.GetMargins().GetLeft().GetValue(), 32767);
             EXPECT_EQ(box.GetPadding().GetTop().GetValue(), -32767);
             EXPECT_FALSE(box.GetWidth().IsValid());
         }},
        {" bulletstyle=\"32\" bulletsymbol=\"55296\" bulletnumber=\"2000000000\" outlinelevel=\"-4\"", "",
         [](const wxRichTextAttr& paragraph, const wxRichTextAttr&) {
             EXPECT_FALSE(paragraph.HasBulletText());
             EXPECT_EQ(paragraph.GetBulletNumber(), 9999);
             EXPECT_EQ(paragraph.GetOutlineLevel(), 0);
         }},
        // Weights the toolkit asserts on (no whole hundred) are taken out;
        // the three older values it turns into light, normal and bold stay.
        {"", " fontweight=\"150\"", [](const wxRichTextAttr&, const wxRichTextAttr& run) {
             EXPECT_FALSE(run.HasFontWeight());
         }},
        {"", " fontweight=\"92\"", [](const wxRichTextAttr&, const wxRichTextAttr& run) {
             EXPECT_EQ(run.GetFontWeight(), 92);
         }},
        {"", " textcolor=\"#FF000000\"", [](const wxRichTextAttr&, const wxRichTextAttr& run) {
             EXPECT_FALSE(run.HasTextColour());
         }},
        {"", " fontpointsize=\"18446744073709551617\"", [](const wxRichTextAttr&, const wxRichTextAttr& run) {
             EXPECT_EQ(run.GetFontSize(), 999);
         }},
        // A set dimension whose unit bits name no unit, or two.
        {" margin-left=\"50,4096\" margin-top=\"5,4099\" margin-right=\"5,4129\"", "",
         [](const wxRichTextAttr& paragraph, const wxRichTextAttr&) {
             const wxTextAttrDimensions& margins = paragraph.GetTextBoxAttr().GetMargins();
             EXPECT_FALSE(margins.GetLeft().IsValid());
             EXPECT_FALSE(margins.GetTop().IsValid());
             EXPECT_EQ(margins.GetRight().GetValue(), 5);
         }},
        {" tabs=\"10,2147483647,-4\"", "", [](const wxRichTextAttr& paragraph, const wxRichTextAttr&) {
             ASSERT_EQ(paragraph.GetTabs().GetCount(), 3u);
             EXPECT_EQ(paragraph.GetTabs()[1], 32767);
             EXPECT_EQ(paragraph.GetTabs()[2], 0);
         }},
    };
    for (const auto& c : cases)
    {
        for (const bool parserOnly : {false, true})
        {
            // The same text through the quick form and (with a comment that
            // the quick form declines) the full parser.
            const std::string xml = Head + "<paragraph" + c.paragraphAttributes + ">" +
                                    (parserOnly ? "<!-- parser -->" : "") + "<text" + c.runAttributes +
                                    ">word</text></paragraph>" + Tail;
            SCOPED_TRACE(xml);
            wxRichTextBuffer buffer;
            const ReadResult read = Read(buffer, xml);
            EXPECT_TRUE(read.loaded);
            EXPECT_EQ(read.text, "word");
            auto* paragraph = wxDynamicCast(buffer.GetChild(0), wxRichTextParagraph);
            ASSERT_NE(paragraph, nullptr);
            ASSERT_GE(paragraph->GetChildCount(), 1u);
            c.check(paragraph->GetAttributes(), paragraph->GetChild(0)->GetAttributes());
        }
    }
}

// A property without a name is taken out (the toolkit asserts on it); the
// run's other properties stay.
TEST(RichTextXmlBounds, APropertyWithoutANameIsTakenOut)
{
    REQUIRE_DISPLAY();
    for (const char* extra : {"", "<!-- parser -->"})
    {
        const std::string xml = Head + "<paragraph>" + extra +
                                "<text>w<properties><property name=\"\" type=\"string\" value=\"x\"/>"
                                "<property name=\"target\" type=\"string\" value=\"_blank\"/>"
                                "<?property?></properties></text></paragraph>" +
                                Tail;
        wxRichTextBuffer buffer;
        const ReadResult read = Read(buffer, xml);
        EXPECT_TRUE(read.loaded);
        wxRichTextObject* run = buffer.GetLeafObjectAtPosition(0);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->GetProperties().GetCount(), 1u);
        EXPECT_EQ(run->GetProperties().GetPropertyString("target"), "_blank");
    }
}

// Each element is read only where the format puts it: runs and pictures in
// paragraphs, paragraphs in boxes, boxes in paragraphs or among them, cells
// in tables. One anywhere else refuses the text with a message before the
// toolkit lays it out (where it read past its lines or asserted).
TEST(RichTextXmlBounds, ElementsStandOnlyWhereTheFormatPutsThem)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* what;
        std::string body;
    } refused[] = {
        {"a paragraph in a paragraph, its margin at the bound",
         "<paragraph><paragraph margin-left=\"32767,4129\"><text>x</text></paragraph></paragraph>"},
        {"a run in a cell", "<paragraph><table rows=\"1\" cols=\"1\"><cell><text>x</text></cell></table></paragraph>"},
        {"a symbol in a cell",
         "<paragraph><table rows=\"1\" cols=\"1\"><cell><symbol>65</symbol></cell></table></paragraph>"},
        {"a run among the paragraphs", "<text>x</text><paragraph><text>y</text></paragraph>"},
        {"a cell in a paragraph", "<paragraph><cell><paragraph><text>x</text></paragraph></cell></paragraph>"},
        {"a cell in a cell", "<paragraph><table rows=\"1\" cols=\"1\"><cell><cell><paragraph><text>x</text>"
                             "</paragraph></cell></cell></table></paragraph>"},
        {"a paragraph layout in a paragraph", "<paragraph><paragraphlayout><paragraph><text>x</text></paragraph>"
                                              "</paragraphlayout></paragraph>"},
    };
    for (const auto& c : refused)
    {
        for (const char* extra : {"", "<!-- parser -->"})
        {
            SCOPED_TRACE(c.what);
            wxRichTextBuffer buffer;
            const ReadResult read = Read(buffer, Head + extra + c.body + Tail);
            EXPECT_FALSE(read.loaded);
            EXPECT_TRUE(read.text.empty()) << read.text;
            ASSERT_EQ(read.errors.size(), 1u);
            EXPECT_NE(read.errors[0].Find("element inside"), wxNOT_FOUND) << read.errors[0];
        }
    }
    // A box among the paragraphs, and a table in a cell's paragraph, stay.
    wxRichTextBuffer buffer;
    const ReadResult read =
        Read(buffer, Head + "<paragraph><text>a</text></paragraph><textbox><paragraph><text>b</text></paragraph>"
                            "</textbox><paragraph>" +
                         NestedTableOf(NestedTableOf("<text>c</text>")) + "</paragraph>" + Tail);
    EXPECT_TRUE(read.loaded);
    EXPECT_TRUE(read.errors.empty());
    for (const char* part : {"a", "b", "c"})
        EXPECT_NE(read.text.Find(part), wxNOT_FOUND) << part;
}

// A picture is read only with data the toolkit decodes: pairs of
// hexadecimal digits (lower-case ones are raised). One without data, or
// with anything else as the last piece of its data, is taken out (drawing
// an empty picture asserts); the text around it stays.
TEST(RichTextXmlBounds, PicturesWithoutHexadecimalDataAreTakenOut)
{
    REQUIRE_DISPLAY();
    PictureBytes::EnsureImageHandlers();
    wxImage image(3, 2);
    image.SetRGB(wxRect(0, 0, 3, 2), 10, 20, 30);
    wxRichTextImageBlock block;
    ASSERT_TRUE(block.MakeImageBlock(image, wxBITMAP_TYPE_PNG));
    wxMemoryOutputStream hexStream;
    ASSERT_TRUE(block.WriteHex(hexStream));
    std::string hex(hexStream.GetLength(), '\0');
    hexStream.CopyTo(hex.data(), hex.size());
    std::string lower = hex;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string type = " imagetype=\"" + std::to_string(wxBITMAP_TYPE_PNG) + "\"";
    const struct
    {
        const char* what;
        std::string image;
        bool kept;
    } cases[] = {
        {"upper-case data", "<image" + type + "><data>" + hex + "</data></image>", true},
        {"lower-case data", "<image" + type + "><data>" + lower + "</data></image>", true},
        {"letters past F", "<image" + type + "><data>ZZ" + hex + "</data></image>", false},
        {"a blank in the data",
         "<image" + type + "><data>" + hex.substr(0, 8) + " " + hex.substr(8) + "</data></image>", false},
        {"a comment last in the data", "<image" + type + "><data>" + hex + "<!-- x --></data></image>", false},
        {"empty data", "<image" + type + "><data></data></image>", false},
        {"no data", "<image" + type + "></image>", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxRichTextBuffer buffer;
        const ReadResult read =
            Read(buffer, Head + "<paragraph><text>a</text>" + c.image + "<text>b</text></paragraph>" + Tail);
        EXPECT_TRUE(read.loaded);
        auto* paragraph = wxDynamicCast(buffer.GetChild(0), wxRichTextParagraph);
        ASSERT_NE(paragraph, nullptr);
        std::vector<wxRichTextImage*> pictures;
        for (wxRichTextObject* child : paragraph->GetChildren())
            if (auto* picture = wxDynamicCast(child, wxRichTextImage))
                pictures.push_back(picture);
        EXPECT_EQ(read.text.Find("a"), 0);
        EXPECT_NE(read.text.Find("b"), wxNOT_FOUND);
        ASSERT_EQ(pictures.size(), c.kept ? 1u : 0u);
        if (c.kept)
        {
            wxImage decoded;
            ASSERT_TRUE(pictures[0]->GetImageBlock().Load(decoded));
            EXPECT_EQ(decoded.GetSize(), wxSize(3, 2));
        }
    }
}

// NUL, halves of surrogate pairs and numbers that are no character become
// the replacement character when the text is read.
TEST(RichTextXmlBounds, CharactersATextCannotHoldAreReplacedWhenRead)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* symbols;
        wxString expected;
    } cases[] = {
        {"<symbol>0</symbol>", wxString(wxUniChar(0xFFFD))},
        {"<symbol>55296</symbol>", wxString(wxUniChar(0xFFFD))},
        {"<symbol>57343</symbol>", wxString(wxUniChar(0xFFFD))},
        {"<symbol>-7</symbol>", wxString(wxUniChar(0xFFFD))},
        {"<symbol>1114112</symbol>", wxString(wxUniChar(0xFFFD))},
        {"<symbol>55357</symbol><symbol>56832</symbol>", wxString(2, wxUniChar(0xFFFD))},
        {"<symbol>128512</symbol>", wxString(wxUniChar(0x1F600))},
        {"<symbol>29</symbol>", wxString(wxUniChar(29))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.symbols);
        const std::string xml = Head + "<paragraph><text>a</text>" + c.symbols + "<text>b</text></paragraph>" + Tail;
        wxRichTextBuffer buffer;
        const ReadResult read = Read(buffer, xml);
        EXPECT_TRUE(read.loaded);
        EXPECT_EQ(read.text, "a" + c.expected + "b");
    }
}

namespace
{
// The bytes a record stores for the buffer: the quick writer's, else the
// toolkit's handler's.
std::string StoredBytes(wxRichTextBuffer& buffer)
{
    std::string xml;
    SaveRichTextXml(buffer, xml);
    return xml;
}
} // namespace

// A text read, saved, read and saved again gives the same bytes both times,
// also when the toolkit's writer saves it (a table in the text) and a run
// with properties holds a quote or a line feed as text: the reader cuts
// such a run where the writer cuts it, and a line feed becomes a line
// break. Found by the fuzz target from its seed with a table.
TEST(RichTextXmlBounds, ReadTextsSaveTheSameBytesTwice)
{
    REQUIRE_DISPLAY();
    const std::string properties =
        "<properties><property name=\"class\" type=\"string\" value=\"menu\"/></properties>";
    const std::string table = "<paragraph><table rows=\"1\" cols=\"1\">" + Cell("t") + "</table></paragraph>";
    const std::string cases[] = {
        Head + "<paragraph><text url=\"a.html\">\"say \"\n _ " + properties + "</text></paragraph>" + table + Tail,
        Head + "<paragraph><text url=\"a.html\">" + properties + "a&quot;b&#10;c&#9;d</text></paragraph>" + table +
            Tail,
        Head + "<paragraph><text url=\"a.html\">" + properties + "a&quot;b&#10;c</text></paragraph>" + Tail,
        Head + "<paragraph><text>a&#10;b&#13;</text><symbol>10</symbol></paragraph>" + table + Tail,
    };
    for (const std::string& xml : cases)
    {
        SCOPED_TRACE(xml);
        wxRichTextBuffer first;
        ASSERT_TRUE(Read(first, xml).loaded);
        const std::string saved = StoredBytes(first);
        wxRichTextBuffer second;
        ASSERT_TRUE(Read(second, saved).loaded);
        EXPECT_EQ(second.GetText(), first.GetText());
        EXPECT_EQ(StoredBytes(second), saved);
        auto* paragraph = wxDynamicCast(first.GetChild(0), wxRichTextParagraph);
        ASSERT_NE(paragraph, nullptr);
        for (wxRichTextObject* run : paragraph->GetChildren())
        {
            if (auto* plain = wxDynamicCast(run, wxRichTextPlainText))
                EXPECT_EQ(plain->GetText().Find('\n'), wxNOT_FOUND) << plain->GetText();
        }
    }
}

namespace
{
// A run with a link, the given properties and quotes, read by the parser
// (the comment), which cuts it where the toolkit's writer cuts it: each
// quote becomes a run of its own with every property.
std::string QuotedRunText(int properties, int quotes)
{
    std::string xml = Head + "<paragraph><!-- parser --><text url=\"a.html\"><properties>";
    for (int i = 0; i < properties; ++i)
        xml += "<property name=\"name" + std::to_string(i) + "\" type=\"string\" value=\"\"/>";
    return xml + "</properties>" + std::string(size_t(quotes), '"') + "x</text></paragraph>" + Tail;
}

// Processor seconds this thread takes to read the text, read once before
// untimed.
double SecondsToRead(const std::string& xml)
{
    wxLogNull quiet;
    {
        wxRichTextBuffer first;
        LoadRichTextXml(first, xml.data(), xml.size());
    }
    wxRichTextBuffer buffer;
    return ThreadSecondsOf([&] { LoadRichTextXml(buffer, xml.data(), xml.size()); });
}

} // namespace

// A run holding many quotes and many properties took gigabytes to read
// (each quote a run with a copy of every property): the properties of one
// object are bounded, and cutting stops, with a message, before its pieces
// take more than their bound of memory. Read in a child process whose peak
// memory is measured from the read on; texts within the bounds are read.
TEST(RichTextXmlBounds, RunsWithManyQuotesAndPropertiesStayWithinMemory)
{
    REQUIRE_DISPLAY();
    const struct
    {
        int properties;
        int quotes;
        bool loaded;
        const char* message;
    } cases[] = {
        {1300, 51000, false, "more than 64 properties"},
        {64, 50000, false, "too many quotes"},
        {65, 10, false, "more than 64 properties"},
        {64, 3000, true, nullptr},
        {2, 20000, true, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.properties << " properties, " << c.quotes << " quotes");
        const std::string xml = QuotedRunText(c.properties, c.quotes);
        const int answer = RunWithFileSizeLimit(RLIM_INFINITY, [&]() {
            wxLogNull quiet;
            bool loaded = false;
            const long grown = PeakGrowthKbOf([&] {
                wxRichTextBuffer buffer;
                loaded = LoadRichTextXml(buffer, xml.data(), xml.size());
            });
            return (loaded ? 1 : 0) + (grown < 0 || grown > 150 * 1024 ? 2 : 0);
        });
        EXPECT_EQ(answer, c.loaded ? 1 : 0) << "1: read, 2: more than 150 MB used";
        if (c.message)
        {
            LogCapture log;
            wxRichTextBuffer buffer;
            EXPECT_FALSE(LoadRichTextXml(buffer, xml.data(), xml.size()));
            EXPECT_TRUE(buffer.GetText().empty());
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].Find(c.message), wxNOT_FOUND) << log.Errors()[0];
        }
    }
}

// What was quadratic in one element reads in time linear in it: attributes
// of one element (each added at the end of a list walked from its start),
// properties of one run (each looked up among those before it), the cells
// of one table (each looked up from the table's first), the quotes of a
// run with properties (each piece inserted by looking its run up); the
// start tag of many attributes was also read again from its start with
// each 1 KB given to the parser. Four times the input takes at most twice
// four times this thread's processor time: linear reading takes four times
// (a little more where the larger element outgrows the caches of a busy
// machine), quadratic reading sixteen.
TEST(RichTextXmlBounds, ReadingOneLargeElementTakesLinearTime)
{
    REQUIRE_DISPLAY();
    auto attributes = [](int count) {
        std::string xml = Head + "<paragraph><text";
        for (int i = 0; i < count; ++i)
            xml += " a" + std::to_string(i) + "=\"1\"";
        return xml + ">x</text></paragraph>" + Tail;
    };
    auto properties = [](int count) {
        std::string xml = Head + "<paragraph><text><properties>";
        for (int i = 0; i < count; ++i)
            xml += "<property name=\"p" + std::to_string(i) + "\" type=\"string\" value=\"v\"/>";
        return xml + "</properties>x</text></paragraph>" + Tail;
    };
    const struct
    {
        const char* what;
        std::string once;
        std::string fourTimes;
    } cases[] = {
        {"attributes", attributes(10000), attributes(40000)},
        {"properties", properties(10000), properties(40000)},
        {"cells", TableText(" rows=\"20\" cols=\"125\"", Cells(2500)),
         TableText(" rows=\"20\" cols=\"500\"", Cells(10000))},
        {"quotes", QuotedRunText(2, 5000), QuotedRunText(2, 20000)},
    };
    const KeptHeapScope kept;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The larger input is four times the smaller: the bound is twice the
        // linear ratio, half the quadratic one.
        const GrowthTimes times = MeasureGrowth(
            [&](bool larger) { return SecondsToRead(larger ? c.fourTimes : c.once); }, 5, 8.0);
        EXPECT_GROWTH_WITHIN_BOUND(times);
    }
}
