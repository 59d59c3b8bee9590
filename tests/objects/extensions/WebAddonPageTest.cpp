// A page with an extension object published and opened in headless
// Chromium: its markup, head text and document-ready script with the values
// substituted, its image list expanded, its file tree and script module
// loaded, and no error reported; the page accepted by tidy.
#include "objects/extensions/AddonFixture.h"
#include "objects/extensions/AddonPages.h"
#include "html/PageTidy.h"
#include "support/ChildProcess.h"
#include "support/HeadlessBrowser.h"
#include "support/PhpFormServer.h"
#include "support/ServedPage.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"

#include <wx/ffile.h>

namespace web_addon_page_test
{
using namespace addon_fixture;
using namespace addon_pages;

// AddonTest supplies the m_extensions folder, into which the first two tests write their packages
// under the name they then give to Initialize. The class itself adds just the suite name.
class WebAddonPageTest : public AddonTest
{
};

// Works from the disk to the browser: the package is written and loaded, the page published, the
// published files compared as text, and the same index.html then opened in Chromium. Later checks
// read what earlier steps wrote, so a step whose failure would leave nothing to look at is an
// ASSERT and ends the test.
TEST_F(WebAddonPageTest, APublishedExtensionLoadsItsFilesWithoutErrors)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ScratchFolder pictures;
    // The two pictures differ in both width and height, so the sizes checked in the markup and in
    // naturalWidth tell which file ended up in which img.
    WriteBytes((pictures / "one.png").string(), IconPng(255, 0, 0, 30, 20));
    WriteBytes((pictures / "two.png").string(), IconPng(0, 0, 255, 40, 10));
    // The rows set further down carry FILENAME and TITLE but no size, so {WIDTH} and {HEIGHT} have
    // to come from the picture files: one.png is expected as width 30 and height 20.
    const std::string gallery = "<t><ul class=\"slides\"><xsl:for-each select=\"*\"><li><img src=\"{FILENAME}\" "
                                "alt=\"{TITLE}\" width=\"{WIDTH}\" height=\"{HEIGHT}\"/></li></xsl:for-each></ul></t>";
    const std::string body = "<div id=\"$ID$_box\" style=\"color:$COLOR$;font-size:$SIZE$px\">"
                             "<p class=\"caption\">$TEXT$</p>$PICTURES$</div>";
    // The attribute gets its text only if the script library, the processed slides.js with
    // addonLabel and this ready script have all loaded, so one wait on data-ready covers the
    // three.
    const std::string ready = "$('#$ID$_box').attr('data-ready', addonLabel('$ID$'));";
    const std::string script = "function addonLabel(id) { return id + ':$TEXT$'; } // not the end\n"
                               "window.addonScript = true;\n";
    // The head loads the style sheet and the processed script named by a row.
    const std::string head = "<link rel=\"stylesheet\" href=\"./addon/style.css\" type=\"text/css\">"
                             "<script type=\"text/javascript\" src=\"./addon/$JS$\"></script>";
    // The head names its script through $JS$, so the row's value slides.js has to match the FILE
    // entry for the script to load. The descriptor asks for jquery-1.4.2.min.js, while the
    // published file looked for below is jquery-1.7.2.min.js: the library is matched to the one
    // the page ships, not copied by name.
    const std::string descriptor = Descriptor(
        "usediv=\"1\"",
        "<HTML_BODY>" + Base64(body) + "</HTML_BODY><HTML_HEAD>" + Base64(head) + "</HTML_HEAD>"
        "<SCRIPT_DOCREADY>" + Base64(ready) + "</SCRIPT_DOCREADY>"
        "<FILES><FOLDER name=\"addon\">" +
            "<FILE filename=\"style.css\">" + Base64(".caption { margin: 0; }\n") + "</FILE>"
            "<FILE filename=\"slides.js\" process_file=\"1\">" + Base64(script) + "</FILE></FOLDER></FILES>"
        "<JQUERY><MODULE>jquery-1.4.2.min.js</MODULE></JQUERY>" +
        Properties("<PROPERTY variable=\"$JS$\" type=\"2\" value=\"slides.js\"/>"
                   "<PROPERTY variable=\"$COLOR$\" type=\"1\" value=\"#008000\"/>"
                   "<PROPERTY variable=\"$SIZE$\" type=\"5\" value=\"12\"/>"
                   "<PROPERTY variable=\"$TEXT$\" type=\"2\" value=\"Hello\"/>"
                   "<PROPERTY variable=\"$PICTURES$\" type=\"6\" gallerytemplate=\"" + Base64(gallery) + "\"/>"));
    // Initialize is given the bare name slides.xmz, so the package has to lie in m_extensions
    // before that call.
    WriteBytes((m_extensions + "/slides.xmz").ToStdString(), AddonPackage(descriptor));

    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    // The left edge of 20 is read back at the end as offsetLeft of the object's own div.
    CWebAddon* addon = new CWebAddon(wxRect(20, 30, 300, 200));
    doc.Add(item, addon);
    ASSERT_TRUE(addon->Initialize("slides.xmz", false));
    // The value is XML, so the titles are escaped once here: the first one means Red & "quoted",
    // the second is a script element as plain characters. The file names are full paths in the
    // scratch folder and have to come out as ./images/one.png and ./images/two.png.
    addon->m_variables["$PICTURES$"] = "<GALLERY><IMAGE><FILENAME>" + (pictures / "one.png").string() +
                                       "</FILENAME><TITLE>Red &amp; \"quoted\"</TITLE></IMAGE><IMAGE><FILENAME>" +
                                       (pictures / "two.png").string() +
                                       "</FILENAME><TITLE>&lt;script&gt;alert(1)&lt;/script&gt;</TITLE></IMAGE>"
                                       "</GALLERY>";
    ScratchFolder out{"orvelle-site"};
    wxString folder = out.W() + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, item, false, 0, folder, false, nullptr));
    // $ID$ in the template becomes this name. The box selector, the data-ready text and the zv_
    // div are all built from it, so nothing here depends on how the document names its objects.
    const std::string objectName = addon->Name.ToStdString();
    for (const std::string& file : {"images/one.png", "images/two.png", "addon/style.css",
                                    "addon/slides.js", "jquery-1.7.2.min.js"})
    {
        bool found = std::filesystem::exists(out / file);
        // The script library may go to a folder of its own.
        if (!found && file.find("jquery") == 0)
            found = std::filesystem::exists(out / "scripts" / file);
        EXPECT_TRUE(found) << file;
    }
    // Compared as a whole, since a search for Hello would miss damage elsewhere: $TEXT$ is
    // replaced, and the quotes, the // comment and both line breaks stay as the package has them.
    EXPECT_EQ(ReadFile(out / "addon/slides.js"),
              "function addonLabel(id) { return id + ':Hello'; } // not the end\nwindow.addonScript = true;\n");
    const std::string page = ReadFile(out / "index.html");
    // This is the exact form the expanded image list is written in, with the space before ">", the
    // written-out </img> and the line breaks. A change to that writer fails here even if the page
    // looks the same in a browser.
    EXPECT_NE(page.find("<p class=\"caption\">Hello</p><ul class=\"slides\" ><li><img src=\"./images/one.png\" "
                        "alt=\"Red &amp; &quot;quoted&quot;\" width=\"30\" height=\"20\" ></img>\r\n</li>\r\n"),
              std::string::npos)
        << page;
    // Without tidy just this check is left out; the browser part below does not depend on it.
    if (PageTidy::Available())
        EXPECT_EQ(PageTidy::Errors((out / "index.html").string()), "");

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    const std::string box = "#" + objectName + "_box";
    // The ready script runs some time after navigation, so this waits for its result before the
    // single reads that follow. addonLabel returns its argument plus ":Hello", which makes the
    // expected text the object's name followed by :Hello.
    EXPECT_TRUE(browser.WaitFor("document.querySelector('" + box + "').getAttribute('data-ready') === '" +
                                objectName + ":Hello'"));
    // This assignment stands on the line after the // comment in slides.js. Had the line break
    // been lost, it would be part of the comment and the variable would stay undefined.
    EXPECT_TRUE(browser.Evaluate("window.addonScript === true").AsBool());
    // The browser reports computed colours in decimal: #008000 has 0x80 = 128 as its green part.
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('" + box + "')).color").AsString(),
              "rgb(0, 128, 0)");
    // The row holds 12 and the template adds "px" itself, yet 16px is expected: the value is
    // scaled by 96 / 72 on its way into the page, as points are when turned into CSS pixels.
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('" + box + "')).fontSize").AsString(), "16px");
    // A browser gives paragraphs a top margin by default, so 0px shows that addon/style.css was
    // found and applied.
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('.caption')).marginTop").AsString(), "0px");
    // naturalWidth is 0 for a picture that could not be loaded, so "30,40" shows that both files
    // load, in the order of the rows, and that the page has no third image.
    EXPECT_EQ(browser.Evaluate("Array.from(document.images).map(i => i.naturalWidth).join(',')").AsString(),
              "30,40");
    EXPECT_EQ(browser.Evaluate("document.images[1].alt").AsString(), "<script>alert(1)</script>");
    EXPECT_EQ(browser.Evaluate("document.querySelector('#zv_" + objectName + "').offsetLeft").AsInt(), 20);
    // Read last, so that it also covers problems reported while the checks above ran.
    EXPECT_EQ(browser.Problems(), "");
}
// Values with quotes and markup in every section: the page shows them as
// text and as attribute values, the scripts get them as strings, and none
// of them runs.
TEST_F(WebAddonPageTest, ValuesShowAsTextAndNeverRun)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    // In onclick the value sits in a script string inside an attribute, so it needs two layers of
    // escaping: the parser undoes the one for markup before the script is read.
    const std::string body =
        "<div id=\"$ID$_box\" title=\"$TEXT$\" data-single='$TEXT$'><p class=\"caption\">$TEXT$</p>"
        "<span id=\"$ID$_click\" onclick=\"window.clicked = '$TEXT$';\">click</span>$CODE$</div>";
    // headCode has no quotes around $TEXT$, so there the value has to be written as a complete
    // string literal. The same goes for readyCode in the ready script.
    const std::string head = "<meta name=\"addon-note\" content=\"$TEXT$\">"
                             "<script>window.headText = \"$TEXT$\"; window.headCode = $TEXT$;</script>";
    const std::string ready = "window.readyText = '$TEXT$'; window.readyCode = $TEXT$; window.readyNumber = $NUMBER$;";
    // $TEXT$ and $CODE$ start empty and are set after Initialize. $NUMBER$ keeps its 7, which has
    // to arrive as a number, since the wait below compares with ===.
    const std::string descriptor = Descriptor(
        "usediv=\"1\"",
        "<HTML_BODY>" + Base64(body) + "</HTML_BODY><HTML_HEAD>" + Base64(head) + "</HTML_HEAD>"
        "<SCRIPT_DOCREADY>" + Base64(ready) + "</SCRIPT_DOCREADY>"
        "<JQUERY><MODULE>jquery-1.7.2.min.js</MODULE></JQUERY>" +
        Properties("<PROPERTY variable=\"$TEXT$\" type=\"2\" value=\"\"/>"
                   "<PROPERTY variable=\"$CODE$\" type=\"77\" value=\"\"/>"
                   "<PROPERTY variable=\"$NUMBER$\" type=\"10\" value=\"7\"/>"));
    WriteBytes((m_extensions + "/notes.xmz").ToStdString(), AddonPackage(descriptor));

    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    CWebAddon* addon = new CWebAddon(wxRect(20, 30, 300, 200));
    doc.Add(item, addon);
    ASSERT_TRUE(addon->Initialize("notes.xmz", false));
    // Holds the endings of the places used above: a double quote and ">" for attributes and tags,
    // a single quote and a backslash for strings, </script> for script elements, <!-- for a
    // comment, and ${ with a backtick for template strings. The numbers assigned to window.ran
    // differ, 4 being the one in $CODE$, so a failure names the part that ran.
    const std::string payload = "\"><script>window.ran = 1</script><img src=x onerror=\"window.ran = 2\">'\\"
                                "</script><!-- ${window.ran = 3} `";
    addon->m_variables["$TEXT$"] = wxString::FromUTF8(payload);
    addon->m_variables["$CODE$"] = "<img src=x onerror=\"window.ran = 4\">";
    ScratchFolder out{"orvelle-site"};
    wxString folder = out.W() + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, item, false, 0, folder, false, nullptr));
    const std::string page = ReadFile(out / "index.html");
    const std::string id = addon->Name.ToStdString();
    // Looks at the file before any browser has decoded it: in the paragraph, the quote and both
    // angle brackets have to stand as character references.
    EXPECT_NE(page.find("<p class=\"caption\">&quot;&gt;&lt;script&gt;window.ran = 1&lt;/script&gt;"),
              std::string::npos)
        << page;

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    // readyNumber is the last assignment of the ready script, so once it is 7, readyText and
    // readyCode are set too.
    EXPECT_TRUE(browser.WaitFor("window.readyNumber === 7"));
    ASSERT_TRUE(browser.ClickElement("#" + id + "_click"));
    EXPECT_TRUE(browser.WaitFor("window.clicked !== undefined"));
    // An image's error event comes some time after parsing. Without this pause, an undefined
    // window.ran could just mean that it was read too early.
    browser.Wait(200);
    EXPECT_EQ(browser.Evaluate("String(window.ran)").AsString(), "undefined");
    // The template has no img of its own, so a single image would mean that a value was parsed as
    // markup.
    EXPECT_EQ(browser.Evaluate("document.images.length").AsInt(), 0);
    const std::string box = "document.getElementById('" + id + "_box')";
    // Reading an attribute, textContent or a script variable gives the text after the browser has
    // undone the escaping, so each of these has to equal the payload character for character. Too
    // much escaping fails here just as too little does.
    const std::vector<std::string> shownAt = {box + ".title",
                                              box + ".getAttribute('data-single')",
                                              "document.querySelector('.caption').textContent",
                                              "document.querySelector('meta[name=addon-note]').content",
                                              "window.headText",
                                              "window.headCode",
                                              "window.readyText",
                                              "window.readyCode",
                                              "window.clicked"};
    for (const std::string& shown : shownAt)
    {
        SCOPED_TRACE(shown);
        EXPECT_EQ(browser.Evaluate(shown).AsString(), payload);
    }
    // The plain row of no known type is text too.
    EXPECT_EQ(browser.Evaluate(box + ".lastChild.textContent").AsString(), "<img src=x onerror=\"window.ran = 4\">");
    EXPECT_EQ(browser.Problems(), "");
}
// A value in each place that a browser's parser reads differently from
// plain markup, opened in Chromium: every script gets the value as its
// string, no handler or injected style takes effect.
TEST_F(WebAddonPageTest, ValuesStayInTheirPlacesAsTheBrowserParsesThem)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    // Besides quotes and end tags, this has what a browser decodes before script is read:
    // character references in attributes and in SVG scripts, and %27 in a "javascript:" address.
    // The last line closes a declaration and a rule, and colours the text rgb(1, 2, 3) if it gets
    // out of a style.
    const std::string payload = "';\"`</script></style>&apos;&quot;&#39;<img src=x onerror=window.ran=1>"
                                "${window.ran=2}\\*/--><!--<script>%27);window.ran=3;//\n"
                                ";color:rgb(1, 2, 3)} #p11, #p12 { color: rgb(1, 2, 3) } /*";
    // The number in a variable or id names the place. Scripts in SVG and MathML have their
    // references decoded, HTML ones do not. The quote in the regular expression /'/ opens no
    // string. A srcdoc is parsed twice, as an attribute and as a document. After "<!--" and an
    // inner "<script>", the first "</script>" does not end the element, so v9 is still script.
    // "<?x ?>" is a comment that ends at its first ">".
    const std::string page =
        "<!doctype html><html><head><meta charset=\"utf-8\"><title>t</title></head><body>\n"
        "<svg><script>window.v1 = '$V$';</script></svg>\n"
        "<svg><script>window.v2 = &quot;$V$&quot;;</script></svg>\n"
        "<svg><script><![CDATA[ if (1 > 0) window.v3 = '$V$'; ]]></script></svg>\n"
        "<math><mi><script>window.v4 = '$V$';</script></mi></math>\n"
        "<script>var r5 = /'/; window.v5 = '$V$';</script>\n"
        "<div id=\"h6\" onclick=\"window.v6 = &quot;$V$&quot;\">h</div>\n"
        "<a id=\"a7\" href=\"javascript:window.v7 = '$V$'; void 0\">a</a>\n"
        "<iframe id=\"f8\" srcdoc=\"<script>parent.v8 = '$V$';</script>\"></iframe>\n"
        "<script><!--\ndocument.write(\"<script>window.w9 = 1</script>\");\nwindow.v9 = '$V$';\n//--></script>\n"
        "<?x ?><script>window.v10 = '$V$';</script>\n"
        "<p id=\"p11\" style=\"font-family:'$V$'\">x</p>\n"
        "<style>#p12 { font-family: \"$V$\"; }</style><p id=\"p12\">x</p>\n"
        "<style>#p13 { color: $V$; }</style><p id=\"p13\">x</p>\n"
        "</body></html>\n";
    wxString text;
    // A fatal failure inside a helper returns from the helper alone; the wrapper makes it end the
    // test as well, before an unwritten page is served.
    ASSERT_NO_FATAL_FAILURE(WriteValue(text, page, payload, false));
    // Locals are destroyed in reverse order, so the browser, declared second, goes before the
    // server it reads from.
    LocalHttpServer server;
    HeadlessBrowser browser;
    ASSERT_TRUE(OpenServedPage(server, browser, "/addon.html", text.utf8_str().data()));
    ASSERT_TRUE(browser.ClickElement("#h6"));
    // The address ends with "void 0", which gives undefined, so the browser keeps the page and its
    // variables. A string as the last result would replace them.
    ASSERT_TRUE(browser.ClickElement("#a7"));
    // v6 and v7 are set by the two clicks, v8 by the iframe's own document, which loads separately
    // from the page.
    EXPECT_TRUE(browser.WaitFor("window.v6 !== undefined && window.v7 !== undefined && window.v8 !== undefined"));
    browser.Wait(300);
    EXPECT_EQ(browser.Evaluate("String(window.ran)").AsString(), "undefined");
    EXPECT_EQ(browser.Evaluate("document.images.length").AsNumber(), 0);
    // w9 is set by the script that the template's document.write adds, so this shows that writing
    // the value beside it left the template's own code working.
    EXPECT_TRUE(browser.Evaluate("window.w9 === 1").AsBool());
    // Place 7 is missing because its text differs and is compared next; 11 to 13 are styles and
    // set no variable.
    for (int place : {1, 2, 3, 4, 5, 6, 8, 9, 10})
        EXPECT_EQ(browser.Evaluate("String(window.v" + std::to_string(place) + ")").AsString(), payload) << place;
    // The string a "javascript:" address ends with becomes the page: there
    // the value is markup's text.
    EXPECT_EQ(browser.Evaluate("String(window.v7)").AsString(), AsMarkupText(payload));
    // Compares with the colour the payload tries to set, spelled as getComputedStyle spells it.
    for (const char* id : {"p11", "p12", "p13"})
        EXPECT_NE(browser.Evaluate(std::string("getComputedStyle(document.getElementById('") + id + "')).color").AsString(),
                  "rgb(1, 2, 3)")
            << id;
    EXPECT_TRUE(browser.ScriptErrors().empty()) << browser.Problems();
}

