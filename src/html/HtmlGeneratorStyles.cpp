// Style sheets: the text styles, the page's link colours and the link
// styles as one style element.
#include "html/HtmlGenerator.h"

#include "document/ZelvanObject.h"
#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"

#include <cstdlib>

namespace
{
// "#RRGGBB"; a colour that is not set is written black.
wxString StyleColour(const wxColour& colour)
{
    return colour.IsOk() ? RGB2String(colour) : wxString(wxS("#000000"));
}

// The C library's text-to-integer rule: blanks, a sign, then digits.
int StyleInteger(const wxString& text)
{
    // Reading stops at the first character that does not fit, so "12.5" gives 12, and text without
    // a leading number gives 0. The number must fit an int, because atoi defines no result beyond
    // that range.
    return std::atoi(text.ToStdString().c_str());
}

wxString StyleSide(const wxString& value)
{
    return value.empty() ? wxString("0") : value;
}

// Declarations separated by ";", where "\;" stands for a ";" inside one.
wxArrayString StyleDeclarations(const wxString& text)
{
    // Example: "a:1;b:2\;3" gives "a:1" and "b:2;3". A backslash before any other character is
    // kept. What follows the last ";" is added too, so empty text or a trailing ";" yields an
    // empty part that the caller has to drop.
    wxArrayString parts;
    wxString current;
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wxUniChar c = text[i];
        if (c == '\\' && i + 1 < text.length() && text[i + 1] == ';')
        {
            current += ';';
            ++i;
        }
        else if (c == ';')
        {
            parts.Add(current);
            current.clear();
        }
        else
            current += c;
    }
    parts.Add(current);
    return parts;
}

// Appends one "a.name:state" rule to css. An unset colour is written as black, while an unset
// background writes nothing. With underline and linkState both true no text-decoration is written,
// so the general "a" rule from GetHyperLinkStyleSheet decides it; the other states spell the
// underline out.
void AppendLinkStateRule(wxString& css, const wxString& name, const char* state, const wxColour& colour,
                         const wxColour& background, bool bold, bool italic, bool underline, bool linkState)
{
    css << wxS("a.") << name << wxS(":") << state << wxS("\r\n{\r\n   color: ") << StyleColour(colour) << wxS(";\r\n");
    if (background.IsOk())
        css << wxS("   background: ") << RGB2String(background) << wxS(";\r\n");
    if (bold)
        css << wxS("   font-weight: bold;\r\n");
    if (italic)
        css << wxS("   font-style: italic;\r\n");
    if (!underline)
        css << wxS("   text-decoration: none;\r\n");
    else if (!linkState)
        css << wxS("   text-decoration: underline;\r\n");
    css << wxS("}\r\n");
}
} // namespace

