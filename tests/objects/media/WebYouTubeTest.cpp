// The video-site player: its kind and defaults, the player address over a
// table of addresses, the iframe and Flash forms byte for byte, its record
// with the older body version, copies and its picture.

#include "support/ArchiveBytes.h"
#include "support/ObjectBaseExtras.h"
#include "support/PixelProbe.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/FileVersions.h"
#include "objects/media/WebYouTube.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Writes only the part of a player's record that CWebFlash::Serialize produces. The qualified call
// bypasses virtual dispatch, so the fields CWebYouTube adds stay out of the bytes. It holds a
// reference, so the player has to outlive it.
struct VideoSiteFlashPartOf
{
    CWebYouTube& player;
    bool Serialize(wxSerialize& archive) { return player.CWebFlash::Serialize(archive); }
};

// Does the same one level further down: the bytes end where CZelvanObject::Serialize ends, which
// gives the record test the length of the base part.
struct VideoSiteBasePartOf
{
    CWebYouTube& player;
    bool Serialize(wxSerialize& archive) { return player.CZelvanObject::Serialize(archive); }
};

// With innerOnly left at true, the result lacks BeforeTagHTML and AfterTagHTML; tests that check
// the surroundings have to pass false.
std::string Markup(CWebYouTube& player, bool innerOnly = true)
{
    return player.GetHTMLCode(innerOnly).ToStdString();
}
} // namespace

TEST(WebYouTube, KindAndDefaults)
{
    // Both constructors have to agree on the defaults, so one set of checks runs for each.
    for (bool withRect : {false, true})
    {
        std::unique_ptr<CWebYouTube> made(withRect ? new CWebYouTube(wxRect(1, 2, 30, 40)) : new CWebYouTube());
        CWebYouTube& p = *made;
        EXPECT_EQ(p.GetName(), "YouTube");
        EXPECT_EQ(p.GetImageIndex(), 19);
        EXPECT_EQ(p.GetAssetCount(), 0);
        EXPECT_TRUE(p.ShowRelatedVideos && p.AutoStart && p.SupportHTML5 && p.AutoHideControls);
        EXPECT_FALSE(p.ShowBorder || p.Loop || p.HighQuality || p.UseModestBranding);
        EXPECT_EQ(p.Theme, 1);
        EXPECT_EQ(p.Version, "3");
        EXPECT_EQ(p.URL, "https://www.youtube.com/embed/aqz-KE-bpKQ");
        EXPECT_EQ(p.BorderColor, wxColour(177, 177, 177));
        EXPECT_EQ(p.ControlBarColor, wxColour(207, 207, 207));
        EXPECT_TRUE(p.UseSwfObject && p.IncludeSwfObject());
        EXPECT_EQ(p.WindowMode, "");
        // CWebYouTube declares a Version of its own that hides this one. The unqualified name is
        // the player's "3"; the Flash version can only be reached through the base class name.
        EXPECT_EQ(p.CWebFlash::Version, "8,0,0,0");
        EXPECT_EQ(p.LogoWidth, 46);
        EXPECT_EQ(p.LogoHeight, 20);
    }
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16072);
    // An assertion that stops the test, since the next lines dereference the pointer.
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebYouTube");
    EXPECT_EQ(kind->TypeName, "YouTube");
    EXPECT_EQ(kind->ImageIndex, 19);
}

