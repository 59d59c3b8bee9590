// The Flash movie in a published page: the object and embed tags or the
// SWFObject script, and the movie copied into the site.

#include "objects/media/WebFlash.h"

#include "foundation/HtmlFunctions.h"
#include "objects/media/MediaFiles.h"

namespace
{
const char* const FlashCabinetAddress = "https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab";
const char* const FlashDownloadAddress = "https://www.macromedia.com/go/getflashplayer";

// The words are written as text into attributes and into quoted script strings alike.
const char* FlashBool(bool value) { return value ? "true" : "false"; }

// A name that a script can use after "flashvars.".
bool FlashIsScriptIdentifier(const wxString& name)
{
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.length(); ++i)
    {
        const wxUniChar c = name[i];
        // Plain ASCII letters only, and a digit may not come first: a1 passes, while 1a and my-var
        // fail. A refused name is not lost, as GetScriptMarkup writes it in quotes between
        // brackets instead.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
        if (!letter && !(i > 0 && c >= '0' && c <= '9'))
            return false;
    }
    return true;
}
} // namespace

wxString CWebFlash::GetMoviePath() const
{
    return GetPublishedMediaPath(Filename);
}

// UseSwfObject picks one of the two forms. With innerOnly the user's HTML before and after the
// object is left out, and GetTagMarkup also drops the user's attributes inside the tag.
wxString CWebFlash::GetHTMLCode(bool innerOnly)
{
    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    html << (UseSwfObject ? GetScriptMarkup(GetMoviePath()) : GetTagMarkup(innerOnly));
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}

// Writes the movie twice, as an object with params and as an embed nested in it, for browsers that
// know only one of them. A setting added to one form usually has to be added to the other, so the
// escaped values are prepared once for both.
wxString CWebFlash::GetTagMarkup(bool innerOnly) const
{
    const wxString size = wxString::Format(" width=\"%d\" height=\"%d\"", Rect.width, Rect.height);
    const wxString movie = ToSafeAttribute(GetMoviePath());
    const wxString quality = ToSafeAttribute(Quality);
    const wxString scale = ToSafeAttribute(Scale);
    const wxString mode = ToSafeAttribute(WindowMode);
    const wxString access = ToSafeAttribute(ScriptAccess);
    // The entries are joined first and escaped afterwards, so the "&" separators are escaped for
    // the attribute too. The 0 turns off the backslash escaping that wxJoin does by default.
    const wxString variables = ToSafeAttribute(wxJoin(FlashVariables, '&', 0));

    wxString html;
    html << "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"\r\n";
    html << "codebase=\"" << FlashCabinetAddress << "#version=" << ToSafeAttribute(Version) << "\"" << size
         << " id=\"" << ToSafeAttribute(Name) << "\"";
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    // A browser without the plug-in shows the inner embed and leaves the
    // object itself a line of text unless it is a block. After the user's
    // own attributes, so that a style of theirs comes first.
    html << " style=\"display:block\">\r\n";
    html << "<param name=\"movie\" value=\"" << movie << "\">\r\n";
    html << "<param name=\"quality\" value=\"" << quality << "\">\r\n";
    html << "<param name=\"scale\" value=\"" << scale << "\">\r\n";
    html << "<param name=\"wmode\" value=\"" << mode << "\">\r\n";
    html << "<param name=\"play\" value=\"" << FlashBool(AutoStart) << "\">\r\n";
    html << "<param name=\"loop\" value=\"" << FlashBool(Loop) << "\">\r\n";
    html << "<param name=\"menu\" value=\"" << FlashBool(DisplayMenu) << "\">\r\n";
    html << "<param name=\"allowfullscreen\" value=\"" << FlashBool(AllowFullScreen) << "\">\r\n";
    html << "<param name=\"allowscriptaccess\" value=\"" << access << "\">\r\n";
    html << "<param name=\"sAlign\" value=\"tl\">\r\n";
    if (!FlashVariables.IsEmpty())
        html << "<param name=\"FlashVars\" value=\"" << variables << "\">\r\n";
    // Each piece from here on closes the quote of the attribute before it and leaves its own last
    // one open. The scale value therefore ends without a quote, which either the flashvars piece
    // or the type piece supplies.
    html << "<embed src=\"" << movie << "\"" << size << " quality=\"" << quality << "\" wmode=\"" << mode
         << "\" loop=\"" << FlashBool(Loop) << "\" play=\"" << FlashBool(AutoStart) << "\" menu=\"" << FlashBool(DisplayMenu)
         << "\" allowfullscreen=\"" << FlashBool(AllowFullScreen) << "\" allowscriptaccess=\"" << access
         << "\" scale=\"" << scale;
    if (!FlashVariables.IsEmpty())
        html << "\" flashvars=\"" << variables;
    html << "\" type=\"application/x-shockwave-flash\" pluginspage=\"" << FlashDownloadAddress << "\">\r\n";
    html << "</embed>\r\n";
    html << "</object>\r\n";
    return html;
}

