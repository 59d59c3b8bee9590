/*
 * Checks the JavaScript helper functions that a generated page needs, as CSharedPageFunctions
 * builds them from the m_include flags of a CHtmlGenerator. A test sets flags on a generator and
 * asks for the bare functions with GetFunctions, or for the page's script block with GetPageText,
 * which also fills a second string with the content of the shared file. Without
 * m_externalJavaScript the flagged functions stand in the page and that string comes back empty;
 * with it the page only refers to the file. Texts are compared as UTF-8 bytes, line ends included,
 * and one test has node parse the shared file.
 */
#include "html/SharedPageFunctions.h"

#include "html/HtmlGenerator.h"
#include "support/ChildProcess.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
std::string PageFunctionsUtf8(const wxString& text)
{
    // The buffer from utf8_str() is only good while it lives, so its bytes are copied into a
    // string that the caller owns.
    return std::string(text.utf8_str());
}

// The function names in the order they appear in the text.
std::vector<std::string> PageFunctionNames(const wxString& text)
{
    std::vector<std::string> names;
    const std::string bytes = PageFunctionsUtf8(text);
    size_t at = 0;
    // The blank belongs to the search text, so its length is the 9 used below. For "function
    // ShowObject(id, flag)" at 0 the bracket is at 19, and substr(9, 10) gives "ShowObject".
    while ((at = bytes.find("function ", at)) != std::string::npos)
    {
        const size_t open = bytes.find('(', at);
        names.push_back(bytes.substr(at + 9, open - at - 9));
        // The search goes on from the bracket, past the name just taken. If no bracket followed,
        // open would be npos, the rest of the text would count as the name and the next find would
        // end the loop.
        at = open;
    }
    return names;
}

using PageFunctionFlag = bool CHtmlGenerator::*;

// Ties one generator flag to the functions it must write. The flag is a pointer to member, so a
// loop can set it on a new generator without a branch for each flag.
struct PageFunctionCase
{
    PageFunctionFlag flag;
    std::vector<std::string> names;
};

// The names in a row are in the order the functions are written. m_includeWebStorage is the one
// flag with two functions, so 13 flags give 14 functions.
const std::vector<PageFunctionCase> kPageFunctionFlags = {
    {&CHtmlGenerator::m_includePlaySound, {"PlaySound"}},
    {&CHtmlGenerator::m_includeGoMenuScript, {"OnGoMenuFormLink"}},
    {&CHtmlGenerator::m_includePopupScript, {"popupwnd"}},
    {&CHtmlGenerator::m_includeShowObject, {"ShowObject"}},
    {&CHtmlGenerator::m_includeMoveObject, {"MoveObject"}},
    {&CHtmlGenerator::m_includeSetImage, {"SetImage"}},
    {&CHtmlGenerator::m_includeSetStyle, {"SetStyle"}},
    {&CHtmlGenerator::m_includeJQuery, {"Animate"}},
    {&CHtmlGenerator::m_includeWebStorage, {"LoadValue", "StoreValue"}},
    {&CHtmlGenerator::m_includePlayAudio, {"PlayAudio"}},
    {&CHtmlGenerator::m_includePauseAudio, {"PauseAudio"}},
    {&CHtmlGenerator::m_includeStopAudio, {"StopAudio"}},
    {&CHtmlGenerator::m_includeEffects, {"ShowObjectWithEffect"}},
};

// The order matters, since the external file is compared with this list as a whole. It equals the
// name lists of the table above put end to end, so a new function has to be entered in both
// places.
const std::vector<std::string> kAllPageFunctions = {
    "PlaySound", "OnGoMenuFormLink", "popupwnd", "ShowObject", "MoveObject", "SetImage", "SetStyle",
    "Animate", "LoadValue", "StoreValue", "PlayAudio", "PauseAudio", "StopAudio", "ShowObjectWithEffect"};
}

