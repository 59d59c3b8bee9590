#pragma once

#include <wx/bmpbuttn.h>
#include <wx/colour.h>
#include <wx/weakref.h>

#include "imagingdialogs/wxColourPickerEventEx.h"

class wxColourPanel;

// A colour button: a swatch of its colour with a drop-down arrow. A click
// pops up the colour panel; every change of the colour is reported with a
// wxColourPickerEventEx.
class wxColourPicker : public wxBitmapButton
{
public:
    wxColourPicker(wxWindow* parent, int id);
    ~wxColourPicker() override;

    // Stores a different colour, redraws the swatch and sends the event at
    // once; the same colour changes nothing.
    void SetCurColor(wxColour colour);
    wxColour GetCurColor() const { return m_colour; }

    // The button's picture for a W by H button: W - 10 by H - 10 pixels,
    // swatch, separator and arrow on a mask colour.
    static wxBitmap CreateColourBitmap(const wxColour& colour, const wxSize& size, bool enabled);

    void OnPopup(wxCommandEvent& event);

    // The picker's own panel, made once and reused; it is a child of the
    // picker's parent.
    wxWeakRef<wxColourPanel> m_panel;
    wxColour m_colour;

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags = wxSIZE_AUTO) override;

private:
    wxDECLARE_EVENT_TABLE();
};
