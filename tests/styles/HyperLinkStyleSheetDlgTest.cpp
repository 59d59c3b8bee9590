/*
 * Checks the page that edits a document's hyperlink styles, its sample link and the writing back.
 * The fixture gives the page a document of its own; AddStyle fills that document, and OnInitDialog
 * then turns its styles into rows. Add, Copy, Edit and Remove change the page's rows and styles,
 * while the document keeps its old set until OnOK. Editors opened by the buttons are answered by
 * DriveLinkStyleEditor inside wxTEST_DIALOG.
 */
#include "support/TestSupport.h"

#include "document/ZelvanDoc.h"
#include "imagingdialogs/wxColourPicker.h"
#include "styles/AddHyperLinkStyleDlg.h"
#include "styles/HyperLinkStyleSheetDlg.h"
#include "support/ControlEvents.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>

namespace
{
// Answers the link style editor without showing it. The controls are not filled here, so they must
// already hold the style when the dialog is run modally, as the steps read the name at once. The
// edited values are taken from the controls for wxID_OK alone.
class DriveLinkStyleEditor : public wxExpectModalBase<CAddHyperLinkStyleDlg>
{
public:
    DriveLinkStyleEditor(std::function<void(CAddHyperLinkStyleDlg*)> steps, int answer)
        : m_steps(std::move(steps)), m_answer(answer)
    {
    }

protected:
    int OnInvoked(CAddHyperLinkStyleDlg* dialog) const override
    {
        m_steps(dialog);
        if (m_answer == wxID_OK)
            dialog->TransferDataFromWindow();
        return m_answer;
    }

private:
    std::function<void(CAddHyperLinkStyleDlg*)> m_steps;
    int m_answer;
};

class LinkStylesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts from an empty set, so that Rows and DocStyles show just the styles a test adds.
        m_doc.HyperLinkStyles.Empty();
        if (!HasDisplay())
            return;
        m_frame = new wxFrame(nullptr, wxID_ANY, "links", wxPoint(20, 20), wxSize(700, 600));
        m_page = new CHyperLinkStyleSheetDlg(m_frame, wxID_ANY);
        // The page gets its document after it is built, so this has to come before a test calls
        // OnInitDialog. The page keeps a plain pointer to the fixture's member.
        m_page->m_pDoc = &m_doc;
        m_frame->Show();
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        // Carries out the deletion that Destroy has scheduled, so the page is gone before m_doc,
        // which it points to.
        wxTheApp->ProcessIdle();
    }
    // Adds a style to the document, not to the page, so it has to run before OnInitDialog. Without
    // a set function the style keeps its defaults; the check is needed because calling an empty
    // std::function throws.
    void AddStyle(const wxString& name, std::function<void(CHyperLinkStyle&)> set = {})
    {
        CHyperLinkStyle style;
        style.Name = name;
        if (set)
            set(style);
        m_doc.HyperLinkStyles.Add(style);
    }
    wxString Rows() const
    {
        wxString rows;
        for (long i = 0; i < m_page->m_pList->GetItemCount(); ++i)
            rows << (i ? "," : "") << m_page->m_pList->GetItemText(i);
        return rows;
    }
    // The names in the document, in the same form as Rows, so that what is shown and what is
    // stored can be compared.
    wxString DocStyles() const
    {
        wxString names;
        for (const CHyperLinkStyle& style : m_doc.HyperLinkStyles)
            names << (names.empty() ? "" : ",") << style.Name;
        return names;
    }
    void Click(int id) { ClickButton(m_page, id); }

    CZelvanDoc m_doc;
    wxFrame* m_frame = nullptr;
    CHyperLinkStyleSheetDlg* m_page = nullptr;
};
} // namespace

