// The feed object's model: defaults and registration, its record byte for
// byte and crafted records, copies, the logo pictures and the size floor,
// its files and links, and the markup it puts into the page.

#include "objects/feeds/RssFeedTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/RecordArchive.h"

#include "document/ObjectKindRegistry.h"
#include "foundation/FileVersions.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

using ArchiveBytes::ItemBytes;
using namespace feed_test;

namespace
{
// Adapter that lets StoreRecord write just the part of the record that CZelvanObject owns. The
// qualified call skips virtual dispatch; calling feed.Serialize here would write the whole feed
// record. It holds a reference, so the feed must outlive it, and it writes the feed's state at the
// time of the StoreRecord call, so fill the feed first.
struct FeedBasePartOf
{
    CWebRssFeed& feed;
    bool Serialize(wxSerialize& archive) { return feed.CZelvanObject::Serialize(archive); }
};

// Fills the feed with text values that all differ from one another, so two fields written in the
// wrong order change the expected bytes. The headline dates run 1, 3, 2 March on purpose: a load
// or store that sorted them would show up as a changed order.
void FeedFill(CWebRssFeed& feed)
{
    // 40x40 is larger than the 24x24 logo chosen below, so the size floor leaves the rectangle
    // alone when the record is read back.
    feed.Rect = wxRect(5, 6, 40, 40);
    feed.Name = "RssFeed3";
    feed.m_headlines.Add(Headline("One", "http://a.example/1", Utc(1, wxDateTime::Mar, 2024), "d1", "/tmp/e.mp3"));
    feed.m_headlines.Add(Headline("Two", "smartlink://page00002", Utc(3, wxDateTime::Mar, 2024)));
    feed.m_headlines.Add(Headline("Three", "http://a.example/3", Utc(2, wxDateTime::Mar, 2024)));
    feed.m_title = "News";
    feed.m_fileName = "news.xml";
    feed.m_includeDate = true;
    feed.m_link = "http://site.example/";
    feed.m_description = "All the news";
    // Setting the kind doesn't load the picture; LogoWidth follows only after LoadLogos or a load
    // from a record.
    feed.m_logoKind = RssFeedLogo24;
    feed.m_language = "de";
    feed.m_category = "cat";
    feed.m_copyright = "(c)";
    feed.m_managingEditor = "ed@site.example";
    feed.m_image = "http://site.example/c.png";
    feed.m_webMaster = "web@site.example";
    feed.m_refreshTime = 60;
    feed.m_characterSet = "ISO-8859-1";
    feed.m_logoImage = "http://site.example/logo.png";
}
} // namespace

TEST(WebRssFeed, DefaultsAndKind)
{
    REQUIRE_DISPLAY();
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16056);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebRssFeed");
    EXPECT_EQ(kind->TypeName, "RssFeed");
    EXPECT_EQ(kind->ImageIndex, 32);

    // Drawn with a zero-size rectangle the badge sizes it.
    std::unique_ptr<CZelvanObject> made(CObjectKindRegistry::Get().CreateObjectForTool(16056, wxRect(7, 9, 0, 0)));
    // The registry hands back a base pointer that made owns; wxDynamicCast gives null for another
    // class, so the assert has to come before the first use.
    auto* feed = wxDynamicCast(made.get(), CWebRssFeed);
    ASSERT_NE(feed, nullptr);
    // 0x0 is raised to the badge's 36x14 while the position 7,9 stays.
    EXPECT_EQ(feed->Rect, wxRect(7, 9, 36, 14));
    EXPECT_EQ(feed->GetName(), "RssFeed");
    EXPECT_EQ(feed->GetImageIndex(), 32);
    EXPECT_FALSE(feed->UseDIV());
    EXPECT_EQ(feed->m_title, "RSS Feed");
    EXPECT_EQ(feed->m_fileName, "rss.xml");
    EXPECT_EQ(feed->m_characterSet, "UTF-8");
    EXPECT_TRUE(feed->m_link.EndsWith("/"));
    EXPECT_EQ(feed->m_logoKind, RssFeedLogoBadge);
    EXPECT_EQ(feed->m_refreshTime, 0);
    EXPECT_FALSE(feed->m_includeDate);
    EXPECT_EQ(feed->HorizontalAlign, 0);
    EXPECT_EQ(feed->VerticalAlign, 0);
    EXPECT_TRUE(feed->HideOpacity);
    // The channel picture's slot counts even while no picture is set. The logo's slot is added
    // once a logo path is present.
    EXPECT_EQ(feed->GetAssetCount(), 1);
    EXPECT_EQ(feed->GetURLCount(), 0);
}

