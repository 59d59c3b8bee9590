// The CSS menu in a published page: one anchor per item and two CSS rules,
// the buttons' look and their hover look.

#include "objects/menus/WebCssMenu.h"

#include "document/DocumentSettings.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/GradientColor.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"

namespace
{
wxString CssMenuColour(const wxColour& colour)
{
    return RGB2String(colour.IsOk() ? colour : wxColour(0, 0, 0));
}

// Width 1 and colour (192, 192, 192) give "border: 1px #C0C0C0" followed by the style's name. An
// unset colour becomes black.
wxString CssMenuBorderLine(int width, const wxColour& colour, int style)
{
    const wxColour c = colour.IsOk() ? colour : wxColour(0, 0, 0);
    return wxString::Format("   border: %dpx #%02X%02X%02X %s;\r\n", width, c.Red(), c.Green(), c.Blue(),
                            CBorder::GetStyleName(style));
}
} // namespace

// Serves the normal and the hover rule, which have their own colours and preset but share
// BackgroundMode and GradientStyle. A mode not tested here gives an empty string; in the hover
// rule that leaves the normal rule's background in force, since CSS keeps a property the stronger
// rule does not set.
wxString CWebCssMenu::FillCSS(const wxColour& colour, const wxColour& gradient, const wxString& preset) const
{
    wxString css;
    if (BackgroundMode == FillSolid || BackgroundMode == FillGradient)
    {
        // The plain colour goes before the gradient lines, so a browser that does not understand
        // those still has a fill.
        css << "   background-color: " << (IsTransparentColour(colour) ? wxString("transparent") : CssMenuColour(colour))
            << ";\r\n";
        if (BackgroundMode == FillGradient)
        {
            // Unset colours are made black here as well, because the stops take the raw colours
            // and not the text from CssMenuColour.
            CGradientColor twoStops;
            twoStops.AddColor(colour.IsOk() ? colour : wxColour(0, 0, 0), 0.0);
            twoStops.AddColor(gradient.IsOk() ? gradient : wxColour(0, 0, 0), 1.0);
            css << twoStops.GetCSS(GradientStyle);
        }
    }
    else if (BackgroundMode == FillPreset)
    {
        // GetGradientColor is a hook that can be unset. Without it, or when it finds no such
        // preset, no background is written.
        const CGradientColor* found =
            CDocumentSettings::GetGradientColor ? CDocumentSettings::GetGradientColor(preset) : nullptr;
        if (found)
        {
            // The preset's first stop serves as its plain colour; the count guards m_colors[0]
            // against an empty preset.
            if (found->m_count > 0)
                css << "   background-color: " << CssMenuColour(found->m_colors[0]) << ";\r\n";
            css << found->GetCSS(GradientStyle);
        }
    }
    return css;
}

