/*
 * Builds the image list for the site trees, with positions that must match SiteTreeImage because
 * the trees refer to pictures by index. The first picture is drawn in code, the others come from
 * the art provider.
 */
#include "site/SiteTreeImages.h"

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include <algorithm>

namespace
{
// The site: a page with a blue globe on it.
wxBitmap DrawSiteTreeSiteIcon()
{
    wxBitmap picture(16, 16, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(wxBrush(wxColour(192, 192, 192)));
        dc.Clear();
        dc.SetPen(wxPen(wxColour(96, 96, 96)));
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(2, 0, 11, 15);
        dc.SetPen(wxPen(wxColour(0, 64, 160)));
        dc.SetBrush(wxBrush(wxColour(48, 112, 224)));
        dc.DrawCircle(10, 10, 5);
        dc.SetPen(wxPen(wxColour(160, 208, 255)));
        dc.DrawLine(5, 10, 16, 10);
        dc.DrawLine(10, 5, 10, 16);
        dc.SelectObject(wxNullBitmap);
    }
    // Turns the grey background transparent. The bitmap had to be released from the drawing
    // context first.
    picture.SetMask(new wxMask(picture, wxColour(192, 192, 192)));
    return picture;
}
} // namespace

wxImageList* CreateSiteTreeImages(int count)
{
    // The site picture is added even for a count below 1, and a count above SiteImageCount adds no
    // more than the six known.
    auto* images = new wxImageList(16, 16, true, count);
    const char* const art[] = {wxART_NORMAL_FILE, wxART_FOLDER, wxART_HELP_FOLDER, wxART_EXECUTABLE_FILE,
                               wxART_HELP_PAGE};
    images->Add(DrawSiteTreeSiteIcon());
    // The art table starts at the page picture, hence i - 1: SiteImageFolder, 2, takes art[1].
    for (int i = 1; i < std::min<int>(count, SiteImageCount); ++i)
        images->Add(wxArtProvider::GetBitmap(art[i - 1], wxART_OTHER, wxSize(16, 16)));
    return images;
}
