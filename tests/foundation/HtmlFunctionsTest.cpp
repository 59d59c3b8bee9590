/*
 * Checks the converters between plain text and HTML attributes, HTML text, JavaScript strings, CSS
 * identifiers, PHP strings and Base64, mostly with tables of inputs and their exact results. Two
 * decoders in the unnamed namespace read escaped JavaScript and PHP bodies back, so those two
 * escapers are held both to an exact spelling and to giving the original text again. The decoders
 * raise test failures themselves when a body holds a character that its literal may not contain
 * raw. For entities, the parser of wxWidgets serves as the independent reader.
 */
#include "foundation/HtmlFunctions.h"

#include <gtest/gtest.h>

#include <wx/base64.h>
#include <wx/html/htmlpars.h>

#include <vector>

namespace
{
// Builds text from code points, which keeps the tables independent of the source file's encoding.
// A zero code becomes a character of the text, where a C string literal would end.
wxString Chars(std::initializer_list<wxUint32> codes)
{
    wxString text;
    for (wxUint32 code : codes)
        text << wxUniChar(code);
    return text;
}

wxString Blanks(size_t count)
{
    // wxString takes the character first and the count second, the reverse of std::string.
    return wxString(' ', count);
}

// Takes digits in either case and gives -1 for any other character.
int HexValue(wxUniChar c)
{
    const wxUint32 v = c.GetValue();
    if (v >= '0' && v <= '9')
        return int(v - '0');
    if (v >= 'A' && v <= 'F')
        return int(v - 'A' + 10);
    if (v >= 'a' && v <= 'f')
        return int(v - 'a' + 10);
    return -1;
}

// Reads back the body of a JavaScript string literal the way a browser does.
// Fails the test on anything a literal may not contain raw.
wxString DecodeJavaScriptString(const wxString& body)
{
    wxString text;
    std::vector<wxUint32> units;
    for (size_t i = 0; i < body.length(); ++i)
    {
        const wxUint32 c = body[i].GetValue();
        // Only printable ASCII may stand raw, so even a letter like é has to arrive as an escape.
        // The checks do not stop the decoding, so one bad body reports all its raw characters.
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "raw character " << c << " in " << body;
        EXPECT_NE(c, '"') << "unescaped quote in " << body;
        EXPECT_NE(c, '\'') << "unescaped apostrophe in " << body;
        if (c != '\\')
        {
            units.push_back(c);
            continue;
        }
        // Steps onto the character after the backslash. With none left, the backslash would escape
        // the closing quote of the literal and the string would run on.
        if (++i >= body.length())
        {
            ADD_FAILURE() << "dangling backslash in " << body;
            break;
        }
        const wxUint32 e = body[i].GetValue();
        switch (e)
        {
        case 'n': units.push_back('\n'); break;
        case 'r': units.push_back('\r'); break;
        case 't': units.push_back('\t'); break;
        case 'x':
            units.push_back(HexValue(body[i + 1]) * 16 + HexValue(body[i + 2]));
            // Leaves i on the last digit; the loop's own step then moves past it.
            i += 2;
            break;
        case 'u':
        {
            wxUint32 value = 0;
            for (int k = 1; k <= 4; ++k)
                value = value * 16 + HexValue(body[i + k]);
            units.push_back(value);
            i += 4;
            break;
        }
        default:
            // Other escaped characters stand for themselves, which is how \/ and \! read back as /
            // and !. Digits are refused because strict mode does not allow octal escapes.
            EXPECT_FALSE(e >= '0' && e <= '9') << "octal escape in " << body;
            units.push_back(e);
            break;
        }
    }
    for (size_t k = 0; k < units.size(); ++k)
    {
        wxUint32 code = units[k];
        // A high surrogate takes the next unit with it: D83D and DE00 give 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600. The size check keeps a high half at the very end from reading past
        // the units.
        if (code >= 0xD800 && code <= 0xDBFF && k + 1 < units.size())
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++k] - 0xDC00);
        text << wxUniChar(code);
    }
    return text;
}

