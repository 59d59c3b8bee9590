/*
 * Checks the text helpers by their results; most tests walk a table, and because EXPECT_EQ does
 * not stop a test, a bad row leaves the later rows still checked. The record helpers are also
 * tested as a chain: EscapeItemField prepares a field, wxJoin builds the record, and SplitText
 * must find the field and its neighbours again. The tests share no state and can run in any order.
 */
#include "foundation/StringFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{
std::vector<wxString> ToVector(const wxArrayString& list)
{
    return std::vector<wxString>(list.begin(), list.end());
}
} // namespace

TEST(StringFunctions, ToStringFormatsDecimal)
{
    EXPECT_EQ(ToString(0), "0");
    EXPECT_EQ(ToString(-42), "-42");
    EXPECT_EQ(ToString(INT_MAX), "2147483647");
    // INT_MIN has no positive counterpart in int, so a conversion that negates the number first
    // would overflow here.
    EXPECT_EQ(ToString(INT_MIN), "-2147483648");
}

TEST(StringFunctions, ExtractValueAndStyleName)
{
    struct Case
    {
        const char* text;
        const char* value;     // ExtractValue
        const char* styleName; // ExtractStyleName
    };
    // The value runs from the first opening bracket to the next closing one, or to the end if none
    // follows: "close) before (open)" gives "open". Without an opening bracket the text comes back
    // whole. ExtractStyleName does the same with angle brackets.
    const std::vector<Case> cases = {
        {"Unicode (UTF-8)", "UTF-8", "Unicode (UTF-8)"},
        {"no brackets", "no brackets", "no brackets"},
        {"", "", ""},
        {"a (first) b (second)", "first", "a (first) b (second)"},
        {"open (without close", "without close", "open (without close"},
        {"close) before (open)", "open", "close) before (open)"},
        {"()", "", "()"},
        {"Heading <h1>", "Heading <h1>", "h1"},
        {"Two <p> and <div>", "Two <p> and <div>", "p"},
        {"Broken <span", "Broken <span", "span"},
        {"Mixed (x) <y>", "x", "y"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExtractValue(c.text), c.value);
        EXPECT_EQ(ExtractStyleName(c.text), c.styleName);
    }
}

