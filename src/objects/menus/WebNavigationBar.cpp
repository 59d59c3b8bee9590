#include "objects/menus/WebNavigationBar.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebNavigationBar, CZelvanObject);

CWebNavigationBar::CWebNavigationBar() = default;

CWebNavigationBar::CWebNavigationBar(const wxRect& rect)
    : CZelvanObject(rect)
{
}
