/*
 * Pins the contents of two lookup tables, the character sets and the languages, and the way a
 * stored text is matched to their rows. Selected rows are compared literally so that a failure is
 * readable; the whole table is then joined into one string whose length and fingerprint catch a
 * change in the other rows. The lookup helpers walk the rows up to GetItemCount and ignore case.
 * Any deliberate edit of a table therefore needs its count, length and fingerprint updated
 * together.
 */
#include "foundation/CharacterSet.h"
#include "foundation/LanguageID.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace
{
// 64-bit FNV-1a over the UTF-8 bytes: a fingerprint of a whole table, so that
// a changed letter anywhere in it shows.
std::uint64_t Fingerprint(const wxString& text)
{
    // The hash is xor first, then multiply, for each byte; the product wraps modulo 2^64, which is
    // well defined for an unsigned type.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const wxScopedCharBuffer bytes = text.utf8_str();
    for (size_t i = 0; i < bytes.length(); ++i)
    {
        // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and
        // would change the upper bits of the hash too.
        hash ^= static_cast<unsigned char>(bytes.data()[i]);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// The inspector shows the last row whose value equals the stored text,
// ignoring case; -1 when none does.
int LastCharacterSetRow(const wxString& stored)
{
    CCharacterSet sets;
    int found = -1;
    for (int row = 0; row < sets.GetItemCount(); ++row)
    {
        // The false asks for a comparison that ignores case. The loop does not stop at a match, so
        // a later equal row would replace an earlier one.
        if (sets.GetValue(row).IsSameAs(stored, false))
            found = row;
    }
    return found;
}

std::vector<int> LanguageRows(const wxString& stored)
{
    CLanguageID languages;
    // Collects every match in ascending order instead of one row, because a language code can
    // stand in the table twice.
    std::vector<int> rows;
    for (int row = 0; row < languages.GetItemCount(); ++row)
    {
        if (languages.GetLanguageCode(row).IsSameAs(stored, false))
            rows.push_back(row);
    }
    return rows;
}
} // namespace

TEST(CharacterSet, RowsAndValues)
{
    CCharacterSet sets;
    ASSERT_EQ(sets.GetItemCount(), 28);

    const struct
    {
        int row;
        const char* description;
        const char* value;
    } rows[] = {
        {0, "Arabic (ISO-8859-6)", "ISO-8859-6"},
        {7, "Chinese Traditional (BIG5)", "BIG5"},
        {10, "Cyrillic (KOI8-R)", "KOI8-R"},
        {17, "Japanese (SHIFT_JIS)", "SHIFT_JIS"},
        {23, "Unicode (UTF-8)", "UTF-8"},
        {25, "US/Western European (ISO-8859-1)", "ISO-8859-1"},
        {27, "Vietnamese (Windows-1258)", "Windows-1258"},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(sets.GetDescription(r.row), r.description);
        EXPECT_EQ(sets.GetValue(r.row), r.value);
    }

    wxString all;
    std::set<wxString> values;
    for (int row = 0; row < sets.GetItemCount(); ++row)
    {
        if (row > 0)
            all += "\n";
        // The separators keep the column and row boundaries in the hashed text, so a letter moved
        // from a description to its value changes the fingerprint.
        all += sets.GetDescription(row) + "|" + sets.GetValue(row);
        EXPECT_FALSE(sets.GetValue(row).empty()) << row;
        // Upper case makes the distinctness check ignore case as the lookup does; with 28 distinct
        // values, a stored text matches at most one row.
        values.insert(sets.GetValue(row).Upper());
    }
    EXPECT_EQ(values.size(), 28u) << "values are distinct";
    // The length includes the separators, 28 bars and 27 line breaks.
    EXPECT_EQ(all.length(), 929u);
    EXPECT_EQ(Fingerprint(all), 0x94267627c5a4c50eULL);
}

TEST(CharacterSet, LookupOfStoredValueIgnoresCase)
{
    EXPECT_EQ(LastCharacterSetRow("UTF-8"), 23);
    EXPECT_EQ(LastCharacterSetRow("utf-8"), 23);
    EXPECT_EQ(LastCharacterSetRow("windows-1252"), 26);
    EXPECT_EQ(LastCharacterSetRow("UTF-16"), -1);
    EXPECT_EQ(LastCharacterSetRow(""), -1);
}

TEST(CharacterSet, RowOutsideTableIsEmpty)
{
    CCharacterSet sets;
    // 28 is the first row past the end, as the last one is 27; a negative row must give empty
    // texts too.
    for (int row : {-1, 28, 1000})
    {
        EXPECT_TRUE(sets.GetDescription(row).empty()) << row;
        EXPECT_TRUE(sets.GetValue(row).empty()) << row;
    }
}

TEST(LanguageID, RowsAsStored)
{
    CLanguageID languages;
    ASSERT_EQ(languages.GetItemCount(), 149);

    const struct
    {
        int row;
        const char* code;
        const char* name;
    } rows[] = {
        {0, "af", "Afrikaans"},
        {15, "ar-se", "Arabic (Syria)"},
        {21, "az-az-cyrl", "Azeri (Cyrillic)"},
        {36, "div", "Divehi"},
        {62, "mk", "FYRO Macedonian"},
        {64, "gd", "Gaelic (Scots"},
        {88, "mk", "Macedonian (FYROM)"},
        {96, "nn-no", "Norweigan (Nynorsk)"},
        {128, "sx", "Sutu"},
        {143, "uz-uz-latn", "Uzbek (Latin)"},
        {147, "ji", "Yiddish"},
        {148, "zu", "Zulu"},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(languages.GetLanguageCode(r.row), r.code);
        EXPECT_EQ(languages.GetLanguageName(r.row), r.name);
    }

    wxString all;
    for (int row = 0; row < languages.GetItemCount(); ++row)
    {
        if (row > 0)
            all += "\n";
        all += languages.GetLanguageCode(row) + "|" + languages.GetLanguageName(row);
    }
    EXPECT_EQ(all.length(), 2695u);
    EXPECT_EQ(Fingerprint(all), 0x10701372d5d9b828ULL);
}

TEST(LanguageID, OnlyMacedonianCodeStandsTwice)
{
    // Both rows must be found, in table order, whichever case the stored code has.
    EXPECT_EQ(LanguageRows("mk"), (std::vector<int>{62, 88}));
    EXPECT_EQ(LanguageRows("MK"), (std::vector<int>{62, 88}));
    EXPECT_TRUE(LanguageRows("xx").empty());
    EXPECT_TRUE(LanguageRows("").empty());

    CLanguageID languages;
    std::set<wxString> codes;
    for (int row = 0; row < languages.GetItemCount(); ++row)
        codes.insert(languages.GetLanguageCode(row));
    // 149 rows give 148 different codes, so exactly one row repeats an earlier code: row 88, which
    // has the mk of row 62.
    EXPECT_EQ(codes.size(), 148u);
}

TEST(LanguageID, RowOutsideTableIsEmpty)
{
    CLanguageID languages;
    for (int row : {-1, 149, 1000})
    {
        EXPECT_TRUE(languages.GetLanguageCode(row).empty()) << row;
        EXPECT_TRUE(languages.GetLanguageName(row).empty()) << row;
    }
}
