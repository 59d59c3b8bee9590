/*
 * Builds small rich text buffers by hand, exports them and compares the result with the exact
 * markup expected. The style helpers and AddParagraph make the input, Export runs the handler, and
 * Block together with the font div constants frames the expected text. Tests that look for state
 * carried from one export to the next pass their own handler, while the others get a new one for
 * each export. The remaining tests cover the handler's identity, its image files and their
 * removal, and the font families it writes.
 */
#include "html/wxRichTextHTMLExHandler.h"
#include "platform/TextMeasurer.h"

#include "document/ZelvanDoc.h"
#include "foundation/Style.h"
#include "html/HtmlParser.h"
#include "html/HtmlRichTextCtrl.h"
#include "html/RichTextLinkProperties.h"
#include "platform/WorkFolder.h"

#include "support/TestSupport.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/fs_mem.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <memory>
#include <random>
#include <vector>

namespace rich_html_export_tests
{
// The opening tag that BaseStyle leads to: 12 points at 96 pixels per inch are 12 * 96 / 72 = 16
// pixels. The two have to be changed together, as the expected texts are built on this string.
const char* const FontDiv = "<div style=\"font-family:Arial, sans-serif;font-size:16px;color:#000000;\">\n";
const char* const FontEnd = "</div>\n";

// One piece of text with its style and link properties. The constructor is not explicit, so the
// tables can write a run as {"b", Bold()}, and {} stands for a style with nothing set.
struct Run
{
    Run(const wxString& text_, const wxRichTextAttr& attributes_, const wxString& target_ = wxString(),
        const wxString& linkClass_ = wxString())
        : text(text_), attributes(attributes_), target(target_), linkClass(linkClass_)
    {
    }
    wxString text;
    wxRichTextAttr attributes;
    wxString target;
    wxString linkClass;
};

wxRichTextAttr BaseStyle()
{
    wxRichTextAttr base;
    base.SetFontFaceName("Arial");
    base.SetFontSize(12);
    base.SetTextColour(*wxBLACK);
    return base;
}

void InitBuffer(wxRichTextBuffer& buffer)
{
    buffer.SetBasicStyle(BaseStyle());
}

// Appends a paragraph with its runs and leaves the buffer ready to export. The styles are copied
// first because the toolkit's constructors take pointers to non-const attributes. The buffer owns
// the paragraph; the returned pointer is good only while the buffer lives. With no runs the
// paragraph has no child at all, which the exporter writes as a line break.
wxRichTextParagraph* AddParagraph(wxRichTextBuffer& buffer, const wxRichTextAttr& paragraphStyle,
                                  const std::vector<Run>& runs)
{
    wxRichTextAttr style = paragraphStyle;
    auto* paragraph = new wxRichTextParagraph(&buffer, &style);
    for (const Run& run : runs)
    {
        wxRichTextAttr attributes = run.attributes;
        auto* text = new wxRichTextPlainText(run.text, paragraph, &attributes);
        CRichTextLinkProperties::Set(*text, CRichTextLinkProperties::TargetName, run.target);
        CRichTextLinkProperties::Set(*text, CRichTextLinkProperties::ClassName, run.linkClass);
        paragraph->AppendChild(text);
    }
    buffer.AppendChild(paragraph);
    buffer.UpdateRanges();
    return paragraph;
}

// Writes with the caller's handler, so whatever it remembers from an earlier export is still
// there. The other overload starts from a new handler.
wxString Export(wxRichTextHTMLExHandler& handler, wxRichTextBuffer& buffer)
{
    wxString result;
    wxStringOutputStream stream(&result, wxConvUTF8);
    EXPECT_TRUE(handler.DoSaveFile(&buffer, stream));
    return result;
}

wxString Export(wxRichTextBuffer& buffer, CZelvanDoc* document = nullptr, bool defragment = false)
{
    wxRichTextHTMLExHandler handler;
    handler.m_document = document;
    handler.m_defragment = defragment;
    return Export(handler, buffer);
}

// The frame of an ordinary paragraph. A paragraph whose alignment was never set gets the same
// left-aligned div as one set to the left.
wxString Block(const wxString& inner)
{
    return "<div style=\"text-align:left\">" + inner + "</div>\n";
}

wxRichTextAttr Bold()
{
    wxRichTextAttr a;
    a.SetFontWeight(wxFONTWEIGHT_BOLD);
    return a;
}

// The flags say which effects are set and the second value says which are on, so both have to
// carry the bits.
wxRichTextAttr Effects(int effects)
{
    wxRichTextAttr a;
    a.SetTextEffectFlags(effects);
    a.SetTextEffects(effects);
    return a;
}

// The optional bold tells whether the exporter writes the run's own bold or leaves it to the named
// style.
wxRichTextAttr Named(const wxString& name, bool bold = false)
{
    wxRichTextAttr a;
    a.SetCharacterStyleName(name);
    if (bold)
        a.SetFontWeight(wxFONTWEIGHT_BOLD);
    return a;
}

// Underlines the text as well, the way links usually look. The expected markup has no <u> around a
// link, so the exporter has to leave that underline out.
wxRichTextAttr Link(const wxString& url)
{
    wxRichTextAttr a;
    a.SetURL(url);
    a.SetFontUnderlined(true);
    return a;
}

// Indents are in tenths of a millimetre, as in the toolkit.
wxRichTextAttr Bullet(int indent, int bullets, int subIndent = 0)
{
    wxRichTextAttr a;
    a.SetLeftIndent(indent, subIndent);
    a.SetBulletStyle(bullets);
    return a;
}

// One paragraph of runs, and the exact markup of its block.
struct RunCase
{
    const char* label;
    std::vector<Run> runs;
    wxString block;
};

TEST(RichTextHtmlExport, EmptyBufferGivesOnlyTheFontDiv)
{
    wxRichTextBuffer buffer;
    InitBuffer(buffer);
    EXPECT_EQ(Export(buffer), wxString(FontDiv) + FontEnd);
}

TEST(RichTextHtmlExport, RunsAreWrittenByteForByte)
{
    wxRichTextAttr red;
    red.SetTextColour(wxColour(255, 0, 0));
    wxRichTextAttr italicUnderlined;
    italicUnderlined.SetFontStyle(wxFONTSTYLE_ITALIC);
    italicUnderlined.SetFontUnderlined(true);
    wxRichTextAttr times;
    times.SetFontFaceName("Times New Roman");
    // 18 points are 18 * 96 / 72 = 24 pixels, the size expected in the span.
    times.SetFontSize(18);
    times.SetBackgroundColour(wxColour(0x12, 0xAB, 0xEF));

    // Raised text in a run of its own size, and a lowered link: the <sup>
    // and <sub> stand inside the run's size, which their own size and shift
    // follow on the canvas too.
    wxRichTextAttr largerRaised = Effects(0x100);
    largerRaised.SetFontSize(18);
    wxRichTextAttr loweredLink = Link("n.html");
    loweredLink.SetTextEffectFlags(0x200);
    loweredLink.SetTextEffects(0x200);

    // Some rules the table fixes. Of several blanks in one run all but the last become &nbsp;, so
    // three give two entities and a blank, but blanks in separate runs stay as they are. Only h1
    // to h6 in lower case become heading tags; other names become a class. A named style that no
    // document defines drops the run's own bold. In link values only the quote is escaped, while
    // "&" and ">" stay raw.
    const std::vector<RunCase> cases = {
        {"plain word", {{"Hello", {}}}, Block("Hello")},
        {"empty paragraph", {}, Block("<br>")},
        {"bold", {{"b", Bold()}}, Block("<strong>b</strong>")},
        {"italic underlined", {{"i", italicUnderlined}}, Block("<em><u>i</u></em>")},
        {"colour span", {{"r", red}}, Block("<span style=\"color:#FF0000;\">r</span>")},
        {"font span",
         {{"t", times}},
         Block("<span style=\"font-family:'Times New Roman', serif;font-size:24px;background-color:#12ABEF;\">t</span>")},
        {"strikethrough", {{"s", Effects(0x4)}}, Block("<strike>s</strike>")},
        {"superscript", {{"2", Effects(0x100)}}, Block("<sup>2</sup>")},
        {"subscript", {{"2", Effects(0x200)}}, Block("<sub>2</sub>")},
        {"superscript in a larger run", {{"2", largerRaised}},
         Block("<span style=\"font-size:24px;\"><sup>2</sup></span>")},
        {"subscript link", {{"n", loweredLink}}, Block("<sub><a href=\"n.html\">n</a></sub>")},
        {"strike and superscript together", {{"x", Effects(0x104)}}, Block("x")},
        {"capitals", {{"abc", Effects(0x1)}}, Block("ABC")},
        {"escaping", {{wxString::FromUTF8("a < b & \"c\" 'd'  e\xc3\xa9"), {}}},
         Block("a &lt; b &amp; &quot;c&quot; 'd'&nbsp; e&eacute;")},
        {"line break", {{wxString("one") + wxChar(0x1D) + "two", {}}}, Block("one<br>two")},
        {"blanks and controls", {{"a\tb c  d   e\x7F", {}}}, Block("a\tb c&nbsp; d&nbsp;&nbsp; e\x7F")},
        {"one character to a run",
         {{"'", {}}, {">", {}}, {" ", {}}, {" ", {}}, {"&", {}}, {"\"", {}}, {"<", {}}, {"~", {}}},
         Block("'&gt;  &amp;&quot;&lt;~")},
        {"heading style", {{"H", Named("h2")}}, Block("<h2>H</h2>")},
        {"headings h1 and h6", {{"A", Named("h1")}, {"B", Named("h6")}}, Block("<h1>A</h1><h6>B</h6>")},
        {"styles named like headings",
         {{"A", Named("h7")}, {"B", Named("H1")}, {"C", Named("h10")}, {"D", Named("h0")}},
         Block("<span class=\"h7\">A</span><span class=\"H1\">B</span><span class=\"h10\">C</span>"
               "<span class=\"h0\">D</span>")},
        {"class style without document style", {{"N", Named("Note", true)}},
         Block("<span class=\"Note\">N</span>")},
        {"link with target and class", {{"L", Link("http://x/?a=1&b=2"), "_blank", "nav"}},
         Block("<a href=\"http://x/?a=1&b=2\" target=\"_blank\" class=\"nav\">L</a>")},
        {"link alone", {{"L", Link("page.html")}}, Block("<a href=\"page.html\">L</a>")},
        {"quote in link values", {{"L", Link("x\" onclick=\"y"), "_a\"b", "c\"><script>"}},
         Block("<a href=\"x&quot; onclick=&quot;y\" target=\"_a&quot;b\" class=\"c&quot;><script>\">L</a>")},
        {"two runs", {{"a", Bold()}, {"b", {}}}, Block("<strong>a</strong>b")},
    };
    // Each case has its own buffer and handler, so no case can depend on the one before it.
    for (const RunCase& c : cases)
    {
        wxRichTextBuffer buffer;
        InitBuffer(buffer);
        AddParagraph(buffer, wxRichTextAttr(), c.runs);
        EXPECT_EQ(Export(buffer), wxString(FontDiv) + c.block + FontEnd) << c.label;
    }
}

// Every size the font dialog offers reaches the page as the canvas draws it:
// the table's steps up to 96 points, larger sizes at 96 pixels per inch, and
// sizes set in pixels as they are; in the base font div and in a run's span.
TEST(RichTextHtmlExport, FontSizesKeepTheirDrawnSize)
{
    // Up to 96 points the table decides: 17 gives 24, although 17 * 96 / 72 is 22.67. Above that
    // the rounded product counts: 97 gives 129.33, so 129, and 98 gives 130.67, so 131. Sizes in
    // pixels are passed through, so 100 stays 100.
    const struct
    {
        int size;
        bool pixels;
        const char* css;
    } cases[] = {
        {11, false, "15"}, {17, false, "24"}, {20, false, "27"},  {96, false, "128"}, {97, false, "129"},
        {98, false, "131"}, {100, false, "133"}, {500, false, "667"}, {1000, false, "1333"},
        {6, false, "8"},   {100, true, "100"}, {12, true, "12"},
    };
    for (const auto& c : cases)
    {
        wxRichTextAttr sized;
        if (c.pixels)
            sized.SetFontPixelSize(c.size);
        else
            sized.SetFontPointSize(c.size);
        const wxString label = wxString::Format("%d%s", c.size, c.pixels ? "px" : "pt");

        wxRichTextBuffer buffer;
        InitBuffer(buffer);
        AddParagraph(buffer, wxRichTextAttr(), {{"t", sized}});
        EXPECT_EQ(Export(buffer),
                  wxString(FontDiv) + Block(wxString::Format("<span style=\"font-size:%spx;\">t</span>", c.css)) +
                      FontEnd)
            << label;

        // The same size as the base style of an empty buffer, which has to show up in the font
        // div, as there is no run to carry it.
        wxRichTextBuffer large;
        wxRichTextAttr base = BaseStyle();
        if (c.pixels)
            base.SetFontPixelSize(c.size);
        else
            base.SetFontPointSize(c.size);
        large.SetBasicStyle(base);
        EXPECT_EQ(Export(large),
                  wxString::Format("<div style=\"font-family:Arial, sans-serif;font-size:%spx;color:#000000;\">\n", c.css) +
                      FontEnd)
            << label;
    }
}

TEST(RichTextHtmlExport, AlignmentsPickTheirDiv)
{
    // Justified text is the exception: it uses the align attribute where the other three use a
    // style.
    const struct
    {
        wxTextAttrAlignment alignment;
        const char* div;
    } cases[] = {
        {wxTEXT_ALIGNMENT_LEFT, "<div style=\"text-align:left\">"},
        {wxTEXT_ALIGNMENT_CENTRE, "<div style=\"text-align:center\">"},
        {wxTEXT_ALIGNMENT_RIGHT, "<div style=\"text-align:right\">"},
        {wxTEXT_ALIGNMENT_JUSTIFIED, "<div align=\"justify\">"},
    };
    for (const auto& c : cases)
    {
        wxRichTextBuffer buffer;
        InitBuffer(buffer);
        wxRichTextAttr paragraph;
        paragraph.SetAlignment(c.alignment);
        AddParagraph(buffer, paragraph, {{"w", {}}});
        EXPECT_EQ(Export(buffer), wxString(FontDiv) + c.div + "w</div>\n" + FontEnd) << c.div;
    }
}

TEST(RichTextHtmlExport, DocumentStylesDecideNamedFormatting)
{
    CZelvanDoc doc;
    CStyle strong;
    strong.Name = "Strong";
    strong.Bold = "TRUE";
    doc.Styles.Add(strong);
    CStyle plain;
    plain.Name = "Plain";
    // Its name and selector differ, so a run named "p.plain" can find it only through the
    // selector.
    plain.Selector = "p.plain";
    doc.Styles.Add(plain);

    wxRichTextAttr boldItalic = Named("p.plain", true);
    boldItalic.SetFontStyle(wxFONTSTYLE_ITALIC);
    // A found style takes over only the formatting it has: Strong is bold, so the run's bold is
    // not repeated, while the other style lacks bold and italic, so both are written as tags.
    // "strong" finds Strong without regard to case, but the class keeps the run's spelling.
    // "Other" is not in the document, and its bold is dropped.
    const std::vector<RunCase> cases = {
        {"bold taken from the style", {{"s", Named("Strong", true)}}, Block("<span class=\"Strong\">s</span>")},
        {"found by selector", {{"p", boldItalic}},
         Block("<span class=\"p.plain\"><strong><em>p</em></strong></span>")},
        {"style name differs in case only", {{"s", Named("strong", true)}}, Block("<span class=\"strong\">s</span>")},
        {"each run its own style's formatting",
         {{"p", Named("p.plain", true)}, {"o", Named("Other", true)}, {"s", Named("Strong", true)}, {"b", Bold()}},
         Block("<span class=\"p.plain\"><strong>p</strong></span><span class=\"Other\">o</span>"
               "<span class=\"Strong\">s</span><strong>b</strong>")},
    };
    for (const RunCase& c : cases)
    {
        wxRichTextBuffer buffer;
        InitBuffer(buffer);
        AddParagraph(buffer, wxRichTextAttr(), c.runs);
        EXPECT_EQ(Export(buffer, &doc), wxString(FontDiv) + c.block + FontEnd) << c.label;
    }
}

// One writer writing for one document and then another: each fragment's
// named runs take the formatting of its own document's styles, whatever
// the fragment before found, also with names back and forth in one.
TEST(RichTextHtmlExport, OneWriterTakesEachFragmentsDocumentStyles)
{
    CZelvanDoc boldStrong;
    CStyle strong;
    strong.Name = "Strong";
    strong.Bold = "true";
    boldStrong.Styles.Add(strong);
    CStyle plain;
    plain.Name = "Plain";
    boldStrong.Styles.Add(plain);
    CZelvanDoc plainStrong;
    // Reuses the same object for the second document. The turns below still expect a bold Strong
    // in the first one, so they rely on Add having kept its own copy.
    strong.Bold = "false";
    plainStrong.Styles.Add(strong);

    // A fragment's last run names the style its first does.
    wxRichTextBuffer buffer;
    InitBuffer(buffer);
    AddParagraph(buffer, wxRichTextAttr(),
                 {{"s", Named("Strong", true)}, {"u", Named("strong", true)}, {"p", Named("Plain", true)},
                  {"t", Named("Strong", true)}});
    // Only the inside of the four spans varies between documents; the classes come from the runs
    // and stay the same.
    const auto html = [](const char* s, const char* u, const char* p, const char* t) {
        return wxString(FontDiv) +
               Block(wxString::Format("<span class=\"Strong\">%s</span><span class=\"strong\">%s</span>"
                                      "<span class=\"Plain\">%s</span><span class=\"Strong\">%s</span>",
                                      s, u, p, t)) +
               FontEnd;
    };
    // Strong is bold here, so "s", "u" and "t" stay bare; Plain is found without bold, so "p"
    // needs its own tag.
    const wxString strongTaken = html("s", "u", "<strong>p</strong>", "t");
    // The reverse case: Strong is found but not bold, so the tags are written, and Plain is not in
    // this document, so "p" stays bare.
    const wxString strongWritten = html("<strong>s</strong>", "<strong>u</strong>", "p", "<strong>t</strong>");
    const wxString noneFound = html("s", "u", "p", "t");
    // The order matters: from one document to another, through none, back to the first, the same
    // one twice, and to the other again. An answer kept from the wrong turn would show in at least
    // one comparison.
    const struct
    {
        CZelvanDoc* document;
        const wxString* html;
    } turns[] = {{&boldStrong, &strongTaken}, {&plainStrong, &strongWritten}, {nullptr, &noneFound},
                 {&boldStrong, &strongTaken}, {&boldStrong, &strongTaken}, {&plainStrong, &strongWritten}};
    wxRichTextHTMLExHandler handler;
    for (size_t i = 0; i < std::size(turns); ++i)
    {
        handler.m_document = turns[i].document;
        EXPECT_EQ(Export(handler, buffer), *turns[i].html) << i;
    }
    // A style the document gains between two fragments.
    CStyle gained;
    // The handler still points to this document from the last turn, where Plain was not found. An
    // answer remembered for the document alone would now be stale, so "p" has to gain its tag.
    gained.Name = "Plain";
    gained.Bold = "false";
    plainStrong.Styles.Add(gained);
    EXPECT_EQ(Export(handler, buffer),
              html("<strong>s</strong>", "<strong>u</strong>", "<strong>p</strong>", "<strong>t</strong>"));
}

// A run takes its own paragraph's style, also when one writer writes
// several paragraphs and texts, and a paragraph's style changed between
// two writings.
TEST(RichTextHtmlExport, RunsTakeTheStyleOfTheirOwnParagraph)
{
    wxRichTextAttr red;
    red.SetTextColour(wxColour(255, 0, 0));
    wxRichTextAttr blue;
    blue.SetTextColour(wxColour(0, 0, 255));
    wxRichTextAttr green;
    green.SetTextColour(wxColour(0, 128, 0));
    // The paragraph's colour differs from the black base, so each run repeats it in a span of its
    // own, with the bold tag inside.
    const wxString redRuns =
        Block("<span style=\"color:#FF0000;\"><strong>a</strong></span><span style=\"color:#FF0000;\">b</span>");
    const wxString blueRuns =
        Block("<span style=\"color:#0000FF;\"><strong>a</strong></span><span style=\"color:#0000FF;\">b</span>");
    wxRichTextHTMLExHandler handler;
    wxRichTextBuffer buffer;
    InitBuffer(buffer);
    AddParagraph(buffer, red, {{"a", Bold()}, {"b", {}}});
    AddParagraph(buffer, wxRichTextAttr(), {{"c", {}}});
    // The first run's own green wins over the paragraph's blue; the second run has no colour and
    // takes the paragraph's.
    AddParagraph(buffer, blue, {{"d", green}, {"e", {}}});
    EXPECT_EQ(Export(handler, buffer),
              wxString(FontDiv) + redRuns + Block("c") +
                  Block("<span style=\"color:#008000;\">d</span><span style=\"color:#0000FF;\">e</span>") + FontEnd);
    wxRichTextBuffer single;
    InitBuffer(single);
    wxRichTextParagraph* paragraph = AddParagraph(single, red, {{"a", Bold()}, {"b", {}}});
    EXPECT_EQ(Export(handler, single), wxString(FontDiv) + redRuns + FontEnd);
    // The paragraph object stays the same and only its attributes change, so a style remembered by
    // the paragraph's address would give red here.
    paragraph->SetAttributes(blue);
    EXPECT_EQ(Export(handler, single), wxString(FontDiv) + blueRuns + FontEnd);
    // With defragmenting on, the first run's style becomes the base: the blue moves to the font
    // div and the spans disappear. Bold has no place in that div and is still written as a tag.
    handler.m_defragment = true;
    EXPECT_EQ(Export(handler, single),
              "<div style=\"font-family:Arial, sans-serif;font-size:16px;color:#0000FF;\">\n" +
                  Block("<strong>a</strong>b") + FontEnd);
}

// The first run's class "Note" counts as the base, so "a" and "b" are written bare and only "c",
// which differs, gets a span. The class does not appear on the font div either.
TEST(RichTextHtmlExport, DefragmentTakesTheFirstRunAsBase)
{
    wxRichTextBuffer buffer;
    InitBuffer(buffer);
    AddParagraph(buffer, wxRichTextAttr(), {{"a", Named("Note")}, {"b", Named("Note")}, {"c", Named("Other")}});
    EXPECT_EQ(Export(buffer, nullptr, true),
              wxString(FontDiv) + Block("ab<span class=\"Other\">c</span>") + FontEnd);
    EXPECT_EQ(Export(buffer, nullptr, false),
              wxString(FontDiv) +
                  Block("<span class=\"Note\">a</span><span class=\"Note\">b</span><span class=\"Other\">c</span>") +
                  FontEnd);
}

// The first item opens a list and the deeper one opens another inside it, with a margin of 120 -
// 60 = 60. Returning to 60 closes the inner list only. "d" lacks the period bit and would open a
// bulleted list if it stood alone, but at the same indent it joins the list already open. The
// plain paragraph closes what is left.
TEST(RichTextHtmlExport, NestedListsOpenAndCloseByIndent)
{
    wxRichTextBuffer buffer;
    InitBuffer(buffer);
    const int numbered = wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD;
    AddParagraph(buffer, Bullet(60, numbered), {{"a", {}}});
    AddParagraph(buffer, Bullet(120, wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER), {{"b", {}}});
    AddParagraph(buffer, Bullet(60, numbered), {{"c", {}}});
    AddParagraph(buffer, Bullet(60, wxTEXT_ATTR_BULLET_STYLE_ARABIC), {{"d", {}}});
    AddParagraph(buffer, wxRichTextAttr(), {{"e", {}}});
    // Items without a sub-indent stand in by their indent: the list by 60,
    // the one inside it by what its items' indent goes past that.
    const wxString margin = wxString::Format("%d", CTextMeasurer::TenthsMMToPixels(60));
    EXPECT_EQ(Export(buffer), wxString(FontDiv) +
                                  "<ol style=\"margin-left:" + margin + "px;\" type=\"1\">\n"
                                  "   <li>a</li>\n"
                                  "<ol style=\"margin-left:" + margin + "px;\" type=\"i\">\n"
                                  "   <li>b</li>\n"
                                  "</ol>\n"
                                  "   <li>c</li>\n"
                                  "   <li>d</li>\n"
                                  "</ol>\n" +
                                  Block("e") + FontEnd);
}

TEST(RichTextHtmlExport, ListKindsFollowTheBulletBits)
{
    // The bit 0x100 decides for 0x1: with it the list is numbered, without it bulleted. The letter
    // and roman styles are numbered on their own. The margins in the table are placeholders that
    // the loop replaces.
    const struct
    {
        int bullets;
        const char* tag;
    } cases[] = {
        {0x1 | 0x100, "<ol style=\"margin-left:0px;\" type=\"1\">\n"},
        {0x1, "<ul style=\"margin-left:0px;\">\n"},
        {0x2, "<ol style=\"margin-left:0px;\" type=\"A\">\n"},
        {0x4, "<ol style=\"margin-left:0px;\" type=\"a\">\n"},
        {0x8, "<ol style=\"margin-left:0px;\" type=\"I\">\n"},
        {0x10, "<ol style=\"margin-left:0px;\" type=\"i\">\n"},
        {0x800, "<ul style=\"margin-left:0px;\">\n"},
    };
    for (const auto& c : cases)
    {
        wxRichTextBuffer buffer;
        InitBuffer(buffer);
        AddParagraph(buffer, Bullet(60, c.bullets), {{"x", {}}});
        // The closing tag has to match the kind of list that the case opens.
        const wxString close = wxString(c.tag).StartsWith("<ul") ? "</ul>\n" : "</ol>\n";
        // An item without a sub-indent stands in by its indent.
        wxString tag = c.tag;
        tag.Replace("margin-left:0px", wxString::Format("margin-left:%dpx", CTextMeasurer::TenthsMMToPixels(60)));
        EXPECT_EQ(Export(buffer), wxString(FontDiv) + tag + "   <li>x</li>\n" + close + FontEnd) << c.bullets;
    }
}

// An item keeps its paragraph's alignment: right, centred and justified
// items carry it, left, unset and unknown ones stay bare; the list around
// them is the same whatever they carry.
TEST(RichTextHtmlExport, ListItemsCarryTheirAlignment)
{
    // Runs each alignment through a bulleted and a numbered list. The value 99 is none of the
    // toolkit's alignments and has to be treated like an unset one.
    const struct
    {
        wxTextAttrAlignment alignment;
        const char* item;
    } cases[] = {
        {wxTEXT_ALIGNMENT_DEFAULT, "   <li>"},
        {wxTEXT_ALIGNMENT_LEFT, "   <li>"},
        {wxTEXT_ALIGNMENT_RIGHT, "   <li style=\"text-align:right\">"},
        {wxTEXT_ALIGNMENT_CENTRE, "   <li style=\"text-align:center\">"},
        {wxTEXT_ALIGNMENT_JUSTIFIED, "   <li style=\"text-align:justify\">"},
        {static_cast<wxTextAttrAlignment>(99), "   <li>"},
    };
    const wxString margin = wxString::Format("%d", CTextMeasurer::TenthsMMToPixels(60));
    for (const auto& c : cases)
    {
        wxRichTextBuffer buffer;
        InitBuffer(buffer);
        wxRichTextAttr disc = Bullet(60, wxTEXT_ATTR_BULLET_STYLE_STANDARD);
        disc.SetAlignment(c.alignment);
        wxRichTextAttr number = Bullet(60, wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
        number.SetAlignment(c.alignment);
        // These letters are expected as numeric references, while the accented letter in the run
        // tests has a named entity.
        AddParagraph(buffer, disc, {{wxString::FromUTF8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"), {}}});
        // A plain paragraph in between closes the first list, so the second one opens with its own
        // tag and type.
        AddParagraph(buffer, wxRichTextAttr(), {{"between", {}}});
        AddParagraph(buffer, number, {{"one", {}}});
        EXPECT_EQ(Export(buffer), wxString(FontDiv) + "<ul style=\"margin-left:" + margin + "px;\">\n" + c.item +
                                      "&#1513;&#1500;&#1493;&#1501;</li>\n</ul>\n" +
                                      Block("between") + "<ol style=\"margin-left:" + margin +
                                      "px;\" type=\"1\">\n" + c.item + "one</li>\n</ol>\n" + FontEnd)
            << c.item;
    }
}

// The first line starts at 50 and the others at 50 - 50 = 0, so the table's indent cell is 0
// pixels wide. The first line's 50 is made up with blanks: it begins three steps of 20, hence
// three &nbsp;. The font div is repeated inside the cell.
TEST(RichTextHtmlExport, IndentedParagraphGetsTableAndSymbolicIndent)
{
    wxRichTextBuffer buffer;
    InitBuffer(buffer);
    wxRichTextAttr indented;
    indented.SetLeftIndent(50, -50);
    AddParagraph(buffer, indented, {{"x", {}}});
    EXPECT_EQ(Export(buffer),
              wxString(FontDiv) + "<div style=\"text-align:left\"><table border=\"0\" cellpadding=\"0\" "
                                  "cellspacing=\"0\"><tr><td width=\"0px\"></td><td>" +
                  "<div style=\"font-family:Arial, sans-serif;font-size:16px;color:#000000;\">&nbsp;&nbsp;&nbsp;x</div>"
                  "</td></tr></table></div>\n" +
                  FontEnd);
}

// One &nbsp; stands for 20 tenths of a millimetre, and a step counts as soon as it is begun: 20
// gives one and 21 gives two. Zero and negative values give none.
TEST(RichTextHtmlExport, SymbolicIndentCountsStartedSteps)
{
    const struct
    {
        int tenths;
        const char* expected;
    } cases[] = {{-5, ""}, {0, ""}, {1, "&nbsp;"}, {20, "&nbsp;"}, {21, "&nbsp;&nbsp;"}, {40, "&nbsp;&nbsp;"}};
    for (const auto& c : cases)
        EXPECT_EQ(wxRichTextHTMLExHandler::SymbolicIndent(c.tenths), c.expected) << c.tenths;
}

// With no font, size or colour in the base style the export begins with a bare line break where
// the font div would be, and the closing div has to be left out with it.
TEST(RichTextHtmlExport, BaseWithoutFontLeavesNoStrayClosingDiv)
{
    wxRichTextBuffer buffer;
    buffer.SetBasicStyle(wxRichTextAttr());
    AddParagraph(buffer, wxRichTextAttr(), {{"w", {}}});
    EXPECT_EQ(Export(buffer), "\n" + Block("w"));
}

TEST(RichTextHtmlExport, HandlerIdentityAndFiles)
{
    // Creates the handler by class name through the toolkit's runtime class information, as code
    // that knows only the name would. The pointer owns the object; the cast below only borrows it.
    std::unique_ptr<wxObject> created(wxCreateDynamicObject("wxRichTextHTMLExHandler"));
    auto* handler = wxDynamicCast(created.get(), wxRichTextHTMLExHandler);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetName(), "HTML");
    EXPECT_EQ(handler->GetExtension(), "html");
    EXPECT_EQ(handler->GetType(), 3);
    EXPECT_TRUE(handler->CanSave());
    EXPECT_FALSE(handler->CanLoad());
    // The extension is compared without regard to case, and both htm and html are accepted. A bare
    // "html" is a file name without extension and is refused.
    EXPECT_TRUE(handler->CanHandle("page.HTM"));
    EXPECT_TRUE(handler->CanHandle("/a/b.html"));
    EXPECT_FALSE(handler->CanHandle("page.xml"));
    EXPECT_FALSE(handler->CanHandle("html"));
    wxRichTextBuffer buffer;
    // 12 is the length of the markup: 5 for the opening tag, 1 for the text and 6 for the closing
    // tag. Loading has to fail even for valid HTML, in line with CanLoad.
    wxMemoryInputStream input("<div>x</div>", 12);
    EXPECT_FALSE(handler->DoLoadFile(&buffer, input));
}

TEST(RichTextHtmlExport, DeleteTemporaryImagesFollowsTheFlags)
{
    // File system handlers are registered for the whole process, so one is added only if no
    // earlier code did.
    if (!wxFileSystem::HasHandlerForPath("memory:x"))
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
    wxMemoryFSHandler::AddFile("richexport1.png", "data");
    const wxString onDisk = wxFileName::CreateTempFileName("richexport");
    ASSERT_TRUE(wxFileExists(onDisk));
    wxArrayString memory;
    memory.Add("richexport1.png");
    wxArrayString files;
    files.Add(onDisk);
    // A path that does not exist must not turn the result into a failure.
    files.Add(onDisk + "-missing");

    // These flags ask for no removal: the call succeeds and the file stays.
    EXPECT_TRUE(wxRichTextHTMLExHandler::DeleteTemporaryImages(128, files));
    EXPECT_TRUE(wxFileExists(onDisk));
    // Bit 0x20 deletes the listed files from disk and leaves the memory file system alone, as the
    // next lines check.
    EXPECT_TRUE(wxRichTextHTMLExHandler::DeleteTemporaryImages(0x20, files));
    EXPECT_FALSE(wxFileExists(onDisk));
    wxFileSystem fs;
    EXPECT_TRUE(std::unique_ptr<wxFSFile>(fs.OpenFile("memory:richexport1.png")) != nullptr);
    // With 0x10 set as well, the names are removed from the memory file system.
    EXPECT_TRUE(wxRichTextHTMLExHandler::DeleteTemporaryImages(0x10 | 0x20, memory));
    EXPECT_TRUE(std::unique_ptr<wxFSFile>(fs.OpenFile("memory:richexport1.png")) == nullptr);
}

// The source of every image tag in the markup.
std::vector<wxString> ImageSources(const wxString& html)
{
    std::vector<wxString> sources;
    size_t at = 0;
    while ((at = html.find("<img src=\"", at)) != wxString::npos)
    {
        // Steps over the 10 characters of the search text, so the source begins here and the next
        // search cannot find the same tag again. The end is taken to be the closing quote with the
        // slash, as the exporter writes it.
        at += 10;
        const size_t end = html.find("\" />", at);
        sources.push_back(html.substr(at, end - at));
    }
    return sources;
}

TEST(RichTextHtmlExport, ImagesGoToNumberedFilesInThePrivateFolder)
{
    REQUIRE_DISPLAY();
    // The PNG handler is needed twice, for writing the picture and for reading the file back
    // below.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxRichTextBuffer buffer;
    InitBuffer(buffer);
    wxRichTextParagraph* paragraph = AddParagraph(buffer, wxRichTextAttr(), {{"p", {}}});
    wxImage picture(4, 3);
    picture.SetRGB(wxRect(0, 0, 4, 3), 10, 200, 30);
    auto* image = new wxRichTextImage(picture, paragraph);
    paragraph->AppendChild(image);
    // A stored block whose bytes are no picture.
    auto* damaged = new wxRichTextImage(paragraph);
    wxMemoryInputStream hex("0011223344556677", 16);
    // Reading the hex digits only stores the bytes, so it succeeds; the failure comes later, when
    // they are to be turned into a picture.
    ASSERT_TRUE(damaged->GetImageBlock().ReadHex(hex, 8, wxBITMAP_TYPE_PNG));
    paragraph->AppendChild(damaged);
    // Both images were added after AddParagraph had set the ranges, so these have to be renewed.
    buffer.UpdateRanges();

    // The counter is shared by all handlers and may have been advanced by earlier tests, so the
    // file names are checked relative to its present value.
    const int first = wxRichTextHTMLExHandler::sm_fileCounter;
    wxRichTextHTMLExHandler handler;
    handler.SetFlags(128);
    const wxString html = Export(handler, buffer);
    const std::vector<wxString> sources = ImageSources(html);
    // Both images get a tag, but only the good one gets a file; the damaged one is written with
    // the source "file:?". The counts have to be right before the entries are read by index.
    ASSERT_EQ(sources.size(), 2u) << html;
    ASSERT_EQ(handler.m_imageFiles.GetCount(), 1u);
    const wxString path = handler.m_imageFiles[0];
    EXPECT_EQ(wxFileName(path).GetFullName(), wxString::Format("image%d.png", first));
    EXPECT_EQ(wxFileName(path).GetPath(), wxFileName::DirName(CWorkFolder::GetRoot()).GetPath());
    EXPECT_EQ(sources[0], wxFileSystem::FileNameToURL(wxFileName(path)));
    EXPECT_EQ(sources[1], "file:?");
    wxImage written(path);
    ASSERT_TRUE(written.IsOk());
    EXPECT_EQ(written.GetWidth(), 4);
    // PNG keeps colours exactly, so the green value must come back unchanged.
    EXPECT_EQ(written.GetGreen(2, 2), 200);

    // Flags 128 keep the files; the counter goes on across handlers.
    EXPECT_TRUE(handler.DeleteTemporaryImages());
    EXPECT_TRUE(wxFileExists(path));
    wxRichTextHTMLExHandler other;
    const wxString again = Export(other, buffer);
    // The damaged image uses up a number as well: the first export takes first and first + 1, so
    // the second one starts at first + 2 and leaves the counter at first + 4.
    EXPECT_EQ(wxFileName(other.m_imageFiles[0]).GetFullName(), wxString::Format("image%d.png", first + 2));
    EXPECT_EQ(wxRichTextHTMLExHandler::sm_fileCounter, first + 4);
    // Removes the files of both exports, so the test leaves nothing behind in the work folder.
    EXPECT_TRUE(wxRichTextHTMLExHandler::DeleteTemporaryImages(0x20, handler.m_imageFiles));
    EXPECT_FALSE(wxFileExists(path));
    EXPECT_TRUE(wxRichTextHTMLExHandler::DeleteTemporaryImages(0x20, other.m_imageFiles));
}
}  // namespace rich_html_export_tests

namespace rich_html_export_tests
{
// The families written for runs of the faces given, in order, each run
// after a plain one (in the base face, Arial), in one paragraph.
std::vector<wxString> ExportedFamilies(const std::vector<wxString>& faces)
{
    // The plain runs are in the base face and write no family, so the markup holds one for the
    // base and one for each given face, in the order given.
    wxRichTextBuffer buffer;
    InitBuffer(buffer);
    std::vector<Run> runs;
    for (const wxString& face : faces)
    {
        wxRichTextAttr a;
        a.SetFontFaceName(face);
        runs.emplace_back("|", wxRichTextAttr());
        runs.emplace_back("w", a);
    }
    AddParagraph(buffer, wxRichTextAttr(), runs);
    const wxString html = Export(buffer);
    std::vector<wxString> families;
    const wxString mark = "font-family:";
    // The first is the base's, around the text.
    size_t at = html.find(mark);
    // Starting one past the last match skips the base's family the first time and moves on after
    // that. The value lies between the mark and the next semicolon: for "font-family:Arial,
    // sans-serif;" found at 0, the semicolon is at 29 and 29 - 0 - 12 = 17 characters are taken.
    while ((at = html.find(mark, at + 1)) != wxString::npos)
        families.push_back(html.Mid(at + mark.length(), html.find(';', at) - at - mark.length()));
    return families;
}

// Runs of more faces than the writer keeps the families of, in turn, back
// and forth and two by two: each run writes its own face's family,
// whatever faces were written before.
TEST(RichTextHtmlExport, EachFaceWritesItsFamilyWhateverWasWrittenBefore)
{
    const std::vector<wxString> faces = {"Times New Roman", "Courier New", "Georgia", "Comic Sans MS", "Impact",
                                         "Lucida Console", "MS Serif", "Palatino Linotype", "Arial Black",
                                         "Bookman Old Style", "Lucida Sans Unicode"};
    std::vector<wxString> turns = faces;
    // Going back through the list puts its last face twice in a row and then asks for the latest
    // faces first and the oldest last.
    turns.insert(turns.end(), faces.rbegin(), faces.rend());
    // Five pairs, each written as first, second, first, second; the eleventh face has no partner
    // and is left out. Together that makes 11 + 11 + 20 = 42 turns.
    for (size_t i = 0; i + 1 < faces.size(); i += 2)
        turns.insert(turns.end(), {faces[i], faces[i + 1], faces[i], faces[i + 1]});
    // The second round uses a new handler, so it would show a wrong family kept outside the
    // handler by the first.
    for (int again = 0; again < 2; ++again)
    {
        const std::vector<wxString> families = ExportedFamilies(turns);
        // Has to stop the test on a mismatch, because the loop reads both lists with one index.
        ASSERT_EQ(families.size(), turns.size());
        // A face with a blank in its name is expected in single quotes and any other bare, each
        // followed by a comma and a fallback that is not checked here.
        for (size_t i = 0; i < turns.size(); ++i)
            EXPECT_TRUE(families[i].StartsWith((turns[i].Contains(" ") ? "'" + turns[i] + "'" : turns[i]) + ", "))
                << i << ": " << turns[i] << " wrote " << families[i];
    }
    // Checks one family in full, including its generic fallback.
    EXPECT_EQ(ExportedFamilies({"Courier New"}), std::vector<wxString>{"'Courier New', monospace"});
}
} // namespace rich_html_export_tests
