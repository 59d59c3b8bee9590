/*
 * Fetches, loads, saves and draws the pictures of a page. A web address is first turned into a
 * file in the import folder and then loaded like any other file, and a name that fails is
 * remembered so that repeated drawing does not try it again and again. Draw works out which part
 * of the target rectangle the device shows, scales just that part and keeps the bitmap until the
 * size or the shown part changes. It compares geometry alone, so code that alters the pixels of
 * Image directly has to call ResetCache afterwards.
 */
#include "document/ZelvanImage.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/filename.h>

#include "document/DocumentSettings.h"
#include "foundation/SafePath.h"
#include "foundation/ShadowBlur.h"
#include "foundation/UrlFunctions.h"
#include "platform/HttpClient.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
// The path in the import folder that a web address is kept under, fetched
// when it is not there yet; empty when the address names no usable file or
// cannot be fetched.
wxString FetchIntoImportFolder(const wxString& address)
{
    const wxString folder = GetImportFolder();
    if (!MakeSureDirectoryPathExists(folder))
        return wxString();
    // The file name comes from outside: it must stay one name inside the folder.
    const wxString local = SafeJoinPath(folder, StripFileName(address));
    if (local.empty())
        return wxString();
    // A copy that is already there is used as it stands, without asking the server, so a picture
    // changed on the web shows up only once the local file is gone.
    if (wxFileName::FileExists(local))
        return local;
    CHttpClient client;
    if (!client.GetToFile(address, local))
        return wxString();
    return local;
}
} // namespace

wxRect ZelvanImageShownArea(wxDC& dc)
{
    // The device's surface in logical units, less what clipping hides.
    wxRect area(-MaxPaintSide * 4, -MaxPaintSide * 4, MaxPaintSide * 8, MaxPaintSide * 8);
    const wxSize size = dc.GetSize();
    if (size.x > 0 && size.y > 0)
    {
        // Both corners are mapped and put in order, so the area comes out right when the device is
        // scrolled, scaled or has an axis that runs the other way.
        const wxPoint from = dc.DeviceToLogical(0, 0);
        const wxPoint to = dc.DeviceToLogical(size.x, size.y);
        area = wxRect(wxPoint(std::min(from.x, to.x), std::min(from.y, to.y)),
                      wxSize(std::abs(to.x - from.x), std::abs(to.y - from.y)));
    }
    wxCoord x = 0, y = 0, width = 0, height = 0;
    dc.GetClippingBox(&x, &y, &width, &height);
    // An empty clipping box is taken to mean no clipping, which leaves the area as large as the
    // surface.
    if (width > 0 && height > 0)
        area.Intersect(wxRect(x, y, width, height));
    return area;
}

wxImage ZelvanImageScalePart(const wxImage& image, const wxSize& size, const wxRect& part)
{
    wxImage scaled;
    const int sourceWidth = image.GetWidth();
    const int sourceHeight = image.GetHeight();
    if (!image.IsOk() || size.x <= 0 || size.y <= 0 || !IsPaintableSize(part.width, part.height) ||
        !scaled.Create(part.width, part.height, false))
        return wxImage();
    const bool alpha = image.HasAlpha() && !image.HasMask();
    if (alpha)
        scaled.SetAlpha();
    // The nearest source pixel of each column and row of the part, in the
    // same 16.16 steps the toolkit's scaling takes, so that a part drawn
    // beside the whole picture meets it without a seam.
    const unsigned long long stepX = (static_cast<unsigned long long>(sourceWidth) << 16) / size.x;
    // With a source 100 pixels high scaled to 400, the step is 6553600 / 400 = 16384, a quarter in
    // 16.16; row 10 then reads source row 163840 >> 16 = 2.
    const unsigned long long stepY = (static_cast<unsigned long long>(sourceHeight) << 16) / size.y;
    // The columns are the same for each row and are worked out once. The part must not start left
    // of or above the scaled picture, because the offsets are turned into unsigned values; Draw
    // ensures this by intersecting with its rectangle.
    std::vector<int> columns(static_cast<size_t>(part.width));
    for (int i = 0; i < part.width; ++i)
        columns[i] = static_cast<int>(std::min<unsigned long long>(
            (static_cast<unsigned long long>(part.x + i) * stepX) >> 16, sourceWidth - 1));
    const unsigned char* source = image.GetData();
    const unsigned char* sourceAlpha = alpha ? image.GetAlpha() : nullptr;
    unsigned char* target = scaled.GetData();
    unsigned char* targetAlpha = alpha ? scaled.GetAlpha() : nullptr;
    for (int j = 0; j < part.height; ++j)
    {
        const unsigned long long row =
            std::min<unsigned long long>((static_cast<unsigned long long>(part.y + j) * stepY) >> 16, sourceHeight - 1);
        // These offsets count pixels, not bytes: they are multiplied by three for the colours and
        // used as they are for alpha.
        const size_t from = static_cast<size_t>(row) * sourceWidth;
        const size_t to = static_cast<size_t>(j) * part.width;
        for (int i = 0; i < part.width; ++i)
        {
            const unsigned char* pixel = source + (from + columns[i]) * 3;
            unsigned char* out = target + (to + i) * 3;
            out[0] = pixel[0];
            out[1] = pixel[1];
            out[2] = pixel[2];
            if (alpha)
                targetAlpha[to + i] = sourceAlpha[from + columns[i]];
        }
    }
    return scaled;
}

