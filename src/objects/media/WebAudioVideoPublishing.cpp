// The media player in a published page: the markup of each player type, the
// built-in player movie and the media files.

#include "objects/media/WebAudioVideo.h"

#include <wx/intl.h>
#include <wx/log.h>

#include "document/ZelvanObject.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "html/SupportFileStore.h"
#include "objects/media/MediaFiles.h"
#include "objects/media/WebFlash.h"
#include "platform/AtomicFileWriter.h"

namespace
{
// Produces the published form of the player: the markup for each type, the variables handed to the
// built-in Flash movie, and the files the page needs. GetHTMLCode branches on the type; for the
// built-in player it goes through GetPlayerMarkup, which lends the name, size and variables to a
// temporary CWebFlash. CopyObjectSpecificFiles runs apart from the markup and writes the movie and
// media files. The two agree through this movie name and the shared media path helpers, so a
// change to where files go must reach both.
const char* const PlayerMovieName = "zv.videoplayer.swf";
const char* const QuickTimeCabinetAddress = "https://www.apple.com/qtactivex/qtplugin.cab";
const char* const QuickTimeDownloadAddress = "https://www.apple.com/quicktime/download/";

const char* MediaBool(bool value) { return value ? "true" : "false"; }

// Rewrites a web colour as the hexadecimal number Flash reads: "#336699" becomes "0x336699".
wxString MediaFlashColour(const wxColour& colour)
{
    wxString text = RGB2String(colour);
    text.Replace("#", "0x");
    return text;
}

// A file field's path in the page, ready for an attribute.
wxString MediaAttributePath(const wxString& file)
{
    // The path is worked out first and escaped last, so the escaping covers the text that really
    // lands in the attribute.
    return ToSafeAttribute(GetPublishedMediaPath(file));
}
} // namespace

// Gathers the settings as plain name=value texts in a fixed order. Several variables share one
// field, so a single colour row can change more than one part of the player.
wxArrayString CWebAudioVideo::GetPlayerVariables() const
{
    // When the movie goes into a subfolder, a local video path needs "../" to climb out of it:
    // "images/a.flv" becomes "../images/a.flv". The picture gets "./", which leaves its folder
    // unchanged, so the two prefixes are not interchangeable. Full URLs get neither.
    const bool playerInFolder = !CZelvanObject::GetSafePublishSubFolder(PlayerMovieName).empty();
    wxString description = Description;
    // Carriage returns go first, then each line feed becomes a backslash and the letter n. "a",
    // CR, LF, "b" thus ends as the four characters a\nb, on one line.
    description.Replace("\r", "");
    description.Replace("\n", "\\n");

    wxArrayString v;
    v.Add("videoPath=" + wxString(playerInFolder && !IsURL(Filename) ? "../" : "") + GetPublishedMediaPath(Filename));
    v.Add("imagePath=" + wxString(playerInFolder && !IsURL(Image) ? "./" : "") + GetPublishedMediaPath(Image));
    v.Add("title=" + Title);
    v.Add("description=" + description);
    v.Add(wxString("viewInfoButton=") + MediaBool(ShowInfoButton));
    v.Add(wxString("viewFullscreenButton=") + MediaBool(ShowFullscreenButton));
    v.Add(wxString("viewScaleButton=") + MediaBool(ShowScaleButton));
    v.Add(wxString("viewVolumeControls=") + MediaBool(ShowVolumeControls));
    v.Add(wxString("viewTime=") + MediaBool(ShowTime));
    v.Add(wxString("viewBigPlayButton=") + MediaBool(ShowLargePlayButton));
    v.Add(wxString("videoLoop=") + MediaBool(Loop));
    v.Add(wxString("videoAutoPlay=") + MediaBool(AutoStart));
    v.Add("videoBufferTime=" + ToString(VideoBufferTime));
    v.Add("tlInterval=" + ToString(TlInterval));
    // Dividing by 10.0 keeps the fraction, and FromCDouble writes a point in every locale: 7 gives
    // "0.70", never "0,70".
    v.Add("soundVolume=" + wxString::FromCDouble(Volume / 10.0, 2));
    v.Add("fullSizeView=2");
    v.Add("spacing=" + ToString(ControlSpacing));
    v.Add("controlHeight=" + ToString(ControlBarHeight));
    v.Add("volumeLengthW=" + ToString(VolumeLength));
    v.Add("color1=" + MediaFlashColour(ControlBarColor));
    v.Add("color2=" + MediaFlashColour(GradientColor));
    // The border and both time backgrounds have no setting of their own and follow GradientColor,
    // like color2 above.
    v.Add("borderColor=" + MediaFlashColour(GradientColor));
    v.Add("borderAlpha=0.5");
    v.Add("timeColor1=" + MediaFlashColour(GradientColor));
    v.Add("timeColor2=" + MediaFlashColour(GradientColor));
    v.Add("timeAlpha1=1.0");
    v.Add("timeAlpha2=1.0");
    v.Add("timeTextColor1=" + MediaFlashColour(TimeColor));
    v.Add("timeTextColor2=" + MediaFlashColour(TotalTimeColor));
    v.Add("scrubberHeight=" + ToString(SliderHeight));
    v.Add("scrubberColor1=" + MediaFlashColour(SliderColor));
    v.Add("scrubberAlpha1=1.0");
    v.Add("scrubberColor2=" + MediaFlashColour(SliderTrackerColor));
    v.Add("scrubberAlpha2=1.0");
    v.Add("filterColor=" + MediaFlashColour(SliderTrackerColor));
    v.Add("filterAlpha=0.6");
    v.Add("buttonColor=" + MediaFlashColour(ButtonColor));
    v.Add("titleColor=" + MediaFlashColour(TitleColor));
    v.Add("descriptionColor=" + MediaFlashColour(DescriptionColor));
    v.Add("infoBackgroundColor=" + MediaFlashColour(ControlBarColor));
    // Held in percent and published as a fraction, so 80 becomes "0.80".
    v.Add("infoBackgroundAlpha=" + wxString::FromCDouble(InfoBackgroundAlpha / 100.0, 2));
    return v;
}

