// The feed published: the feed file byte for byte, newest first, dates in
// UTC with English names whatever the zone and locale, addresses absolute
// from the page's own folder, hostile texts still well-formed, the logo and
// the copies, the only-modified gate and failures reported.

#include "objects/feeds/RssFeedTestSupport.h"
#include "html/PageTidy.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>

using namespace feed_test;

namespace
{
// Publishes feeds into scratch folders and compares what lands on disk: the feed file, the
// pictures, the enclosure copies and the reported result. Several tests call the feed's own copy
// step through FeedPublish and get the file's bytes back; those about folders, hostile texts and
// the page's head generate a whole page instead. Each test holds an ImagePublishScope while it
// publishes. Where xmllint is installed it gives a second judgement besides the expected text.
// Zone and locale belong to the whole process, so the test that changes them puts them back.
void FeedWriteFileOfSize(const wxString& path, size_t size)
{
    wxFFile file(path, "wb");
    // ASSERT_TRUE returns from this helper only, not from the calling test, and it needs a
    // function that returns void.
    ASSERT_TRUE(file.IsOpened()) << path;
    // The content is filler: the tests look at the size, which ends up in the enclosure's length
    // attribute.
    const std::string bytes(size, 'x');
    file.Write(bytes.data(), bytes.size());
}

// Publishes the feed's files into the folder.
std::string FeedPublish(CWebRssFeed& feed, const wxString& folder, bool expectOk = true)
{
    // The call gets a copy, so the folder used for reading below stays as the test gave it.
    wxString out = folder;
    EXPECT_EQ(feed.CopyObjectSpecificFiles(out, false), expectOk);
    // The name is asked from the feed, as it need not be the text in m_fileName. The file is read
    // even when the result above was not the expected one, so a test can look at the feed of a
    // failed run.
    return ReadBytes(folder + "/" + feed.GetFeedFileName());
}

// Sets TZ for the scope and puts the old one back.
struct FeedZoneScope
{
    explicit FeedZoneScope(const char* zone)
    {
        // The old value is copied into a string before setenv, since the pointer from getenv may
        // no longer hold it afterwards.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        // Kept apart from the text because an unset TZ and an empty one mean different zones; an
        // empty m_old alone could not tell which to restore.
        m_had = std::getenv("TZ") != nullptr;
        setenv("TZ", zone, 1);
        // The C library takes up a changed TZ for certain only after tzset, here and in the
        // destructor.
        tzset();
    }
    ~FeedZoneScope()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string m_old;
    bool m_had = false;
};
} // namespace

TEST(WebRssFeedPublishing, NewFeedByteForByte)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-feed-new"};
    FeedOnPage site;
    const std::string feed = FeedPublish(*site.feed, out.W());
    // No headlines, so no item elements. The empty description still has its element, with the
    // closing tag on a line of its own, and the optional elements are left out.
    EXPECT_EQ(feed, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                    "<rss version=\"2.0\" >\r\n"
                    "\t<channel>\r\n"
                    "\t\t<title>RSS Feed</title>\r\n"
                    "\t\t<description>\r\n"
                    "\t\t</description>\r\n"
                    "\t\t<link>http://www.yourwebsite.com/</link>\r\n"
                    "\t</channel>\r\n"
                    "</rss>\r\n");
    if (XmlLintAvailable())
        EXPECT_EQ(XmlLintErrors(out.W("rss.xml")), "");
    // The badge goes into the PNG folder as a PNG of its size.
    const PublishedPicture logo(out.W("images/rss.png"));
    EXPECT_TRUE(logo.isPng);
    EXPECT_EQ(logo.image.GetSize(), wxSize(36, 14));

    // "None" declares no encoding; a stored name that is no encoding name
    // is not written into the declaration either.
    for (const char* set : {"", "UTF-8\"?><x/><?y", "8bit"})
    {
        // The second name would close the declaration early and add an element if written as it
        // is; the third starts with a digit, which XML does not allow in an encoding name.
        site.feed->m_characterSet = set;
        const std::string none = FeedPublish(*site.feed, out.W());
        // The declaration has 21 characters and CR LF makes 23. With an encoding the text would
        // differ from the 20th character on, where a blank would stand in place of "?".
        EXPECT_EQ(none.substr(0, 23), "<?xml version=\"1.0\"?>\r\n") << set;
        if (XmlLintAvailable())
            EXPECT_EQ(XmlLintErrors(out.W("rss.xml")), "") << set;
    }
}

