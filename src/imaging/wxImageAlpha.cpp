/*
 * Draws lines, rectangles, pictures and text into a memory surface of 32-bit pixels with alpha.
 * Size, pixels, pen and font all live in one wxObject reference data block, so Create has to
 * succeed before a pen or font can be set, and a new Create drops both. Drawing clips to the
 * surface and then stores or blends pixel words. Text takes a detour: it is rendered white on
 * black into a bitmap, its brightness becomes the alpha of a temporary surface, and DrawImage
 * blends that surface into place.
 */
#include "imaging/wxImageAlpha.h"

#include "foundation/ShadowBlur.h"
#include "imaging/wxImageAlphaData.h"
#include "platform/TextMeasurer.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef __WXGTK3__
#include <cairo.h>
#endif

wxIMPLEMENT_DYNAMIC_CLASS(wxImageAlpha, wxObject);

namespace
{
// The bitmap's pixels as ConvertToImage gives them, read straight from its
// drawing surface when it is a plain 24-bit one (without the toolkit's copy
// through a pixbuf).
wxImage AlphaBitmapPixels(const wxBitmap& bitmap)
{
#ifdef __WXGTK3__
    // A mask would be lost on the direct path, so masked bitmaps take the toolkit's conversion.
    if (bitmap.GetDepth() == 24 && !bitmap.GetMask())
    {
        cairo_t* cr = bitmap.CairoCreate();
        cairo_surface_t* surface = cr ? cairo_get_target(cr) : nullptr;
        const int width = bitmap.GetWidth();
        const int height = bitmap.GetHeight();
        wxImage image;
        // The size test matters as much as the format: the loop below trusts width and height, so
        // a surface of another size must not get through. On any mismatch image stays invalid and
        // the toolkit's conversion at the end is used.
        if (surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE
            && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24
            && cairo_image_surface_get_width(surface) == width && cairo_image_surface_get_height(surface) == height)
        {
            // Cairo may still hold pending drawing; its pixel memory may be read directly only
            // after a flush.
            cairo_surface_flush(surface);
            const unsigned char* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            if (data && image.Create(width, height, false))
            {
                unsigned char* rgb = image.GetData();
                for (int y = 0; y < height; ++y)
                {
                    // The stride counts bytes and may include padding, so each row is found from
                    // the byte pointer and not by running on from the previous row. Each pixel is
                    // a native-endian word with red in bits 16 to 23 and an unused top byte.
                    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
                    for (int x = 0; x < width; ++x)
                    {
                        const std::uint32_t pixel = row[x];
                        *rgb++ = static_cast<unsigned char>(pixel >> 16);
                        *rgb++ = static_cast<unsigned char>(pixel >> 8);
                        *rgb++ = static_cast<unsigned char>(pixel);
                    }
                }
            }
            else
                image = wxImage();
        }
        // The surface belongs to the context, as cairo_get_target adds no reference, so the
        // context is released only after the copy.
        if (cr)
            cairo_destroy(cr);
        if (image.IsOk())
            return image;
    }
#endif
    return bitmap.ConvertToImage();
}

// Pixel words: red in the low byte, alpha in the high byte.
inline std::uint32_t PackRgbaWord(unsigned r, unsigned g, unsigned b, unsigned a)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}

// The source colour blended over the destination word by alpha a.
inline std::uint32_t BlendRgbaWord(std::uint32_t destination, unsigned r, unsigned g, unsigned b, unsigned a)
{
    // The weights a and n add up to 255, so each sum is at most 255 * 255 and fits a byte after
    // the shift. The shift divides by 256, which rounds down a little: red 255 at alpha 128 over
    // red 0 gives 32640 >> 8 = 127. The destination's own alpha does not weigh its colour; it only
    // adds to the resulting alpha, here 128 + 126 = 254 over an opaque pixel.
    const unsigned n = 255 - a;
    const unsigned dr = destination & 0xFF, dg = (destination >> 8) & 0xFF, db = (destination >> 16) & 0xFF;
    const unsigned da = destination >> 24;
    return PackRgbaWord((r * a + dr * n) >> 8, (g * a + dg * n) >> 8, (b * a + db * n) >> 8, a + ((da * n) >> 8));
}

