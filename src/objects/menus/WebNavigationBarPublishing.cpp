// The navigation bar's published list, style sheet, hover script and
// button files.

#include "objects/menus/WebNavigationBar.h"

#include "document/ZelvanDoc.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"

namespace
{
// The folder under output for a file's publish subfolder, created; empty
// when it cannot be used.
wxString NavigationBarOutputFolder(const wxString& outputFolder, const wxString& fileName)
{
    // A file without a subfolder of its own goes straight into the output folder.
    const wxString subFolder = CZelvanObject::GetSafePublishSubFolder(fileName);
    const wxString folder = subFolder.empty() ? outputFolder : SafeJoinPath(outputFolder, subFolder);
    // The added slash marks the last part of the path as a folder too, so that it is created with
    // the rest.
    if (folder.empty() || !MakeSureDirectoryPathExists(folder + "/"))
        return wxString();
    return folder;
}
} // namespace

// The hover picture's file name is derived, not stored, so the markup and the file copy must both
// come through here to agree.
wxString CWebNavigationBar::OverName(const wxString& name)
{
    // The search runs from the end, so only the extension is split off: "menu.home.png" becomes
    // "menu.home_over.png".
    const int dot = name.Find('.', true);
    // A name without an extension still gets a file of its own.
    if (dot == wxNOT_FOUND)
        return name + "_over";
    return name.Left(static_cast<size_t>(dot)) + "_over" + name.Mid(static_cast<size_t>(dot));
}

// The subfolder comes from the same call that NavigationBarOutputFolder uses, so the address in
// the markup leads to where the file is written. A file without a subfolder gets no prefix.
wxString CWebNavigationBar::FolderPrefix(const wxString& name)
{
    const wxString subFolder = GetSafePublishSubFolder(name);
    return subFolder.empty() ? wxString() : URLEncode(subFolder) + "/";
}

// Returns the file name to publish for a button and makes sure the item has a usable one. The
// index must be the item's place in Items, because a new name is written back there. Whichever of
// GetHTMLCode and CopyObjectSpecificFiles runs first settles the name, and the other then finds
// it.
wxString CWebNavigationBar::AssignImageName(int index, Item& item)
{
    if (item.Image.empty() || item.Image.Contains(".gif") || !IsSafePathComponent(item.Image))
    {
        // Without a document the name comes from the position, so index 0 gives "button1.png".
        item.Image = Document ? Document->GetImageName(PageItem, L"png") : wxString::Format("button%d.png", index + 1);
        Items[static_cast<size_t>(index)] = item.Write();
    }
    // The preferred name is asked for with a copy, so it is returned to the caller while the item
    // keeps its stored name.
    wxString name = item.Image;
    return Document ? StripFileName(Document->GetPreferredImageName(PageItem, name)) : name;
}

// ---------------------------------------------------------------------------
// Markup

wxString CWebNavigationBar::GetHTMLCode(bool innerOnly)
{
    // The list is built the same way in both modes; innerOnly just leaves out the positioned box
    // and the user's own HTML around it.
    const bool hoverLook = HasHoverLook();
    wxString html;
    if (!innerOnly)
    {
        html << BeforeTagHTML;
        html << "<div id=\"" << ToSafeAttribute(Name) << "\" style=\"position:absolute";
        if (!Visible)
            html << ";visibility:hidden";
        // Width and height are written from Rect, while left, top and z-index stay in the text as
        // placeholders to be filled in later.
        html << ";left:$LEFT$px;top:$TOP$px;width:" << Rect.width << "px;height:" << Rect.height
             << "px;z-index:$Z_INDEX$;" << CustomStyleHTML << "\"";
        if (!InsideTagHTML.empty())
            html << " " << InsideTagHTML;
        html << ">\r\n";
    }
    // GetCSS and the hover script select the buttons through this class name, so it must change in
    // all three places or in none.
    html << "<ul class=\"navbar\">\r\n";
    const int count = static_cast<int>(Items.GetCount());
    for (int i = 0; i < count; ++i)
    {
        html << "<li>";
        Item item = Item::Read(Items[static_cast<size_t>(i)]);
        const wxString name = AssignImageName(i, item);
        // The title is escaped once here and then used for both alt and title. A button without
        // one still gets an empty alt.
        const wxString title = ToSafeAttribute(item.Title);
        const wxString alt = item.Title.empty() ? wxString("alt=\"\"")
                                                : "alt=\"" + title + "\" title=\"" + title + "\"";
        // A button without a link is no link: no address and no target.
        // A link to a local file that is not there is left out.
        const wxString href = LinkedFileMissing(item.URL) ? wxString() : GetRealURL(item.URL);
        html << "<a";
        if (!href.empty())
            html << " href=\"" << ToSafeAttribute(href) << "\"";
        if (!href.empty() && !item.Target.empty())
            html << " target=\"" << ToSafeAttribute(item.Target) << "\"";
        html << "><img " << alt << " src=\"";
        // Animations 0 and 1 work on a span, so the hover picture lies underneath and the normal
        // one sits above it inside the span. From 2 on the script moves the img itself, and a
        // single picture without a span is written.
        const wxString prefix = FolderPrefix(name);
        if (!hoverLook || Animation > 1)
            html << prefix << URLEncode(name) << "\">";
        else
        {
            const wxString over = OverName(name);
            html << FolderPrefix(over) << URLEncode(over) << "\"><span><img " << alt << " src=\"" << prefix
                 << URLEncode(name) << "\"></span>";
        }
        html << "</a></li>\r\n";
    }
    html << "</ul>\r\n";
    if (!innerOnly)
        html << "</div>" << AfterTagHTML;
    return html;
}

