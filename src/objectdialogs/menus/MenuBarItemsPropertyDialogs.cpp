// The item tree dialog, opened from the row's button and the menu bar's
// edit command.

#include "objects/menus/MenuBarItemsProperty.h"

#include "objectdialogs/menus/MenuBarItemsDlg.h"

#include <wx/intl.h>

namespace
{
bool MenuBarEditItems(CZelvanDoc* doc, CZelvanPageItem* item, CArrayMenuBarItem& items)
{
    return CMenuTreeDlg::EditTree<CMenuBarItemsDlg>(doc, item, items, 10126, _("MenuBar Items"));
}

// The "Items" row and the menu bar's edit command open this dialog.
const bool MenuBarEditItemsInstalled = []
{
    wxMenuBarItemsProperty::EditItems = &MenuBarEditItems;
    return true;
}();
} // namespace
