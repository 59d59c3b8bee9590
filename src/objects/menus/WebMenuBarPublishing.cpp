// The menu bar's published markup, style sheet and files.

#include "objects/menus/WebMenuBar.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <initializer_list>

#include "document/ZelvanDoc.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "html/SupportFileStore.h"
#include "platform/AtomicFileWriter.h"

namespace
{
// Largest theme style sheet whose font lines are rewritten.
constexpr size_t MenuBarMaxThemeSheetBytes = 4 * 1024 * 1024;

// A font family for CSS: characters that could end the declaration, the
// block or the style element are left out.
wxString MenuBarCssFontFamily(const wxString& name)
{
    // Control characters below 32 and the code 127 are dropped along with the listed punctuation,
    // so a name such as "Arial;}" comes out as "Arial". GetDefaultStyleSheet and UpdateFont both
    // take their font name through here.
    wxString family;
    for (const wxUniChar c : name)
        if (c >= 32 && c != 127 && wxString(";{}<>\"'\\").Find(c) == wxNOT_FOUND)
            family += c;
    return GetCssFontFamily(family, false);
}

// One block of the style sheet: its selectors with ".P" standing for the
// class prefix, and its declaration lines.
void MenuBarBlock(wxString& css, const wxString& prefix, std::initializer_list<const char*> selectors,
                  const wxArrayString& declarations)
{
    // Counts the selectors written so far, so that a comma follows each one except the last. With
    // the prefix "ThemeX", the selectors ".PMenu" and ".PSubMenuTable" become ".ThemeXMenu," and
    // ".ThemeXSubMenuTable" on two lines.
    size_t i = 0;
    for (const char* selector : selectors)
    {
        wxString line = selector;
        // Replaces each occurrence, so a descendant selector such as ".PMainItem .PMainItemText"
        // gets the prefix in both of its parts.
        line.Replace(".P", "." + prefix);
        css << line << (++i < selectors.size() ? ",\r\n" : "\r\n");
    }
    css << "{\r\n";
    for (const wxString& declaration : declarations)
        css << declaration << "\r\n";
    css << "}\r\n";
}

// Any value other than 1 or 2 falls back to left.
wxString MenuBarAlignment(int alignment)
{
    return alignment == 1 ? "center" : alignment == 2 ? "right" : "left";
}

// The folder under output for a file's publish subfolder (created); empty
// when it cannot be used.
wxString MenuBarOutputFolder(wxString& outputFolder, const wxString& fileName)
{
    // An empty subfolder name is no failure: the file then goes straight into the output folder.
    // Callers must test the returned folder for empty before joining a name to it.
    const wxString subFolder = CZelvanObject::PrepareImagesFolder(outputFolder, fileName);
    return subFolder.empty() ? outputFolder : SafeJoinPath(outputFolder, subFolder);
}

// Copies a style group's background picture into its publish subfolder;
// false when it could not be copied.
bool MenuBarCopyPicture(wxString& outputFolder, const wxString& file)
{
    // No picture, or one that stays on the web, leaves nothing to copy and counts as success, so
    // the caller's failure flag is not raised.
    if (file.empty() || IsURL(file))
        return true;
    // The subfolder and the target name both come from the bare file name. The address helper in
    // GetDefaultStyleSheet builds its URL from the same bare name, so the two have to change
    // together or the sheet will point at a file that was put elsewhere.
    const wxString folder = MenuBarOutputFolder(outputFolder, StripFileName(file));
    const wxString target = folder.empty() ? wxString() : SafeJoinPath(folder, StripFileName(file));
    return !target.empty() && CAtomicFileWriter::CopyFile(file, target);
}
} // namespace

// ---------------------------------------------------------------------------
// Markup

