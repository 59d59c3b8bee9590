// What a news viewer writes into a page, as exact text: its box, its style
// rules by mode and animation, the page script's call by source and mode
// with the local items, the two proxies, and the files beside the page.
// Hostile texts in every option and credential leave the script and the PHP
// valid (they compile in node and parse in PHP) and arrive as typed.

#include "objects/feeds/NewsViewerTestSupport.h"
#include "support/JsonValue.h"

#include "document/DocumentSettings.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "html/SupportFileCatalog.h"

#include <wx/filename.h>
#include <wx/imaggif.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace feed_test;
using namespace news_test;

namespace
{
// The whole style text of an unchanged viewer of 300 by 200 pixels. Items start at top 210px, the
// height plus 10, which lies below the box, and the box cuts off what overflows. The date rule has
// no weight, style or decoration lines; those come in once the date's font flags are set. The 11px
// and 13px sizes belong to rows shown as 8 and 10 in the inspector, which fits 96 pixels to 72
// points, rounded.
const char* const DefaultCss =
    "#NewsFeedTicker1 .headline\r\n{\r\n   position: absolute;\r\n   height: 200px;\r\n   top: 210px;\r\n"
    "   overflow: hidden;\r\n   font-family: Arial, sans-serif;\r\n   font-size: 11px;\r\n   color: #000000;\r\n"
    "   font-weight: normal;\r\n   font-style: normal;\r\n   text-decoration: none;\r\n}\r\n"
    "#NewsFeedTicker1 h4\r\n{\r\n   margin-top: .5em;\r\n   margin-bottom: .25em;\r\n   font-family: Arial, sans-serif;\r\n"
    "   font-size: 13px;\r\n   color: #000000;\r\n   font-weight: bold;\r\n   font-style: normal;\r\n"
    "   text-decoration: underline;\r\n}\r\n"
    "#NewsFeedTicker1 h4 a\r\n{\r\n   color: #000000;\r\n   text-decoration: underline;\r\n}\r\n"
    "#NewsFeedTicker1 .publication-date\r\n{\r\n   margin-bottom: 0px;\r\n   font-family: Arial, sans-serif;\r\n"
    "   font-size: 13px;\r\n   color: #000000;\r\n}\r\n"
    "#NewsFeedTicker1 .news-wait\r\n{\r\n   position: absolute;\r\n   top: 30%;\r\n   left: 50%;\r\n"
    "   margin-left: -10px;\r\n   z-index: 4;\r\n}\r\n";

// Each script run in node in a context of its own, with a stand-in jQuery
// that keeps the selector and options of every call: per script {"calls":
// [...]} or {"error": "..."} when it does not compile or run. One node
// process for all of them.
JsonValue RunCalls(const std::vector<wxString>& scripts, std::string& problem)
{
    ScratchFolder folder{"orvelle-news-node"};
    // The file number is the script's position, and the harness reads the files by that number, so
    // result i belongs to script i.
    for (size_t i = 0; i < scripts.size(); ++i)
        WriteText(folder.W("s" + std::to_string(i) + ".js"), Utf8(scripts[i]));
    const std::string harness =
        "const fs = require('fs'), vm = require('vm'), out = [];\n"
        "for (let i = 0; i < " + std::to_string(scripts.size()) + "; i++) {\n"
        "  const file = process.argv[2] + '/s' + i + '.js', calls = [];\n"
        "  const $ = function(selector) { return { newsviewer: function(options) {"
        " calls.push({selector: selector, options: options}); } }; };\n"
        "  try { new vm.Script(fs.readFileSync(file, 'utf8'), {filename: file}).runInNewContext({$: $});"
        " out.push({calls: calls}); }\n"
        "  catch (e) { out.push({error: String(e)}); }\n"
        "}\n"
        "process.stdout.write(JSON.stringify(out));\n";
    const wxString file = folder.W("run.js");
    WriteText(file, harness);
    std::string output;
    // The caller has to check problem before it indexes the result, which is an empty value here.
    if (ChildProcess::Run({ChildProcess::Find("node"), Utf8(file), Utf8(folder.W())}, output) != 0)
    {
        problem = "node: " + output;
        return JsonValue();
    }
    bool ok = false;
    JsonValue results = JsonValue::Parse(output, &ok);
    // With a different number of results, the positions would no longer match the scripts.
    if (!ok || results.Size() != scripts.size())
        problem = "not one result per script: " + output;
    return results;
}

// The PHP files parsed by PHP's own parser (what php -l checks) and the
// string constant first assigned to each variable asked for, read back as
// PHP reads it: per file {"error": "..."} or {"$name": "value", ...}. One
// php process for all of them.
JsonValue PhpAssignments(const std::vector<std::pair<wxString, std::vector<std::string>>>& files,
                         std::string& problem)
{
    // Paths and variable names travel in a JSON file, so none of them has to be quoted for the
    // command line or for PHP source.
    JsonValue request = JsonValue::MakeArray();
    for (const auto& file : files)
    {
        JsonValue variables = JsonValue::MakeArray();
        for (const std::string& variable : file.second)
            variables.Add(variable);
        request.Add(JsonValue::MakeObject().Set("file", Utf8(file.first)).Set("variables", variables));
    }
    ScratchFolder folder{"orvelle-news-php-read"};
    const wxString requestFile = folder.W("request.json");
    WriteText(requestFile, request.Write());
    // TOKEN_PARSE makes the tokenizer throw on invalid PHP. For each variable, the code goes from
    // its first mention to the next plain string before a semicolon and evaluates just that
    // literal, which undoes PHP's escapes. If there is none, it tries the next mention, and '?'
    // stays when no mention has one. A double-quoted string with a live variable inside is a
    // different token, so an unescaped dollar sign that starts a variable would show up as a wrong
    // value. Bytes that are not UTF-8 are replaced instead of failing the encoding.
    const std::string code =
        "$out = []; foreach (json_decode(file_get_contents($argv[1]), true) as $f) {"
        " try { $t = token_get_all(file_get_contents($f['file']), TOKEN_PARSE); }"
        " catch (ParseError $e) { $out[] = ['error' => $e->getMessage()]; continue; }"
        " $found = new stdClass;"
        " foreach ($f['variables'] as $want) { $found->$want = '?';"
        "  for ($i = 0; $i < count($t); $i++) { if (is_array($t[$i]) && $t[$i][0] == T_VARIABLE && $t[$i][1] == $want) {"
        "   for ($j = $i + 1; $j < count($t); $j++) { if (is_array($t[$j]) && $t[$j][0] == T_CONSTANT_ENCAPSED_STRING) {"
        "    $found->$want = eval('return ' . $t[$j][1] . ';'); break 2; } if ($t[$j] === ';') break; } } } }"
        " $out[] = $found; }"
        " echo json_encode($out, JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE);";
    std::string output;
    // With -r the code is passed without an opening tag, and the request file arrives as $argv[1].
    if (ChildProcess::Run({ChildProcess::Find("php"), "-r", code, Utf8(requestFile)}, output) != 0)
    {
        problem = "php: " + output;
        return JsonValue();
    }
    bool ok = false;
    JsonValue results = JsonValue::Parse(output, &ok);
    // The caller pairs result i with file i, so a missing entry has to be reported here.
    if (!ok || results.Size() != files.size())
        problem = "not one result per file: " + output;
    return results;
}
} // namespace

