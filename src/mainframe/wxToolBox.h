#pragma once

#include <wx/vlbox.h>

// Default window name of the Toolbox: "toolBox".
extern const char wxToolBoxNameStr[];

// The Toolbox: the list of object tools the user draws with, in groups.
class wxToolBox : public wxVListBox
{
public:
    wxToolBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
              long style = 0, const wxString& name = wxToolBoxNameStr);

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const override;
    wxCoord OnMeasureItem(size_t row) const override;
};
