/*
 * Passes the row's document, page item and header tree to the function in EditItems and returns
 * its answer.
 */
#include "objects/menus/SlideMenuItemsProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxSlideMenuItemsProperty, wxCollectionProperty, TextCtrlAndButton)

bool (*wxSlideMenuItemsProperty::EditItems)(CZelvanDoc* doc, CZelvanPageItem* item,
                                            CArrayMenuBarItem& items) = nullptr;

wxSlideMenuItemsProperty::wxSlideMenuItemsProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
{
    ObjectType = 16060;
}

bool wxSlideMenuItemsProperty::EditCollection()
{
    // While the pointer is null the call is skipped and Items stays unchanged.
    return EditItems && EditItems(Document, PageItem, Items);
}