TEST(SharedPageFunctions, InlineBlockIsExactWithoutBlankLinesBetweenFunctions)
{
    CHtmlGenerator generator;
    generator.m_includeShowObject = true;
    generator.m_includeMoveObject = true;
    // The string starts with text in it so that the test can tell clearing from leaving it alone:
    // GetPageText must empty it when the functions stand in the page.
    wxString file = "left over";
    // A folder is given although the page is inline. The expected text below has no trace of it,
    // as a folder only matters for the reference to an external file.
    const wxString page = CSharedPageFunctions::GetPageText(generator, "js", file);
    EXPECT_TRUE(file.empty());
    // The functions follow each other directly here, whereas GetFunctions puts a blank line after
    // each of them. The HTML comment marks inside the script element are part of the exact text.
    EXPECT_EQ(PageFunctionsUtf8(page),
              "<script type=\"text/javascript\">\r\n"
              "<!--\r\n"
              "function ShowObject(id, flag)\r\n"
              "{\r\n"
              "   var elem=document.getElementById(id);\r\n"
              "   if(elem)\r\n"
              "      elem.style.visibility=flag?'visible':'hidden';\r\n"
              "}\r\n"
              "function MoveObject(id, left, top)\r\n"
              "{\r\n"
              "   var elem=document.getElementById(id);\r\n"
              "   if(elem)\r\n"
              "   {\r\n"
              "      elem.style.left=left+'px';\r\n"
              "      elem.style.top=top+'px';\r\n"
              "   }\r\n"
              "}\r\n"
              "//-->\r\n"
              "</script>\r\n");
}

TEST(SharedPageFunctions, EachFlagWritesItsFunctionsAlone)
{
    for (const PageFunctionCase& item : kPageFunctionFlags)
    {
        // A new generator for each row keeps the flags apart; with a shared one, the functions of
        // earlier rows would turn up in the later results.
        CHtmlGenerator generator;
        generator.*(item.flag) = true;
        const wxString functions = CSharedPageFunctions::GetFunctions(generator);
        EXPECT_EQ(PageFunctionNames(functions), item.names);
        // The text must end with the closing brace and one blank line. For the row with two
        // functions this looks at the end of the second one only.
        EXPECT_TRUE(functions.EndsWith("}\r\n\r\n"));
        EXPECT_TRUE(CSharedPageFunctions::IsNeeded(generator));
    }
}

TEST(SharedPageFunctions, NothingIsWrittenWhenNoFunctionIsNeeded)
{
    // Both modes must give nothing: no empty script block in the page, and no reference to an
    // external file that would have no content.
    for (bool external : {false, true})
    {
        CHtmlGenerator generator;
        generator.m_externalJavaScript = external;
        generator.m_includeMenuScript = true;   // not one of the shared functions
        wxString file = "left over";
        EXPECT_TRUE(CSharedPageFunctions::GetPageText(generator, wxString(), file).empty());
        EXPECT_TRUE(file.empty());
        EXPECT_FALSE(CSharedPageFunctions::IsNeeded(generator));
    }
}

TEST(SharedPageFunctions, ExternalFileHoldsEveryFunctionWithBlankLinesKept)
{
    CHtmlGenerator generator;
    generator.m_externalJavaScript = true;
    // One flag is enough to make the page need the file. The file then holds all 14 functions and
    // not just popupwnd, so its content does not depend on which flag was set.
    generator.m_includePopupScript = true;
    wxString file;
    // With an empty folder the reference is "./zlv1.js", without a doubled slash.
    EXPECT_EQ(PageFunctionsUtf8(CSharedPageFunctions::GetPageText(generator, wxString(), file)),
              "<script type=\"text/javascript\" src=\"./zlv1.js\"></script>\r\n");
    EXPECT_EQ(PageFunctionNames(file), kAllPageFunctions);
    // Equal numbers of opening and closing braces are a cheap sign that no function text was cut
    // short.
    EXPECT_EQ(file.Freq('}'), file.Freq('{'));
    // One blank line after every function, none inside one.
    EXPECT_EQ(PageFunctionsUtf8(file).find("\r\n\r\n\r\n"), std::string::npos);
    size_t blankLines = 0;
    const std::string bytes = PageFunctionsUtf8(file);
    // Counts the closing braces that are followed by a blank line, which must be one for each
    // function, so 14. Starting again at + 1 is enough, because a match begins with a brace and
    // the rest of it holds none.
    for (size_t at = bytes.find("}\r\n\r\n"); at != std::string::npos; at = bytes.find("}\r\n\r\n", at + 1))
        ++blankLines;
    EXPECT_EQ(blankLines, kAllPageFunctions.size());
    EXPECT_EQ(CSharedPageFunctions::FileName, "zlv1.js");

    wxString again;
    // The folder goes into the reference alone: "scripts" gives "./scripts/zlv1.js", while the
    // file content stays equal to that of the first call.
    EXPECT_EQ(PageFunctionsUtf8(CSharedPageFunctions::GetPageText(generator, "scripts", again)),
              "<script type=\"text/javascript\" src=\"./scripts/zlv1.js\"></script>\r\n");
    EXPECT_EQ(again, file);
}

