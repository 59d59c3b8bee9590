/*
 * Draws two stacked arrows and turns presses, holding and wheel turns into spin events. A press
 * sets m_held, captures the mouse, steps once and starts a one-shot timer; each tick steps again
 * and rearms it. Release or loss of the capture clears m_held and stops the timer.
 */
#include "document/SpinRowArrows.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>

#include <algorithm>

namespace
{
// Held down, the first repeat comes after this many milliseconds, the
// others after the second figure.
constexpr int SpinRowArrowsFirstRepeat = 400;
constexpr int SpinRowArrowsRepeat = 60;
} // namespace

wxSpinRowArrows::wxSpinRowArrows(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, wxID_ANY, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)
    , m_repeat(this)
{
    // wxAutoBufferedPaintDC requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &wxSpinRowArrows::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &wxSpinRowArrows::OnLeftDown, this);
    // The second press of two quick clicks arrives as a double click, so without this binding it
    // would not step.
    Bind(wxEVT_LEFT_DCLICK, &wxSpinRowArrows::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &wxSpinRowArrows::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &wxSpinRowArrows::OnCaptureLost, this);
    Bind(wxEVT_MOUSEWHEEL, &wxSpinRowArrows::OnWheel, this);
    Bind(wxEVT_TIMER, &wxSpinRowArrows::OnRepeat, this);
}

wxSpinRowArrows::~wxSpinRowArrows()
{
    // A window must not be destroyed while it still holds the mouse capture.
    if (HasCapture())
        ReleaseMouse();
}

int wxSpinRowArrows::StripWidth(const wxWindow* window)
{
    return window->FromDIP(16);
}

void wxSpinRowArrows::Step(bool up)
{
    wxSpinEvent event(up ? wxEVT_SCROLL_LINEUP : wxEVT_SCROLL_LINEDOWN, GetId());
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

void wxSpinRowArrows::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const int half = size.y / 2;
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int part : {1, -1})
    {
        // The lower half takes the odd pixel: a height of 23 gives 11 above and 12 below.
        const wxRect box(0, part > 0 ? 0 : half, size.x, part > 0 ? half : size.y - half);
        dc.SetBrush(wxSystemSettings::GetColour(m_held == part ? wxSYS_COLOUR_BTNSHADOW : wxSYS_COLOUR_BTNFACE));
        dc.DrawRectangle(box);
        // A triangle pointing up or down in the middle of its half.
        const int reach = std::max(2, std::min(box.width / 4, box.height / 3));
        // For an upper box of 16 by 11, reach is min(4, 3) = 3 and the centre is (8, 5); the base
        // lies at y 6 and the tip at y 3. With part at -1 the offsets change sign and the triangle
        // points down.
        const wxPoint centre(box.x + box.width / 2, box.y + box.height / 2);
        const wxPoint points[] = {
            {centre.x - reach, centre.y + part * reach / 2},
            {centre.x + reach, centre.y + part * reach / 2},
            {centre.x, centre.y - part * reach / 2 - part},
        };
        dc.SetBrush(wxSystemSettings::GetColour(IsEnabled() ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
        dc.DrawPolygon(3, points);
    }
    dc.SetPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    dc.DrawLine(0, half, size.x, half);
}

void wxSpinRowArrows::OnLeftDown(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    m_held = event.GetY() < GetClientSize().y / 2 ? 1 : -1;
    if (!HasCapture())
        CaptureMouse();
    Refresh();
    Step(m_held > 0);
    // One-shot, so that the longer first delay can give way to the shorter one that OnRepeat sets.
    m_repeat.StartOnce(SpinRowArrowsFirstRepeat);
}

void wxSpinRowArrows::OnLeftUp(wxMouseEvent&)
{
    Release();
}

// The capture is already gone here, so ReleaseMouse must not be called as Release would. wxWidgets
// expects a window that captures the mouse to handle this event.
void wxSpinRowArrows::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_held = 0;
    m_repeat.Stop();
    Refresh();
}

void wxSpinRowArrows::OnWheel(wxMouseEvent& event)
{
    if (IsEnabled() && event.GetWheelRotation() != 0 && event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL)
        Step(event.GetWheelRotation() > 0);
}

void wxSpinRowArrows::OnRepeat(wxTimerEvent&)
{
    // The grid hides the arrows of a row it leaves before it deletes them.
    if (m_held == 0 || !IsShownOnScreen())
    {
        Release();
        return;
    }
    Step(m_held > 0);
    m_repeat.StartOnce(SpinRowArrowsRepeat);
}

void wxSpinRowArrows::Release()
{
    m_held = 0;
    m_repeat.Stop();
    if (HasCapture())
        ReleaseMouse();
    Refresh();
}
