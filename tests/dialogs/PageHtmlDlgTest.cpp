/*
 * Checks the dialog that edits a page's six own HTML texts, and the page command that opens it.
 * One test gives BuildPreview small pages and compares where each text lands. The others use a
 * fixture with a document, a page and two snippets: OnPageHTML generates the page without its own
 * texts, the dialog merges them in for the preview, and EditPageHtml answers in place of a user.
 * Afterwards the tests look at the page's fields, the modified flags and the undo list. Lists of
 * six follow the order of the dialog's pages throughout, so one index means the same text in each.
 */
#include "dialogs/PageHtmlDlg.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "html/HtmlGenerator.h"
#include "objects/text/WebHtml.h"
#include "support/TestSupport.h"

#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

namespace
{
// The six texts in the order of the dialog's pages.
struct Texts
{
    // Plain aggregate: a case that names only the first few texts leaves the others empty.
    wxString Start, Head, InsideBody, AfterBody, BeforeEnd, End;
};

// The page texts, field by field, in the order of the dialog's pages.
std::vector<wxString*> PageFields(CZelvanPage& page)
{
    // Gives pointers, so the same list serves for writing the fields in SetUp and for reading them
    // after the dialog. They point into the page and follow its changes; a test that needs the old
    // values has to copy the strings.
    return {&page.HtmlStartOfPage, &page.HtmlHead, &page.HtmlInsideBody,
            &page.HtmlAfterBody, &page.HtmlBeforeBodyEnd, &page.HtmlEndOfPage};
}

// Window ids of the six text pages. EditPageHtml uses the index of a typed text here, so the order
// must match PageFields.
const int PageIds[] = {10133, 10140, 10141, 10142, 10143, 10144};

TEST(PageHtmlDlg, PreviewPutsTheTextsInTheirPlaces)
{
    REQUIRE_DISPLAY();
    const wxString page = "<!doctype html>\r\n<html>\r\n<head>\r\n<title>T</title>\r\n<style></style>\r\n"
                          "</head>\r\n<body id=\"b\">\r\n<p>x</p>\r\n</body>\r\n</html>";
    struct Case
    {
        const char* What;
        wxString Html;
        Texts In;
        wxString Expected;
    };
    // The head text goes after the title line, the after-body text after the body tag's line, each
    // with a line end of its own. The before-end text stands directly before the closing body tag,
    // without one. A missing marker does not drop a text: with no title, body or body end, the
    // texts s, h, b and a come before the content and e and z after it. The line break after the
    // body tag is replaced, so LF CR becomes CR LF.
    const std::vector<Case> cases = {
        {"all empty", page, {}, page},
        {"all six", page, {"<?php ?>", "<meta x>", "onload=\"f()\"", "<div>", "<script></script>", "<!-- e -->"},
         "<?php ?><!doctype html>\r\n<html>\r\n<head>\r\n<title>T</title>\r\n<meta x>\r\n<style></style>\r\n"
         "</head>\r\n<body id=\"b\" onload=\"f()\">\r\n<div>\r\n<p>x</p>\r\n<script></script></body>\r\n"
         "</html><!-- e -->"},
        {"body line end written anew", "<title></title>\r\n<body>\n\r<p>\r\n</body>", {},
         "<title></title>\r\n<body>\r\n<p>\r\n</body>"},
        {"body tag without attributes gets the text after one blank", "<body>\r\n</body>",
         {"", "", "class=\"c\""}, "<body class=\"c\">\r\n</body>"},
        {"no title line: the head text comes first", "<body>\r\n</body>", {"", "<h>"},
         "<h>\r\n<body>\r\n</body>"},
        {"no body tag: the body-tag text stands where the tag would be", "<title></title>\r\n<p></p>\r\n",
         {"", "", "x=\"1\"", "<after>", "<before>"},
         "<title></title>\r\nx=\"1\"\r\n<after>\r\n<p></p>\r\n<before>"},
        {"no title, body or body end: every text is shown", "<p></p>", {"s", "h", "b", "a", "e", "z"},
         "sh\r\nb\r\na\r\n<p></p>ez"},
        {"upper-case markers are not found", "<TITLE></TITLE>\r\n<BODY>\r\n</BODY>", {"", "h", "b"},
         "h\r\nb\r\n<TITLE></TITLE>\r\n<BODY>\r\n</BODY>"},
        {"body tag never closed", "<title></title>\r\n<body", {"", "", "x"}, "<title></title>\r\n<body x>\r\n"},
        {"empty page", "", {"s", "h", "b", "a", "e", "z"}, "sh\r\nb\r\na\r\nez"},
    };
    // The members are set directly, so these rows test only the merging and not the way from the
    // text pages to the members.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        CPageHtmlDlg dialog;
        dialog.m_pageHtml = c.Html;
        dialog.m_startOfPage = c.In.Start;
        dialog.m_head = c.In.Head;
        dialog.m_insideBodyTag = c.In.InsideBody;
        dialog.m_afterBody = c.In.AfterBody;
        dialog.m_beforeBodyEnd = c.In.BeforeEnd;
        dialog.m_endOfPage = c.In.End;
        EXPECT_EQ(dialog.BuildPreview(), c.Expected);
    }
}

