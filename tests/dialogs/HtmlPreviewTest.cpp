#include "dialogs/HtmlPreview.h"

#include "app/ZelvanApp.h"
#include "support/TestSupport.h"

#include <wx/frame.h>
#include <wx/stc/stc.h>

// Both custom-code dialogs size their fonts through the application, so a
// screen that is not 96 dots per inch gets the same scaled sizes in each.
TEST(HtmlPreview, FontSizesFollowTheScreenResolution)
{
    REQUIRE_DISPLAY();
    CZelvanApp& app = wxGetApp();
    const int saved = app.m_nScreenPPI;
    const struct
    {
        int ppi;
        int size;
        int scaled;
    } cases[] = {{96, 8, 8}, {96, 10, 10}, {120, 10, 8}, {144, 9, 6}, {72, 8, 11}};
    for (const auto& c : cases)
    {
        app.m_nScreenPPI = c.ppi;
        EXPECT_EQ(ScaledFontSize(c.size), c.scaled) << c.ppi << " dpi, size " << c.size;
        const wxFont font = CodeEditFont(c.size);
        EXPECT_EQ(font.GetPointSize(), c.scaled) << c.ppi << " dpi, size " << c.size;
        EXPECT_EQ(font.GetFaceName(), "Courier New");
    }
    app.m_nScreenPPI = saved;
}

TEST(HtmlPreview, PreviewIsReadOnlyHtmlThatTakesNewText)
{
    REQUIRE_DISPLAY();
    wxFrame frame(nullptr, wxID_ANY, "preview");
    wxStyledTextCtrl* preview = CreateHtmlPreview(&frame, 11049);
    EXPECT_EQ(preview->GetId(), 11049);
    EXPECT_EQ(preview->GetLexer(), wxSTC_LEX_HTML);
    EXPECT_EQ(preview->StyleGetForeground(wxSTC_H_TAG), wxColour(128, 0, 128));
    EXPECT_EQ(preview->GetMarginWidth(0), 0);
    EXPECT_TRUE(preview->GetReadOnly());

    // Typing is refused; the preview text is replaced only through the helper.
    preview->AddText("typed");
    EXPECT_EQ(preview->GetText(), "");
    ShowHtmlPreview(preview, "<p>a</p>");
    EXPECT_EQ(preview->GetText(), "<p>a</p>");
    EXPECT_TRUE(preview->GetReadOnly());
    ShowHtmlPreview(preview, "");
    EXPECT_EQ(preview->GetText(), "");
}
