// The media player in a published page: the markup of the six types byte
// for byte, with and without custom HTML, the built-in player's variables,
// the player movie and the media files written into the site.

#include "support/FileTypesScope.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "objects/media/WebAudioVideo.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/regex.h>

#include <fstream>

namespace
{
// The expected markup is written out here in full, and the tests set up a player, ask it for
// markup, variables or files, and compare. A FileTypesScope has to be in force before the player
// is asked, because the folder in a path such as images/poster.png comes from its
// "extension|folder" entries. DefaultVariables feeds PlayerScript, so the list of variables and
// the script built from it are checked against the same values. The last test publishes into
// scratch folders and checks that the player movie lies where the markup points.
const std::initializer_list<const char*> DefaultFileTypes = {"bmp|images", "jpg|images", "gif|images",
                                                             "png|images", "js|js"};

// The file name runs through two steps that show in the expected markup: the folder /m/ is dropped
// and the space becomes %20. The 320 by 240 of the rectangle reappear as the size, while its
// position 10, 20 does not appear.
struct MediaPlayerPage
{
    MediaPlayerPage() : player(wxRect(10, 20, 320, 240))
    {
        player.Name = "MediaPlayer1";
        player.Filename = "/m/clip one.mov";
    }
    CWebAudioVideo player;
};

// A format string for wxString::Format: %s takes the custom attributes, and %% yields a single
// percent sign, so clip%%20one.mov comes out as clip%20one.mov. Compared unformatted it could not
// match. The bare word hidden near the end comes from Hide, which the test sets.
const char* const QuickTimeMarkup =
    "<object classid=\"clsid:02BF25D5-8C17-4B23-BC80-D3488ABDDC6B\" "
    "codebase=\"https://www.apple.com/qtactivex/qtplugin.cab\" width=\"320\" height=\"240\" id=\"MediaPlayer1\"%s"
    " style=\"display:block\">\r\n"
    "<param name=\"src\" value=\"clip%%20one.mov\">\r\n"
    "<param name=\"cache\" value=\"true\">\r\n"
    "<param name=\"autoplay\" value=\"true\">\r\n"
    "<param name=\"controller\" value=\"true\">\r\n"
    "<param name=\"loop\" value=\"false\">\r\n"
    "<embed src=\"clip%%20one.mov\" width=\"320\" height=\"240\" "
    "pluginspage=\"https://www.apple.com/quicktime/download/\" type=\"video/quicktime\" cache=\"true\" "
    "controller=\"true\" autoplay=\"true\" hidden loop=\"false\">\r\n"
    "</object>\r\n";

// ImageWindow and video are the default texts of Controls and Console. Hide leaves no trace in
// this markup, although the test sets it.
const char* const RealPlayerMarkup =
    "<object classid=\"clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA\" width=\"320\" height=\"240\" "
    "id=\"MediaPlayer1\"%s style=\"display:block\">\r\n"
    "<param name=\"src\" value=\"clip%%20one.mov\">\r\n"
    "<param name=\"autostart\" value=\"true\">\r\n"
    "<param name=\"controls\" value=\"ImageWindow\">\r\n"
    "<param name=\"loop\" value=\"false\">\r\n"
    "<param name=\"console\" value=\"video\">\r\n"
    "<embed src=\"clip%%20one.mov\" width=\"320\" height=\"240\" type=\"audio/x-pn-realaudio-plugin\" "
    "controls=\"ImageWindow\" console=\"video\" autostart=\"true\" loop=\"false\">\r\n"
    "</object>\r\n";

// A lone embed element without a closing tag. Hide is written as an attribute with the value true
// here, unlike the bare word in the QuickTime markup.
const char* const DefaultPlayerMarkup =
    "<embed src=\"clip%%20one.mov\" id=\"MediaPlayer1\" border=\"0\" autostart=\"true\" loop=\"false\" "
    "hidden=\"true\" width=\"320\" height=\"240\"%s>\r\n";

// With a single file the address stands in the src attribute of the element itself. Once an
// alternative format is set, as in Html5Variants, it moves into a source element. The size is
// given as a style here, not as attributes.
const char* const AudioMarkup = "<audio src=\"clip%%20one.mov\" id=\"MediaPlayer1\" autoplay=\"autoplay\" "
                                "controls=\"controls\"%s style=\"width:320px;height:240px\">\r\n</audio>\r\n";

// Three files, hence three source elements and no src attribute. The type is left out for the mov
// file and for the address that goes on with a query after webm, and the ampersand in that address
// is escaped. Loop, preload, muted and the poster appear because the test sets them for type 5.
const char* const VideoMarkup =
    "<video id=\"MediaPlayer1\" autoplay=\"autoplay\" controls=\"controls\" loop=\"loop\" preload=\"auto\" "
    "muted=\"muted\" poster=\"images/poster.png\" width=\"320\" height=\"240\"%s>\r\n"
    "<source src=\"clip%%20one.mov\" />\r\n"
    "<source src=\"a.ogg\" type=\"video/ogg\" />\r\n"
    "<source src=\"https://example.org/a.webm?x=1&amp;y=2\" />\r\n"
    "</video>\r\n";

// The 41 variables of a new player whose files are clip one.mov and no
// picture, with the player movie where the types put it.
wxArrayString DefaultVariables(const wxString& videoPath, const wxString& imagePath)
{
    // The order is part of what is tested: whole arrays are compared, and PlayerVariables picks
    // entries by index, 0 and 1 for the paths, 2 title, 3 description, 14 soundVolume and 40
    // infoBackgroundAlpha. A new entry in the middle shifts the later ones.
    wxArrayString v;
    // Several values are converted from the player's fields. The default Volume of 8 becomes 0.80,
    // an InfoBackgroundAlpha of 50 becomes 0.50, and the title colour 71, 210, 255 becomes
    // 0x47D2FF.
    for (const wxString& entry :
         {"videoPath=" + videoPath, "imagePath=" + imagePath, wxString("title="), wxString("description="),
          wxString("viewInfoButton=true"), wxString("viewFullscreenButton=true"), wxString("viewScaleButton=true"),
          wxString("viewVolumeControls=true"), wxString("viewTime=true"), wxString("viewBigPlayButton=true"),
          wxString("videoLoop=false"), wxString("videoAutoPlay=true"), wxString("videoBufferTime=1"),
          wxString("tlInterval=1000"), wxString("soundVolume=0.80"), wxString("fullSizeView=2"),
          wxString("spacing=10"), wxString("controlHeight=25"), wxString("volumeLengthW=100"),
          wxString("color1=0x444444"), wxString("color2=0x343434"), wxString("borderColor=0x343434"),
          wxString("borderAlpha=0.5"), wxString("timeColor1=0x343434"), wxString("timeColor2=0x343434"),
          wxString("timeAlpha1=1.0"), wxString("timeAlpha2=1.0"), wxString("timeTextColor1=0xFFFFFF"),
          wxString("timeTextColor2=0xC0C0C0"), wxString("scrubberHeight=3"), wxString("scrubberColor1=0xC0C0C0"),
          wxString("scrubberAlpha1=1.0"), wxString("scrubberColor2=0x0099FF"), wxString("scrubberAlpha2=1.0"),
          wxString("filterColor=0x0099FF"), wxString("filterAlpha=0.6"), wxString("buttonColor=0xFFFFFF"),
          wxString("titleColor=0x47D2FF"), wxString("descriptionColor=0xFFFFFF"),
          wxString("infoBackgroundColor=0x444444"), wxString("infoBackgroundAlpha=0.50")})
        v.Add(entry);
    return v;
}

wxString PlayerScript(const wxString& moviePath, const wxString& videoPath, const wxString& imagePath)
{
    wxString html = "<div id=\"MediaPlayer1\"></div>\r\n<script type=\"text/javascript\">\r\n"
                    "   var flashvars = {};\r\n   var params = {};\r\n";
    // Splits at the first equals sign, so an equals sign within a value stays in the value.
    // Nothing is escaped here, which suits values without quotes or backslashes; PlayerVariables
    // spells out the escaped lines itself.
    for (const wxString& entry : DefaultVariables(videoPath, imagePath))
        html << "   flashvars." << entry.BeforeFirst('=') << " = \"" << entry.AfterFirst('=') << "\";\r\n";
    html << "   params.quality = \"Best\";\r\n   params.scale = \"noscale\";\r\n   params.wmode = \"opaque\";\r\n"
            "   params.play = \"true\";\r\n   params.loop = \"false\";\r\n   params.menu = \"false\";\r\n"
            "   params.allowfullscreen = \"true\";\r\n   params.salign = \"tl\";\r\n"
            "   swfobject.embedSWF(\""
         << moviePath << "\", \"MediaPlayer1\", \"320\", \"240\", \"9.0.0\", false, flashvars, params);\r\n"
         << "</script>\r\n";
    return html;
}
} // namespace

