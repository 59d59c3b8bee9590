#pragma once

#include <wx/colour.h>
#include <wx/string.h>

// One named colour of the colour panel.
class wxColourElement
{
public:
    wxColour m_colour;  // opaque
    wxString m_name;    // English name, the cell's tooltip
};
