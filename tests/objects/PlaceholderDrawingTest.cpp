// The canvas placeholders of the kinds that show no picture of their own
// (a script, a file publisher, a Flash movie): at the size the Toolbox gives
// them their words stay inside the box instead of being cut at its edges.

#include "support/TestSupport.h"

#include "objects/feeds/WebFilePublisher.h"
#include "objects/media/WebFlash.h"
#include "objects/text/WebHtml.h"
#include "objects/text/WebJavaScript.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// The object drawn on white at the origin, in a picture of its own size.
wxImage Drawn(CZelvanObject& object)
{
    wxBitmap bitmap(object.Rect.width, object.Rect.height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        object.Draw(&dc);
    }
    return bitmap.ConvertToImage();
}

// True when, inside the one-pixel frame, the columns next to the left and
// right edges hold the same colour as the column beside them in every row:
// no text runs over an edge. The placeholders' fills change from row to
// row only.
bool EdgesFreeOfText(const wxImage& image)
{
    const int w = image.GetWidth();
    for (int y = 1; y + 1 < image.GetHeight(); ++y)
        for (const int x : {1, 2, w - 3, w - 2})
        {
            const int next = x < w / 2 ? x + 1 : x - 1;
            if (image.GetRed(x, y) != image.GetRed(next, y) || image.GetGreen(x, y) != image.GetGreen(next, y) ||
                image.GetBlue(x, y) != image.GetBlue(next, y))
                return false;
        }
    return true;
}
} // namespace

TEST(PlaceholderDrawing, WordsFitTheBoxTheToolboxGives)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<CZelvanObject>()> make;
    };
    const Case cases[] = {
        {"script", [] { return std::make_unique<CWebJavaScript>(wxRect(0, 0, 100, 100)); }},
        {"file publisher", [] { return std::make_unique<CWebFilePublisher>(wxRect(0, 0, 60, 50)); }},
        {"Flash movie", [] { return std::make_unique<CWebFlash>(wxRect(0, 0, 100, 100)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CZelvanObject> object = c.make();
        const wxImage image = Drawn(*object);
        ASSERT_TRUE(image.IsOk());
        EXPECT_TRUE(EdgesFreeOfText(image));
    }
}

TEST(PlaceholderDrawing, FontsShrinkAndTextsBreakToFit)
{
    REQUIRE_DISPLAY();
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const wxFont big(20, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Courier");
    const wxString word = "JavaScript";

    // Room enough: the font stays as it is.
    EXPECT_EQ(FitPlaceholderFont(dc, big, word, wxSize(1000, 100)).GetPointSize(), 20);
    // Narrow: the largest size that fits, and it does fit.
    const wxFont fitted = FitPlaceholderFont(dc, big, word, wxSize(92, 100));
    EXPECT_LT(fitted.GetPointSize(), 20);
    EXPECT_GE(fitted.GetPointSize(), 6);
    const auto widthIn = [&dc, &word](const wxFont& font) {
        dc.SetFont(font);
        return dc.GetTextExtent(word).x;
    };
    EXPECT_LE(widthIn(fitted), 92);
    wxFont larger = fitted;
    larger.SetPointSize(fitted.GetPointSize() + 1);
    EXPECT_GT(widthIn(larger), 92);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    // Nothing fits: the smallest size.
    EXPECT_EQ(FitPlaceholderFont(dc, big, word, wxSize(2, 2)).GetPointSize(), 6);

    // Lines of at most the width, each word kept whole, none lost.
    const wxString text = "Flash content: not shown by current browsers";
    const wxString wrapped = WrapPlaceholderText(dc, text, 90);
    wxString joined = wrapped;
    joined.Replace("\n", " ");
    EXPECT_EQ(joined, text);
    EXPECT_GT(wxSplit(wrapped, '\n', '\0').size(), 1u);
    for (const wxString& line : wxSplit(wrapped, '\n', '\0'))
        EXPECT_TRUE(dc.GetTextExtent(line).x <= 90 || !line.Contains(" ")) << line;
    EXPECT_EQ(WrapPlaceholderText(dc, "x  y", 1000), "x y");
}

// A script's name and a file publisher's description stand in the lower
// half in the interface's font; the panel's word stays above them.
TEST(PlaceholderDrawing, TheLabelAndTheWordNeverOverlap)
{
    REQUIRE_DISPLAY();
    wxBitmap probe(10, 10, 24);
    wxMemoryDC measure(probe);
    measure.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const int labelHeight = measure.GetTextExtent("Downloads").y;
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<CZelvanObject>(const wxRect&)> make;
    };
    const Case kinds[] = {
        {"file publisher",
         [](const wxRect& rect) {
             auto object = std::make_unique<CWebFilePublisher>(rect);
             object->Description = "Downloads";
             return std::unique_ptr<CZelvanObject>(std::move(object));
         }},
        {"script",
         [](const wxRect& rect) {
             auto object = std::make_unique<CWebJavaScript>(rect);
             object->ScriptName = "Downloads";
             return std::unique_ptr<CZelvanObject>(std::move(object));
         }},
    };
    for (const Case& kind : kinds)
        for (const wxSize size : {wxSize(60, 50), wxSize(100, 100), wxSize(200, 80), wxSize(300, 200)})
        {
            SCOPED_TRACE(wxString::Format("%s %dx%d", kind.what, size.x, size.y));
            const wxImage image = Drawn(*kind.make(wxRect(wxPoint(0, 0), size)));
            // The fill changes from row to row only: text is what differs
            // from the row's fill next to the frame.
            std::vector<int> rows;
            for (int y = 1; y + 1 < size.y; ++y)
                for (int x = 2; x + 2 < size.x; ++x)
                    if (image.GetRed(x, y) != image.GetRed(1, y) || image.GetBlue(x, y) != image.GetBlue(1, y))
                    {
                        rows.push_back(y);
                        break;
                    }
            const int middle = size.y / 2;
            int wordRows = 0;
            int labelTop = size.y;
            int labelBottom = -1;
            for (const int y : rows)
                if (y < middle)
                    ++wordRows;
                else
                {
                    labelTop = std::min(labelTop, y);
                    labelBottom = std::max(labelBottom, y);
                }
            EXPECT_GT(wordRows, 0);
            ASSERT_GE(labelBottom, labelTop);
            // Only the label's one line below the middle.
            EXPECT_LE(labelBottom - labelTop + 1, labelHeight);
        }
}
