#include "document/EventsProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxEventsProperty, wxCollectionProperty, TextCtrlAndButton)

wxEventsProperty::wxEventsProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
{
}
