// The quick rich-text writer writes the toolkit's bytes for every text it
// takes and leaves the rest to the toolkit; the reader's quick way builds
// what its parser builds, from written texts and crafted ones; a run whose
// text the toolkit wrote before its properties keeps its text.

#include "support/TestSupport.h"

#include "objects/text/RichTextXmlReader.h"
#include "objects/text/RichTextXmlWriter.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{
// Serves two ends: the expected bytes for the quick writer, and a form in which two loaded buffers
// can be compared whole. The string is sized from the stream first, because CopyTo fills memory
// that must already be there.
std::string ToolkitXml(wxRichTextBuffer& buffer)
{
    wxMemoryOutputStream stream;
    wxRichTextXMLHandler handler;
    handler.SaveFile(&buffer, stream);
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// AddParagraph always brings a run of its own, so a paragraph with no run, or with runs of chosen
// styles, is built here. The buffer owns the paragraph once it is appended; the pointer returned
// is only for filling it and must not be deleted.
wxRichTextParagraph* AddEmptyParagraph(wxRichTextBuffer& buffer, wxRichTextAttr* style = nullptr)
{
    auto* paragraph = new wxRichTextParagraph(&buffer, style);
    buffer.AppendChild(paragraph);
    return paragraph;
}

// The run is already in the paragraph when it is returned, so properties or visibility set through
// the pointer change the buffer's own object. The paragraph owns it.
wxRichTextPlainText* AddRun(wxRichTextParagraph* paragraph, const wxString& text, wxRichTextAttr* style = nullptr)
{
    auto* run = new wxRichTextPlainText(text, paragraph, style);
    paragraph->AppendChild(run);
    return run;
}

using BufferMaker = std::function<void(wxRichTextBuffer&)>;

// A recipe rather than a finished buffer: each test runs it on a fresh buffer, so no case sees
// what another left. The name is more than a label, since WritesTheToolkitsBytes picks out the
// case called "properties" by it.
struct TextCase
{
    const char* name;
    BufferMaker make;
};

// Texts the quick writer takes: every character class the toolkit treats
// apart, every attribute it lists, properties and hidden objects.
const std::vector<TextCase>& WrittenTexts()
{
    // Built once and shared by the writer's test and the reader's quick form test, so a case added
    // here is checked in both directions. The writer's test asserts that WriteRichTextXml takes
    // each one; content it declines belongs in LeavesOtherContentToTheToolkit.
    static const std::vector<TextCase> cases = {
        {"plain", [](wxRichTextBuffer& b) { b.AddParagraph("Paragraph 1 of page 1: ordinary words."); }},
        {"empty buffer", [](wxRichTextBuffer&) {}},
        {"blanks at the ends", [](wxRichTextBuffer& b) { b.AddParagraph("  two first, one last "); }},
        {"markup and quotes",
         [](wxRichTextBuffer& b) { b.AddParagraph("a < b && c > \"d\" 'e' ]]> f"); }},
        {"controls and line breaks",
         [](wxRichTextBuffer& b) {
             // XML 1.0 can hold tab, newline and return but not codes 29 and 1, not even as
             // references. 29 is the toolkit's own line break character. With both sorts in one
             // run, the writer has to cut the text at some controls and carry on through others.
             b.AddParagraph(wxString("tab\there") + wxString(wxUniChar(29)) + "break\nnew\rreturn" +
                            wxString(wxUniChar(1)));
         }},
        {"beyond ASCII",
         [](wxRichTextBuffer& b) {
             // Sequences of two, three and four UTF-8 bytes, then the borders of what XML allows:
             // U+D7FF is the last code before the surrogates and U+E000 the first after them,
             // U+FFFD is the last allowed below U+10000 and U+FFFE is just past it.
             b.AddParagraph(wxString::FromUTF8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 ") +
                            wxString(wxUniChar(0xFFFE)) + wxString(wxUniChar(0xFFFD)) +
                            wxString(wxUniChar(0xE000)) + wxString(wxUniChar(0xD7FF)));
         }},
        {"lone surrogate", [](wxRichTextBuffer& b) { b.AddParagraph(wxString(wxUniChar(0xD800)) + "x"); }},
        {"empty runs and paragraphs",
         [](wxRichTextBuffer& b) {
             // Three shapes that are easily confused: a paragraph with an empty run, a paragraph
             // with no run at all, and a run that is a single blank.
             wxRichTextParagraph* p = AddEmptyParagraph(b);
             AddRun(p, "");
             AddEmptyParagraph(b);
             AddRun(AddEmptyParagraph(b), " ");
         }},
        {"character attributes",
         [](wxRichTextBuffer& b) {
             wxRichTextParagraph* p = AddEmptyParagraph(b);
             wxRichTextAttr a;
             a.SetTextColour(wxColour(0x12, 0xAB, 0xF0));
             a.SetBackgroundColour(wxColour(1, 2, 3));
             a.SetFontPointSize(13);
             a.SetFontFamily(wxFONTFAMILY_SWISS);
             a.SetFontStyle(wxFONTSTYLE_ITALIC);
             a.SetFontWeight(wxFONTWEIGHT_BOLD);
             a.SetFontUnderlined(true);
             // Markup, quotes and a character beyond ASCII inside an attribute value, where a
             // double quote has to be escaped because it would end the value.
             a.SetFontFaceName(wxString::FromUTF8("A&B <\"Sans\"> \xC3\xA9"));
             a.SetTextEffects(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
             // The effects hold the bits' values and the effect flags say which of those bits
             // count, so both are set to the same bit.
             a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
             a.SetCharacterStyleName("Em & <phasis>");
             a.SetURL("http://example.com/?a=1&b=\"2\"");
             AddRun(p, "styled", &a);
             // A second run is needed because point size and pixel size share one field in the
             // toolkit's attributes, and setting one replaces the other.
             wxRichTextAttr pixels;
             pixels.SetFontPixelSize(20);
             // Underlining set to false is not the same as underlining left unset: the attribute's
             // flag is on, so it has to be written and read back as a value.
             pixels.SetFontUnderlined(false);
             AddRun(p, "pixels", &pixels);
         }},
        {"font from a font object",
         [](wxRichTextBuffer& b) {
             wxRichTextAttr a;
             wxFont font(wxFontInfo(11).Family(wxFONTFAMILY_ROMAN).Strikethrough().Bold());
             a.SetFont(font);
             // The same attributes go on the buffer itself, so the font is written on the layout
             // element as well as on the run.
             b.SetBasicStyle(a);
             AddRun(AddEmptyParagraph(b), "struck", &a);
         }},
        {"paragraph attributes",
         [](wxRichTextBuffer& b) {
             wxRichTextAttr p;
             p.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
             // The second number is relative to the first: the first line starts at 40 and the
             // following ones at 40 - 20 = 20. It also puts a negative number among the
             // attributes.
             p.SetLeftIndent(40, -20);
             p.SetRightIndent(30);
             p.SetParagraphSpacingAfter(5);
             p.SetParagraphSpacingBefore(6);
             p.SetLineSpacing(wxTEXT_ATTR_LINE_SPACING_HALF);
             p.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
             p.SetBulletNumber(3);
             p.SetParagraphStyleName("Heading <1>");
             p.SetListStyleName("List & more");
             // Two stops, because they share one attribute as a list with commas between them; a
             // single stop would not show the separator.
             wxArrayInt tabs;
             tabs.Add(100);
             tabs.Add(250);
             p.SetTabs(tabs);
             p.SetPageBreak(true);
             p.SetOutlineLevel(2);
             AddRun(AddEmptyParagraph(b, &p), "numbered");
             wxRichTextAttr symbol;
             symbol.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_SYMBOL);
             // With the symbol style the toolkit writes the bullet's character as a number, here
             // 8226 for U+2022. The outline bullet below has no such style, so its text is written
             // as text and needs escaping.
             symbol.SetBulletText(wxString(wxUniChar(0x2022)));
             symbol.SetBulletFont("Symbol");
             symbol.SetBulletName("standard/circle");
             AddRun(AddEmptyParagraph(b, &symbol), "bullet");
             wxRichTextAttr text;
             text.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_OUTLINE);
             text.SetBulletText("1.2 <a>");
             AddRun(AddEmptyParagraph(b, &text), "outline");
         }},
        {"margins and padding",
         [](wxRichTextBuffer& b) {
             // A margin set to zero is still a set margin and has to be written, unlike one never
             // touched. The padding below sets only two of its sides, in different units, so unset
             // sides and each side's unit are told apart.
             b.SetMargins(0);
             b.GetAttributes().GetTextBoxAttr().GetPadding().GetLeft().SetValue(7, wxTEXT_ATTR_UNITS_PIXELS);
             b.GetAttributes().GetTextBoxAttr().GetPadding().GetTop().SetValue(30, wxTEXT_ATTR_UNITS_TENTHS_MM);
             b.AddParagraph("boxed");
         }},
        {"hidden and partial",
         [](wxRichTextBuffer& b) {
             b.SetPartialParagraph(true);
             wxRichTextParagraph* p = AddEmptyParagraph(b);
             // Paragraph and run each carry their own visibility, so both are hidden to have the
             // attribute written on both elements.
             p->Show(false);
             AddRun(p, "hidden")->Show(false);
         }},
        {"properties",
         [](wxRichTextBuffer& b) {
             wxRichTextParagraph* p = AddEmptyParagraph(b);
             p->GetProperties().SetProperty("pagename", wxString::FromUTF8("a \"b\" <c> & \xC3\xA9"));
             wxRichTextAttr link;
             link.SetURL("page.html");
             wxRichTextPlainText* run = AddRun(p, " link ", &link);
             run->GetProperties().SetProperty("target", wxString("_blank"));
             // The long literal makes this a property of type long, the only one in these texts
             // that is not a string. WritesTheToolkitsBytes looks for exactly one such property
             // when it rewrites the type.
             run->GetProperties().SetProperty("turn", 1L);
             // The quotes and code 29 cut this run into several pieces, and every piece has to
             // carry the link and the property. This is where the quick writer's order of text and
             // properties parts from the toolkit's.
             AddRun(p, wxString("say \"hi\"") + wxString(wxUniChar(29)) + "there", &link)
                 ->GetProperties()
                 .SetProperty("title", wxString("quoted"));
             // A run without text still has to be written, or its property and link would be lost.
             AddRun(p, "", &link)->GetProperties().SetProperty("class", wxString("nav"));
         }},
    };
    return cases;
}

