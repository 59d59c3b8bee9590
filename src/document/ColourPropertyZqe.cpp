/*
 * Lets code outside the grid read and set the row's colour, with a change made that way announced
 * like a user's edit.
 */
#include "document/ColourPropertyZqe.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxColourPropertyZqe, wxColourPropertyEx, TextCtrlAndButton)

wxColourPropertyZqe::wxColourPropertyZqe(const wxString& label, const wxString& name, const wxColour& value)
    : wxColourPropertyEx(label, name, value)
{
    Init(value);
    // Turns off typing but leaves the button usable.
    SetFlag(wxPG_PROP_NOEDITOR);
}

wxColour wxColourPropertyZqe::GetColour() const
{
    const wxVariant value = GetValue();
    // Checked first because the extraction below expects a variant that holds a wxColour.
    if (value.GetType() != "wxColour")
        return wxColour();
    wxColour colour;
    colour << value;
    return colour;
}

void wxColourPropertyZqe::SetColour(wxColour colour)
{
    wxVariant variant;
    variant << colour;
    SetValue(variant, nullptr, wxPG_SETVAL_REFRESH_EDITOR);
    // A row outside a grid just stores the value, with no notification.
    if (wxPropertyGrid* grid = GetGrid())
        grid->ChangePropertyValue(this, variant);
}