void CWebMenuBar::BuildMenu(CMenuBarItem& item, wxString& text, int& depth)
{
    // A separator is an empty list entry and returns early, so child items and a link set on it
    // are ignored.
    if (item.Label == SeparatorLabel)
    {
        text << "<li></li>\r\n";
        return;
    }
    // Escaping has to come before the spaces are replaced, or the ampersand of "&nbsp;" would
    // itself be escaped. "Our Team" becomes "Our&nbsp;Team", and an empty label becomes a single
    // "&nbsp;" so that the entry still has text.
    wxString caption = ToSafeAttribute(item.Label.empty() ? wxString(" ") : item.Label);
    caption.Replace(" ", "&nbsp;");
    // The empty span fills the icon position that the JSCookMenu script expects ahead of the
    // label.
    text << "<li><span></span>";
    // A link to a local file that is not there is left out: the label stays.
    if (item.URL.empty() || item.URL.CmpNoCase("http://") == 0 || LinkedFileMissing(item.URL))
        text << "<span>" << caption << "</span>";
    else
    {
        const wxString target = item.Target.empty() ? wxString("_self") : item.Target;
        text << "<a href=\"" << ToSafeAttribute(GetRealURL(item.URL)) << "\" target=\"" << ToSafeAttribute(target)
             << "\">" << caption << "</a>\r\n";
    }
    // The nested list sits inside the parent's still open li, which is how the script recognises a
    // submenu. An item without children gets no ul.
    if (!item.Items.IsEmpty())
    {
        ++depth;
        text << "\r\n<ul>\r\n";
        for (CMenuBarItem& child : item.Items)
            BuildMenu(child, text, depth);
        text << "</ul>\r\n";
        --depth;
    }
    text << "</li>\r\n";
}

// Writes the items as a hidden nested list, followed by a script whose cmDrawFromText call reads
// that list by its id and draws the menu from it. With innerOnly set, the custom HTML around the
// object and its custom style are left out.
wxString CWebMenuBar::GetHTMLCode(bool innerOnly)
{
    const wxString name = GetScriptName();
    const wxString themeFolder = GetPublishedThemeFolder();
    // An empty theme folder means the object makes its own theme. The script then defines the
    // settings object here and uses the class prefix "Theme" plus the script name, the same prefix
    // GetDefaultStyleSheet uses. Otherwise both names come from Theme.
    const bool generated = themeFolder.empty();
    wxString html;
    if (!innerOnly && !BeforeTagHTML.empty())
        html << BeforeTagHTML;
    html << "<div id=\"MenuID" << name << "\">\r\n";
    html << "<ul style=\"display:none;" << (innerOnly ? wxString() : ToSafeAttribute(CustomStyleHTML)) << "\">\r\n";
    int depth = 1;
    for (CMenuBarItem& item : Items)
        BuildMenu(item, html, depth);
    html << "</ul>\r\n</div>\r\n<script type=\"text/javascript\">\r\n<!--\r\n";
    if (generated)
    {
        html << "var cm" << name << " =\r\n{\r\n";
        for (const char* line : {"   mainFolderLeft: '',", "   mainFolderRight: '',", "   mainItemLeft: '',",
                                 "   mainItemRight: '',", "   folderLeft: '',", "   folderRight: '',",
                                 "   itemLeft: '',", "   itemRight: '',", "   mainSpacing: 0,", "   subSpacing: 0,",
                                 "   delay: 100,"})
            html << line << "\r\n";
        // Shifts the first submenu by the main bar's border width: sideways for a vertical menu,
        // downwards for a horizontal one. A border of 2 gives [2, 0] with Layout 1 and [0, 2]
        // otherwise.
        const int border = Styles[GroupItem].BorderWidth;
        if (Layout == 1)
            html << "   offsetVMainAdjust: [" << border << ", 0],\r\n";
        else
            html << "   offsetHMainAdjust: [0, " << border << "],\r\n";
        html << "   offsetSubAdjust: [0, 0]\r\n};\r\n";
        // The closing tags are written as "<\/" so that no end tag appears literally inside the
        // script element; JavaScript reads "\/" as a plain slash.
        const wxString split = "[_cmNoClick, '<td colspan=\"3\" class=\"Theme" + name
                               + "MenuSplit\"><div class=\"Theme" + name + "MenuSplit\"><\\/div><\\/td>'];\r\n";
        html << "var cmTheme" << name << "HSplit = " << split;
        html << "var cmTheme" << name << "MainHSplit = " << split;
        html << "var cmTheme" << name << "MainVSplit = [_cmNoClick, '<div class=\"Theme" << name
             << "MenuVSplit\">|<\\/div>'];\r\n\r\n";
        if (Effect == 1)
            html << "cm" << name << ".effect = new CMFadingEffect(30, 50);\r\n";
        else if (Effect == 2)
            html << "cm" << name << ".effect = new CMSlidingEffect(8);\r\n";
    }
    // The first index is the layout, the second the direction in which submenus open. Layout 1
    // with Direction 2 gives "vur"; a Direction outside 1 to 3 is treated as 0, giving "hbr" or
    // "vbr".
    static const char* const orientations[2][4] = {{"hbr", "hbl", "hur", "hul"}, {"vbr", "vbl", "vur", "vul"}};
    const int direction = Direction >= 1 && Direction <= 3 ? Direction : 0;
    html << "cmDrawFromText('MenuID" << name << "', '" << orientations[Layout == 1 ? 1 : 0][direction] << "', cm";
    if (generated)
        html << name << ", 'Theme" << name << "');\r\n";
    else
        html << Theme << ", '" << Theme << "');\r\n";
    // The "-->" has to begin its own line, because JavaScript accepts it as a comment only there.
    html << "-->\r\n</script>\r\n";
    if (!innerOnly && !AfterTagHTML.empty())
        html << AfterTagHTML;
    return html;
}

