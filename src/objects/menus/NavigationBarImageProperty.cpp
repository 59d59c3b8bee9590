/*
 * Draws a small preview for each picture name in a drop-down list. Previews matches the row's
 * choices by position: OnCustomPaint fills a slot through LoadPreview when its entry is first
 * painted and draws from the slot after that. StockPictures and LoadPreview both work on the
 * folder that CWebMenuBar names, and both give an empty result when there is none.
 */
#include "objects/menus/NavigationBarImageProperty.h"

#include <wx/dc.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "objects/menus/WebMenuBar.h"

#include <algorithm>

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

wxArrayString wxNavigationBarImageProperty::StockPictures()
{
    wxArrayString names;
    const wxString folder = CWebMenuBar::GetButtonsFolder();
    if (folder.empty() || !wxDirExists(folder))
        return names;
    wxDir dir(folder);
    wxString name;
    // GetFirst runs only on a folder that opened; otherwise the list stays empty.
    bool more = dir.IsOpened() && dir.GetFirst(&name, "*.*", wxDIR_FILES);
    while (more)
    {
        names.Add(name);
        more = dir.GetNext(&name);
    }
    return names;
}

wxImage wxNavigationBarImageProperty::LoadPreview(const wxString& name)
{
    const wxString folder = CWebMenuBar::GetButtonsFolder();
    const wxString path = folder.empty() ? wxString() : SafeResourcePath(folder, name);
    wxImage image;
    if (path.empty() || !wxFileExists(path) || !LoadBoundedPicture(image, path))
        return wxImage();
    // OnCustomPaint draws without a mask, so a mask is turned into alpha to keep its pixels
    // see-through.
    if (image.HasMask() && !image.HasAlpha())
        image.InitAlpha();
    const double sx = 100.0 / image.GetWidth();
    const double sy = 30.0 / image.GetHeight();
    if (sx < 1 || sy < 1)
    {
        // The smaller factor fits both sides: 200 x 40 gives 0.5 and 0.75, so 100 x 20. A 400 x 2
        // picture would come to height 0, which the lower bound holds at 1.
        const double s = std::min(sx, sy);
        image.Rescale(std::max(1, static_cast<int>(image.GetWidth() * s)),
                      std::max(1, static_cast<int>(image.GetHeight() * s)), wxIMAGE_QUALITY_NORMAL);
    }
    return image;
}

void wxNavigationBarImageProperty::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& data)
{
    const int index = data.m_choiceItem;
    // Previews is sized once, in the constructor, so the index is checked against it as well as
    // against the current choices.
    if (index < 0 || static_cast<size_t>(index) >= Previews.size() || index >= static_cast<int>(m_choices.GetCount()))
        return;
    wxBitmap& preview = Previews[static_cast<size_t>(index)];
    if (!preview.IsOk())
    {
        // A missing or unreadable file is tried again at the next paint.
        const wxImage image = LoadPreview(m_choices.GetLabel(index));
        if (!image.IsOk())
            return;
        preview = wxBitmap(image);
    }
    if (preview.IsOk())
        dc.DrawBitmap(preview, rect.GetTopLeft(), false);
}
