#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/object.h>
#include <wx/string.h>

#include "foundation/ObjectArray.h"

class wxSerialize;

// One named link style of the site: text colour, background and font flags
// for each of the link states link, visited, active and hover.
class CHyperLinkStyle : public wxObject
{
public:
    CHyperLinkStyle();
    CHyperLinkStyle(const CHyperLinkStyle& other);
    CHyperLinkStyle& operator=(const CHyperLinkStyle& other);
    ~CHyperLinkStyle() override;

    // The name, the four text colours, the four backgrounds, the bold, italic
    // and underline flags of the four states and the reserved list. True when
    // every item was written or read.
    virtual bool Serialize(wxSerialize& archive);

    wxString Name;                // class name of the generated rules

    wxColour LinkColor;
    wxColour VisitedColor;
    wxColour ActiveColor;
    wxColour HoverColor;

    // Invalid when the state has no background.
    wxColour LinkBackground;
    wxColour VisitedBackground;
    wxColour ActiveBackground;
    wxColour HoverBackground;

    bool LinkBold;
    bool VisitedBold;
    bool ActiveBold;
    bool HoverBold;

    bool LinkItalic;
    bool VisitedItalic;
    bool ActiveItalic;
    bool HoverItalic;

    bool LinkUnderline;
    bool VisitedUnderline;
    bool ActiveUnderline;
    bool HoverUnderline;

    wxArrayString ReservedList;   // stored and copied only

private:
    wxDECLARE_DYNAMIC_CLASS(CHyperLinkStyle);
};

DECLARE_OBJECT_ARRAY(CHyperLinkStyle, CArrayHyperLinkStyle);