// The two styles differ in underline, weight and background, so moving from one to the other shows
// whether the sample keeps anything of the style before it.
TEST_F(LinkStylesTest, PreviewFollowsTheLinkState)
{
    REQUIRE_DISPLAY();
    EXPECT_EQ(m_page->m_pSample->GetNormalColour(), *wxBLACK);
    EXPECT_TRUE(m_page->m_pSample->GetFont().GetUnderlined());
    AddStyle("Plain", [](CHyperLinkStyle& s) {
        s.LinkUnderline = false;
        s.LinkBold = true;
        s.LinkColor = wxColour(10, 20, 30);
        s.HoverColor = wxColour(200, 0, 0);
    });
    AddStyle("Boxed", [](CHyperLinkStyle& s) { s.LinkBackground = wxColour(255, 255, 0); });
    m_page->OnInitDialog();
    EXPECT_EQ(Rows(), "Plain,Boxed");
    EXPECT_EQ(m_page->GetSelectedRow(), 0);
    wxGenericHyperlinkCtrl* sample = m_page->m_pSample;
    EXPECT_EQ(sample->GetNormalColour(), wxColour(10, 20, 30));
    EXPECT_EQ(sample->GetHoverColour(), wxColour(200, 0, 0));
    EXPECT_FALSE(sample->GetFont().GetUnderlined());
    EXPECT_EQ(sample->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    // Plain sets no background of its own, so the sample takes the page's colour for a transparent
    // one.
    EXPECT_EQ(sample->GetBackgroundColour(), m_page->GetTransparentBackgroundColor());
    m_page->SelectOnly(1);
    EXPECT_EQ(sample->GetBackgroundColour(), wxColour(255, 255, 0));
    // Boxed leaves underline and weight at their defaults. Both have to be set again, or the
    // sample would stay bold and without a line from Plain.
    EXPECT_TRUE(sample->GetFont().GetUnderlined());
    EXPECT_EQ(sample->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
}

TEST_F(LinkStylesTest, AddCopyEditRemoveAndWriteBack)
{
    REQUIRE_DISPLAY();
    AddStyle("Visited");
    m_page->OnInitDialog();

    wxTEST_DIALOG(Click(11151), DriveLinkStyleEditor(
                                    [](CAddHyperLinkStyleDlg* editor) {
                                        EXPECT_EQ(editor->GetTitle(), "Add Link Style");
                                        EXPECT_EQ(editor->GetId(), 10006);
                                        EXPECT_EQ(editor->m_pName->GetValue(), "style1");
                                        editor->m_pColour->SetCurColor(wxColour(0, 128, 0));
                                    },
                                    wxID_OK));
    EXPECT_EQ(Rows(), "Visited,style1");
    // The new row is selected, so the sample shows the green that the steps put into the colour
    // picker.
    EXPECT_EQ(m_page->GetSelectedRow(), 1);
    EXPECT_EQ(m_page->m_pSample->GetNormalColour(), wxColour(0, 128, 0));

    m_page->SelectOnly(0);
    wxTEST_DIALOG(Click(11107), DriveLinkStyleEditor(
                                    [](CAddHyperLinkStyleDlg* editor) {
                                        EXPECT_EQ(editor->m_pName->GetValue(), "Visited_copy");
                                    },
                                    wxID_OK));
    // The copy goes to the end as row 2, although its source is row 0.
    EXPECT_EQ(Rows(), "Visited,style1,Visited_copy");
    EXPECT_EQ(m_page->GetRowStyle(2)->Name, "Visited_copy");

    // An edit that renames renames the row and the style together.
    m_page->SelectOnly(1);
    wxTEST_DIALOG(Click(11000), DriveLinkStyleEditor(
                                    [](CAddHyperLinkStyleDlg* editor) {
                                        EXPECT_EQ(editor->GetTitle(), "Edit Link Style");
                                        EXPECT_EQ(editor->m_pName->GetValue(), "style1");
                                        editor->m_pName->SetValue("Menu");
                                    },
                                    wxID_OK));
    EXPECT_EQ(Rows(), "Visited,Menu,Visited_copy");
    EXPECT_EQ(m_page->GetRowStyle(1)->Name, "Menu");
    // The colour chosen when the style was added survives the rename, since the editor starts from
    // the stored style.
    EXPECT_EQ(m_page->GetRowStyle(1)->LinkColor, wxColour(0, 128, 0));

    m_page->SelectOnly(0);
    Click(11152);
    EXPECT_EQ(Rows(), "Menu,Visited_copy");
    // After an add, a copy, a rename and a removal the document still holds its first style. OnOK
    // then replaces the whole set, which also drops Visited.
    EXPECT_EQ(DocStyles(), "Visited");
    m_page->OnOK();
    EXPECT_EQ(DocStyles(), "Menu,Visited_copy");

    // Nothing selected: no editor opens.
    for (long i = 0; i < m_page->m_pList->GetItemCount(); ++i)
        m_page->m_pList->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    // From here to the end of the test a modal dialog counts as a failure. The rows compared below
    // show that Remove did nothing either.
    wxTestingModalHook hook(__FILE__, __LINE__, "NoSelection");
    Click(11107);
    Click(11000);
    Click(11152);
    EXPECT_EQ(Rows(), "Menu,Visited_copy");
}
