#pragma once

#include <functional>

class CZelvanObject;
class wxDC;
class wxRect;

// How opaque an object is shown, as its published page fades it, and its
// drawing faded so: used for the page's objects and for the members a form
// or layer draws itself.
class CMemberOpacity
{
public:
    // From 0 (clear) to 1 (opaque): the opacity an object that writes its
    // own element's style gives it, the Opacity row for the others unless
    // the kind has no such row.
    static double Shown(CZelvanObject& object);
    // Draws the object on the device context at the opacity it is shown
    // with; drawn plainly where it is opaque or the context cannot blend.
    static void Draw(CZelvanObject& object, wxDC& dc);
    // Runs the drawing into a group of its own, clipped to the area when one
    // is given, and puts the group on the context at the opacity, as the
    // browser blends an element; runs it plainly where the opacity is 1 or
    // the context cannot blend.
    static void Blend(wxDC& dc, double opacity, const wxRect* area, const std::function<void()>& draw);
};
