/*
 * Paints the entries of a choice list with small pictures. OnCustomPaint asks GetChoicePicture for
 * the bitmap, which is loaded by the entry's label when first needed, shrunk, and kept in
 * m_pictures at the entry's own index.
 */
#include "objects/forms/PayPalImageProperty.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>

#include "objects/forms/WebPayPal.h"
#include "foundation/PictureHeader.h"

wxPG_IMPLEMENT_PROPERTY_CLASS(wxPayPalImageProperty, wxEnumProperty, Choice)

namespace
{
constexpr int PayPalPreviewWidth = 100;
constexpr int PayPalPreviewHeight = 30;
} // namespace

wxPayPalImageProperty::wxPayPalImageProperty()
    : wxEnumProperty()
{
}

wxPayPalImageProperty::wxPayPalImageProperty(const wxString& label, const wxString& name, wxPGChoices& choices,
                                             int value)
    : wxEnumProperty(label, name, choices, value)
{
    m_pictures.resize(choices.GetCount());
}

wxPayPalImageProperty::~wxPayPalImageProperty() = default;

wxSize wxPayPalImageProperty::OnMeasureImage(int item) const
{
    if (item < 0)
        return wxSize(0, 0);
    return wxSize(PayPalPreviewWidth, PayPalPreviewHeight);
}

const wxBitmap& wxPayPalImageProperty::GetChoicePicture(int item)
{
    static const wxBitmap none;
    if (item < 0 || item >= int(m_choices.GetCount()))
        return none;
    // The default constructor leaves the vector empty, and choices may be added later. Growing it
    // can move the bitmaps, so a reference returned earlier should not be kept.
    if (item >= int(m_pictures.size()))
        m_pictures.resize(m_choices.GetCount());
    wxBitmap& picture = m_pictures[item];
    if (picture.IsOk())
        return picture;
    const wxString path = CWebPayPal::GetStockImagePath(m_choices.GetLabel(item));
    if (path.empty())
        return picture;
    wxImage image;
    if (!LoadBoundedPicture(image, path))
        return picture;
    // OnCustomPaint draws without using a mask, so the mask is turned into alpha to keep the
    // transparent parts.
    if (image.HasMask() && !image.HasAlpha())
        image.InitAlpha();
    if (image.GetWidth() > PayPalPreviewWidth || image.GetHeight() > PayPalPreviewHeight)
    {
        // The smaller ratio keeps the proportions: 200 by 40 gives min(0.5, 0.75), so 100 by 20. A
        // very flat 1000 by 5 would get height 0, which the lower bound raises to 1.
        const double scale = std::min(double(PayPalPreviewWidth) / image.GetWidth(),
                                      double(PayPalPreviewHeight) / image.GetHeight());
        const int width = std::max(1, int(image.GetWidth() * scale));
        const int height = std::max(1, int(image.GetHeight() * scale));
        image.Rescale(width, height, wxIMAGE_QUALITY_NORMAL);
    }
    picture = wxBitmap(image);
    return picture;
}

void wxPayPalImageProperty::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData)
{
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    const wxBitmap& picture = GetChoicePicture(paintData.m_choiceItem);
    if (picture.IsOk())
        dc.DrawBitmap(picture, rect.x, rect.y, false);
}
