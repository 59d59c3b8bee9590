#pragma once

class CZelvanCanvas;
class CZelvanView;
class wxCommandEvent;
class wxFrame;
struct CRulerInfo;

// What the view, the canvas and the rulers ask of the main window around
// them: its canvas, the Toolbox, the inspector, the Object Manager, the
// rulers and the site tree. The main frame implements it; without a frame
// (tests, a canvas on its own) the editor talks to a quiet host that has no
// windows and whose every call does nothing.
class CEditorHost
{
public:
    virtual ~CEditorHost();

    // The main window a view shows its document in, or null.
    virtual wxFrame* GetEditorFrame();
    // The main window's canvas, or null.
    virtual CZelvanCanvas* GetEditorCanvas();
    // The view attached to that canvas, or null.
    virtual CZelvanView* GetEditorView();

    // The Toolbox highlights the current tool.
    virtual void ShowCurrentTool();
    // The inspector shows the view's selection; the Object Manager
    // highlights its first object, or rebuilds its list.
    virtual void ShowSelectionInInspector(CZelvanView* view);
    virtual void ShowSelectionInObjectManager(CZelvanView* view);
    virtual void RefreshObjectManager();
    // Both rulers take what the canvas tells them.
    virtual void UpdateRulers(const CRulerInfo& info);
    // The site tree selects the page the canvas shows.
    virtual void SelectShownPage();
    // The shown page's HTML dialog.
    virtual void EditPageHtml(wxCommandEvent& event);
};

// The host the editor talks to: the one installed, else the quiet host.
CEditorHost& GetEditorHost();
// Installs a host (null goes back to the quiet host). A host that goes away
// while installed must remove itself.
void SetEditorHost(CEditorHost* host);