TEST(WebRssFeedPublishing, FullFeedByteForByte)
{
    REQUIRE_DISPLAY();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder in{"orvelle-feed-in"};
    ScratchFolder out{"orvelle-feed-full"};
    ASSERT_TRUE(WriteTestPicture(in.W("channel.png"), 8, 8, *wxRED));
    FeedWriteFileOfSize(in.W("talk.mp3"), 1234);

    FeedOnPage site;
    // The page exists so that the "Two" headline has a target; its address in the feed comes out
    // as about.html.
    CZelvanPageItem* about = site.AddPage("about");
    CWebRssFeed& feed = *site.feed;
    feed.m_title = "Site news";
    feed.m_description = "What is new";
    feed.m_link = "http://site.example";
    feed.m_includeDate = true;
    feed.m_language = "en";
    feed.m_category = "News";
    feed.m_refreshTime = 60;
    feed.m_copyright = "(c) 2024";
    feed.m_webMaster = "web@site.example";
    feed.m_managingEditor = "ed@site.example";
    feed.m_image = in.W("channel.png");
    feed.m_logoKind = RssFeedLogo24;
    // The list is not in date order on purpose of the check: 1 March, 3 March, 2 March, 1
    // February, 1 January have to come out as Two, Three, One, Four, Five. The line break in this
    // text becomes a <br>, escaped as &lt;br&gt;, and the tab a blank.
    feed.m_headlines.Add(Headline("One", "http://out.example/a?x=1&y=2", Utc(1, wxDateTime::Mar, 2024, 8),
                                  "a\r\nb\tc", in.W("talk.mp3")));
    feed.m_headlines.Add(Headline("Two", wxString::Format("smartlink://page%05d", about->PageID),
                                  Utc(3, wxDateTime::Mar, 2024), "second"));
    // The enclosure file does not exist. Its item is published without an enclosure element and
    // the run still counts as a success, unlike a missing channel picture, which fails it.
    feed.m_headlines.Add(Headline("Three", "http://out.example/c", Utc(2, wxDateTime::Mar, 2024), "third",
                                  in.W("missing.mp3")));
    // Without a page or address: no link element.
    feed.m_headlines.Add(Headline("Four", "http://", Utc(1, wxDateTime::Feb, 2024), "no page"));
    feed.m_headlines.Add(Headline("Five", "", Utc(1, wxDateTime::Jan, 2024), "none"));

    // The channel picture's address has the images folder in it, while the enclosure's stands
    // directly below the site address, just as the two files are placed on disk.
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<rss version=\"2.0\" >\r\n"
                                 "\t<channel>\r\n"
                                 "\t\t<title>Site news</title>\r\n"
                                 "\t\t<description>What is new</description>\r\n"
                                 "\t\t<link>http://site.example/</link>\r\n"
                                 "\t\t<language>en</language>\r\n"
                                 "\t\t<category>News</category>\r\n"
                                 "\t\t<ttl>60</ttl>\r\n"
                                 "\t\t<copyright>(c) 2024</copyright>\r\n"
                                 "\t\t<webMaster>web@site.example</webMaster>\r\n"
                                 "\t\t<managingEditor>ed@site.example</managingEditor>\r\n"
                                 "\t\t<image>\r\n"
                                 "\t\t\t<url>http://site.example/images/channel.png</url>\r\n"
                                 "\t\t\t<link>http://site.example/</link>\r\n"
                                 "\t\t</image>\r\n"
                                 "\t\t<item>\r\n"
                                 "\t\t\t<title>Two</title>\r\n"
                                 "\t\t\t<link>http://site.example/about.html</link>\r\n"
                                 "\t\t\t<pubDate>Sun, 03 Mar 2024 12:00:00 GMT</pubDate>\r\n"
                                 "\t\t\t<description>second</description>\r\n"
                                 "\t\t</item>\r\n"
                                 "\t\t<item>\r\n"
                                 "\t\t\t<title>Three</title>\r\n"
                                 "\t\t\t<link>http://out.example/c</link>\r\n"
                                 "\t\t\t<pubDate>Sat, 02 Mar 2024 12:00:00 GMT</pubDate>\r\n"
                                 "\t\t\t<description>third</description>\r\n"
                                 "\t\t</item>\r\n"
                                 "\t\t<item>\r\n"
                                 "\t\t\t<title>One</title>\r\n"
                                 "\t\t\t<link>http://out.example/a?x=1&amp;y=2</link>\r\n"
                                 "\t\t\t<pubDate>Fri, 01 Mar 2024 08:00:00 GMT</pubDate>\r\n"
                                 "\t\t\t<description>a&lt;br&gt;b c</description>\r\n"
                                 "\t\t\t<enclosure url=\"http://site.example/talk.mp3\" length=\"1234\" "
                                 "type=\"audio/mpeg\" >\r\n"
                                 "\t\t\t</enclosure>\r\n"
                                 "\t\t</item>\r\n"
                                 "\t\t<item>\r\n"
                                 "\t\t\t<title>Four</title>\r\n"
                                 "\t\t\t<pubDate>Thu, 01 Feb 2024 12:00:00 GMT</pubDate>\r\n"
                                 "\t\t\t<description>no page</description>\r\n"
                                 "\t\t</item>\r\n"
                                 "\t\t<item>\r\n"
                                 "\t\t\t<title>Five</title>\r\n"
                                 "\t\t\t<pubDate>Mon, 01 Jan 2024 12:00:00 GMT</pubDate>\r\n"
                                 "\t\t\t<description>none</description>\r\n"
                                 "\t\t</item>\r\n"
                                 "\t</channel>\r\n"
                                 "</rss>\r\n";
    EXPECT_EQ(FeedPublish(feed, out.W()), expected);
    // The site address keeps its "/"; the object's own list keeps its order.
    EXPECT_EQ(feed.m_link, "http://site.example/");
    // Sorting must not reach the list the user edits: "One" is still first here although it was
    // published third.
    EXPECT_EQ(feed.m_headlines[0].Title, "One");
    if (XmlLintAvailable())
    {
        EXPECT_EQ(XmlLintErrors(out.W("rss.xml")), "");
        EXPECT_EQ(XmlLintXPath(out.W("rss.xml"), "string(//enclosure/@length)"), "1234");
    }
    // The length in the feed is the size of the copy that was published, 1234 bytes.
    EXPECT_EQ(std::filesystem::file_size(out / "talk.mp3"), 1234u);
    EXPECT_TRUE(PublishedPicture(out.W("images/channel.png")).isPng);
    const PublishedPicture logo(out.W("images/rss24.png"));
    EXPECT_TRUE(logo.isPng);
    EXPECT_EQ(logo.image.GetSize(), wxSize(24, 24));

    // Without dates no item has one; in another zone and under a German
    // locale the dates are the same UTC text with English names.
    feed.m_includeDate = false;
    // The dates are still set on the headlines; only the switch decides whether they are written.
    EXPECT_EQ(FeedPublish(feed, out.W()).find("pubDate"), std::string::npos);
    feed.m_includeDate = true;
    ScratchFolder locales{"orvelle-feed-locale"};
    // Builds a German locale in a scratch folder, so none has to be installed. Where localedef or
    // its sources are missing the command fails, and the part below then checks the zone alone.
    const bool german = std::system(("localedef -i de_DE -f UTF-8 '" + locales.W("de_DE.UTF-8").ToStdString() +
                                     "' >/dev/null 2>&1")
                                        .c_str()) == 0;
    {
        // Auckland is 13 hours ahead of UTC in March, so noon UTC on Sunday the 3rd is already
        // 01:00 on Monday the 4th there. A date written in local time would show another day.
        FeedZoneScope zone("Pacific/Auckland");
        const std::string oldPath = std::getenv("LOCPATH") ? std::getenv("LOCPATH") : "";
        // Copied into a string, because a later setlocale call may overwrite the text behind the
        // returned pointer.
        const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
        if (german)
        {
            // LOCPATH has to be set before setlocale, which looks for the locale's files there.
            setenv("LOCPATH", locales.W().ToStdString().c_str(), 1);
            EXPECT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        }
        const std::string zoned = FeedPublish(feed, out.W());
        // Locale and path are put back before the comparison, so the rest of the process runs with
        // the old settings whatever the result.
        std::setlocale(LC_ALL, oldLocale.c_str());
        if (oldPath.empty())
            unsetenv("LOCPATH");
        else
            setenv("LOCPATH", oldPath.c_str(), 1);
        EXPECT_EQ(zoned, expected);
    }
}

