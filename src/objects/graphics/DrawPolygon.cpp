#include "objects/graphics/DrawPolygon.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDrawPolygon, CZelvanObject);

CDrawPolygon::CDrawPolygon() = default;

CDrawPolygon::CDrawPolygon(const wxRect& rect)
    : CZelvanObject(rect)
{
}
