#include "foundation/NetworkTextFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{
// What the modification time of a listing line should be.
enum class When
{
    Exact,       // the given local date and time
    ThisYear,    // the given month, day and time in the current year
    Now,         // the moment of the call
    TodayAt,     // today at the given time of day
};

struct ListingCase
{
    const char* line;
    const char* name;
    bool isFolder;
    unsigned long permissions;
    long size;
    When when;
    int year;
    wxDateTime::Month month;
    int day;
    int hour;
    int minute;
};

const ListingCase g_ListingCases[] = {
    // Folder with a time of day: the current year is assumed.
    {"drwxr-xr-x    2 owner   group      4096 Mar  5 12:34 public_html", "public_html", true,
     0x755, 4096, When::ThisYear, 0, wxDateTime::Mar, 5, 12, 34},
    // File with a year: midnight of that day.
    {"-rw-r--r--   1 user  group  123456 Jan 15  2019 index.html", "index.html", false, 0x644,
     123456, When::Exact, 2019, wxDateTime::Jan, 15, 0, 0},
    // A time of day in the current year even when that lies in the future.
    {"-rw-r--r-- 1 u g 3 Dec 31 23:59 late.txt", "late.txt", false, 0x644, 3, When::ThisYear, 0,
     wxDateTime::Dec, 31, 23, 59},
    {"-rw-r--r-- 1 u g 3 Feb 29 2024 leap.txt", "leap.txt", false, 0x644, 3, When::Exact, 2024,
     wxDateTime::Feb, 29, 0, 0},
    // Symbolic links are folders named without their target.
    {"lrwxrwxrwx 1 user group 11 Feb 3 2020 www -> public_html", "www", true, 0x777, 11,
     When::Exact, 2020, wxDateTime::Feb, 3, 0, 0},
    {"lrwxrwxrwx 1 user group 4 Feb 3 2020 odd", "odd", false, 0x777, 4, When::Exact, 2020,
     wxDateTime::Feb, 3, 0, 0},
    // An arrow in the name of a plain file stays.
    {"-rw-r--r-- 1 u g 1 Jan 1 2020 a -> b", "a -> b", false, 0x644, 1, When::Exact, 2020,
     wxDateTime::Jan, 1, 0, 0},
    // Blanks inside the name survive as listed, runs of them included.
    {"-rw-r--r-- 1 u g 10 Jul 4 2021 my  file   name.txt", "my  file   name.txt", false, 0x644, 10,
     When::Exact, 2021, wxDateTime::Jul, 4, 0, 0},
    {"-rw-r--r--  1 u  g   10 Jul  4  2021  two  blanks", "two  blanks", false, 0x644, 10,
     When::Exact, 2021, wxDateTime::Jul, 4, 0, 0},
    {"lrwxrwxrwx 1 u g 9 Jul 4 2021 my  link -> a  b", "my  link", true, 0x777, 9, When::Exact, 2021,
     wxDateTime::Jul, 4, 0, 0},
    // Letters other than r, w and x add nothing; a short mode field adds what it has.
    {"-rwsr-xr-t 1 root root 5 Jan 1 2020 tool", "tool", false, 0x654, 5, When::Exact, 2020,
     wxDateTime::Jan, 1, 0, 0},
    {"drw 1 u g 0 Jan 1 2020 short", "short", true, 0x600, 0, When::Exact, 2020, wxDateTime::Jan,
     1, 0, 0},
    {"-rwx------ 1 u g x12 Jan 1 2020 f", "f", false, 0x700, 0, When::Exact, 2020,
     wxDateTime::Jan, 1, 0, 0},
    {"-rw-r--r-- 1 u g 5000000000 Jan 1 2020 big.iso", "big.iso", false, 0x644, 5000000000L,
     When::Exact, 2020, wxDateTime::Jan, 1, 0, 0},
    {"-rw-r--r-- 1 u g 99999999999999999999999 Jan 1 2020 huge", "huge", false, 0x644, LONG_MAX,
     When::Exact, 2020, wxDateTime::Jan, 1, 0, 0},
    // Dates that cannot be read give the current moment.
    {"-rw------- 1 u g 77 Foo 99 abcd name", "name", false, 0x600, 77, When::Now, 0,
     wxDateTime::Jan, 0, 0, 0},
    {"-rw-r--r-- 1 u g 3 Feb 30 2023 nodate.txt", "nodate.txt", false, 0x644, 3, When::Now, 0,
     wxDateTime::Jan, 0, 0, 0},
    // An unreadable date with a time of day: that time today.
    {"-rw-r--r-- 1 u g 5 Foo 40 10:20 x", "x", false, 0x644, 5, When::TodayAt, 0,
     wxDateTime::Jan, 0, 10, 20},
    // Lines without a name field are their own name.
    {"total 24", "total 24", false, 0, 0, When::Now, 0, wxDateTime::Jan, 0, 0, 0},
    {"", "", false, 0, 0, When::Now, 0, wxDateTime::Jan, 0, 0, 0},
    {"drwxr-xr-x 2 u g 4096 Mar 5 2020", "drwxr-xr-x 2 u g 4096 Mar 5 2020", true, 0x755, 4096,
     When::Exact, 2020, wxDateTime::Mar, 5, 0, 0},
};
} // namespace

