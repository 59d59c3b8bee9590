// A page with a media player of every type, a Flash movie and a video-site
// player, generated as publishing does it and opened in headless Chromium
// (which runs no Flash): the page loads without a console error, the boxes
// sit at their designed places (the players' own elements too), another
// object's ready script still runs and the HTML5 elements play the WAV
// files written here. The only failed loads are the video site's, refused
// on 127.0.0.1.

#include "objects/images/ImageTestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/media/WebAudioVideo.h"
#include "objects/media/WebFlash.h"
#include "objects/media/WebYouTube.h"
#include "objects/text/WebHtml.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace
{
// An HTML object that asks for jQuery and runs a ready script.
class MediaReadyProbe : public CWebHtml
{
public:
    explicit MediaReadyProbe(const wxRect& rect) : CWebHtml(rect) {}
    void IncludeResource(wxArrayString& resources) override { resources.Add("jquery-1.7.2.min.js"); }
    wxString GetDocumentReadyScript() override { return "window.readyRan = true;\r\n"; }
};

// A WAV file of a tenth of a second of silence, 8 kHz, 8 bits, mono.
void WriteWav(const std::filesystem::path& path)
{
    const std::uint32_t samples = 800;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    out << "data";
    u32(samples);
    out << std::string(samples, char(128));
}

template <typename Object> Object* Place(CZelvanDoc& doc, CZelvanPageItem* page, Object* object, const wxString& name)
{
    doc.Add(page, object);
    object->Name = name;
    return object;
}
} // namespace

TEST(MediaBrowser, EveryPlayerOnOnePage)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder source{"orvelle-media-files"};
    ScratchFolder out{"orvelle-media-page"};
    WriteWav(source / "clip.wav");
    WriteWav(source / "second clip.wav");
    ASSERT_TRUE(WriteTestPicture(source.W("poster.png"), 8, 6, *wxBLUE));
    std::ofstream((source / "movie.swf").string(), std::ios::binary) << "FWS";

    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    std::vector<CZelvanObject*> boxes;
    for (int type = 0; type <= 5; ++type)
    {
        auto* player = Place(doc, page, new CWebAudioVideo(wxRect(20 + 330 * (type % 3), 20 + 260 * (type / 3), 320, 240)),
                             wxString::Format("Player%d", type));
        player->Type = type;
        player->Filename = source.W(type == 5 ? "second clip.wav" : "clip.wav");
        player->AutoStart = false;
        if (type == 5)
        {
            player->Poster = source.W("poster.png");
            player->MuteAudio = true;
        }
        boxes.push_back(player);
    }
    auto* flash = Place(doc, page, new CWebFlash(wxRect(20, 560, 200, 150)), "Movie1");
    flash->Filename = source.W("movie.swf");
    flash->FlashVariables.Add("a=1");
    boxes.push_back(flash);
    auto* scripted = Place(doc, page, new CWebFlash(wxRect(240, 560, 200, 150)), "Movie2");
    scripted->Filename = source.W("movie.swf");
    scripted->UseSwfObject = true;
    scripted->FlashVariables.Add("url=http://h/?x=1&y=2");
    boxes.push_back(scripted);
    auto* video = Place(doc, page, new CWebYouTube(wxRect(460, 560, 320, 180)), "Video1");
    video->URL = "https://www.youtube.com/watch?v=abc123&t=5s";
    boxes.push_back(video);
    Place(doc, page, new MediaReadyProbe(wxRect(800, 560, 50, 20)), "Ready1");

    wxString folder = wxString::FromUTF8(out.Path().string()) + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));
    EXPECT_TRUE(std::filesystem::exists(out / "zv.videoplayer.swf"));
    EXPECT_TRUE(std::filesystem::exists(out / "swfobject.js"));
    EXPECT_TRUE(std::filesystem::exists(out / "clip.wav"));
    EXPECT_TRUE(std::filesystem::exists(out / "second clip.wav"));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(1200, 900)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out / "index.html").string())) << browser.Error();
    EXPECT_TRUE(browser.WaitFor("window.readyRan === true", 5000)) << "another object's ready script";
    EXPECT_TRUE(browser.WaitFor("document.getElementById('Player4').readyState >= 1 && "
                                "document.getElementById('Player5').readyState >= 1",
                                5000))
        << browser.Evaluate("String(document.getElementById('Player4').error && "
                            "document.getElementById('Player4').error.code)")
               .AsString();
    EXPECT_NEAR(browser.Evaluate("document.getElementById('Player4').duration").AsNumber(), 0.1, 0.01);
    EXPECT_NEAR(browser.Evaluate("document.getElementById('Player5').duration").AsNumber(), 0.1, 0.01);
    EXPECT_TRUE(browser.Evaluate("document.getElementById('Player5').muted").AsBool());
    EXPECT_EQ(browser.Evaluate("typeof swfobject").AsString(), "object");
    browser.Wait(200);

    EXPECT_EQ(browser.ConsoleErrors().size(), 0u) << browser.Problems();
    EXPECT_EQ(browser.ScriptErrors().size(), 0u) << browser.Problems();
    for (const std::string& failed : browser.FailedRequests())
        EXPECT_EQ(failed.find("https://www.youtube.com/embed/abc123?"), failed.find("https://www.youtube.com/"))
            << "only the video site's player may fail: " << failed;
    for (CZelvanObject* object : boxes)
    {
        SCOPED_TRACE(object->Name.ToStdString());
        const HeadlessBrowser::Box box = browser.BoxOf("#zv_" + object->Name.ToStdString());
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.left, object->Rect.x);
        EXPECT_EQ(box.top, object->Rect.y);
        EXPECT_EQ(box.width, object->Rect.width);
        EXPECT_EQ(box.height, object->Rect.height);
    }
    // The players' own elements fill the drawn box too: the HTML5 audio
    // element is not left at the browser's size, and an object whose
    // plug-in is missing is not left a line of text under its embed. The
    // built-in player's element is the empty place its script fills with
    // the plug-in. The Flash movie's object tag is held to the same.
    for (int index : {1, 2, 3, 4, 5, 6})
    {
        const CZelvanObject* player = boxes[index];
        SCOPED_TRACE(player->Name.ToStdString());
        const HeadlessBrowser::Box box = browser.BoxOf("#" + player->Name.ToStdString());
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.left, player->Rect.x);
        EXPECT_EQ(box.top, player->Rect.y);
        EXPECT_EQ(box.width, player->Rect.width);
        EXPECT_EQ(box.height, player->Rect.height);
    }
}

