// The extension object's markup: the substitution rules of every row type,
// the sections and their placeholders, section decoding, and the template
// language that expands image lists and data sets.
#include "objects/extensions/AddonFixture.h"
#include "support/GrowthCheck.h"
#include "support/LogCapture.h"

#include "foundation/XmlDocument.h"

#include <string>
#include <vector>

namespace web_addon_markup_test
{
using namespace addon_fixture;

// One row of every type, with values that show each rule.
const std::string EveryType = Properties(
    "<PROPERTY variable=\"$BOOL$\" type=\"0\" value=\"true\"/>"
    "<PROPERTY variable=\"$C1$\" type=\"1\" colortype=\"1 \" value=\"#FF0000\"/>"
    "<PROPERTY variable=\"$C2$\" type=\"1\" colortype=\"2\" value=\"#00FF00\"/>"
    "<PROPERTY variable=\"$C3$\" type=\"1\" colortype=\"7\" value=\"#0000FF\"/>"
    "<PROPERTY variable=\"$TEXT$\" type=\"2\" value=\"a &amp; b\"/>"
    "<PROPERTY variable=\"$F1$\" type=\"3\" publishtofolder=\"media\"/>"
    "<PROPERTY variable=\"$F2$\" type=\"3\" publishtoimages=\"1\"/>"
    "<PROPERTY variable=\"$F3$\" type=\"3\" publishtoimages=\"1\"/>"
    "<PROPERTY variable=\"$F4$\" type=\"3\" publishtofolder=\"media\" value=\"\"/>"
    "<PROPERTY variable=\"$F5$\" type=\"3\" publishtofolder=\"media\" value=\"https://127.0.0.1:9/w.png\"/>"
    "<PROPERTY variable=\"$FONT$\" type=\"4\" value=\"Arial\"/>"
    "<PROPERTY variable=\"$SIZE$\" type=\"5\" value=\"12\"/>"
    "<PROPERTY variable=\"$OPT$\" type=\"7\" options=\"Small~s|Big \\| bold~b~x|Plain\" value=\"Big | bold\"/>"
    "<PROPERTY variable=\"$OPT2$\" type=\"7\" options=\"Small~s|Plain\" value=\"Plain\"/>"
    "<PROPERTY variable=\"$LINK$\" type=\"8\" value=\"smartlink://back\"/>"
    "<PROPERTY variable=\"$INT$\" type=\"10\" value=\"42\"/>"
    "<PROPERTY variable=\"$ODD$\" type=\"77\" value=\"odd\"/>");

const std::string EveryToken =
    "B=$BOOL$;C=$C1$,$C2$,$C3$;T=$TEXT$;F=$F1$|$F2$|$F3$|$F4$|$F5$;N=$FONT$;S=$SIZE$;O=$OPT$|$OPT2$;"
    "L=$LINK$;I=$INT$;X=$ODD$;P=$LEFT$,$TOP$,$WIDTH$,$HEIGHT$,$ID$";

class WebAddonMarkupTest : public AddonTest
{
protected:
    struct TemplateCase
    {
        std::string templateText;
        wxString output; // empty: left out
    };

    // Each case's template, an object's gallery template over the rows, gives
    // its output, with the warning where it is left out and only there.
    void ExpectTemplateOutputs(const std::string& rows, const std::vector<TemplateCase>& cases)
    {
        CWebAddon addon;
        Install(addon, Descriptor("usediv=\"1\"", ""));
        for (const TemplateCase& c : cases)
        {
            SCOPED_TRACE(c.templateText);
            CXmlDocument property;
            ASSERT_TRUE(property.Parse("<PROPERTY gallerytemplate=\"" + Base64(c.templateText) + "\"/>"));
            LogCapture log;
            EXPECT_EQ(addon.GetDataSetCode(addon.m_descriptor, &property.m_root, rows, true).utf8_string(),
                      c.output.utf8_string());
            EXPECT_EQ(log.Warnings().size(), c.output.empty() ? 1u : 0u);
        }
    }
};

TEST_F(WebAddonMarkupTest, EveryTypeIsSubstitutedByItsRuleInEverySection)
{
    REQUIRE_DISPLAY();
    // The document-ready script has the values inside a string.
    const std::string sections = "<HTML_BODY>" + Base64(EveryToken) + "</HTML_BODY>" +
                                 "<HTML_HEAD>" + Base64(EveryToken) + "</HTML_HEAD>" +
                                 "<SCRIPT_DOCREADY>" + Base64("s('" + EveryToken + "');") + "</SCRIPT_DOCREADY>" +
                                 "<HTML_TAIL>" + Base64(EveryToken) + "</HTML_TAIL>";
    // Element text: "&" escaped; a script string: "&" and "/" escaped too.
    const wxString values = "B=true;C=0xFF0000,00FF00,#0000FF;T=a &amp; b;";
    const wxString scriptValues = "B=true;C=0xFF0000,00FF00,#0000FF;T=a \\u0026 b;";
    const wxString rest = "N=Arial;";
    const wxString position = "P=5,6,120,80,Extension1";
    const struct
    {
        const char* usediv;
        wxString body;
    } cases[] = {
        {"1", values + "F=./media/one.mp3|./images/two.png|three.txt|./media/|https://127.0.0.1:9/w.png;" + rest +
                  "S=16;O=b|Plain;L=javascript:history.back();I=42;X=odd;" + position},
        // The page generator places an object that positions itself.
        {"0", values + "F=./media/one.mp3|./images/two.png|three.txt|./media/|https://127.0.0.1:9/w.png;" + rest +
                  "S=16;O=b|Plain;L=javascript:history.back();I=42;X=odd;P=$LEFT$,$TOP$,$WIDTH$,$HEIGHT$,Extension1"},
    };
    for (const auto& c : cases)
    {
        CWebAddon addon;
        Install(addon, Descriptor(std::string("usediv=\"") + c.usediv + "\"", sections + EveryType));
        // Files the user chose.
        addon.m_variables["$F1$"] = "C:\\music\\one.mp3";
        addon.m_variables["$F2$"] = "/home/u/two.png";
        addon.m_variables["$F3$"] = "/home/u/three.txt";
        EXPECT_EQ(addon.GetHTMLCode(false), c.body) << c.usediv;
        // Elsewhere: points and links as stored, files by the file rule, the
        // position always filled in (never in the start of the page).
        const wxString files = "F=./media/one.mp3|./images/two.png|three.txt|./media/|https://127.0.0.1:9/w.png;";
        const wxString elsewhere = files + rest + "S=12;O=b|Plain;L=smartlink://back;I=42;X=odd;";
        EXPECT_EQ(addon.GetHeaderHTML(), values + elsewhere + position) << c.usediv;
        const wxString scriptElsewhere = "F=.\\/media\\/one.mp3|.\\/images\\/two.png|three.txt|.\\/media\\/|"
                                         "https:\\/\\/127.0.0.1:9\\/w.png;" +
                                         rest + "S=12;O=b|Plain;L=smartlink:\\/\\/back;I=42;X=odd;";
        EXPECT_EQ(addon.GetDocumentReadyScript(), "s('" + scriptValues + scriptElsewhere + position + "');") << c.usediv;
        EXPECT_EQ(addon.GetStartofPageHTML(), values + elsewhere + "P=$LEFT$,$TOP$,$WIDTH$,$HEIGHT$,$ID$")
            << c.usediv;
        // Outside publishing a file keeps its path.
        addon.UpdateHtml(false);
        EXPECT_TRUE(addon.m_html.StartsWith(values + "F=C:\\music\\one.mp3|/home/u/two.png|")) << addon.m_html;
    }
}

TEST_F(WebAddonMarkupTest, StoredValuesAndTokensInValues)
{
    CWebAddon addon;
    Install(addon, Descriptor("usediv=\"1\"", "<HTML_BODY>" + Base64("[$A$][$B$][$A$]") + "</HTML_BODY>" +
                                                  Properties("<PROPERTY variable=\"$A$\" type=\"2\" value=\"a\"/>"
                                                             "<PROPERTY variable=\"$B$\" type=\"2\" value=\"b\"/>"
                                                             "<PROPERTY variable=\"$A$\" type=\"2\" value=\"z\"/>")));
    EXPECT_EQ(addon.GetHTMLCode(false), "[a][b][a]");
    // A stored value wins (its token matched without regard to case); a
    // token that a value brings in is the value's text, whatever the order
    // of the rows.
    addon.m_variables["$a$"] = "<i>$B$</i>";
    EXPECT_EQ(addon.GetHTMLCode(false), "[&lt;i&gt;$B$&lt;/i&gt;][b][&lt;i&gt;$B$&lt;/i&gt;]");
    // The object's placeholders too are the template's own: filled in with
    // the values, never read again in a value.
    CWebAddon placed;
    const std::string section = "<p id=\"$ID$\" style=\"left:$LEFT$px\">$T$</p>";
    Install(placed, Descriptor("usediv=\"1\"", "<HTML_BODY>" + Base64(section) + "</HTML_BODY><HTML_HEAD>" +
                                                   Base64(section) + "</HTML_HEAD><SCRIPT_DOCREADY>" +
                                                   Base64("f('$ID$', '$T$', $TOP$);") + "</SCRIPT_DOCREADY>" +
                                                   Properties("<PROPERTY variable=\"$T$\" type=\"2\"/>")));
    placed.m_variables["$T$"] = "$ID$ $LEFT$ $TOP$";
    const wxString expected = "<p id=\"Extension1\" style=\"left:5px\">$ID$ $LEFT$ $TOP$</p>";
    EXPECT_EQ(placed.GetHTMLCode(false), expected);
    EXPECT_EQ(placed.GetHeaderHTML(), expected);
    EXPECT_EQ(placed.GetDocumentReadyScript(), "f('Extension1', '\\u0024ID\\u0024 \\u0024LEFT\\u0024 \\u0024TOP\\u0024', 6);");
}

// A colour the package gives as "0x" and six digits, or six digits alone,
// is written as a browser reads a colour; the colour type still decides
// the form.
TEST_F(WebAddonMarkupTest, PackageColoursAreWrittenAsColours)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* stored;
        const char* colourType; // empty: no attribute
        const char* written;
    } cases[] = {
        {"0xFFEECC", "", "#FFEECC"},  {"FFEECC", "", "#FFEECC"},    {"#ffeecc", "", "#FFEECC"},
        {"0xFFEECC", "1", "0xFFEECC"}, {"0xFFEECC", "2", "FFEECC"}, {"#FFEECC", "7", "#FFEECC"},
        {"", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.stored) + " " + c.colourType);
        const std::string type = *c.colourType ? std::string(" colortype=\"") + c.colourType + "\"" : "";
        CWebAddon addon;
        Install(addon, Descriptor("usediv=\"1\"", "<HTML_BODY>" + Base64("<p style=\"color:$C$\">") + "</HTML_BODY>" +
                                                     Properties("<PROPERTY variable=\"$C$\" type=\"1\"" + type +
                                                                " value=\"" + c.stored + "\"/>")));
        EXPECT_EQ(addon.GetHTMLCode(false), wxString("<p style=\"color:") + c.written + "\">");
    }
}

