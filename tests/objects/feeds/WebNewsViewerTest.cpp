// The news viewer's model: defaults and registration, its record byte for
// byte through its version gates and crafted records, copies, template
// secrets, its canvas picture and the headline dialog.

#include "objects/FormDialogTestSupport.h"
#include "objects/feeds/NewsViewerTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/ObjectBaseExtras.h"
#include "support/RecordArchive.h"

#include "document/ObjectKindRegistry.h"
#include "foundation/FileVersions.h"
#include "objectdialogs/feeds/RssFeedItemsDlg.h"

#include <wx/dcmemory.h>
#include <wx/testing.h>

#include <gtest/gtest.h>

using ArchiveBytes::ItemBytes;
using namespace feed_test;
using namespace news_test;

namespace
{
// Stands in for the viewer when a test needs only the leading, inherited part of its record. It
// keeps a reference, so the viewer must outlive it, and later changes to the viewer show in the
// next store.
struct ViewerBasePartOf
{
    CWebNewsViewer& viewer;
    // The qualified name switches off virtual dispatch. A plain Serialize call would run the
    // viewer's own version and append its own fields as well.
    bool Serialize(wxSerialize& archive) { return viewer.CZelvanObject::Serialize(archive); }
};

// Sets known values that the tests compare against. The literals in ViewerFieldsBeforeGates and in
// the version gate test repeat them by hand, so a value changed here must change there too. Most
// differ from the defaults, so that a field skipped on loading shows up.
void ViewerFill(CWebNewsViewer& v)
{
    v.Rect = wxRect(5, 6, 300, 120);
    v.Name = "NewsFeedTicker2";
    v.m_headlines.Add(Headline("One", "http://a.example/1", Utc(1, wxDateTime::Mar, 2024), "d1"));
    // Leaves out the fourth argument that the first headline passes, so the two records differ in
    // shape. The link is later used to check that the second item was read from the right offset.
    v.m_headlines.Add(Headline("Two", "smartlink://page00002", Utc(3, wxDateTime::Mar, 2024)));
    v.m_dataSource = 2;
    v.m_displayMode = 3;
    v.m_pause = 7;
    v.m_maxItems = 12;
    v.m_feedUrl = "http://feeds.example/a.xml";
    v.m_fetchMode = 2;
    v.m_twitterAccount = "someone";
    v.m_flickrQuery = "tags=x";
    v.m_blogFriendId = "42";
    v.BorderWidth = 3;
    v.BorderColor = wxColour(1, 2, 3);
    v.m_includeDate = false;
    v.m_titleColor = wxColour(10, 11, 12);
    v.m_titleExtraColor = wxColour(13, 14, 15);
    v.m_titleFontName = "Verdana";
    v.m_titleFontSize = 12;
    v.m_titleBold = false;
    v.m_titleItalic = true;
    v.m_titleUnderline = false;
    // The extra colour of the date is left unset on purpose. It is the one colour among these
    // fields that has to pass through the record as "no colour".
    v.m_dateColor = wxColour(20, 21, 22);
    v.m_dateFontName = "Georgia";
    v.m_dateFontSize = 9;
    v.m_dateBold = true;
    v.m_descriptionColor = wxColour(30, 31, 32);
    v.m_descriptionExtraColor = wxColour(33, 34, 35);
    v.m_descriptionFontName = "Courier New";
    v.m_descriptionFontSize = 11;
    v.m_descriptionUnderline = true;
    v.m_reservedValue = 9;
    v.m_speed = 30;
    v.m_linkTarget = "_blank";
    v.m_sortOrder = 1;
    v.m_dateFormat = "d M, y";
    v.m_animation = 2;
    v.m_animationDuration = 800;
    v.m_twitterConsumerKey = "ck";
    v.m_twitterConsumerSecret = "cs";
    v.m_twitterAccessToken = "at";
    v.m_twitterAccessTokenSecret = "as";
}

// The own fields up to the gated ones, as the record writes them.
ItemBytes ViewerFieldsBeforeGates()
{
    ItemBytes f;
    f.Int(2).Int(3).Int(7).Int(12).Str("http://feeds.example/a.xml").Int(2).Str("someone").Str("tags=x").Str("42");
    // Border width 3, border colour and the include-date flag. The border values sit here among
    // the viewer's own fields, not in the base part.
    f.Int(3).Color(1, 2, 3).Bool(false);
    // Each text style runs colour, extra colour, font name, size, then bold, italic and underline.
    // For the title the flags are false, true, false.
    f.Color(10, 11, 12).Color(13, 14, 15).Str("Verdana").Int(12).Bool(false).Bool(true).Bool(false);
    // NoColor matches the date's unset extra colour. The last two flags, italic and underline,
    // were not touched by ViewerFill and are expected to be false.
    f.Color(20, 21, 22).NoColor().Str("Georgia").Int(9).Bool(true).Bool(false).Bool(false);
    f.Color(30, 31, 32).Color(33, 34, 35).Str("Courier New").Int(11).Bool(false).Bool(false).Bool(true);
    f.Int(9);
    return f;
}
} // namespace

