#pragma once

#include "document/ZelvanObject.h"

// The image-button navigation bar; base of the flat link menus.
class CWebNavigationBar : public CZelvanObject
{
public:
    CWebNavigationBar();
    explicit CWebNavigationBar(const wxRect& rect);

private:
    wxDECLARE_DYNAMIC_CLASS(CWebNavigationBar);
};