// The cast is unchecked and relies on m_refData holding nothing but wxImageAlphaData, which is
// what Create, CreateRefData and CloneRefData make. It also removes const, so the const getters
// can share it.
inline wxImageAlphaData* AlphaData(const wxObjectRefData* data)
{
    return static_cast<wxImageAlphaData*>(const_cast<wxObjectRefData*>(data));
}
} // namespace

wxImageAlpha::wxImageAlpha() = default;

wxImageAlpha::wxImageAlpha(int width, int height, bool clear)
{
    Create(width, height, clear);
}

wxImageAlpha::wxImageAlpha(const wxImage& image)
{
    // Pixels are left uncleared because the loop below writes each of them. A failed Create leaves
    // an object whose IsOk is false.
    if (!image.IsOk() || !Create(image.GetWidth(), image.GetHeight(), false))
        return;
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    std::uint32_t* pixels = GetDataRGBA();
    const size_t count = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    // A picture without an alpha channel becomes fully opaque.
    for (size_t i = 0; i < count; ++i)
        pixels[i] = PackRgbaWord(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], alpha ? alpha[i] : 255);
}

wxImageAlpha::~wxImageAlpha() = default;

bool wxImageAlpha::Create(int width, int height, bool clear)
{
    // The old block is let go first, so after a failure the object is empty and does not keep its
    // former picture.
    UnRef();
    if (!IsPaintableSize(width, height))
        return false;
    auto* data = new wxImageAlphaData;
    data->m_width = width;
    data->m_height = height;
    // The nothrow form turns a lack of memory into a null pointer, which is reported as false
    // instead of an exception.
    data->m_data = new (std::nothrow) std::uint32_t[static_cast<size_t>(width) * height];
    if (!data->m_data)
    {
        data->DecRef();
        return false;
    }
    // The block is attached only once it has pixels. Without clear their contents are undefined,
    // and the caller must write them all before reading or blending.
    m_refData = data;
    if (clear)
        std::memset(data->m_data, 0, static_cast<size_t>(width) * height * 4);
    return true;
}

bool wxImageAlpha::IsOk() const
{
    return m_refData && AlphaData(m_refData)->m_data;
}

int wxImageAlpha::GetWidth() const
{
    return IsOk() ? AlphaData(m_refData)->m_width : 0;
}

int wxImageAlpha::GetHeight() const
{
    return IsOk() ? AlphaData(m_refData)->m_height : 0;
}

// The pointer is writable even from a const object and lasts only as long as the current data
// block, so it must be fetched again after Create. Rows follow each other without padding,
// GetWidth words apart.
std::uint32_t* wxImageAlpha::GetDataRGBA() const
{
    return m_refData ? AlphaData(m_refData)->m_data : nullptr;
}

void wxImageAlpha::Clear(bool usePen)
{
    if (!IsOk())
        return;
    wxImageAlphaData* data = AlphaData(m_refData);
    const size_t count = static_cast<size_t>(data->m_width) * data->m_height;
    if (!usePen)
    {
        // All zero bits means transparent black.
        std::memset(data->m_data, 0, count * 4);
        return;
    }
    // The pen's colour and alpha replace the old pixels outright; nothing is blended, so a
    // translucent pen makes a translucent surface.
    const std::uint32_t word = PackRgbaWord(data->m_pen.Red(), data->m_pen.Green(), data->m_pen.Blue(), data->m_pen.Alpha());
    std::fill(data->m_data, data->m_data + count, word);
}

// Without a data block there is nowhere to keep the pen, and the call does nothing.
void wxImageAlpha::SetPen(const wxColour& pen)
{
    if (m_refData)
        AlphaData(m_refData)->m_pen = pen;
}

void wxImageAlpha::SetFont(const wxFont& font)
{
    if (m_refData)
        AlphaData(m_refData)->m_font = font;
}

wxColour wxImageAlpha::GetPen() const
{
    return m_refData ? AlphaData(m_refData)->m_pen : wxColour();
}

wxFont wxImageAlpha::GetFont() const
{
    return m_refData ? AlphaData(m_refData)->m_font : wxFont();
}

