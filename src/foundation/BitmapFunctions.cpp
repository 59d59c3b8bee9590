#include "foundation/BitmapFunctions.h"

#include "foundation/PictureHeader.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/rawbmp.h>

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
        std::memcpy(toRow.m_ptr, fromRow.m_ptr, rowBytes);
        fromRow.OffsetY(from, 1);
        toRow.OffsetY(to, 1);
    }
}

void RenderStretchedButton(wxBitmap& destination, wxBitmap& source, int newWidth)
{
    if (destination.IsOk() && destination.GetWidth() == newWidth)
        return;
    if (!source.IsOk())
        return;

    const int height = source.GetHeight();
    wxBitmap stretched;
    if (newWidth <= 0 || !stretched.Create(newWidth, height, source.GetDepth()))
        return;

    const int half = source.GetWidth() / 2;
    const int right = newWidth - half;
    // The right end is taken from the source's last half columns, so that an
    // odd-width source keeps its last column.
    const int rightSource = source.GetWidth() - half;
    const int centre = half - 2;

    if (source.HasAlpha())
    {
        BlitPixels(stretched, source, 0, 0, 0, 0, half, height);
        BlitPixels(stretched, source, rightSource, 0, right, 0, half, height);
        for (int x = half; x < right; x += 4)
            BlitPixels(stretched, source, centre, 0, x, 0, 4, height);
    }
    else
    {
        wxMemoryDC to(stretched);
        to.SetBackground(*wxWHITE_BRUSH);
        to.Clear();
        wxMemoryDC from;
        from.SelectObjectAsSource(source);
        to.Blit(0, 0, half, height, &from, 0, 0, wxCOPY);
        to.Blit(right, 0, half, height, &from, rightSource, 0, wxCOPY);
        for (int x = half; x < right; x += 4)
            to.Blit(x, 0, 4, height, &from, centre, 0, wxCOPY);
        from.SelectObject(wxNullBitmap);
        to.SelectObject(wxNullBitmap);
    }
    destination = stretched;
}

void InitToolBitmap(wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return;
    bitmap.SetMask(new wxMask(bitmap, wxColour(192, 192, 192)));
}

bool LoadImage(wxBitmap& bitmap, const wxString& path)
{
    wxImage image;
    if (!LoadBoundedPicture(image, path))
        return false;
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
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG) || !image.IsOk())
        return wxBitmap();
    return wxBitmap(image);
}
