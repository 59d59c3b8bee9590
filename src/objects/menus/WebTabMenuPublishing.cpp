// The tab menu in a published page: a list of links, and its CSS: plain
// boxes, or the theme's pictures as sliding doors whose background
// positions pick the normal, hover or active state.

#include "objects/menus/WebTabMenu.h"

#include <wx/dir.h>

#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "platform/AtomicFileWriter.h"

namespace
{
// An unset or invalid colour comes out as black, so a rule that uses this never ends up with an
// empty value.
wxString TabColour(const wxColour& colour)
{
    return RGB2String(colour.IsOk() ? colour : wxColour(0, 0, 0));
}

const char* TabWeight(bool bold)
{
    return bold ? "   font-weight: bold;\r\n" : "   font-weight: normal;\r\n";
}

const char* TabDecoration(bool underline)
{
    return underline ? "   text-decoration: underline;\r\n" : "   text-decoration: none;\r\n";
}

wxString TabListPadding(int top, int right, int bottom, int left)
{
    return wxString::Format("   padding: %dpx %dpx %dpx %dpx;\r\n", top, right, bottom, left);
}

// A background position n states up: "-<n>px", "0px" without states.
wxString TabOffset(int height)
{
    // With a state height of 23, the hover rules get "-23px" and the active rules, which pass
    // twice the height, get "-46px". Zero or less gives "0px", so every state then shows the top
    // of the picture.
    return height > 0 ? wxString::Format("-%dpx", height) : wxString("0px");
}
} // namespace

// Joins the theme name and the suffix with nothing between them: theme "blue" and "left.gif" give
// "blueleft.gif". CopyObjectSpecificFiles copies the theme's files under their own names, so the
// suffixes used in GetCSS must match files in the theme folder.
wxString CWebTabMenu::ThemePictureAddress(const wxString& suffix) const
{
    // A name that is no single file name names no theme; it is still
    // written as one name, encoded.
    wxString file = Theme + suffix;
    if (!IsSafePathComponent(file))
        file = URLEncode(file);
    return GetPublishedPictureAddress(file, true);
}