TEST(WebRssFeed, LogosDecodeAtTheirSizesAndSetTheSizeFloor)
{
    REQUIRE_DISPLAY();
    EnsureImageHandlers();
    const struct
    {
        int kind;
        int width;
        int height;
        const char* file;
    } logos[] = {{0, 36, 14, "rss.png"}, {1, 16, 16, "rss16.png"}, {2, 24, 24, "rss24.png"}, {3, 32, 32, "rss32.png"}};
    // Each row is run through the picture data, the published file name and the size floor, so a
    // new built-in logo needs all three to agree with its row here.
    for (const auto& logo : logos)
    {
        SCOPED_TRACE(logo.file);
        const wxImage picture(CWebRssFeed::GetLogoXpm(logo.kind));
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetSize(), wxSize(logo.width, logo.height));
        EXPECT_EQ(CWebRssFeed::GetLogoFileName(logo.kind), logo.file);
        // Orange in the middle of the picture, white in the icons' corners.
        EXPECT_GT(picture.GetRed(logo.width / 2, logo.height - 2), 150);
        // The badge, kind 0, is left out because its corner isn't held to be white.
        if (logo.kind > 0)
            EXPECT_EQ(wxColour(picture.GetRed(0, 0), picture.GetGreen(0, 0), picture.GetBlue(0, 0)), *wxWHITE);

        // The object is never smaller than the logo and grows no further.
        CWebRssFeed feed;
        // The kind is set before LoadLogos, which picks the picture by it and then raises the
        // rectangle to the picture's size.
        feed.m_logoKind = logo.kind;
        feed.Rect = wxRect(10, 10, 0, 0);
        feed.LoadLogos();
        EXPECT_EQ(feed.Rect, wxRect(10, 10, logo.width, logo.height));
        // Width and height are raised separately, with no regard to proportions: with the 16x16
        // logo, 5x100 becomes 16x100 and, below, 80x3 becomes 80x16.
        feed.MoveTo(wxRect(20, 30, 5, 100), nullptr);
        EXPECT_EQ(feed.Rect, wxRect(20, 30, logo.width, 100));
        feed.MoveTo(wxRect(20, 30, 80, 3), nullptr);
        EXPECT_EQ(feed.Rect, wxRect(20, 30, 80, logo.height));
    }
    // Kinds 0 to 3 have built-in pictures. The next number gives null, so a caller must check the
    // pointer before building an image from it.
    EXPECT_EQ(CWebRssFeed::GetLogoXpm(4), nullptr);

    // A custom logo: no floor until a picture loads; a web address never
    // loads and a missing file keeps the picture loaded before.
    ScratchFolder pictures{"orvelle-feed-logo"};
    ASSERT_TRUE(WriteTestPicture(pictures.W("logo.png"), 50, 20, *wxBLUE));
    CWebRssFeed feed(wxRect(0, 0, 0, 0));
    feed.m_logoKind = RssFeedLogoCustom;
    feed.m_logoImage = "https://logo.example/l.png";
    feed.LoadLogos();
    EXPECT_FALSE(feed.m_logoPicture.IsOk());
    // With no picture loaded there is nothing to hold the size up, so even 3x3 is accepted.
    feed.MoveTo(wxRect(0, 0, 3, 3), nullptr);
    EXPECT_EQ(feed.Rect, wxRect(0, 0, 3, 3));
    feed.m_logoImage = pictures.W("logo.png");
    // Loading applies the floor at once, without a MoveTo: the 3x3 rectangle left from above grows
    // to 50x20.
    feed.LoadLogos();
    EXPECT_EQ(feed.Rect, wxRect(0, 0, 50, 20));
    feed.m_logoImage = pictures.W("missing.png");
    feed.LoadLogos();
    EXPECT_EQ(feed.m_logoPicture.GetWidth(), 50);
    // The count follows the path, not the picture: the logo slot exists although missing.png could
    // not be loaded.
    EXPECT_EQ(feed.GetAssetCount(), 2);
}

