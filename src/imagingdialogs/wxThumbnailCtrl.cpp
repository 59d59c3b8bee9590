/*
 * Arranges thumbnail items as equal cells in a vertically scrolling grid and handles their
 * selection, keyboard movement and painting. Input handlers find an index through HitTest or
 * Navigate, and DoSelection updates m_selected and sends the events. CalculateOverallThumbnailSize
 * sets the cell size, from which GetItemRect derives the positions used for hit testing, scrolling
 * and painting. m_selected and the anchor, last and focus marks hold plain indices into m_items,
 * so code that changes the items must also update them. While the control is frozen, scrollbars
 * and redrawing wait for the last Thaw.
 */
#include "imagingdialogs/wxThumbnailCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(wxThumbnailCtrl, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(wxThumbnailCtrl, wxScrolledWindow)
    EVT_PAINT(wxThumbnailCtrl::OnPaint)
    EVT_ERASE_BACKGROUND(wxThumbnailCtrl::OnEraseBackground)
    EVT_LEFT_DOWN(wxThumbnailCtrl::OnLeftClick)
    EVT_RIGHT_DOWN(wxThumbnailCtrl::OnRightClick)
    EVT_MIDDLE_DOWN(wxThumbnailCtrl::OnMiddleClick)
    EVT_LEFT_DCLICK(wxThumbnailCtrl::OnLeftDClick)
    EVT_CHAR(wxThumbnailCtrl::OnChar)
    EVT_SIZE(wxThumbnailCtrl::OnSize)
    EVT_SET_FOCUS(wxThumbnailCtrl::OnSetFocus)
    EVT_KILL_FOCUS(wxThumbnailCtrl::OnKillFocus)
    EVT_MENU(wxID_SELECTALL, wxThumbnailCtrl::OnSelectAll)
    EVT_UPDATE_UI(wxID_SELECTALL, wxThumbnailCtrl::OnUpdateSelectAll)
wxEND_EVENT_TABLE()

namespace
{
// Vertical scroll positions are multiples of this many pixels.
constexpr int ThumbnailPixelsPerUnit = 10;
} // namespace

wxThumbnailCtrl::wxThumbnailCtrl()
{
    Init();
}

wxThumbnailCtrl::wxThumbnailCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    // Must come before Create, which computes the cell size from the margin and image size set
    // here.
    Init();
    Create(parent, id, pos, size, style);
}

wxThumbnailCtrl::~wxThumbnailCtrl() = default;

void wxThumbnailCtrl::Init()
{
    m_imageSize = wxSize(150, 150);
    m_gap = 5;
    m_margin = 10;
    m_labelHeight = 0;
    m_freezeCount = 0;
    // In all three marks -1 stands for no item.
    m_anchorItem = -1;
    m_lastItem = -1;
    m_focusIndex = -1;
    m_extensionColour = wxColour(0, 0, 200);
}

bool wxThumbnailCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The column count and spacing follow the width, so a resize can move every cell and needs a
    // full repaint.
    if (!wxScrolledWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE))
        return false;
    if (!GetFont().IsOk())
        SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    // Measures text with a DC on this window, so the window and its font must exist first.
    CalculateOverallThumbnailSize();
    SetBackgroundColour(wxColour(26, 26, 26));
    // The buffered paint DC covers the whole background itself, so the system must not erase it
    // first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetInitialSize(size);
    RecreateBuffer(size);
    return true;
}

wxSize wxThumbnailCtrl::DoGetBestSize() const
{
    return wxWindow::DoGetBestSize();
}

// --- Items --------------------------------------------------------------------

int wxThumbnailCtrl::Append(wxThumbnailItem* item)
{
    m_items.Add(item);
    // The new item lands last, so the indices in m_selected stay valid; only the marks are reset.
    m_anchorItem = m_lastItem = m_focusIndex = -1;
    item->Load(this, false);
    if (!IsFrozen())
    {
        SetupScrollbars();
        Refresh();
    }
    return GetCount() - 1;
}

