#pragma once

#include <wx/aui/auibar.h>

// Adds a tool whose text doubles as its tooltip, as the program's docking
// toolbars show them.
void AddNamedTool(wxAuiToolBar* toolbar, int id, const wxString& text, const wxBitmap& picture,
                  wxItemKind kind = wxITEM_NORMAL);
