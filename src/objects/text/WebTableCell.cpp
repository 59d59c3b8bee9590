#include "objects/text/WebTableCell.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebTableCell, CZelvanObject);

CWebTableCell::CWebTableCell() = default;

CWebTableCell::CWebTableCell(const wxRect& rect)
    : CZelvanObject(rect)
{
}