int wxThumbnailCtrl::Insert(wxThumbnailItem* item, int pos)
{
    // With 5 items, -3 becomes 0 and 99 becomes 5, which appends.
    pos = std::clamp(pos, 0, GetCount());
    m_items.Insert(item, static_cast<size_t>(pos));
    m_anchorItem = m_lastItem = m_focusIndex = -1;
    // Inserting at 2 turns a selection of 1, 2, 4 into 1, 3, 5, so the same items stay selected.
    for (int& selected : m_selected)
    {
        if (selected >= pos)
            ++selected;
    }
    item->Load(this, false);
    if (!IsFrozen())
    {
        SetupScrollbars();
        Refresh();
    }
    return pos;
}

void wxThumbnailCtrl::Clear()
{
    // The selection is dropped without deselection events.
    m_anchorItem = m_lastItem = m_focusIndex = -1;
    m_items.Clear();
    m_selected.clear();
    if (!IsFrozen())
    {
        SetupScrollbars();
        Refresh();
    }
}

void wxThumbnailCtrl::Delete(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    for (int* mark : {&m_anchorItem, &m_lastItem, &m_focusIndex})
    {
        if (*mark == index)
            *mark = -1;
    }
    // Must precede the shift below: after it, the item that followed the deleted one carries the
    // same index and would be removed instead.
    m_selected.erase(std::remove(m_selected.begin(), m_selected.end(), index), m_selected.end());
    m_items.RemoveAt(static_cast<size_t>(index));
    // Deleting 2 from a selection of 1, 2, 4 leaves 1, 3.
    for (int& selected : m_selected)
    {
        if (selected > index)
            --selected;
    }
    if (!IsFrozen())
    {
        SetupScrollbars();
        Refresh();
    }
}

int wxThumbnailCtrl::GetCount() const
{
    return static_cast<int>(m_items.GetCount());
}

wxThumbnailItem* wxThumbnailCtrl::GetItem(int index) const
{
    return index >= 0 && index < GetCount() ? m_items.Item(static_cast<size_t>(index)) : nullptr;
}

// --- Selection ----------------------------------------------------------------

int wxThumbnailCtrl::GetSelection() const
{
    // The item selected earliest, not the lowest index: a range made from 5 back to 2 gives 5.
    return m_selected.empty() ? -1 : m_selected.front();
}

bool wxThumbnailCtrl::IsSelected(int index) const
{
    return std::find(m_selected.begin(), m_selected.end(), index) != m_selected.end();
}

// Changes one item, leaves the rest of the selection alone and sends no event. Deselecting moves
// the anchor, last and focus marks to the item too. The index is not range-checked here.
void wxThumbnailCtrl::Select(int index, bool select)
{
    const int oldFocus = m_focusIndex;
    if (select)
    {
        // Keeps each index in m_selected once.
        if (!IsSelected(index))
            m_selected.push_back(index);
    }
    else
    {
        m_selected.erase(std::remove(m_selected.begin(), m_selected.end(), index), m_selected.end());
    }
    m_anchorItem = m_lastItem = m_focusIndex = index;
    if (!IsFrozen())
    {
        // The focus mark has moved, so both its new and its old item need redrawing.
        RefreshItem(index);
        if (oldFocus != -1 && oldFocus != index)
            RefreshItem(oldFocus);
    }
}

void wxThumbnailCtrl::SelectAll()
{
    // Frozen so that the loop causes one refresh at Thaw instead of redrawing per item.
    Freeze();
    for (int i = 0; i < GetCount(); ++i)
        Select(i, true);
    // Gives -1, no focus, when there are no items.
    m_focusIndex = GetCount() - 1;
    Thaw();
}

// Moves the focus mark without touching the selection or the anchor; -1 removes the mark.
void wxThumbnailCtrl::SetFocusItem(int index)
{
    if (index >= GetCount())
        return;
    const int oldFocus = m_focusIndex;
    m_focusIndex = index;
    if (!IsFrozen())
    {
        if (oldFocus != -1)
            RefreshItem(oldFocus);
        if (index != -1)
            RefreshItem(index);
    }
}

