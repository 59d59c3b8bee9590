#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

#include "mainframe/wxToolBoxItem.h"

// A collapsible group of the Toolbox: its header row and, while expanded,
// one row per item right below it.
class wxToolBoxGroup
{
public:
    wxString m_strName;        // drawn in the header
    bool m_bExpanded = false;
    int m_nRow = -1;           // the header row; -1 until it exists
    std::vector<std::unique_ptr<wxToolBoxItem>> m_arrItems;
};