// Reads back the body of a PHP string literal the way PHP does, failing the
// test where the body would end the literal or interpolate a variable.
wxString DecodePhpString(const wxString& body, PhpQuote quote)
{
    const wxUniChar delimiter = quote == PhpQuote::Single ? '\'' : '"';
    wxString text;
    for (size_t i = 0; i < body.length(); ++i)
    {
        const wxUniChar c = body[i];
        // Sees only characters outside an escape, since the one after a backslash is consumed
        // further down. A delimiter found here would end the literal.
        EXPECT_NE(c, delimiter) << "unescaped delimiter in " << body;
        if (quote == PhpQuote::Double)
        {
            EXPECT_NE(c, '$') << "unescaped $ in " << body;
        }
        // Takes ordinary characters and also a backslash in last place, which has nothing to
        // escape; the check inside tells the two apart.
        if (c != '\\' || i + 1 >= body.length())
        {
            EXPECT_NE(c, '\\') << "dangling backslash in " << body;
            text << c;
            continue;
        }
        const wxUniChar e = body[++i];
        if (quote == PhpQuote::Single)
        {
            // Single quotes know just two escapes, for the backslash and the apostrophe. Before
            // anything else the backslash is text, so \n stays two characters.
            if (e != '\\' && e != '\'')
                text << '\\';
            text << e;
            continue;
        }
        switch (e.GetValue())
        {
        case '\\': text << '\\'; break;
        case '"': text << '"'; break;
        case '$': text << '$'; break;
        case 'n': text << '\n'; break;
        case 'r': text << '\r'; break;
        case 't': text << '\t'; break;
        case 'v': text << '\v'; break;
        case 'f': text << '\f'; break;
        // Given by its code because \e is not a standard C++ escape.
        case 'e': text << wxUniChar(0x1B); break;
        case 'x':
            // Reads exactly two digits, as in \x01, the form the expected texts use. PHP itself
            // would also accept one.
            text << wxUniChar(HexValue(body[i + 1]) * 16 + HexValue(body[i + 2]));
            i += 2;
            break;
        default:
            // PHP keeps the backslash of an escape it does not know, whereas JavaScript drops it.
            text << '\\' << e;
            break;
        }
    }
    return text;
}
} // namespace