TEST(SharedPageFunctions, AnimateAndEffectTextsAreExact)
{
    CHtmlGenerator generator;
    generator.m_includeJQuery = true;
    // An empty argument leaves its attribute out of the animation, and opacity comes as a
    // percentage, so 50 becomes 0.5. An id that starts with "zv_" moves two elements: for
    // "zv_Image1" both #Image1 and #zv_Image1 are animated, as substring(3) drops the prefix.
    EXPECT_EQ(PageFunctionsUtf8(CSharedPageFunctions::GetFunctions(generator)),
              "function Animate(id, left, top, width, height, opacity, duration)\r\n"
              "{\r\n"
              "   var selector = '#' + id;\r\n"
              "   var attributes = new Object();\r\n"
              "   if (left != \"\")\r\n   {\r\n      attributes.left = left;\r\n   }\r\n"
              "   if (top != \"\")\r\n   {\r\n      attributes.top = top;\r\n   }\r\n"
              "   if (width != \"\")\r\n   {\r\n      attributes.width = width;\r\n   }\r\n"
              "   if (height != \"\")\r\n   {\r\n      attributes.height = height;\r\n   }\r\n"
              "   if (opacity != \"\")\r\n   {\r\n      attributes.opacity = opacity/100;\r\n   }\r\n"
              "   if (id.indexOf('zv_') == 0)\r\n"
              "   {\r\n"
              "      var sel = '#' + id.substring(3);\r\n"
              "      $(sel).stop().animate(attributes, duration);\r\n"
              "   }\r\n"
              "   $(selector).stop().animate(attributes, duration);\r\n"
              "}\r\n"
              "\r\n");

    CHtmlGenerator effects;
    effects.m_includeEffects = true;
    const std::string text = PageFunctionsUtf8(CSharedPageFunctions::GetFunctions(effects));
    // Looks for single pieces of the effect function, each printed on failure, so a wrong line can
    // be found faster than in a comparison of the whole text.
    for (const char* line : {"   for (i=0; i<6; i++)\r\n",
                             "   directions[4] = \"up\";\r\n",
                             "         effect = effect.substring(0, index);\r\n",
                             "   if ($(selector).css('visibility') == 'hidden')\r\n",
                             "      if (flag == 1)\r\n         $(selector).fadeIn(length);\r\n      else\r\n"
                             "         $(selector).fadeOut(length);\r\n",
                             "         $(selector).hide(effect, options, length);\r\n   }\r\n}\r\n\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(SharedPageFunctions, SharedFilePassesNodeCheck)
{
    const std::string node = ChildProcess::Find("node");
    // A machine without node skips the test instead of failing it.
    if (node.empty())
        GTEST_SKIP() << "node is not installed (Debian: nodejs)";
    CHtmlGenerator generator;
    generator.m_externalJavaScript = true;
    generator.m_includeShowObject = true;
    wxString file;
    // The returned page text is not needed. The external mode fills file with all the functions,
    // so the single flag above is enough to have every one of them parsed.
    CSharedPageFunctions::GetPageText(generator, wxString(), file);
    ScratchFolder folder("orvelle-zlv1");
    // Binary mode keeps the \r\n line ends as they are. The stream is a temporary, so the file is
    // flushed and closed at the end of this statement, before node opens it.
    std::ofstream(folder / "zlv1.js", std::ios::binary) << PageFunctionsUtf8(file);
    std::string output;
    // --check parses the script without running it, so the browser's document and jQuery's $ need
    // not exist. What node printed is shown when the exit code is not 0.
    EXPECT_EQ(ChildProcess::Run({node, "--check", (folder / "zlv1.js").string()}, output), 0) << output;
}

// The remaining function texts, line by line as pages carry them.
TEST(SharedPageFunctions, FunctionTextsAreExact)
{
    // Gives the text that a single flag produces, from a generator of its own, so that no call
    // sees the flag of another.
    const auto text = [](PageFunctionFlag flag) {
        CHtmlGenerator generator;
        generator.*flag = true;
        return PageFunctionsUtf8(CSharedPageFunctions::GetFunctions(generator));
    };
    // Ends each line with \r\n and adds one more for the blank line after a function: "{" and "}"
    // become "{\r\n}\r\n\r\n". A list must therefore hold exactly one function.
    const auto lines = [](std::initializer_list<const char*> list) {
        std::string joined;
        for (const char* line : list)
            joined += std::string(line) + "\r\n";
        return joined + "\r\n";
    };
    EXPECT_EQ(text(&CHtmlGenerator::m_includePlaySound),
              lines({"function PlaySound(strFileName)", "{", "   var soundfile = eval(\"document.\" + strFileName);",
                     "   try", "   {", "      soundfile.Play();", "   }", "   catch (e)", "   {",
                     "      soundfile.DoPlay();", "   }", "}"}));
    // The script reads the address from the option's value and the target from its class name
    // before it sets selectedIndex to 0. In the other order it would read the first option instead
    // of the chosen one.
    EXPECT_EQ(text(&CHtmlGenerator::m_includeGoMenuScript),
              lines({"function OnGoMenuFormLink(GoList)", "{",
                     "   var url = GoList.options[GoList.selectedIndex].value;",
                     "   var target = GoList.options[GoList.selectedIndex].className;",
                     "   GoList.selectedIndex=0;", "   GoList.blur();", "   if (url)", "   {",
                     "      NewWin=window.open(url,target);", "      window['NewWin'].focus()", "   }", "}"}));
    // A left or top of -1 centres the window: on a screen 1000 wide, a width of 400 gives 500 -
    // 200 = 300.
    EXPECT_EQ(text(&CHtmlGenerator::m_includePopupScript),
              lines({"function popupwnd(url, toolbar, menubar, locationbar, resize, scrollbars, statusbar, left, top, width, height)",
                     "{", "   if (left == -1)", "   {", "      left = (screen.width/2)-(width/2);", "   }",
                     "   if (top == -1)", "   {", "      top = (screen.height/2)-(height/2);", "   }",
                     "   var popupwindow = this.open(url, '', 'toolbar=' + toolbar + ',menubar=' + menubar + "
                     "',location=' + locationbar + ',scrollbars=' + scrollbars + ',resizable=' + resize + "
                     "',status=' + statusbar + ',left=' + left + ',top=' + top + ',width=' + width + "
                     "',height=' + height);",
                     "}"}));
    EXPECT_EQ(text(&CHtmlGenerator::m_includeSetImage),
              lines({"function SetImage(id, filename)", "{", "   var elem=document.getElementById(id);", "   if(elem)",
                     "   {", "      elem.src=filename;", "   }", "}"}));
    EXPECT_EQ(text(&CHtmlGenerator::m_includeSetStyle),
              lines({"function SetStyle(id, className)", "{", "   var elem=document.getElementById(id);", "   if(elem)",
                     "   {", "      elem.className=className;", "   }", "}"}));
    // The three texts come from three generators and are joined here, so each keeps its own blank
    // line. Media elements have no stop method, which is why StopAudio pauses and then sets the
    // time back to 0.
    EXPECT_EQ(text(&CHtmlGenerator::m_includePlayAudio) + text(&CHtmlGenerator::m_includePauseAudio) +
                  text(&CHtmlGenerator::m_includeStopAudio),
              lines({"function PlayAudio(id)", "{", "   var elem=document.getElementById(id);", "   if(elem)", "   {",
                     "      elem.play();", "   }", "}"}) +
                  lines({"function PauseAudio(id)", "{", "   var elem=document.getElementById(id);", "   if(elem)",
                         "   {", "      elem.pause();", "   }", "}"}) +
                  lines({"function StopAudio(id)", "{", "   var elem=document.getElementById(id);", "   if(elem)",
                         "   {", "      elem.pause();", "      elem.currentTime = 0;", "   }", "}"}));
    // One flag writes both functions, loading first. The type is the front part of a window
    // property, so "local" gives window['localStorage']. Storage keeps text only, so the checked
    // state of case 1 is compared with "true" when it is loaded.
    EXPECT_EQ(text(&CHtmlGenerator::m_includeWebStorage),
              lines({"function LoadValue(id, type, prop)", "{", "   var elem=document.getElementById(id);",
                     "   if (elem)", "   {", "      var storage = window[type + 'Storage'];", "      if (!!storage)",
                     "      {", "         if (storage.getItem(id) != null)", "         {", "            switch(prop)",
                     "            {", "            case 1:",
                     "               elem.checked = (storage.getItem(id) == \"true\");", "               break;",
                     "            case 2:", "               elem.selectedIndex = storage.getItem(id);",
                     "               break;", "            default:", "               elem.value = storage.getItem(id);",
                     "               break;", "            }", "         }", "      }", "   }", "}"}) +
                  lines({"function StoreValue(id, type, prop)", "{", "   var elem=document.getElementById(id);",
                         "   if (elem)", "   {", "      var storage = window[type + 'Storage'];",
                         "      if (!!storage)", "      {", "         switch(prop)", "         {", "         case 1:",
                         "            storage.setItem(id, elem.checked);", "            break;", "         case 2:",
                         "            storage.setItem(id, elem.selectedIndex);", "            break;",
                         "         default:", "            storage.setItem(id, elem.value);", "            break;",
                         "         }", "      }", "   }", "}"}));
    // The direction may be the tail of the effect name: "slideleft" has "left" at index 5, which
    // gives the option left and the effect "slide". Hidden visibility is turned into display none
    // first, because jQuery's show and fadeIn work on display.
    EXPECT_EQ(text(&CHtmlGenerator::m_includeEffects),
              lines({"function ShowObjectWithEffect(id, flag, effect, length)", "{", "   var selector = '#' + id;",
                     "   var options = {};", "   var index;", "   var directions = new Array();",
                     "   directions[0] = \"horizontal\";", "   directions[1] = \"vertical\";",
                     "   directions[2] = \"left\";", "   directions[3] = \"right\";", "   directions[4] = \"up\";",
                     "   directions[5] = \"down\";", "   for (i=0; i<6; i++)", "   {",
                     "      index = effect.indexOf(directions[i]);", "      if (index != -1)", "      {",
                     "         options = { direction : directions[i] };",
                     "         effect = effect.substring(0, index);", "      }", "   }",
                     "   if ($(selector).css('visibility') == 'hidden')", "   {",
                     "      $(selector).css('display', 'none');", "      $(selector).css('visibility', '');", "   }",
                     "   if (effect == 'fade')", "   {", "      if (flag == 1)", "         $(selector).fadeIn(length);",
                     "      else", "         $(selector).fadeOut(length);", "   }", "   else", "   {",
                     "      if (flag == 1)", "         $(selector).show(effect, options, length);", "      else",
                     "         $(selector).hide(effect, options, length);", "   }", "}"}));
}