// Every form of address becomes the https "/embed/" form; what came after
// the id joins the player's options as one query.
TEST(WebYouTube, AddressesOverATable)
{
    // One row gives the address as typed, the bare embed address with its remaining query, and the
    // src attribute as written to the page. In src the player's options come first and the
    // leftover query last. For "watch?feature=share&v=xyz", v becomes the path "xyz" and
    // feature=share moves behind theme=dark. A fragment such as "#x" is dropped.
    const struct
    {
        const char* url;
        const char* stored;
        // Carries "&amp;" where stored has a plain "&", because this text sits inside an HTML
        // attribute.
        const char* src;
    } cases[] = {
        {"http://www.youtube.com/watch?v=abc123", "https://www.youtube.com/embed/abc123",
         "https://www.youtube.com/embed/abc123?rel=1&amp;autoplay=1&amp;version=3&amp;autohide=1&amp;theme=dark"},
        {"https://www.youtube.com/watch?v=abc123&t=42s&list=PL9", "https://www.youtube.com/embed/abc123?t=42s&list=PL9",
         "https://www.youtube.com/embed/abc123?rel=1&amp;autoplay=1&amp;version=3&amp;autohide=1&amp;theme=dark"
         "&amp;t=42s&amp;list=PL9"},
        {"https://m.youtube.com/watch?feature=share&v=xyz", "https://www.youtube.com/embed/xyz?feature=share",
         "https://www.youtube.com/embed/xyz?rel=1&amp;autoplay=1&amp;version=3&amp;autohide=1&amp;theme=dark"
         "&amp;feature=share"},
        {"http://youtu.be/abc123", "https://www.youtube.com/embed/abc123",
         "https://www.youtube.com/embed/abc123?rel=1&amp;autoplay=1&amp;version=3&amp;autohide=1&amp;theme=dark"},
        {"https://youtu.be/abc123?si=Q1", "https://www.youtube.com/embed/abc123?si=Q1",
         "https://www.youtube.com/embed/abc123?rel=1&amp;autoplay=1&amp;version=3&amp;autohide=1&amp;theme=dark"
         "&amp;si=Q1"},
        {"http://www.youtube.com/v/abc123&hl=en", "https://www.youtube.com/embed/abc123?hl=en",
         "https://www.youtube.com/embed/abc123?rel=1&amp;autoplay=1&amp;version=3&amp;autohide=1&amp;theme=dark"
         "&amp;hl=en"},
        {"https://www.youtube.com/embed/abc123", "https://www.youtube.com/embed/abc123",
         "https://www.youtube.com/embed/abc123?rel=1&amp;autoplay=1&amp;version=3&amp;autohide=1&amp;theme=dark"},
        {"https://www.youtube.com/embed/abc123?start=5#x", "https://www.youtube.com/embed/abc123?start=5",
         "https://www.youtube.com/embed/abc123?rel=1&amp;autoplay=1&amp;version=3&amp;autohide=1&amp;theme=dark"
         "&amp;start=5"},
        {"https://video.example.org/p?id=7", "https://video.example.org/p?id=7",
         "https://video.example.org/p?rel=1&amp;autoplay=1&amp;version=3&amp;autohide=1&amp;theme=dark&amp;id=7"},
        {"", "", "?rel=1&amp;autoplay=1&amp;version=3&amp;autohide=1&amp;theme=dark"},
        // Any other text is a video's id, never an address of its own.
        {"abc123", "https://www.youtube.com/embed/abc123",
         "https://www.youtube.com/embed/abc123?rel=1&amp;autoplay=1&amp;version=3&amp;autohide=1&amp;theme=dark"},
        {"javascript:alert('http://x')", "https://www.youtube.com/embed/javascript%3Aalert%28'http%3A%2F%2Fx'%29",
         "https://www.youtube.com/embed/javascript%3Aalert%28'http%3A%2F%2Fx'%29?rel=1&amp;autoplay=1&amp;"
         "version=3&amp;autohide=1&amp;theme=dark"},
        {"data:text/html,<b>", "https://www.youtube.com/embed/data%3Atext%2Fhtml%2C%3Cb%3E",
         "https://www.youtube.com/embed/data%3Atext%2Fhtml%2C%3Cb%3E?rel=1&amp;autoplay=1&amp;version=3&amp;"
         "autohide=1&amp;theme=dark"},
    };
    for (const auto& c : cases)
    {
        // Names the row's address in a failure message, as all rows share the same checks.
        SCOPED_TRACE(c.url);
        CWebYouTube player(wxRect(0, 0, 425, 350));
        player.URL = c.url;
        EXPECT_EQ(Markup(player), std::string("<iframe width=\"425\" height=\"350\" src=\"") + c.src +
                                      "\" frameborder=\"0\"></iframe>\r\n");
        // Writing the page changes nothing in the object.
        EXPECT_EQ(player.URL, c.url);
        EXPECT_EQ(player.Filename, "");
        wxString query;
        // The address comes back without its query, which is delivered through the second argument
        // and has no leading "?". The next line therefore adds the "?" only for a non-empty query,
        // so "abc123" gets no trailing one.
        const wxString embed = CWebYouTube::GetEmbedAddress(c.url, query);
        EXPECT_EQ(query.empty() ? embed : embed + "?" + query, c.stored);
    }
}

