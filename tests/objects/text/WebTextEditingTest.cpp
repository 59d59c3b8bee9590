// Typing into a text object on the canvas: where the editor opens, what it
// starts with, and what closing it leaves behind.
#include "objects/text/WebText.h"

#include "editor/BaseTool.h"
#include "editor/InPlaceEditingSite.h"
#include "foundation/wxSerialize.h"
#include "html/RichTextLinkProperties.h"
#include "support/StandardErrorCapture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
class WebTextEditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        m_editing.reset(new InPlaceEditingSite);
        m_site = &m_editing->site;
        m_text = m_editing->object;
        m_site->Page().HtmlModified = false;
    }
    void TearDown() override
    {
        m_editing.reset();
        wxTheApp->ProcessIdle();
    }

    CHtmlRichTextCtrl* Open() { return m_editing->Open(); }
    size_t UndoSteps() { return m_editing->UndoSteps(); }
    // A double click of the left button on the canvas at a window point.
    void DoubleClick(wxPoint point)
    {
        wxMouseEvent click(wxEVT_LEFT_DCLICK);
        click.SetPosition(point);
        click.SetEventObject(m_site->canvas);
        m_site->canvas->GetEventHandler()->ProcessEvent(click);
        wxTheApp->ProcessIdle();
    }
    // Escape in the editor, as the user presses it.
    void PressEscape(CHtmlRichTextCtrl* editor)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(editor);
        editor->GetEventHandler()->ProcessEvent(key);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    // Characters typed into the editor through its own key handling.
    static void Type(CHtmlRichTextCtrl* editor, const wxString& text)
    {
        for (wxUniChar c : text)
        {
            wxKeyEvent key(wxEVT_CHAR);
            key.m_keyCode = static_cast<int>(c.GetValue());
            key.m_uniChar = c;
            key.SetEventObject(editor);
            editor->GetEventHandler()->ProcessEvent(key);
        }
    }

    // The bytes a save of the site writes.
    std::string SavedBytes()
    {
        wxMemoryOutputStream stream;
        {
            wxSerialize archive(stream);
            EXPECT_TRUE(m_site->doc.Serialize(archive) && archive.IsOk());
        }
        const wxStreamBuffer* buffer = stream.GetOutputStreamBuffer();
        const auto* start = static_cast<const char*>(buffer->GetBufferStart());
        return std::string(start, start + buffer->GetIntPosition());
    }

    std::unique_ptr<InPlaceEditingSite> m_editing;
    EditorTestSite* m_site = nullptr;
    CWebText* m_text = nullptr;
};

TEST_F(WebTextEditingTest, EditorCoversTheTextAreaInsideTheBorder)
{
    struct Case
    {
        wxRect rect;
        int border;
        wxPoint scroll;  // scroll units of 20 pixels
        wxRect editor;   // in window coordinates
    };
    const Case cases[] = {
        {wxRect(100, 50, 200, 80), 0, wxPoint(0, 0), wxRect(100, 50, 199, 79)},
        {wxRect(100, 50, 200, 80), 3, wxPoint(0, 0), wxRect(103, 53, 193, 73)},
        // A border wider than the box leaves the box as it is.
        {wxRect(100, 50, 200, 80), 100, wxPoint(0, 0), wxRect(100, 50, 199, 79)},
        // A rectangle drawn from right to left is normalised first.
        {wxRect(299, 129, -198, -78), 0, wxPoint(0, 0), wxRect(100, 50, 199, 79)},
        // The editor sits where the page point shows in the scrolled window.
        {wxRect(100, 50, 200, 80), 2, wxPoint(2, 1), wxRect(62, 32, 195, 75)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.border << " " << c.rect.width);
        m_text->Rect = c.rect;
        m_text->BorderWidth = c.border;
        m_site->canvas->Scroll(c.scroll);
        CHtmlRichTextCtrl* editor = Open();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetRect(), c.editor);
        EXPECT_EQ(editor->GetId(), 1444);
        EXPECT_EQ(editor->m_pObject, m_text);
        EXPECT_FALSE(editor->m_bFixedSize);
        EXPECT_TRUE(m_text->InPlaceEditing);
        m_site->canvas->KillEditFocus();
        wxTheApp->ProcessIdle();
    }
}

