#pragma once

#include "imagingdialogs/wxThumbnailItem.h"

#include <wx/bitmap.h>

class wxImage;

// One page of a template in the new-page dialog; the dialog renders its
// thumbnail before it appends the item.
class wxPageThumbnailItem : public wxThumbnailItem
{
public:
    wxPageThumbnailItem() = default;

    bool Draw(wxDC& dc, wxThumbnailCtrl* ctrl, const wxRect& rect, int flags) override;
    // Loads nothing: true while the item has a thumbnail (and force is off).
    bool Load(wxThumbnailCtrl* ctrl, bool force) override;
    void CreateReflection(const wxImage& image);

    wxBitmap m_thumbnail;
    wxBitmap m_reflection;
    int m_pageID = -1;

    wxDECLARE_CLASS(wxPageThumbnailItem);
};