// Copies the part of rect that lies on the surface, so the result can be smaller than asked for,
// and is invalid when nothing overlaps. Alpha is dropped, not blended against a background: a
// transparent red pixel comes out plain red.
wxImage wxImageAlpha::ConvertToImage(const wxRect& rect) const
{
    wxRect area;
    if (!IsOk() || !ClipArea(rect, wxRect(0, 0, GetWidth(), GetHeight()), area))
        return wxImage();
    wxImage image(area.width, area.height, true);
    const std::uint32_t* pixels = GetDataRGBA();
    unsigned char* rgb = image.GetData();
    const int width = GetWidth();
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
        {
            const std::uint32_t word = pixels[static_cast<size_t>(area.y + y) * width + area.x + x];
            unsigned char* p = rgb + (static_cast<size_t>(y) * area.width + x) * 3;
            p[0] = word & 0xFF;
            p[1] = (word >> 8) & 0xFF;
            p[2] = (word >> 16) & 0xFF;
        }
    return image;
}

wxImage wxImageAlpha::ConvertToImage() const
{
    return ConvertToImage(wxRect(0, 0, GetWidth(), GetHeight()));
}

// Gives the overlap of two rectangles. False means there is nothing to draw, and out must then not
// be used; empty or negative sizes are refused before wxRect's own methods see them.
bool wxImageAlpha::ClipArea(const wxRect& a, const wxRect& b, wxRect& out) const
{
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0 || !a.Intersects(b))
        return false;
    out = a.Intersect(b);
    return out.width > 0 && out.height > 0;
}

void wxImageAlpha::DrawImage(const wxImageAlpha& source, int x, int y, const wxRect& clip, bool copy)
{
    if (!IsOk() || !source.IsOk())
        return;
    wxRect placed, target;
    // Clipping is done in two steps, first to this surface and then to clip, so the loops below
    // need no bounds checks.
    if (!ClipArea(wxRect(x, y, source.GetWidth(), source.GetHeight()), wxRect(0, 0, GetWidth(), GetHeight()), placed))
        return;
    if (!ClipArea(placed, clip, target))
        return;
    const std::uint32_t* from = source.GetDataRGBA();
    std::uint32_t* to = GetDataRGBA();
    const int sw = source.GetWidth(), tw = GetWidth();
    for (int r = 0; r < target.height; ++r)
    {
        // Subtracting x and y turns surface coordinates back into source ones. A source 20 wide
        // drawn at x = -5 has target.x = 0 and width 15, and reading starts at its column 5.
        const std::uint32_t* s = from + static_cast<size_t>(target.y - y + r) * sw + (target.x - x);
        std::uint32_t* d = to + static_cast<size_t>(target.y + r) * tw + target.x;
        if (copy)
        {
            // A copy carries alpha over as well, so transparent source pixels erase what was
            // there.
            std::memcpy(d, s, static_cast<size_t>(target.width) * 4);
            continue;
        }
        for (int c = 0; c < target.width; ++c)
        {
            const std::uint32_t word = s[c];
            const unsigned a = word >> 24;
            // Both ends of the alpha range skip the blend for exactness as well as speed: its
            // shift would turn an untouched 255 into 254, and likewise an opaque source value.
            if (a == 0)
                continue;
            if (a == 255)
                d[c] = word;
            else
                d[c] = BlendRgbaWord(d[c], word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF, a);
        }
    }
}

void wxImageAlpha::DrawRect(const wxRect& rect, bool fill)
{
    if (!IsOk())
        return;
    const wxColour pen = GetPen();
    if (pen.Alpha() == 0)
        return;
    if (!fill)
    {
        const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
        // The top and bottom edges take the corners and the sides leave them out, so that a
        // translucent pen does not blend a corner twice. For a rectangle at 0, 0 of size 10 by 5
        // the sides run over rows 1 to 3.
        DrawLine(wxPoint(x, y), wxPoint(x + w - 1, y));
        DrawLine(wxPoint(x, y + h - 1), wxPoint(x + w - 1, y + h - 1));
        DrawLine(wxPoint(x, y + 1), wxPoint(x, y + h - 2));
        DrawLine(wxPoint(x + w - 1, y + 1), wxPoint(x + w - 1, y + h - 2));
        return;
    }
    wxRect area;
    if (!ClipArea(rect, wxRect(0, 0, GetWidth(), GetHeight()), area))
        return;
    std::uint32_t* pixels = GetDataRGBA();
    const int width = GetWidth();
    const std::uint32_t word = PackRgbaWord(pen.Red(), pen.Green(), pen.Blue(), pen.Alpha());
    for (int y = area.y; y < area.GetBottom() + 1; ++y)
    {
        std::uint32_t* row = pixels + static_cast<size_t>(y) * width;
        // An opaque pen is stored directly, which keeps its exact colour and avoids the blend's
        // rounding.
        if (pen.Alpha() == 255)
            std::fill(row + area.x, row + area.x + area.width, word);
        else
            for (int x = area.x; x < area.x + area.width; ++x)
                row[x] = BlendRgbaWord(row[x], pen.Red(), pen.Green(), pen.Blue(), pen.Alpha());
    }
}

