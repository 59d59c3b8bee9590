// A text keeps its drawing between paints: what a kept drawing paints is
// exactly what laying the text out and drawing it paints, and every change
// of the text, its style, its size or the device context's scale shows at
// the next paint.

#include "objects/text/WebTextTestSupport.h"
#include "objects/text/PageTextLines.h"

#include "document/ZelvanPage.h"
#include "objects/text/RecordedTextDrawing.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"
#include "platform/PageTextDC.h"
#include "support/PixelProbe.h"

#include <wx/dcmemory.h>

#include <functional>
#include <vector>

using namespace text_test;

namespace
{
constexpr int PictureWidth = 260;
constexpr int PictureHeight = 180;

// Paints into a white picture at the scale.
wxImage Paint(const std::function<void(wxDC&)>& draw, double scale = 1)
{
    return PaintOnWhite(PictureWidth, PictureHeight, [&](wxDC& dc) {
        dc.SetUserScale(scale, scale);
        draw(dc);
    });
}

// The text as drawing paints it without anything kept: laid out afresh for
// its inner rectangle as the page lays it out (measured as the page
// measures, with the room a line's trailing space takes, in the first run's
// font, then broken again as the page breaks lines), and drawn there in the
// page's fonts where the page's lines place each piece, inside the object's
// clipping.
void DrawAfresh(CWebText& text, wxDC& dc)
{
    const wxRect inner = text.GetInnerRect(text.Rect);
    dc.SetClippingRegion(text.Rect);
    wxRichTextBuffer& buffer = text.Buffer();
    buffer.Invalidate(wxRICHTEXT_ALL);
    wxFont first = buffer.GetBasicStyle().GetFont();
    auto* paragraph = wxDynamicCast(buffer.GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
    if (paragraph && paragraph->GetChildCount() > 0)
        first = paragraph->GetCombinedAttributes(paragraph->GetChild(0)->GetAttributes()).GetFont();
    const int room = CPageTextDC::LineRoom(first);
    CRecordedTextDrawing::Measures measures;
    CRecordedTextDrawing::MeasureWith(dc, measures, [&](wxDC& measuring) {
        wxRichTextDrawingContext context(&buffer);
        const wxRect area(0, 0, inner.width + room, inner.height);
        buffer.Layout(measuring, context, area, area, wxRICHTEXT_LAYOUT_SPECIFIED_RECT);
    });
    CPageTextLines lines;
    lines.Apply(buffer, inner.width);
    CRecordedTextDrawing drawing;
    const wxRect area(0, 0, inner.width, inner.height);
    wxDC* recording = nullptr;
    EXPECT_TRUE(drawing.Record(
        dc,
        [&](wxDC& recorder) {
            recording = &recorder;
            wxRichTextDrawingContext context(&buffer);
            // Paragraphs that all got the page's lines draw themselves, as
            // the text's own drawing has them draw.
            if (!lines.Draw(buffer, recorder, context, area))
                buffer.Draw(recorder, context, buffer.GetOwnRange(), wxRichTextSelection(), area, 0, 0);
        },
        nullptr, [&](const wxString& text, int y, CRecordedTextDrawing::TextParts& parts,
                     CRecordedTextDrawing::TextStand& stand) {
            // A run's own background goes behind its text, and the spaces
            // that end a line go undecorated, as the text's own drawing
            // has them.
            const CPageTextLines::Piece* piece = nullptr;
            if (!lines.Place(text, y, parts, piece))
                return false;
            if (piece && recording)
                lines.DrawBackground(*recording, *piece, parts, y);
            if (piece)
                stand.Bare = piece->Bare;
            if (piece && piece->Stands)
            {
                stand.Known = true;
                stand.Baseline = piece->Baseline;
                stand.Font = piece->Font;
                stand.DecorationFont = piece->BoxFont;
                stand.DecorationBaseline = piece->BoxBaseline;
            }
            return true;
        }));
    drawing.Play(dc, inner.GetTopLeft());
    dc.DestroyClippingRegion();
    buffer.Invalidate(wxRICHTEXT_ALL);
}

// Kept and played, the drawing paints what a fresh layout paints, at the
// first paint, at the next and after a move.
void ExpectKeptDrawingIsExact(CWebText& text, double scale = 1)
{
    const wxImage fresh = Paint([&](wxDC& dc) { DrawAfresh(text, dc); }, scale);
    EXPECT_TRUE(SamePicture(Paint([&](wxDC& dc) { text.Draw(&dc); }, scale), fresh));
    EXPECT_TRUE(SamePicture(Paint([&](wxDC& dc) { text.Draw(&dc); }, scale), fresh));
}

// Moves or resizes the text as the select tool does, without a view to
// repaint.
void MoveText(CWebText& text, const wxRect& rect)
{
    text.MoveTo(rect, nullptr);
    text.Rect = rect;
}

wxImage Painted(CWebText& text, double scale = 1)
{
    return Paint([&](wxDC& dc) { text.Draw(&dc); }, scale);
}

struct Paragraphs
{
    const char* name;
    std::vector<std::vector<Run>> runs;
    wxTextAttrAlignment alignment;
};

wxRichTextAttr Coloured()
{
    wxRichTextAttr a = Plain();
    a.SetTextColour(wxColour(200, 30, 40));
    a.SetBackgroundColour(wxColour(250, 240, 120));
    a.SetFontSize(15);
    return a;
}

wxRichTextAttr Struck()
{
    wxRichTextAttr a = Bold();
    a.SetTextEffects(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    return a;
}

const std::vector<Paragraphs>& TextCases()
{
    static const std::vector<Paragraphs> cases = {
        {"one line", {{{"Hello", Plain()}}}, wxTEXT_ALIGNMENT_LEFT},
        {"wrapped runs of several styles",
         {{{"A first line that is long enough to wrap ", Plain()},
           {"in bold ", Bold()},
           {"and a link", LinkTo("https://example.test/")}},
          {{"second paragraph", Coloured()}, {" struck", Struck()}}},
         wxTEXT_ALIGNMENT_LEFT},
        {"centred", {{{"Centred text over two lines of the box", Plain()}}}, wxTEXT_ALIGNMENT_CENTRE},
        {"right", {{{"Right\tafter a tab", Bold()}}}, wxTEXT_ALIGNMENT_RIGHT},
        {"empty", {{{"", Plain()}}}, wxTEXT_ALIGNMENT_LEFT},
    };
    return cases;
}

void Fill(CWebText& text, const Paragraphs& paragraphs)
{
    text.Buffer().Clear();
    text.Buffer().SetBasicStyle(Plain());
    wxRichTextAttr style;
    style.SetAlignment(paragraphs.alignment);
    for (const std::vector<Run>& runs : paragraphs.runs)
        AddParagraph(text.Buffer(), runs, style);
}
} // namespace

// For texts of several styles, at two scales and with a padding, the kept
// drawing paints byte for byte what a fresh layout paints.
TEST(WebTextKeptDrawing, PaintsExactlyWhatAFreshLayoutPaints)
{
    REQUIRE_DISPLAY();
    for (const Paragraphs& paragraphs : TextCases())
        for (const double scale : {1.0, 1.5})
        {
            SCOPED_TRACE(paragraphs.name);
            SCOPED_TRACE(scale);
            TextOnPage site(wxRect(12, 9, 150, 110));
            site.text->BackgroundMode = 2;
            site.text->m_padding = 3;
            Fill(*site.text, paragraphs);
            ExpectKeptDrawingIsExact(*site.text, scale);
            // A move without a size change plays the kept drawing elsewhere.
            MoveText(*site.text, wxRect(40, 50, 150, 110));
            ExpectKeptDrawingIsExact(*site.text, scale);
        }
}

// After a drawing was kept, each way the text changes shows at the next
// paint as a fresh layout paints it: the classic fault of a kept drawing is
// to paint the text as it was.
TEST(WebTextKeptDrawing, EveryChangeOfTheTextShowsAtTheNextPaint)
{
    REQUIRE_DISPLAY();
    const std::vector<std::pair<const char*, std::function<void(CWebText&)>>> changes = {
        {"typed in place",
         [](CWebText& text) {
             wxRichTextBuffer edited;
             edited.SetBasicStyle(Plain());
             AddParagraph(edited, {{"Goodbye", Plain()}});
             text.InPlaceEditing = true;
             text.OnEditClose(edited);
         }},
        {"made bold",
         [](CWebText& text) {
             wxRichTextAttr bold;
             bold.SetFontWeight(wxFONTWEIGHT_BOLD);
             text.Buffer().SetStyle(wxRichTextRange(0, 5), bold, wxRICHTEXT_SETSTYLE_NONE);
             text.Buffer().Invalidate(wxRICHTEXT_ALL);
         }},
        {"coloured",
         [](CWebText& text) {
             text.Buffer().SetStyle(wxRichTextRange(0, 2), Coloured(), wxRICHTEXT_SETSTYLE_NONE);
             text.Buffer().Invalidate(wxRICHTEXT_ALL);
         }},
        {"a run's text set in place", [](CWebText& text) { static_cast<wxRichTextPlainText*>(RunAt(text.Buffer(), 0, 0))->SetText("Hullo"); }},
        {"the margins",
         [](CWebText& text) {
             text.Buffer().SetMargins(12);
             text.Buffer().Invalidate(wxRICHTEXT_ALL);
         }},
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE(change.first);
        TextOnPage site(wxRect(10, 10, 200, 100));
        site.text->BackgroundMode = 2;
        AddParagraph(site.text->Buffer(), {{"Hello", Plain()}});
        const wxImage before = Painted(*site.text);
        Painted(*site.text);
        change.second(*site.text);
        const wxImage after = Painted(*site.text);
        EXPECT_FALSE(SamePicture(after, before));
        EXPECT_TRUE(SamePicture(after, Paint([&](wxDC& dc) { DrawAfresh(*site.text, dc); })));
        // And the height measured for the width follows the text.
        wxBitmap bitmap(1, 1);
        wxMemoryDC dc(bitmap);
        const int kept = site.text->CalculateMinSize(&dc, 60).y;
        AddParagraph(site.text->Buffer(), {{"one more line", Plain()}});
        EXPECT_GT(site.text->CalculateMinSize(&dc, 60).y, kept);
    }
}

// A narrower box wraps the text again, a wider one unwraps it, and the
// scale of the device context (the zoom) lays it out for that scale.
TEST(WebTextKeptDrawing, ResizeAndZoomLayTheTextOutAgain)
{
    REQUIRE_DISPLAY();
    TextOnPage site(wxRect(10, 10, 220, 100));
    site.text->BackgroundMode = 2;
    AddParagraph(site.text->Buffer(), {{"Several words that wrap in a narrow box", Plain()}});
    const wxImage wide = Painted(*site.text);
    MoveText(*site.text, wxRect(10, 10, 70, 100));
    const wxImage narrow = Painted(*site.text);
    EXPECT_FALSE(SamePicture(narrow, wide));
    EXPECT_TRUE(SamePicture(narrow, Paint([&](wxDC& dc) { DrawAfresh(*site.text, dc); })));
    // Back to the width of before: the drawing kept for it.
    MoveText(*site.text, wxRect(10, 10, 220, 100));
    EXPECT_TRUE(SamePicture(Painted(*site.text), wide));
    // A zoom with nothing else changed: the layout at scale 1 is not used
    // at 1.7.
    MoveText(*site.text, wxRect(10, 10, 150, 100));
    const wxImage unzoomed = Painted(*site.text);
    ASSERT_FALSE(site.text->Buffer().IsDirty());
    const wxImage zoomed = Painted(*site.text, 1.7);
    EXPECT_TRUE(SamePicture(zoomed, Paint([&](wxDC& dc) { DrawAfresh(*site.text, dc); }, 1.7)));
    EXPECT_TRUE(SamePicture(Painted(*site.text), unzoomed));
}

// The room inside a text can change without a move (a border drawn
// round it): the layout made for the old room is not drawn in the new one.
TEST(WebTextKeptDrawing, ABorderSetWithoutAMoveLaysTheTextOutAgain)
{
    REQUIRE_DISPLAY();
    TextOnPage site(wxRect(10, 10, 220, 100));
    site.text->BackgroundMode = 2;
    AddParagraph(site.text->Buffer(), {{"Several words that wrap in a narrow box", Plain()}});
    const wxImage plain = Painted(*site.text);
    Painted(*site.text);
    site.text->BorderStyle = 1;
    site.text->BorderWidth = 40;
    const wxImage bordered = Painted(*site.text);
    EXPECT_FALSE(SamePicture(bordered, plain));
    // As the same text with the border from the start paints it.
    TextOnPage fresh(wxRect(10, 10, 220, 100));
    fresh.text->BackgroundMode = 2;
    fresh.text->BorderStyle = 1;
    fresh.text->BorderWidth = 40;
    AddParagraph(fresh.text->Buffer(), {{"Several words that wrap in a narrow box", Plain()}});
    EXPECT_TRUE(SamePicture(bordered, Painted(*fresh.text)));
}

// Undo gives back the text as it was before an edit, and it is painted so.
TEST(WebTextKeptDrawing, UndoPaintsTheOldText)
{
    REQUIRE_DISPLAY();
    TextOnPage site(wxRect(10, 10, 200, 100));
    site.text->BackgroundMode = 2;
    AddParagraph(site.text->Buffer(), {{"Before", Plain()}});
    const wxImage before = Painted(*site.text);
    site.page->Page.UndoList.clear();
    site.page->Page.CheckPoint();
    wxRichTextBuffer edited;
    edited.SetBasicStyle(Plain());
    AddParagraph(edited, {{"After the edit", Plain()}});
    site.text->InPlaceEditing = true;
    site.text->OnEditClose(edited);
    const wxImage after = Painted(*site.text);
    ASSERT_FALSE(SamePicture(after, before));
    ASSERT_TRUE(site.page->Page.Undo());
    auto* restored = wxDynamicCast(site.page->Page.Objects.back(), CWebText);
    ASSERT_NE(restored, nullptr);
    restored->BackgroundMode = 2;
    EXPECT_TRUE(SamePicture(Painted(*restored), before));
    ASSERT_TRUE(site.page->Page.Redo());
    restored = wxDynamicCast(site.page->Page.Objects.back(), CWebText);
    ASSERT_NE(restored, nullptr);
    restored->BackgroundMode = 2;
    EXPECT_TRUE(SamePicture(Painted(*restored), after));
}

// A table's cells: a drag of the table paints the cells as a table built
// at the new size paints them, and a cell's new text shows.
TEST(WebTextKeptDrawing, TableCellsFollowDragsAndEdits)
{
    REQUIRE_DISPLAY();
    struct Site
    {
        Site()
        {
            wxString name = "index";
            page = doc.FindPageID(doc.AddPage(name, -1));
            table = new CWebTable(wxRect(5, 5, 240, 150));
            doc.Add(page, table);
            table->m_columns = 3;
            table->m_rows = 4;
            table->AllocateTable();
            table->ResizeTable();
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 4; ++r)
                {
                    CWebTableCell* cell = table->GetCell(c, r);
                    cell->Buffer().SetBasicStyle(Plain());
                    cell->Buffer().AddParagraph(wxString::Format("Cell %d of row %d", c + 1, r + 1));
                }
        }
        wxImage Paint() { return ::Paint([&](wxDC& dc) { table->Draw(&dc); }); }
        CZelvanDoc doc;
        CZelvanPageItem* page = nullptr;
        CWebTable* table = nullptr;
    };
    // The same drag, painted with nothing kept from one frame to the next.
    Site dragged;
    Site fresh;
    dragged.Paint();
    dragged.Paint();
    fresh.Paint();
    // Wider and narrower, then only taller and shorter: the cells keep
    // their widths and some their sizes.
    for (const wxSize step : {wxSize(-40, -20), wxSize(40, 20), wxSize(0, 30), wxSize(0, -30), wxSize(-40, -20),
                              wxSize(40, 20)})
    {
        wxRect rect = dragged.table->Rect;
        rect.width += step.x;
        rect.height += step.y;
        dragged.table->MoveTo(rect, nullptr);
        fresh.table->MoveTo(rect, nullptr);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 4; ++r)
                fresh.table->GetCell(c, r)->ForgetKeptDrawing();
        const wxImage painted = dragged.Paint();
        EXPECT_TRUE(SamePicture(painted, fresh.Paint())) << step.x << "," << step.y;
        EXPECT_TRUE(SamePicture(dragged.Paint(), painted)) << step.x << "," << step.y;
    }
    wxRichTextBuffer edited;
    edited.SetBasicStyle(Plain());
    AddParagraph(edited, {{"New", Plain()}});
    const wxImage before = dragged.Paint();
    dragged.table->GetCell(1, 1)->InPlaceEditing = true;
    dragged.table->GetCell(1, 1)->OnEditClose(edited);
    const wxImage after = dragged.Paint();
    EXPECT_FALSE(SamePicture(after, before));
}

