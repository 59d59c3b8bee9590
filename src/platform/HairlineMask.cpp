#include "platform/HairlineMask.h"
#include "platform/MaskBlend.h"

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
    cairo_t* cr = CMaskBlend::CairoOf(dc);
    if (!cr || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        return false;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    if (matrix.xx != 1.0 || matrix.yy != 1.0 || matrix.xy != 0.0 || matrix.yx != 0.0)
        return false;
    double deviceX = x1;
    double deviceY = y1;
    cairo_user_to_device(cr, &deviceX, &deviceY);
    if (deviceX != std::floor(deviceX) || deviceY != std::floor(deviceY) || !CMaskBlend::Whole(deviceX - 1) ||
        !CMaskBlend::Whole(deviceY - 1))
        return false;
    cairo_surface_t* mask = HairlineMaskOf(down, length, cairo_get_antialias(cr), cairo_get_tolerance(cr));
    if (!mask)
        return false;
    // The mask's first pixel lies a pixel in.
    const double left = deviceX - 1;
    const double top = deviceY - 1;
    CMaskBlend target;
    target.Find(cr);
    target.Paint(cr, mask, left, top, colour);
    return true;
}
