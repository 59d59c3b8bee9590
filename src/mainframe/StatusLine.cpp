/*
 * Field 0 goes through wxStatusBar; for another field only its own rectangle is invalidated,
 * provided GetFieldRect finds one.
 */
#include "mainframe/StatusLine.h"

CStatusLine::CStatusLine(wxWindow* parent, wxWindowID id, long style, const wxString& name)
    : wxStatusBar(parent, id, style, name)
{
}

void CStatusLine::DoUpdateStatusText(int number)
{
    if (number == 0)
    {
        wxStatusBar::DoUpdateStatusText(number);
        return;
    }
    wxRect field;
    if (GetFieldRect(number, field))
        RefreshRect(field);
}
