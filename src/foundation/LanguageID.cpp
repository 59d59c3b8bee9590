/*
 * Serves a fixed table of languages by row number: how many rows there are, and the name and code
 * of each. The three methods read the same constant array and keep no state in the object, so
 * different CLanguageID objects give the same answers and no call has to come before another. A
 * row number ties a name to its code: a caller counts the rows, shows the names, and asks for the
 * code with the number of the chosen row. Nothing here goes the other way, from a code to its row.
 */
#include "foundation/LanguageID.h"

#include <iterator>

namespace
{
// Both pointers refer to string literals, which live as long as the program, so a row owns nothing
// and needs no freeing.
struct LanguageRow
{
    // Lower case throughout, with hyphens between the parts, as in "az-az-cyrl". A code is not a
    // unique key: a search from row 0 for "mk" stops at row 62 and does not reach row 88.
    const wchar_t* code;
    // The rows follow the names, not the codes: "sq" stands second because Albanian comes after
    // Afrikaans.
    const wchar_t* name;
};

// The names are shown as they stand.
const LanguageRow g_Languages[] = {
    // row 0
    {L"af", L"Afrikaans"},
    {L"sq", L"Albanian"},
    {L"ar", L"Arabic"},
    {L"ar-dz", L"Arabic (Algeria)"},
    {L"ar-bh", L"Arabic (Bahrain)"},
    {L"ar-eg", L"Arabic (Egypt)"},
    {L"ar-iq", L"Arabic (Iraq)"},
    {L"ar-jo", L"Arabic (Jordan)"},
    {L"ar-kw", L"Arabic (Kuwait)"},
    {L"ar-lb", L"Arabic (Lebanon)"},
    // row 10
    {L"ar-ly", L"Arabic (Libya)"},
    {L"ar-ma", L"Arabic (Morocco)"},
    {L"ar-om", L"Arabic (Oman)"},
    {L"ar-qa", L"Arabic (Qatar)"},
    {L"ar-sa", L"Arabic (Saudi Arabia)"},
    {L"ar-se", L"Arabic (Syria)"},
    {L"ar-tn", L"Arabic (Tunisia)"},
    {L"ar-ae", L"Arabic (U.A.E.)"},
    {L"ar-ye", L"Arabic (Yemen)"},
    {L"hy", L"Armenian"},
    // row 20
    {L"as", L"Assamese"},
    {L"az-az-cyrl", L"Azeri (Cyrillic)"},
    {L"az-az-latn", L"Azeri (Latin)"},
    {L"eu", L"Basque"},
    {L"be", L"Belarusian"},
    {L"bn", L"Bengali"},
    {L"bg", L"Bulgarian"},
    {L"ca", L"Catalan"},
    {L"zh", L"Chinese"},
    {L"zh-cn", L"Chinese (PRC)"},
    // row 30
    {L"zh-hk", L"Chinese (Hong Kong SAR)"},
    {L"zh-sg", L"Chinese (Singapore)"},
    {L"zh-tw", L"Chinese (Taiwan)"},
    {L"hr", L"Croatian"},
    {L"cs", L"Czech"},
    {L"da", L"Danish"},
    {L"div", L"Divehi"},
    {L"nl-be", L"Dutch (Belgium)"},
    {L"nl", L"Dutch (Netherlands)"},
    {L"en", L"English"},
    // row 40
    {L"en-au", L"English (Australia)"},
    {L"en-bz", L"English (Belize)"},
    {L"en-ca", L"English (Canada)"},
    {L"en-ie", L"English (Ireland)"},
    {L"en-jm", L"English (Jamaica)"},
    {L"en-nz", L"English (New Zealand)"},
    {L"en-ph", L"English (Philippines)"},
    {L"en-za", L"English (South Africa)"},
    {L"en-tt", L"English (Trinidad)"},
    {L"en-gb", L"English (United Kingdom)"},
    // row 50
    {L"en-us", L"English (United States)"},
    {L"en-zw", L"English (Zimbabwe)"},
    {L"et", L"Estonian"},
    {L"fo", L"Faeroese"},
    {L"fa", L"Farsi"},
    {L"fi", L"Finnish"},
    {L"fr-be", L"French (Belgium)"},
    {L"fr-ca", L"French (Canada)"},
    {L"fr", L"French (France)"},
    {L"fr-lu", L"French (Luxembourg)"},
    // row 60
    {L"fr-mc", L"French (Monaco)"},
    {L"fr-ch", L"French (Switzerland)"},
    {L"mk", L"FYRO Macedonian"},
    {L"ga", L"Gaelic"},
    {L"gd", L"Gaelic (Scots"},
    {L"gl", L"Galician"},
    {L"ka", L"Georgian"},
    {L"de-at", L"German (Austria)"},
    {L"de", L"German (Germany)"},
    {L"de-li", L"German (Liechtenstein)"},
    // row 70
    {L"de-lu", L"German (Luxembourg)"},
    {L"de-ch", L"German (Switzerland)"},
    {L"el", L"Greek"},
    {L"gu", L"Gujarati"},
    {L"he", L"Hebrew"},
    {L"hi", L"Hindi"},
    {L"hu", L"Hungarian"},
    {L"is", L"Icelandic"},
    {L"id", L"Indonesian"},
    {L"it", L"Italian (Italy)"},
    // row 80
    {L"it-ch", L"Italian (Switzerland)"},
    {L"ja", L"Japanese"},
    {L"kn", L"Kannada"},
    {L"kk", L"Kazakh"},
    {L"kok", L"Konkani"},
    {L"ko", L"Korean"},
    {L"lv", L"Latvian"},
    {L"lt", L"Lithuanian"},
    {L"mk", L"Macedonian (FYROM)"},
    {L"ml", L"Malayalam"},
    // row 90
    {L"ms", L"Malaysian"},
    {L"mt", L"Maltese"},
    {L"mr", L"Marathi"},
    {L"ne", L"Nepali (India)"},
    {L"no", L"Norwegian"},
    {L"nb-no", L"Norwegian (Bokmal)"},
    {L"nn-no", L"Norweigan (Nynorsk)"},
    {L"or", L"Oriya"},
    {L"pl", L"Polish"},
    {L"pt-br", L"Portuguese (Brazil)"},
    // row 100
    {L"pt", L"Portuguese (Portugal)"},
    {L"pa", L"Punjabi"},
    {L"ro", L"Romanian"},
    {L"ru", L"Russian"},
    {L"sa", L"Sanskrit"},
    {L"sr-cyrl", L"Serbian (Cyrillic)"},
    {L"sr", L"Serbian (Latin)"},
    {L"sk", L"Slovak"},
    {L"sl", L"Slovenian"},
    {L"es", L"Spanish"},
    // row 110
    {L"es-ar", L"Spanish (Argentina)"},
    {L"es-bo", L"Spanish (Bolivia)"},
    {L"es-cl", L"Spanish (Chile)"},
    {L"es-co", L"Spanish (Colombia)"},
    {L"es-cr", L"Spanish (Costa Rica)"},
    {L"es-do", L"Spanish (Dominican Republic)"},
    {L"es-ec", L"Spanish (Ecuador)"},
    {L"es-sv", L"Spanish (El Salvador)"},
    {L"es-gt", L"Spanish (Guatemala)"},
    {L"es-hn", L"Spanish (Honduras)"},
    // row 120
    {L"es-mx", L"Spanish (Mexico)"},
    {L"es-ni", L"Spanish (Nicaragua)"},
    {L"es-pa", L"Spanish (Panama)"},
    {L"es-py", L"Spanish (Paraguay)"},
    {L"es-pe", L"Spanish (Peru)"},
    {L"es-pr", L"Spanish (Puerto Rico)"},
    {L"es-uy", L"Spanish (Uruguay)"},
    {L"es-ve", L"Spanish (Venezuela)"},
    {L"sx", L"Sutu"},
    {L"sw", L"Swahili"},
    // row 130
    {L"sv", L"Swedish"},
    {L"sv-fi", L"Swedish (Finland)"},
    {L"syr", L"Syriac"},
    {L"ta", L"Tamil"},
    {L"tt", L"Tatar"},
    {L"te", L"Telugu"},
    {L"th", L"Thai"},
    {L"tn", L"Tswana"},
    {L"tr", L"Turkish"},
    {L"uk", L"Ukrainian"},
    // row 140
    {L"ur", L"Urdu"},
    {L"uz", L"Uzbek"},
    {L"uz-uz-cyrl", L"Uzbek (Cyrillic)"},
    {L"uz-uz-latn", L"Uzbek (Latin)"},
    {L"vi", L"Vietnamese"},
    {L"cy", L"Welsh"},
    {L"xh", L"Xhosa"},
    {L"ji", L"Yiddish"},
    {L"zu", L"Zulu"},
};

// Taken from the array itself, so the bounds checks below follow the table when it changes. The
// cast to int lets a row number be compared without mixing signed and unsigned values.
constexpr int g_LanguageCount = static_cast<int>(std::size(g_Languages));
// Stops the build when a row is added or dropped without this number being changed too. With 149
// rows the last valid row is 148, Zulu. A changed order goes unnoticed here, though it would shift
// the meaning of any row number kept elsewhere.
static_assert(g_LanguageCount == 149, "language table");
} // namespace

int CLanguageID::GetItemCount() const
{
    return g_LanguageCount;
}

wxString CLanguageID::GetLanguageName(int row) const
{
    // The count itself is already outside: row 148 gives "Zulu", while 149 and -1 give the empty
    // text.
    if (row < 0 || row >= g_LanguageCount)
        return wxString();
    // The literal is copied into a new wxString, so the caller may change the result without
    // touching the table.
    return g_Languages[row].name;
}

wxString CLanguageID::GetLanguageCode(int row) const
{
    // The same bounds as for the name, so a row has either both texts or neither.
    if (row < 0 || row >= g_LanguageCount)
        return wxString();
    return g_Languages[row].code;
}
