// Values in the less common places of an extension's template: comments a
// browser ends early, JSON and template blocks, SVG left by a tag that is
// HTML's, regular expressions, a "%" before a value in an address, names
// of tags and attributes, "<?" on a page the server does or does not run,
// places where a value decides how the rest is read, "data:" addresses and
// whole addresses.
#include "objects/extensions/WebAddon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace web_addon_value_corners_test
{
using Context = CWebAddon::SubstitutionContext;

struct Written
{
    const char* text;
    wxString value;
    const char* expected;
};

void ExpectWritten(const Written& c, bool php = false)
{
    SCOPED_TRACE(c.text);
    wxString text = wxString::FromUTF8(c.text);
    bool refused = true;
    EXPECT_TRUE(CWebAddon::ReplaceInPlace(text, "$V$", c.value, Context::Html, false, 4000, php, &refused));
    EXPECT_FALSE(refused);
    EXPECT_EQ(std::string(text.utf8_str()), c.expected);
}

void ExpectRefused(const char* templ, const wxString& value, bool php = false)
{
    SCOPED_TRACE(templ);
    wxString text = wxString::FromUTF8(templ);
    bool refused = false;
    EXPECT_FALSE(CWebAddon::ReplaceInPlace(text, "$V$", value, Context::Html, false, 4000, php, &refused));
    EXPECT_TRUE(refused);
    EXPECT_EQ(text, wxString::FromUTF8(templ));
}

// "--!>" ends a comment, and "<!-->" and "<!--->" are whole ones: what
// follows is markup again.
TEST(WebAddonValueCorners, CommentsEndWhereTheBrowserEndsThem)
{
    const Written cases[] = {
        {"<!-- widget v2 --!>\n<script>var n = $V$;</script>", "alert(1)",
         "<!-- widget v2 --!>\n<script>var n = \"alert(1)\";</script>"},
        {"<!--><script>var n = $V$;</script>", "alert(1)", "<!--><script>var n = \"alert(1)\";</script>"},
        {"<!---><script>var n = $V$;</script>", "alert(1)", "<!---><script>var n = \"alert(1)\";</script>"},
        {"<!-- a --!-> b --!><p title=$V$>", "x y", "<!-- a --!-> b --!><p title=x&#32;y>"},
        // Still inside: "--!" without its ">", "- ->".
        {"<!-- a --! - -> $V$ -->", "<i>", "<!-- a --! - -> &lt;i&gt; -->"},
    };
    for (const Written& c : cases)
        ExpectWritten(c);
}

// A JSON block gets escapes that JSON and script both read; a block of
// another type is markup, its values escaped as markup's.
TEST(WebAddonValueCorners, JsonAndTemplateBlocks)
{
    const wxString tom = wxString::FromUTF8("Tom & Jerry's Caf\u00e9 </script>");
    const Written cases[] = {
        {"<script type=\"application/ld+json\">{\"name\": \"$V$\"}</script>", tom,
         "<script type=\"application/ld+json\">{\"name\": \"Tom \\u0026 Jerry\\u0027s Caf\\u00e9 "
         "\\u003c\\/script\\u003e\"}</script>"},
        {"<script type=importmap>{\"imports\": {\"a\": \"$V$\"}}</script>", "x\"y",
         "<script type=importmap>{\"imports\": {\"a\": \"x\\\"y\"}}</script>"},
        {"<script type=\"text/x-template\"><p title=\"$V$\">$V$</p></script>", tom,
         "<script type=\"text/x-template\"><p title=\"Tom &amp; Jerry's Caf&#233; &lt;/script&gt;\">"
         "Tom &amp; Jerry&apos;s Caf&eacute; &lt;/script&gt;</p></script>"},
        {"<script type=\"text/html\"><b onclick=\"f('$V$')\">x</b></script>", "');alert(1);//",
         "<script type=\"text/html\"><b onclick=\"f('\\u0027);alert(1);\\/\\/')\">x</b></script>"},
        // A type with parameters is no script either.
        {"<script type=\"text/javascript; x=1\"><i>$V$</i></script>", "<b>",
         "<script type=\"text/javascript; x=1\"><i>&lt;b&gt;</i></script>"},
        // A value right after "<" in a block cannot open a tag.
        {"<script type=\"text/html\"><$V$</script>", "img src=x", "<script type=\"text/html\"><&#105;mg src=x</script>"},
    };
    for (const Written& c : cases)
        ExpectWritten(c);
    // A block inside a document inside the text is not walked.
    ExpectRefused("<iframe srcdoc=\"<script type=text/html>$V$</script>\"></iframe>", "x");
}

// A "font" with colour, face or size, and the end tags "</br>" and "</p>",
// leave SVG: the CDATA after them is a comment that the first ">" ends.
TEST(WebAddonValueCorners, SvgLeftAtHtmlsTags)
{
    const wxString value = "<img src=x onerror=alert(1)>";
    const Written cases[] = {
        {"<svg><font color=red><![CDATA[ a > $V$ ]]>", value,
         "<svg><font color=red><![CDATA[ a > &lt;img src=x onerror=alert(1)&gt; ]]>"},
        {"<svg><FONT Face=x><![CDATA[ a > $V$ ]]>", value,
         "<svg><FONT Face=x><![CDATA[ a > &lt;img src=x onerror=alert(1)&gt; ]]>"},
        {"<svg><g><font size=2><![CDATA[ a > $V$ ]]>", value,
         "<svg><g><font size=2><![CDATA[ a > &lt;img src=x onerror=alert(1)&gt; ]]>"},
        {"<svg><g></br><![CDATA[ a > $V$ ]]>", value, "<svg><g></br><![CDATA[ a > &lt;img src=x onerror=alert(1)&gt; ]]>"},
        {"<svg><g></p><![CDATA[ a > $V$ ]]>", value, "<svg><g></p><![CDATA[ a > &lt;img src=x onerror=alert(1)&gt; ]]>"},
        // Down to MathML's "mi", where CDATA is still read.
        {"<math><mi><svg></p><![CDATA[ a > $V$ ]]>", "<i>", "<math><mi><svg></p><![CDATA[ a > <i> ]]>"},
        // A "]]>" that the value makes with the template's text is split.
        {"<svg><![CDATA[ a >$V$> ]]></svg>", "]]", "<svg><![CDATA[ a >]]]]><![CDATA[> ]]></svg>"},
        {"<svg><![CDATA[ a ]$V$ ]]></svg>", "]>", "<svg><![CDATA[ a ]]]><![CDATA[]> ]]></svg>"},
        // A "font" without them stays SVG's, where CDATA is text as it stands.
        {"<svg><font id=f><![CDATA[ a > $V$ ]]>", "<i>]]>", "<svg><font id=f><![CDATA[ a > <i>]]]]><![CDATA[> ]]>"},
        // "</p>" ends SVG only down to HTML content inside it.
        {"<svg><desc><svg></p><style>p{color:$V$}</style>", "red;x", "<svg><desc><svg></p><style>p{color:\"red\\3b x\"}</style>"},
    };
    for (const Written& c : cases)
        ExpectWritten(c);
    // After an end tag the walk cannot place, or a "font" with an attribute
    // the walk cannot name, nothing more is written.
    ExpectRefused("<svg><desc><b></desc><style>$V$</style>", "x");
    ExpectRefused("<svg><font $V$=red><![CDATA[ $V$ ]]>", "color");
}

// Regular expressions, a "%" before a value in an address, a value right
// after "=", and values in names.
TEST(WebAddonValueCorners, ScriptAndTagCorners)
{
    const Written cases[] = {
        {"<script>var r = /^$V$$/;</script>", "C++", "<script>var r = /^C\\u002b\\u002b$/;</script>"},
        {"<script>var r = /[$V$]/u;</script>", "]\\-", "<script>var r = /[\\u005d\\u005c\\u002d]/u;</script>"},
        {"<a href=\"javascript:f('%$V$')\">", "27);alert(1);//", "<a href=\"javascript:f('%\\u00327);alert(1);\\/\\/')\">"},
        {"<a href=\"javascript:f('%2$V$')\">", "7);alert(1);//", "<a href=\"javascript:f('%2\\u0037);alert(1);\\/\\/')\">"},
        {"<a href=\"javascript:x=1%$V$\">", "27", "<a href=\"javascript:x=1% 27\">"},
        // An empty value leaves the template's own escape whole.
        {"<a href=\"javascript:f('%$V$27')\">", "", "<a href=\"javascript:f('%27')\">"},
        // A value right after "=" is the attribute's unquoted value.
        {"<b onclick=$V$>", "alert(1)", "<b onclick=&quot;alert(1)&quot;>"},
        {"<p title=$V$>", "a b", "<p title=a&#32;b>"},
        // A value as an attribute's name cannot end the name or the tag.
        {"<input $V$>", "checked/ onclick=x", "<input checked&#47;&#32;onclick&#61;x>"},
        // "<?php" on a page the server does not run is a comment to its ">".
        {"<?php '?><script>var s = '$V$';</script>", "'", "<?php '?><script>var s = '\\u0027';</script>"},
        // After "</", "<!" or "<?" the value cannot make a tag or a comment.
        {"</$V$><p>", "p", "</&#112;><p>"},
        {"<!-$V$ x -->", "-", "<!-&#45; x -->"},
    };
    for (const Written& c : cases)
        ExpectWritten(c);
    // A tag's name; an attribute whose name holds a value; a "/" whose
    // meaning the walk cannot tell, right before the value.
    ExpectRefused("<scr$V$>", "ipt");
    ExpectRefused("<b $V$=\"$V$\">", "onclick");
    ExpectRefused("<script>if (a) {} /$V$/</script>", "x");
    ExpectRefused("<script>x = yield /$V$/</script>", "x");
}
// Several values written in one walk, the list in every order: the text
// written, or empty when refused.
std::string WriteEveryOrder(const char* templ, std::vector<CWebAddon::Replacement> values, bool php = false)
{
    SCOPED_TRACE(templ);
    std::sort(values.begin(), values.end(),
              [](const CWebAddon::Replacement& a, const CWebAddon::Replacement& b) { return a.token < b.token; });
    std::string first;
    bool firstOrder = true;
    do
    {
        wxString text = wxString::FromUTF8(templ);
        bool refused = false;
        const bool written = CWebAddon::ReplaceAllInPlace(text, values, Context::Html, 4000, php, &refused);
        EXPECT_NE(written, refused);
        const std::string result = written ? std::string(text.utf8_str()) : std::string();
        if (firstOrder)
            first = result;
        EXPECT_EQ(result, first) << "in another order";
        firstOrder = false;
    } while (std::next_permutation(
        values.begin(), values.end(),
        [](const CWebAddon::Replacement& a, const CWebAddon::Replacement& b) { return a.token < b.token; }));
    return first;
}

// A value where its text decides how the rest of the template is read is
// refused, whichever value comes first in the list; a comment is written so
// that no value ends it.
TEST(WebAddonValueCorners, ValuesThatDecideHowTheRestIsRead)
{
    const wxString code = "alert(1)";
    const struct
    {
        const char* templ;
        std::vector<CWebAddon::Replacement> values;
        const char* expected; // empty: refused
    } cases[] = {
        {"<script type=\"$T$\">var n = $V$;</script>", {{"$T$", "text/javascript"}, {"$V$", code}}, ""},
        {"<script type=\"text/plain\" language=\"$T$\">var n = $V$;</script>",
         {{"$T$", "javascript"}, {"$V$", code}}, ""},
        {"<math><annotation-xml encoding=\"$E$\"><script>var s = '$V$';</script></annotation-xml></math>",
         {{"$E$", "text/html"}, {"$V$", "x"}}, ""},
        {"<!-- widget by <$A$> <img src=x title=$V$> -->", {{"$A$", "--"}, {"$V$", "x onerror=alert(1)"}},
         "<!-- widget by <&#45;&#45;> <img src=x title=x onerror=alert(1)> -->"},
        {"<!-- widget by <$A$> <img src=x title=$V$> -->", {{"$A$", "--!"}, {"$V$", "y"}},
         "<!-- widget by <&#45;&#45;&#33;> <img src=x title=y> -->"},
        {"<!--$A$> <b title=$V$>", {{"$A$", "-"}, {"$V$", "y"}}, "<!--&#45;> <b title=y>"},
        // A name with a value of its own after it, or on an element whose
        // reading a name changes; a bare name elsewhere is written.
        {"<b $A$=\"$V$\">", {{"$A$", "onclick"}, {"$V$", code}}, ""},
        {"<b $A$=\"x\">", {{"$A$", "onclick"}}, ""},
        {"<script $A$ type=\"text/html\">$V$</script>", {{"$A$", "type"}, {"$V$", code}}, ""},
        {"<meta $A$ content=\"0;url=javascript:alert(1)\">", {{"$A$", "http-equiv"}}, ""},
        {"<input type=checkbox $A$ title=\"$V$\">", {{"$A$", "checked"}, {"$V$", "a\"b"}},
         "<input type=checkbox checked title=\"a&quot;b\">"},
        // The page's base address, a header or the page's character set.
        {"<base href=\"$V$\">", {{"$V$", "https://example.org/"}}, ""},
        {"<meta http-equiv=\"$V$\" content=\"0;url=x\">", {{"$V$", "refresh"}}, ""},
        {"<meta content=\"$V$\" http-equiv=\"refresh\">", {{"$V$", "0;url=https://example.org/"}}, ""},
        {"<meta charset=\"$V$\">", {{"$V$", "utf-7"}}, ""},
        {"<meta name=\"description\" content=\"$V$\">", {{"$V$", "Tom & \"Jerry\""}},
         "<meta name=\"description\" content=\"Tom &amp; &quot;Jerry&quot;\">"},
        // An animation's target and what it sets.
        {"<svg><a><set attributeName=\"href\" to=\"$V$\"/><text>x</text></a></svg>", {{"$V$", "javascript:alert(1)"}},
         ""},
        {"<svg><a><animate attributeName=\"$V$\" to=\"javascript:alert(1)\"/></a></svg>", {{"$V$", "href"}}, ""},
        // Markup from a list is read on: a value after it is in its text.
        {"$G$<p title=$V$>", {{"$G$", "<textarea>", true}, {"$V$", "</textarea><img src=x onerror=alert(1)>"}},
         "<textarea><p title=&lt;/textarea&gt;&lt;img src=x onerror=alert(1)&gt;>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteEveryOrder(c.templ, c.values), c.expected);
}

// A "data:" address holds values only in the data of a picture or of plain
// text; one that a value makes, or whose type is script or a document (or
// not read yet), is refused.
TEST(WebAddonValueCorners, DataAddresses)
{
    const wxString value = "x';alert(1);//<svg onload=alert(2)>";
    const Written written[] = {
        {"<img src=\"data:image/png;base64,$V$\">", value,
         "<img src=\"data:image/png;base64,x';alert(1);//&lt;svg onload=alert(2)&gt;\">"},
        {"<iframe src=\"data:text/plain;charset=utf-8,$V$\"></iframe>", "<b>",
         "<iframe src=\"data:text/plain;charset=utf-8,&lt;b&gt;\"></iframe>"},
        {"<iframe src='data:,$V$'></iframe>", "'", "<iframe src='data:,&#39;'></iframe>"},
        // A folder named "data" is no scheme.
        {"<a href=\"$V$/x.html\">", "data", "<a href=\"data/x.html\">"},
    };
    for (const Written& c : written)
        ExpectWritten(c);
    const char* const refused[] = {
        "<script src=\"data:text/javascript,var s = '$V$';\"></script>",
        "<svg><script href=\"data:text/javascript,var s = '$V$';\"></script></svg>",
        "<iframe src=\"data:text/html,<b>$V$</b>\"></iframe>",
        "<iframe src=\"DaTa:text/html;base64,$V$\"></iframe>",
        "<object data=\"data:text/html,$V$\"></object>",
        "<embed src=\"data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg'>$V$</svg>\">",
        "<iframe src=\"data:$V$,x\"></iframe>",
        "<iframe src=\"data:image/$V$,x\"></iframe>",
        "<iframe src=\"d&#97;ta:text/html,$V$\"></iframe>",
        "<iframe srcdoc=\"<iframe src=&quot;data:text/html,$V$&quot;></iframe>\"></iframe>",
    };
    for (const char* templ : refused)
        ExpectRefused(templ, value);
}

// A value that is a whole address is written by the shared rule for
// addresses; one that would write part of a script or data scheme with the
// template's text is refused.
TEST(WebAddonValueCorners, WholeAddresses)
{
    const Written cases[] = {
        {"<a href=\"$V$\">a</a>", " JavaScript:alert(1)", "<a href=\"about:blank\">a</a>"},
        {"<iframe src=$V$></iframe>", "java\tscript:alert(1)", "<iframe src=about:blank></iframe>"},
        {"<form action='$V$'>", "data:text/html,<script>alert(1)</script>", "<form action='about:blank'>"},
        {"<object data=\"$V$\">", "vbscript:x", "<object data=\"about:blank\">"},
        {"<a href=\"$V$\">a</a>", "https://example.org/?q=\"a\"&b",
         "<a href=\"https://example.org/?q=&quot;a&quot;&amp;b\">a</a>"},
        {"<a href=\"java$V$\">a</a>", "x.html", "<a href=\"javax.html\">a</a>"},
        // After the template's own scheme, the value is the address's text.
        {"<a href=\"https://example.org/$V$\">a</a>", "javascript:x",
         "<a href=\"https://example.org/javascript:x\">a</a>"},
    };
    for (const Written& c : cases)
        ExpectWritten(c);
    // The program's own links stay whole, and nothing may follow them.
    ExpectWritten(
        {"<a href=\"$V$\">a</a>", "javascript:history.back()", "<a href=\"javascript:history.back()\">a</a>"});
    EXPECT_EQ(WriteEveryOrder("<a href=\"$A$$B$\">a</a>", {{"$A$", "javascript:window.print()"}, {"$B$", ";alert(1)"}}),
              "");
    ExpectRefused("<a href=\"java$V$\">a</a>", "script:alert(1)");
    ExpectRefused("<a href=\"$V$script:alert(1)\">a</a>", "java");
    ExpectRefused("<a href=\"$V$:text/html,<script>alert(1)</script>\">a</a>", "data");
    EXPECT_EQ(WriteEveryOrder("<a href=\"$A$$B$\">a</a>", {{"$A$", "java"}, {"$B$", "script:alert(1)"}}), "");
}

// An address an element runs as script takes no value inside a "data:"
// address of any type: the element and attribute decide, not the type the
// address names. Elsewhere such addresses keep their rule.
TEST(WebAddonValueCorners, AddressesRunAsScriptTakeNoValueInAnyDataAddress)
{
    const wxString value = "x';alert(1);//";
    const char* const refused[] = {
        "<script src=\"data:text/plain,var sp = '$V$';\"></script>",
        "<script src=\"data:,var sp = '$V$';\"></script>",
        "<script src=\"data:text/plain;charset=utf-8,var sp = '$V$';\"></script>",
        "<script src=\"DATA:Text/Plain,var sp = '$V$';\"></script>",
        "<script src=\"data:image/png,var sp = '$V$';\"></script>",
        "<script src=\"data:image/x-icon,var sp = '$V$';\"></script>",
        "<script src=\"data:text/plain,var sp = %27$V$%27;\"></script>",
        "<script src='data:text/plain;base64,$V$'></script>",
        "<script src=data:,$V$></script>",
        "<SCRIPT SRC=\"data:,var sp = '$V$';\"></SCRIPT>",
        "<svg><script href=\"data:text/plain,var sp = '$V$';\"></script></svg>",
        "<svg><script xlink:href=\"data:,var sp = '$V$';\"></script></svg>",
        "<iframe srcdoc=\"<script src=&quot;data:text/plain,var sp = '$V$';&quot;></script>\"></iframe>",
    };
    for (const char* templ : refused)
        ExpectRefused(templ, value);
    const Written written[] = {
        {"<img src=\"data:image/png,$V$\">", value, "<img src=\"data:image/png,x';alert(1);//\">"},
        {"<a href=\"data:text/plain,$V$\">a</a>", value, "<a href=\"data:text/plain,x';alert(1);//\">a</a>"},
        {"<script data-src=\"data:,$V$\"></script>", value, "<script data-src=\"data:,x';alert(1);//\"></script>"},
    };
    for (const Written& c : written)
        ExpectWritten(c);
}

// A value that is one of the program's own script addresses ends its
// attribute: the template's text after it would run with it.
TEST(WebAddonValueCorners, AWholeScriptAddressKeepsNoTextAfterIt)
{
    for (const char* templ : {"<a href=\"$V$;alert(1)\">a</a>", "<a href='$V$ x'>a</a>", "<a href=$V$;alert(1)>a</a>",
                              "<form action=\"$V$&#59;alert(1)\"></form>"})
        ExpectRefused(templ, "javascript:history.back()");
    ExpectWritten({"<a href=\"$V$\" title=\"x\">a</a>", "javascript:window.print()",
                   "<a href=\"javascript:window.print()\" title=\"x\">a</a>"});
}

// Checks whose loss nothing else would show: a value after the template's
// "]]" in CDATA of SVG and MathML that begins with ">"; markup a template
// made, written into a "srcdoc" document; the longer of two tokens that
// start at one place, whichever comes first in the list.
TEST(WebAddonValueCorners, ChecksNoOtherTestShows)
{
    const struct
    {
        const char* templ;
        std::vector<CWebAddon::Replacement> values;
        const char* expected; // empty: refused
    } cases[] = {
        {"<svg><![CDATA[ a ]]$V$ ]]></svg>", {{"$V$", "><img src=x onerror=alert(1)>"}},
         "<svg><![CDATA[ a ]]]]><![CDATA[><img src=x onerror=alert(1)> ]]></svg>"},
        {"<math><mi><mglyph><![CDATA[]]$V$]]></mglyph></mi></math>", {{"$V$", "><b>x</b>"}},
         "<math><mi><mglyph><![CDATA[]]]]><![CDATA[><b>x</b>]]></mglyph></mi></math>"},
        {"<iframe srcdoc=\"$V$\"></iframe>", {{"$V$", "<script>alert(1)</script>", true}}, ""},
        {"<iframe srcdoc=\"<p>$V$</p>\"></iframe>", {{"$V$", "<img src=x onerror=alert(1)>", true}}, ""},
        {"a $AB$ b $A$ c", {{"$A", "short"}, {"$AB$", "long"}, {"$A$", "mid"}}, "a long b mid c"},
        {"a $AB b $A c", {{"$A", "short"}, {"$AB", "long"}}, "a long b short c"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.templ);
        wxString text = wxString::FromUTF8(c.templ);
        bool refused = false;
        const bool ok = CWebAddon::ReplaceAllInPlace(text, c.values, Context::Html, 4000, false, &refused);
        EXPECT_EQ(ok, *c.expected != 0);
        EXPECT_EQ(refused, *c.expected == 0);
        if (ok)
            EXPECT_EQ(std::string(text.utf8_str()), c.expected);
    }
}

// A value that would finish "<?" after a "<" of the template in a comment
// or an attribute is left out, on a page the server runs and on any other
// (a server may run any page as PHP): PHP never sees an open tag.
TEST(WebAddonValueCorners, ShortTagsFinishedByAValue)
{
    const char* const templates[] = {"<!-- <$V$ -->", "<!x <$V$>", "<p title=\"<$V$\">", "<p title='a<$V$'>",
                                     "<p title=<$V$>"};
    for (const char* templ : templates)
        for (const bool php : {true, false})
        {
            ExpectRefused(templ, "?= 1", php);
            ExpectRefused(templ, "?", php);
        }
}

// In SVG and MathML CDATA a value stands as it is but for what would end
// the section, open PHP or make a server-side include: the section is
// ended and opened again between "<" and "?" (or "<!--" and "#"), on a
// page published as .html as on one the server runs. Markup a template
// made that opens either is left out on any page.
TEST(WebAddonValueCorners, ValuesNeverOpenPhpInCdataOrMarkup)
{
    const Written cases[] = {
        {"<svg><text><![CDATA[$V$]]></text></svg>", "<?php system('id'); ?>",
         "<svg><text><![CDATA[<]]><![CDATA[?php system('id'); ?>]]></text></svg>"},
        {"<svg><![CDATA[<$V$]]></svg>", "?php echo 1; ?>", "<svg><![CDATA[<]]><![CDATA[?php echo 1; ?>]]></svg>"},
        {"<svg><![CDATA[$V$?= 1]]></svg>", "a<", "<svg><![CDATA[a<]]><![CDATA[?= 1]]></svg>"},
        {"<math><mi><![CDATA[$V$]]></mi></math>", "<?=`id`?>", "<math><mi><![CDATA[<]]><![CDATA[?=`id`?>]]></mi></math>"},
        {"<svg><text><![CDATA[$V$]]></text></svg>", "]]><?", "<svg><text><![CDATA[]]]]><![CDATA[><]]><![CDATA[?]]></text></svg>"},
        // Nor a server-side include, in CDATA or at a comment's start.
        {"<svg><text><![CDATA[$V$]]></text></svg>", "<!--#exec cmd=\"id\" -->",
         "<svg><text><![CDATA[<!--]]><![CDATA[#exec cmd=\"id\" -->]]></text></svg>"},
        {"<!--$V$ -->", "#exec cmd=\"id\"", "<!--&#35;exec cmd=&quot;id&quot; -->"},
    };
    for (const bool php : {false, true})
        for (const Written& c : cases)
            ExpectWritten(c, php);
    for (const bool php : {false, true})
        for (const char* markup : {"<b>a</b><?php system('id'); ?>", "<b>a</b><!--#include virtual=\"/x\" -->"})
            EXPECT_EQ(WriteEveryOrder("<div>$L$</div>", {{"$L$", markup, true}}, php), "");
}

// Every address of an import map is one the page loads as script: a whole
// value there is written by the rule for whole addresses (in the JSON
// string's escapes, which the map's reader decodes); a value inside a
// "data:" address, in part of an address, as a specifier or scope, after
// any other text of the string, or in an import map of a "srcdoc" document
// is refused.
TEST(WebAddonValueCorners, ImportMapsTakeOnlyWholeAddresses)
{
    const Written written[] = {
        {"<script type=\"importmap\">{\"imports\": {\"m9\": \"$V$\"}}</script>", "./lib/m9.js",
         "<script type=\"importmap\">{\"imports\": {\"m9\": \".\\/lib\\/m9.js\"}}</script>"},
        {"<script type=\"importmap\">{\"imports\": {\"m9\": \"$V$\"}}</script>", "data:text/javascript,alert(1)",
         "<script type=\"importmap\">{\"imports\": {\"m9\": \"about:blank\"}}</script>"},
        {"<script type=importmap>{\"scopes\": {\"/a/\": {\"m9\" : \"$V$\"}}}</script>", " javascript:alert('1')",
         "<script type=importmap>{\"scopes\": {\"/a/\": {\"m9\" : \"about:blank\"}}}</script>"},
    };
    for (const Written& c : written)
        ExpectWritten(c);
    const wxString value = "x';alert(1);//";
    const char* const refused[] = {
        "<script type=\"importmap\">{\"imports\": {\"m9\": \"data:text/javascript,window.im9 = '$V$';\"}}</script>",
        "<script type=\"importmap\">{\"imports\": {\"m9\": \"data:text/javascript,window.im9 = %22$V$%22;\"}}</script>",
        "<script type=\"importmap\">{\"scopes\": {\"/\": {\"m9\": \"data:text/javascript,f('$V$')\"}}}</script>",
        "<script type=\"importmap\">{\"imports\": {\"m9\": \"./$V$.js\"}}</script>",
        "<script type=\"importmap\">{\"imports\": {\"m9\": \"$V$.js\"}}</script>",
        "<script type=\"importmap\">{\"imports\": {\"$V$\": \"./m9.js\"}}</script>",
        "<script type=\"importmap\">{\"scopes\": {\"$V$\": {\"m9\": \"./m9.js\"}}}</script>",
        "<script type=\"importmap\">{\"imports\": {\"m9\": \"$V$</script>",
        "<script type=\" ImportMap \">{\"imports\": {\"m9\": \"data:,f('$V$')\"}}</script>",
        "<iframe srcdoc=\"<script type=importmap>{&quot;imports&quot;: {&quot;m9&quot;: &quot;$V$&quot;}}</script>"
        "<script type=module>import &quot;m9&quot;;</script>\"></iframe>",
    };
    for (const char* templ : refused)
        ExpectRefused(templ, value);
    EXPECT_EQ(WriteEveryOrder("<script type=\"importmap\">{\"imports\": {\"m9\": \"$A$$B$\"}}</script>",
                              {{"$A$", "./m9.js"}, {"$B$", "x"}}),
              "");
}
} // namespace web_addon_value_corners_test
