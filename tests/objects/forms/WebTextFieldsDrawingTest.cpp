// The text area and the file upload on the canvas, probed pixel by pixel:
// the text area's border, scroll-bar strip and text from the top; the file
// upload's framed text box and browse button, its button size and the
// minimum size a move keeps.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebTextArea.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/TextMeasurer.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <cmath>
#include <wx/settings.h>

namespace
{
const wxColour DrawnFieldFill(200, 230, 250);
const wxColour DrawnFieldBorder(192, 192, 192);
const wxColour DrawnButtonFace(239, 239, 239);
const wxColour DrawnButtonFrame(118, 118, 118);

bool FieldIsDark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
}

// The bounds of the dark pixels inside the rectangle; empty for none.
wxRect FieldDarkBounds(const wxImage& image, const wxRect& area)
{
    wxRect bounds;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (FieldIsDark(image, x, y))
                bounds = bounds.IsEmpty() ? wxRect(x, y, 1, 1) : bounds.Union(wxRect(x, y, 1, 1));
    return bounds;
}

int FieldScrollBarWidth()
{
    const int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    return width > 0 ? width : 16;
}
} // namespace

// A 100 by 60 box with a border of 2: the border round the box (no extra
// rows), the fill inside, and the text starting at the top left, wrapped as
// the browser wraps it: at the box's inner width, beside the browser's
// scroll bar when it is taller than the box, a word wider than the box
// broken at its edge.
TEST(WebTextAreaDrawing, BorderStripAndTextFromTheTop)
{
    REQUIRE_DISPLAY();
    CWebTextArea t(wxRect(10, 10, 100, 60));
    t.BorderWidth = 2;
    t.BackgroundColor = DrawnFieldFill;
    const wxImage empty = PaintOnWhite(140, 90, [&](wxDC& dc) { t.Draw(&dc); });
    ExpectPixels(empty, {
                            {10, 40, DrawnFieldBorder},
                            {11, 40, DrawnFieldBorder},
                            {60, 10, DrawnFieldBorder},
                            {60, 67, DrawnFieldBorder},   // the box is not made taller
                            {60, 68, DrawnFieldBorder},
                            {60, 69, *wxWHITE},
                            {12, 12, DrawnFieldFill},     // the text room: 95 by 55 from 12,12
                            {106, 66, DrawnFieldFill},
                            {104, 40, DrawnFieldFill},
                        });

    const int strip = CWebTextArea::BrowserScrollBar;
    t.value = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\nW";
    const wxImage text = PaintOnWhite(140, 90, [&](wxDC& dc) { t.Draw(&dc); });
    const wxRect dark = FieldDarkBounds(text, wxRect(12, 12, 95, 55));
    ASSERT_FALSE(dark.IsEmpty());
    EXPECT_LE(dark.GetTop(), 16) << "the text starts at the top";
    EXPECT_LE(dark.GetLeft(), 14);
    EXPECT_LE(dark.GetRight(), 12 + 96 - strip - 1) << "never in the scroll bar's strip";
    EXPECT_GE(dark.GetRight(), 12 + 96 - strip - 16) << "the long word is broken at the strip";
    EXPECT_GE(dark.GetBottom(), 12 + 40) << "the word's lines fill the box";

    // Right alignment ends the text at the box's inner edge: no scroll bar
    // for a text that fits.
    t.value = "II";
    t.HorizontalAlign = 2;
    const wxImage right = PaintOnWhite(140, 90, [&](wxDC& dc) { t.Draw(&dc); });
    const wxRect rightDark = FieldDarkBounds(right, wxRect(12, 12, 95, 55));
    ASSERT_FALSE(rightDark.IsEmpty());
    EXPECT_GE(rightDark.GetRight(), 12 + 96 - 8);
    EXPECT_LE(rightDark.GetRight(), 12 + 95);

    // A box narrower than a letter shows what fits of it, inside the box;
    // wild values draw without harm.
    CWebTextArea narrow(wxRect(10, 10, strip, 40));
    narrow.value = "WWW";
    const wxImage none = PaintOnWhite(140, 90, [&](wxDC& dc) { narrow.Draw(&dc); });
    const wxRect narrowDark = FieldDarkBounds(none, wxRect(0, 0, 140, 90));
    if (!narrowDark.IsEmpty())
        EXPECT_TRUE(wxRect(10, 10, strip, 40).Contains(narrowDark)) << "drawn out of the box";
    CWebTextArea wild(wxRect(10, 10, 30, 10));
    wild.value = "x";
    wild.fontSize = 2000000000;
    wild.BorderWidth = 40;
    PaintOnWhite(60, 40, [&](wxDC& dc) { wild.Draw(&dc); });
}

// The button is 1.2 times as wide as " Browse... " in the field's font,
// truncated, and as high; without a surface it has no size.
TEST(WebFileUploadDrawing, ButtonSize)
{
    REQUIRE_DISPLAY();
    CWebFileUpload upload(wxRect(10, 10, 200, 25));
    EXPECT_EQ(upload.GetButtonSize(nullptr), wxSize(0, 0));
    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.IsOk());
    for (int size : {8, 10, 14})
    {
        SCOPED_TRACE(size);
        upload.fontSize = size;
        upload.bold = size == 14;
        const wxSize button = upload.GetButtonSize(measurer.GetDC());
        wxCoord width = 0;
        wxCoord height = 0;
        measurer.GetDC()->SetFont(*upload.MakeFont(upload));
        measurer.GetDC()->GetTextExtent(" Browse... ", &width, &height);
        EXPECT_EQ(button, wxSize(int(float(width) * 1.2f), height));
        EXPECT_GT(button.x, width);
    }
}

