/*
 * Generates random rich text buffers from numbered seeds, exports them as HTML and checks that the
 * markup is well formed. Two independent checks look at the result: a strict scan of the tags
 * written here and a walk through the tree that the project's own parser builds. The builder fills
 * a buffer, the export helper writes it and inspects the handler's leftover state, and where a
 * display exists the same buffer is laid out and written again line by line. A last test compares
 * line layout with markup computed from the positions of the laid-out lines.
 */
#include "html/wxRichTextHTMLExHandler.h"
#include "platform/TextMeasurer.h"

#include "document/ZelvanDoc.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/Style.h"
#include "html/HtmlParser.h"
#include "html/RichTextLinkProperties.h"

#include "support/TestSupport.h"

#include <wx/dcmemory.h>
#include <wx/sstream.h>

#include <memory>
#include <random>
#include <vector>

namespace rich_html_fuzz_tests
{
// Elements that both checks accept without a closing tag. The comparison is case-sensitive, so
// "BR" would count as an element that has to be closed.
bool IsVoidTag(const wxString& name)
{
    return name == "br" || name == "img";
}

// Reads the tags of the markup in order and checks that every opened element
// is closed in the right order; attribute values may hold ">" but no quote.
// Returns an empty text when the markup is balanced, else what went wrong.
wxString CheckBalance(const wxString& html)
{
    std::vector<wxString> open;
    size_t i = 0;
    const size_t length = html.length();
    while (i < length)
    {
        // Text must carry this character as an entity, so a bare one outside a tag means that text
        // was written unescaped or a tag ended early.
        if (html[i] == '>')
            return wxString::Format("stray '>' at %zu", i);
        if (html[i] != '<')
        {
            ++i;
            continue;
        }
        size_t j = i + 1;
        // Flips at each double quote, so a ">" inside an attribute value does not end the tag.
        // With an odd number of quotes it stays true and the scan runs to the end of the text,
        // which is reported as an unterminated tag.
        bool quoted = false;
        while (j < length && (quoted || html[j] != '>'))
        {
            if (html[j] == '"')
                quoted = !quoted;
            else if (!quoted && html[j] == '<')
                return wxString::Format("'<' inside a tag at %zu", j);
            ++j;
        }
        if (j >= length)
            return "unterminated tag";
        wxString tag = html.substr(i + 1, j - i - 1);
        const bool closing = tag.StartsWith("/");
        // Read before the leading slash is cut off, and used only for opening tags.
        const bool selfClosing = tag.EndsWith("/");
        if (closing)
            tag = tag.Mid(1);
        // Cuts at the first blank and then at the first slash: "img src=... /" gives "img" and
        // "br/" gives "br". A tag with neither is taken whole.
        const wxString name = tag.BeforeFirst(' ').BeforeFirst('/');
        if (closing)
        {
            // The empty test has to come first, because back() on an empty vector is undefined;
            // the message guards itself the same way.
            if (open.empty() || open.back() != name)
                return "unexpected </" + name + "> after " + (open.empty() ? wxString("nothing") : open.back());
            open.pop_back();
        }
        else if (!selfClosing && !IsVoidTag(name))
        {
            open.push_back(name);
        }
        i = j + 1;
    }
    if (!open.empty())
        return "unclosed <" + open.back() + ">";
    return wxString();
}

// Every element the parser found, other than br and img, was closed.
wxString CheckParsed(const wxString& html)
{
    CHtmlParser parser;
    std::unique_ptr<CHtmlParser::CHtmlDocument> document(parser.Parse(html));
    // A stack of child lists still to be visited, in place of recursion. It holds raw pointers
    // into the parsed document, which therefore has to outlive the loop.
    std::vector<const CHtmlParser::CHtmlNodeCollection*> pending = {&document->GetNodes()};
    size_t elements = 0;
    while (!pending.empty())
    {
        const CHtmlParser::CHtmlNodeCollection* nodes = pending.back();
        pending.pop_back();
        for (size_t i = 0; i < nodes->GetCount(); ++i)
        {
            const CHtmlParser::CHtmlNode* node = nodes->Item(i);
            if (node->GetType() == CHtmlParser::CHtmlNode::ElementClose)
                return "stray closing tag";
            // Only Element nodes may be cast to CHtmlElement below, so text and other kinds are
            // left out first.
            if (node->GetType() != CHtmlParser::CHtmlNode::Element)
                continue;
            const auto* element = static_cast<const CHtmlParser::CHtmlElement*>(node);
            ++elements;
            if (!IsVoidTag(element->GetElementName()) && !element->selfClosed && !element->closed)
                return "parser left <" + element->GetElementName() + "> open";
            pending.push_back(&element->GetChildren());
        }
    }
    // A tree without elements counts as a failure, so that a parser that finds nothing cannot
    // pass. Callers therefore ask only about markup that contains a "<".
    return elements > 0 ? wxString() : wxString("no elements");
}

// Shows that both checks can fail; without this the random test could pass while checking nothing.
// The ">" in the src value of the first line must be accepted, while the same character in plain
// text must not.
TEST(RichTextHtmlExportFuzz, CheckersRejectBrokenMarkup)
{
    EXPECT_EQ(CheckBalance("<div><span>a</span><br><img src=\"x>y\" /></div>"), "");
    EXPECT_NE(CheckBalance("<div><span>a</div></span>"), "");
    EXPECT_NE(CheckBalance("<div>a"), "");
    EXPECT_NE(CheckBalance("<a href=\"x\" \">\">"), "");
    EXPECT_NE(CheckBalance("a > b"), "");
    EXPECT_EQ(CheckParsed("<div><span>a</span><br></div>"), "");
    EXPECT_NE(CheckParsed("<div><span>a</div>"), "");
}

// Makes buffers out of one seeded generator. Each choice consumes draws in sequence, so adding,
// removing or moving one changes what the seeds produce from there on, and a seed noted from a
// failure then no longer gives the same buffer.
class RichFuzzBuilder
{
public:
    explicit RichFuzzBuilder(unsigned seed) : m_random(seed) {}

