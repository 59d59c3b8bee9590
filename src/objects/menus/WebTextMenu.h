#pragma once

#include "objects/menus/WebNavigationBar.h"

// The text link menu: a navigation bar drawn as styled text links.
class CWebTextMenu : public CWebNavigationBar
{
public:
    CWebTextMenu();
    explicit CWebTextMenu(const wxRect& rect);

    // The links' style class.
    void GetOwnStyleClasses(wxArrayString& classes) override;

    // CSS class of the links; empty for none.
    wxString StyleName;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebTextMenu);
};
