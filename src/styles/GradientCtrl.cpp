/*
 * Shows and edits a gradient as a bar with draggable markers, working directly on m_gradient,
 * which the owner fills and reads. Positions are fractions from 0 to 1 and are turned into pixels
 * on a track that is a little narrower than the window. A press selects a marker and captures the
 * mouse, moves then shift, swap, take out or put back that stop, and the release ends the drag.
 * m_nSelected names the dragged stop; while it is -1 during a drag, m_removedColour and
 * m_fRemovedPosition hold the stop that was taken out.
 */
#include "styles/GradientCtrl.h"

#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include <memory>

wxBEGIN_EVENT_TABLE(CGradientCtrl, wxWindow)
    EVT_PAINT(CGradientCtrl::OnPaint)
    EVT_ERASE_BACKGROUND(CGradientCtrl::OnEraseBackground)
    EVT_MOTION(CGradientCtrl::OnMouseMove)
    EVT_LEFT_DOWN(CGradientCtrl::OnLeftDown)
    EVT_LEFT_UP(CGradientCtrl::OnLeftUp)
    EVT_LEFT_DCLICK(CGradientCtrl::OnLeftDoubleClick)
    EVT_MOUSE_CAPTURE_LOST(CGradientCtrl::OnCaptureLost)
wxEND_EVENT_TABLE()

namespace
{
// Bar on top, markers on the track below it.
constexpr int GradientCtrlBarHeight = 20;
// Margin on both sides of the track, wide enough for half a marker, so the markers at 0 and 1 fit
// into the window.
constexpr int GradientCtrlTrackLeft = 6;
// DrawThumb has the outline as literal numbers, so a change here has to be made there as well. The
// height is that of the clickable box; the drawn outline is only 16 pixels high.
constexpr int GradientCtrlThumbWidth = 10;
constexpr int GradientCtrlThumbHeight = 20;
} // namespace

CGradientCtrl::CGradientCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name)
    : wxWindow(parent, id, pos, size, style, name)
    , m_nSelected(-1)
    , m_ptLast(0, 0)
    , m_fRemovedPosition(0.0f)
{
    // Starts without stops; until the owner fills m_gradient, just the empty frame of the bar is
    // drawn.
    m_gradient.m_count = 0;
}

// Zero or negative in a window no more than 12 pixels wide, so the mouse code tests it before
// dividing by it.
int CGradientCtrl::TrackWidth() const
{
    return GetClientSize().x - 2 * GradientCtrlTrackLeft;
}

// The tip of the marker, half its width from the left edge, marks the position. In a window of 212
// pixels the track is 200 wide, so 0.5 gives 6 + 100 - 5 = 101 with the tip at 106. The step
// through float rounds a product such as 28.999999999999996 (0.29 on a track of 100) to 29 before
// the cut to int.
int CGradientCtrl::GetThumbLeft(double position) const
{
    const int t = static_cast<int>(static_cast<float>(TrackWidth() * position));
    return GradientCtrlTrackLeft + t - GradientCtrlThumbWidth / 2;
}

// Tests the full box of a marker, not its drawn outline. Where markers overlap, the lower index
// wins.
int CGradientCtrl::HitThumb(const wxPoint& point) const
{
    for (int i = 0; i < m_gradient.m_count && i < CGradientColor::MaxStops; ++i)
    {
        const wxRect thumb(GetThumbLeft(m_gradient.m_positions[i]), GradientCtrlBarHeight, GradientCtrlThumbWidth,
                           GradientCtrlThumbHeight);
        if (thumb.Contains(point))
            return i;
    }
    return -1;
}

// Accepts index == m_count, which appends, and does nothing when the array is full. Callers that
// select the new stop check for room first.
void CGradientCtrl::InsertStop(int index, const wxColour& colour, double position)
{
    CGradientColor& g = m_gradient;
    if (g.m_count >= CGradientColor::MaxStops || index < 0 || index > g.m_count)
        return;
    // Runs from the top down so that no stop is overwritten before it is moved. The colour may be
    // a reference to the entry at index, since that slot still holds its old value when it is
    // assigned below.
    for (int k = g.m_count; k > index; --k)
    {
        g.m_colors[k] = g.m_colors[k - 1];
        g.m_positions[k] = g.m_positions[k - 1];
    }
    g.m_colors[index] = colour;
    g.m_positions[index] = position;
    ++g.m_count;
}

void CGradientCtrl::RemoveStop(int index)
{
    CGradientColor& g = m_gradient;
    if (index < 0 || index >= g.m_count)
        return;
    for (int k = index; k + 1 < g.m_count; ++k)
    {
        g.m_colors[k] = g.m_colors[k + 1];
        g.m_positions[k] = g.m_positions[k + 1];
    }
    // The slot behind the new end keeps its old content; m_count alone decides which stops exist.
    --g.m_count;
}

void CGradientCtrl::OnPaint(wxPaintEvent&)
{
    // Draws into a bitmap that is copied to the window in one go. Together with the empty erase
    // handler this prevents flicker.
    wxBufferedPaintDC dc(this);
    PaintControl(dc);
}

