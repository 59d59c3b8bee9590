/*
 * Checks the HTML text that CHtmlGenerator writes for a page, character by character, one switch
 * or group of switches at a time. GoldenCases() is the shared table: a case changes the generator
 * after SetBase() has filled it, and makes the matching change to a Parts value that holds the
 * expected page. Generate() turns a case into a page; one test compares it with Parts::Text(),
 * another hands the same pages to tidy. The expiry date, which depends on today, and the escaping
 * of names in addresses have tests of their own that look for fragments instead of a whole page.
 */
#include "html/HtmlGenerator.h"

#include "foundation/EventEx.h"
#include "html/PageTestObjects.h"
#include "html/PageTidy.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/datetime.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Neither SetBase() nor the plain case sets m_documentType, so the generator's own default has to
// yield this line. The cases below expect 0 to drop it and 3 to give the HTML 5 one.
const std::string Html401 = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                            "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n";
const std::string Xhtml10 = "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n";
// Kept apart from the opening of the body rule so that a case can append background lines in front
// of the text colour, or put overflow lines behind it by replacing this end. It also closes the
// style element that Parts::Text() opens.
const std::string BodyRuleEnd = "   color: #000000;\r\n}\r\n</style>\r\n";
// The colours are those SetBase() sets, written as hex pairs: wxColour(128, 0, 128) becomes
// #800080. These rules form a second style element after the body rule, and the case with external
// sheets expects none of them in the page.
const std::string LinkSheet =
    "<style type=\"text/css\">\r\na\r\n{\r\n   color: #0000FF;\r\n   text-decoration: underline;\r\n}\r\n"
    "a:visited\r\n{\r\n   color: #800080;\r\n}\r\na:active\r\n{\r\n   color: #FF0000;\r\n}\r\n"
    "a:hover\r\n{\r\n   color: #0000FF;\r\n   text-decoration: underline;\r\n}\r\n"
    "p, span, div, ol, ul, li, input, textarea, form\r\n{\r\n   margin: 0;\r\n   padding: 0;\r\n}\r\n</style>\r\n";
// The one text object that Generate() places: the name Text1 gains the prefix zv_, and wxRect(10,
// 20, 200, 30) becomes left, top, width and height. The z-index of 0 relies on the reset before
// each page.
const std::string Layout = "<div id=\"zv_Text1\" style=\"margin:0;padding:0;position:absolute;left:10px;top:20px;"
                           "width:200px;height:30px;text-align:left;z-index:0;\">\r\n<p>Hi</p></div>\r\n";

// The shared functions a page needs, written inline (the functions' own
// text is checked where they are written).
std::string InlineFunctions(const std::string& functions)
{
    // No line break is added behind the functions, so the text passed in has to end with its own;
    // otherwise the closing comment mark would land on the last line of the script and the
    // comparison would fail.
    return "<script type=\"text/javascript\">\r\n<!--\r\n" + functions + "//-->\r\n</script>\r\n";
}
// An empty argument leaves its attribute out, and an opacity of 50 becomes 0.5. For the id
// zv_Text1 the script animates #Text1, found by cutting off the first three characters, as well as
// #zv_Text1 itself.
const std::string AnimateFunction =
    "function Animate(id, left, top, width, height, opacity, duration)\r\n"
    "{\r\n"
    "   var selector = '#' + id;\r\n"
    "   var attributes = new Object();\r\n"
    "   if (left != \"\")\r\n"
    "   {\r\n"
    "      attributes.left = left;\r\n"
    "   }\r\n"
    "   if (top != \"\")\r\n"
    "   {\r\n"
    "      attributes.top = top;\r\n"
    "   }\r\n"
    "   if (width != \"\")\r\n"
    "   {\r\n"
    "      attributes.width = width;\r\n"
    "   }\r\n"
    "   if (height != \"\")\r\n"
    "   {\r\n"
    "      attributes.height = height;\r\n"
    "   }\r\n"
    "   if (opacity != \"\")\r\n"
    "   {\r\n"
    "      attributes.opacity = opacity/100;\r\n"
    "   }\r\n"
    "   if (id.indexOf('zv_') == 0)\r\n"
    "   {\r\n"
    "      var sel = '#' + id.substring(3);\r\n"
    "      $(sel).stop().animate(attributes, duration);\r\n"
    "   }\r\n"
    "   $(selector).stop().animate(attributes, duration);\r\n"
    "}\r\n";