// Applies a click or key press: Ctrl toggles the item, Shift selects the run from the anchor, and
// otherwise the item becomes the whole selection. Ctrl wins when both are held, and a control
// without wxTH_MULTIPLE_SELECT takes the last branch whatever the keys.
void wxThumbnailCtrl::DoSelection(int index, int flags)
{
    std::vector<int> changed;
    const auto note = [&changed](int item) {
        if (std::find(changed.begin(), changed.end(), item) == changed.end())
            changed.push_back(item);
    };
    const bool multiple = HasFlag(wxTH_MULTIPLE_SELECT);
    if (multiple && (flags & wxTHUMBNAIL_CTRL_DOWN))
    {
        Select(index, !IsSelected(index));
        note(index);
    }
    else if (multiple && (flags & wxTHUMBNAIL_SHIFT_DOWN))
    {
        // Copied because Select below overwrites m_anchorItem.
        const int anchor = m_anchorItem;
        const std::vector<int> old = m_selected;
        m_selected.clear();
        const bool range = anchor >= 0 && anchor < GetCount() && anchor != index;
        if (range)
        {
            const int step = index > anchor ? 1 : -1;
            // Stops before index, which Select adds last so that it gets the focus. Anchor 5 and
            // index 2 give the order 5, 4, 3, 2.
            for (int i = anchor; i != index; i += step)
            {
                m_selected.push_back(i);
                note(i);
                RefreshItem(i);
            }
        }
        for (int item : old)
        {
            if (!IsSelected(item) && item != index)
                RefreshItem(item);
        }
        Select(index, true);
        note(index);
        // Restored so that the next Shift click extends from the same starting item.
        if (range)
            m_anchorItem = anchor;
    }
    else
    {
        // With 1 and 3 selected, a plain click on 3 notes 1 and 3 once each, so 1 is reported
        // deselected and 3 selected.
        for (int item : m_selected)
        {
            RefreshItem(item);
            note(item);
        }
        m_selected.clear();
        Select(index, true);
        note(index);
    }
    // Sent after all changes, so handlers see the finished selection; the event type follows each
    // item's final state.
    for (int item : changed)
        SendThumbnailEvent(IsSelected(item) ? wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED
                                            : wxEVT_COMMAND_THUMBNAIL_ITEM_DESELECTED,
                           item, 0);
}

// Returns false only when there are no items; a key that cannot move the focus still returns true.
bool wxThumbnailCtrl::Navigate(int keyCode, int flags)
{
    const int count = GetCount();
    if (count == 0)
        return false;
    const wxSize client = GetClientSize();
    // A 600 by 500 client area with cells of 170 by 205 and a gap of 5 holds 3 columns and 2 full
    // rows, a page of 6.
    const int perRow = ItemsPerRow(client.x);
    const int perColumn = std::max(1, client.y / (m_gap + m_cellSize.y));
    const int page = perRow * perColumn;

    const int current = m_focusIndex != -1 ? m_focusIndex : m_lastItem;
    // With no usable current item, the first key press selects item 0 whichever key it was.
    if (current < 0 || current >= count)
    {
        m_lastItem = 0;
        DoSelection(0, flags);
        ScrollIntoView(0, keyCode);
        return true;
    }
    // -1 means stay put. With 8 items in 3 columns, Down from 6 would reach 9 and does nothing,
    // while Page Down from 4 would reach 10 and stops at 7.
    int target = -1;
    switch (keyCode)
    {
    case WXK_END:
        target = count - 1;
        break;
    case WXK_HOME:
        target = 0;
        break;
    case WXK_LEFT:
        target = current > 0 ? current - 1 : -1;
        break;
    case WXK_UP:
        target = current - perRow >= 0 ? current - perRow : -1;
        break;
    case WXK_RIGHT:
        target = current + 1 < count ? current + 1 : -1;
        break;
    case WXK_DOWN:
        target = current + perRow < count ? current + perRow : -1;
        break;
    case WXK_PAGEUP:
        target = std::max(0, current - page);
        break;
    case WXK_PAGEDOWN:
        target = std::min(count - 1, current + page);
        break;
    default:
        break;
    }
    if (target != -1)
    {
        DoSelection(target, flags);
        ScrollIntoView(target, keyCode);
    }
    return true;
}

