/*
 * Turns a video address and a set of player options into page markup. The address, in whatever
 * form it was entered, is first split into an embed address and its leftover query; the options
 * are then added as parameters and the leftover query goes last. The result becomes an iframe or,
 * with HTML5 support off, the source of the inherited Flash markup. The class builds on the Flash
 * object and stores its own settings after that record, but it passes over the Flash behaviour
 * where a remote video has no use for it, such as copying files.
 */
#include "objects/media/WebYouTube.h"

#include <wx/dc.h>

#include "document/ObjectKindRegistry.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ColorFunctions.h"
#include "foundation/FileVersions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "objects/media/MediaPictures.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebYouTube, CWebFlash);

REGISTER_OBJECT_KIND(CWebYouTube, 16072, "YouTube", 19, nullptr);

namespace
{
const char* const VideoSiteEmbed = "https://www.youtube.com/embed/";

// "0x" and the colour in lower-case hexadecimal.
wxString VideoSitePlayerColour(const wxColour& colour)
{
    // The default border colour (177, 177, 177) comes out as "0xb1b1b1".
    wxString text = RGB2String(colour);
    text.Replace("#", "0x");
    return text.Lower();
}

// The text after the first of the markers, or wxNOT_FOUND.
int VideoSiteFindAfter(const wxString& text, std::initializer_list<const char*> markers, size_t& length)
{
    // The search runs on a lower-case copy, but the position returned is used on the original
    // text, so the case of the video id survives. It is the position where the marker starts, and
    // the caller adds length to get past it. Markers are tried in list order, not by their place
    // in the text; length is left alone when none is found.
    const wxString lower = text.Lower();
    for (const char* marker : markers)
    {
        const int at = lower.Find(marker);
        if (at != wxNOT_FOUND)
        {
            length = wxString(marker).length();
            return at;
        }
    }
    return wxNOT_FOUND;
}
} // namespace

CWebYouTube::CWebYouTube()
{
    CommonConstruct();
}

CWebYouTube::CWebYouTube(const wxRect& rect)
    : CWebFlash(rect)
{
    CommonConstruct();
}

CWebYouTube::~CWebYouTube() = default;

void CWebYouTube::CommonConstruct()
{
    // Runs after the Flash constructor, so these values replace the ones set there. The names
    // qualified with CWebFlash:: reach the base's field directly.
    ShowRelatedVideos = true;
    ShowBorder = false;
    Loop = false;
    AutoStart = true;
    HighQuality = false;
    AutoHideControls = true;
    SupportHTML5 = true;
    UseModestBranding = false;
    ProgressBar = 0;
    URL = wxString(VideoSiteEmbed) + "aqz-KE-bpKQ";
    BorderColor = wxColour(177, 177, 177);
    ControlBarColor = wxColour(207, 207, 207);
    Theme = 1;
    Version = "3";

    UseSwfObject = true;
    DisplayMenu = false;
    CWebFlash::AllowFullScreen = false;
    WindowMode.clear();
    LoadLogo(media_youtube_logo_xpm, wxColour(255, 255, 255));
}

wxString CWebYouTube::GetEmbedAddress(const wxString& url, wxString& query)
{
    query.clear();
    size_t length = 0;
    int at = VideoSiteFindAfter(url, {"youtube.com/watch?"}, length);
    if (at != wxNOT_FOUND)
    {
        // A watch page: the id is its "v" parameter; the others stay.
        wxString id;
        // For "watch?list=A&v=abc&t=5#x" the id is "abc" and the query "list=A&t=5"; the part from
        // "#" on is dropped. Only the first "v=" is taken as the id, and a second one stays in the
        // query. The 0 turns off the escape character of wxSplit, so a backslash is ordinary text.
        for (const wxString& parameter : wxSplit(url.Mid(at + length).BeforeFirst('#'), '&', 0))
        {
            if (parameter.StartsWith("v=") && id.empty())
                id = parameter.Mid(2);
            else if (!parameter.empty())
                query << (query.empty() ? "" : "&") << parameter;
        }
        return VideoSiteEmbed + id;
    }
    at = VideoSiteFindAfter(url, {"youtu.be/", "youtube.com/v/", "youtube.com/embed/"}, length);
    if (at == wxNOT_FOUND)
    {
        // Another web address is kept, its query taken apart all the same;
        // any other text is taken for a video's id.
        query = url.AfterFirst('?');
        if (IsURL(url) && url.Lower().StartsWith("http"))
            return url.BeforeFirst('?');
        return url.empty() ? wxString() : VideoSiteEmbed + URLEncode(url.BeforeFirst('?'));
    }
    const wxString rest = url.Mid(at + length);
    // The id ends at the first of these signs. "abc?t=5#x" gives the id "abc" and the query "t=5",
    // and the older form "abc&fs=1" is split the same way. With "#" first there is no query, and
    // with none of them the whole rest is the id.
    const size_t end = rest.find_first_of("?&#");
    if (end != wxString::npos && rest[end] != '#')
        query = rest.Mid(end + 1).BeforeFirst('#');
    return VideoSiteEmbed + rest.Left(end);
}

