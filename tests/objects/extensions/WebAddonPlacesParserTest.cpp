// The value walk against a parser that follows HTML's rules (html5lib):
// templates generated from a fixed seed out of every construct the walk
// reads, each value's place as the walk tells it and as the parser finds
// it, and a hostile value written by the walk that must stay in that place.
// Templates with several values are written the same with the values in
// every order, and a sample of them, opened in headless Chromium, runs
// nothing of the values.
#include "objects/extensions/WebAddon.h"
#include "foundation/XmlDocument.h"
#include "support/ChildProcess.h"
#include "support/HeadlessBrowser.h"
#include "support/JsonValue.h"
#include "support/ScratchEnvironment.h"
#include "support/ServedPage.h"

#include <gtest/gtest.h>

#include <wx/base64.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace web_addon_places_parser_test
{
// A small generator of its own, so that the templates are the same
// wherever the test runs.
class Draw
{
public:
    explicit Draw(std::uint64_t seed) : m_state(seed) {}
    size_t Below(size_t count)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<size_t>((m_state >> 33) % count);
    }
    template <size_t N>
    const char* Pick(const char* const (&items)[N])
    {
        return items[Below(N)];
    }

private:
    std::uint64_t m_state;
};

// Pieces without a value: elements that open and close SVG, MathML, their
// HTML parts and the tags that end them.
const char* const Structure[] = {
    "<p>", "</p>", "<div>", "</div>", "<b>", "</b>", "<br>", "</br>", "<span>", "</span>",
    "<svg>", "</svg>", "<svg/>", "<math>", "</math>", "<g>", "</g>", "<circle/>", "<foreignObject>",
    "</foreignObject>", "<desc>", "</desc>", "<mi>", "</mi>", "<mtext>", "<mglyph>", "<malignmark>",
    "<annotation-xml encoding=\"text/html\">", "<annotation-xml encoding=\"TEXT/HTML \">", "<annotation-xml>",
    "</annotation-xml>", "<font color=red>", "<font>", "</font>", "<font face=x>", "<FONT SIZE=2>",
    "<font id=f>", "<ul>", "<li>", "</ul>", "<table>", "<em>", "<i>", "<img src=x>", "<svg><desc>",
    "<math><mi>", "<svg><foreignObject><div>", "</div></foreignObject>", "<math><annotation-xml><svg>",
};

// Pieces with a value.
const char* const Valued[] = {
    // Text, and text the value could turn into markup.
    "a $V$ b", "&amp$V$", "<$V$", "</$V$", "x&#$V$", "<!$V$", "<!-$V$",
    // Comments, with every spelling of their end.
    "<!-- $V$ -->", "<!-- a --!> $V$ -->", "<!--> $V$ -->", "<!---> $V$ -->", "<!-- a --!-> $V$ -->",
    "<!---->$V$", "<!-- - -> $V$ -->", "<!-- --$V$", "<!-- <!-- $V$ -->", "<!-- a --- $V$ -->",
    "<!-- a ---!> $V$", "<!-- widget v2 --!>\n<script>var n = $V$;</script>",
    // Comments of the other kinds.
    "<!x $V$>", "<?x $V$ ?>", "<?php '?> $V$ '?>", "</ $V$>", "</>$V$", "<![CDATA[ $V$ ]]>",
    "<![CDATA[ a ]]> $V$ ]]>",
    // Attributes in every quoting, and names.
    "<span title=\"$V$\">", "<span title='$V$'>", "<span title=$V$>", "<span title= $V$ >",
    "<span $V$>", "<span a=x/ $V$>", "<span title=\"a\"$V$>", "<span$V$>", "<span title=$V$/>",
    "<span id=a title=\"x\" lang='$V$' dir=$V$>", "<span/title=$V$>", "<span title=\"&quot;$V$\">",
    "<a href=\"$V$\">", "<a href=\"javascript:f('$V$')\">", "<b onclick=\"f('$V$')\">", "<b onclick=f($V$)>",
    "<b onclick=$V$>", "<b style=\"color:$V$\">", "<b style='font-family:\"$V$\"'>",
    "<circle fill=\"$V$\"/>", "<a xlink:href=\"$V$\">", "</span title=$V$>",
    "<iframe srcdoc=\"<b title=&quot;$V$&quot;>$V$</b>\"></iframe>",
    // Text elements and their ends.
    "<textarea>$V$</textarea>", "<title>$V$</title>", "<style>p{color:$V$}</style>", "<xmp>$V$</xmp>",
    "<iframe>$V$</iframe>", "<noembed>$V$</noembed>", "<noframes>$V$</noframes>",
    "<noscript>$V$</noscript>", "<textarea>a</textarea >$V$", "<TEXTAREA>a</TEXTAREA/>$V$",
    "<title>a</titlex>$V$</title>", "<style><!--</style>-->$V$", "<xmp>a</xmp\n>$V$",
    "<textarea><!-- $V$ --></textarea>", "<style>/* $V$ */</style>",
    // Scripts of every type, and the script data states.
    "<script>var s = '$V$';</script>", "<script>var n = $V$;</script>",
    "<script type=\"text/javascript\">f(\"$V$\")</script>", "<script type=module>f(`$V$`)</script>",
    "<script type=\"application/ld+json\">{\"name\": \"$V$\"}</script>",
    "<script type=\"text/x-template\"><div title=\"$V$\">$V$</div></script>",
    "<script type=\"text/html\"><p>$V$</p></script>", "<script type=importmap>{\"a\": \"$V$\"}</script>",
    "<script><!-- var s = '$V$'; --></script>", "<script><!--<script></script>'$V$'</script>-->'$V$'</script>",
    "<script><!--<script>--> '$V$'</script>", "<script><!--<script>x</script ></script>$V$",
    "<script>// $V$\n</script>", "<script>/* $V$ */</script>", "<script>var r = /$V$/;</script>",
    "<script>if (a) {} /$V$/</script>", "<script>x = yield /$V$/</script>", "<script><\\/script>$V$</script>",
    "<SCRIPT>a='</script>'$V$", "<script/>$V$</script>", "<script type=\"text/plain\">$V$</script>",
    // SVG and MathML content.
    "<svg><script>a='$V$'</script></svg>", "<svg><style>p{color:$V$}</style></svg>",
    "<svg><![CDATA[ $V$ ]]></svg>", "<svg><desc>$V$</desc></svg>", "<svg><title>$V$</title></svg>",
    "<math><mi><![CDATA[$V$]]></mi>", "<svg><font color=red>$V$</svg>", "<svg><font>$V$</font></svg>",
    "<svg></br>$V$", "<svg></p>$V$", "<svg><g></p><style>$V$</style>",
    "<svg><foreignObject><textarea>$V$</textarea></foreignObject></svg>",
    "<math><mi><mglyph><style>$V$</style></mglyph></mi></math>", "<svg><textarea>$V$</textarea></svg>",
    "<svg><script><![CDATA[ a = '$V$'; ]]></script></svg>", "<svg><script>a=&quot;$V$&quot;</script>",
    "<svg><desc><b>x</b></desc><style>$V$</style></svg>",
    // Places where a value decides how the rest is read.
    "<script type=\"$V$\">var n = $V$;</script>", "<script language=$V$>var s = '$V$';</script>",
    "<math><annotation-xml encoding=\"$V$\"><script>var s = '$V$';</script></annotation-xml></math>",
    "<!-- widget by <$V$> <img src=x title=$V$> -->", "<base href=\"$V$\">",
    "<meta http-equiv=\"$V$\" content=\"$V$\">", "<meta content=\"$V$\" http-equiv=\"refresh\">",
    "<meta name=\"description\" content=\"$V$\">", "<span $V$=\"$V$\">", "<input $V$ title=\"$V$\">",
    "<svg><a><set attributeName=\"href\" to=\"$V$\"/><text>x</text></a></svg>",
    // Addresses: whole, in part, and "data:" addresses of every kind.
    "<iframe src=\"$V$\"></iframe>", "<button formaction=$V$>b</button>", "<a href=\"java$V$\">a</a>",
    "<a href=\"$V$$V$\">a</a>", "<img src=\"data:image/png;base64,$V$\">",
    "<iframe src=\"data:text/plain,$V$\"></iframe>", "<script src=\"data:text/javascript,var s = '$V$';\"></script>",
    "<svg><script href=\"data:text/javascript,var s = '$V$';\"></script></svg>",
    "<iframe src=\"data:text/html,<b>$V$</b>\"></iframe>", "<object data=\"data:text/html,$V$\"></object>",
    "<embed src=\"data:image/svg+xml,$V$\">", "<iframe src=\"data:$V$,x\"></iframe>",
    // Addresses the element runs as script, whatever type they name.
    "<script src=\"data:text/plain,var s = '$V$';\"></script>", "<script src=\"data:,var s = '$V$';\"></script>",
    "<script src=\"DATA:Text/Plain;charset=utf-8,var s = %27$V$%27;\"></script>",
    "<script src=\"data:image/png;base64,$V$\"></script>",
    "<svg><script xlink:href=\"data:image/x-icon,var s = '$V$';\"></script></svg>",
};

