#pragma once

#include <wx/aui/framemanager.h>
#include <wx/docview.h>

#include "mainframe/ZelvanAddOn.h"

class CObjectManagerDlg;
class CRulerWindow;
class CSiteManagerDlg;
class CZelvanCanvas;
class CZelvanObject;
class CZelvanView;
class wxAuiToolBar;
class wxAuiZelvanToolBar;
class wxBoxSizer;
class wxChoice;
class wxConfigBase;
class wxPropertyGridManager;
class wxTimer;
class wxToolBar;
class wxToolBox;

// The program's one top-level window: menu bar, toolbars, status bar and the
// docking panes around the rulers and the page canvas.
class CMainFrame : public wxDocParentFrame
{
public:
    CMainFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
               const wxPoint& pos, const wxSize& size, long style);
    // Saves the pane layout under "/State".
    ~CMainFrame() override;

    // A new canvas for the view inside parent, scrolled to the origin.
    CZelvanCanvas* CreateCanvas(wxView* view, wxWindow* parent);
    // The view attached to the canvas, or null.
    CZelvanView* GetActiveZelvanView();

    // Format > Style (ids 12130 to 12146): gives the text edited in place
    // the character style of the submenu item at position id - 12130.
    void OnFormatStyle(wxCommandEvent& event);

    // Parts of the construction, each in a file of its own.
    void CreateMenuBar();
    void CreateMainToolBar();
    void CreateToolBox();

    // Names of the panes whose layout is kept under "/State", in the order
    // they are restored and saved.
    static const char* const LayoutPaneNames[6];

    bool m_bPropertyGridBusy;          // the inspector is being refilled
    CArrayZelvanAddOn m_arrAddOns;     // installed extensions, in Toolbox order
    bool m_bClosingDocument;           // the document is closing
    CZelvanObject* m_pPropertyObject;  // shown in the inspector; not owned
    wxAuiManager m_auiManager;
    wxMenu* m_pStyleMenu;              // Format > Style
    wxMenu* m_pBrowserMenu;            // File > Preview in Browser
    wxTimer* m_pBackupTimer;           // owned; null while automatic backup is off
    int m_nBackupTicks;                // minutes since the last automatic backup
    wxToolBar* m_pMainToolBar;
    wxAuiZelvanToolBar* m_pFormatToolBar;
    wxAuiToolBar* m_pImageToolBar;
    wxToolBox* m_pToolBox;
    wxPropertyGridManager* m_pPropertyGrid;
    wxChoice* m_pStyleChoice;
    wxChoice* m_pFontChoice;
    wxChoice* m_pSizeChoice;
    CSiteManagerDlg* m_pSiteManager;
    CObjectManagerDlg* m_pObjectManager;
    bool m_bImageToolbar;              // the image toolbar replaces the format toolbar
    CZelvanCanvas* m_pCanvas;
    CRulerWindow* m_pHorzRuler;
    CRulerWindow* m_pVertRuler;
    wxBoxSizer* m_pRulerSizer;         // corner square and horizontal ruler

private:
    void CreateStatusLine();
    void CreatePropertyGrid();
    void CreateEditingArea();
    void SetColours();
    void RestoreLayout(wxConfigBase& config);
    void SaveLayout(wxConfigBase& config);
    // Applies the style named by a style list or submenu label to the text
    // edited in place.
    void ApplyTextStyle(const wxString& label);

    wxDECLARE_CLASS(CMainFrame);
    wxDECLARE_EVENT_TABLE();
};

// The main frame, or null while none exists.
CMainFrame* GetMainFrame();