    // Gives 0 to count - 1. The count must be at least 1, since the distribution needs a lower
    // bound that is not above the upper one.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    bool Chance(int percent) { return Pick(100) < percent; }

    // Joins zero to five pieces, so one text in six is empty. The pieces are chosen for escaping:
    // markup characters, a double blank, text that already looks like an entity or a closing tag,
    // non-ASCII letters, and 0x1D, which the export writes as a line break.
    wxString Text()
    {
        static const wxString pieces[] = {"a", "b c", "<", ">", "&", "\"", "'", "  ", wxString(wxChar(0x1D)),
                                          wxString::FromUTF8("\xc3\xa9"), wxString::FromUTF8("\xe4\xb8\xad"),
                                          "%", "</div>", "word ", "&amp;"};
        wxString text;
        const int count = Pick(6);
        for (int i = 0; i < count; ++i)
            text += pieces[Pick(static_cast<int>(WXSIZEOF(pieces)))];
        return text;
    }

    // Values for link attributes. Written raw, the one with quotes in its middle would end its
    // attribute and begin another; a ">" or "<" is harmless to the scan only as long as the quotes
    // around it hold.
    wxString Hostile()
    {
        static const char* const values[] = {"", "_blank", "x\" y=\"z", "<b>", "a>b", "nav menu", "\"", "'"};
        return values[Pick(static_cast<int>(WXSIZEOF(values)))];
    }

