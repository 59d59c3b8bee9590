// The media player's model: kind and defaults, its record byte for byte and
// the files of earlier body versions, copies, the media file in a template,
// the media types, and its design pictures on the canvas.

#include "objects/images/ImageTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/ObjectBaseExtras.h"
#include "support/PixelProbe.h"
#include "support/RecordArchive.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/FileVersions.h"
#include "objects/media/WebAudioVideo.h"
#include "objects/media/WebFlash.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/mstream.h>

#include <memory>

namespace
{
// The expected record is put together from parts and compared with what the player writes. This
// type stores the base class's share alone: the qualified call skips the player's own Serialize.
// PlayerCommonItems and PlayerHtml5Items supply the values that follow, as FillPlayer sets them,
// so a change to the record or to one of the three has to be carried through to the others.
// Further tests cover clones, the media file carried in a template, the type found from a file
// name, and the design pictures, which are painted and probed pixel by pixel.
struct MediaBasePartOf
{
    CWebAudioVideo& player;
    bool Serialize(wxSerialize& archive) { return player.CZelvanObject::Serialize(archive); }
};

// Every field but the type set away from its default.
void FillPlayer(CWebAudioVideo& p)
{
    // The integers all differ and the colours run on from 1, 2, 3 to 43, 44, 45, so two of them
    // swapped in the record show up in the comparison. The switches cannot be told apart this way.
    p.Name = "MediaPlayer1";
    p.Filename = "http://example.org/v.mp4";
    p.AutoStart = false;
    p.Hide = true;
    p.Loop = true;
    p.Cache = false;
    p.Controller = false;
    p.Controls = "All";
    p.Console = "c1";
    p.Image = "https://example.org/i.png";
    p.ReservedColor1 = wxColour(1, 2, 3);
    p.Title = "T";
    p.Description = "D\nE";
    p.ShowInfoButton = false;
    p.ShowFullscreenButton = false;
    p.ShowScaleButton = false;
    p.ShowVolumeControls = false;
    p.ShowTime = false;
    p.ShowLargePlayButton = false;
    p.ReservedInt1 = 11;
    p.ReservedInt2 = 12;
    p.ReservedFlag1 = false;
    p.ReservedFlag2 = false;
    p.ReservedFlag3 = false;
    p.VideoBufferTime = 4;
    p.TlInterval = 500;
    p.ReservedInt3 = 13;
    p.Volume = 3;
    p.ControlSpacing = 7;
    p.ControlBarHeight = 30;
    p.VolumeLength = 60;
    p.ShowControls = false;
    p.Preload = true;
    p.MuteAudio = true;
    p.Poster = "/p/poster.png";
    p.AlternativeFormat1 = "/p/a.ogg";
    p.AlternativeFormat2 = "/p/a.webm";
    p.ButtonColor = wxColour(4, 5, 6);
    p.ControlBarColor = wxColour(7, 8, 9);
    p.ReservedInt4 = 14;
    p.GradientColor = wxColour(10, 11, 12);
    p.ReservedInt5 = 15;
    p.ReservedColor3 = wxColour(13, 14, 15);
    p.ReservedInt6 = 16;
    p.TimeColor = wxColour(16, 17, 18);
    p.ReservedInt7 = 17;
    p.TotalTimeColor = wxColour(19, 20, 21);
    p.ReservedInt8 = 18;
    p.ReservedColor4 = wxColour(22, 23, 24);
    p.ReservedColor5 = wxColour(25, 26, 27);
    p.SliderHeight = 5;
    p.SliderColor = wxColour(28, 29, 30);
    p.ReservedInt9 = 19;
    p.SliderTrackerColor = wxColour(31, 32, 33);
    p.ReservedInt10 = 20;
    p.ReservedColor6 = wxColour(34, 35, 36);
    p.ReservedInt11 = 21;
    p.TitleColor = wxColour(37, 38, 39);
    p.DescriptionColor = wxColour(40, 41, 42);
    p.ReservedColor7 = wxColour(43, 44, 45);
    p.InfoBackgroundAlpha = 70;
}

// Values 1 to 55 as FillPlayer sets them.
ArchiveBytes::ItemBytes PlayerCommonItems()
{
    // The items follow the order of the record, which is not quite the order of the assignments in
    // FillPlayer.
    ArchiveBytes::ItemBytes i;
    i.Str("http://example.org/v.mp4").Bool(false).Bool(true).Bool(true).Bool(false).Bool(false).Str("All").Str("c1");
    i.Str("https://example.org/i.png").Color(1, 2, 3).NoColor().Str("T").Str("D\nE");
    i.Bool(false).Bool(false).Bool(false).Bool(false).Bool(false).Bool(false);
    // Volume, 3, stands before ReservedInt3, 13, although FillPlayer sets them the other way
    // round.
    i.Int(11).Int(12).Bool(false).Bool(false).Bool(false).Int(4).Int(500).Int(3).Int(13).Int(7).Int(30).Int(60);
    i.Color(4, 5, 6).Color(7, 8, 9).Int(14).Color(10, 11, 12).Int(15).Color(13, 14, 15).Int(16);
    i.Color(16, 17, 18).Int(17).Color(19, 20, 21).Int(18).Color(22, 23, 24).Color(25, 26, 27).Int(5);
    i.Color(28, 29, 30).Int(19).Color(31, 32, 33).Int(20).Color(34, 35, 36).Int(21);
    i.Color(37, 38, 39).Color(40, 41, 42).Color(43, 44, 45).Int(70);
    return i;
}

// Values 56 to 61.
ArchiveBytes::ItemBytes PlayerHtml5Items()
{
    ArchiveBytes::ItemBytes i;
    // The poster comes last, after the two alternative formats, though FillPlayer sets it before
    // them.
    i.Bool(false).Bool(true).Bool(true).Str("/p/a.ogg").Str("/p/a.webm").Str("/p/poster.png");
    return i;
}
} // namespace

