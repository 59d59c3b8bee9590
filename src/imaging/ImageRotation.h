#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

// Turns a picture about a point with the toolkit's interpolating rotation,
// pixel for pixel as wxImage::Rotate(angle, centre, true) gives it (the same
// arithmetic, in the same order), only quicker: the rotated coordinates are
// set up per row and column once, pixels outside the source are filled
// without arithmetic, and the weights and channel means are worked out two
// at a time.
class CImageRotation
{
public:
    // The picture turned by angle (radians, counter-clockwise as on the
    // toolkit's) about centre, on the bounding box of the turned picture;
    // outside the source its pixels are the mask colour (black without a
    // mask) and, with an alpha channel, transparent.
    static wxImage Rotate(const wxImage& image, double angle, const wxPoint& centre);
    // Where Rotate's result lies, in the coordinates of the unturned picture
    // of that size: its top-left corner and its size.
    static wxRect TurnedBounds(const wxSize& size, double angle, const wxPoint& centre);
};