wxString CWebCssMenu::GetCSS()
{
    const wxString selector = "#" + EscapeCssIdentifier("zv_" + Name);
    wxString css;
    css << selector << " a\r\n{\r\n";
    css << "   display: block;\r\n";
    // Layout 1 stacks the buttons with Space below each; otherwise they float side by side with
    // Space to the right.
    if (Layout == 1)
        css << "   margin: 0px 0px " << Space << "px 0px;\r\n";
    else
        css << "   float: left;\r\n   margin: 0px " << Space << "px 0px 0px;\r\n";
    css << "   color: " << CssMenuColour(TextColor) << ";\r\n";
    css << CssMenuBorderLine(BorderStyle == 0 ? 0 : BorderWidth, BorderColor, BorderStyle);
    if (BorderRadius != 0)
    {
        // Without a border style the corners are written as 0, whatever BorderRadius holds.
        const int radius = BorderStyle == 0 ? 0 : BorderRadius;
        css << wxString::Format("   -moz-border-radius: %dpx;\r\n   -webkit-border-radius: %dpx;\r\n"
                                "   border-radius: %dpx;\r\n",
                                radius, radius, radius);
    }
    css << FillCSS(BackgroundColor, GradientColor, GradientName);
    css << "   font-family: " << GetCssFontFamily(FontName, false) << ";\r\n";
    css << "   font-size: " << PointToPixel(FontSize) << "px;\r\n";
    css << (Bold ? "   font-weight: bold;\r\n" : "   font-weight: normal;\r\n");
    css << (Italic ? "   font-style: italic;\r\n" : "   font-style: normal;\r\n");
    css << (Underline ? "   text-decoration: underline;\r\n" : "   text-decoration: none;\r\n");
    // A nonzero mode lets caption and padding give the button its size; mode 0 sets width and
    // height and writes no padding.
    if (ButtonSizeMode != 0)
        css << "   padding: " << PaddingTop << "px " << PaddingRight << "px " << PaddingBottom << "px " << PaddingLeft
            << "px;\r\n";
    else
    {
        // CSS width and height leave the border out by default, so the border of both sides comes
        // off: ButtonWidth 120 with BorderWidth 2 gives 116. The sum is done in long long, as
        // doubling a large int could overflow.
        const long long inner = 2LL * BorderWidth;
        const long long width = ButtonWidth - inner;
        const long long height = ButtonHeight - inner;
        css << "   width: " << static_cast<long>(width) << "px;\r\n";
        css << "   height: " << static_cast<long>(height) << "px;\r\n";
        css << "   vertical-align: middle;\r\n";
        // A line as tall as the button's inner height centres the one line of caption vertically.
        css << "   line-height: " << static_cast<long>(height) << "px;\r\n";
        // A caption too long for the button stays on its line, cut at the
        // border.
        css << "   white-space: nowrap;\r\n";
        css << "   overflow: hidden;\r\n";
    }
    if (HorizontalAlign == 1)
        css << "   text-align: center;\r\n";
    else if (HorizontalAlign == 2)
        css << "   text-align: right;\r\n";
    else
        css << "   text-align: left;\r\n";
    css << GetBoxShadowCSS(BoxShadowOffsetX, BoxShadowOffsetY, BoxShadowBlur,
                           BoxShadowColor.IsOk() ? BoxShadowColor : wxColour(0, 0, 0), 255);
    css << "}\r\n";

    // The class "active" is set by GetHTMLCode on the current page's item. Both places test
    // HoverCurrentPage and have to stay in step.
    css << selector << " a:hover";
    if (HoverCurrentPage)
        css << ", " << selector << " .active";
    css << "\r\n{\r\n";
    css << "   color: " << CssMenuColour(TextColorHover) << ";\r\n";
    css << FillCSS(BackgroundColorHover, GradientColorHover, GradientNameHover);
    css << CssMenuBorderLine(BorderWidth, BorderColorHover, BorderStyle);
    css << "}\r\n";
    return css;
}

wxString CWebCssMenu::GetHTMLCode(bool innerOnly)
{
    // Labels are text; on a PHP page their server blocks run.
    const bool serverScript = PageItem && IsServerScriptExtension(PageItem->Page.FileExtension);
    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    for (const wxString& record : Items)
    {
        // Field 0 is the caption, 1 the link, 2 the target and 4 the title.
        // "Home|index.html|_blank||Start" gives an anchor "Home" with target "_blank" and title
        // "Start".
        const wxString link = SplitText(record, 1);
        const wxString target = SplitText(record, 2);
        const wxString title = SplitText(record, 4);
        // An item without a link is no link: no address and no target. A
        // link to a local file that is not there is left out the same way.
        const wxString href = LinkedFileMissing(link) ? wxString() : GetRealURL(link);
        html << "<a";
        if (!href.empty())
            html << " href=\"" << ToSafeAttribute(href) << "\"";
        if (!href.empty() && !target.empty())
            html << " target=\"" << ToSafeAttribute(target) << "\"";
        if (!title.empty())
            html << " title=\"" << ToSafeAttribute(title) << "\"";
        // The test takes the link as the record holds it, not the published href, so it does not
        // depend on whether the linked file was found.
        if (HoverCurrentPage && IsCurrentPage(link))
            html << " class=\"active\"";
        html << ">" << HtmlEncodeTextEx(SplitText(record, 0), false, serverScript) << "</a>\r\n";
    }
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}

wxString CWebCssMenu::GetHeaderHTML()
{
    return wxString();
}

// Nothing to run on load: the hover look comes from the a:hover rule that GetCSS writes.
wxString CWebCssMenu::GetDocumentReadyScript()
{
    return wxString();
}

void CWebCssMenu::IncludeResource(wxArrayString&) {}

void CWebCssMenu::GetPreloadImages(wxArrayString&) {}

// Goes on after a failed copy, so one bad link does not keep the other files from the output
// folder. A menu without items gives true.
bool CWebCssMenu::CopyObjectSpecificFiles(wxString& outputFolder, bool)
{
    bool copied = true;
    for (const wxString& record : Items)
        if (!CopyLinkedFile(outputFolder, SplitText(record, 1)))
            copied = false;
    return copied;
}
