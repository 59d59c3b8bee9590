/*
 * Builds small sites in memory, has the document write their sitemap.xml into a temporary folder,
 * and compares the result with text put together here. Page and Folder grow the site tree inside
 * the fixture's document, Generate writes the file and reads it back, and Url and Wrap assemble
 * the expected text. The comparison is exact, so tabs, CRLF line ends and entry order all count.
 * SiteMapEnabled and SiteURL must be set before Generate runs.
 */
#include "DocTestSupport.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include "document/ZelvanDoc.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace
{
class SiteMapTest : public ::testing::Test
{
protected:
    CZelvanPageItem* Page(const wxString& name, CZelvanPageItem* parent = nullptr)
    {
        wxString text = name;
        CZelvanPageItem* item = doc.FindPageID(doc.AddPage(text, parent ? parent->PageID : -1));
        // A fixed change date makes lastmod predictable: wxDateTime takes the day first, so this
        // is 5 March 2024 and shows up as 2024-03-05, without the time.
        item->Page.LastChanged = wxDateTime(5, wxDateTime::Mar, 2024, 10, 30);
        return item;
    }
    CZelvanPageItem* Folder(const wxString& name, CZelvanPageItem* parent = nullptr)
    {
        wxString text = name;
        return doc.FindPageID(doc.AddFolder(text, parent ? parent->PageID : -1));
    }
    wxString Generate()
    {
        wxString folder = out.Path() + "/";
        // EXPECT rather than ASSERT, because a gtest ASSERT can only return from a void function
        // and this one returns the text.
        EXPECT_TRUE(doc.GenerateSiteMap(folder));
        const Bytes bytes = ReadFileBytes(out / "sitemap.xml");
        return wxString::FromUTF8(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    static wxString Url(const wxString& loc, const wxString& date, const wxString& freq, const wxString& priority)
    {
        // The address goes in unescaped, so callers pass it already escaped, as with
        // "a&amp;b.html".
        return "\t<url>\r\n\t\t<loc>" + loc + "</loc>\r\n\t\t<lastmod>" + date + "</lastmod>\r\n\t\t<changefreq>"
            + freq + "</changefreq>\r\n\t\t<priority>" + priority + "</priority>\r\n\t</url>\r\n";
    }
    static wxString Wrap(const wxString& urls)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\" >\r\n"
            + urls + "</urlset>\r\n";
    }

    CZelvanDoc doc;
    TempFolder out;
};

TEST_F(SiteMapTest, NothingWhenSwitchedOff)
{
    Page("index");
    doc.SiteMapEnabled = false;
    wxString folder = out.Path() + "/";
    // Being switched off counts as success, not as failure: the call returns true and leaves no
    // file.
    EXPECT_TRUE(doc.GenerateSiteMap(folder));
    EXPECT_FALSE(wxFileExists(out / "sitemap.xml"));
}

TEST_F(SiteMapTest, AFileThatCannotBeWrittenIsReported)
{
    Page("index");
    doc.SiteMapEnabled = true;
    // A folder stands where the file must go.
    ASSERT_TRUE(wxFileName::Mkdir(out / "sitemap.xml"));
    wxString folder = out.Path() + "/";
    LogCapture log;
    EXPECT_FALSE(doc.GenerateSiteMap(folder));
    EXPECT_TRUE(wxFileName::DirExists(out / "sitemap.xml"));
    // A partial or temporary file left beside the folder would show up here as a second entry.
    EXPECT_EQ(FolderEntries(out.Path()), std::vector<std::string>{"sitemap.xml"});
}

TEST_F(SiteMapTest, WritesTheSiteInTreeOrder)
{
    doc.SiteMapEnabled = true;
    CZelvanPageItem* index = Page("index");
    index->Page.SiteMapChangeFrequency = 3;
    index->Page.SiteMapPriority = 0;
    CZelvanPageItem* docs = Folder("docs");
    CZelvanPageItem* excluded = Page("old", docs);
    excluded->Page.ExcludeFromSiteMap = true;
    // The exclusion covers only the page itself: its child is still listed. The child's address is
    // docs/deep.php, so a parent folder adds a path segment and a parent page does not.
    CZelvanPageItem* below = Page("deep", excluded);
    below->Page.FileExtension = "php";
    below->Page.SiteMapChangeFrequency = 9;  // out of range: "always", kept as 0
    below->Page.SiteMapPriority = -1;        // out of range: "0.5", kept as 5
    Page("a&b", docs)->Page.SiteMapPriority = 10;

    const wxString today = wxDateTime::Today().Format("%Y-%m-%d");
    // The site root comes first with today's date, while the pages carry their LastChanged.
    // Priority counts downwards: 0 gives "1.0", 5 gives "0.5" and 10 gives "0".
    const wxString expected = Wrap(Url("http://example.com/", today, "weekly", "1.0")
                                   + Url("http://example.com/index.html", "2024-03-05", "weekly", "1.0")
                                   + Url("http://example.com/docs/deep.php", "2024-03-05", "always", "0.5")
                                   + Url("http://example.com/docs/a&amp;b.html", "2024-03-05", "monthly", "0"));
    for (const wxString& site : {"http://example.com", "http://example.com/"})
    {
        doc.SiteURL = site;
        EXPECT_EQ(Generate().utf8_string(), expected.utf8_string()) << site;
    }
    EXPECT_EQ(below->Page.SiteMapChangeFrequency, 0);
    EXPECT_EQ(below->Page.SiteMapPriority, 5);

    // The file is well-formed XML.
    const wxString file = out / "sitemap.xml";
    // The buffer owns the UTF-8 bytes that both argument arrays point into, so it must live until
    // the second command has run.
    const wxScopedCharBuffer path = file.utf8_str();
    const char* argv[] = {"xmllint", "--noout", path.data(), nullptr};
    const long code = wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NODISABLE);
    EXPECT_EQ(code, 0) << "xmllint refused " << file;
    // Its four entries lie in the Sitemaps namespace.
    const char* query[] = {"xmllint", "--noout", "--xpath",
                           "/*[local-name()='urlset' and namespace-uri()='http://www.sitemaps.org/schemas/"
                           "sitemap/0.9']/*[local-name()='url'][4]/*[local-name()='priority']",
                           path.data(), nullptr};
    // xmllint exits with a non-zero code when the XPath selects nothing, so a wrong namespace or
    // fewer than four entries fails here.
    EXPECT_EQ(wxExecute(const_cast<char**>(query), wxEXEC_SYNC | wxEXEC_NODISABLE), 0);
}

TEST_F(SiteMapTest, LinkedFilesKeepTheirNameAndHomeNeedsAnIndexPage)
{
    doc.SiteMapEnabled = true;
    doc.SiteURL = "https://example.org/site";
    CZelvanPageItem* docs = Folder("docs");
    CZelvanPageItem* file = doc.FindPageID(doc.AddFile("/home/me/manual.pdf", docs->PageID));
    ASSERT_NE(file, nullptr);
    file->Page.LastChanged = wxDateTime(1, wxDateTime::Jan, 2025);
    // The single entry shows that no site root is listed without an index page.
    EXPECT_EQ(Generate().utf8_string(),
              Wrap(Url("https://example.org/site/docs/manual.pdf", "2025-01-01", "monthly", "0.5")).utf8_string());
}
} // namespace
