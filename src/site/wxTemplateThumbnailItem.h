#pragma once

#include "imagingdialogs/wxThumbnailItem.h"

#include <wx/bitmap.h>

class wxImage;

// The faded, upside-down copy of an image's lower edge drawn under a
// template's thumbnail: its bottom 40 rows (or all when fewer), alpha rising
// from 0 at the top of the strip in steps of 66 / rows, mirrored so that
// the image's last row comes first.
wxBitmap MakeThumbnailReflection(const wxImage& image);

// Draws a thumbnail and its reflection into the item's picture area: with
// the keyboard focus on the item inside a gold frame. The thumbnail stands
// on the area's bottom, or is centred with centred set.
void DrawTemplateThumbnail(wxDC& dc, const wxRect& area, const wxBitmap& thumbnail, const wxBitmap& reflection,
                           int state, bool centred);

// One template of the template gallery: its preview, or the template
// rendered once and kept as its preview.
class wxTemplateThumbnailItem : public wxThumbnailItem
{
public:
    explicit wxTemplateThumbnailItem(const wxString& path = wxEmptyString) : wxThumbnailItem(path) {}

    bool Draw(wxDC& dc, wxThumbnailCtrl* ctrl, const wxRect& rect, int flags) override;
    // Takes the preview beside the template, or renders the template and
    // writes the preview; false when the template file does not exist.
    bool Load(wxThumbnailCtrl* ctrl, bool force) override;
    void CreateReflection(const wxImage& image);

    wxBitmap m_thumbnail;
    wxBitmap m_reflection;

    wxDECLARE_CLASS(wxTemplateThumbnailItem);
};
