#include "objects/menus/WebTextMenu.h"

#include "foundation/StringFunctions.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebTextMenu, CWebNavigationBar);

CWebTextMenu::CWebTextMenu() = default;

CWebTextMenu::CWebTextMenu(const wxRect& rect)
    : CWebNavigationBar(rect)
{
}

void CWebTextMenu::GetOwnStyleClasses(wxArrayString& classes)
{
    if (!StyleName.empty())
        AddIfUnique(classes, StyleName);
}
