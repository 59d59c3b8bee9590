// The slide menu in the published page: the positioned nested list, its CSS
// and the accordion script.

#include "objects/menus/WebSlideMenu.h"

#include "document/ZelvanPageItem.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"

#include <algorithm>

namespace
{
// "   <name>: <colour>;"
wxString SlideMenuColourLine(const char* name, const wxColour& colour)
{
    return wxString("   ") + name + ": " + RGB2String(colour) + ";\r\n";
}

// The three border lines of a group, when there is a border.
wxString SlideMenuBorderLines(int width, const wxColour& colour)
{
    // Without a width nothing is written, not even the colour.
    if (width <= 0)
        return wxString();
    wxString css = "   border-style: solid;\r\n";
    css << "   border-width: " << ToString(width) << "px;\r\n";
    css << SlideMenuColourLine("border-color", colour);
    return css;
}

// "   <name>: top right bottom left;" in pixels.
wxString SlideMenuBoxLine(const char* name, int top, int right, int bottom, int left)
{
    // CSS order differs from the order of Spacing's fields, so callers pass the sides one by one:
    // padding with 5, 10, 6, 12 gives "padding: 5px 10px 6px 12px;".
    return wxString("   ") + name + ": " + ToString(top) + "px " + ToString(right) + "px " + ToString(bottom) + "px "
           + ToString(left) + "px;\r\n";
}

// The colour, weight, style and decoration of a caption.
wxString SlideMenuTextLines(const CWebSlideMenu::GroupStyle& style)
{
    wxString css = SlideMenuColourLine("color", style.TextColor);
    // Normal weight and no decoration are written out too, because item links also match the
    // header's "li a" rule and have to undo a bold or underlined header.
    css << (style.Bold ? "   font-weight: bold;\r\n" : "   font-weight: normal;\r\n");
    if (style.Italic)
        css << "   font-style: italic;\r\n";
    css << (style.Underline ? "   text-decoration: underline;\r\n" : "   text-decoration: none;\r\n");
    return css;
}

// A caption too long for its box stays on its line, cut inside the border,
// as the canvas draws it.
wxString SlideMenuOneLine()
{
    return "   white-space: nowrap;\r\n   overflow: hidden;\r\n";
}

wxString SlideMenuBlock(const wxString& selector, const wxString& declarations)
{
    return selector + "\r\n{\r\n" + declarations + "}\r\n";
}
} // namespace

// Builds the markup that the CSS and the script rely on: each header is an li holding a div with
// the caption, then the nested list of items. With innerOnly the positioned div, which carries the
// id, is left out. Position and stacking order stay placeholders in the text, while the size is
// written as numbers.
wxString CWebSlideMenu::GetHTMLCode(bool innerOnly)
{
    // Labels are text; on a PHP page their server blocks run.
    const bool serverScript = PageItem && IsServerScriptExtension(PageItem->Page.FileExtension);
    const wxString name = ToSafeAttribute(Name);
    wxString html;
    if (!innerOnly)
    {
        html << BeforeTagHTML << "<div id=\"" << name << "\" style=\"position:absolute";
        if (!Visible)
            html << ";visibility:hidden";
        html << ";left:$LEFT$px;top:$TOP$px;width:" << ToString(Rect.width) << "px;height:" << ToString(Rect.height)
             << "px;z-index:$Z_INDEX$;" << CustomStyleHTML << "\"";
        if (!InsideTagHTML.empty())
            html << " " << InsideTagHTML;
        html << ">\r\n";
    }
    html << "<ul>\r\n";
    for (CMenuBarItem& header : Items)
    {
        html << "   <li";
        // This class makes a header foldable: the script binds its handlers to the div inside it,
        // so a header with extra "1" reacts to neither click nor hover. The name has to stay in
        // step with the selector in GetDocumentReadyScript.
        if (header.Extra != "1")
            html << " class=\"" << name << "_Folder\"";
        html << "><div><a href=\"#\">" << HtmlEncodeTextEx(HeaderCaption(header), false, serverScript)
             << "</a></div><span><!-- empty --></span>\r\n";
        html << "      <ul";
        // The starting state lives in the inline style; the script's hidden test reads it on the
        // first click.
        if (header.Target != "1")
            html << " style=\"display:none\"";
        html << ">\r\n";
        for (CMenuBarItem& item : header.Items)
        {
            // An item without a link is no link: no address and no target.
            // A link to a local file that is not there is left out.
            const wxString href = LinkedFileMissing(item.URL) ? wxString() : GetRealURL(item.URL);
            html << "         <li><a";
            if (!href.empty())
                html << " href=\"" << ToSafeAttribute(href) << "\"";
            if (!href.empty() && !item.Target.empty())
                html << " target=\"" << ToSafeAttribute(item.Target) << "\"";
            html << ">" << HtmlEncodeTextEx(item.Label, false, serverScript) << "</a></li>\r\n";
        }
        html << "      </ul>\r\n";
        html << "   </li>\r\n";
    }
    html << "</ul>\r\n";
    if (!innerOnly)
        html << "</div>" << AfterTagHTML;
    return html;
}

