#include "platform/HairlineMask.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
// Longer lines are stroked: their coverage would cost more to keep than
// to make.
constexpr int HairlineLongest = 4096;

cairo_t* HairlineCairoOf(wxDC& dc)
{
#if wxUSE_CAIRO && wxUSE_GRAPHICS_CONTEXT
    wxGraphicsContext* context = dc.GetGraphicsContext();
    if (!context || context->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return nullptr;
    return static_cast<cairo_t*>(context->GetNativeContext());
#else
    (void)dc;
    return nullptr;
#endif
}

// One kept coverage: a line of Length pixels down or across, stroked with
// the antialiasing and tolerance given, with a pixel of room round it.
struct KeptHairline
{
    bool Down = false;
    int Length = 0;
    cairo_antialias_t Antialias = CAIRO_ANTIALIAS_DEFAULT;
    double Tolerance = 0;
    cairo_surface_t* Mask = nullptr;
};

// The coverages a thread keeps, let go when the thread ends.
struct KeptHairlines : std::vector<KeptHairline>
{
    KeptHairlines() = default;
    KeptHairlines(const KeptHairlines&) = delete;
    KeptHairlines& operator=(const KeptHairlines&) = delete;
    ~KeptHairlines()
    {
        for (KeptHairline& k : *this)
            cairo_surface_destroy(k.Mask);
    }
};

cairo_surface_t* HairlineMaskOf(bool down, int length, cairo_antialias_t antialias, double tolerance)
{
    // A few lengths a frame: the cells of a table share theirs.
    thread_local KeptHairlines kept;
    for (const KeptHairline& k : kept)
        if (k.Down == down && k.Length == length && k.Antialias == antialias && k.Tolerance == tolerance)
            return k.Mask;
    const int span = length + 3;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, down ? 3 : span, down ? span : 3);
    cairo_t* cr = cairo_create(mask);
    cairo_set_antialias(cr, antialias);
    cairo_set_tolerance(cr, tolerance);
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    // From a pixel in, through the pixels' middles as the pen strokes.
    if (down)
    {
        cairo_move_to(cr, 1.5, 1.5);
        cairo_line_to(cr, 1.5, 1.5 + length);
    }
    else
    {
        cairo_move_to(cr, 1.5, 1.5);
        cairo_line_to(cr, 1.5 + length, 1.5);
    }
    cairo_stroke(cr);
    const bool made = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    if (!made || cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(mask);
        return nullptr;
    }
    if (kept.size() >= 64)
    {
        for (KeptHairline& k : kept)
            cairo_surface_destroy(k.Mask);
        kept.clear();
    }
    kept.push_back(KeptHairline{down, length, antialias, tolerance, mask});
    return mask;
}
// Cairo's blend of two pixels' red and blue (or alpha and green) by a
// coverage, and their sum held to 255.
std::uint32_t HairlineMultiply8x2(std::uint32_t value, std::uint8_t coverage)
{
    const std::uint32_t t = (value & 0xff00ff) * coverage + 0x7f007f;
    return ((t + ((t >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
}

std::uint32_t HairlineAdd8x2(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t t = a + b;
    t |= 0x1000100 - ((t >> 8) & 0xff00ff);
    return t & 0xff00ff;
}

std::uint32_t HairlineBlend(std::uint32_t source, std::uint8_t coverage, std::uint32_t target)
{
    const std::uint8_t rest = static_cast<std::uint8_t>(~coverage);
    return HairlineAdd8x2(HairlineMultiply8x2(source, coverage), HairlineMultiply8x2(target, rest)) |
           (HairlineAdd8x2(HairlineMultiply8x2(source >> 8, coverage), HairlineMultiply8x2(target >> 8, rest)) << 8);
}

bool HairlineWhole(double value)
{
    return std::isfinite(value) && value == std::floor(value) && std::fabs(value) < (1 << 24);
}

// Blends an opaque colour through the mask, its corner at device pixel
// (left, top), straight into the picture the context draws on, as cairo's
// span filler blends it: only onto a picture of 32-bit pixels at its own
// scale, clipped (if at all) to one rectangle of whole pixels that holds
// the mask. False, and nothing done, elsewhere.
bool HairlineBlendInto(cairo_t* cr, cairo_surface_t* mask, int left, int top, const wxColour& colour)
{
    if (colour.Alpha() != wxALPHA_OPAQUE)
        return false;
    cairo_surface_t* image = cairo_get_group_target(cr);
    if (cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const cairo_format_t format = cairo_image_surface_get_format(image);
    double scaleX = 0, scaleY = 0, offsetX = 0, offsetY = 0;
    cairo_surface_get_device_scale(image, &scaleX, &scaleY);
    cairo_surface_get_device_offset(image, &offsetX, &offsetY);
    if ((format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) || scaleX != 1.0 || scaleY != 1.0 ||
        !HairlineWhole(offsetX) || !HairlineWhole(offsetY))
        return false;
    // The device pixels that may be painted, the right and bottom excluded.
    long long fromX = static_cast<long long>(-offsetX);
    long long fromY = static_cast<long long>(-offsetY);
    long long toX = fromX + cairo_image_surface_get_width(image);
    long long toY = fromY + cairo_image_surface_get_height(image);
    cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr);
    bool whole = clips->status == CAIRO_STATUS_SUCCESS && clips->num_rectangles == 1;
    if (whole)
    {
        double x0 = clips->rectangles[0].x, y0 = clips->rectangles[0].y;
        double x1 = x0 + clips->rectangles[0].width, y1 = y0 + clips->rectangles[0].height;
        cairo_user_to_device(cr, &x0, &y0);
        cairo_user_to_device(cr, &x1, &y1);
        whole = HairlineWhole(x0) && HairlineWhole(y0) && HairlineWhole(x1) && HairlineWhole(y1);
        fromX = std::max(fromX, static_cast<long long>(x0));
        fromY = std::max(fromY, static_cast<long long>(y0));
        toX = std::min(toX, static_cast<long long>(x1));
        toY = std::min(toY, static_cast<long long>(y1));
    }
    cairo_rectangle_list_destroy(clips);
    const int width = cairo_image_surface_get_width(mask);
    const int height = cairo_image_surface_get_height(mask);
    if (!whole || left < fromX || top < fromY || left + width > toX || top + height > toY)
        return false;
    cairo_surface_flush(image);
    unsigned char* pixels = cairo_image_surface_get_data(image);
    const unsigned char* coverage = cairo_image_surface_get_data(mask);
    if (!pixels || !coverage)
        return false;
    const int maskStride = cairo_image_surface_get_stride(mask);
    const int stride = cairo_image_surface_get_stride(image);
    const int imageX = left + static_cast<int>(offsetX);
    const int imageY = top + static_cast<int>(offsetY);
    const std::uint32_t pixel = 0xff000000u | (std::uint32_t(colour.Red()) << 16) |
                                (std::uint32_t(colour.Green()) << 8) | std::uint32_t(colour.Blue());
    for (int row = 0; row < height; ++row)
    {
        const unsigned char* from = coverage + static_cast<std::ptrdiff_t>(row) * maskStride;
        auto* to = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(imageY + row) * stride) +
                   imageX;
        for (int column = 0; column < width; ++column, ++from, ++to)
        {
            const std::uint8_t a = *from;
            if (a == 0xff)
                *to = pixel;
            else if (a)
                *to = HairlineBlend(pixel, a, *to);
        }
    }
    cairo_surface_mark_dirty_rectangle(image, imageX, imageY, width, height);
    return true;
}
} // namespace

bool CHairlineMask::DrawLine(wxDC& dc, int x1, int y1, int x2, int y2, const wxColour& colour)
{
    const bool down = x1 == x2;
    if (!down && y1 != y2)
        return false;
    // A line's pixels are the same whichever way it runs: kept from its
    // first end.
    if (down ? y2 < y1 : x2 < x1)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int length = down ? y2 - y1 : x2 - x1;
    if (length > HairlineLongest || !colour.IsOk())
        return false;
    cairo_t* cr = HairlineCairoOf(dc);
    if (!cr || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        return false;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    if (matrix.xx != 1.0 || matrix.yy != 1.0 || matrix.xy != 0.0 || matrix.yx != 0.0)
        return false;
    double deviceX = x1;
    double deviceY = y1;
    cairo_user_to_device(cr, &deviceX, &deviceY);
    if (deviceX != std::floor(deviceX) || deviceY != std::floor(deviceY) || !HairlineWhole(deviceX - 1) ||
        !HairlineWhole(deviceY - 1))
        return false;
    cairo_surface_t* mask = HairlineMaskOf(down, length, cairo_get_antialias(cr), cairo_get_tolerance(cr));
    if (!mask)
        return false;
    // The mask's first pixel lies a pixel in.
    const double left = deviceX - 1;
    const double top = deviceY - 1;
    if (HairlineBlendInto(cr, mask, static_cast<int>(left), static_cast<int>(top), colour))
        return true;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_mask_surface(cr, mask, left, top);
    cairo_restore(cr);
    return true;
}
