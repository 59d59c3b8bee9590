/*
 * Drives the frame's import commands through their modal dialogs and checks what they leave in the
 * page tree, on the canvas and in the document. The pages come from a server the fixture starts,
 * or from a file written to a scratch folder. A test sends a command inside wxTEST_DIALOG, whose
 * expectations answer the dialogs in the order listed and write what they saw through pointers
 * into the test's own strings. Server, frame, site and tree are set up once per test, and Shown()
 * ties canvas and tree together by requiring both to point at the same page.
 */
#include "mainframe/MainFrameFixture.h"
#include "support/TestSupport.h"

#include "support/LocalHttpServer.h"
#include "support/ScratchEnvironment.h"

#include "document/ZelvanPage.h"
#include "dialogs/CommandIds.h"
#include "objects/images/WebImage.h"
#include "objects/text/WebText.h"
#include "site/SiteManagerDlg.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <fstream>

namespace
{
// Answers the web address box and notes what it offered.
class AnswerAddress : public wxExpectModalBase<wxTextEntryDialog>
{
public:
    // OnInvoked is const, so what it sees goes out through the pointer; the string must outlive
    // the dialog.
    AnswerAddress(const wxString& answer, bool ok, wxString* seen) : m_answer(answer), m_ok(ok), m_seen(seen) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        *m_seen = dialog->GetTitle() + "|" + dialog->GetValue();
        // The answer is filled in even when the box is then cancelled, so a cancel is tested with
        // an address present.
        dialog->SetValue(m_answer);
        return m_ok ? wxID_OK : wxID_CANCEL;
    }

private:
    wxString m_answer;
    bool m_ok;
    wxString* m_seen;
};

// Chooses the file in the file dialog.
class ChooseImportFile : public wxExpectModalBase<wxFileDialog>
{
public:
    explicit ChooseImportFile(const wxString& path) : m_path(path) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        // The path may not be reported back at once, so events are handled until it is, for at
        // most 200 rounds of 10 ms, about two seconds.
        dialog->SetPath(m_path);
        for (int i = 0; i < 200 && dialog->GetPath() != m_path; ++i)
        {
            wxYield();
            wxMilliSleep(10);
        }
        // A path that never took effect fails here, not later as a puzzling import result.
        EXPECT_EQ(dialog->GetPath(), m_path);
        return wxID_OK;
    }

private:
    wxString m_path;
};

// Notes the message box's text and caption.
class NoteImportMessage : public wxExpectModalBase<wxMessageDialog>
{
public:
    explicit NoteImportMessage(wxString* seen) : m_seen(seen) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_seen = dialog->GetTitle() + "|" + dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString* m_seen;
};

class ImportCommandsTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start());
        frame = OpenFrame();
        site = std::make_unique<ShownSite>(frame);
        tree = frame->m_pSiteManager->m_pTree;
        frame->RebuildSiteTree(site->doc);
    }
    void TearDown() override
    {
        // The tree's entries resolve to page items of the site, so they are removed while the site
        // still exists.
        tree->DeleteAllItems();
        site.reset();
        MainFrameTest::TearDown();
    }
    // The leading :: is needed: without it the name finds this one-argument method and hides the
    // free function.
    void Command(int id) { ::Command(frame, id); }
    void Serve(const std::string& target, const std::string& body)
    {
        LocalHttpServer::Route route;
        route.body = body;
        server.SetRoute(target, route);
    }
    // The page the canvas shows, which must be the tree's selection.
    CZelvanPageItem* Shown() const
    {
        CZelvanPageItem* item = site->view->m_pPageItem;
        wxTreeItemId selected = tree->GetSelection();
        // ASSERT_TRUE cannot be used in a function that returns a value, so the check is repeated
        // as a condition before the item is looked up.
        EXPECT_TRUE(selected.IsOk());
        if (selected.IsOk())
            EXPECT_EQ(frame->GetPageItem(selected), item);
        return item;
    }

    LocalHttpServer server;
    CMainFrame* frame = nullptr;
    std::unique_ptr<ShownSite> site;
    wxTreeCtrl* tree = nullptr;
};
} // namespace

TEST_F(ImportCommandsTest, PageFromAWebAddressBecomesANewOpenedTopLevelPage)
{
    Serve("/home.html", "<html><head><title>Home</title></head><body><p>Welcome here</p></body></html>");
    wxString seen;
    wxTEST_DIALOG(Command(ID_IMPORT_PAGE), AnswerAddress(server.Url("/home.html"), true, &seen));
    // The box must open with this caption and suggested address, noted before the answer replaced
    // it.
    EXPECT_EQ(seen, "Import HTML|https://www.example.com/");

    EXPECT_EQ(TreeText(tree, tree->GetRootItem()), "index,page1");
    CZelvanPageItem* page = Shown();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Name, "page1");
    EXPECT_EQ(page->Page.Title, "Home");
    ASSERT_EQ(page->Page.Objects.size(), 1u);
    auto* text = dynamic_cast<CWebText*>(page->Page.Objects[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Buffer().GetText(), "Welcome here");
    // The paragraph gives no position or size, so it is expected at the page's origin, 800 wide.
    EXPECT_EQ(text->Rect.GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(text->Rect.width, 800);
    EXPECT_TRUE(site->doc.IsModified());
}

TEST_F(ImportCommandsTest, FailuresAreReportedAndLeaveAnEmptyOpenedPage)
{
    // The length is passed because the body holds zero bytes: 8 bytes and 4 zeros make 12, while a
    // plain C string would end at the first zero.
    Serve("/picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\0", 12));
    Serve("/blank.html", "<p>no document element</p>");
    struct Case
    {
        std::string target;
        const char* message;
    };
    // No route is set for /missing.html; the other two are served but cannot be imported.
    const Case cases[] = {
        {"/missing.html", "Orvelle|Failed to open the specified file."},
        {"/picture.png", "Orvelle|The specified file has the wrong format."},
        {"/blank.html", "Orvelle|We're sorry, the parser does not understand the HTML of this page."},
    };
    // Each failed import still adds its page, so the names count on: page1, page2, page3.
    int number = 1;
    for (const Case& c : cases)
    {
        wxString asked;
        wxString message;
        // Two dialogs are expected in this order, the address box and then the message.
        wxTEST_DIALOG(Command(ID_IMPORT_PAGE), AnswerAddress(server.Url(c.target), true, &asked),
                      NoteImportMessage(&message));
        EXPECT_EQ(message, c.message) << c.target;
        CZelvanPageItem* page = Shown();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Name, wxString::Format("page%d", number++)) << c.target;
        EXPECT_TRUE(page->Page.Objects.empty()) << c.target;
    }
    EXPECT_EQ(TreeText(tree, tree->GetRootItem()), "index,page1,page2,page3");
}