// Supplies the links for a published theme and is the counterpart of GetCSS: both test the same
// folder, so a page gets either these links or the generated sheet. The "./" plus Theme path
// matches the folder that CopyObjectSpecificFiles fills.
wxString CWebMenuBar::GetBeforeStylesHTML()
{
    if (GetPublishedThemeFolder().empty())
        return wxString();
    return "<link rel=\"stylesheet\" href=\"./" + Theme + "/theme.css\" type=\"text/css\">\r\n"
           "<script type=\"text/javascript\" src=\"./" + Theme + "/theme.js\"></script>\r\n";
}

// ---------------------------------------------------------------------------
// The generated theme's style sheet

wxString CWebMenuBar::GetCSS()
{
    return GetPublishedThemeFolder().empty() ? GetDefaultStyleSheet() : wxString();
}

// Settles the file name of the button picture. GetDefaultStyleSheet and CopyObjectSpecificFiles
// both call it, so the address in the sheet and the file on disk agree. A usable UniqueName is
// kept and reused on later calls; an empty one, one containing ".gif" or one that is no safe path
// component is replaced and stored.
wxString CWebMenuBar::GetPublishedButtonName()
{
    if (UniqueName.empty() || UniqueName.Contains(".gif") || !IsSafePathComponent(UniqueName))
        UniqueName = Document ? Document->GetImageName(PageItem, L"png") : GetScriptName() + ".png";
    // GetPreferredImageName works on a local copy, so UniqueName itself keeps the value settled
    // above.
    wxString name = UniqueName;
    return Document ? StripFileName(Document->GetPreferredImageName(PageItem, name)) : name;
}