TEST_F(WebTextEditingTest, EditorStartsWithTheTextItsLinksAndTheSiteStyles)
{
    wxRichTextAttr link;
    link.SetURL("http://example.com/");
    m_text->Buffer().SetStyle(wxRichTextRange(6, 10), link);
    CRichTextLinkProperties::SetOnRange(m_text->Buffer(), wxRichTextRange(6, 10), CRichTextLinkProperties::TargetName,
                                        "_blank");
    m_text->BackgroundMode = 0;
    m_text->BackgroundColor = wxColour(10, 20, 30);

    CHtmlRichTextCtrl* editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetValue(), "Hello world");
    EXPECT_EQ(editor->GetInsertionPoint(), editor->GetLastPosition());
    EXPECT_EQ(editor->GetBuffer().GetStyleSheet(), &m_site->doc.StyleSheet);
    EXPECT_EQ(editor->wxWindow::GetBackgroundColour(), wxColour(10, 20, 30));
    EXPECT_TRUE(editor->IsShown());
    wxRichTextAttr attributes;
    ASSERT_TRUE(editor->GetStyle(7, attributes));
    EXPECT_EQ(attributes.GetURL(), "http://example.com/");
    wxRichTextObject* run = editor->GetFocusObject()->GetLeafObjectAtPosition(7);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(CRichTextLinkProperties::GetTarget(*run), "_blank");
    // Paragraphs are set without spacing.
    EXPECT_EQ(editor->GetBasicStyle().GetParagraphSpacingAfter(), 0);
    EXPECT_TRUE(editor->GetBasicStyle().HasParagraphSpacingBefore());
    m_site->canvas->KillEditFocus();
    wxTheApp->ProcessIdle();

    // A transparent text edits on the colour behind it.
    m_text->BackgroundMode = 2;
    m_site->Page().BackgroundColor = wxColour(200, 100, 50);
    editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->wxWindow::GetBackgroundColour(), m_text->GetDocumentBackgroundColor());
    EXPECT_EQ(editor->wxWindow::GetBackgroundColour(), wxColour(200, 100, 50));
}

TEST_F(WebTextEditingTest, ContextMenuListsTheEditingCommandsAndTheSiteStyles)
{
    CHtmlRichTextCtrl* editor = Open();
    ASSERT_NE(editor, nullptr);
    wxMenu* menu = editor->GetContextMenu();
    ASSERT_NE(menu, nullptr);
    // Ids in order; 0 a separator, -1 a submenu.
    const std::vector<int> expected = {5007,  5008,  0,     5031,  5032,  5033,  5034,  0,     5037,  0,     12167,
                                       12168, 12169, 12210, 0,     12212, 12211, 0,     12171, 12172, 12173, 12213,
                                       0,     12273, 12274, 12277, 12276, 0,     -1,    0,     12170, 12194, 0,
                                       18100, 12229, 0,     -1,    0,     -1,    0,     12278, 12204};
    std::vector<int> ids;
    for (wxMenuItem* item : menu->GetMenuItems())
        ids.push_back(item->IsSeparator() ? 0 : item->IsSubMenu() ? -1 : item->GetId());
    EXPECT_EQ(ids, expected);
    const wxMenuItemList& items = menu->GetMenuItems();
    EXPECT_TRUE(items[10]->IsCheckable());
    EXPECT_TRUE(items[21]->IsCheckable());
    EXPECT_FALSE(items[23]->IsCheckable());
    EXPECT_EQ(items[28]->GetItemLabelText(), "Line Spacing");

    wxMenu* spacing = items[28]->GetSubMenu();
    std::vector<int> spacingIds;
    for (wxMenuItem* item : spacing->GetMenuItems())
        spacingIds.push_back(item->IsSeparator() ? 0 : item->GetId());
    EXPECT_EQ(spacingIds, (std::vector<int>{12282, 12283, 12284, 12285, 12286, 12287, 12288, 12289, 12290, 12291, 0,
                                            12292}));
    EXPECT_EQ(spacing->FindItem(12286)->GetItemLabelText(), "1.0 (default)");

    // One style item per text style of the site, in its order.
    wxMenu* styles = items[38]->GetSubMenu();
    EXPECT_EQ(items[38]->GetItemLabelText(), "Style");
    ASSERT_EQ(styles->GetMenuItemCount(), std::min<size_t>(m_site->doc.Styles.GetCount(), 17));
    for (size_t i = 0; i < styles->GetMenuItemCount(); ++i)
        EXPECT_EQ(styles->FindItemByPosition(i)->GetId(), 12130 + static_cast<int>(i));
}