TEST(WebYouTube, OptionsAndForms)
{
    CWebYouTube player(wxRect(0, 0, 100, 80));
    player.Name = "YouTube1";
    player.URL = "https://youtu.be/abc";
    player.ShowRelatedVideos = false;
    player.ShowBorder = true;
    player.Loop = true;
    player.UseModestBranding = true;
    // Appears as ap=%2526fmt%3D18: the value "%26fmt=18" is percent-encoded once more, turning "%"
    // into "%25" and "=" into "%3D".
    player.HighQuality = true;
    player.AutoHideControls = false;
    // Shows up twice in the iframe form, as fs=1 in the query and as the allowfullscreen
    // attribute.
    player.CWebFlash::AllowFullScreen = true;
    player.Theme = 0;
    player.WindowMode = "opaque";
    player.BeforeTagHTML = "<p>b</p>";
    player.AfterTagHTML = "<p>a</p>";
    // Neither form writes this text: the iframe is compared whole without it, and the Flash form
    // is searched for it below.
    player.InsideTagHTML = "data-x=\"1\"";
    const std::string iframe =
        "<iframe width=\"100\" height=\"80\" src=\"https://www.youtube.com/embed/abc?rel=0&amp;border=1&amp;loop=1&amp;"
        "autoplay=1&amp;modestbranding=1&amp;version=3&amp;ap=%2526fmt%3D18&amp;autohide=0&amp;fs=1&amp;theme=light"
        "&amp;wmode=opaque\" frameborder=\"0\" allowfullscreen></iframe>\r\n";
    EXPECT_EQ(Markup(player, false), "<p>b</p>" + iframe + "<p>a</p>");
    EXPECT_EQ(Markup(player, true), iframe);

    // Without HTML5 the Flash movie's script carries the player address.
    player.SupportHTML5 = false;
    player.Version.clear();
    player.Theme = 1;
    const std::string flash = Markup(player, false);
    EXPECT_EQ(flash.find("<p>b</p><div id=\"YouTube1\"></div>\r\n"), 0u) << flash;
    // Inside the script the query keeps plain "&" characters. It also ends at the theme, because
    // here the window mode travels in params instead of the address.
    EXPECT_NE(flash.find("   swfobject.embedSWF(\"https://www.youtube.com/embed/abc?rel=0&border=1&loop=1&autoplay=1&"
                         "modestbranding=1&ap=%2526fmt%3D18&autohide=0&fs=1&theme=dark\", \"YouTube1\", \"100\", "
                         "\"80\", \"8.0.0.0\", false, flashvars, params);\r\n"),
              std::string::npos)
        << flash;
    EXPECT_NE(flash.find("   params.wmode = \"opaque\";\r\n"), std::string::npos);
    EXPECT_EQ(flash.find("data-x"), std::string::npos);
    // The closing text is eight characters long, so this pins it as the very end of the markup.
    EXPECT_EQ(flash.substr(flash.size() - 8), "<p>a</p>");
    EXPECT_EQ(player.Filename, "");

    // The third theme writes the two colours instead of a theme name.
    player.SupportHTML5 = true;
    player.Theme = 2;
    player.ProgressBar = 1;
    // The colours are still the defaults: 177 is 0xb1 for color1, from BorderColor, and 207 is
    // 0xcf for color2, from ControlBarColor. ProgressBar 1 adds color=white.
    EXPECT_NE(Markup(player).find("&amp;color1=0xb1b1b1&amp;color2=0xcfcfcf&amp;color=white&amp;wmode=opaque\""),
              std::string::npos);
}

TEST(WebYouTube, HostileTextStaysText)
{
    CWebYouTube player(wxRect(0, 0, 100, 80));
    player.URL = "\"><script>x()</script>";
    player.Version = "3\"><b>";
    // Percent-encoding "&" and "=" keeps this a single value; left plain, "z" would become a
    // parameter of its own.
    player.WindowMode = "w&z=\"";
    const std::string html = Markup(player);
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    EXPECT_EQ(html.find("<b>"), std::string::npos) << html;
    EXPECT_NE(html.find("&amp;version=3%22%3E%3Cb%3E&amp;"), std::string::npos) << html;
    EXPECT_NE(html.find("&amp;wmode=w%26z%3D%22\""), std::string::npos) << html;
}

