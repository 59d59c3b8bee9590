#pragma once

#include <wx/geometry.h>

#include <vector>

// Coverage masks of outlines with many points, in time linear in the points
// (for a picture of a given height): one byte a pixel, row by row, 255
// where covered. A pixel is covered when its centre is; there is no
// antialiasing. Coordinates are the picture's, from its top-left corner;
// what lies outside the picture is left out.

// Marks the inside of the closed outline by the even-odd rule.
void RasterFillEvenOdd(std::vector<unsigned char>& mask, int width, int height,
                       const std::vector<wxPoint2DDouble>& outline);
// Marks a pen of the width along the line (closed: back to its start too),
// with round joins for pens wider than 2.
void RasterStrokeLine(std::vector<unsigned char>& mask, int width, int height,
                      const std::vector<wxPoint2DDouble>& line, bool closed, double penWidth);
