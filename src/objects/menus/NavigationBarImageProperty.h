#pragma once

#include <wx/bitmap.h>
#include <wx/propgrid/props.h>

#include <vector>

// Choice row over the shipped button pictures (file names of the button
// folder): each entry of the drop-down list shows a small preview of its
// picture. The value is the chosen position; the text the file name.
class wxNavigationBarImageProperty : public wxEnumProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxNavigationBarImageProperty)
public:
    wxNavigationBarImageProperty();
    wxNavigationBarImageProperty(const wxString& label, const wxString& name, wxPGChoices& choices, int value);

    // 100 x 30 for the entries of the list; nothing for the value cell.
    wxSize OnMeasureImage(int item = -1) const override;
    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& data) override;

    // The file names of the stock picture folder, in listing order, no
    // hidden ones; none without the folder.
    static wxArrayString StockPictures();
    // The stock picture of that file name, scaled down to fit 100 x 30 with
    // its proportions kept (never enlarged); invalid when it cannot be read.
    static wxImage LoadPreview(const wxString& name);

    // The previews, one slot per choice, loaded on first paint.
    std::vector<wxBitmap> Previews;
};
