// How often a text is laid out and written: one bound for every way a text
// is laid out (all its paragraphs together, those in boxes and tables
// included, whatever its mode), a text past it never laid out and written
// as paragraphs; a text laid out and written once per change for its
// drawing, its page's HTML and its publishing together; the page's scripts
// a text needs told from its links without writing it.

#include "objects/text/WebTextTestSupport.h"
#include "support/ScratchEnvironment.h"

#include "foundation/Style.h"

#include <wx/dcmemory.h>

#include <functional>
#include <string>

using namespace text_test;

namespace
{
// runs runs of the text, bold and plain by turns, appended to paragraph.
void BoundRuns(wxRichTextParagraph& paragraph, size_t runs, const wxString& text)
{
    const wxRichTextAttr plain = Plain();
    const wxRichTextAttr bold = Bold();
    for (size_t i = 0; i < runs; ++i)
    {
        wxRichTextAttr attributes = i % 2 ? bold : plain;
        paragraph.AppendChild(new wxRichTextPlainText(text, &paragraph, &attributes));
    }
}

wxRichTextParagraph& BoundParagraph(wxRichTextParagraphLayoutBox& box, const wxRichTextAttr& style = wxRichTextAttr())
{
    wxRichTextAttr own = style;
    auto* paragraph = new wxRichTextParagraph(&box, &own);
    box.AppendChild(paragraph);
    return *paragraph;
}

const wxString BoundWords = "lorem ipsum dolor sit amet 000000 ";   // 34 characters

// Draws the text as the canvas does.
void BoundDraw(CWebText& text)
{
    wxBitmap bitmap(text.Rect.GetRight() + 10, text.Rect.GetBottom() + 10);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    text.Draw(&dc);
}

// What publishing a page asks a text: its HTML, its style classes, the
// page's scripts and its files. The page HTML is returned.
wxString BoundPublish(CWebText& text, const wxString& folder)
{
    const wxString html = text.GetHTMLCode(false);
    wxArrayString classes;
    text.GetOwnStyleClasses(classes);
    for (int action = 0; action <= 13; ++action)
        text.IncludeEventAction(action);
    text.IncludePopupScript();
    wxString out = folder;
    EXPECT_TRUE(text.CopyObjectSpecificFiles(out, false));
    return html;
}

struct BoundWork
{
    unsigned long long layouts;
    unsigned long long exports;
};

BoundWork BoundWorkOf(const std::function<void()>& work)
{
    const unsigned long long layouts = CWebText::LayoutsMade();
    const unsigned long long exports = CWebText::ExportsMade();
    work();
    return BoundWork{CWebText::LayoutsMade() - layouts, CWebText::ExportsMade() - exports};
}
} // namespace

