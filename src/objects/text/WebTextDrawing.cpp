// The text object on the canvas: its inner rectangle, layout, measuring and
// drawing.

#include "objects/text/WebText.h"

#include <wx/dc.h>

#include "foundation/Border.h"
#include "platform/TextMeasurer.h"

namespace
{
// The paragraphs are drawn in place: moved to the text's position for the
// drawing and back afterwards.
void WebTextMoveParagraphs(wxRichTextBuffer& buffer, const wxPoint& offset)
{
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
            paragraph->Move(paragraph->GetPosition() + offset);
    }
}
} // namespace

wxRect CWebText::GetInnerRect(const wxRect& rect)
{
    wxRect inner = rect;
    if (BorderRadius == 0 && GetBorderStyle() != 0 && GetBorderWidth() > 0)
    {
        const int width = GetBorderWidth();
        inner.x += width;
        inner.y += width;
        inner.width -= 2 * width + 1;
        inner.height -= 2 * width + 1;
    }
    if (inner.width >= m_padding && inner.height >= m_padding)
    {
        inner.x += m_padding;
        inner.y += m_padding;
        inner.width -= 2 * m_padding;
        inner.height -= 2 * m_padding;
    }
    return inner;
}

void CWebText::Layout()
{
    const wxRect inner = GetInnerRect(Rect);
    if (inner.width <= 0 || inner.height <= 0)
        return;
    CTextMeasurer measurer;
    if (!measurer.IsOk())
        return;
    // A successful layout leaves the text clean.
    measurer.LayoutBuffer(m_buffer, wxRect(0, 0, inner.width, inner.height), wxRICHTEXT_LAYOUT_SPECIFIED_RECT);
}

wxSize CWebText::CalculateMinSize(wxDC* dc, int width)
{
    int height = 10;
    if (dc && width > 0)
    {
        try
        {
            wxRichTextDrawingContext context(&m_buffer);
            const wxRect rect(0, 0, width, 9999);
            if (m_buffer.Layout(*dc, context, rect, rect, wxRICHTEXT_FIXED_WIDTH))
                height = m_buffer.GetCachedSize().y;
        }
        catch (...)
        {
            height = 10;
        }
        // The next drawing lays the text out for its own rectangle again.
        m_buffer.Invalidate(wxRICHTEXT_ALL);
    }
    m_textHeight = height + 2 * m_padding;
    return wxSize(std::max(2, 2 * m_padding), m_textHeight);
}

void CWebText::MoveTo(wxRect const& rect, CZelvanView* view)
{
    if (!InPlaceEditing && (rect.width != Rect.width || rect.height != Rect.height))
        m_buffer.Invalidate(wxRICHTEXT_ALL);
    CZelvanObject::MoveTo(rect, view);
}

void CWebText::Draw(wxDC* dc)
{
    if (!dc)
        return;
    dc->SetClippingRegion(Rect);
    wxRect r = Rect;
    DrawBoxShadow(dc);
    if (BorderRadius == 0 && GetBorderStyle() != 0 && GetBorderWidth() > 0)
    {
        const int width = GetBorderWidth();
        CBorder border;
        border.SetWidth(width);
        border.SetColor(GetBorderColor());
        border.SetStyle(GetBorderStyle());
        border.SetRadius(GetBorderRadius());
        border.Draw(dc, r);
        r.x += width;
        r.y += width;
        r.width -= 2 * width + 1;
        r.height -= 2 * width + 1;
    }
    if (InPlaceEditing)
    {
        dc->DestroyClippingRegion();
        return;
    }
    if (RefreshCache)
    {
        RefreshCache = false;
        MoveTo(Rect, View);
    }
    if (r.width >= m_padding && r.height >= m_padding)
    {
        r.x += m_padding;
        r.y += m_padding;
        r.width -= 2 * m_padding;
        r.height -= 2 * m_padding;
    }
    // A box too small for its border has no room for text or background.
    if (r.width <= 0 || r.height <= 0)
    {
        dc->DestroyClippingRegion();
        return;
    }
    if (!m_textHeightValid)
    {
        m_textHeightValid = true;
        CalculateMinSize(dc, r.width);
    }
    if (m_textHeight != 0 && m_textHeight < r.height)
    {
        if (VerticalAlign == 2)
            r.y += r.height - m_textHeight;
        else if (VerticalAlign == 1)
            r.y += (r.height - m_textHeight) / 2;
    }
    if (m_buffer.IsDirty())
    {
        try
        {
            wxRichTextDrawingContext context(&m_buffer);
            const wxRect layout(0, 0, r.width, r.height);
            m_buffer.Layout(*dc, context, layout, layout, wxRICHTEXT_LAYOUT_SPECIFIED_RECT);
        }
        catch (...)
        {
        }
    }

    if (BorderRadius != 0)
        DrawFillEffect(dc, r);
    else
    {
        switch (BackgroundMode)
        {
        case 3:
        case 4:
        case 5:
        case 6:
            DrawFillEffect(dc, r);
            break;
        case 1:
            if (!BackgroundImage.empty())
                DrawBackgroundImageEx(dc, r, m_backgroundImage, BackgroundImage);
            break;
        case 0:
            dc->SetBrush(wxBrush(BackgroundColor.IsOk() ? BackgroundColor : *wxWHITE, wxBRUSHSTYLE_SOLID));
            dc->SetPen(*wxTRANSPARENT_PEN);
            dc->DrawRectangle(r);
            break;
        default:
            break;
        }
    }

    const wxPoint offset(r.x, r.y);
    WebTextMoveParagraphs(m_buffer, offset);
    try
    {
        wxRichTextDrawingContext context(&m_buffer);
        m_buffer.Draw(*dc, context, m_buffer.GetOwnRange(), wxRichTextSelection(), r, 0, 0);
    }
    catch (...)
    {
    }
    WebTextMoveParagraphs(m_buffer, -offset);
    dc->DestroyClippingRegion();
}
