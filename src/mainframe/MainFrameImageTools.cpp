// The image tools and effects of the Image menu and the image toolbar, handed
// to the canvas.
#include "mainframe/MainFrame.h"

#include "editor/ZelvanCanvas.h"

void CMainFrame::OnImageTools(wxCommandEvent& event)
{
    if (m_pCanvas)
        m_pCanvas->OnImageTools(event);
}

void CMainFrame::OnUpdateImageTools(wxUpdateUIEvent& event)
{
    if (m_pCanvas)
        m_pCanvas->OnUpdateImageTools(event);
    else
        event.Enable(false);
}

void CMainFrame::OnUpdateImageCrop(wxUpdateUIEvent& event)
{
    if (m_pCanvas)
        m_pCanvas->OnUpdateImageCrop(event);
    else
        event.Enable(false);
}
