/*
 * Hands the row's document, page item and item tree to the function in EditItems and passes its
 * answer on.
 */
#include "objects/menus/MenuBarItemsProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxMenuBarItemsProperty, wxCollectionProperty, TextCtrlAndButton)

bool (*wxMenuBarItemsProperty::EditItems)(CZelvanDoc* doc, CZelvanPageItem* item,
                                          CArrayMenuBarItem& items) = nullptr;

wxMenuBarItemsProperty::wxMenuBarItemsProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
{
    ObjectType = 16035;
}

bool wxMenuBarItemsProperty::EditCollection()
{
    // The pointer is tested first: without a function the answer is false.
    return EditItems && EditItems(Document, PageItem, Items);
}
