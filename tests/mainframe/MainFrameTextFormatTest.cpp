/*
 * Tests how the main frame's font, size and style choices, its status bar and its symbol commands
 * work with text edited in place on the canvas. The fixture opens a frame and hands the canvas a
 * rich text editor through m_pEditor; the font choice and the symbol commands leave the text alone
 * once that pointer is null. Data goes two ways: an idle pass carries the caret's attributes into
 * the choices, and events sent to the choices carry a face or size into the selected text. Those
 * events are built by hand, and modal expectations answer the message boxes and dialogs.
 */
#include "mainframe/MainFrameFixture.h"
#include "html/HtmlRichTextCtrl.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "editor/BaseTool.h"
#include "dialogs/CommandIds.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/manager.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextsymboldlg.h>
#include <wx/statusbr.h>
#include <wx/testing.h>

namespace
{
// A message box answered with OK, its text kept.
class ExpectMessageText : public wxExpectModalBase<wxMessageDialog>
{
public:
    // The string belongs to the caller and has to outlive the expectation, which writes into it
    // when the box comes up.
    explicit ExpectMessageText(wxString* text) : m_text(text) {}

protected:
    // Runs in place of the modal loop, so no box waits for a user. The method is const, which is
    // why the text leaves through a pointer and not through a member string.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_text = dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString* m_text;
};

class TextFormatTest : public MainFrameTest
{
protected:
    // The editor pointer is cleared and the font setting put back before the base class takes the
    // frame down, so the frame goes without an edit in progress and the next test finds the old
    // setting.
    void TearDown() override
    {
        // The checks let a test through that ended before it had a frame.
        if (m_frame && m_frame->m_pCanvas)
            m_frame->m_pCanvas->m_pEditor = nullptr;
        if (m_app)
            m_app->WebSafeFonts = m_webSafe;
        MainFrameTest::TearDown();
    }
    // A shown frame whose canvas edits text in place.
    CHtmlRichTextCtrl* StartEditing()
    {
        CMainFrame* frame = OpenFrame();
        frame->Show();
        // The canvas is the parent window, so the editor is destroyed with it and is not deleted
        // here.
        auto* editor = new CHtmlRichTextCtrl(frame->m_pCanvas, wxID_ANY, wxEmptyString, wxPoint(10, 10),
                                          wxSize(300, 100));
        // This pointer is what makes the frame treat the text as being edited; the tests set it to
        // null to leave text editing.
        frame->m_pCanvas->m_pEditor = editor;
        editor->Show();
        // Lets the events from showing the two windows run before the test goes on.
        wxTheApp->Yield(true);
        return editor;
    }
    // Text in one face and size.
    static void WriteStyled(CHtmlRichTextCtrl* editor, const wxString& text, const wxString& face, int size)
    {
        // Attributes that are not set here stay unspecified in the text: an empty face or a size
        // of 0 leaves that one out. This is how a test gets text that names no size.
        wxRichTextAttr style;
        if (!face.empty())
            style.SetFontFaceName(face);
        if (size > 0)
            style.SetFontSize(size);
        // The style holds for what is written until EndStyle, so calls in a row give neighbouring
        // runs with separate styles.
        editor->BeginStyle(style);
        editor->WriteText(text);
        editor->EndStyle();
    }
    // Idle time with the keyboard focus away from the choices.
    void Idle()
    {
        // The idle update skips a choice that has the focus, so without this step a test could
        // read an old entry.
        m_frame->m_pCanvas->m_pEditor->SetFocus();
        wxTheApp->ProcessIdle();
    }
    // Acts as a user's pick. A wxComboBox can be passed too, as it derives from wxChoice in wxGTK.
    static void Choose(wxChoice* choice, const wxString& entry)
    {
        // SetStringSelection sends no event, so the event is built below. A missing entry ends
        // this helper, not the calling test.
        ASSERT_TRUE(choice->SetStringSelection(entry)) << entry;
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(choice->GetSelection());
        event.SetString(entry);
        choice->ProcessWindowEvent(event);
    }