// The direction is cut off the end of the effect's name: blindvertical is matched at index 5,
// which leaves blind as the effect and vertical as the direction option. An element hidden through
// visibility is first switched to display none, since jQuery's show and fadeIn work on display and
// would leave it invisible.
const std::string ShowObjectWithEffectFunction =
    "function ShowObjectWithEffect(id, flag, effect, length)\r\n"
    "{\r\n"
    "   var selector = '#' + id;\r\n"
    "   var options = {};\r\n"
    "   var index;\r\n"
    "   var directions = new Array();\r\n"
    "   directions[0] = \"horizontal\";\r\n"
    "   directions[1] = \"vertical\";\r\n"
    "   directions[2] = \"left\";\r\n"
    "   directions[3] = \"right\";\r\n"
    "   directions[4] = \"up\";\r\n"
    "   directions[5] = \"down\";\r\n"
    "   for (i=0; i<6; i++)\r\n"
    "   {\r\n"
    "      index = effect.indexOf(directions[i]);\r\n"
    "      if (index != -1)\r\n"
    "      {\r\n"
    "         options = { direction : directions[i] };\r\n"
    "         effect = effect.substring(0, index);\r\n"
    "      }\r\n"
    "   }\r\n"
    "   if ($(selector).css('visibility') == 'hidden')\r\n"
    "   {\r\n"
    "      $(selector).css('display', 'none');\r\n"
    "      $(selector).css('visibility', '');\r\n"
    "   }\r\n"
    "   if (effect == 'fade')\r\n"
    "   {\r\n"
    "      if (flag == 1)\r\n"
    "         $(selector).fadeIn(length);\r\n"
    "      else\r\n"
    "         $(selector).fadeOut(length);\r\n"
    "   }\r\n"
    "   else\r\n"
    "   {\r\n"
    "      if (flag == 1)\r\n"
    "         $(selector).show(effect, options, length);\r\n"
    "      else\r\n"
    "         $(selector).hide(effect, options, length);\r\n"
    "   }\r\n"
    "}\r\n";

// The expected page, part by part; each case changes the parts it is about.
struct Parts
{
    // Comes before the document type with no break added, so a text that wants a line of its own
    // has to bring the break along.
    std::string start;
    std::string doctype = Html401;
    std::string open = "<html>\r\n<head>\r\n";
    // Holds the title together with the meta and link lines around it. A case appends when its
    // lines follow the title, and replaces the whole text when something stands before the title
    // or the title itself changes.
    std::string metas = "<title>Golden</title>\r\n";
    // Goes into the same style element as the body rule and in front of it; empty unless the page
    // has a container.
    std::string containerRules;
    std::string bodyRule = "body\r\n{\r\n   background-color: #FFFFFF;\r\n";
    std::string bodyEnd = BodyRuleEnd;
    std::string sheets = LinkSheet;
    std::string headEnd = "</head>\r\n";
    std::string bodyOpen = "<body>\r\n";
    std::string layout = Layout;
    // Has no line break after the closing html tag, which is why the end-of-page text in the
    // custom code case starts with one.
    std::string close = "</body>\r\n</html>";
    std::string end;

    std::string Text() const
    {
        // The opening style tag is fixed here while its closing tag sits in bodyEnd, so a case
        // that replaces bodyEnd has to keep that tag.
        return start + doctype + open + metas + "<style type=\"text/css\">\r\n" + containerRules + bodyRule + bodyEnd
            + sheets + headEnd + bodyOpen + layout + close + end;
    }
};

struct GoldenCase
{
    const char* what;
    // Runs after SetBase(), so what it assigns wins over the common values.
    std::function<void(CHtmlGenerator&)> set;
    // Gets a fresh Parts with the defaults; a case whose function does nothing here says that the
    // page must equal the plain one.
    std::function<void(Parts&)> expect;
};

