// The button on the canvas, probed pixel by pixel: the check box and radio
// button at the browser's size, the native push button against the
// painted one, a border drawn round the box and the caption.

#include "objects/forms/WebButton.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/renderer.h>

namespace
{
wxImage PaintButton(CWebButton& button)
{
    return PaintOnWhite(140, 60, [&](wxDC& dc) { button.Draw(&dc); });
}

// The smallest rectangle holding every pixel that is not white.
wxRect ButtonInked(const wxImage& image)
{
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (PixelAt(image, x, y) != *wxWHITE)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

int ButtonDifferences(const wxImage& a, const wxImage& b)
{
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (PixelAt(a, x, y) != PixelAt(b, x, y))
                ++count;
    return count;
}
// A main window for the desktop's renderer to take its look from.
struct ButtonRendererWindow
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "buttons");
    ButtonRendererWindow() { wxTheApp->SetTopWindow(frame); }
    ~ButtonRendererWindow()
    {
        wxTheApp->SetTopWindow(nullptr);
        frame->Destroy();
    }
};
} // namespace

// A check box and a radio button are drawn at the size browsers give them,
// in the box's top-left corner, with or without a window to take a look
// from; checked differs from unchecked.
TEST(WebButtonDrawing, ChoicesHaveTheBrowsersSize)
{
    REQUIRE_DISPLAY();
    for (bool withWindow : {true, false})
    for (int kind : {CWebButton::KindCheckbox, CWebButton::KindRadioButton})
    {
        SCOPED_TRACE(testing::Message() << kind << (withWindow ? " with a window" : " without"));
        std::unique_ptr<ButtonRendererWindow> window(withWindow ? new ButtonRendererWindow : nullptr);
        // Drawn at its corner whatever its box (a box read from a file).
        CWebButton button(wxRect(30, 20, 240, 160), kind);
        // The outline's anti-aliased edge may cover one pixel less.
        const auto inBox = [](const wxRect& inked) {
            return inked.GetTopLeft() == wxPoint(30, 20) && inked.width >= 12 && inked.width <= 13 &&
                   inked.height >= 12 && inked.height <= 13;
        };
        const wxImage off = PaintButton(button);
        EXPECT_TRUE(inBox(ButtonInked(off)));
        button.state = 1;
        const wxImage on = PaintButton(button);
        EXPECT_TRUE(inBox(ButtonInked(on)));
        EXPECT_GT(ButtonDifferences(off, on), 4) << "checked looks different";
    }
}

// With the face colour, the default border and nothing else the desktop's
// button is drawn; another colour gives the painted face with a black
// outline; a border style draws its border round the box widened by 1.
TEST(WebButtonDrawing, NativeAgainstPaintedPushButton)
{
    REQUIRE_DISPLAY();
    ButtonRendererWindow window;
    CWebButton button(wxRect(20, 10, 96, 30), CWebButton::KindPushButton);
    button.value = "";
    button.BorderStyle = 0;
    const wxImage native = PaintButton(button);
    EXPECT_NE(PixelAt(native, 68, 25), *wxWHITE) << "the native face";

    const wxColour fill(200, 230, 250);
    button.BackgroundColor = fill;
    const wxImage painted = PaintButton(button);
    for (const PixelProbe& p : std::initializer_list<PixelProbe>{
             {21, 10, *wxBLACK}, {115, 38, *wxBLACK}, {68, 10, *wxBLACK}, {20, 25, *wxBLACK}, {68, 39, *wxBLACK},
             {21, 11, fill},     {68, 25, fill},      {114, 38, fill},   {19, 25, *wxWHITE}, {116, 25, *wxWHITE},
         })
    {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(PixelAt(painted, p.x, p.y), p.colour);
    }
    EXPECT_GT(ButtonDifferences(native, painted), 500);

    // Each of these leaves the native look too.
    for (int change = 0; change < 3; ++change)
    {
        SCOPED_TRACE(change);
        CWebButton other(wxRect(20, 10, 96, 30), CWebButton::KindPushButton);
        other.value = "";
        other.BorderStyle = 0;
        if (change == 0)
            other.BackgroundMode = 2;
        else if (change == 1)
            other.BackgroundImage = "/nowhere/b.png";
        else
            other.Style = "Named";
        EXPECT_EQ(PixelAt(PaintButton(other), 68, 10), *wxBLACK) << "a black outline";
    }

    // A solid border of 2 round the box widened by 1 pixel.
    CWebButton framed(wxRect(20, 10, 96, 30), CWebButton::KindPushButton);
    framed.value = "";
    framed.BorderWidth = 2;
    framed.BorderColor = wxColour(255, 0, 0);
    framed.BackgroundColor = fill;
    const wxImage frame = PaintButton(framed);
    EXPECT_EQ(PixelAt(frame, 19, 25), wxColour(255, 0, 0));
    EXPECT_EQ(PixelAt(frame, 68, 9), wxColour(255, 0, 0));
    EXPECT_EQ(PixelAt(frame, 68, 25), fill);
    EXPECT_EQ(PixelAt(frame, 17, 25), *wxWHITE);
}

// The caption is drawn centred in the text colour and clipped to the box;
// an absurd font size is drawn safely.
TEST(WebButtonDrawing, CaptionCentredAndClipped)
{
    REQUIRE_DISPLAY();
    CWebButton button(wxRect(20, 10, 96, 30), CWebButton::KindPushButton);
    button.BackgroundColor = *wxWHITE;
    button.BorderWidth = 0;
    button.value = "OK";
    button.TextColor = wxColour(0, 0, 255);
    const wxImage image = PaintButton(button);
    const wxRect inked = ButtonInked(image);
    ASSERT_FALSE(inked.IsEmpty());
    const int centreX = inked.x + inked.width / 2;
    const int centreY = inked.y + inked.height / 2;
    EXPECT_NEAR(centreX, 68, 3);
    EXPECT_NEAR(centreY, 25, 4);

    button.fontSize = 2000000000;
    button.value = "WWWW";
    const wxImage huge = PaintButton(button);
    const wxRect hugeInk = ButtonInked(huge);
    EXPECT_TRUE(wxRect(20, 10, 96, 30).Contains(hugeInk) || hugeInk.IsEmpty()) << "clipped to the box";
}
