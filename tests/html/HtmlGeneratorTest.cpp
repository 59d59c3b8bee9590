/*
 * Checks the page generator from its initial members to the file on disk. GetHTML turns a list of
 * objects into the page text; SaveHTML takes the page name from the path, calls GetHTML, converts
 * the text where the document type asks for it, and puts the file in place. The stacking counter
 * is static and shared by all generators in the program, so a test that expects certain numbers
 * resets it first. Its start value can only be seen before any page is generated and is therefore
 * read during static initialisation.
 */
#include "html/HtmlGenerator.h"

#include "document/ZelvanPage.h"
#include "objects/text/WebHtml.h"
#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Taken while the program starts, before any page was generated. The
// counter is constant-initialised, so it holds its start value here.
const int g_zIndexAtStart = CHtmlGenerator::NextZIndex();

// Turns numbers and flags into text so that members of different types fit in one table; true
// becomes "1".
wxString Num(long value)
{
    return wxString::Format("%ld", value);
}

// A colour that was never set has no HTML form and gets a word of its own, which keeps it apart
// from black.
wxString Colour(const wxColour& colour)
{
    return colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX) : wxString("unset");
}

// Entries of a folder, sorted by name.
std::vector<std::string> Entries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The directory iterator promises no order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// Snippets placed at their own position, owned by the list.
struct ObjectList
{
    // Frees what Add allocated, so the list has to outlive the GetHTML and SaveHTML calls that use
    // it.
    ~ObjectList()
    {
        for (CZelvanObject* object : objects)
            delete object;
    }
    void Add(const wxString& html, const wxRect& rect = wxRect(1, 2, 3, 4))
    {
        CWebHtml* snippet = new CWebHtml(rect);
        snippet->Type = CZelvanPage::PlacementAtObject;
        snippet->HTML = html;
        objects.push_back(snippet);
    }
    CZelvanObjectList objects;
};
} // namespace

