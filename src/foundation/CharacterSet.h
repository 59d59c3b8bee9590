#pragma once

#include <wx/string.h>

// The character sets a page or feed can declare, for the inspector's choice
// list: a description such as "Unicode (UTF-8)" and its value "UTF-8".
class CCharacterSet
{
public:
    CCharacterSet() = default;
    virtual ~CCharacterSet() = default;

    int GetItemCount() const;
    // Both give the empty text for a row outside 0 .. GetItemCount() - 1.
    wxString GetDescription(int row) const;
    wxString GetValue(int row) const;
};