// Fixes the values that the defaults in Parts are written for, so changing one here means changing
// the expected text too. Title and page name are equal but separate: the title fills the title
// element, the page name goes into file names such as Golden.css and Golden_bkgrnd.png.
void SetBase(CHtmlGenerator& g)
{
    g.m_title = "Golden";
    g.m_pageName = "Golden";
    g.m_pageWidth = 300;
    g.m_pageHeight = 201;
    g.m_pageBackgroundColor = *wxWHITE;
    g.m_textColor = *wxBLACK;
    g.m_linkColor = wxColour(0, 0, 255);
    g.m_visitedLinkColor = wxColour(128, 0, 128);
    g.m_activeLinkColor = wxColour(255, 0, 0);
    g.m_hoverLinkColor = wxColour(0, 0, 255);
}

const std::vector<GoldenCase>& GoldenCases()
{
    // Built on the first call and kept for the rest of the run, so both tests that walk the table
    // see the same cases in the same order. The lambdas capture nothing and change only the
    // generator or Parts passed to them.
    static const std::vector<GoldenCase> cases = {
        {"plain HTML 4.01 page", [](CHtmlGenerator&) {}, [](Parts&) {}},
        {"no document type", [](CHtmlGenerator& g) { g.m_documentType = 0; }, [](Parts& p) { p.doctype.clear(); }},
        {"HTML 5 with language and character set",
         [](CHtmlGenerator& g) {
             // In HTML 5 the language moves into the html tag and the character set takes the
             // short meta form, ahead of the title. The body rule also gains a font size and line
             // height that the 4.01 page does not have.
             g.m_documentType = 3;
             g.m_pageLanguage = "en";
             g.m_characterSet = "UTF-8";
         },
         [](Parts& p) {
             p.doctype = "<!doctype html>\r\n";
             p.open = "<html lang=\"en\">\r\n<head>\r\n";
             p.metas = "<meta charset=\"UTF-8\">\r\n<title>Golden</title>\r\n";
             p.bodyRule = "body\r\n{\r\n   font-size: 8px;\r\n   line-height: 1.1875;\r\n"
                          "   background-color: #FFFFFF;\r\n";
         }},
        {"HTML 4.01 with language and character set",
         [](CHtmlGenerator& g) {
             // Here the html tag stays bare: language and character set both become http-equiv
             // lines, and they stand before the title, so the expected metas are replaced rather
             // than extended.
             g.m_pageLanguage = "de";
             g.m_characterSet = "ISO-8859-1";
         },
         [](Parts& p) {
             p.metas = "<meta http-equiv=\"Content-Language\" content=\"de\">\r\n"
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">\r\n"
                       "<title>Golden</title>\r\n";
         }},
        {"meta tags, in their order",
         [](CHtmlGenerator& g) {
             // The user's own meta lines come before the title. The blank, line break and tab at
             // their end are trimmed and a single line break is written instead.
             g.m_userDefinedMeta = "<meta name=\"own\" content=\"1\"> \r\n\t";
             g.m_description = "About it";
             g.m_keywords = "a, b";
             g.m_author = "Me";
             g.m_categories = "Cat";
             // The expected text pairs 3 with NOINDEX, FOLLOW and the revisit value 2 with 7 Days,
             // so both are choices from a list, not numbers to print. The next case checks one
             // more value of each.
             g.m_robots = 3;
             g.m_revisitAfter = 2;
             g.m_noImageToolbar = true;
             g.m_generator = "Orvelle";
         },
         [](Parts& p) {
             p.metas = "<meta name=\"own\" content=\"1\">\r\n<title>Golden</title>\r\n"
                       "<meta name=\"description\" content=\"About it\">\r\n"
                       "<meta name=\"keywords\" content=\"a, b\">\r\n<meta name=\"author\" content=\"Me\">\r\n"
                       "<meta name=\"categories\" content=\"Cat\">\r\n"
                       "<meta name=\"robots\" content=\"NOINDEX, FOLLOW\">\r\n"
                       "<meta name=\"revisit-after\" content=\"7 Days\">\r\n"
                       "<meta http-equiv=\"imagetoolbar\" content=\"no\">\r\n"
                       "<meta name=\"generator\" content=\"Orvelle\">\r\n";
         }},
        {"robots and revisit: the other values",
         [](CHtmlGenerator& g) {
             g.m_robots = 9;
             g.m_revisitAfter = 7;
         },
         [](Parts& p) {
             p.metas += "<meta name=\"robots\" content=\"INDEX, FOLLOW\">\r\n"
                        "<meta name=\"revisit-after\" content=\"365 Days\">\r\n";
         }},
        {"title and meta texts cannot break out of their element or attribute",
         [](CHtmlGenerator& g) {
             // Angle brackets and ampersands in the title become entities, so the closing title
             // tag inside it stays text. In the attributes below the quote is escaped as well, as
             // it would end the value.
             g.m_title = "A & B </title><script>alert(1)</script>";
             g.m_description = "\"><script>alert(2)</script>";
             // The two UTF-8 bytes C3 A9 are one character, U+00E9, and the page carries it as the
             // numeric reference 233. FromUTF8 is needed because a plain narrow string would be
             // read in the current locale's encoding.
             g.m_author = wxString::FromUTF8("caf\xc3\xa9");
             g.m_redirectUrl = "x.html\"><script>";
             // A delay of zero does not switch the redirect off: the line is still expected, with
             // 0 as its time.
             g.m_redirectDelay = 0;
         },
         [](Parts& p) {
             p.metas = "<title>A &amp; B &lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt;</title>\r\n"
                       "<meta name=\"description\" content=\"&quot;&gt;&lt;script&gt;alert(2)&lt;/script&gt;\">\r\n"
                       "<meta name=\"author\" content=\"caf&#233;\">\r\n"
                       "<meta http-equiv=\"refresh\" content=\"0; URL=x.html&quot;&gt;&lt;script&gt;\">\r\n";
         }},
        {"redirect",
         [](CHtmlGenerator& g) {
             g.m_redirectUrl = "./next.html";
             g.m_redirectDelay = 5;
         },
         [](Parts& p) { p.metas += "<meta http-equiv=\"refresh\" content=\"5; URL=./next.html\">\r\n"; }},
        {"favicon given as a web address",
         [](CHtmlGenerator& g) { g.m_favoritesIcon = "https://example.com/f.ico"; },
         [](Parts& p) { p.metas += "<link rel=\"shortcut icon\" href=\"https://example.com/f.ico\">\r\n"; }},
        {"centred in the browser",
         [](CHtmlGenerator& g) { g.m_centerInBrowser = true; },
         [](Parts& p) {
             // Centring only sideways gives the container a width but no height, and leaves the
             // work to the automatic left and right margins. The body rule centres text for the
             // same purpose, so the container sets its own text back to left.
             p.containerRules = "div#container\r\n{\r\n   width: 300px;\r\n   position: relative;\r\n"
                                "   margin-top: 0px;\r\n   margin-left: auto;\r\n   margin-right: auto;\r\n"
                                "   text-align: left;\r\n}\r\n";
             p.bodyRule = "body\r\n{\r\n   text-align: center;\r\n   margin: 0;\r\n   background-color: #FFFFFF;\r\n";
             p.layout = "<div id=\"container\">\r\n" + Layout + "</div>\r\n";
         }},
        {"centred both ways",
         [](CHtmlGenerator& g) {
             g.m_centerVertically = true;
             g.m_centerInBrowser = true;
         },
         [](Parts& p) {
             // The spacer takes half of the window's height and its negative bottom margin pulls
             // the container up by half the page: 201 / 2 in whole numbers is 100. The 100% height
             // on html and body is what gives the spacer's 50% something to refer to.
             p.containerRules = "html, body\r\n{\r\n   height: 100%;\r\n}\r\ndiv#space\r\n{\r\n   width: 1px;\r\n"
                                "   height: 50%;\r\n   margin-bottom: -100px;\r\n   float:left\r\n}\r\n"
                                "div#container\r\n{\r\n   width: 300px;\r\n   height: 201px;\r\n   margin: 0 auto;\r\n"
                                "   position: relative;\r\n   clear: left;\r\n}\r\n";
             p.bodyRule = "body\r\n{\r\n   margin: 0;\r\n   padding: 0;\r\n   background-color: #FFFFFF;\r\n";
             // The spacer has to stand before the container, since it is what pushes the container
             // down to the middle.
             p.layout = "<div id=\"space\"><br></div>\r\n<div id=\"container\">\r\n" + Layout + "</div>\r\n";
         }},
        {"page container",
         [](CHtmlGenerator& g) { g.m_fixedContainer = true; },
         [](Parts& p) {
             // A container without centring: it has the page's full size and zero margins at the
             // top and left, and the body rule stays as in the plain page.
             p.containerRules = "div#container\r\n{\r\n   width: 300px;\r\n   height: 201px;\r\n   margin-top: 0px;\r\n"
                                "   margin-left: 0px;\r\n   text-align: left;\r\n}\r\n";
             p.layout = "<div id=\"container\">\r\n" + Layout + "</div>\r\n";
         }},
        {"background picture, positioned, not repeated",
         [](CHtmlGenerator& g) {
             g.m_backgroundMode = 1;
             // A local picture is referred to by its file name alone, with the folders dropped and
             // the blank written as %20, as a raw blank is not allowed in a URL.
             g.m_pageBackgroundImage = "/home/u/pics/sky blue.jpg";
             g.m_backgroundRepeat = 3;
             g.m_backgroundHorzAlign = 1;
             g.m_backgroundVertAlign = 2;
         },
         [](Parts& p) {
             p.bodyRule += "   background-image: url(sky%20blue.jpg);\r\n   background-attachment: fixed;\r\n"
                           "   background-repeat: no-repeat;\r\n   background-position: center bottom;\r\n";
         }},
        {"background picture from the web, fixed, repeated across",
         [](CHtmlGenerator& g) {
             g.m_backgroundMode = 1;
             // A web address is kept whole, unlike the local path above. No alignment is set in
             // this case, and no background-position line is expected.
             g.m_pageBackgroundImage = "http://example.com/bg.png";
             g.m_backgroundAttachment = 1;
             g.m_backgroundRepeat = 1;
         },
         [](Parts& p) {
             p.bodyRule += "   background-image: url(http://example.com/bg.png);\r\n"
                           "   background-attachment: fixed;\r\n   background-repeat: repeat-x;\r\n";
         }},
        {"gradient background",
         [](CHtmlGenerator& g) {
             g.m_backgroundMode = 2;
             // The gradient is drawn on from the page as a picture whose name is made from the
             // page name: Golden becomes Golden_bkgrnd.png.
             g.m_gradientColor = wxColour(0, 0, 128);
         },
         [](Parts& p) { p.bodyRule += "   background-image: url(Golden_bkgrnd.png);\r\n"; }},
        {"gradient of one colour: no picture",
         [](CHtmlGenerator& g) {
             g.m_backgroundMode = 2;
             // Equal to the background colour from SetBase(), so both ends of the gradient are
             // white and the plain background colour is enough.
             g.m_gradientColor = *wxWHITE;
         },
         [](Parts&) {}},
        {"transparent background, overflow",
         [](CHtmlGenerator& g) {
             g.m_backgroundMode = 3;
             g.m_overflowX = 2;
             g.m_overflowY = 4;
         },
         [](Parts& p) {
             // Transparent takes the place of the colour value, so the rule's opening is replaced.
             // The overflow lines follow the text colour, which is why the end of the rule changes
             // too.
             p.bodyRule = "body\r\n{\r\n   background-color: transparent;\r\n";
             p.bodyEnd = "   color: #000000;\r\n   overflow-x: hidden;\r\n   overflow-y: auto;\r\n}\r\n</style>\r\n";
         }},
        {"custom code at each placement",
         [](CHtmlGenerator& g) {
             g.m_htmlStartOfPage = "<?php $seen = 1; ?>";
             g.m_htmlHead = "<link rel=\"author\" href=\"about.html\">";
             g.m_htmlInsideBodyTag = "class=\"main\"";
             g.m_htmlAfterBodyTag = "<div id=\"after\">after</div>";
             // Already ends with a line break and gets no second one, while the head and
             // after-body texts come without one and have it added.
             g.m_htmlBeforeBodyEnd = "<div id=\"before\">before</div>\r\n";
             g.m_htmlEndOfPage = "\r\n<!-- end -->";
         },
         [](Parts& p) {
             p.start = "<?php $seen = 1; ?>";
             p.headEnd = "<link rel=\"author\" href=\"about.html\">\r\n</head>\r\n";
             p.bodyOpen = "<body class=\"main\">\r\n<div id=\"after\">after</div>\r\n";
             p.layout = Layout + "<div id=\"before\">before</div>\r\n";
             p.end = "\r\n<!-- end -->";
         }},
        {"external page and global style sheets, theme, scripts and objects' contributions",
         [](CHtmlGenerator& g) {
             g.m_externalStyleSheet = true;
             g.m_externalGlobalStyleSheet = true;
             // Names the global style sheet: only the last extension is dropped and the blank
             // becomes an underscore, which gives My_Site.v2.css.
             g.m_documentTitle = "My Site.v2.zlv";
             g.m_jQueryTheme = "smoothness";
             g.m_includeMenuScript = true;
             g.m_includeSwfObject = true;
             g.m_includeJQuery = true;
             g.m_includePngFix = true;
             g.m_resources.Add("zv.validation.css");
             g.m_resources.Add("zv.validation.js");
             // Contains both endings, and is expected twice: once among the style sheets and once
             // among the scripts.
             g.m_resources.Add("odd.css.js");
         },
         [](Parts& p) {
             // The order is part of the check. The page's own sheet follows the global, theme and
             // resource sheets, so in a browser its rules win at equal specificity, and the
             // objects' rules come later still. jQuery has to load before the ready block that
             // calls it.
             p.sheets = "<script type=\"text/javascript\" src=\"./jscookmenu.js\"></script>\r\n"
                        "<meta name=\"before\" content=\"styles\">\r\n"
                        "<link rel=\"stylesheet\" href=\"./My_Site.v2.css\" type=\"text/css\">\r\n"
                        "<link rel=\"stylesheet\" href=\"./smoothness/jquery.ui.all.css\" type=\"text/css\">\r\n"
                        "<link rel=\"stylesheet\" href=\"./zv.validation.css\" type=\"text/css\">\r\n"
                        "<link rel=\"stylesheet\" href=\"./odd.css.js\" type=\"text/css\">\r\n"
                        "<link rel=\"stylesheet\" href=\"./Golden.css\" type=\"text/css\">\r\n"
                        "<style type=\"text/css\">\r\n#zv_Text1 { color: red; }\r\n</style>\r\n"
                        "<script type=\"text/javascript\" src=\"./swfobject.js\"></script>\r\n"
                        "<script type=\"text/javascript\" src=\"./zv.validation.js\"></script>\r\n"
                        "<script type=\"text/javascript\" src=\"./odd.css.js\"></script>\r\n"
                        "<script type=\"text/javascript\" src=\"./jquery-1.7.2.min.js\"></script>\r\n"
                        "<script type=\"text/javascript\" src=\"./header.js\"></script>\r\n"
                      + InlineFunctions(AnimateFunction)
                      + "<script type=\"text/javascript\">\r\n$(document).ready(function()\r\n{\r\n"
                        "   $('#zv_Text1').show();\r\n});\r\n</script>\r\n"
                        "<!--[if lt IE 7]>\r\n<style type=\"text/css\">\r\n   img { behavior: url(\"pngfix.htc\"); }\r\n"
                        "</style>\r\n<![endif]-->\r\n";
             p.start = "<!-- start -->\r\n";
             // The twin's empty self-positioned fragment ends the layout.
             p.layout = Layout + "\r\n";
         }},
        {"effects: jQuery and twelve effect files, after the objects' own",
         [](CHtmlGenerator& g) {
             g.m_includeEffects = true;
             g.m_resources.Add("jquery.effects.fade.min.js");
         },
         [](Parts& p) {
             p.sheets += "<script type=\"text/javascript\" src=\"./jquery.effects.fade.min.js\"></script>\r\n";
             // One library file and twelve effect files make 13 lines. The case switches on only
             // the effects, so jQuery itself must come along with them.
             for (const char* name : {"jquery-1.7.2.min.js", "jquery.effects.core.min.js", "jquery.effects.blind.min.js",
                                      "jquery.effects.bounce.min.js", "jquery.effects.clip.min.js",
                                      "jquery.effects.drop.min.js", "jquery.effects.explode.min.js",
                                      "jquery.effects.fold.min.js", "jquery.effects.highlight.min.js",
                                      "jquery.effects.pulsate.min.js", "jquery.effects.scale.min.js",
                                      "jquery.effects.shake.min.js", "jquery.effects.slide.min.js"})
                 p.sheets += std::string("<script type=\"text/javascript\" src=\"./") + name + "\"></script>\r\n";
             p.sheets += InlineFunctions(ShowObjectWithEffectFunction);
         }},
        {"background sound and page events",
         [](CHtmlGenerator& g) {
             // Only the file name reaches the page, as with a local background picture, and the
             // sound line comes directly after the body tag.
             g.m_backgroundSound = "/music/tune.mid";
             g.m_backgroundSoundLoop = 3;
             CEventEx event;
             event.Event = "onload";
             event.Action = CEventEx::ActionJavascript;
             // The script has no semicolon of its own; the generator adds one and then return
             // false, giving start();return false; in the attribute.
             event.Script = "start()";
             g.m_pageEvents.Add(event);
         },
         [](Parts& p) {
             p.bodyOpen = "<body onload=\"start();return false;\">\r\n<bgsound src=\"tune.mid\" loop=\"3\">\r\n";
         }},
    };
    return cases;
}