// Marks the text its XHTML pass was given.
class MarkingGenerator : public CHtmlGenerator
{
public:
    // The mark goes at the very end, so a test can tell that the pass ran and that it was given
    // the complete page.
    wxString ConvertToXML(wxString& html) override { return html + "<!-- xhtml -->"; }
};

class MarkingDoc : public CZelvanDoc
{
public:
    // OnPageHTML generates through the document, so this override is enough to bring the marking
    // generator into the command.
    CHtmlGenerator* CreateHtmlGenerator() override { return new MarkingGenerator; }
};

// A site with one page that holds a snippet at its position and one for
// the head, with an undo snapshot of it.
class PageHtmlCommand : public ::testing::Test
{
protected:
    // Builds the content first, then takes the snapshot and clears the flags. A fatal failure in
    // here keeps the test body from running, so the tests can use item without a check.
    void SetUp() override
    {
        // Snapshots write only registered page-object kinds.
        if (CObjectKindRegistry::Get().Register(MakeObjectKind<CWebHtml>(NoToolID, "Html", 0, nullptr)))
            registered = true;
        wxString name = "home";
        item = doc.FindPageID(doc.AddPage(name, -1));
        ASSERT_NE(item, nullptr);
        CZelvanPage& page = item->Page;
        page.Title = "Home";
        // The placeholder lets a test see that snippets went through the generator: it must come
        // out as a number.
        CWebHtml* body = new CWebHtml(wxRect(0, 0, 10, 10));
        body->HTML = "<p z=\"$Z_INDEX$\">hi</p>";
        doc.Add(item, body);
        CWebHtml* head = new CWebHtml(wxRect(0, 0, 10, 10));
        // Sends this snippet into the head of the generated page, where it must not be confused
        // with the page's own head text.
        head->Type = CZelvanPage::PlacementHead;
        head->HTML = "<meta snippet>";
        doc.Add(item, head);
        // None of these strings occurs in the generated page, so finding one there means that the
        // page's own texts were not left out.
        const std::vector<wxString> own = {"<?php ?>", "<own head>", "class=\"c\"", "<div>", "<script>", "<!--e-->"};
        for (size_t i = 0; i < own.size(); ++i)
            *PageFields(page)[i] = own[i];
        // The snapshot holds the finished page, so the undo list grows later only if the dialog
        // changed something. The two flags are cleared last, because the steps above may set them.
        page.CheckPoint();
        page.SetHtmlModified(false);
        doc.Modify(false);
    }