// Each value is written for the text with every other value in it: the
// order of the package's rows changes nothing, and a value that decides how
// the rest is read leaves the object out with the warning.
TEST_F(WebAddonMarkupTest, ValuesAreWrittenWithEveryOtherValueKnown)
{
    const std::string rowA = "<PROPERTY variable=\"$A$\" type=\"2\" value=\"--\"/>";
    const std::string rowT = "<PROPERTY variable=\"$T$\" type=\"2\" value=\"text/javascript\"/>";
    const std::string rowV = "<PROPERTY variable=\"$V$\" type=\"2\" value=\"x onerror=alert(1)\"/>";
    const std::string comment = "<!-- widget by <$A$> <img src=x title=$V$> -->";
    const std::string script = "<script type=\"$T$\">var n = $V$;</script>";
    const struct
    {
        std::string body;
        std::string rows;
        const char* html; // empty: left out
    } cases[] = {
        {comment, rowV + rowA, "<!-- widget by <&#45;&#45;> <img src=x title=x onerror=alert(1)> -->"},
        {comment, rowA + rowV, "<!-- widget by <&#45;&#45;> <img src=x title=x onerror=alert(1)> -->"},
        {script, rowV + rowT, ""},
        {script, rowT + rowV, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.body + " " + c.rows);
        CWebAddon addon;
        Install(addon,
                Descriptor("usediv=\"1\"", "<HTML_BODY>" + Base64(c.body) + "</HTML_BODY>" + Properties(c.rows)));
        LogCapture log;
        EXPECT_EQ(addon.GetHTMLCode(false), wxString::FromUTF8(c.html));
        EXPECT_EQ(log.Warnings().size(), *c.html ? 0u : 1u);
        if (!*c.html && !log.Warnings().empty())
            EXPECT_TRUE(log.Warnings()[0].Contains("cannot be written safely")) << log.Warnings()[0];
    }
}

TEST_F(WebAddonMarkupTest, SectionDecoding)
{
    const struct
    {
        std::string stored;
        wxString decoded;
    } cases[] = {
        // Base64 broken over lines.
        {Base64("<b>x</b>").insert(4, "\r\n"), "<b>x</b>"},
        // Plain markup keeps its line breaks and gets no "=": a "//"
        // comment must not swallow the rest of the script.
        {"\r\n  var a = 1; // one\r\nvar b = 2;\r\n", "var a = 1; // one\r\nvar b = 2;"},
        {"&lt;p&gt;Caf&#233;&lt;/p&gt;", wxString::FromUTF8("<p>Caf\xc3\xa9</p>")},
        // UTF-8 bytes, in base64 and plain; Latin-1 bytes that are no UTF-8.
        {Base64("gr\xc3\xbc\xc3\x9f"), wxString::FromUTF8("gr\xc3\xbc\xc3\x9f")},
        {"gr\xc3\xbc\xc3\x9f", wxString::FromUTF8("gr\xc3\xbc\xc3\x9f")},
        {Base64("gr\xfc\xdf"), wxString::FromUTF8("gr\xc3\xbc\xc3\x9f")},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        CWebAddon addon;
        Install(addon, Descriptor("usediv=\"1\"", "<HTML_BODY>" + c.stored + "</HTML_BODY>"));
        EXPECT_EQ(addon.GetHTMLCode(false), c.decoded) << c.stored;
    }
    // The same under the C locale: nothing goes through the locale.
    {
        EnvOverride lang("LANG", "C");
        EnvOverride all("LC_ALL", "C");
        const char* old = setlocale(LC_ALL, nullptr);
        const std::string saved = old ? old : "C";
        setlocale(LC_ALL, "C");
        CWebAddon addon;
        Install(addon, Descriptor("usediv=\"1\"", "<HTML_BODY>" + Base64("gr\xc3\xbc\xc3\x9f") + "</HTML_BODY>"));
        EXPECT_EQ(addon.GetHTMLCode(false), wxString::FromUTF8("gr\xc3\xbc\xc3\x9f"));
        setlocale(LC_ALL, saved.c_str());
    }
    // HTML_RENDER stands in outside publishing only; no HTML_BODY keeps the
    // previous markup.
    CWebAddon render;
    Install(render,
            Descriptor("usediv=\"1\"", "<HTML_BODY>the body</HTML_BODY><HTML_RENDER>to render</HTML_RENDER>"));
    render.UpdateHtml(false);
    EXPECT_EQ(render.m_html, "to render");
    EXPECT_EQ(render.GetHTMLCode(false), "the body");
    CWebAddon none;
    Install(none, Descriptor("usediv=\"1\"", "<HTML_HEAD>h</HTML_HEAD>"));
    none.m_html = "kept $ID$";
    EXPECT_EQ(none.GetHTMLCode(false), "kept Extension1");
    EXPECT_EQ(none.GetDocumentReadyScript(), "");
}