TEST_F(WebTextEditingTest, StyleSubmenuIsEmptyWithoutStyles)
{
    m_site->doc.Styles.Clear();
    CHtmlRichTextCtrl* editor = Open();
    ASSERT_NE(editor, nullptr);
    wxMenuItem* style = editor->GetContextMenu()->GetMenuItems()[38];
    ASSERT_TRUE(style->IsSubMenu());
    EXPECT_EQ(style->GetSubMenu()->GetMenuItemCount(), 0u);
}

TEST_F(WebTextEditingTest, ASecondOpenKeepsTheFirstEditor)
{
    CHtmlRichTextCtrl* first = Open();
    ASSERT_NE(first, nullptr);
    auto* other = m_site->Add(new CWebText(wxRect(10, 300, 100, 40)));
    other->OnOpen(m_site->view);
    EXPECT_EQ(m_site->canvas->m_pEditor, first);
    EXPECT_FALSE(other->InPlaceEditing);
    EXPECT_EQ(m_site->canvas->GetChildren().GetCount(), 1u);
}

TEST_F(WebTextEditingTest, TypingThenEscapeKeepsTheTextAsOneUndoStep)
{
    const size_t before = UndoSteps();
    CHtmlRichTextCtrl* editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(m_site->canvas->InEditMode());
    Type(editor, "!!");
    ASSERT_EQ(editor->GetValue(), "Hello world!!");
    // Nothing reaches the page while typing.
    EXPECT_EQ(UndoSteps(), before);
    EXPECT_FALSE(m_site->doc.IsModified());

    PressEscape(editor);
    EXPECT_EQ(m_site->canvas->m_pEditor, nullptr);
    EXPECT_FALSE(m_site->canvas->InEditMode());
    EXPECT_EQ(m_site->canvas->FindWindow(1444), nullptr);
    EXPECT_EQ(m_text->Buffer().GetText(), "Hello world!!");
    EXPECT_FALSE(m_text->InPlaceEditing);
    EXPECT_TRUE(m_text->RefreshCache);
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_TRUE(m_site->doc.IsModified());
    EXPECT_TRUE(m_site->Page().HtmlModified);
    // A further Escape on the canvas changes nothing.
    m_site->canvas->KillEditFocus();
    EXPECT_EQ(UndoSteps(), before + 1);
}

TEST_F(WebTextEditingTest, DoubleClicksOpenTheEditorAndEndEditing)
{
    CBaseTool::g_toolType = 16000;
    m_site->view->m_selection.Clear();
    m_site->view->m_selection.Append(m_text);
    const size_t before = UndoSteps();
    DoubleClick(wxPoint(150, 80));
    CHtmlRichTextCtrl* editor = m_site->canvas->m_pEditor;
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsShown());
    EXPECT_EQ(editor->m_pObject, m_text);
    editor->WriteText(" again");

    // A double click ends editing before the tool sees it: the text is kept
    // and the selected object opens anew.
    DoubleClick(wxPoint(150, 80));
    EXPECT_EQ(m_text->Buffer().GetText(), "Hello world again");
    EXPECT_EQ(UndoSteps(), before + 1);
    ASSERT_NE(m_site->canvas->m_pEditor, nullptr);
    EXPECT_NE(m_site->canvas->m_pEditor, editor);
    EXPECT_EQ(m_site->canvas->m_pEditor->GetValue(), "Hello world again");
}

