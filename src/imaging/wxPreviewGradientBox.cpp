/*
 * Shows a gradient where a static text would show its label. The paint handler has PaintBox draw
 * m_gradient into an off-screen bitmap, then copies the finished bitmap to the window in one step,
 * so no half-drawn state is seen.
 */
#include "imaging/wxPreviewGradientBox.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxPreviewGradientBox, wxGenericStaticText);

wxPreviewGradientBox::wxPreviewGradientBox(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                                           const wxSize& size, long style, const wxString& name)
{
    Create(parent, id, label, pos, size, style, name);
}

bool wxPreviewGradientBox::Create(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                                  const wxSize& size, long style, const wxString& name)
{
    if (!wxGenericStaticText::Create(parent, id, label, pos, size, style, name))
        return false;
    SetLabel(label);
    SetInitialSize(size);
    // Bound after the generic control's label drawing, so this runs first
    // and, not skipping, replaces it.
    Bind(wxEVT_PAINT, &wxPreviewGradientBox::OnPaint, this);
    return true;
}

void wxPreviewGradientBox::OnPaint(wxPaintEvent&)
{
    // Created even when nothing gets drawn, because a paint handler has to construct a paint DC to
    // mark the window as repainted.
    wxPaintDC dc(this);
    const wxSize size = GetSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    wxBitmap bitmap(size.x, size.y);
    {
        // The block ends the memory DC before the bitmap is drawn, as a bitmap should not be used
        // while still selected into a DC.
        wxMemoryDC memory(bitmap);
        PaintBox(memory);
    }
    dc.DrawBitmap(bitmap, 0, 0);
}

void wxPreviewGradientBox::PaintBox(wxDC& dc)
{
    const wxSize size = GetSize();
    m_gradient.Draw(&dc, wxRect(0, 0, size.x, size.y));
}