// An image list of two pictures and the worked example of the template
// language.
TEST_F(WebAddonMarkupTest, ImageListThroughItsTemplate)
{
    REQUIRE_DISPLAY();
    ScratchFolder pictures;
    WriteBytes((pictures / "one.png").string(), IconPng(1, 2, 3, 30, 20));
    const std::string list = "<GALLERY><IMAGE><FILENAME>" + (pictures / "one.png").string() +
                             "</FILENAME><URL>smartlink://back</URL><TITLE>First &amp; best</TITLE></IMAGE>"
                             "<IMAGE><FILENAME>C:\\pics\\gone.gif</FILENAME><TITLE>$TEXT$</TITLE></IMAGE>"
                             "<NOTE/>"
                             "<image><FILENAME>https://127.0.0.1:9/web.png</FILENAME><TITLE>3</TITLE></image>"
                             "</GALLERY>";
    const std::string worked = "<t><ul><xsl:for-each select=\"GALLERY/IMAGE\"><li><xsl:value-of select=\"TITLE\"/>"
                               "</li></xsl:for-each></ul></t>";
    const std::string full =
        "<t><DIV Class=\"g\"><xsl:for-each select=\"x\"><img src=\"{FILENAME}\" alt=\"{title}{TITLE}\" "
        "width=\"{WIDTH}\" data-n=\"n{NONE}\" data-k=\"}{\"/><a href=\"{URL}\"><xsl:value-of "
        "select=\"position()-1\"/></a><xsl:if test=\"false()\"><b>kept</b></xsl:if><xsl:text>&amp;</xsl:text>"
        "</xsl:for-each></DIV><xsl:value-of select=\"position()-1\"/></t>";
    const std::string rows = Properties(
        "<PROPERTY variable=\"$TEXT$\" type=\"2\" value=\"Tom &amp; Jerry\"/>"
        "<PROPERTY variable=\"$LIST$\" type=\"6\" gallerytemplate=\"" + Base64(worked) + "\"/>"
        "<PROPERTY variable=\"$FULL$\" type=\"6\" gallerytemplate=\"" + Base64(full) + "\"/>");
    CWebAddon addon;
    Install(addon, Descriptor("usediv=\"1\"", "<HTML_BODY>" + Base64("$LIST$|$FULL$") + "</HTML_BODY>" + rows));
    addon.m_variables["$LIST$"] = list;
    addon.m_variables["$FULL$"] = list;
    const wxString html = addon.GetHTMLCode(false);
    // Values are escaped for text and attributes; the template's own text
    // stays as written; names come out in lower case, attribute names keep
    // their case; an unknown instruction is transparent.
    EXPECT_EQ(html, "<ul><li>First &amp; best</li>\r\n<li>Tom &amp; Jerry</li>\r\n<li>3</li>\r\n</ul>\r\n|"
                    "<div Class=\"g\" >"
                    "<img src=\"./images/one.png\" alt=\"First &amp; best{TITLE}\" width=\"30\" data-n=\"n\" "
                    "data-k=\"}{\" ></img>\r\n<a href=\"javascript:history.back()\" >0</a>\r\n<b>kept</b>\r\n&amp;"
                    "<img src=\"./images/gone.gif\" alt=\"Tom &amp; Jerry{TITLE}\" width=\"\" data-n=\"n\" "
                    "data-k=\"}{\" ></img>\r\n<a href=\"\" >1</a>\r\n<b>kept</b>\r\n&amp;"
                    "<img src=\"https://127.0.0.1:9/web.png\" alt=\"3{TITLE}\" width=\"\" data-n=\"n\" "
                    "data-k=\"}{\" ></img>\r\n<a href=\"\" >3</a>\r\n<b>kept</b>\r\n&amp;"
                    "</div>\r\n4");
}

TEST_F(WebAddonMarkupTest, TemplateLanguage)
{
    const std::string rows = "<DATASET><ITEM><NAME>a</NAME><ITEM><NAME>a1</NAME></ITEM><ITEM><NAME>a2</NAME>"
                             "</ITEM></ITEM><OTHER/><ITEM><NAME>b &lt;i&gt;</NAME></ITEM></DATASET>";
    const struct
    {
        std::string templateText;
        wxString output;
    } cases[] = {
        {"<t></t>", ""},
        {"<t>\r\n  <p>text</p>\r\n</t>", "<p>text</p>\r\n"},
        // Outside any loop: no row, the counter as the last loop left it.
        {"<t><p x=\"{NAME}\"><xsl:value-of select=\"NAME\"/><xsl:value-of select=\"position()-1\"/></p></t>",
         "<p x=\"{NAME}\" >-1</p>\r\n"},
        {"<t><xsl:for-each select=\"*\"><xsl:value-of select=\"position()-1\"/><xsl:text>:</xsl:text>"
         "<xsl:value-of select=\"name\"/><xsl:text>;</xsl:text></xsl:for-each></t>",
         "0:a;2:b &lt;i&gt;;"},
        // Text stays where it stands among an element's children.
        {"<t><p><br/>after</p></t>", "<p><br></br>\r\nafter</p>\r\n"},
        // Markup in a value only where the template says so.
        {"<t><xsl:for-each select=\"*\"><xsl:value-of select=\"NAME\" disable-output-escaping=\"yes\"/>"
         "</xsl:for-each></t>",
         "ab <i>"},
        // A loop inside a loop runs over the outer row's rows and gives the
        // outer counter back.
        {"<t><xsl:for-each select=\"*\"><xsl:for-each select=\"x\"><xsl:value-of select=\"NAME\"/>"
         "<xsl:value-of select=\"position()-1\"/></xsl:for-each><xsl:value-of select=\"position()-1\"/>"
         "<xsl:text>.</xsl:text></xsl:for-each></t>",
         "a11a220.2."},
    };
    CWebAddon addon;
    Install(addon, Descriptor("usediv=\"1\"", ""));
    for (const auto& c : cases)
    {
        CXmlDocument data;
        data.Parse(rows);
        CXmlDocument templateDoc;
        ASSERT_TRUE(CWebAddon::ReadTemplate(c.templateText, templateDoc));
        CWebAddon::MadeMarkup made;
        addon.m_rowIndex = -1;
        addon.ProcessTemplate(templateDoc, &templateDoc.m_root, made, data, nullptr);
        wxString output;
        EXPECT_TRUE(CWebAddon::WriteMadeMarkup(made, output, CWebAddon::SubstitutionContext::Html, 1 << 20));
        EXPECT_EQ(output, c.output) << c.templateText;
    }
}

// A row's field in a template attribute is escaped for what the attribute
// makes of it: a whole address by the shared rule for addresses, script in
// an event attribute or a script address; a field that would decide how
// the rest is read leaves the template's markup out with the warning.
TEST_F(WebAddonMarkupTest, TemplateFieldsInAttributesAreEscapedForTheirPlace)
{
    const std::string rows = "<DATASET><ITEM><V>javascript:alert(1)</V><Q>');alert(1);//</Q>"
                             "<D>text/javascript</D></ITEM></DATASET>";
    ASSERT_NO_FATAL_FAILURE(ExpectTemplateOutputs(rows, {
        {"<t><xsl:for-each select=\"*\"><a href=\"{V}\">x</a></xsl:for-each></t>",
         "<a href=\"about:blank\" >x</a>\r\n"},
        {"<t><xsl:for-each select=\"*\"><iframe src=\" {V}\"/></xsl:for-each></t>",
         "<iframe src=\" about:blank\" ></iframe>\r\n"},
        {"<t><xsl:for-each select=\"*\"><b onclick=\"f('{Q}')\">x</b></xsl:for-each></t>",
         "<b onclick=\"f('\\u0027);alert(1);\\/\\/')\" >x</b>\r\n"},
        {"<t><xsl:for-each select=\"*\"><a href=\"javascript:f('{Q}')\">x</a></xsl:for-each></t>",
         "<a href=\"javascript:f('\\u0026#39;);alert(1);\\/\\/')\" >x</a>\r\n"},
        {"<t><xsl:for-each select=\"*\"><p title=\"{Q}\">x</p></xsl:for-each></t>",
         "<p title=\"');alert(1);//\" >x</p>\r\n"},
        {"<t><xsl:for-each select=\"*\"><script type=\"{D}\">var n = 1;</script></xsl:for-each></t>", ""},
        {"<t><xsl:for-each select=\"*\"><iframe src=\"data:text/html,{Q}\"/></xsl:for-each></t>", ""},
    }));
}

