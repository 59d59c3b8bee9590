#pragma once

#include <wx/treebase.h>

class CZelvanPageItem;

// A site-map settings entry: the page and the values chosen for it, which
// reach the page only when the dialog is confirmed.
class CSiteMapItemData : public wxTreeItemData
{
public:
    CSiteMapItemData(CZelvanPageItem* pageItem, int priority, int changeFrequency)
        : m_PageItem(pageItem)
        , m_Priority(priority)
        , m_ChangeFrequency(changeFrequency)
    {
    }

    CZelvanPageItem* m_PageItem;  // not owned
    int m_Priority;
    int m_ChangeFrequency;
};