// Writes one rule per entry of m_styles, in list order, so between rules of equal weight the later
// style wins in the browser. Font weight and slant are written even when they are off, which keeps
// an element from inheriting them from its surroundings.
wxString CHtmlGenerator::GetStyleSheet()
{
    // A browser resolves url() in an external sheet against the folder of that sheet, so image
    // paths must first climb out with "../" when css files go to a subfolder. With subfolders
    // "css" and "images", a.png becomes "../images/a.png".
    const bool cssInSubFolder = m_externalStyleSheet && !CZelvanObject::GetSafePublishSubFolder("x.css").empty();
    wxString css;
    for (const CStyle& style : m_styles)
    {
        css << (style.Selector.empty() ? wxS(".") + style.Name : style.Selector) << wxS("\r\n{\r\n");
        if (!style.FontName.empty())
            css << wxS("   font-family: ") << GetCssFontFamily(style.FontName, false) << wxS(";\r\n");
        if (!style.FontSize.empty())
        {
            // The size is stored in points and written in pixels. Styles with a Selector also get
            // a line height four pixels above the size: 16 gives 20px.
            const wxString pixels = PointToPixel(StyleInteger(style.FontSize));
            css << wxS("   font-size: ") << pixels << wxS("px;\r\n");
            if (!style.Selector.empty())
                css << wxS("   line-height: ") << wxString::Format("%d", StyleInteger(pixels) + 4) << wxS("px;\r\n");
        }
        css << wxS("   font-weight: ") << (IsTrue(style.Bold) ? wxS("bold") : wxS("normal")) << wxS(";\r\n");
        css << wxS("   font-style: ") << (IsTrue(style.Italic) ? wxS("italic") : wxS("normal")) << wxS(";\r\n");
        const bool underline = IsTrue(style.Underline);
        const bool strikeOut = IsTrue(style.StrikeOut);
        css << wxS("   text-decoration: ");
        if (underline)
            css << wxS("underline ");
        if (strikeOut)
            css << wxS("line-through");
        if (!underline && !strikeOut)
            css << wxS("none");
        css << wxS(";\r\n");
        if (style.TextColor.IsOk())
            css << wxS("   color: ") << RGB2String(style.TextColor) << wxS(";\r\n");
        if (style.BackgroundColor.IsOk())
            css << wxS("   background-color: ") << RGB2String(style.BackgroundColor) << wxS(";\r\n");
        if (!style.BackgroundImage.empty())
        {
            css << wxS("   background-image: url(");
            if (cssInSubFolder)
                css << wxS("../");
            const wxString subFolder = CZelvanObject::GetSafePublishSubFolder(style.BackgroundImage);
            if (!subFolder.empty())
                css << subFolder << wxS("/");
            css << URLEncode(StripFileName(style.BackgroundImage)) << wxS(");\r\n");
            static const char* const repeats[] = {"no-repeat", "repeat", "repeat-x", "repeat-y"};
            // Repeat counts from 1, so 3 picks "repeat-x"; 0 writes nothing and leaves the
            // browser's default, which repeats both ways.
            if (style.Repeat > 0)
            {
                css << wxS("   background-repeat: ");
                if (style.Repeat <= 4)
                    css << repeats[style.Repeat - 1];
                css << wxS(";\r\n");
            }
            // Vertical comes first, then horizontal. Code 2 is the centre and 3 the far edge;
            // other values fall back to top or left, so vertical 3 with horizontal 0 gives "bottom
            // left".
            if (style.HorizontalAlignment != 0 || style.VerticalAlignment != 0)
            {
                css << wxS("   background-position: ")
                    << (style.VerticalAlignment == 2 ? "center" : style.VerticalAlignment == 3 ? "bottom" : "top")
                    << (style.HorizontalAlignment == 2   ? " center"
                        : style.HorizontalAlignment == 3 ? " right"
                                                         : " left")
                    << wxS(";\r\n");
            }
        }
        // BorderStyle is one higher than the index GetStyleName takes, and the clamp makes 0 and 1
        // both give index 0. A width or a colour alone writes no border.
        if (style.BorderColor.IsOk() && !style.BorderWidth.empty())
            css << wxS("   border: ") << style.BorderWidth << wxS("px ") << RGB2String(style.BorderColor) << wxS(" ")
                << CBorder::GetStyleName(style.BorderStyle - 1 < 0 ? 0 : style.BorderStyle - 1) << wxS(";\r\n");
        if (style.BorderRadius != 0)
            css << wxString::Format("   -moz-border-radius: %dpx;\r\n   -webkit-border-radius: %dpx;\r\n"
                                    "   border-radius: %dpx;\r\n",
                                    style.BorderRadius, style.BorderRadius, style.BorderRadius);
        // One side that is set brings out all four, since the shorthand goes by position (top,
        // right, bottom, left): a left margin of "10px" alone gives "0 0 0 10px".
        if (!style.MarginTop.empty() || !style.MarginRight.empty() || !style.MarginBottom.empty()
            || !style.MarginLeft.empty())
            css << wxS("   margin: ") << StyleSide(style.MarginTop) << wxS(" ") << StyleSide(style.MarginRight) << wxS(" ")
                << StyleSide(style.MarginBottom) << wxS(" ") << StyleSide(style.MarginLeft) << wxS(";\r\n");
        if (!style.PaddingTop.empty() || !style.PaddingRight.empty() || !style.PaddingBottom.empty()
            || !style.PaddingLeft.empty())
            css << wxS("   padding: ") << StyleSide(style.PaddingTop) << wxS(" ") << StyleSide(style.PaddingRight) << wxS(" ")
                << StyleSide(style.PaddingBottom) << wxS(" ") << StyleSide(style.PaddingLeft) << wxS(";\r\n");
        if (style.ShadowBlur != 0 || style.ShadowOffsetX != 0 || style.ShadowOffsetY != 0)
        {
            // The text carries its own ";" and line end, so it can follow each of the three
            // property names unchanged. Offsets 2 and 3 with blur 4 and no colour give "2px 3px
            // 4px #000000".
            const wxString shadow = wxString::Format("%dpx %dpx %dpx ", style.ShadowOffsetX, style.ShadowOffsetY,
                                                     style.ShadowBlur)
                + StyleColour(style.ShadowColor) + ";\r\n";
            css << wxS("   -moz-box-shadow: ") << shadow << wxS("   -webkit-box-shadow: ") << shadow
                << wxS("   box-shadow: ") << shadow;
        }
        for (wxString part : StyleDeclarations(style.CustomStyles))
        {
            part.Trim(true).Trim(false);
            if (!part.empty())
                css << wxS("   ") << part << wxS(";\r\n");
        }
        css << wxS("}\r\n\r\n");
    }
    return css;
}

