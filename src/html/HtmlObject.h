#pragma once

#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

// One positioned object of a page being written: its fragment and what its
// wrapper carries.
class CHtmlObject : public wxObject
{
public:
    CHtmlObject();
    ~CHtmlObject() override;

    wxString m_html;              // the fragment, placeholders still in it
    wxRect m_rect;                // normalised, less twice the border width
    wxString m_backgroundColor;
    wxString m_backgroundImage;   // file path or web address
    int m_horizontalAlign;
    int m_verticalAlign;          // kept, not written
    bool m_useDiv;                // wrap in an absolutely positioned div
    bool m_isMenuBar;
    int m_opacity;                // percent
    bool m_visible;
    wxString m_name;
    wxString m_customStyle;
    bool m_numbered = false;      // m_zIndex holds the stacking number it took when first laid out
    int m_zIndex = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(CHtmlObject);
};