// Texts that take seconds to lay out: each is drawn with the message and
// published as paragraphs, without being laid out at all, once written.
TEST(WebTextLayoutBound, LongTextsAreNeverLaidOutInAnyMode)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-text-bound"};
    struct Case
    {
        const char* name;
        std::function<void(CWebText&)> fill;
    };
    const Case cases[] = {
        {"200,000 runs, lines placed one by one",
         [](CWebText& text) {
             text.m_compatibility = 1;
             BoundRuns(BoundParagraph(text.Buffer()), 200000, "ab ");
         }},
        {"16,384 runs beside a paragraph of one letter with a line spacing",
         [](CWebText& text) {
             BoundRuns(BoundParagraph(text.Buffer()), 16384, BoundWords);
             wxRichTextAttr spaced;
             spaced.SetLineSpacing(wxTEXT_ATTR_LINE_SPACING_TWICE);
             BoundRuns(BoundParagraph(text.Buffer(), spaced), 1, "x");
         }},
        // Each paragraph alone is just under the bound: 2,700 runs of 34
        // characters at 400 pixels.
        {"ten paragraphs of 2,700 runs",
         [](CWebText& text) {
             for (int i = 0; i < 10; ++i)
                 BoundRuns(BoundParagraph(text.Buffer()), 2700, BoundWords);
         }},
        {"16,384 runs in a text box",
         [](CWebText& text) {
             wxRichTextParagraph& paragraph = BoundParagraph(text.Buffer());
             auto* box = new wxRichTextBox(&paragraph);
             paragraph.AppendChild(box);
             BoundRuns(BoundParagraph(*box), 16384, BoundWords);
         }},
        {"16,384 runs in a table's cell",
         [](CWebText& text) {
             wxRichTextParagraph& paragraph = BoundParagraph(text.Buffer());
             auto* table = new wxRichTextTable(&paragraph);
             paragraph.AppendChild(table);
             table->CreateTable(1, 2);
             BoundRuns(BoundParagraph(*table->GetCell(0, 1)), 16384, BoundWords);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextOnPage site(wxRect(0, 0, 400, 300));
        CWebText& text = *site.text;
        c.fill(text);
        text.Buffer().UpdateRanges();
        text.Buffer().Invalidate(wxRICHTEXT_ALL);
        wxString html;
        const BoundWork work = BoundWorkOf([&] {
            BoundDraw(text);
            html = BoundPublish(text, folder.W());
            BoundDraw(text);
        });
        EXPECT_TRUE(text.TooLongToLayOut(400));
        EXPECT_EQ(work.layouts, 0u);
        EXPECT_EQ(work.exports, 1u);
        // Its paragraphs, for the browser to lay out.
        EXPECT_EQ(html.Find("class=\"optimize\""), wxNOT_FOUND);
        EXPECT_NE(html.Find("<div style=\"text-align:left\">"), wxNOT_FOUND);
    }
}

// A text under the bound is laid out; at a narrower width, with more lines,
// the same text is past it.
TEST(WebTextLayoutBound, ShorterTextsAreLaidOut)
{
    REQUIRE_DISPLAY();
    TextOnPage site(wxRect(0, 0, 400, 300));
    CWebText& text = *site.text;
    BoundRuns(BoundParagraph(text.Buffer()), 2000, BoundWords);
    text.Buffer().UpdateRanges();
    EXPECT_FALSE(text.TooLongToLayOut(400));
    // Narrower, more lines: past it.
    EXPECT_TRUE(text.TooLongToLayOut(100));
    const BoundWork work = BoundWorkOf([&] { BoundDraw(text); });
    EXPECT_EQ(work.layouts, 1u);
}

// A text with lines placed one by one is laid out once for its drawing,
// its page's HTML and its publishing, and written once; again once each
// after every change of its text, its links or the document's styles.
TEST(WebTextLayoutBound, TextLaidOutAndWrittenOncePerChange)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-text-bound"};
    TextOnPage site(wxRect(0, 0, 300, 200));
    CWebText& text = *site.text;
    wxRichTextAttr spaced;
    spaced.SetLineSpacing(wxTEXT_ATTR_LINE_SPACING_HALF);
    AddParagraph(text.Buffer(), {{"A few words to lay out over a line or two, ", Plain()}, {"linked", LinkTo("a.html")}},
                 spaced);

    wxString first;
    BoundWork work = BoundWorkOf([&] {
        BoundDraw(text);
        first = BoundPublish(text, folder.W());
        BoundPublish(text, folder.W());
    });
    EXPECT_EQ(work.layouts, 1u);
    EXPECT_EQ(work.exports, 1u);
    EXPECT_NE(first.Find("class=\"optimize\""), wxNOT_FOUND);

    // Published before it is drawn: written once all the same.
    TextOnPage other(wxRect(0, 0, 300, 200));
    AddParagraph(other.text->Buffer(), {{"Other words.", Plain()}}, spaced);
    work = BoundWorkOf([&] {
        BoundPublish(*other.text, folder.W());
        BoundDraw(*other.text);
        BoundPublish(*other.text, folder.W());
    });
    EXPECT_EQ(work.exports, 1u);

    // Each change: written again, as a text never written before writes it.
    const std::function<void()> changes[] = {
        [&] { AddParagraph(text.Buffer(), {{"More.", Plain()}}, spaced); },
        [&] { RunAt(text.Buffer(), 0, 1)->GetAttributes().SetURL("b.html"); },
        [&] { CRichTextLinkProperties::Set(*RunAt(text.Buffer(), 0, 1), CRichTextLinkProperties::TargetName, "_top"); },
        [&] {
            RunAt(text.Buffer(), 0, 0)->GetAttributes().SetCharacterStyleName("note");
            CStyle style;
            style.Name = "note";
            site.doc.Styles.Add(style);
        },
        [&] { site.doc.Styles[0].Bold = "1"; },
        [&] { text.Rect.width = 250; text.Buffer().Invalidate(wxRICHTEXT_ALL); },
    };
    for (size_t i = 0; i < WXSIZEOF(changes); ++i)
    {
        SCOPED_TRACE("change " + std::to_string(i));
        changes[i]();
        wxString html;
        work = BoundWorkOf([&] {
            BoundDraw(text);
            html = BoundPublish(text, folder.W());
        });
        EXPECT_EQ(work.exports, 1u);
        EXPECT_LE(work.layouts, 1u);
        CWebText& fresh = *site.Add(text.Rect);
        text.CopyTextTo(&fresh);
        fresh.Buffer().SetBasicStyle(text.Buffer().GetBasicStyle());
        EXPECT_EQ(fresh.GetHTMLCode(false), html);
    }
}

// The scripts a page writes for a text are those its links call, and
// those the code around it calls; told without writing the text.
TEST(WebTextLayoutBound, PageScriptsFromTheLinks)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        wxString url;        // of the text's link
        wxString plain;      // text of its plain run
        wxString before;     // code before the text
        bool show, move, popup;
    };
    const Case cases[] = {
        {"show", "javascript:ShowObject('Text2', 1)", "x", "", true, false, false},
        {"move", "javascript:MoveObject('Text2', 10, 10)", "x", "", false, true, false},
        {"popup", "javascript:popupwnd('a.html','no','no','no','no','no','no','10','10','100','100')", "x", "", false,
         false, true},
        {"page", "a.html", "x", "", false, false, false},
        {"plain text naming a call", "a.html", "ShowObject('x') popupwnd(", "", false, false, false},
        {"code before", "a.html", "x", "<a href=\"javascript:MoveObject('x',1,1)\">", false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextOnPage site;
        CWebText& text = *site.text;
        AddParagraph(text.Buffer(), {{c.plain, Plain()}, {"go", LinkTo(c.url)}});
        text.BeforeTagHTML = c.before;
        const BoundWork work = BoundWorkOf([&] {
            EXPECT_EQ(text.IncludeEventAction(0), c.show);
            EXPECT_EQ(text.IncludeEventAction(1), c.show);
            EXPECT_EQ(text.IncludeEventAction(2), c.move);
            EXPECT_FALSE(text.IncludeEventAction(3));
            EXPECT_FALSE(text.IncludeEventAction(10));
            EXPECT_EQ(text.IncludePopupScript(), c.popup);
        });
        EXPECT_EQ(work.exports, 0u);
        EXPECT_EQ(work.layouts, 0u);
    }
}
