#pragma once

#include <wx/colour.h>

#include <cairo.h>

class wxDC;

// Where a kept coverage mask is composited: an opaque colour is blended into
// the picture here, as cairo's span filler blends it (rounding as it does);
// a translucent one is composited by cairo. Only where the context maps user
// to device space by a translation alone and composites over, onto an image
// of 32-bit pixels at its own scale, clipped (if at all) to one rectangle of
// whole pixels, and only within that image and clip: elsewhere the moved mask
// could differ from the shape filled or stroked in place.
class CMaskBlend
{
public:
    // False, and nothing to blend into, where the context paints otherwise.
    bool Find(cairo_t* cr);
    // Whether the mask, its corner at device pixel (x, y), lies where it may
    // be painted.
    bool Fits(cairo_surface_t* mask, double x, double y) const;
    // Composites the colour through the mask, its corner at a whole device
    // pixel: blended here where the colour is opaque and the mask fits, by
    // cairo elsewhere (or where Find found no picture to blend into).
    void Paint(cairo_t* cr, cairo_surface_t* mask, double x, double y, const wxColour& colour) const;
    // The cairo context beneath a drawing context, when it has one.
    static cairo_t* CairoOf(wxDC& dc);
    // A whole number of pixels small enough to be one in every sum here.
    static bool Whole(double value);

private:
    void Blend(cairo_surface_t* mask, int x, int y, const wxColour& colour) const;

    cairo_surface_t* m_image = nullptr;
    int m_offsetX = 0; // device to image pixels
    int m_offsetY = 0;
    // The device pixels that may be painted, the right and bottom excluded.
    long long m_left = 0;
    long long m_top = 0;
    long long m_right = 0;
    long long m_bottom = 0;
};