// The field's box filled, and in its top-left corner the control browsers
// draw at any size of the field: their choose button and the words beside
// it, never the value; with a border style the border frames the box and the
// control sits inside it.
TEST(WebFileUploadDrawing, TheBrowsersControlInTheCorner)
{
    REQUIRE_DISPLAY();
    CWebFileUpload upload(wxRect(10, 10, 240, 160));
    upload.BackgroundColor = DrawnFieldFill;
    upload.value = "secret.txt";
    const wxImage image = PaintOnWhite(280, 200, [&](wxDC& dc) { upload.Draw(&dc); });
    // The button's right side: a column of its frame colour (a grey of the
    // caption's anti-aliasing may match it at one row).
    const auto frameColumn = [&](int x) {
        return PixelAt(image, x, 15) == DrawnButtonFrame && PixelAt(image, x, 20) == DrawnButtonFrame &&
               PixelAt(image, x, 25) == DrawnButtonFrame;
    };
    int buttonRight = 12;
    while (buttonRight < 200 && !frameColumn(buttonRight))
        ++buttonRight;
    EXPECT_GT(buttonRight, 60) << "the button holds its caption";
    EXPECT_LT(buttonRight, 140);
    int buttonBottom = 15;
    while (buttonBottom < 100 && PixelAt(image, 40, buttonBottom) != DrawnButtonFrame)
        ++buttonBottom;
    EXPECT_GE(buttonBottom, 28);
    EXPECT_LE(buttonBottom, 34) << "one line high, not the field's height";
    ExpectPixels(image, {
                            {10, 20, DrawnButtonFrame},   // the button's frame and face
                            {40, 10, DrawnButtonFrame},
                            {12, 12, DrawnButtonFace},
                            {buttonRight + 1, 12, DrawnFieldFill},
                            {12, buttonBottom + 2, DrawnFieldFill},   // the field's fill below
                            {249, 169, DrawnFieldFill},
                        });
    // As the browser sizes it in the field's font (Arial 10 pt, published
    // at 13 pixels): a border of 2 and 6 pixels beside the caption, 1 above
    // and below its line.
    const wxFont page = CPageFonts::PageFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                                    wxFONTWEIGHT_NORMAL, false, "Arial"));
    EXPECT_EQ(buttonRight, 10 + std::lround(CPageTextDC::TextWidth("Choose File", page) + 16) - 1);
    EXPECT_EQ(buttonBottom, 10 + CPageTextDC::Metrics(page).Height() + 6 - 1);
    EXPECT_FALSE(FieldDarkBounds(image, wxRect(12, 12, buttonRight - 13, buttonBottom - 13)).IsEmpty())
        << "the button's caption";
    const wxRect words = FieldDarkBounds(image, wxRect(buttonRight + 1, 10, 249 - buttonRight, 160));
    EXPECT_FALSE(words.IsEmpty()) << "the words beside the button";
    EXPECT_LE(words.GetBottom(), buttonBottom) << "on the button's line";
    EXPECT_LT(words.GetRight(), buttonRight + 120) << "the value is never drawn";

    // A solid border of 2 frames the box; the control stands inside it.
    upload.BorderStyle = 3;
    upload.BorderWidth = 2;
    upload.BorderColor = wxColour(200, 0, 0);
    const wxImage framed = PaintOnWhite(280, 200, [&](wxDC& dc) { upload.Draw(&dc); });
    ExpectPixels(framed, {
                             {10, 100, wxColour(200, 0, 0)},
                             {11, 100, wxColour(200, 0, 0)},
                             {12, 100, DrawnFieldFill},
                             {40, 11, wxColour(200, 0, 0)},
                             {40, 12, DrawnButtonFrame},
                         });

    // Too small for anything, and wild values: drawn without harm.
    CWebFileUpload tiny(wxRect(10, 10, 3, 3));
    tiny.fontSize = 2000000000;
    tiny.BorderStyle = 3;
    tiny.BorderWidth = -7;
    PaintOnWhite(40, 40, [&](wxDC& dc) { tiny.Draw(&dc); });
}

// Dragged or moved smaller than its button, the field keeps the button's
// size; larger moves are kept as asked.
TEST(WebFileUploadDrawing, NeverSmallerThanTheButton)
{
    REQUIRE_DISPLAY();
    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    auto* upload = new CWebFileUpload(wxRect(10, 10, 200, 25));
    doc.Add(item, upload);
    CZelvanView view;
    CTextMeasurer measurer;
    const wxSize button = upload->GetButtonSize(measurer.GetDC());
    ASSERT_GT(button.x, 2);

    upload->MoveTo(wxRect(20, 30, 5, 4), &view);
    EXPECT_EQ(upload->Rect, wxRect(20, 30, button.x, button.y));
    upload->MoveTo(wxRect(20, 30, 300, 40), &view);
    EXPECT_EQ(upload->Rect, wxRect(20, 30, 300, 40));
    upload->MoveTo(wxRect(20, 30, 300, 2), &view);
    EXPECT_EQ(upload->Rect, wxRect(20, 30, 300, button.y));
}