void wxImageAlpha::BlendPixel(int x, int y)
{
    // This test also guards the data block: without valid pixels both sizes are 0, every point is
    // refused, and m_refData is not touched.
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return;
    const wxColour& pen = AlphaData(m_refData)->m_pen;
    std::uint32_t& word = GetDataRGBA()[static_cast<size_t>(y) * GetWidth() + x];
    word = BlendRgbaWord(word, pen.Red(), pen.Green(), pen.Blue(), pen.Alpha());
}

void wxImageAlpha::DrawLine(wxPoint from, wxPoint to)
{
    // Lines are walked pixel by pixel: ends far beyond any surface are dropped.
    auto farOut = [](const wxPoint& p) { return std::abs(p.x) > 2 * MaxPaintSide || std::abs(p.y) > 2 * MaxPaintSide; };
    if (!IsOk() || farOut(from) || farOut(to))
        return;
    // An integer line walk: one pixel is taken per step along the longer axis, while err gathers
    // the shorter distance and moves the other axis whenever it exceeds the longer one. From 0, 0
    // to 4, 2 err starts at 2, and the pixels are (0,0), (1,0), (2,1), (3,1) and (4,2).
    const long long dx = static_cast<long long>(to.x) - from.x, dy = static_cast<long long>(to.y) - from.y;
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    const long long ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    long long px = from.x, py = from.y;
    // Only the stretch of the line that can meet the surface is walked.
    auto blend = [this](long long x, long long y) {
        // Points off the surface still advance the walk and are just not drawn, so clipping does
        // not shift the visible pixels. The range is checked before the values are narrowed to
        // int.
        if (x >= 0 && y >= 0 && x < GetWidth() && y < GetHeight())
            BlendPixel(static_cast<int>(x), static_cast<int>(y));
    };
    if (ay < ax)
    {
        long long err = ax >> 1;
        // Stops short of the last pixel. By then py has reached to.y, so the loop below draws that
        // one pixel and ends.
        while (px != to.x)
        {
            blend(px, py);
            err += ay;
            if (err > ax)
            {
                py += sy;
                err -= ax;
            }
            px += sx;
        }
    }
    long long err = ay >> 1;
    // Draws before it tests, so a line whose two ends are equal still gives one pixel.
    for (;;)
    {
        blend(px, py);
        if (py == to.y)
            break;
        err += ax;
        if (err > ay)
        {
            px += sx;
            err -= ay;
        }
        py += sy;
    }
}

wxSize wxImageAlpha::GetTextSize(const wxString& text) const
{
    return CTextMeasurer::TextExtent(text, GetFont());
}

// Renders the text in the current font as white on black, so that a pixel's brightness tells how
// much of it the glyphs cover. Pen colour plays no part here; the two callers apply their own.
// False means there is nothing to draw from: no surface, no usable font, a size that is refused,
// or a failed bitmap.
bool wxImageAlpha::RenderTextCoverage(const wxString& text, wxImage& coverage) const
{
    if (!IsOk())
        return false;
    const wxFont font = GetFont();
    if (!font.IsOk() || font.GetPointSize() <= 0)
        return false;
    const wxSize size = GetTextSize(text);
    if (!IsPaintableSize(size.x, size.y))
        return false;
    wxBitmap bitmap(size.x, size.y);
    if (!bitmap.IsOk())
        return false;
    {
        // The DC lives in a block of its own, so that the bitmap is deselected, and its drawing
        // finished, before the pixels are read.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetTextBackground(*wxBLACK);
        dc.SetTextForeground(*wxWHITE);
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        dc.SetFont(font);
        dc.DrawText(text, 0, 0);
    }
    coverage = AlphaBitmapPixels(bitmap);
    return coverage.IsOk();
}

