#pragma once

#include "document/CollectionProperty.h"
#include "foundation/MenuBarItem.h"

// "Items" row of a slide menu: shows "(Collection)"; its button edits the
// row's own copy of the header tree in the slide menu's item dialog. After OK
// the row reports a change and the slide menu takes the tree over.
class wxSlideMenuItemsProperty : public wxCollectionProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxSlideMenuItemsProperty)
public:
    wxSlideMenuItemsProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

    CArrayMenuBarItem Items;

    // The item dialog over a copy of items, centred on the screen. True when
    // confirmed; items then holds the edited tree.
    // The dialogs fill it in; while unset nothing is edited.
    static bool (*EditItems)(CZelvanDoc* doc, CZelvanPageItem* item, CArrayMenuBarItem& items);

protected:
    // True when the dialog was confirmed; the row's tree is then replaced.
    bool EditCollection() override;
};