// The page of a case: one wrapped text object, and for the external case
// objects that contribute to the head.
wxString Generate(const GoldenCase& c, const wxString& folder = wxString())
{
    PageTestObjects page;
    CPageTestObject* text = page.Add("<p>Hi</p>", wxRect(10, 20, 200, 30), "Text1");
    // The counter is static and so outlives a single generator. Without the reset, the z-index of
    // 0 in Layout would depend on which pages were generated earlier in the run.
    CHtmlGenerator::ResetZIndex();
    CHtmlGenerator g;
    // Has to come before the case's own settings, or it would overwrite a changed title or page
    // name.
    SetBase(g);
    c.set(g);
    // This switch doubles as the mark of the external case. Another case that sets it would also
    // get these contributions and the twin, and would have to expect them.
    if (g.m_externalGlobalStyleSheet)
    {
        // Each text differs, so the expected page shows where each kind lands: before the document
        // type, ahead of the first style sheet link, in a style element after the sheets, behind
        // the script files, and inside the ready function.
        text->StartOfPage = "<!-- start -->\r\n";
        text->BeforeStyles = "<meta name=\"before\" content=\"styles\">\r\n";
        text->Css = "#zv_Text1 { color: red; }\r\n";
        text->Header = "<script type=\"text/javascript\" src=\"./header.js\"></script>\r\n";
        text->Ready = "   $('#zv_Text1').show();\r\n";
        // The same header again is written once.
        CPageTestObject* twin = page.Add("", wxRect(0, 0, 0, 0), "Twin");
        twin->Header = "<script type=\"text/javascript\" src=\"./header.js\"></script>\r\n";
        twin->Div = false;
    }
    wxString out = folder;
    return g.GetHTML(nullptr, page.list, out);
}
} // namespace

