// The error report of the shown page, the site map settings and the form
// arrange dialog.
#include "mainframe/MainFrame.h"

#include "dialogs/ErrorReportsDlg.h"
#include "editor/ZelvanCanvas.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "site/SiteMapDlg.h"

void CMainFrame::OnErrorReports(wxCommandEvent&)
{
    if (!m_pCanvas || !m_pCanvas->m_pView || !m_pCanvas->m_pView->m_pPageItem)
        return;
    CErrorReportsDlg dialog(m_pCanvas, 10509, _("Error Reports"));
    dialog.m_pPageItem = m_pCanvas->m_pView->m_pPageItem;
    dialog.OnInitDialog();
    dialog.ShowModal();
}

void CMainFrame::OnSiteMap(wxCommandEvent&)
{
    if (!m_pCanvas || !m_pCanvas->m_pView || !m_pCanvas->m_pView->m_pPageItem)
        return;
    CZelvanView* view = m_pCanvas->m_pView;
    CZelvanDoc* doc = wxDynamicCast(view->GetDocument(), CZelvanDoc);
    if (!doc)
        return;
    CSiteMapDlg dialog(m_pCanvas, 10037, _("Sitemap Configuration"));
    dialog.m_Document = doc;
    dialog.m_GenerateSitemap = doc->SiteMapEnabled;
    dialog.m_URL = doc->SiteURL;
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.OnOK();
    if (doc->SiteMapEnabled == dialog.m_GenerateSitemap && doc->SiteURL == dialog.m_URL)
        return;
    doc->SiteMapEnabled = dialog.m_GenerateSitemap;
    doc->SiteURL = dialog.m_URL;
    view->m_pPageItem->Page.CheckPoint();
    // Settings of the site, which no page's undo step holds: the site stays
    // modified until it is saved.
    doc->Modify(true);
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
