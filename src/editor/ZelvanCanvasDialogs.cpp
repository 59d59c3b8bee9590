#include "editor/ZelvanCanvas.h"

#include "dialogs/RulerGuidesHorizontalPage.h"
#include "dialogs/RulerGuidesSheet.h"
#include "dialogs/RulerGuidesVerticalPage.h"
#include "document/DocumentHost.h"
#include "document/ZelvanPage.h"
#include "editor/BaseTool.h"
#include "editor/ZelvanView.h"
#include "mainframe/MainFrame.h"

void CZelvanCanvas::OnFormatRulerGuides(wxCommandEvent&)
{
    CZelvanPage* page = GetPage();
    if (!m_pView || !page)
        return;
    CRulerGuidesSheet sheet(this);
    for (size_t i = 0; i < page->Guides.GetCount(); ++i)
    {
        const CGuideLine& guide = page->Guides[i];
        (guide.Horizontal ? sheet.m_pHorizontalPage->m_arrGuides : sheet.m_pVerticalPage->m_arrGuides).Add(guide);
    }
    sheet.m_pHorizontalPage->OnInitDialog();
    sheet.m_pVerticalPage->OnInitDialog();
    if (sheet.ShowModal() != wxID_OK)
        return;
    sheet.m_pHorizontalPage->OnOK();
    sheet.m_pVerticalPage->OnOK();
    page->Guides.Clear();
    for (CRulerGuidesPage* tab : {static_cast<CRulerGuidesPage*>(sheet.m_pHorizontalPage),
                                  static_cast<CRulerGuidesPage*>(sheet.m_pVerticalPage)})
    {
        const bool horizontal = tab == sheet.m_pHorizontalPage;
        for (size_t i = 0; i < tab->m_arrGuides.GetCount(); ++i)
        {
            CGuideLine guide = tab->m_arrGuides[i];
            guide.Horizontal = horizontal;
            page->Guides.Add(guide);
        }
    }
    PageChanged(true);
}

void CZelvanCanvas::OnProperties(wxCommandEvent&)
{
    if (!m_pView || m_pView->m_selection.GetCount() != 1 || CBaseTool::g_toolType != SelectToolID)
        return;
    KillEditFocus();
    if (CBaseTool* tool = CBaseTool::FindTool(SelectToolID))
        tool->OnEditProperties(m_pView);
    DialogClosed();
}

void CZelvanCanvas::OnObjectHtml(wxCommandEvent&)
{
    if (!m_pView || m_pView->m_selection.GetCount() != 1 || CBaseTool::g_toolType != SelectToolID)
        return;
    KillEditFocus();
    if (CBaseTool* tool = CBaseTool::FindTool(SelectToolID))
        tool->OnEditHTML(m_pView);
    DialogClosed();
}

void CZelvanCanvas::DialogClosed()
{
    // What an object's dialog changed shows in the inspector's rows and on
    // the page, whichever way the dialog was opened.
    if (!m_pView)
        return;
    GetDocumentHost().RefreshInspector(true);
    m_pView->OnUpdate(nullptr, nullptr);
}

void CZelvanCanvas::OnPageHtml(wxCommandEvent& event)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    frame->SelectActivePageInSiteManager();
    frame->OnPageHtml(event);
}

void CZelvanCanvas::SelectShownPageInSiteManager()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->SelectActivePageInSiteManager();
}
