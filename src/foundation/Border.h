#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxGraphicsContext;

// The border of a page object as the canvas paints it: per side a colour, a
// style, a width and a corner radius. Sides are indexed 0 left, 1 top,
// 2 right, 3 bottom. Owners store the values themselves and build one of
// these whenever they draw.
class CBorder
{
public:
    // Style indexes; GetStyleName gives their CSS keywords.
    enum
    {
        StyleNone = 0,
        StyleDotted = 1,
        StyleDashed = 2,
        StyleSolid = 3,
        StyleDouble = 4,
        StyleGroove = 5,
        StyleRidge = 6,
        StyleInset = 7,
        StyleOutset = 8
    };

    enum
    {
        SideLeft = 0,
        SideTop = 1,
        SideRight = 2,
        SideBottom = 3
    };

    // Black, solid, 1 pixel wide and square on all four sides.
    CBorder();
    virtual ~CBorder();

    // Each setter sets all four sides.
    void SetWidth(int width);
    void SetStyle(int style);
    void SetColor(const wxColour& colour);
    void SetRadius(int radius);

    // Paints the border inside the rectangle: a rounded outline when side 0's
    // radius is above 0, otherwise the four side bands.
    void Draw(wxDC* dc, const wxRect& rect);
    // Paints the border on the box as the browser draws a CSS border there:
    // the side bands reach the box's last column and row (Draw ends them a
    // pixel inside its rectangle); a rounded outline as Draw paints it.
    void DrawOnBox(wxDC* dc, const wxRect& box);
    // A rounded outline with side 0's colour, width, style and radius, through
    // a graphics context: the bands of colour by DrawRounded, the others
    // stroked. Nothing for width 0 or a style that CSS draws as "none".
    void DrawSimple(wxDC* dc, const wxRect& rect);
    // A rounded border of side 0's colour, width, style and radius on the box
    // through the context, as the browser paints the styles made of bands
    // of colour (double, groove, ridge, inset, outset): rings between
    // rounded outlines concentric with the box's, the top and left sides
    // parted from the bottom and right ones along their corners' diagonals.
    // False, drawing nothing, for any other style (stroked by DrawSimple
    // and the fill painter).
    bool DrawRounded(wxGraphicsContext& context, const wxRect& box) const;
    // Whether DrawRounded paints the style.
    static bool DrawsRounded(int style);
    // Paints the four sides between the outer and the inner rectangle;
    // groove, ridge, inset and outset sides in the browser's shades, bands
    // and corners.
    void DrawBorder(wxDC* dc, const wxRect& outer, const wxRect& inner);
    // One band piece of four points for a side: a 1-pixel line when the piece
    // is 1 pixel thick, otherwise a filled polygon.
    void DrawPolygon(wxDC* dc, const wxPoint points[4], const wxColour& colour, int side);
    // The colour the browser gives the shadowed sides (lit false) or the
    // lit sides of a groove, ridge, inset or outset border of the colour,
    // square or rounded: scaled darker or lighter by a third of the
    // brightest channel's range, a colour near black lightened on both
    // sides instead and one near white kept on its lit side; opaque.
    static wxColour SideShade(const wxColour& colour, bool lit);

    // The CSS border-style keyword of a style index; "none" for 0 and any
    // index outside 1..8.
    static wxString GetStyleName(int style);

    wxColour m_color[4];
    int m_style[4];
    int m_width[4];
    int m_radius[4];   // only side 0's value is read
};
