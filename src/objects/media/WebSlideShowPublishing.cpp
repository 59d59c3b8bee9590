// The slide show in the published page: its images in a positioned div, the
// script that starts it, and its files.

#include "objects/media/WebSlideShow.h"

#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/EventEx.h"
#include "foundation/Geometry.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/JpegDecoder.h"
#include "foundation/PictureHeader.h"
#include "foundation/PngDecoder.h"
#include "foundation/PictureWriter.h"
#include "foundation/SafePath.h"
#include "foundation/ShadowBlur.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "objects/media/GalleryPublishing.h"
#include "objects/media/LightboxStyle.h"
#include "objects/media/WebPhotoGallery.h"
#include "platform/AtomicFileWriter.h"
#include "platform/WorkFolder.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>

namespace
{
// Script words of the effects, by Effect value.
struct SlideShowEffectWords
{
    const char* effect;
    const char* direction;
};

// The position of an entry is the Effect value it serves: 2 gives "slide" with "left", 14 gives
// "drop" with "down". An entry added in the middle would shift the meaning of the numbers after it
// and leave SlideShowKenBurns pointing at the wrong one, so new effects belong at the end.
const SlideShowEffectWords SlideShowEffects[] = {
    {"none", ""},       {"fade", ""},          {"slide", "left"},     {"slide", "right"}, {"slide", "up"},
    {"slide", "down"},  {"blind", "horizontal"}, {"blind", "vertical"}, {"blocks", ""},     {"clip", "horizontal"},
    {"clip", "vertical"}, {"drop", "left"},    {"drop", "right"},     {"drop", "up"},     {"drop", "down"},
    {"fold", ""},       {"puff", ""},          {"zoom", ""},          {"zoominout", ""},  {"kenburns", ""}};

// The position of "kenburns" in the table above. GetHTMLCode and GetDocumentReadyScript compare
// Effect with it for clipping and timing, so it has to move when the entry does.
constexpr int SlideShowKenBurns = 19;

const SlideShowEffectWords* SlideShowEffectOf(int effect)
{
    // The bound comes from the table's own size, so added entries are accepted without a change
    // here. With the 20 entries of now, -1 and 20 both give null, which EffectWord and
    // DirectionWord turn into an empty word.
    if (effect < 0 || effect >= static_cast<int>(sizeof(SlideShowEffects) / sizeof(SlideShowEffects[0])))
        return nullptr;
    return &SlideShowEffects[effect];
}

// Field n of entry index of a list that may be shorter than the images.
wxString SlideShowField(const wxArrayString& list, int index, int n)
{
    // In Links, field 0 is the address and field 1 the target window. An image past the end of the
    // list gives an empty text, which the callers take as no link.
    return index < static_cast<int>(list.GetCount()) ? SplitText(list[index], n) : wxString();
}

wxString SlideShowEntry(const wxArrayString& list, int index)
{
    return index < static_cast<int>(list.GetCount()) ? list[index] : wxString();
}

// A picture over the pixel bound is decoded for publishing only up to this
// many pixels, one at a time.
constexpr long long SlideShowMaxDecodePixels = 4 * MaxPaintPixels;

// Why a slide show picture is not published, or nothing when it is: the
// page names only the pictures whose files are published. A picture the
// canvas can show is copied as it is; a larger PNG or JPEG (which no visitor
// needs whole) is scaled down, when its decode up to the publish's own bound
// finds it sound.
wxString SlideShowPictureFailure(const wxString& source)
{
    // Both the page and the file copying ask this, so a picture refused here is missing from both.
    // The bound has to stay the one that PublishSlideShowPicture decodes with, or a picture could
    // pass here and then fail there.
    return PictureNotPublishedReason(source, SlideShowMaxDecodePixels);
}

// True when folder is publishing's work folder (or one below it): what is
// written there is copied or uploaded from there, then removed.
bool IsPublishWorkFolder(const wxString& folder)
{
    const wxString work = CWorkFolder::GetPath("~publish");
    wxString path = folder;
    // Trailing slashes are dropped so that a folder written with one still equals the work folder.
    // The length test keeps a lone "/" from becoming empty.
    while (path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    // The slash added to the prefix keeps a neighbour such as "~publish2" from passing as a folder
    // below "~publish". Without the test for an empty work path, the prefix would be a bare "/"
    // and every absolute folder would match.
    return !work.empty() && (path == work || path.StartsWith(work + "/"));
}

// Publishes a slide show picture into target: copied as it is (into
// publishing's work folder, linked), or written scaled down to fit box, in
// its own format.
// False, with the file and the reason logged, when that cannot be done.
bool PublishSlideShowPicture(const wxString& source, const wxString& target, const wxSize& box, bool work)
{
    // The refusal comes first, so nothing is written to target for a picture that the page leaves
    // out.
    const wxString failure = SlideShowPictureFailure(source);
    if (!failure.empty())
    {
        wxLogError("%s", failure);
        return false;
    }
    CPictureHeader header;
    {
        wxLogNull quiet;
        wxFFileInputStream stream(source);
        // Only a picture whose header is read and found too large to paint goes on to scaling; the
        // others are copied here. The order of the tests matters, as IsPaintable is asked about
        // the header that Read has just filled. In the work folder a link is tried first, and when
        // it fails the copy still runs.
        if (!stream.IsOk() || !header.Read(stream) || header.IsPaintable())
            return (work && CAtomicFileWriter::LinkFile(source, target)) || CAtomicFileWriter::CopyFile(source, target);
    }
    wxImage picture;
    bool damaged = false;
    {
        // The file is opened afresh because reading the header has moved the first stream on. The
        // block also limits the silence: the decoders' own messages are held back, while the
        // single message chosen below is logged after the brace.
        wxLogNull quiet;
        wxFFileInputStream stream(source);
        if (stream.IsOk() && header.Type == wxBITMAP_TYPE_PNG)
            damaged = CPngDecoder::Decode(stream, picture, SlideShowMaxDecodePixels) == CPngDecoder::Result::Damaged;
        else if (stream.IsOk())
            damaged = CJpegDecoder::Decode(stream, picture, SlideShowMaxDecodePixels) == CJpegDecoder::Result::Damaged;
    }
    // The picture itself decides whether to go on; the damaged flag only picks which of the two
    // messages is logged.
    if (!picture.IsOk())
    {
        if (damaged)
            wxLogError(DamagedPictureNotPublishedText(source));
        else
            wxLogError(_("The picture \"%s\" could not be read."), source);
        return false;
    }
    wxSize size = picture.GetSize();
    // The tighter side sets the scale, and the cap of 1.0 means a picture is never enlarged. For
    // example, 7680 x 4320 in a box of 1920 x 1920 gives 0.25 and about 0.44, so 0.25 is used and
    // the result is 1920 x 1080.
    const double scale = std::min(1.0, std::min(static_cast<double>(box.x) / size.x,
                                                static_cast<double>(box.y) / size.y));
    // The cast cuts off the fraction, so a very thin picture could end with a side of 0. At scale
    // 0.05 a height of 5 becomes 0.25, is cut to 0 and is raised to 1 here.
    size.Set(std::max(1, static_cast<int>(size.x * scale)), std::max(1, static_cast<int>(size.y * scale)));
    picture.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
    // The type found in the header is used for writing, so the content keeps its format whatever
    // the extension of the target says.
    if (!CPictureWriter::WriteFile(target, picture, header.Type))
    {
        wxLogError(_("The file \"%s\" could not be written."), target);
        return false;
    }
    return true;
}

// The damage checks of the pictures the show publishes, several at a time,
// before the show asks about each.
void CheckSlideShowPictures(const wxArrayString& images, const std::vector<wxString>& files)
{
    // An empty entry in files marks an image that has no file to publish, such as a web address,
    // so there is nothing to check for it. The two lists run in step, and the loop ends with the
    // shorter one.
    wxArrayString pictures;
    for (size_t i = 0; i < files.size() && i < images.GetCount(); ++i)
        if (!files[i].empty())
            pictures.Add(images[i]);
    FindDamagedPictures(pictures);
}
} // namespace

wxString CWebSlideShow::EffectWord(int effect)
{
    const SlideShowEffectWords* words = SlideShowEffectOf(effect);
    return words ? wxString(words->effect) : wxString();
}

wxString CWebSlideShow::DirectionWord(int effect)
{
    const SlideShowEffectWords* words = SlideShowEffectOf(effect);
    return words ? wxString(words->direction) : wxString();
}

bool CWebSlideShow::UsesLightbox() const
{
    // Both parts are needed: a lightbox show without a style gets no header, rel text, start
    // script or style files. PublishedLink looks at the type alone, so its pictures still link to
    // themselves.
    return Type == SlideShowLightbox && !LightboxStyle.empty();
}

// ---------------------------------------------------------------------------
// Names

void CWebSlideShow::PublishedImages(std::vector<wxString>& addresses, std::vector<wxString>& files) const
{
    // Both lists get exactly one entry for each image, also for those without a file. The callers
    // rely on this, as they use an index into Images for addresses and files too.
    addresses.clear();
    files.clear();
    CGalleryPublishing::NameTable taken;
    // The table starts empty on each call and the names are taken in the order of Images. That is
    // how the page and the copied files, which come from separate calls, agree on the names.
    for (const wxString& image : Images)
    {
        const wxString name = StripFileName(image);
        if (IsURL(image) || name.empty())
        {
            // A web address is used as it stands and has no file. A path without a file name
            // leaves both entries empty.
            addresses.push_back(IsURL(image) ? image : wxString());
            files.push_back(wxString());
            continue;
        }
        const wxString sub = GetSafePublishSubFolder(image);
        const wxString published = taken.Take(sub, name, image);
        // The address goes into the page, so the file name is URL-encoded there; the entry in
        // files is a path on disk and keeps the plain name.
        addresses.push_back((sub.empty() ? wxString() : sub + "/") + URLEncode(published));
        files.push_back((sub.empty() ? wxString() : sub + "/") + published);
    }
}

std::vector<wxSize> CWebSlideShow::ConveyerBeltSizes(int width, int height) const
{
    std::vector<wxSize> sizes;
    // The size used until a picture with a known size comes along. From then on, a web address or
    // a picture without a size takes over the size of the one before it.
    wxSize last(width, height);
    for (const wxString& image : Images)
    {
        const wxSize picture = IsURL(image) ? wxSize(0, 0) : CWebPhotoGallery::PictureSize(image);
        if (picture.x > 0 && picture.y > 0)
        {
            // Pictures are scaled to the height of the belt and keep their proportions. With a
            // height of 200, a picture of 800 x 400 gets scale 0.5 and becomes 400 x 200; a web
            // address right after it is also given 400 x 200.
            const float scale = static_cast<float>(height) / static_cast<float>(picture.y);
            last = wxSize(Round(picture.x * scale), Round(picture.y * scale));
        }
        sizes.push_back(last);
    }
    return sizes;
}

wxString CWebSlideShow::PublishedLink(int index, const wxString& ownAddress)
{
    // In a lightbox the link opens the picture itself, so the entries in Links are not used for
    // it. For the other types an empty result means that GetHTMLCode writes no anchor.
    if (Type == SlideShowLightbox)
        return ownAddress;
    const wxString link = SlideShowField(Links, index, 0);
    return link.empty() ? link : GetRealURL(link);
}

// ---------------------------------------------------------------------------
// The page

void CWebSlideShow::IncludeResource(wxArrayString& resources)
{
    // The scripts are added only once, so several shows can share one list. The effects core
    // stands before the single effects because these jQuery UI parts build on it.
    AddIfUnique(resources, "jquery-1.7.2.min.js");
    if (Type == SlideShowSequence || Type == SlideShowRandom)
    {
        for (const char* file : {"jquery.effects.core.min.js", "jquery.effects.blind.min.js",
                                 "jquery.effects.bounce.min.js", "jquery.effects.clip.min.js",
                                 "jquery.effects.drop.min.js", "jquery.effects.fold.min.js",
                                 "jquery.effects.scale.min.js", "jquery.effects.slide.min.js", "zv.slideshow.js"})
            AddIfUnique(resources, file);
    }
    else if (Type == SlideShowConveyerBelt)
        AddIfUnique(resources, "zv.conveyerbelt.js");
}

bool CWebSlideShow::IncludePngFix()
{
    // The text is searched for anywhere in the lower-case path, so a web address such as
    // "photo.PNG?v=2" counts as well. One match is enough.
    for (const wxString& image : Images)
        if (image.Lower().Contains(".png"))
            return true;
    return false;
}

bool CWebSlideShow::IncludePopupScript()
{
    for (const wxString& link : Links)
        if (link.Contains("javascript:popupwnd("))
            return true;
    return false;
}

wxString CWebSlideShow::GetHeaderHTML()
{
    return UsesLightbox() ? CLightboxStyle::GetLightboxHeaderHTML(LightboxStyle) : wxString();
}

wxString CWebSlideShow::GetCSS()
{
    wxString css;
    const wxString selector = "#" + EscapeCssIdentifier(Name) + "\r\n{\r\n";
    // Settings at their neutral values write nothing, so the result may be empty. The shadow
    // colour alone does not bring a rule; an offset or the blur has to differ from 0.
    if (Opacity != 100)
        css << selector << GetOpacityCSS(Opacity, false) << "}\r\n";
    if (BoxShadowOffsetX != 0 || BoxShadowOffsetY != 0 || BoxShadowBlur != 0)
        css << selector << GetBoxShadowCSS(BoxShadowOffsetX, BoxShadowOffsetY, BoxShadowBlur, BoxShadowColor, 255)
            << "}\r\n";
    return css;
}

wxString CWebSlideShow::GetHTMLCode(bool innerOnly)
{
    std::vector<wxString> addresses;
    std::vector<wxString> files;
    PublishedImages(addresses, files);
    // This has to come before the loop below, which asks about the pictures one after the other.
    CheckSlideShowPictures(Images, files);
    const wxString rel = UsesLightbox() ? CLightboxStyle::GetRelText(LightboxStyle, Name) : wxString();
    // The border is taken off the box on both sides, since CSS adds it outside the width. A box
    // 400 wide with a border of 5 leaves 390 for the pictures.
    const int W = Rect.width - 2 * BorderWidth;
    const int H = Rect.height - 2 * BorderWidth;
    const std::vector<wxSize> beltSizes =
        Type == SlideShowConveyerBelt ? ConveyerBeltSizes(W, H) : std::vector<wxSize>();

    // The $...$ marks for position, size and z-index stay in the returned text. With innerOnly the
    // custom style and the HTML before and after the tag are left out.
    wxString html;
    html << "<div id=\"" << ToSafeAttribute(Name)
         << "\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;";
    if (!Visible)
        html << "visibility:hidden;";
    // These two let pictures reach past the edges of the div, so it has to clip them. The effect
    // is tested whatever the type of the show.
    if (Effect == SlideShowKenBurns || Type == SlideShowConveyerBelt)
        html << "overflow:hidden;";
    if (BorderWidth > 0)
    {
        // An unset colour becomes black, and with a border width given, style 0 is replaced by
        // style 3.
        const wxColour colour = BorderColor.IsOk() ? BorderColor : *wxBLACK;
        html << wxString::Format("border:%dpx #%02X%02X%02X %s;", BorderWidth, colour.Red(), colour.Green(),
                                 colour.Blue(), CBorder::GetStyleName(BorderStyle == 0 ? 3 : BorderStyle));
    }
    html << "z-index:$Z_INDEX$;";
    if (!innerOnly)
        html << CustomStyleHTML;
    html << "\">\r\n";

    const bool allShown = Type == SlideShowLightbox && LightboxStyle == "cycle";
    // Counts the pictures written, not those looked at. If the first image is left out, the second
    // is then the one written without "display:none", and the show does not start out empty.
    int shown = 0;
    for (int i = 0; i < static_cast<int>(Images.GetCount()); ++i)
    {
        // A picture that is not there, or is refused, is left out of the
        // show, as it is left out of the site's files.
        if (!files[i].empty() && !SlideShowPictureFailure(Images[i]).empty())
            continue;
        const wxString title = ToSafeAttribute(SlideShowEntry(Titles, i));
        const wxString link = PublishedLink(i, addresses[i]);
        if (!link.empty())
        {
            html << "<a href=\"" << ToSafeAttribute(link) << "\" target=\""
                 << ToSafeAttribute(SlideShowField(Links, i, 1)) << "\"";
            if (Type == SlideShowLightbox)
                html << " rel=\"" << ToSafeAttribute(rel) << "\" title=\"" << title << "\"";
            html << ">";
        }
        // The belt sizes were made for the whole list, including images skipped above, so the
        // index i still fits.
        const wxSize size = Type == SlideShowConveyerBelt ? beltSizes[i] : wxSize(W, H);
        html << "<img style=\"border-width:0;left:0px;top:0px;width:" << size.x << "px;height:" << size.y << "px;";
        if (shown++ > 0 && !allShown)
            html << "display:none;";
        html << "\" src=\"" << ToSafeAttribute(addresses[i]) << "\" alt=\"" << title << "\" title=\"" << title
             << "\">";
        if (!link.empty())
            html << "</a>";
        html << "\r\n";
    }
    html << "</div>";
    if (innerOnly)
        return html;
    return BeforeTagHTML + html + AfterTagHTML;
}

wxString CWebSlideShow::GetDocumentReadyScript()
{
    // The name is escaped twice because it passes through two readers: first as a CSS identifier
    // in the selector, then as part of a JavaScript string. The order cannot be swapped.
    const wxString selector = EscapeJavaScriptString(EscapeCssIdentifier(Name));
    wxString script;
    if (Type == SlideShowSequence || Type == SlideShowRandom)
    {
        // A delay of 0 leaves the interval at 0. Otherwise the effect's length is added to the
        // delay, except without an effect or for Ken Burns, where the longer of the two counts.
        // With a delay of 3 and a length of 1, "none" gives 3000, "fade" 4000 and "kenburns" 3000.
        int interval = 0;
        if (Delay != 0)
            interval = 1000 * (Effect == 0                   ? Delay
                               : Effect == SlideShowKenBurns ? std::max(Delay, EffectLength)
                                                             : Delay + EffectLength);
        // Ken Burns moves for as long as the picture stands, so it takes the same maximum as the
        // interval: 3000 in the example above, where the other effects get 1000.
        const int length = 1000 * (Effect == SlideShowKenBurns ? std::max(EffectLength, Delay) : EffectLength);
        script << "   $(\"#" << selector << "\").slideshow(\r\n";
        script << "   {\r\n";
        if (Delay == 0)
            script << "      current: 0,\r\n";
        script << "      interval: " << interval << ",\r\n";
        script << "      type: '" << (Type == SlideShowRandom ? "random" : "sequence") << "',\r\n";
        script << "      effect: '" << EffectWord(Effect) << "',\r\n";
        script << "      direction: '" << DirectionWord(Effect) << "',\r\n";
        if (Easing != 0)
        {
            // A temporary event object serves only to turn the easing number into its script word.
            CEventEx easing;
            easing.Easing = Easing;
            script << "      easing: '" << easing.GetEasing() << "',\r\n";
        }
        script << "      effectlength: " << length << "\r\n";
        script << "   });\r\n";
    }
    else if (Type == SlideShowConveyerBelt)
    {
        // Without its plug-in the belt stands still and the page's other
        // scripts still run.
        script << "   if ($.fn.conveyerbelt) $(\"#" << selector << "\").conveyerbelt({speed:" << Speed
               << ", spacing: " << Spacing << "});\r\n";
    }
    else if (UsesLightbox())
    {
        script = CLightboxStyle::GetInitScript(LightboxStyle, Name);
        if (script.empty())
            return script;
        // The style's default settings are read only while the member is empty; settings already
        // there are used as they are.
        if (LightboxSettings.empty())
            CLightboxStyle::ReadLightboxIni(LightboxStyle, "/init", "settings", LightboxSettings);
        // The whole box goes in here, border included, unlike the inner size used for the
        // pictures. The settings are put in last, so a mark such as "$WIDTH$" inside them is not
        // replaced.
        script.Replace("$WIDTH$", wxString::Format("%d", Rect.width));
        script.Replace("$HEIGHT$", wxString::Format("%d", Rect.height));
        script.Replace("$SETTINGS$", LightboxSettings);
    }
    return script;
}

// ---------------------------------------------------------------------------
// The files

wxSize CWebSlideShow::PublishedPictureBox() const
{
    // A negative border counts as none, and each side is at least 1, so scaling to this box never
    // yields an empty size. A width of 300 with a border of 10 gives 280.
    const int border = 2 * std::max(0, BorderWidth);
    const wxSize inside(std::max(1, Rect.width - border), std::max(1, Rect.height - border));
    if (!UsesLightbox())
        return inside;
    // The lightbox opens the same file that the page shows small, so the file may not be cut down
    // to the small box. Each side is allowed at least 1920 pixels.
    return wxSize(std::max(inside.x, 1920), std::max(inside.y, 1920));
}

bool CWebSlideShow::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    // With nothing modified there is nothing to copy, and that counts as success.
    if (onlyModified && !AssetsModified)
        return true;
    std::vector<wxString> addresses;
    std::vector<wxString> files;
    PublishedImages(addresses, files);
    CheckSlideShowPictures(Images, files);
    const bool work = IsPublishWorkFolder(outputFolder);
    bool ok = true;
    for (int i = 0; i < static_cast<int>(Images.GetCount()); ++i)
    {
        // The call stands before "&& ok" so that it runs even after an earlier failure. One bad
        // file thus makes the result false without keeping the others from being copied.
        ok = CopyLinkedFile(outputFolder, SlideShowField(Links, i, 0)) && ok;
        if (files[i].empty())
            continue;
        PrepareImagesFolder(outputFolder, Images[i]);
        const wxString target = SafeJoinRelativePath(outputFolder, files[i]);
        // An empty target means the path could not be joined; it counts as a failure and nothing
        // is written. A refused picture also makes the result false here, although the page simply
        // leaves it out.
        ok = !target.empty() && PublishSlideShowPicture(Images[i], target, PublishedPictureBox(), work) && ok;
    }
    // A style that is not shipped brings no files.
    if (UsesLightbox() && CLightboxStyle::GetLightboxStyles().Index(LightboxStyle) != wxNOT_FOUND)
        ok = CLightboxStyle::CopyLightboxFiles(LightboxStyle, outputFolder) && ok;
    return ok;
}