TEST(HtmlGenerator, FreshGeneratorHoldsTheInitialValues)
{
    // Created by its class name, which works only while the class is registered with the wxWidgets
    // run-time type information.
    std::unique_ptr<wxObject> created(wxCreateDynamicObject("CHtmlGenerator"));
    ASSERT_NE(created, nullptr);
    CHtmlGenerator* g = wxDynamicCast(created.get(), CHtmlGenerator);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(wxString(g->GetClassInfo()->GetBaseClassName1()), "wxObject");

    // Some rows join several members. Joined strings are empty only if each one is, and the summed
    // counts are 0 only if every list is empty. In the row of includes each digit is one flag, so
    // the position of a wrong digit names the member.
    const std::vector<std::pair<const char*, wxString>> seen = {
        {"afterLayout", g->m_afterLayoutHtml}, {"beforeLayout", g->m_beforeLayoutHtml},
        {"filesMode", Num(g->m_filesMode)}, {"backgroundMode", Num(g->m_backgroundMode)},
        {"title", g->m_title}, {"backgroundImage", g->m_pageBackgroundImage},
        {"copyBackgroundImage", Num(g->m_copyBackgroundImage)},
        {"attachment", Num(g->m_backgroundAttachment)}, {"swfObject", Num(g->m_includeSwfObject)},
        {"favoritesIcon", g->m_favoritesIcon}, {"bom", Num(g->m_includeBOM)},
        {"removePHP", Num(g->m_removePHP)}, {"externalStyleSheet", Num(g->m_externalStyleSheet)},
        {"documentTitle", g->m_documentTitle},
        {"externalGlobalStyleSheet", Num(g->m_externalGlobalStyleSheet)},
        {"externalJavaScript", Num(g->m_externalJavaScript)}, {"documentType", Num(g->m_documentType)},
        {"backgroundColor", Colour(g->m_pageBackgroundColor)}, {"gradientColor", Colour(g->m_gradientColor)},
        {"visited", Colour(g->m_visitedLinkColor)}, {"active", Colour(g->m_activeLinkColor)},
        {"link", Colour(g->m_linkColor)}, {"hover", Colour(g->m_hoverLinkColor)},
        {"text", Colour(g->m_textColor)}, {"underline", Num(g->m_underlineMode)},
        {"meta", g->m_author + g->m_description + g->m_keywords + g->m_generator + g->m_categories
                     + g->m_userDefinedMeta},
        {"sections", g->m_htmlHead + g->m_htmlInsideBodyTag + g->m_htmlAfterBodyTag + g->m_htmlBeforeBodyEnd
                         + g->m_htmlStartOfPage + g->m_htmlEndOfPage},
        {"size", Num(g->m_pageWidth) + "x" + Num(g->m_pageHeight)},
        {"language", g->m_characterSet + g->m_pageLanguage}, {"sound", g->m_backgroundSound},
        {"expires", g->m_expiresAfter},
        {"lists", Num(g->m_styles.GetCount() + g->m_linkStyles.GetCount() + g->m_pageEvents.GetCount()
                      + g->m_resources.GetCount())},
        {"theme", g->m_jQueryTheme},
        {"includes", Num(g->m_includeMenuScript) + Num(g->m_includePlaySound) + Num(g->m_includeGoMenuScript)
                         + Num(g->m_includePngFix) + Num(g->m_includePopupScript) + Num(g->m_includeShowObject)
                         + Num(g->m_includeMoveObject) + Num(g->m_includeSetImage) + Num(g->m_includePlayAudio)
                         + Num(g->m_includePauseAudio) + Num(g->m_includeStopAudio) + Num(g->m_includeSetStyle)
                         + Num(g->m_includeEffects) + Num(g->m_includeJQuery) + Num(g->m_includeWebStorage)},
        {"useFormProcessor", Num(g->m_useFormProcessor)},
        {"mail", g->m_mailTo + g->m_mailMessage + g->m_mailSubject + g->m_successUrl + g->m_errorUrl
                     + g->m_csvFileName + g->m_uploadFolder + g->m_mailCharset + g->m_mailCc + g->m_mailBcc},
        {"mySql", g->m_mySqlDatabase + g->m_mySqlPassword + g->m_mySqlServer + g->m_mySqlTable
                      + g->m_mySqlUserName + Num(g->m_useMySql)},
        {"csvSeparator", Num(g->m_csvSeparator)},
        {"autoResponder", Num(g->m_autoResponder) + g->m_autoResponderFrom + g->m_autoResponderMessage
                              + g->m_autoResponderSubject},
        {"keepUploadNames", Num(g->m_keepUploadNames)}, {"redirect", g->m_redirectUrl},
        {"pageName", g->m_pageName}, {"view", Num(g->m_pView != nullptr)},
    };
    // Same order as the rows above. Three rows start at 1 and not at 0 or empty: copying the
    // background image, the document type and the underline mode.
    const std::vector<std::pair<const char*, wxString>> expected = {
        {"afterLayout", ""}, {"beforeLayout", ""}, {"filesMode", "0"}, {"backgroundMode", "0"},
        {"title", ""}, {"backgroundImage", ""}, {"copyBackgroundImage", "1"}, {"attachment", "0"},
        {"swfObject", "0"}, {"favoritesIcon", ""}, {"bom", "0"}, {"removePHP", "0"},
        {"externalStyleSheet", "0"}, {"documentTitle", ""}, {"externalGlobalStyleSheet", "0"},
        {"externalJavaScript", "0"}, {"documentType", "1"}, {"backgroundColor", "unset"},
        {"gradientColor", "unset"}, {"visited", "unset"}, {"active", "unset"}, {"link", "unset"},
        {"hover", "unset"}, {"text", "unset"}, {"underline", "1"}, {"meta", ""}, {"sections", ""},
        {"size", "0x0"}, {"language", ""}, {"sound", ""}, {"expires", ""}, {"lists", "0"}, {"theme", ""},
        {"includes", "000000000000000"}, {"useFormProcessor", "0"}, {"mail", ""}, {"mySql", "0"},
        {"csvSeparator", "0"}, {"autoResponder", "0"}, {"keepUploadNames", "0"}, {"redirect", ""},
        {"pageName", ""}, {"view", "0"},
    };
    // The loop indexes both tables by the length of the first, so a difference in length has to
    // stop the test here.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i)
    {
        // Comparing the names shows a shifted row as such, and not as a wrong value.
        EXPECT_STREQ(seen[i].first, expected[i].first);
        EXPECT_EQ(seen[i].second, expected[i].second) << expected[i].first;
    }
}

