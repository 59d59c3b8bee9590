#pragma once

#include <wx/treebase.h>

class CZelvanPageItem;

// Item data of a Site Manager tree item: the page-tree node it shows. The
// node is not owned; deleting the data leaves it alone.
class CZelvanTreeItemData : public wxTreeItemData
{
public:
    explicit CZelvanTreeItemData(CZelvanPageItem* item) : PageItem(item) {}

    CZelvanPageItem* PageItem;
};