// Cancel with an address and OK without one are separate ways out; after both, neither the tree
// nor the document may hold page1.
TEST_F(ImportCommandsTest, CancelledOrEmptyAddressAddsNothing)
{
    wxString seen;
    wxTEST_DIALOG(Command(ID_IMPORT_PAGE), AnswerAddress("http://127.0.0.1:1/", false, &seen));
    wxTEST_DIALOG(Command(ID_IMPORT_PAGE), AnswerAddress("", true, &seen));
    EXPECT_EQ(TreeText(tree, tree->GetRootItem()), "index");
    EXPECT_EQ(site->doc.FindPageName("page1"), nullptr);
}

TEST_F(ImportCommandsTest, PageFileFromThisComputerIsImported)
{
    ScratchFolder folder;
    {
        // The inner block closes the stream, so the whole page is on disk before the import reads
        // it.
        std::ofstream(folder / "shop.htm") << "<html><body>"
                                              "<div style=\"position:absolute;left:12px;top:34px;width:56px;"
                                              "height:78px\"><img src=\"pics/a.png\" alt=\"A\"></div>"
                                              "</body></html>";
    }
    wxTEST_DIALOG(Command(ID_IMPORT_HTML), ChooseImportFile(folder.W("shop.htm")));
    CZelvanPageItem* page = Shown();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Name, "page1");
    ASSERT_EQ(page->Page.Objects.size(), 1u);
    auto* image = dynamic_cast<CWebImage*>(page->Page.Objects[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Rect, wxRect(12, 34, 56, 78));
    // The relative source is resolved against the page's own folder. The picture is never created,
    // so the name must come through without the file.
    EXPECT_EQ(image->FileName, folder.W("pics/a.png"));
    EXPECT_EQ(image->AlternateText, "A");
}

TEST_F(ImportCommandsTest, CancelInTheWaitDialogStopsTheImport)
{
    // Slow pictures keep the import busy; Cancel is pressed in the wait
    // dialog while the first one is fetched.
    LocalHttpServer::Route slow;
    slow.body = "x";
    // Five pictures at one second each take about five seconds one after another, which is more
    // than the four seconds allowed below.
    slow.stallMilliseconds = 1000;
    std::string html = "<html><body>";
    for (int i = 0; i < 5; ++i)
    {
        server.SetRoute("/slow" + std::to_string(i) + ".png", slow);
        html += "<p>t</p><img src=\"/slow" + std::to_string(i) + ".png\">";
    }
    html += "</body></html>";
    Serve("/slow.html", html);

    bool pressed = false;
    wxTimer timer;
    // The command does not return until the import ends, so the button has to be pressed from a
    // timer that fires while the wait dialog handles events.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (pressed)
            return;
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* wait = dynamic_cast<wxGenericProgressDialog*>(window);
            if (!wait || !wait->IsShown())
                continue;
            wxWindow* cancel = wait->FindWindow(wxID_CANCEL);
            if (!cancel)
                continue;
            // The click is sent straight to the button's handler and travels up to the dialog like
            // a real one; no pointer is moved.
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(cancel);
            cancel->GetEventHandler()->ProcessEvent(click);
            pressed = true;
        }
    });
    timer.Start(100);
    wxString asked;
    const wxLongLong start = wxGetLocalTimeMillis();
    // No message box: a stop is the user's own choice.
    wxTEST_DIALOG(Command(ID_IMPORT_PAGE), AnswerAddress(server.Url("/slow.html"), true, &asked));
    timer.Stop();
    EXPECT_TRUE(pressed);
    // A stop after the first picture takes little over a second; running through all five would go
    // past this limit.
    EXPECT_LT((wxGetLocalTimeMillis() - start).ToLong(), 4000);
    bool later = false;
    // The third picture is the one looked for, since the second may already have been asked for
    // when the stop takes hold.
    for (const LocalHttpServer::Request& request : server.Requests())
        later = later || request.target == "/slow2.png";
    EXPECT_FALSE(later);
    CZelvanPageItem* page = Shown();
    ASSERT_NE(page, nullptr);
    // The page stays open but empty: the paragraphs already read are not kept either.
    EXPECT_TRUE(page->Page.Objects.empty());
}
