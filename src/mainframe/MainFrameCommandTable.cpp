// The main frame's command table: binds command ids to the frame's handlers.
#include "mainframe/MainFrame.h"

#include "mainframe/CommandIds.h"

wxBEGIN_EVENT_TABLE(CMainFrame, wxDocParentFrame)
    EVT_MENU_RANGE(ID_TEXT_STYLE_FIRST, ID_TEXT_STYLE_LAST, CMainFrame::OnFormatStyle)
wxEND_EVENT_TABLE()
