#include "objects/menus/WebTextMenu.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebTextMenu, CWebNavigationBar);

CWebTextMenu::CWebTextMenu() = default;

CWebTextMenu::CWebTextMenu(const wxRect& rect)
    : CWebNavigationBar(rect)
{
}