// The same objects, attributes, properties and texts in both.
void ExpectSameObjects(wxRichTextObject& ours, wxRichTextObject& toolkit, const std::string& where)
{
    // The path grows by one index for each level, so "buffer/0/1" is the second child of the first
    // paragraph. Traces of the outer calls stay active and are printed with a failure further
    // down.
    SCOPED_TRACE(where);
    // Asserted rather than expected, since the static casts below rely on both objects being of
    // the same class. A failed assertion leaves only this call; the caller goes on with the next
    // sibling.
    ASSERT_EQ(ours.GetClassInfo(), toolkit.GetClassInfo());
    EXPECT_TRUE(ours.GetAttributes() == toolkit.GetAttributes());
    // The flags say which attributes are set at all. Comparing them by themselves puts both
    // numbers in the failure message, where the comparison above gives only true or false.
    EXPECT_EQ(ours.GetAttributes().GetFlags(), toolkit.GetAttributes().GetFlags());
    EXPECT_EQ(ours.IsShown(), toolkit.IsShown());
    ASSERT_EQ(ours.GetProperties().GetCount(), toolkit.GetProperties().GetCount());
    for (size_t i = 0; i < ours.GetProperties().GetCount(); ++i)
    {
        EXPECT_EQ(ours.GetProperties()[i].GetName(), toolkit.GetProperties()[i].GetName());
        // MakeString gives the same text for a long 1 and a string "1", so the type is compared on
        // its own.
        EXPECT_EQ(ours.GetProperties()[i].GetType(), toolkit.GetProperties()[i].GetType());
        EXPECT_EQ(ours.GetProperties()[i].MakeString(), toolkit.GetProperties()[i].MakeString());
    }
    if (auto* text = wxDynamicCast(&ours, wxRichTextPlainText))
        EXPECT_EQ(text->GetText(), static_cast<wxRichTextPlainText&>(toolkit).GetText());
    if (auto* box = wxDynamicCast(&ours, wxRichTextParagraphLayoutBox))
        EXPECT_EQ(box->GetPartialParagraph(), static_cast<wxRichTextParagraphLayoutBox&>(toolkit).GetPartialParagraph());
    // Runs have no children and end the recursion here.
    auto* composite = wxDynamicCast(&ours, wxRichTextCompositeObject);
    if (!composite)
        return;
    auto& other = static_cast<wxRichTextCompositeObject&>(toolkit);
    // The loop indexes both sides by one count, so unequal counts must stop the comparison first.
    ASSERT_EQ(composite->GetChildCount(), other.GetChildCount());
    for (size_t i = 0; i < composite->GetChildCount(); ++i)
        ExpectSameObjects(*composite->GetChild(i), *other.GetChild(i), where + "/" + std::to_string(i));
}