// Blanks, tabs and characters beyond ASCII in an enclosure's address, in
// the site address and in the file's name: each is the %XX of its UTF-8
// bytes in upper case, the same in every run.
TEST(WebRssFeedPublishing, EnclosureAddressesEncodeBlanksAndAnyCharacter)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder in{"orvelle-feed-in"};
    ScratchFolder out{"orvelle-feed-enclosure"};
    // The name holds a blank, a character of two UTF-8 bytes and one of three, so they take one,
    // two and three %XX groups: %20, %C3%A9 and %E2%82%AC.
    const wxString file = in.W() + "/" + wxString::FromUTF8("my talk \xC3\xA9\xE2\x82\xAC.mp3");
    FeedWriteFileOfSize(file, 10);
    FeedOnPage site;
    CWebRssFeed& feed = *site.feed;
    // The site address adds a tab and a character of four UTF-8 bytes, which become %09 and
    // %F0%9F%98%80. The slashes stay as they are, since they separate folders.
    feed.m_link = wxString::FromUTF8("http://site.example/my site/caf\xC3\xA9\t\xF0\x9F\x98\x80/");
    feed.m_headlines.Add(Headline("One", "http://out.example/a", Utc(1, wxDateTime::Mar, 2024), "d", file));
    const std::string expected = "\t\t\t<enclosure url=\"http://site.example/my%20site/caf%C3%A9%09%F0%9F%98%80/"
                                 "my%20talk%20%C3%A9%E2%82%AC.mp3\" length=\"10\" type=\"audio/mpeg\" >\r\n";
    // The same feed object is published again each time. If an encoded address were stored and
    // encoded once more, a later run would show %2520 in place of %20.
    for (int run = 0; run < 3; ++run)
    {
        const std::string published = FeedPublish(feed, out.W());
        EXPECT_NE(published.find(expected), std::string::npos) << published;
    }
}