// Each type's markup, bare, with the custom HTML around it and inside its
// element, and with innerOnly.
TEST(WebAudioVideoPublishing, MarkupOfEveryTypeBytes)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(GetZelvanApp(), nullptr);
    // With these entries png files go to images, while mov and swf have no entry, so
    // clip%20one.mov and zv.videoplayer.swf are expected without a folder.
    FileTypesScope types(DefaultFileTypes);
    const struct
    {
        int type;
        wxString markup;
        // False for the script, which has no place for custom attributes. It must also stay out of
        // wxString::Format, which would take the %20 in clip%20one.mov for the start of a format
        // specification.
        bool takesInside;
    } cases[] = {
        {0, PlayerScript("zv.videoplayer.swf", "clip%20one.mov", ""), false},
        {1, QuickTimeMarkup, true},
        {2, RealPlayerMarkup, true},
        {3, DefaultPlayerMarkup, true},
        {4, AudioMarkup, true},
        {5, VideoMarkup, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        MediaPlayerPage page;
        CWebAudioVideo& p = page.player;
        p.Type = c.type;
        // Set for all six types, though it shows in the markup of types 1 and 3 alone.
        p.Hide = true;
        if (c.type == 5)
        {
            p.Loop = true;
            p.Preload = true;
            p.MuteAudio = true;
            p.Poster = "/p/poster.png";
            p.AlternativeFormat1 = "/p/a.ogg";
            p.AlternativeFormat2 = "https://example.org/a.webm?x=1&y=2";
        }
        const wxString bare = c.takesInside ? wxString::Format(c.markup, "") : c.markup;
        EXPECT_EQ(p.GetHTMLCode(false).ToStdString(), bare.ToStdString());
        // The script of type 0 calls swfobject.embedSWF, so the page needs that library for this
        // type and not for the other five.
        EXPECT_EQ(p.IncludeSwfObject(), c.type == 0);

        p.BeforeTagHTML = "<p>before</p>";
        p.AfterTagHTML = "<p>after</p>";
        p.InsideTagHTML = "data-in=\"1\"";
        // The space in front belongs to the inserted text. Without custom attributes no stray
        // space may remain, which the bare comparison above checks.
        const wxString inside = c.takesInside ? wxString::Format(c.markup, " data-in=\"1\"") : c.markup;
        EXPECT_EQ(p.GetHTMLCode(false).ToStdString(), ("<p>before</p>" + inside + "<p>after</p>").ToStdString());
        // With true, the custom attributes inside the tag are dropped too, along with the HTML
        // before and after, so the result equals the bare markup.
        EXPECT_EQ(p.GetHTMLCode(true).ToStdString(), bare.ToStdString());
    }
}

