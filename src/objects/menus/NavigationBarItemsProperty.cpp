#include "objects/menus/NavigationBarItemsProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxNavigationBarItemsProperty, wxCollectionProperty, TextCtrlAndButton)

bool (*wxNavigationBarItemsProperty::EditItems)(CZelvanDoc* doc, CZelvanPageItem* item,
                                                wxArrayString& items) = nullptr;

wxNavigationBarItemsProperty::wxNavigationBarItemsProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
{
    ObjectType = 16028;
}

bool wxNavigationBarItemsProperty::EditCollection()
{
    wxArrayString edited = Items;
    if (!EditItems || !EditItems(Document, PageItem, edited))
        return false;
    Items = edited;
    return true;
}