TEST(ParseFileInfo, ReadsListingLines)
{
    for (const ListingCase& c : g_ListingCases)
    {
        SCOPED_TRACE(c.line);
        wxString name = "stale";
        bool isFolder = !c.isFolder;
        unsigned long permissions = 0xFFFF;
        long size = -1;
        wxDateTime modified;

        const time_t before = wxDateTime::Now().GetTicks();
        ParseFileInfo(wxString::FromUTF8(c.line), name, isFolder, permissions, size, modified);
        const time_t after = wxDateTime::Now().GetTicks();

        EXPECT_EQ(name, wxString::FromUTF8(c.name));
        EXPECT_EQ(isFolder, c.isFolder);
        EXPECT_EQ(permissions, c.permissions) << std::hex << permissions;
        EXPECT_EQ(size, c.size);
        ASSERT_TRUE(modified.IsValid());

        switch (c.when)
        {
        case When::Exact:
        case When::ThisYear:
        {
            const int year = c.when == When::Exact ? c.year : wxDateTime::GetCurrentYear();
            const wxDateTime expected(static_cast<wxDateTime::wxDateTime_t>(c.day), c.month, year,
                                      static_cast<wxDateTime::wxDateTime_t>(c.hour),
                                      static_cast<wxDateTime::wxDateTime_t>(c.minute), 0);
            EXPECT_EQ(modified.FormatISOCombined(' '), expected.FormatISOCombined(' '));
            break;
        }
        case When::Now:
            EXPECT_GE(modified.GetTicks(), before);
            EXPECT_LE(modified.GetTicks(), after);
            break;
        case When::TodayAt:
            EXPECT_EQ(modified.FormatISODate(), wxDateTime::Today().FormatISODate());
            EXPECT_EQ(modified.GetHour(), c.hour);
            EXPECT_EQ(modified.GetMinute(), c.minute);
            break;
        }
    }
}

namespace
{
struct HttpDateCase
{
    long long milliseconds; // since 1970-01-01 00:00 UTC
    const char* expected;
};

const HttpDateCase g_HttpDateCases[] = {
    {784111777000LL, "Sun, 06 Nov 1994 08:49:37 GMT"},
    {0LL, "Thu, 01 Jan 1970 00:00:00 GMT"},
    {951782400000LL, "Tue, 29 Feb 2000 00:00:00 GMT"},
    {1709641296999LL, "Tue, 05 Mar 2024 12:21:36 GMT"},
    {-1LL, "Wed, 31 Dec 1969 23:59:59 GMT"},
    {4102444800000LL, "Fri, 01 Jan 2100 00:00:00 GMT"},
    // The year has as many digits as it needs.
    {-30636273600000LL, "Tue, 05 Mar 999 12:00:00 GMT"},
};

// Sets TZ for the lifetime of the object and restores the previous value.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_hadZone = old != nullptr;
        if (old)
            m_oldZone = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadZone)
            setenv("TZ", m_oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_oldZone;
};

wxDateTime LocalMoment(int year, int month, int day, int hour, int minute)
{
    struct tm fields = {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_isdst = -1;
    return wxDateTime(mktime(&fields));
}
} // namespace

TEST(SystemTimeToHttpDate, WritesUtcFields)
{
    for (const HttpDateCase& c : g_HttpDateCases)
    {
        SCOPED_TRACE(c.expected);
        wxString text = "stale";
        SystemTimeToHttpDate(wxDateTime(wxLongLong(c.milliseconds)), text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(SystemTimeToHttpDate, ConvertsLocalTimeEastOfGreenwich)
{
    const struct
    {
        const char* zone;
        int year, month, day, hour, minute;
        const char* expected;
    } cases[] = {
        {"XYZ-1", 2023, 12, 31, 23, 30, "Sun, 31 Dec 2023 22:30:00 GMT"},
        // Early on New Year's Day east of Greenwich is still the old year in UTC.
        {"XYZ-3", 2024, 1, 1, 0, 30, "Sun, 31 Dec 2023 21:30:00 GMT"},
        {"XYZ+5", 2023, 12, 31, 23, 30, "Mon, 01 Jan 2024 04:30:00 GMT"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.zone);
        ScopedTimeZone zone(c.zone);
        wxString text;
        SystemTimeToHttpDate(LocalMoment(c.year, c.month, c.day, c.hour, c.minute), text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(SystemTimeToHttpDate, InvalidMomentGivesEmptyText)
{
    wxString text = "stale";
    SystemTimeToHttpDate(wxInvalidDateTime, text);
    EXPECT_TRUE(text.empty());
}