wxString CWebNavigationBar::GetCSS()
{
    const wxSize button = GetButtonSize();
    // Every rule starts with the bar's own id, so that several bars on a page can differ in size
    // and animation.
    const wxString selector = "#" + EscapeCssIdentifier(Name) + " ul.navbar";
    wxString css;
    css << selector << "\r\n{\r\n   list-style: none;\r\n   margin: 0;\r\n   padding: 0;\r\n";
    css << GetOpacityCSS(Opacity, false);
    // Every button of a row carries the gap on its right, the last one too:
    // the list is one gap wider than the bar, so that a row holds as many
    // buttons as the bar's width with the gaps between them.
    if (Layout != 1)
        css << "   width: " << (static_cast<long long>(Rect.width) + Space) << "px;\r\n";
    css << "}\r\n";

    css << selector << " li\r\n{\r\n   height: " << button.y << "px;\r\n   width: " << button.x << "px;\r\n";
    // The gap goes below each button in a column and to its right in a row. Three 100 px buttons
    // with Space 5 take 3 * 105 = 315 px, which is the list width given to a bar of 310 px.
    if (Layout == 1)
        css << "   margin: 0px 0px " << Space << "px 0px;\r\n   vertical-align: bottom;\r\n";
    else
        css << "   float: left;\r\n   margin: 0px " << Space << "px 0px 0px;\r\n";
    // The sliding animations move the picture out past the button's edge, and this cuts off what
    // sticks out.
    if (Animation > 1)
        css << "   overflow:hidden;\r\n";
    css << "}\r\n";

    // The relative position makes the link the frame against which the img and span below are
    // placed.
    css << selector << " li a\r\n{\r\n   display: block;\r\n   position: relative;\r\n}\r\n";

    css << selector << " li a img\r\n{\r\n   position: absolute;\r\n   z-index: 1;\r\n   border-width: 0px;\r\n";
    // Slide Right and Slide Down start one button size off and move to 0 on hover. A 120 px wide
    // button starts at left -120px. The distance must match the one in GetDocumentReadyScript.
    if (Animation == 3)
        css << "   left: -" << button.x << "px;\r\n";
    else if (Animation == 5)
        css << "   top: -" << button.y << "px;\r\n";
    css << "}\r\n";

    // The span has the higher z-index and therefore covers the hover picture until the script
    // hides or fades it.
    css << selector << " li span\r\n{\r\n   display: block;\r\n   height: " << button.y << "px;\r\n   width: "
        << button.x << "px;\r\n   position: absolute;\r\n   z-index: 2;\r\n}\r\n";
    return css;
}

