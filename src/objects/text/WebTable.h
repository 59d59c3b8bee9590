#pragma once

#include "document/ZelvanObject.h"

#include <memory>
#include <vector>

class CWebTableCell;

// The table page object: a grid of rich-text cells.
class CWebTable : public CZelvanObject
{
public:
    CWebTable();
    explicit CWebTable(const wxRect& rect);
    ~CWebTable() override;

    // Gives every cell the table's page item.
    void InitializePageItem();

    // The cells row by row; owned.
    std::vector<std::unique_ptr<CWebTableCell>> Cells;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebTable);
};
