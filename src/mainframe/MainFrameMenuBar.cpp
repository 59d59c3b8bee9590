// The menu bar of the main frame.
#include "mainframe/MainFrame.h"

#include <wx/menu.h>

void CMainFrame::CreateMenuBar()
{
    auto* fileMenu = new wxMenu;
    fileMenu->Append(wxID_NEW, _("&New Web Site\tCtrl+N"), _("Create a new web site"));
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_OPEN, _("&Open Web Site...\tCtrl+O"), _("Open an existing web site"));
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_SAVE, _("&Save Web Site\tCtrl+S"), _("Save the active web site"));
    fileMenu->Append(wxID_SAVEAS, _("Save Web Site &As...\tCtrl+Shift+S"),
                     _("Save the active web site with a new name"));
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_EXIT, _("E&xit"), wxString());

    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, _("&File"));
    m_pStyleMenu = nullptr;
    m_pBrowserMenu = nullptr;
    SetMenuBar(menuBar);
}
