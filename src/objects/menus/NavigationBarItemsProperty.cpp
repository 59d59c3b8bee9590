/*
 * Runs the item list dialog for the flat link menus, either from a property row or from a menu's
 * edit command. AppendRow puts a copy of the records into a row, EditCollection edits that copy,
 * and ApplyRow carries it back to the caller's list. EditMenuItems does without the row and
 * changes the menu directly. Both ways call EditItems with a title from ItemsTitle.
 */
#include "objects/menus/NavigationBarItemsProperty.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/PropertyRows.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "objects/menus/WebCssMenu.h"
#include "objects/menus/WebGoMenu.h"
#include "objects/menus/WebTabMenu.h"
#include "objects/menus/WebTextMenu.h"

wxPG_IMPLEMENT_PROPERTY_CLASS(wxNavigationBarItemsProperty, wxCollectionProperty, TextCtrlAndButton)

bool (*wxNavigationBarItemsProperty::EditItems)(CZelvanDoc* doc, CZelvanPageItem* item, wxArrayString& items,
                                                const wxString& title) = nullptr;

wxString wxNavigationBarItemsProperty::ItemsTitle(const CZelvanObject* menu)
{
    // The kinds derived from the bar come before it.
    if (wxDynamicCast(menu, CWebTextMenu))
        return _("Text Menu Items");
    if (wxDynamicCast(menu, CWebTabMenu))
        return _("Tab Menu Items");
    if (wxDynamicCast(menu, CWebCssMenu))
        return _("CSS Menu Items");
    if (wxDynamicCast(menu, CWebGoMenu))
        return _("Quick Menu Items");
    return _("Navigation Bar Items");
}

wxNavigationBarItemsProperty::wxNavigationBarItemsProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
{
    ObjectType = 16028;
}

bool wxNavigationBarItemsProperty::EditCollection()
{
    // The dialog gets a scratch copy, so nothing it does before a cancel reaches Items.
    wxArrayString edited = Items;
    if (!EditItems || !EditItems(Document, PageItem, edited, ItemsTitle(Object)))
        return false;
    Items = edited;
    return true;
}

bool wxNavigationBarItemsProperty::EditMenuItems(CZelvanObject& menu, wxArrayString& items,
                                                 const std::function<void()>& refit)
{
    wxArrayString edited = items;
    if (!EditItems || !EditItems(menu.Document, menu.PageItem, edited, ItemsTitle(&menu)))
        return false;
    // The new records are in place before refit, which may measure them, and the repaint follows
    // the final size.
    items = edited;
    if (refit)
        refit();
    menu.Invalidate();
    if (menu.Document)
        menu.Document->SetModified(menu.PageItem);
    // The undo step comes last, when list and size are both final; a menu without a page item
    // takes none.
    if (menu.PageItem)
        menu.PageItem->Page.CheckPoint();
    return true;
}

void wxNavigationBarItemsProperty::AppendRow(wxPropertyGridPage* page, CZelvanObject& menu, const wxArrayString& items)
{
    auto* row = new wxNavigationBarItemsProperty(wxGetTranslation("Items"), wxPG_LABEL);
    row->Document = menu.Document;
    row->PageItem = menu.PageItem;
    // EditCollection picks the dialog's title from this menu, so the menu must still exist when
    // the button is used.
    row->Object = &menu;
    AppendPropertyRow(page, row, "The items in the navigation bar.");
    page->SetPropertyAttribute(row, "Hint", _("Click the button to edit menu items"));
    row->Items = items;
}

bool wxNavigationBarItemsProperty::ApplyRow(wxPGProperty* property, wxArrayString& items)
{
    if (!IsPropertyRow(property->GetName(), "Items"))
        return false;
    // A row of this name but another class still counts as handled and leaves items as they are.
    if (auto* row = wxDynamicCast(property, wxNavigationBarItemsProperty))
        items = row->Items;
    return true;
}
