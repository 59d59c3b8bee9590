#pragma once

#include <wx/panel.h>

// The docked Site Manager panel: the open site's page tree.
class CSiteManagerDlg : public wxPanel
{
public:
    CSiteManagerDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                    long style);
};