// Returns the whole sheet wrapped in a style element. The order of the rules matters: the state
// selectors weigh the same, so hover, written after active, wins while a link is pressed under the
// pointer. The same order is kept for the named link styles.
wxString CHtmlGenerator::GetHyperLinkStyleSheet()
{
    wxString css = wxS("<style type=\"text/css\">\r\n");
    css << GetStyleSheet();
    const wxChar* underline = wxS("   text-decoration: underline;\r\n");
    const wxChar* none = wxS("   text-decoration: none;\r\n");
    css << wxS("a\r\n{\r\n   color: ") << StyleColour(m_linkColor) << wxS(";\r\n") << (m_underlineMode == 1 ? underline : none)
        << wxS("}\r\n");
    css << wxS("a:visited\r\n{\r\n   color: ") << StyleColour(m_visitedLinkColor) << wxS(";\r\n}\r\n");
    css << wxS("a:active\r\n{\r\n   color: ") << StyleColour(m_activeLinkColor) << wxS(";\r\n}\r\n");
    // Mode 1 underlines links both at rest and on hover, mode 2 on hover alone, and other values
    // not at all.
    css << wxS("a:hover\r\n{\r\n   color: ") << StyleColour(m_hoverLinkColor) << wxS(";\r\n")
        << (m_underlineMode == 1 || m_underlineMode == 2 ? underline : none) << wxS("}\r\n");
    for (const CHyperLinkStyle& style : m_linkStyles)
    {
        AppendLinkStateRule(css, style.Name, "link", style.LinkColor, style.LinkBackground, style.LinkBold,
                            style.LinkItalic, style.LinkUnderline, true);
        AppendLinkStateRule(css, style.Name, "visited", style.VisitedColor, style.VisitedBackground,
                            style.VisitedBold, style.VisitedItalic, style.VisitedUnderline, false);
        AppendLinkStateRule(css, style.Name, "active", style.ActiveColor, style.ActiveBackground, style.ActiveBold,
                            style.ActiveItalic, style.ActiveUnderline, false);
        AppendLinkStateRule(css, style.Name, "hover", style.HoverColor, style.HoverBackground, style.HoverBold,
                            style.HoverItalic, style.HoverUnderline, false);
    }
    css << wxS("p, span, div, ol, ul, li, input, textarea, form\r\n{\r\n   margin: 0;\r\n   padding: 0;\r\n}\r\n");
    css << wxS("</style>\r\n");
    return css;
}
