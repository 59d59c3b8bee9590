/*
 * Measures text and lays out rich text without a window, on a tiny memory surface owned by each
 * measurer. The constructor leaves the device context null when a step fails; the measuring calls
 * then return a zero size and the layout call false. TextExtent builds a temporary measurer per
 * call, GetPPI only until it has a resolution to keep.
 */
#include "platform/TextMeasurer.h"

#include <wx/app.h>
#include <wx/richtext/richtextbuffer.h>

#include "platform/PageTextDC.h"

CTextMeasurer::CTextMeasurer()
{
    // Font metrics come from the context, not from the pixels: one pixel of
    // surface serves any size of text.
    if (!IsAvailable())
        return;
    m_bitmap.Create(1, 1);
    if (!m_bitmap.IsOk())
        return;
    // The context draws on m_bitmap, which is declared before it and so is destroyed after it.
    m_dc.reset(new wxMemoryDC(m_bitmap));
    // An unusable context is dropped, so IsOk needs only the null test.
    if (!m_dc->IsOk())
        m_dc.reset();
}

bool CTextMeasurer::IsAvailable()
{
    return wxTheApp && wxTheApp->IsGUI();
}

bool CTextMeasurer::IsOk() const
{
    return m_dc != nullptr;
}

bool CTextMeasurer::PrepareFont(const wxFont& font)
{
    if (!IsOk() || !font.IsOk() || font.GetPointSize() <= 0)
        return false;
    m_dc->SetFont(font);
    return true;
}

wxSize CTextMeasurer::GetTextExtent(const wxString& text, const wxFont& font)
{
    if (!PrepareFont(font))
        return wxSize(0, 0);
    wxCoord width = 0, height = 0;
    m_dc->GetTextExtent(text, &width, &height);
    return wxSize(width, height);
}

wxSize CTextMeasurer::GetMultiLineTextExtent(const wxString& text, const wxFont& font)
{
    if (!PrepareFont(font))
        return wxSize(0, 0);
    wxCoord width = 0, height = 0;
    m_dc->GetMultiLineTextExtent(text, &width, &height);
    return wxSize(width, height);
}

bool CTextMeasurer::LayoutBuffer(wxRichTextBuffer& buffer, const wxRect& rect, int flags)
{
    if (!IsOk())
        return false;
    try
    {
        // Laid out as the published page lays it out.
        CPageTextDC page;
        wxRichTextDrawingContext context(&buffer);
        return buffer.Layout(page, context, rect, rect, flags);
    }
    catch (...)
    {
        return false;
    }
}

wxSize CTextMeasurer::GetPPI()
{
    // The resolution does not change while the program runs: measured once.
    static wxSize measured;
    // Only a measured value is kept: the fallback of 96 is not stored, so a call made before the
    // GUI part runs does not fix it for later ones.
    if (measured.x > 0 && measured.y > 0)
        return measured;
    if (!IsAvailable())
        return wxSize(96, 96);
    CTextMeasurer measurer;
    if (measurer.IsOk())
    {
        const wxSize ppi = measurer.m_dc->GetPPI();
        if (ppi.x > 0 && ppi.y > 0)
            return measured = ppi;
    }
    return wxSize(96, 96);
}

wxSize CTextMeasurer::TextExtent(const wxString& text, const wxFont& font)
{
    CTextMeasurer measurer;
    return measurer.GetTextExtent(text, font);
}

int CTextMeasurer::TenthsMMToPixels(int tenths)
{
    // At 96 pixels per inch, 254 tenths (25.4 mm, one inch) give 96 pixels.
    return wxRichTextObject::ConvertTenthsMMToPixels(GetPPI().x, tenths);
}
