#pragma once

#include <wx/string.h>

// The languages a page or feed can declare, for the inspector's choice list:
// an English name and the language code written into the page. The code "mk"
// stands in two rows.
class CLanguageID
{
public:
    CLanguageID() = default;
    virtual ~CLanguageID() = default;

    int GetItemCount() const;
    // Both give the empty text for a row outside 0 .. GetItemCount() - 1.
    wxString GetLanguageName(int row) const;
    wxString GetLanguageCode(int row) const;
};
