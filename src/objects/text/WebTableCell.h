#pragma once

#include "document/ZelvanObject.h"

// One rich-text cell of a table; owned by its table.
class CWebTableCell : public CZelvanObject
{
public:
    CWebTableCell();
    explicit CWebTableCell(const wxRect& rect);

private:
    wxDECLARE_DYNAMIC_CLASS(CWebTableCell);
};
