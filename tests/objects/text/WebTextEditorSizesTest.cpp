// The in-place editor lays the text out as the canvas does: its lines as
// high as the page's, one paragraph straight after another, in the fonts
// and sizes the page has.
#include "objects/text/WebText.h"

#include "editor/InPlaceEditingSite.h"
#include "objects/text/WebTextTestSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <string>
#include <vector>

namespace
{
// The top of each paragraph's first line, laid out in the buffer.
std::vector<int> EditorSizesLineTops(wxRichTextBuffer& buffer)
{
    std::vector<int> tops;
    for (wxRichTextObject* child : buffer.GetChildren())
        if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
            if (!paragraph->GetLines().empty())
                tops.push_back(paragraph->GetLines().front()->GetAbsolutePosition().y);
    return tops;
}
} // namespace

TEST(WebTextEditorSizes, EditorLinesStandAsTheCanvasDrawsThem)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* family;
        int points;
    } fonts[] = {{"Arial", 10}, {"Arial", 12}, {"Times New Roman", 14}, {"Courier New", 9}, {"Arial", 24}};
    for (const auto& f : fonts)
    {
        SCOPED_TRACE(std::string(f.family) + " " + std::to_string(f.points));
        InPlaceEditingSite editing("");
        editing.object->Rect = wxRect(100, 50, 400, 300);
        wxRichTextBuffer& buffer = editing.object->Buffer();
        buffer.Clear();
        wxRichTextAttr plain = text_test::Plain();
        plain.SetFontFaceName(f.family);
        plain.SetFontSize(f.points);
        for (const char* words : {"Typing words", "second", "third", "fourth"})
            text_test::AddParagraph(buffer, {{words, plain}});
        // The canvas's own lines, as it draws them.
        wxBitmap bitmap(600, 400);
        {
            wxMemoryDC dc(bitmap);
            editing.object->Draw(&dc);
        }
        const std::vector<int> canvas = EditorSizesLineTops(buffer);
        ASSERT_EQ(canvas.size(), 4u);

        CHtmlRichTextCtrl* editor = editing.Open();
        ASSERT_NE(editor, nullptr);
        // As the editor first shows them, and after typing.
        EXPECT_EQ(EditorSizesLineTops(editor->GetBuffer()), canvas);
        editor->SetInsertionPoint(0);
        editor->WriteText("New ");
        editor->LayoutContent();
        EXPECT_EQ(EditorSizesLineTops(editor->GetBuffer()), canvas);
    }
}
