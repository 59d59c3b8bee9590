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
// The value is written as it stands, without escaping. Callers therefore run free names through
// ToSafeAttribute first, as GetHTMLCode does for Style and Name.
void WebMarqueeAttribute(wxString& html, const char* name, const wxString& value)
{
    html << " " << name << "=\"" << value << "\"";
}
} // namespace

// No wrapping division is needed, because GetHTMLCode writes the position and size into the
// element's own style.
bool CWebMarquee::UseDIV() { return false; }

wxString CWebMarquee::GetCustomStyle() { return "overflow:hidden;"; }

wxString CWebMarquee::GetBkColor()
{
    // Mode 2 answers with the empty string, meaning no colour. Otherwise an unset colour counts as
    // white; red 255, green 0, blue 10 gives #FF000A.
    if (BackgroundMode == 2)
        return wxString();
    const wxColour c = BackgroundColor.IsOk() ? BackgroundColor : wxColour(255, 255, 255);
    return wxString::Format("#%02X%02X%02X", c.Red(), c.Green(), c.Blue());
}

wxString CWebMarquee::GetHTMLCode(bool innerOnly)
{
    static const char* const directions[] = {"left", "right", "up", "down"};
    static const char* const behaviours[] = {"scroll", "slide", "alternate"};
    // Both values index the arrays above, so they are forced into range first, and the members
    // keep the corrected value: a direction of 7 becomes 3 and is published as down.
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
    // With a style class the look comes from the class that GetHTMLCode puts on the element. A
    // rule for the id would override it, since an id selector outranks a class.
    if (!Style.empty())
        return wxString();

    return GetBoxRuleCSS("#" + EscapeCssIdentifier(Name));
}
