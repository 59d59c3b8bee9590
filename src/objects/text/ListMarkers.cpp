#include "objects/text/ListMarkers.h"

#include "html/wxRichTextHTMLExHandler.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/PageTextPainter.h"
#include "platform/TextMeasurer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
// Sums of margins are held within this, so that no sum overflows.
constexpr long long ListMarkersFarthest = 1 << 24;

// The gap the browser keeps between a symbol and the item's content, past
// the symbol's own room.
constexpr int ListMarkersDiscGap = 7;

wxString ListMarkersRoman(int number)
{
    static const struct
    {
        int Value;
        const char* Letters;
    } steps[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                 {40, "xl"},  {10, "x"},   {9, "ix"},   {5, "v"},    {4, "iv"},   {1, "i"}};
    wxString text;
    for (const auto& step : steps)
        while (number >= step.Value)
        {
            text += step.Letters;
            number -= step.Value;
        }
    return text;
}
} // namespace

std::vector<CListMarkers::Item> CListMarkers::Find(wxRichTextBuffer& buffer)
{
    // The lists open at each paragraph, outermost first, each with the sums
    // of the margins up to it.
    struct Open
    {
        long Indent;
        long Margin;
        long long Outer;    // the margins of the lists around it (tenths of a mm)
        long long Pixels;   // the margins up to its own, its own included (pixels)
        wxString Type;
        int Count;
    };
    std::vector<Open> open;
    std::vector<Item> items;
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            continue;
        const wxRichTextAttr style = paragraph->GetCombinedAttributes();
        if (!wxRichTextHTMLExHandler::IsListItem(style))
        {
            open.clear();
            continue;
        }
        const long indent = style.GetLeftIndent();
        while (!open.empty() && open.back().Indent > indent)
            open.pop_back();
        if (open.empty() || open.back().Indent < indent)
        {
            const long margin = wxRichTextHTMLExHandler::ListMargin(style, open.empty() ? 0 : open.back().Indent);
            const long long outer =
                open.empty() ? 0 : std::clamp(open.back().Outer + open.back().Margin, -ListMarkersFarthest, ListMarkersFarthest);
            const long long pixels = CTextMeasurer::TenthsMMToPixels(
                static_cast<int>(std::clamp<long long>(margin, -ListMarkersFarthest, ListMarkersFarthest)));
            open.push_back(Open{indent, margin, outer,
                                std::clamp((open.empty() ? 0 : open.back().Pixels) + pixels, -ListMarkersFarthest,
                                           ListMarkersFarthest),
                                wxRichTextHTMLExHandler::ListType(style), 0});
        }
        Item item;
        item.Paragraph = paragraph;
        item.Outer = static_cast<long>(open.back().Outer);
        item.Margin = static_cast<long>(std::clamp<long long>(open.back().Margin, -ListMarkersFarthest, ListMarkersFarthest));
        item.Content = static_cast<int>(open.back().Pixels);
        item.Type = open.back().Type;
        if (open.back().Count < INT_MAX)
            ++open.back().Count;
        item.Number = open.back().Count;
        item.Depth = static_cast<int>(open.size()) - 1;
        items.push_back(item);
    }
    return items;
}

wxString CListMarkers::CounterText(int number, const wxString& type)
{
    wxString text;
    if ((type == "a" || type == "A") && number >= 1)
    {
        // Letters as digits of a base without zero: z, aa, ab...
        for (long long n = number; n > 0; n = (n - 1) / 26)
            text.Prepend(wxUniChar(static_cast<int>('a' + (n - 1) % 26)));
    }
    else if ((type == "i" || type == "I") && number >= 1 && number <= 3999)
        text = ListMarkersRoman(number);
    else
        return wxString::Format("%d", number);
    return type == "A" || type == "I" ? text.Upper() : text;
}