wxString CWebSlideMenu::GetCSS()
{
    const wxString id = "#" + EscapeCssIdentifier(Name);
    const int border = MenuBorderWidth;
    const GroupStyle& header = Styles[GroupHeader];
    const GroupStyle& headerHover = Styles[GroupHeaderHover];
    const GroupStyle& item = Styles[GroupItem];
    const GroupStyle& itemHover = Styles[GroupItemHover];

    wxString css;
    wxString list = "   list-style: none;\r\n   margin: 0;\r\n   padding: 0;\r\n";
    list << "   font-family: " << GetCssFontFamily(FontName, true) << ";\r\n";
    // In pixels, because this rule matches the outer and the nested lists, and a relative unit
    // would scale twice for the items.
    list << wxString::Format("   font-size: %spx;\r\n", PointToPixel(FontSize));
    list << GetOpacityCSS(Opacity, false);
    css << SlideMenuBlock(id + " ul", list);
    css << SlideMenuBlock(id + " li", "   cursor: pointer;\r\n");

    // A menu narrower than its paddings and margins gets no negative width.
    const long long width = 0LL + Rect.width - HeaderPadding.Left - 2LL * border - HeaderPadding.Right
                            - HeaderMargin.Left - HeaderMargin.Right;
    // The right margin is written as 0 since the width below already leaves room for it.
    wxString box = SlideMenuBoxLine("margin", HeaderMargin.Top, 0, HeaderMargin.Bottom, HeaderMargin.Left);
    box << SlideMenuBoxLine("padding", HeaderPadding.Top, HeaderPadding.Right, HeaderPadding.Bottom,
                            HeaderPadding.Left);
    box << SlideMenuColourLine("background-color", header.BackgroundColor);
    box << SlideMenuBorderLines(border, header.BorderColor);
    box << "   position: relative;\r\n   left: 0;\r\n   top: 0;\r\n";
    // By default a CSS width covers the content alone, so paddings, margins and both borders are
    // taken off: 200 wide with paddings of 10, border 1 and no margins gives 200 - 10 - 2 - 10 =
    // 178. The upper bound keeps the cast within int.
    box << "   width: " << ToString(static_cast<int>(std::clamp(width, 0LL, 1000000000LL))) << "px;\r\n";
    box << SlideMenuOneLine();
    css << SlideMenuBlock(id + " li div", box);
    // The border is as wide as without the pointer, so the box keeps its size and nothing below it
    // moves.
    css << SlideMenuBlock(id + " li div:hover", SlideMenuColourLine("background-color", headerHover.BackgroundColor)
                                                    + SlideMenuBorderLines(border, headerHover.BorderColor));
    css << SlideMenuBlock(id + " li a", SlideMenuTextLines(header));
    css << SlideMenuBlock(id + " li a:hover", SlideMenuTextLines(headerHover));

    // Undoes the pointer cursor that the li rule above also gives to the items.
    wxString entry = "   cursor: auto;\r\n";
    entry << SlideMenuBoxLine("padding", ItemPadding.Top, ItemPadding.Right, ItemPadding.Bottom, ItemPadding.Left);
    entry << SlideMenuBoxLine("margin", ItemMargin.Top, ItemMargin.Right, ItemMargin.Bottom, ItemMargin.Left);
    entry << SlideMenuColourLine("background-color", item.BackgroundColor);
    entry << SlideMenuBorderLines(border, item.BorderColor);
    entry << SlideMenuOneLine();
    css << SlideMenuBlock(id + " li li", entry);
    css << SlideMenuBlock(id + " li li a", SlideMenuTextLines(item));
    css << SlideMenuBlock(id + " li li:hover", SlideMenuColourLine("background-color", itemHover.BackgroundColor)
                                                   + SlideMenuBorderLines(border, itemHover.BorderColor));
    // Needed even when both item styles are alike: a hovered item link also matches "li a:hover",
    // which outranks "li li a", so the header's hover text would show otherwise.
    css << SlideMenuBlock(id + " li li a:hover", SlideMenuTextLines(itemHover));
    return css;
}

