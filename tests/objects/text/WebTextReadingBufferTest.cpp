// The buffer records are gone through in is lent as made, whatever the
// text gone through before left in it.

#include "objects/text/WebTextReadingBuffer.h"

#include <wx/cmdproc.h>
#include <wx/event.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <gtest/gtest.h>

namespace
{
class WebTextReadingBufferCommand : public wxCommand
{
public:
    WebTextReadingBufferCommand() : wxCommand(true, "typing") {}
    bool Do() override { return true; }
    bool Undo() override { return true; }
};

// Every state of the buffer as that of a buffer never used; told is not
// told of its changes.
void WebTextReadingBufferExpectMade(wxRichTextBuffer& buffer, wxEvtHandler& told)
{
    const wxRichTextBuffer made;
    EXPECT_EQ(buffer.GetStyleSheet(), nullptr);
    EXPECT_TRUE(buffer.GetBasicStyle() == made.GetBasicStyle());
    EXPECT_TRUE(buffer.GetDefaultStyle() == made.GetDefaultStyle());
    EXPECT_TRUE(buffer.GetProperties() == made.GetProperties());
    EXPECT_EQ(buffer.GetChildCount(), made.GetChildCount());
    EXPECT_EQ(buffer.IsShown(), made.IsShown());
    EXPECT_EQ(buffer.GetPartialParagraph(), made.GetPartialParagraph());
    EXPECT_EQ(buffer.IsModified(), made.IsModified());
    EXPECT_EQ(buffer.GetHandlerFlags(), made.GetHandlerFlags());
    EXPECT_EQ(buffer.GetScale(), made.GetScale());
    EXPECT_EQ(buffer.GetCommandProcessor()->GetCommands().GetCount(), 0u);
    // No style begun.
    EXPECT_FALSE(buffer.EndStyle());
    EXPECT_FALSE(buffer.RemoveEventHandler(&told));
}
} // namespace

// A text leaves every state a buffer holds changed: the next lend is the
// same buffer, as made; a lend inside a lend is another buffer, as made.
TEST(WebTextReadingBuffer, LentAsMadeWhateverTheTextBeforeLeft)
{
    wxRichTextStyleSheet sheet;
    wxEvtHandler told;
    wxRichTextBuffer* first = nullptr;
    for (int lend = 0; lend < 2; ++lend)
    {
        CWebTextReadingBuffer reading;
        wxRichTextBuffer& buffer = reading.Buffer();
        if (first)
            EXPECT_EQ(&buffer, first);
        first = &buffer;
        WebTextReadingBufferExpectMade(buffer, told);
        {
            CWebTextReadingBuffer inner;
            EXPECT_NE(&inner.Buffer(), &buffer);
            WebTextReadingBufferExpectMade(inner.Buffer(), told);
        }

        wxRichTextAttr bold;
        bold.SetFontWeight(wxFONTWEIGHT_BOLD);
        bold.SetTextColour(wxColour(0, 100, 0));
        buffer.SetStyleSheet(&sheet);
        buffer.SetBasicStyle(bold);
        buffer.SetMargins(9);
        buffer.SetDefaultStyle(bold);
        buffer.GetProperties().SetProperty("note", "kept");
        buffer.AddParagraph("words");
        buffer.Show(false);
        buffer.SetPartialParagraph(true);
        buffer.Modify(true);
        buffer.SetHandlerFlags(wxRICHTEXT_HANDLER_INCLUDE_STYLESHEET);
        buffer.SetScale(2);
        buffer.GetCommandProcessor()->Submit(new WebTextReadingBufferCommand);
        buffer.BeginStyle(bold);
        buffer.AddEventHandler(&told);
    }
}
