#include "objects/menus/NavigationBarImageProperty.h"

#include <wx/dc.h>
#include <wx/image.h>

#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "objects/menus/WebMenuBar.h"

wxPG_IMPLEMENT_PROPERTY_CLASS(wxNavigationBarImageProperty, wxEnumProperty, Choice)

wxNavigationBarImageProperty::wxNavigationBarImageProperty()
    : wxEnumProperty()
{
}

wxNavigationBarImageProperty::wxNavigationBarImageProperty(const wxString& label, const wxString& name,
                                                           wxPGChoices& choices, int value)
    : wxEnumProperty(label, name, choices, value)
    , Previews(choices.GetCount())
{
    SetFlag(wxPG_PROP_CLASS_SPECIFIC_1);
}

wxSize wxNavigationBarImageProperty::OnMeasureImage(int item) const
{
    return item == -1 ? wxSize(0, 0) : wxSize(100, 30);
}

void wxNavigationBarImageProperty::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& data)
{
    const int index = data.m_choiceItem;
    if (index < 0 || static_cast<size_t>(index) >= Previews.size() || index >= static_cast<int>(m_choices.GetCount()))
        return;
    wxBitmap& preview = Previews[static_cast<size_t>(index)];
    if (!preview.IsOk())
    {
        const wxString folder = CWebMenuBar::GetButtonsFolder();
        const wxString path = folder.empty() ? wxString() : SafeResourcePath(folder, m_choices.GetLabel(index));
        wxImage image;
        if (path.empty() || !LoadBoundedPicture(image, path))
            return;
        if (image.HasMask() && !image.HasAlpha())
            image.InitAlpha();
        const double sx = 100.0 / image.GetWidth();
        const double sy = 30.0 / image.GetHeight();
        if (sx < 1 || sy < 1)
        {
            const double s = std::min(sx, sy);
            image.Rescale(std::max(1, static_cast<int>(image.GetWidth() * s)),
                          std::max(1, static_cast<int>(image.GetHeight() * s)), wxIMAGE_QUALITY_NORMAL);
        }
        preview = wxBitmap(image);
    }
    if (preview.IsOk())
        dc.DrawBitmap(preview, rect.GetTopLeft(), false);
}
