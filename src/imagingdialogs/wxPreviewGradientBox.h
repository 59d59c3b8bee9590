#pragma once

#include <wx/generic/stattextg.h>

#include "foundation/GradientColor.h"

// Shows a gradient over its whole area, left to right; its label is kept
// but never drawn. The owner assigns m_gradient and calls Refresh.
class wxPreviewGradientBox : public wxGenericStaticText
{
public:
    wxPreviewGradientBox() = default;
    wxPreviewGradientBox(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = 0,
                         const wxString& name = wxStaticTextNameStr);
    bool Create(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxStaticTextNameStr);

    void OnPaint(wxPaintEvent& event);
    // Draws the gradient over the whole box.
    void PaintBox(wxDC& dc);

    CGradientColor m_gradient;

private:
    wxDECLARE_DYNAMIC_CLASS(wxPreviewGradientBox);
};
