/*
 * Hands the row's own Files to the EditFiles callback and passes its answer back, so without a
 * callback the row reports no edit.
 */
#include "objects/feeds/FilePublisherProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxFilePublisherProperty, wxCollectionProperty, TextCtrlAndButton)

bool (*wxFilePublisherProperty::EditFiles)(CArrayFileItem& files) = nullptr;

wxFilePublisherProperty::wxFilePublisherProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
{
    ObjectType = 16030;
}

bool wxFilePublisherProperty::EditCollection()
{
    return EditFiles && EditFiles(Files);
}
