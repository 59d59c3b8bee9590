#include "objects/feeds/RssFeedItemsProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxRssFeedItemsProperty, wxCollectionProperty, TextCtrlAndButton)

wxRssFeedItemsProperty::wxRssFeedItemsProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
{
    ObjectType = 16056;
}

bool wxRssFeedItemsProperty::EditCollection()
{
    return EditHeadlines(Document, PageItem, m_headlines);
}