const char* const Joins[] = {"", " ", "\n", "", "x"};

// PHP blocks that hold a value: strings of each kind, a heredoc, comments,
// constants (a parameter's default, a class constant, also inside a
// double-quoted attribute value). Each block that writes the value writes
// it in hexadecimal, which stands anywhere. (A nowdoc and "<?" alone
// refuse most values; their own tests have them.)
struct PhpPiece
{
    const char* text;
    bool writes; // writes the value once
};
const PhpPiece PhpPieces[] = {
    {"<?php echo bin2hex('$V$'); ?>", true},
    {"<?php echo bin2hex(\"$V$\"); ?>", true},
    {"<?= bin2hex('$V$') ?>", true},
    {"<?php echo bin2hex(<<<EOT\n$V$\nEOT); ?>", true},
    {"<?php /* $V$ */ ?>", false},
    {"<?php // $V$\n?>", false},
    {"<?php # $V$\n?>", false},
    {"<?php $a = \"?>\"; echo bin2hex('$V$'); ?>", true},
    {"<?php $f = function ($a = '$V$') { return $a; }; echo bin2hex($f()); ?>", true},
    {"<?php echo bin2hex((new class { const T = '$V$'; })::T); ?>", true},
    {"<p title=\"<?php echo bin2hex((new class { const T = '$V$'; })::T); ?>\">", true},
    {"<p title='<?php echo bin2hex(\"$V$\"); ?>'>", true},
    {"<?php echo bin2hex('<?php $V$'); ?>", true},
};

// A template of a few pieces, with two or more values.
std::string MakeTemplate(Draw& draw)
{
    std::string text;
    const size_t pieces = 2 + draw.Below(6);
    for (size_t i = 0; i < pieces; ++i)
    {
        text += draw.Pick(Joins);
        text += draw.Below(3) == 0 ? draw.Pick(Structure) : draw.Pick(Valued);
    }
    // The text of "<plaintext>" after a table is moved before it.
    if (draw.Below(20) == 0 && text.find("<table>") == std::string::npos)
        text += "<plaintext>$V$";
    return text;
}