TEST(WebRssFeedPublishing, NewestFirstEqualDatesInListOrder)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    ScratchFolder out{"orvelle-feed-order"};
    FeedOnPage site;
    const wxDateTime same = Utc(5, wxDateTime::Jan, 2025);
    // One letter each, so that the order can be read as a short string below.
    const char* titles[] = {"p", "q", "r", "s", "t"};
    // The second and fourth dates are equal, which needs a stable sort to keep q before s. The
    // last one is an invalid wxDateTime and has to be placed without being compared as a real
    // date.
    const wxDateTime dates[] = {Utc(1, wxDateTime::Jan, 2025), same, Utc(9, wxDateTime::Jan, 2025), same,
                                wxDateTime()};
    for (int i = 0; i < 5; ++i)
        site.feed->m_headlines.Add(Headline(titles[i], "http://x/", dates[i]));
    const std::string feed = FeedPublish(*site.feed, out.W());
    std::string order;
    // "<title>" has 7 characters, so the character at at + 7 is the first letter of the title. The
    // channel's "RSS Feed" gives the leading R. The headlines are sorted although a new feed does
    // not write dates.
    for (size_t at = feed.find("<title>", 0); at != std::string::npos; at = feed.find("<title>", at + 1))
        order += feed.substr(at + 7, 1);
    // The channel title first, then r (9th), q and s (5th, list order), p, t
    // (no date, oldest).
    EXPECT_EQ(order, "Rrqspt");
}