// On a page PHP runs, a value in a heredoc is the heredoc's text and a "?>"
// inside a PHP string does not end the block for the walk.
TEST_F(WebAddonPageTest, ValuesInPhpHeredocsStayText)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    // In a heredoc PHP evaluates ${...}, so print would write RAN into the page. The line "EOT;"
    // would end the heredoc, and the echo after it would then run as code.
    const std::string payload = "{${print('RAN')}}${print('RAN')}\\\"'\nEOT;\necho 'RAN';";
    // The first heredoc has the value inside a line, the second on a line of its own. In the third
    // block, a walk that ended PHP at the quoted "?>" would misread what follows and lose the
    // place of the script's value.
    const std::string page = "<!doctype html><html><head><meta charset=\"utf-8\"><title>t</title></head><body>\n"
                             "<?php echo <<<EOT\n<p id=\"h1\">$V$</p>\nEOT;\n?>\n"
                             "<?php echo <<<EOT\n$V$\nEOT;\n?>\n"
                             "<?php $a = \"?>\"; ?><script>window.v2 = '$V$';</script>\n"
                             "</body></html>\n";
    wxString text;
    ASSERT_NO_FATAL_FAILURE(WriteValue(text, page, payload, true));
    wxString tags;
    ASSERT_NO_FATAL_FAILURE(WriteAfterShortPhpBlocks(tags));
    ScratchFolder out{"orvelle-addon-php"};
    WriteBytes((out.Path() / "index.php").string(), std::string(text.utf8_str().data()));
    WriteBytes((out.Path() / "tags.php").string(), std::string(tags.utf8_str().data()));
    int port = 0;
    ChildProcess server;
    // The helper fills in port, which the requests below use. With display_errors=stderr, PHP's
    // messages go to the error stream and do not mix with the page's text.
    ASSERT_NO_FATAL_FAILURE(
        StartPhpServer(server, port, php, out.Path(), "addon-php.log", {"display_errors=stderr"}));
    const ServedAnswer answer = ServedGet(port, "/index.php");
    EXPECT_EQ(answer.status, 200) << answer.body;
    // The payload's own text has a quote after RAN, plain or as a reference, so a search for RAN
    // alone would find it on a correct page. RAN directly before "<" is output that was printed.
    EXPECT_EQ(answer.body.find("RAN<"), std::string::npos) << answer.body;

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate(PhpPageUrl(port, "/index.php"))) << browser.Error();
    EXPECT_EQ(browser.Evaluate("document.getElementById('h1').textContent").AsString(), payload);
    EXPECT_EQ(browser.Evaluate("String(window.v2)").AsString(), payload);
    // Short tags are on here: the block before the image is PHP.
    ASSERT_NO_FATAL_FAILURE(ExpectShortPhpBlockPageKeepsTheValue(browser, port));
    // Stopped after the last page has been read, since the helper above still asks the server for
    // one.
    server.Stop();
}
// Ordinary script the walk once lost track of (a division after ")", named
// references, an old "-->" comment, a "\" before the value) and the less
// common spellings a browser reads as the plain ones, opened in Chromium:
// every script gets the value as its string and nothing of it runs, for a
// value of every special character and for one that is plain code.
TEST_F(WebAddonPageTest, ValuesStayStringsInOrdinaryAndUncommonScript)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    // Here a slip in reading script moves the borders of strings. The "/" after ")" or "++"
    // divides, but after typeof and a reference to a space it opens a regular expression. "-->" at
    // the start of a line and "<!--" in script begin comments that run to the line's end, so the
    // quote in "it's" opens nothing. The tab in "java&#9;script:" is dropped from the address, and
    // a form feed ends a tag name as a space does.
    const std::string page =
        "<!doctype html><html><head><meta charset=\"utf-8\"><title>t</title></head><body>\n"
        "<script>var w = 10; var left = (w - 2) / 2; window.v1 = \"$V$\";</script>\n"
        "<div id=\"h2\" onclick=\"var c = 'caf&eacute;'; window.v2 = &quot;$V$&quot;\">h</div>\n"
        "<svg><script>var c = '&nbsp;'; window.v3 = \"$V$\";</script></svg>\n"
        "<script>\n--> it's an old comment\nwindow.v4 = \"$V$\";</script>\n"
        "<div id=\"h5\" onclick=\"x=typeof&nbsp/'/; window.v5=$V$\">h</div>\n"
        "<script>window.v6 = 'x\\$V$';</script>\n"
        "<script>var s = `{`; window.v7 = $V$;</script>\n"
        "<a id=\"a8\" href=\"java&#9;script:window.v8 = '$V$'; void 0\">a</a>\n"
        "<p id=\"p9\"><$W$</p><p id=\"after9\">x</p>\n"
        "<script\f>window.v10 = '$V$';</script>\n"
        "<div id=\"h11\" onclick=\"window.v11 = &#X27;$V$&#X27;\">h</div>\n"
        "<?x '?><script>window.v12 = '$V$';</script>\n"
        "<script>var x = 1 <!-- it's old\nwindow.v13 = \"$V$\";</script>\n"
        "<script>var i = 3; var n = i++ / 2; window.v14 = '$V$';</script>\n"
        "</body></html>\n";
    // The line break before "-->" matters: script takes that mark as a comment at the start of a
    // line, so a raw copy would read differently from one on a single line.
    const std::string special = "\";alert(1);window.ran=1;//'`</script>&apos;&#39;<img src=x onerror=window.ran=2>"
                                "${window.ran=3}\\*/--><!--<script>%27);window.ran=4;//\n-->window.ran=5;//";
    // The second payload has no quote, backslash or angle bracket, so escaping characters would
    // leave it unchanged. In the unquoted places v5 and v7 it stays text only if it is made into a
    // string.
    for (const std::string& payload : {special, std::string("+(window.ran=6)+")})
    {
        SCOPED_TRACE(payload);
        wxString text;
        ASSERT_NO_FATAL_FAILURE(WriteValue(text, page, payload, false));
        // The template has "<" right before $W$, so "!--x" written as it stands would make "<!--x"
        // and open a comment over the rest of the page.
        ASSERT_TRUE(
            CWebAddon::ReplaceInPlace(text, "$W$", "!--x", CWebAddon::SubstitutionContext::Html, false, 1 << 20));
        // Server and browser are new for each payload, so no variable set by the first can satisfy
        // a check of the second.
        LocalHttpServer server;
        HeadlessBrowser browser;
        ASSERT_TRUE(OpenServedPage(server, browser, "/addon.html", text.utf8_str().data()));
        // These four run their code on a click; the other places are scripts that run while the
        // page loads.
        for (const char* clicked : {"#h2", "#h5", "#a8", "#h11"})
            EXPECT_TRUE(browser.ClickElement(clicked)) << clicked;
        EXPECT_TRUE(browser.WaitFor("window.v2 !== undefined && window.v5 !== undefined && "
                                    "window.v8 !== undefined && window.v11 !== undefined"));
        browser.Wait(300);
        EXPECT_EQ(browser.Evaluate("String(window.ran)").AsString(), "undefined");
        EXPECT_EQ(browser.Evaluate("document.images.length").AsNumber(), 0);
        // Places 6 and 8 are compared separately because their text differs, and 9 takes $W$.
        for (int place : {1, 2, 3, 4, 5, 7, 10, 11, 12, 13, 14})
            EXPECT_EQ(browser.Evaluate("String(window.v" + std::to_string(place) + ")").AsString(), payload) << place;
        // The template's "\" stands for itself before the value.
        EXPECT_EQ(browser.Evaluate("String(window.v6)").AsString(), "x\\" + payload);
        // The string a "javascript:" address ends with is markup's text.
        EXPECT_EQ(browser.Evaluate("String(window.v8)").AsString(), AsMarkupText(payload));
        // A value after "<" opens no comment: the rest of the page stays.
        EXPECT_EQ(browser.Evaluate("document.getElementById('p9').textContent").AsString(), "<!--x");
        EXPECT_TRUE(browser.Evaluate("document.getElementById('after9') !== null").AsBool());
        EXPECT_TRUE(browser.ScriptErrors().empty()) << browser.Problems();
    }
}
// On a page PHP runs as Debian sets it up (short tags off): "<?x>" is
// markup, a value in a default, a constant or a property default is a
// constant PHP takes, a value after a "$" of a double-quoted string names
// no variable, and a value in a heredoc whose label is indented with a tab,
// or on a line that only starts with the label, stays text.
TEST_F(WebAddonPageTest, ValuesStayTextWherePhpReadsThem)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    // Unlike the payload of the heredoc test this is a single line, and it adds \x41, which PHP
    // turns into "A" in double quotes and heredocs if the backslash is left bare.
    const std::string payload = "Tom & Jerry {${print('RAN')}} ${print('RAN')} \\\"' <b> \\x41 EOT;";
    // Defaults, constants, property defaults and attribute arguments take constant expressions, so
    // a value there cannot be written as a function call. htmlspecialchars makes the browser's
    // textContent equal to the PHP string itself. "#[" opens an attribute, not a comment, so the
    // value in Note is a real argument, read back through reflection. "EOTX" starts with the label
    // but does not end the heredoc.
    const std::string page =
        "<!doctype html><html><head><meta charset=\"utf-8\"><title>t</title></head><body>\n"
        "<?php function f($a = '$V$') { return $a; } ?><p id=\"p2\"><?php echo htmlspecialchars(f()); ?></p>\n"
        "<?php class A { const B = '$V$'; public $c = \"$V$\"; } ?>"
        "<p id=\"p3\"><?php echo htmlspecialchars(A::B); ?></p><p id=\"p4\"><?php echo htmlspecialchars((new A)->c); ?></p>\n"
        "<?php $secret = 'kept'; ?><p id=\"p5\"><?php echo htmlspecialchars(\"$$V$|$$S$\"); ?></p>\n"
        "<?php echo htmlspecialchars(<<<EOT\n\t$V$\n\tEOT); ?>\n"
        "<p id=\"p7\"><?php echo htmlspecialchars(<<<EOT\nEOTX $V$\nEOT); ?></p>\n"
        "<?php #[Attribute] class Note { public function __construct(public string $t = '') {} } ?>"
        "<?php #[Note('$V$')] function g() {} ?>"
        "<p id=\"p8\"><?php echo htmlspecialchars((new ReflectionFunction('g'))->getAttributes()[0]->newInstance()->t); ?></p>\n"
        "</body></html>\n";
    wxString text = wxString::FromUTF8(page.c_str());
    // $V$ goes in first, and the second pass then reads the text with that value in it. The
    // payload has no "$S$" of its own, so the second pass changes just the template's token.
    for (const auto& [token, value] : {std::pair<const char*, std::string>{"$V$", payload}, {"$S$", "secret"}})
        ASSERT_TRUE(CWebAddon::ReplaceInPlace(text, token, wxString::FromUTF8(value.c_str()),
                                              CWebAddon::SubstitutionContext::Html, false, 1 << 20, true))
            << token;
    wxString tags;
    ASSERT_NO_FATAL_FAILURE(WriteAfterShortPhpBlocks(tags));
    ScratchFolder out{"orvelle-addon-php"};
    WriteBytes((out.Path() / "index.php").string(), std::string(text.utf8_str().data()));
    WriteBytes((out.Path() / "tags.php").string(), std::string(tags.utf8_str().data()));
    int port = 0;
    ChildProcess server;
    ASSERT_NO_FATAL_FAILURE(
        StartPhpServer(server, port, php, out.Path(), "addon-php.log", {"short_open_tag=Off", "display_errors=stderr"}));
    const ServedAnswer answer = ServedGet(port, "/index.php");
    EXPECT_EQ(answer.status, 200) << answer.body;
    // "RAN" only where the value's text shows it.
    wxString shown = wxString::FromUTF8(answer.body.c_str());
    // htmlspecialchars writes the payload's 'RAN' as &#039;RAN&#039;. With those removed, a RAN
    // that is left was printed by the value.
    shown.Replace("&#039;RAN&#039;", "");
    EXPECT_FALSE(shown.Contains("RAN")) << answer.body;

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate(PhpPageUrl(port, "/index.php"))) << browser.Error();
    // p2 shows the parameter's default, p3 the class constant and p4 the property default; p7
    // keeps the template's "EOTX " before the value.
    for (const char* id : {"p2", "p3", "p4", "p7"})
        EXPECT_EQ(browser.Evaluate(std::string("document.getElementById('") + id + "').textContent").AsString(),
                  std::string(id) == "p7" ? "EOTX " + payload : payload)
            << id;
    // The template's "$" has to stay a character. Had it joined with the value "secret", PHP would
    // have read the variable $secret and shown "kept" in place of "$secret".
    EXPECT_EQ(browser.Evaluate("document.getElementById('p5').textContent").AsString(), "$" + payload + "|$secret");
    EXPECT_NE(browser.Evaluate("document.body.textContent").AsString().find("\n" + payload + "\n"), std::string::npos);
    EXPECT_EQ(browser.Evaluate("document.getElementById('p8').textContent").AsString(), payload);

    ASSERT_NO_FATAL_FAILURE(ExpectShortPhpBlockPageKeepsTheValue(browser, port));
    server.Stop();
}
} // namespace web_addon_page_test