TEST(WebAudioVideoPublishing, Html5Variants)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(GetZelvanApp(), nullptr);
    FileTypesScope types(DefaultFileTypes);
    MediaPlayerPage page;
    CWebAudioVideo& p = page.player;
    p.Type = 4;
    p.Filename = "/m/song.mp3";
    // In HTML a boolean attribute counts as set by its mere presence, so autoplay and controls
    // have to vanish from the markup when switched off, not be written as false.
    p.AutoStart = false;
    p.ShowControls = false;
    p.Preload = true;
    p.MuteAudio = true;
    p.Poster = "/p/poster.png";
    // The capital letters must not hide the type: audio/ogg is expected, while the address keeps
    // its spelling.
    p.AlternativeFormat1 = "/m/song.OGG";
    CEventEx play;
    play.Event = "onclick";
    play.Action = CEventEx::ActionMediaPlay;
    play.Target = "MediaPlayer1";
    p.Events.Add(play);
    const wxString events = p.GetEventsHTML();
    // An empty text would make the comparison below say nothing about where the events stand.
    ASSERT_FALSE(events.empty());
    // The alternative format moves the main file into a source element of its own, ahead of the
    // alternative and with its type. Preload is written as "preload" in this element but as "auto"
    // in the video element.
    EXPECT_EQ(p.GetHTMLCode(true), "<audio id=\"MediaPlayer1\" preload=\"preload\" muted=\"muted\" "
                                   "poster=\"images/poster.png\" " + events + " style=\"width:320px;height:240px\">\r\n"
                                   "<source src=\"song.mp3\" type=\"audio/mpeg\" />\r\n"
                                   "<source src=\"song.OGG\" type=\"audio/ogg\" />\r\n"
                                   "</audio>\r\n");
    // Events belong to the HTML5 types only.
    p.Type = 3;
    EXPECT_FALSE(p.GetHTMLCode(true).Contains(events));
}

