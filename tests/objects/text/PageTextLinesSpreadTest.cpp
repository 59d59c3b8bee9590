// A justified line spreads where the browser spreads it: after its spaces,
// and on both sides of each ideograph, kana, and of each symbol and emoji
// the browser counts with them, once a cluster (an emoji sequence, a flag,
// a hand with its skin tone) and never inside one; a keycap or a skin tone
// after a letter not at all. Each case was measured in Chromium.

#include "objects/text/PageTextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The line with "|" where it spreads.
std::string PageTextLinesSpreadMarked(const wxString& line)
{
    std::vector<int> before, after;
    CPageTextLines::SpreadOpenings(line, 0, static_cast<long>(line.length()) - 1, before, after);
    wxString marked;
    for (size_t k = 0; k < line.length(); ++k)
    {
        marked += before.at(k) ? "|" : "";
        marked += line[k];
        marked += after.at(k) ? "|" : "";
    }
    return marked.utf8_string();
}
} // namespace

TEST(PageTextLinesSpread, OpeningsAreTheBrowsers)
{
    const std::wstring family = L"\U0001F469\u200d\U0001F469\u200d\U0001F467\u200d\U0001F466";
    const std::wstring hand = L"\U0001F44B\U0001F3FD", flag = L"\U0001F1E9\U0001F1EA", rocket = L"\U0001F680";
    const std::wstring keycap = L"1\ufe0f\u20e3", tone = L"\U0001F3FD";
    const struct
    {
        std::wstring line, spread;
    } cases[] = {
        {L"ab cd\u00a0e", L"ab |cd\u00a0|e"},
        {L"a" + family + L"b", L"a|" + family + L"|b"},
        {L"a" + hand + L"b", L"a|" + hand + L"|b"},
        {L"a" + flag + L"b", L"a|" + flag + L"|b"},
        {L"a" + keycap + L"b", L"a" + keycap + L"b"},
        {L"a" + rocket + L"b", L"a|" + rocket + L"|b"},
        {L"a" + tone + L"b", L"a" + tone + L"b"},
        {tone + L"ab", tone + L"|ab"},
        {L"a \U0001F3FDb", L"a \U0001F3FD|b"},
        // Two flags, and a lone regional indicator after one.
        {L"a" + flag + L"\U0001F1EB\U0001F1F7b", L"a|" + flag + L"|\U0001F1EB\U0001F1F7|b"},
        {L"a" + flag + L"\U0001F1EBb", L"a|" + flag + L"|\U0001F1EB|b"},
        {L"a\U0001F469\u200d\U0001F373b", L"a|\U0001F469\u200d\U0001F373|b"},
        {L"a\U0001F9D1\U0001F3FD\u200d\U0001F4BBb", L"a|\U0001F9D1\U0001F3FD\u200d\U0001F4BB|b"},
        {L"a\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007Fb",
         L"a|\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F|b"},
        {L"a\u26f9\ufe0f\u200d\u2640\ufe0fb", L"a|\u26f9\ufe0f\u200d\u2640\ufe0f|b"},
        // Symbols the browser spreads, as emoji or as text, and ones it
        // does not.
        {L"a\u2764\ufe0fb\u2764c\u2600d", L"a|\u2764\ufe0f|b|\u2764|c|\u2600|d"},
        {L"a" + rocket + L"\ufe0eb", L"a|" + rocket + L"\ufe0e|b"},
        {L"a\U0001F170\ufe0fb\U0001F004c", L"a|\U0001F170\ufe0f|b|\U0001F004|c"},
        {L"a\u00a9\ufe0fb\u2122c\U0001F000d#\ufe0f\u20e3e", L"a\u00a9\ufe0fb\u2122c\U0001F000d#\ufe0f\u20e3e"},
        // Mixed with ideographs and spaces: none twice between two.
        {L"\u4e2d " + family + L" a", L"\u4e2d| |" + family + L"| |a"},
        {L"a" + rocket + rocket + L"b", L"a|" + rocket + L"|" + rocket + L"|b"},
        {rocket + L"a" + rocket, rocket + L"|a|" + rocket},
        {L"\u4eac\u90fd" + rocket + L"\u6771" + keycap + L"x", L"\u4eac|\u90fd|" + rocket + L"|\u6771|" + keycap + L"x"},
        // A zero-width space is passed over; a mark stays with its letter.
        {L"a\u4e2d\u200b\u4e2db", L"a|\u4e2d|\u200b\u4e2d|b"},
        {L"a" + rocket + L"\u200b" + rocket + L"b", L"a|" + rocket + L"|\u200b" + rocket + L"|b"},
        {L"a\u4e2d\u0301b", L"a|\u4e2d\u0301|b"},
        // Signs among ideographs the browser does not spread.
        {L"a\u3030b\uff0dc", L"a\u3030b\uff0dc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageTextLinesSpreadMarked(wxString(c.line)), wxString(c.spread).utf8_string());
}
