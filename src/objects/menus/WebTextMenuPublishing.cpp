// The text menu in a published page: a positioned div with one span per
// link, and four CSS rules for the block, the links, the hovered links and
// the spans.

#include "objects/menus/WebTextMenu.h"

#include <wx/font.h>

#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"
#include "objects/forms/FormFieldLook.h"
#include "platform/TextMeasurer.h"

namespace
{
wxString ColourText(const wxColour& colour)
{
    return RGB2String(colour.IsOk() ? colour : wxColour(0, 0, 0));
}

template <size_t N>
const char* MenuWord(const char* const (&words)[N], int index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? words[index] : nullptr;
}
} // namespace

wxString CWebTextMenu::GetCSS()
{
    static const char* const RepeatWords[] = {"repeat", "repeat-x", "repeat-y", "no-repeat"};
    static const char* const HorizontalWords[] = {"left ", "center ", "right "};
    static const char* const VerticalWords[] = {"top", "center", "bottom"};
    static const char* const AlignWords[] = {"left", "center", "right"};

    const wxFont font = MakeFont();
    const int space = CTextMeasurer::TextExtent(" ", font).GetWidth();
    const wxString selector = "#" + EscapeCssIdentifier(Name);
    wxString css;
    css << selector << "\r\n{\r\n";
    if (BackgroundMode == 0)
        css << "   background: " << ColourText(BackgroundColor) << ";\r\n";
    else if (BackgroundMode == 1 && !BackgroundImage.empty())
    {
        css << "   background-image:url(" << GetPublishedPictureAddress(BackgroundImage, true) << ");\r\n";
        if (const char* word = MenuWord(RepeatWords, Repeat))
            css << "   background-repeat:" << word << ";\r\n";
        const char* horizontal = MenuWord(HorizontalWords, HorizontalAlignment);
        const char* vertical = MenuWord(VerticalWords, VerticalAlignment);
        if (horizontal && vertical)
            css << "   background-position:" << horizontal << vertical << ";\r\n";
    }
    css << "   color: " << ColourText(DelimiterColor) << ";\r\n";
    css << "   font-family: " << GetCssFontFamily(FontName, true) << ";\r\n";
    css << "   font-size: " << PointToPixel(FontSize) << "px;\r\n";
    if (Opacity != 100)
        css << GetOpacityCSS(Opacity, false);
    css << (Bold ? "   font-weight: bold;\r\n" : "   font-weight: normal;\r\n");
    css << (Italic ? "   font-style: italic;\r\n" : "   font-style: normal;\r\n");
    css << "   margin: 0;\r\n   padding: 0;\r\n";
    // The links stand in the box as the canvas draws them: in a column each
    // link, in a row the row of links.
    const char* align = MenuWord(AlignWords, HorizontalAlign);
    css << "   text-align: " << (align ? align : "left") << ";\r\n";
    css << "}\r\n";

    css << selector << " a\r\n{\r\n   color: " << ColourText(TextColor) << ";\r\n";
    css << (UnderlineMode == UnderlineAlways ? "   text-decoration: underline;\r\n"
                                             : "   text-decoration: none;\r\n");
    css << "}\r\n";
    css << selector << " a:hover\r\n{\r\n   color: " << ColourText(HoverTextColor) << ";\r\n";
    css << (UnderlineMode == UnderlineAlways || UnderlineMode == UnderlineHover ? "   text-decoration: underline;\r\n"
                                                                                : "   text-decoration: none;\r\n");
    css << "}\r\n";

    css << selector << " span\r\n{\r\n";
    // Every blank of the delimiters and labels stands, as the canvas draws
    // it; the browser would fold those that meet between two links.
    css << "   white-space: pre;\r\n";
    if (Layout == 1)
    {
        css << "   display: block;\r\n   margin: 0px 0px 1px 0px;\r\n";
        const int height = CTextMeasurer::TextExtent("Yy", font).GetHeight();
        if (height > 0)
            css << wxString::Format("   line-height: %dpx;\r\n", height);
    }
    else if (HorizontalAlign == 2)
        css << "   margin: 0px 0px 0px " << space << "px;\r\n";
    else
        css << "   margin: 0px " << space << "px 0px 0px;\r\n";
    css << "}\r\n";
    return css;
}

wxString CWebTextMenu::GetHTMLCode(bool innerOnly)
{
    // Labels are text; on a PHP page their server blocks run.
    const bool serverScript = PageItem && IsServerScriptExtension(PageItem->Page.FileExtension);
    wxString html;
    if (!innerOnly)
    {
        html << BeforeTagHTML;
        html << "<div id=\"" << ToSafeAttribute(Name) << "\" style=\"position:absolute";
        if (!Visible)
            html << ";visibility:hidden";
        html << ";left:$LEFT$px;top:$TOP$px;width:" << Rect.width << "px;height:" << Rect.height
             << "px;z-index:$Z_INDEX$\"";
        if (!InsideTagHTML.empty())
            html << " " << InsideTagHTML;
        html << ">\r\n";
    }

    const wxString start = ToSafeAttribute(DelimiterStart);
    const wxString end = ToSafeAttribute(DelimiterEnd);
    for (const wxString& record : Items)
    {
        const wxString target = SplitText(record, 2);
        const wxString title = SplitText(record, 4);
        html << "<span>";
        if (!IncludeDelimitersInLink)
            html << start;
        // An item without a link is no link: no address and no target. A
        // link to a local file that is not there is left out the same way.
        const wxString link = SplitText(record, 1);
        const wxString href = LinkedFileMissing(link) ? wxString() : GetRealURL(link);
        html << "<a";
        if (!href.empty())
            html << " href=\"" << ToSafeAttribute(href) << "\"";
        if (!href.empty() && !target.empty())
            html << " target=\"" << ToSafeAttribute(target) << "\"";
        if (!title.empty())
            html << " title=\"" << ToSafeAttribute(title) << "\"";
        html << ">";
        if (IncludeDelimitersInLink)
            html << start;
        html << HtmlEncodeTextEx(SplitText(record, 0), false, serverScript);
        if (IncludeDelimitersInLink)
            html << end;
        html << "</a>";
        if (!IncludeDelimitersInLink)
            html << end;
        html << "</span>";
        if (Layout == 1)
            html << "\r\n";
    }

    if (!innerOnly)
        html << "</div>" << AfterTagHTML;
    return html;
}

bool CWebTextMenu::CopyObjectSpecificFiles(wxString& outputFolder, bool)
{
    // Every file is tried; one that fails fails the object.
    bool ok = true;
    for (const wxString& record : Items)
        ok = CopyLinkedFile(outputFolder, SplitText(record, 1)) && ok;
    return CFormFieldLook::CopyBackgroundImage(*this, outputFolder) && ok;
}