void CGradientCtrl::OnEraseBackground(wxEraseEvent&)
{
}

void CGradientCtrl::PaintControl(wxDC& dc)
{
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    // Nothing else clears the area, as background erasing is switched off.
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(0, 0, size.x, size.y);

    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc)
        return;
    const CGradientColor& g = m_gradient;
    // The owner writes m_gradient directly, so the count is limited here before it is used as an
    // index.
    const int count = std::min(std::max(g.m_count, 0), static_cast<int>(CGradientColor::MaxStops));
    const wxRect bar(5, 0, size.x - 10, GradientCtrlBarHeight);
    if (count > 0)
    {
        // The first and last colours are given as the two ends, so the loop adds just the stops
        // between them. A single stop serves as both ends and gives a plain bar.
        wxGraphicsGradientStops stops(g.m_colors[0], g.m_colors[count - 1]);
        for (int i = 1; i < count - 1; ++i)
            stops.Add(g.m_colors[i], static_cast<float>(g.m_positions[i]));
        const wxGraphicsBrush brush = gc->CreateLinearGradientBrush(5, 0, size.x - 6, 19, stops);
        gc->SetBrush(brush);
        gc->SetPen(*wxTRANSPARENT_PEN);
        wxGraphicsPath path = gc->CreatePath();
        path.AddRectangle(bar.x, bar.y, bar.width, bar.height);
        gc->FillPath(path, wxODDEVEN_RULE);
    }
    else
        gc->SetBrush(*wxTRANSPARENT_BRUSH);
    gc->SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    gc->DrawRectangle(bar.x, bar.y, bar.width, bar.height);

    const wxRect track(GradientCtrlTrackLeft, GradientCtrlBarHeight, size.x - 12, size.y - GradientCtrlBarHeight);
    for (int i = 0; i < count; ++i)
        DrawThumb(gc.get(), i, track);
}

// Takes only the top edge from track; the horizontal place comes from GetThumbLeft, so drawing and
// hit testing agree. The selected marker gets a thicker outline.
void CGradientCtrl::DrawThumb(wxGraphicsContext* gc, int i, const wxRect& track)
{
    if (!gc || i < 0 || i >= m_gradient.m_count || i >= CGradientColor::MaxStops)
        return;
    const double x = GetThumbLeft(m_gradient.m_positions[i]);
    const double y = track.y;
    wxGraphicsPath path = gc->CreatePath();
    path.MoveToPoint(x, y + 16);
    path.AddLineToPoint(x, y + 5);
    path.AddLineToPoint(x + 5, y);
    path.AddLineToPoint(x + 10, y + 5);
    path.AddLineToPoint(x + 10, y + 16);
    path.CloseSubpath();
    gc->SetBrush(*wxWHITE_BRUSH);
    gc->SetPen(wxPen(*wxBLACK, i == m_nSelected ? 2 : 1, wxPENSTYLE_SOLID));
    gc->DrawPath(path);
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(m_gradient.m_colors[i]));
    gc->DrawRectangle(x + 2, y + 6, 7, 9);
}

void CGradientCtrl::OnLeftDown(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    m_nSelected = -1;
    m_ptLast = point;
    m_nSelected = HitThumb(point);
    if (m_nSelected >= 0)
    {
        if (!HasCapture())
            CaptureMouse();
    }
    else if (m_gradient.m_count <= CGradientColor::MaxStops - 1)
    {
        // Checked only while there is room for one more stop, so that the selection set below
        // refers to a stop that was really inserted.
        const wxRect band(GradientCtrlTrackLeft, GradientCtrlBarHeight, TrackWidth(), GradientCtrlThumbHeight);
        if (band.Contains(point) && TrackWidth() > 0)
        {
            const float r = static_cast<float>(point.x - GradientCtrlTrackLeft) / static_cast<float>(TrackWidth());
            // Keeps new stops off the two ends, which have stops of their own. The loop then looks
            // for the first stop to the right: with stops at 0 and 1, a click at 0.25 inserts at
            // index 1.
            if (r > 0.01f && r < 0.99f)
            {
                for (int i = 0; i < m_gradient.m_count; ++i)
                    if (m_gradient.m_positions[i] > r)
                    {
                        // The new stop takes the colour of its right neighbour.
                        InsertStop(i, m_gradient.m_colors[i], r);
                        m_nSelected = i;
                        break;
                    }
            }
        }
    }
    Refresh(true);
    event.Skip();
}

void CGradientCtrl::OnLeftUp(wxMouseEvent& event)
{
    // ReleaseMouse may only be called while the capture is held. The selection stays, so the
    // marker remains highlighted.
    if (HasCapture())
        ReleaseMouse();
    event.Skip();
}

// wxWidgets expects a window that captures the mouse to handle this event. The capture is already
// gone here, so there is nothing to release.
void CGradientCtrl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The drag ends where it is.
}