TEST(WebNewsViewerPublishing, NewViewerWritesItsBoxRulesAndCall)
{
    REQUIRE_DISPLAY();
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    // Fatal, because the name is part of every text expected below.
    ASSERT_EQ(v.Name, "NewsFeedTicker1");
    // The border is drawn outside the CSS width, so the 300 by 200 box is written as 298 by 198:
    // one pixel less for each side. The $LEFT$, $TOP$ and $Z_INDEX$ marks are left in the text as
    // they are.
    EXPECT_EQ(v.GetHTMLCode(false), "<div id=\"NewsFeedTicker1\" style=\"position:absolute;overflow:hidden;"
                                    "border:1px #CCCCCC solid;left:$LEFT$px;top:$TOP$px;width:298px;height:198px;"
                                    "z-index:$Z_INDEX$;\">\r\n</div>");
    EXPECT_EQ(v.GetHTMLCode(true), "");
    EXPECT_EQ(v.GetCSS(), DefaultCss);
    // The array is declared even without headlines, because the param option refers to it by name.
    EXPECT_EQ(v.GetDocumentReadyScript(),
              "   var NewsFeedTicker1_Data = new Array();\r\n"
              "   $(\"#NewsFeedTicker1\").newsviewer({ mode: 'default', sortOrder: 0, dataSource: 'local', "
              "param: NewsFeedTicker1_Data, target: '_self', dateFormat: 'mm/dd/yy', maxItems: 10});\r\n");
    wxArrayString resources;
    // jQuery is already listed. The count of two shows that the viewer's own script is all that
    // was added, and it comes after jQuery, which a plugin needs to have loaded first.
    resources.Add("jquery-1.7.2.min.js");
    v.IncludeResource(resources);
    EXPECT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[1], "zv.newsviewer.js");

    // Hidden, filled, no border, custom HTML round the tag.
    v.Visible = false;
    v.BackgroundMode = 0;
    v.BackgroundColor = wxColour(0x12, 0xAB, 0xEF);
    // With no border, nothing is taken off the size: the expected box below is the full 300 by
    // 200, and its border style is gone.
    v.BorderWidth = 0;
    v.BeforeTagHTML = "<!--b-->";
    v.InsideTagHTML = "title=\"t\"";
    v.AfterTagHTML = "<!--a-->";
    v.CustomStyleHTML = "cursor:pointer;";
    // Shows where each custom text goes: the style text at the end of the style attribute, the tag
    // text after that attribute, and the other two directly against the tag, with no line break.
    EXPECT_EQ(v.GetHTMLCode(false), "<!--b--><div id=\"NewsFeedTicker1\" style=\"position:absolute;overflow:hidden;"
                                    "background-color:#12ABEF;visibility:hidden;left:$LEFT$px;top:$TOP$px;"
                                    "width:300px;height:200px;z-index:$Z_INDEX$;cursor:pointer;\" title=\"t\">\r\n"
                                    "</div><!--a-->");
}

