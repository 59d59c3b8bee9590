// The View menu's toggles: panes, toolbars and the canvas's drawing aids.
#include "mainframe/MainFrame.h"

#include <wx/fileconf.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "dialogs/Configuration.h"
#include "app/ZelvanApp.h"
#include "editor/RulerWindow.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "mainframe/ObjectManagerDlg.h"

// Flips the named pane and lays the frame out again; a name the manager doesn't know changes
// nothing.
void CMainFrame::TogglePane(const char* name)
{
    // This must stay a reference: Show on a copy would leave the manager's own record unchanged.
    wxAuiPaneInfo& pane = m_auiManager.GetPane(name);
    // For an unknown name GetPane returns an empty placeholder record instead of failing, so IsOk
    // is the test for a missing pane.
    if (!pane.IsOk())
        return;
    pane.Show(!pane.IsShown());
    // Show only sets a flag in the record; the window appears or disappears when Update applies
    // it.
    m_auiManager.Update();
}

// A missing pane counts as not shown, so its menu item is simply unchecked.
bool CMainFrame::IsPaneShown(const char* name)
{
    const wxAuiPaneInfo& pane = m_auiManager.GetPane(name);
    return pane.IsOk() && pane.IsShown();
}

void CMainFrame::OnViewToolbar(wxCommandEvent&)
{
    if (!m_pMainToolBar)
        return;
    m_pMainToolBar->Show(!m_pMainToolBar->IsShown());
    m_auiManager.Update();
}

void CMainFrame::OnUpdateViewToolbar(wxUpdateUIEvent& event)
{
    // The item stays disabled while the frame has no main toolbar.
    if (!m_pMainToolBar)
        event.Enable(false);
    event.Check(m_pMainToolBar && m_pMainToolBar->IsShown());
}

void CMainFrame::OnViewFormatTools(wxCommandEvent&)
{
    // The flag names the one toolbar the command acts on. With m_bImageToolbar true, FormatToolbar
    // is hidden whatever its state and ImageToolbar is flipped, so the two are not left showing
    // together.
    const char* active = m_bImageToolbar ? "ImageToolbar" : "FormatToolbar";
    const char* other = m_bImageToolbar ? "FormatToolbar" : "ImageToolbar";
    m_auiManager.GetPane(other).Hide();
    wxAuiPaneInfo& pane = m_auiManager.GetPane(active);
    pane.Show(!pane.IsShown());
    m_auiManager.Update();
}

void CMainFrame::OnUpdateViewFormatTools(wxUpdateUIEvent& event)
{
    event.Check(IsPaneShown(m_bImageToolbar ? "ImageToolbar" : "FormatToolbar"));
}

void CMainFrame::OnViewToolbox(wxCommandEvent&)
{
    TogglePane("ToolBox");
}

void CMainFrame::OnUpdateViewToolbox(wxUpdateUIEvent& event)
{
    event.Check(IsPaneShown("ToolBox"));
}

// Doesn't go through TogglePane, because the layer and position have to be set before the single
// Update that applies them.
void CMainFrame::OnViewSiteManager(wxCommandEvent&)
{
    wxAuiPaneInfo& pane = m_auiManager.GetPane("SiteManager");
    pane.Show(!pane.IsShown());
    if (pane.IsShown())
    {
        // Shown again, it goes first in its row, the inspector second.
        pane.Layer(1).Position(0);
        // This only places the inspector beside the pane; it doesn't show it if it is hidden.
        m_auiManager.GetPane("Properties").Layer(1).Position(1);
    }
    m_auiManager.Update();
}

void CMainFrame::OnUpdateViewSiteManager(wxUpdateUIEvent& event)
{
    event.Check(IsPaneShown("SiteManager"));
}

