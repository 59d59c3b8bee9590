#pragma once

#include <wx/bitmap.h>
#include <wx/generic/statbmpg.h>

#include <functional>

class wxDC;

// Shows a bitmap centred on a white field with a one-pixel black frame. The
// bitmap is never scaled: one larger than the box is drawn from the top-left
// corner and cut off at the right and bottom.
class wxPreviewBox : public wxGenericStaticBitmap
{
public:
    wxPreviewBox();
    wxPreviewBox(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0,
                 const wxString& name = wxStaticBitmapNameStr);
    bool Create(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxStaticBitmapNameStr);

    // Holds a shared reference to the bitmap and repaints the whole box.
    void SetBitmap(const wxBitmap& bitmap);
    void SetBitmap(const wxBitmapBundle& bitmap) override;
    wxBitmap GetBitmap() const override;

    void OnPaint(wxPaintEvent& event);
    // Draws the field, the frame and the bitmap in a box of the window's size.
    void PaintBox(wxDC& dc);

    // Paints window's whole area through an off-screen bitmap of its size:
    // paint draws into a memory DC, which is then copied onto the window.
    static void PaintOffScreen(wxWindow* window, const std::function<void(wxDC&)>& paint);

private:
    wxBitmap m_bitmap;

    wxDECLARE_DYNAMIC_CLASS(wxPreviewBox);
};
