/*
 * Tests editing HTML text in the snippet editor, both as a plain string through EditHtmlText and
 * as the HTML of a page object through its commands. Those calls open a modal dialog, so they run
 * inside wxTEST_DIALOG with AnswerHtmlDlg, which may read or change the editor before a button is
 * pressed. The text must come back character for character on OK and stay as it was on Cancel. One
 * test builds the dialog directly to look at the editor's settings.
 */
#include "support/TestSupport.h"

#include "dialogs/DialogTestSupport.h"
#include "dialogs/HtmlDlg.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/text/WebHtml.h"

#include <wx/settings.h>
#include <wx/stc/stc.h>
#include <wx/testing.h>

#include <functional>

namespace
{
// Answers the snippet editor: checks what it shows, lets the edit run on
// its editor, then presses the button.
class AnswerHtmlDlg : public wxExpectModalBase<CHtmlDlg>
{
public:
    AnswerHtmlDlg(int answer, std::function<void(CHtmlDlg&)> edit = {})
        : m_answer(answer)
        , m_edit(std::move(edit))
    {
    }

protected:
    int OnInvoked(CHtmlDlg* dialog) const override
    {
        // An empty std::function throws when called, and the edit argument is optional.
        if (m_edit)
            m_edit(*dialog);
        Press(dialog, m_answer);
        return m_answer;
    }

private:
    int m_answer;
    std::function<void(CHtmlDlg&)> m_edit;
};

struct SnippetSite
{
    SnippetSite()
    {
        wxString name = "index";
        item = doc.FindPageID(doc.AddPage(name, -1));
        // Handed to the document by Add; this struct keeps the pointer for access and does not
        // delete it.
        snippet = new CWebHtml(wxRect(0, 0, 50, 20));
        doc.Add(item, snippet);
        // Clears the modified flag after the set-up, so that a later IsModified reports what the
        // tested command did.
        doc.Modify(false);
    }
    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
    CWebHtml* snippet = nullptr;
};
} // namespace

TEST(HtmlDlg, TextGoesInAndComesOutUnchanged)
{
    REQUIRE_DISPLAY();
    // Texts an editor could alter on the way: mixed line ends, tabs, trailing blanks, and
    // characters of two, three and four UTF-8 bytes.
    const wxString cases[] = {
        "",
        "<p>a</p>\r\n<p>b</p>\r\n",
        "<ul>\n\t<li>x</li>\n</ul>\n",
        "mixed\r\nends\nand\rcr  \t \r\n",
        "trailing blanks   ",
        wxString::FromUTF8("<p>\xc5\xbe\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80</p>"),
        "<script>if (a < b && c > d) {}</script>",
    };
    for (const wxString& text : cases)
    {
        SCOPED_TRACE(text.utf8_str().data());
        // Filled before OK is pressed, so a loss while loading shows apart from a loss while
        // storing.
        wxString shown;
        wxString edited = text;
        bool ok = false;
        wxTEST_DIALOG(ok = EditHtmlText(edited),
                      AnswerHtmlDlg(wxID_OK, [&](CHtmlDlg& dialog) { shown = dialog.m_editor->GetText(); }));
        EXPECT_TRUE(ok);
        EXPECT_EQ(shown, text);
        EXPECT_EQ(edited, text);
    }
}

TEST(HtmlDlg, EditedTextIsTakenOnOkOnly)
{
    REQUIRE_DISPLAY();
    wxString text = "<b>old</b>";
    // Starts as the opposite of the first expected result, so the Cancel check proves that a value
    // was returned.
    bool ok = true;
    const auto type = [](CHtmlDlg& dialog) {
        dialog.m_editor->SetText("<i>new</i>\r\n");
        dialog.m_editor->AppendText("\tmore");
    };
    wxTEST_DIALOG(ok = EditHtmlText(text), AnswerHtmlDlg(wxID_CANCEL, type));
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "<b>old</b>");

    wxTEST_DIALOG(ok = EditHtmlText(text), AnswerHtmlDlg(wxID_OK, type));
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "<i>new</i>\r\n\tmore");

    // Emptied by the user: stored as empty.
    wxTEST_DIALOG(ok = EditHtmlText(text),
                  AnswerHtmlDlg(wxID_OK, [](CHtmlDlg& dialog) { dialog.m_editor->ClearAll(); }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "");
}

