// The main dialogs, shown for a moment as the user opens them: GTK reports
// no critical message and no warning of our making while they are on the
// screen.
#include "mainframe/MainFrameFixture.h"
#include "html/HtmlRichTextCtrl.h"
#include "support/StandardErrorCapture.h"
#include "support/TestSupport.h"

#include "dialogs/CommandIds.h"

#include <wx/dialog.h>
#include <wx/testing.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Shows the dialog on the screen for a moment, then cancels it.
class ShowAndCancel : public wxExpectModalBase<wxDialog>
{
public:
    explicit ShowAndCancel(wxString* title) : m_title(title) {}

protected:
    // Runs in place of the dialog's modal loop, and the value returned becomes ShowModal's result,
    // so the command goes on as if the user had cancelled.
    int OnInvoked(wxDialog* dialog) const override
    {
        *m_title = dialog->GetTitle();
        dialog->Show();
        // Show alone draws nothing yet: the events that map, size and paint the window are handled
        // in these rounds, and that is when GTK would complain.
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield(true);
        dialog->Hide();
        return wxID_CANCEL;
    }

private:
    // Not owned; it is a pointer because OnInvoked is const and the title must outlive this
    // object.
    wxString* m_title;
};
} // namespace

TEST_F(MainFrameTest, TheMainDialogsShowWithoutGtkMessages)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    // Destroyed at the end of the test body, before TearDown closes the frame, so the view is
    // detached while the canvas still exists.
    ShownSite site(frame);
    CZelvanObject* box = site.Add(new CZelvanObject(wxRect(10, 10, 80, 40)), "Box");
    wxTheApp->Yield(true);

    struct Case
    {
        const char* what;
        int command;
        // True opens the command with a text editor on the canvas and its words selected.
        bool editing;
    };
    const Case cases[] = {
        {"insert rows or columns", ID_TABLE_INSERT_ROWS_OR_COLUMNS, false},
        {"object HTML", ID_OBJECT_HTML, false},
        {"page HTML", ID_PAGE_HTML, false},
        {"font", ID_FORMAT_FONTS, true},
        {"symbols", ID_INSERT_SYMBOL, true},
        {"preferences", wxID_PREFERENCES, false},
        {"browser list", ID_PREVIEW_EDIT_BROWSERS, false},
        {"ruler guides", ID_FORMAT_RULER_GUIDES, false},
        {"guide settings", ID_ALIGN_GUIDE_SETTINGS, false},
        {"site map", ID_SITE_MAP, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        site.view->Select(box, false);
        CHtmlRichTextCtrl* editor = nullptr;
        if (c.editing)
        {
            editor = new CHtmlRichTextCtrl(frame->m_pCanvas, wxID_ANY, "words", wxPoint(10, 10), wxSize(300, 100));
            frame->m_pCanvas->m_pEditor = editor;
            editor->Show();
            editor->SelectAll();
        }
        wxTheApp->Yield(true);
        wxString title;
        // Starts after the pending events have run, so that messages from showing the editor are
        // not charged to the dialog.
        StandardErrorCapture capture;
        wxTEST_DIALOG(Command(frame, c.command), ShowAndCancel(&title));
        const std::vector<std::string> messages = capture.Stop();
        // Only OnInvoked fills the title, so an empty one catches a command that opened no dialog.
        EXPECT_FALSE(title.empty());
        for (const std::string& message : messages)
            ADD_FAILURE() << title << ": " << message;
        if (editor)
        {
            // Cleared before Destroy so that the canvas never points to a dying editor and the
            // next case starts without one.
            frame->m_pCanvas->m_pEditor = nullptr;
            editor->Destroy();
        }
    }
}
