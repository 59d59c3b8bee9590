#include "objects/menus/SlideMenuItemsProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxSlideMenuItemsProperty, wxCollectionProperty, TextCtrlAndButton)

wxSlideMenuItemsProperty::wxSlideMenuItemsProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
{
    ObjectType = 16060;
}

bool wxSlideMenuItemsProperty::EditCollection()
{
    return EditItems(Document, PageItem, Items);
}