// A video-site player set to show a border: the page passes the setting to
// the player, which ignores it, and its frame fills the box with no border
// of its own; the canvas draws no border either, its player filling the box
// to the edge.
TEST(MediaBrowser, AVideoSitePlayerShowsNoBorderOnThePageOrTheCanvas)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-video-border"};
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    auto* video = Place(doc, page, new CWebYouTube(wxRect(20, 20, 320, 180)), "Video1");
    video->URL = "https://www.youtube.com/watch?v=abc123";
    video->ShowBorder = true;
    video->BorderColor = wxColour(255, 0, 0);

    wxString folder = wxString::FromUTF8(out.Path().string()) + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(400, 240)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out / "index.html").string())) << browser.Error();
    const HeadlessBrowser::Box box = browser.BoxOf("#zv_Video1 iframe");
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.left, 20);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.width, 320);
    EXPECT_EQ(box.height, 180);
    const std::string style = "getComputedStyle(document.querySelector('#zv_Video1 iframe'))";
    EXPECT_EQ(browser.Evaluate(style + ".borderTopWidth + ' ' + " + style + ".borderLeftWidth").AsString(), "0px 0px");
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.getElementById('zv_Video1')).borderTopWidth").AsString(),
              "0px");

    const wxImage canvas = PaintOnWhite(400, 240, [&](wxDC& dc) { video->Draw(&dc); });
    for (const wxPoint& at : {wxPoint(21, 21), wxPoint(25, 100), wxPoint(180, 22), wxPoint(338, 198), wxPoint(180, 197)})
        EXPECT_EQ(PixelAt(canvas, at.x, at.y), wxColour(0, 0, 0)) << "the player's edge at " << at.x << "," << at.y;
    EXPECT_EQ(PixelAt(canvas, 19, 19), wxColour(255, 255, 255)) << "nothing drawn round the box";
}
