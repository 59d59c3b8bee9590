#pragma once

#include "document/CollectionProperty.h"
#include "foundation/MenuBarItem.h"

// "Items" row of a menu bar: shows "(Collection)"; its button edits the
// row's own copy of the item tree in the item tree dialog. After OK the row
// reports a change and the menu bar takes the tree over.
class wxMenuBarItemsProperty : public wxCollectionProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxMenuBarItemsProperty)
public:
    wxMenuBarItemsProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

    CArrayMenuBarItem Items;

    // The item tree dialog over a copy of items, centred on its parent. True
    // when confirmed; items then holds the edited tree.
    // The dialogs fill it in; while unset nothing is edited.
    static bool (*EditItems)(CZelvanDoc* doc, CZelvanPageItem* item, CArrayMenuBarItem& items);

protected:
    // True when the dialog was confirmed; the row's tree is then replaced.
    bool EditCollection() override;
};
