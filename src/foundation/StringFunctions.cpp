/*
 * Takes strings apart, builds them and searches them, with nothing remembered between calls. Flat
 * records go through one scanner, SplitRecord, for both field lookup and field count, so the two
 * agree on where a field ends. EscapeItemField is its counterpart on the writing side: a change to
 * the backslash rule in one has to be made in the other.
 */
#include "foundation/StringFunctions.h"

#include <climits>

#include <wx/tokenzr.h>

namespace
{
// Text between the first opening bracket and the next closing one.
wxString ExtractBetween(const wxString& text, wxUniChar open, wxUniChar close)
{
    const size_t start = text.find(open);
    if (start == wxString::npos)
        return text;
    // The closing bracket is searched only after the opening one, so "a) b (12) c" gives "12".
    // When it is missing, the rest of the text is returned.
    const wxString rest = text.substr(start + 1);
    const size_t end = rest.find(close);
    return end == wxString::npos ? rest : rest.substr(0, end);
}

// The fields of a flat item record. A backslash directly before a separator
// turns that separator into a field character and is dropped; every other
// backslash is kept as it is. (The toolkit's wxSplit also folds a doubled
// backslash into one, which would change stored network paths.)
wxArrayString SplitRecord(const wxString& record, wchar_t separator)
{
    wxArrayString fields;
    if (record.empty())
        return fields;

    wxString current;
    wxUniChar previous = 0;
    for (const wxUniChar ch : record)
    {
        if (ch == separator)
        {
            // The backslash was appended to current one step earlier, so it is taken off again:
            // "a\|b|c" gives "a|b" and "c". With a backslash as the separator there is no escape,
            // and each one ends a field.
            if (previous == '\\' && separator != L'\\')
            {
                current.RemoveLast();
                current += ch;
            }
            else
            {
                fields.Add(current);
                current.clear();
            }
        }
        else
        {
            current += ch;
        }
        previous = ch;
    }
    // No separator follows the last field, so it is added here; "a|" gives "a" and an empty field.
    fields.Add(current);
    return fields;
}
} // namespace

wxString ToString(int value)
{
    return wxString::Format("%d", value);
}

wxString ExtractValue(const wxString& text)
{
    return ExtractBetween(text, '(', ')');
}

wxString ExtractStyleName(const wxString& text)
{
    return ExtractBetween(text, '<', '>');
}

int Split(const wxString& text, const wxString& separators, wxArrayString& list)
{
    // With separators other than white space, empty tokens in the middle are kept: "a,,b" gives
    // three.
    list = wxStringTokenize(text, separators, wxTOKEN_DEFAULT);
    for (wxString& token : list)
    {
        // Trimming comes before the apostrophes go, so blanks inside them stay: "' a '" becomes "
        // a ".
        token.Trim(true).Trim(false);
        token.Replace("'", wxEmptyString);
    }
    return static_cast<int>(list.GetCount());
}

int FindChar(const wxString& text, wxChar character, int start)
{
    if (start < 0)
        start = 0;
    if (static_cast<size_t>(start) >= text.length())
        return -1;
    const size_t found = text.find(character, static_cast<size_t>(start));
    return found == wxString::npos ? -1 : static_cast<int>(found);
}

bool IsTrue(const wxString& text)
{
    return text.IsSameAs("true", false);
}

int GetBoolIndex(const wxString& text)
{
    if (text.IsSameAs("true", false))
        return 1;
    if (text.IsSameAs("false", false))
        return 2;
    return 0;
}

void AddIfUnique(wxArrayString& list, const wxString& text)
{
    for (const wxString& entry : list)
    {
        if (entry == text)
            return;
    }
    list.Add(text);
}

wxString SplitText(const wxString& record, int index, wchar_t separator)
{
    if (index < 0)
        return wxString();
    const wxArrayString fields = SplitRecord(record, separator);
    if (static_cast<size_t>(index) >= fields.GetCount())
        return wxString();
    return fields[index];
}

size_t CountItemFields(const wxString& record, wchar_t separator)
{
    return SplitRecord(record, separator).GetCount();
}

wxString EscapeItemField(const wxString& field, wchar_t separator)
{
    // A backslash at the very end would escape the separator that follows the
    // field in the record and merge it with the next field; a trailing
    // backslash cannot be written so that it reads back, so it is dropped.
    size_t length = field.length();
    while (length > 0 && field[length - 1] == '\\')
        --length;

    wxString escaped;
    escaped.reserve(length + 8);
    for (size_t i = 0; i < length; ++i)
    {
        const wxUniChar ch = field[i];
        // "a|b" is written as "a\|b". A backslash already in front of the separator is kept, since
        // SplitRecord drops only the nearest one.
        if (ch == separator)
            escaped += '\\';
        escaped += ch;
    }
    return escaped;
}

wxString RemoveChar(const wxString& text, wchar_t character)
{
    wxString result;
    result.reserve(text.length());
    for (const wxUniChar ch : text)
    {
        if (ch != character)
            result += ch;
    }
    return result;
}

int CountChars(const wxString& text, wchar_t character)
{
    int count = 0;
    for (const wxUniChar ch : text)
    {
        if (ch == character)
            ++count;
    }
    return count;
}

wxString ReverseString(const wxString& text)
{
    wxString reversed;
    reversed.reserve(text.length());
    for (auto it = text.rbegin(); it != text.rend(); ++it)
        reversed += *it;
    return reversed;
}

size_t FirstFreeNumberedName(const wxString& prefix, const std::vector<wxString>& names, bool ignoreCase)
{
    const wxString start = ignoreCase ? prefix.Lower() : prefix;
    // Of k names at most k numbers can be taken, so one from 1 to k + 1 is free; index 0 is
    // unused, hence k + 2 entries. Names ending in 1, 2 and 4 give 3.
    std::vector<bool> taken(names.size() + 2, false);
    wxString rest;
    for (const wxString& name : names)
    {
        const wxString compared = ignoreCase ? name.Lower() : name;
        // A generated number has no leading zero, so "Page01" does not take 1. Nine digits at most
        // keep the conversion within unsigned long.
        if (!compared.StartsWith(start, &rest) || rest.empty() || rest.length() > 9 || rest[0] == '0')
            continue;
        bool digits = true;
        for (wxUniChar c : rest)
            digits = digits && c >= '0' && c <= '9';
        unsigned long number = 0;
        if (digits && rest.ToULong(&number) && number < taken.size())
            taken[number] = true;
    }
    size_t n = 1;
    while (taken[n])
        ++n;
    return n;
}

int LeadingInteger(const wxString& text)
{
    size_t i = 0;
    const size_t length = text.length();
    while (i < length && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    // The limit is the magnitude of INT_MIN, one above INT_MAX, so "-2147483648" is read exactly.
    // Holding value there after each digit keeps long digit runs from overflowing; a positive
    // value at the limit is lowered to INT_MAX at the end.
    const long long limit = static_cast<long long>(INT_MAX) + 1;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        value = value * 10 + (text[i].GetValue() - '0');
        if (value > limit)
            value = limit;
    }
    if (negative)
        value = -value;
    return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}
