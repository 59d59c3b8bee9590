#pragma once

#include "document/PageView.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"

class CZelvanObject;
class CZelvanView;

// First use of a menu drawn with its tool: it takes the page's default font
// through its Initialize(fontName, fontSize).
template <class Menu>
bool InitializeWithPageFont(CZelvanObject* object, CZelvanView* view)
{
    Menu* menu = wxDynamicCast(object, Menu);
    CPageView* shown = CPageView::Of(view);
    if (!menu || !shown || !shown->GetPageItem())
        return false;
    const CZelvanPage& page = shown->GetPageItem()->Page;
    if (!page.FontName.empty() && page.FontSize > 0)
        menu->Initialize(page.FontName, page.FontSize);
    return true;
}
