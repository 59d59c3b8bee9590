#include "objects/graphics/DrawLine.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDrawLine, CZelvanObject);

CDrawLine::CDrawLine() = default;

CDrawLine::CDrawLine(const wxRect& rect)
    : CZelvanObject(rect)
{
}
