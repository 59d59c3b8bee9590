// The rich-text reader at the edges of its bounds: the largest table it
// lays out and one row more, an element of the most attributes and one
// more, and a dimension in every unit the toolkit has, hundredths of a
// point among them.

#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include "objects/text/RichTextXmlReader.h"

#include <wx/richtext/richtextbuffer.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string EdgeHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n"
                             "  <paragraphlayout>\n";
const std::string EdgeTail = "\n  </paragraphlayout>\n</richtext>\n";

struct EdgeRead
{
    bool loaded = false;
    wxArrayString errors;
};

EdgeRead EdgeLoad(wxRichTextBuffer& buffer, const std::string& xml)
{
    LogCapture log;
    EdgeRead read;
    read.loaded = LoadRichTextXml(buffer, xml.data(), xml.size());
    read.errors = log.Errors();
    return read;
}

std::string EdgeTable(int rows, int columns)
{
    std::string xml = EdgeHead + "<paragraph><table rows=\"" + std::to_string(rows) + "\" cols=\"" +
                      std::to_string(columns) + "\">";
    const std::string cell = "<cell><paragraph><text>c</text></paragraph></cell>";
    xml.reserve(xml.size() + cell.size() * size_t(rows) * size_t(columns) + 64);
    for (int i = 0; i < rows * columns; ++i)
        xml += cell;
    return xml + "</table></paragraph>" + EdgeTail;
}

const wxRichTextTable* EdgeFirstTable(wxRichTextBuffer& buffer)
{
    if (buffer.GetChildCount() == 0)
        return nullptr;
    auto* paragraph = wxDynamicCast(buffer.GetChild(0), wxRichTextParagraph);
    if (!paragraph)
        return nullptr;
    for (wxRichTextObject* child : paragraph->GetChildren())
        if (auto* table = wxDynamicCast(child, wxRichTextTable))
            return table;
    return nullptr;
}
} // namespace

// A table of 40 rows of 999 cells is the most the reader lays out; one row more is refused whole with a message.
TEST(RichTextXmlEdgeBounds, TheLargestTableIsReadAndOneRowMoreRefused)
{
    const struct
    {
        int rows;
        int columns;
        bool loaded;
    } cases[] = {
        {40, 999, true},
        {41, 999, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.rows << " by " << c.columns);
        wxRichTextBuffer buffer;
        const EdgeRead read = EdgeLoad(buffer, EdgeTable(c.rows, c.columns));
        EXPECT_EQ(read.loaded, c.loaded);
        if (c.loaded)
        {
            EXPECT_TRUE(read.errors.empty()) << read.errors[0];
            const wxRichTextTable* table = EdgeFirstTable(buffer);
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->GetRowCount(), c.rows);
            EXPECT_EQ(table->GetColumnCount(), c.columns);
        }
        else
        {
            EXPECT_TRUE(buffer.GetText().empty());
            ASSERT_EQ(read.errors.size(), 1u);
            EXPECT_NE(read.errors[0].Find("too many cells"), wxNOT_FOUND) << read.errors[0];
        }
    }
}

// An element of 256 attributes (names the toolkit passes over) is read;
// one of 257 refuses the text with a message.
TEST(RichTextXmlEdgeBounds, AnElementOf256AttributesIsReadAnd257Refused)
{
    for (const int count : {255, 256, 257})
    {
        SCOPED_TRACE(count);
        std::string attributes;
        for (int i = 0; i < count; ++i)
            attributes += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
        const std::string xml = EdgeHead + "<paragraph><text" + attributes + ">word</text></paragraph>" + EdgeTail;
        wxRichTextBuffer buffer;
        const EdgeRead read = EdgeLoad(buffer, xml);
        if (count <= 256)
        {
            EXPECT_TRUE(read.loaded);
            EXPECT_TRUE(read.errors.empty()) << read.errors[0];
            EXPECT_EQ(buffer.GetText(), "word");
        }
        else
        {
            EXPECT_FALSE(read.loaded);
            EXPECT_TRUE(buffer.GetText().empty());
            ASSERT_EQ(read.errors.size(), 1u);
            EXPECT_NE(read.errors[0].Find("more than 256 attributes"), wxNOT_FOUND) << read.errors[0];
        }
    }
}

// A set dimension keeps its value and unit, whichever of the toolkit's
// units it is in, through the quick form and the full parser alike.
TEST(RichTextXmlEdgeBounds, DimensionsKeepEveryUnit)
{
    const struct
    {
        const char* what;
        int unit;
    } units[] = {
        {"hundredths of a point", wxTEXT_ATTR_UNITS_HUNDREDTHS_POINT},
        {"points", wxTEXT_ATTR_UNITS_POINTS},
        {"tenths of a millimetre", wxTEXT_ATTR_UNITS_TENTHS_MM},
        {"pixels", wxTEXT_ATTR_UNITS_PIXELS},
        {"percent", wxTEXT_ATTR_UNITS_PERCENTAGE},
    };
    for (const auto& u : units)
        for (const bool parserOnly : {false, true})
        {
            SCOPED_TRACE(::testing::Message() << u.what << (parserOnly ? ", full parser" : ", quick form"));
            const std::string flags = std::to_string(u.unit | wxTEXT_ATTR_VALUE_VALID);
            const std::string xml = EdgeHead + "<paragraph width=\"1250," + flags + "\" margin-left=\"75," + flags +
                                    "\">" + (parserOnly ? "<!-- parser -->" : "") + "<text>word</text></paragraph>" +
                                    EdgeTail;
            wxRichTextBuffer buffer;
            const EdgeRead read = EdgeLoad(buffer, xml);
            EXPECT_TRUE(read.loaded);
            EXPECT_TRUE(read.errors.empty());
            ASSERT_GT(buffer.GetChildCount(), 0u);
            auto* paragraph = wxDynamicCast(buffer.GetChild(0), wxRichTextParagraph);
            ASSERT_NE(paragraph, nullptr);
            const wxTextBoxAttr& box = paragraph->GetAttributes().GetTextBoxAttr();
            ASSERT_TRUE(box.GetWidth().IsValid());
            EXPECT_EQ(box.GetWidth().GetValue(), 1250);
            EXPECT_EQ(box.GetWidth().GetUnits(), u.unit);
            ASSERT_TRUE(box.GetMargins().GetLeft().IsValid());
            EXPECT_EQ(box.GetMargins().GetLeft().GetValue(), 75);
            EXPECT_EQ(box.GetMargins().GetLeft().GetUnits(), u.unit);
        }
}