void wxThumbnailCtrl::ScrollIntoView(int index, int keyCode)
{
    wxRect rect;
    if (!GetItemRect(index, rect, false))
        return;
    int ppuX = 0, ppuY = 0;
    GetScrollPixelsPerUnit(&ppuX, &ppuY);
    // The unit is zero when scrolling is off, as for an empty control, and is a divisor below.
    if (ppuY <= 0)
        return;
    int startX = 0, startY = 0;
    GetViewStart(&startX, &startY);
    const int clientHeight = GetClientSize().y;
    const int top = startY * ppuY;
    const int bottom = top + clientHeight;

    // The order matters for a cell taller than the window: moving down aligns its bottom edge,
    // moving up its top. Key code 0, from EnsureVisible, counts as down.
    const bool downwards = keyCode == WXK_END || keyCode == WXK_RIGHT || keyCode == WXK_DOWN ||
                           keyCode == WXK_PAGEDOWN || keyCode == 0;
    int start = -1;
    const auto below = [&]() {
        // In a 500-pixel window at the top, a cell at 425 with height 205 gives (425 + 205 + 5 -
        // 500) / 10 = 13, a view from 130 to 630.
        if (rect.GetBottom() + 1 > bottom)
            start = (rect.y + rect.height + m_gap - clientHeight) / ppuY;
        return start != -1;
    };
    const auto above = [&]() {
        // Rounding down keeps the top edge in view: a cell at 215 scrolls to unit 21, pixel 210.
        if (rect.y < top)
            start = rect.y / ppuY;
        return start != -1;
    };
    if (downwards ? (below() || above()) : (above() || below()))
    {
        // The virtual size comes in pixels and is turned back into scroll units, so only the
        // position changes.
        int unitsX = 0, unitsY = 0;
        GetVirtualSize(&unitsX, &unitsY);
        SetScrollbars(ppuX, ppuY, 0, unitsY / ppuY, 0, std::max(0, start));
    }
}

void wxThumbnailCtrl::EnsureVisible(int index)
{
    ScrollIntoView(index, 0);
}

// --- Layout -------------------------------------------------------------------

void wxThumbnailCtrl::CalculateOverallThumbnailSize()
{
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    m_labelHeight = dc.GetTextExtent("X").y;
    // With a margin of 10, an image of 150 by 150 and a label height of 15, a cell is 170 by 205,
    // or 220 high with the second label line.
    m_cellSize.x = 2 * m_margin + m_imageSize.x;
    m_cellSize.y = 4 * m_margin + m_imageSize.y + (HasFlag(wxTH_EXTENSION_LABEL) ? 2 : 1) * m_labelHeight;
}

void wxThumbnailCtrl::SetThumbnailImageSize(const wxSize& size)
{
    m_imageSize = size;
    CalculateOverallThumbnailSize();
    if (!IsFrozen())
    {
        SetupScrollbars();
        Refresh();
    }
}

int wxThumbnailCtrl::ItemsPerRow(int width) const
{
    // At least 1, even in a window narrower than a cell, since callers divide by it.
    return std::max(1, width / (m_gap + m_cellSize.x));
}

void wxThumbnailCtrl::RowSpread(int width, int& perRow, int& extra) const
{
    // Limited by the item count, so a few items spread over the full width. At width 600, 8 items
    // give 3 columns and (600 - 525) / 4 = 18 extra pixels per space; 2 items give 83.
    perRow = std::max(1, std::min(width / (m_gap + m_cellSize.x), GetCount()));
    extra = (width - perRow * (m_cellSize.x + m_gap)) / (perRow + 1);
}

bool wxThumbnailCtrl::GetRowCol(int index, const wxSize& clientSize, int& row, int& col)
{
    if (index < 0 || index >= GetCount())
        return false;
    const int perRow = ItemsPerRow(clientSize.x);
    row = index / perRow;
    col = index % perRow;
    return true;
}

