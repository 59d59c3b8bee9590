#include "objects/text/WebTable.h"

#include "objects/text/WebTableCell.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebTable, CZelvanObject);

CWebTable::CWebTable() = default;

CWebTable::CWebTable(const wxRect& rect)
    : CZelvanObject(rect)
{
}

CWebTable::~CWebTable() = default;

void CWebTable::InitializePageItem()
{
    for (const std::unique_ptr<CWebTableCell>& cell : Cells)
        cell->PageItem = PageItem;
}
