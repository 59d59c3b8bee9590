#pragma once

#include <wx/colour.h>
#include <wx/popupwin.h>

class wxAuiZelvanToolBar;

// A popup palette: a grid of colour swatches and, under it, a "More Colors"
// strip that opens the system colour dialog. A pick hides the panel and
// hands the colour to its owner toolbar; a dismissal only tells the owner.
class wxColourPanel : public wxPopupTransientWindow
{
public:
    static constexpr int Columns = 14;
    static constexpr int Rows = 10;
    static constexpr int SwatchSize = 18;
    static constexpr int Margin = 3;
    static constexpr int Width = 258;
    static constexpr int Height = 215;

    // A borderless panel in parent whose current colour is white.
    explicit wxColourPanel(wxWindow* parent);

    // Makes toolbar the owner and shows the panel, giving focus to focus.
    void Popup(wxWindow* focus, wxAuiZelvanToolBar* toolbar);
    // The current (highlighted) colour, made opaque.
    void SetColour(wxColour colour);
    wxColour GetColour() const { return m_colour; }
    wxAuiZelvanToolBar* GetOwnerToolBar() const { return m_pToolBar; }
    // The owner is going: the panel calls it no more.
    void ForgetOwner() { m_pToolBar = nullptr; }

    // The swatch at a point of the panel, or -1.
    static int SwatchAt(const wxPoint& point);
    // The colour and name of swatch index (0 to Columns * Rows - 1).
    static wxColour SwatchColour(int index);
    static wxString SwatchName(int index);
    // The "More Colors" strip under the grid.
    static wxRect MoreColorsRect();

    // A left click at point (panel coordinates): a swatch becomes the
    // current colour, the strip asks the colour dialog; then the pick goes
    // to the owner. A click elsewhere in the panel keeps the colour.
    void PickAt(const wxPoint& point);

protected:
    bool ProcessLeftDown(wxMouseEvent& event) override;
    void OnDismiss() override;

private:
    // Hides the panel and hands the current colour to the owner.
    void Deliver();
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    wxColour m_colour;
    wxAuiZelvanToolBar* m_pToolBar;  // the owner, or null; not owned

    wxDECLARE_EVENT_TABLE();
};
