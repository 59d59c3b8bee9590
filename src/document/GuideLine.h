#pragma once

#include <wx/object.h>

#include "foundation/ObjectArray.h"

class wxSerialize;

// A ruler guide of a page: a horizontal or vertical line at a page position.
class CGuideLine : public wxObject
{
public:
    CGuideLine();
    CGuideLine(bool horizontal, int position, bool locked = false);
    CGuideLine(const CGuideLine& other);
    CGuideLine& operator=(const CGuideLine& other);
    ~CGuideLine() override;

    // Writes or reads Horizontal, Position and Locked as bool, int and bool
    // items; returns whether the archive is still in order.
    bool Serialize(wxSerialize& archive);

    bool operator==(const CGuideLine& other) const;
    bool operator!=(const CGuideLine& other) const { return !(*this == other); }

    bool Horizontal; // a horizontal line (at a y position) or a vertical one
    int Position;    // in page pixels; -1 for none
    bool Locked;     // the user cannot drag it

private:
    wxDECLARE_DYNAMIC_CLASS(CGuideLine);
};

// Guides owned by value.
DECLARE_OBJECT_ARRAY(CGuideLine, CArrayGuideLine);
