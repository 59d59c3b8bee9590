#pragma once

#include <wx/bitmap.h>
#include <wx/propgrid/props.h>

#include <vector>

// The choice of a payment button's stock picture: each entry of the list is
// painted with its picture, shrunk to fit 100 by 30 pixels.
class wxPayPalImageProperty : public wxEnumProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxPayPalImageProperty)
public:
    wxPayPalImageProperty();
    // The choices are file names of the stock picture folder.
    wxPayPalImageProperty(const wxString& label, const wxString& name, wxPGChoices& choices, int value);
    ~wxPayPalImageProperty() override;

    // 100 by 30 for each entry of the list; nothing for the value cell.
    wxSize OnMeasureImage(int item) const override;
    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData) override;

    // The picture an entry is painted with, read once; an invalid bitmap
    // when the file is missing or cannot be read.
    const wxBitmap& GetChoicePicture(int item);

private:
    std::vector<wxBitmap> m_pictures;
};
