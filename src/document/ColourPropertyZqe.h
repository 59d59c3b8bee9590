#pragma once

#include "document/ColourPropertyEx.h"

// The colour row of the inspector: a colour row with the site's custom
// colours; its value is a wxColour.
class wxColourPropertyZqe : public wxColourPropertyEx
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxColourPropertyZqe)
public:
    wxColourPropertyZqe(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                        const wxColour& value = *wxWHITE);
};