wxRect CListMarkers::SymbolBox(int ascent, int x, int baseline)
{
    // Held to a page's reach, so that the sums below stay within int.
    ascent = std::clamp(ascent, 0, 1 << 20);
    const int room = ascent * 2 / 3;
    const int size = (room + 1) / 2;
    return wxRect(x - room - ListMarkersDiscGap, baseline - ascent + 3 * (ascent - room) / 2, size, size);
}

wxFont CListMarkers::MarkerFont(const wxRichTextAttr& base)
{
    wxFont font = base.GetFont();
    if (!font.IsOk())
        font = *wxNORMAL_FONT;
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    font.SetStyle(wxFONTSTYLE_NORMAL);
    font.SetUnderlined(false);
    font.SetStrikethrough(false);
    return CPageFonts::PageFont(font);
}

void CListMarkers::SetBase(const wxRichTextAttr& base)
{
    m_font = MarkerFont(base);
    m_colour = base.HasTextColour() && base.GetTextColour().IsOk() ? base.GetTextColour() : *wxBLACK;
}

void CListMarkers::Draw(wxDC& dc, const std::vector<Item>& items, const wxPoint& offset)
{
    if (items.empty() || !m_font.IsOk())
        return;
    const CPageTextDC::LineMetrics metrics = CPageTextDC::Metrics(m_font);
    dc.SetFont(m_font);
    dc.SetTextForeground(m_colour);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_colour));
    for (const Item& item : items)
    {
        const wxRichTextParagraph* paragraph = item.Paragraph;
        if (!paragraph || paragraph->GetLines().empty())
            continue;
        // Outside the item, on its first line's baseline: where the line's
        // first run is drawn, the half of its font's line gap that the
        // browser puts below the text taken off.
        const wxRichTextLine* line = paragraph->GetLines().front();
        const wxPoint at = paragraph->GetPosition() + offset;
        wxRichTextAttr first = paragraph->GetCombinedAttributes();
        for (wxRichTextObject* child : paragraph->GetChildren())
            if (wxDynamicCast(child, wxRichTextPlainText))
            {
                first = paragraph->GetCombinedAttributes(child->GetAttributes());
                break;
            }
        const int gap = CPageTextDC::Metrics(CPageFonts::PageFont(first.GetFont())).LineGap;
        const long long baseline =
            0LL + at.y + line->GetPosition().y + line->GetSize().y - line->GetDescent() - (gap - gap / 2);
        const long long x = 0LL + at.x + item.Content;
        if (std::llabs(baseline) > ListMarkersFarthest || std::llabs(x) > ListMarkersFarthest)
            continue;
        if (item.Type.empty())
        {
            const wxRect box = SymbolBox(metrics.Ascent, static_cast<int>(x), static_cast<int>(baseline));
            if (item.Depth == 0)
                dc.DrawEllipse(box);
            else if (item.Depth >= 2)
                dc.DrawRectangle(box);
            else
            {
                // A ring a pixel wide along the box's edge.
                dc.SetPen(wxPen(m_colour, 1));
                dc.SetBrush(*wxTRANSPARENT_BRUSH);
                dc.DrawEllipse(box);
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(wxBrush(m_colour));
            }
            continue;
        }
        // The number and its suffix end where the content starts.
        const wxString text = CounterText(item.Number, item.Type) + ". ";
        m_text = text;
        m_x = static_cast<double>(x) - CPageTextDC::TextWidth(text, m_font);
        m_y = static_cast<int>(baseline) - metrics.Ascent - metrics.LineGap / 2;
        m_drawing = true;
        if (!CPageTextPainter::DrawText(dc, text, m_x, static_cast<int>(baseline)))
            dc.DrawText(text, static_cast<int>(std::lround(m_x)), m_y);
        m_drawing = false;
    }
}

bool CListMarkers::Place(const wxString& text, int y, std::vector<std::pair<size_t, double>>& parts) const
{
    if (!m_drawing || text != m_text || y != m_y)
        return false;
    parts.clear();
    parts.emplace_back(0, m_x);
    return true;
}
