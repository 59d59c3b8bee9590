#pragma once

#include <wx/window.h>

// The ruler strip above or left of the page canvas.
class CRulerWindow : public wxWindow
{
public:
    // A white ruler without a page, horizontal until the owner sets
    // m_nOrientation.
    CRulerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style, const wxString& name);

    int m_nOrientation; // wxHORIZONTAL (4) or wxVERTICAL (8)
};
