// The slide menu's item dialog, opened from the row's button and the slide
// menu's edit command.

#include "objects/menus/SlideMenuItemsProperty.h"

#include "objectdialogs/menus/SlideMenuItemsDlg.h"

#include <wx/intl.h>

namespace
{
bool SlideMenuEditItems(CZelvanDoc* doc, CZelvanPageItem* item, CArrayMenuBarItem& items)
{
    return CMenuTreeDlg::EditTree<CSlideMenuItemsDlg>(doc, item, items, 10044, _("Slide Menu Items"));
}

// The "Items" row and the slide menu's edit command open this dialog.
const bool SlideMenuEditItemsInstalled = []
{
    wxSlideMenuItemsProperty::EditItems = &SlideMenuEditItems;
    return true;
}();
} // namespace