// Loads the bytes with the reader into a buffer that held something before,
// and with the reader's parser (a comment after the text turns the quick way
// down): same answer, same objects.
void ExpectReadAsTheParserReads(const std::string& xml)
{
    // Many of the texts are damaged on purpose, and their messages would only clutter the output;
    // the tests that capture the log compare messages.
    wxLogNull quiet;
    wxRichTextBuffer toolkit;
    // A comment after the root element is legal XML and adds nothing to the buffer, so a sound
    // text stays sound and a damaged one keeps its damage.
    const std::string parsed = xml + "<!-- for the parser -->";
    // Despite its name, this buffer is filled by the reader's own parser, not by the toolkit's
    // loader. It starts empty, while the other starts with a paragraph in it.
    const bool toolkitLoaded = LoadRichTextXml(toolkit, parsed.data(), parsed.size());
    wxRichTextBuffer ours;
    ours.AddParagraph("left over from before");
    const bool oursLoaded = LoadRichTextXml(ours, xml.data(), xml.size());
    EXPECT_EQ(oursLoaded, toolkitLoaded);
    // Compared even when both loads fail: a refused text must leave the same buffer either way, so
    // the paragraph put in before may not survive, nor anything read before the fault.
    ExpectSameObjects(ours, toolkit, "buffer");
    // The written bytes cover what the comparison of objects does not look at.
    EXPECT_EQ(ToolkitXml(ours), ToolkitXml(toolkit));
}
} // namespace