// Writes one of two separate style sheets: the plain boxes return early, and the rest serves the
// themed tabs. Both rely on the markup of GetHTMLCode, where the menu's id is on the list itself
// for plain tabs and on a div around the list for themed ones, so selectors and markup have to
// change together.
wxString CWebTabMenu::GetCSS()
{
    const wxString selector = "#" + EscapeCssIdentifier(Name);
    const wxString font = "   font-family: " + GetCssFontFamily(FontName, false) + ";\r\n"
                          + wxString::Format("   font-size: %spx;\r\n", PointToPixel(FontSize));
    const wxString background =
        TransparentBackground ? wxString() : "   background: " + TabColour(BackgroundColor) + ";\r\n";
    const wxString bottom =
        ShowBorderAtBottom ? "   border-bottom: 1px solid " + TabColour(TabBorderColor) + ";\r\n" : wxString();
    // Writes nothing when the flag is off, so the element keeps whatever style it inherits or gets
    // from a weaker rule.
    auto italic = [](bool set) { return set ? "   font-style: italic;\r\n" : ""; };
    wxString css;
    auto open = [&](const wxString& selectors) { css << selectors << "\r\n{\r\n"; };
    auto close = [&]() { css << "}\r\n"; };

    if (IsUserDefined())
    {
        open(selector);
        css << "   text-align: left;\r\n   margin: 0px 0 1px 0;\r\n" << background << font << TabWeight(Bold)
            << italic(Italic) << bottom << "   list-style-type: none;\r\n"
            << TabListPadding(MenuPaddingTop + 4, MenuPaddingRight, MenuPaddingBottom, MenuPaddingLeft);
        close();
        open(selector + " li");
        css << "   display: inline;\r\n";
        close();
        // The class makes these selectors more specific than the plain link and hover rules below,
        // so they win although they come first. The current tab therefore keeps its active colours
        // under the pointer.
        open(selector + " a:link.active, " + selector + " a:visited.active, " + selector + " a:hover.active");
        // The bottom edge has the tab's own background colour, which makes the current tab look
        // open towards the page.
        css << "   border-bottom: 1px solid " << TabColour(TabActiveBackgroundColor) << ";\r\n"
            << "   background-color: " << TabColour(TabActiveBackgroundColor) << ";\r\n"
            << "   color: " << TabColour(TabActiveTextColor) << ";\r\n"
            << "   position: relative;\r\n   padding-top: 3px;\r\n" << TabWeight(ActiveBold) << italic(ActiveItalic)
            << TabDecoration(ActiveUnderline);
        close();
        open(selector + " a:link, " + selector + " a:visited");
        // The bottom border is removed after the shorthand has set all four sides; in the other
        // order the shorthand would bring it back.
        css << "   padding: 3px 4px;\r\n"
            << "   border: 1px solid " << TabColour(TabBorderColor) << ";\r\n"
            << "   background-color: " << TabColour(TabBackgroundColor) << ";\r\n"
            << "   color: " << TabColour(TextColor) << ";\r\n"
            << "   margin-right: 0px;\r\n" << TabDecoration(Underline) << "   border-bottom: none;\r\n";
        close();
        // This selector is exactly as specific as the link and visited ones, so it must follow
        // them to take effect.
        open(selector + " a:hover");
        css << "   background: " << TabColour(TabHoverBackgroundColor) << ";\r\n"
            << "   color: " << TabColour(TabHoverTextColor) << ";\r\n" << TabWeight(HoverBold) << italic(HoverItalic)
            << TabDecoration(HoverUnderline);
        close();
        return css;
    }

    // The offsets below need the height of one state, which comes from the theme. It is loaded
    // here if it is not there yet, so the CSS can be asked for before the HTML.
    if (StateHeight <= 0 || !RightNormal.IsOk())
        LoadTheme();
    const int state = StateHeight;
    open(selector);
    css << "   float: left;\r\n   width: 100%;\r\n" << background << font << "   line-height: normal;\r\n" << bottom;
    close();
    open(selector + " ul");
    css << "   margin: 0;\r\n"
        << TabListPadding(MenuPaddingTop, MenuPaddingRight, MenuPaddingBottom, MenuPaddingLeft)
        << "   list-style: none;\r\n";
    close();
    open(selector + " li");
    css << "   display: inline;\r\n   margin: 0;\r\n   padding: 0;\r\n";
    close();
    // The link carries the left picture and the span inside it the right one. The 4px left padding
    // keeps the span from covering the left edge, and a longer label simply uncovers more of the
    // pictures.
    open(selector + " a");
    css << "   float: left;\r\n"
        << "   background: url(\"" << ThemePictureAddress("left.gif") << "\") no-repeat left top;\r\n"
        << "   margin: 0;\r\n   padding: 0 0 0 4px;\r\n   text-decoration: none;\r\n";
    close();
    open(selector + " a span");
    css << "   float: none;\r\n   display: block;\r\n"
        << "   background: url(\"" << ThemePictureAddress("right.gif") << "\") no-repeat right top;\r\n"
        << "   padding: 5px 15px 4px 6px;\r\n"
        << "   color: " << TabColour(TextColor) << ";\r\n" << TabWeight(Bold) << italic(Italic)
        << TabDecoration(Underline);
    close();
    // Both halves of the tab have to move by the same offset, the span here and the link in the
    // next rule, or the two pictures would show different states. The font style is written out
    // even when it is normal, because the span's own rule may have set italic.
    open(selector + " a:hover span");
    css << "   background-position: 100% " << TabOffset(state) << ";\r\n"
        << "   color: " << TabColour(TabHoverTextColor) << ";\r\n" << TabWeight(HoverBold)
        << (HoverItalic ? "   font-style: italic;\r\n" : "   font-style: normal;\r\n") << TabDecoration(HoverUnderline);
    close();
    open(selector + " a:hover");
    css << "   background-position: 0% " << TabOffset(state) << ";\r\n";
    close();
    // The second id in the selector outranks the hover rules, so the current tab stays on the
    // third state while the pointer is over it.
    open(selector + " #active a");
    css << "   background-position: 0% " << TabOffset(2 * state) << ";\r\n";
    close();
    open(selector + " #active a span");
    css << "   background-position: 100% " << TabOffset(2 * state) << ";\r\n"
        << "   color: " << TabColour(TabActiveTextColor) << ";\r\n" << TabWeight(ActiveBold) << italic(ActiveItalic)
        << TabDecoration(ActiveUnderline);
    close();
    return css;
}