TEST(WebRssFeed, RecordBytesRoundTripAndCopies)
{
    REQUIRE_DISPLAY();
    CWebRssFeed feed;
    FeedFill(feed);
    FeedBasePartOf base{feed};
    // The expected record is built piece by piece: base part, headline count, each headline's own
    // record, then the feed's fields. Comparing whole byte strings fixes the order and the type of
    // every piece, so a change in Serialize that would make stored records unreadable fails here.
    ArchiveBytes::Bytes expected = StoreRecord(base, BodyVersionCurrent);
    ItemBytes count;
    count.Int(3);
    ArchiveBytes::Append(expected, count.Get());
    for (CHeadLine& headline : feed.m_headlines)
        ArchiveBytes::Append(expected, StoreRecord(headline));
    ItemBytes fields;
    // The logo kind goes in as a plain integer, 2 for RssFeedLogo24. Renumbering the kinds would
    // therefore change what existing records show.
    fields.Str("News").Str("news.xml").Bool(true).Str("http://site.example/").Str("All the news").Int(2).Str("de");
    fields.Str("cat").Str("(c)").Str("ed@site.example").Str("http://site.example/c.png").Str("web@site.example");
    fields.Int(60).Str("ISO-8859-1").Str("http://site.example/logo.png");
    ArchiveBytes::Append(expected, fields.Get());
    const ArchiveBytes::Bytes written = StoreRecord(feed, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    CWebRssFeed read;
    // A headline already in the target must be replaced, not added to: the count after loading is
    // 3, not 4.
    read.m_headlines.Add(Headline("stale", "", wxDateTime::Now()));
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    ASSERT_EQ(read.m_headlines.GetCount(), 3u);
    EXPECT_EQ(read.m_headlines[1].Title, "Two");
    EXPECT_EQ(read.m_headlines[1].Link, "smartlink://page00002");
    EXPECT_EQ(read.m_headlines[0].Enclosure, "/tmp/e.mp3");
    EXPECT_EQ(read.m_headlines[2].Date, Utc(2, wxDateTime::Mar, 2024));
    // The stored kind's logo is loaded.
    EXPECT_EQ(read.LogoWidth, 24);
    EXPECT_EQ(read.Rect, wxRect(5, 6, 40, 40));
    // Storing the loaded feed again covers the fields that aren't checked one by one above.
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written);

    // A copy: every field, its own headlines and its own logo.
    feed.m_logoKind = RssFeedLogo16;
    feed.LoadLogos();
    // Set directly after LoadLogos, so 10x10 stays below the 16x16 floor. The copy comes out at
    // 16x16, which shows that cloning applies the floor again.
    feed.Rect = wxRect(5, 6, 10, 10);
    std::unique_ptr<CZelvanObject> copied(feed.Clone(nullptr, nullptr));
    auto* copy = wxDynamicCast(copied.get(), CWebRssFeed);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, "RssFeed3");
    EXPECT_EQ(copy->LogoWidth, 16);
    EXPECT_EQ(copy->Rect, wxRect(5, 6, 16, 16));
    copy->m_logoKind = feed.m_logoKind;
    // The copy's rectangle was raised to 16x16; the source's 10x10 is put back so that the two
    // records can match byte for byte.
    copy->Rect = feed.Rect;
    EXPECT_EQ(StoreRecord(*copy, BodyVersionCurrent), StoreRecord(feed, BodyVersionCurrent));
    // The headline array must be a deep copy: a changed title in the copy leaves the source's
    // title at "One".
    copy->m_headlines[0].Title = "changed";
    EXPECT_EQ(feed.m_headlines[0].Title, "One");
}

TEST(WebRssFeed, CraftedRecordsStopCleanly)
{
    REQUIRE_DISPLAY();
    CWebRssFeed feed;
    FeedBasePartOf base{feed};
    const ArchiveBytes::Bytes basePart = StoreRecord(base, BodyVersionCurrent);

    // A headline count far beyond the bytes, a negative one, and a record
    // cut at every length: each read fails without a crash.
    for (int count : {0x7FFFFFFF, 1000000, -1})
    {
        SCOPED_TRACE(count);
        ArchiveBytes::Bytes body = basePart;
        ItemBytes items;
        // A single short string follows the count, less than one full headline, so the reader runs
        // out of bytes during the first.
        items.Int(count).Str("x");
        ArchiveBytes::Append(body, items.Get());
        CWebRssFeed read;
        EXPECT_FALSE(LoadRecord(body, read, BodyVersionCurrent));
        // Reading must stop at the first headline that fails. Filling the array up to the stored
        // count would leave far more than one entry.
        EXPECT_LE(read.m_headlines.GetCount(), 1u);
    }
    FeedFill(feed);
    const ArchiveBytes::Bytes whole = StoreRecord(feed, BodyVersionCurrent);
    // Cuts start at the length of a default feed's base part and advance by 7 bytes. The strict
    // comparison keeps the whole record out, since that one loads.
    for (size_t cut = basePart.size(); cut < whole.size(); cut += 7)
    {
        CWebRssFeed read;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(whole.begin(), whole.begin() + cut), read, BodyVersionCurrent));
    }
}