TEST(WebAudioVideo, KindAndDefaults)
{
    // Both constructors have to leave the same defaults, so the checks run once for each.
    for (bool withRect : {false, true})
    {
        std::unique_ptr<CWebAudioVideo> made(withRect ? new CWebAudioVideo(wxRect(1, 2, 30, 40))
                                                      : new CWebAudioVideo());
        CWebAudioVideo& p = *made;
        EXPECT_EQ(p.GetName(), "MediaPlayer");
        EXPECT_EQ(p.GetImageIndex(), 20);
        EXPECT_EQ(p.Type, 0);
        EXPECT_TRUE(p.IncludeSwfObject());
        EXPECT_EQ(p.ControlIcons.GetImageCount(), 6);
        EXPECT_EQ(p.Controls, "ImageWindow");
        EXPECT_EQ(p.Console, "video");
        // No colour at all, which is not the same as black.
        EXPECT_FALSE(p.ReservedColor1.IsOk());
        EXPECT_EQ(p.Volume, 8);
        EXPECT_EQ(p.ControlBarHeight, 25);
        EXPECT_EQ(p.TlInterval, 1000);
        EXPECT_EQ(p.InfoBackgroundAlpha, 50);
        EXPECT_EQ(p.GradientColor, wxColour(52, 52, 52));
        EXPECT_EQ(p.ReservedColor3, wxColour(85, 148, 210));
        EXPECT_EQ(p.TitleColor, wxColour(71, 210, 255));
        EXPECT_EQ(p.BackgroundColor, wxColour(75, 75, 75));
        EXPECT_TRUE(p.HideOpacity && p.OuterHTMLOnly);
        EXPECT_EQ(p.HorizontalAlign, 0);
        // The width of the picture for type 0. Loading a record of type 1 or 2 switches to a
        // picture 100 wide, which later tests use to see that the picture followed the type.
        EXPECT_EQ(p.LogoWidth, 48);
        EXPECT_TRUE(p.ShowControls);
        EXPECT_FALSE(p.Preload || p.MuteAudio);
    }
    // The registry entry repeats what the object says about itself, so the name and the image
    // index have to agree in both places.
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16019);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebAudioVideo");
    EXPECT_EQ(kind->TypeName, "MediaPlayer");
    EXPECT_EQ(kind->ImageIndex, 20);
}

