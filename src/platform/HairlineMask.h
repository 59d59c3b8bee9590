#pragma once

#include <wx/colour.h>

class wxDC;

// Solid 1-pixel lines across or down, composited from the kept coverage of
// a line of the same length and direction: the pixels a 1-pixel solid pen
// strokes (its round ends blended), without stroking anew.
class CHairlineMask
{
public:
    // Draws the line from (x1, y1) to (x2, y2), which must share x or y,
    // in the colour; false, and nothing drawn, where the context is not one
    // a kept coverage serves (not drawn by cairo onto a picture, scaled,
    // another operator) or the line is longer than any kept.
    static bool DrawLine(wxDC& dc, int x1, int y1, int x2, int y2, const wxColour& colour);
};
