/*
 * Draws, copies, widens and loads bitmaps. Both button functions take their copy steps from
 * ForEachButtonSlice: StretchButtonImage carries them out pixel by pixel on a wxImage,
 * RenderStretchedButton on a wxBitmap through BlitPixels or, without alpha, through a memory DC.
 * The functions keep no state between calls, and unusable input makes them return early.
 */
#include "foundation/BitmapFunctions.h"

#include "foundation/PictureHeader.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/rawbmp.h>

#include <algorithm>
#include <cstring>

void DrawBitmapScaled(wxDC* dc, wxImage& image, const wxRect& rect)
{
    if (!dc || !image.IsOk() || rect.width <= 0 || rect.height <= 0)
        return;
    const wxImage scaled = image.Scale(rect.width, rect.height, wxIMAGE_QUALITY_NORMAL);
    dc->DrawBitmap(wxBitmap(scaled), rect.x, rect.y, false);
}

void DrawTransparentBitmap(wxDC* dc, wxBitmap& bitmap, wxRect& rect, bool stretch)
{
    if (!dc || !bitmap.IsOk())
        return;
    wxMemoryDC memory;
    memory.SelectObjectAsSource(bitmap);
    if (stretch)
        dc->StretchBlit(rect.x, rect.y, rect.width, rect.height, &memory, 0, 0,
                        bitmap.GetWidth(), bitmap.GetHeight(), wxCOPY, false);
    else
        dc->Blit(rect.x, rect.y, bitmap.GetWidth(), bitmap.GetHeight(), &memory, 0, 0,
                 wxCOPY, false);
    memory.SelectObject(wxNullBitmap);
}

namespace
{
bool BlockInside(const wxBitmap& bitmap, int x, int y, int width, int height)
{
    // Subtracting x from the bitmap's width, instead of adding it to the block's, cannot overflow
    // once x is known not to be negative. With 10 columns, a block of 3 at column 8 fails because
    // 3 > 2.
    return x >= 0 && y >= 0 && width > 0 && height > 0 && width <= bitmap.GetWidth() - x &&
           height <= bitmap.GetHeight() - y;
}
} // namespace

void BlitPixels(wxBitmap& destination, wxBitmap& source, int sourceX, int sourceY,
                int destinationX, int destinationY, int width, int height)
{
    if (!source.IsOk() || !destination.IsOk() ||
        !BlockInside(source, sourceX, sourceY, width, height) ||
        !BlockInside(destination, destinationX, destinationY, width, height))
        return;

    wxAlphaPixelData from(source, wxRect(sourceX, sourceY, width, height));
    if (!from)
        return;
    wxAlphaPixelData to(destination, wxRect(destinationX, destinationY, width, height));
    if (!to)
        return;

    wxAlphaPixelData::Iterator fromRow(from);
    wxAlphaPixelData::Iterator toRow(to);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
    {
        // Rows are copied one at a time because they need not follow each other directly in
        // memory; OffsetY knows the distance between them.
        std::memcpy(toRow.m_ptr, fromRow.m_ptr, rowBytes);
        fromRow.OffsetY(from, 1);
        toRow.OffsetY(to, 1);
    }
}

namespace
{
// The copies that widen a button picture of sourceWidth columns to newWidth:
// copy(from, to, count) moves count columns from source column `from` to
// target column `to`, in this order: the left half, the right half (taken
// from the last columns, so that an odd width keeps its last column), then
// 4-column slices of the centre over the middle.
template <typename Copy>
void ForEachButtonSlice(int sourceWidth, int newWidth, Copy&& copy)
{
    // Source width 21 and new width 48 give half 10 and right 38: columns 0-9 stay, 11-20 go to
    // 38-47, and seven slices of columns 8-11 fill 10-37.
    const int half = sourceWidth / 2;
    const int right = newWidth - half;
    copy(0, 0, half);
    copy(sourceWidth - half, right, half);
    for (int x = half; x < right; x += 4)
        copy(half - 2, x, 4);
}
} // namespace