    CZelvanApp* m_app = GetZelvanApp();
    // Read while the fixture is constructed, before the test body can change the flag; TearDown
    // writes it back.
    bool m_webSafe = GetZelvanApp()->WebSafeFonts;
};
} // namespace

TEST_F(TextFormatTest, IdleShowsTheFontAndSizeAtTheCaret)
{
    REQUIRE_DISPLAY();
    CHtmlRichTextCtrl* editor = StartEditing();
    wxChoice* fonts = m_frame->m_pFontChoice;
    wxChoice* sizes = m_frame->m_pSizeChoice;
    // The first text has 13 characters and takes positions 0 to 12, so position 3 lies in it and
    // position 20 in the second text.
    WriteStyled(editor, "Georgia at 24", "georgia", 24);
    WriteStyled(editor, "Unlisted face, no size", "No Such Face Anywhere", 0);

    struct Case
    {
        long at;
        const char* font;  // the font choice's entry afterwards
        const char* size;
    };
    // The order of the rows matters: the second and third expect "Georgia" because the first one
    // left it selected.
    const Case cases[] = {
        {3, "Georgia", "24"},                // face found ignoring case
        {20, "Georgia", "10"},               // unlisted face: kept; no size: "10"
        {-1, "Georgia", "10"},               // caret at the end
    };
    // Starts from another entry, so the first row passes only if the idle pass moves the
    // selection.
    fonts->SetSelection(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.at);
        if (c.at < 0)
            editor->SetInsertionPointEnd();
        else
            editor->SetInsertionPoint(c.at);
        Idle();
        EXPECT_EQ(fonts->GetStringSelection(), c.font);
        EXPECT_EQ(sizes->GetStringSelection(), c.size);
    }

    // A choice the user works in is left alone.
    editor->SetInsertionPoint(3);
    // The first size is "6" while the caret stands in text of size 24, so an update that ignored
    // the focus would show up as "24".
    sizes->SetSelection(0);
    sizes->SetFocus();
    wxTheApp->ProcessIdle();
    // The window system may refuse the focus; then the choice is updated as usual and there is
    // nothing to check.
    if (wxWindow::FindFocus() == sizes)
        EXPECT_EQ(sizes->GetStringSelection(), "6");
}

TEST_F(TextFormatTest, IdleShowsTheStyleAtTheCaret)
{
    REQUIRE_DISPLAY();
    CHtmlRichTextCtrl* editor = StartEditing();
    wxChoice* styles = m_frame->m_pStyleChoice;
    styles->Clear();
    // The entries get the indexes 0 to 4 in this order, and the cases below count on them: "Fancy"
    // is 2 and the second "<h2>" entry is 4.
    for (const char* entry : {"(None)", "Heading 2 <h2>", "Fancy", "Boxed <.box>", "Other heading <h2>"})
        styles->Append(entry);
    styles->SetSelection(0);
    const char* const names[] = {"h2", "Fancy", ".box", "h5"};
    // The sheet lives on the stack and the editor keeps a plain pointer to it, so it has to be
    // taken away again before the test returns.
    wxRichTextStyleSheet sheet;
    for (const char* name : names)
    {
        auto* style = new wxRichTextCharacterStyleDefinition(name);
        style->GetStyle().SetFontWeight(wxFONTWEIGHT_BOLD);
        // The sheet takes ownership of the definition and deletes it.
        sheet.AddCharacterStyle(style);
    }
    // Has to come before the writing, since BeginCharacterStyle looks the name up in the editor's
    // sheet.
    editor->SetStyleSheet(&sheet);
    editor->WriteText("plain ");
    for (const char* name : names)
    {
        editor->BeginCharacterStyle(name);
        editor->WriteText(wxString(name) + "text ");
        editor->EndCharacterStyle();
    }
    // Carets inside the four styled words. "plain " takes 0 to 5, "h2text " 6 to 12, "Fancytext "
    // 13 to 22, ".boxtext " 23 to 31 and "h5text " 32 to 38.
    const long h2 = 8, fancy = 16, box = 26, h5 = 34;
    struct Case
    {
        long at;
        int before;
        int after;
    };
    // Where the selection must move, before and after differ; where nothing is found they are
    // equal. For the box row a match on "<.box>" would give 3, so staying at 2 shows that this
    // entry is not taken.
    const Case cases[] = {
        {h2, 0, 4},     // no entry named "h2": the last entry with "<h2>"
        {fancy, 0, 2},  // an entry named as the style
        {box, 2, 2},    // a selector that is no heading: nothing found
        {h5, 1, 1},     // a heading no entry carries
        {2, 3, 0},      // plain text: "(None)"
        {2, wxNOT_FOUND, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.at);
        styles->SetSelection(c.before);
        editor->SetInsertionPoint(c.at);
        Idle();
        EXPECT_EQ(styles->GetSelection(), c.after);
    }
    // Detached while the sheet still exists. The checks above are EXPECTs, which do not return, so
    // a failed one does not skip this.
    editor->SetStyleSheet(nullptr);
}

