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
    return colour.IsOk() ? RGB2String(colour) : wxString("#000000");
}

// The C library's text-to-integer rule: blanks, a sign, then digits.
int StyleInteger(const wxString& text)
{
    return std::atoi(text.ToStdString().c_str());
}

wxString StyleSide(const wxString& value)
{
    return value.empty() ? wxString("0") : value;
}

// Declarations separated by ";", where "\;" stands for a ";" inside one.
wxArrayString StyleDeclarations(const wxString& text)
{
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

void AppendLinkStateRule(wxString& css, const wxString& name, const char* state, const wxColour& colour,
                         const wxColour& background, bool bold, bool italic, bool underline, bool linkState)
{
    css << "a." << name << ":" << state << "\r\n{\r\n   color: " << StyleColour(colour) << ";\r\n";
    if (background.IsOk())
        css << "   background: " << RGB2String(background) << ";\r\n";
    if (bold)
        css << "   font-weight: bold;\r\n";
    if (italic)
        css << "   font-style: italic;\r\n";
    if (!underline)
        css << "   text-decoration: none;\r\n";
    else if (!linkState)
        css << "   text-decoration: underline;\r\n";
    css << "}\r\n";
}
} // namespace

wxString CHtmlGenerator::GetStyleSheet()
{
    const bool cssInSubFolder = m_externalStyleSheet && !CZelvanObject::GetSafePublishSubFolder("x.css").empty();
    wxString css;
    for (const CStyle& style : m_styles)
    {
        css << (style.Selector.empty() ? "." + style.Name : style.Selector) << "\r\n{\r\n";
        if (!style.FontName.empty())
            css << "   font-family: " << GetCssFontFamily(style.FontName, false) << ";\r\n";
        if (!style.FontSize.empty())
        {
            const wxString pixels = PointToPixel(StyleInteger(style.FontSize));
            css << "   font-size: " << pixels << "px;\r\n";
            if (!style.Selector.empty())
                css << "   line-height: " << wxString::Format("%d", StyleInteger(pixels) + 4) << "px;\r\n";
        }
        css << "   font-weight: " << (IsTrue(style.Bold) ? "bold" : "normal") << ";\r\n";
        css << "   font-style: " << (IsTrue(style.Italic) ? "italic" : "normal") << ";\r\n";
        const bool underline = IsTrue(style.Underline);
        const bool strikeOut = IsTrue(style.StrikeOut);
        css << "   text-decoration: ";
        if (underline)
            css << "underline ";
        if (strikeOut)
            css << "line-through";
        if (!underline && !strikeOut)
            css << "none";
        css << ";\r\n";
        if (style.TextColor.IsOk())
            css << "   color: " << RGB2String(style.TextColor) << ";\r\n";
        if (style.BackgroundColor.IsOk())
            css << "   background-color: " << RGB2String(style.BackgroundColor) << ";\r\n";
        if (!style.BackgroundImage.empty())
        {
            css << "   background-image: url(";
            if (cssInSubFolder)
                css << "../";
            const wxString subFolder = CZelvanObject::GetSafePublishSubFolder(style.BackgroundImage);
            if (!subFolder.empty())
                css << subFolder << "/";
            css << URLEncode(StripFileName(style.BackgroundImage)) << ");\r\n";
            static const char* const repeats[] = {"no-repeat", "repeat", "repeat-x", "repeat-y"};
            if (style.Repeat > 0)
            {
                css << "   background-repeat: ";
                if (style.Repeat <= 4)
                    css << repeats[style.Repeat - 1];
                css << ";\r\n";
            }
            if (style.HorizontalAlignment != 0 || style.VerticalAlignment != 0)
            {
                css << "   background-position: "
                    << (style.VerticalAlignment == 2 ? "center" : style.VerticalAlignment == 3 ? "bottom" : "top")
                    << (style.HorizontalAlignment == 2   ? " center"
                        : style.HorizontalAlignment == 3 ? " right"
                                                         : " left")
                    << ";\r\n";
            }
        }
        if (style.BorderColor.IsOk() && !style.BorderWidth.empty())
            css << "   border: " << style.BorderWidth << "px " << RGB2String(style.BorderColor) << " "
                << CBorder::GetStyleName(style.BorderStyle - 1 < 0 ? 0 : style.BorderStyle - 1) << ";\r\n";
        if (style.BorderRadius != 0)
            css << wxString::Format("   -moz-border-radius: %dpx;\r\n   -webkit-border-radius: %dpx;\r\n"
                                    "   border-radius: %dpx;\r\n",
                                    style.BorderRadius, style.BorderRadius, style.BorderRadius);
        if (!style.MarginTop.empty() || !style.MarginRight.empty() || !style.MarginBottom.empty()
            || !style.MarginLeft.empty())
            css << "   margin: " << StyleSide(style.MarginTop) << " " << StyleSide(style.MarginRight) << " "
                << StyleSide(style.MarginBottom) << " " << StyleSide(style.MarginLeft) << ";\r\n";
        if (!style.PaddingTop.empty() || !style.PaddingRight.empty() || !style.PaddingBottom.empty()
            || !style.PaddingLeft.empty())
            css << "   padding: " << StyleSide(style.PaddingTop) << " " << StyleSide(style.PaddingRight) << " "
                << StyleSide(style.PaddingBottom) << " " << StyleSide(style.PaddingLeft) << ";\r\n";
        if (style.ShadowBlur != 0 || style.ShadowOffsetX != 0 || style.ShadowOffsetY != 0)
        {
            const wxString shadow = wxString::Format("%dpx %dpx %dpx ", style.ShadowOffsetX, style.ShadowOffsetY,
                                                     style.ShadowBlur)
                + StyleColour(style.ShadowColor) + ";\r\n";
            css << "   -moz-box-shadow: " << shadow << "   -webkit-box-shadow: " << shadow
                << "   box-shadow: " << shadow;
        }
        for (wxString part : StyleDeclarations(style.CustomStyles))
        {
            part.Trim(true).Trim(false);
            if (!part.empty())
                css << "   " << part << ";\r\n";
        }
        css << "}\r\n\r\n";
    }
    return css;
}

wxString CHtmlGenerator::GetHyperLinkStyleSheet()
{
    wxString css = "<style type=\"text/css\">\r\n";
    css << GetStyleSheet();
    const char* underline = "   text-decoration: underline;\r\n";
    const char* none = "   text-decoration: none;\r\n";
    css << "a\r\n{\r\n   color: " << StyleColour(m_linkColor) << ";\r\n" << (m_underlineMode == 1 ? underline : none)
        << "}\r\n";
    css << "a:visited\r\n{\r\n   color: " << StyleColour(m_visitedLinkColor) << ";\r\n}\r\n";
    css << "a:active\r\n{\r\n   color: " << StyleColour(m_activeLinkColor) << ";\r\n}\r\n";
    css << "a:hover\r\n{\r\n   color: " << StyleColour(m_hoverLinkColor) << ";\r\n"
        << (m_underlineMode == 1 || m_underlineMode == 2 ? underline : none) << "}\r\n";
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
    css << "p, span, div, ol, ul, li, input, textarea, form\r\n{\r\n   margin: 0;\r\n   padding: 0;\r\n}\r\n";
    css << "</style>\r\n";
    return css;
}
