// Values in the less common places of an extension's template: comments a
// browser ends early, JSON and template blocks, SVG left by a tag that is
// HTML's, regular expressions, a "%" before a value in an address, names
// of tags and attributes, and "<?" on a page the server does not run.
#include "objects/extensions/WebAddon.h"

#include <gtest/gtest.h>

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
} // namespace web_addon_value_corners_test
