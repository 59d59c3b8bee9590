// The family of new text: the page's font by its CSS name, installed here or
// not, on the canvas, in what the toolbar and the font dialog read from the
// editor, and on the published page; never the system font's placeholder.

#include "editor/InPlaceEditingSite.h"
#include "objects/text/WebTextTestSupport.h"

#include "foundation/ColorFunctions.h"

#include <wx/richtext/richtextformatdlg.h>
#include <wx/settings.h>

using namespace text_test;

TEST(WebTextFontFamily, NewTextNamesThePagesFamilyEverywhere)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* pageFont;
        const char* family;
        const char* css;
    } cases[] = {
        {"Arial", "Arial", "font-family:Arial, sans-serif;"},
        {"Times New Roman", "Times New Roman", "font-family:'Times New Roman', serif;"},
        {"", "Arial", "font-family:Arial, sans-serif;"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pageFont);
        ASSERT_TRUE(IsWebSafeFontName(c.family));
        InPlaceEditingSite editing("x");
        editing.site.Page().FontName = c.pageFont;
        CWebText& text = *editing.object;
        text.SetInitialText("Hello world", &editing.site.doc, editing.site.item);
        EXPECT_EQ(text.Buffer().GetBasicStyle().GetFontFaceName(), c.family);
        wxRichTextAttr run;
        ASSERT_TRUE(text.Buffer().GetStyle(3, run));
        EXPECT_EQ(run.GetFontFaceName(), c.family);
        // The canvas asks the font system for the family by this name.
        EXPECT_EQ(run.GetFont().GetFaceName(), c.family);

        const wxString html = text.GetHTMLCode(true);
        EXPECT_TRUE(html.StartsWith(wxString("<div style=\"") + c.css)) << html;
        EXPECT_FALSE(html.Contains("Sans")) << html;

        // The format toolbar and the font dialog read the caret's style.
        CHtmlRichTextCtrl* editor = editing.Open();
        ASSERT_NE(editor, nullptr);
        wxRichTextAttr caret;
        editor->GetStyleForRange(wxRichTextRange(2, 3), caret);
        EXPECT_EQ(caret.GetFontFaceName(), c.family);
        wxRichTextFormattingDialog dialog(wxRICHTEXT_FORMAT_FONT, editing.site.frame);
        dialog.GetStyle(editor, wxRichTextRange(0, editor->GetLastPosition()));
        EXPECT_EQ(dialog.GetAttributes().GetFontFaceName(), c.family);

        // Removing the formatting goes back to the same family.
        editor->SelectNone();
        ASSERT_TRUE(editing.Command(12204));
        EXPECT_EQ(editing.At(3).GetFontFaceName(), c.family);
    }
}

// The basic style of texts made on pages of other fonts and sizes, back and
// forth: each text's is its own page's family and size, the system font's
// size where the page sets none, in the system's text colour.
TEST(WebTextFontFamily, EachTextTakesItsOwnPagesFamilyAndSize)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* pageFont;
        int pageSize;
        const char* family;
    } turns[] = {{"Times New Roman", 20, "Times New Roman"}, {"", 0, "Arial"},       {"Georgia", 0, "Georgia"},
                 {"Georgia", 9, "Georgia"},                  {"Georgia", 20, "Georgia"}, {"", 0, "Arial"},
                 {"Times New Roman", 20, "Times New Roman"}, {"Times New Roman", 0, "Times New Roman"}};
    const int systemSize = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize();
    const wxColour systemColour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    InPlaceEditingSite editing("x");
    for (size_t i = 0; i < std::size(turns); ++i)
    {
        SCOPED_TRACE(i);
        editing.site.Page().FontName = turns[i].pageFont;
        editing.site.Page().FontSize = turns[i].pageSize;
        CWebText text(wxRect(0, 0, 200, 40));
        text.SetInitialText("Hello world", &editing.site.doc, editing.site.item);
        const wxRichTextAttr& basic = text.Buffer().GetBasicStyle();
        EXPECT_EQ(basic.GetFontFaceName(), turns[i].family);
        EXPECT_EQ(basic.GetFontSize(), turns[i].pageSize > 0 ? turns[i].pageSize : systemSize);
        EXPECT_EQ(basic.GetTextColour(), systemColour);
        EXPECT_EQ(basic.GetAlignment(), wxTEXT_ALIGNMENT_LEFT);
    }
}
