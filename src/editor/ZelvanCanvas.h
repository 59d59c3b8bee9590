#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <vector>

class CClipboardFormatWatch;
class CEffect;
class CGuideLine;
class CHotSpot;
class CWebImage;
class CWebTable;
class CZelvanDoc;
class CZelvanObject;
class CZelvanPage;
class CWebImageMap;
class CBaseTool;
class CZelvanView;
class wxClassInfo;
class wxCommandEvent;
class wxKeyEvent;
class wxMouseCaptureLostEvent;
class wxScrollWinEvent;
class wxFrame;
class wxUpdateUIEvent;
class CHtmlRichTextCtrl;
class wxColour;
class wxContextMenuEvent;
class wxMenu;

// The editing window the view draws the page on.
class CZelvanCanvas : public wxScrolledWindow
{
public:
    CZelvanCanvas(CZelvanView* view, wxWindow* parent, const wxPoint& position,
                  const wxSize& size, long style);
    ~CZelvanCanvas() override;

    // Painting: the view draws the page in page coordinates.
    void OnDraw(wxDC& dc) override;
    // The scroll offset in pixels.
    wxPoint GetScrollPosition() const;

    // Mouse events go to the current tool with the event's window point.
    void OnLeftDown(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLButtonDblClk(wxMouseEvent& event);
    // After the tool: back to the select tool (unless Shift, the rotate
    // tool or a polygon tool), the pending undo checkpoint, a repaint, form
    // highlights off and the page re-fitted.
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    // The wheel over the in-place editor: a growing editor scrolls with the
    // page, one of fixed size scrolls its own text.
    void OnTextEditorWheel(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnSize(wxSizeEvent& event);

    // Tells both rulers the scroll position, the mouse (kind 3) and the
    // page: kind 1 repaints the vertical ruler, 2 the horizontal one.
    void UpdateRulersInfo(int kind, wxPoint scroll, wxPoint mouse);
    void UpdateRulers();

    // Called once after an object's rectangle changed: re-fits the page to
    // its objects, and a quarter of a second later the inspector shows the
    // selected objects' positions and sizes (or the page's size).
    void CheckObjectOverlaps();
    // While the shown page sizes itself to its objects, sets its size to the
    // objects' largest right and bottom edges, at least 994 by 768. A
    // shrink waits while the left button is down.
    void ValidatePageSize();
    // One inspector update 250 ms after the first request of a burst.
    void ScheduleObjectSizeUpdate();

    // Ending the special modes.
    void CancelCropMode(bool apply);
    void CancelTabOrderMode();
    void CancelEditPointsMode();
    void CancelDrawMode();
    // Clears the drop highlight of every form on the page; redraws when one
    // was set.
    void FormHighlightOff();

    // True while the in-place text editor exists and is shown.
    bool InEditMode() const;
    // Ends in-place editing: the text goes back into its object and the
    // editor goes. Nothing while none is shown.
    void KillEditFocus();
    // Escape in the editor.
    void OnKillEditFocus(wxCommandEvent& event);

    // Exactly one object is selected and it is of that class or derived.
    bool IsRuntimeClassSelected(wxClassInfo* info) const;
    // One form is selected that is not a layer.
    bool IsFormContainerSelected() const;
    // The status bar's values: the single selected object's position, size
    // and name, else the last mouse point on the page, (-1, -1) and " ".
    wxPoint GetCurrentPos() const;
    wxSize GetCurrentSize() const;
    wxString GetCurrentID() const;

    // Ruler guides of the shown page. The hit test takes a page point and
    // finds the first guide within one pixel (-1 for none, or while guides
    // are hidden); the lookup gives the guide itself or null; removing takes
    // no checkpoint and does not repaint.
    int GuidelineHitTest(wxPoint point);
    CGuideLine* GetGuideLineInfo(int index);
    void RemoveGuideLine(int index);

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
    // Object Manager rebuilt. Nothing without a selection, nor for one
    // step past either end.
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

    // Clipboard and drops. Cut, copy and paste act on the text edited in
    // place while the editor is shown; otherwise on page objects, carried
    // on the clipboard in the "zvbObjects" format.
    void OnCopy(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    // Pastes over the originals; paste at the pointer puts the set's
    // top-left corner at the mouse pointer.
    void OnPaste(wxCommandEvent& event);
    void OnPasteInPlace(wxCommandEvent& event);
    void OnUpdateCut(wxUpdateUIEvent& event);
    void OnUpdatePaste(wxUpdateUIEvent& event);
    // A Toolbox item dropped as its tool id in decimal: the object is drawn
    // from the pointer with the kind's initial size. Other text creates
    // nothing.
    bool OnDrop(const wxString& text);
    // Picture files dropped at a window point become image objects there;
    // with Shift the first becomes the page background.
    bool OnDropFiles(int x, int y, const wxArrayString& names);
    // The size of an object dropped from the Toolbox.
    static wxSize GetInitialObjectSize(int toolType);
    // Binds the clipboard commands and installs the drop target.
    void BindClipboardCommands();

    // Keyboard, nudging and the remaining arrangement commands.
    // Arrow keys nudge (with Command: resize), Tab and Shift+Tab walk the
    // page's objects, Delete and Backspace delete, Escape leaves every
    // special mode, Return ends cropping.
    void OnKeyDown(wxKeyEvent& event);
    // Moves (or resizes) every selected object by (dx, dy), never past the
    // page's top or left edge and onto the grid while snapping; then the
    // page is re-fitted, marked modified and takes one undo checkpoint.
    void MoveSelectedObjects(int dx, int dy, bool move);
    // Selects alone the object behind (forward) or in front of the first
    // selected one, wrapping; with nothing selected, the back-most.
    void SelectNextObject(bool forward);
    // A picture takes its natural size again.
    void OnRestoreOriginalSize(wxCommandEvent& event);
    void OnUpdateRestoreOriginalSize(wxUpdateUIEvent& event);
    // Numbering the selected form's fields by clicks.
    void OnSetTabOrder(wxCommandEvent& event);
    void OnUpdateSetTabOrder(wxUpdateUIEvent& event);
    // The stacking order of the selected form's members, in a dialog.
    void OnObjectArrangeObjects(wxCommandEvent& event);
    void OnUpdateObjectArrangeObjects(wxUpdateUIEvent& event);
    // Point editing of the selected polygon, on and off.
    void OnArrangeEditPoints(wxCommandEvent& event);
    void OnUpdateArrangeEditPoints(wxUpdateUIEvent& event);

    // Ruler guides dialog: edits the shown page's guides; OK replaces them
    // (horizontal first, then vertical) with one undo checkpoint.
    void OnFormatRulerGuides(wxCommandEvent& event);
    // Object dialogs of the single selected object while the select tool is
    // current: its properties (a locked object is refused with a warning)
    // or its HTML. The text edited in place is saved first.
    void OnProperties(wxCommandEvent& event);
    void OnObjectHtml(wxCommandEvent& event);
    // After an object's properties or HTML dialog: refills the inspector's
    // rows and redraws the page.
    void DialogClosed();
    // The shown page's HTML dialog, the page first selected in the site
    // manager.
    void OnPageHtml(wxCommandEvent& event);
    // Moves the site manager's selection to the shown page.
    void SelectShownPageInSiteManager();

    // --- Image tools: the Image menu, the image toolbar and its effects -----
    // (ids 12022 to 12108, forwarded by the main window)

    // The operation of the command's id on the one selected image: an
    // effect, crop mode, the stencil or watermark dialog, the image tool mode.
    void OnImageTools(wxCommandEvent& event);
    // Applies one effect type to the one selected image (an image map too),
    // with the effect dialog first for the types that have values; one undo
    // step. True when applied.
    bool ApplyImageEffect(int type);
    // The same, the object then taking its new picture's size in the same
    // step.
    bool RunImageEffect(int type, bool restoreSize);
    // Shows the effect dialog for the record's type on a copy of the
    // picture; true after OK, with the record holding the chosen values.
    bool AskImageEffectValues(CEffect& effect, CWebImage& image);
    void OnUpdateImageTools(wxUpdateUIEvent& event);
    // Crop: one image that is neither an image map nor turned.
    void OnUpdateImageCrop(wxUpdateUIEvent& event);
    // Crop mode on (the selected image shows its crop frame), or off with
    // the crop applied.
    void ToggleImageCrop();
    // The stencil in the effect dialog; the watermark in its own dialog.
    void EditImageStencil();
    void EditImageWatermark();
    // The one selected object when it is an image (an image map too).
    CWebImage* GetSelectedImage() const;

    // --- The text edited in place: formatting, links and styles -----------

    // Binds the text commands below to the canvas (the editor's context
    // menu reaches them here; the main window forwards its own).
    void BindTextCommands();
    // Grows the edited object to its text (never shrinks it) and lays the
    // editor over it again; not for an editor of fixed size.
    void TextObjectLayoutUpdate();
    void OnRichTextUpdate(wxCommandEvent& event);
    // Keeps the editor over the part of its object in view: when the editor
    // scrolled its text (to show the caret, or by the wheel) the canvas
    // follows, then the editor is placed again for the canvas's scroll
    // position. Not for an editor of fixed size.
    void KeepTextEditorInView();

    // Commands on the editor's selection; nothing while no editor is shown.
    void OnFormatFonts(wxCommandEvent& event);
    void OnFormatUnorderedList(wxCommandEvent& event);
    void OnFormatOrderedList(wxCommandEvent& event);
    void OnFormatBulletsAndNumbering(wxCommandEvent& event);
    void OnFormatIncreaseIndent(wxCommandEvent& event);
    void OnFormatDecreaseIndent(wxCommandEvent& event);
    // 12282 to 12291 set 2 to 20 tenths of a line; 12292 asks.
    void OnFormatLineSpacing(wxCommandEvent& event);
    void OnFormatBold(wxCommandEvent& event);
    void OnFormatItalic(wxCommandEvent& event);
    void OnFormatUnderline(wxCommandEvent& event);
    void OnFormatStrikethrough(wxCommandEvent& event);
    void OnFormatSuperscript(wxCommandEvent& event);
    void OnFormatSubscript(wxCommandEvent& event);
    void OnFormatLeft(wxCommandEvent& event);
    void OnFormatCenter(wxCommandEvent& event);
    void OnFormatRight(wxCommandEvent& event);
    void OnFormatJustify(wxCommandEvent& event);
    void OnFormatTextColor(wxCommandEvent& event);
    void OnFormatBackgroundColor(wxCommandEvent& event);
    void OnFormatClearListFormatting(wxCommandEvent& event);
    void OnFormatRemoveFormatting(wxCommandEvent& event);
    // Also without an editor: the link of the one selected picture or shape.
    void OnFormatRemoveLink(wxCommandEvent& event);

    // Enabled while the editor is shown; the styles ticked when the
    // selection has them.
    void OnUpdateFormatBold(wxUpdateUIEvent& event);
    void OnUpdateFormatItalic(wxUpdateUIEvent& event);
    void OnUpdateFormatUnderline(wxUpdateUIEvent& event);
    void OnUpdateFormatStrikethrough(wxUpdateUIEvent& event);
    void OnUpdateFormatSuperscript(wxUpdateUIEvent& event);
    void OnUpdateFormatSubscript(wxUpdateUIEvent& event);
    void OnUpdateFormatLeft(wxUpdateUIEvent& event);
    void OnUpdateFormatCenter(wxUpdateUIEvent& event);
    void OnUpdateFormatRight(wxUpdateUIEvent& event);
    void OnUpdateFormatJustify(wxUpdateUIEvent& event);
    void OnUpdateFormatColor(wxUpdateUIEvent& event);
    void OnUpdateFormatBackgroundColor(wxUpdateUIEvent& event);
    void OnUpdateRemoveFormatting(wxUpdateUIEvent& event);
    // The font, style and size choices, Font, Decrease Indent and the line
    // spacing items (disabled while one table is selected).
    void OnUpdateFormatFonts(wxUpdateUIEvent& event);
    void OnUpdateFormatRemoveLink(wxUpdateUIEvent& event);

    // The format toolbar's colour buttons: the colours at the editor's
    // selection (black and white without one), and applying a colour.
    wxColour GetTextColor();
    wxColour GetBackgroundColor();
    void SetTextColor(const wxColour& colour);
    void SetBackgroundColor(const wxColour& colour);

    // Link: on the selected text, or on the one selected object with a link.
    void OnInsertLink(wxCommandEvent& event);
    void OnUpdateInsertLink(wxUpdateUIEvent& event);
    // The style sheets of the site; always enabled.
    void OnFormatStyles(wxCommandEvent& event);
    void OnUpdateFormatStyles(wxUpdateUIEvent& event);

    // --- Hotspots of the selected image map ----------------------------------

    // Binds the hotspot commands below to the canvas.
    void BindHotSpotCommands();
    // The one selected object when it is an image map on the shown page.
    CWebImageMap* GetSelectedImageMap() const;
    // Add: the shape's dialog, preset in the middle of the picture; OK adds
    // the hotspot with one undo checkpoint.
    void AddHotSpotShape(int shape);
    void OnAddCircle(wxCommandEvent& event);
    void OnAddRectangle(wxCommandEvent& event);
    void OnAddPolygon(wxCommandEvent& event);
    // Edit and delete the selected hotspot; enabled while one image map with
    // a selected hotspot is selected.
    void OnEditHotspot(wxCommandEvent& event);
    void OnDeleteHotspot(wxCommandEvent& event);
    void OnUpdateEditHotspot(wxUpdateUIEvent& event);
    void OnUpdateDeleteHotspot(wxUpdateUIEvent& event);
    // --- The right-click menu ---------------------------------------------

    // Ends the special modes, makes the object under the pointer the
    // selection and shows the menu of its kind (the page menu over empty
    // page area).
    void OnContextMenu(wxContextMenuEvent& event);
    // The steps before the menu shows, for a position in screen coordinates
    // ((-1, -1): the window's centre, as from the keyboard): the modes and
    // the tool's action ended, the object under the point selected (unless
    // it is already) and clicked. Gives the object, or null, and the
    // menu's point in client coordinates.
    CZelvanObject* PrepareContextMenu(const wxPoint& screenPosition, wxPoint& clientPoint);
    // The menu for the object (null: the page menu); opens nothing.
    void FillContextMenu(wxMenu& menu, CZelvanObject* object);
    // The modifier keys (wxMOD_*) of the latest mouse event on the canvas.
    int GetMouseModifiers() const { return m_nMouseModifiers; }
    int m_nMouseModifiers;
    // --- Table commands ------------------------------------------------------

    // Binds the table commands below to the canvas (its context menu
    // reaches them here; the main window forwards its own).
    void BindTableCommands();
    // The selected table when exactly one object is selected and it is a
    // table; otherwise null.
    CWebTable* GetSelectedTable() const;
    // Insert asks the count and the side in a dialog; delete, width, height
    // and cell HTML end in-place editing first. The table marks the site
    // modified and takes one undo checkpoint for each change.
    void OnTableInsertRowsOrColumns(wxCommandEvent& event);
    void OnTableMergeCells(wxCommandEvent& event);
    void OnTableSplitCells(wxCommandEvent& event);
    void OnTableDeleteColumn(wxCommandEvent& event);
    void OnTableDeleteRow(wxCommandEvent& event);
    void OnTableColumnWidth(wxCommandEvent& event);
    void OnTableRowHeight(wxCommandEvent& event);
    // The object HTML command on the table.
    void OnTableHTML(wxCommandEvent& event);
    void OnTableCellHTML(wxCommandEvent& event);
    // Merge and split while the table allows them; the others while one
    // table is selected.
    void OnUpdateTableMergeCells(wxUpdateUIEvent& event);
    void OnUpdateTableSplitCells(wxUpdateUIEvent& event);
    void OnUpdateTableInsertRowsOrColumns(wxUpdateUIEvent& event);
    void OnUpdateTableDeleteColumn(wxUpdateUIEvent& event);
    void OnUpdateTableDeleteRow(wxUpdateUIEvent& event);
    void OnUpdateTableColumnWidth(wxUpdateUIEvent& event);
    void OnUpdateTableRowHeight(wxUpdateUIEvent& event);
    void OnUpdateTableHTML(wxUpdateUIEvent& event);
    void OnUpdateTableCellHTML(wxUpdateUIEvent& event);
    // Runs the command on the selected table, whose change is one undo step.
    void RunTableCommand(const std::function<void(CWebTable*)>& command);

    bool m_bPasteAtPointer;            // while a paste at the pointer runs
    // Where the latest right-click menu was asked for (client coordinates):
    // its Paste puts the objects there.
    bool m_bContextMenuPoint = false;
    wxPoint m_ptContextMenu;
    // Whether the clipboard holds objects, kept between update passes.
    std::unique_ptr<CClipboardFormatWatch> m_pPasteWatch;
    wxSize m_szDrop;                   // size of an object dropped from the Toolbox
    bool m_bSizeSyncScheduled;         // the inspector update is pending
    bool m_bCropMode;
    CZelvanView* m_pView;              // not owned
    int m_nNextTabIndex;               // next number of the tab-order mode
    bool m_bTabOrderMode;
    bool m_bEditPointsMode;
    CHtmlRichTextCtrl* m_pEditor;      // the in-place text editor (a child window), or null
    wxTimer m_propertySyncTimer;       // one shot after the page was re-fitted

private:
    void OnPropertySyncTimer(wxTimerEvent& event);
    void OnIdle(wxIdleEvent& event);
    // The editor last placed, how far its text was scrolled then (pixels),
    // and how far inside its object's rectangle its text area lies.
    CHtmlRichTextCtrl* m_pPlacedEditor = nullptr;
    int m_nPlacedEditorScroll = 0;
    wxPoint m_ptTextEditorInset;
    CZelvanDoc* GetDocument() const;
    // The page shown, or null.
    CZelvanPage* GetPage() const;
    // Runs the select tool's dialog for the one selected object (its
    // Properties or its HTML) as one undo step.
    void EditSelectedInDialog(void (CBaseTool::*edit)(CZelvanView*));
    // Runs an edit of the selected object that may open its dialog: what
    // the dialog changed becomes one undo step and shows in the inspector.
    // An edit that opened the in-place editor is left to it.
    void RunObjectEdit(const std::function<void()>& edit);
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
    void OnErase(wxEraseEvent& event);

    // The left button is down on the canvas, as its own mouse events tell.
    bool m_bLeftButtonDown;
    // Where the left button went down, and whether the pointer has left
    // that place since.
    wxPoint m_ptLeftDown;
    bool m_bDraggedSinceDown;
    // The damaged area is painted here first; grown as needed.
    wxBitmap m_paintBuffer;

    // Dialogs two commands share (ZelvanCanvasDialogs.cpp). The link dialog
    // for the text edited in place (with its link styles) or for an object's
    // link; the hotspot dialog of the selected image map. True after OK, the
    // values then holding the dialog's.
    bool AskLink(bool text, wxString& link, wxString& target, wxString& styleName);
    bool AskHotSpot(CHotSpot& spot, bool adding, bool preset);
};
