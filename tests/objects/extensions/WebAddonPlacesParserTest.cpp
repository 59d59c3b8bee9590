// The value walk against a parser that follows HTML's rules (html5lib):
// templates generated from a fixed seed out of every construct the walk
// reads, each value's place as the walk tells it and as the parser finds
// it, and a hostile value written by the walk that must stay in that place.
#include "objects/extensions/WebAddon.h"
#include "support/ChildProcess.h"
#include "support/JsonValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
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
};

const char* const Joins[] = {"", " ", "\n", "", "x"};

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

// Runs the parser over the documents; empty when it cannot run.
JsonValue ParseAll(const std::vector<std::string>& documents, std::string& problem)
{
    std::string input = "[";
    for (size_t i = 0; i < documents.size(); ++i)
        input += (i ? "," : "") + Quote(documents[i]);
    input += "]";
    std::string output;
    const int status =
        ChildProcess::Run({"/usr/bin/python3", ORVELLE_TEST_DATA_DIR "/../objects/extensions/value_places.py"}, output,
                          input, 600);
    bool ok = false;
    JsonValue parsed = JsonValue::Parse(output, &ok);
    if (status != 0 || !ok || !parsed.IsArray())
    {
        problem = output.substr(0, 2000);
        return JsonValue();
    }
    return parsed;
}

// The hostile value: the marker, then everything that ends a place (no
// line break, which element text writes as "<br>").
const wxString Hostile = wxString::FromUTF8("qzmvzx\"'<>&/ =`--!><!--</script></style></textarea><svg>]]>?>%27${x}\\\u00e9");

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
        for (size_t i = 0; i < c.places.size(); ++i)
        {
            const wxString token = wxString::Format("$V%zu$", i);
            if (c.places[i] == "refused" ||
                !CWebAddon::ReplaceInPlace(numbered, token, wxString::Format("qzm%zuzx", i),
                                           CWebAddon::SubstitutionContext::Html, false, 1 << 20))
                numbered.Replace(token, "");
        }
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
} // namespace web_addon_places_parser_test