    void TearDown() override
    {
        // The registry is shared by the whole test program, so only an entry made by this fixture
        // is taken out again.
        if (registered)
            CObjectKindRegistry::Get().Unregister("CWebHtml");
    }

    bool registered = false;
    MarkingDoc doc;
    CZelvanPageItem* item = nullptr;
};

// Checks what the dialog shows, puts texts into its pages and answers with
// the given button (OK is clicked, so the dialog reads its pages back). The
// texts are typed (each change reaches the dialog at once) or, with quiet,
// only put in, so that nothing but the OK button reads them.
class EditPageHtml : public wxExpectModalBase<CPageHtmlDlg>
{
public:
    using Check = std::function<void(CPageHtmlDlg*)>;
    // The typed list may be empty, which leaves the pages alone, but must not have more than six
    // entries, as each one needs an id in PageIds.
    EditPageHtml(int answer, std::vector<wxString> typed, Check check = {}, bool quiet = false)
        : m_answer(answer), m_typed(std::move(typed)), m_check(std::move(check)), m_quiet(quiet)
    {
    }

protected:
    int OnInvoked(CPageHtmlDlg* dialog) const override
    {
        // The check runs before the typing, so it sees the dialog as the command opened it.
        if (m_check)
            m_check(dialog);
        for (size_t i = 0; i < m_typed.size(); ++i)
        {
            auto* text = wxDynamicCast(dialog->FindWindow(PageIds[i]), wxTextCtrl);
            if (!text)
            {
                ADD_FAILURE() << "no page " << PageIds[i];
                continue;
            }
            // ChangeValue sends no text event, SetValue does. A page that already has the wanted
            // text is left alone, so it sends no event either.
            if (m_quiet)
                text->ChangeValue(m_typed[i]);
            else if (text->GetValue() != m_typed[i])
                text->SetValue(m_typed[i]);
        }
        // No modal loop is running that could turn the returned id into a click, so the button's
        // event is processed here. For Cancel the returned id is enough.
        if (m_answer == wxID_OK)
        {
            wxWindow* ok = dialog->FindWindow(wxID_OK);
            EXPECT_NE(ok, nullptr);
            if (ok)
            {
                wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                click.SetEventObject(ok);
                ok->GetEventHandler()->ProcessEvent(click);
            }
        }
        return m_answer;
    }

private:
    int m_answer;
    std::vector<wxString> m_typed;
    Check m_check;
    bool m_quiet;
};

