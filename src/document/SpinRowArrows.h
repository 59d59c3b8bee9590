#pragma once

#include <wx/control.h>
#include <wx/timer.h>

// The up and down arrows beside the text box of a number row, one above
// the other in a narrow strip: a click on the upper half steps the number
// up, on the lower half down, and held down the step repeats; the mouse
// wheel steps too. Each step goes out as the spin button's line events, so
// the row's editor takes it as it takes the toolkit's spin button. (The
// toolkit's spin button under GTK 3 lays its buttons side by side and is
// too wide for the value column.)
class wxSpinRowArrows : public wxControl
{
public:
    wxSpinRowArrows(wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~wxSpinRowArrows() override;

    // The strip's width beside a text box in the window.
    static int StripWidth(const wxWindow* window);

    // One step up or down, as a click does.
    void Step(bool up);

    // The text box keeps the focus.
    bool AcceptsFocus() const override { return false; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnRepeat(wxTimerEvent& event);
    void Release();

    wxTimer m_repeat;
    int m_held = 0; // 1 while the up arrow is held, -1 the down arrow
};