TEST(HtmlGenerator, StackingCounterStartsAtOneAndIsSharedUntilReset)
{
    // NextZIndex returns the current value and then counts on, so this is the untouched start
    // value.
    EXPECT_EQ(g_zIndexAtStart, 1);

    CHtmlGenerator::ResetZIndex();
    // A reset goes back to 0, not to the 1 the program starts with.
    EXPECT_EQ(CHtmlGenerator::NextZIndex(), 0);
    EXPECT_EQ(CHtmlGenerator::NextZIndex(), 1);

    // A page's objects are numbered in list order from the reset on; a second
    // generator of the same page goes on with the numbering.
    CHtmlGenerator::ResetZIndex();
    ObjectList page;
    page.Add("<a z=\"$Z_INDEX$\">");
    // One number is taken for each object and not for each placeholder: this one is the second
    // object, so both of its places get 1.
    page.Add("<b z=\"$Z_INDEX$\" again=\"$Z_INDEX$\">");
    // GetHTML takes the folder by reference to a non-const string, so even an empty one needs a
    // variable.
    wxString noFolder;
    CHtmlGenerator first;
    const wxString html = first.GetHTML(nullptr, page.objects, noFolder);
    EXPECT_NE(html.Find("<a z=\"0\">\r\n<b z=\"1\" again=\"1\">\r\n"), wxNOT_FOUND) << html;

    ObjectList inner;
    inner.Add("<c z=\"$Z_INDEX$\">");
    CHtmlGenerator second;
    // The first generator used 0 and 1, so the next object gets 2 although the generator is new.
    EXPECT_NE(second.GetHTML(nullptr, inner.objects, noFolder).Find("<c z=\"2\">"), wxNOT_FOUND);

    CHtmlGenerator::ResetZIndex();
    CHtmlGenerator third;
    // The same object as before now gets 0: generating fills in a copy, and the placeholder stays
    // in the object's own HTML.
    EXPECT_NE(third.GetHTML(nullptr, inner.objects, noFolder).Find("<c z=\"0\">"), wxNOT_FOUND);
}

TEST(HtmlGenerator, SaveHtmlWritesCrLfLineEndsInUtf8)
{
    ScratchFolder folder;
    const std::filesystem::path file = folder / "index.html";
    CHtmlGenerator::ResetZIndex();
    CHtmlGenerator g;
    g.m_title = "T";
    // Holds all three kinds of line end. Each must become one CR LF; treating the CR and LF of an
    // existing pair separately would double it. This text goes out before the doctype.
    g.m_htmlStartOfPage = "<?php // a\n// b\r// c\r\n?>";
    // The accented letter is one character here and the two bytes C3 A9 in the file. The last tag
    // has no line end and gets one.
    g.m_htmlHead = wxString(L"<meta a=\"caf\u00e9\">\n<meta b>\r<meta c>\r\n<meta d>");
    // The leading line feed becomes the only break after the closing html tag, since the generator
    // adds none of its own there.
    g.m_htmlEndOfPage = "\n<!-- end -->\r";
    ObjectList page;
    page.Add("<p>one\ntwo\r\n</p>", wxRect(5, 6, 7, 8));
    g.SaveHTML(nullptr, page.objects, wxString(file.string()), 0);

    // Colours that were never set are written as #000000, and the file starts without a byte order
    // mark.
    EXPECT_EQ(ReadFile(file), "<?php // a\r\n// b\r\n// c\r\n?>"
                              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                              "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n<html>\r\n<head>\r\n"
                              "<title>T</title>\r\n"
                              "<style type=\"text/css\">\r\nbody\r\n{\r\n   background-color: #000000;\r\n"
                              "   color: #000000;\r\n}\r\n</style>\r\n"
                              "<style type=\"text/css\">\r\na\r\n{\r\n   color: #000000;\r\n"
                              "   text-decoration: underline;\r\n}\r\na:visited\r\n{\r\n   color: #000000;\r\n}\r\n"
                              "a:active\r\n{\r\n   color: #000000;\r\n}\r\na:hover\r\n{\r\n   color: #000000;\r\n"
                              "   text-decoration: underline;\r\n}\r\n"
                              "p, span, div, ol, ul, li, input, textarea, form\r\n{\r\n   margin: 0;\r\n"
                              "   padding: 0;\r\n}\r\n</style>\r\n"
                              "<meta a=\"caf\xc3\xa9\">\r\n<meta b>\r\n<meta c>\r\n<meta d>\r\n"
                              "</head>\r\n<body>\r\n"
                              "<p>one\r\ntwo\r\n</p>\r\n"
                              "</body>\r\n</html>\r\n<!-- end -->\r\n");
    // The page name is the file name without folder and extension.
    EXPECT_EQ(g.m_pageName, "index");
}