TEST_F(WebTextEditingTest, TabEndsEditingAndSelectsTheNextObject)
{
    auto* behind = new CZelvanObject(wxRect(10, 300, 40, 40));
    m_site->doc.Add(m_site->item, behind);
    // The text lies behind the new object: Tab walks towards the back.
    m_site->Page().Objects.erase(m_site->Page().Objects.end() - 1);
    m_site->Page().Objects.insert(m_site->Page().Objects.begin(), behind);
    m_site->view->m_selection.Clear();
    m_site->view->m_selection.Append(m_text);
    CHtmlRichTextCtrl* editor = Open();
    ASSERT_NE(editor, nullptr);
    const size_t before = UndoSteps();
    Type(editor, "?");

    wxKeyEvent tab(wxEVT_KEY_DOWN);
    tab.m_keyCode = WXK_TAB;
    tab.SetEventObject(editor);
    editor->GetEventHandler()->ProcessEvent(tab);
    // The editor inserts no tab; the canvas takes the key after it.
    EXPECT_EQ(editor->GetValue(), "Hello world?");
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(m_site->canvas->m_pEditor, nullptr);
    EXPECT_EQ(m_text->Buffer().GetText(), "Hello world?");
    EXPECT_EQ(UndoSteps(), before + 1);
    ASSERT_EQ(m_site->view->m_selection.GetCount(), 1u);
    EXPECT_EQ(m_site->view->m_selection.GetFirst()->GetData(), behind);
}

TEST_F(WebTextEditingTest, TypingLinesGrowsTheObjectWhileEditing)
{
    m_text->Rect = wxRect(100, 50, 200, 24);
    CHtmlRichTextCtrl* editor = Open();
    ASSERT_NE(editor, nullptr);
    for (int line = 0; line < 5; ++line)
    {
        Type(editor, "\r");
        Type(editor, "more");
    }
    ASSERT_EQ(editor->GetNumberOfLines(), 6);
    wxTheApp->Yield(true);
    editor->LayoutContent();
    const int content = editor->GetBuffer().GetCachedSize().y;
    EXPECT_GE(m_text->Rect.height, content);
    EXPECT_GT(m_text->Rect.height, 60);
    // The editor stays inside the object, one pixel short at the bottom.
    EXPECT_EQ(editor->GetRect().height, m_text->Rect.height - 1);
    // Nothing of the growth is an undo step before editing ends.
    EXPECT_EQ(UndoSteps(), 1u);
}

// A box the editor grew while typing takes the text's own height when
// editing ends, as the canvas lays the text out; a box taller than its text
// from the start keeps its height.
TEST_F(WebTextEditingTest, AGrownBoxTakesItsTextsHeightWhenEditingEnds)
{
    for (const int start : {24, 300})
    {
        SCOPED_TRACE(start);
        m_text->Rect = wxRect(100, 50, 200, start);
        const size_t steps = UndoSteps();
        CHtmlRichTextCtrl* editor = Open();
        ASSERT_NE(editor, nullptr);
        for (int line = 0; line < 5; ++line)
            Type(editor, "\rmore");
        wxTheApp->Yield(true);
        const int grown = m_text->Rect.height;
        PressEscape(editor);
        ASSERT_EQ(m_site->canvas->m_pEditor, nullptr);
        // The canvas's own lines for the box as it now is.
        wxBitmap bitmap(400, 400);
        {
            wxMemoryDC dc(bitmap);
            m_text->Draw(&dc);
        }
        const int text = m_text->Buffer().GetCachedSize().y;
        EXPECT_GT(text, 80);
        if (start < text)
        {
            EXPECT_LT(m_text->Rect.height, grown);
            EXPECT_EQ(m_text->Rect.height, text);
        }
        else
            EXPECT_EQ(m_text->Rect.height, start);
        // The editing and the height are one undo step.
        EXPECT_EQ(UndoSteps(), steps + 1);
    }
}