// Builds the sheet block by block, refilling the same lines array each time. The order of the
// blocks matters: where two rules have equal weight the later one wins, and the submenu and hover
// blocks depend on this to override the general ones before them.
wxString CWebMenuBar::GetDefaultStyleSheet()
{
    const wxString prefix = "Theme" + GetScriptName();
    const ItemStyle& item = Styles[GroupItem];
    const ItemStyle& itemHover = Styles[GroupItemHover];
    const ItemStyle& sub = Styles[GroupSubItem];
    const ItemStyle& subHover = Styles[GroupSubItemHover];
    const bool buttons = item.BackgroundMode == 3;
    // This changes the object's own padding, not a copy, so the zeros remain after the call. With
    // button pictures the cell takes its size from the width and height rules instead.
    if (buttons)
        Padding[0] = Spacing{0, 0, 0, 0};
    const Spacing& p = Padding[0];
    const Spacing& s = Padding[1];
    const wxString W = wxString::Format("%d", ButtonSize.x);
    const wxString H = wxString::Format("%d", ButtonSize.y);

    auto px = [](int value) { return wxString::Format("%dpx", value); };
    auto weight = [](const ItemStyle& style) {
        return wxString(style.Bold ? "   font-weight: bold;" : "   font-weight: normal;");
    };
    auto slant = [](const ItemStyle& style) {
        return wxString(style.Italic ? "   font-style: italic;" : "   font-style: normal;");
    };
    auto decoration = [](const ItemStyle& style) {
        return wxString(style.Underline ? "   text-decoration: underline;" : "   text-decoration: none;");
    };
    // Web addresses are kept as they are. A local file is reduced to its publish subfolder and
    // bare name, so "C:/pics/bar.png" with a subfolder "images" becomes "images/bar.png".
    auto address = [](const wxString& file) {
        if (IsURL(file))
            return EscapeCssUrl(file);
        const wxString name = StripFileName(file);
        const wxString subFolder = GetSafePublishSubFolder(name);
        return EscapeCssUrl((subFolder.empty() ? wxString() : subFolder + "/") + name);
    };
    // The background shorthand resets colour and repeat. It therefore replaces a background-color
    // line the caller added before it, and the no-repeat line has to come after it. Mode 2 takes
    // precedence over a picture that is still set.
    auto background = [&](wxArrayString& lines, const ItemStyle& style, bool noRepeat) {
        if (style.BackgroundMode == 2)
            lines.Add("   background: transparent;");
        else if (!style.BackgroundImage.empty())
        {
            lines.Add("   background: url(" + address(style.BackgroundImage) + ");");
            if (noRepeat)
                lines.Add("background-repeat: no-repeat;");
        }
    };
    // A width of 0 still writes a declaration, so that a border from another rule is switched off.
    auto border = [&](const ItemStyle& style) {
        return style.BorderWidth != 0 ? "   border: " + px(style.BorderWidth) + " solid " + RGB2String(style.BorderColor) + ";"
                                      : wxString("   border: 0;");
    };

    wxString buttonAddress;
    wxString hoverAddress;
    if (buttons)
    {
        const wxString name = GetPublishedButtonName();
        const wxString subFolder = GetSafePublishSubFolder(name);
        buttonAddress = (subFolder.empty() ? wxString() : subFolder + "/") + name;
        hoverAddress = buttonAddress;
        // Without a separate hover picture, both states use the same address. With one,
        // "menu1.png" becomes "menu1_hover.png", the same replacement CopyObjectSpecificFiles
        // makes when it saves the file.
        if (!ButtonImage[1].empty())
            hoverAddress.Replace(".png", "_hover.png");
    }

    wxString css;
    wxArrayString lines;
    lines.Add("   font-family: " + MenuBarCssFontFamily(item.FontName) + ";");
    lines.Add(wxString::Format("   font-size: %spx;", PointToPixel(FontSize)));
    lines.Add(weight(item));
    // Here italic and underline are written only when set. The submenu and hover blocks use slant
    // and decoration, which also write "normal" and "none", so they can undo a style set in this
    // shared block.
    if (item.Italic)
        lines.Add("   font-style: italic;");
    if (item.Underline)
        lines.Add("   text-decoration: underline;");
    lines.Add("   color: " + RGB2String(item.TextColor) + ";");
    lines.Add("   text-align: " + MenuBarAlignment(TextAlign[0]) + ";");
    lines.Add("   padding: 0;");
    lines.Add("   cursor: pointer;");
    MenuBarBlock(css, prefix, {".PMenu", ".PSubMenuTable"}, lines);

    lines.Clear();
    if (buttons)
    {
        lines.Add("   border: 0;");
        if (Layout == 1)
            lines.Add("   width: " + W + "px;");
    }
    else
    {
        lines.Add("   background-color: " + RGB2String(item.BackgroundColor) + ";");
        background(lines, item, true);
        lines.Add(border(item));
    }
    MenuBarBlock(css, prefix, {".PMenuOuter"}, lines);

    lines.Clear();
    lines.Add("   position: absolute;");
    lines.Add("   visibility: hidden;");
    lines.Add("   border: 0;");
    lines.Add("   padding: 0;");
    // Comes after the plain "border: 0;" above and so decides the border, since the last
    // declaration in a block wins.
    lines.Add(border(sub));
    MenuBarBlock(css, prefix, {".PSubMenu"}, lines);

    lines.Clear();
    lines.Add("   padding: " + (buttons ? wxString("0;") : px(p.Top) + " 0px " + px(p.Bottom) + " 0px;"));
    MenuBarBlock(css, prefix, {".PMenu td"}, lines);

    lines.Clear();
    lines.Add("   color: " + RGB2String(sub.TextColor) + ";");
    lines.Add("   text-align: " + MenuBarAlignment(TextAlign[1]) + ";");
    lines.Add("   background-color: " + RGB2String(sub.BackgroundColor) + ";");
    background(lines, sub, true);
    lines.Add(weight(sub));
    lines.Add(slant(sub));
    lines.Add(decoration(sub));
    if (SubMenuOpacity != 100)
    {
        // FromCDouble writes a decimal point in any locale, where ordinary formatting could give a
        // comma that CSS rejects. An opacity of 80 gives "0.80" here and 80 in the filter line,
        // which is for old Internet Explorer.
        lines.Add("   opacity: " + wxString::FromCDouble(SubMenuOpacity / 100.0, 2) + ";");
        lines.Add(wxString::Format("   filter: Alpha(style=0,opacity=%d);", SubMenuOpacity));
    }
    MenuBarBlock(css, prefix, {".PSubMenuTable"}, lines);

    lines.Clear();
    lines.Add("   white-space: nowrap;");
    if (sub.Underline)
        lines.Add("   text-decoration: underline;");
    MenuBarBlock(css, prefix, {".PSubMenuTable td"}, lines);

    lines.Clear();
    lines.Add("   white-space: nowrap;");
    MenuBarBlock(css, prefix,
                 {".PMainItem", ".PMainItemHover", ".PMainItemActive", ".PMenuItem", ".PMenuItemHover",
                  ".PMenuItemActive"},
                 lines);

    if (buttons)
    {
        lines.Clear();
        lines.Add("   background: url(" + EscapeCssUrl(buttonAddress) + ");");
        lines.Add("   width: " + W + "px;");
        lines.Add("   height: " + H + "px;");
        MenuBarBlock(css, prefix, {".PMainItem"}, lines);
        // Only the first line is exchanged, so the hover picture keeps the width and height of the
        // normal one. The background must therefore stay at index 0.
        lines[0] = "   background: url(" + EscapeCssUrl(hoverAddress) + ");";
        MenuBarBlock(css, prefix, {".PMainItemHover", ".PMainItemActive"}, lines);
    }

    lines.Clear();
    lines.Add("   color: " + RGB2String(itemHover.TextColor) + ";");
    // With button pictures no background may be written here: this block has the same selectors as
    // the hover picture's block above and comes later, so it would replace the picture.
    if (!buttons)
    {
        lines.Add("   background-color: " + RGB2String(itemHover.BackgroundColor) + ";");
        background(lines, itemHover, false);
    }
    lines.Add(weight(itemHover));
    lines.Add(slant(itemHover));
    lines.Add(decoration(itemHover));
    MenuBarBlock(css, prefix, {".PMainItemHover", ".PMainItemActive"}, lines);

    lines.Clear();
    lines.Add("   color: " + RGB2String(subHover.TextColor) + ";");
    lines.Add("   background-color: " + RGB2String(subHover.BackgroundColor) + ";");
    background(lines, subHover, false);
    lines.Add(weight(subHover));
    lines.Add(slant(subHover));
    lines.Add(decoration(subHover));
    MenuBarBlock(css, prefix, {".PMenuItemHover", ".PMenuItemActive"}, lines);

    // Kept apart from lines, which is cleared for each block, because the last blocks of the sheet
    // use it again.
    wxArrayString underline;
    underline.Add("   text-decoration: underline;");
    if (subHover.Underline)
        MenuBarBlock(css, prefix, {".PMenuItemHover td", ".PMenuItemActive td"}, underline);

    // The idle item gets a transparent border of the same width as the hover border. Without it, a
    // 2px border would push the text by 2px each time the pointer enters the item.
    if (itemHover.BorderWidth > 0 && !buttons)
    {
        lines.Clear();
        lines.Add("   border: " + px(itemHover.BorderWidth) + " solid transparent;");
        MenuBarBlock(css, prefix, {".PMainItem .PMainItemText", ".PMainItem .PMainFolderText"}, lines);
        lines[0] = "   border: " + px(itemHover.BorderWidth) + " solid " + RGB2String(itemHover.BorderColor) + ";";
        MenuBarBlock(css, prefix,
                     {".PMainItemHover .PMainItemText", ".PMainItemActive .PMainItemText",
                      ".PMainItemHover .PMainFolderText", ".PMainItemActive .PMainFolderText"},
                     lines);
    }

    lines.Clear();
    lines.Add("   padding: " + px(p.Top) + " 0px " + px(p.Bottom) + " 0px;");
    MenuBarBlock(css, prefix, {".PMenuFolderLeft", ".PMenuFolderRight", ".PMenuItemLeft", ".PMenuItemRight"}, lines);

    lines.Clear();
    lines.Add("   padding: " + px(p.Top) + " " + px(p.Right) + " " + px(p.Bottom) + " " + px(p.Left) + ";");
    if (buttons)
    {
        lines.Add("   width: " + W + "px;");
        lines.Add("   height: " + H + "px;");
    }
    MenuBarBlock(css, prefix, {"td.PMainFolderText", "td.PMainItemText"}, lines);

    lines.Clear();
    lines.Add("   padding: " + px(s.Top) + " " + px(s.Right) + " " + px(s.Bottom) + " " + px(s.Left) + ";");
    MenuBarBlock(css, prefix, {".PMenuFolderText", ".PMenuItemText"}, lines);

    if (Layout == 1)
    {
        lines.Clear();
        lines.Add("   padding: " + px(p.Top) + " 0px " + px(p.Bottom) + " 0px;");
        MenuBarBlock(css, prefix,
                     {"td.PMainFolderLeft", "td.PMainFolderRight", "td.PMainItemLeft", "td.PMainItemRight"}, lines);
    }

    // The same measure against shifting text as for the main items, here with the submenu's hover
    // border.
    if (subHover.BorderWidth > 0)
    {
        lines.Clear();
        lines.Add("   border: " + px(subHover.BorderWidth) + " solid transparent;");
        MenuBarBlock(css, prefix, {".PMenuItem .PMenuFolderText", ".PMenuItem .PMenuItemText"}, lines);
        lines[0] = "   border: " + px(subHover.BorderWidth) + " solid " + RGB2String(subHover.BorderColor) + ";";
        MenuBarBlock(css, prefix,
                     {".PMenuItemHover .PMenuFolderText", ".PMenuItemActive .PMenuFolderText",
                      ".PMenuItemHover .PMenuItemText", ".PMenuItemActive .PMenuItemText"},
                     lines);
    }

    // The td and the div of a separator share one class name in GetHTMLCode, so the element name
    // in the selector tells them apart. The line itself is the top border of the div, in the main
    // item's text colour.
    lines.Clear();
    lines.Add("   overflow: hidden;");
    lines.Add("   background-color: inherit;");
    MenuBarBlock(css, prefix, {"td.PMenuSplit"}, lines);

    lines.Clear();
    lines.Add("   height: 1px;");
    lines.Add("   margin: 0px 0px 0px 0px;");
    lines.Add("   overflow: hidden;");
    lines.Add("   background-color: inherit;");
    lines.Add("   border-top: 1px solid " + RGB2String(item.TextColor) + ";");
    MenuBarBlock(css, prefix, {"div.PMenuSplit"}, lines);

    lines.Clear();
    lines.Add("   display: block;");
    lines.Add("   width: 1px;");
    // CSS takes the margins as top, right, bottom, left. The right margin thus follows the left
    // padding of the item after the divider, and the left margin the right padding of the item
    // before it: Left 10 and Right 6 give "0px 12px 0px 8px".
    lines.Add("   margin: 0px " + px(p.Left + 2) + " 0px " + px(p.Right + 2) + ";");
    lines.Add("   overflow: hidden;");
    lines.Add("   background-color: inherit;");
    lines.Add("   border-right: 1px solid " + RGB2String(item.TextColor) + ";");
    MenuBarBlock(css, prefix, {".PMenuVSplit"}, lines);

    if (item.Underline)
        MenuBarBlock(css, prefix, {".PMainItem td"}, underline);
    if (itemHover.Underline)
        MenuBarBlock(css, prefix, {".PMainItemHover td", ".PMainItemActive td"}, underline);
    return css;
}

