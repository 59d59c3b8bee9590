// Capitals as the browser sets them: a table of texts, each with its
// capitals and where each character's capitals start.

#include "platform/TextCase.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TextCase, UpperSetsEveryLetterAsTheBrowserDoes)
{
    const struct
    {
        const char* what;
        wxString text;
        wxString upper;
        // One index into upper for each character of text, then a closing entry equal to the
        // length of upper. For "aßb" the capitals are "ASSB": a starts at 0, ß at 1, b at 3
        // because ß took two places, and 4 is the end. An empty text still has the closing 0.
        std::vector<size_t> starts;
    } cases[] = {
        {"empty", wxString(), wxString(), {0}},
        {"ASCII, digits and signs", "Abc 1-2 z!", "ABC 1-2 Z!", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"a sharp s as two", wxString::FromUTF8("aßb"), "ASSB", {0, 1, 3, 4}},
        {"German", wxString::FromUTF8("über die Brücke"), wxString::FromUTF8("ÜBER DIE BRÜCKE"),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"Latin-1", wxString::FromUTF8("çàéîõøÿ"), wxString::FromUTF8("ÇÀÉÎÕØŸ"), {0, 1, 2, 3, 4, 5, 6, 7}},
        {"Greek with accents", wxString::FromUTF8("γράμμα"), wxString::FromUTF8("ΓΡΆΜΜΑ"), {0, 1, 2, 3, 4, 5, 6}},
        {"a final sigma", wxString::FromUTF8("λόγος"), wxString::FromUTF8("ΛΌΓΟΣ"), {0, 1, 2, 3, 4, 5}},
        {"one Greek letter as three", wxString::FromUTF8("\xCE\x90"),
         wxString::FromUTF8("\xCE\x99\xCC\x88\xCC\x81"), {0, 3}},
        {"an iota subscript in its place", wxString::FromUTF8("ᾳ"), wxString::FromUTF8("ΑΙ"), {0, 2}},
        {"ligatures", wxString::FromUTF8("ﬁﬀ"), "FIFF", {0, 2, 4}},
        {"a letter with no capital", wxString::FromUTF8("ªĸ"), wxString::FromUTF8("ªĸ"), {0, 1, 2}},
        {"a dotless and a dotted i", wxString::FromUTF8("ıi"), "II", {0, 1, 2}},
        {"Chinese", wxString::FromUTF8("中文"), wxString::FromUTF8("中文"), {0, 1, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<size_t> starts;
        EXPECT_EQ(CTextCase::Upper(c.text, &starts).utf8_string(), c.upper.utf8_string());
        EXPECT_EQ(starts, c.starts);
        // The starts argument may be left out, and the capitals must be the same without it.
        EXPECT_EQ(CTextCase::Upper(c.text).utf8_string(), c.upper.utf8_string());
    }
}

TEST(TextCase, UpperKeepsWhatIsNoCharacter)
{
    // A lone surrogate read from a file is kept, not turned into bytes.
    wxString text = "a";
    // Appended as a character value, since a surrogate is not valid UTF-8 and could not come
    // through FromUTF8.
    text << wxUniChar(0xD800) << "b";
    std::vector<size_t> starts;
    const wxString upper = CTextCase::Upper(text, &starts);
    // An ASSERT, because the lines below index up to position 2 and need all three characters.
    ASSERT_EQ(upper.length(), 3u);
    EXPECT_EQ(upper[0], wxUniChar('A'));
    // Compared as a raw number, so a replacement character would be noticed.
    EXPECT_EQ(upper[1].GetValue(), 0xD800u);
    EXPECT_EQ(upper[2], wxUniChar('B'));
    EXPECT_EQ(starts, (std::vector<size_t>{0, 1, 2, 3}));
}
