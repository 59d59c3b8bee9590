#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include "imaging/ImageEx.h"

#include <memory>

class wxBitmap;
class wxDC;

// One picture of a page object: the loaded image and a bitmap of it scaled to
// the size it was last drawn at. Pictures named by a web address are fetched
// once into the "import" folder of the user data folder and loaded from there.
class CZelvanImage
{
public:
    CZelvanImage();
    virtual ~CZelvanImage();

    CZelvanImage(const CZelvanImage&) = delete;
    CZelvanImage& operator=(const CZelvanImage&) = delete;

    // Loads a picture from a file or a web address; true on success. A name
    // that failed last time is not tried again.
    bool LoadImage(wxString& name);
    // Drops the picture and its bitmap and forgets the failed name.
    void UnloadImage();
    bool IsLoaded();
    // Saves the picture: extension "jpg" (any case) as JPEG, "gif" as GIF,
    // anything else as PNG.
    bool SaveImage(wxString& fileName);
    // Draws the picture scaled to rect at its top-left corner; the second
    // rectangle is not used. Only the part of rect the device shows (its
    // surface and clipping box) is scaled and kept; a part beyond the pixel
    // bound of painted pictures is not drawn.
    void Draw(wxDC* dc, const wxRect& rect, const wxRect& unused);
    // Drops the scaled bitmap, so the next Draw scales again.
    void ResetCache();

    CImageEx Image;
    wxString DisplayName;                    // file name part of the last name loaded
    wxString FailedName;                     // the last name whose loading failed
    wxRect CacheRect;                        // the rectangle CachedBitmap was made for
    wxRect CachePart;                        // the part of it CachedBitmap holds, from its top-left
    std::unique_ptr<wxBitmap> CachedBitmap;  // that part of Image scaled to CacheRect's size
};

// The logical area a device shows: its surface less what its clipping
// hides (a large area when the device tells no size).
wxRect ZelvanImageShownArea(wxDC& dc);
// The part (from the top-left of the scaled picture) of the picture scaled
// to size, nearest pixel, alpha kept; invalid when the part is empty or
// beyond the pixel bound of painted pictures.
wxImage ZelvanImageScalePart(const wxImage& image, const wxSize& size, const wxRect& part);

// For a web address, the path of its local copy in the "import" folder,
// fetched when missing; any other name, or an address that cannot be
// fetched, comes back unchanged.
wxString FileNameMakeLocal(const wxString& name);

// The "import" folder inside the user data folder.
wxString GetImportFolder();