// ---------------------------------------------------------------------------
// Files

void CWebMenuBar::CopyLinkedFiles(wxString& outputFolder, CMenuBarItem& item)
{
    // A failed copy is only recorded in m_filesFailed, and the walk goes on through the child
    // items, so one missing file does not hold back the rest.
    if (!CopyLinkedFile(outputFolder, item.URL))
        m_filesFailed = true;
    for (CMenuBarItem& child : item.Items)
        CopyLinkedFiles(outputFolder, child);
}

// Publishes the linked files, the menu script and then either the theme folder or the pictures of
// the generated theme. Most failures are collected in m_filesFailed and reported once through the
// return value, after the remaining files have been tried.
bool CWebMenuBar::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    if (onlyModified && !AssetsModified)
        return true;

    // Has to be cleared before CopyLinkedFiles runs, or a failure from an earlier publish would
    // make this one return false.
    m_filesFailed = false;
    for (CMenuBarItem& item : Items)
        CopyLinkedFiles(outputFolder, item);

    const std::vector<unsigned char>* script = CSupportFileStore::Get().Find("jscookmenu.js");
    // The name "x.js" serves only to obtain the folder for a script; the file is written under its
    // own name on the next line.
    const wxString scriptFolder = MenuBarOutputFolder(outputFolder, "x.js");
    const wxString scriptPath = scriptFolder.empty() ? wxString() : SafeJoinPath(scriptFolder, "jscookmenu.js");
    // A file that fails keeps none of the others out.
    if (!script || scriptPath.empty() || !CAtomicFileWriter::WriteFile(scriptPath, script->data(), script->size()))
    {
        wxLogError(_("The file \"%s\" could not be written."),
                   scriptPath.empty() ? wxString("jscookmenu.js") : scriptPath);
        m_filesFailed = true;
    }

    const wxString themeFolder = GetPublishedThemeFolder();
    if (!themeFolder.empty())
    {
        const wxString target = SafeJoinPath(outputFolder, Theme);
        // Without the theme's folder none of its files can be placed, so this is the one failure
        // that ends the method at once.
        if (target.empty() || !MakeSureDirectoryPathExists(target + "/"))
            return false;
        wxDir dir(themeFolder);
        wxString file;
        // Lists only the files directly in the theme folder; subfolders and hidden files are not
        // included.
        bool more = dir.IsOpened() && dir.GetFirst(&file, wxEmptyString, wxDIR_FILES);
        while (more)
        {
            const wxString copy = SafeJoinPath(target, file);
            if (copy.empty() || !CAtomicFileWriter::CopyFile(themeFolder + "/" + file, copy))
                m_filesFailed = true;
            else if (file == "theme.css")
                UpdateFont(copy);
            more = dir.GetNext(&file);
        }
        // A published theme ends here. The pictures below belong to the generated style sheet,
        // which GetCSS leaves empty in this case.
        return !m_filesFailed;
    }

    if (Styles[GroupItem].BackgroundMode == 3)
    {
        const wxString name = GetPublishedButtonName();
        const wxString folder = MenuBarOutputFolder(outputFolder, name);
        const wxString path = folder.empty() ? wxString() : SafeJoinPath(folder, name);
        // The picture has to be loaded before the sizes below are worked out, since the height is
        // taken from it.
        if (!ButtonPicture.IsOk())
            LoadButtonImage();
        const int count = static_cast<int>(Items.GetCount());
        const int height = ButtonPicture.IsOk() ? ButtonPicture.GetHeight() : 0;
        // A vertical menu uses the full object width for each button. A horizontal one divides it
        // by the number of top-level items, rounding down: 500 over 3 items gives 166. With no
        // items, the picture's own width is used.
        int width = Rect.width;
        if (Layout != 1)
            width = count > 0 ? Rect.width / count : (ButtonPicture.IsOk() ? ButtonPicture.GetWidth() : 0);
        // Only a missing path counts as a failure here. A width or height of 0 means there is
        // nothing to draw, and no file is written.
        if (path.empty())
            m_filesFailed = true;
        else if (height > 0 && width > 0)
        {
            wxString hover = path;
            hover.Replace(".png", "_hover.png");
            SaveImage(path, width, height, false, true);
            // Success is judged by whether the file exists after SaveImage, and both files have to
            // be there. The result for the normal picture is kept so that the hover picture is
            // still attempted.
            const bool written = wxFileExists(path);
            SaveImage(hover, width, height, true, true);
            if (!written || !wxFileExists(hover))
                m_filesFailed = true;
        }
    }
    else
    {
        for (int group : {GroupItem, GroupItemHover})
            if (!MenuBarCopyPicture(outputFolder, Styles[group].BackgroundImage))
                m_filesFailed = true;
    }
    // The submenu groups have no button pictures, so their backgrounds are copied whichever mode
    // the main items use.
    for (int group : {GroupSubItem, GroupSubItemHover})
        if (!MenuBarCopyPicture(outputFolder, Styles[group].BackgroundImage))
            m_filesFailed = true;
    return !m_filesFailed;
}