TEST(StringFunctions, SplitTokenisesTrimsAndDropsApostrophes)
{
    struct Case
    {
        const char* text;
        const char* separators;
        std::vector<wxString> tokens;
    };
    // Empty tokens are kept except at the end: "a,,b" gives three, "a,b,," two. If the separators
    // are all blanks, a run of them counts as one. Trimming comes before the apostrophes go, so "
    // ' padded ' " keeps its inner spaces.
    const std::vector<Case> cases = {
        {"", ",", {}},
        {"'one' , 'two',  'three' ", ",", {"one", "two", "three"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,,,b", ",", {"a", "", "", "b"}},
        {"a,b,,", ",", {"a", "b"}},
        {"a,b,", ",", {"a", "b"}},
        {",a", ",", {"", "a"}},
        {"a  b", " ", {"a", "b"}},
        {"  a b  ", " ", {"a", "b"}},
        {"a;b,c", ",;", {"a", "b", "c"}},
        {"it's", ",", {"its"}},
        {" ' padded ' ", ",", {" padded "}},
        {"a, b\tc", ", ", {"a", "", "b\tc"}},
        {"\t\n", " \t\n", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("'%s' at '%s'", c.text, c.separators).utf8_str().data());
        wxArrayString list;
        // Shows that Split replaces the list's contents and does not append.
        list.Add("stale");
        const int count = Split(c.text, c.separators, list);
        EXPECT_EQ(count, static_cast<int>(c.tokens.size()));
        EXPECT_EQ(ToVector(list), c.tokens);
    }
}

TEST(StringFunctions, FindChar)
{
    struct Case
    {
        const char* text;
        char character;
        int start;
        int expected;
    };
    // The start index is included: from 1 the bar at 1 is found, from 2 the one at 3. A negative
    // start acts like 0.
    const std::vector<Case> cases = {
        {"a|b|c", '|', 0, 1},
        {"a|b|c", '|', 1, 1},
        {"a|b|c", '|', 2, 3},
        {"a|b|c", '|', 4, -1},
        {"a|b|c", 'x', 0, -1},
        {"a|b|c", '|', 5, -1},
        {"a|b|c", '|', 100, -1},
        {"a|b|c", 'a', -3, 0},
        {"", '|', 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("'%s' from %d", c.text, c.start).utf8_str().data());
        EXPECT_EQ(FindChar(c.text, c.character, c.start), c.expected);
    }
}

TEST(StringFunctions, IsTrueAndGetBoolIndex)
{
    struct Case
    {
        const char* text;
        bool isTrue;
        int index;
    };
    // Case is ignored but blanks are not trimmed, so "tRuE" is true and " true" is not.
    // GetBoolIndex separates what IsTrue merges: 2 for the word false, 0 for neither word.
    const std::vector<Case> cases = {
        {"true", true, 1},   {"TRUE", true, 1},   {"tRuE", true, 1},  {"false", false, 2},
        {"False", false, 2}, {"FALSE", false, 2}, {"Yes", false, 0},  {"1", false, 0},
        {"", false, 0},      {" true", false, 0}, {"true ", false, 0}, {"truefalse", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsTrue(c.text), c.isTrue);
        EXPECT_EQ(GetBoolIndex(c.text), c.index);
    }
}

TEST(StringFunctions, AddIfUniqueComparesExactly)
{
    wxArrayString list;
    AddIfUnique(list, "Arial");
    AddIfUnique(list, "Arial");
    AddIfUnique(list, "arial");
    AddIfUnique(list, "Arial ");
    AddIfUnique(list, "");
    AddIfUnique(list, "");
    EXPECT_EQ(ToVector(list), (std::vector<wxString>{"Arial", "arial", "Arial ", ""}));
}

TEST(StringFunctions, SplitTextReadsFields)
{
    struct Case
    {
        wxString record;
        int index;
        wxString expected;
    };
    // A backslash directly before a separator makes it part of the field and is itself removed;
    // elsewhere it stays, so Windows paths come through unchanged. Backslashes do not escape each
    // other: the characters A\\|B form one field, read as A\|B. An index outside the record gives
    // the same empty text as an empty field.
    const std::vector<Case> cases = {
        {"A|B|C", 0, "A"},
        {"A|B|C", 1, "B"},
        {"A|B|C", 2, "C"},
        {"A|B|C", 3, ""},
        {"A|B|C", 5, ""},
        {"A|B|C", -1, ""},
        {"A|B|C", INT_MIN, ""},
        {"A\\|B|C", 0, "A|B"},
        {"A\\|B|C", 1, "C"},
        {"A\\|B|C", 2, ""},
        {"A|", 0, "A"},
        {"A|", 1, ""},
        {"A|", 2, ""},
        {"", 0, ""},
        {"|", 0, ""},
        {"|", 1, ""},
        {"||x", 2, "x"},
        {"C:\\dir\\file|x", 0, "C:\\dir\\file"},
        {"end\\", 0, "end\\"},
        {"A\\\\|B", 0, "A\\|B"},
        {"A\\||B", 0, "A|"},
        {"A\\||B", 1, "B"},
        {"\\|", 0, "|"},
        {"\\\\server\\share|x", 0, "\\\\server\\share"},
        {"x\\\\y", 0, "x\\\\y"},
        {"\\||", 0, "|"},
        {"\\||", 1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("'%s' field %d", c.record, c.index).utf8_str().data());
        EXPECT_EQ(SplitText(c.record, c.index), c.expected);
    }
}

TEST(StringFunctions, SplitTextOtherSeparator)
{
    EXPECT_EQ(SplitText("a;b\\;c;d", 1, L';'), "b;c");
    EXPECT_EQ(SplitText("a;b\\;c;d", 2, L';'), "d");
    EXPECT_EQ(SplitText("a|b;c", 0, L';'), "a|b");
    // With the backslash itself as separator there is no escape.
    EXPECT_EQ(SplitText("a\\\\b", 1, L'\\'), "");
    EXPECT_EQ(SplitText("a\\\\b", 2, L'\\'), "b");
}

TEST(StringFunctions, EscapeItemFieldRoundTripsThroughSplitText)
{
    struct Case
    {
        wxString field;
        wxString escaped; // what goes into the record
        wxString readBack;
    };
    // Separators get a backslash and trailing backslashes are stripped, so a field ending in one
    // does not come back as it was; hence the separate readBack. The characters a\|b become a\\|b,
    // and SplitText removes just the backslash next to the bar, which restores a\|b.
    const std::vector<Case> cases = {
        {"plain", "plain", "plain"},
        {"", "", ""},
        {"a|b", "a\\|b", "a|b"},
        {"|", "\\|", "|"},
        {"||", "\\|\\|", "||"},
        {"a|", "a\\|", "a|"},
        {"|a", "\\|a", "|a"},
        {"C:\\dir\\file", "C:\\dir\\file", "C:\\dir\\file"},
        {"a\\|b", "a\\\\|b", "a\\|b"},
        // A trailing backslash would swallow the following separator.
        {"dir\\", "dir", "dir"},
        {"dir\\\\", "dir", "dir"},
        {"\\", "", ""},
        {"a|\\", "a\\|", "a|"},
        {wxString::FromUTF8("\xC3\xA9|\xE2\x82\xAC"), wxString::FromUTF8("\xC3\xA9\\|\xE2\x82\xAC"),
         wxString::FromUTF8("\xC3\xA9|\xE2\x82\xAC")},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field.utf8_str().data());
        EXPECT_EQ(EscapeItemField(c.field), c.escaped);
        // The field in every position of a three-field record reads back and
        // leaves its neighbours whole.
        for (size_t pos = 0; pos < 3; ++pos)
        {
            std::vector<wxString> written = {"x", "y"};
            std::vector<wxString> expected = {"x", "y"};
            written.insert(written.begin() + pos, EscapeItemField(c.field));
            expected.insert(expected.begin() + pos, c.readBack);
            // The '\0' turns off wxJoin's own escaping; with its default backslash the bars
            // already escaped would be escaped a second time.
            const wxString record = wxJoin(wxArrayString(written.size(), written.data()), '|', '\0');
            SCOPED_TRACE(record.utf8_str().data());
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(SplitText(record, i), expected[i]) << "field " << i;
            EXPECT_EQ(SplitText(record, 3), "");
        }
    }
}

TEST(StringFunctions, EscapeItemFieldOtherSeparator)
{
    EXPECT_EQ(EscapeItemField("a;b|c", L';'), "a\\;b|c");
    EXPECT_EQ(SplitText(EscapeItemField("a;b|c", L';') + ";z", 0, L';'), "a;b|c");
}

TEST(StringFunctions, CharacterFunctions)
{
    struct Case
    {
        wxString text;
        wchar_t character;
        wxString removed;
        int count;
        wxString reversed;
    };
    // The emoji takes four bytes in UTF-8 and two units where wchar_t has 16 bits, so reversing
    // must move whole characters. The literal before "ba" is split because a hex escape takes in
    // every hex digit that follows, and b and a are such digits.
    const std::vector<Case> cases = {
        {"", L'a', "", 0, ""},
        {"banana", L'a', "bnn", 3, "ananab"},
        {"banana", L'x', "banana", 0, "ananab"},
        {"aaa", L'a', "", 3, "aaa"},
        {"a b  c", L' ', "abc", 3, "c  b a"},
        {wxString::FromUTF8("\xC3\xA9t\xC3\xA9"), L'\u00E9', "t", 2, wxString::FromUTF8("\xC3\xA9t\xC3\xA9")},
        {wxString::FromUTF8("ab\xE2\x82\xAC"), L'\u20AC', "ab", 1, wxString::FromUTF8("\xE2\x82\xAC" "ba")},
        {wxString::FromUTF8("x\xF0\x9F\x98\x80y"), L'y', wxString::FromUTF8("x\xF0\x9F\x98\x80"), 1,
         wxString::FromUTF8("y\xF0\x9F\x98\x80x")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.utf8_str().data());
        EXPECT_EQ(RemoveChar(c.text, c.character), c.removed);
        EXPECT_EQ(CountChars(c.text, c.character), c.count);
        EXPECT_EQ(ReverseString(c.text), c.reversed);
    }
    EXPECT_EQ(ReverseString(ReverseString("stored name.xml")), "stored name.xml");
}

TEST(StringFunctions, FirstFreeNumberedName)
{
    // The lowest number from 1 up that is not taken wins, so gaps are filled: Text1 and Text3 give
    // 2. Text01 and Text1x do not occupy 1, because the number must follow the prefix in plain
    // form. With ignoreCase, text3 takes 3 and the answer becomes 4.
    const struct
    {
        std::vector<wxString> names;
        bool ignoreCase;
        size_t expected;
    } cases[] = {
        {{}, false, 1},
        {{"Text1", "Text2", "text3"}, false, 3},
        {{"Text1", "Text2", "text3"}, true, 4},
        {{"Text1", "Text3"}, false, 2},
        {{"Text01", "Text1x", "Text", "Text-1", "Text 1"}, false, 1},
        {{"Text1", "Text99999999999"}, false, 2},
        {{"TextText1", "Tex1"}, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstFreeNumberedName("Text", c.names, c.ignoreCase), c.expected);
}

TEST(StringFunctions, LeadingIntegerReadsAsTheCLibraryDoesWithinInt)
{
    // Leading blanks and one sign are accepted, and reading stops at the first character that is
    // no digit: "1.2" gives 1, "- 3" gives 0. Numbers beyond int stop at its limits. The lowest is
    // written as a subtraction because 2147483648 does not fit an int before the minus applies.
    const struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"", 0},           {"12", 12},         {"121", 121},       {"  \t42abc", 42},
        {"-7", -7},        {"+8", 8},          {"x12", 0},         {"1.2", 1},
        {"- 3", 0},        {"120px", 120},     {"2147483647", 2147483647},
        {"99999999999999999999", 2147483647},  {"-99999999999999999999", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInteger(c.text), c.value) << c.text;
}