// The toolkit's bytes, but for the order of a cut piece's properties.
TEST(RichTextXmlWriter, WritesTheToolkitsBytes)
{
    REQUIRE_DISPLAY();
    for (const TextCase& c : WrittenTexts())
    {
        SCOPED_TRACE(c.name);
        wxRichTextBuffer buffer;
        c.make(buffer);
        std::string ours;
        // Asserted, because a text that the quick writer declines leaves nothing to compare.
        ASSERT_TRUE(WriteRichTextXml(buffer, ours));
        if (std::string(c.name) != "properties")
        {
            EXPECT_EQ(ours, ToolkitXml(buffer));
            continue;
        }
        // A piece of a run with properties that a symbol ends has its
        // properties first, as the run's last piece has: the toolkit's
        // loader, which takes the text after the properties, reads every
        // piece back, and the runs it makes write the same bytes again.
        EXPECT_NE(ours, ToolkitXml(buffer));
        wxRichTextBuffer read;
        wxMemoryInputStream stream(ours.data(), ours.size());
        wxRichTextXMLHandler handler;
        ASSERT_TRUE(handler.LoadFile(&read, stream));
        // All the runs stand in one paragraph, so their texts join directly: " link " keeps its
        // last blank, the cut run follows whole, and the empty run adds nothing.
        EXPECT_EQ(read.GetText(), wxString(" link say \"hi\"") + wxString(wxUniChar(29)) + "there");
        // The toolkit's loader reads every property as text.
        std::string asText = ours;
        const std::string number = "type=\"long\"";
        // One replacement is enough because a single property here is a long. Without one, find
        // would give npos and replace would throw.
        asText.replace(asText.find(number), number.size(), "type=\"string\"");
        // Once read back, each piece is a run of its own that no symbol cuts. The toolkit then
        // puts its properties first too, so both writers agree on the bytes, which they did not
        // for the original run.
        EXPECT_EQ(ToolkitXml(read), asText);
        std::string again;
        ASSERT_TRUE(WriteRichTextXml(read, again));
        EXPECT_EQ(again, asText);
    }
}