// A text far taller than the window system takes a window (32,767 pixels):
// the editor covers only the part of it the canvas shows, its text scrolled
// so that every line stays where the page has it.
TEST_F(WebTextEditingTest, TypingInAVeryTallTextKeepsTheEditorToTheShownPart)
{
    m_text->Rect = wxRect(100, 50, 120, 80);
    m_text->Buffer().Clear();
    wxString paragraph;
    while (paragraph.length() < 600)
        paragraph << "word and ";
    for (int i = 0; i < 60; ++i)
        m_text->Buffer().AddParagraph(paragraph);
    const wxString start = m_text->Buffer().GetText();
    const size_t before = UndoSteps();
    StandardErrorCapture messages;
    CHtmlRichTextCtrl* editor = Open();
    ASSERT_NE(editor, nullptr);
    CZelvanCanvas* canvas = m_site->canvas;
    const wxSize client = canvas->GetClientSize();

    const auto check = [&](const char* when, bool caretInView = true) {
        SCOPED_TRACE(when);
        wxTheApp->ProcessIdle();
        const wxRect shown = editor->GetRect();
        EXPECT_LE(shown.height, client.y + 4);
        EXPECT_GE(shown.y, -4);
        EXPECT_LE(shown.GetBottom(), client.y);
        // The line at the caret is where the page has it, and in view.
        int unit = 0;
        editor->GetScrollPixelsPerUnit(nullptr, &unit);
        const int scrolled = editor->GetViewStart().y * unit;
        EXPECT_EQ(shown.y - scrolled, m_text->Rect.y - canvas->GetScrollPosition().y);
        wxRect caret;
        ASSERT_TRUE(editor->GetCaretPositionForIndex(editor->GetCaretPosition(), caret));
        const int caretTop = m_text->Rect.y - canvas->GetScrollPosition().y + caret.y;
        if (caretInView)
        {
            EXPECT_GE(caretTop + caret.height / 2, 0);
            EXPECT_LE(caretTop + caret.height / 2, client.y);
        }
        // No layout of the whole text is left waiting for the next key.
        EXPECT_FALSE(editor->GetFullLayoutRequired());
    };
    // The editor opens on the text's top, the caret at its end.
    check("opened", false);
    Type(editor, "ab");
    check("typed at the end");
    editor->LayoutContent();
    const int content = editor->GetBuffer().GetCachedSize().y;
    ASSERT_GT(content, 40000);
    // The object grew to its whole text.
    EXPECT_GE(m_text->Rect.height, content);

    const long middle = editor->GetLastPosition() / 2;
    editor->SetInsertionPoint(middle);
    Type(editor, "cd");
    check("typed in the middle");

    ASSERT_TRUE(editor->CanUndo());
    editor->Undo();
    EXPECT_EQ(editor->GetRange(middle, middle + 2), "c" + start.Mid(middle, 1));
    check("undone");

    // The canvas scrolled back to the top: the editor follows.
    canvas->Scroll(0, 0);
    check("scrolled to the top", false);
    EXPECT_EQ(editor->GetRect().y, m_text->Rect.y);
    // No repaint asked for a rectangle the window system refuses.
    for (const std::string& line : messages.Stop())
        EXPECT_EQ(line.find("Invalid rectangle"), std::string::npos) << line;
    PressEscape(editor);
    wxString expected = start + "ab";
    expected.insert(middle, "c");
    EXPECT_EQ(m_text->Buffer().GetText(), expected);
    EXPECT_EQ(UndoSteps(), before + 1);
}

