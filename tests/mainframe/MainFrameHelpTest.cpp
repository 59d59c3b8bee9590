// Help > Help: the shipped user guide, how it is handed to the desktop's
// default application, and the message when it cannot be opened.
#include "mainframe/MainFrameFixture.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "dialogs/CommandIds.h"
#include "platform/ProcessLauncher.h"

#include <wx/ffile.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const char ShippedResources[] = ORVELLE_TEST_DATA_DIR "/../../resources";

// Puts back what the Help tests change: the resources folder, the
// language, the application's name and the launcher.
class HelpSettings
{
public:
    HelpSettings() : m_app(GetZelvanApp()), m_appName(wxTheApp->GetAppName())
    {
        if (m_app)
        {
            m_resources = m_app->m_strResourcesDir;
            m_language = m_app->Language;
        }
    }
    ~HelpSettings()
    {
        CProcessLauncher::SetStartHookForTesting(nullptr);
        wxTheApp->SetAppName(m_appName);
        if (m_app)
        {
            m_app->m_strResourcesDir = m_resources;
            m_app->Language = m_language;
        }
    }

private:
    CZelvanApp* m_app;
    wxString m_appName;
    wxString m_resources, m_language;
};

// The message box Help shows, with its text kept.
class ExpectHelpMessage : public wxExpectModalBase<wxMessageDialog>
{
public:
    explicit ExpectHelpMessage(wxString* text) : m_text(text) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_text = dialog->GetMessage();
        EXPECT_EQ(dialog->GetTitle(), "Help");
        return wxID_OK;
    }

private:
    wxString* m_text;
};

void SendHelp(CMainFrame* frame)
{
    wxCommandEvent help(wxEVT_MENU, wxID_HELP);
    frame->GetEventHandler()->ProcessEvent(help);
}

class MainFrameHelpTest : public MainFrameTest
{
protected:
    HelpSettings settings;
    ScratchFolder m_folder{"orvelle-help"};
};
} // namespace

TEST(ShippedGuide, IsAPdfOfSeveralPagesWhereHelpLooksForIt)
{
    // The program "orvelle" looks for "orvelle.pdf" in its resources.
    const std::filesystem::path guide = std::filesystem::path(ShippedResources) / "orvelle.pdf";
    ASSERT_TRUE(std::filesystem::is_regular_file(guide)) << guide;
    wxFFile file(guide.string(), "rb");
    ASSERT_TRUE(file.IsOpened());
    std::string bytes(static_cast<size_t>(file.Length()), '\0');
    ASSERT_EQ(file.Read(bytes.data(), bytes.size()), bytes.size());
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
    // A guide with its pictures, not an empty page.
    EXPECT_GT(bytes.size(), 50000u);
    size_t pages = 0;
    for (size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        pages += bytes.compare(at, 12, "/Type /Pages") != 0;
    EXPECT_GE(pages, 3u);
}

TEST_F(MainFrameHelpTest, HelpHandsTheShippedGuideToTheDefaultApplication)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = wxGetApp();
    app.Language = "English";
    app.m_strResourcesDir = wxFileName(ShippedResources).GetFullPath();
    wxTheApp->SetAppName("orvelle");

    std::vector<wxArrayString> started;
    CProcessLauncher::SetStartHookForTesting([&started](const wxArrayString& arguments) {
        started.push_back(arguments);
        return 4242L;
    });
    // No message box: the hook fails on any dialog it does not expect.
    {
        wxTestingModalHook hook(__FILE__, __LINE__, __WXFUNCTION__);
        SendHelp(frame);
        hook.CheckUnmetExpectations();
    }

    const wxString guide = wxFileName(ShippedResources, "orvelle.pdf").GetFullPath();
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(started[0].size(), 2u);
    EXPECT_EQ(started[0][0], "xdg-open");
    EXPECT_EQ(started[0][1], guide);
    EXPECT_TRUE(wxFileName::FileExists(started[0][1]));
}

