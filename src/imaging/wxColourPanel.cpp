/*
 * Lays out, paints and hit-tests a fixed grid of swatches with a dialog strip under it. Painting
 * and picking both work out colours and positions from a swatch index, so they agree on what lies
 * where. A left click runs through PickAt, which may change the current colour, and ends in
 * Deliver, which hides the panel and calls the owner toolbar. Popup has to name that owner first;
 * without one, a pick changes the panel alone.
 */
#include "imaging/wxColourPanel.h"

#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <cmath>

#include "mainframe/wxAuiZelvanToolBar.h"

wxBEGIN_EVENT_TABLE(wxColourPanel, wxPopupTransientWindow)
    EVT_PAINT(wxColourPanel::OnPaint)
    EVT_LEFT_DOWN(wxColourPanel::OnLeftDown)
wxEND_EVENT_TABLE()

namespace
{
// The first row runs from black to white; each later row is one hue, from
// dark to light across the columns.
const int ColourPanelHues[wxColourPanel::Rows - 1] = {0, 30, 60, 90, 150, 180, 210, 270, 310};

// Hue is in degrees from 0 up to 360, the other two run from 0 to 1. c is the spread between the
// strongest and weakest channel, x the middle channel, and m lifts all three to the wanted
// lightness. Hue 210 gives h = 3.5, so blue gets c, green half of c and red nothing before m is
// added.
wxColour ColourPanelHsl(double hue, double saturation, double lightness)
{
    const double c = (1.0 - std::abs(2.0 * lightness - 1.0)) * saturation;
    const double h = hue / 60.0;
    const double x = c * (1.0 - std::abs(std::fmod(h, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    if (h < 1) { r = c; g = x; }
    else if (h < 2) { r = x; g = c; }
    else if (h < 3) { g = c; b = x; }
    else if (h < 4) { g = x; b = c; }
    else if (h < 5) { r = x; b = c; }
    else { r = c; b = x; }
    const double m = lightness - c / 2.0;
    auto byte = [m](double v) { return static_cast<unsigned char>(std::lround((v + m) * 255.0)); };
    return wxColour(byte(r), byte(g), byte(b));
}
} // namespace

wxColourPanel::wxColourPanel(wxWindow* parent)
    : wxPopupTransientWindow(parent, wxBORDER_NONE)
    , m_colour(*wxWHITE)
    , m_pToolBar(nullptr)
{
    // The buffered paint DC in OnPaint requires this style; OnPaint then has to cover the whole
    // client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetClientSize(Width, Height);
}

void wxColourPanel::Popup(wxWindow* focus, wxAuiZelvanToolBar* toolbar)
{
    m_pToolBar = toolbar;
    wxPopupTransientWindow::Popup(focus);
    SetToolTip(_("Please select a color"));
}

void wxColourPanel::SetColour(wxColour colour)
{
    // OnPaint compares swatches with this colour, alpha included, so only an opaque copy can match
    // one. An invalid colour is kept as it is and highlights nothing.
    if (colour.IsOk())
        colour = wxColour(colour.Red(), colour.Green(), colour.Blue(), 255);
    m_colour = colour;
    Refresh(false);
}

int wxColourPanel::SwatchAt(const wxPoint& point)
{
    const int x = point.x - Margin;
    const int y = point.y - Margin;
    // Negative offsets must be refused before the division, which rounds towards zero and would
    // put -1 in column 0.
    if (x < 0 || y < 0 || x >= Columns * SwatchSize || y >= Rows * SwatchSize)
        return -1;
    // Point (40, 25) has offsets 37 and 22, so row 1, column 2, swatch 16.
    return (y / SwatchSize) * Columns + x / SwatchSize;
}

wxColour wxColourPanel::SwatchColour(int index)
{
    if (index < 0 || index >= Columns * Rows)
        return wxNullColour;
    const int row = index / Columns;
    const int column = index % Columns;
    if (row == 0)
    {
        // Half the divisor is added to round to nearest: column 1 gives (255 + 6) / 13 = 20,
        // column 13 gives 255.
        const int level = (255 * column + (Columns - 1) / 2) / (Columns - 1);
        return wxColour(level, level, level);
    }
    const double lightness = 0.15 + 0.7 * column / (Columns - 1);
    return ColourPanelHsl(ColourPanelHues[row - 1], 0.85, lightness);
}

wxString wxColourPanel::SwatchName(int index)
{
    const wxColour colour = SwatchColour(index);
    return colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX) : wxString();
}

wxRect wxColourPanel::MoreColorsRect()
{
    // The grid ends at 183 and the strip starts at 186, which leaves it 215 - 186 - 3 = 26 pixels
    // high.
    const int top = Margin + Rows * SwatchSize + Margin;
    return wxRect(Margin, top, Columns * SwatchSize, Height - top - Margin);
}

void wxColourPanel::PickAt(const wxPoint& point)
{
    const int swatch = SwatchAt(point);
    if (swatch >= 0)
        SetColour(SwatchColour(swatch));
    else if (MoreColorsRect().Contains(point))
    {
        wxColourData data;
        data.SetChooseFull(true);
        if (m_colour.IsOk())
            data.SetColour(m_colour);
        wxColourDialog dialog(GetParent(), &data);
        if (dialog.ShowModal() == wxID_OK)
            SetColour(dialog.GetColourData().GetColour());
    }
    // Reached on every path: after a cancelled dialog or a click in the margin the owner gets the
    // unchanged colour.
    Deliver();
}

void wxColourPanel::Deliver()
{
    Dismiss();
    wxAuiZelvanToolBar* owner = m_pToolBar;
    if (!owner)
        return;
    owner->SetColour(m_colour);
    owner->DestroyPopup();
}

void wxColourPanel::OnLeftDown(wxMouseEvent& event)
{
    PickAt(event.GetPosition());
}

bool wxColourPanel::ProcessLeftDown(wxMouseEvent& event)
{
    // False leaves the click to normal handling, which inside the panel is OnLeftDown.
    if (GetClientRect().Contains(event.GetPosition()))
        return false;
    // A click on the owner's open colour tool closes the panel and goes no
    // further, so that it does not open the panel again.
    const wxPoint screen = ClientToScreen(event.GetPosition());
    auto* toolbar = wxDynamicCast(wxFindWindowAtPoint(screen), wxAuiZelvanToolBar);
    if (toolbar)
    {
        wxMouseEvent there(event);
        // The position came in panel coordinates; the toolbar tests it in its own.
        there.SetPosition(toolbar->ScreenToClient(screen));
        if (toolbar->HideColorPanel(there))
        {
            // Unlike the plain Dismiss in Deliver, this also runs OnDismiss, which calls the
            // owner's DestroyPopup.
            DismissAndNotify();
            return true;
        }
    }
    return false;
}

void wxColourPanel::OnDismiss()
{
    if (m_pToolBar)
        m_pToolBar->DestroyPopup();
}

void wxColourPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU)));
    dc.Clear();
    for (int index = 0; index < Columns * Rows; ++index)
    {
        const wxRect swatch(Margin + (index % Columns) * SwatchSize, Margin + (index / Columns) * SwatchSize,
                            SwatchSize, SwatchSize);
        const wxColour colour = SwatchColour(index);
        dc.SetPen(wxPen(wxColour(128, 128, 128)));
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(wxRect(swatch).Deflate(1));
        if (m_colour.IsOk() && colour == m_colour)
        {
            dc.SetPen(wxPen(*wxBLACK, 2));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(swatch);
        }
    }
    const wxRect strip = MoreColorsRect();
    dc.SetPen(wxPen(wxColour(128, 128, 128)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(strip);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUTEXT));
    dc.DrawLabel(_("More Colors..."), strip, wxALIGN_CENTER);
}