// The 41 variables: their defaults, the paths with "swf" mapped to a
// folder, a description of two lines, and values that hold "=".
TEST(WebAudioVideoPublishing, PlayerVariables)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(GetZelvanApp(), nullptr);
    {
        FileTypesScope types(DefaultFileTypes);
        MediaPlayerPage page;
        EXPECT_EQ(page.player.GetPlayerVariables(), DefaultVariables("clip%20one.mov", ""));
        page.player.Image = "/p/still.png";
        EXPECT_EQ(page.player.GetPlayerVariables()[1], "imagePath=images/still.png");
    }
    {
        // Giving swf a folder changes the paths as well as the place of the movie: the video is
        // now expected with ../ in front and the picture with ./, where the default entries give
        // neither a prefix.
        FileTypesScope types({"swf|media", "png|images", "mov|video"});
        MediaPlayerPage page;
        page.player.Image = "/p/still.png";
        EXPECT_EQ(page.player.GetHTMLCode(true),
                  PlayerScript("media/zv.videoplayer.swf", "../video/clip%20one.mov", "./images/still.png"));
        // A web address passes into the variables as it stands, with no folder, no prefix, and its
        // ampersand unescaped, since it ends up in a script string and not in an attribute.
        page.player.Filename = "https://example.org/v.mp4?a=1&b=2";
        page.player.Image = "http://example.org/still.png";
        const wxArrayString v = page.player.GetPlayerVariables();
        EXPECT_EQ(v[0], "videoPath=https://example.org/v.mp4?a=1&b=2");
        EXPECT_EQ(v[1], "imagePath=http://example.org/still.png");
        // The address with its query reaches the script whole.
        EXPECT_TRUE(page.player.GetHTMLCode(true).Contains(
            "   flashvars.videoPath = \"https://example.org/v.mp4?a=1&b=2\";\r\n"));
    }
    FileTypesScope types(DefaultFileTypes);
    MediaPlayerPage page;
    page.player.Title = "a=b \"q\" </script>";
    page.player.Description = "line one\r\nline two";
    // Volume counts in tenths, so 10 gives 1.00; the alpha below counts in hundredths, so 5 gives
    // 0.05.
    page.player.Volume = 10;
    page.player.InfoBackgroundAlpha = 5;
    const wxArrayString v = page.player.GetPlayerVariables();
    EXPECT_EQ(v[2], "title=a=b \"q\" </script>");
    // The line break, two characters in the field, becomes a backslash followed by the letter n.
    // The title above keeps its quotes and tag here, because escaping for the script comes later,
    // when the markup is written.
    EXPECT_EQ(v[3], "description=line one\\nline two");
    EXPECT_EQ(v[14], "soundVolume=1.00");
    EXPECT_EQ(v[40], "infoBackgroundAlpha=0.05");
    const wxString html = page.player.GetHTMLCode(true);
    // Quotes get a backslash, and the slash of the closing tag gets one too: an HTML parser ends
    // the script at the first closing script tag, even in the middle of a string.
    EXPECT_TRUE(html.Contains("   flashvars.title = \"a=b \\\"q\\\" <\\/script>\";\r\n")) << html;
    // The backslash from the variable is itself escaped, so the script string yields backslash and
    // n again and not a real line break.
    EXPECT_TRUE(html.Contains("   flashvars.description = \"line one\\\\nline two\";\r\n")) << html;
}

TEST(WebAudioVideoPublishing, HostileTextStaysText)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(GetZelvanApp(), nullptr);
    FileTypesScope types(DefaultFileTypes);
    // The quote and bracket in front would end an attribute and its tag if they were written
    // unescaped, and the rest would then count as markup.
    const wxString hostile = "\"><script>alert(1)</script>";
    for (int type = 0; type <= 5; ++type)
    {
        SCOPED_TRACE(type);
        MediaPlayerPage page;
        CWebAudioVideo& p = page.player;
        p.Type = type;
        p.Name = "M\"1";
        p.Filename = "http://h/" + hostile;
        // The types write different fields, so all of them are filled for each type. Fields a type
        // leaves out do no harm to its check.
        p.Controls = p.Console = p.Title = p.Description = hostile;
        p.Poster = p.AlternativeFormat1 = "https://h/" + hostile + ".ogg";
        const wxString html = p.GetHTMLCode(true);
        if (type == 0)
        {
            // Inside the script the text stays in its strings.
            EXPECT_EQ(html.Find("</script>"), int(html.length()) - 11) << html;
            // Looks for a quote with no backslash in front followed by the start of the text's own
            // tag, which would mean that a string had ended early.
            EXPECT_FALSE(wxRegEx("[^\\\\]\"><(script|b)").Matches(html)) << html;
        }
        else
        {
            EXPECT_FALSE(html.Contains("<script>alert")) << html;
            EXPECT_FALSE(html.Contains("\"><")) << html;
        }
    }
}

