#pragma once

#include <wx/colour.h>
#include <wx/string.h>

// The look of the message bubbles of a form field validated in the browser
// as the visitor types. Owned by value by the field, which stores the values
// in its own record.
class CBubbleStyle
{
public:
    enum
    {
        EffectNone = 0,
        EffectFade = 1,
        EffectSlide = 2
    };

    enum
    {
        BubbleArrowBottom = 0,
        BubbleArrowLeft = 1,
        BubbleToolTip = 2
    };

    enum
    {
        PositionTopLeft = 0,
        PositionTopRight = 1,
        PositionCenterRight = 2
    };

    enum
    {
        FontDefault = 0,
        FontItalic = 1,
        FontBold = 2,
        FontBoldItalic = 3
    };

    CBubbleStyle();
    CBubbleStyle(const CBubbleStyle& other) = default;
    CBubbleStyle& operator=(const CBubbleStyle& other);
    virtual ~CBubbleStyle();

    // The options of the validation call, one per line: six blanks, the
    // option, a comma and CR LF. The font family is escaped for the script
    // string literal it goes into; a colour that is not valid is written as
    // the default colour of its option.
    wxString GetBubbleStyle() const;

    int m_effect;             // animation
    int m_bubbleClass;        // bubble type
    bool m_noHint;            // show errors only, no hints
    int m_offsetX;            // pixels
    int m_offsetY;            // pixels
    int m_position;
    int m_fontSize;           // points
    int m_fontStyle;
    wxString m_fontFamily;
    wxColour m_colorText;
    wxColour m_colorHint;
    wxColour m_colorError;
    wxColour m_colorBorder;
};
