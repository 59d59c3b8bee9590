#pragma once

#include <wx/docview.h>
#include <wx/gdicmn.h>
#include <wx/list.h>

class CZelvanCanvas;
class CZelvanObject;
class CZelvanPageItem;
class wxBitmap;
class wxFrame;
class wxImage;

// The page editor's view of the open site: shows one page at a time on its
// canvas and keeps the selection.
class CZelvanView : public wxView
{
public:
    // A view without canvas or page.
    CZelvanView();
    ~CZelvanView() override;

    // Binds the view to the main window's canvas and activates it; without
    // a main window the view stays unbound.
    bool OnCreate(wxDocument* doc, long flags) override;
    // Closes the document; when it closes, unbinds the canvas.
    bool OnClose(bool deleteWindow) override;
    // After a site was made, opened or read from a template: shows its first
    // page when none is shown, takes the page's first undo snapshot, selects
    // the select tool and refreshes the panes.
    void OnInitialUpdate();
    // The first page (neither folder nor file), depth first, among the
    // site's top-level items or the item's children; null when none.
    CZelvanPageItem* FindFirstPage(CZelvanPageItem* item);

    // Draws the page shown: each visible object, then the tracker of every
    // selected object.
    void OnDraw(wxDC* dc) override;
    // Repaints the canvas; both arguments are ignored.
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;

    bool IsSelected(const wxObject* object) const;
    // Adds the object to the selection (once); without add the selection is
    // replaced by it. On the main frame's canvas the inspector and the
    // Object Manager follow.
    void Select(CZelvanObject* object, bool add);
    // Takes the object out of the selection without a redraw.
    void Remove(CZelvanObject* object);
    // Repaints the whole canvas; the argument is ignored.
    void InvalObj(CZelvanObject* object);

    // The canvas's scrollable size: the page size plus 25 pixels, each side
    // counted as at least 10; with updateRulers the rulers are redrawn.
    void SetPageSize(wxSize size, bool updateRulers);
    // Drops the cached background picture and loads the shown page's
    // "BackgroundImage" (a web address is fetched first; the argument is not
    // used). True when a picture was loaded or the page names none.
    bool LoadBackground(bool reload = true);
    // Paints the shown page's background picture (image mode) or gradient
    // over the canvas's visible area.
    void DrawBackground(wxDC* dc);

    wxFrame* m_pFrame;                 // the main window, not owned
    CZelvanCanvas* m_pCanvas;          // the canvas drawn on, not owned
    wxList m_selection;                // selected objects, not owned
    CZelvanPageItem* m_pPageItem;      // the page item shown, not owned
    wxImage* m_pBackgroundImage;       // the page's background picture, or null; owned
    wxBitmap* m_pBackgroundTile;       // a small picture tiled in advance, or null; owned
    wxString m_strBackgroundName;      // the page's picture name the cache was last loaded for

private:
    wxDECLARE_DYNAMIC_CLASS(CZelvanView);
};
