// The automatic backup of the shown site.
#include "mainframe/MainFrame.h"

#include <wx/timer.h>

#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

void CMainFrame::StartBackupTimer()
{
    m_nBackupTicks = 0;
    delete m_pBackupTimer;
    m_pBackupTimer = nullptr;
    const CZelvanApp* app = GetZelvanApp();
    if (!app || app->AutoBackup == 0)
        return;
    m_pBackupTimer = new wxTimer(this);
    m_pBackupTimer->Start(60000, wxTIMER_CONTINUOUS);
}

void CMainFrame::OnTimer(wxTimerEvent&)
{
    if (!m_pBackupTimer)
        return;
    const CZelvanApp* app = GetZelvanApp();
    const int setting = app ? app->AutoBackup : 0;
    const int interval = setting == 1 ? 5 : setting == 2 ? 15 : 30;
    if (++m_nBackupTicks < interval)
        return;
    m_nBackupTicks = 0;

    CZelvanView* view = m_pCanvas ? m_pCanvas->m_pView : nullptr;
    auto* doc = view ? wxDynamicCast(view->GetDocument(), CZelvanDoc) : nullptr;
    if (!doc)
        return;
    // Written whether or not the site has changes; its file name and
    // modified flag stay as they are.
    doc->SaveAutoBackup();
}

void CMainFrame::SiteStored(CZelvanDoc& doc)
{
    StartBackupTimer();
    // Save As gives the site a new file name.
    RenameSiteTreeRoot(doc);
}