TEST(WebRssFeedPublishing, AddressesFromThePagesOwnFolder)
{
    REQUIRE_DISPLAY();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder in{"orvelle-feed-folder-in"};
    ScratchFolder out{"orvelle-feed-folder"};
    ASSERT_TRUE(WriteTestPicture(in.W("chan nel.png"), 8, 8, *wxRED));
    const wxString talk = in.W() + "/" + wxString::FromUTF8("t\xC3\xA4lk.mp3");
    FeedWriteFileOfSize(talk, 10);

    CZelvanDoc doc;
    wxString folderName = "my blog";
    // The feed's page and "post" lie in a folder whose name has a blank, while "home" is at the
    // top level, given by the parent -1. Addresses must tell the two places apart.
    const int blog = doc.AddFolder(folderName, -1);
    wxString name = "feed";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(name, blog));
    name = "post";
    CZelvanPageItem* post = doc.FindPageID(doc.AddPage(name, blog));
    name = "home";
    CZelvanPageItem* home = doc.FindPageID(doc.AddPage(name, -1));
    auto* feed = new CWebRssFeed(wxRect(10, 10, 0, 0));
    doc.Add(page, feed);
    feed->m_link = "http://site.example/";
    feed->m_image = in.W("chan nel.png");
    // Both pages are addressed from the site's root: this one as my%20blog/post.html, "home" as
    // home.html without the folder, although the feed itself lies in the folder.
    feed->m_headlines.Add(Headline("post", wxString::Format("smartlink://page%05d", post->PageID),
                                   Utc(3, wxDateTime::Jan, 2025)));
    feed->m_headlines.Add(Headline("home", wxString::Format("smartlink://page%05d", home->PageID),
                                   Utc(2, wxDateTime::Jan, 2025), "", talk));
    // A smart link that names an action and not a page becomes a script address, without the site
    // address in front.
    feed->m_headlines.Add(Headline("close", "smartlink://close", Utc(1, wxDateTime::Jan, 2025)));

    wxString root = out.W();
    // The root folder is passed in, and the page's own folder is added below it by the publishing,
    // so the files are looked for under "my blog".
    ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, root, false, nullptr));
    const wxString feedFile = out.W("my blog/rss.xml");
    const std::string text = ReadBytes(feedFile);
    EXPECT_NE(text.find("<link>http://site.example/my%20blog/post.html</link>"), std::string::npos) << text;
    EXPECT_NE(text.find("<link>http://site.example/home.html</link>"), std::string::npos) << text;
    EXPECT_NE(text.find("<link>javascript:window.open('','_parent','');window.close()</link>"), std::string::npos);
    // Addresses are encoded, but the files checked below keep the blank and the "ä" in their names
    // on disk.
    EXPECT_NE(text.find("<url>http://site.example/my%20blog/images/chan%20nel.png</url>"), std::string::npos) << text;
    EXPECT_NE(text.find("url=\"http://site.example/my%20blog/t%C3%A4lk.mp3\" length=\"10\""), std::string::npos)
        << text;
    EXPECT_TRUE(std::filesystem::exists(out / "my blog" / "images" / "chan nel.png"));
    EXPECT_TRUE(std::filesystem::exists(out / "my blog" / "images" / "rss.png"));
    EXPECT_TRUE(wxFileExists(out.W("my blog/") + wxString::FromUTF8("t\xC3\xA4lk.mp3")));
    if (XmlLintAvailable())
        EXPECT_EQ(XmlLintErrors(feedFile), "");
    // The page announces the feed it wrote, by the same name.
    const std::string html = ReadBytes(out.W("my blog/feed.html"));
    // The page and its feed lie in the same folder, so the head's address is relative and has no
    // folder name in it.
    EXPECT_NE(html.find("<link rel=\"alternate\" type=\"application/rss+xml\" title=\"RSS Feed\" href=\"./rss.xml\">"),
              std::string::npos);
}

