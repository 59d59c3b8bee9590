#include "objects/extensions/DataSetProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxDataSetProperty, wxCollectionProperty, TextCtrlAndButton)

wxDataSetProperty::wxDataSetProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
    , m_descriptor(nullptr)
    , m_definition(nullptr)
{
}

bool wxDataSetProperty::EditCollection()
{
    return EditDataSet(Document, PageItem, m_descriptor, m_definition, m_listText);
}