// Builds a click handler for the foldable headers and, with ExpandOnHover, a hover handler that
// sends the same click after a delay. Opening or folding is thus decided in one place, by whether
// the nested list is hidden at that moment.
wxString CWebSlideMenu::GetDocumentReadyScript()
{
    // Selectors of the script's strings: the object's id and its headers'
    // class, escaped for CSS and then for the string.
    const wxString folder = EscapeJavaScriptString("." + EscapeCssIdentifier(Name + "_Folder") + " div");
    const wxString lists = EscapeJavaScriptString("#" + EscapeCssIdentifier(Name) + " > ul > li > ul");
    const wxString sliding = EscapeJavaScriptString("#" + EscapeCssIdentifier(Name) + " .sliding");
    // A number outside 0 to 2 falls back to 0, which keeps the index inside both arrays. They run
    // in parallel: 1 opens with slideDown and folds with slideUp.
    const int animation = Animation >= 0 && Animation <= 2 ? Animation : 0;
    const char* const open[] = {"show", "slideDown", "fadeIn"};
    const char* const close[] = {"hide", "slideUp", "fadeOut"};

    wxString script;
    script << "   $(\"" << folder << "\").click(function()\r\n";
    script << "   {\r\n";
    // Takes the mark off, so that a delayed click still waiting does not undo the visitor's own
    // click.
    if (ExpandOnHover)
        script << "      $(this).removeClass('sliding');\r\n";
    script << "      if ($(this).parent().find('ul').is(':hidden'))\r\n";
    script << "      {\r\n";
    // Has to run before the clicked list is opened, since the selector takes in that list as well.
    // Only the slide effect is animated here; with the others the lists vanish at once.
    if (SingleExpand)
        script << "         $(\"" << lists << "\")" << (animation == 1 ? ".slideUp();" : ".hide();") << "\r\n";
    script << "         $(this).parent().find('ul')." << open[animation] << "();\r\n";
    script << "      }\r\n";
    script << "      else\r\n";
    script << "      {\r\n";
    script << "         $(this).parent().find('ul')." << close[animation] << "();\r\n";
    script << "      }\r\n";
    script << "   });\r\n";
    if (ExpandOnHover)
    {
        script << "   $(\"" << folder << "\").hover(function()\r\n";
        script << "   {\r\n";
        script << "      $(this).addClass('sliding');\r\n";
        script << "      setTimeout(function() \r\n";
        script << "      {\r\n";
        // The timer clicks whichever header carries the mark when it fires. The click runs the
        // handler above, so an open header is folded and a closed one opened.
        script << "         $('" << sliding << "').click().removeClass('sliding');\r\n";
        script << "      }, 600);\r\n";
        script << "   }, function() \r\n";
        script << "   {\r\n";
        // Leaving removes the mark, so a pointer that merely passes over a header sets nothing
        // off.
        script << "      $('" << sliding << "').removeClass('sliding');\r\n";
        script << "   });\r\n";
    }
    return script;
}
