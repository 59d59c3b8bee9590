/*
 * Paints a framed white box with a bitmap in its middle, without flicker. SetBitmap stores the
 * bitmap and asks for a repaint; OnPaint then runs PaintBox through PaintOffScreen, which copies
 * the finished picture to the window in one step. PaintOffScreen is static, so other controls can
 * use it with their own drawing function.
 */
#include "imagingdialogs/wxPreviewBox.h"

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(wxPreviewBox, wxGenericStaticBitmap);

wxPreviewBox::wxPreviewBox() = default;

wxPreviewBox::wxPreviewBox(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
{
    Create(parent, id, bitmap, pos, size, style, name);
}

bool wxPreviewBox::Create(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos, const wxSize& size,
                          long style, const wxString& name)
{
    // The plain control: the generic bitmap control's own Create would size
    // the box to its bitmap and paint it in its own way.
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name))
        return false;
    SetScaleMode(Scale_None);
    SetBitmap(bitmap);
    Bind(wxEVT_PAINT, &wxPreviewBox::OnPaint, this);
    return true;
}

void wxPreviewBox::SetBitmap(const wxBitmap& bitmap)
{
    // A bitmap sharing the same data is not assigned again, but the box is still repainted.
    if (!bitmap.IsSameAs(m_bitmap))
        m_bitmap = bitmap;
    Refresh(true);
}

void wxPreviewBox::SetBitmap(const wxBitmapBundle& bitmap)
{
    // An invalid bundle becomes an empty bitmap, which leaves only the field and frame.
    SetBitmap(bitmap.IsOk() ? bitmap.GetBitmap(wxDefaultSize) : wxBitmap());
}

wxBitmap wxPreviewBox::GetBitmap() const
{
    return m_bitmap;
}

void wxPreviewBox::OnPaint(wxPaintEvent&)
{
    PaintOffScreen(this, [this](wxDC& dc) { PaintBox(dc); });
}

void wxPreviewBox::PaintBox(wxDC& dc)
{
    const wxSize size = GetSize();
    dc.SetBrush(wxBrush(wxColour(255, 255, 255), wxBRUSHSTYLE_SOLID));
    wxPen frame(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID);
    frame.SetJoin(wxJOIN_MITER); // square corners, fully black
    dc.SetPen(frame);
    dc.DrawRectangle(0, 0, size.x, size.y);
    if (m_bitmap.IsOk())
    {
        // In a box 100 wide, a bitmap of 40 starts at 50 - 20 = 30; one of 140 would start at -20
        // and is held at 0.
        const int x = std::max(0, size.x / 2 - m_bitmap.GetWidth() / 2);
        const int y = std::max(0, size.y / 2 - m_bitmap.GetHeight() / 2);
        dc.DrawBitmap(m_bitmap, x, y, true);
    }
}

void wxPreviewBox::PaintOffScreen(wxWindow* window, const std::function<void(wxDC&)>& paint)
{
    // Created before the size test, since a paint handler must make a paint DC even when it draws
    // nothing.
    wxPaintDC dc(window);
    const wxSize size = window->GetSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    wxBitmap buffer(size.x, size.y);
    {
        // The block ends the memory DC, which releases the buffer before it is drawn to the
        // window.
        wxMemoryDC memory(buffer);
        paint(memory);
    }
    dc.DrawBitmap(buffer, 0, 0);
}
