#pragma once

#include <wx/colour.h>
#include <wx/popupwin.h>

#include "imagingdialogs/wxColourElement.h"

class wxColourPanelOwner;
class wxColourPicker;
class wxColourPropertyZqe;
class wxDC;

// The popup palette of the colour controls: 140 named colours in 10 rows of
// 14 and a "More Colors" button for the full colour dialog. Any left click
// in it closes it and hands the colour to its one owner: a picker, a grid
// property or the format toolbar.
class wxColourPanel : public wxPopupTransientWindow
{
public:
    static constexpr int Columns = 14;
    static constexpr int Rows = 10;
    static constexpr int ColourCount = Columns * Rows;
    static constexpr int Width = 258;
    static constexpr int Height = 215;

    // Shared by all panels, filled by the first one constructed.
    static wxColourElement ms_colorTable[ColourCount];

    explicit wxColourPanel(wxWindow* parent);
    ~wxColourPanel() override;

    // The selected colour, made opaque; an invalid colour stays invalid.
    void SetColour(wxColour colour);
    wxColour GetColour() const { return m_colour; }

    using wxPopupTransientWindow::Popup;
    // Closing from outside: Dismiss, then OnDismiss.
    using wxPopupTransientWindow::DismissAndNotify;
    void Dismiss() override;
    bool ProcessLeftDown(wxMouseEvent& event) override;
    void OnDismiss() override;
    virtual void Popup(wxWindow* focus, wxColourPicker* picker);
    void Popup(wxWindow* focus, wxColourPropertyZqe* property);
    void Popup(wxWindow* focus, wxColourPanelOwner* toolBar);

    // What lies under a point in client coordinates: a cell (its colour and
    // name), the "More Colors" button, or nothing.
    void GetColourFromPoint(int x, int y, wxColour& colour, bool& moreColors, wxString& tip);

    // Where a panel opens for an owner whose bottom-left corner is anchor
    // (screen coordinates): below it, or above aboveTop when it would leave
    // the display at the bottom; from the anchor to the right, or ending at
    // alignedRight when it would leave the display on the right.
    static wxPoint PlacePanel(const wxPoint& anchor, const wxRect& display, int aboveTop, int alignedRight,
                              const wxSize& panel = wxSize(Width, Height));
    // The geometry of the display holding point; the whole display size
    // from (0, 0) when none does.
    static wxRect DisplayAround(const wxPoint& point);

    // Paints the panel as it is shown.
    void DrawPanel(wxDC& dc);

    wxColourPicker* GetOwnerPicker() const { return m_picker; }
    wxColourPropertyZqe* GetOwnerProperty() const { return m_property; }
    wxColourPanelOwner* GetOwnerToolBar() const { return m_toolBar; }
    wxColour GetHoverColour() const { return m_hoverColour; }
    bool IsHoverMoreColors() const { return m_hoverMoreColors; }
    // The owner is going: the panel calls it no more.
    void ForgetOwner();

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnMouseDown(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    // Shows the panel as a transient popup for the owner just set.
    void ShowPopup(wxWindow* focus);
    // A property owner lets this panel go once its handlers are done.
    void ReleaseFromProperty();

    wxColour m_colour;
    wxColour m_hoverColour;
    wxColour m_ownerColour;
    wxColourPicker* m_picker;
    bool m_hoverMoreColors;
    wxColourPropertyZqe* m_property;
    wxColourPanelOwner* m_toolBar;

    wxDECLARE_EVENT_TABLE();
};