TEST(WebNewsViewerPublishing, ItemStartByModeAndAnimationShadowAndDates)
{
    REQUIRE_DISPLAY();
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    // The animation counts only in mode 2, so {3, 5} keeps 210px although animation 5 would give
    // -210px. In mode 2 an item starts one box size plus 10 pixels away: 300 + 10 gives 310px to
    // the right for 2 and -310px to the left for 3, and 200 + 10 gives 210px below for 4 and
    // -210px above for 5. Animations 0 and 1 fade or show in place and write no start position.
    const struct
    {
        int mode;
        int animation;
        const char* start;
    } cases[] = {
        {0, 2, "   top: 210px;\r\n"},
        {1, 0, "   top: 210px;\r\n"},
        {3, 5, "   top: 210px;\r\n"},
        {2, 0, ""},
        {2, 1, ""},
        {2, 2, "   left: 310px;\r\n   width: 300px;\r\n"},
        {2, 3, "   left: -310px;\r\n   width: 300px;\r\n"},
        {2, 4, "   top: 210px;\r\n"},
        {2, 5, "   top: -210px;\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.animation);
        v.m_displayMode = c.mode;
        v.m_animation = c.animation;
        const std::string css = Utf8(v.GetCSS());
        const std::string head = "#NewsFeedTicker1 .headline\r\n{\r\n   position: absolute;\r\n   height: 200px;\r\n";
        // Fatal, because the next line cuts the text at the length of this opening.
        ASSERT_EQ(css.compare(0, head.size(), head), 0) << css;
        // What lies between the common opening and the first overflow line is the start position,
        // or nothing at all.
        EXPECT_EQ(css.substr(head.size(), css.find("   overflow") - head.size()), c.start);
    }

    v.m_displayMode = 0;
    v.BoxShadowOffsetX = 2;
    v.BoxShadowOffsetY = 3;
    v.BoxShadowBlur = 4;
    v.BoxShadowColor = wxColour(1, 2, 3);
    v.Opacity = 50;
    v.m_includeDate = false;
    v.m_dateBold = v.m_dateItalic = v.m_dateUnderline = true;
    v.m_titleFontName = "Times New Roman";
    const std::string css = Utf8(v.GetCSS());
    // The shadow gets a rule of its own on the box, ahead of the item rules. The cut at the first
    // .headline leaves the next rule's selector at the end of the expected text.
    EXPECT_EQ(css.substr(0, css.find(".headline")),
              "#NewsFeedTicker1 \r\n{\r\n   -moz-box-shadow: 2px 3px 4px #010203;\r\n"
              "   -webkit-box-shadow: 2px 3px 4px #010203;\r\n   box-shadow: 2px 3px 4px #010203;\r\n}\r\n"
              "#NewsFeedTicker1 ");
    // An opacity of 50 is written as 0.50, directly after the decoration line of the item rule.
    // The title rule cannot match here, because its decoration is underline.
    EXPECT_NE(css.find("   text-decoration: none;\r\n   opacity: 0.50;\r\n"), std::string::npos) << css;
    // A family name with blanks is quoted, and the generic fallback follows the family: serif
    // here, sans-serif for Arial.
    EXPECT_NE(css.find("   font-family: \"Times New Roman\", serif;\r\n"), std::string::npos);
    // With dates off the whole rule is left out, even though the date's font flags are set.
    EXPECT_EQ(css.find("publication-date"), std::string::npos);
    v.m_includeDate = true;
    // Weight, style and decoration now follow the colour in the date rule, which still comes right
    // before the waiting picture's rule.
    EXPECT_NE(Utf8(v.GetCSS()).find("   color: #000000;\r\n   font-weight: bold;\r\n   font-style: italic;\r\n"
                                    "   text-decoration: underline;\r\n}\r\n#NewsFeedTicker1 .news-wait"),
              std::string::npos);
}

TEST(WebNewsViewerPublishing, CallBySourceAndMode)
{
    REQUIRE_DISPLAY();
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    v.m_twitterAccount = "someone";
    v.m_blogFriendId = "77";
    v.m_feedUrl = "http://feeds.example/news.xml";
    // Built from the getter, so the expected text follows the address in force instead of
    // repeating it.
    const wxString blog = CWebNewsViewer::GetBlogFeedAddress() + "77";
    // The options come in a fixed order: mode with its own settings, sortOrder, source, target,
    // the date, maxItems. A feed is addressed directly with fetch 0 and through the proxy's file
    // with 1 and 2, while Twitter names its proxy even with 0. Animation 0 writes a duration of 0
    // instead of the stored 500. With dates off, includeDate: false takes the place of dateFormat.
    const struct
    {
        int source;
        int mode;
        int fetch;
        int animation;
        bool date;
        std::string options;
    } cases[] = {
        {0, 0, 0, 4, true,
         "mode: 'default', sortOrder: 0, dataSource: 'local', param: NewsFeedTicker1_Data, target: '_self', "
         "dateFormat: 'mm/dd/yy', maxItems: 10"},
        {1, 1, 0, 4, true,
         "mode: 'scroller', speed: 50, sortOrder: 0, dataSource: 'rss', url: 'http://feeds.example/news.xml', "
         "target: '_self', dateFormat: 'mm/dd/yy', maxItems: 10"},
        {1, 2, 1, 4, true,
         "mode: 'rotate', pause: 5000, animation: 4, animationDuration: 500, sortOrder: 0, dataSource: 'rss', "
         "url: 'newsfeedticker1_feed.php', target: '_self', dateFormat: 'mm/dd/yy', maxItems: 10"},
        {1, 2, 2, 0, true,
         "mode: 'rotate', pause: 5000, animation: 0, animationDuration: 0, sortOrder: 0, dataSource: 'rss', "
         "url: 'newsfeedticker1_feed.php', target: '_self', dateFormat: 'mm/dd/yy', maxItems: 10"},
        {2, 3, 0, 4, false,
         "mode: 'ticker', sortOrder: 0, dataSource: 'twitter', param: 'someone', url: 'newsfeedticker1_twitter.php', "
         "target: '_self', includeDate: false, maxItems: 10"},
        {3, 0, 0, 4, true,
         "mode: 'default', sortOrder: 0, dataSource: 'flickr', param: 'tags=vegas&tagmode=any', target: '_self', "
         "dateFormat: 'mm/dd/yy', maxItems: 10"},
        {4, 0, 0, 4, true,
         "mode: 'default', sortOrder: 0, dataSource: 'rss', url: '" + Utf8(blog) +
             "', target: '_self', dateFormat: 'mm/dd/yy', maxItems: 10"},
        {4, 0, 2, 4, true,
         "mode: 'default', sortOrder: 0, dataSource: 'rss', url: 'newsfeedticker1_feed.php', target: '_self', "
         "dateFormat: 'mm/dd/yy', maxItems: 10"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.options);
        v.m_dataSource = c.source;
        v.m_displayMode = c.mode;
        v.m_fetchMode = c.fetch;
        v.m_animation = c.animation;
        v.m_includeDate = c.date;
        // The text is worked out from the fields at each call, so setting them directly is enough
        // and one viewer serves all cases.
        const std::string script = Utf8(v.GetDocumentReadyScript());
        const std::string call = "   $(\"#NewsFeedTicker1\").newsviewer({ " + c.options + "});\r\n";
        // Only the local source declares the array in front of the call; the others start with the
        // call itself.
        EXPECT_EQ(script, (c.source == 0 ? "   var NewsFeedTicker1_Data = new Array();\r\n" : "") + call);
    }
}

TEST(WebNewsViewerPublishing, LocalItemsAsTheArray)
{
    REQUIRE_DISPLAY();
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    // The two blanks in a row are there for the difference between title and text: the title keeps
    // them, while the text's become &nbsp; and a blank, so that HTML does not merge them.
    v.m_headlines.Add(Headline("Two  blanks \"q\"", "http://a.example/1", Utc(5, wxDateTime::Jan, 2013, 8, 9, 10),
                               "Text  with <b>"));
    v.m_headlines.Add(Headline("Back\\slash", "http://a.example/2", Utc(6, wxDateTime::Jan, 2013), "line\nbreak"));
    const std::string script = Utf8(v.GetDocumentReadyScript());
    // Each entry holds link, title, date and text, in that order. The texts are escaped twice:
    // first for HTML, where a quote becomes &quot; and a line break <br>, then for the script
    // string, where a backslash is doubled. The second headline was given no time and comes out at
    // noon.
    EXPECT_EQ(script.substr(0, script.find("   $(")),
              "   var NewsFeedTicker1_Data = new Array();\r\n"
              "   NewsFeedTicker1_Data[0] = [\"http://a.example/1\", \"Two  blanks &quot;q&quot;\", "
              "\"Sat, 05 Jan 2013 08:09:10 GMT\", \"Text&nbsp; with &lt;b&gt;\"];\r\n"
              "   NewsFeedTicker1_Data[1] = [\"http://a.example/2\", \"Back\\\\slash\", "
              "\"Sun, 06 Jan 2013 12:00:00 GMT\", \"line<br>break\"];\r\n");
    v.m_includeDate = false;
    const std::string undated = Utf8(v.GetDocumentReadyScript());
    // The date's place stays as an empty string, so the text is still the fourth entry.
    EXPECT_NE(undated.find("\"Two  blanks &quot;q&quot;\", \"\", \"Text"), std::string::npos) << undated;
    EXPECT_NE(undated.find(", includeDate: false, maxItems: 10});"), std::string::npos);
}

TEST(WebNewsViewerPublishing, HostileTextsStayInTheirStrings)
{
    REQUIRE_DISPLAY();
    if (ChildProcess::Find("node").empty() || ChildProcess::Find("php").empty())
        GTEST_SKIP() << "node and php are needed (scripts/setup installs them)";
    // The member pointer lets one loop put the same text into a different field for each source.
    // The last row has no field or option: the local source is checked through its headlines.
    const struct
    {
        int source;
        const char* option;
        wxString CWebNewsViewer::*field;
    } sources[] = {{1, "url", &CWebNewsViewer::m_feedUrl},
                   {2, "param", &CWebNewsViewer::m_twitterAccount},
                   {3, "param", &CWebNewsViewer::m_flickrQuery},
                   {4, "url", &CWebNewsViewer::m_blogFriendId},
                   {0, nullptr, nullptr}};

    // Every script and PHP file first, then one node and one php run for all.
    struct Script
    {
        wxString hostile;
        int source;
        const char* option;
        wxString name;
    };
    // scripts and scriptTexts are filled side by side, and entry i of one describes entry i of the
    // other. The same holds for phpFiles and phpValues.
    std::vector<Script> scripts;
    std::vector<wxString> scriptTexts;
    // Per PHP file the variables and the values they must hold.
    std::vector<std::pair<wxString, std::vector<std::string>>> phpFiles;
    std::vector<std::vector<std::string>> phpValues;
    ScratchFolder out{"orvelle-news-php"};
    for (size_t h = 0; h < HostileTexts().size(); ++h)
    {
        const wxString& hostile = HostileTexts()[h];
        // A new viewer for each text, so no field carries over from the text before.
        ViewerOnPage site;
        CWebNewsViewer& v = *site.viewer;
        // The name reaches ids, selectors, identifiers and file names.
        v.Name = "News " + hostile;
        v.m_linkTarget = hostile;
        v.m_dateFormat = hostile;
        // The text goes into title, link and description at once, because these are not written in
        // the same way.
        v.m_headlines.Add(Headline(hostile, "http://a.example/?q=" + hostile, Utc(5, wxDateTime::Jan, 2013), hostile));
        for (const auto& s : sources)
        {
            v.m_dataSource = s.source;
            // With a proxy, the url option would name the PHP file instead of carrying the text
            // that is to be checked.
            v.m_fetchMode = 0;
            if (s.field)
                v.*(s.field) = hostile;
            scripts.push_back({hostile, s.source, s.option, v.Name});
            scriptTexts.push_back(v.GetDocumentReadyScript());
        }

        // The PHP files: valid, and every credential and address as typed.
        wxString folder = out.W("h" + std::to_string(h));
        // One folder for each text, so files cannot overwrite each other when two names come down
        // to the same file name.
        ASSERT_TRUE(wxFileName::Mkdir(folder));
        v.m_dataSource = 2;
        // The four different first letters make a swapped pair of credentials visible.
        v.m_twitterConsumerKey = "k" + hostile;
        v.m_twitterConsumerSecret = "s" + hostile;
        v.m_twitterAccessToken = "t" + hostile;
        v.m_twitterAccessTokenSecret = "x" + hostile;
        ASSERT_TRUE(v.CopyObjectSpecificFiles(folder, false));
        const wxString base = v.GetFileNameBase();
        // The file name comes from the viewer's name, so the hostile text must not be able to
        // change the folder it is written to.
        EXPECT_TRUE(IsSafePathComponent(base + "_twitter.php"));
        phpFiles.push_back({folder + "/" + base + "_twitter.php",
                            {"$consumerkey", "$consumersecret", "$accesstoken", "$accesstokensecret"}});
        phpValues.push_back({Utf8("k" + hostile), Utf8("s" + hostile), Utf8("t" + hostile), Utf8("x" + hostile)});
        // The two proxies differ in their code, so both have to parse and hold the address as
        // typed.
        for (int fetch : {1, 2})
        {
            v.m_dataSource = 1;
            v.m_fetchMode = fetch;
            v.m_feedUrl = hostile;
            ASSERT_TRUE(v.CopyObjectSpecificFiles(folder, false));
            // Kept apart: the next mode writes the same name.
            const wxString feed = wxString::Format("%s/%s_feed%d.php", folder, base, fetch);
            ASSERT_TRUE(wxRenameFile(folder + "/" + base + "_feed.php", feed));
            phpFiles.push_back({feed, {"$url"}});
            phpValues.push_back({Utf8(hostile)});
        }
    }

    std::string problem;
    // From here on the results are matched to scripts by position alone.
    const JsonValue results = RunCalls(scriptTexts, problem);
    // Fatal, because the loop below indexes the results.
    ASSERT_EQ(problem, "");
    for (size_t i = 0; i < scripts.size(); ++i)
    {
        const Script& s = scripts[i];
        const std::string hostile = Utf8(s.hostile);
        SCOPED_TRACE(hostile + wxString::Format(" source %d", s.source).ToStdString());
        const JsonValue& calls = results[i]["calls"];
        // More than one call would mean that part of the text ran as script, and none that the
        // call was lost. Going on to the next script keeps one failure from hiding the others.
        if (results[i].Has("error") || calls.Size() != 1)
        {
            ADD_FAILURE() << "not one call: " << results[i].Write();
            continue;
        }
        const JsonValue& options = calls[0]["options"];
        EXPECT_EQ(options["target"].AsString(), hostile);
        EXPECT_EQ(options["dateFormat"].AsString(), hostile);
        // The blog's id is only the end of the address, so the whole address is compared.
        if (s.source == 4)
            EXPECT_EQ(options[s.option].AsString(), Utf8(CWebNewsViewer::GetBlogFeedAddress() + s.hostile));
        else if (s.option)
            EXPECT_EQ(options[s.option].AsString(), hostile);
        else
        {
            // For the local source, param is the array itself, already evaluated by node. Entry 2,
            // the date, is not compared here.
            const JsonValue& item = options["param"][0];
            EXPECT_EQ(item[0].AsString(), Utf8("http://a.example/?q=" + s.hostile));
            // Title and text are escaped alike, except that the title keeps ordinary blanks where
            // the text has &nbsp;.
            wxString title = EscapeText(s.hostile);
            title.Replace("&nbsp;", " ");
            EXPECT_EQ(item[1].AsString(), Utf8(title));
            EXPECT_EQ(item[3].AsString(), Utf8(EscapeText(s.hostile)));
        }
        // The selector finds the element whose id is the name.
        EXPECT_EQ(calls[0]["selector"].AsString(), Utf8("#" + EscapeCssIdentifier(s.name)));
    }

    // problem can be used again, because the check above already proved it empty.
    const JsonValue assigned = PhpAssignments(phpFiles, problem);
    ASSERT_EQ(problem, "");
    for (size_t i = 0; i < phpFiles.size(); ++i)
    {
        SCOPED_TRACE(Utf8(phpFiles[i].first));
        // A file that does not parse has no variables to compare, so it is reported and the loop
        // goes on.
        if (assigned[i].Has("error"))
        {
            ADD_FAILURE() << assigned[i]["error"].AsString();
            continue;
        }
        // Compares each variable with the value stored at the same position when the file was
        // written.
        for (size_t k = 0; k < phpFiles[i].second.size(); ++k)
            EXPECT_EQ(assigned[i][phpFiles[i].second[k]].AsString(), phpValues[i][k]) << phpFiles[i].second[k];
    }
}

TEST(WebNewsViewerPublishing, ProxiesAsText)
{
    REQUIRE_DISPLAY();
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    v.m_dataSource = 1;
    v.m_feedUrl = "http://feeds.example/a.xml";
    // Every line ends in CRLF.
    const auto lines = [](std::string text) {
        std::string out;
        for (char c : text)
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
    // The part that comes first in every feed proxy. The limit is 4 MiB, 4 * 1024 * 1024 bytes.
    // $feed starts as false and stays so unless one of the later branches reads something, and the
    // end of the script turns that into an error answer.
    const std::string head = lines(R"(<?php
   header('Content-Type: text/xml');
   header('X-Content-Type-Options: nosniff');
   header("Content-Security-Policy: sandbox; default-src 'none'");
   $url = 'http://feeds.example/a.xml';
   $limit = 4194304;
   $feed = false;
)");
    const std::string check = lines(R"(   // Whether an address may be fetched: not loopback, private, link-local,
   // unspecified, shared, multicast or reserved. An IPv4 address carried
   // inside an IPv6 one is judged as itself.
   function feed_public_address($ip)
   {
      $packed = @inet_pton($ip);
      if ($packed === false)
         return false;
      if (strlen($packed) == 16)
      {
         $prefix = substr($packed, 0, 12);
         if ($prefix == str_repeat("\0", 12) || $prefix == str_repeat("\0", 10) . "\xff\xff"
             || $prefix == "\0\x64\xff\x9b" . str_repeat("\0", 8))
            return feed_public_address(inet_ntop(substr($packed, 12)));
         $a = ord($packed[0]);
         return $a >= 0x20 && $a <= 0x3f && !($a == 0x20 && ord($packed[1]) == 0x02);
      }
      $a = ord($packed[0]);
      $b = ord($packed[1]);
      return !($a == 0 || $a == 10 || $a == 127 || $a >= 224 || ($a == 100 && $b >= 64 && $b < 128)
               || ($a == 169 && $b == 254) || ($a == 172 && $b >= 16 && $b < 32) || ($a == 192 && $b == 168)
               || ($a == 192 && $b == 0 && ord($packed[2]) == 0) || ($a == 198 && ($b == 18 || $b == 19)));
   }
   // The address a host is fetched from: the host itself when it is an
   // address, else the first it resolves to; false when it resolves to
   // none, or to any that may not be fetched.
   function feed_address($host)
   {
      $host = trim($host, '[]');
      if (@inet_pton($host) !== false)
         $addresses = array($host);
      else
      {
         $addresses = @gethostbynamel($host);
         if (!$addresses && function_exists('dns_get_record'))
         {
            $addresses = array();
            foreach ((array)@dns_get_record($host, DNS_AAAA) as $record)
               if (isset($record['ipv6']))
                  $addresses[] = $record['ipv6'];
         }
      }
      if (!$addresses)
         return false;
      foreach ($addresses as $address)
         if (!feed_public_address($address))
            return false;
      return strpos($addresses[0], ':') === false ? $addresses[0] : '[' . $addresses[0] . ']';
   }
)");
    // The socket connects to the address that was checked, while the Host line and the certificate
    // name keep the host, so the name is not resolved a second time. Six rounds make one request
    // and five redirects, all within one deadline, and each redirect's host is checked anew.
    // Reading ends 64 KiB past the limit, which leaves room for headers; an answer not read to its
    // end counts as failed. As an example of the chunks, "3\r\nabc\r\n0\r\n" gives "abc", while a
    // body without the closing zero chunk gives false.
    const std::string stream = lines(R"(   // A chunked body as its bytes; false when it is cut short or malformed.
   function feed_unchunk($body, $limit)
   {
      $data = '';
      $at = 0;
      while (preg_match('/\G([0-9a-fA-F]{1,8})[^\r\n]*\r\n/', $body, $size, 0, $at))
      {
         $at += strlen($size[0]);
         $length = hexdec($size[1]);
         if ($length == 0)
            return $data;
         if (strlen($body) < $at + $length + 2 || substr($body, $at + $length, 2) != "\r\n"
             || strlen($data) + $length > $limit)
            return false;
         $data .= substr($body, $at, $length);
         $at += $length + 2;
      }
      return false;
   }
   // An http(s) address read within 20 seconds and the size limit, through
   // at most five redirects.
   function fetch_feed($url, $limit)
   {
      $deadline = microtime(true) + 20;
      for ($hop = 0; $hop <= 5; $hop++)
      {
         $part = parse_url($url);
         if (!$part || !isset($part['scheme'], $part['host']) || !preg_match('/^https?$/i', $part['scheme']))
            return false;
         $secure = strtolower($part['scheme']) == 'https';
         $port = isset($part['port']) ? $part['port'] : ($secure ? 443 : 80);
         $host = $part['host'] . (isset($part['port']) ? ':' . $part['port'] : '');
         $target = (isset($part['path']) ? $part['path'] : '/') . (isset($part['query']) ? '?' . $part['query'] : '');
         $target = str_replace(' ', '%20', $target);
         if (preg_match('/[\x00-\x20\x7f]/', $target . $host) || ($left = $deadline - microtime(true)) <= 0)
            return false;
         $address = feed_address($part['host']);
         if ($address === false)
            return false;
         $context = stream_context_create(array('ssl' => array('peer_name' => trim($part['host'], '[]'))));
         $socket = @stream_socket_client(($secure ? 'tls://' : 'tcp://') . $address . ':' . $port, $code, $error,
                                         $left, STREAM_CLIENT_CONNECT, $context);
         if (!$socket)
            return false;
         fwrite($socket, "GET " . $target . " HTTP/1.0\r\nHost: " . $host . "\r\nConnection: close\r\n\r\n");
         $answer = '';
         while (!feof($socket) && strlen($answer) <= $limit + 65536 && ($left = $deadline - microtime(true)) > 0)
         {
            stream_set_timeout($socket, (int)$left, (int)(($left - (int)$left) * 1000000));
            $answer .= fread($socket, 65536);
         }
         $complete = feof($socket);
         fclose($socket);
         $split = strpos($answer, "\r\n\r\n");
         if (!$complete || $split === false || !preg_match('/^HTTP\/1\.[01] (\d\d\d)/', $answer, $status))
            return false;
         $headers = substr($answer, 0, $split);
         if ($status[1] >= 300 && $status[1] < 400 && preg_match('/\r\nLocation:[ \t]*([^\r\n]*)/i', $headers, $location))
         {
            $url = trim($location[1]);
            if (substr($url, 0, 2) == '//')
               $url = $part['scheme'] . ':' . $url;
            else if (substr($url, 0, 1) == '/')
               $url = $part['scheme'] . '://' . $host . $url;
            else if (!preg_match('/^[a-z][a-z0-9+.-]*:/i', $url))
               $url = $part['scheme'] . '://' . $host . preg_replace('/[^\/]*$/', '', isset($part['path']) ? $part['path'] : '/') . $url;
            continue;
         }
         if ($status[1] < 200 || $status[1] >= 300)
            return false;
         $body = substr($answer, $split + 4);
         if (preg_match('/\r\nTransfer-Encoding:[ \t]*chunked[ \t]*(\r\n|$)/i', $headers))
            return feed_unchunk($body, $limit);
         if (preg_match('/\r\nContent-Length:[ \t]*(\d+)/i', $headers, $length))
            return strlen($body) < $length[1] ? false : substr($body, 0, $length[1]);
         return $body;
      }
      return false;
   }
   if (preg_match('/^https?:\/\//i', $url))
      $feed = fetch_feed($url, $limit);
)");
    // cURL follows no redirects itself, so each new address passes feed_address first.
    // CURLOPT_CONNECT_TO with empty host and port fields applies to every connection of the
    // request. The time left is at least 1 ms, because cURL takes 0 as no limit: 0.0004 seconds
    // left would otherwise become 0. Returning a different length than was received makes cURL
    // stop, so an oversized feed ends in a failed transfer. No chunk handling is needed here,
    // since cURL decodes the body.
    const std::string curl = lines(R"(   if (preg_match('/^https?:\/\//i', $url))
   {
      $deadline = microtime(true) + 20;
      for ($hop = 0; $hop <= 5; $hop++)
      {
         $part = parse_url($url);
         $left = $deadline - microtime(true);
         if (!$part || !isset($part['scheme'], $part['host']) || !preg_match('/^https?$/i', $part['scheme']) || $left <= 0)
            break;
         $address = feed_address($part['host']);
         if ($address === false)
            break;
         $port = isset($part['port']) ? $part['port'] : (strtolower($part['scheme']) == 'https' ? 443 : 80);
         $curl = curl_init();
         curl_setopt($curl, CURLOPT_URL, $url);
         // Whatever the name resolves to now, the address checked is the one
         // connected to.
         curl_setopt($curl, CURLOPT_CONNECT_TO, array('::' . $address . ':' . $port));
         curl_setopt($curl, CURLOPT_CONNECTTIMEOUT, 5);
         curl_setopt($curl, CURLOPT_TIMEOUT_MS, max(1, (int)($left * 1000)));
         curl_setopt($curl, CURLOPT_FOLLOWLOCATION, false);
         curl_setopt($curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
         $body = '';
         // The transfer stops once the feed is over the limit.
         curl_setopt($curl, CURLOPT_WRITEFUNCTION, function ($curl, $data) use (&$body, $limit)
         {
            $body .= $data;
            return strlen($body) > $limit ? 0 : strlen($data);
         });
         $done = curl_exec($curl);
         $status = curl_getinfo($curl, CURLINFO_HTTP_CODE);
         $next = curl_getinfo($curl, CURLINFO_REDIRECT_URL);
         curl_close($curl);
         if ($done && $status >= 300 && $status < 400 && $next)
         {
            $url = $next;
            continue;
         }
         if ($done && $status >= 200 && $status < 300)
            $feed = $body;
         break;
      }
   }
)");
    // Starts with an else, so it must directly follow the http(s) test that ends either fetching
    // part. An address without a scheme is read as a file below the script's own folder, unless it
    // starts with a slash, holds a backslash or control character, or has a ".." step. One byte
    // more than the limit is read, so that a file that is too large can be told from one that just
    // fits. Only XML with a root named rss, feed or RDF is passed on, written out anew; everything
    // else answers 502.
    const std::string tail = lines(R"(   else if ($url != '' && !preg_match('/^[a-z][a-z0-9+.-]*:|^[\/\\\\]|\\\\|(^|\/)\.\.(\/|$)|[\x00-\x1f]/i', $url))
      $feed = @file_get_contents(__DIR__ . '/' . $url, false, null, 0, $limit + 1);
   $document = class_exists('DOMDocument') ? new DOMDocument() : null;
   if (!is_string($feed) || $feed === '' || strlen($feed) > $limit || !$document
       || !@$document->loadXML($feed, LIBXML_NONET) || !$document->documentElement
       || !in_array($document->documentElement->localName, array('rss', 'feed', 'RDF')))
   {
      http_response_code(502);
      exit;
   }
   print "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" . $document->saveXML($document->documentElement);
?>
)");
    // Fetch 0 gives the same text as 1: only 2 switches to the cURL part, and the parts around it
    // stay the same.
    for (int fetch : {0, 1, 2})
    {
        SCOPED_TRACE(fetch);
        v.m_fetchMode = fetch;
        EXPECT_EQ(Utf8(v.GetFeedProxy()), head + check + (fetch == 2 ? curl : stream) + tail);
    }
    v.m_dataSource = 4;
    v.m_blogFriendId = "9";
    // For a blog, the address is the service's address with the friend's id at its end.
    EXPECT_NE(Utf8(v.GetFeedProxy()).find("   $url = '" + Utf8(CWebNewsViewer::GetBlogFeedAddress()) + "9';\r\n"),
              std::string::npos);
    // The blog's feed address is a setting.
    {
        // The setting is shared by the whole process, so it is put back at the end of the block.
        // The checks in between are non-fatal, so a failing one still lets the restore run.
        const auto saved = CDocumentSettings::BlogFeedAddress;
        CDocumentSettings::BlogFeedAddress = [] { return wxString("https://blogs.example/feed?id="); };
        EXPECT_NE(Utf8(v.GetFeedProxy()).find("   $url = 'https://blogs.example/feed?id=9';\r\n"), std::string::npos);
        // With fetch 0 the address itself stands in the script, so the setting can be seen there
        // as well.
        v.m_fetchMode = 0;
        EXPECT_NE(Utf8(v.GetDocumentReadyScript()).find("url: 'https://blogs.example/feed?id=9'"), std::string::npos);
        // An empty setting means the built-in address, not an empty one.
        CDocumentSettings::BlogFeedAddress = [] { return wxString(); };
        EXPECT_EQ(CWebNewsViewer::GetBlogFeedAddress(), CWebNewsViewer::DefaultBlogFeedAddress);
        CDocumentSettings::BlogFeedAddress = saved;
    }

    v.m_dataSource = 2;
    // Below the five tweets that the service takes as its smallest request, so the proxy asks for
    // 5 and array_slice cuts the answer to 3.
    v.m_maxItems = 3;
    // The blank shows that the name is written as typed and encoded only by rawurlencode, when the
    // proxy runs.
    v.m_twitterAccount = "some one";
    v.m_twitterConsumerKey = "ck";
    v.m_twitterConsumerSecret = "cs";
    v.m_twitterAccessToken = "at";
    v.m_twitterAccessTokenSecret = "as";
    // The proxy first looks up the account's id and answers 502 when there is none, since the
    // timeline is asked for by id. It passes on only text and time, with the time rewritten from
    // the service's format into the form "Sat Jan 05 08:09:10 +0000 2013".
    EXPECT_EQ(Utf8(v.GetTwitterProxy()),
              "<?php\r\n   session_start();\r\n   require_once(\"twitteroauth.php\");\r\n"
              "   $consumerkey = \"ck\";\r\n   $consumersecret = \"cs\";\r\n   $accesstoken = \"at\";\r\n"
              "   $accesstokensecret = \"as\";\r\n\r\n"
              "   $connection = new TwitterOAuth($consumerkey, $consumersecret, $accesstoken, $accesstokensecret);\r\n"
              "   header('Content-Type: application/json');\r\n"
              "   $user = $connection->get(\"https://api.twitter.com/2/users/by/username/\" . rawurlencode(\"some one\"));\r\n"
              "   if (!isset($user->data->id))\r\n   {\r\n      http_response_code(502);\r\n      exit;\r\n   }\r\n"
              "   $timeline = $connection->get(\"https://api.twitter.com/2/users/\" . rawurlencode($user->data->id) . "
              "\"/tweets?max_results=5&tweet.fields=created_at\");\r\n"
              "   $tweets = array();\r\n   if (isset($timeline->data) && is_array($timeline->data))\r\n   {\r\n"
              "      foreach (array_slice($timeline->data, 0, 3) as $tweet)\r\n"
              "         $tweets[] = array('text' => $tweet->text, 'created_at' => gmdate('D M d H:i:s +0000 Y', "
              "strtotime($tweet->created_at)));\r\n   }\r\n   echo json_encode($tweets);\r\n?>\r\n");
}

TEST(WebNewsViewerPublishing, FilesBesideThePageBySource)
{
    REQUIRE_DISPLAY();
    // The feed proxy only where the page fetches through it.
    const struct
    {
        int source;
        int fetch;
        std::vector<std::string> files;
    } cases[] = {
        {0, NewsFetchProxy, {"zv.newsviewer.gif"}},
        {1, NewsFetchDirect, {"zv.newsviewer.gif"}},
        {1, NewsFetchProxy, {"newsfeedticker1_feed.php", "zv.newsviewer.gif"}},
        {1, NewsFetchCurl, {"newsfeedticker1_feed.php", "zv.newsviewer.gif"}},
        {2, NewsFetchProxy, {"newsfeedticker1_twitter.php", "oauth.php", "twitteroauth.php", "zv.newsviewer.gif"}},
        {3, NewsFetchProxy, {"zv.newsviewer.gif"}},
        {4, NewsFetchDirect, {"zv.newsviewer.gif"}},
        {4, NewsFetchProxy, {"newsfeedticker1_feed.php", "zv.newsviewer.gif"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.source << " " << c.fetch);
        // Viewer and folder are new for each case, so a file left by the case before cannot be
        // counted.
        ViewerOnPage site;
        site.viewer->m_dataSource = c.source;
        site.viewer->m_fetchMode = c.fetch;
        ScratchFolder out{"orvelle-news-files"};
        wxString folder = out.W();
        // Unchanged since the last publish: nothing is written.
        site.viewer->AssetsModified = false;
        // Having nothing to write counts as success, not as failure.
        ASSERT_TRUE(site.viewer->CopyObjectSpecificFiles(folder, true));
        EXPECT_TRUE(out.Names().empty());
        // The same call now has to write everything, which shows that the flag alone held it back.
        site.viewer->AssetsModified = true;
        ASSERT_TRUE(site.viewer->CopyObjectSpecificFiles(folder, true));
        std::vector<std::string> names = out.Names();
        // The order of a folder listing is not fixed.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.files);
        for (const std::string& name : c.files)
        {
            // The proxies are generated and have no stored original to compare with.
            if (name.find("newsfeedticker1") == 0)
                continue;
            const CSupportFileCatalog::StoredFile* stored = CSupportFileCatalog::Find(name);
            ASSERT_NE(stored, nullptr) << name;
            // The string is built with its length, because a picture contains zero bytes that
            // would end it early.
            EXPECT_EQ(ReadBytes(out.W(name)), std::string(reinterpret_cast<const char*>(stored->data), stored->size));
        }
    }
    // A folder that cannot be written fails the publish.
    ViewerOnPage site;
    // A source and fetch mode that need a proxy file, so there is something to write into the
    // missing folder.
    site.viewer->m_dataSource = 1;
    site.viewer->m_fetchMode = NewsFetchProxy;
    wxString missing = "/nonexistent/orvelle/folder";
    EXPECT_FALSE(site.viewer->CopyObjectSpecificFiles(missing, false));
}

TEST(WebNewsViewerPublishing, WaitingPictureIsAnAnimatedGif)
{
    REQUIRE_DISPLAY();
    const CSupportFileCatalog::StoredFile* gif = CSupportFileCatalog::Find("zv.newsviewer.gif");
    ASSERT_NE(gif, nullptr);
    const std::string bytes(reinterpret_cast<const char*>(gif->data), gif->size);
    EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
    // GIF stores width and height as two bytes each, low byte first, from offsets 6 and 8. The
    // picture is 32 by 32, so the low bytes carry the value.
    EXPECT_EQ(static_cast<unsigned char>(bytes[6]), 32);
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 32);
    // The extension with this name holds the loop count, without which browsers play the frames
    // once.
    EXPECT_NE(bytes.find("NETSCAPE2.0"), std::string::npos);
    // Twelve frames of 100 ms.
    size_t frames = 0;
    // These three bytes open the control block that precedes a frame: marker, label and a size of
    // 4. None of them is zero, so a plain string search works.
    for (size_t at = bytes.find("\x21\xF9\x04"); at != std::string::npos; at = bytes.find("\x21\xF9\x04", at + 1))
    {
        ++frames;
        // After the marker bytes comes one byte of flags, then the delay, low byte first, in
        // hundredths of a second: 10 + 0 * 256 = 10.
        EXPECT_EQ(static_cast<unsigned char>(bytes[at + 4]) | (static_cast<unsigned char>(bytes[at + 5]) << 8), 10);
    }
    EXPECT_EQ(frames, 12u);
    // Counted by the toolkit's own GIF decoder (the program's handler reads
    // a picture's first frame only).
    wxMemoryInputStream in(gif->data, gif->size);
    // A second count that does not rest on the byte search, which could also match inside picture
    // data.
    wxGIFHandler decoder;
    EXPECT_EQ(decoder.GetImageCount(in), 12);
}