// Builds a pair of handlers for jQuery's hover(), one for entering a button and one for leaving
// it. Without a hover look there is nothing to swap and the script stays empty.
wxString CWebNavigationBar::GetDocumentReadyScript()
{
    if (!HasHoverLook())
        return wxString();
    const wxSize button = GetButtonSize();
    const wxString duration = wxString::Format("%d", AnimationDuration);
    const wxString hide = "      $(this).children(\"span\").hide();\r\n";
    const wxString show = "      $(this).children(\"span\").show();\r\n";
    // The stop() call ends a fade still running, so that quick mouse movements do not pile up a
    // queue of them.
    const wxString fadeOut = "      $(this).children(\"span\").stop().fadeTo(" + duration + ", 0);\r\n";
    const wxString fadeIn = "      $(this).children(\"span\").stop().fadeTo(" + duration + ", 1);\r\n";
    const wxString slideLeft = wxString::Format("      $(\"img\", this).stop().animate({left:\"-%dpx\"},"
                                                "{queue:false,duration:%d});\r\n",
                                                button.x, AnimationDuration);
    const wxString leftHome = wxString::Format("      $(\"img\", this).stop().animate({left:\"0px\"},"
                                               "{queue:false,duration:%d});\r\n",
                                               AnimationDuration);
    const wxString slideUp = wxString::Format("      $(\"img\", this).stop().animate({top:\"-%dpx\"},"
                                              "{queue:false,duration:%d});\r\n",
                                              button.y, AnimationDuration);
    const wxString topHome = wxString::Format("      $(\"img\", this).stop().animate({top:\"0px\"},"
                                              "{queue:false,duration:%d});\r\n",
                                              AnimationDuration);
    wxString in;
    wxString out;
    // Slide Right and Slide Down are Slide Left and Slide Up with the two handlers exchanged,
    // since the style sheet starts them shifted. Any other number leaves both handlers empty.
    switch (Animation)
    {
    case 0:
        in = hide;
        out = show;
        break;
    case 1:
        in = fadeOut;
        out = fadeIn;
        break;
    case 2:
        in = slideLeft;
        out = leftHome;
        break;
    case 3:
        in = leftHome;
        out = slideLeft;
        break;
    case 4:
        in = slideUp;
        out = topHome;
        break;
    case 5:
        in = topHome;
        out = slideUp;
        break;
    default:
        break;
    }
    wxString script;
    // The name is escaped for the selector first and for the string second. The other way round,
    // the script would swallow the backslashes the selector needs.
    script << "   $(\"#" << EscapeJavaScriptString(EscapeCssIdentifier(Name)) << " .navbar a\").hover(function()\r\n   {\r\n" << in
           << "   }, function()\r\n   {\r\n" << out << "   })\r\n";
    return script;
}

// ---------------------------------------------------------------------------
// Files

bool CWebNavigationBar::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    // ApplyValue raises AssetsModified when a change affects the buttons. The flag is read here
    // and not cleared.
    if (onlyModified && !AssetsModified)
        return true;
    // A failure is remembered and the loop goes on, so one bad button does not keep the others
    // from being written.
    bool ok = true;
    const wxSize button = GetButtonSize();
    const bool hoverLook = HasHoverLook();
    const int count = static_cast<int>(Items.GetCount());
    for (int i = 0; i < count; ++i)
    {
        Item item = Item::Read(Items[static_cast<size_t>(i)]);
        if (!CopyLinkedFile(outputFolder, item.URL))
            ok = false;
        const wxString name = AssignImageName(i, item);
        // A button without a picture (none loads) is a file the markup
        // names but nobody writes: the publishing fails.
        const bool hover = HoverCurrentPage && IsCurrentPage(item.URL);
        const wxString folder = NavigationBarOutputFolder(outputFolder, name);
        const wxString path = folder.empty() ? wxString() : SafeJoinPath(folder, name);
        // With HoverCurrentPage on, the button of the current page is saved in its hover look
        // under its normal name, so the markup needs no special case.
        if (!SaveImage(path, item.Text, button.x, button.y, hover))
            ok = false;
        if (hoverLook)
        {
            // The hover name is built from the published name, exactly as in GetHTMLCode, and its
            // folder is worked out separately from the new name.
            const wxString over = OverName(name);
            const wxString overFolder = NavigationBarOutputFolder(outputFolder, over);
            const wxString overPath = overFolder.empty() ? wxString() : SafeJoinPath(overFolder, over);
            if (!SaveImage(overPath, item.Text, button.x, button.y, true))
                ok = false;
        }
    }
    return ok;
}