// Gives the cell in unscrolled coordinates, or in client coordinates when transform is true. It
// returns false and leaves rect alone for an index out of range.
bool wxThumbnailCtrl::GetItemRect(int index, wxRect& rect, bool transform)
{
    if (index < 0 || index >= GetCount())
        return false;
    const wxSize client = GetClientSize();
    int row = 0, col = 0;
    // This uses the column count before the item limit. The two counts agree on positions because
    // fewer items than columns all lie in row 0.
    GetRowCol(index, client, row, col);
    int perRow = 1, extra = 0;
    RowSpread(client.x, perRow, extra);
    // Item 4 of 8 in a 600-pixel width is in row 1, column 1: x = 23 + 193 = 216, y = 5 + 210 =
    // 215.
    rect = wxRect(m_gap + extra + (m_cellSize.x + m_gap + extra) * col, m_gap + (m_gap + m_cellSize.y) * row,
                  m_cellSize.x, m_cellSize.y);
    if (transform)
    {
        int ppuX = 0, ppuY = 0, startX = 0, startY = 0;
        GetScrollPixelsPerUnit(&ppuX, &ppuY);
        GetViewStart(&startX, &startY);
        rect.x -= ppuX * startX;
        rect.y -= ppuY * startY;
    }
    return true;
}

bool wxThumbnailCtrl::GetItemRectImage(int index, wxRect& rect, bool transform)
{
    wxRect cell;
    if (!GetItemRect(index, cell, transform))
        return false;
    // Centred in the cell, then raised by half a label line when there is one line, so a 205-pixel
    // cell places the image at 27 - 7 = 20.
    rect = wxRect(cell.x + (cell.width - m_imageSize.x) / 2, cell.y + (cell.height - m_imageSize.y) / 2,
                  m_imageSize.x, m_imageSize.y);
    if (!HasFlag(wxTH_EXTENSION_LABEL))
        rect.y -= m_labelHeight / 2;
    return true;
}

// Sets index only on a hit.
bool wxThumbnailCtrl::HitTest(const wxPoint& pt, int& index)
{
    const wxSize client = GetClientSize();
    int perRow = 1, extra = 0;
    RowSpread(client.x, perRow, extra);
    int ppuX = 0, ppuY = 0, startX = 0, startY = 0;
    GetScrollPixelsPerUnit(&ppuX, &ppuY);
    GetViewStart(&startX, &startY);
    // Integer division rounds towards zero, so small negative positions would otherwise count as
    // row or column 0.
    if (pt.x < 0 || pt.y + ppuY * startY < 0)
        return false;
    const int row = (ppuY * startY + pt.y) / (m_gap + m_cellSize.y);
    const int col = pt.x / (m_cellSize.x + m_gap + extra);
    if (col >= perRow)
        return false;
    const int candidate = row * perRow + col;
    wxRect rect;
    // The division only finds a candidate; the rectangle rules out the gaps. At x = 210 with a
    // pitch of 193 it picks column 1, whose cell begins at 216, so nothing is hit.
    if (candidate < GetCount() && GetItemRect(candidate, rect, true) && rect.Contains(pt))
    {
        index = candidate;
        return true;
    }
    return false;
}

void wxThumbnailCtrl::SetupScrollbars()
{
    if (IsFrozen())
        return;
    if (GetCount() == 0)
    {
        // Zero units switch scrolling off.
        SetScrollbars(0, 0, 0, 0, 0, 0);
        return;
    }
    const wxSize client = GetClientSize();
    int row = 0, col = 0;
    GetRowCol(GetCount() - 1, client, row, col);
    // 8 items in 3 columns make 3 rows: 3 * 210 + 5 = 635 pixels, or 63 units. A 500-pixel window
    // can then start at unit 13 at most, so an old position of 20 is pulled back to 13.
    const int total = (row + 1) * (m_gap + m_cellSize.y) + m_gap;
    const int largest = std::max(0, (total - client.y) / ThumbnailPixelsPerUnit);
    int startX = 0, startY = 0;
    GetViewStart(&startX, &startY);
    SetScrollbars(0, ThumbnailPixelsPerUnit, 0, total / ThumbnailPixelsPerUnit, 0, std::min(startY, largest));
}

// --- Painting -----------------------------------------------------------------

