// What the view, the canvas and the rulers ask of the main window.

#include "mainframe/MainFrame.h"

#include "editor/RulerWindow.h"
#include "mainframe/ObjectManagerDlg.h"

// Gives the editor a narrow way into the frame: requests are passed to the frame's own methods and
// members, which keep the state. The canvas and the active view are returned as they stand, so a
// caller must expect null.
wxFrame* CMainFrame::GetEditorFrame()
{
    return this;
}

CZelvanCanvas* CMainFrame::GetEditorCanvas()
{
    return m_pCanvas;
}

CZelvanView* CMainFrame::GetEditorView()
{
    return GetActiveZelvanView();
}

void CMainFrame::ShowCurrentTool()
{
    UpdateToolboxSelection();
}

void CMainFrame::ShowSelectionInInspector(CZelvanView* view)
{
    PropertyGridUpdateSelection(view);
}

void CMainFrame::ShowSelectionInObjectManager(CZelvanView* view)
{
    UpdateObjectManagerSelection(view);
}

void CMainFrame::RefreshObjectManager()
{
    if (m_pObjectManager)
        m_pObjectManager->Refresh(true);
}

// The rulers are tested one by one, so either can be missing; those present get the same info and
// stay in step.
void CMainFrame::UpdateRulers(const CRulerInfo& info)
{
    if (m_pHorzRuler)
        m_pHorzRuler->UpdateRulersInfo(info);
    if (m_pVertRuler)
        m_pVertRuler->UpdateRulersInfo(info);
}

void CMainFrame::SelectShownPage()
{
    SelectActivePageInSiteManager();
}

void CMainFrame::EditPageHtml(wxCommandEvent& event)
{
    OnPageHtml(event);
}
