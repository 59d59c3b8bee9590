#pragma once

#include <wx/string.h>

#include "foundation/ObjectArray.h"

// One installed extension package, shown as a Toolbox tool.
class CZelvanAddOn
{
public:
    int m_nToolId = 0;   // 18000 or more
    wxString m_strTitle; // the Toolbox label
    wxString m_strPath;  // full path of the package file
};

DECLARE_OBJECT_ARRAY(CZelvanAddOn, CArrayZelvanAddOn);
