/*
 * Turns the look of a form field's message bubbles into the option lines of a browser script call.
 * The constructor sets the defaults, the owner changes the public fields directly, and
 * GetBubbleStyle reads them once the text is needed. Nothing is checked on assignment, so invalid
 * colours and out-of-range indexes are dealt with only while the text is built.
 */
#include "foundation/BubbleStyle.h"

#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"

namespace
{

// "#RRGGBB"; a colour that is not valid (a damaged record) is written as the
// default of its option.
wxString ColorText(const wxColour& colour, const wxColour& fallback)
{
    return RGB2String(colour.IsOk() ? colour : fallback);
}

} // namespace

CBubbleStyle::CBubbleStyle()
    : m_effect(EffectNone)
    , m_bubbleClass(BubbleArrowBottom)
    , m_noHint(false)
    , m_offsetX(0)
    , m_offsetY(0)
    , m_position(PositionTopLeft)
    , m_fontSize(10)
    , m_fontStyle(FontDefault)
    , m_fontFamily("Arial")
    , m_colorText(0, 0, 0)
    , m_colorHint(0, 255, 0)
    , m_colorError(255, 0, 0)
    , m_colorBorder(128, 128, 128)
{
}

CBubbleStyle& CBubbleStyle::operator=(const CBubbleStyle& other)
{
    // The fields are copied by hand here, while the copy constructor is defaulted. A new field
    // must be added to this list, or assignment would leave its old value in place.
    if (this != &other)
    {
        m_effect = other.m_effect;
        m_bubbleClass = other.m_bubbleClass;
        m_noHint = other.m_noHint;
        m_offsetX = other.m_offsetX;
        m_offsetY = other.m_offsetY;
        m_position = other.m_position;
        m_fontSize = other.m_fontSize;
        m_fontStyle = other.m_fontStyle;
        m_fontFamily = other.m_fontFamily;
        m_colorText = other.m_colorText;
        m_colorHint = other.m_colorHint;
        m_colorError = other.m_colorError;
        m_colorBorder = other.m_colorBorder;
    }
    return *this;
}

CBubbleStyle::~CBubbleStyle() = default;

wxString CBubbleStyle::GetBubbleStyle() const
{
    const wxString indent = "      ";
    const wxString end = ",\r\n";
    wxString text;

    // A freshly constructed style supplies the fallback colours, so they follow the constructor
    // without a second list.
    const CBubbleStyle defaults;
    text += indent + "color_text: '" + ColorText(m_colorText, defaults.m_colorText) + "'" + end;
    text += indent + "color_hint: '" + ColorText(m_colorHint, defaults.m_colorHint) + "'" + end;
    text += indent + "color_error: '" + ColorText(m_colorError, defaults.m_colorError) + "'" + end;
    text += indent + "color_border: '" + ColorText(m_colorBorder, defaults.m_colorBorder) + "'"
            + end;
    text += indent + "nohint: " + (m_noHint ? "true" : "false") + end;
    // The family goes into a script string literal.
    text += indent + "font_family: '" + EscapeJavaScriptString(m_fontFamily) + "'" + end;
    text += indent + "font_size: '" + PointToPixel(m_fontSize) + "px'" + end;

    // Bold and italic are tested separately: FontBoldItalic (3) passes both tests and writes two
    // lines, FontDefault writes none.
    if (m_fontStyle == FontBold || m_fontStyle == FontBoldItalic)
        text += indent + "font_weight: 'bold'" + end;
    if (m_fontStyle == FontItalic || m_fontStyle == FontBoldItalic)
        text += indent + "font_style: 'italic'" + end;

    // An index outside the enum keeps "topleft".
    wxString position = "topleft";
    if (m_position == PositionTopRight)
        position = "topright";
    else if (m_position == PositionCenterRight)
        position = "centerright";
    text += indent + "position: '" + position + "'" + end;

    text += indent + "offsetx: " + ToString(m_offsetX) + end;
    text += indent + "offsety: " + ToString(m_offsetY) + end;

    // BubbleArrowBottom, like an unknown index, writes no bubble_class line at all.
    if (m_bubbleClass == BubbleArrowLeft)
        text += indent + "bubble_class: 'bubbleleft'" + end;
    else if (m_bubbleClass == BubbleToolTip)
        text += indent + "bubble_class: 'tooltip'" + end;

    // EffectSlide has no test of its own: 2 and any unknown index end up as "slide", although a
    // new object starts with EffectNone.
    wxString effect = "slide";
    if (m_effect == EffectNone)
        effect = "none";
    else if (m_effect == EffectFade)
        effect = "fade";
    text += indent + "effect: '" + effect + "'" + end;

    // The last option also ends with a comma and CR LF, so a caller can append further options
    // directly.
    return text;
}