void CGradientCtrl::OnLeftDoubleClick(wxMouseEvent& event)
{
    // The capture has to be given up before the modal colour dialog opens, or the dialog would not
    // get the mouse.
    if (HasCapture())
        ReleaseMouse();
    m_nSelected = HitThumb(event.GetPosition());
    if (m_nSelected >= 0)
    {
        wxColourData data;
        data.SetColour(m_gradient.m_colors[m_nSelected]);
        wxColourDialog dialog(this, &data);
        dialog.Centre(wxBOTH);
        if (dialog.ShowModal() == wxID_OK)
        {
            m_gradient.m_colors[m_nSelected] = dialog.GetColourData().GetColour();
            Refresh(true);
        }
    }
    event.Skip();
}

// Works with the distance since the last event, so a marker keeps its offset to the pointer: 10
// pixels on a track of 200 add 0.05. Without the capture no drag is running and the event is just
// passed on.
void CGradientCtrl::OnMouseMove(wxMouseEvent& event)
{
    if (!HasCapture() || TrackWidth() <= 0)
    {
        event.Skip();
        return;
    }
    CGradientColor& g = m_gradient;
    const wxPoint point = event.GetPosition();
    const float d = static_cast<float>(point.x - m_ptLast.x) / static_cast<float>(TrackWidth());

    if (point.y >= GetClientSize().y)
    {
        // Below the control: an inner stop is taken out and follows the
        // pointer until it comes back.
        if (m_nSelected < 0)
            m_fRemovedPosition += d;
        else if (m_nSelected > 0 && m_nSelected < g.m_count - 1)
        {
            // Colour and position are saved before RemoveStop, which moves the next stop into this
            // slot.
            m_removedColour = g.m_colors[m_nSelected];
            m_fRemovedPosition = static_cast<float>(g.m_positions[m_nSelected]);
            RemoveStop(m_nSelected);
            m_nSelected = -1;
            Refresh(true);
        }
        m_ptLast = point;
        return;
    }

    if (m_nSelected < 0)
    {
        m_fRemovedPosition += d;
        if (m_fRemovedPosition >= 0.0f && m_fRemovedPosition <= 1.0f && g.m_count >= 1
            && g.m_count < CGradientColor::MaxStops)
        {
            // An inner stop was taken out, so both ends are still there. Index 1 is right after
            // the first, m_count - 1 right before the last: with four stops left, 0.7 goes in at
            // index 3. The ends are not displaced.
            const int index = m_fRemovedPosition <= 0.5f ? 1 : g.m_count - 1;
            InsertStop(index, m_removedColour, m_fRemovedPosition);
            m_nSelected = index;
        }
    }
    else
    {
        const int s = m_nSelected;
        const int last = g.m_count - 1;
        g.m_positions[s] += d;
        const double f = g.m_positions[s];
        if (s == 0 && f > 0)
        {
            if (g.m_count < CGradientColor::MaxStops)
            {
                // Pulling the first stop inwards splits it: a copy moves on with the drag and the
                // original goes back to 0. Stops 0 and 1 with a move of 0.1 become 0, 0.1 and 1,
                // with index 1 selected.
                InsertStop(1, g.m_colors[0], f);
                m_nSelected = 1;
            }
            g.m_positions[0] = 0;
        }
        else if (s == last && f < 1)
        {
            if (g.m_count < CGradientColor::MaxStops)
                InsertStop(g.m_count, g.m_colors[last], 1);
            else
                g.m_positions[s] = 1;
        }
        else if (f < 0)
        {
            g.m_positions[s] = 0;
            if (s != 0)
            {
                // Past the left end an inner stop is taken out but stays remembered at 0, so
                // moving back to the right within the same drag inserts it again.
                m_removedColour = g.m_colors[s];
                m_fRemovedPosition = 0.0f;
                RemoveStop(s);
                m_nSelected = -1;
            }
        }
        else if (f > 1)
        {
            g.m_positions[s] = 1;
            if (s != last)
            {
                m_removedColour = g.m_colors[s];
                m_fRemovedPosition = 1.0f;
                RemoveStop(s);
                m_nSelected = -1;
            }
        }
        else if (s > 0 && s < last && g.m_positions[s - 1] > f)
        {
            // The dragged stop has passed its left neighbour, so the two trade slots and the
            // selection follows. With 0, 0.3, 0.5, 1 and the 0.5 dragged to 0.28, the result is 0,
            // 0.28, 0.3, 1 with index 1 selected.
            std::swap(g.m_colors[s], g.m_colors[s - 1]);
            g.m_positions[s] = g.m_positions[s - 1];
            g.m_positions[s - 1] = static_cast<float>(f);
            m_nSelected = s - 1;
        }
        else if (s > 0 && s < last && f > g.m_positions[s + 1])
        {
            std::swap(g.m_colors[s], g.m_colors[s + 1]);
            g.m_positions[s] = g.m_positions[s + 1];
            g.m_positions[s + 1] = static_cast<float>(f);
            m_nSelected = s + 1;
        }
    }
    Refresh(true);
    m_ptLast = point;
    event.Skip();
}