TEST(HtmlDlg, CodeEditorWithColouredHtmlAndLineNumbers)
{
    REQUIRE_DISPLAY();
    CHtmlDlg dialog(nullptr, 10004, "HTML");
    EXPECT_EQ(dialog.GetId(), 10004);
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(dialog.HasFlag(wxMAXIMIZE_BOX));
    wxStyledTextCtrl* editor = dialog.m_editor;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetId(), 11049);
    EXPECT_EQ(editor->GetLexer(), wxSTC_LEX_HTML);
    EXPECT_EQ(editor->GetWrapMode(), wxSTC_WRAP_WORD);
    EXPECT_EQ(editor->StyleGetForeground(wxSTC_H_TAG), wxColour(128, 0, 128));
    EXPECT_EQ(editor->StyleGetForeground(wxSTC_H_DOUBLESTRING), wxColour(0, 0, 255));
    EXPECT_EQ(editor->StyleGetForeground(wxSTC_H_COMMENT), wxColour(70, 130, 180));
    EXPECT_EQ(editor->StyleGetForeground(wxSTC_H_ENTITY), wxColour(255, 0, 0));
    // The editor keeps its own background, not the previews' button face.
    EXPECT_NE(editor->StyleGetBackground(wxSTC_STYLE_DEFAULT),
              wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    // The font may be reported as fixed width or merely as of the modern family; either passes.
    EXPECT_TRUE(editor->StyleGetFont(wxSTC_STYLE_DEFAULT).IsFixedWidth()
                || editor->StyleGetFont(wxSTC_STYLE_DEFAULT).GetFamily() == wxFONTFAMILY_MODERN);

    EXPECT_EQ(editor->GetMarginType(0), wxSTC_MARGIN_NUMBER);
    EXPECT_EQ(editor->GetMarginWidth(0), 25);
    EXPECT_EQ(editor->StyleGetForeground(wxSTC_STYLE_LINENUMBER), wxColour(75, 75, 75));
    EXPECT_EQ(editor->StyleGetBackground(wxSTC_STYLE_LINENUMBER), wxColour(220, 220, 220));

    // Writable: the user types straight into it.
    EXPECT_FALSE(editor->GetReadOnly());
    dialog.m_text = "<p>\r\n";
    dialog.OnInitDialog();
    // AddText inserts at the caret, so the caret has to be at the end for "typed" to land on the
    // second line.
    editor->DocumentEnd();
    editor->AddText("typed");
    EXPECT_EQ(editor->GetLineCount(), 2);
    dialog.OnOK();
    EXPECT_EQ(dialog.m_text, "<p>\r\ntyped");
}

TEST(HtmlDlg, SnippetPropertiesCommandEditsTheObject)
{
    REQUIRE_DISPLAY();
    SnippetSite site;
    site.snippet->HTML = "<div>\r\n\tsnippet </div>";
    wxString shown;
    const auto edit = [&](CHtmlDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "HTML");
        shown = dialog.m_editor->GetText();
        dialog.m_editor->SetText("<span>changed</span>");
    };

    // Cancel has to drop the editor's new text and leave the modified flag clear.
    wxTEST_DIALOG(site.snippet->OnEditProperties(), AnswerHtmlDlg(wxID_CANCEL, edit));
    EXPECT_EQ(shown, "<div>\r\n\tsnippet </div>");
    EXPECT_EQ(site.snippet->HTML, "<div>\r\n\tsnippet </div>");
    EXPECT_FALSE(site.doc.IsModified());

    // OK without a change still marks the site modified.
    wxTEST_DIALOG(site.snippet->OnEditProperties(), AnswerHtmlDlg(wxID_OK));
    EXPECT_EQ(site.snippet->HTML, "<div>\r\n\tsnippet </div>");
    EXPECT_TRUE(site.doc.IsModified());

    // The OK above set the flag; without this reset the last check would pass whatever OnEditHTML
    // did.
    site.doc.Modify(false);
    wxTEST_DIALOG(site.snippet->OnEditHTML(), AnswerHtmlDlg(wxID_OK, edit));
    EXPECT_EQ(site.snippet->HTML, "<span>changed</span>");
    EXPECT_TRUE(site.doc.IsModified());
}
