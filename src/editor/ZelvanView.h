#pragma once

#include <wx/docview.h>
#include <wx/gdicmn.h>
#include <wx/list.h>

#include "editor/ObjectPictureCache.h"

#include "document/PageView.h"

#include <vector>

class CZelvanCanvas;
class CZelvanDoc;
class CZelvanObject;
class CZelvanPageItem;
class wxBitmap;
class wxFrame;
class wxImage;

// The page editor's view of the open site: shows one page at a time on its
// canvas, keeps the selection and the feedback shapes of the mouse tools.
class CZelvanView : public wxView, public CPageView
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
    // The main window's title: "Orvelle [name]", with "*" while modified.
    void OnChangeFilename() override;
    // After a site was made, opened or read from a template: shows its first
    // page when none is shown, takes the page's first undo snapshot, selects
    // the select tool and refreshes the panes.
    void OnInitialUpdate() override;
    // The first page (neither folder nor file), depth first, among the
    // site's top-level items or the item's children; null when none.
    CZelvanPageItem* FindFirstPage(CZelvanPageItem* item);

    // Draws the page shown: background, grid and guides (under or over the
    // objects), the visible objects in stacking order, the trackers of the
    // selection, and the rubber band, guide preview and rotation outline.
    void OnDraw(wxDC* dc) override;
    // Repaints the canvas (the selection's areas only while
    // m_bSelectionOnlyUpdate is set); both arguments are ignored.
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;

    // The document shown, or null.
    CZelvanDoc* GetZelvanDoc() const override;

    // Selection. Select follows the group, form, container and tab-order
    // rules; Deselect takes the object out when it was selected; both repaint
    // the areas of the old and the new selection only (the whole canvas when
    // an in-place edit ends), then have the inspector and the Object Manager
    // show the selection. Remove takes it out without a redraw.
    bool IsSelected(const wxObject* object) const override;
    void Select(CZelvanObject* object, bool add);
    void Deselect(CZelvanObject* object);
    void Remove(CZelvanObject* object) override;
    // On release of a rubber band (window coordinates): everything it
    // touches; with selectEnclosedForms also the forms wholly inside it.
    void SelectWithinRect(wxRect rect, bool selectEnclosedForms);
    // While a rubber band is dragged (window coordinates): the selection
    // becomes what it touches; only the changed objects are repainted.
    void SelectWithinRectEx(wxRect rect);
    // The selected objects, first selected first.
    CZelvanObject* GetSelected(size_t index) const;
    std::vector<CZelvanObject*> GetSelectedObjects() const;

    // Repaints the area of the object (its turned bounds, shadow and
    // handles); the whole canvas for null.
    void InvalObj(CZelvanObject* object) override;

    // Window and page coordinates differ by the canvas's scroll offset.
    void ClientToDoc(wxPoint& point) const override;
    void ClientToDoc(wxRect& rect) const;
    void DocToClient(wxPoint& point) const;
    void DocToClient(wxRect& rect) const override;

    // The position of the guide of that orientation nearest to position
    // (the first of equally near ones); position itself when there is none.
    int GetClosestGuideline(int position, bool horizontal) const;

    // The canvas's scrollable size: the page size plus 25 pixels, each side
    // counted as at least 10; with updateRulers the rulers are redrawn.
    void SetPageSize(wxSize size, bool updateRulers) override;
    // Drops the cached background picture and loads the shown page's
    // "BackgroundImage" (a web address is fetched first; the argument is not
    // used). True when a picture was loaded or the page names none.
    bool LoadBackground(bool reload = true) override;
    // Paints the shown page's background picture (image mode) or gradient
    // over the canvas's visible area.
    void DrawBackground(wxDC* dc);
    // Grid dots every HorzSpace and VertSpace pixels (at least 4) over the
    // canvas's virtual area.
    void DrawGrid(wxDC* dc);
    // Each guide of the page as a dotted line across the area.
    void DrawGuideLines(wxDC* dc, wxRect& area);

    // The page view's members the fields and the canvas answer.
    CZelvanView* GetZelvanView() override;
    CZelvanPageItem* GetPageItem() const override;
    void SetPageItem(CZelvanPageItem* item) override;
    void CheckObjectOverlaps() override;
    wxSize GetCanvasClientSize() const override;
    int GetMouseModifiers() const override;
    void KillEditFocus() override;
    wxWindow* TextEditorParent() const override;
    void SetTextEditor(CHtmlRichTextCtrl* editor) override;

    wxFrame* m_pFrame;                 // the main window, not owned
    CZelvanCanvas* m_pCanvas;          // the canvas drawn on, not owned
    wxList m_selection;                // selected objects, not owned
    wxRect m_rcNetSelect;              // rubber band, page coordinates; drawn while not empty
    wxRect m_rcGuidePreview;           // guide dragged out of a ruler, page coordinates
    wxPoint m_ptRotation[4];           // turned outline, window coordinates; all zero when none
    bool m_bLockSelection;             // while set Select does nothing
    bool m_bSelectionOnlyUpdate;       // set by the canvas while a click that moved nothing is released
    CZelvanPageItem* m_pPageItem;      // the page item shown, not owned
    wxImage* m_pBackgroundImage;       // the page's background picture, or null; owned
    wxBitmap* m_pBackgroundTile;       // a small picture tiled in advance, or null; owned
    wxString m_strBackgroundName;      // the page's picture name the cache was last loaded for
    CObjectPictureCache m_pictures;    // the objects' drawings, kept between paints

private:
    // The scroll offset of the canvas in pixels; (0, 0) without one.
    wxPoint ScrollOffset() const;
    // The selection rules for one object (Select's steps after the mode
    // checks); the panes are told by the caller.
    void AddToSelection(CZelvanObject* object);
    // Takes the object out of the selection without a redraw, without
    // telling the panes; false when it was not selected.
    bool Unselect(CZelvanObject* object);
    // Tab-order mode: numbers the form member; true when handled.
    bool NumberTabOrder(CZelvanObject* object);
    // The trackers of the selected objects: own ones for ungrouped objects,
    // one around the union of each selected group.
    void DrawTrackers(wxDC* dc);
    void DrawToolFeedback(wxDC* dc, const wxRect& area);
    // The inspector and the Object Manager show the selection.
    void TellPanesOfSelection();
    // What the selection shows, in page coordinates: each selected object's
    // painted area (its drawing and handles) and each selected group's
    // tracker.
    std::vector<wxRect> SelectionAreas() const;
    // Repaints the areas of the selection before (as SelectionAreas gave
    // them) and now; nothing when they are the same.
    void RefreshSelectionChange(const std::vector<wxRect>& before);

    wxDECLARE_DYNAMIC_CLASS(CZelvanView);
};