// Puts the object's font family and size into a theme's sheet by rewriting the file in place, line
// by line.
void CWebMenuBar::UpdateFont(const wxString& path)
{
    wxMemoryBuffer bytes;
    // A sheet that cannot be read, or that exceeds the limit, stays as it was copied, with the
    // theme's own fonts.
    if (!ReadWholeFile(path, bytes, MenuBarMaxThemeSheetBytes))
        return;
    const char* data = static_cast<const char*>(bytes.GetData());
    size_t size = bytes.GetDataLen();
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first line. The file
    // is written back without it.
    if (size >= 3 && static_cast<unsigned char>(data[0]) == 0xEF && static_cast<unsigned char>(data[1]) == 0xBB
        && static_cast<unsigned char>(data[2]) == 0xBF)
    {
        data += 3;
        size -= 3;
    }
    // FromUTF8 returns an empty string for bytes that are not valid UTF-8. The text is then read
    // as ISO 8859-1, which accepts any byte, and in both cases it is saved as UTF-8.
    wxString text = wxString::FromUTF8(data, size);
    if (text.empty() && size > 0)
        text = wxString(data, wxConvISO8859_1, size);

    const wxString family = "\tfont-family: " + MenuBarCssFontFamily(Styles[GroupItem].FontName) + ";";
    const wxString fontSize = wxString::Format("\tfont-size: %spx;", PointToPixel(FontSize));
    wxString result;
    size_t start = 0;
    while (start < text.length())
    {
        size_t end = text.find_first_of("\r\n", start);
        const wxString line = text.substr(start, end == wxString::npos ? wxString::npos : end - start);
        size_t next = end;
        // A "\r\n" pair counts as one line ending. In "a\r\nb" the first line ends at 1 and the
        // next starts at 3; treating the pair as two endings would produce an extra empty line.
        if (end != wxString::npos)
            next = (text[end] == '\r' && end + 1 < text.length() && text[end + 1] == '\n') ? end + 2 : end + 1;
        const wxString ending = end == wxString::npos ? wxString() : text.substr(end, next - end);
        // The entire line is replaced, so this relies on themes that give each font declaration a
        // line of its own. The family is tested first, so a line with both properties becomes the
        // family line. Other lines keep their original ending.
        if (line.Contains("font-family:"))
            result << family << "\n";
        else if (line.Contains("font-size:"))
            result << fontSize << "\n";
        else
            result << line << ending;
        // A last line without a line ending has no next position; moving to the end of the text
        // stops the loop.
        start = next == wxString::npos ? text.length() : next;
    }
    // The converted text is held in a named buffer because WriteFile gets a pointer into it, and
    // its length is in bytes rather than characters.
    const wxScopedCharBuffer utf8 = result.ToUTF8();
    CAtomicFileWriter::WriteFile(path, utf8.data(), utf8.length());
}
