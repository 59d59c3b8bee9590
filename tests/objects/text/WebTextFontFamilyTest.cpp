// The family of new text: the page's font by its CSS name, installed here or
// not, on the canvas, in what the toolbar and the font dialog read from the
// editor, and on the published page; never the system font's placeholder.

#include "editor/InPlaceEditingSite.h"
#include "objects/text/WebTextTestSupport.h"

#include "foundation/ColorFunctions.h"

#include <wx/richtext/richtextformatdlg.h>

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