TEST_F(TextFormatTest, StatusBarShowsTheSelectionAfterIdle)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* first = site.Add(new CZelvanObject(wxRect(12, 34, 56, 78)), "Text1");
    CZelvanObject* second = site.Add(new CZelvanObject(wxRect(100, 100, 5, 5)), "Text2");
    wxStatusBar* status = frame->GetStatusBar();
    // The checks below read fields 0 to 5, so a different count ends the test here.
    ASSERT_EQ(status->GetFieldsCount(), 6);

    site.view->Select(first, false);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(status->GetStatusText(1), "id:Text1");
    EXPECT_EQ(status->GetStatusText(2), "w:56 h:78");
    EXPECT_EQ(status->GetStatusText(3), "x:12 , y:34");
    for (int field : {4, 5})
    {
        // These two fields follow the keyboard's lock keys, whose state the test does not control,
        // so both the text and an empty field pass.
        const wxString text = status->GetStatusText(field);
        EXPECT_TRUE(text.empty() || text == (field == 4 ? "NUM" : "CAP")) << text;
    }

    // Two objects: no name and no size; the position is the last mouse
    // point on the page.
    site.view->Select(second, true);
    // g_ptLast is static and shared with other tests, so its value is kept and put back after the
    // checks.
    const wxPoint savedMouse = CBaseTool::g_ptLast;
    CBaseTool::g_ptLast = wxPoint(321, 123);
    wxTheApp->ProcessIdle();
    // The fields hold one blank, not an empty string.
    EXPECT_EQ(status->GetStatusText(1), " ");
    EXPECT_EQ(status->GetStatusText(2), " ");
    const wxPoint mouse = frame->m_pCanvas->GetCurrentPos();
    // Makes sure the expected position differs from that of the first object; otherwise the next
    // check would also pass on a field that was not updated.
    EXPECT_NE(mouse, wxPoint(12, 34));
    EXPECT_EQ(status->GetStatusText(3), wxString::Format("x:%d , y:%d", mouse.x, mouse.y));
    CBaseTool::g_ptLast = savedMouse;

    site.view->Select(nullptr, false);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(status->GetStatusText(1), " ");
    EXPECT_EQ(status->GetStatusText(0), "Ready");

    // A row's help shows in the first field; once the grid takes it away
    // (another row without help, or none), the field reads "Ready" again.
    site.view->Select(first, false);
    // The grid has to be filled for the selected object first, or the "Opacity" row could not be
    // looked up.
    frame->PropertyGridUpdateSelection(site.view);
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    wxPGProperty* row = frame->GetPropertyPage()->GetPropertyByName("Opacity");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(grid->SelectProperty(row, true));
    wxTheApp->ProcessIdle();
    const wxString help = status->GetStatusText(0);
    EXPECT_NE(help, "Ready");
    EXPECT_FALSE(help.empty());
    grid->ClearSelection();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(status->GetStatusText(0), "Ready");
}