// A row's value is escaped where the row template puts it, as every other
// value is: a string in script code (in HTML and SVG), a script string,
// element text, an attribute, a style sheet's string; in a script address
// it is left out with the warning. The template's text stays
// around its children.
TEST_F(WebAddonMarkupTest, RowValuesAreEscapedWhereTheTemplatePutsThem)
{
    const std::string rows = "<DATASET><ITEM><N>0]; fetch('/x'); [0</N><Q>');alert(1);//</Q><F>5</F>"
                             "<H>&lt;img src=x onerror=alert(1)&gt;</H></ITEM></DATASET>";
    ASSERT_NO_FATAL_FAILURE(ExpectTemplateOutputs(rows, {
        {"<t><xsl:for-each select=\"*\"><script><xsl:text>var m8 = [</xsl:text><xsl:value-of select=\"N\"/>"
         "<xsl:text>];</xsl:text></script></xsl:for-each></t>",
         "<script>var m8 = [\"0]; fetch(\\u0027\\/x\\u0027); [0\"];</script>\r\n"},
        {"<t><xsl:for-each select=\"*\"><script>var m8 = [<xsl:value-of select=\"N\"/>];</script></xsl:for-each></t>",
         "<script>var m8 = [\"0]; fetch(\\u0027\\/x\\u0027); [0\"];</script>\r\n"},
        {"<t><xsl:for-each select=\"*\"><svg><script>var m8 = [<xsl:value-of select=\"N\"/>];</script></svg>"
         "</xsl:for-each></t>",
         "<svg><script>var m8 = [\"0]; fetch(\\u0027\\/x\\u0027); [0\"];</script>\r\n</svg>\r\n"},
        {"<t><xsl:for-each select=\"*\"><script>var m8 = [<xsl:value-of select=\"F\"/>];</script></xsl:for-each></t>",
         "<script>var m8 = [5];</script>\r\n"},
        {"<t><xsl:for-each select=\"*\"><script>var s = '<xsl:value-of select=\"Q\"/>';</script></xsl:for-each></t>",
         "<script>var s = '\\u0027);alert(1);\\/\\/';</script>\r\n"},
        {"<t><xsl:for-each select=\"*\"><script src=\"data:text/plain,var s = '{Q}';\"/></xsl:for-each></t>", ""},
        {"<t><xsl:for-each select=\"*\"><b title=\"{H}\">Price: <i><xsl:value-of select=\"H\"/></i> EUR</b>"
         "</xsl:for-each></t>",
         "<b title=\"&lt;img src=x onerror=alert(1)&gt;\" >Price: <i>&lt;img src=x onerror=alert(1)&gt;</i>\r\n"
         " EUR</b>\r\n"},
    }));

    // An image list's caption in a script, and a list whose markup lands
    // in SVG: each value is escaped where it lands in the page.
    const std::string caption = "<t><xsl:for-each select=\"*\"><script>var c = \"<xsl:value-of select=\"TITLE\"/>\";"
                                "</script></xsl:for-each></t>";
    const std::string styled = "<t><xsl:for-each select=\"*\"><style>p{color:<xsl:value-of select=\"C\"/>}</style>"
                               "</xsl:for-each></t>";
    CWebAddon page;
    Install(page,
            Descriptor("usediv=\"1\"", "<HTML_BODY>" + Base64("<div>$PICS$</div><svg>$SET$</svg>") + "</HTML_BODY>" +
                                           Properties("<PROPERTY variable=\"$PICS$\" type=\"6\" gallerytemplate=\"" +
                                                      Base64(caption) + "\"/><PROPERTY variable=\"$SET$\" type=\"9\" "
                                                      "gallerytemplate=\"" + Base64(styled) + "\"/>")),
            "page.xmz");
    page.m_variables["$PICS$"] = "<GALLERY><IMAGE><TITLE>\";alert(1);//</TITLE></IMAGE></GALLERY>";
    page.m_variables["$SET$"] = "<DATASET><ITEM><C>red}&lt;/style&gt;&lt;img src=x onerror=alert(1)&gt;</C></ITEM>"
                                "</DATASET>";
    EXPECT_EQ(page.GetHTMLCode(false).utf8_string(),
              "<div><script>var c = \"\\\";alert(1);\\/\\/\";</script>\r\n</div>"
              "<svg><style>p{color:\"red\\7d \\3c \\2f style\\3e \\3c img src\\3d x onerror\\3d alert\\28 1\\29 "
              "\\3e \"}</style>\r\n</svg>");
}

// A row template is read once, as it stands, and the object's values are
// put in afterwards where the markup it makes puts them: a CDATA section is
// text that a value inside it cannot end or turn into the template's
// markup, and a value that looks like a field or an instruction stays the
// value's text. A token where no value can stand apart (an instruction's
// attribute, an element's name) leaves the markup out with the warning.
TEST_F(WebAddonMarkupTest, RowTemplatesAreReadOnceWithTheirValuesPutInAfter)
{
    CWebAddon addon;
    Install(addon, Descriptor("usediv=\"1\"", Properties("<PROPERTY variable=\"$V$\" type=\"2\"/>"
                                                         "<PROPERTY variable=\"$W$\" type=\"2\"/>")));
    addon.m_variables["$V$"] = "><img src=\"x\" onerror=\"fetch('/x')\">";
    addon.m_variables["$W$"] = "{N}<xsl:value-of select=\"N\"/>";
    const std::string rows = "<DATASET><ITEM><N>secret</N></ITEM></DATASET>";
    const struct
    {
        std::string templateText;
        std::string output; // empty: left out
    } cases[] = {
        {"<t><svg><text><![CDATA[$V$]]></text></svg></t>",
         "<svg><text><![CDATA[><img src=\"x\" onerror=\"fetch('/x')\">]]></text>\r\n</svg>\r\n"},
        {"<t><svg><text><![CDATA[Label <xsl:value-of select=\"N\"/> & more]]></text></svg></t>",
         "<svg><text><![CDATA[Label <xsl:value-of select=\"N\"/> & more]]></text>\r\n</svg>\r\n"},
        {"<t><xsl:for-each select=\"*\"><b title=\"$W$\">$W$</b></xsl:for-each></t>",
         "<b title=\"{N}&lt;xsl:value-of select=&quot;N&quot;/&gt;\" >{N}&lt;xsl:value-of select=&quot;N&quot;/&gt;"
         "</b>\r\n"},
        {"<t><xsl:for-each select=\"*\"><xsl:value-of select=\"$W$\"/></xsl:for-each></t>", ""},
        {"<t><xsl:for-each select=\"*\"><b title=\"{$W$}\">x</b></xsl:for-each></t>", ""},
        {"<t><b $W$=\"1\">x</b></t>", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.templateText);
        CXmlDocument property;
        ASSERT_TRUE(property.Parse("<PROPERTY gallerytemplate=\"" + Base64(c.templateText) + "\"/>"));
        LogCapture log;
        EXPECT_EQ(addon.GetDataSetCode(addon.m_descriptor, &property.m_root, rows, true).utf8_string(), c.output);
        EXPECT_EQ(log.Warnings().size(), c.output.empty() ? 1u : 0u);
    }
}

TEST_F(WebAddonMarkupTest, DataSetThroughItsTemplate)
{
    REQUIRE_DISPLAY();
    const std::string templateText = "<t><xsl:for-each select=\"*\"><a href=\"{LINK}\" data-f=\"{FILE}\" "
                                     "data-g=\"{PIC}\" data-h=\"{DOC}\"><xsl:value-of select=\"LABEL\"/></a>"
                                     "</xsl:for-each></t>";
    const std::string rows = Properties(
        "<PROPERTY variable=\"$SET$\" type=\"9\" gallerytemplate=\"" + Base64(templateText) + "\">"
        "<ITEM elementname=\"LABEL\" type=\"2\"/>"
        "<COLUMN elementname=\"LINK\" type=\"8\"/>"
        "<ITEM elementname=\"FILE\" type=\"3\" publishtofolder=\"docs\"/>"
        "<ITEM elementname=\"PIC\" type=\"3\" publishtoimages=\"1\"/>"
        "<ITEM elementname=\"DOC\" type=\"3\" publishtofolder=\"$SUB$\"/>"
        "</PROPERTY>");
    CWebAddon addon;
    Install(addon, Descriptor("usediv=\"1\"", "<HTML_BODY>" + Base64("[$SET$]") + "</HTML_BODY>" + rows));
    addon.m_variables["$SET$"] = "<DATASET><ITEM><LABEL>One</LABEL><LINK>smartlink://back</LINK>"
                                 "<FILE>C:\\docs\\a.pdf</FILE><PIC>/p/b.png</PIC><DOC>/d/c.js</DOC></ITEM>"
                                 "<ITEM><LABEL>Two</LABEL><PIC>https://127.0.0.1:9/x.png</PIC></ITEM></DATASET>";
    EXPECT_EQ(addon.GetHTMLCode(false),
              "[<a href=\"javascript:history.back()\" data-f=\"docs/a.pdf\" data-g=\"images/b.png\" "
              "data-h=\"scripts/c.js\" >One</a>\r\n"
              "<a href=\"\" data-f=\"docs/\" data-g=\"https://127.0.0.1:9/x.png\" data-h=\"\" >Two</a>\r\n]");
    // An empty value: the template runs over no rows.
    addon.m_variables["$SET$"] = "";
    EXPECT_EQ(addon.GetHTMLCode(false), "[]");
}

