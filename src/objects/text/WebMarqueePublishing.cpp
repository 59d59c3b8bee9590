// The marquee in a published page: the marquee element with its own
// position and the CSS rule for its id.

#include "objects/text/WebMarquee.h"

#include <algorithm>

#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"

namespace
{
// The name as a CSS identifier that selects the element whose id is the
// name: letters, digits, "-", "_" and characters beyond ASCII stay; any
// other character, and a digit that would start the identifier, becomes a
// hexadecimal escape.
wxString WebMarqueeCssIdentifier(const wxString& name)
{
    wxString out;
    const size_t count = name.length();
    for (size_t i = 0; i < count; ++i)
    {
        const wxUint32 code = name[i].GetValue();
        const bool digit = code >= '0' && code <= '9';
        bool plain = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || code == '_' || code >= 0x80 ||
                     digit || code == '-';
        // An identifier starts with neither a digit nor "-" and a digit,
        // and is not "-" alone.
        if (digit && (i == 0 || (i == 1 && name[0] == '-')))
            plain = false;
        if (code == '-' && count == 1)
            plain = false;
        if (plain)
            out << name[i];
        else
            out << wxString::Format("\\%X ", code == 0 ? 0xFFFDu : code);
    }
    return out;
}

void WebMarqueeAttribute(wxString& html, const char* name, const wxString& value)
{
    html << " " << name << "=\"" << value << "\"";
}
} // namespace

bool CWebMarquee::UseDIV() { return false; }

wxString CWebMarquee::GetCustomStyle() { return "overflow:hidden;"; }

wxString CWebMarquee::GetBkColor()
{
    if (BackgroundMode == 2)
        return wxString();
    const wxColour c = BackgroundColor.IsOk() ? BackgroundColor : wxColour(255, 255, 255);
    return wxString::Format("#%02X%02X%02X", c.Red(), c.Green(), c.Blue());
}

wxString CWebMarquee::GetHTMLCode(bool innerOnly)
{
    static const char* const directions[] = {"left", "right", "up", "down"};
    static const char* const behaviours[] = {"scroll", "slide", "alternate"};
    m_behaviour = std::clamp(m_behaviour, 0, 2);
    m_direction = std::clamp(m_direction, 0, 3);

    wxString element = "<marquee";
    WebMarqueeAttribute(element, "direction", directions[m_direction]);
    WebMarqueeAttribute(element, "scrolldelay", ToString(m_scrollDelay));
    WebMarqueeAttribute(element, "scrollamount", ToString(m_scrollAmount));
    WebMarqueeAttribute(element, "behavior", behaviours[m_behaviour]);
    WebMarqueeAttribute(element, "loop", ToString(m_loop));
    if (!innerOnly)
    {
        wxString style = "position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;";
        if (!Visible)
            style << "visibility:hidden;";
        style << "z-index:$Z_INDEX$;" << CustomStyleHTML;
        WebMarqueeAttribute(element, "style", style);
    }
    if (!Style.empty())
        WebMarqueeAttribute(element, "class", ToSafeAttribute(Style));
    WebMarqueeAttribute(element, "id", ToSafeAttribute(Name));
    if (m_pauseOnMouseOver)
    {
        WebMarqueeAttribute(element, "onmouseover", "this.stop()");
        WebMarqueeAttribute(element, "onmouseout", "this.start()");
    }
    if (!innerOnly && !InsideTagHTML.empty())
        element << " " << InsideTagHTML;
    element << ">\r\n" << CWebText::GetHTMLCode(true) << "</marquee>";

    if (innerOnly)
        return element;
    return BeforeTagHTML + element + AfterTagHTML;
}

wxString CWebMarquee::GetCSS()
{
    if (!Style.empty())
        return wxString();

    return GetBoxRuleCSS("#" + WebMarqueeCssIdentifier(Name));
}
