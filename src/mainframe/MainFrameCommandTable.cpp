// The main frame's command table: binds command ids to the frame's handlers.
#include "mainframe/MainFrame.h"

wxBEGIN_EVENT_TABLE(CMainFrame, wxDocParentFrame)
wxEND_EVENT_TABLE()