void wxThumbnailCtrl::Freeze()
{
    // Calls nest: each Freeze needs its own Thaw before layout and drawing resume.
    ++m_freezeCount;
}

void wxThumbnailCtrl::Thaw()
{
    // A surplus Thaw is ignored, which keeps the count from going negative.
    if (m_freezeCount == 0)
        return;
    if (--m_freezeCount == 0)
    {
        // Catches up on the scrollbar and refresh work skipped while frozen.
        SetupScrollbars();
        Refresh();
    }
}

bool wxThumbnailCtrl::DrawItem(int index, wxDC& dc, const wxRect& imageRect, int state)
{
    wxThumbnailItem* item = GetItem(index);
    return item && item->Draw(dc, this, imageRect, state);
}

bool wxThumbnailCtrl::DrawItemBackground(int index, wxDC& dc, const wxRect& rect, const wxRect& imageRect,
                                         int state)
{
    wxThumbnailItem* item = GetItem(index);
    return item && item->DrawBackground(dc, this, rect, imageRect, state, index);
}

bool wxThumbnailCtrl::RecreateBuffer(const wxSize& size)
{
    const wxSize wanted = size == wxDefaultSize ? GetClientSize() : size;
    if (wanted.x <= 0 || wanted.y <= 0)
        return false;
    // The buffer only grows, so shrinking the window reuses the larger bitmap.
    if (!m_buffer.IsOk() || m_buffer.GetWidth() < wanted.x || m_buffer.GetHeight() < wanted.y)
        m_buffer = wxBitmap(wanted.x, wanted.y);
    return m_buffer.IsOk();
}

void wxThumbnailCtrl::PaintBackground(wxDC& dc)
{
    const wxColour colour =
        GetBackgroundColour().IsOk() ? GetBackgroundColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxSize client = GetClientSize();
    // The DC is shifted by the scroll position, so the corner is converted to match. At 130 pixels
    // down the rectangle starts at y = 128, two pixels beyond the view on each side.
    const wxPoint start = CalcUnscrolledPosition(wxPoint(-2, -2));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(start.x, start.y, client.x + 4, client.y + 4);
}

void wxThumbnailCtrl::PaintItems(wxDC& dc, const wxRect& update)
{
    PaintBackground(dc);
    const bool focused = FindFocus() == this;
    for (int i = 0; i < GetCount(); ++i)
    {
        wxRect cell;
        // The update area is in client coordinates, so the test uses the scrolled cell; drawing
        // below uses unscrolled ones because the DC applies the shift.
        if (!GetItemRect(i, cell, true) || !cell.Intersects(update))
            continue;
        int state = IsSelected(i) ? wxTHUMBNAIL_SELECTED : 0;
        // Every drawn item learns that the control has the keyboard focus, but only one gets the
        // focus mark.
        if (focused)
            state |= wxTHUMBNAIL_FOCUSSED | (i == m_focusIndex ? wxTHUMBNAIL_IS_FOCUS : 0);
        wxRect scrolledCell, image;
        GetItemRect(i, scrolledCell, false);
        GetItemRectImage(i, image, false);
        DrawItemBackground(i, dc, scrolledCell, image, state);
        DrawItem(i, dc, image, state);
    }
}

void wxThumbnailCtrl::OnPaint(wxPaintEvent&)
{
    // The buffer must cover the client area before the DC draws into it.
    RecreateBuffer();
    wxBufferedPaintDC dc(this, m_buffer);
    PrepareDC(dc);
    // Tested after the DC exists, since a paint handler must create one; its destructor then
    // copies the buffer as it stands.
    if (IsFrozen())
        return;
    const wxRect update = GetUpdateRegion().GetBox();
    PaintItems(dc, update);
}

// Left empty and not skipped so that no default erasing happens before PaintBackground, which
// would flicker.
void wxThumbnailCtrl::OnEraseBackground(wxEraseEvent&)
{
}

void wxThumbnailCtrl::RefreshItem(int index)
{
    wxRect rect;
    // Indices out of range are ignored, so callers need not check them first.
    if (!IsFrozen() && GetItemRect(index, rect, true))
        RefreshRect(rect);
}