// An editing session that changed nothing takes no step and leaves a saved
// site saved; one that ends on a page its newest step does not hold (here
// a title changed in passing) is still one step. (The text is edited
// once first: the fixture's text is not yet in the form editing gives.)
TEST_F(WebTextEditingTest, ClosingWithoutChangesTakesNoStepAndMarksNothing)
{
    ASSERT_NE(Open(), nullptr);
    m_site->canvas->KillEditFocus();
    wxTheApp->ProcessIdle();
    for (const bool pageDiffers : {false, true})
    {
        SCOPED_TRACE(pageDiffers);
        m_site->Page().CheckPoint();
        m_site->doc.Modify(false);
        if (pageDiffers)
            m_site->Page().Title += " changed";
        const size_t before = UndoSteps();
        ASSERT_NE(Open(), nullptr);
        m_site->canvas->KillEditFocus();
        wxTheApp->ProcessIdle();
        EXPECT_EQ(m_site->canvas->m_pEditor, nullptr);
        EXPECT_EQ(m_text->Buffer().GetText(), "Hello world");
        EXPECT_EQ(UndoSteps(), before + (pageDiffers ? 1 : 0));
        EXPECT_EQ(m_site->doc.IsModified(), pageDiffers);
    }
}

// A text just drawn with the text tool, saved, then opened in the editor and
// closed unchanged: the site stays saved and a save writes the bytes saved.
// A typed change still marks it.
TEST_F(WebTextEditingTest, ANewlyDrawnTextClosedUnchangedStaysSaved)
{
    CObjectKindRegistry& kinds = CObjectKindRegistry::Get();
    auto* drawn = wxDynamicCast(kinds.CreateObjectForTool(16002, wxRect(60, 200, 200, 40), m_site->view), CWebText);
    ASSERT_NE(drawn, nullptr);
    m_site->Add(drawn);
    // The tool's step on the release: the default text in the page's font.
    const CObjectKind::Tool* tool = kinds.FindTool(16002);
    ASSERT_TRUE(tool && tool->FirstUse);
    ASSERT_TRUE(tool->FirstUse(drawn, m_site->view));
    ASSERT_FALSE(drawn->Buffer().GetText().empty());
    m_site->Page().CheckPoint();
    m_site->doc.Modify(false);
    ASSERT_FALSE(m_site->doc.IsModified());
    const std::string saved = SavedBytes();
    const wxString text = drawn->Buffer().GetText();

    for (int session = 0; session < 2; ++session)
    {
        SCOPED_TRACE(session);
        const size_t before = UndoSteps();
        drawn->OnOpen(m_site->view);
        wxTheApp->Yield(true);
        ASSERT_NE(m_site->canvas->m_pEditor, nullptr);
        m_site->canvas->KillEditFocus();
        wxTheApp->ProcessIdle();
        EXPECT_EQ(drawn->Buffer().GetText(), text);
        EXPECT_EQ(UndoSteps(), before);
        EXPECT_FALSE(m_site->doc.IsModified());
        EXPECT_TRUE(SavedBytes() == saved);
    }

    drawn->OnOpen(m_site->view);
    wxTheApp->Yield(true);
    ASSERT_NE(m_site->canvas->m_pEditor, nullptr);
    Type(m_site->canvas->m_pEditor, "!");
    m_site->canvas->KillEditFocus();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(drawn->Buffer().GetText(), text + "!");
    EXPECT_TRUE(m_site->doc.IsModified());
    EXPECT_FALSE(SavedBytes() == saved);
}

namespace
{
// The text of the one text object on the page (undo rebuilds the objects).
wxString PageText(EditorTestSite& site)
{
    for (CZelvanObject* object : site.Page().Objects)
        if (auto* text = wxDynamicCast(object, CWebText))
            return text->Buffer().GetText();
    return "(no text object)";
}

void PasteText(CHtmlRichTextCtrl* editor, const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    editor->Paste();
}

// A press and release of the left button on the canvas, as the user clicks.
void ClickCanvas(CZelvanCanvas* canvas, const wxPoint& at)
{
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
    {
        wxMouseEvent click(type);
        click.SetPosition(at);
        click.SetLeftDown(type == wxEVT_LEFT_DOWN);
        click.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(click);
    }
    wxTheApp->ProcessIdle();
}
} // namespace