TEST_F(MainFrameHelpTest, AGuideThatCannotBeOpenedIsReported)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = wxGetApp();
    app.Language = "English";
    app.m_strResourcesDir = m_folder.W();
    const wxString name = wxTheApp->GetAppName();
    const wxString guide = m_folder.W(std::string(name.utf8_str()) + ".pdf");

    int starts = 0;
    long pid = 0;
    CProcessLauncher::SetStartHookForTesting([&starts, &pid](const wxArrayString&) {
        ++starts;
        return pid;
    });

    // The guide is missing: nothing starts, a message says so.
    wxString text;
    wxTEST_DIALOG(SendHelp(frame), ExpectHelpMessage(&text));
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(text.StartsWith("The user guide could not be opened.")) << text;
    EXPECT_NE(text.Find("The file is missing."), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find(guide), wxNOT_FOUND) << text;

    // The guide is there but no program starts: the launcher's reason.
    std::ofstream(guide.ToStdString()) << "%PDF-1.4\n";
    text.clear();
    wxTEST_DIALOG(SendHelp(frame), ExpectHelpMessage(&text));
    EXPECT_EQ(starts, 1);
    EXPECT_NE(text.Find("The program \"xdg-open\" could not be started."), wxNOT_FOUND) << text;
}

TEST_F(MainFrameHelpTest, AnOpenerThatFailsSoonAfterStartingIsReported)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = wxGetApp();
    app.Language = "English";
    app.m_strResourcesDir = m_folder.W();
    const wxString guide = m_folder.W(std::string(wxTheApp->GetAppName().utf8_str()) + ".pdf");
    std::ofstream(guide.ToStdString()) << "%PDF-1.4\n";

    // A stand-in "xdg-open", first on the search path, that finds no
    // application, as the real one does on a desktop without a PDF viewer.
    const std::filesystem::path bin = m_folder / "bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 3\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string path = bin.string() + ":" + (oldPath ? oldPath : "/usr/bin:/bin");
    EnvOverride search("PATH", path.c_str());

    wxString text;
    wxTEST_DIALOG(
        {
            SendHelp(frame);
            const wxDateTime end = wxDateTime::UNow() + wxTimeSpan::Seconds(10);
            while (text.empty() && wxDateTime::UNow() < end)
            {
                wxTheApp->Yield(true);
                wxMilliSleep(10);
            }
        },
        ExpectHelpMessage(&text));
    EXPECT_NE(text.Find("No application is set up to open this kind of file."), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find(guide), wxNOT_FOUND) << text;
}

TEST_F(MainFrameHelpTest, NoPdfViewerAndNoUsableBrowserIsReported)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = wxGetApp();
    app.Language = "English";
    app.m_strResourcesDir = m_folder.W();
    const wxString manual = m_folder.W(std::string(wxTheApp->GetAppName().utf8_str()) + ".pdf");
    std::ofstream(manual.ToStdString()) << "%PDF-1.4\n";
    std::filesystem::create_directories(m_folder / "help");
    std::ofstream(m_folder / "help" / "guide.html") << "<html><body>Guide</body></html>\n";
    const wxString guide = m_folder.W("help/guide.html");

    // The only programs on the search path: an opener that finds no
    // application, and two browsers that start and fail at once, each
    // noting that it ran.
    const std::filesystem::path bin = m_folder / "bin";
    const std::filesystem::path ran = m_folder / "ran.txt";
    std::filesystem::create_directories(bin);
    const auto standIn = [&](const char* name, int status) {
        std::ofstream(bin / name) << "#!/bin/sh\necho " << name << " >> '" << ran.string() << "'\nexit " << status
                                  << "\n";
        std::filesystem::permissions(bin / name, std::filesystem::perms::owner_all);
    };
    standIn("xdg-open", 3);
    standIn("x-www-browser", 1);
    standIn("firefox", 2);
    EnvOverride search("PATH", bin.string().c_str());

    wxString text;
    wxTEST_DIALOG(
        {
            SendHelp(frame);
            const wxDateTime end = wxDateTime::UNow() + wxTimeSpan::Seconds(20);
            while (text.empty() && wxDateTime::UNow() < end)
            {
                wxTheApp->Yield(true);
                wxMilliSleep(10);
            }
        },
        ExpectHelpMessage(&text));
    EXPECT_TRUE(text.StartsWith("The user guide could not be opened.")) << text;
    EXPECT_NE(text.Find("No application is set up to open this kind of file.\n\n" + manual), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("Its web page could not be shown in a web browser either.\n\n"
                        "The web browser \"" + bin.string() + "/firefox\" ended with status 2.\n\n" + guide),
              wxNOT_FOUND)
        << text;
    // The opener for the manual, the opener for the page, then each browser.
    std::ifstream lines(ran);
    const std::string log((std::istreambuf_iterator<char>(lines)), std::istreambuf_iterator<char>());
    EXPECT_EQ(log, "xdg-open\nxdg-open\nx-www-browser\nfirefox\n");
}