wxString CWebTabMenu::GetHTMLCode(bool innerOnly)
{
    // Labels are text; on a PHP page their server blocks run.
    const bool serverScript = PageItem && IsServerScriptExtension(PageItem->Page.FileExtension);
    const bool themed = !IsUserDefined();
    const wxString id = ToSafeAttribute(Name);
    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    if (themed)
    {
        LoadTheme();
        html << "<div";
        if (!Visible)
            html << " style=\"visibility:hidden\"";
        html << " id=\"" << id << "\">\r\n<ul>\r\n";
    }
    else
        html << "<ul id=\"" << id << "\">\r\n";

    // Each record is split into fields: 0 is the label, 1 the link, 2 the target and 4 the title.
    // Field 3 is not used here.
    for (const wxString& record : Items)
    {
        // An empty label becomes a blank, so the encoder still gets some text for the tab.
        wxString text = SplitText(record, 0);
        if (text.empty())
            text = " ";
        const wxString link = SplitText(record, 1);
        const wxString target = SplitText(record, 2);
        const wxString title = SplitText(record, 4);
        const bool current = IsCurrentPage(link);
        // The current page is marked where the matching style sheet looks for it: an id on the
        // list item for themed tabs, a class on the link for plain ones.
        html << "<li";
        if (themed && current)
            html << " id=\"active\"";
        // A link to a local file that is not there is left out: the tab
        // stays, without an address or a target.
        const bool missing = LinkedFileMissing(link);
        html << "><a";
        // An empty link that is not reported missing becomes "#", so the tab is still a link and
        // the link rules apply to it.
        if (!missing)
            html << " href=\"" << (link.empty() ? wxString("#") : ToSafeAttribute(GetRealURL(link))) << "\"";
        if (!title.empty())
            html << " title=\"" << ToSafeAttribute(title) << "\"";
        if (!target.empty() && !missing)
            html << " target=\"" << ToSafeAttribute(target) << "\"";
        if (!themed && current)
            html << " class=\"active\"";
        html << ">";
        if (themed)
            html << "<span>";
        html << HtmlEncodeTextEx(text, false, serverScript);
        if (themed)
            html << "</span>";
        html << "</a></li>\r\n";
    }
    html << "</ul>\r\n";
    if (themed)
        html << "</div>";
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}

// The second argument is ignored, so the files are copied on every call. A failed copy does not
// stop the others; it just makes the result false.
bool CWebTabMenu::CopyObjectSpecificFiles(wxString& outputFolder, bool)
{
    bool ok = true;
    // Plain tabs use no pictures, so their empty source skips the theme copy and leaves just the
    // linked files.
    const wxString source = IsUserDefined() ? wxString() : GetThemeFolder();
    if (!source.empty())
    {
        const wxString subFolder = PrepareImagesFolder(outputFolder, "x.gif");
        // Without a pictures subfolder the files go straight into the output folder.
        const wxString target = subFolder.empty() ? outputFolder : SafeJoinPath(outputFolder, subFolder);
        wxDir dir(source);
        wxString name;
        // Lists plain files and does not descend into subfolders. A folder that cannot be opened
        // ends the loop before its first pass.
        for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more;
             more = dir.GetNext(&name))
        {
            if (name == "themedata.ini")
                continue;
            // An empty path means that the name could not be joined to the target; the file is
            // then skipped and counted as a failure.
            const wxString copy = target.empty() ? wxString() : SafeJoinPath(target, name);
            if (copy.empty() || !CAtomicFileWriter::CopyFile(source + "/" + name, copy))
                ok = false;
        }
    }
    // Runs for both kinds of menu, since either can link to local files.
    for (const wxString& record : Items)
        if (!CopyLinkedFile(outputFolder, SplitText(record, 1)))
            ok = false;
    return ok;
}