TEST_F(PageHtmlCommand, ShowsTheGeneratedPageAndTheSixTexts)
{
    REQUIRE_DISPLAY();
    // Two numbers are used up beforehand. The snippet can then only show 0 if generating the page
    // starts the count again.
    CHtmlGenerator::NextZIndex(); // numbering starts again for the page
    CHtmlGenerator::NextZIndex();
    const std::vector<wxString> own = {"<?php ?>", "<own head>", "class=\"c\"", "<div>", "<script>", "<!--e-->"};
    auto contains = [](const wxString& text, const wxString& part) { return text.Find(part) != wxNOT_FOUND; };
    // The checks sit in a callback, and if the dialog did not open they would be skipped without a
    // failure. This flag shows that they ran.
    bool checked = false;
    auto check = [&](CPageHtmlDlg* dialog) {
        checked = true;
        EXPECT_EQ(dialog->GetTitle(), "Page HTML");
        EXPECT_EQ(dialog->GetId(), 10145);
        EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
        EXPECT_TRUE(dialog->HasFlag(wxMAXIMIZE_BOX));
        // Generated without the page's own texts, with its snippets.
        const wxString& generated = dialog->m_pageHtml;
        EXPECT_TRUE(generated.StartsWith("<!DOCTYPE HTML PUBLIC")) << generated;
        EXPECT_TRUE(contains(generated, "<title>Home</title>\r\n")) << generated;
        EXPECT_TRUE(contains(generated, "<meta snippet>\r\n</head>\r\n<body>\r\n")) << generated;
        EXPECT_TRUE(contains(generated, "<p z=\"0\">hi</p>")) << generated;
        EXPECT_TRUE(generated.EndsWith("</body>\r\n</html>")) << generated;
        // The generated page must be without these texts, because the dialog merges them in itself
        // and they would appear twice in the preview.
        for (const wxString& text : own)
            EXPECT_FALSE(contains(generated, text)) << text;

        auto* label = wxDynamicCast(dialog->FindWindow(wxID_STATIC), wxStaticText);
        // Inside the lambda an ASSERT ends only the lambda; the dialog is still answered
        // afterwards.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetLabel(), "Generated HTML for this page:");
        auto* notebook = wxDynamicCast(dialog->FindWindow(11050), wxNotebook);
        ASSERT_NE(notebook, nullptr);
        const std::vector<wxString> labels = {"Start of Page", "Between <head></head> tags", "Inside <body> tag",
                                              "After <body> tag", "Before </body> tag", "End of Page"};
        ASSERT_EQ(notebook->GetPageCount(), labels.size());
        for (size_t i = 0; i < labels.size(); ++i)
        {
            EXPECT_EQ(notebook->GetPageText(i), labels[i]);
            auto* text = wxDynamicCast(notebook->GetPage(i), wxTextCtrl);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetId(), PageIds[i]);
            EXPECT_TRUE(text->IsMultiLine());
            EXPECT_EQ(text->GetValue(), own[i]) << labels[i];
        }
        auto* preview = wxDynamicCast(dialog->FindWindow(11049), wxStyledTextCtrl);
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->GetReadOnly());
        const wxString shown = preview->GetText();
        EXPECT_TRUE(shown.StartsWith("<?php ?><!DOCTYPE HTML PUBLIC")) << shown;
        EXPECT_TRUE(contains(shown, "<title>Home</title>\r\n<own head>\r\n")) << shown;
        EXPECT_TRUE(contains(shown, "<meta snippet>\r\n</head>\r\n<body class=\"c\">\r\n<div>\r\n")) << shown;
        EXPECT_TRUE(contains(shown, "<p z=\"0\">hi</p>")) << shown;
        EXPECT_TRUE(shown.EndsWith("<script></body>\r\n</html><!--e-->")) << shown;

        // Typing in a page rebuilds the preview at once.
        auto* head = wxDynamicCast(notebook->GetPage(1), wxTextCtrl);
        head->SetValue("<typed>");
        EXPECT_EQ(dialog->m_head, "<typed>");
        EXPECT_NE(preview->GetText().Find("</title>\r\n<typed>\r\n"), wxNOT_FOUND)
            << preview->GetText();
        EXPECT_TRUE(preview->GetReadOnly());
        // The old text goes back in, so the typing that follows finds each page as it should be
        // and changes nothing.
        head->SetValue(own[1]);
    };
    wxTEST_DIALOG(item->Page.OnPageHTML(), EditPageHtml(wxID_CANCEL, own, check));
    EXPECT_TRUE(checked);
}

TEST_F(PageHtmlCommand, OkStoresTheEditedTextsAndMarksThePage)
{
    REQUIRE_DISPLAY();
    CZelvanPage& page = item->Page;
    // Only the growth of the list is compared, so the test does not depend on how many snapshots
    // the set-up left.
    const size_t snapshots = page.UndoList.size();
    // The list has an empty text, which must replace the old one, and a text that begins with a
    // line break, which must be kept. They are put in quietly, so the OK button alone has to read
    // them.
    const std::vector<wxString> typed = {"<!-- s -->", "<link x>", "", "<nav>", "<footer>", "\n<!-- z -->"};
    wxTEST_DIALOG(page.OnPageHTML(), EditPageHtml(wxID_OK, typed, {}, true));

    for (size_t i = 0; i < typed.size(); ++i)
        EXPECT_EQ(*PageFields(page)[i], typed[i]) << i;
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(page.HtmlModified);
    // The newest undo snapshot holds the edited page.
    EXPECT_EQ(page.UndoList.size(), snapshots + 1);
    EXPECT_TRUE(page.CanUndo());
    // The snippets stay snippets: they are not copied into the page's texts.
    EXPECT_EQ(page.HtmlHead.Find("<meta snippet>"), wxNOT_FOUND);
}

