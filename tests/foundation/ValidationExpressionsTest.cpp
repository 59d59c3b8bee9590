/*
 * Checks the expressions that GetRegularExpression returns as JavaScript literals for the data
 * types 3 to 14. The first test pins the exact text of each literal and expects an empty string
 * for the other numbers it tries. The second turns the literals into std::regex through
 * CompileLiteral and runs them on samples, so a changed expression has to be updated in the first
 * table and still satisfy the second.
 */
#include "foundation/ValidationExpressions.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace
{
// A JavaScript regular-expression literal compiled as ECMAScript, as the
// browser compiles it; fails the test when the literal is malformed.
std::regex CompileLiteral(const wxString& literal)
{
    const std::string text = literal.ToStdString();
    // The closing slash is searched from the end because several bodies contain escaped slashes.
    // What follows it are the flags.
    const size_t close = text.rfind('/');
    // These checks do not stop the function: the fatal ASSERT macros work only in functions that
    // return void, and this one returns a value.
    EXPECT_EQ(text.front(), '/') << text;
    EXPECT_GT(close, 0u) << text;
    const std::string body = text.substr(1, close - 1);
    const std::string flags = text.substr(close + 1);
    EXPECT_TRUE(flags.empty() || flags == "i") << text;

    auto options = std::regex::ECMAScript;
    if (flags == "i")
        options |= std::regex::icase;
    // std::regex throws on a malformed body. The exception becomes a test failure, and the empty
    // expression returned instead matches nothing, so the remaining rows still run.
    try
    {
        return std::regex(body, options);
    }
    catch (const std::regex_error& error)
    {
        ADD_FAILURE() << "not a valid ECMAScript expression: " << text << " (" << error.what() << ")";
        return std::regex();
    }
}
} // namespace

TEST(ValidationExpressions, LiteralsOfTheBuiltInDataTypes)
{
    struct Case
    {
        int dataType;
        const char* literal;
    };
    // Types 3 to 9 are anchored with ^ and $, so the whole input must fit. Types 10 to 14 are not
    // and accept a match inside longer text. Only type 3 carries the i flag.
    const std::vector<Case> cases = {
        {3, R"(/^([0-9a-z]([-.\w]*[0-9a-z])*@(([0-9a-z])+([-\w]*[0-9a-z])*\.)+[a-z]{2,6})$/i)"},
        {4, R"(/^(?:4[0-9]{12}(?:[0-9]{3})?|5[1-5][0-9]{14}|6011[0-9]{12}|3(?:0[0-5]|[68][0-9])[0-9]{11}|3[47][0-9]{13})$/)"},
        {5, R"(/^3[47][0-9]{13}$/)"},
        {6, R"(/^3(?:0[0-5]|[68][0-9])[0-9]{11}$/)"},
        {7, R"(/^6011[0-9]{12}$/)"},
        {8, R"(/^5[1-5][0-9]{14}$/)"},
        {9, R"(/^4[0-9]{12}(?:[0-9]{3})?$/)"},
        {10, R"(/(0[1-9]|[12][0-9]|3[01])[- \/.](0[1-9]|1[012])[- \/.](19|20)[0-9]{2}/)"},
        {11, R"(/(0[1-9]|1[012])[- \/.](0[1-9]|[12][0-9]|3[01])[- \/.](19|20)[0-9]{2}/)"},
        {12, R"(/(19|20)[0-9]{2}[- \/.](0[1-9]|1[012])[- \/.](0[1-9]|[12][0-9]|3[01])/)"},
        {13, R"(/\b(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\b/)"},
        {14, R"(/(http|https):\/\/(\w+:{0,1}\w*@)?(\S+)(:[0-9]+)?(\/|\/([\w#!:.?+=&%@!\-\/]))?/)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRegularExpression(c.dataType), c.literal) << c.dataType;

    // An empty string stands for no expression, both for small numbers in and next to the range
    // and for negative or large ones.
    for (int dataType : {0, 1, 2, 15, 16, -1, 17, 1000})
        EXPECT_TRUE(GetRegularExpression(dataType).empty()) << dataType;
}

TEST(ValidationExpressions, ExpressionsAcceptAndRejectSamples)
{
    struct Case
    {
        int dataType;
        std::vector<std::string> valid;
        std::vector<std::string> invalid;
    };
    const std::vector<Case> cases = {
        {3,
         {"john.doe@example.com", "A.B-c@Sub.Example.ORG", "x1@mail.co.uk"},
         {"john@", "@example.com", "john@example", "john doe@example.com", "john@example.c",
          ".john@example.com"}},
        {4,
         {"4111111111111111", "4222222222222", "5500000000000004", "340000000000009",
          "30569309025904", "6011000000000004"},
         {"1234567890123456", "411111111111111", "4111-1111-1111-1111", "6012000000000004"}},
        {5, {"378282246310005", "371449635398431"}, {"4111111111111111", "37828224631000"}},
        {6, {"30569309025904", "38520000023237"}, {"31000000000000", "3056930902590"}},
        {7, {"6011111111111117"}, {"6012111111111117", "601111111111111"}},
        {8, {"5555555555554444", "5105105105105100"}, {"5655555555554444", "2221000000000009"}},
        {9, {"4111111111111111", "4012888888881881", "4222222222222"},
         {"5111111111111111", "41111111111111"}},
        {10, {"31-12-1999", "01/01/2000", "15.06.2023", "15 06 2023", "born 24/12/1980"},
         {"32-12-1999", "12-13-1999", "01-01-1899", "1-1-2000"}},
        {11, {"12/31/1999", "06-15-2023"}, {"31/12/1999", "13-01-2000"}},
        {12, {"2023-06-15", "1999/12/31"}, {"2023-13-01", "1899-01-01", "2023-06-32"}},
        {13, {"192.168.0.1", "255.255.255.255", "0.0.0.0", "host 10.0.0.254 up"},
         {"256.1.1.1", "192.168.1", "abc", "300.300.300.300"}},
        {14, {"http://example.com", "https://user:pw@example.com:8080/path?x=1", "see http://x.org"},
         {"ftp://example.com", "example.com", "http:/example.com", "http://", "HTTP://X.ORG"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dataType);
        const std::regex expression = CompileLiteral(GetRegularExpression(c.dataType));
        // RegExp.test() looks for a match anywhere in the text.
        for (const std::string& text : c.valid)
            EXPECT_TRUE(std::regex_search(text, expression)) << "should accept " << text;
        // For the unanchored types a rejected sample must not contain a match at any position, not
        // merely fail as a whole.
        for (const std::string& text : c.invalid)
            EXPECT_FALSE(std::regex_search(text, expression)) << "should reject " << text;
    }
}