namespace
{
// The height the text measures at the width on a fresh copy of it: laid out
// by the toolkit and broken as the page breaks it, nothing kept.
int FreshHeight(const std::function<void(CWebText&)>& fill, int padding, int width)
{
    TextOnPage fresh(wxRect(10, 10, 200, 100));
    fresh.text->m_padding = padding;
    fill(*fresh.text);
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    return fresh.text->CalculateMinSize(&dc, width).y;
}

int MeasuredHeight(CWebText& text, int width)
{
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    return text.CalculateMinSize(&dc, width).y;
}
} // namespace

// A text laid out once is broken again for each new width of a drag: at
// every width it paints, and measures, what a fresh layout at that width
// does, narrower (more lines) and wider (fewer) alike, whatever its
// paragraphs hold.
TEST(WebTextKeptDrawing, EachWidthOfADragPaintsAndMeasuresAsAFreshLayout)
{
    REQUIRE_DISPLAY();
    for (const Paragraphs& paragraphs : TextCases())
    {
        SCOPED_TRACE(paragraphs.name);
        const auto fill = [&](CWebText& text) { Fill(text, paragraphs); };
        TextOnPage site(wxRect(12, 9, 150, 110));
        site.text->BackgroundMode = 2;
        site.text->m_padding = 3;
        fill(*site.text);
        Painted(*site.text);
        for (const int width : {70, 110, 230, 58, 151, 95, 96, 200})
        {
            SCOPED_TRACE(width);
            MoveText(*site.text, wxRect(12, 9, width, 110));
            EXPECT_TRUE(SamePicture(Painted(*site.text), Paint([&](wxDC& dc) { DrawAfresh(*site.text, dc); })));
            for (const int measured : {width - 10, width + 37})
                EXPECT_EQ(MeasuredHeight(*site.text, measured), FreshHeight(fill, 3, measured)) << measured;
        }
    }
}

