/*
 * Checks the option text that GetBubbleStyle builds from a style's public fields: one indented
 * line per option, in a fixed order, each ended by a comma and CRLF. DefaultText is the text of an
 * untouched style and is expected again where invalid colours fall back to their defaults.
 * MakeFilledStyle gives the opposite case, used for the full text and for copying. Apart from the
 * escaping test, texts are compared whole, so a change in order, spacing or quoting fails.
 */
#include "foundation/BubbleStyle.h"

#include "support/TestSupport.h"

#include <vector>

namespace
{
// The default option text, line by line.
const char* const DefaultText =
    "      color_text: '#000000',\r\n"
    "      color_hint: '#00FF00',\r\n"
    "      color_error: '#FF0000',\r\n"
    "      color_border: '#808080',\r\n"
    "      nohint: false,\r\n"
    "      font_family: 'Arial',\r\n"
    "      font_size: '13px',\r\n"
    "      position: 'topleft',\r\n"
    "      offsetx: 0,\r\n"
    "      offsety: 0,\r\n"
    "      effect: 'none',\r\n";

// Every field differs from its default, so one that is dropped from the text or lost in a copy
// shows as a difference.
CBubbleStyle MakeFilledStyle()
{
    CBubbleStyle style;
    style.m_effect = CBubbleStyle::EffectFade;
    style.m_bubbleClass = CBubbleStyle::BubbleToolTip;
    style.m_noHint = true;
    style.m_offsetX = -5;
    style.m_offsetY = 12;
    style.m_position = CBubbleStyle::PositionCenterRight;
    style.m_fontSize = 7;
    style.m_fontStyle = CBubbleStyle::FontBoldItalic;
    style.m_fontFamily = "Times New Roman";
    // Three unequal channels reveal a swapped pair, and the hint colour's small values reveal
    // missing zero padding: 1, 2, 3 must become #010203.
    style.m_colorText = wxColour(0x12, 0xAB, 0xEF);
    style.m_colorHint = wxColour(1, 2, 3);
    style.m_colorError = wxColour(250, 251, 252);
    style.m_colorBorder = wxColour(0xC0, 0xFF, 0xEE);
    return style;
}
} // namespace

TEST(BubbleStyle, Defaults)
{
    const CBubbleStyle style;
    EXPECT_EQ(style.m_effect, 0);
    EXPECT_EQ(style.m_bubbleClass, 0);
    EXPECT_FALSE(style.m_noHint);
    EXPECT_EQ(style.m_offsetX, 0);
    EXPECT_EQ(style.m_offsetY, 0);
    EXPECT_EQ(style.m_position, 0);
    EXPECT_EQ(style.m_fontSize, 10);
    EXPECT_EQ(style.m_fontStyle, 0);
    EXPECT_EQ(style.m_fontFamily, "Arial");
    EXPECT_EQ(style.m_colorText, wxColour(0, 0, 0));
    EXPECT_EQ(style.m_colorHint, wxColour(0, 255, 0));
    EXPECT_EQ(style.m_colorError, wxColour(255, 0, 0));
    EXPECT_EQ(style.m_colorBorder, wxColour(128, 128, 128));
    // The text carries six hex digits per colour and no alpha, so a lost opacity would not show
    // there and is checked on the fields.
    for (const wxColour* colour : {&style.m_colorText, &style.m_colorHint, &style.m_colorError,
                                   &style.m_colorBorder})
        EXPECT_EQ(colour->Alpha(), wxALPHA_OPAQUE);

    // Font style 0 and bubble class 0 write no line at all, whereas effect 0 still writes 'none'.
    EXPECT_EQ(style.GetBubbleStyle(), DefaultText);
}

TEST(BubbleStyle, FilledText)
{
    // Weight before style, negative offset unquoted, no escaping needed for a
    // plain family with blanks.
    EXPECT_EQ(MakeFilledStyle().GetBubbleStyle(),
              "      color_text: '#12ABEF',\r\n"
              "      color_hint: '#010203',\r\n"
              "      color_error: '#FAFBFC',\r\n"
              "      color_border: '#C0FFEE',\r\n"
              "      nohint: true,\r\n"
              "      font_family: 'Times New Roman',\r\n"
              "      font_size: '9.3px',\r\n"
              "      font_weight: 'bold',\r\n"
              "      font_style: 'italic',\r\n"
              "      position: 'centerright',\r\n"
              "      offsetx: -5,\r\n"
              "      offsety: 12,\r\n"
              "      bubble_class: 'tooltip',\r\n"
              "      effect: 'fade',\r\n");
}