TEST_F(TextFormatTest, ChoicesApplyFaceAndSizeToTheText)
{
    REQUIRE_DISPLAY();
    CHtmlRichTextCtrl* editor = StartEditing();
    WriteStyled(editor, "some words", "Verdana", 12);
    // Covers "some" at 0 to 3. Position 1 is then inside the changed text and position 7, in
    // "words", outside it.
    editor->SetSelection(0, 4);
    Choose(m_frame->m_pFontChoice, "Georgia");
    Choose(m_frame->m_pSizeChoice, "36");
    wxRichTextAttr changed, kept;
    editor->GetStyle(1, changed);
    editor->GetStyle(7, kept);
    // Both values are checked after both picks, so a size change that dropped the face just set
    // would fail here.
    EXPECT_EQ(changed.GetFontFaceName(), "Georgia");
    EXPECT_EQ(changed.GetFontSize(), 36);
    EXPECT_EQ(kept.GetFontFaceName(), "Verdana");
    EXPECT_EQ(kept.GetFontSize(), 12);
    // Both changes can be undone.
    EXPECT_TRUE(editor->CanUndo());

    // Outside text editing nothing is applied.
    m_frame->m_pCanvas->m_pEditor = nullptr;
    // The editor still exists and has a selection, so a change that reached it would show at
    // position 7.
    editor->SetSelection(5, 9);
    Choose(m_frame->m_pFontChoice, "Impact");
    wxRichTextAttr untouched;
    editor->GetStyle(7, untouched);
    EXPECT_EQ(untouched.GetFontFaceName(), "Verdana");
    m_frame->m_pCanvas->m_pEditor = editor;
}

