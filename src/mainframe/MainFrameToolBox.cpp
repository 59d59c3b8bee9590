// The Toolbox of the main frame.
#include "mainframe/MainFrame.h"

#include "mainframe/wxToolBox.h"

void CMainFrame::CreateToolBox()
{
    m_pToolBox = new wxToolBox(this, wxID_ANY, wxDefaultPosition, wxSize(250, 150), 0, wxToolBoxNameStr);
}