TEST(WebNewsViewer, DefaultsAndKind)
{
    REQUIRE_DISPLAY();
    // The lookup goes by tool number, and the object below is created with the same number, so
    // both the registry entry and its factory are covered.
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16073);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebNewsViewer");
    EXPECT_EQ(kind->TypeName, "NewsFeedTicker");
    EXPECT_EQ(kind->ImageIndex, 37);

    // The pointer takes ownership of the new object. The cast below only borrows it.
    std::unique_ptr<CZelvanObject> made(CObjectKindRegistry::Get().CreateObjectForTool(16073, wxRect(7, 9, 200, 100)));
    auto* v = wxDynamicCast(made.get(), CWebNewsViewer);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Rect, wxRect(7, 9, 200, 100));
    EXPECT_FALSE(v->UseDIV());
    // A new viewer has its files to write.
    EXPECT_TRUE(v->AssetsModified);
    EXPECT_EQ(v->m_headlines.GetCount(), 0u);
    EXPECT_EQ(v->m_dataSource, 0);
    EXPECT_EQ(v->m_displayMode, 0);
    EXPECT_EQ(v->m_pause, 5);
    EXPECT_EQ(v->m_maxItems, 10);
    EXPECT_EQ(v->m_feedUrl, "./rss.xml");
    EXPECT_EQ(v->m_flickrQuery, "tags=vegas&tagmode=any");
    EXPECT_EQ(v->BackgroundMode, 1);
    EXPECT_EQ(v->BackgroundColor, *wxWHITE);
    EXPECT_EQ(v->BorderStyle, 3);
    EXPECT_EQ(v->BorderWidth, 1);
    EXPECT_EQ(v->BorderColor, wxColour(204, 204, 204));
    EXPECT_EQ(v->HorizontalAlign, 0);
    EXPECT_EQ(v->VerticalAlign, 0);
    EXPECT_TRUE(v->m_titleBold && v->m_titleUnderline && !v->m_titleItalic);
    EXPECT_EQ(v->m_descriptionFontSize, 8);
    EXPECT_FALSE(v->m_titleExtraColor.IsOk());
    EXPECT_EQ(v->m_reservedValue, 1);
    EXPECT_EQ(v->m_speed, 50);
    EXPECT_EQ(v->m_linkTarget, "_self");
    EXPECT_EQ(v->m_dateFormat, "mm/dd/yy");
    EXPECT_EQ(v->m_animation, 4);
    EXPECT_EQ(v->m_animationDuration, 500);
    // Read from a file: nothing to write until it changes.
    CWebNewsViewer loaded;
    EXPECT_FALSE(loaded.AssetsModified);
}