wxString GetImportFolder()
{
    // When no UserDataFolder function is set, the path is the relative "import", which lands under
    // the current directory.
    wxFileName folder(CDocumentSettings::UserDataFolder ? CDocumentSettings::UserDataFolder() : wxString(),
                      wxEmptyString);
    folder.AppendDir("import");
    return folder.GetPath();
}

wxString FileNameMakeLocal(const wxString& name)
{
    if (!IsURL(name))
        return name;
    const wxString local = FetchIntoImportFolder(name);
    return local.empty() ? name : local;
}

CZelvanImage::CZelvanImage()
    : CacheRect(0, 0, 0, 0), CachePart(0, 0, 0, 0)
{
}

// Defined here because the header only forward-declares wxBitmap, and unique_ptr needs the full
// type to delete it.
CZelvanImage::~CZelvanImage()
{
    CachedBitmap.reset();
}

bool CZelvanImage::LoadImage(wxString& name)
{
    if (name.empty() || name == FailedName)
        return false;
    // This also clears FailedName, so just the latest failure is remembered: after A and then B
    // have failed, A is tried again.
    UnloadImage();
    DisplayName = StripFileName(name);

    wxString path = name;
    if (IsURL(name))
    {
        path = FetchIntoImportFolder(name);
        if (path.empty())
        {
            FailedName = name;
            return false;
        }
    }
    if (Image.Load(path, wxBITMAP_TYPE_ANY))
        return true;
    FailedName = name;
    return false;
}

void CZelvanImage::UnloadImage()
{
    CachedBitmap.reset();
    Image.Destroy();
    FailedName.clear();
}

bool CZelvanImage::IsLoaded()
{
    return Image.IsValid();
}

bool CZelvanImage::SaveImage(wxString& fileName)
{
    const wxString extension = wxFileName(fileName).GetExt().Lower();
    wxBitmapType type = wxBITMAP_TYPE_PNG;
    if (extension == "jpg")
        type = wxBITMAP_TYPE_JPEG;
    else if (extension == "gif")
        type = wxBITMAP_TYPE_GIF;
    return Image.Save(fileName, type);
}

void CZelvanImage::Draw(wxDC* dc, const wxRect& rect, const wxRect&)
{
    if (!Image.IsValid() || rect.width <= 0 || rect.height <= 0)
        return;
    // Only the part of the rectangle the device shows is scaled, so that a
    // picture drawn far larger than the window costs no more than the window.
    wxRect shown = rect;
    // Without a device the whole rectangle counts as shown, so such a call only fills the cache.
    if (dc)
        shown.Intersect(ZelvanImageShownArea(*dc));
    if (shown.IsEmpty())
        return;
    // The part is measured from the corner of the scaled picture: a rectangle at x 100 that is
    // shown from x 300 on gives part.x = 200.
    const wxRect part(shown.x - rect.x, shown.y - rect.y, shown.width, shown.height);
    const bool whole = part.GetSize() == rect.GetSize();
    if (!whole && !IsPaintableSize(part.width, part.height))
        return;
    // The position of the rectangle is not compared, so a picture that only moves keeps its bitmap
    // as long as the same part is shown.
    if (!CachedBitmap || CacheRect.width != rect.width || CacheRect.height != rect.height || CachePart != part)
    {
        CachedBitmap.reset();
        // This changes the loaded image itself. It is needed because ZelvanImageScalePart copies
        // alpha but no mask.
        if (Image.Image.HasMask() && !Image.Image.HasAlpha())
            Image.Image.InitAlpha();
        if (whole && !IsPaintableSize(rect.width, rect.height))
            return;
        const wxImage scaled = whole ? Image.Image.Scale(rect.width, rect.height, wxIMAGE_QUALITY_NORMAL)
                                     : ZelvanImageScalePart(Image.Image, rect.GetSize(), part);
        CachedBitmap = std::make_unique<wxBitmap>(scaled);
        CacheRect = rect;
        CachePart = part;
    }
    if (dc && CachedBitmap->IsOk())
        dc->DrawBitmap(*CachedBitmap, rect.x + part.x, rect.y + part.y, false);
}

void CZelvanImage::ResetCache()
{
    CachedBitmap.reset();
}