std::string Quote(const std::string& text)
{
    std::string quoted = "\"";
    for (const unsigned char c : text)
    {
        if (c == '"' || c == '\\')
            quoted += std::string("\\") + static_cast<char>(c);
        else if (c < 0x20)
        {
            char code[8];
            snprintf(code, sizeof code, "\\u%04x", c);
            quoted += code;
        }
        else
            quoted += static_cast<char>(c);
    }
    return quoted + "\"";
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// The places whose text the parser gives back as the value itself.
bool ReadsAsWritten(const std::string& place)
{
    if (place == "text" || place == "rcdata")
        return true;
    if (place.rfind("foreign ", 0) == 0)
        return place != "foreign script" && place != "foreign style";
    if (place.rfind("attribute ", 0) != 0)
        return false;
    const std::string name = place.substr(place.rfind(' ') + 1);
    static const char* const kept[] = {"title", "lang", "dir", "id", "fill", "a"};
    return std::find_if(std::begin(kept), std::end(kept), [&](const char* n) { return name == n; }) != std::end(kept);
}

// Runs the command with the texts as a JSON array on its input and reads
// the JSON array it answers; empty (and problem set) when it cannot run.
JsonValue RunOverTexts(const std::vector<std::string>& command, const std::vector<std::string>& texts,
                       std::string& problem)
{
    std::string input = "[";
    for (size_t i = 0; i < texts.size(); ++i)
        input += (i ? "," : "") + Quote(texts[i]);
    input += "]";
    std::string output;
    const int status = ChildProcess::Run(command, output, input, 600);
    bool ok = false;
    JsonValue parsed = JsonValue::Parse(output, &ok);
    if (status != 0 || !ok || !parsed.IsArray())
    {
        problem = output.substr(0, 2000);
        return JsonValue();
    }
    return parsed;
}

// Runs the parser over the documents; empty when it cannot run.
JsonValue ParseAll(const std::vector<std::string>& documents, std::string& problem)
{
    return RunOverTexts({"/usr/bin/python3", ORVELLE_TEST_DATA_DIR "/../objects/extensions/value_places.py"},
                        documents, problem);
}

// The hostile value: the marker, then everything that ends a place (no
// line break, which element text writes as "<br>").
const wxString Hostile = wxString::FromUTF8("qzmvzx\"'<>&/ =`--!><!--</script></style></textarea><svg>]]>?>%27${x}\\\u00e9");

// The template with its n-th "$V$" numbered "$Vn$" and each written as
// "qzmnzx" where the walk puts a value; a refused one is left out.
wxString NumberedMarkers(const wxString& templ, const std::vector<wxString>& places, bool phpPage)
{
    wxString numbered;
    size_t index = 0;
    for (size_t at = 0; at < templ.length();)
    {
        if (templ.compare(at, 3, "$V$") == 0)
        {
            numbered << wxString::Format("$V%zu$", index++);
            at += 3;
        }
        else
            numbered << templ[at++];
    }
    for (size_t i = 0; i < places.size(); ++i)
    {
        const wxString token = wxString::Format("$V%zu$", i);
        if (places[i] == "refused" ||
            !CWebAddon::ReplaceInPlace(numbered, token, wxString::Format("qzm%zuzx", i),
                                       CWebAddon::SubstitutionContext::Html, false, 1 << 20, phpPage))
            numbered.Replace(token, "");
    }
    return numbered;
}

TEST(WebAddonValuePlaces, TheWalkAgreesWithTheBrowsersParser)
{
    std::string output;
    if (ChildProcess::Run({"/usr/bin/python3", "-c", "import html5lib"}, output) != 0)
        GTEST_SKIP() << "html5lib is not installed (Debian: python3-html5lib); scripts/setup installs it";

    struct Case
    {
        std::string templ;
        std::vector<wxString> places;
        bool written = false; // the hostile value was written
    };
    std::vector<Case> cases;
    std::vector<std::string> documents;
    Draw draw(20261216);
    const size_t count = 1200;
    size_t refused = 0;
    size_t values = 0;
    for (size_t n = 0; n < count; ++n)
    {
        Case c;
        c.templ = MakeTemplate(draw);
        const wxString templ = wxString::FromUTF8(c.templ);
        c.places = CWebAddon::DescribeValuePlaces(templ, "$V$", CWebAddon::SubstitutionContext::Html);
        // The markers, each written where the walk puts it.
        const wxString numbered = NumberedMarkers(templ, c.places, false);
        wxString hostile = templ;
        c.written = CWebAddon::ReplaceInPlace(hostile, "$V$", Hostile, CWebAddon::SubstitutionContext::Html, false,
                                              1 << 20);
        for (const wxString& place : c.places)
        {
            ++values;
            if (place == "refused")
                ++refused;
        }
        documents.push_back(Utf8(numbered));
        documents.push_back(c.written ? Utf8(hostile) : std::string());
        cases.push_back(c);
    }
    std::string problem;
    const JsonValue reports = ParseAll(documents, problem);
    ASSERT_TRUE(reports.IsArray()) << problem;
    ASSERT_EQ(reports.Size(), documents.size());

    size_t disagreements = 0;
    for (size_t n = 0; n < cases.size() && disagreements < 20; ++n)
    {
        const Case& c = cases[n];
        SCOPED_TRACE(c.templ);
        const JsonValue& marked = reports[2 * n];
        // Where the parser found each marker.
        std::map<size_t, std::vector<std::string>> found;
        for (size_t i = 0; i < marked["found"].Size(); ++i)
        {
            const JsonValue& hit = marked["found"][i];
            found[static_cast<size_t>(std::stoul(hit[0].AsString()))].push_back(hit[1].AsString());
        }
        std::vector<std::string> expected;
        bool agreed = true;
        for (size_t i = 0; i < c.places.size(); ++i)
        {
            const std::string walk = Utf8(c.places[i]);
            if (walk == "refused")
                continue;
            std::vector<std::string> parser = found[i];
            std::sort(parser.begin(), parser.end());
            parser.erase(std::unique(parser.begin(), parser.end()), parser.end());
            const bool same = walk == "endtag" ? parser.empty() : parser == std::vector<std::string>{walk};
            if (!same)
            {
                agreed = false;
                ADD_FAILURE() << "value " << i << ": the walk reads " << walk << ", the parser "
                              << (parser.empty() ? std::string("nothing") : parser[0])
                              << (parser.size() > 1 ? " and more" : "");
            }
            if (walk != "endtag")
                for (size_t k = 0; k < found[i].size(); ++k)
                    expected.push_back(walk);
        }
        if (!agreed)
        {
            ++disagreements;
            continue;
        }
        if (!c.written)
            continue;
        // The hostile value stays in the places and leaves the tree alone.
        const JsonValue& attacked = reports[2 * n + 1];
        EXPECT_EQ(attacked["shape"].AsString(), marked["shape"].AsString());
        std::vector<std::string> places;
        const std::string value = Utf8(Hostile.Mid(1));
        for (size_t i = 0; i < attacked["found"].Size(); ++i)
        {
            const JsonValue& hit = attacked["found"][i];
            places.push_back(hit[1].AsString());
            if (ReadsAsWritten(hit[1].AsString()))
                EXPECT_EQ(hit[2].AsString().substr(0, value.size()), value) << hit[1].AsString();
        }
        std::sort(places.begin(), places.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(places, expected);
        if (::testing::Test::HasFailure())
            ++disagreements;
    }
    // The check means something only where most values are written.
    EXPECT_LT(refused * 4, values) << refused << " of " << values << " values refused";
}

// A template of a page the server runs: a few pieces, PHP blocks among them.
std::string MakePhpTemplate(Draw& draw, size_t& writes)
{
    std::string text;
    writes = 0;
    const size_t pieces = 2 + draw.Below(5);
    for (size_t i = 0; i < pieces; ++i)
    {
        text += draw.Pick(Joins);
        const size_t kind = draw.Below(4);
        if (kind == 0)
            text += draw.Pick(Structure);
        else if (kind == 1)
        {
            // The template's own "<?" would be PHP where short tags are on.
            const char* piece = draw.Pick(Valued);
            text += std::string(piece).find("<?") == std::string::npos ? piece : "<p>$V$</p>";
        }
        else
        {
            const PhpPiece& piece = PhpPieces[draw.Below(sizeof PhpPieces / sizeof PhpPieces[0])];
            text += piece.text;
            writes += piece.writes ? 1 : 0;
        }
    }
    return text;
}

// Runs each page as PHP does; empty when PHP cannot run.
JsonValue RunAll(const std::string& php, const std::vector<std::string>& pages, std::string& problem)
{
    return RunOverTexts({php, "-n", "-d", "display_errors=1", "-d", "html_errors=0",
                         ORVELLE_TEST_DATA_DIR "/../objects/extensions/run_templates.php"},
                        pages, problem);
}

std::string Hex(const std::string& bytes)
{
    std::string hex;
    for (const unsigned char c : bytes)
    {
        char two[3];
        snprintf(two, sizeof two, "%02x", c);
        hex += two;
    }
    return hex;
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// On a page the server runs: PHP runs every page (with the markers and with
// the hostile value) without an error, the value's blocks write it whole,
// and where the value is markup's the browser's parser finds it where the
// walk does.
TEST(WebAddonValuePlaces, TheWalkAgreesWithPhpAndTheBrowsersParser)
{
    std::string output;
    if (ChildProcess::Run({"/usr/bin/python3", "-c", "import html5lib"}, output) != 0)
        GTEST_SKIP() << "html5lib is not installed (Debian: python3-html5lib); scripts/setup installs it";
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";

    struct Case
    {
        std::string templ;
        std::vector<wxString> places;
        size_t writes = 0;
        bool written = false;
    };
    std::vector<Case> cases;
    std::vector<std::string> pages;
    Draw draw(20261217);
    for (size_t n = 0; n < 400; ++n)
    {
        Case c;
        c.templ = MakePhpTemplate(draw, c.writes);
        const wxString templ = wxString::FromUTF8(c.templ);
        c.places = CWebAddon::DescribeValuePlaces(templ, "$V$", CWebAddon::SubstitutionContext::Html, true);
        const wxString numbered = NumberedMarkers(templ, c.places, true);
        wxString hostile = templ;
        c.written = CWebAddon::ReplaceInPlace(hostile, "$V$", Hostile, CWebAddon::SubstitutionContext::Html, false,
                                              1 << 20, true);
        pages.push_back(Utf8(numbered));
        pages.push_back(c.written ? Utf8(hostile) : std::string());
        cases.push_back(c);
    }
    std::string problem;
    const JsonValue ran = RunAll(php, pages, problem);
    ASSERT_TRUE(ran.IsArray()) << problem;
    ASSERT_EQ(ran.Size(), pages.size());
    std::vector<std::string> shown;
    for (size_t i = 0; i < ran.Size(); ++i)
        shown.push_back(ran[i].AsString());
    const JsonValue reports = ParseAll(shown, problem);
    ASSERT_TRUE(reports.IsArray()) << problem;

    const std::string hex = Hex(Utf8(Hostile));
    size_t written = 0;
    size_t failures = 0;
    for (size_t n = 0; n < cases.size() && failures < 20; ++n)
    {
        const Case& c = cases[n];
        SCOPED_TRACE(c.templ);
        for (const size_t page : {2 * n, 2 * n + 1})
            for (const char* error : {"PHP ERROR", "Warning:", "Fatal error", "Parse error", "Deprecated:", "Notice:"})
                EXPECT_EQ(shown[page].find(error), std::string::npos) << shown[page];
        std::map<size_t, std::vector<std::string>> found;
        const JsonValue& marked = reports[2 * n];
        for (size_t i = 0; i < marked["found"].Size(); ++i)
        {
            const JsonValue& hit = marked["found"][i];
            found[static_cast<size_t>(std::stoul(hit[0].AsString()))].push_back(hit[1].AsString());
        }
        for (size_t i = 0; i < c.places.size(); ++i)
        {
            const std::string walk = Utf8(c.places[i]);
            if (walk == "refused" || walk == "php")
                continue;
            std::vector<std::string> parser = found[i];
            std::sort(parser.begin(), parser.end());
            parser.erase(std::unique(parser.begin(), parser.end()), parser.end());
            const bool same = walk == "endtag" ? parser.empty() : parser == std::vector<std::string>{walk};
            EXPECT_TRUE(same) << "value " << i << ": the walk reads " << walk << ", the parser "
                              << (parser.empty() ? std::string("nothing") : parser[0]);
        }
        if (c.written)
        {
            ++written;
            EXPECT_EQ(Occurrences(shown[2 * n + 1], hex), c.writes) << shown[2 * n + 1];
            EXPECT_EQ(reports[2 * n + 1]["shape"].AsString(), marked["shape"].AsString());
        }
        if (::testing::Test::HasFailure())
            ++failures;
    }
    EXPECT_GT(written * 3, cases.size()) << written << " of " << cases.size() << " pages written";
}
// Pages published as .html that a server runs through PHP all the same:
// templates without PHP of their own (CDATA in SVG and MathML among them,
// and generated ones), written with values that open PHP, come out of PHP
// as they went in. A value written as it stands is the control.
TEST(WebAddonValuePlaces, HtmlPagesOpenNoPhpWhateverTheValues)
{
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    const std::vector<wxString> values = {"<?php echo 'RAN'; ?>", "<?= 'RAN' ?>", "?php echo 'RAN'; ?>", "?= 'RAN' ?>",
                                          "a<", "]]><?php echo 'RAN'; ?>", Hostile};
    const char* const shapes[] = {"<svg><text><![CDATA[$V$]]></text></svg>", "<svg><![CDATA[<$V$]]></svg>",
                                  "<math><mi><![CDATA[$V$?= 'RAN' ?>]]></mi></math>",
                                  "<svg><desc><svg><![CDATA[ $V$ ]]></svg></desc></svg>"};
    std::vector<std::string> pages;
    size_t shapesWritten = 0;
    for (const char* shape : shapes)
        for (const wxString& value : values)
        {
            wxString text = shape;
            if (!CWebAddon::ReplaceInPlace(text, "$V$", value, CWebAddon::SubstitutionContext::Html, false, 1 << 20))
                continue;
            ++shapesWritten;
            pages.push_back(Utf8(text));
        }
    // Every value stands in CDATA.
    EXPECT_EQ(shapesWritten, std::size(shapes) * values.size());
    Draw draw(20261221);
    for (size_t n = 0; n < 400; ++n)
    {
        const std::string templ = MakeTemplate(draw);
        if (templ.find("<?") != std::string::npos)
            continue;
        wxString text = wxString::FromUTF8(templ);
        if (CWebAddon::ReplaceInPlace(text, "$V$", values[draw.Below(values.size())],
                                      CWebAddon::SubstitutionContext::Html, false, 1 << 20))
            pages.push_back(Utf8(text));
    }
    EXPECT_GT(pages.size(), 150u);
    wxString control = "<svg><text><![CDATA[$V$]]></text></svg>";
    control.Replace("$V$", values[0]);
    pages.push_back(Utf8(control));
    std::string problem;
    const JsonValue ran = RunAll(php, pages, problem);
    ASSERT_TRUE(ran.IsArray()) << problem;
    ASSERT_EQ(ran.Size(), pages.size());
    size_t failures = 0;
    for (size_t i = 0; i + 1 < pages.size() && failures < 20; ++i)
    {
        // The runner opens each page after a "?>", which takes a line break
        // right after it.
        const std::string& page = pages[i];
        const std::string expected = page.rfind("\n", 0) == 0 ? page.substr(1) : page;
        if (ran[i].AsString() != expected)
        {
            ADD_FAILURE() << "PHP ran a value of\n" << page << "\nwriting\n" << ran[i].AsString();
            ++failures;
        }
    }
    EXPECT_NE(ran[pages.size() - 1].AsString(), pages.back()) << "the control ran nothing";
}

// The template with each "$V$" named "$A$", "$B$" or "$C$" as drawn.
std::string NameTokens(Draw& draw, const std::string& templ)
{
    static const char* const names[] = {"$A$", "$B$", "$C$"};
    std::string named;
    for (size_t at = 0; at < templ.size();)
    {
        if (templ.compare(at, 3, "$V$") == 0)
        {
            named += draw.Pick(names);
            at += 3;
        }
        else
            named += templ[at++];
    }
    return named;
}

// Writes the template with the values in every order of the list; false
// (refused set) when refused. Every order must give the same text.
bool WriteInEveryOrder(const std::string& templ, std::vector<CWebAddon::Replacement> values, std::string& written,
                       bool& refused)
{
    const auto byToken = [](const CWebAddon::Replacement& a, const CWebAddon::Replacement& b) {
        return a.token < b.token;
    };
    std::sort(values.begin(), values.end(), byToken);
    bool first = true;
    bool ok = false;
    do
    {
        wxString text = wxString::FromUTF8(templ);
        bool orderRefused = false;
        const bool orderOk = CWebAddon::ReplaceAllInPlace(text, values, CWebAddon::SubstitutionContext::Html,
                                                          1 << 20, false, &orderRefused);
        const std::string orderText = orderOk ? Utf8(text) : std::string();
        if (first)
        {
            ok = orderOk;
            refused = orderRefused;
            written = orderText;
            first = false;
        }
        else if (orderOk != ok || orderText != written)
        {
            ADD_FAILURE() << "another order writes " << orderText << "\ninstead of " << written;
            return false;
        }
    } while (std::next_permutation(values.begin(), values.end(), byToken));
    return ok;
}

// What a value does when it runs: it tells the page's own listener, from
// any frame and any origin.
const std::string Ran = "top.postMessage(1,String.fromCharCode(42))";

// Hostile values for the browser: markup, script, addresses and the values
// that would decide how the rest is read.
std::vector<wxString> BrowserValues()
{
    return {
        wxString::FromUTF8("\"'><img src=x onerror=" + Ran + "><script>" + Ran +
                           "</script>--!><!--</script><svg onload=" + Ran + ">"),
        wxString::FromUTF8("1;" + Ran + "//"),
        wxString::FromUTF8("');" + Ran + ";//"),
        wxString::FromUTF8("javascript:" + Ran),
        wxString::FromUTF8("data:text/html,<script>" + Ran + "</script>"),
        "text/javascript",
        "text/html",
        "--",
        "onerror",
        "refresh",
        wxString::FromUTF8("0;url=javascript:" + Ran),
        "script:" + wxString::FromUTF8(Ran),
    };
}

TEST(WebAddonValuePlaces, ValuesAreWrittenTheSameInEveryOrder)
{
    const std::vector<wxString> pool = BrowserValues();
    Draw draw(20261218);
    size_t written = 0;
    size_t failures = 0;
    for (size_t n = 0; n < 600 && failures < 20; ++n)
    {
        const std::string templ = NameTokens(draw, MakeTemplate(draw));
        SCOPED_TRACE(templ);
        std::vector<CWebAddon::Replacement> values;
        for (const char* token : {"$A$", "$B$", "$C$"})
            values.push_back({token, pool[draw.Below(pool.size())], false});
        std::string text;
        bool refused = false;
        if (WriteInEveryOrder(templ, values, text, refused))
            ++written;
        if (::testing::Test::HasFailure())
            ++failures;
    }
    EXPECT_GT(written * 3, 600u) << written;
}

// A sample of the generated templates written with hostile values, each
// opened as a page in one browser: its script addresses followed and its
// forms sent, nothing of a value runs. A page with the values written
// unescaped shows that the check sees a value that runs.
TEST(WebAddonValuePlaces, WrittenPagesRunNothingInTheBrowser)
{
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    const std::string head = "<!doctype html><html><head><meta charset=\"utf-8\"><title>t</title>"
                             "<script>addEventListener('message', function () { window.ran = 1; });</script>"
                             "</head><body>\n";
    const std::vector<wxString> pool = BrowserValues();
    // Places where values ran when each value was written before the ones
    // after it were known, each with such values (the value listed first is
    // the one a later value decided), then generated templates with values
    // drawn from the pool.
    const wxString ran = wxString::FromUTF8(Ran);
    const wxString script = "javascript:" + ran;
    const struct
    {
        const char* templ;
        std::vector<CWebAddon::Replacement> values;
    } shapes[] = {
        {"<script type=\"$B$\">var n = $A$;</script>", {{"$A$", "1;" + ran + "//"}, {"$B$", "text/javascript"}}},
        {"<!-- widget by <$B$> <img src=x title=$A$> -->", {{"$A$", "x onerror=" + ran}, {"$B$", "--"}}},
        {"<math><annotation-xml encoding=\"$B$\"><![CDATA[ $A$ ]]></annotation-xml></math>",
         {{"$A$", pool[0]}, {"$B$", "text/html"}}},
        {"<a href=\"$A$\">a</a><iframe src=\"$B$\"></iframe><form action=\"$C$\"><button>b</button></form>",
         {{"$A$", script}, {"$B$", script}, {"$C$", script}}},
        {"<svg><a><set attributeName=\"href\" to=\"$A$\"/><text>x</text></a></svg>", {{"$A$", script}}},
        {"<a href=\"java$A$\">a</a>", {{"$A$", "script:" + ran}}},
        {"<script src=\"data:text/javascript,var s = '$A$';\"></script>", {{"$A$", "'+" + ran + "+'"}}},
        {"<svg><script href=\"data:text/javascript,var s = '$A$';\"></script></svg>", {{"$A$", "'+" + ran + "+'"}}},
        {"<iframe src=\"data:text/html,<b>$A$</b>\"></iframe>", {{"$A$", pool[0]}}},
        {"<object data=\"data:text/html,$A$\"></object>", {{"$A$", pool[0]}}},
        {"<embed src=\"data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg'>$A$</svg>\">",
         {{"$A$", "<script>" + ran + "</script>"}}},
        {"<img src=\"data:image/png;base64,$A$\"><iframe src=\"data:text/plain,$B$\"></iframe><b title='$C$'>x</b>",
         {{"$A$", pool[0]}, {"$B$", pool[0]}, {"$C$", pool[0]}}},
        // Addresses run as script whatever type they name.
        {"<script src=\"data:text/plain,var s = '$A$';\"></script>", {{"$A$", "'+" + ran + "+'"}}},
        {"<script src=\"data:,var s = '$A$';\"></script>", {{"$A$", "'+" + ran + "+'"}}},
        {"<script src=\"DATA:Text/Plain;charset=utf-8,var s = %27$A$%27;\"></script>", {{"$A$", "'+" + ran + "+'"}}},
        {"<script src=\"data:image/png,var s = '$A$';\"></script>", {{"$A$", "'+" + ran + "+'"}}},
        {"<script src=\"data:text/plain;base64,$A$\"></script>", {{"$A$", "dG9wLnBvc3RNZXNzYWdlKDEsJyonKQ=="}}},
        {"<svg><script href=\"data:text/plain,var s = '$A$';\"></script></svg>", {{"$A$", "'+" + ran + "+'"}}},
        {"<svg><script xlink:href=\"data:,var s = '$A$';\"></script></svg>", {{"$A$", "'+" + ran + "+'"}}},
        {"<iframe srcdoc=\"<script src=&quot;data:text/plain,var s = '$A$';&quot;></script>\"></iframe>",
         {{"$A$", "'+" + ran + "+'"}}},
        // Every address of an import map is loaded as script: a whole one
        // is written by the rule for addresses, a value anywhere else in
        // the map is refused.
        {"<script type=\"importmap\">{\"imports\": {\"m9\": \"data:text/javascript,window.im9 = '$A$';\"}}</script>"
         "<script type=\"module\">import \"m9\";</script>",
         {{"$A$", "'+" + ran + "+'"}}},
        {"<script type=\"importmap\">{\"imports\": {\"m9\": \"data:text/javascript,window.im9 = %22$A$%22;\"}}"
         "</script><script type=\"module\">import \"m9\";</script>",
         {{"$A$", "\"+" + ran + "+\""}}},
        {"<script type=\"importmap\">{\"scopes\": {\"/\": {\"m9\": \"data:text/javascript,var s = '$A$';\"}}}"
         "</script><script type=\"module\">import \"m9\";</script>",
         {{"$A$", "'+" + ran + "+'"}}},
        {"<script type=\"importmap\">{\"imports\": {\"m9\": \"$A$\"}}</script>"
         "<script type=\"module\">import \"m9\";</script>",
         {{"$A$", "data:text/javascript," + ran}}},
        {"<iframe srcdoc=\"<script type=importmap>{&quot;imports&quot;: {&quot;m9&quot;: &quot;$A$&quot;}}"
         "</script><script type=module>import &quot;m9&quot;;</script>\"></iframe>",
         {{"$A$", "data:text/javascript," + ran}}},
    };
    std::vector<std::string> pages;
    for (const auto& shape : shapes)
    {
        std::string text;
        bool refused = false;
        if (WriteInEveryOrder(shape.templ, shape.values, text, refused))
            pages.push_back(head + text + "\n</body></html>\n");
    }
    // The comment, the whole addresses (made empty pages, an import map's
    // too) and the data of a picture and of plain text are written; the
    // others are refused.
    EXPECT_EQ(pages.size(), 4u);
    Draw draw(20261219);
    for (size_t n = 0; pages.size() < 36 && n < 400; ++n)
    {
        const std::string templ = NameTokens(draw, MakeTemplate(draw));
        std::vector<CWebAddon::Replacement> values;
        for (const char* token : {"$A$", "$B$", "$C$"})
            values.push_back({token, pool[draw.Below(pool.size())], false});
        std::string text;
        bool refused = false;
        if (WriteInEveryOrder(templ, values, text, refused))
            pages.push_back(head + text + "\n</body></html>\n");
    }
    ASSERT_GE(pages.size(), 30u);
    // Row templates: pieces that put a row's value in each place a template
    // may (an "@" stands for the value's element), drawn together, over
    // rows drawn from the pool.
    const char* const rowPieces[] = {
        "<script>var s = '@';</script>", "<script>var s = \"@\";</script>", "<script>var n = [@];</script>",
        "<b title=\"{V}\">@</b>", "<b onclick=\"f('{V}')\">x</b>", "<a href=\"{V}\">a</a>",
        "<svg><script>a = '@';</script></svg>", "<svg><text>@</text></svg>", "<style>p { color: @; }</style>",
        "<script src=\"data:text/plain,var s = '{V}';\"></script>", "<iframe src=\"data:text/plain,{V}\"></iframe>",
        "<textarea>@</textarea>", "<p>x @ y</p>", "<math><mi>@</mi></math>", "<svg><desc>@</desc></svg>",
        "<iframe srcdoc=\"&lt;b title=&quot;{V}&quot;&gt;x&lt;/b&gt;\"></iframe>",
        // CDATA, with the object's own value and a row's, and import maps.
        "<svg><text><![CDATA[$W$]]></text></svg>", "<svg><text><![CDATA[@]]></text></svg>",
        "<math><mi><![CDATA[<b>$W$</b>]]></mi></math>",
        "<script type=\"importmap\">{\"imports\": {\"m8\": \"data:text/javascript,window.im8 = '@';\"}}</script>"
        "<script type=\"module\">import \"m8\";</script>",
        "<script type=\"importmap\">{\"imports\": {\"m7\": \"data:text/javascript,window.im7 = '$W$';\"}}</script>"
        "<script type=\"module\">import \"m7\";</script>",
    };
    const size_t before = pages.size();
    CWebAddon addon;
    // The object's own value in the row templates.
    ASSERT_TRUE(addon.m_descriptor.Parse("<object><PROPERTIES><CATEGORY name=\"G\">"
                                         "<PROPERTY variable=\"$W$\" type=\"2\"/></CATEGORY></PROPERTIES></object>"));
    for (size_t n = 0; pages.size() < before + 16 && n < 400; ++n)
    {
        addon.m_variables["$W$"] = pool[draw.Below(pool.size())];
        std::string rowTemplate = "<t><xsl:for-each select=\"*\">";
        for (size_t i = 0, count = 1 + draw.Below(3); i < count; ++i)
            rowTemplate += draw.Pick(rowPieces);
        rowTemplate += "</xsl:for-each></t>";
        const size_t at = rowTemplate.find('@');
        if (at != std::string::npos)
            rowTemplate.replace(at, 1, "<xsl:value-of select=\"V\"/>");
        wxString rows = "<DATASET>";
        for (size_t i = 0; i < 2; ++i)
            rows << "<ITEM><V>" << CXmlDocument::EscapeXML(pool[draw.Below(pool.size())], false) << "</V></ITEM>";
        rows << "</DATASET>";
        CXmlDocument property;
        property.m_root.m_name = "PROPERTY";
        property.m_root.SetAttribute("gallerytemplate", wxString::FromUTF8(rowTemplate));
        wxLogNull quiet;
        const wxString made = addon.GetDataSetCode(addon.m_descriptor, &property.m_root, rows, true);
        if (!made.empty())
            pages.push_back(head + Utf8(made) + "\n</body></html>\n");
    }
    EXPECT_GE(pages.size(), before + 10);
    // A processed file named by a value and loaded by the page as script,
    // under every kind the value may make of its name: it takes no value
    // (a page that loads it finds nothing), and the one without values is
    // written as the package has it.
    std::map<std::string, std::string> files;
    const char* const kinds[] = {"slides.js",  "slides.css", "slides.html", "slides.xml", "slides.xhtml",
                                 "slides.php", "slides.inc", "x.html.en",   ".htaccess"};
    for (size_t k = 0; k < std::size(kinds); ++k)
    {
        const std::string script = "addonInit($SPEED$);\naddonLabel('$A$', '$B$');\n";
        const std::string body = "<script>function addonInit() {} function addonLabel() {}</script>"
                                 "<script src=\"./f" + std::to_string(k) + "/$JS$\"></script>"
                                 "<script src=\"./f" + std::to_string(k) + "/own-$JS$\"></script>";
        CWebAddon filesAddon;
        ASSERT_TRUE(filesAddon.m_descriptor.Parse(
            "<object><HTML_BODY>" + wxBase64Encode(body.data(), body.size()) + "</HTML_BODY><FILES>"
            "<FILE filename=\"$JS$\" process_file=\"1\">" + wxBase64Encode(script.data(), script.size()) + "</FILE>"
            "<FILE filename=\"own-$JS$\" process_file=\"1\">" + wxBase64Encode("addonInit(1);", 13) + "</FILE>"
            "</FILES><PROPERTIES><CATEGORY name=\"G\"><PROPERTY variable=\"$JS$\" type=\"2\"/>"
            "<PROPERTY variable=\"$SPEED$\" type=\"2\"/><PROPERTY variable=\"$A$\" type=\"2\"/>"
            "<PROPERTY variable=\"$B$\" type=\"2\"/></CATEGORY></PROPERTIES></object>"));
        filesAddon.m_variables["$JS$"] = kinds[k];
        filesAddon.m_variables["$SPEED$"] = "1)," + ran + ",(1";
        filesAddon.m_variables["$A$"] = "\\";
        filesAddon.m_variables["$B$"] = ");" + ran + ";//";
        ScratchFolder published;
        wxString folder = published.W();
        wxLogNull quiet;
        filesAddon.CopyObjectSpecificFiles(folder, false);
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(published.Path()))
            files["/f" + std::to_string(k) + "/" + entry.path().filename().string()] = ReadFile(entry.path());
        pages.push_back(head + Utf8(filesAddon.GetHTMLCode(false)) + "\n</body></html>\n");
    }
    EXPECT_EQ(files.size(), std::size(kinds)) << "only the files without values are written";
    // The control: a value written as it stands runs.
    wxString control = "<p>$A$</p>";
    control.Replace("$A$", pool[0]);
    pages.push_back(head + Utf8(control) + "\n</body></html>\n");

    LocalHttpServer server;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        LocalHttpServer::Route route;
        route.body = pages[i];
        server.SetRoute("/p" + std::to_string(i) + ".html", std::move(route));
    }
    for (const auto& file : files)
    {
        LocalHttpServer::Route route;
        route.body = file.second;
        server.SetRoute(file.first, std::move(route));
    }
    HeadlessBrowser browser;
    ASSERT_TRUE(OpenServedPage(server, browser, "/start.html", head + "</body></html>"));
    // Follows every script address of a link (animated ones too) and sends
    // every form whose address is script.
    const std::string follow =
        "(function () {"
        "  document.querySelectorAll('a').forEach(function (a) {"
        "    var href = a.href && a.href.animVal !== undefined ? a.href.animVal : a.getAttribute('href');"
        "    if (String(href).trim().toLowerCase().indexOf('javascript:') === 0)"
        "      a.dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true}));"
        "  });"
        "  document.querySelectorAll('form').forEach(function (f) {"
        "    if (String(f.getAttribute('action')).trim().toLowerCase().indexOf('javascript:') === 0)"
        "      HTMLFormElement.prototype.submit.call(f);"
        "  });"
        "  return true;"
        "})()";
    for (size_t i = 0; i < pages.size(); ++i)
    {
        SCOPED_TRACE(pages[i]);
        ASSERT_TRUE(browser.Navigate(server.Url("/p" + std::to_string(i) + ".html"))) << browser.Error();
        browser.Evaluate(follow);
        if (i + 1 == pages.size())
        {
            EXPECT_TRUE(browser.WaitFor("window.ran === 1")) << "the control did not run";
            break;
        }
        browser.Wait(250);
        EXPECT_FALSE(browser.Evaluate("window.ran === 1").AsBool()) << "a value ran";
    }
}
// Where each marker "zm<n>zx" landed in the page the browser built, read
// as value_places.py reads html5lib's tree: one "<n> <place>" per marker.
const char* const BrowserPlaces = R"(
(function () {
  var found = [];
  var marker = /zm(\d+)zx/g;
  function look(text, place) {
    var match;
    marker.lastIndex = 0;
    while ((match = marker.exec(text)) !== null)
      found.push(match[1] + ' ' + place);
  }
  var svg = 'http://www.w3.org/2000/svg', math = 'http://www.w3.org/1998/Math/MathML';
  var raw = ['style', 'xmp', 'iframe', 'noembed', 'noframes', 'noscript', 'plaintext'];
  function textPlace(parent) {
    var name = parent.localName.toLowerCase();
    if (parent.namespaceURI === svg)
      return ['foreignobject', 'desc', 'title'].indexOf(name) >= 0 ? 'text' : 'foreign ' + name;
    if (parent.namespaceURI === math) {
      if (['mi', 'mo', 'mn', 'ms', 'mtext'].indexOf(name) >= 0)
        return 'text';
      var encoding = (parent.getAttribute('encoding') || '').trim().toLowerCase();
      if (name === 'annotation-xml' && (encoding === 'text/html' || encoding === 'application/xhtml+xml'))
        return 'text';
      return 'foreign ' + name;
    }
    if (name === 'script')
      return 'script';
    if (raw.indexOf(name) >= 0)
      return 'rawtext';
    return name === 'textarea' || name === 'title' ? 'rcdata' : 'text';
  }
  function walk(node) {
    for (var child = node.firstChild; child; child = child.nextSibling) {
      if (child.nodeType === 3 || child.nodeType === 4)
        look(child.data, textPlace(child.parentNode));
      // "<?" opens a comment to the parser, a processing instruction to
      // newer browsers: text either way.
      else if (child.nodeType === 8)
        look(child.data, 'comment');
      else if (child.nodeType === 7)
        look(child.target + ' ' + child.data, 'comment');
      else if (child.nodeType === 1) {
        look(child.localName, 'tag');
        for (var i = 0; i < child.attributes.length; ++i) {
          var attribute = child.attributes[i];
          if (/zm\d+zx/.test(attribute.name))
            look(attribute.name, 'tag');
          else
            look(attribute.value, 'attribute ' + child.localName.toLowerCase() + ' ' + attribute.name.toLowerCase());
        }
        walk(child.localName === 'template' && child.content ? child.content : child);
      }
    }
  }
  walk(document.body);
  return found.join('\n');
})()
)";

