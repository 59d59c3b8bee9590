// The main toolbar and the two formatting toolbar panes of the main frame.
#include "mainframe/MainFrame.h"

#include <wx/aui/auibar.h>

#include "mainframe/wxAuiZelvanToolBar.h"

namespace
{
// The settings shared by the format and image toolbar panes: fixed in the
// top dock, one above the other so that only one is shown at a time.
wxAuiPaneInfo ToolbarPaneInfo(const wxString& name, wxAuiToolBar* toolbar)
{
    return wxAuiPaneInfo().Name(name).ToolbarPane().Gripper(false).PaneBorder(false).DockFixed()
        .Top().LeftDockable(false).RightDockable(false).Row(0).Position(0)
        .MinSize(toolbar->GetClientSize()).Show();
}
} // namespace

void CMainFrame::CreateMainToolBar()
{
    m_pFormatToolBar = new wxAuiZelvanToolBar(this, wxID_ANY, wxDefaultPosition, wxSize(2000, 32),
                                              wxAUI_TB_NO_AUTORESIZE);
    m_pFormatToolBar->Realize();
    m_auiManager.AddPane(m_pFormatToolBar, ToolbarPaneInfo("FormatToolbar", m_pFormatToolBar));

    m_pImageToolBar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxSize(2000, 32),
                                       wxAUI_TB_NO_AUTORESIZE);
    m_pImageToolBar->Realize();
    m_auiManager.AddPane(m_pImageToolBar, ToolbarPaneInfo("ImageToolbar", m_pImageToolBar));
    m_auiManager.GetPane("ImageToolbar").Hide();
}

void CMainFrame::ActivateToolbar(bool image)
{
    m_bImageToolbar = image;
    wxAuiPaneInfo& format = m_auiManager.GetPane("FormatToolbar");
    wxAuiPaneInfo& images = m_auiManager.GetPane("ImageToolbar");
    // Both hidden: the user has hidden the formatting toolbar.
    if (!format.IsShown() && !images.IsShown())
        return;
    if ((image && images.IsShown()) || (!image && format.IsShown()))
        return;
    format.Show(!image);
    images.Show(image);
    m_auiManager.Update();
}
