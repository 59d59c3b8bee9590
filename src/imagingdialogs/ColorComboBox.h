#pragma once

#include <wx/clntdata.h>
#include <wx/colour.h>
#include <wx/odcombo.h>

// A drop-down list of colours, each entry drawn as a swatch and its text. An
// entry named "Custom" opens the colour dialog and takes the colour chosen.
class CColorComboBox : public wxOwnerDrawnComboBox
{
public:
    // The colour an entry holds as its client data object.
    class ColourData : public wxClientData
    {
    public:
        explicit ColourData(const wxColour& colour) : m_colour(colour) {}
        wxColour m_colour;
    };

    CColorComboBox(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);

    // Adds an entry holding the colour; returns its index.
    int AppendColour(const wxString& text, const wxColour& colour);
    // The colour of the entry, or an unset colour when it holds none.
    wxColour GetItemColour(unsigned int item) const;

    // A selected "Custom" entry (any case) asks for a colour; the event is
    // always passed on to the owner.
    void OnSelectionChange(wxCommandEvent& event);

    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;

private:
    wxDECLARE_EVENT_TABLE();
};
