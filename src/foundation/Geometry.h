#pragma once

#include <wx/dynarray.h>
#include <wx/gdicmn.h>

// Integer point and rectangle helpers. Rectangles are (x, y, width, height)
// with the bottom-right corner at (x + width - 1, y + height - 1), both
// corners included; y grows downwards.

WX_DECLARE_OBJARRAY(wxRect, CArrayRect);
WX_DECLARE_OBJARRAY(wxPoint, wxArrayPoint);

// Rebuilds the rectangle from its corners (x, y) and
// (x + width - 1, y + height - 1) taken in ascending order.
void NormalizeRect(wxRect& rect);
// The rectangle spanned by (x + m.x, y + m.y) and
// (x + width - m.x - m.width, y + height - m.y - m.height).
void DeflateRect(wxRect& rect, const wxRect& margins);

// Nearest integer, halves to even.
int RoundDouble(double value);
// Nearest integer, halves away from zero.
int Round(double value);

double GetAngle(double degrees);
double DegToRad(int degrees);
// The same direction as an angle from 0 to 359.
int NormalizeAngle(int degrees);

// Turns the point about the centre by the angle (clockwise on the screen for
// a positive angle), in whole tenths of a degree, rounded to whole pixels.
void Rotate(wxPoint& point, const wxPoint& centre, double degrees);
void RotatePoints(wxPoint* points, int count, const wxPoint& centre, double degrees);
// The vector turned back by the angle, its direction first rounded to whole degrees.
wxPoint RotateVector(const wxPoint& vector, int degrees);

// Size of the bounding box of a width x height picture turned by the angle,
// plus 2 pixels each way.
wxSize GetNewSize(double degrees, long width, long height);

// True when the point lies closer than 2 pixels to the segment.
bool IsPointOnLine(const wxPoint& point, const wxPoint& start, const wxPoint& end);
// True when segment p1-p2 properly crosses segment p3-p4.
bool Intersect(const wxPoint& p1, const wxPoint& p2, const wxPoint& p3, const wxPoint& p4);
// Even-odd test of the point against the closed polygon; false outside the bounds.
bool PointInPolygon(const wxPoint* points, int count, const wxPoint& point, const wxRect& bounds);