// Writes an empty div and a script that has SWFObject put the movie in its place. The div comes
// first because the script runs as soon as the browser reads it, and both must carry the same Name
// as id. The library itself must be on the page, which IncludeSwfObject asks for.
wxString CWebFlash::GetScriptMarkup(const wxString& moviePath) const
{
    wxString version = Version;
    version.Replace(",", ".");

    wxString html;
    html << "<div id=\"" << ToSafeAttribute(Name) << "\"></div>\r\n";
    html << "<script type=\"text/javascript\">\r\n";
    html << "   var flashvars = {};\r\n";
    html << "   var params = {};\r\n";
    for (const wxString& entry : FlashVariables)
    {
        wxString name, value;
        // An entry without a separating "=" has no value to assign and is left out of the script.
        if (!SplitVariable(entry, name, value))
            continue;
        // The entry size=5 gives flashvars.size = "5", while my-var=5 gives flashvars["my-var"] =
        // "5".
        if (FlashIsScriptIdentifier(name))
            html << "   flashvars." << name;
        else
            html << "   flashvars[\"" << EscapeJavaScriptString(name) << "\"]";
        html << " = \"" << EscapeJavaScriptString(value) << "\";\r\n";
    }
    html << "   params.quality = \"" << EscapeJavaScriptString(Quality) << "\";\r\n";
    html << "   params.scale = \"" << EscapeJavaScriptString(Scale) << "\";\r\n";
    html << "   params.wmode = \"" << EscapeJavaScriptString(WindowMode) << "\";\r\n";
    html << "   params.play = \"" << FlashBool(AutoStart) << "\";\r\n";
    html << "   params.loop = \"" << FlashBool(Loop) << "\";\r\n";
    html << "   params.menu = \"" << FlashBool(DisplayMenu) << "\";\r\n";
    html << "   params.allowfullscreen = \"" << FlashBool(AllowFullScreen) << "\";\r\n";
    // An empty setting is left out here, whereas the tag form writes it as an empty value.
    if (!ScriptAccess.empty())
        html << "   params.allowscriptaccess = \"" << EscapeJavaScriptString(ScriptAccess) << "\";\r\n";
    html << "   params.salign = \"tl\";\r\n";
    // The arguments go by position: movie, id of the div, width, height, lowest player version, no
    // express install, then the two objects filled above.
    html << "   swfobject.embedSWF(\"" << EscapeJavaScriptString(moviePath) << "\", \""
         << EscapeJavaScriptString(Name) << "\", \"" << Rect.width << "\", \"" << Rect.height << "\", \""
         << EscapeJavaScriptString(version) << "\", false, flashvars, params);\r\n";
    html << "</script>\r\n";
    return html;
}

// Having nothing to copy counts as success: either no movie is set, or only modified files are
// wanted and this one is unchanged. False can come only from the copying itself.
bool CWebFlash::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    if ((onlyModified && !AssetsModified) || Filename.empty())
        return true;
    return CopyMediaFile(outputFolder, Filename);
}