// Publishing writes the player movie (our own SWF of version 9) where the
// markup points and copies every local file; https addresses are left
// where they are; a file that cannot be copied fails the publish.
TEST(WebAudioVideoPublishing, PlayerMovieAndMediaFiles)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(GetZelvanApp(), nullptr);
    ScratchFolder source("orvelle-media-source");
    for (const char* name : {"clip one.mov", "still.png", "poster.png", "a.ogg"})
        std::ofstream((source / name).string(), std::ios::binary) << name;
    for (const bool inFolder : {false, true})
    {
        SCOPED_TRACE(inFolder);
        FileTypesScope types(inFolder ? std::initializer_list<const char*>{"swf|media", "png|images"}
                                      : DefaultFileTypes);
        // A new folder for each round, so files from the first round cannot satisfy the checks of
        // the second.
        ScratchFolder out("orvelle-media-out");
        wxString folder = out.W();
        MediaPlayerPage page;
        CWebAudioVideo& p = page.player;
        p.Filename = source.W("clip one.mov");
        p.Image = source.W("still.png");
        p.Poster = source.W("poster.png");
        p.AlternativeFormat1 = source.W("a.ogg");
        p.AlternativeFormat2 = "https://example.org/b.webm";

        // Has to come before the call with false, while the folder is still empty; afterwards the
        // movie would be there and the check would fail.
        EXPECT_TRUE(p.CopyObjectSpecificFiles(folder, true));
        EXPECT_FALSE(wxFileExists(out.W("zv.videoplayer.swf"))) << "nothing while the files are unchanged";

        EXPECT_TRUE(p.CopyObjectSpecificFiles(folder, false));
        const wxString movie = out.W(inFolder ? "media/zv.videoplayer.swf" : "zv.videoplayer.swf");
        wxFFile file(movie, "rb");
        ASSERT_TRUE(file.IsOpened());
        // An SWF file starts with three letters, a version byte and its length in four bytes,
        // lowest byte first. The letters FWS mark an uncompressed file, for which that length
        // equals the size on disk.
        unsigned char header[8] = {};
        ASSERT_EQ(file.Read(header, 8), 8u);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(header), 3), "FWS");
        EXPECT_EQ(header[3], 9);
        EXPECT_EQ(header[4] | header[5] << 8 | header[6] << 16 | header[7] << 24, file.Length());
        EXPECT_TRUE(p.GetHTMLCode(true).Contains(inFolder ? "\"media/zv.videoplayer.swf\"" : "\"zv.videoplayer.swf\""));
        // The file on disk keeps the space in its name; %20 belongs to the address in the markup.
        EXPECT_TRUE(wxFileExists(out.W("clip one.mov")));
        EXPECT_TRUE(wxFileExists(out.W(inFolder ? "images/still.png" : "images/still.png")));
        EXPECT_TRUE(wxFileExists(out.W("images/poster.png")));
        EXPECT_TRUE(wxFileExists(out.W("a.ogg")));
        EXPECT_FALSE(wxFileExists(out.W("b.webm")));
    }

    // Other types write no player movie; a missing file fails.
    FileTypesScope types(DefaultFileTypes);
    ScratchFolder out("orvelle-media-out");
    wxString folder = out.W();
    MediaPlayerPage page;
    page.player.Type = 5;
    page.player.Filename = source.W("clip one.mov");
    // This name is not among the files written to the source folder above, so its copy has to
    // fail.
    page.player.Poster = source.W("gone.png");
    EXPECT_FALSE(page.player.CopyObjectSpecificFiles(folder, false));
    EXPECT_FALSE(wxFileExists(out.W("zv.videoplayer.swf")));
    EXPECT_TRUE(wxFileExists(out.W("clip one.mov"))) << "the other files are still copied";
}
