#pragma once

#include "document/ZelvanObject.h"

// The polygon object.
class CDrawPolygon : public CZelvanObject
{
public:
    CDrawPolygon();
    explicit CDrawPolygon(const wxRect& rect);


private:
    wxDECLARE_DYNAMIC_CLASS(CDrawPolygon);
};