// The temporary player takes over name and rectangle so that the markup carries this object's id
// and size. BeforeTagHTML and AfterTagHTML are not handed on, because GetHTMLCode puts them around
// the result itself.
wxString CWebAudioVideo::GetPlayerMarkup(bool innerOnly)
{
    CWebFlash player;
    player.Name = Name;
    player.Rect = Rect;
    player.Filename = PlayerMovieName;
    player.Version = "9.0.0";
    player.Quality = "Best";
    player.Scale = "noscale";
    player.WindowMode = "opaque";
    player.ScriptAccess.clear();
    player.AllowFullScreen = true;
    player.UseSwfObject = true;
    player.FlashVariables = GetPlayerVariables();
    return player.GetHTMLCode(innerOnly);
}

// Puts the user's own HTML around the markup of the current type. With innerOnly, the HTML before,
// after and inside the tag is left out. An unknown type adds no markup of its own.
wxString CWebAudioVideo::GetHTMLCode(bool innerOnly)
{
    const wxString size = wxString::Format(" width=\"%d\" height=\"%d\"", Rect.width, Rect.height);
    const wxString id = ToSafeAttribute(Name);
    // Carries its own leading space, so it can follow a closing quote directly and adds nothing
    // when empty.
    const wxString inside = !innerOnly && !InsideTagHTML.empty() ? " " + InsideTagHTML : wxString();
    const wxString src = MediaAttributePath(Filename);
    // A browser without the plug-in shows the object's inner embed and
    // leaves the object itself a line of text unless it is a block. After
    // the user's own attributes, so that a style of theirs comes first.
    const wxString block = " style=\"display:block\"";

    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    switch (Type)
    {
    case TypeFlashPlayer:
        html << GetPlayerMarkup(innerOnly);
        break;
    case TypeQuickTime:
        // Settings are written twice, as params of the object and as attributes of the embed
        // inside it, since a browser uses one or the other. A changed setting has to be changed in
        // both.
        html << "<object classid=\"clsid:02BF25D5-8C17-4B23-BC80-D3488ABDDC6B\" codebase=\""
             << QuickTimeCabinetAddress << "\"" << size << " id=\"" << id << "\"" << inside << block << ">\r\n";
        html << "<param name=\"src\" value=\"" << src << "\">\r\n";
        html << "<param name=\"cache\" value=\"" << MediaBool(Cache) << "\">\r\n";
        html << "<param name=\"autoplay\" value=\"" << MediaBool(AutoStart) << "\">\r\n";
        html << "<param name=\"controller\" value=\"" << MediaBool(Controller) << "\">\r\n";
        html << "<param name=\"loop\" value=\"" << MediaBool(Loop) << "\">\r\n";
        html << "<embed src=\"" << src << "\"" << size << " pluginspage=\"" << QuickTimeDownloadAddress
             << "\" type=\"video/quicktime\" cache=\"" << MediaBool(Cache) << "\" controller=\"" << MediaBool(Controller)
             << "\" autoplay=\"" << MediaBool(AutoStart) << "\"" << (Hide ? " hidden" : "") << " loop=\"" << MediaBool(Loop)
             << "\">\r\n";
        html << "</object>\r\n";
        break;
    case TypeRealPlayer:
    {
        const wxString controls = ToSafeAttribute(Controls);
        const wxString console = ToSafeAttribute(Console);
        html << "<object classid=\"clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA\"" << size << " id=\"" << id << "\""
             << inside << block << ">\r\n";
        html << "<param name=\"src\" value=\"" << src << "\">\r\n";
        html << "<param name=\"autostart\" value=\"" << MediaBool(AutoStart) << "\">\r\n";
        html << "<param name=\"controls\" value=\"" << controls << "\">\r\n";
        html << "<param name=\"loop\" value=\"" << MediaBool(Loop) << "\">\r\n";
        html << "<param name=\"console\" value=\"" << console << "\">\r\n";
        html << "<embed src=\"" << src << "\"" << size << " type=\"audio/x-pn-realaudio-plugin\" controls=\""
             << controls << "\" console=\"" << console << "\" autostart=\"" << MediaBool(AutoStart) << "\" loop=\""
             << MediaBool(Loop) << "\">\r\n";
        html << "</object>\r\n";
        break;
    }
    case TypeDefaultMediaPlayer:
        // There is no object around this embed, so the id and the user's attributes go on the
        // embed itself.
        html << "<embed src=\"" << src << "\" id=\"" << id << "\" border=\"0\" autostart=\"" << MediaBool(AutoStart)
             << "\" loop=\"" << MediaBool(Loop) << "\"" << (Hide ? " hidden=\"true\"" : "") << size << inside << ">\r\n";
        break;
    case TypeHtml5Audio:
    case TypeHtml5Video:
    {
        const bool video = Type == TypeHtml5Video;
        html << (video ? "<video" : "<audio");
        // A src attribute takes precedence over source elements in HTML, so it is written only
        // when no source list follows. AlternativeFormat1 alone decides between the two forms.
        if (AlternativeFormat1.empty())
            html << " src=\"" << src << "\"";
        html << " id=\"" << id << "\"";
        if (AutoStart)
            html << " autoplay=\"autoplay\"";
        if (ShowControls)
            html << " controls=\"controls\"";
        if (Loop)
            html << " loop=\"loop\"";
        if (Preload)
            html << (video ? " preload=\"auto\"" : " preload=\"preload\"");
        if (MuteAudio)
            html << " muted=\"muted\"";
        if (!Poster.empty())
            html << " poster=\"" << MediaAttributePath(Poster) << "\"";
        if (video)
            html << size;
        const wxString events = GetEventsHTML();
        if (!events.empty())
            html << " " << events;
        html << inside;
        // An audio element has no size attributes, and the browser's own
        // size is not the drawn one; after the user's own attributes.
        if (!video)
            html << " style=\"width:" << Rect.width << "px;height:" << Rect.height << "px\"";
        html << ">\r\n";
        if (!AlternativeFormat1.empty())
        {
            // Browsers take the first source they can play, so the main file leads and the
            // alternatives follow in order.
            for (const wxString* file : {&Filename, &AlternativeFormat1, &AlternativeFormat2})
            {
                // The pointers are compared to recognise the field, not its text.
                // AlternativeFormat1 is known to be filled here, so only the second alternative
                // needs the empty test.
                if (file == &AlternativeFormat2 && file->empty())
                    continue;
                html << "<source src=\"" << MediaAttributePath(*file) << "\"";
                const wxString type = GetType(*file);
                // For an extension GetType does not know, the attribute is dropped and the browser
                // finds out the format itself.
                if (!type.empty())
                    html << " type=\"" << type << "\"";
                html << " />\r\n";
            }
        }
        html << (video ? "</video>\r\n" : "</audio>\r\n");
        break;
    }
    default:
        break;
    }
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}

