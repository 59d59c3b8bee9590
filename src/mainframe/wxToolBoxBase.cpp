/*
 * Handles mouse input and painting for a list of header and item rows, while the derived class
 * supplies what each row is through GetRowKind, GetRowToolId, DrawRow and ToggleRowGroup. A press
 * on an item selects it, reports it as a list box event and records its tool; moving on with the
 * button down drags that tool's id as text. A header toggles only on release. m_nPressedRow links
 * press, motion and release, with -1 meaning that no row is held.
 */
#include "mainframe/wxToolBoxBase.h"

#include <wx/dataobj.h>
#include <wx/dc.h>
#include <wx/dnd.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "dialogs/CommandIds.h"

wxIMPLEMENT_ABSTRACT_CLASS(wxToolBoxBase, wxVListBox);

wxBEGIN_EVENT_TABLE(wxToolBoxBase, wxVListBox)
    EVT_SIZE(wxToolBoxBase::OnSize)
    EVT_MOTION(wxToolBoxBase::OnMouseMove)
    EVT_LEFT_DOWN(wxToolBoxBase::OnLeftDown)
    EVT_LEFT_UP(wxToolBoxBase::OnLeftUp)
    EVT_KEY_DOWN(wxToolBoxBase::OnKeyDown)
wxEND_EVENT_TABLE()

namespace
{
constexpr int HeaderRowHeight = 20;
constexpr int ItemRowHeight = 24;
constexpr int ExpanderSize = 11;

// Tools drawn point by point on the canvas: they cannot be dropped.
bool IsPointByPointTool(int tool)
{
    // Depends on these tool ids forming one unbroken range, both ends included.
    return tool >= ID_TOOL_POLYGON && tool <= ID_TOOL_LINE;
}
} // namespace

wxToolBoxBase::wxToolBoxBase()
    : m_nPressedRow(-1)
    , m_nSelectedTool(0)
{
}

bool wxToolBoxBase::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
{
    const bool created = wxVListBox::Create(parent, id, pos, size, style, name);
    m_nPressedRow = -1;
    m_clrBackground = wxColour(219, 223, 230);
    // The same colour as the background, so that wxVListBox's own selection fill does not show;
    // DrawItem paints the visible highlight.
    SetSelectionBackground(m_clrBackground);
    SetBackgroundColour(m_clrBackground);
    m_fontItem = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Smaller();
    m_fontGroup = m_fontItem.Bold();
    return created;
}

bool wxToolBoxBase::Expand(const wxString&, bool)
{
    // There are no groups at this level, so nothing can be expanded; wxToolBox overrides this.
    return false;
}

wxCoord wxToolBoxBase::OnMeasureItem(size_t row) const
{
    return GetRowKind(row) == RowHeader ? HeaderRowHeight : ItemRowHeight;
}

void wxToolBoxBase::OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const
{
    DrawRow(dc, rect, row);
}

void wxToolBoxBase::DrawGroup(wxDC& dc, const wxRect& rect, const wxString& text, bool expanded) const
{
    if (rect.height < 1 || rect.width < 1)
        return;
    // Centres the button vertically: in a 20 pixel row it starts (20 - 11) / 2 = 4 pixels down.
    const wxRect button(rect.x + 4, rect.y + (rect.height - ExpanderSize) / 2, ExpanderSize, ExpanderSize);
    wxRendererNative::Get().DrawTreeItemButton(const_cast<wxToolBoxBase*>(this), dc, button,
                                               expanded ? static_cast<int>(wxCONTROL_EXPANDED) : 0);
    dc.SetFont(m_fontGroup);
    // White text one pixel right and down, then the dark text over it, gives an engraved look. The
    // order matters, as the dark copy must end on top.
    dc.SetTextForeground(wxColour(255, 255, 255));
    dc.DrawText(text, rect.x + 18, rect.y + 3);
    dc.SetTextForeground(wxColour(98, 112, 128));
    dc.DrawText(text, rect.x + 17, rect.y + 2);
}

