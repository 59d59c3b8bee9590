// A text's drawing is kept by the lines it draws: a box resized without
// changing them plays the drawing kept, and each change that draws anything
// else (other breaks, places, a cut-off line, a paragraph's background, a
// scale, the text itself) paints what a new text made so paints first.

#include "objects/text/WebTextTestSupport.h"

#include "support/PixelProbe.h"

#include <functional>
#include <vector>

using namespace text_test;

namespace
{
constexpr int LinesPictureWidth = 300;
constexpr int LinesPictureHeight = 160;

wxImage LinesPainted(CWebText& text, double scale = 1)
{
    return PaintOnWhite(LinesPictureWidth, LinesPictureHeight, [&](wxDC& dc) {
        dc.SetUserScale(scale, scale);
        text.Draw(&dc);
    });
}

void Words(CWebText& text, wxTextAttrAlignment alignment)
{
    AddParagraph(text.Buffer(), {{"Several words that wrap", Plain()}}, AlignedParagraph(alignment));
}

void TwoLines(CWebText& text)
{
    AddParagraph(text.Buffer(), {{"First line", Plain()}});
    AddParagraph(text.Buffer(), {{"Second line", Plain()}});
}

struct LinesCase
{
    const char* name;
    wxRect before;
    int padding;
    std::function<void(CWebText&)> fill;
    // What happens after the drawing was kept: a move, a style, ...
    std::function<void(CWebText&)> change;
    double scale;
    bool paintsOtherwise;   // the change shows in the picture
};

void Resize(CWebText& text, const wxRect& rect)
{
    text.MoveTo(rect, nullptr);
    text.Rect = rect;
}
} // namespace

TEST(WebTextLinesKeptDrawing, AResizedBoxPaintsAsANewTextOfItsSize)
{
    REQUIRE_DISPLAY();
    const auto left = [](CWebText& text) { Words(text, wxTEXT_ALIGNMENT_LEFT); };
    const std::vector<LinesCase> cases = {
        {"wider, the same lines", wxRect(10, 10, 240, 60), 0, left,
         [](CWebText& text) { Resize(text, wxRect(10, 10, 251, 61)); }, 1, false},
        {"narrower, a word wrapped", wxRect(10, 10, 240, 60), 0, left,
         [](CWebText& text) { Resize(text, wxRect(10, 10, 90, 60)); }, 1, true},
        {"centred, a pixel wider", wxRect(10, 10, 240, 60), 0,
         [](CWebText& text) { Words(text, wxTEXT_ALIGNMENT_CENTRE); },
         [](CWebText& text) { Resize(text, wxRect(10, 10, 241, 60)); }, 1, true},
        {"right-aligned, wider", wxRect(10, 10, 240, 60), 0,
         [](CWebText& text) { Words(text, wxTEXT_ALIGNMENT_RIGHT); },
         [](CWebText& text) { Resize(text, wxRect(10, 10, 262, 60)); }, 1, true},
        // The second line starts below the room inside the padding: not
        // drawn, though the object's own rectangle would show its top.
        {"shorter than its lines", wxRect(10, 10, 240, 90), 10, TwoLines,
         [](CWebText& text) { Resize(text, wxRect(10, 10, 240, 36)); }, 1, true},
        {"a paragraph's background, wider: behind its text alone", wxRect(10, 10, 200, 60), 0,
         [](CWebText& text) {
             wxRichTextAttr style = AlignedParagraph(wxTEXT_ALIGNMENT_LEFT);
             style.SetBackgroundColour(wxColour(250, 220, 90));
             AddParagraph(text.Buffer(), {{"Short", Plain()}}, style);
         },
         [](CWebText& text) { Resize(text, wxRect(10, 10, 230, 60)); }, 1, false},
        {"zoomed", wxRect(10, 10, 150, 60), 0, left, [](CWebText&) {}, 1.5, true},
        {"a larger padding", wxRect(10, 10, 240, 60), 3, left, [](CWebText& text) { text.m_padding = 9; }, 1,
         true},
        {"another colour", wxRect(10, 10, 240, 60), 0, left,
         [](CWebText& text) {
             wxRichTextAttr red;
             red.SetTextColour(wxColour(220, 20, 20));
             text.Buffer().SetStyle(wxRichTextRange(0, 7), red, wxRICHTEXT_SETSTYLE_NONE);
             Resize(text, wxRect(10, 10, 250, 60));
         },
         1, true},
        {"set lower in a taller box", wxRect(10, 10, 240, 60), 0, left,
         [](CWebText& text) {
             text.VerticalAlign = 2;
             Resize(text, wxRect(10, 10, 245, 90));
         },
         1, true},
    };
    for (const LinesCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextOnPage site(c.before);
        site.text->BackgroundMode = 2;
        site.text->m_padding = c.padding;
        c.fill(*site.text);
        const wxImage before = LinesPainted(*site.text);
        LinesPainted(*site.text);
        c.change(*site.text);
        const wxImage after = LinesPainted(*site.text, c.scale);
        // A new text made so, painted first.
        TextOnPage fresh(c.before);
        fresh.text->BackgroundMode = 2;
        fresh.text->m_padding = c.padding;
        c.fill(*fresh.text);
        c.change(*fresh.text);
        EXPECT_TRUE(SamePicture(after, LinesPainted(*fresh.text, c.scale)));
        EXPECT_EQ(!SamePicture(after, before), c.paintsOtherwise);
        // And played again as it was painted.
        EXPECT_TRUE(SamePicture(LinesPainted(*site.text, c.scale), after));
    }
}

namespace
{
wxRichTextAttr RoomFont(const wxString& face, int size, bool bold, bool pixels)
{
    wxRichTextAttr a = Plain();
    a.SetFontFaceName(face);
    if (pixels)
        a.SetFontPixelSize(size);
    else
        a.SetFontPointSize(size);
    a.SetFontWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    return a;
}
} // namespace

// The room a line's trailing space takes is kept per font for every text:
// each text in turn, its first run's font differing from the one before
// in one way, is laid out as wide as its box and its own font's room.
TEST(WebTextLayoutRoom, EachFontGetsItsOwnRoom)
{
    REQUIRE_DISPLAY();
    ASSERT_TRUE(CPageFonts::IsInstalled("DejaVu Sans") && CPageFonts::IsInstalled("Liberation Serif"));
    const std::vector<std::pair<const char*, wxRichTextAttr>> fonts = {
        {"DejaVu Sans, 30 points", RoomFont("DejaVu Sans", 30, false, false)},
        {"bold", RoomFont("DejaVu Sans", 30, true, false)},
        {"20 points", RoomFont("DejaVu Sans", 20, true, false)},
        {"another face", RoomFont("Liberation Serif", 20, true, false)},
        {"20 pixels", RoomFont("Liberation Serif", 20, true, true)},
    };
    int before = -1;
    for (const auto& font : fonts)
    {
        SCOPED_TRACE(font.first);
        TextOnPage site;
        wxRichTextParagraph* paragraph = AddParagraph(site.text->Buffer(), {{"Some words", font.second}});
        const int room = CPageTextDC::LineRoom(
            paragraph->GetCombinedAttributes(paragraph->GetChild(0)->GetAttributes()).GetFont());
        // Each font's room differs from the one before.
        ASSERT_NE(room, before);
        before = room;
        EXPECT_EQ(site.text->TextLayoutWidth(100), 100 + room);
        EXPECT_EQ(site.text->TextLayoutWidth(100), 100 + room);
    }
}
