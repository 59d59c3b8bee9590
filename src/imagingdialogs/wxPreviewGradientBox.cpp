/*
 * Turns a static text control into a gradient preview by replacing its paint handler. OnPaint
 * sends PaintBox through the off-screen helper of wxPreviewBox, and PaintBox lets m_gradient fill
 * the window's full size. A change to m_gradient shows only after the next repaint.
 */
#include "imagingdialogs/wxPreviewGradientBox.h"

#include "imagingdialogs/wxPreviewBox.h"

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
    // Any dimension left at its default is taken from the control's best size.
    SetInitialSize(size);
    // Bound after the generic control's label drawing, so this runs first
    // and, not skipping, replaces it.
    Bind(wxEVT_PAINT, &wxPreviewGradientBox::OnPaint, this);
    return true;
}

void wxPreviewGradientBox::OnPaint(wxPaintEvent&)
{
    wxPreviewBox::PaintOffScreen(this, [this](wxDC& dc) { PaintBox(dc); });
}

void wxPreviewGradientBox::PaintBox(wxDC& dc)
{
    const wxSize size = GetSize();
    m_gradient.Draw(&dc, wxRect(0, 0, size.x, size.y));
}
