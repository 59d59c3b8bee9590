/*
 * Connects the data-set row's button to a dialog through a static function pointer, so this code
 * needs no dialog header; the edit works directly on the row's text, and its result tells the
 * collection property whether anything was confirmed.
 */
#include "objects/extensions/DataSetProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxDataSetProperty, wxCollectionProperty, TextCtrlAndButton)

bool (*wxDataSetProperty::EditDataSet)(CZelvanDoc* doc, CZelvanPageItem* item, CXmlDocument* descriptor,
                                        CXmlElement* definition, wxString& text) = nullptr;

wxDataSetProperty::wxDataSetProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
    , m_descriptor(nullptr)
    , m_definition(nullptr)
{
}

bool wxDataSetProperty::EditCollection()
{
    return EditDataSet && EditDataSet(Document, PageItem, m_descriptor, m_definition, m_listText);
}