TEST(HtmlFunctions, ToSafeAttributeEscapesMarkupAndNonAscii)
{
    struct Case
    {
        wxString text;
        wxString escaped;
    };
    // Quotes, angle brackets, ampersands and codes from 0x80 up become references, with the number
    // in decimal: 0xE9 is 233. Apostrophes, tabs, line breaks and 0x7F pass through. Text that
    // already looks like a reference is escaped again, otherwise "&amp;" would decode to a bare
    // "&" and the typed text would be lost.
    const std::vector<Case> cases = {
        {"plain text", "plain text"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"<b> & </b>", "&lt;b&gt; &amp; &lt;/b&gt;"},
        {"it's", "it's"},
        {"line\r\nbreak\ttab", "line\r\nbreak\ttab"},
        {Chars({'a', 0xE9, 'b'}), "a&#233;b"},
        {Chars({0x20AC}), "&#8364;"},
        {Chars({0x1F600}), "&#128512;"},
        {Chars({0x7F, 0x80}), Chars({0x7F}) + "&#128;"},
        {"&amp;", "&amp;amp;"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToSafeAttribute(c.text), c.escaped) << c.text;
}

TEST(HtmlFunctions, FromSafeAttributeDecodesReferences)
{
    struct Case
    {
        wxString text;
        wxString decoded;
    };
    // The decimal, hexadecimal and named spellings of 0xE9 all give the same character. A name
    // that is not known stays as typed, ampersand and semicolon included.
    const std::vector<Case> cases = {
        {"&quot;&amp;&lt;&gt;", "\"&<>"},
        {"&#233;&#xE9;&eacute;", Chars({0xE9, 0xE9, 0xE9})},
        {"&#128512;", Chars({0x1F600})},
        {"&unknown; stays", "&unknown; stays"},
        {"no references", "no references"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromSafeAttribute(c.text), c.decoded) << c.text;

    // The inverse of ToSafeAttribute.
    for (const wxString& text : {wxString("a \"b\" <c> & 'd'"), Chars({'x', 0xE9, 0x20AC, 0x1F600}),
                                 wxString("&amp; literal"), wxString("Heading <h1>")})
        EXPECT_EQ(FromSafeAttribute(ToSafeAttribute(text)), text) << text;
}

TEST(HtmlFunctions, HtmlEntityLookup)
{
    struct Case
    {
        wchar_t character;
        const char* entity;
    };
    const std::vector<Case> cases = {
        {0xE9, "&eacute;"}, {0xA0, "&nbsp;"},   {0xFF, "&yuml;"},    {0xC6, "&AElig;"},
        {39, "&apos;"},     {34, "&quot;"},     {38, "&amp;"},       {60, "&lt;"},
        {62, "&gt;"},       {0x152, "&OElig;"}, {0x192, "&fnof;"},   {0x391, "&Alpha;"},
        {0x3D1, "&thetasym;"}, {0x2026, "&hellip;"}, {0x200C, "&zwnj;"}, {0x20AC, "&euro;"},
        {0x25CA, "&loz;"},  {0x2666, "&diams;"}, {0x203A, "&rsaquo;"},
    };
    for (const Case& c : cases)
    {
        wxString entity;
        EXPECT_TRUE(GetHtmlEntity(c.character, entity)) << int(c.character);
        EXPECT_EQ(entity, c.entity);
    }

    // On failure the output argument must keep its value, hence the marker text. Where wchar_t has
    // 16 bits, 0x1F600 is cut to 0xF600, a private-use code, so no name is expected there either.
    for (wchar_t character : {wchar_t('a'), wchar_t(10003), wchar_t(0x1F600), wchar_t(0)})
    {
        wxString entity = "untouched";
        EXPECT_FALSE(GetHtmlEntity(character, entity)) << int(character);
        EXPECT_EQ(entity, "untouched");
    }
}

TEST(HtmlFunctions, EntityTableHas253CodesThatTheToolkitDecodes)
{
    wxHtmlEntitiesParser parser;
    int count = 0;
    // Stops at 0xFFFF, so each code fits a wchar_t on platforms where it has 16 bits. Zero is left
    // to the lookup test.
    for (wxUint32 code = 1; code < 0x10000; ++code)
    {
        wxString entity;
        if (!GetHtmlEntity(wchar_t(code), entity))
            continue;
        ++count;
        ASSERT_TRUE(entity.StartsWith("&") && entity.EndsWith(";")) << entity;
        // Parsing the name back shows that it belongs to this code, which a check of its shape
        // alone would not.
        EXPECT_EQ(parser.Parse(entity), wxString(wxUniChar(code))) << entity;
    }
    // Pins the size of the table: a dropped entry would be skipped by the loop above without any
    // other failure.
    EXPECT_EQ(count, 253);
}

TEST(HtmlFunctions, EscapeTextCharacters)
{
    struct Case
    {
        wxString text;
        wxString escaped;
    };
    // A line feed makes the break and a carriage return vanishes, so "\r\n" gives one <br> and a
    // lone "\r" gives nothing. In contrast to ToSafeAttribute, apostrophes are escaped and names
    // are preferred: 0xE9 becomes &eacute;, while 10003, which has no name, becomes a number.
    const std::vector<Case> cases = {
        {"a\r\nb", "a<br>b"},
        {"a\nb\n", "a<br>b<br>"},
        {"\r", ""},
        {"\"quoted\" & 'single'", "&quot;quoted&quot; &amp; &apos;single&apos;"},
        {"<script>", "&lt;script&gt;"},
        {Chars({0xE9}), "&eacute;"},
        {Chars({10003}), "&#10003;"},
        {Chars({0x1F600}), "&#128512;"},
        {Chars({0x20AC, 0xA9}), "&euro;&copy;"},
        {"tab\there", "tab\there"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeText(c.text), c.escaped) << c.text;
}

TEST(HtmlFunctions, EscapeTextKeepsRunsOfBlanks)
{
    const wxString nbsp = "&nbsp;";
    struct Case
    {
        wxString text;
        wxString escaped;
    };
    // Browsers draw neighbouring plain blanks as one, so all but the last of a short run become
    // &nbsp;. The last stays plain, which still lets a line wrap there. A single blank is left
    // alone.
    const std::vector<Case> cases = {
        {" ", " "},
        {"a b", "a b"},
        {Blanks(2), nbsp + " "},
        {Blanks(3), nbsp + nbsp + " "},
        {Blanks(4), nbsp + nbsp + nbsp + " "},
        {Blanks(5), nbsp + nbsp + nbsp + nbsp + " "},
        // Three at a time first, then pairs: the two halves of a run of six
        // are replaced side by side.
        {Blanks(6), nbsp + nbsp + " " + nbsp + nbsp + " "},
        {"a" + Blanks(2) + "b" + Blanks(3) + "c", "a" + nbsp + " b" + nbsp + nbsp + " c"},
        {"x\n" + Blanks(2) + "y", "x<br>" + nbsp + " y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeText(c.text), c.escaped) << "[" << c.text << "]";

    // Whatever the run, no two blanks stay side by side.
    for (size_t n = 2; n < 40; ++n)
        EXPECT_EQ(EscapeText(Blanks(n)).Find("  "), wxNOT_FOUND) << n;
}

TEST(HtmlFunctions, HtmlEncodeTextExPassesServerBlocksOnlyOnScriptPages)
{
    struct Case
    {
        wxString text;
        // Asks for quote marks to be escaped as well. It governs text outside passed blocks only:
        // the second case sets it, yet the script page keeps the quotes inside its block.
        bool quotes;
        wxString plainPage;   // escaped whole
        wxString scriptPage;  // complete server blocks as they stand
    };
    // Opens with "<?x", which does not start a server block. It must therefore be escaped on both
    // kinds of page, even with "?>" appended.
    const wxString payload = "Home<?x><img src=x onerror=alert(1)>";
    const wxString payloadEscaped = "Home&lt;?x&gt;&lt;img src=x onerror=alert(1)&gt;";
    // A block passes only if it opens with "<?=" or with "<?php" in any case followed by white
    // space, and if it is closed. Text around it is still escaped. A false opening does not hide a
    // later block: in "<?x <?php echo 1; ?>" the "<?x " is escaped and the rest passes.
    const std::vector<Case> cases = {
        {"<?php echo 'Fish & Chips'; ?>", false, "&lt;?php echo 'Fish &amp; Chips'; ?&gt;",
         "<?php echo 'Fish & Chips'; ?>"},
        {"<?php echo \"A&B\"; ?>", true, "&lt;?php echo &quot;A&amp;B&quot;; ?&gt;", "<?php echo \"A&B\"; ?>"},
        {"A & <?PHP\necho 1;?> & <?=$b?><i>", false, "A &amp; &lt;?PHP\necho 1;?&gt; &amp; &lt;?=$b?&gt;&lt;i&gt;",
         "A &amp; <?PHP\necho 1;?> &amp; <?=$b?>&lt;i&gt;"},
        {payload, false, payloadEscaped, payloadEscaped},
        {payload + "?>", false, payloadEscaped + "?&gt;", payloadEscaped + "?&gt;"},
        {"<? echo 1; ?><b>", false, "&lt;? echo 1; ?&gt;&lt;b&gt;", "&lt;? echo 1; ?&gt;&lt;b&gt;"},
        {"<?phpx ?><b>", false, "&lt;?phpx ?&gt;&lt;b&gt;", "&lt;?phpx ?&gt;&lt;b&gt;"},
        {"<?php echo 1; <b>", false, "&lt;?php echo 1; &lt;b&gt;", "&lt;?php echo 1; &lt;b&gt;"},
        {"<?x <?php echo 1; ?>", false, "&lt;?x &lt;?php echo 1; ?&gt;", "&lt;?x <?php echo 1; ?>"},
        {"Home <? ", true, "Home &lt;? ", "Home &lt;? "},
        {"Fish & <Chips> \"x\" 'y'", false, "Fish &amp; &lt;Chips&gt; \"x\" 'y'", "Fish &amp; &lt;Chips&gt; \"x\" 'y'"},
        {"Fish & <Chips> \"x\" 'y'", true, "Fish &amp; &lt;Chips&gt; &quot;x&quot; &apos;y&apos;",
         "Fish &amp; &lt;Chips&gt; &quot;x&quot; &apos;y&apos;"},
        {Chars({'C', 'a', 'f', 0xE9}), false, "Caf&#233;", "Caf&#233;"},
        {"a < ? b", false, "a &lt; ? b", "a &lt; ? b"},
        {"", false, "", ""},
        // "<?php" and a tab opens a block too.
        {"<?php\techo 1; ?><b>", false, "&lt;?php\techo 1; ?&gt;&lt;b&gt;", "<?php\techo 1; ?>&lt;b&gt;"},
        // A "?>" inside a string, a heredoc, a nowdoc, a block comment or an
        // interpolated expression does not end the block; one in a line
        // comment does.
        {"<?php echo \"x?>y\"; ?><i>", false, "&lt;?php echo \"x?&gt;y\"; ?&gt;&lt;i&gt;",
         "<?php echo \"x?>y\"; ?>&lt;i&gt;"},
        {"<?php echo 'a\\\\'; echo 'b?>c\\'?>'; ?><i>", false,
         "&lt;?php echo 'a\\\\'; echo 'b?&gt;c\\'?&gt;'; ?&gt;&lt;i&gt;", "<?php echo 'a\\\\'; echo 'b?>c\\'?>'; ?>&lt;i&gt;"},
        {"<?php /* ?> */ echo 1; ?><i>", false, "&lt;?php /* ?&gt; */ echo 1; ?&gt;&lt;i&gt;",
         "<?php /* ?> */ echo 1; ?>&lt;i&gt;"},
        {"<?php echo <<<EOT\nx ?> y\n  EOT;\n?><i>", false, "&lt;?php echo &lt;&lt;&lt;EOT\nx ?&gt; y\n  EOT;\n?&gt;&lt;i&gt;",
         "<?php echo <<<EOT\nx ?> y\n  EOT;\n?>&lt;i&gt;"},
        {"<?php echo <<<'EOT'\r\n?>\r\nEOTX\r\nEOT;?><i>", false,
         "&lt;?php echo &lt;&lt;&lt;'EOT'\r\n?&gt;\r\nEOTX\r\nEOT;?&gt;&lt;i&gt;", "<?php echo <<<'EOT'\r\n?>\r\nEOTX\r\nEOT;?>&lt;i&gt;"},
        {"<?php echo \"{$a['?>']}\"; ?><i>", false, "&lt;?php echo \"{$a['?&gt;']}\"; ?&gt;&lt;i&gt;",
         "<?php echo \"{$a['?>']}\"; ?>&lt;i&gt;"},
        {"<?php # x ?><i>?>", false, "&lt;?php # x ?&gt;&lt;i&gt;?&gt;", "<?php # x ?>&lt;i&gt;?&gt;"},
        {"<?php echo \"x?><i>", false, "&lt;?php echo \"x?&gt;&lt;i&gt;", "&lt;?php echo \"x?&gt;&lt;i&gt;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HtmlEncodeTextEx(c.text, c.quotes), c.plainPage);
        // Must match the call without the argument, so leaving it out means escaping everything.
        EXPECT_EQ(HtmlEncodeTextEx(c.text, c.quotes, false), c.plainPage);
        EXPECT_EQ(HtmlEncodeTextEx(c.text, c.quotes, true), c.scriptPage);
    }
    EXPECT_TRUE(IsServerScriptExtension("php"));
    // The extension has to match exactly: capitals, an empty text and relatives such as "phtml" do
    // not count as script pages.
    for (const char* other : {"html", "htm", "PHP", "php5", "", "phtml"})
        EXPECT_FALSE(IsServerScriptExtension(other)) << other;
}

TEST(HtmlFunctions, FixBase64DataRemovesLineBreaksAndPads)
{
    struct Case
    {
        wxString text;
        wxString fixed;
    };
    const wxString chars22 = "ABCDEFGHIJKLMNOPQRSTUV";
    // Line breaks go first, then "=" fills the length to a multiple of four: 22 characters get
    // two, 23 get one, 24 none and 25 three. The broken-up text counts 4 + 4 + 14 = 22 and so gets
    // two. Nothing but line breaks gives an empty text without padding.
    const std::vector<Case> cases = {
        {chars22, chars22 + "=="},
        {chars22 + "W", chars22 + "W="},
        {chars22 + "WX", chars22 + "WX"},
        {chars22 + "WXY", chars22 + "WXY==="},
        {"ABCD\r\nEFGH\r\nIJKLMNOPQRSTUV", chars22 + "=="},
        {"\r\n\n\r", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixBase64Data(c.text), c.fixed) << c.text;

    // "Hello" without its padding and with a line break decodes again.
    const wxMemoryBuffer bytes = wxBase64Decode(FixBase64Data("SGVs\r\nbG8"));
    // The seven characters left after removing the break get one "=" and decode to five bytes. The
    // length is passed along because the buffer is raw bytes, not a terminated string.
    EXPECT_EQ(std::string(static_cast<const char*>(bytes.GetData()), bytes.GetDataLen()), "Hello");
}

TEST(HtmlFunctions, JavaScriptStringEscaperHandlesHostileText)
{
    struct Case
    {
        wxString text;
        wxString escaped;
    };
    const std::vector<Case> cases = {
        {"</script><script>alert(1)</script>", "<\\/script><script>alert(1)<\\/script>"},
        {"</SCRIPT >", "<\\/SCRIPT >"},
        {"<!-- <script>", "<\\!-- <script>"},
        {"a<b", "a<b"},
        {"ends with <", "ends with <"},
        {"\"double\" 'single'", "\\\"double\\\" \\'single\\'"},
        {"C:\\dir\\", "C:\\\\dir\\\\"},
        {"\\'; alert(1); //", "\\\\\\'; alert(1); //"},
        {"line1\r\nline2\tx", "line1\\r\\nline2\\tx"},
        {Chars({0x01, 0x1F, 0x7F, 0}), "\\x01\\x1F\\x7F\\x00"},
        {Chars({0x2028, 0x2029}), "\\u2028\\u2029"},
        {Chars({0xE9, 0x20AC, 0x1F600}), "\\u00E9\\u20AC\\uD83D\\uDE00"},
        {"${x} `tpl`", "${x} `tpl`"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        const wxString escaped = EscapeJavaScriptString(c.text);
        EXPECT_EQ(escaped, c.escaped) << c.text;
        // Checked on each result separately from the table, so a mistake in an expected text
        // cannot let a closing tag through.
        EXPECT_EQ(escaped.Lower().Find("</"), wxNOT_FOUND) << escaped;
        EXPECT_EQ(DecodeJavaScriptString(escaped), c.text) << escaped;
    }
}

// An id as a CSS identifier: plain names stay, anything that would end or
// change the selector (or the style element around it) becomes an escape.
TEST(HtmlFunctions, CssIdentifierEscapesWhatWouldBreakTheSelector)
{
    // An escape is a backslash, the hexadecimal code and a blank that ends it. In "a.b" the blank
    // matters: "\2Eb" would read as the single code 0x2EB. Digits are escaped only in first place
    // or after a leading hyphen, so "1st" becomes "\31 st" while the 2 of "my-name_2" stays. Zero
    // turns into U+FFFD, since CSS cannot express it.
    const struct
    {
        wxString text;
        wxString escaped;
    } cases[] = {
        {"RollOver1", "RollOver1"},
        {"my-name_2", "my-name_2"},
        {"1st", "\\31 st"},
        {"-2", "-\\32 "},
        {"-", "\\2D "},
        {"a.b#c d", "a\\2E b\\23 c\\20 d"},
        {"x\"</style>", "x\\22 \\3C \\2F style\\3E "},
        {Chars({0xE9, 0}), Chars({0xE9}) + "\\FFFD "},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeCssIdentifier(c.text), c.escaped) << c.text;
}

TEST(HtmlFunctions, PhpStringEscaperForBothQuoteKinds)
{
    struct Case
    {
        wxString text;
        PhpQuote quote;
        wxString escaped;
    };
    // Single quotes need only the backslash and the apostrophe escaped; a line break stays raw. In
    // double quotes the "$" is escaped too, which also disarms "{$y}" without touching the braces.
    // The backslash must be escaped along with it: for \$ a lone escape of the "$" would give \\$,
    // which PHP reads as a backslash followed by a live variable. "?>" stays, because it does not
    // end PHP code from inside a string.
    const std::vector<Case> cases = {
        {"it's", PhpQuote::Single, "it\\'s"},
        {"C:\\dir\\", PhpQuote::Single, "C:\\\\dir\\\\"},
        {"'; system('ls'); $a='", PhpQuote::Single, "\\'; system(\\'ls\\'); $a=\\'"},
        {"\\'", PhpQuote::Single, "\\\\\\'"},
        {"$x {$y} \"q\" ?>", PhpQuote::Single, "$x {$y} \"q\" ?>"},
        {"a\r\nb", PhpQuote::Single, "a\r\nb"},
        {"say \"hi\"", PhpQuote::Double, "say \\\"hi\\\""},
        {"$name {$obj->x} ${y}", PhpQuote::Double, "\\$name {\\$obj->x} \\${y}"},
        {"{literal}", PhpQuote::Double, "{literal}"},
        {"C:\\dir\\", PhpQuote::Double, "C:\\\\dir\\\\"},
        {"\\$", PhpQuote::Double, "\\\\\\$"},
        {"a\r\nb\tc", PhpQuote::Double, "a\\r\\nb\\tc"},
        {Chars({0x1B, 0x0B, 0x0C, 0x01, 0x7F}), PhpQuote::Double, "\\e\\v\\f\\x01\\x7F"},
        {"it's ?> </script>", PhpQuote::Double, "it's ?> </script>"},
        {Chars({0xE9, 0x20AC}), PhpQuote::Double, Chars({0xE9, 0x20AC})},
        {Chars({0xE9}), PhpQuote::Single, Chars({0xE9})},
        {"", PhpQuote::Double, ""},
    };
    for (const Case& c : cases)
    {
        const wxString escaped = EscapePhpString(c.text, c.quote);
        EXPECT_EQ(escaped, c.escaped) << c.text;
        // The decoder also fails on a raw delimiter or "$", so this checks both the meaning and
        // that the literal holds together.
        EXPECT_EQ(DecodePhpString(escaped, c.quote), c.text) << escaped;
    }
}
