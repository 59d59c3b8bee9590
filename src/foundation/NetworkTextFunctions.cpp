#include "foundation/NetworkTextFunctions.h"

#include "foundation/StringFunctions.h"

#include <climits>
#include <ctime>

namespace
{
// Leading decimal digits of the text; 0 when it does not start with one.
long LeadingNumber(const wxString& text)
{
    long value = 0;
    for (const wxUniChar ch : text)
    {
        if (ch < '0' || ch > '9')
            break;
        const long digit = static_cast<long>(ch.GetValue() - '0');
        if (value > (LONG_MAX - digit) / 10)
            return LONG_MAX;
        value = value * 10 + digit;
    }
    return value;
}

// Permission letters at positions 1 to 9 of the mode field and the bits they
// add; the bits written in hexadecimal read like the octal mode.
struct PermissionBit
{
    wxUniChar letter;
    unsigned long bit;
};

const PermissionBit g_PermissionBits[9] = {
    {'r', 0x400}, {'w', 0x200}, {'x', 0x100},
    {'r', 0x40},  {'w', 0x20},  {'x', 0x10},
    {'r', 0x4},   {'w', 0x2},   {'x', 0x1},
};
} // namespace

void ParseFileInfo(const wxString& line, wxString& name, bool& isFolder,
                   unsigned long& permissions, long& size, wxDateTime& modified)
{
    // Runs of blanks become single blanks; every later step reads this text.
    wxString text = line;
    while (text.Replace("  ", " ") > 0)
        continue;
    name = text;

    const wxString mode = SplitText(text, 0, ' ');
    isFolder = mode.StartsWith("d");

    permissions = 0;
    for (size_t i = 0; i < 9 && i + 1 < mode.length(); ++i)
    {
        if (mode[i + 1] == g_PermissionBits[i].letter)
            permissions |= g_PermissionBits[i].bit;
    }

    size = LeadingNumber(SplitText(text, 4, ' '));

    wxString dateText = SplitText(text, 5, ' ') + " " + SplitText(text, 6, ' ') + " ";
    const wxString yearOrTime = SplitText(text, 7, ' ');
    wxString timeText;
    if (yearOrTime.Contains(":"))
    {
        timeText = yearOrTime;
        dateText += wxString::Format("%d", wxDateTime::GetCurrentYear());
    }
    else
    {
        dateText += yearOrTime;
    }

    wxString::const_iterator end;
    if (!modified.ParseDate(dateText, &end))
        modified = wxDateTime::Now();
    if (!timeText.empty())
        modified.ParseTime(timeText, &end);

    // The name follows the eighth run of blanks of the line as listed, so
    // that runs of blanks inside it stay.
    int runs = 0;
    for (size_t i = 0; i < line.length(); ++i)
    {
        if (line[i] != ' ')
            continue;
        size_t next = i;
        while (next < line.length() && line[next] == ' ')
            ++next;
        if (i > 0 && ++runs == 8)
        {
            name = line.Mid(next);
            break;
        }
        i = next - 1;
    }

    if (mode.StartsWith("l"))
    {
        const int arrow = name.Find(" -> ");
        if (arrow != wxNOT_FOUND)
        {
            name.Truncate(static_cast<size_t>(arrow));
            isFolder = true;
        }
    }
}

void SystemTimeToHttpDate(const wxDateTime& moment, wxString& text)
{
    static const wchar_t* const szDays[8] = {L"Sun", L"Mon", L"Tue", L"Wed",
                                             L"Thu", L"Fri", L"Sat", L"Sun"};
    static const wchar_t* const szMonth[12] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                               L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
    text.clear();
    if (!moment.IsValid())
        return;

    // The UTC fields come straight from the moment's milliseconds since the
    // epoch, so they do not depend on the time zone the toolkit cached.
    const wxLongLong milliseconds = moment.GetValue();
    wxLongLong seconds = milliseconds / 1000;
    if (milliseconds % 1000 < 0)
        seconds -= 1;
    const time_t ticks = static_cast<time_t>(seconds.GetValue());
    struct tm utc;
    if (!gmtime_r(&ticks, &utc))
        return;

    text = wxString::Format("%s, %02d %s %d %02d:%02d:%02d GMT", szDays[utc.tm_wday], utc.tm_mday,
                            szMonth[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                            utc.tm_sec);
}