TEST(WebRssFeedPublishing, HostileTextsGiveWellFormedFeedsAndPages)
{
    REQUIRE_DISPLAY();
    // Well-formedness is what this test is about, so without both tools it is skipped and does not
    // pass unchecked.
    if (!XmlLintAvailable() || !PageTidy::Available())
        GTEST_SKIP() << "xmllint and tidy are needed (scripts/setup installs them)";
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    // Between them the texts hold broken entities, quotes, the end of a CDATA section, a character
    // XML forbids (U+FFFE), control characters and surrogates without a partner. The fifth is
    // split into several literals because a hex escape takes every hex digit that follows: "\x01b"
    // would be one character, not two.
    const wxString hostile[] = {
        "&amp; & &#38; &bogus;",
        "\"double\" 'single' \"",
        "<b>bold</b> ]]> <!-- x --> <?pi?>",
        wxString::FromUTF8("\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBE"),
        wxString("a\x01" "b\x08" "c\x0B" "d\x1F" "e\x7F" "f\r\n\tg"),
        wxString(L"\xD800 lone \xDFFF"),
    };
    for (const wxString& text : hostile)
    {
        SCOPED_TRACE(text.utf8_str().data());
        ScratchFolder in{"orvelle-feed-hostile-in"};
        ScratchFolder out{"orvelle-feed-hostile"};
        wxString enclosureName = text;
        // The enclosure has to exist as a real file. A "/" would name a folder, and a lone
        // surrogate has no valid UTF-8 form, so these are replaced along with the control
        // characters; the other hostile characters stay in the name.
        enclosureName.Replace("/", "_");
        enclosureName.Replace(wxString(wxUniChar(0xD800)), "_");
        enclosureName.Replace(wxString(wxUniChar(0xDFFF)), "_");
        // A file name with control characters cannot be published (below).
        for (wxString::iterator c = enclosureName.begin(); c != enclosureName.end(); ++c)
            if (*c < 0x20 || *c == 0x7F)
                *c = '_';
        const wxString enclosure = in.W() + "/" + enclosureName + ".mp3";
        FeedWriteFileOfSize(enclosure, 3);

        FeedOnPage site;
        CWebRssFeed& feed = *site.feed;
        feed.m_includeDate = true;
        // The text goes into each of these fields as it is, including the character set and the
        // file name, where it must not break the declaration or the path.
        for (wxString* field : {&feed.m_title, &feed.m_description, &feed.m_link, &feed.m_language, &feed.m_category,
                                &feed.m_copyright, &feed.m_managingEditor, &feed.m_webMaster, &feed.m_characterSet,
                                &feed.m_fileName})
            *field = text;
        // A web address, so no local picture has to exist for the run to succeed.
        feed.m_image = "http://img.example/" + text;
        feed.m_headlines.Add(Headline(text, text, Utc(1, wxDateTime::Feb, 2025), text + "\n" + text, enclosure));
        feed.m_headlines.Add(Headline(text, "http://x.example/?q=" + text, Utc(2, wxDateTime::Feb, 2025), text));

        wxString root = out.W();
        ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, root, false, nullptr));
        // The hostile text is the file name as well, so the path uses the name the feed makes of
        // it and not the field.
        const wxString feedFile = out.W() + "/" + feed.GetFeedFileName();
        ASSERT_TRUE(wxFileExists(feedFile)) << feed.GetFeedFileName();
        EXPECT_EQ(XmlLintErrors(feedFile), "");
        // Being well-formed is not enough: a text that opened or closed elements could still
        // change the structure, and then the count would not be 2.
        EXPECT_EQ(XmlLintXPath(feedFile, "count(//item)"), "2");
        // Newest first puts the headline of 2 February in front, so the one with the enclosure,
        // dated 1 February, is the second item. Its file was written with 3 bytes.
        EXPECT_EQ(XmlLintXPath(feedFile, "string(//item[2]/enclosure/@length)"), "3");
        EXPECT_EQ(PageTidy::Errors(out.W("index.html").utf8_str().data()), "");
    }
}

