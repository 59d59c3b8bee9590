// The main frame's Format and Link commands reach the text edited in place
// on its canvas, and their update states follow the editor.
#include "mainframe/MainFrameFixture.h"

#include "editor/InPlaceEditingSite.h"

#include <gtest/gtest.h>

namespace
{
class CanvasFrameTextTest : public MainFrameTest
{
protected:
    void TearDown() override
    {
        if (m_frame && m_frame->m_pCanvas)
            m_frame->m_pCanvas->KillEditFocus();
        wxTheApp->ProcessIdle();
        m_site.reset();
        MainFrameTest::TearDown();
    }

    // A shown frame with a text object open in the canvas's editor.
    CHtmlRichTextCtrl* StartEditing()
    {
        CMainFrame* frame = OpenFrame();
        frame->Show();
        m_site.reset(new ShownSite(frame));
        m_choice = new wxChoice(frame, wxID_ANY);
        m_site->doc.CreateRichTextStyleSheet(m_choice, nullptr);
        m_text = new CWebText(wxRect(40, 40, 300, 100));
        m_site->Add(m_text, "Text1");
        m_text->m_buffer.SetStyleSheet(&m_site->doc.StyleSheet);
        m_text->m_buffer.AddParagraph("Hello world");
        m_text->OnOpen(m_site->view);
        wxTheApp->Yield(true);
        return frame->m_pCanvas->m_pEditor;
    }

    InPlaceKind<CWebText> m_kind{"CWebText", "Text"};
    std::unique_ptr<ShownSite> m_site;
    wxChoice* m_choice = nullptr;
    CWebText* m_text = nullptr;
};

TEST_F(CanvasFrameTextTest, FormatCommandsOfTheFrameActOnTheEditedText)
{
    REQUIRE_DISPLAY();
    CHtmlRichTextCtrl* editor = StartEditing();
    ASSERT_NE(editor, nullptr);
    editor->SetSelection(0, 5);

    EXPECT_TRUE(UpdateUi(m_frame, 12167).enabled);
    EXPECT_FALSE(UpdateUi(m_frame, 12167).checked);
    EXPECT_TRUE(Command(m_frame, 12167));
    wxRichTextAttr attributes;
    editor->GetStyle(2, attributes);
    EXPECT_EQ(attributes.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(UpdateUi(m_frame, 12167).checked);

    EXPECT_TRUE(Command(m_frame, 12172));
    EXPECT_TRUE(UpdateUi(m_frame, 12172).checked);
    EXPECT_FALSE(UpdateUi(m_frame, 12171).checked);

    EXPECT_TRUE(Command(m_frame, 12291));
    wxRichTextAttr paragraph;
    paragraph.SetFlags(wxTEXT_ATTR_PARAGRAPH);
    editor->GetStyle(2, paragraph);
    EXPECT_EQ(paragraph.GetLineSpacing(), 20);

    // The format toolbar's choices follow the editor too.
    for (int id : {12147, 12148, 12149, 12150, 12229, 18100, 12204})
        EXPECT_TRUE(UpdateUi(m_frame, id).enabled) << id;

    // Editing ends: the commands wait for the next text.
    m_frame->m_pCanvas->KillEditFocus();
    EXPECT_EQ(m_text->m_buffer.GetText(), "Hello world");
    for (int id : {12147, 12148, 12167, 12172, 12291, 12204, 12229, 18100})
        EXPECT_FALSE(UpdateUi(m_frame, id).enabled) << id;
    // Styles stays available.
    EXPECT_TRUE(UpdateUi(m_frame, 12208).enabled);
}

TEST_F(CanvasFrameTextTest, CommandsFromTheEditorsMenuReachTheCanvasOnce)
{
    REQUIRE_DISPLAY();
    CHtmlRichTextCtrl* editor = StartEditing();
    ASSERT_NE(editor, nullptr);
    editor->SetSelection(0, 5);
    // As the context menu sends it: to the editor, climbing to the canvas.
    wxCommandEvent strike(wxEVT_MENU, 12210);
    strike.SetEventObject(editor);
    EXPECT_TRUE(editor->GetEventHandler()->ProcessEvent(strike));
    wxRichTextAttr attributes;
    editor->GetStyle(2, attributes);
    // Applied once, not toggled back by a second handler on the way up.
    ASSERT_TRUE(attributes.HasTextEffects());
    EXPECT_EQ(attributes.GetTextEffects() & 4, 4);
}
} // namespace
