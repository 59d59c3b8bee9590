#pragma once

#include <wx/colour.h>
#include <wx/object.h>
#include <wx/string.h>

#include "foundation/ObjectArray.h"

#include <functional>
#include <memory>

class wxFont;
class wxSerialize;

// One named text and box style of the site's style sheet. Choice fields hold
// the position in their list, with 0 meaning "not set"; flag fields hold
// "true", "false" or an empty text.
class CStyle : public wxObject
{
public:
    CStyle();
    CStyle(const CStyle& other);
    CStyle& operator=(const CStyle& other);
    ~CStyle() override;

    // Writes all fields, or reads them back. The corner radius and the box
    // shadow are read only from bodies that carry them; an older body leaves
    // them at their defaults. True when every item was written or read.
    virtual bool Serialize(wxSerialize& archive);

    // A new font for the style: FontName or "Arial"; the number at the start
    // of FontSize (0 without leading digits) or 12 when it is empty, passed
    // through scaleFont (the application's screen scaling of point sizes; an
    // empty function leaves sizes unscaled); italic, bold and underlined from
    // the flags. StrikeOut is not applied.
    std::unique_ptr<wxFont> GetFont(const std::function<int(int)>& scaleFont) const;

    // How lists and menus show the style: the name, followed by " <", the
    // selector and ">" when there is a selector.
    wxString GetLabel() const;

    int Reserved;                 // stored and copied only
    wxString Name;                // rule ".Name" when Selector is empty
    wxString Selector;            // CSS selector used instead of the class, such as "h1"
    wxColour TextColor;           // invalid when not set
    wxColour BackgroundColor;     // invalid when not set
    wxColour BorderColor;         // invalid when not set
    wxString BorderWidth;         // pixels, as text
    int BorderStyle;              // 0 not set, else 1 + border style index
    int BorderRadius;             // pixels
    wxString BackgroundImage;     // path of the image file
    int Repeat;                   // 0, "no-repeat", "repeat", "repeat-x", "repeat-y"
    int HorizontalAlignment;      // 0, "Left", "Center", "Right"
    int VerticalAlignment;        // 0, "Top", "Middle", "Bottom"
    wxString Bold;
    wxString Italic;
    wxString StrikeOut;
    wxString Underline;
    wxString FontName;
    wxString FontSize;            // points, as decimal text
    wxString CustomStyles;        // declarations added to the rule as typed
    wxString MarginLeft;
    wxString MarginTop;
    wxString MarginBottom;
    wxString MarginRight;
    wxString PaddingLeft;
    wxString PaddingTop;
    wxString PaddingBottom;
    wxString PaddingRight;
    int ShadowBlur;               // box shadow, pixels
    int ShadowOffsetX;
    int ShadowOffsetY;
    wxColour ShadowColor;

private:
    wxDECLARE_DYNAMIC_CLASS(CStyle);
};

DECLARE_OBJECT_ARRAY(CStyle, CArrayStyle);
