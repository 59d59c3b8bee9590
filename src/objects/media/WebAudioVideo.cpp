/*
 * Holds the media player object of a page: its settings, their defaults, its record in the project
 * file and its copy. Both constructors set every default through CommonConstruct; Serialize then
 * replaces the values in a fixed order, and Clone copies them one by one. A new setting therefore
 * has to be added in all three places. The picture shown in the designer depends on Type, so
 * loading and cloning both end with LoadTypePicture, after Type has its final value.
 */
#include "objects/media/WebAudioVideo.h"

#include <wx/bitmap.h>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/FileVersions.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "objects/media/MediaPictures.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebAudioVideo, CZelvanObject);

// The name and the 20 are also returned by GetName and GetImageIndex below, so they have to change
// together.
REGISTER_OBJECT_KIND(CWebAudioVideo, 16019, "MediaPlayer", 20, nullptr);

// wxWidgets' dynamic creation needs a constructor without arguments; an object made this way gets
// its values from Serialize afterwards.
CWebAudioVideo::CWebAudioVideo()
{
    CommonConstruct();
}

CWebAudioVideo::CWebAudioVideo(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebAudioVideo::~CWebAudioVideo() = default;

// Besides starting a new object, these defaults are what a loaded object keeps for settings that
// its older record does not hold.
void CWebAudioVideo::CommonConstruct()
{
    ControlIcons.Create(16, 16, true);
    {
        // The icons lie side by side in one strip, with magenta as the transparent colour. If the
        // strip cannot be made, the list just stays empty.
        wxBitmap strip(media_flash_ctrls_xpm);
        if (strip.IsOk())
            ControlIcons.Add(strip, wxColour(255, 0, 255));
    }
    Filename.clear();
    AutoStart = true;
    Hide = false;
    Loop = false;
    Type = TypeFlashPlayer;
    Cache = true;
    Controller = true;
    Controls = "ImageWindow";
    Console = "video";
    Image.clear();
    // The Reserved values are set, stored and copied here but steer nothing in these methods. They
    // have to stay, because each takes up its place in the record.
    ReservedColor1 = wxColour();
    ReservedColor2 = wxColour();
    Title.clear();
    Description.clear();
    ShowInfoButton = true;
    ShowFullscreenButton = true;
    ShowScaleButton = true;
    ShowVolumeControls = true;
    ShowTime = true;
    ShowLargePlayButton = true;
    ReservedInt1 = 3;
    ReservedInt2 = 3;
    ReservedFlag1 = true;
    ReservedFlag2 = true;
    ReservedFlag3 = true;
    VideoBufferTime = 1;
    TlInterval = 1000;
    ReservedInt3 = 2;
    Volume = 8;
    ControlSpacing = 10;
    ControlBarHeight = 25;
    VolumeLength = 100;
    ShowControls = true;
    Preload = false;
    MuteAudio = false;
    Poster.clear();
    AlternativeFormat1.clear();
    AlternativeFormat2.clear();
    ButtonColor = wxColour(255, 255, 255);
    ControlBarColor = wxColour(68, 68, 68);
    ReservedInt4 = 10;
    GradientColor = wxColour(52, 52, 52);
    ReservedInt5 = 10;
    ReservedColor3 = wxColour(85, 148, 210);
    ReservedInt6 = 5;
    TimeColor = wxColour(255, 255, 255);
    ReservedInt7 = 10;
    TotalTimeColor = wxColour(192, 192, 192);
    ReservedInt8 = 10;
    ReservedColor4 = wxColour(255, 255, 255);
    ReservedColor5 = wxColour(136, 136, 136);
    SliderHeight = 3;
    SliderColor = wxColour(192, 192, 192);
    ReservedInt9 = 10;
    SliderTrackerColor = wxColour(0, 153, 255);
    ReservedInt10 = 10;
    ReservedColor6 = wxColour(0, 153, 255);
    ReservedInt11 = 6;
    TitleColor = wxColour(71, 210, 255);
    DescriptionColor = wxColour(255, 255, 255);
    ReservedColor7 = wxColour(0, 0, 0);
    InfoBackgroundAlpha = 50;

    HorizontalAlign = 0;
    VerticalAlign = 0;
    HideOpacity = true;
    OuterHTMLOnly = true;
    BackgroundColor = wxColour(75, 75, 75);
    // The same picture that LoadTypePicture picks for the default type, TypeFlashPlayer.
    LoadLogo(media_winmedia_xpm, wxColour(255, 255, 255));
}

// Reads Type, so it has to be called again whenever Type changes. Types other than QuickTime and
// RealPlayer share the film frame.
void CWebAudioVideo::LoadTypePicture()
{
    const char** picture = Type == TypeQuickTime  ? media_quicktime_xpm
                           : Type == TypeRealPlayer ? media_realplay_xpm
                                                    : media_winmedia_xpm;
    LoadLogo(picture, wxColour(255, 255, 255));
}

// Gives the MIME type for a file name by its extension, or an empty string when there is none or
// it is not in the list; callers must be ready for the empty case.
wxString CWebAudioVideo::GetType(const wxString& fileName) const
{
    // Searches from the end, so "clip.part1.MP4" gives "mp4" after lower-casing. For a path such
    // as "my.site/clip" the rest after the dot is "site/clip", which matches nothing.
    const int dot = fileName.Find('.', true);
    if (dot == wxNOT_FOUND)
        return wxString();
    const wxString extension = fileName.Mid(dot + 1).Lower();
    // An ogg file can hold sound or video, so the player type decides; "ogv" below is always
    // video.
    if (extension == "ogg")
        return Type == TypeHtml5Audio ? "audio/ogg" : "video/ogg";
    if (extension == "mp3")
        return "audio/mpeg";
    if (extension == "wav")
        return "audio/wav";
    if (extension == "mp4")
        return "video/mp4";
    if (extension == "webm")
        return "video/webm";
    if (extension == "ogv")
        return "video/ogg";
    return wxString();
}

wxString CWebAudioVideo::GetName() { return "MediaPlayer"; }
int CWebAudioVideo::GetImageIndex() { return 20; }
// The main media file is the one asset, which is why the index is ignored in the two methods
// below. The other file names are reached through VisitLocalFiles.
int CWebAudioVideo::GetAssetCount() { return 1; }
wxString CWebAudioVideo::GetAssetFileName(int) { return Filename; }

void CWebAudioVideo::SetAssetFileName(int, wxString& file)
{
    Filename = file;
    AssetsModified = true;
}

// Offers the base object's files first, then the four extra names of the player. A visit that
// returns false has the name cleared; empty names are not offered. Filename is not in the list,
// being the asset.
void CWebAudioVideo::VisitLocalFiles(const LocalFileVisit& visit)
{
    CZelvanObject::VisitLocalFiles(visit);
    for (wxString* file : {&Image, &Poster, &AlternativeFormat1, &AlternativeFormat2})
        if (!file->empty() && !visit(*file))
            file->clear();
}

void CWebAudioVideo::MoveTo(wxRect const& rect, CZelvanView* view) { CZelvanObject::MoveTo(rect, view); }
void CWebAudioVideo::OnEditProperties() {}
bool CWebAudioVideo::IncludeSwfObject() { return Type == TypeFlashPlayer; }
void CWebAudioVideo::FreeMemory() {}

// ---------------------------------------------------------------------------
// The record: the base record, then the player's values; the HTML5 settings
// and the type come in later body versions.

bool CWebAudioVideo::Serialize(wxSerialize& archive)
{
    // One routine serves saving and loading, so the order of the calls is the file format: moving,
    // adding or dropping one in the middle shifts every value after it in existing projects. New
    // values belong at the end behind a body version, as with the two blocks below.
    const bool storing = archive.IsStoring();
    if (!CZelvanObject::Serialize(archive))
    {
        // Even when the base record cannot be read, the object keeps a picture that fits its
        // current Type.
        if (!storing)
            LoadTypePicture();
        return false;
    }
    // The template parameter lets one helper take booleans, numbers and strings; the type of the
    // field picks the archive operator, so changing a field's type changes the record too.
    const auto value = [&archive, storing](auto& field) {
        if (storing)
            archive << field;
        else
            archive >> field;
    };
    SerializeObjectFileName(archive, Document, Filename);
    value(AutoStart);
    value(Hide);
    value(Loop);
    value(Cache);
    value(Controller);
    value(Controls);
    value(Console);
    SerializeObjectFileName(archive, Document, Image);
    SerializeColor(archive, ReservedColor1);
    SerializeColor(archive, ReservedColor2);
    value(Title);
    value(Description);
    value(ShowInfoButton);
    value(ShowFullscreenButton);
    value(ShowScaleButton);
    value(ShowVolumeControls);
    value(ShowTime);
    value(ShowLargePlayButton);
    value(ReservedInt1);
    value(ReservedInt2);
    value(ReservedFlag1);
    value(ReservedFlag2);
    value(ReservedFlag3);
    // Numbers with a sensible range go through TransferBounded with their limits, while value()
    // takes whatever the archive holds.
    TransferBounded(archive, VideoBufferTime, 0, MaxArchivedDelay);
    TransferBounded(archive, TlInterval, 0, MaxArchivedDelay);
    // Volume comes before ReservedInt3 here, the reverse of CommonConstruct and Clone. Only this
    // order matters to the file, so it must not be rearranged to match them.
    TransferBounded(archive, Volume, 0, 100);
    value(ReservedInt3);
    TransferBounded(archive, ControlSpacing, 0, MaxArchivedSpacing);
    TransferBounded(archive, ControlBarHeight, 0, MaxArchivedSpacing);
    TransferBounded(archive, VolumeLength, 0, MaxArchivedSpacing);
    SerializeColor(archive, ButtonColor);
    SerializeColor(archive, ControlBarColor);
    value(ReservedInt4);
    SerializeColor(archive, GradientColor);
    value(ReservedInt5);
    SerializeColor(archive, ReservedColor3);
    value(ReservedInt6);
    SerializeColor(archive, TimeColor);
    value(ReservedInt7);
    SerializeColor(archive, TotalTimeColor);
    value(ReservedInt8);
    SerializeColor(archive, ReservedColor4);
    SerializeColor(archive, ReservedColor5);
    TransferBounded(archive, SliderHeight, 0, MaxArchivedSpacing);
    SerializeColor(archive, SliderColor);
    value(ReservedInt9);
    SerializeColor(archive, SliderTrackerColor);
    value(ReservedInt10);
    SerializeColor(archive, ReservedColor6);
    value(ReservedInt11);
    SerializeColor(archive, TitleColor);
    SerializeColor(archive, DescriptionColor);
    SerializeColor(archive, ReservedColor7);
    TransferBounded(archive, InfoBackgroundAlpha, 0, 255);
    // Saving writes the newest form in full. When loading, an older record has no such values, and
    // reading them anyway would take bytes that belong to whatever follows; the constructor's
    // defaults stay instead.
    if (storing || GetArchiveBodyVersion(archive) >= BodyVersionMediaHtml5)
    {
        value(ShowControls);
        value(Preload);
        value(MuteAudio);
        value(AlternativeFormat1);
        value(AlternativeFormat2);
        value(Poster);
    }
    // Tested apart from the block above, because a record can have the HTML5 settings and still
    // lack the type. Type then stays as constructed, TypeFlashPlayer.
    if (storing || GetArchiveBodyVersion(archive) >= BodyVersionMediaType)
        value(Type);
    // Has to come after Type is read; earlier it would choose the picture for the default type.
    if (!storing)
        LoadTypePicture();
    // The archive's state is checked once for the whole record, not after each value.
    return archive.IsOk();
}

void CWebAudioVideo::SerializeFileContents(wxSerialize& archive)
{
    // Handles the content of the main file; the record written by Serialize holds only its name.
    SerializeObjectFileContents(archive, Document, Filename);
}

// Builds a new object with the same rectangle, fills it and hands it to PlaceClone with the target
// document and item. A field missing from this list would go unnoticed: the copy would keep the
// CommonConstruct default instead of the original's value.
CZelvanObject* CWebAudioVideo::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebAudioVideo* copy = new CWebAudioVideo(Rect);
    // The base class part is copied by its own helper; what follows is the player's own settings.
    // ControlIcons needs no copy, since the constructor has already filled it.
    CloneBaseMembers(copy);
    copy->Filename = Filename;
    copy->AutoStart = AutoStart;
    copy->Hide = Hide;
    copy->Loop = Loop;
    copy->Type = Type;
    copy->Cache = Cache;
    copy->Controller = Controller;
    copy->Controls = Controls;
    copy->Console = Console;
    copy->Image = Image;
    copy->ReservedColor1 = ReservedColor1;
    copy->ReservedColor2 = ReservedColor2;
    copy->Title = Title;
    copy->Description = Description;
    copy->ShowInfoButton = ShowInfoButton;
    copy->ShowFullscreenButton = ShowFullscreenButton;
    copy->ShowScaleButton = ShowScaleButton;
    copy->ShowVolumeControls = ShowVolumeControls;
    copy->ShowTime = ShowTime;
    copy->ShowLargePlayButton = ShowLargePlayButton;
    copy->ReservedInt1 = ReservedInt1;
    copy->ReservedInt2 = ReservedInt2;
    copy->ReservedFlag1 = ReservedFlag1;
    copy->ReservedFlag2 = ReservedFlag2;
    copy->ReservedFlag3 = ReservedFlag3;
    copy->VideoBufferTime = VideoBufferTime;
    copy->TlInterval = TlInterval;
    copy->ReservedInt3 = ReservedInt3;
    copy->Volume = Volume;
    copy->ControlSpacing = ControlSpacing;
    copy->ControlBarHeight = ControlBarHeight;
    copy->VolumeLength = VolumeLength;
    copy->ShowControls = ShowControls;
    copy->Preload = Preload;
    copy->MuteAudio = MuteAudio;
    copy->Poster = Poster;
    copy->AlternativeFormat1 = AlternativeFormat1;
    copy->AlternativeFormat2 = AlternativeFormat2;
    copy->ButtonColor = ButtonColor;
    copy->ControlBarColor = ControlBarColor;
    copy->ReservedInt4 = ReservedInt4;
    copy->GradientColor = GradientColor;
    copy->ReservedInt5 = ReservedInt5;
    copy->ReservedColor3 = ReservedColor3;
    copy->ReservedInt6 = ReservedInt6;
    copy->TimeColor = TimeColor;
    copy->ReservedInt7 = ReservedInt7;
    copy->TotalTimeColor = TotalTimeColor;
    copy->ReservedInt8 = ReservedInt8;
    copy->ReservedColor4 = ReservedColor4;
    copy->ReservedColor5 = ReservedColor5;
    copy->SliderHeight = SliderHeight;
    copy->SliderColor = SliderColor;
    copy->ReservedInt9 = ReservedInt9;
    copy->SliderTrackerColor = SliderTrackerColor;
    copy->ReservedInt10 = ReservedInt10;
    copy->ReservedColor6 = ReservedColor6;
    copy->ReservedInt11 = ReservedInt11;
    copy->TitleColor = TitleColor;
    copy->DescriptionColor = DescriptionColor;
    copy->ReservedColor7 = ReservedColor7;
    copy->InfoBackgroundAlpha = InfoBackgroundAlpha;
    // The constructor loaded the film frame for the default type, so a copied QuickTime player
    // would show the wrong picture without this. It relies on Type having been copied above.
    copy->LoadTypePicture();
    return PlaceClone(copy, document, item);
}
