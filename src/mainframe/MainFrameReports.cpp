// The error report of the shown page and the form arrange dialog.
#include "mainframe/MainFrame.h"

#include "dialogs/ErrorReportsDlg.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

void CMainFrame::OnErrorReports(wxCommandEvent&)
{
    if (!m_pCanvas || !m_pCanvas->m_pView || !m_pCanvas->m_pView->m_pPageItem)
        return;
    CErrorReportsDlg dialog(m_pCanvas, 10509, _("Error Reports"));
    dialog.m_pPageItem = m_pCanvas->m_pView->m_pPageItem;
    dialog.OnInitDialog();
    dialog.ShowModal();
}

void CMainFrame::OnObjectArrangeObjects(wxCommandEvent& event)
{
    if (m_pCanvas)
        m_pCanvas->OnObjectArrangeObjects(event);
}

void CMainFrame::OnUpdateObjectArrangeObjects(wxUpdateUIEvent& event)
{
    if (m_pCanvas)
        m_pCanvas->OnUpdateObjectArrangeObjects(event);
    else
        event.Enable(false);
}