TEST(WebYouTube, RecordAndOlderBodyVersion)
{
    CWebYouTube player(wxRect(3, 4, 200, 100));
    player.URL = "https://youtu.be/q";
    player.ShowRelatedVideos = false;
    player.ShowBorder = true;
    player.BorderColor = wxColour(1, 2, 3);
    player.ControlBarColor = wxColour(4, 5, 6);
    player.Loop = true;
    player.AutoStart = false;
    player.HighQuality = true;
    player.AutoHideControls = false;
    player.SupportHTML5 = false;
    player.Theme = 0;
    player.ProgressBar = 1;
    player.Version = "2";
    player.UseModestBranding = true;

    VideoSiteFlashPartOf flashPart{player};
    // The expected record starts with the Flash part as the base class writes it, so the test pins
    // byte for byte only what CWebYouTube appends.
    ArchiveBytes::Bytes expected = StoreRecord(flashPart, BodyVersionCurrent);
    // The fields present in both body versions, from the address to HighQuality. They are kept
    // apart so that the older record below can reuse them.
    ArchiveBytes::ItemBytes early;
    early.Str("https://youtu.be/q").Bool(false).Bool(true).Color(1, 2, 3).Color(4, 5, 6).Bool(true).Bool(false);
    early.Bool(true);
    ArchiveBytes::Append(expected, early.Get());
    ArchiveBytes::Append(expected,
                         ArchiveBytes::ItemBytes().Bool(false).Bool(false).Int(0).Int(1).Str("2").Bool(true).Get());
    const ArchiveBytes::Bytes written = StoreRecord(player, BodyVersionCurrent);
    EXPECT_EQ(written, expected);
    CWebYouTube read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    // Storing the loaded object again compares all the stored fields at once.
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written);

    // Body version 101: no later settings; the custom theme and no version.
    VideoSiteBasePartOf basePart{player};
    const ArchiveBytes::Bytes base = StoreRecord(basePart, BodyVersionCurrent);
    const ArchiveBytes::Bytes flash = StoreRecord(flashPart, BodyVersionCurrent);
    // Builds the older record by cutting the extras off the end of the base part, as body version
    // 101 lacks them. The Flash fields follow, taken from behind the base bytes that open the
    // Flash record, and then the early fields. This relies on the extras being the last bytes of
    // the base part.
    ArchiveBytes::Bytes old(base.begin(), base.end() - ObjectBaseExtras(player).size());
    old.insert(old.end(), flash.begin() + base.size(), flash.end());
    ArchiveBytes::Append(old, early.Get());
    CWebYouTube older;
    ASSERT_TRUE(LoadRecord(old, older, 101));
    // Not the constructor's 1: a record without a theme loads as the one that writes its two
    // colours, so the stored colours still take effect.
    EXPECT_EQ(older.Theme, 2);
    EXPECT_EQ(older.Version, "");
    // The source player had this and AutoHideControls off, but the old record has no place for
    // them, so both read as on.
    EXPECT_TRUE(older.SupportHTML5);
    EXPECT_TRUE(older.AutoHideControls);
    EXPECT_EQ(older.ProgressBar, 0);
    EXPECT_EQ(older.URL, "https://youtu.be/q");
    EXPECT_EQ(older.BorderColor, wxColour(1, 2, 3));
    // The closing quote right after color2 shows that nothing follows: ProgressBar 0 adds no color
    // and the empty window mode no wmode.
    EXPECT_NE(Markup(older).find("&amp;color1=0x010203&amp;color2=0x040506\""), std::string::npos);
    EXPECT_EQ(Markup(older).find("version="), std::string::npos);
}

TEST(WebYouTube, CloneKeepsThePlayer)
{
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    auto* player = new CWebYouTube(wxRect(1, 2, 300, 200));
    doc.Add(page, player);
    player->URL = "https://youtu.be/zz";
    player->WindowMode = "opaque";
    player->Theme = 2;
    player->ProgressBar = 1;
    player->CWebFlash::AllowFullScreen = true;
    player->AutoHideControls = false;
    // The clone arrives as a base pointer that the test has to delete, hence the unique_ptr.
    std::unique_ptr<CZelvanObject> made(player->Clone(nullptr, nullptr));
    // Yields null if the clone is not a CWebYouTube, so this also checks that the class survives.
    auto* copy = wxDynamicCast(made.get(), CWebYouTube);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, player->Name);
    // A clone keeps the identifier of its source instead of getting a new one.
    EXPECT_EQ(copy->ObjectID, player->ObjectID);
    EXPECT_EQ(copy->WindowMode, "opaque");
    // The address, theme, progress bar, full screen and auto-hide settings all shape the markup,
    // so equal text covers them together.
    EXPECT_EQ(Markup(*copy), Markup(*player));
}

TEST(WebYouTube, Picture)
{
    REQUIRE_DISPLAY();
    CWebYouTube player(wxRect(0, 0, 100, 80));
    player.ShowBorder = true;
    // A green unlike the black player and the white ground, so a painted border would show at the
    // points near the edge.
    player.BorderColor = wxColour(10, 200, 30);
    // The border setting goes to the player, which shows none: the player
    // fills the box either way.
    const wxImage image = PaintOnWhite(100, 80, [&](wxDC& dc) { player.Draw(&dc); });
    EXPECT_TRUE(ColourNear(PixelAt(image, 5, 5), wxColour(0, 0, 0), 0));
    EXPECT_TRUE(ColourNear(PixelAt(image, 12, 12), wxColour(0, 0, 0), 0));
    EXPECT_TRUE(ColourNear(PixelAt(image, 89, 69), wxColour(0, 0, 0), 0));
    EXPECT_TRUE(ColourNear(PixelAt(image, 95, 75), wxColour(0, 0, 0), 0));
    // The 46 by 20 logo is centred in the 100 by 80 box, which puts its corner at (27, 30); this
    // point lies two pixels inside.
    EXPECT_TRUE(ColourNear(PixelAt(image, 29, 32), wxColour(190, 30, 30), 0)) << "the logo's corner";
    player.ShowBorder = false;
    const wxImage plain = PaintOnWhite(100, 80, [&](wxDC& dc) { player.Draw(&dc); });
    EXPECT_TRUE(SamePicture(plain, image));
}
