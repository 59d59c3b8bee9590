#pragma once

#include <wx/gdicmn.h>

class CZelvanPageItem;

// What the canvas tells its rulers: nType 1 the vertical ruler repaints,
// 2 the horizontal one, 3 the mouse moved over or pressed on the canvas.
struct CRulerInfo
{
    int nType = 0;
    wxPoint ptScroll;                       // scroll offset in pixels
    wxPoint ptCursor;                       // mouse in canvas window coordinates (kind 3)
    wxSize szPage;                          // the page's size
    CZelvanPageItem* pPageItem = nullptr;   // the page shown
};