// What must not be broken again over the layout the text has: a change of
// the text or its fonts, a run that the page's lines cannot break (a tab),
// another scale; and what must: a narrower room that now wraps (a border,
// a smaller box). Each paints and measures as a fresh layout does.
TEST(WebTextKeptDrawing, ChangesAfterALayoutPaintAndMeasureAsAFreshLayout)
{
    REQUIRE_DISPLAY();
    const auto words = [](CWebText& text) {
        AddParagraph(text.Buffer(), {{"Some words ", Plain()}, {"that wrap in", Bold()}, {" a narrow box", Plain()}});
    };
    wxRichTextAttr large = Plain();
    large.SetFontSize(22);
    struct Change
    {
        const char* name;
        std::function<void(CWebText&)> change;
        std::function<void(CWebText&)> fill;   // the text as changed, for the fresh copy
        double scale;
    };
    const std::vector<Change> changes = {
        {"a run's text set in place",
         [](CWebText& text) {
             static_cast<wxRichTextPlainText*>(RunAt(text.Buffer(), 0, 0))->SetText("Many more words ");
             text.Buffer().UpdateRanges();
         },
         [](CWebText& text) {
             AddParagraph(text.Buffer(),
                          {{"Many more words ", Plain()}, {"that wrap in", Bold()}, {" a narrow box", Plain()}});
         },
         1},
        {"a larger font on a run",
         [&](CWebText& text) { RunAt(text.Buffer(), 0, 2)->SetAttributes(large); },
         [&](CWebText& text) {
             AddParagraph(text.Buffer(), {{"Some words ", Plain()}, {"that wrap in", Bold()}, {" a narrow box", large}});
         },
         1},
        {"a tab in a run",
         [](CWebText& text) {
             static_cast<wxRichTextPlainText*>(RunAt(text.Buffer(), 0, 0))->SetText("Some\tworks ");
         },
         [](CWebText& text) {
             AddParagraph(text.Buffer(),
                          {{"Some\tworks ", Plain()}, {"that wrap in", Bold()}, {" a narrow box", Plain()}});
         },
         1},
        {"zoomed", [](CWebText&) {}, words, 1.7},
        {"a border", [](CWebText& text) {
             text.BorderStyle = 1;
             text.BorderWidth = 9;
         },
         words, 1},
        {"a narrower box", [](CWebText& text) { MoveText(text, wxRect(10, 10, 74, 100)); }, words, 1},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.name);
        TextOnPage site(wxRect(10, 10, 120, 100));
        site.text->BackgroundMode = 2;
        words(*site.text);
        // Laid out at two widths, the second broken over the first.
        Painted(*site.text);
        MoveText(*site.text, wxRect(10, 10, 130, 100));
        const wxImage before = Painted(*site.text);
        c.change(*site.text);
        const wxImage after = Painted(*site.text, c.scale);
        // As a new text made so (every change here can be made twice) paints
        // at its first paint.
        TextOnPage fresh(wxRect(10, 10, 130, 100));
        fresh.text->BackgroundMode = 2;
        c.fill(*fresh.text);
        c.change(*fresh.text);
        EXPECT_TRUE(SamePicture(after, Painted(*fresh.text, c.scale)));
        if (c.scale == 1)
            EXPECT_FALSE(SamePicture(after, before));
        // Measured at other widths, then painted at the size it has.
        const int inner = site.text->GetInnerRect(site.text->Rect).width;
        for (const int width : {inner, inner - 30, inner + 40})
            EXPECT_EQ(MeasuredHeight(*site.text, width), FreshHeight(c.fill, 0, width)) << width;
        EXPECT_TRUE(SamePicture(Painted(*site.text, c.scale), after));
    }
}