TEST(PageWriter, GoldenPagesForEverySwitch)
{
    for (const GoldenCase& c : GoldenCases())
    {
        // Made anew for each case, so that one case's changes cannot leak into the next one's
        // expected page.
        Parts parts;
        c.expect(parts);
        // A failed expectation does not end the loop, so one run reports every case that differs,
        // each under its own name.
        EXPECT_EQ(std::string(Generate(c).utf8_str()), parts.Text()) << c.what;
    }
}

TEST(PageWriter, EveryGoldenPagePassesTheChecker)
{
    // Without tidy the test counts as skipped, not passed; the comparison above still runs, but it
    // would not notice a markup error that the expected text shares.
    if (!PageTidy::Available())
        GTEST_SKIP() << "tidy is not installed (scripts/setup installs it)";
    ScratchFolder folder;
    int index = 0;
    for (const GoldenCase& c : GoldenCases())
    {
        // The number keeps the files apart: page0.html, page1.html and so on, in the order of the
        // table.
        const std::string path = (folder / ("page" + std::to_string(index++) + ".html")).string();
        PageTidy::WriteText(path, std::string(Generate(c).utf8_str()));
        EXPECT_EQ(PageTidy::Errors(path), "") << c.what;
    }
}

TEST(PageWriter, ExpiryDateLiesWholeYearsAhead)
{
    struct Case
    {
        const char* text;
        int years;   // 0: no expiry line
    };
    // Leading blanks, a plus sign and text after the digits are tolerated, so 10abc counts as 10.
    // Zero, negative numbers and text without a leading number give no line, and 2499 is the last
    // value accepted before 2500 is refused.
    const std::vector<Case> cases = {
        {"", 0}, {"0", 0}, {"2500", 0}, {"abc", 0}, {"-3", 0}, {"10abc", 10}, {" +2", 2}, {"2499", 2499}, {"1", 1},
    };
    for (const Case& c : cases)
    {
        CHtmlGenerator g;
        g.m_expiresAfter = c.text;
        CZelvanObjectList none;
        wxString noFolder;
        const wxString html = g.GetHTML(nullptr, none, noFolder);
        const int at = html.Find("<meta name=\"expires\" content=\"");
        if (c.years == 0)
        {
            EXPECT_EQ(at, wxNOT_FOUND) << c.text;
            continue;
        }
        ASSERT_NE(at, wxNOT_FOUND) << c.text;
        // 30 is the length of the text searched for above, so the date starts right behind it and
        // runs to the closing quote. Changing that text means changing this number.
        const wxString date = html.Mid(at + 30).BeforeFirst('"');
        const int year = wxDateTime::Now().GetYear() + c.years;
        EXPECT_TRUE(date.EndsWith(" GMT")) << date;
        // The page gives the time in GMT while the year here is local, so around New Year the two
        // can differ by one. In December and January a neighbouring year is therefore accepted
        // too.
        const bool nearNewYear = wxDateTime::Now().GetMonth() == wxDateTime::Dec || wxDateTime::Now().GetMonth() == wxDateTime::Jan;
        if (!nearNewYear)
            EXPECT_NE(date.Find(wxString::Format(" %d ", year)), wxNOT_FOUND) << date;
        else
            EXPECT_TRUE(date.Find(wxString::Format(" %d ", year)) != wxNOT_FOUND
                        || date.Find(wxString::Format(" %d ", year + 1)) != wxNOT_FOUND
                        || date.Find(wxString::Format(" %d ", year - 1)) != wxNOT_FOUND)
                << date;
    }
}

