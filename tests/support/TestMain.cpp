// Test main: starts the toolkit once, turns its assertion failures into test
// failures and sends its log to standard error instead of message boxes.
#include "app/ZelvanApp.h"
#include "foundation/PictureHandler.h"
#include "platform/WorkFolder.h"
#include "support/TestSupport.h"

#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(CZelvanApp);

namespace
{
bool g_hasDisplay = false;

void TestAssertHandler(const wxString& file, int line, const wxString& func,
                       const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assertion failed in " << func.utf8_str() << ": " << cond.utf8_str()
        << (msg.empty() ? "" : " - ") << msg.utf8_str();
}
// A modal dialog that no test expected (through wxTEST_DIALOG) would wait
// for a click forever: fail the test and close the dialog instead.
class UnexpectedDialogHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        wxString text = dialog->GetTitle();
        if (auto* message = dynamic_cast<wxMessageDialogBase*>(dialog))
            text << ": " << message->GetMessage();
        ADD_FAILURE() << "unexpected modal dialog " << text.utf8_str();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};
} // namespace

bool HasDisplay()
{
    return g_hasDisplay;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    const char* display = std::getenv("DISPLAY");
    g_hasDisplay = display && *display;
    if (!g_hasDisplay)
    {
        // No display: start only the toolkit's non-GUI part, for pure logic tests.
        wxApp::SetInstance(new wxAppConsole);
    }
    if (!wxEntryStart(argc, argv))
    {
        fprintf(stderr, "cannot start the toolkit%s\n",
                g_hasDisplay ? " (is the display reachable?)" : "");
        return 1;
    }

    wxSetAssertHandler(TestAssertHandler);
    // The picture handlers the program registers, as it does when it starts.
    CPictureHandler::Install();
    UnexpectedDialogHook dialogHook;
    dialogHook.Register();
    delete wxLog::SetActiveTarget(new wxLogStderr);

    const int result = RUN_ALL_TESTS();
    dialogHook.Unregister();
    // The run's work folder goes with it, as the program's does.
    CWorkFolder::RemoveRoot();

    wxEntryCleanup();
    return result;
}
