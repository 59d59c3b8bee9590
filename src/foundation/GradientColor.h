#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "foundation/ObjectArray.h"

class wxDC;
class wxSerialize;

// A named multicolour gradient: up to 16 colour stops, each a colour and a
// position from 0 (start) to 1 (end), kept in the order they were added.
// Presets carry a name; a two-colour fill builds a nameless two-stop record.
class CGradientColor
{
public:
    static constexpr int MaxStops = 16;

    // Gradient styles, the values of the objects' "GradientStyle" choice.
    enum
    {
        StyleLinearUp = 0,
        StyleLinearDownRight = 1,
        StyleLinearLeft = 2,
        StyleLinearDownLeft = 3,
        StyleLinearDown = 4,
        StyleLinearUpLeft = 5,
        StyleLinearRight = 6,
        StyleLinearUpRight = 7,
        StyleLinearUpHalf = 8,
        StyleLinearDownHalf = 9,
        StyleLinearLeftHalf = 10,
        StyleLinearRightHalf = 11,
        StyleEllipseFromCenter = 12,
        StyleEllipseToCenter = 13,
        StyleVista = 14,
        StyleGlass = 15,
        StyleGlossy = 16,
        StyleCount = 17
    };

    CGradientColor();
    // Copies the name, the count and the stops in use.
    CGradientColor(const CGradientColor& other);
    // Copies the name, the count and the stops in use; slots past the count
    // keep what they held.
    CGradientColor& operator=(const CGradientColor& other);
    virtual ~CGradientColor();

    // Appends a stop. A record that already holds 16 stops ignores it.
    void AddColor(wxColour colour, double position);

    // Paints the gradient over the rectangle from its left edge to its right
    // edge, the first colour at the left and the last at the right whatever
    // their stored positions. One stop paints a solid rectangle, none paints
    // nothing; nothing either when the DC offers no graphics context.
    void Draw(wxDC* dc, const wxRect& rect) const;

    // The background declaration lines of the gradient in a style (0 to 16):
    // -moz-, -webkit-, -o- and -ms- lines in the old syntax, then the standard
    // line, each "   background: ...;" and CR LF. Empty with fewer than two
    // stops or an unknown style.
    wxString GetCSS(int style) const;

    // The name, the stop count, then each stop's colour and position. Reading
    // keeps at most 16 stops (further stops are read and dropped) and refuses
    // a negative or absurd count. True when every item was written or read.
    bool Serialize(wxSerialize& archive);

    // The English label of a style, as the "GradientStyle" choice lists it;
    // empty for an unknown style.
    static wxString GetStyleName(int style);

    wxString m_name;                 // preset name; empty for a temporary record
    int m_count;                     // stops in use, 0 to 16
    wxColour m_colors[MaxStops];     // stop colours
    double m_positions[MaxStops];    // stop positions, 0 to 1

private:
    // m_count limited to 0..16, so that a count set from outside never
    // reaches past the slots.
    int GetStopCount() const;
};

DECLARE_OBJECT_ARRAY(CGradientColor, CArrayGradientColor);
