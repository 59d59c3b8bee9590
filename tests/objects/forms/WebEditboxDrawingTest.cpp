// The edit box on the canvas, probed pixel by pixel: border and fill, the
// text room inside the border, password dots, alignment and rounded boxes.

#include "objects/forms/WebEditbox.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
const wxColour EditboxFill(200, 230, 250);
const wxColour EditboxBorder(192, 192, 192);

// The edit box drawn on a white picture of 140 by 50 pixels.
wxImage PaintEditbox(CWebEditbox& editbox)
{
    return PaintOnWhite(140, 50, [&](wxDC& dc) { editbox.Draw(&dc); });
}

// The leftmost and rightmost columns holding a dark pixel inside the rows
// given; -1 for none.
std::pair<int, int> DarkColumns(const wxImage& image, int top, int bottom)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = top; y <= bottom; ++y)
            if (image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100)
            {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}
} // namespace

// A 100 by 20 box with a border of 2 draws the border round 22 rows and
// fills 95 by 17 pixels inside it, moved 2 right and down.
TEST(WebEditboxDrawing, BorderAndTextRoom)
{
    REQUIRE_DISPLAY();
    CWebEditbox editbox(wxRect(10, 10, 100, 20));
    editbox.BorderWidth = 2;
    editbox.BackgroundColor = EditboxFill;
    const wxImage image = PaintEditbox(editbox);
    for (const PixelProbe& p : std::initializer_list<PixelProbe>{
             {10, 20, EditboxBorder},      // left border
             {11, 20, EditboxBorder},
             {60, 10, EditboxBorder},      // top border
             {60, 30, EditboxBorder},      // bottom border: the box is two rows taller
             {108, 20, EditboxBorder},     // right border
             {107, 20, EditboxBorder},
             {12, 12, EditboxFill},        // the text room's corners: 95 by 17
             {106, 28, EditboxFill},
             {11, 20, EditboxBorder},
             {60, 11, EditboxBorder},
             {60, 29, EditboxBorder},
             {109, 20, *wxWHITE},          // beside the box
             {60, 31, *wxWHITE},           // below the box
         })
    {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(PixelAt(image, p.x, p.y), p.colour);
    }

    // Without a border the fill takes the whole box, two rows taller.
    editbox.BorderWidth = 0;
    const wxImage plain = PaintEditbox(editbox);
    EXPECT_EQ(PixelAt(plain, 10, 10), EditboxFill);
    EXPECT_EQ(PixelAt(plain, 109, 31), EditboxFill);
    EXPECT_EQ(PixelAt(plain, 110, 20), *wxWHITE);
    EXPECT_EQ(PixelAt(plain, 60, 32), *wxWHITE);
}

// An empty field shows its placeholder in the browser's grey, a password
// field too (not as asterisks); a value hides it.
TEST(WebEditboxDrawing, EmptyFieldShowsItsPlaceholder)
{
    REQUIRE_DISPLAY();
    const auto greyAndDark = [](const wxImage& image) {
        int grey = 0;
        int dark = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
            {
                const wxColour c = PixelAt(image, x, y);
                grey += ColourNear(c, CWebEditbox::PlaceholderColour(), 20) ? 1 : 0;
                dark += c.Red() < 60 && c.Green() < 60 && c.Blue() < 60 ? 1 : 0;
            }
        return std::make_pair(grey, dark);
    };
    CWebEditbox editbox(wxRect(10, 10, 120, 24));
    editbox.placeHolder = "Your name";
    for (int type : {0, 1})
    {
        SCOPED_TRACE(type);
        editbox.inputType = type;
        editbox.value.clear();
        const auto [grey, dark] = greyAndDark(PaintEditbox(editbox));
        EXPECT_GT(grey, 15) << "the placeholder";
        EXPECT_EQ(dark, 0);
        editbox.value = "Your name";
        CWebEditbox plain(editbox.Rect);
        plain.inputType = type;
        plain.value = editbox.value;
        const wxImage withValue = PaintEditbox(editbox);
        const wxImage expected = PaintEditbox(plain);
        EXPECT_TRUE(std::equal(withValue.GetData(), withValue.GetData() + 140 * 50 * 3, expected.GetData()))
            << "a value hides the placeholder";
        EXPECT_GT(greyAndDark(withValue).second, 15);
    }
}

// A password field shows one "*" per character of its value: drawn alike
// to a text field holding the asterisks.
TEST(WebEditboxDrawing, PasswordShowsAsterisks)
{
    REQUIRE_DISPLAY();
    CWebEditbox password(wxRect(10, 10, 100, 20));
    password.value = "abc";
    password.inputType = 1;
    EXPECT_EQ(password.GetShownText(), "***");
    CWebEditbox text(wxRect(10, 10, 100, 20));
    text.value = "***";
    const wxImage shown = PaintEditbox(password);
    EXPECT_EQ(shown.GetData() == nullptr, false);
    const wxImage expected = PaintEditbox(text);
    EXPECT_TRUE(std::equal(shown.GetData(), shown.GetData() + 140 * 50 * 3, expected.GetData()));
    EXPECT_NE(DarkColumns(shown, 12, 28).first, -1) << "the asterisks are drawn";

    text.value = "abc";
    const wxImage plain = PaintEditbox(text);
    EXPECT_FALSE(std::equal(plain.GetData(), plain.GetData() + 140 * 50 * 3, shown.GetData()));
}

// The text sits left, centred or right by the alignment, inside the box.
TEST(WebEditboxDrawing, TextAlignment)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        int alignment;
        int fromColumn;
        int toColumn;
    };
    for (const Case& c : {Case{0, 11, 40}, Case{1, 45, 75}, Case{2, 80, 109}, Case{7, 11, 40}})
    {
        SCOPED_TRACE(c.alignment);
        CWebEditbox editbox(wxRect(10, 10, 100, 20));
        editbox.value = "IIII";
        editbox.HorizontalAlign = c.alignment;
        const wxImage image = PaintEditbox(editbox);
        const auto [first, last] = DarkColumns(image, 12, 28);
        EXPECT_GE(first, c.fromColumn);
        EXPECT_LE(last, c.toColumn);
        EXPECT_LE(first, last);
    }

    // A long text is cut off at the box.
    CWebEditbox longText(wxRect(10, 10, 60, 20));
    longText.value = wxString('W', 40);
    EXPECT_LE(DarkColumns(PaintEditbox(longText), 12, 28).second, 69);
}

// A rounded box is filled by the fill effect, which also draws the border;
// a huge font size and a border wider than the box draw without harm.
TEST(WebEditboxDrawing, RoundedAndOutOfRange)
{
    REQUIRE_DISPLAY();
    CWebEditbox rounded(wxRect(10, 10, 100, 20));
    rounded.BorderRadius = 5;
    rounded.BackgroundColor = EditboxFill;
    const wxImage image = PaintEditbox(rounded);
    EXPECT_TRUE(ColourNear(PixelAt(image, 60, 20), EditboxFill, 2));
    EXPECT_EQ(PixelAt(image, 10, 10), *wxWHITE) << "the corner is rounded off";
    EXPECT_EQ(PixelAt(image, 60, 32), *wxWHITE) << "no extra rows";

    CWebEditbox wild(wxRect(10, 10, 30, 10));
    wild.value = "x";
    wild.fontSize = 2000000000;
    wild.BorderWidth = 40;
    PaintEditbox(wild);
    wild.BorderWidth = 1;
    wild.fontSize = -5;
    PaintEditbox(wild);
}