TEST(BubbleStyle, ChoiceLines)
{
    struct Case
    {
        int fontStyle, position, bubbleClass, effect;
        const char* lines;  // the lines from font_size's successor to the end
    };
    // Font style 1 writes only the italic line, 2 only the bold one, 4 neither. Positions 3 and -1
    // both give topleft, bubble classes 0 and 3 write no line, and effects 7 and -1 give slide
    // just as 2 does.
    const std::vector<Case> cases = {
        {1, 1, 1, 2,
         "      font_style: 'italic',\r\n      position: 'topright',\r\n"
         "      offsetx: 0,\r\n      offsety: 0,\r\n"
         "      bubble_class: 'bubbleleft',\r\n      effect: 'slide',\r\n"},
        {2, 3, 0, 7,
         "      font_weight: 'bold',\r\n      position: 'topleft',\r\n"
         "      offsetx: 0,\r\n      offsety: 0,\r\n      effect: 'slide',\r\n"},
        {4, -1, 3, -1,
         "      position: 'topleft',\r\n"
         "      offsetx: 0,\r\n      offsety: 0,\r\n      effect: 'slide',\r\n"},
    };
    // The four varied fields do not affect these lines, so each case lists only what follows
    // font_size.
    const wxString head =
        "      color_text: '#000000',\r\n      color_hint: '#00FF00',\r\n"
        "      color_error: '#FF0000',\r\n      color_border: '#808080',\r\n"
        "      nohint: false,\r\n      font_family: 'Arial',\r\n      font_size: '13px',\r\n";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lines);
        CBubbleStyle style;
        style.m_fontStyle = c.fontStyle;
        style.m_position = c.position;
        style.m_bubbleClass = c.bubbleClass;
        style.m_effect = c.effect;
        EXPECT_EQ(style.GetBubbleStyle(), head + c.lines);
    }
}

TEST(BubbleStyle, FamilyEscapedForTheScript)
{
    CBubbleStyle style;
    style.m_fontFamily = "O'Sans</script>";
    const wxString text = style.GetBubbleStyle();
    // With the C++ escapes resolved, the family reads O\'Sans<\/script>: the quote cannot end the
    // script's string, and the closing tag cannot end the script element.
    EXPECT_NE(text.Find("      font_family: 'O\\'Sans<\\/script>',\r\n"), wxNOT_FOUND) << text;
}

TEST(BubbleStyle, InvalidColourWritesItsDefault)
{
    CBubbleStyle style;
    style.m_colorHint = wxNullColour;
    style.m_colorBorder = wxNullColour;
    EXPECT_EQ(style.GetBubbleStyle(), DefaultText);
}

TEST(BubbleStyle, CopyAndAssignment)
{
    const CBubbleStyle source = MakeFilledStyle();
    CBubbleStyle assigned;
    assigned = source;
    EXPECT_EQ(assigned.GetBubbleStyle(), source.GetBubbleStyle());
    EXPECT_EQ(assigned.m_fontFamily, "Times New Roman");
    EXPECT_EQ(assigned.m_colorHint, wxColour(1, 2, 3));

    // The reference names the same object as assigned, so the next line is a self-assignment; it
    // must return its left operand and keep the text.
    CBubbleStyle& self = assigned;
    EXPECT_EQ(&(assigned = self), &assigned);
    EXPECT_EQ(assigned.GetBubbleStyle(), source.GetBubbleStyle());

    CBubbleStyle copy(source);
    // Changing the copy must leave the source as it was, the string as well as the number.
    copy.m_fontFamily = "Verdana";
    copy.m_offsetX = 3;
    EXPECT_EQ(source.m_fontFamily, "Times New Roman");
    EXPECT_EQ(source.m_offsetX, -5);
}