// One editing session is one undo step, whatever was typed or pasted: Undo
// gives the text before it, Redo the edited text. The object's growth while
// typing is part of that step; clicks on the canvas in between add no step
// and keep what can be redone.
TEST_F(WebTextEditingTest, AnEditOfTypedAndPastedTextIsOneUndoStep)
{
    CBaseTool::g_toolType = 16000;
    m_text->Rect = wxRect(100, 50, 200, 24);
    m_site->Page().CheckPoint();
    m_site->doc.ObjectsMoved = false;
    const size_t before = UndoSteps();
    CHtmlRichTextCtrl* editor = Open();
    ASSERT_NE(editor, nullptr);
    Type(editor, " <b>&amp; \"quoted\" 'single' & < >");
    PasteText(editor, wxString::FromUTF8(" \xc3\x84rger \xc3\xa9t\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87 \xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9\xe3\x83\x88"));
    wxString sentences;
    while (sentences.length() < 3000)
        sentences << wxString::Format("Sentence %d of a long pasted text. ", static_cast<int>(sentences.length()));
    sentences.Truncate(3000);
    PasteText(editor, sentences);
    Type(editor, " end");
    const wxString edited = editor->GetValue();
    ASSERT_TRUE(edited.StartsWith("Hello world <b>&amp; \"quoted\" 'single' & < >")) << edited.Left(80);
    ASSERT_TRUE(edited.EndsWith(sentences + " end"));
    PressEscape(editor);
    ASSERT_EQ(m_site->canvas->m_pEditor, nullptr);
    EXPECT_EQ(PageText(*m_site), edited);
    EXPECT_EQ(UndoSteps(), before + 1);
    const wxRect grown = m_site->Page().Objects.back()->Rect;
    EXPECT_GT(grown.height, 24);

    // A click on an empty place of the canvas is no step.
    ClickCanvas(m_site->canvas, wxPoint(600, 500));
    EXPECT_EQ(UndoSteps(), before + 1);

    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    m_site->canvas->OnUndo(undo);
    EXPECT_EQ(PageText(*m_site), "Hello world");
    EXPECT_EQ(m_site->Page().Objects.back()->Rect, wxRect(100, 50, 200, 24));
    ClickCanvas(m_site->canvas, wxPoint(600, 500));
    wxCommandEvent redo(wxEVT_MENU, wxID_REDO);
    m_site->canvas->OnRedo(redo);
    EXPECT_EQ(PageText(*m_site), edited);
    EXPECT_EQ(m_site->Page().Objects.back()->Rect, grown);
    m_site->canvas->OnUndo(undo);
    EXPECT_EQ(PageText(*m_site), "Hello world");
}

TEST_F(WebTextEditingTest, EditedFormattingAndLinkRunsComeBack)
{
    CHtmlRichTextCtrl* editor = Open();
    ASSERT_NE(editor, nullptr);
    editor->SetSelection(0, 5);
    editor->ApplyBoldToSelection();
    wxRichTextAttr link;
    link.SetURL("next.html");
    editor->SetStyleEx(wxRichTextRange(6, 11), link);
    CRichTextLinkProperties::SetOnRange(editor->GetBuffer(), wxRichTextRange(6, 10),
                                        CRichTextLinkProperties::ClassName, "menu");
    m_site->canvas->KillEditFocus();

    wxRichTextAttr attributes;
    ASSERT_TRUE(m_text->Buffer().GetStyle(2, attributes));
    EXPECT_EQ(attributes.GetFontWeight(), wxFONTWEIGHT_BOLD);
    wxRichTextAttr linked;
    ASSERT_TRUE(m_text->Buffer().GetStyle(8, linked));
    EXPECT_EQ(linked.GetURL(), "next.html");
    wxRichTextObject* run = m_text->Buffer().GetLeafObjectAtPosition(8);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(CRichTextLinkProperties::GetClass(*run), "menu");
    // The object's text is its own copy: nothing points into the editor.
    EXPECT_EQ(m_text->Buffer().GetRichTextCtrl(), nullptr);
}

} // namespace