// Each case holds one thing the quick writer has no form for. It must answer false and leave the
// output string alone, so that a caller can turn to the toolkit's writer with nothing to undo.
TEST(RichTextXmlWriter, LeavesOtherContentToTheToolkit)
{
    REQUIRE_DISPLAY();
    // The toolkit keeps an added picture as PNG by default, which needs the handler registered.
    // Looking for it first avoids registering the handlers again when another test has already
    // done so.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    const TextCase cases[] = {
        {"picture", [](wxRichTextBuffer& b) { b.AddImage(wxImage(4, 3)); }},
        {"border",
         [](wxRichTextBuffer& b) {
             b.AddParagraph("x");
             // A border on one side is enough to be declined, though the padding and margins of
             // the same box attributes are taken.
             b.GetAttributes().GetTextBoxAttr().GetBorder().GetLeft().SetStyle(wxTEXT_BOX_ATTR_BORDER_SOLID);
         }},
        {"box width",
         [](wxRichTextBuffer& b) {
             b.AddParagraph("x");
             b.GetAttributes().GetTextBoxAttr().GetWidth().SetValue(100, wxTEXT_ATTR_UNITS_PIXELS);
         }},
        {"text box", [](wxRichTextBuffer& b) { b.AppendChild(new wxRichTextBox(&b)); }},
        {"a property of another kind",
         [](wxRichTextBuffer& b) {
             b.AddParagraph("x");
             // A boolean; string and long properties are among the texts the writer takes.
             b.GetProperties().SetProperty("flag", true);
         }},
        {"a control character in a face name",
         [](wxRichTextBuffer& b) {
             wxRichTextAttr a;
             // A tab in a run's text is taken, but not in an attribute, where an XML parser turns
             // a literal tab into a blank.
             a.SetFontFaceName("bad\tname");
             AddRun(AddEmptyParagraph(b), "x", &a);
         }},
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxRichTextBuffer buffer;
        c.make(buffer);
        // Starts with text in it, so that a writer which clears or appends before it declines is
        // caught.
        std::string ours = "unchanged";
        EXPECT_FALSE(WriteRichTextXml(buffer, ours));
        EXPECT_EQ(ours, "unchanged");
    }
}