TEST(WebAudioVideo, RecordBytesRoundTrip)
{
    CWebAudioVideo player(wxRect(3, 4, 320, 240));
    FillPlayer(player);
    player.Type = 2;
    MediaBasePartOf base{player};
    // The base part has to be stored after FillPlayer and with the same version as the whole
    // record, since its bytes depend on both.
    ArchiveBytes::Bytes expected = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::Append(expected, PlayerCommonItems().Get());
    ArchiveBytes::Append(expected, PlayerHtml5Items().Get());
    // The type closes the record, after the HTML5 values. CraftedRecords relies on this place when
    // it cuts or replaces the end.
    ArchiveBytes::Append(expected, ArchiveBytes::ItemBytes().Int(2).Get());
    const ArchiveBytes::Bytes written = StoreRecord(player, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    CWebAudioVideo read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(read.Type, 2);
    // Loading has to bring in the picture for the type it has just read; a new player would still
    // have the width 48.
    EXPECT_EQ(read.LogoWidth, 100) << "the RealPlayer picture";
    // Storing the loaded player again checks the fields in one go: a value that was read and then
    // dropped would come out as its default.
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written);
}

// Files of earlier body versions: no HTML5 settings before 102, no type
// before 106.
TEST(WebAudioVideo, EarlierBodyVersionsLoadThroughTheirGates)
{
    CWebAudioVideo player(wxRect(3, 4, 320, 240));
    FillPlayer(player);
    MediaBasePartOf base{player};
    const struct
    {
        int version;
        bool html5;
        bool type;
    } cases[] = {{101, false, false}, {103, true, false}, {105, true, false}, {106, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        // Bodies before the base record's later fields lack them.
        ArchiveBytes::Bytes body = StoreRecord(base, c.version);
        // Cuts by length, which works as long as these fields stand at the very end of the base
        // part.
        body.resize(body.size() - ObjectBaseExtras(player).size());
        ArchiveBytes::Append(body, PlayerCommonItems().Get());
        if (c.html5)
            ArchiveBytes::Append(body, PlayerHtml5Items().Get());
        // The type is 1 here because FillPlayer leaves it alone and a default of 0 could not be
        // told from a value that was not read.
        if (c.type)
            ArchiveBytes::Append(body, ArchiveBytes::ItemBytes().Int(1).Get());
        CWebAudioVideo read;
        ASSERT_TRUE(LoadRecord(body, read, c.version));
        EXPECT_EQ(read.Title, "T");
        EXPECT_EQ(read.ReservedInt11, 21);
        // Negated because the default is true and FillPlayer stores false: without the HTML5
        // values the default has to survive. For the same reason Preload and MuteAudio are true
        // when the values are present, and the texts are empty when they are not.
        EXPECT_EQ(read.ShowControls, !c.html5);
        EXPECT_EQ(read.Preload, c.html5);
        EXPECT_EQ(read.MuteAudio, c.html5);
        EXPECT_EQ(read.Poster, c.html5 ? "/p/poster.png" : "");
        EXPECT_EQ(read.AlternativeFormat2, c.html5 ? "/p/a.webm" : "");
        EXPECT_EQ(read.Type, c.type ? 1 : 0);
        // With no type in the file the player stays at type 0 and its picture of width 48; type 1
        // brings one of width 100.
        EXPECT_EQ(read.LogoWidth, c.type ? 100 : 48);
    }
}

// Cut or crafted records stop at the first error and keep the defaults
// after it; a type out of range is kept and publishes no player.
TEST(WebAudioVideo, CraftedRecords)
{
    CWebAudioVideo player(wxRect(3, 4, 320, 240));
    FillPlayer(player);
    player.Type = 1;
    const ArchiveBytes::Bytes written = StoreRecord(player, BodyVersionCurrent);
    // The number of bytes taken off the end. A single missing byte already damages the type, the
    // last value, so the load has to fail and leave the type at 0 in all four cases.
    for (size_t cut : {size_t(1), size_t(5), size_t(40), written.size() / 2})
    {
        SCOPED_TRACE(cut);
        ArchiveBytes::Bytes shorter(written.begin(), written.end() - cut);
        CWebAudioVideo read;
        EXPECT_FALSE(LoadRecord(shorter, read, BodyVersionCurrent));
        EXPECT_EQ(read.Type, 0);
        EXPECT_EQ(read.LogoWidth, 48);
    }
    // Takes off the 6 bytes of the stored type, so that 999 can be put in their place while the
    // rest of the record stays as written.
    ArchiveBytes::Bytes odd(written.begin(), written.end() - 6);
    ArchiveBytes::PutInt(odd, 999);
    CWebAudioVideo read;
    ASSERT_TRUE(LoadRecord(odd, read, BodyVersionCurrent));
    EXPECT_EQ(read.Type, 999);
    read.BeforeTagHTML = "<i>b</i>";
    read.AfterTagHTML = "<i>a</i>";
    // The custom HTML around the player is still written with nothing in between, and without it
    // the result is empty.
    EXPECT_EQ(read.GetHTMLCode(false), "<i>b</i><i>a</i>");
    EXPECT_EQ(read.GetHTMLCode(true), "");
}

TEST(WebAudioVideo, CloneKeepsEveryFieldAndThePicture)
{
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    auto* player = new CWebAudioVideo(wxRect(3, 4, 320, 240));
    doc.Add(page, player);
    FillPlayer(*player);
    player->Type = 2;
    // The caller owns the clone, hence the unique_ptr.
    std::unique_ptr<CZelvanObject> made(player->Clone(nullptr, nullptr));
    auto* copy = wxDynamicCast(made.get(), CWebAudioVideo);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, player->Name);
    EXPECT_EQ(copy->ObjectID, player->ObjectID);
    // Type 2 needs its own picture, so the width shows whether the copy has that one or still the
    // picture of a new player.
    EXPECT_EQ(copy->LogoWidth, 100);
    copy->Name = player->Name;
    // Comparing the two records covers all stored fields at once, including those not named in
    // this test.
    EXPECT_EQ(StoreRecord(*copy, BodyVersionCurrent), StoreRecord(*player, BodyVersionCurrent));
}

