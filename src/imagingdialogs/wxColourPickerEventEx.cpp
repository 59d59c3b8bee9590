/*
 * Fills in the colour event's id, sender and colour, and clones it whole so that a queued copy
 * keeps the colour.
 */
#include "imagingdialogs/wxColourPickerEventEx.h"

wxDEFINE_EVENT(wxEVT_COMMAND_COLOUR_CHANGED, wxColourPickerEventEx);

wxIMPLEMENT_DYNAMIC_CLASS(wxColourPickerEventEx, wxCommandEvent);

wxColourPickerEventEx::wxColourPickerEventEx(wxObject* source, int id, const wxColour& colour)
    : wxCommandEvent(wxEVT_COMMAND_COLOUR_CHANGED, id)
    , m_colour(colour)
{
    SetEventObject(source);
}

wxEvent* wxColourPickerEventEx::Clone() const
{
    return new wxColourPickerEventEx(*this);
}