TEST(WebRssFeed, FilesLinksAndOrder)
{
    REQUIRE_DISPLAY();
    FeedOnPage site;
    CWebRssFeed& feed = *site.feed;
    feed.m_headlines.Add(Headline("a", "http://a/", Utc(1, wxDateTime::Mar, 2024), "", "/tmp/enc-a.mp3"));
    feed.m_headlines.Add(Headline("b", "http://b/", Utc(1, wxDateTime::Mar, 2024), "", "/home/secret"));

    // Asset slots: the channel picture always, the logo once set.
    wxString picture = "/pics/c.png";
    // Cleared first, so the flag can only have been raised by the call below.
    feed.AssetsModified = false;
    feed.SetAssetFileName(0, picture);
    EXPECT_TRUE(feed.AssetsModified);
    EXPECT_EQ(feed.m_image, "/pics/c.png");
    EXPECT_EQ(feed.GetAssetCount(), 1);
    wxString logo = "/pics/l.png";
    feed.SetAssetFileName(1, logo);
    EXPECT_EQ(feed.GetAssetCount(), 2);
    EXPECT_EQ(feed.GetAssetFileName(1), "/pics/l.png");
    EXPECT_EQ(feed.GetAssetFileName(0), "/pics/c.png");
    // An index past the last slot answers with the channel picture, the same as slot 0.
    EXPECT_EQ(feed.GetAssetFileName(5), "/pics/c.png");

    // Link slots are the headlines'.
    ASSERT_EQ(feed.GetURLCount(), 2);
    wxString link = "smartlink://page00001";
    feed.SetURL(1, link);
    EXPECT_EQ(feed.GetURL(1), "smartlink://page00001");

    // Every local file is visited; a refused enclosure is dropped.
    std::vector<wxString> visited;
    // The callback answers whether a file may stay. Returning false empties that headline's
    // enclosure but keeps the headline itself, and the accepted one is untouched.
    feed.VisitLocalFiles([&visited](wxString& file) {
        visited.push_back(file);
        return file != "/home/secret";
    });
    EXPECT_NE(std::find(visited.begin(), visited.end(), "/tmp/enc-a.mp3"), visited.end());
    EXPECT_NE(std::find(visited.begin(), visited.end(), "/pics/l.png"), visited.end());
    EXPECT_EQ(feed.m_headlines[0].Enclosure, "/tmp/enc-a.mp3");
    EXPECT_EQ(feed.m_headlines[1].Enclosure, "");

    // Newer first; an equal or older date stays.
    CArrayHeadLine list;
    list.Add(Headline("old", "", Utc(1, wxDateTime::Mar, 2024)));
    list.Add(Headline("new", "", Utc(1, wxDateTime::Mar, 2024, 12, 0, 1)));
    list.Add(Headline("same", "", Utc(1, wxDateTime::Mar, 2024, 12, 0, 1)));
    // Compares the entries at the index and just after it, and reports whether they changed
    // places: [old, new, same] becomes [new, old, same].
    EXPECT_TRUE(CWebRssFeed::CompareAndSwap(list, 0));
    EXPECT_EQ(list[0].Title, "new");
    // [new, old, same]: an equal date never moves, an older one does.
    EXPECT_TRUE(CWebRssFeed::CompareAndSwap(list, 1));
    EXPECT_EQ(list[1].Title, "same");
    // The list is now [new, same, old]. Equal dates must report no swap, or a sort that repeats
    // until nothing moves would never end.
    EXPECT_FALSE(CWebRssFeed::CompareAndSwap(list, 0));
    EXPECT_EQ(list[0].Title, "new");
}

