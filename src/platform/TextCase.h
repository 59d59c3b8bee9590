#pragma once

// Letters set in capitals as the browser sets them.

#include <wx/string.h>

#include <vector>

class CTextCase
{
public:
    // The text in capitals as the browser's "text-transform: uppercase" sets
    // it for a page of no particular language: every letter by the Unicode
    // case rules, some as more than one (ß as SS), the rest as it is. With
    // starts, for each character of the text where its capitals start in
    // the result, and the result's length after the last.
    static wxString Upper(const wxString& text, std::vector<size_t>* starts = nullptr);
};
