#include "objects/feeds/FilePublisherProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxFilePublisherProperty, wxCollectionProperty, TextCtrlAndButton)

wxFilePublisherProperty::wxFilePublisherProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
{
    ObjectType = 16030;
}

bool wxFilePublisherProperty::EditCollection()
{
    return EditFiles(Files);
}