TEST(HtmlGenerator, SaveHtmlHandsTheOutputFolderToThePageWriter)
{
    // Records what the page writer is asked, and writes a fixed text.
    class Recorder : public CHtmlGenerator
    {
    public:
        // Stands in for the real page text, so the file shows only what SaveHTML itself adds.
        wxString GetHTML(CZelvanPageItem*, CZelvanObjectList&, wxString& folder) override
        {
            Folder = folder;
            return "<html>";
        }
        wxString ConvertToXML(wxString& html) override
        {
            ++Converted;
            return html + "<!-- xml -->";
        }
        // A start value that is not empty tells a call with an empty folder, which one case
        // expects, from no call at all.
        wxString Folder = "unset";
        int Converted = 0;
    };

    ScratchFolder folder;
    const wxString path = wxString((folder / "about.php").string());
    struct Case
    {
        int Mode;
        int DocumentType;
        wxString Folder;
        std::string Text;
    };
    // Modes 0 and 2 pass the output folder on, and mode 1 passes an empty one. Document type 2
    // alone goes through the XML conversion, so only the last case has the added comment.
    const std::vector<Case> cases = {
        {0, 1, folder.Path().string(), "<html>"},
        {1, 3, "", "<html>"},
        {2, 2, folder.Path().string(), "<html><!-- xml -->"},
    };
    for (const Case& c : cases)
    {
        // A new recorder for each case starts its count at 0, while the file is the same and is
        // overwritten by the next case.
        Recorder g;
        g.m_documentType = c.DocumentType;
        CZelvanObjectList none;
        g.SaveHTML(nullptr, none, path, c.Mode);
        EXPECT_EQ(g.m_filesMode, c.Mode);
        EXPECT_EQ(g.m_pageName, "about");
        EXPECT_EQ(g.Folder, c.Folder) << c.Mode;
        EXPECT_EQ(g.Converted, c.DocumentType == 2 ? 1 : 0) << c.Mode;
        EXPECT_EQ(ReadFile(folder / "about.php"), c.Text) << c.Mode;
    }
}

TEST(HtmlGenerator, SaveHtmlReplacesThePageFileWhole)
{
    ScratchFolder folder;
    const std::filesystem::path file = folder / "index.html";
    const std::filesystem::path keep = folder / "keep";
    {
        // The inner block closes the stream, so the old text is on disk before the file gets its
        // second name.
        std::ofstream old(file, std::ios::binary);
        old << "old page, longer than the new one ......................................";
    }
    // Set explicitly, so the umask plays no part and the check at the end can tell a kept mode
    // from a default one.
    chmod(file.c_str(), 0640);
    // A second name of the old file: a page written in place would change it.
    ASSERT_EQ(link(file.c_str(), keep.c_str()), 0);

    CHtmlGenerator g;
    ObjectList none;
    g.SaveHTML(nullptr, none.objects, wxString(file.string()), 0);

    EXPECT_EQ(ReadFile(file).substr(0, 9), "<!DOCTYPE");
    // The second name still leads to the old text, so the new page is a different file put under
    // the page's name.
    EXPECT_EQ(ReadFile(keep), "old page, longer than the new one ......................................");
    // No temporary file may stay behind next to the page.
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>({"index.html", "keep"}));
    struct stat info;
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask drops the file type bits, which stat returns in the same field.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(HtmlGenerator, SaveHtmlThatCannotWriteLeavesTheOldEntryAndSaysSo)
{
    ScratchFolder folder;
    // The page's name is taken by a folder: the finished file cannot
    // replace it, and nothing else may change.
    const std::filesystem::path taken = folder / "index.html";
    // A file cannot be renamed over a folder, which makes the last step of the save fail.
    std::filesystem::create_directory(taken);
    {
        std::ofstream inside(taken / "inside.txt", std::ios::binary);
        inside << "kept";
    }
    // Each path comes with the entries the scratch folder must hold afterwards. In the second case
    // the parent folder does not exist, and the save must not create it.
    const std::vector<std::pair<std::filesystem::path, std::vector<std::string>>> cases = {
        {taken, {"index.html"}},
        {folder / "missing" / "index.html", {"index.html"}},
    };
    for (const auto& c : cases)
    {
        // A new capture for each case counts the errors of that case alone.
        LogCapture log;
        CHtmlGenerator g;
        ObjectList none;
        g.SaveHTML(nullptr, none.objects, wxString(c.first.string()), 0);
        EXPECT_EQ(Entries(folder.Path()), c.second) << c.first;
        EXPECT_EQ(ReadFile(taken / "inside.txt"), "kept");
        // Exactly one message for each failed save; the next line reads the first entry, so an
        // empty list must stop here.
        ASSERT_EQ(log.Errors().GetCount(), 1u) << c.first;
        // The message has to name the full path, so that the user can tell which page was not
        // written.
        EXPECT_NE(log.Errors()[0].Find(wxString(c.first.string())), wxNOT_FOUND) << log.Errors()[0];
    }
}
