// A text whose lines the page places one by one ("Optimize text
// positioning") publishes the lines of its layout: on a page that was never
// shown, and so never drawn, it lays itself out for the page.

#include "support/TestSupport.h"

#include "objects/text/WebText.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <gtest/gtest.h>

TEST(WebTextUndrawnLines, ATextNeverDrawnPublishesTheLinesOfADrawnOne)
{
    REQUIRE_DISPLAY();
    const wxString words = "Every word of this text must reach the page, "
                           "line after line, whether or not its page was ever shown.";
    for (const wxSize size : {wxSize(400, 60), wxSize(120, 200)})
    {
        SCOPED_TRACE(wxString::Format("%dx%d", size.x, size.y));
        CWebText undrawn(wxRect(wxPoint(0, 0), size));
        undrawn.SetInitialText(words, nullptr, nullptr);
        undrawn.m_compatibility = 1;
        CWebText drawn(wxRect(wxPoint(0, 0), size));
        drawn.SetInitialText(words, nullptr, nullptr);
        drawn.m_compatibility = 1;
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxMemoryDC dc(bitmap);
            drawn.Draw(&dc);
        }
        const wxString page = undrawn.GetHTMLCode(true);
        EXPECT_EQ(page, drawn.GetHTMLCode(true));
        EXPECT_NE(page.Find("Every word"), wxNOT_FOUND) << page;
        EXPECT_NE(page.Find("shown."), wxNOT_FOUND) << page;
    }
}
