#pragma once

#include "document/ZelvanObject.h"

// The content placeholder of a master page: the place where a page that
// uses the master page puts its own objects.
class CWebContentPlaceHolder : public CZelvanObject
{
public:
    enum
    {
        OverflowExpand = 0,
        OverflowHidden = 1,
        OverflowScroll = 2
    };

    CWebContentPlaceHolder();
    explicit CWebContentPlaceHolder(const wxRect& rect);

    wxString GetName() override;

    int Overflow;    // 0 Expand, 1 Hidden, 2 Scroll
    int Alignment;   // 0 left, 1 centre, 2 right

private:
    wxDECLARE_DYNAMIC_CLASS(CWebContentPlaceHolder);
};