TEST(RichTextXmlReader, QuickFormBuildsWhatTheParserBuilds)
{
    REQUIRE_DISPLAY();
    for (const TextCase& c : WrittenTexts())
    {
        SCOPED_TRACE(c.name);
        wxRichTextBuffer buffer;
        c.make(buffer);
        // The bytes come from the toolkit's writer, not the quick one, so the reader also meets
        // cut pieces with their text before their properties.
        ExpectReadAsTheParserReads(ToolkitXml(buffer));
    }

    // Crafted at the quick form: each either read the quick way to the same
    // result or left to the parser.
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n"
                             "  <paragraphlayout margin-left=\"0,4098\">\n    <paragraph>\n      ";
    // The head ends inside an open paragraph and this closes it. A case can therefore close that
    // paragraph itself and open another, which the tail then closes.
    const std::string tail = "\n    </paragraph>\n  </paragraphlayout>\n</richtext>\n";
    const std::string properties =
        "<properties>\n          <property name=\"target\" type=\"string\" value=\"_top\"/>\n        </properties>";
    // Values at the edge of validity are here on purpose. &#55296; is 0xD800, a surrogate, and
    // &#1114112; is 0x110000, one past the last code point, so XML allows neither; 99999999999
    // does not fit in 32 bits. The quotes come single, paired and in the middle, because the
    // written form puts quotes around text with blanks at its ends. No answer is stated for any
    // case: the parser's result is the measure.
    const std::string cases[] = {
        head + "<text>&apos;&#233;&#x41;&#65;&#10;</text>" + tail,
        head + "<text>\"\"</text>" + tail,
        head + "<text>\"</text>" + tail,
        head + "<text>a\"b\"</text>" + tail,
        head + "<text> leading blank</text>" + tail,
        head + "<text>\n leading break</text>" + tail,
        head + "<text>&#32;x</text>" + tail,
        head + "<text>&#55296;</text>" + tail,
        head + "<text>&#1114112;</text>" + tail,
        head + "<text>&bogus;</text>" + tail,
        head + "<text textcolor=\"\" fontface=\"\" show=\"\">empty values</text>" + tail,
        head + "<text textcolor=\"#ABCDEF\" bgcolor=\"red\">colours</text>" + tail,
        head + "<text fontweight=\"700\" fontweight=\"400\">twice</text>" + tail,
        head + "<text fontweight='700'>single quotes</text>" + tail,
        head + "<text fontweight=\" 700\">blank in a number</text>" + tail,
        head + "<text fontpointsize=\"99999999999\">huge</text>" + tail,
        head + "<text unknown=\"1\">unknown</text>" + tail,
        head + "<text alignment=\"2\">paragraph attribute on a run</text>" + tail,
        head + "<text margin-left=\"5\">no flags</text>" + tail,
        head + "<text margin-left=\"\">empty margin</text>" + tail,
        head + "<text show=\"0\">hidden</text><text show=\"yes\">shown?</text>" + tail,
        head + "<text>" + properties + "\n        \"after properties\"</text>" + tail,
        head + "<text>\"before properties\"" + properties + "\n      </text>" + tail,
        head + "<text>" + properties + "</text>" + tail,
        head + "<symbol>34</symbol><symbol>0</symbol>" + tail,
        head + "<symbol>29" + properties + "\n      </symbol>" + tail,
        // As the writer puts a run's properties: on a line of their own.
        head + "<text fontweight=\"700\">\n        " + properties + "\n        \"a link \"</text>" + tail,
        head + "<text>\r\n\t " + properties + "x</text>" + tail,
        head + "<text>\n        " + properties + "</text>" + tail,
        head + "<text>\n        x" + properties + "</text>" + tail,
        head + "<symbol>128512\n        " + properties + "\n      </symbol>" + tail,
        head + "<symbol>65 </symbol><symbol>66\n" + properties + "</symbol>" + tail,
        head + "<symbol>6 7" + properties + "</symbol>" + tail,
        head + "<symbol>\n" + properties + "</symbol>" + tail,
        head + "<symbol>55296</symbol><symbol>x</symbol>" + tail,
        head + "<text>a</text><!-- note --><text>b</text>" + tail,
        head + "<text>a<![CDATA[b]]></text>" + tail,
        head + "<text>caf\xC3\xA9</text>" + tail,
        head + "<text>ok</text>" + tail + "trailing",
        head + "<image/>" + tail,
        head + "<text>ok</text>\n    </paragraph>\n    <paragraph bulletsymbol=\"0\" tabs=\"1,,2\">"
               "<text>x</text>" + tail,
        head + "<text>ok</text>\n    </paragraph>\n    <paragraph leftsubindent=\"5\" leftindent=\"9\">"
               "<text>x</text>" + tail,
        head + "<text>ok</text>\n    </paragraph>\n  </paragraphlayout>\n  <paragraphlayout>"
               "<paragraph><text>second layout</text></paragraph></paragraphlayout>\n</richtext>\n",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n"
        "  <paragraphlayout partialparagraph=\"true\" show=\"0\">" +
            properties + "\n    <paragraph>" + properties + "<text>x</text>" + tail,
        head + "<text>cut short",
    };
    for (const std::string& xml : cases)
    {
        // Shows the text from the head's last six characters, its indentation, onwards, so the
        // trace starts where the cases differ. A text no longer than the head is shown from its
        // start, as substr throws when the position is past the end.
        SCOPED_TRACE(xml.substr(head.size() < xml.size() ? head.size() - 6 : 0, 160));
        ExpectReadAsTheParserReads(xml);
    }
}

