/*
 * Exercises the text style page on its own: its rows, its buttons and its preview. The fixture
 * holds a document and shows the page in a frame; Open puts styles into the document and
 * OnInitDialog turns them into rows. Clicks may open the style editor, which DriveStyleEditor
 * answers in place of a user. What the page holds is read with Rows and what the document holds
 * with DocStyles, so a test can tell an edit in the page from one that OnOK has written back.
 */
#include "support/TestSupport.h"

#include "document/ZelvanDoc.h"
#include "styles/AddStyleDlg.h"
#include "styles/StyleManagerDlg.h"
#include "support/ControlEvents.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <functional>

namespace
{
// Answers the text style editor after checking and editing it.
class DriveStyleEditor : public wxExpectModalBase<CAddStyleDlg>
{
public:
    DriveStyleEditor(std::function<void(CAddStyleDlg*)> steps, int answer)
        : m_steps(std::move(steps)), m_answer(answer)
    {
    }

protected:
    // Called in place of showing the dialog; the returned value becomes the result of ShowModal,
    // so the edits made by the steps are there before the page sees the answer.
    int OnInvoked(CAddStyleDlg* dialog) const override
    {
        m_steps(dialog);
        return m_answer;
    }

private:
    std::function<void(CAddStyleDlg*)> m_steps;
    int m_answer;
};

CStyle NamedStyle(const wxString& name)
{
    CStyle style;
    style.Name = name;
    return style;
}

class StyleManagerTest : public ::testing::Test
{
protected:
    // Without a display no window is made and m_page stays null, so each test begins with
    // REQUIRE_DISPLAY before it uses the page.
    void SetUp() override
    {
        // A new site comes with styles of its own; these tests bring theirs.
        m_doc.Styles.Empty();
        if (!HasDisplay())
            return;
        m_frame = new wxFrame(nullptr, wxID_ANY, "styles", wxPoint(20, 20), wxSize(700, 600));
        m_page = new CStyleManagerDlg(m_frame, wxID_ANY);
        m_page->m_pDoc = &m_doc;
        m_frame->Show();
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        // Destroy only queues a top-level window; idle processing deletes it, and the page with
        // it, while m_doc still exists.
        wxTheApp->ProcessIdle();
    }
    // Fills the document first, because OnInitDialog builds the rows from it.
    void Open(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            m_doc.Styles.Add(NamedStyle(name));
        m_page->OnInitDialog();
    }
    wxString Rows() const
    {
        wxString rows;
        for (long i = 0; i < m_page->m_pList->GetItemCount(); ++i)
            rows << (i ? "," : "") << m_page->m_pList->GetItemText(i);
        return rows;
    }
    wxString DocStyles() const
    {
        wxString names;
        for (const CStyle& style : m_doc.Styles)
            names << (names.empty() ? "" : ",") << style.Name;
        return names;
    }
    void Click(int id) { ClickButton(m_page, id); }

    CZelvanDoc m_doc;
    wxFrame* m_frame = nullptr;
    CStyleManagerDlg* m_page = nullptr;
};
} // namespace

// The number is the lowest one free, with letter case ignored: style1 and STYLE2 give style3,
// style2 alone gives style1, and Style1 with style3 leaves the gap style2. The rows go straight
// into the list while the document has no styles, so the names can only come from the rows.
TEST_F(StyleManagerTest, ProposedNamesSkipTheRowsNames)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        std::initializer_list<const char*> rows;
        const char* proposed;
    };
    const Case cases[] = {{{}, "style1"}, {{"style1", "STYLE2"}, "style3"}, {{"style2"}, "style1"},
                          {{"Style1", "style3"}, "style2"}};
    for (const Case& c : cases)
    {
        m_page->m_pList->DeleteAllItems();
        for (const char* row : c.rows)
            m_page->m_pList->InsertItem(m_page->m_pList->GetItemCount(), row);
        EXPECT_EQ(m_page->ProposeName(), c.proposed);
    }
    m_page->m_pList->DeleteAllItems();
}