TEST_F(TextFormatTest, MoreFontsAskFirstAndThenListEveryFace)
{
    REQUIRE_DISPLAY();
    // Set before the frame is opened, as the font choice has to hold the entry that offers more
    // fonts.
    m_app->WebSafeFonts = true;
    CHtmlRichTextCtrl* editor = StartEditing();
    WriteStyled(editor, "text", "Verdana", 12);
    const wxString more = "< Display more, non web-safe fonts >";
    const unsigned int webSafeCount = m_frame->m_pFontChoice->GetCount();

    // Answering No must leave the flag, the stored setting and the list as they were.
    wxTEST_DIALOG(Choose(m_frame->m_pFontChoice, more), wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_TRUE(m_app->WebSafeFonts);
    EXPECT_EQ(ReadSetting("/WebSafeFonts"), "");
    EXPECT_EQ(m_frame->m_pFontChoice->GetCount(), webSafeCount);

    wxTEST_DIALOG(Choose(m_frame->m_pFontChoice, more), wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_FALSE(m_app->WebSafeFonts);
    EXPECT_EQ(ReadSetting("/WebSafeFonts"), "0");
    // After Yes the list is filled again and stands on "Arial", a selection the text must not take
    // over, as the last check shows.
    EXPECT_EQ(m_frame->m_pFontChoice->GetStringSelection(), "Arial");
    EXPECT_EQ(m_frame->m_pFontChoice->FindString(more), wxNOT_FOUND);
    // The text keeps its face.
    wxRichTextAttr style;
    editor->GetStyle(1, style);
    EXPECT_EQ(style.GetFontFaceName(), "Verdana");
}

TEST_F(TextFormatTest, SymbolsGoIntoTheEditedTextOnly)
{
    REQUIRE_DISPLAY();
    CHtmlRichTextCtrl* editor = StartEditing();
    struct Case
    {
        int id;
        wchar_t symbol;
    };
    const Case cases[] = {{ID_INSERT_SYMBOL_BULLET, L'\u2022'},   {ID_INSERT_SYMBOL_COPYRIGHT, L'\u00A9'},
                          {ID_INSERT_SYMBOL_REGISTERED, L'\u00AE'}, {ID_INSERT_SYMBOL_TRADEMARK, L'\u2122'},
                          {ID_INSERT_SYMBOL_EURO, L'\u20AC'},     {ID_INSERT_SYMBOL_POUND, L'\u00A3'},
                          {ID_INSERT_SYMBOL_YEN, L'\u00A5'}};
    wxString expected;
    // Each command writes at the caret and moves it on, so the symbols end up in the order of the
    // table. The comparison of the whole text also catches an extra character.
    for (const Case& c : cases)
    {
        EXPECT_TRUE(UpdateUi(m_frame, c.id).enabled);
        EXPECT_TRUE(Command(m_frame, c.id));
        expected += wxString(c.symbol);
    }
    EXPECT_EQ(editor->GetValue(), expected);
    // Asked for its state but not run, since running it would open the dialog.
    EXPECT_TRUE(UpdateUi(m_frame, ID_INSERT_SYMBOL).enabled);

    // Not editing: disabled, and nothing is written; the dialog does not open.
    m_frame->m_pCanvas->m_pEditor = nullptr;
    for (const Case& c : cases)
    {
        EXPECT_FALSE(UpdateUi(m_frame, c.id).enabled);
        Command(m_frame, c.id);
    }
    EXPECT_FALSE(UpdateUi(m_frame, ID_INSERT_SYMBOL).enabled);
    Command(m_frame, ID_INSERT_SYMBOL);
    EXPECT_EQ(editor->GetValue(), expected);
}

namespace
{
// Answers the symbol dialog with a symbol and a font, checking what it was
// given.
class AnswerSymbolDialog : public wxExpectModalBase<wxSymbolPickerDialog, AnswerSymbolDialog>
{
public:
    AnswerSymbolDialog(int answer, const wxString& symbol, const wxString& font)
        : m_answer(answer), m_symbol(symbol), m_font(font)
    {
    }

protected:
    // Fills in the dialog as a user would and returns the button, without the dialog being shown.
    // The EXPECTs count for the running test, so this class fits a caret in Verdana text.
    int OnInvoked(wxSymbolPickerDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Symbols");
        EXPECT_EQ(dialog->GetNormalTextFontName(), "Verdana");
        dialog->SetSymbol(m_symbol);
        dialog->SetFontName(m_font);
        return m_answer;
    }

private:
    int m_answer;
    wxString m_symbol;
    wxString m_font;
};
} // namespace

TEST_F(TextFormatTest, ChosenSymbolTakesItsFontAndNothingElseDoes)
{
    REQUIRE_DISPLAY();
    CHtmlRichTextCtrl* editor = StartEditing();
    WriteStyled(editor, "ab", "Verdana", 12);
    // Between the two letters: after the insertion "a" is at 0, the symbol at 1 and "b" at 2,
    // which are the positions read below.
    editor->SetInsertionPoint(1);
    wxTEST_DIALOG(Command(m_frame, ID_INSERT_SYMBOL), AnswerSymbolDialog(wxID_OK, L"\u2660", "DejaVu Sans"));
    EXPECT_EQ(editor->GetValue(), L"a\u2660b");
    wxRichTextAttr before, symbol, after;
    editor->GetStyle(0, before);
    editor->GetStyle(1, symbol);
    editor->GetStyle(2, after);
    EXPECT_EQ(symbol.GetFontFaceName(), "DejaVu Sans");
    EXPECT_EQ(before.GetFontFaceName(), "Verdana");
    EXPECT_EQ(after.GetFontFaceName(), "Verdana");

    // Cancelled, or OK without a symbol: nothing is written.
    wxTEST_DIALOG(Command(m_frame, ID_INSERT_SYMBOL), AnswerSymbolDialog(wxID_CANCEL, "x", ""));
    // The cancelled dialog did carry a symbol, so there the answer decides; here the answer is OK
    // and the empty symbol decides.
    wxTEST_DIALOG(Command(m_frame, ID_INSERT_SYMBOL), AnswerSymbolDialog(wxID_OK, "", ""));
    EXPECT_EQ(editor->GetValue(), L"a\u2660b");
}

TEST_F(TextFormatTest, ATypedSizeIsAppliedByEnterOrByLeavingTheBox)
{
    REQUIRE_DISPLAY();
    CHtmlRichTextCtrl* editor = StartEditing();
    WriteStyled(editor, "some words", "Verdana", 12);
    wxComboBox* sizes = m_frame->m_pSizeChoice;
    auto sizeAt = [editor](long at) {
        wxRichTextAttr style;
        editor->GetStyle(at, style);
        return style.GetFontSize();
    };

    // Enter: a size that is not listed.
    editor->SetSelection(0, 4);
    sizes->SetFocus();
    // ChangeValue sends no event, so the typed text has no effect until Enter or the loss of
    // focus.
    sizes->ChangeValue("15");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, sizes->GetId());
    enter.SetEventObject(sizes);
    enter.SetString("15");
    sizes->ProcessWindowEvent(enter);
    EXPECT_EQ(sizeAt(1), 15);
    EXPECT_EQ(sizeAt(7), 12);

    // Leaving the box.
    editor->SetSelection(5, 10);
    // The blanks around the number must not matter: " 22 " is applied as 22.
    sizes->ChangeValue(" 22 ");
    wxFocusEvent leave(wxEVT_KILL_FOCUS, sizes->GetId());
    leave.SetEventObject(sizes);
    sizes->ProcessWindowEvent(leave);
    EXPECT_EQ(sizeAt(7), 22);
    EXPECT_EQ(sizeAt(1), 15);

    // What is no size changes nothing, and the user is told what the box
    // takes; the box shows the text's size again.
    for (const char* typed : {"abc", "0", "-4", "1000", "12pt", "10.5", " 10,5 "})
    {
        SCOPED_TRACE(typed);
        editor->SetSelection(0, 4);
        sizes->ChangeValue(typed);
        wxString told;
        // The event still carries "15" from above while the box holds the new text; the message
        // quotes the new text, so the box is what gets read.
        wxTEST_DIALOG(sizes->ProcessWindowEvent(enter), ExpectMessageText(&told));
        EXPECT_EQ(sizeAt(1), 15);
        // The text is quoted without its outer blanks: " 10,5 " is reported as "10,5".
        EXPECT_EQ(told, "\"" + wxString(typed).Trim().Trim(false)
                            + "\" is not a font size. Type a whole number of points from 1 to 999.");
        EXPECT_EQ(sizes->GetValue(), "15");
    }
    // Nothing typed: nothing to say (an unexpected message fails the test).
    sizes->ChangeValue("");
    sizes->ProcessWindowEvent(enter);
    EXPECT_EQ(sizeAt(1), 15);

    // Leaving the box with a fraction: told once the focus has moved.
    editor->SetSelection(5, 10);
    sizes->ChangeValue("10.5");
    wxString told;
    // On leaving the box the message is posted for later, so the pending events have to run inside
    // this block, while the expectation is in force.
    wxTEST_DIALOG(
        {
            sizes->ProcessWindowEvent(leave);
            wxTheApp->ProcessPendingEvents();
        },
        ExpectMessageText(&told));
    EXPECT_NE(told.Find("\"10.5\" is not a font size."), wxNOT_FOUND) << told;
    EXPECT_EQ(sizeAt(7), 22);
    EXPECT_EQ(sizes->GetValue(), "22");

    // The box shows an unlisted size of the text at the caret.
    editor->SetSelection(1, 1);
    // The box still reads "22" from the step before, so "15" can come only from the idle update at
    // this caret.
    editor->SetInsertionPoint(1);
    Idle();
    EXPECT_EQ(sizes->GetValue(), "15");
}