wxString CWebYouTube::GetName() { return "YouTube"; }
int CWebYouTube::GetImageIndex() { return 19; }
int CWebYouTube::GetAssetCount() { return 0; }
// Goes straight to the general object, past the Flash class.
void CWebYouTube::MoveTo(wxRect const& rect, CZelvanView* view) { CZelvanObject::MoveTo(rect, view); }
void CWebYouTube::OnEditProperties() {}
void CWebYouTube::SerializeFileContents(wxSerialize&) {}
// The video stays on its site, so there is nothing to copy and the publishing step succeeds at
// once.
bool CWebYouTube::CopyObjectSpecificFiles(wxString&, bool) { return true; }
void CWebYouTube::FreeMemory() {}

void CWebYouTube::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // The player fills its box: the border setting only goes to the
    // player, which shows none.
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(*wxBLACK_BRUSH);
    dc->DrawRectangle(Rect);
    DrawLogo(dc, false);
}

// ---------------------------------------------------------------------------
// The record: the Flash record, then the player's settings; the later
// settings come with body version 102.

bool CWebYouTube::Serialize(wxSerialize& archive)
{
    if (!CWebFlash::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    // One list of fields serves both reading and writing, so the two cannot differ in order. That
    // order is the stored format: new fields belong at the end, behind a version test.
    const auto value = [&archive, storing](auto& field) {
        if (storing)
            archive << field;
        else
            archive >> field;
    };
    value(URL);
    value(ShowRelatedVideos);
    value(ShowBorder);
    SerializeColor(archive, BorderColor);
    SerializeColor(archive, ControlBarColor);
    value(Loop);
    value(AutoStart);
    value(HighQuality);
    if (storing || GetArchiveBodyVersion(archive) >= BodyVersionVideoSiteOptions)
    {
        value(AutoHideControls);
        value(SupportHTML5);
        value(Theme);
        value(ProgressBar);
        value(Version);
        value(UseModestBranding);
    }
    else
    {
        // Older records hold the two colours but no theme. Theme 2 is the one for which
        // GetHTMLCode writes those colours, and an empty version leaves out that parameter. The
        // other later settings keep the values they had before reading.
        Theme = 2;
        Version.clear();
    }
    return archive.IsOk();
}

CZelvanObject* CWebYouTube::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebYouTube* copy = new CWebYouTube(Rect);
    // The new object starts with the defaults of CommonConstruct, so a setting missing from the
    // list below would silently fall back to its default in the copy. A new field needs a line
    // here as well as in Serialize.
    CloneBaseMembers(copy);
    copy->UseSwfObject = UseSwfObject;
    copy->URL = URL;
    copy->ShowBorder = ShowBorder;
    copy->BorderColor = BorderColor;
    copy->ControlBarColor = ControlBarColor;
    copy->ShowRelatedVideos = ShowRelatedVideos;
    copy->Loop = Loop;
    copy->AutoStart = AutoStart;
    copy->HighQuality = HighQuality;
    copy->UseModestBranding = UseModestBranding;
    copy->AutoHideControls = AutoHideControls;
    copy->CWebFlash::AllowFullScreen = CWebFlash::AllowFullScreen;
    copy->SupportHTML5 = SupportHTML5;
    copy->Theme = Theme;
    copy->ProgressBar = ProgressBar;
    copy->Version = Version;
    copy->WindowMode = WindowMode;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// The markup

wxString CWebYouTube::GetHTMLCode(bool innerOnly)
{
    // The fields stay as they are: writing a page changes nothing in it.
    wxString query;
    const wxString embed = GetEmbedAddress(URL, query);
    wxString address = embed;
    // GetEmbedAddress has already taken any query off, so the "?" here is the first one and later
    // parameters can all begin with "&". With the default settings this builds
    // "?rel=1&autoplay=1&version=3&autohide=1&theme=dark".
    address << "?rel=" << (ShowRelatedVideos ? "1" : "0");
    if (ShowBorder)
        address << "&border=1";
    if (Loop)
        address << "&loop=1";
    if (AutoStart)
        address << "&autoplay=1";
    if (UseModestBranding)
        address << "&modestbranding=1";
    if (!Version.empty())
        address << "&version=" << URLEncode(Version);
    if (HighQuality)
        address << "&ap=%2526fmt%3D18";
    address << "&autohide=" << (AutoHideControls ? "1" : "0");
    if (CWebFlash::AllowFullScreen)
        address << "&fs=1";
    // The two colours matter only for theme 2. Of the other values, 0 is light and anything else
    // is dark.
    if (Theme == 2)
        address << "&color1=" << VideoSitePlayerColour(BorderColor) << "&color2=" << VideoSitePlayerColour(ControlBarColor);
    else
        address << "&theme=" << (Theme == 0 ? "light" : "dark");
    if (ProgressBar != 0)
        address << "&color=white";
    if (!query.empty())
        address << "&" << query;

    // This branch returns before the window mode is added, so that parameter appears only in the
    // iframe's address.
    if (!SupportHTML5)
    {
        // The movie object's script with the player address as its movie.
        wxString html;
        if (!innerOnly)
            html << BeforeTagHTML;
        html << GetScriptMarkup(address);
        if (!innerOnly)
            html << AfterTagHTML;
        return html;
    }

    if (!WindowMode.empty())
        address << "&wmode=" << URLEncode(WindowMode);
    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    html << "<iframe width=\"" << ToString(Rect.width) << "\" height=\"" << ToString(Rect.height) << "\" src=\""
         << ToSafeAttribute(address) << "\" frameborder=\"0\"";
    if (CWebFlash::AllowFullScreen)
        html << " allowfullscreen";
    html << "></iframe>\r\n";
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}