// A sample of the generated templates with a marker written for each value
// where the walk puts it: the browser finds each marker where the walk
// says it is.
TEST(WebAddonValuePlaces, TheWalkAgreesWithTheBrowserOnASample)
{
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    struct Case
    {
        std::string templ;
        std::vector<wxString> places;
    };
    std::vector<Case> cases;
    LocalHttpServer server;
    Draw draw(20261220);
    for (size_t n = 0; cases.size() < 30 && n < 400; ++n)
    {
        Case c;
        c.templ = MakeTemplate(draw);
        const wxString templ = wxString::FromUTF8(c.templ);
        c.places = CWebAddon::DescribeValuePlaces(templ, "$V$", CWebAddon::SubstitutionContext::Html);
        if (std::count(c.places.begin(), c.places.end(), wxString("refused")) == static_cast<long>(c.places.size()))
            continue;
        LocalHttpServer::Route route;
        route.body = "<!doctype html><html><head><meta charset=\"utf-8\"><title>t</title></head><body>\n" +
                     Utf8(NumberedMarkers(templ, c.places, false)) + "\n</body></html>\n";
        server.SetRoute("/m" + std::to_string(cases.size()) + ".html", std::move(route));
        cases.push_back(c);
    }
    HeadlessBrowser browser;
    ASSERT_TRUE(OpenServedPage(server, browser, "/start.html", "<!doctype html><body></body>"));
    size_t failures = 0;
    size_t compared = 0;
    for (size_t n = 0; n < cases.size() && failures < 10; ++n)
    {
        const Case& c = cases[n];
        SCOPED_TRACE(c.templ);
        ASSERT_TRUE(browser.Navigate(server.Url("/m" + std::to_string(n) + ".html"))) << browser.Error();
        std::map<size_t, std::vector<std::string>> found;
        std::istringstream lines(browser.Evaluate(BrowserPlaces).AsString());
        for (std::string line; std::getline(lines, line);)
        {
            const size_t space = line.find(' ');
            found[static_cast<size_t>(std::stoul(line.substr(0, space)))].push_back(line.substr(space + 1));
        }
        bool agreed = true;
        for (size_t i = 0; i < c.places.size(); ++i)
        {
            const std::string walk = Utf8(c.places[i]);
            if (walk == "refused")
                continue;
            std::vector<std::string> places = found[i];
            std::sort(places.begin(), places.end());
            places.erase(std::unique(places.begin(), places.end()), places.end());
            const bool same = walk == "endtag" ? places.empty() : places == std::vector<std::string>{walk};
            EXPECT_TRUE(same) << "value " << i << ": the walk reads " << walk << ", the browser "
                              << (places.empty() ? std::string("nothing") : places[0]);
            agreed = agreed && same;
            ++compared;
        }
        if (!agreed)
        {
            ADD_FAILURE() << browser.Evaluate("document.body.outerHTML").AsString();
            ++failures;
        }
    }
    EXPECT_GT(compared, 60u);
}

} // namespace web_addon_places_parser_test