    wxRichTextAttr RunStyle()
    {
        wxRichTextAttr attributes;
        if (Chance(30))
            attributes.SetFontWeight(wxFONTWEIGHT_BOLD);
        if (Chance(30))
            attributes.SetFontStyle(wxFONTSTYLE_ITALIC);
        if (Chance(30))
            attributes.SetFontUnderlined(true);
        // Includes 0x104, strikethrough and superscript at once, for which the exporter writes
        // neither tag. Zero leaves the effects unset.
        static const int effects[] = {0, 0x1, 0x4, 0x100, 0x200, 0x104, 0x4 | 0x1};
        const int effect = effects[Pick(static_cast<int>(WXSIZEOF(effects)))];
        if (effect)
        {
            attributes.SetTextEffectFlags(effect);
            attributes.SetTextEffects(effect);
        }
        // The three draws are function arguments, whose order of evaluation C++ leaves open, so
        // another compiler may give a seed other colours.
        if (Chance(20))
            attributes.SetTextColour(wxColour(Pick(256), Pick(256), Pick(256)));
        if (Chance(20))
            attributes.SetBackgroundColour(wxColour(Pick(256), Pick(256), Pick(256)));
        if (Chance(15))
            attributes.SetFontFaceName(Chance(50) ? "Times New Roman" : "Cour\"ier");
        if (Chance(15))
            attributes.SetFontSize(8 + Pick(30));
        // The two empty entries make two runs in seven nameless. "Note" and "Strong" exist in the
        // test's document, h1 and h4 become heading tags, and the last name puts a quote into the
        // class attribute.
        static const char* const names[] = {"", "", "h1", "h4", "Note", "Strong", "x\"y"};
        const wxString name = names[Pick(static_cast<int>(WXSIZEOF(names)))];
        if (!name.empty())
            attributes.SetCharacterStyleName(name);
        if (Chance(25))
            attributes.SetURL(Hostile() + "page.html");
        return attributes;
    }

    wxRichTextAttr ParagraphStyle()
    {
        wxRichTextAttr attributes;
        static const int indents[] = {0, 0, 60, 120, 180};
        static const int subIndents[] = {0, -50, 30};
        const int indent = indents[Pick(5)];
        // Chance draws only when the indent is 0, so the number of draws depends on the earlier
        // result. An indent of 0 with a sub-indent of -50 is possible on purpose of variety.
        if (indent || Chance(20))
            attributes.SetLeftIndent(indent, subIndents[Pick(3)]);
        // A negative entry leaves the bullet style unset, which is different from 0, a style that
        // is set but has no bits.
        static const int bullets[] = {-1, -1, 0x1, 0x101, 0x2, 0x4, 0x8, 0x10, 0x800, 0};
        const int bullet = bullets[Pick(static_cast<int>(WXSIZEOF(bullets)))];
        if (bullet >= 0)
            attributes.SetBulletStyle(bullet);
        static const wxTextAttrAlignment alignments[] = {wxTEXT_ALIGNMENT_LEFT, wxTEXT_ALIGNMENT_CENTRE,
                                                         wxTEXT_ALIGNMENT_RIGHT, wxTEXT_ALIGNMENT_JUSTIFIED};
        if (Chance(50))
            attributes.SetAlignment(alignments[Pick(4)]);
        return attributes;
    }