void wxImageAlpha::DrawText(const wxString& text, int x, int y)
{
    wxImage coverage;
    if (!RenderTextCoverage(text, coverage))
        return;
    const int w = coverage.GetWidth(), h = coverage.GetHeight();
    // Left uncleared, since the loop below sets each pixel.
    wxImageAlpha glyphs(w, h, false);
    if (!glyphs.IsOk())
        return;
    const wxColour pen = GetPen();
    const unsigned char red = pen.Red(), green = pen.Green(), blue = pen.Blue();
    const unsigned char* rgb = coverage.GetData();
    std::uint32_t* pixels = glyphs.GetDataRGBA();
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i)
    {
        // Smoothed text may give the three channels different values; the strongest one counts as
        // the coverage. Full coverage becomes (255 * 255) >> 8 = 254, so glyph pixels go through
        // the blend. The pen's alpha is not used here, whereas DrawTextBrushed scales by it.
        const unsigned m = std::max(rgb[3 * i], std::max(rgb[3 * i + 1], rgb[3 * i + 2]));
        pixels[i] = PackRgbaWord(red, green, blue, (m * 255) >> 8);
    }
    DrawImage(glyphs, x, y, wxRect(x, y, w, h), false);
}

// Draws text that takes its colours from a picture. The brush is not tiled: for x and y of 0 or
// more, its pixel at a position colours the surface pixel at that same position, as if it lay over
// the surface's top left corner.
void wxImageAlpha::DrawTextBrushed(const wxString& text, int x, int y, wxImage& brush)
{
    if (!brush.IsOk())
        return;
    wxImage coverage;
    if (!RenderTextCoverage(text, coverage))
        return;
    const int w = coverage.GetWidth(), h = coverage.GetHeight();
    // Only the part of the text over the brush is drawn.
    const int bx = std::max(x, 0), by = std::max(y, 0);
    // Text 50 wide at x = 80 over a brush 100 wide keeps 20 columns; text starting beyond the
    // brush gives 0 or less and is dropped below.
    const int bw = std::min(w, brush.GetWidth() - bx), bh = std::min(h, brush.GetHeight() - by);
    if (bw <= 0 || bh <= 0)
        return;
    wxImageAlpha glyphs(bw, bh, false);
    if (!glyphs.IsOk())
        return;
    const unsigned penAlpha = GetPen().Alpha();
    const unsigned char* text_rgb = coverage.GetData();
    const unsigned char* brush_rgb = brush.GetData();
    const int brushWidth = brush.GetWidth();
    std::uint32_t* pixels = glyphs.GetDataRGBA();
    for (int r = 0; r < bh; ++r)
        for (int c = 0; c < bw; ++c)
        {
            // The text row is w pixels wide although only bw of them are used, so the offset must
            // be built with w.
            const unsigned char* t = text_rgb + (static_cast<size_t>(r) * w + c) * 3;
            const unsigned m = std::max(t[0], std::max(t[1], t[2]));
            const unsigned char* b = brush_rgb + (static_cast<size_t>(by + r) * brushWidth + bx + c) * 3;
            // Coverage and pen alpha multiply: alpha 128 at full coverage gives 32640 >> 8 = 127.
            pixels[static_cast<size_t>(r) * bw + c] = PackRgbaWord(b[0], b[1], b[2], (penAlpha * m) >> 8);
        }
    DrawImage(glyphs, x, y, wxRect(x, y, bw, bh), false);
}

wxObjectRefData* wxImageAlpha::CreateRefData() const
{
    return new wxImageAlphaData;
}

// wxObject calls this when a shared block has to become private. The pixels are copied in depth,
// so that drawing on one object leaves the other as it was; pen and font go along.
wxObjectRefData* wxImageAlpha::CloneRefData(const wxObjectRefData* data) const
{
    const wxImageAlphaData* from = static_cast<const wxImageAlphaData*>(data);
    auto* copy = new wxImageAlphaData;
    copy->m_width = from->m_width;
    copy->m_height = from->m_height;
    if (from->m_data)
    {
        const size_t count = static_cast<size_t>(from->m_width) * from->m_height;
        copy->m_data = new std::uint32_t[count];
        std::memcpy(copy->m_data, from->m_data, count * 4);
    }
    copy->m_pen = from->m_pen;
    copy->m_font = from->m_font;
    return copy;
}