// Writes the player movie first, when the type needs it, and then copies the media files. If the
// movie fails, it returns at once and no media file is copied.
bool CWebAudioVideo::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    if (onlyModified && !AssetsModified)
        return true;
    if (Type == TypeFlashPlayer)
    {
        const std::vector<unsigned char>* movie = CSupportFileStore::Get().Find(PlayerMovieName);
        const wxString subFolder = PrepareImagesFolder(outputFolder, PlayerMovieName);
        // An empty subfolder means the movie goes beside the page. An empty folder or target is
        // carried along as a failure and caught by the test below.
        const wxString folder = subFolder.empty() ? outputFolder : SafeJoinPath(outputFolder, subFolder);
        const wxString target = folder.empty() ? wxString() : SafeJoinPath(folder, PlayerMovieName);
        // The null test has to stand first, because the write reads the movie's data.
        if (!movie || target.empty() || !CAtomicFileWriter::WriteFile(target, movie->data(), movie->size()))
        {
            wxLogError(_("The file \"%s\" could not be written."), target.empty() ? wxString(PlayerMovieName) : target);
            return false;
        }
    }
    bool ok = true;
    // The copy stands left of &&, so it runs for every file even after one has failed; turned
    // round, the first failure would skip the rest. All five fields are handled whatever the type.
    for (const wxString* file : {&Filename, &Image, &Poster, &AlternativeFormat1, &AlternativeFormat2})
        ok = CopyMediaFile(outputFolder, *file) && ok;
    return ok;
}