TEST_F(StyleManagerTest, AddCopyEditRemoveThenOkOrCancel)
{
    REQUIRE_DISPLAY();
    Open({"Heading", "style1", "STYLE2"});
    EXPECT_EQ(Rows(), "Heading,style1,STYLE2");
    EXPECT_EQ(m_page->GetSelectedRow(), 0);

    wxTEST_DIALOG(Click(11151), DriveStyleEditor(
                                    [](CAddStyleDlg* editor) {
                                        EXPECT_EQ(editor->GetTitle(), "Add Style");
                                        EXPECT_EQ(editor->m_Style.Name, "style3");
                                        wxVariant red;
                                        red << wxColour(255, 0, 0);
                                        // ChangePropertyValue acts like an entry made by the user,
                                        // with validation and change event, which SetPropertyValue
                                        // would skip.
                                        editor->m_pPropertyGrid->ChangePropertyValue("TextColor", red);
                                    },
                                    wxID_OK));
    EXPECT_EQ(Rows(), "Heading,style1,STYLE2,style3");
    EXPECT_EQ(m_page->GetSelectedRow(), 3);
    EXPECT_EQ(m_page->m_pExample->GetForegroundColour(), *wxRED);

    // Copy of Heading proposes Heading_copy, even when that name exists.
    m_page->SelectOnly(0);
    wxTEST_DIALOG(Click(11107), DriveStyleEditor(
                                    [](CAddStyleDlg* editor) { EXPECT_EQ(editor->m_Style.Name, "Heading_copy"); },
                                    wxID_OK));
    // The copy acts on the selected row, so Heading is selected again; cancelling keeps a second
    // Heading_copy out of the list.
    m_page->SelectOnly(0);
    wxTEST_DIALOG(Click(11107), DriveStyleEditor(
                                    [](CAddStyleDlg* editor) { EXPECT_EQ(editor->m_Style.Name, "Heading_copy"); },
                                    wxID_CANCEL));
    EXPECT_EQ(Rows(), "Heading,style1,STYLE2,style3,Heading_copy");

    // Edit the second row; remove the third.
    m_page->SelectOnly(1);
    wxTEST_DIALOG(Click(11000), DriveStyleEditor(
                                    [](CAddStyleDlg* editor) {
                                        EXPECT_EQ(editor->GetTitle(), "Edit Style");
                                        editor->m_Style.Name = "Body";
                                    },
                                    wxID_OK));
    m_page->SelectOnly(2);
    Click(11152);
    EXPECT_EQ(Rows(), "Heading,Body,style3,Heading_copy");
    // Nothing reached the document yet.
    EXPECT_EQ(DocStyles(), "Heading,style1,STYLE2");
    m_page->OnOK();
    EXPECT_EQ(DocStyles(), "Heading,Body,style3,Heading_copy");
    // Index 2 is style3, moved up by the removal of STYLE2, and it still carries the red set in
    // the editor.
    EXPECT_EQ(m_doc.Styles[2].TextColor, *wxRED);
}

TEST_F(StyleManagerTest, ButtonsNeedASelectedRowAndTheEmptyPreview)
{
    REQUIRE_DISPLAY();
    Open({});
    EXPECT_EQ(m_page->GetSelectedRow(), -1);
    EXPECT_EQ(m_page->m_pExample->GetLabel(), "Style Example");
    EXPECT_EQ(m_page->m_pExample->GetForegroundColour(), *wxBLACK);
    EXPECT_TRUE(m_page->m_pExample->GetFont().GetUnderlined());
    EXPECT_EQ(m_page->m_pExample->GetBackgroundColour(), m_page->GetTransparentBackgroundColor());
    {
        // With no expectation given, the hook reports a failure for any modal dialog, so none of
        // the three clicks may open one; the end of the block removes the hook.
        wxTestingModalHook hook(__FILE__, __LINE__, "ButtonsNeedASelectedRow");
        Click(11107);
        Click(11000);
        Click(11152);
    }
    EXPECT_EQ(Rows(), "");
}

TEST_F(StyleManagerTest, PreviewShowsTheSelectedStyle)
{
    REQUIRE_DISPLAY();
    CStyle style = NamedStyle("Big");
    style.TextColor = wxColour(0, 0, 200);
    style.FontSize = "24pt";
    style.Bold = "TRUE";
    style.Italic = "true";
    style.Underline = "false";
    m_doc.Styles.Add(style);
    CStyle plain = NamedStyle("Plain");
    plain.BackgroundColor = wxColour(250, 250, 0);
    plain.FontSize = "big";
    m_doc.Styles.Add(plain);
    // Called directly because Open can only add styles that have a name and nothing else. The
    // first row is selected, so the preview starts with Big.
    m_page->OnInitDialog();
    wxStaticText* example = m_page->m_pExample;
    EXPECT_EQ(example->GetForegroundColour(), wxColour(0, 0, 200));
    EXPECT_EQ(example->GetBackgroundColour(), m_page->GetTransparentBackgroundColor());
    EXPECT_EQ(example->GetFont().GetPointSize(), 24);
    EXPECT_EQ(example->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(example->GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_FALSE(example->GetFont().GetUnderlined());
    // A size that is not a number keeps the size shown.
    m_page->SelectOnly(1);
    EXPECT_EQ(example->GetBackgroundColour(), wxColour(250, 250, 0));
    EXPECT_EQ(example->GetFont().GetPointSize(), 24);
    // Plain sets no Bold, so the weight falls back to normal, unlike the size, which stays as Big
    // left it.
    EXPECT_EQ(example->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
}