// The toolkit writes each piece of a run that a symbol cuts with its text
// before the run's properties, and its loader then takes the text after
// them: nothing. The reader keeps the text, by either way.
TEST(RichTextXmlReader, TextBeforePropertiesIsKept)
{
    REQUIRE_DISPLAY();
    wxRichTextBuffer written;
    wxRichTextParagraph* p = AddEmptyParagraph(written);
    wxRichTextAttr link;
    link.SetURL("page.html");
    // The two quotes and code 29 cut this into pieces, some of them with blanks at an end or
    // nothing but a blank, so lost blanks would show as well as lost words.
    const wxString text = wxString("say \"hi\" ") + wxString(wxUniChar(29)) + " there";
    AddRun(p, text, &link)->GetProperties().SetProperty("target", wxString("_blank"));
    const std::string xml = ToolkitXml(written);
    // Makes sure the toolkit really puts a piece's text before its properties, here "say " in
    // quotes because of its last blank. Otherwise the checks below could pass without meeting that
    // order.
    ASSERT_NE(xml.find("\"say \"\n        <properties>"), std::string::npos) << xml;
    // Read back, the pieces are runs of their own, written each with its
    // properties first; read again, they stay so.
    for (const std::string& bytes : {xml, xml + "<!-- for the parser -->"})
    {
        wxRichTextBuffer read;
        ASSERT_TRUE(LoadRichTextXml(read, bytes.data(), bytes.size()));
        EXPECT_EQ(read.GetText(), text);
        const std::string again = ToolkitXml(read);
        wxRichTextBuffer reread;
        ASSERT_TRUE(LoadRichTextXml(reread, again.data(), again.size()));
        EXPECT_EQ(reread.GetText(), text);
        // The first reading may split the run, but after that writing and reading must settle: the
        // second round gives the same bytes.
        EXPECT_EQ(ToolkitXml(reread), again);
    }
}

