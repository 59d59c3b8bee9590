#pragma once

#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <vector>

class CZelvanDoc;
class CZelvanObject;
class CZelvanPage;
class CZelvanView;
class wxCommandEvent;
class wxFrame;
class wxUpdateUIEvent;
class wxRichTextCtrl;

// The editing window the view draws the page on.
class CZelvanCanvas : public wxScrolledWindow
{
public:
    CZelvanCanvas(CZelvanView* view, wxWindow* parent, const wxPoint& position,
                  const wxSize& size, long style);

    // Called once after an object's rectangle changed: re-fits the page to
    // its objects, and a quarter of a second later the inspector shows the
    // selected objects' positions and sizes (or the page's size).
    void CheckObjectOverlaps();
    // While the shown page sizes itself to its objects, sets its size to the
    // objects' largest right and bottom edges, at least 994 by 768.
    void ValidatePageSize();

    // True while the in-place text editor exists and is shown.
    bool InEditMode() const;
    // Ends in-place editing: the editor goes. Nothing while none is shown.
    void KillEditFocus();

    // Delete: the key goes to the text edited in place; otherwise the
    // selected objects that are not locked leave the page, the select tool
    // becomes current, and the inspector is refilled. Enabled while editing,
    // else while a page is open and something is selected.
    void OnDelete(wxCommandEvent& event);
    void OnUpdateDelete(wxUpdateUIEvent& event);
    // Undo and redo: the editor's own while editing; otherwise the page is
    // reloaded from its previous or next snapshot with the selection
    // cleared, and the inspector and the Object Manager follow.
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);
    // Enabled while the editor can copy, or else while something is
    // selected.
    void OnUpdateCopy(wxUpdateUIEvent& event);

    // Alignment to the last selected object (at least two selected): 12000
    // lefts, 12001 rights, 12002 tops, 12003 bottoms, 12004 same width,
    // 12005 same height, 12006 same size, 12007 middles, 12008 centres.
    void OnAlign(unsigned int id);
    // Equal gaps between at least three selected objects, the outer two
    // staying: 12011 across, 12012 down.
    void OnAlignSpace(unsigned int id);
    // Centres the selection's bounding box on the page, vertically or
    // horizontally.
    void OnAlignVertical(wxCommandEvent& event);
    void OnAlignHorizontal(wxCommandEvent& event);
    // Enabled while more than one object is selected.
    void OnUpdateAlign(wxUpdateUIEvent& event);

    enum class Restack { ToFront, ToBack, Forward, Back };
    // Stacking order of the first selected object: to the top or bottom of
    // the page, or one place up or down; a form member moves the same way
    // in its form's order. Repaint, modified, undo checkpoint, and the
    // Object Manager rebuilt. Nothing without a selection.
    void OnAlignMoveToFront(wxCommandEvent& event);
    void OnAlignMoveToBack(wxCommandEvent& event);
    void OnAlignMoveForward(wxCommandEvent& event);
    void OnAlignMoveBack(wxCommandEvent& event);

    // Site commands that reach the document through the canvas; each does
    // nothing while no document is shown.
    // Previews with the browser of the command id (12155 the default one,
    // 12156 + n configured browser n).
    void OnPreviewInBrowser(wxCommandEvent& event);
    void OnFilePublish(wxCommandEvent& event);
    void OnFileSaveAsTemplate(wxCommandEvent& event);
    // Flips "PreviewScope" between the current page (0) and the whole site
    // (1) and writes it at once; ticked while not 0.
    void OnPreviewEntireWebsite(wxCommandEvent& event);
    void OnUpdatePreviewEntireWebsite(wxUpdateUIEvent& event);

    // Object commands on the shown page; those that change it leave an undo
    // checkpoint.
    // Select all: the editor's text while editing, else every object.
    void OnSelectAll(wxCommandEvent& event);
    // Lock: every selected object gets the opposite of the first one's
    // state; the item reads "Un&lock" while the last selected is locked.
    void OnLock(wxCommandEvent& event);
    void OnUpdateLock(wxUpdateUIEvent& event);
    void OnLockAll(wxCommandEvent& event);
    void OnUnlockAll(wxCommandEvent& event);
    // Enabled while the page has objects (both).
    void OnUpdateLockAll(wxUpdateUIEvent& event);
    void OnUpdateUnlockAll(wxUpdateUIEvent& event);
    // Group: the selection gets the smallest group id the page does not
    // use; ungroup: it leaves its group (-1).
    void OnAlignGroup(wxCommandEvent& event);
    void OnAlignUngroup(wxCommandEvent& event);
    void OnUpdateGroup(wxUpdateUIEvent& event);
    void OnUpdateUngroup(wxUpdateUIEvent& event);
    // Ruler guides: a new one at 100, or none left.
    void OnAddHorizontalRulerGuide(wxCommandEvent& event);
    void OnAddVerticalRulerGuide(wxCommandEvent& event);
    void OnClearAllRulerGuides(wxCommandEvent& event);

    CZelvanView* m_pView;              // not owned
    wxRichTextCtrl* m_pEditor;         // the in-place text editor (a child window), or null
    wxTimer m_propertySyncTimer;       // one shot after the page was re-fitted

private:
    void OnPropertySyncTimer(wxTimerEvent& event);
    CZelvanDoc* GetDocument() const;
    // The page shown, or null.
    CZelvanPage* GetPage() const;
    // The selected objects, first selected first.
    std::vector<CZelvanObject*> GetSelection() const;
    // Undo checkpoint of the shown page, then a repaint.
    void PageChanged(bool repaint);
    void AddRulerGuide(bool horizontal);
    void SetAllLocked(bool locked);
    void MoveFirstSelected(Restack how);
    // After objects moved or resized: repaint, modified, undo checkpoint,
    // and the page re-fitted.
    void GeometryChanged();
    void CentreSelection(bool vertically);
    // Reloads the page from a snapshot (undo or redo) with the selection
    // cleared, then brings the windows up to date.
    void RestoreSnapshot(bool undo);
    void OnPaint(wxPaintEvent& event);
};