void wxToolBoxBase::DrawItem(wxDC& dc, const wxRect& rect, const wxString& text, const wxBitmap* bitmap,
                             bool selected, bool enabled) const
{
    // Also protects the division by the height below.
    if (rect.height <= 0 || rect.width <= 0)
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (selected)
    {
        const double from[3] = {111, 166, 222};
        const double to[3] = {30, 108, 187};
        // Fractions are kept because whole steps would drift: over 24 lines red changes by (30 -
        // 111) / 24 = -3.375 a line. The last line is drawn with red at 33, one step short of the
        // end colour.
        double step[3];
        for (int c = 0; c < 3; ++c)
            step[c] = (to[c] - from[c]) / rect.height;
        double value[3] = {from[0], from[1], from[2]};
        for (int k = 0; k < rect.height; ++k)
        {
            dc.SetBrush(wxBrush(wxColour(static_cast<unsigned char>(value[0]), static_cast<unsigned char>(value[1]),
                                         static_cast<unsigned char>(value[2]))));
            dc.DrawRectangle(rect.x, rect.y + k, rect.width, 1);
            for (int c = 0; c < 3; ++c)
                value[c] += step[c];
        }
        // Without the transparent brush the border rectangle would fill over the gradient.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(wxColour(85, 148, 210), 1));
        dc.DrawRectangle(rect);
    }
    // The icon is centred by its own height, so 16 pixels in a 24 pixel row start 4 down; a
    // missing or invalid one is left out.
    if (bitmap && bitmap->IsOk())
        dc.DrawBitmap(enabled ? *bitmap : bitmap->ConvertToDisabled(), rect.x + 14,
                      rect.y + (rect.height - bitmap->GetHeight()) / 2, true);
    if (!enabled)
        dc.SetTextForeground(wxColour(140, 140, 140));
    else
        dc.SetTextForeground(selected ? wxColour(255, 255, 255) : wxColour(28, 28, 28));
    dc.SetFont(m_fontItem);
    dc.DrawLabel(text, wxRect(rect.x + 36, rect.y, rect.width, rect.height), wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
}

void wxToolBoxBase::DoDragTool(const wxString& text)
{
    // The drop target receives the tool id as decimal text, and only copying is offered.
    wxTextDataObject data(text);
    wxDropSource source(data, this);
    source.DoDragDrop(wxDrag_CopyOnly);
}

void wxToolBoxBase::OnSize(wxSizeEvent& event)
{
    event.Skip();
}

void wxToolBoxBase::OnMouseMove(wxMouseEvent& event)
{
    // Only a press on a tool that can be chosen starts a drag.
    if (m_nPressedRow != -1 && m_nSelectedTool != ID_TOOL_SELECT && !IsPointByPointTool(m_nSelectedTool)
        && event.Dragging())
        DoDragTool(wxString::Format("%d", m_nSelectedTool));
    event.Skip();
}

void wxToolBoxBase::OnLeftDown(wxMouseEvent& event)
{
    // Gives wxNOT_FOUND, which is -1, below the last row, so m_nPressedRow then means that nothing
    // is held.
    const int row = VirtualHitTest(event.GetPosition().y);
    m_nPressedRow = row;
    const RowKind kind = row == wxNOT_FOUND ? RowNone : GetRowKind(row);
    if (kind == RowItem && !IsRowEnabled(row))
    {
        // A disabled tool is not chosen; the current one stays.
        m_nPressedRow = -1;
        return;
    }
    if (kind == RowItem)
    {
        SetSelection(row);
        // Paints the highlight before the event handler runs, which may take a while.
        Refresh();
        Update();
        wxCommandEvent selected(wxEVT_LISTBOX, GetId());
        InitEvent(selected, row);
        GetEventHandler()->ProcessEvent(selected);
        // Set after the handler, so during it m_nSelectedTool still holds the earlier tool. The
        // event is not skipped, which keeps wxVListBox from handling the same click again.
        m_nSelectedTool = GetRowToolId(row);
        return;
    }
    if (kind == RowHeader)
        m_nSelectedTool = ID_TOOL_SELECT;
    event.Skip();
}

void wxToolBoxBase::OnLeftUp(wxMouseEvent& event)
{
    const int row = VirtualHitTest(event.GetPosition().y);
    // Releasing on a different row than the one pressed cancels the click.
    if (row == wxNOT_FOUND || row != m_nPressedRow)
    {
        m_nPressedRow = -1;
        event.Skip();
        return;
    }
    // Cleared before toggling, because that inserts or removes rows and the old index would no
    // longer fit.
    m_nPressedRow = -1;
    if (GetRowKind(row) == RowHeader)
        ToggleRowGroup(row);
}

void wxToolBoxBase::OnKeyDown(wxKeyEvent& event)
{
    // Passes the key on to wxVListBox for its usual handling.
    event.Skip();
}
