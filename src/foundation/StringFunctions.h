#pragma once

#include <wx/string.h>
#include <wx/arrstr.h>

#include <vector>

// Small string helpers used everywhere: number formatting, flat item records
// ("a|b|c" with "\|" for a "|" inside a field), true/false settings and
// values picked out of labels.

wxString ToString(int value);

// Text between the first "(" and the next ")"; the whole text when there is no "(".
wxString ExtractValue(const wxString& text);
// Text between the first "<" and the next ">"; the whole text when there is no "<".
wxString ExtractStyleName(const wxString& text);

// Splits at any of the separator characters; tokens are trimmed and lose their
// apostrophes. Returns the number of tokens.
int Split(const wxString& text, const wxString& separators, wxArrayString& list);

// Index of the first occurrence of the character at or after start, or -1.
int FindChar(const wxString& text, wxChar character, int start);

bool IsTrue(const wxString& text);
// 1 for "true", 2 for "false" (any case), 0 otherwise.
int GetBoolIndex(const wxString& text);

void AddIfUnique(wxArrayString& list, const wxString& text);

// One field of a flat item record; empty when the index is out of range.
wxString SplitText(const wxString& record, int index, wchar_t separator = L'|');
// The number of fields SplitText finds in the record (0 for an empty one).
size_t CountItemFields(const wxString& record, wchar_t separator = L'|');
// A field made ready for joining into a flat item record: every separator
// inside it gets a backslash, so SplitText reads the field back whole.
// Backslashes at the end of the field are dropped: one there would escape the
// separator that follows the field and merge it with the next one.
wxString EscapeItemField(const wxString& field, wchar_t separator = L'|');

wxString RemoveChar(const wxString& text, wchar_t character);
int CountChars(const wxString& text, wchar_t character);
wxString ReverseString(const wxString& text);
// The number at the start of the text as the C library's atoi reads it
// (leading white space, a sign, decimal digits; 0 without digits), held
// within the range of int.
int LeadingInteger(const wxString& text);

// The smallest number n from 1 on such that prefix followed by n (written
// as "%d" writes it) is none of the names; letter case counts unless
// ignoreCase. One pass over the names.
size_t FirstFreeNumberedName(const wxString& prefix, const std::vector<wxString>& names, bool ignoreCase);