TEST(WebRssFeed, PageMarkupByteForByte)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    FeedOnPage site;
    CWebRssFeed& feed = *site.feed;
    feed.Name = "RssFeed1";

    EXPECT_EQ(feed.GetHeaderHTML(),
              "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"RSS Feed\" href=\"./rss.xml\">\r\n");
    // Position and size stay as $LEFT$-style placeholders in the feed's markup; the object's
    // numbers are not written here.
    EXPECT_EQ(feed.GetHTMLCode(true),
              "<a id=\"RssFeed1\" href=\"./rss.xml\" style=\"display:block;position:absolute;left:$LEFT$px;"
              "top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$;\"><img src=\"images/rss.png\" "
              "alt=\"RSS Feed\" style=\"border-width:0;display:block;\"></a>");

    // Hostile title and file name: escaped in the head, encoded in the
    // address; a name with a folder part is published by its last part.
    feed.m_title = wxString::FromUTF8("A \"quoted\" <b>&</b> \xC3\xA9");
    // Only the part after the slash is used, then percent-encoded: my feed".xml becomes
    // my%20feed%22.xml.
    feed.m_fileName = "feeds/my feed\".xml";
    feed.m_logoKind = RssFeedLogo32;
    feed.BeforeTagHTML = "<p>";
    feed.AfterTagHTML = "</p>";
    feed.InsideTagHTML = "class=\"x\"";
    // Custom style is added after z-index inside the style attribute, while the inside-tag text
    // follows as an attribute of its own.
    feed.CustomStyleHTML = "opacity:0.5;";
    EXPECT_EQ(feed.GetHeaderHTML(),
              "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"A &quot;quoted&quot; &lt;b&gt;&amp;&lt;/b&gt; "
              "&#233;\" href=\"./my%20feed%22.xml\">\r\n");
    EXPECT_EQ(feed.GetHTMLCode(false),
              "<p><a id=\"RssFeed1\" href=\"./my%20feed%22.xml\" style=\"display:block;position:absolute;"
              "left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$;opacity:0.5;\" "
              "class=\"x\"><img src=\"images/rss32.png\" alt=\"A &quot;quoted&quot; &lt;b&gt;&amp;&lt;/b&gt; &#233;\" "
              "style=\"border-width:0;display:block;\"></a></p>");

    // A hidden feed is in the page, hidden.
    feed.Visible = false;
    EXPECT_NE(feed.GetHTMLCode(true).Find("height:$HEIGHT$px;visibility:hidden;z-index:$Z_INDEX$;"), wxNOT_FOUND);
    feed.Visible = true;

    // Names that are no single file name fall back to the default.
    for (const wxString& name : {wxString(""), wxString(".."), wxString("dir/"), wxString("a\x01"),
                                 wxString(wxUniChar('n'), 256), wxString(wxUniChar(0xE9), 128)})
    {
        feed.m_fileName = name;
        EXPECT_EQ(feed.GetFeedFileName(), "rss.xml") << name.length();
    }
    // 251 letters plus the four of ".xml" make 255 bytes, the longest name that is accepted.
    feed.m_fileName = wxString(wxUniChar('n'), 251) + ".xml";
    EXPECT_EQ(feed.GetFeedFileName(), feed.m_fileName);

    // The custom logo: a web address as it is (escaped), a file by its
    // encoded name in its folder, nothing set gives an empty address.
    feed.BeforeTagHTML.clear();
    feed.AfterTagHTML.clear();
    feed.m_logoKind = RssFeedLogoCustom;
    const struct
    {
        const char* logo;
        const char* src;
    } customs[] = {{"https://cdn.example/l.png?a=1&b=\"2\"", "https://cdn.example/l.png?a=1&amp;b=&quot;2&quot;"},
                   {"/pics/my logo.png", "images/my%20logo.png"},
                   {"/pics/logo.pdf", "files/logo.pdf"},
                   {"", ""}};
    for (const auto& custom : customs)
    {
        feed.m_logoImage = custom.logo;
        // The folder follows the file type: a png is addressed under images/, a pdf under files/.
        // Only the last part of the local path reaches the page.
        EXPECT_NE(feed.GetHTMLCode(true).Find(wxString("<img src=\"") + custom.src + "\" alt="), wxNOT_FOUND)
            << custom.logo;
    }
}