TEST_F(PageHtmlCommand, OkWithoutChangesStillMarksThePageModified)
{
    REQUIRE_DISPLAY();
    CZelvanPage& page = item->Page;
    const size_t snapshots = page.UndoList.size();
    // Copies of the values, since pointers from PageFields would show the page after the dialog
    // and compare it with itself.
    const std::vector<wxString> before = {page.HtmlStartOfPage, page.HtmlHead, page.HtmlInsideBody,
                                          page.HtmlAfterBody, page.HtmlBeforeBodyEnd, page.HtmlEndOfPage};
    wxTEST_DIALOG(page.OnPageHTML(), EditPageHtml(wxID_OK, before));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(*PageFields(page)[i], before[i]) << i;
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(page.HtmlModified);
    // The modified flags and the undo list are independent here: OK sets both flags even for equal
    // texts, while a snapshot is added only for a real change.
    EXPECT_EQ(page.UndoList.size(), snapshots); // no empty undo step
}

TEST_F(PageHtmlCommand, CancelChangesNothing)
{
    REQUIRE_DISPLAY();
    CZelvanPage& page = item->Page;
    const size_t snapshots = page.UndoList.size();
    const std::vector<wxString> before = {page.HtmlStartOfPage, page.HtmlHead, page.HtmlInsideBody,
                                          page.HtmlAfterBody, page.HtmlBeforeBodyEnd, page.HtmlEndOfPage};
    // These texts are typed with events, so they do reach the dialog's members. The page stays as
    // it was because the dialog works on its own copies until OK.
    wxTEST_DIALOG(page.OnPageHTML(), EditPageHtml(wxID_CANCEL, {"a", "b", "c", "d", "e", "f"}));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(*PageFields(page)[i], before[i]) << i;
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(page.HtmlModified);
    EXPECT_EQ(page.UndoList.size(), snapshots);
}

TEST_F(PageHtmlCommand, RedirectShowsAsItIsPublished)
{
    REQUIRE_DISPLAY();
    CZelvanPage& page = item->Page;
    page.URL = "http://example.com/";
    page.Delay = 3;
    // Both settings run on the same page: the first pass shows that the refresh tag is missing
    // without the redirect, the second that the switch brings it in.
    for (bool enabled : {false, true})
    {
        page.EnableRedirect = enabled;
        wxString shown;
        wxTEST_DIALOG(page.OnPageHTML(),
                      EditPageHtml(wxID_CANCEL, {}, [&](CPageHtmlDlg* dialog) { shown = dialog->m_pageHtml; }));
        EXPECT_EQ(shown.Contains("http-equiv=\"refresh\""), enabled) << shown;
    }
}

TEST_F(PageHtmlCommand, XhtmlPageIsShownAfterTheXhtmlPass)
{
    REQUIRE_DISPLAY();
    // Of these four document types only 2 goes through the XHTML pass. Each dialog is cancelled,
    // so one type leaves nothing behind for the next.
    for (int type : {0, 1, 2, 3})
    {
        item->Page.DocumentType = type;
        wxString shown;
        wxTEST_DIALOG(item->Page.OnPageHTML(),
                      EditPageHtml(wxID_CANCEL, {}, [&](CPageHtmlDlg* dialog) { shown = dialog->m_pageHtml; }));
        EXPECT_EQ(shown.EndsWith("</html><!-- xhtml -->"), type == 2) << type;
    }
}
} // namespace
