#pragma once

#include <wx/statusbr.h>

// The main window's status line. Its first field, the message field, is
// painted as soon as its text changes (a message set before a long task
// shows at once); the other fields follow the canvas while the program is
// idle: a changed one repaints only itself, with the rest of the window's
// next paint, so unchanged fields are never painted again.
class CStatusLine : public wxStatusBar
{
public:
    CStatusLine(wxWindow* parent, wxWindowID id, long style, const wxString& name);

protected:
    void DoUpdateStatusText(int number) override;
};