TEST(WebAudioVideo, TemplateCarriesTheMediaFileOnly)
{
    // HOME points to a scratch folder during the test, so files placed under it stay out of the
    // user's own. The folder is declared first and so outlives the override.
    ScratchFolder home{"orvelle-media-home"};
    EnvOverride homeScope("HOME", home.Path().c_str());
    ScratchFolder files{"orvelle-media-template"};
    const wxString media = files.W() + "/clip.wav";
    {
        wxFFile file(media, "wb");
        file.Write(wxString("RIFF clip"));
    }
    CZelvanDoc doc;
    wxMemoryOutputStream bytes;
    {
        wxSerialize archive(bytes, 1);
        archive.Document = &doc;
        CWebAudioVideo source(wxRect(0, 0, 60, 40));
        source.Filename = media;
        // This file is never created. Storing has to succeed without it, because the poster is not
        // among the contents carried.
        source.Poster = files.W() + "/poster.png";
        source.SerializeFileContents(archive);
        ASSERT_TRUE(archive.IsOk());
    }
    std::vector<char> data(bytes.GetLength());
    bytes.CopyTo(data.data(), data.size());
    wxMemoryInputStream in(data.data(), data.size());
    wxSerialize archive(in, 0);
    archive.Document = &doc;
    CWebAudioVideo read(wxRect(0, 0, 60, 40));
    // Starts from the same path as the source, so the different path expected below can come only
    // from the unpacking.
    read.Filename = media;
    read.Poster = files.W() + "/poster.png";
    read.SerializeFileContents(archive);
    ASSERT_TRUE(archive.IsOk());
    // Reading has to end exactly where writing did, which shows that both directions agree on the
    // layout.
    EXPECT_EQ(in.TellI(), wxFileOffset(data.size()));
    EXPECT_NE(read.Filename, media);
    wxFFile unpacked(read.Filename, "rb");
    wxString text;
    ASSERT_TRUE(unpacked.ReadAll(&text));
    EXPECT_EQ(text, "RIFF clip");
    EXPECT_EQ(read.Poster, files.W() + "/poster.png");
}

