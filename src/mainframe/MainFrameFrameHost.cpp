// What the dialogs ask of the main window.

#include "mainframe/MainFrame.h"

#include "editor/ZelvanView.h"
#include "mainframe/ObjectManagerDlg.h"

// Lets dialogs work on the site through the frame's own methods. Adding, cloning and removing a
// page reach the same handlers as the menu commands, so both ways behave alike.
void CMainFrame::AddSitePage(wxCommandEvent& event)
{
    OnPageAdd(event);
}

void CMainFrame::AddSiteFolder()
{
    OnFolderAdd();
}

void CMainFrame::AddSiteFile()
{
    OnFileAdd();
}

void CMainFrame::CloneSitePage(wxCommandEvent& event)
{
    OnPageClone(event);
}

void CMainFrame::RemoveSitePage(wxCommandEvent& event)
{
    OnPageRemove(event);
}

bool CMainFrame::CanRemoveSitePage()
{
    return CanRemove();
}

void CMainFrame::SitePageRenamed(CZelvanPageItem* page, const wxString& name)
{
    CZelvanView* view = GetActiveZelvanView();
    // Pages are compared by address. Renaming a page other than the one in the active view leaves
    // the object manager as it is.
    if (view && view->m_pPageItem == page && m_pObjectManager)
        m_pObjectManager->UpdatePageName(name);
}

void CMainFrame::BrowserListChanged()
{
    RefreshBrowserMenu();
}

bool CMainFrame::RegisterExtension(const wxString& path)
{
    return InstallExtension(path);
}

void CMainFrame::UnregisterExtension(const wxString& path)
{
    RemoveExtension(path);
}
