#pragma once

#include <wx/arrstr.h>

#include <functional>

#include "document/CollectionProperty.h"

class wxPropertyGridPage;

// "Items" row of the flat link menus: shows "(Collection)"; its button edits
// the row's own copy of the item records (text|link|target|image|title) in
// the item list dialog. After OK the row reports a change and the menu takes
// the records over.
class wxNavigationBarItemsProperty : public wxCollectionProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxNavigationBarItemsProperty)
public:
    wxNavigationBarItemsProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

    wxArrayString Items;

    // The item list dialog over the records, titled title, installed by the
    // window layer; true when confirmed, items then holds the edited list.
    // While unset the row's button and the menus' edit command change
    // nothing.
    static bool (*EditItems)(CZelvanDoc* doc, CZelvanPageItem* item, wxArrayString& items, const wxString& title);

    // The item list dialog's title for the menu's kind, translated: "Text
    // Menu Items", "Tab Menu Items", "CSS Menu Items", "Quick Menu Items",
    // and "Navigation Bar Items" for the bar (and without a menu).
    static wxString ItemsTitle(const CZelvanObject* menu);

    // The menu's edit command: the item list dialog over a copy of items;
    // after OK the menu takes them, refit sizes it and the change is one
    // undo step. False when cancelled or no dialog is installed.
    static bool EditMenuItems(CZelvanObject& menu, wxArrayString& items, const std::function<void()>& refit);

    // Appends the "Items" row of the menu with a copy of its records.
    static void AppendRow(wxPropertyGridPage* page, CZelvanObject& menu, const wxArrayString& items);
    // When the row is the "Items" row, takes its records into items; false
    // for any other row.
    static bool ApplyRow(wxPGProperty* property, wxArrayString& items);

protected:
    bool EditCollection() override;
};