    // One buffer in ten gets a base style without font or colour, for which the exporter writes no
    // surrounding font div. Zero paragraphs are possible too. The paragraphs and runs are handed
    // to their parents by AppendChild, which then own them.
    void Fill(wxRichTextBuffer& buffer)
    {
        wxRichTextAttr base;
        if (Chance(90))
        {
            base.SetFontFaceName("Arial");
            base.SetFontSize(12);
            base.SetTextColour(*wxBLACK);
        }
        buffer.SetBasicStyle(base);
        const int paragraphs = Pick(7);
        for (int p = 0; p < paragraphs; ++p)
        {
            wxRichTextAttr style = ParagraphStyle();
            auto* paragraph = new wxRichTextParagraph(&buffer, &style);
            const int runs = Pick(5);
            for (int r = 0; r < runs; ++r)
            {
                wxRichTextAttr attributes = RunStyle();
                const wxString text = Text();
                // The style was drawn before this test, so a skipped run still uses up its draws.
                if (text.empty())
                    continue;
                auto* run = new wxRichTextPlainText(text, paragraph, &attributes);
                CRichTextLinkProperties::Set(*run, CRichTextLinkProperties::TargetName, Hostile());
                CRichTextLinkProperties::Set(*run, CRichTextLinkProperties::ClassName, Hostile());
                paragraph->AppendChild(run);
            }
            // The toolkit's own paragraphs always hold a run, if only an empty one.
            if (paragraph->GetChildCount() == 0)
                paragraph->AppendChild(new wxRichTextPlainText(wxEmptyString, paragraph));
            buffer.AppendChild(paragraph);
        }
        // Gives every paragraph and run its character range; layout and text lookup depend on it,
        // so it follows the last append.
        buffer.UpdateRanges();
    }

private:
    std::mt19937 m_random;
};

// Writes the buffer with a new handler and then looks at the handler's own state: a span, table or
// list still marked open would mean an opening tag without its end. The checks are EXPECT and not
// ASSERT because ASSERT cannot be used in a function that returns a value.
wxString ExportBuffer(wxRichTextBuffer& buffer, CZelvanDoc* document, int layoutMode, bool defragment)
{
    wxRichTextHTMLExHandler handler;
    handler.m_document = document;
    handler.m_layoutMode = layoutMode;
    handler.m_defragment = defragment;
    wxString html;
    wxStringOutputStream stream(&html, wxConvUTF8);
    EXPECT_TRUE(handler.DoSaveFile(&buffer, stream));
    EXPECT_FALSE(handler.m_spanOpen);
    EXPECT_FALSE(handler.m_indentTableOpen);
    EXPECT_EQ(handler.m_openItems, 0);
    EXPECT_TRUE(handler.m_listIndents.empty());
    return html;
}

// Breaks the buffer into lines. The small bitmap only provides a device context to measure text
// with; nothing is drawn. The width is fixed and the height free, so a smaller width gives more
// lines. Ranges must be up to date before the call.
void LayOut(wxRichTextBuffer& buffer, int width)
{
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    wxRichTextDrawingContext context(&buffer);
    const wxRect rect(0, 0, width, 10000);
    buffer.Layout(dc, context, rect, rect, wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT);
}

TEST(RichTextHtmlExportFuzz, RandomBuffersGiveBalancedMarkup)
{
    CZelvanDoc doc;
    CStyle strong;
    strong.Name = "Strong";
    strong.Bold = "true";
    strong.Underline = "true";
    doc.Styles.Add(strong);
    CStyle note;
    note.Name = "Note";
    note.StrikeOut = "TRUE";
    doc.Styles.Add(note);

    // Without a display only the flowing export is checked, as layout needs a device context.
    const bool canLayOut = HasDisplay();
    for (unsigned seed = 1; seed <= 400; ++seed)
    {
        SCOPED_TRACE(seed);
        RichFuzzBuilder builder(seed);
        wxRichTextBuffer buffer;
        builder.Fill(buffer);
        // Drawn from the builder after the fill, like the document and the width below, so the
        // seed settles the whole case and not just the buffer.
        const bool defragment = builder.Chance(50);
        CZelvanDoc* document = builder.Chance(70) ? &doc : nullptr;
        const wxString html = ExportBuffer(buffer, document, 0, defragment);
        EXPECT_EQ(CheckBalance(html), "") << "seed " << seed << "\n" << html;
        // A buffer without font and paragraphs may export no tag at all, which CheckParsed would
        // report as "no elements".
        if (html.Contains("<"))
        {
            EXPECT_EQ(CheckParsed(html), "") << "seed " << seed << "\n" << html;
        }
        if (canLayOut)
        {
            LayOut(buffer, 40 + builder.Pick(200));
            const wxString lines = ExportBuffer(buffer, document, 1, defragment);
            EXPECT_EQ(CheckBalance(lines), "") << "seed " << seed << " lines\n" << lines;
            if (lines.Contains("<"))
            {
                EXPECT_EQ(CheckParsed(lines), "") << "seed " << seed << " lines\n" << lines;
            }
        }
        // Ends at the first bad seed, so the output shows one buffer and not hundreds.
        if (HasFailure())
            break;
    }
}

TEST(RichTextHtmlExportFuzz, LineLayoutGivesOneBlockPerLine)
{
    REQUIRE_DISPLAY();
    wxRichTextBuffer buffer;
    wxRichTextAttr base;
    base.SetFontFaceName("Arial");
    base.SetFontSize(12);
    buffer.SetBasicStyle(base);
    wxRichTextAttr bullet;
    bullet.SetLeftIndent(60, 0);
    bullet.SetBulletStyle(0x800);
    auto* item = new wxRichTextParagraph(&buffer, &bullet);
    item->AppendChild(new wxRichTextPlainText("alpha beta gamma delta epsilon", item));
    buffer.AppendChild(item);
    auto* plain = new wxRichTextParagraph(&buffer);
    plain->AppendChild(new wxRichTextPlainText("one two three four five six", plain));
    buffer.AppendChild(plain);
    buffer.UpdateRanges();
    LayOut(buffer, 120);
    // With a single line per paragraph the comparisons below would say nothing about line breaks,
    // so the narrow width has to have wrapped both.
    ASSERT_GE(item->GetLines().size(), 2u);
    ASSERT_GE(plain->GetLines().size(), 2u);

    const wxString html = ExportBuffer(buffer, nullptr, 1, false);
    EXPECT_EQ(CheckBalance(html), "") << html;
    // The list tag is placed at the item's first line; the item is one item
    // whatever its lines, each line a block as high as the distance to the
    // next line's top.
    const wxString listTag = wxString::Format(
        "<ul style=\"margin-left:%dpx;position:absolute;left:0px;right:0px;top:%dpx;height:%dpx;\">\n",
        CTextMeasurer::TenthsMMToPixels(60), item->GetPosition().y + item->GetLines().front()->GetPosition().y,
        item->GetCachedSize().y);
    EXPECT_TRUE(html.Contains(listTag)) << html;
    size_t items = 0;
    for (size_t at = html.find("   <li>"); at != wxString::npos; at = html.find("   <li>", at + 1))
        ++items;
    EXPECT_EQ(items, 1u) << html;
    wxString lines = "   <li>";
    const wxRichTextLineVector& itemLines = item->GetLines();
    for (size_t i = 0; i < itemLines.size(); ++i)
    {
        const int top = item->GetPosition().y + itemLines[i]->GetPosition().y;
        // A line is as high as the distance to the next top, and the last one reaches to the first
        // line of the following paragraph. Tops at 0, 19 and 38 with that paragraph at 60 would
        // give heights of 19, 19 and 22.
        const int next = i + 1 < itemLines.size() ? item->GetPosition().y + itemLines[i + 1]->GetPosition().y
                                                  : plain->GetPosition().y + plain->GetLines().front()->GetPosition().y;
        const wxRichTextRange range = itemLines[i]->GetAbsoluteRange();
        lines += wxString::Format("<div style=\"height:%dpx;white-space:nowrap;text-align:left\">", next - top) +
                 (i == 0 ? "&#xFEFF;" : "") + EscapeText(buffer.GetTextForRange(range)) + "</div>";
    }
    lines += "</li>\n</ul>\n";
    EXPECT_TRUE(html.Contains(lines)) << html << "\n" << lines;

    // Each line of the plain paragraph is a positioned block with its own part of the text.
    wxString expected;
    for (wxRichTextLine* line : plain->GetLines())
    {
        const wxRichTextRange range = line->GetAbsoluteRange();
        expected += wxString::Format("<div class=\"optimize\" style=\"top:%dpx;height:%dpx;text-align:left\">",
                                     plain->GetPosition().y + line->GetPosition().y, line->GetSize().y);
        // A paragraph's range counts one more position than its text, for the paragraph's end.
        // Five characters at 0 to 4 give a range of 0 to 5, so the last line is cut at GetEnd() -
        // 1.
        expected += EscapeText(buffer.GetTextForRange(wxRichTextRange(range.GetStart(),
                                                                      std::min(range.GetEnd(),
                                                                               plain->GetRange().GetEnd() - 1))));
        expected += "</div>\n";
    }
    // Anchoring on the end of the list and the closing font div proves that no other block stands
    // between or after the lines.
    EXPECT_TRUE(html.Contains("</ul>\n" + expected + "</div>\n")) << html << "\n" << expected;
}
}  // namespace rich_html_fuzz_tests