TEST(WebNewsViewer, RecordBytesThroughTheVersionGates)
{
    REQUIRE_DISPLAY();
    CWebNewsViewer v;
    ViewerFill(v);
    ViewerBasePartOf base{v};
    ItemBytes count;
    // The number of headlines comes before the items themselves and must match the two that
    // ViewerFill adds.
    count.Int(2);
    ItemBytes animation;
    // In order: speed, link target, sort order, date format, animation and its duration. Version
    // 120 is the first to hold them.
    animation.Int(30).Str("_blank").Int(1).Str("d M, y").Int(2).Int(800);
    ItemBytes keys;
    // Consumer key, consumer secret, access token and its secret, held from version 121 on.
    keys.Str("ck").Str("cs").Str("at").Str("as");

    // Each version reads what it holds; later fields keep their defaults.
    const struct
    {
        int version;
        bool animation;
        bool keys;
    } gates[] = {{119, false, false}, {120, true, false}, {121, true, true}, {BodyVersionCurrent, true, true}};
    for (const auto& gate : gates)
    {
        SCOPED_TRACE(gate.version);
        // The base part is stored by the real code, since this test is about the viewer's own
        // fields. The cut below relies on the base extras being the last bytes of that part.
        ArchiveBytes::Bytes body = StoreRecord(base, gate.version);
        // Older bodies lack the end of the base record.
        if (gate.version < BodyVersionObjectBaseExtras)
            body.resize(body.size() - ObjectBaseExtras(v).size());
        // The pieces must be joined in file order: base, count, headlines, fixed fields, then the
        // gated groups.
        ArchiveBytes::Append(body, count.Get());
        for (CHeadLine& headline : v.m_headlines)
            ArchiveBytes::Append(body, StoreRecord(headline));
        ArchiveBytes::Append(body, ViewerFieldsBeforeGates().Get());
        if (gate.animation)
            ArchiveBytes::Append(body, animation.Get());
        if (gate.keys)
            ArchiveBytes::Append(body, keys.Get());
        // Only the current version is compared with what the viewer writes. The older bodies are
        // put together here just to be read.
        if (gate.version == BodyVersionCurrent)
            EXPECT_EQ(StoreRecord(v, BodyVersionCurrent), body);

        CWebNewsViewer read;
        // Loading must replace the list, not add to it. If this item survived, the count would be
        // 3 instead of 2.
        read.m_headlines.Add(Headline("stale", "", wxDateTime::Now()));
        ASSERT_TRUE(LoadRecord(body, read, gate.version));
        ASSERT_EQ(read.m_headlines.GetCount(), 2u);
        EXPECT_EQ(read.m_headlines[1].Link, "smartlink://page00002");
        EXPECT_EQ(read.m_twitterAccount, "someone");
        EXPECT_EQ(read.m_titleExtraColor, wxColour(13, 14, 15));
        EXPECT_FALSE(read.m_dateExtraColor.IsOk());
        EXPECT_EQ(read.m_reservedValue, 9);
        EXPECT_EQ(read.m_speed, gate.animation ? 30 : 50);
        EXPECT_EQ(read.m_linkTarget, gate.animation ? "_blank" : "_self");
        EXPECT_EQ(read.m_sortOrder, gate.animation ? 1 : 0);
        EXPECT_EQ(read.m_dateFormat, gate.animation ? "d M, y" : "mm/dd/yy");
        EXPECT_EQ(read.m_animation, gate.animation ? 2 : 4);
        EXPECT_EQ(read.m_animationDuration, gate.animation ? 800 : 500);
        EXPECT_EQ(read.m_twitterConsumerKey, gate.keys ? "ck" : "");
        EXPECT_EQ(read.m_twitterAccessTokenSecret, gate.keys ? "as" : "");
        // Once the keys are read, none of the viewer's own fields has fallen back to a default, so
        // storing again must give equal bytes. Versions 119 and 120 come back with empty keys and
        // would differ.
        if (gate.keys)
            EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), StoreRecord(v, BodyVersionCurrent));
    }
}

