#pragma once

class CZelvanObject;
class wxDC;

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
};