// --- Input --------------------------------------------------------------------

int wxThumbnailCtrl::ModifierFlags(const wxKeyboardState& state)
{
    int flags = 0;
    if (state.ShiftDown())
        flags |= wxTHUMBNAIL_SHIFT_DOWN;
    // The Command key on macOS, Ctrl elsewhere.
    if (state.CmdDown())
        flags |= wxTHUMBNAIL_CTRL_DOWN;
    if (state.AltDown())
        flags |= wxTHUMBNAIL_ALT_DOWN;
    return flags;
}

void wxThumbnailCtrl::SendThumbnailEvent(wxEventType type, int index, int flags)
{
    wxThumbnailEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetIndex(index);
    event.SetFlags(flags);
    GetEventHandler()->ProcessEvent(event);
}

void wxThumbnailCtrl::OnLeftClick(wxMouseEvent& event)
{
    SetFocus();
    int index = -1;
    if (!HitTest(event.GetPosition(), index))
        return;
    const int flags = ModifierFlags(event);
    // The index is found before this, because scrolling changes what lies under the pointer.
    EnsureVisible(index);
    DoSelection(index, flags);
    // Follows the selection events, so a handler sees the selection the click produced.
    SendThumbnailEvent(wxEVT_COMMAND_THUMBNAIL_LEFT_CLICK, index, flags);
}

void wxThumbnailCtrl::OnRightClick(wxMouseEvent& event)
{
    SetFocus();
    int index = -1;
    if (!HitTest(event.GetPosition(), index))
        return;
    // Only the focus mark moves; a right click leaves the selection as it was.
    if (m_focusIndex != index)
        SetFocusItem(index);
    SendThumbnailEvent(wxEVT_COMMAND_THUMBNAIL_RIGHT_CLICK, index, ModifierFlags(event));
}

void wxThumbnailCtrl::OnMiddleClick(wxMouseEvent& event)
{
    int index = -1;
    if (HitTest(event.GetPosition(), index))
        SendThumbnailEvent(wxEVT_COMMAND_THUMBNAIL_MIDDLE_CLICK, index, ModifierFlags(event));
}

// The first press of the pair has already gone through OnLeftClick, so the selection needs no
// change here.
void wxThumbnailCtrl::OnLeftDClick(wxMouseEvent& event)
{
    int index = -1;
    if (HitTest(event.GetPosition(), index))
        SendThumbnailEvent(wxEVT_COMMAND_THUMBNAIL_LEFT_DCLICK, index, ModifierFlags(event));
}

void wxThumbnailCtrl::OnChar(wxKeyEvent& event)
{
    const int flags = ModifierFlags(event);
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // Carries index -1, so a handler has to ask the control for its selection.
        SendThumbnailEvent(wxEVT_COMMAND_THUMBNAIL_RETURN, -1, flags);
        break;
    case WXK_END:
    case WXK_HOME:
    case WXK_LEFT:
    case WXK_UP:
    case WXK_RIGHT:
    case WXK_DOWN:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
        Navigate(event.GetKeyCode(), flags);
        break;
    default:
        // Other keys are passed on to default handling.
        event.Skip();
        break;
    }
}

void wxThumbnailCtrl::OnSize(wxSizeEvent& event)
{
    // Comes before the buffer, since a scrollbar that appears or vanishes changes the client size.
    SetupScrollbars();
    RecreateBuffer();
    event.Skip();
}

void wxThumbnailCtrl::OnSetFocus(wxFocusEvent& event)
{
    // The focus state is part of how each item is drawn, so all visible cells need repainting.
    if (GetCount() > 0)
        Refresh();
    event.Skip();
}

void wxThumbnailCtrl::OnKillFocus(wxFocusEvent& event)
{
    if (GetCount() > 0)
        Refresh();
    event.Skip();
}

void wxThumbnailCtrl::OnSelectAll(wxCommandEvent&)
{
    SelectAll();
}

void wxThumbnailCtrl::OnUpdateSelectAll(wxUpdateUIEvent& event)
{
    event.Enable(GetCount() > 0);
}
