/*
 * Declares the event that carries a picker's new colour, with the type and macros needed to handle
 * it in an event table or through Bind.
 */
#pragma once

#include <wx/colour.h>
#include <wx/event.h>

// Sent by a colour picker when its colour changes; the id is the picker's.
class wxColourPickerEventEx : public wxCommandEvent
{
public:
    // Every argument has a default because the dynamic class macro creates the object without
    // arguments.
    wxColourPickerEventEx(wxObject* source = nullptr, int id = 0, const wxColour& colour = wxColour());
    wxColourPickerEventEx(const wxColourPickerEventEx& other) = default;

    wxColour GetColour() const { return m_colour; }
    wxEvent* Clone() const override;

    wxColour m_colour;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wxColourPickerEventEx);
};

wxDECLARE_EVENT(wxEVT_COMMAND_COLOUR_CHANGED, wxColourPickerEventEx);

typedef void (wxEvtHandler::*wxColourPickerEventExFunction)(wxColourPickerEventEx&);
// Checks the handler's signature at compile time before casting it to the generic event function
// type.
#define wxColourPickerEventExHandler(func) wxEVENT_HANDLER_CAST(wxColourPickerEventExFunction, func)
#define EVT_COMMAND_COLOUR_CHANGED(id, fn) \
    wx__DECLARE_EVT1(wxEVT_COMMAND_COLOUR_CHANGED, id, wxColourPickerEventExHandler(fn))
