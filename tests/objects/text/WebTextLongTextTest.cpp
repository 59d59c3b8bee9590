// Long texts: a paste of about 100 KB into the in-place editor, and a text
// stored as one long run, are laid out, drawn, written and read in bounded
// time and wrap at the object's width on the canvas as on the page. The text
// is set large, so that its one paragraph is wider than the toolkit's text
// measuring can count in one piece.

#include "editor/InPlaceEditingSite.h"
#include "objects/text/WebTextTestSupport.h"
#include "support/RecordArchive.h"

#include "foundation/FileVersions.h"

#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/richtext/richtextxml.h>

#include <chrono>

using namespace text_test;

namespace
{
constexpr size_t LongTextLength = 100000;
// Generous: each step takes well under a second on an idle machine.
constexpr double LongTextSeconds = 30;

// One paragraph of words, about length characters.
wxString LongParagraph(size_t length)
{
    static const char* const words[] = {"lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing"};
    wxString text;
    text.reserve(length + 16);
    for (size_t i = 0; text.length() < length; ++i)
        text << words[i % WXSIZEOF(words)] << ' ';
    return text;
}

wxRichTextAttr LargeText()
{
    wxRichTextAttr a = Plain();
    a.SetFontSize(48);
    return a;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Laid-out lines of every paragraph, and the longest run.
struct Shape
{
    size_t lines = 0;
    size_t longestRun = 0;
};

Shape ShapeOf(wxRichTextParagraphLayoutBox& box)
{
    Shape shape;
    for (wxRichTextObject* child : box.GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            continue;
        shape.lines += paragraph->GetLines().size();
        for (wxRichTextObject* run : paragraph->GetChildren())
        {
            if (auto* text = wxDynamicCast(run, wxRichTextPlainText))
                shape.longestRun = std::max(shape.longestRun, text->GetText().length());
        }
    }
    return shape;
}

// At 48 points a 300 pixel wide text holds a few words a line: far more
// lines than a thousandth of the characters.
void ExpectWrapped(const Shape& shape, const char* where)
{
    EXPECT_GT(shape.lines, LongTextLength / 1000) << where;
    EXPECT_LE(shape.longestRun, CHtmlRichTextCtrl::MaxRunLength) << where;
}
} // namespace

TEST(WebTextLongText, PasteWrapsAndComesBackInBoundedTime)
{
    REQUIRE_DISPLAY();
    InPlaceEditingSite editing("x");
    editing.object->Buffer().SetBasicStyle(LargeText());
    CHtmlRichTextCtrl* editor = editing.Open();
    ASSERT_NE(editor, nullptr);
    editor->SetBasicStyle(LargeText());
    const wxString text = LongParagraph(LongTextLength);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();

    auto start = std::chrono::steady_clock::now();
    editor->SelectAll();
    editor->Paste();
    editor->Refresh();
    editor->Update();
    wxTheApp->ProcessIdle();
    EXPECT_LT(SecondsSince(start), LongTextSeconds);
    ASSERT_EQ(editor->GetLastPosition(), static_cast<long>(text.length()));
    ExpectWrapped(ShapeOf(editor->GetBuffer()), "editor");
    // Runs are kept apart only while editing.
    const wxRichTextObject* first = RunAt(editor->GetBuffer(), 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetProperties().HasProperty(CHtmlRichTextCtrl::PieceName));

    start = std::chrono::steady_clock::now();
    editing.site.canvas->KillEditFocus();
    wxTheApp->ProcessIdle();
    CWebText& object = *editing.object;
    EXPECT_EQ(object.Buffer().GetText(), text);
    EXPECT_FALSE(RunAt(object.Buffer(), 0, 0)->GetProperties().HasProperty(CHtmlRichTextCtrl::PieceName));
    wxBitmap bitmap(object.Rect.GetRight() + 1, object.Rect.GetBottom() + 1);
    {
        wxMemoryDC dc(bitmap);
        object.Draw(&dc);
    }
    EXPECT_LT(SecondsSince(start), LongTextSeconds);
    ExpectWrapped(ShapeOf(object.Buffer()), "canvas");
}

// A record whose text is one run of 100 KB, as earlier versions stored a
// paste: it opens, draws and publishes line by line in bounded time.
TEST(WebTextLongText, LongRunRecordOpensWrappedAndPublishesEachLine)
{
    REQUIRE_DISPLAY();
    CWebText source(wxRect(0, 0, 300, 200));
    source.Buffer().SetBasicStyle(LargeText());
    const wxString text = LongParagraph(LongTextLength);
    AddParagraph(source.Buffer(), {{text, LargeText()}});
    ASSERT_EQ(ShapeOf(source.Buffer()).longestRun, text.length());
    const ArchiveBytes::Bytes body = StoreRecord(source, BodyVersionCurrent);

    auto start = std::chrono::steady_clock::now();
    CWebText read;
    ASSERT_TRUE(LoadRecord(body, read, BodyVersionCurrent));
    EXPECT_EQ(read.Buffer().GetText(), text);
    read.MoveTo(wxRect(0, 0, 300, 200), nullptr);
    wxBitmap bitmap(310, 210);
    {
        wxMemoryDC dc(bitmap);
        read.Draw(&dc);
    }
    EXPECT_LT(SecondsSince(start), LongTextSeconds);
    const Shape shape = ShapeOf(read.Buffer());
    ExpectWrapped(shape, "opened");

    // Every laid-out line becomes one positioned block of the page.
    start = std::chrono::steady_clock::now();
    read.m_compatibility = 1;
    const wxString html = read.GetHTMLCode(true);
    EXPECT_LT(SecondsSince(start), LongTextSeconds);
    size_t blocks = 0;
    for (size_t at = html.find("class=\"optimize\""); at != wxString::npos; at = html.find("class=\"optimize\"", at + 1))
        ++blocks;
    EXPECT_EQ(blocks, shape.lines);
}