void CMainFrame::OnViewObjectManager(wxCommandEvent&)
{
    // Read before the toggle, which changes the answer. The refresh has to come after it, since
    // Refresh returns early while the panel is not shown.
    const bool wasHidden = !IsPaneShown("ObjectManager");
    TogglePane("ObjectManager");
    // The tree is not kept up to date while hidden.
    if (wasHidden && m_pObjectManager)
        m_pObjectManager->Refresh(true);
}

void CMainFrame::OnUpdateViewObjectManager(wxUpdateUIEvent& event)
{
    event.Check(IsPaneShown("ObjectManager"));
}

void CMainFrame::OnViewPropertyManager(wxCommandEvent&)
{
    TogglePane("Properties");
}

void CMainFrame::OnUpdateViewPropertyManager(wxUpdateUIEvent& event)
{
    event.Check(IsPaneShown("Properties"));
}

// The member pointer lets one routine serve each setting; key is the name it is stored under.
void CMainFrame::ToggleSetting(bool CZelvanApp::*setting, const char* key, bool repaint)
{
    // The settings live in the application object; a frame without one (in
    // a test program) has nothing to switch.
    CZelvanApp* app = GetZelvanApp();
    if (!app)
        return;
    app->*setting = !(app->*setting);
    // Written after the flip, so the new value is saved. The leading slash makes the path
    // absolute: "ShowGrid" is stored as "/ShowGrid" whatever the current configuration group.
    OpenConfiguration()->Write(wxString("/") + key, app->*setting);
    if (repaint)
        RepaintCanvas();
}

void CMainFrame::CheckSetting(wxUpdateUIEvent& event, bool CZelvanApp::*setting)
{
    const CZelvanApp* app = GetZelvanApp();
    event.Check(app && app->*setting);
}

void CMainFrame::OnViewGrid(wxCommandEvent&)
{
    ToggleSetting(&CZelvanApp::ShowGrid, "ShowGrid", true);
}

void CMainFrame::OnUpdateViewGrid(wxUpdateUIEvent& event)
{
    CheckSetting(event, &CZelvanApp::ShowGrid);
}

void CMainFrame::OnViewSnapToGrid(wxCommandEvent&)
{
    ToggleSetting(&CZelvanApp::SnapToGrid, "SnapToGrid", false);
}

void CMainFrame::OnUpdateViewSnapToGrid(wxUpdateUIEvent& event)
{
    CheckSetting(event, &CZelvanApp::SnapToGrid);
}

// ToggleSetting has already flipped and saved the value, so what follows brings the windows in
// line with it.
void CMainFrame::OnViewRulers(wxCommandEvent&)
{
    ToggleSetting(&CZelvanApp::ShowRulers, "ShowRulers", false);
    const CZelvanApp* app = GetZelvanApp();
    // ToggleSetting returns silently without an application object, so the test is needed again
    // here.
    if (!app)
        return;
    m_pRulerSizer->ShowItems(app->ShowRulers);
    m_pVertRuler->Show(app->ShowRulers);
    // Showing or hiding the rulers doesn't move their neighbours; the canvas's parent must lay out
    // again to give the canvas the freed space or take it back.
    m_pCanvas->GetParent()->Layout();
    m_auiManager.Update();
}

void CMainFrame::OnUpdateViewRulers(wxUpdateUIEvent& event)
{
    CheckSetting(event, &CZelvanApp::ShowRulers);
}

void CMainFrame::OnViewRulerGuides(wxCommandEvent&)
{
    ToggleSetting(&CZelvanApp::ShowRulerGuides, "ShowRulerGuides", true);
}

void CMainFrame::OnUpdateViewRulerGuides(wxUpdateUIEvent& event)
{
    CheckSetting(event, &CZelvanApp::ShowRulerGuides);
}

void CMainFrame::OnViewObjectOutlines(wxCommandEvent&)
{
    ToggleSetting(&CZelvanApp::ShowOutlines, "ShowOutlines", true);
}

void CMainFrame::OnUpdateViewObjectOutlines(wxUpdateUIEvent& event)
{
    CheckSetting(event, &CZelvanApp::ShowOutlines);
}
