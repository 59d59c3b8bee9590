#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/scrolwin.h>

#include "imagingdialogs/wxThumbnailEvent.h"
#include "imagingdialogs/wxThumbnailItem.h"

#include <vector>

// Style bits of the control.
constexpr long wxTH_MULTIPLE_SELECT = 0x10;  // Shift and command-key clicks
constexpr long wxTH_TEXT_LABEL = 0x20;       // the file name under the picture
constexpr long wxTH_IMAGE_LABEL = 0x40;      // no effect
constexpr long wxTH_EXTENSION_LABEL = 0x80;  // the extension in the top-left corner

// State bits handed to an item's drawing.
constexpr int wxTHUMBNAIL_SELECTED = 1;
constexpr int wxTHUMBNAIL_FOCUSSED = 4;  // the control has the keyboard focus
constexpr int wxTHUMBNAIL_IS_FOCUS = 8;  // ... and the item is the focus item

// Modifier flags of events and of DoSelection.
constexpr int wxTHUMBNAIL_SHIFT_DOWN = 1;
constexpr int wxTHUMBNAIL_CTRL_DOWN = 2;
constexpr int wxTHUMBNAIL_ALT_DOWN = 4;

// A vertically scrolling grid of equal cells, one per item, as many per row
// as the width allows, with selection by mouse and keyboard. Items draw
// their pictures; the control lays them out, draws their labels and reports
// selections and clicks.
class wxThumbnailCtrl : public wxScrolledWindow
{
public:
    wxThumbnailCtrl();
    wxThumbnailCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTH_TEXT_LABEL | wxVSCROLL);
    ~wxThumbnailCtrl() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // --- Items (the control owns them) -------------------------------------
    virtual int Append(wxThumbnailItem* item);
    virtual int Insert(wxThumbnailItem* item, int pos);
    virtual void Clear();
    virtual void Delete(int index);
    virtual int GetCount() const;
    wxThumbnailItem* GetItem(int index) const;

    // --- Selection and focus -------------------------------------------------
    // The earliest selected item still selected, or -1.
    int GetSelection() const;
    const std::vector<int>& GetSelections() const { return m_selected; }
    bool IsSelected(int index) const;
    void Select(int index, bool select = true);
    void SelectAll();
    void SetFocusItem(int index);
    int GetFocusItem() const { return m_focusIndex; }
    // The user's selection step: selects by the modifier flags and reports
    // every item whose selection changed.
    void DoSelection(int index, int flags);
    virtual bool Navigate(int keyCode, int flags);
    void ScrollIntoView(int index, int keyCode);
    void EnsureVisible(int index);

    // --- Layout --------------------------------------------------------------
    // The item at pt (window coordinates); false in a gap or past the end.
    bool HitTest(const wxPoint& pt, int& index);
    bool GetItemRect(int index, wxRect& rect, bool transform = true);
    bool GetItemRectImage(int index, wxRect& rect, bool transform = true);
    bool GetRowCol(int index, const wxSize& clientSize, int& row, int& col);
    void SetThumbnailImageSize(const wxSize& size);
    const wxSize& GetThumbnailImageSize() const { return m_imageSize; }
    const wxSize& GetCellSize() const { return m_cellSize; }
    int GetThumbnailMargin() const { return m_margin; }
    int GetThumbnailGap() const { return m_gap; }
    void CalculateOverallThumbnailSize();
    void SetupScrollbars();

    // --- Painting ------------------------------------------------------------
    void Freeze();
    void Thaw();
    bool IsFrozen() const { return m_freezeCount > 0; }
    virtual bool DrawItem(int index, wxDC& dc, const wxRect& imageRect, int state);
    virtual bool DrawItemBackground(int index, wxDC& dc, const wxRect& rect, const wxRect& imageRect, int state);
    bool RecreateBuffer(const wxSize& size = wxDefaultSize);
    void PaintBackground(wxDC& dc);
    // Draws the visible items into dc as a paint would.
    void PaintItems(wxDC& dc, const wxRect& update);

    wxThumbnailItemArray m_items;
    std::vector<int> m_selected;
    wxSize m_cellSize;
    wxSize m_imageSize;
    int m_gap;
    int m_margin;
    int m_labelHeight;
    int m_freezeCount;
    int m_anchorItem;
    int m_lastItem;
    int m_focusIndex;
    wxColour m_extensionColour;
    wxBitmap m_buffer;

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftClick(wxMouseEvent& event);
    void OnRightClick(wxMouseEvent& event);
    void OnMiddleClick(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnUpdateSelectAll(wxUpdateUIEvent& event);

    void SendThumbnailEvent(wxEventType type, int index, int flags);
    void RefreshItem(int index);
    // Items per row for the client width, at least 1.
    int ItemsPerRow(int width) const;
    // The even spread of spare width over a row's gaps.
    void RowSpread(int width, int& perRow, int& extra) const;
    static int ModifierFlags(const wxKeyboardState& state);

    wxDECLARE_DYNAMIC_CLASS(wxThumbnailCtrl);
    wxDECLARE_EVENT_TABLE();
};