// Generated texts whose runs and paragraphs repeat start tags, within a text
// and from one text to the next, among tags that differ in one character,
// tags the quick way declines and tags one element takes and the other
// does not: each is read the quick way to what the parser builds, or left
// to it, whatever tags were read before.
TEST(RichTextXmlReader, RepeatedTagsReadAsTheParserReads)
{
    REQUIRE_DISPLAY();
    // A fixed seed, so a failure comes back on the next run with the same library.
    std::mt19937 random(11);
    // Gives an index from 0 to count - 1. The count must be at least 1, as 0 would wrap round to
    // the largest size_t.
    const auto pick = [&random](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
    // A value of printable ASCII as it stands, with an entity now and then.
    const auto value = [&]() {
        static const char* const entities[] = {"&amp;", "&lt;", "&quot;", "&#233;", "&apos;"};
        std::string text;
        const size_t length = 1 + pick(12);
        for (size_t i = 0; i < length; ++i)
        {
            // About one position in sixteen becomes an entity, so a value can be longer than the
            // number of positions drawn.
            if (pick(16) == 0)
                text += entities[pick(std::size(entities))];
            else
            {
                // The 95 codes from 32 to 126. The four characters that mean something in markup
                // are replaced by x, so the only references in a value are the whole entities
                // added above.
                const char c = static_cast<char>(' ' + pick(95));
                text += c == '"' || c == '&' || c == '<' || c == '>' ? 'x' : c;
            }
        }
        return text;
    };
    // Several entries differ in one character at the same length, such as the two colours, and
    // fontpointsize 12 is the beginning of 120. A reader that recognises a repeated tag by its
    // length or by part of it would mix them up.
    const std::vector<std::string> fixed = {
        " fontweight=\"700\"", " fontweight=\"400\"", " textcolor=\"#FF0000\"", " textcolor=\"#FF0001\"",
        " characterstyle=\"Note\"", " show=\"0\"", " show=\"1\"", " fontpointsize=\"12\"",
        " fontpointsize=\"120\"", " bgcolor=\"#000000\"", " margin-left=\"5,4128\"",
        // Taken by a paragraph, not by a run.
        " alignment=\"2\"", " leftindent=\"100\"", " parstyle=\"Body\""};
    // A tag, and one of the same length that differs from it in one
    // character of a value.
    const auto tagAndTwin = [&]() {
        std::string made;
        std::vector<size_t> free; // where a value's plain characters stand
        const size_t count = 1 + pick(4);
        for (size_t i = 0; i < count; ++i)
        {
            if (pick(2) == 0)
            {
                // The same entry can be drawn more than once for a tag, which gives a name twice
                // and makes the text one that has to be refused.
                made += fixed[pick(fixed.size())];
                continue;
            }
            made += pick(2) == 0 ? " fontface=\"" : " url=\"";
            const std::string v = value();
            // Only letters and digits with no semicolon at or after them count as free, so no
            // character inside an entity is ever changed. In "ab&amp;cd" just c and d are free; a
            // and b are passed over too, which costs nothing.
            for (size_t at = 0; at < v.size(); ++at)
                if (std::isalnum(static_cast<unsigned char>(v[at])) && v.find(';', at) == std::string::npos)
                    free.push_back(made.size() + at);
            made += v + "\"";
        }
        // A tag made of fixed attributes alone has no free character, and its twin is then the
        // same tag.
        std::string twin = made;
        if (!free.empty())
        {
            const size_t at = free[pick(free.size())];
            // The character becomes a, or b if it was a already, so the twin always differs while
            // its length stays the same.
            twin[at] = twin[at] == 'a' ? 'b' : 'a';
        }
        return std::make_pair(made, twin);
    };
    std::vector<std::string> tags;
    for (int i = 0; i < 12; ++i)
    {
        const auto made = tagAndTwin();
        tags.push_back(made.first);
        tags.push_back(made.second);
    }
    // Declined: a name given twice, a character the quick way leaves to
    // the parser.
    tags.push_back(" fontweight=\"700\" fontweight=\"700\"");
    tags.push_back(" fontface=\"a>b\"");
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n"
                             "  <paragraphlayout>\n";
    const std::string tail = "  </paragraphlayout>\n</richtext>\n";
    // With 2 to 10 start tags in a text, 300 texts draw at least 600 times from 26 tags. Tags
    // therefore come back often, on paragraphs and runs alike, within a text and across texts.
    for (int text = 0; text < 300; ++text)
    {
        std::string xml = head;
        const size_t paragraphs = 1 + pick(2);
        for (size_t p = 0; p < paragraphs; ++p)
        {
            xml += "    <paragraph" + tags[pick(tags.size())] + ">\n";
            const size_t runs = 1 + pick(4);
            for (size_t r = 0; r < runs; ++r)
                xml += "      <text" + tags[pick(tags.size())] + ">words " + std::to_string(r) + "</text>\n";
            xml += "    </paragraph>\n";
        }
        xml += tail;
        // The whole text is shown, since a generated case has no name to find it by.
        SCOPED_TRACE(xml);
        ExpectReadAsTheParserReads(xml);
    }
    // The tag of a paragraph, then on its run, which the quick way declines.
    const std::string both = " alignment=\"2\" fontweight=\"700\"";
    // The order matters: the paragraph takes alignment, so its tag has just been read when the run
    // brings the same characters. An answer remembered by the tag's text alone would wrongly be
    // used for the run.
    ExpectReadAsTheParserReads(head + "    <paragraph" + both + ">\n      <text" + both + ">x</text>\n    </paragraph>\n" +
                               tail);
}
