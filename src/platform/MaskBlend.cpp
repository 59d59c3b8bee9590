/*
 * Draws a colour through an 8-bit coverage mask, writing straight into a cairo image surface where
 * it can and going through cairo elsewhere. Find comes first and leaves the surface, its offset
 * and the paintable bounds in the members; Paint then asks Fits about the mask and takes Blend or
 * cairo_mask_surface. Those members are a snapshot, so a change of target, matrix, operator or
 * clip calls for a new Find.
 */
#include "platform/MaskBlend.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
// Cairo's blend of two pixels' red and blue (or alpha and green) by a
// coverage, and their sum held to 255.
std::uint32_t Multiply8x2(std::uint32_t value, std::uint8_t coverage)
{
    // Each channel has 16 bits to itself, and 255 * 255 + 127 = 65152 fits, so nothing carries
    // into the neighbour.
    const std::uint32_t t = (value & 0xff00ff) * coverage + 0x7f007f;
    // Adding the high byte back makes the shift divide by 255, rounded: 200 at coverage 128 gives
    // 25727, plus 100 is 25827, and 25827 >> 8 = 100.
    return ((t + ((t >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
}

std::uint32_t Add8x2(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t t = a + b;
    // A sum past 255 has bit 8 set, so 0x100 - 1 = 0xff is or-ed over its low byte: 300 becomes
    // 255. Other sums only gain bit 8, which the mask drops.
    t |= 0x1000100 - ((t >> 8) & 0xff00ff);
    return t & 0xff00ff;
}

std::uint32_t BlendPixel(std::uint32_t source, std::uint8_t coverage, std::uint32_t target)
{
    // This weight for the target is right only for an opaque source; Paint sends translucent
    // colours to cairo.
    const std::uint8_t rest = static_cast<std::uint8_t>(~coverage);
    return Add8x2(Multiply8x2(source, coverage), Multiply8x2(target, rest)) |
           (Add8x2(Multiply8x2(source >> 8, coverage), Multiply8x2(target >> 8, rest)) << 8);
}
} // namespace

cairo_t* CMaskBlend::CairoOf(wxDC& dc)
{
#if wxUSE_CAIRO && wxUSE_GRAPHICS_CONTEXT
    wxGraphicsContext* context = dc.GetGraphicsContext();
    // The native context is a cairo_t only under the Cairo renderer, so the cast below depends on
    // this check.
    if (!context || context->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return nullptr;
    return static_cast<cairo_t*>(context->GetNativeContext());
#else
    (void)dc;
    return nullptr;
#endif
}

bool CMaskBlend::Whole(double value)
{
    return std::isfinite(value) && value == std::floor(value) && std::fabs(value) < (1 << 24);
}

bool CMaskBlend::Find(cairo_t* cr)
{
    // Set again only at the end, so after an early return Fits refuses every mask. The surface is
    // borrowed without a reference and must outlive its use here.
    m_image = nullptr;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    if (matrix.xx != 1.0 || matrix.yy != 1.0 || matrix.xy != 0.0 || matrix.yx != 0.0 ||
        cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        return false;
    cairo_surface_t* surface = cairo_get_group_target(cr);
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    double scaleX = 0;
    double scaleY = 0;
    cairo_surface_get_device_scale(surface, &scaleX, &scaleY);
    double offsetX = 0;
    double offsetY = 0;
    cairo_surface_get_device_offset(surface, &offsetX, &offsetY);
    if ((format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) || scaleX != 1.0 || scaleY != 1.0 ||
        !Whole(offsetX) || !Whole(offsetY))
        return false;
    m_offsetX = static_cast<int>(offsetX);
    m_offsetY = static_cast<int>(offsetY);
    // An image pixel is a device pixel plus the offset: with offset 10 and width 100 the image
    // covers device pixels -10 to 89.
    m_left = -m_offsetX;
    m_top = -m_offsetY;
    m_right = m_left + cairo_image_surface_get_width(surface);
    m_bottom = m_top + cairo_image_surface_get_height(surface);
    cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr);
    bool whole = clips->status == CAIRO_STATUS_SUCCESS && clips->num_rectangles <= 1;
    if (whole && clips->num_rectangles == 0)
        m_right = m_left; // clipped to nothing: no mask fits
    else if (whole)
    {
        double x0 = clips->rectangles[0].x;
        double y0 = clips->rectangles[0].y;
        double x1 = x0 + clips->rectangles[0].width;
        double y1 = y0 + clips->rectangles[0].height;
        // Cairo lists the clip in user space, the bounds are in device pixels.
        cairo_user_to_device(cr, &x0, &y0);
        cairo_user_to_device(cr, &x1, &y1);
        whole = Whole(x0) && Whole(y0) && Whole(x1) && Whole(y1);
        m_left = std::max(m_left, static_cast<long long>(x0));
        m_top = std::max(m_top, static_cast<long long>(y0));
        m_right = std::min(m_right, static_cast<long long>(x1));
        m_bottom = std::min(m_bottom, static_cast<long long>(y1));
    }
    cairo_rectangle_list_destroy(clips);
    if (whole)
        m_image = surface;
    return whole;
}

bool CMaskBlend::Fits(cairo_surface_t* mask, double x, double y) const
{
    const long long left = static_cast<long long>(x);
    const long long top = static_cast<long long>(y);
    return m_image && left >= m_left && top >= m_top && left + cairo_image_surface_get_width(mask) <= m_right &&
           top + cairo_image_surface_get_height(mask) <= m_bottom;
}

void CMaskBlend::Paint(cairo_t* cr, cairo_surface_t* mask, double x, double y, const wxColour& colour) const
{
    if (colour.Alpha() == wxALPHA_OPAQUE && Fits(mask, x, y))
    {
        Blend(mask, static_cast<int>(x), static_cast<int>(y), colour);
        return;
    }
    cairo_save(cr);
    // The position is in device pixels already, so the caller's translation must not move it
    // again. The restore brings back matrix and source but not the caller's path, which cairo_save
    // does not keep.
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_mask_surface(cr, mask, x, y);
    cairo_restore(cr);
}

void CMaskBlend::Blend(cairo_surface_t* mask, int x, int y, const wxColour& colour) const
{
    // Cairo's pending drawing must reach the pixels before they are read and written directly.
    cairo_surface_flush(m_image);
    unsigned char* pixels = cairo_image_surface_get_data(m_image);
    const unsigned char* coverage = cairo_image_surface_get_data(mask);
    if (!pixels || !coverage)
        return;
    const int maskStride = cairo_image_surface_get_stride(mask);
    const int stride = cairo_image_surface_get_stride(m_image);
    const int width = cairo_image_surface_get_width(mask);
    const int height = cairo_image_surface_get_height(mask);
    const int imageX = x + m_offsetX;
    const int imageY = y + m_offsetY;
    const std::uint32_t pixel = 0xff000000u | (std::uint32_t(colour.Red()) << 16) |
                                (std::uint32_t(colour.Green()) << 8) | std::uint32_t(colour.Blue());
    // Storing the colour at full coverage gives what BlendPixel would, without the arithmetic.
    const auto blend = [pixel](const unsigned char* from, std::uint32_t* to, int count) {
        for (int column = 0; column < count; ++column)
        {
            const std::uint8_t a = from[column];
            if (a == 0xff)
                to[column] = pixel;
            else if (a)
                to[column] = BlendPixel(pixel, a, to[column]);
        }
    };
    constexpr int block = 8;
    for (int row = 0; row < height; ++row)
    {
        const unsigned char* from = coverage + static_cast<std::ptrdiff_t>(row) * maskStride;
        auto* to = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(imageY + row) * stride) +
                   imageX;
        // Most of a text's mask covers nothing: eight such pixels are
        // passed over at once.
        int column = 0;
        // A width of 20 takes blocks at 0 and 8 and leaves 4 pixels to the call after the loop.
        for (; column + block <= width; column += block)
        {
            std::uint64_t eight = 0;
            std::memcpy(&eight, from + column, block);
            if (eight != 0)
                blend(from + column, to + column, block);
        }
        blend(from + column, to + column, width - column);
    }
    cairo_surface_mark_dirty_rectangle(m_image, imageX, imageY, width, height);
}
