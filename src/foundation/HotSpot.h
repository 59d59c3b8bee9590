#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include "foundation/ObjectArray.h"

class wxSerialize;

// One clickable area of an image map. Positions are in pixels relative to
// the image.
class CHotSpot : public wxObject
{
public:
    enum
    {
        ShapeCircle = 0,
        ShapeRectangle = 1,
        ShapePolygon = 2
    };

    CHotSpot();
    CHotSpot(const CHotSpot& other);
    CHotSpot& operator=(const CHotSpot& other);
    ~CHotSpot() override;

    // Six ints (shape, left, top, width, height, radius), the link, the
    // title, the target, the number of corners and each corner. True when
    // every item was written or read.
    virtual bool Serialize(wxSerialize& archive);

    int Shape;       // ShapeCircle, ShapeRectangle or ShapePolygon
    int Left;        // rectangle left, or circle centre x
    int Top;         // rectangle top, or circle centre y
    int Width;       // rectangle
    int Height;      // rectangle
    int Radius;      // circle
    wxString Title;  // alternative text and title of the area
    wxString Link;   // link string
    wxString Target; // link target
    CArrayPoint Points; // polygon corners, in order

private:
    wxDECLARE_DYNAMIC_CLASS(CHotSpot);
};

DECLARE_OBJECT_ARRAY(CHotSpot, CArrayHotSpot);