wxImage StretchButtonImage(const wxImage& source, int newWidth)
{
    if (!source.IsOk() || newWidth <= 0)
        return wxImage();
    const int height = source.GetHeight();
    wxImage stretched(newWidth, height);
    stretched.InitAlpha();
    // InitAlpha makes a picture without a mask opaque, so the alpha is cleared here to let columns
    // no copy reaches stay transparent.
    std::fill(stretched.GetAlpha(), stretched.GetAlpha() + static_cast<size_t>(newWidth) * height,
              wxIMAGE_ALPHA_TRANSPARENT);
    ForEachButtonSlice(source.GetWidth(), newWidth, [&](int from, int to, int count) {
        for (int i = 0; i < count; ++i)
        {
            const int sx = from + i;
            const int tx = to + i;
            // Small widths give columns outside either picture: source 20 and new width 4 put the
            // right half at -6, so its first six columns are dropped.
            if (sx < 0 || sx >= source.GetWidth() || tx < 0 || tx >= newWidth)
                continue;
            for (int y = 0; y < height; ++y)
            {
                stretched.SetRGB(tx, y, source.GetRed(sx, y), source.GetGreen(sx, y), source.GetBlue(sx, y));
                stretched.SetAlpha(tx, y, source.HasAlpha() ? source.GetAlpha(sx, y) : wxIMAGE_ALPHA_OPAQUE);
            }
        }
    });
    return stretched;
}

void RenderStretchedButton(wxBitmap& destination, wxBitmap& source, int newWidth)
{
    // Only the width is compared, so a caller whose source has changed must reset destination to
    // have it made again.
    if (destination.IsOk() && destination.GetWidth() == newWidth)
        return;
    if (!source.IsOk())
        return;

    const int height = source.GetHeight();
    wxBitmap stretched;
    if (newWidth <= 0 || !stretched.Create(newWidth, height, source.GetDepth()))
        return;

    // BlitPixels carries the alpha over as it stands; the DC path serves bitmaps without alpha,
    // over white.
    if (source.HasAlpha())
    {
        ForEachButtonSlice(source.GetWidth(), newWidth, [&](int from, int to, int count) {
            BlitPixels(stretched, source, from, 0, to, 0, count, height);
        });
    }
    else
    {
        wxMemoryDC to(stretched);
        to.SetBackground(*wxWHITE_BRUSH);
        to.Clear();
        wxMemoryDC from;
        from.SelectObjectAsSource(source);
        ForEachButtonSlice(source.GetWidth(), newWidth, [&](int fromColumn, int toColumn, int count) {
            to.Blit(toColumn, 0, count, height, &from, fromColumn, 0, wxCOPY);
        });
        from.SelectObject(wxNullBitmap);
        to.SelectObject(wxNullBitmap);
    }
    // Assigned last, so that an early return above leaves the old picture in place.
    destination = stretched;
}

void InitToolBitmap(wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return;
    // The bitmap takes ownership of the mask.
    bitmap.SetMask(new wxMask(bitmap, wxColour(192, 192, 192)));
}

bool LoadImage(wxBitmap& bitmap, const wxString& path)
{
    wxImage image;
    if (!LoadBoundedPicture(image, path))
        return false;
    // InitAlpha turns the mask into alpha, and must not be called on an image that already has
    // alpha.
    if (image.HasMask() && !image.HasAlpha())
        image.InitAlpha();
    bitmap = wxBitmap(image);
    return true;
}

wxBitmap LoadFromResource(const void* data, unsigned long size)
{
    if (!data || size == 0)
        return wxBitmap();
    wxMemoryInputStream stream(data, size);
    wxImage image;
    wxLogNull quiet;
    // The PNG handler must be registered by now. The pixels are decoded here, so data need not
    // outlive the call.
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG) || !image.IsOk())
        return wxBitmap();
    return wxBitmap(image);
}