TEST(WebRssFeedPublishing, OnlyModifiedGateAndFailuresReported)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder in{"orvelle-feed-fail-in"};
    ScratchFolder out{"orvelle-feed-fail"};
    FeedOnPage site;
    CWebRssFeed& feed = *site.feed;

    // With the flag clear nothing at all is written.
    feed.AssetsModified = false;
    wxString folder = out.W();
    // Nothing to do counts as success. The folder was empty before, so any file written in spite
    // of the flag would show in the listing.
    EXPECT_TRUE(feed.CopyObjectSpecificFiles(folder, true));
    EXPECT_TRUE(out.Names().empty());
    feed.AssetsModified = true;
    EXPECT_TRUE(feed.CopyObjectSpecificFiles(folder, true));
    EXPECT_TRUE(wxFileExists(out.W("rss.xml")));

    // A channel picture that is not there, an enclosure whose copy cannot be
    // placed, a logo folder that is a file: each fails the run, and the feed
    // is still written.
    const struct
    {
        const char* what;
        std::function<void()> spoil;
    } failures[] = {
        {"missing picture", [&] { feed.m_image = in.W("missing.png"); }},
        {"blocked enclosure",
         [&] {
             FeedWriteFileOfSize(in.W("e.mp3"), 5);
             feed.m_headlines.Add(Headline("e", "http://e/", Utc(1, wxDateTime::Jan, 2025), "", in.W("e.mp3")));
             // A folder with the name of the copy stands in its way, and the entry inside it keeps
             // it from being removed like an empty one.
             std::filesystem::create_directory(out / "e.mp3");
             std::filesystem::create_directory(out / "e.mp3" / "keep");
         }},
        {"enclosure name that cannot be published",
         [&] {
             // The file itself can be created and read; it is the control character in its name
             // that rules out publishing it.
             const wxString odd = in.W() + "/odd\x01.mp3";
             FeedWriteFileOfSize(odd, 5);
             feed.m_headlines.Add(Headline("odd", "http://o/", Utc(2, wxDateTime::Jan, 2025), "", odd));
         }},
        {"blocked logo folder",
         [&] {
             // The earlier runs have left an images folder, which must go before a plain file can
             // take its name. No picture can be placed below a file.
             std::filesystem::remove_all(out / "images");
             FeedWriteFileOfSize(out.W("images"), 1);
         }},
    };
    for (const auto& failure : failures)
    {
        SCOPED_TRACE(failure.what);
        failure.spoil();
        // The feed file of the run before is removed, so finding it afterwards proves that this
        // run wrote it in spite of the failure.
        std::filesystem::remove(out / "rss.xml");
        EXPECT_FALSE(feed.CopyObjectSpecificFiles(folder, false));
        EXPECT_TRUE(wxFileExists(out.W("rss.xml")));
    }
    // The odd name is offered nowhere.
    EXPECT_EQ(ReadBytes(out.W("rss.xml")).find("odd%01"), std::string::npos);
}