TEST(PageWriter, NamesInStyleSheetAndScriptAddressesCannotLeaveTheAttribute)
{
    // The expected side stays empty because this page is never compared as a whole; only the
    // addresses are looked up in it.
    GoldenCase c{"names with quotes and angle brackets",
                 [](CHtmlGenerator& g) {
                     // Needed for the page name to appear in a style sheet address at all.
                     g.m_externalStyleSheet = true;
                     g.m_pageName = "a\"b<c>&d";
                     g.m_jQueryTheme = "t\"x";
                     g.m_resources.Add("r\"s.css");
                     g.m_resources.Add("q\"<.js");
                 },
                 [](Parts&) {}};
    const std::string page(Generate(c).utf8_str());
    EXPECT_NE(page.find("href=\"./a&quot;b&lt;c&gt;&amp;d.css\""), std::string::npos);
    EXPECT_NE(page.find("href=\"./t&quot;x/jquery.ui.all.css\""), std::string::npos);
    EXPECT_NE(page.find("href=\"./r&quot;s.css\""), std::string::npos);
    EXPECT_NE(page.find("src=\"./q&quot;&lt;.js\""), std::string::npos);
    // The raw form must not occur anywhere in the page, which also catches a second place that
    // writes the name unescaped.
    EXPECT_EQ(page.find("a\"b"), std::string::npos);
}