// Crafted templates and values end, with no output where a bound is met.
// "$BIG2$" 4096 times.
wxString Doubling()
{
    wxString doubling = "$BIG2$";
    for (int i = 0; i < 12; ++i)
        doubling += doubling;
    return doubling;
}

TEST_F(WebAddonMarkupTest, HostileTemplatesAndValuesEnd)
{
    LogCapture log;
    // Every row's value names the list's own token; many loops over many
    // rows; nesting beyond the bound; lists that name each other.
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "<xsl:for-each><xsl:value-of select=\"N\"/></xsl:for-each>";
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += "<b>";
    std::string rowsText = "<D>";
    for (int i = 0; i < 1000; ++i)
        rowsText += "<ITEM><N>0123456789</N></ITEM>";
    rowsText += "</D>";
    const std::string loop = "<t><xsl:for-each><xsl:value-of select=\"N\" disable-output-escaping=\"yes\"/>"
                             "</xsl:for-each></t>";
    const std::string rows = Properties(
        "<PROPERTY variable=\"$SELF$\" type=\"9\" gallerytemplate=\"" + Base64(loop) + "\"/>"
        "<PROPERTY variable=\"$MANY$\" type=\"9\" gallerytemplate=\"" + Base64("<t>" + many + "</t>") + "\"/>"
        "<PROPERTY variable=\"$DEEP$\" type=\"9\" gallerytemplate=\"" + Base64("<t>" + deep + "</t>") + "\"/>"
        "<PROPERTY variable=\"$A$\" type=\"6\" gallerytemplate=\"" + Base64("<t>$B$$B$</t>") + "\"/>"
        "<PROPERTY variable=\"$B$\" type=\"6\" gallerytemplate=\"" + Base64("<t>$A$$A$</t>") + "\"/>"
        "<PROPERTY variable=\"$BIG$\" type=\"2\" value=\"\"/>"
        "<PROPERTY variable=\"$BIG2$\" type=\"2\" value=\"\"/>");
    const struct
    {
        std::string body;
        wxString output;
    } cases[] = {
        {"[$SELF$]", "[[[[[]]]]]"},
        {"[$MANY$]", "[]"},
        {"[$DEEP$]", "[]"},
        {"[$A$]", "[]"},
        // A token in a value is the value's text: nothing doubles.
        {"[$BIG$]", "[" + Doubling() + "]"},
    };
    for (const auto& c : cases)
    {
        CWebAddon addon;
        Install(addon, Descriptor("usediv=\"1\"", "<HTML_BODY>" + Base64(c.body) + "</HTML_BODY>" + rows));
        addon.m_variables["$SELF$"] = "<D><ITEM><N>[$SELF$]</N></ITEM></D>";
        addon.m_variables["$MANY$"] = rowsText;
        addon.m_variables["$DEEP$"] = "<D><ITEM/></D>";
        // Each value would double the text many times over.
        addon.m_variables["$BIG$"] = Doubling();
        addon.m_variables["$BIG2$"] = Doubling();
        EXPECT_EQ(addon.GetHTMLCode(false), c.output) << c.body;
    }
}
// Each value lands escaped for its place: element text, an attribute value
// in either quote or none, a script string, template literal, comment or
// code (a script element, an event attribute, a script section), a style
// element, an HTML comment, raw text elements and PHP strings and code.
TEST(WebAddonValuePlaces, EachValueIsEscapedForWhereItLands)
{
    using Context = CWebAddon::SubstitutionContext;
    const wxString v = "x\"'<b>&";
    const struct
    {
        Context context;
        const char* text;
        wxString value;
        bool markup;
        bool php;
        const char* expected;
    } cases[] = {
        {Context::Html, "<p>$V$</p>", v, false, false, "<p>x&quot;&apos;&lt;b&gt;&amp;</p>"},
        {Context::Html, "<i title=\"$V$\">", v, false, false, "<i title=\"x&quot;'&lt;b&gt;&amp;\">"},
        {Context::Html, "<i title='$V$'>", v, false, false, "<i title='x&quot;&#39;&lt;b&gt;&amp;'>"},
        {Context::Html, "<i title=$V$ id=a>", "a b=c`", false, false, "<i title=a&#32;b&#61;c&#96; id=a>"},
        // Tab, line feed, carriage return and form feed end an unquoted value.
        {Context::Html, "<i title=$V$>", "a\tonclick=alert(1)\nb\rc\fd", false, false,
         "<i title=a&#9;onclick&#61;alert(1)&#10;b&#13;c&#12;d>"},
        {Context::Html, "<i $V$>", "onclick=alert(1)", false, false, "<i onclick&#61;alert(1)>"},
        {Context::Html, "<script>var s = '$V$';</script>", v, false, false,
         "<script>var s = 'x\\\"\\u0027\\u003cb\\u003e\\u0026';</script>"},
        {Context::Html, "<script>var s = \"$V$\";</script>", "</script><b>", false, false,
         "<script>var s = \"\\u003c\\/script\\u003e\\u003cb\\u003e\";</script>"},
        {Context::Html, "<script>var n = $V$, m = -2.5;</script>", "12", false, false,
         "<script>var n = 12, m = -2.5;</script>"},
        {Context::Html, "<script>var n = $V$;</script>", "1;alert(1)", false, false,
         "<script>var n = \"1;alert(1)\";</script>"},
        // Text that is no number is a string in code.
        {Context::Html, "<script>var n = $V$;</script>", "", false, false, "<script>var n = \"\";</script>"},
        {Context::Html, "<script>var n = $V$;</script>", "-", false, false, "<script>var n = \"\\u002d\";</script>"},
        {Context::Html, "<SCRIPT type=\"text/javascript\">x='</script><p>$V$</p>", "<i>", false, false,
         "<SCRIPT type=\"text/javascript\">x='</script><p>&lt;i&gt;</p>"},
        {Context::Html, "<b onclick=\"go('$V$')\">", v, false, false,
         "<b onclick=\"go('x\\&quot;\\u0027\\u003cb\\u003e\\u0026')\">"},
        {Context::Html, "<b onclick=\"go($V$)\">", "1);alert(2", false, false, "<b onclick=\"go(&quot;1);alert(2&quot;)\">"},
        {Context::Html, "<b title=\"on\" onmouseover='f(\"$V$\")'>", "a'b", false, false,
         "<b title=\"on\" onmouseover='f(\"a\\u0027b\")'>"},
        {Context::Html, "<style>p{color:$V$}</style><p>$V$</p>", "red</style>", false, false,
         "<style>p{color:\"red\\3c \\2f style\\3e \"}</style><p>red&lt;/style&gt;</p>"},
        {Context::Html, "<!-- $V$ --><p>$V$</p>", "--><i>", false, false,
         "<!-- &#45;&#45;&gt;&lt;i&gt; --><p>--&gt;&lt;i&gt;</p>"},
        {Context::Html, "<textarea>$V$</textarea>", "</textarea><i>", true, false,
         "<textarea>&lt;/textarea&gt;&lt;i&gt;</textarea>"},
        {Context::Html, "<?php $t = '$V$'; ?><p>$V$</p>", "a'b>", false, true,
         "<?php $t = 'a' . \"\\x27\" . 'b' . \"\\x3e\" . ''; ?><p>a&apos;b&gt;</p>"},
        {Context::Html, "<?php $t = \"$V$\"; $n = $V$; ?>", "a\"$b\\", false, true,
         "<?php $t = \"a\\x22\\$b\\\\\"; $n = 'a' . \"\\x22\" . '$b\\\\'; ?>"},
        {Context::Html, "<?php // $V$\n?>", "x\n?><i>", false, true, "<?php // x    i \n?>"},
        // "*/" cannot end a PHP block comment.
        {Context::Html, "<?php /* $V$ */ ?>", "*/ system('id'); /*", false, true, "<?php /*    system( id );    */ ?>"},
        {Context::Html, "<div>$V$</div><a title=\"$V$\">", "<ul><li>a</li></ul>", true, false,
         "<div><ul><li>a</li></ul></div><a title=\"&lt;ul&gt;&lt;li&gt;a&lt;/li&gt;&lt;/ul&gt;\">"},
        {Context::Script, "f('$V$', $V$); /* $V$ */ // $V$", "*/alert(1)//", false, false,
         "f('*\\/alert(1)\\/\\/', \"*\\/alert(1)\\/\\/\"); /* *\\/alert(1)\\/\\/ */ // *\\/alert(1)\\/\\/"},
        {Context::Script, "f(`a ${x} $V$`, \"$V$\");", "${alert(1)}`", false, false,
         "f(`a ${x} \\u0024\\u007balert(1)\\u007d\\u0060`, \"\\u0024\\u007balert(1)\\u007d\\u0060\");"},
        {Context::Script, "var a = $V$; var b = '$V$';", "true", false, false, "var a = true; var b = 'true';"},
        {Context::Style, "p{content:'$V$'}", "</style>", false, false, "p{content:'\\3c \\2f style\\3e '}"},
        {Context::Raw, "<p title=\"$V$\">$V$</p>", v, false, false, "<p title=\"x\"'<b>&\">x\"'<b>&</p>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        wxString text = wxString::FromUTF8(c.text);
        ASSERT_TRUE(CWebAddon::ReplaceInPlace(text, "$V$", c.value, c.context, c.markup, 1000, c.php));
        EXPECT_EQ(std::string(text.utf8_str()), c.expected);
    }
    // A result beyond the limit leaves the text as it was.
    wxString text = "<p>$V$$V$</p>";
    EXPECT_FALSE(CWebAddon::ReplaceInPlace(text, "$V$", "<<<<<", Context::Html, false, 40));
    EXPECT_EQ(text, "<p>$V$$V$</p>");
}

// The template with every "$V$" given the value in a page's HTML: written
// as expected and not refused.
void ExpectValueWritten(const char* templ, const wxString& value, bool php, const char* expected)
{
    SCOPED_TRACE(templ);
    wxString text = wxString::FromUTF8(templ);
    bool refused = true;
    EXPECT_TRUE(CWebAddon::ReplaceInPlace(text, "$V$", value, CWebAddon::SubstitutionContext::Html, false, 4000, php,
                                          &refused));
    EXPECT_FALSE(refused);
    EXPECT_EQ(std::string(text.utf8_str()), expected);
}

// The same where no escape keeps the value in its place: refused, and the
// template left as it was.
void ExpectValueRefused(const char* templ, const wxString& value, bool php)
{
    SCOPED_TRACE(templ);
    wxString text = wxString::FromUTF8(templ);
    bool refused = false;
    EXPECT_FALSE(CWebAddon::ReplaceInPlace(text, "$V$", value, CWebAddon::SubstitutionContext::Html, false, 4000, php,
                                           &refused));
    EXPECT_TRUE(refused);
    EXPECT_EQ(text, wxString::FromUTF8(templ));
}

// The places a browser's parser (and PHP's) reads differently from plain
// markup: SVG and MathML script and style, CDATA, the script data states,
// regular expressions, references in handlers, "javascript:" addresses,
// "srcdoc" documents, style attributes and elements, PHP heredocs and
// nowdocs, and "<?" on a page the server does not run.
TEST(WebAddonValuePlaces, PlacesReadAsTheBrowserAndPhpReadThem)
{
    using Context = CWebAddon::SubstitutionContext;
    const wxString q = "';\"x";
    const struct
    {
        const char* text;
        wxString value;
        bool php;
        const char* expected;
    } cases[] = {
        // SVG script: text with references, markup ends it.
        {"<svg><script>a='$V$'</script></svg>", "</script><i>&apos;", false,
         "<svg><script>a='\\u003c\\/script\\u003e\\u003ci\\u003e\\u0026apos;'</script></svg>"},
        {"<svg><script>a=&quot;$V$&quot;; b=$V$</script></svg><p>$V$</p>", q, false,
         "<svg><script>a=&quot;\\u0027;\\\"x&quot;; b=\"\\u0027;\\\"x\"</script></svg><p>&apos;;&quot;x</p>"},
        {"<math><mi><script>a='$V$'</script></mi></math>", q, false, "<math><mi><script>a='\\u0027;\\\"x'</script></mi></math>"},
        // A paragraph ends SVG content: the script is an HTML one, whose
        // references are text.
        {"<svg><p>x</p><script>a=&quot;$V$&quot;</script>", q, false,
         "<svg><p>x</p><script>a=&quot;\"\\u0027;\\\"x\"&quot;</script>"},
        // CDATA inside SVG script is script text as it stands.
        {"<svg><script><![CDATA[ if (a > b) c = '$V$'; ]]></script></svg>", q + "]]>", false,
         "<svg><script><![CDATA[ if (a > b) c = '\\u0027;\\\"x]]\\u003e'; ]]></script></svg>"},
        // After "<!--" and "<script" the first "</script>" does not end the element.
        {"<script><!--\ndocument.write(\"<script>x()</script>\");\nvar s = '$V$';\n//--></script><p>$V$</p>", q, false,
         "<script><!--\ndocument.write(\"<script>x()</script>\");\nvar s = '\\u0027;\\\"x';\n//--></script><p>&apos;;&quot;x</p>"},
        // A regular expression holding a quote.
        {"<script>var r = /'/g, s = '$V$';</script>", q, false, "<script>var r = /'/g, s = '\\u0027;\\\"x';</script>"},
        {"<script>var r = a / 2, s = '$V$', t = x.split(/[/']/);</script>", q, false,
         "<script>var r = a / 2, s = '\\u0027;\\\"x', t = x.split(/[/']/);</script>"},
        // After the ")" of a value a "/" divides.
        {"<script>var r = (a) / 2, s = '$V$', n = $V$;</script>", "1", false,
         "<script>var r = (a) / 2, s = '1', n = 1;</script>"},
        // References in a handler are decoded before the script is read.
        {"<b onclick=\"go(&quot;$V$&quot;)\">", "\");alert(1);//", false,
         "<b onclick=\"go(&quot;\\&quot;);alert(1);\\/\\/&quot;)\">"},
        {"<b onclick=\"go(&#39;$V$&#x27;, $V$)\">", "a'b", false,
         "<b onclick=\"go(&#39;a\\u0027b&#x27;, &quot;a\\u0027b&quot;)\">"},
        // A named reference stands for its character: here a blank after
        // "typeof", where a "/" starts an expression.
        {"<b onclick=\"x=typeof&nbsp;/'/; s=$V$; t='x'\">", "alert(1)", false,
         "<b onclick=\"x=typeof&nbsp;/'/; s=&quot;alert(1)&quot;; t='x'\">"},
        // A "javascript:" address is script; its string becomes the page.
        {"<a href=\"javascript:go('$V$')\">", "x');alert(1);('<b>", false,
         "<a href=\"javascript:go('x\\u0026#39;);alert(1);(\\u0026#39;\\u0026lt;b\\u0026gt;')\">"},
        {"<a href=\" JAVA&#x53;cript&colon;go(%27$V$%27)\">", "%27", false,
         "<a href=\" JAVA&#x53;cript&colon;go(%27\\u002527%27)\">"},
        {"<a href=\"http://a.example/?q=$V$\">", "x'\"", false, "<a href=\"http://a.example/?q=x'&quot;\">"},
        // "srcdoc" holds a document.
        {"<iframe srcdoc=\"<script>a='$V$'</script><p title=&quot;$V$&quot;>$V$</p>\"></iframe>", "'\"<", false,
         "<iframe srcdoc=\"<script>a='\\u0027\\&quot;\\u003c'</script><p title=&quot;'&amp;quot;&amp;lt;&quot;>&amp;apos;&amp;quot;&amp;lt;</p>\"></iframe>"},
        // Style attributes and elements.
        {"<p style=\"font-family:'$V$';color:$V$\">", "x';color:red", false,
         "<p style=\"font-family:'x\\27 \\3b color\\3a red';color:&quot;x\\27 \\3b color\\3a red&quot;\">"},
        {"<p style=\"color:$V$\">", "#008000", false, "<p style=\"color:#008000\">"},
        {"<style>/* $V$ */ p { font: $V$ }</style>", "*/ p { x: url(a) } /*", false,
         "<style>/*    p   x  url a       */ p { font: \"\\2a \\2f  p \\7b  x\\3a  url\\28 a\\29  \\7d  \\2f \\2a \" }</style>"},
        {"<p style=\"color:&quot;$V$&quot;\">", "\"", false, "<p style=\"color:&quot;\\22 &quot;\">"},
        // "<?" opens PHP only on a page the server runs.
        {"<?xml x ?><script>a='$V$'</script>", q, false, "<?xml x ?><script>a='\\u0027;\\\"x'</script>"},
        {"<?php echo 'a' ?><script>a='$V$'</script>", q, true, "<?php echo 'a' ?><script>a='\\u0027;\\\"x'</script>"},
        // Heredocs interpolate; nowdocs take a value only as it stands.
        {"<?php echo <<<EOT\n<p>$V$</p>\nEOT;\n?>", "{${print('ran')}}", true,
         "<?php echo <<<EOT\n<p>{\\${print(\\x27ran\\x27)}}</p>\nEOT;\n?>"},
        {"<?php echo <<<EOT\n<p>x</p>\n$V$\nEOT;\n?>", "EOT;\nsystem(1);", true,
         "<?php echo <<<EOT\n<p>x</p>\n\\x45OT;\\nsystem(1);\nEOT;\n?>"},
        {"<?php echo <<<'EOT'\nx $V$\nEOT;\n?>", "plain text", true, "<?php echo <<<'EOT'\nx plain text\nEOT;\n?>"},
        {"<?php echo \"{$a['$V$']}\"; ?>", "k'", true, "<?php echo \"{$a['k' . \"\\x27\" . '']}\"; ?>"},
        // A "?>" inside a PHP string does not end the block.
        {"<?php $a = \"?>\"; $b = '$V$'; ?>", "'", true, "<?php $a = \"?>\"; $b = '' . \"\\x27\" . ''; ?>"},
        // A value after "<" or an unfinished reference cannot finish it.
        {"<p><$V$</p>", "img src=x onerror=alert(1)", false, "<p><&#105;mg src=x onerror=alert(1)</p>"},
        {"<b onclick=\"a='&apo$V$'\">", "s;", false, "<b onclick=\"a='&apo&#115;;'\">"},
    };
    for (const auto& c : cases)
        ExpectValueWritten(c.text, c.value, c.php, c.expected);
    // Where no escape keeps the value in its place, the text is refused.
    const struct
    {
        const char* text;
        wxString value;
    } refusedCases[] = {
        {"<?php echo <<<'EOT'\n$V$\nEOT;\n?>", "EOT;"},
        {"<?php echo <<<'EOT'\nx $V$\nEOT;\n?>", "a\nEOT;"},
        {"<?php echo <<<'EOT'\nx $V$\nEOT;\n?>", "<i>"},
        {"<?php echo `ls $V$`; ?>", "x"},
        {"<iframe srcdoc=\"<iframe srcdoc='$V$'></iframe>\">", "x"},
    };
    for (const auto& c : refusedCases)
        ExpectValueRefused(c.text, c.value, true);
}
// Ordinary script the walk follows to the place of each value: a division
// after ")", a name or a number, references in handlers and SVG script
// (with and without their semicolon), "-->" and "<!--" comments, a "\"
// of the template's own before a value, and the less common spellings a
// browser reads as the plain ones. Where the walk cannot tell what the
// script's text is, the text is refused.
TEST(WebAddonValuePlaces, ScriptTheWalkFollowsAndScriptItRefuses)
{
    const struct
    {
        const char* text;
        wxString value;
        const char* expected;
    } cases[] = {
        // After the ")" of a value a "/" divides; after a condition's, it
        // starts an expression.
        {"<script>var left = (w - 2) / 2; var title = \"$V$\";</script>", "\";alert(1);//",
         "<script>var left = (w - 2) / 2; var title = \"\\\";alert(1);\\/\\/\";</script>"},
        {"<script>var r = (a) / 2, s = '$V$', n = $V$;</script>", "1",
         "<script>var r = (a) / 2, s = '1', n = 1;</script>"},
        {"<script>if (a.if(b)) /'/.test(c); var t = '$V$', n = $V$;</script>", "x'",
         "<script>if (a.if(b)) /'/.test(c); var t = 'x\\u0027', n = \"x\\u0027\";</script>"},
        {"<script>var n = i++ / 2 + 1.5 / x.y / 3, t = '$V$';</script>", "'", "<script>var n = i++ / 2 + 1.5 / x.y / 3, t = '\\u0027';</script>"},
        {"<script>function f() { a.b\nreturn /'/.test(c) + '$V$'; }</script>", "'",
         "<script>function f() { a.b\nreturn /'/.test(c) + '\\u0027'; }</script>"},
        // A value right after a "/": an operand, or the start of an expression.
        {"<script>var half = total / $V$, r = /$V$/;</script>", "*", "<script>var half = total / \"*\", r = /\\u002a/;</script>"},
        {"<script>var r = /$V$/;</script>", "", "<script>var r = /(?:)/;</script>"},
        // Named references a handler's or an SVG script's text holds.
        {"<b onclick=\"go(&quot;caf&eacute; $V$&quot;)\">", "\");alert(1);//",
         "<b onclick=\"go(&quot;caf&eacute; \\&quot;);alert(1);\\/\\/&quot;)\">"},
        {"<svg><script>var s = \"&nbsp;$V$\";</script></svg>", "\";alert(1);//",
         "<svg><script>var s = \"&nbsp;\\\";alert(1);\\/\\/\";</script></svg>"},
        {"<b onclick=\"x=typeof&nbsp/'/; s=$V$; t='x'\">", "alert(1)",
         "<b onclick=\"x=typeof&nbsp/'/; s=&quot;alert(1)&quot;; t='x'\">"},
        {"<b onclick=\"x='&ThinSpace;/'; s='$V$'\">", "x", "<b onclick=\"x='&ThinSpace;/'; s='x'\">"},
        // "-->" at a line's start and "<!--" anywhere are comments.
        {"<script>\n  --> it's old\nvar s = \"$V$\";</script>", "\"", "<script>\n  --> it's old\nvar s = \"\\\"\";</script>"},
        {"<script>/*\n*/ --> it's old\nvar s = \"$V$\";</script>", "\"", "<script>/*\n*/ --> it's old\nvar s = \"\\\"\";</script>"},
        {"<script>var x = 1 <!-- it's old\nvar s = \"$V$\";</script>", "\"",
         "<script>var x = 1 <!-- it's old\nvar s = \"\\\"\";</script>"},
        // A module script has none of them: there "<!--" is "<", "!" and "--".
        {"<script type=\" MODULE\">var c = a <!--b, d = $V$;</script><script>var c = a <!--b, d = $V$;</script>",
         "alert(1)",
         "<script type=\" MODULE\">var c = a <!--b, d = \"alert(1)\";</script><script>var c = a <!--b, d = alert(1);</script>"},
        {"<script type=\"&#109;odule\" type=\"text/javascript\">var c = a <!--b, d = $V$;</script>", "alert(1)",
         "<script type=\"&#109;odule\" type=\"text/javascript\">var c = a <!--b, d = \"alert(1)\";</script>"},
        // The template's "\" escapes a "\" of ours, not the value.
        {"<script>var p = 'C:\\files\\$V$';</script>", "'+alert(1)+'",
         "<script>var p = 'C:\\files\\\\\\u0027+alert(1)+\\u0027';</script>"},
        // A "{" of a template literal's text.
        {"<script>var s = `{`; f($V$);</script>", "alert(1)", "<script>var s = `{`; f(\"alert(1)\");</script>"},
        // A tab or a line break inside "javascript:".
        {"<a href=\"java&#9;script:go('$V$')\">", "');alert(1);//",
         "<a href=\"java&#9;script:go('\\u0026#39;);alert(1);\\/\\/')\">"},
        {"<a href=\"java\nscript:go('$V$')\">", "');alert(1);//",
         "<a href=\"java\nscript:go('\\u0026#39;);alert(1);\\/\\/')\">"},
        // A value after "<" that would open a comment or an end tag.
        {"<p><$V$</p><p>x</p>", "!--x", "<p><&#33;--x</p><p>x</p>"},
        {"<p><$V$</p>", "/p", "<p><&#47;p</p>"},
        // "<script" ended by a form feed.
        {"<script\f>var s = '$V$';</script>", "'", "<script\f>var s = '\\u0027';</script>"},
        {"<script><!--\ndocument.write(\"<script\f>x()</script>\");\nvar s = '$V$';\n//--></script><p>$V$</p>", "'",
         "<script><!--\ndocument.write(\"<script\f>x()</script>\");\nvar s = '\\u0027';\n//--></script><p>&apos;</p>"},
        // A hexadecimal reference in capitals.
        {"<b onclick=\"go(&#X27;$V$&#X27;, $V$)\">", "a'b", "<b onclick=\"go(&#X27;a\\u0027b&#X27;, &quot;a\\u0027b&quot;)\">"},
        // "<?" on a page the server does not run is a comment to its ">".
        {"<?x '?><script>var s = '$V$';</script>", "'", "<?x '?><script>var s = '\\u0027';</script>"},
    };
    for (const auto& c : cases)
        ExpectValueWritten(c.text, c.value, false, c.expected);
    // A "/" after "}" (a block's or an object's), or after a word that may
    // or may not be a keyword; a name not known in code.
    const char* const refusedCases[] = {
        "<script>if (a) {} /'/.test(b); var s = '$V$';</script>",
        "<script>var o = {} / 2; var s = '$V$';</script>",
        "<script>x = yield /'/; var s = '$V$';</script>",
        "<b onclick=\"x=typeof&ThinSpace;/'/; s='$V$'\">",
        "<svg><script>x=typeof&VeryThinSpace;/'/; s='$V$'</script></svg>",
        "<script>var s = 'a\nb'; var t = '$V$';</script>",
    };
    for (const char* refusedText : refusedCases)
        ExpectValueRefused(refusedText, "x", false);
}

// On a page the server runs, PHP opens at "<?php" and a blank, or at "<?="
// (short tags are off); "<?x" is markup. A value in a single-quoted string
// is a constant expression, which a default or a constant takes; after a
// "$" of a double-quoted string it names no variable; a heredoc's indented
// label and a line that only starts with it are read as PHP reads them.
TEST(WebAddonValuePlaces, PhpAsTheServerReadsIt)
{
    const wxString tom = "Tom & Jerry";
    const struct
    {
        const char* text;
        wxString value;
        const char* expected;
    } cases[] = {
        // Short tags are on by default: "<?" alone opens PHP, and a block
        // that reads as the same comment where they are off keeps its place.
        {"<? /* x */ ?><p title=$V$>", "x onerror=alert(1)", "<? /* x */ ?><p title=x&#32;onerror&#61;alert(1)>"},
        {"<?xml version=\"1.0\"?><p>$V$</p>", "<i>", "<?xml version=\"1.0\"?><p>&lt;i&gt;</p>"},
        {"<?PHP\techo '$V$'; ?><?= $V$ ?>", tom,
         "<?PHP\techo 'Tom ' . \"\\x26\" . ' Jerry'; ?><?= 'Tom ' . \"\\x26\" . ' Jerry' ?>"},
        {"<?php function f($a = '$V$') { return $a; } ?>", tom,
         "<?php function f($a = 'Tom ' . \"\\x26\" . ' Jerry') { return $a; } ?>"},
        {"<?php class A { const B = '$V$'; public $c = '$V$'; } ?>", "'\\",
         "<?php class A { const B = '' . \"\\x27\" . '\\\\'; public $c = '' . \"\\x27\" . '\\\\'; } ?>"},
        {"<?php #[A('$V$')] function g() {} ?>", tom, "<?php #[A('Tom ' . \"\\x26\" . ' Jerry')] function g() {} ?>"},
        // Inside a double-quoted attribute value a double quote would end it.
        {"<a title=\"<?php echo '$V$' ?>\">", tom, "<a title=\"<?php echo 'Tom ' . <<<CHARS\n\\x26\nCHARS . ' Jerry' ?>\">"},
        {"<?php echo \"$$V$ ${a} $V$\"; ?>", "{${print('RAN')}}",
         "<?php echo \"$\\x7b\\${print(\\x27RAN\\x27)}} ${a} {\\${print(\\x27RAN\\x27)}}\"; ?>"},
        {"<?php echo \"$$V$ \\$$V$\"; ?>", "password", "<?php echo \"$\\x70assword \\$password\"; ?>"},
        {"<?php echo <<<EOT\n\t<p>$V$</p>\n\tEOT;\n$b = '$V$';\n?>", "{${print('RAN')}}",
         "<?php echo <<<EOT\n\t<p>{\\${print(\\x27RAN\\x27)}}</p>\n\tEOT;\n"
         "$b = '{${print(' . \"\\x27\" . 'RAN' . \"\\x27\" . ')}}';\n?>"},
        {"<?php echo <<<EOT\nEOTX $V$\nEOT;\n?>", "{${print('RAN')}}",
         "<?php echo <<<EOT\nEOTX {\\${print(\\x27RAN\\x27)}}\nEOT;\n?>"},
        {"<?php $a = <<<EOT\nx\nEOT$V$;\n?>", "1", "<?php $a = <<<EOT\nx\nEOT 1;\n?>"},
    };
    for (const auto& c : cases)
        ExpectValueWritten(c.text, c.value, true, c.expected);
    // A value that would finish a tag opening PHP.
    const struct
    {
        const char* text;
        wxString value;
    } refusedCases[] = {
        {"<p><?$V$</p>", "php system(1);"},
        {"<p><?$V$</p>", "=1"},
        {"<p><?php$V$</p>", " system(1);"},
        {"<script>var s = '<?$V$';</script>", "php system(1);"},
        // Inside a block that "<?" alone opens, and after one that a
        // browser would end at an earlier ">" where short tags are off.
        {"<?x><p title=$V$>", "x"},
        {"<? echo 'a' ?><p title=\"<?x $V$ ?>\">", "x"},
        {"<? echo '>'; ?><p>$V$</p>", "x"},
        {"<p title=\"<? echo 'a\"'; ?>$V$\">", "x"},
    };
    for (const auto& c : refusedCases)
        ExpectValueRefused(c.text, c.value, true);
}

// A section that puts a value where no escape holds it is left out, with a
// message that says so; the object's other sections stay.
TEST_F(WebAddonMarkupTest, AValueThatCannotBeWrittenSafelyLeavesItsSectionOut)
{
    LogCapture log;
    CWebAddon addon;
    Install(addon, Descriptor("usediv=\"1\"",
                              "<HTML_BODY>" + Base64("<iframe srcdoc=\"<iframe srcdoc='$TEXT$'></iframe>\"></iframe>") +
                                  "</HTML_BODY><HTML_HEAD>" + Base64("<meta content=\"$TEXT$\">") + "</HTML_HEAD>" +
                                  Properties("<PROPERTY variable=\"$TEXT$\" type=\"2\" value=\"x\"/>")));
    EXPECT_EQ(addon.GetHTMLCode(false), "");
    EXPECT_EQ(addon.GetHeaderHTML(), "<meta content=\"x\">");
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(log.Warnings()[0].Contains("cannot be written safely")) << log.Warnings()[0];
}

// Many values in a long script and a long "srcdoc" document: the walk
// grows with the text, not with the text times the values.
TEST(WebAddonValuePlaces, WalkGrowsWithTheText)
{
    const auto text = [](int count) {
        wxString script = "<script>";
        wxString document;
        for (int i = 0; i < count; ++i)
        {
            script << "a = '$V$'; ";
            document << "<b title=&quot;$V$&quot;>x</b>";
        }
        return script + "</script><iframe srcdoc=\"" + document + "\"></iframe>";
    };
    const wxString once = text(4000);
    const wxString twice = text(8000);
    const GrowthTimes times = MeasureGrowth([&](bool doubled) {
        wxString work = doubled ? twice : once;
        return ThreadSecondsOf([&] {
            EXPECT_TRUE(CWebAddon::ReplaceInPlace(work, "$V$", "v'<", CWebAddon::SubstitutionContext::Html, false,
                                                  64 * 1024 * 1024));
        });
    });
    EXPECT_LINEAR_GROWTH(times);
}
} // namespace web_addon_markup_test
