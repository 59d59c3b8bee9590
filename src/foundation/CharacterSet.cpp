/*
 * Serves a fixed list of character sets by row number, each as a readable description or as the
 * bare name. One table holds both: GetDescription returns the row's text and GetValue cuts the
 * name out of it. A new row therefore needs its name in parentheses.
 */
#include "foundation/CharacterSet.h"

#include "foundation/StringFunctions.h"

#include <iterator>

namespace
{
// The value of each row is the text between the parentheses.
const wchar_t* const g_CharacterSet[] = {
    L"Arabic (ISO-8859-6)",
    L"Arabic (Windows-1256)",
    L"Baltic (Windows-1257)",
    L"Central European (ISO-8859-2)",
    L"Central European (Windows-1250)",
    L"Chinese Simplified (GB18030)",
    L"Chinese Simplified (GB2312)",
    L"Chinese Traditional (BIG5)",
    L"Cyrillic (ISO-8859-5)",
    L"Cyrillic (Windows-1251)",
    L"Cyrillic (KOI8-R)",
    L"Greek (ISO-8859-7)",
    L"Greek (Windows-1253)",
    L"Hebrew (ISO-8859-8)",
    L"Hebrew (Windows-1255)",
    L"Japanese (EUC-JP)",
    L"Japanese (ISO-2022-JP)",
    L"Japanese (SHIFT_JIS)",
    L"Korean (KSC5601)",
    L"Korean (EUC-KR)",
    L"Thai (Windows-874)",
    L"Turkish (ISO-8859-9)",
    L"Turkish (Windows-1254)",
    L"Unicode (UTF-8)",
    L"US (US-ASCII)",
    L"US/Western European (ISO-8859-1)",
    L"US/Western European (Windows-1252)",
    L"Vietnamese (Windows-1258)",
};
constexpr int g_CharacterSetCount = static_cast<int>(std::size(g_CharacterSet));
// Adding or removing a row stops the build until this number is changed too.
static_assert(g_CharacterSetCount == 28, "character-set table");
} // namespace

int CCharacterSet::GetItemCount() const
{
    return g_CharacterSetCount;
}

wxString CCharacterSet::GetDescription(int row) const
{
    // Valid rows are 0 to 27; -1 or 28 gives an empty string.
    if (row < 0 || row >= g_CharacterSetCount)
        return wxString();
    return g_CharacterSet[row];
}

wxString CCharacterSet::GetValue(int row) const
{
    // Row 23, "Unicode (UTF-8)", gives "UTF-8". The range check is left to GetDescription.
    return ExtractValue(GetDescription(row));
}
