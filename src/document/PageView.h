#pragma once

#include <wx/gdicmn.h>

class CHtmlRichTextCtrl;
class CZelvanDoc;
class CZelvanObject;
class CZelvanPageItem;
class CZelvanView;
class wxObject;
class wxView;
class wxWindow;

// What the site model and the object kinds ask of the view that shows a page
// on the canvas: repaints, the selection, coordinates, the page shown and the
// canvas's state. The page editor's view implements it; the model reaches it
// through a view pointer it keeps (an object's View, a document's first view)
// or through the document host's shown view.
class CPageView
{
public:
    virtual ~CPageView();

    // The view itself, for the members that take it by its class.
    virtual CZelvanView* GetZelvanView() = 0;
    // The document shown, or null.
    virtual CZelvanDoc* GetZelvanDoc() const = 0;
    // The page item shown, or null; setting it does not repaint.
    virtual CZelvanPageItem* GetPageItem() const = 0;
    virtual void SetPageItem(CZelvanPageItem* item) = 0;
    // After a site was made or read: shows its first page when none is shown.
    virtual void OnInitialUpdate() = 0;

    // The selection: whether the object is in it; takes it out without a
    // redraw.
    virtual bool IsSelected(const wxObject* object) const = 0;
    virtual void Remove(CZelvanObject* object) = 0;
    // Repaints the area of the object; the whole canvas for null.
    virtual void InvalObj(CZelvanObject* object) = 0;
    // A canvas window point into page coordinates.
    virtual void ClientToDoc(wxPoint& point) const = 0;
    // Reloads the shown page's background picture.
    virtual bool LoadBackground(bool reload = true) = 0;
    // The canvas's scrollable size for a page of that size.
    virtual void SetPageSize(wxSize size, bool updateRulers) = 0;

    // The canvas: each does nothing, or answers zero, without one.
    // Marks the objects that overlap others anew.
    virtual void CheckObjectOverlaps() = 0;
    // The size of the canvas's window.
    virtual wxSize GetCanvasClientSize() const = 0;
    // The modifier keys held at the canvas's last mouse event.
    virtual int GetMouseModifiers() const = 0;
    // Closes the text editor open on the canvas.
    virtual void KillEditFocus() = 0;

    // The page view of a view; null for null or another kind of view.
    static CPageView* Of(CZelvanView* view);
    static CPageView* Of(wxView* view);
    // The page editor's view among a document's views, or null.
    static CZelvanView* ZelvanViewOf(wxView* view);

    // Filled in by the page editor's view: its page view. Unset, null.
    static CPageView* (*ViewCast)(CZelvanView* view);
    // The canvas's tool state, which all views share, filled in by the tools:
    // whether the current tool turns objects, and whether the selection is
    // being moved. Unset, false.
    static bool (*ToolRotates)();
    static bool (*ToolMoves)();
    // Makes the handle the one the current tool drags (a polygon that
    // inserts a point keeps the drag on the new point). Unset, nothing.
    static void (*SetDragHandle)(int handle);

    // A text object's in-place editor. The canvas's window it opens on: null
    // without a canvas, or while an editor is open there.
    virtual wxWindow* TextEditorParent() const = 0;
    // The editor open on the canvas now, or null once it closed.
    virtual void SetTextEditor(CHtmlRichTextCtrl* editor) = 0;
    // A page rectangle into canvas window coordinates.
    virtual void DocToClient(wxRect& rect) const = 0;
};
