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
    for (int ppi : {96, 120, 72})
    {
        app.m_nScreenPPI = ppi;
        for (int size : {8, 10})
        {
            const int scaled = app.ScaleFont(size);
            EXPECT_EQ(ScaledFontSize(size), scaled) << ppi << " dpi, size " << size;
            const wxFont font = CodeEditFont(size);
            EXPECT_EQ(font.GetPointSize(), scaled) << ppi << " dpi, size " << size;
            EXPECT_EQ(font.GetFaceName(), "Courier New");
        }
    }
    // The object dialog's 8 points on a 120 dots-per-inch screen.
    app.m_nScreenPPI = 120;
    EXPECT_EQ(CodeEditFont(8).GetPointSize(), 6);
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