TEST(WebNewsViewer, CraftedRecordsStopCleanly)
{
    REQUIRE_DISPLAY();
    // Silences log messages for the rest of the test, as failed loads are expected here.
    wxLogNull quiet;
    CWebNewsViewer v;
    ViewerBasePartOf base{v};
    const ArchiveBytes::Bytes basePart = StoreRecord(base, BodyVersionCurrent);
    // Two counts far larger than the data and a negative one. Each is followed by a single short
    // string, less than one full headline, so -1 must be refused and not taken for an empty list.
    for (int count : {0x7FFFFFFF, 1000000, -1})
    {
        SCOPED_TRACE(count);
        ArchiveBytes::Bytes body = basePart;
        ItemBytes items;
        items.Int(count).Str("x");
        ArchiveBytes::Append(body, items.Get());
        CWebNewsViewer read;
        EXPECT_FALSE(LoadRecord(body, read, BodyVersionCurrent));
        // Allows one half-read headline to remain, but no list grown to the claimed count.
        EXPECT_LE(read.m_headlines.GetCount(), 1u);
    }
    // A string length far beyond the bytes in the feed address.
    {
        ArchiveBytes::Bytes body = basePart;
        ItemBytes items;
        // No headlines, then data source, display mode, pause and item limit. The next value read
        // is therefore the length of the feed address, which is given below with no text after it.
        items.Int(0).Int(1).Int(0).Int(5).Int(10);
        ArchiveBytes::Append(body, items.Get());
        ArchiveBytes::PutUint32(body, 0x7FFFFFF0);
        CWebNewsViewer read;
        EXPECT_FALSE(LoadRecord(body, read, BodyVersionCurrent));
    }
    ViewerFill(v);
    const ArchiveBytes::Bytes whole = StoreRecord(v, BodyVersionCurrent);
    // Cuts the record every 5 bytes. The cut stays below the full size, so at least one byte is
    // missing each time and every load must fail.
    for (size_t cut = basePart.size(); cut < whole.size(); cut += 5)
    {
        CWebNewsViewer read;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(whole.begin(), whole.begin() + cut), read, BodyVersionCurrent));
    }
}

TEST(WebNewsViewer, CopiesAreDeepAndKeepTheName)
{
    REQUIRE_DISPLAY();
    ViewerOnPage site;
    ViewerFill(*site.viewer);
    CZelvanObject* made = site.viewer->Clone(&site.doc, site.page);
    auto* copy = wxDynamicCast(made, CWebNewsViewer);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, site.viewer->Name);
    EXPECT_EQ(copy->ObjectID, site.viewer->ObjectID);
    // Comparing the stored bytes covers every field in the record without listing them.
    EXPECT_EQ(StoreRecord(*copy, BodyVersionCurrent), StoreRecord(*site.viewer, BodyVersionCurrent));
    // A list shared between the two would change the original's title as well.
    copy->m_headlines[0].Title = "changed";
    EXPECT_EQ(site.viewer->m_headlines[0].Title, "One");
}

TEST(WebNewsViewer, TemplatesKeepNoCredentials)
{
    REQUIRE_DISPLAY();
    CWebNewsViewer v;
    ViewerFill(v);
    // Takes the four keys out of the viewer and hands them back, so the caller must keep the array
    // until it restores them. The account name is no secret and stays.
    const wxArrayString secrets = v.TakeTemplateSecrets();
    EXPECT_EQ(v.m_twitterConsumerKey, "");
    EXPECT_EQ(v.m_twitterConsumerSecret, "");
    EXPECT_EQ(v.m_twitterAccessToken, "");
    EXPECT_EQ(v.m_twitterAccessTokenSecret, "");
    EXPECT_EQ(v.m_twitterAccount, "someone");
    v.RestoreTemplateSecrets(secrets);
    EXPECT_EQ(v.m_twitterConsumerKey, "ck");
    EXPECT_EQ(v.m_twitterAccessTokenSecret, "as");
}

