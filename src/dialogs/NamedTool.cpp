/*
 * Adds a toolbar tool with one text as label and short help.
 */
#include "dialogs/NamedTool.h"

void AddNamedTool(wxAuiToolBar* toolbar, int id, const wxString& text, const wxBitmap& picture, wxItemKind kind)
{
    toolbar->AddTool(id, text, picture, wxNullBitmap, kind, text, wxEmptyString, nullptr);
}