TEST(WebAudioVideo, MediaTypesOfFileNames)
{
    // An ogg file may hold sound or video, so the player's type decides: audio/ogg for type 4,
    // video/ogg for types 0 and 5. An ogv file stays video even for type 4.
    const struct
    {
        const char* name;
        int type;
        // Empty when no type is known: for avi, for a name without an extension, for one that ends
        // in a dot, and for a dot that belongs to the host or the folder, as in /d.x/file.
        const char* media;
    } cases[] = {{"a.OGG", 4, "audio/ogg"},  {"a.OGG", 5, "video/ogg"},       {"a.ogg", 0, "video/ogg"},
                 {"x.mp3", 4, "audio/mpeg"}, {"x.wav", 5, "audio/wav"},       {"x.mp4", 5, "video/mp4"},
                 {"x.webm", 5, "video/webm"}, {"x.ogv", 4, "video/ogg"},      {"x.avi", 5, ""},
                 {"noext", 5, ""},          {"dot.", 5, ""},                  {"http://h/v.mp4", 5, "video/mp4"},
                 {"http://h.org/watch", 5, ""}, {"/d.x/file", 5, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CWebAudioVideo player;
        player.Type = c.type;
        EXPECT_EQ(player.GetType(c.name), c.media);
    }
}

// Browsers no longer run Flash: the built-in player and a Flash movie show
// as an empty box on the page, and the canvas draws no player but a dashed
// outline and a grey note inside a white box.
TEST(WebAudioVideo, FlashContentIsAMarkedEmptyPlace)
{
    REQUIRE_DISPLAY();
    CWebAudioVideo player(wxRect(10, 10, 300, 200));
    // The test sets no type, so it depends on this default.
    ASSERT_EQ(player.Type, CWebAudioVideo::TypeFlashPlayer);
    CWebFlash movie(wxRect(10, 10, 300, 200));
    // The casts give both pointers the one type the list needs. Drawing then goes through the base
    // class for both.
    for (CZelvanObject* object : {static_cast<CZelvanObject*>(&player), static_cast<CZelvanObject*>(&movie)})
    {
        SCOPED_TRACE(object->GetClassInfo()->GetClassName());
        const wxImage image = PaintOnWhite(320, 220, [&](wxDC& dc) { object->Draw(&dc); });
        int outline = 0;
        // Walks the 300 pixels of the top edge at y 10. A solid line would match at nearly all of
        // them and a missing one at none, so a count between 100 and 290 means dashes.
        for (int x = 10; x < 310; ++x)
            outline += ColourNear(PixelAt(image, x, 10), wxColour(160, 160, 160), 2) ? 1 : 0;
        EXPECT_GT(outline, 100) << "the top edge is dashed";
        EXPECT_LT(outline, 290) << "the top edge is dashed";
        int note = 0;
        int dark = 0;
        // Starts and ends two pixels inside the box, so that the outline is not counted as part of
        // the note.
        for (int y = 12; y < 208; ++y)
            for (int x = 12; x < 308; ++x)
            {
                const wxColour c = PixelAt(image, x, y);
                note += c != *wxWHITE ? 1 : 0;
                // The note is a light enough grey to stay above this limit; a drawn player or
                // picture would bring darker pixels.
                dark += c.Red() < 120 ? 1 : 0;
            }
        EXPECT_GT(note, 50) << "a note says what the place holds";
        EXPECT_EQ(dark, 0) << "no player or picture is drawn";
        EXPECT_EQ(PixelAt(image, 30, 30), *wxWHITE);
    }
}

TEST(WebAudioVideo, PicturesOfTheOtherTypes)
{
    REQUIRE_DISPLAY();
    // Type 0 is missing here because it is drawn as the marked box of the test above. Type 2 is
    // black at all three probed points, while the others show white between frame and picture.
    const struct
    {
        int type;
        wxColour frame, centre;
    } cases[] = {{1, wxColour(114, 114, 114), wxColour(40, 110, 190)},
                 {2, wxColour(0, 0, 0), wxColour(0, 0, 0)},
                 {3, wxColour(114, 114, 114), wxColour(70, 90, 120)},
                 {5, wxColour(114, 114, 114), wxColour(70, 90, 120)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        CWebAudioVideo player(wxRect(0, 0, 200, 200));
        player.Type = c.type;
        // Setting the type does not change the picture by itself, so it has to be loaded before
        // drawing.
        player.LoadTypePicture();
        const wxImage image = PaintOnWhite(200, 200, [&](wxDC& dc) { player.Draw(&dc); });
        // A tolerance of 0 asks for the exact colour. The three points are the left edge halfway
        // down, a spot just right of the centre, and one near the corner, off the picture.
        EXPECT_TRUE(ColourNear(PixelAt(image, 0, 100), c.frame, 0));
        EXPECT_TRUE(ColourNear(PixelAt(image, 110, 100), c.centre, 0));
        EXPECT_TRUE(ColourNear(PixelAt(image, 30, 30), c.type == 2 ? wxColour(0, 0, 0) : wxColour(255, 255, 255), 0));
    }
}