TEST(WebNewsViewer, CanvasPictureByBorderAndFill)
{
    REQUIRE_DISPLAY();
    // Mode 0 fills the background and mode 1 leaves the page showing. A border needs both a width
    // above 0 and a style other than 0, so {0, 0, 3} and {1, 3, 0} each lack one half and draw
    // none.
    const struct
    {
        int mode;
        int width;
        int style;
    } cases[] = {{1, 1, 3}, {0, 3, 3}, {0, 0, 3}, {1, 3, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.width << " " << c.style);
        CWebNewsViewer v(wxRect(10, 10, 120, 60));
        v.BackgroundMode = c.mode;
        v.BackgroundColor = wxColour(0, 0, 255);
        v.BorderWidth = c.width;
        v.BorderStyle = c.style;
        v.BorderColor = wxColour(255, 0, 0);
        // The viewer covers 10 to 129 across and 10 to 69 down, which leaves a 10 pixel margin of
        // page on each side.
        wxBitmap bitmap(140, 80, 24);
        wxMemoryDC dc(bitmap);
        // Green is neither the fill nor the border colour, so an unpainted pixel can be told from
        // both.
        dc.SetBackground(*wxGREEN_BRUSH);
        dc.Clear();
        v.Draw(&dc);
        // The bitmap has to be released from the device context before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        const wxImage picture = bitmap.ConvertToImage();
        const auto at = [&picture](int x, int y) {
            return wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y));
        };
        // The edge is sampled halfway down the left side. The inner point (14, 14) lies 4 pixels
        // in, past the widest border, which covers 10 to 12.
        const bool border = c.width > 0 && c.style != 0;
        // The edge: the border, or the fill (inside the pen's outline), or the page.
        if (border)
            EXPECT_EQ(at(10, 35), wxColour(255, 0, 0));
        else if (c.mode == 0)
            EXPECT_EQ(at(11, 35), wxColour(0, 0, 255));
        else
            EXPECT_EQ(at(10, 35), *wxGREEN);
        // Inside, near the corner: the fill or the page.
        EXPECT_EQ(at(14, 14), c.mode == 0 ? wxColour(0, 0, 255) : *wxGREEN);
    }
}

TEST(WebNewsViewer, HeadlineDialogReplacesOnOkOnly)
{
    REQUIRE_DISPLAY();
    ViewerOnPage site;
    // Both flags are cleared first, so that whatever is set later comes from the dialog.
    site.viewer->AssetsModified = false;
    site.doc.Modify(false);
    site.viewer->m_headlines.Add(Headline("Kept", "http://a.example/", Utc(1, wxDateTime::Jan, 2020)));
    {
        // Cancel must leave the list and both flags as they were.
        wxTEST_DIALOG(site.viewer->OnEditProperties(), AnswerDialog<CRssFeedItemsDlg>(wxID_CANCEL));
    }
    EXPECT_EQ(site.viewer->m_headlines.GetCount(), 1u);
    EXPECT_FALSE(site.doc.IsModified());
    EXPECT_FALSE(site.viewer->AssetsModified);
    {
        // The headline is accepted unedited, yet OK still marks the document and the assets as
        // changed. The count stays at 1 because the dialog's list replaces the old one; appending
        // would give 2.
        wxTEST_DIALOG(site.viewer->OnEditProperties(), AnswerDialog<CRssFeedItemsDlg>(wxID_OK));
    }
    ASSERT_EQ(site.viewer->m_headlines.GetCount(), 1u);
    EXPECT_EQ(site.viewer->m_headlines[0].Title, "Kept");
    EXPECT_TRUE(site.doc.IsModified());
    EXPECT_TRUE(site.viewer->AssetsModified);
}
