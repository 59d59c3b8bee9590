// The automatic backup, driven through the frame's timer handler, and the
// manual the Help command opens.
#include "mainframe/MainFrameFixture.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "platform/ProcessLauncher.h"

#include <wx/ffile.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Keeps the settings the backup and the manual read, and puts them back.
class BackupSettings
{
public:
    // Without an app the pointer stays null, and both the constructor and the destructor leave the
    // settings alone.
    BackupSettings() : m_app(GetZelvanApp())
    {
        if (!m_app)
            return;
        m_autoBackup = m_app->AutoBackup;
        m_folder = m_app->BackupFolder;
        m_language = m_app->Language;
        m_resources = m_app->m_strResourcesDir;
    }
    // Restoring in the destructor covers a test that a failed ASSERT ends early, so its settings
    // don't leak into the next one.
    ~BackupSettings()
    {
        if (!m_app)
            return;
        m_app->AutoBackup = m_autoBackup;
        m_app->BackupFolder = m_folder;
        m_app->Language = m_language;
        m_app->m_strResourcesDir = m_resources;
    }

private:
    CZelvanApp* m_app;
    int m_autoBackup = 0;
    wxString m_folder, m_language, m_resources;
};

// A missing file and an empty one both give an empty string, so callers that care check first that
// the file exists.
std::string BackupFileBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    if (!bytes.empty())
        file.Read(bytes.data(), bytes.size());
    return bytes;
}

// Gives the bytes the document would write at this moment. The tests compare a backup with them,
// so they have to be taken before the document changes again.
std::string SaveObjectBytes(CZelvanDoc& doc)
{
    wxMemoryOutputStream stream;
    doc.SaveObject(stream);
    std::string bytes(static_cast<size_t>(stream.GetLength()), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// One timer event as the frame's timer sends it.
void BackupTick(CMainFrame* frame)
{
    // A fatal assertion leaves only this helper; the calling test goes on with its next line.
    ASSERT_NE(frame->m_pBackupTimer, nullptr);
    // ProcessEvent runs the handler before it returns, so a test can play thirty minutes of ticks
    // without waiting.
    wxTimerEvent event(*frame->m_pBackupTimer);
    frame->GetEventHandler()->ProcessEvent(event);
}

class MainFrameBackupTest : public MainFrameTest
{
protected:
    // Built before the test body and destroyed after it, so whatever a test assigns to the app's
    // settings is undone.
    BackupSettings m_settings;
    ScratchFolder m_folder{"orvelle-backup"};
};
} // namespace

TEST_F(MainFrameBackupTest, TimerFollowsTheSetting)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = wxGetApp();
    // Off until started, even with a setting.
    EXPECT_EQ(frame->m_pBackupTimer, nullptr);

    app.AutoBackup = 2;
    frame->StartBackupTimer();
    ASSERT_NE(frame->m_pBackupTimer, nullptr);
    EXPECT_TRUE(frame->m_pBackupTimer->IsRunning());
    // The timer always runs in steps of one minute (60000 ms). The setting only decides how many
    // ticks make an interval.
    EXPECT_EQ(frame->m_pBackupTimer->GetInterval(), 60000);
    EXPECT_FALSE(frame->m_pBackupTimer->IsOneShot());
    EXPECT_EQ(frame->m_pBackupTimer->GetOwner(), frame);

    app.AutoBackup = 0;
    frame->StartBackupTimer();
    EXPECT_EQ(frame->m_pBackupTimer, nullptr);
    // A tick without a timer does nothing.
    wxTimer stray;
    // OnTimer is called directly, since BackupTick insists on the frame's own timer, which is gone
    // by now.
    wxTimerEvent event(stray);
    frame->OnTimer(event);
    EXPECT_EQ(frame->m_nBackupTicks, 0);
}

TEST_F(MainFrameBackupTest, EachIntervalWritesTheSiteUnderItsBackupName)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = wxGetApp();
    app.BackupFolder = m_folder.W("backups");
    ShownSite site(frame);
    site.Add(new CZelvanObject(wxRect(10, 20, 30, 40)), "Box1");
    site.doc.SetFilename(m_folder.W("site.zlv"));
    site.doc.SetTitle("site.zlv");
    // Set by hand, so that the IsModified check further down shows that a backup doesn't mark the
    // document as saved.
    site.doc.Modify(true);
    const wxString backup = m_folder.W("backups/site_autobackup.zlv");

    // Settings 1, 2 and 3 stand for 5, 15 and 30 minutes. 7 stands for any larger value, which is
    // expected to behave like 3.
    const struct
    {
        int setting;
        int minutes;
    } cases[] = {{1, 5}, {2, 15}, {3, 30}, {7, 30}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.setting);
        // The backup of the case before would otherwise fail the check that nothing is written
        // early.
        if (wxFileName::FileExists(backup))
            wxRemoveFile(backup);
        app.AutoBackup = c.setting;
        frame->StartBackupTimer();
        // Stops one tick short of the interval: for setting 1 this sends four ticks, and the
        // fifth, below, must write the file.
        for (int minute = 1; minute < c.minutes; ++minute)
            BackupTick(frame);
        EXPECT_FALSE(wxFileName::FileExists(backup)) << "before the interval ended";
        BackupTick(frame);
        ASSERT_TRUE(wxFileName::FileExists(backup));
        EXPECT_EQ(BackupFileBytes(backup), SaveObjectBytes(site.doc));
        EXPECT_EQ(frame->m_nBackupTicks, 0);

        // The document keeps its name, title and changes.
        EXPECT_EQ(site.doc.GetFilename(), m_folder.W("site.zlv"));
        EXPECT_EQ(site.doc.GetTitle(), "site.zlv");
        EXPECT_TRUE(site.doc.IsModified());
    }

    // The next interval overwrites the backup with the site as it is then.
    site.Add(new CZelvanObject(wxRect(1, 2, 3, 4)), "Box2");
    // The last case left the setting at 7, so a full interval is 30 ticks, counted from the zero
    // the last backup left behind.
    for (int minute = 0; minute < 30; ++minute)
        BackupTick(frame);
    EXPECT_EQ(BackupFileBytes(backup), SaveObjectBytes(site.doc));
    // The document's own file was never saved, and the backups must not have created it.
    EXPECT_FALSE(wxFileName::FileExists(m_folder.W("site.zlv")));
}

TEST_F(MainFrameBackupTest, NoSiteShownSkipsTheInterval)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = wxGetApp();
    app.BackupFolder = m_folder.W("backups");
    app.AutoBackup = 1;
    frame->StartBackupTimer();
    // Five ticks end the interval of setting 1. The count starts again even with nothing to back
    // up, and not even the backup folder is made.
    for (int minute = 0; minute < 5; ++minute)
        BackupTick(frame);
    EXPECT_EQ(frame->m_nBackupTicks, 0);
    EXPECT_FALSE(wxFileName::DirExists(m_folder.W("backups")));
}

TEST_F(MainFrameBackupTest, SavingTheSiteRestartsTheCount)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = wxGetApp();
    app.BackupFolder = m_folder.W("backups");
    app.AutoBackup = 1;
    ShownSite site(frame);
    // Setting AutoBackup and showing a site don't start the timer; saving does.
    EXPECT_EQ(frame->m_pBackupTimer, nullptr);

    // The first save starts the backup; a later one postpones it.
    ASSERT_TRUE(site.doc.OnSaveDocument(m_folder.W("first.zlv")));
    ASSERT_NE(frame->m_pBackupTimer, nullptr);
    BackupTick(frame);
    BackupTick(frame);
    EXPECT_EQ(frame->m_nBackupTicks, 2);
    ASSERT_TRUE(site.doc.OnSaveDocument(m_folder.W("first.zlv")));
    // Had the two ticks been kept, the next backup would come after three more minutes instead of
    // five.
    EXPECT_EQ(frame->m_nBackupTicks, 0);
    ASSERT_NE(frame->m_pBackupTimer, nullptr);
}

TEST_F(MainFrameBackupTest, ManualOfTheInterfaceLanguage)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = wxGetApp();
    const wxString name = wxTheApp->GetAppName();
    // "de" has a catalogue and a manual, "fr" a catalogue only, "xx" is no
    // language at all.
    const auto touch = [](const std::filesystem::path& path) {
        // An ofstream doesn't create folders, so the parent has to exist first.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    };
    const std::string file = std::string(name.utf8_str());
    touch(m_folder / (file + ".pdf"));
    touch(m_folder / "de" / (file + ".mo"));
    touch(m_folder / "de" / (file + ".pdf"));
    touch(m_folder / "fr" / (file + ".mo"));
    touch(m_folder / "xx" / (file + ".mo"));
    touch(m_folder / "xx" / (file + ".pdf"));
    app.m_strResourcesDir = m_folder.W();

    // The language is matched by its English name in any case, hence "gErMaN". French finds no PDF
    // in its folder and falls back to the one at the top. "xx" has both files in its folder, so
    // only the check for a known language can turn it down.
    const struct
    {
        const char* language;
        const char* folder;
    } cases[] = {{"English", ""}, {"German", "de/"}, {"gErMaN", "de/"}, {"French", ""}, {"xx", ""}, {"Klingon", ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        app.Language = c.language;
        EXPECT_EQ(frame->GetManualPath(), m_folder.W(std::string(c.folder) + file + ".pdf"));
    }
}

TEST_F(MainFrameBackupTest, TitleThatIsNoFileNameWritesNothingOutside)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = wxGetApp();
    app.BackupFolder = m_folder.W("deep/backups");
    app.AutoBackup = 1;
    ShownSite site(frame);
    // Each title would lead out of the backup folder or name no file if it were joined to the
    // folder's path as it stands.
    for (const char* title : {"../escape.zlv", "a/../../b.zlv", "..", "/abs.zlv"})
    {
        SCOPED_TRACE(title);
        site.doc.SetTitle(title);
        frame->StartBackupTimer();
        for (int minute = 0; minute < 5; ++minute)
            BackupTick(frame);
        // Zero after five ticks shows that the interval did end, so the missing files below aren't
        // due to a backup that was never tried.
        EXPECT_EQ(frame->m_nBackupTicks, 0);
        // The timer goes on for the next interval.
        EXPECT_NE(frame->m_pBackupTimer, nullptr);
    }
    EXPECT_EQ(m_folder.Names(), (std::vector<std::string>{"deep"}));
    // Where "../escape.zlv" would land when joined to deep/backups.
    EXPECT_FALSE(wxFileName::FileExists(m_folder.W("deep/escape_autobackup.zlv")));
    // The title isn't cut down to its last part either: "a/../../b.zlv" must not end up as a
    // backup named after "b".
    EXPECT_FALSE(wxFileName::FileExists(m_folder.W("deep/backups/b_autobackup.zlv")));
    EXPECT_FALSE(wxFileName::FileExists("/abs_autobackup.zlv"));
}

TEST_F(MainFrameBackupTest, HelpFallsBackToTheHtmlGuide)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = wxGetApp();
    app.Language = "English";
    app.m_strResourcesDir = m_folder.W();
    const std::string file = std::string(wxTheApp->GetAppName().utf8_str());
    const wxString manual = m_folder.W(file + ".pdf");
    const wxString guide = m_folder.W("help/guide.html");
    std::filesystem::create_directories(m_folder.Path() / "help");
    std::ofstream(guide.utf8_string()) << "<html></html>";
    // The manual is handed to the opener as a plain path, but the guide as a file URL.
    const wxString guideUrl = CProcessLauncher::FileUrlFromPath(guide);

    // No browser on the path: the fallback ends with the desktop's opener.
    wxString path;
    wxGetEnv("PATH", &path);
    // The environment belongs to the whole process, so the old value is put back at the end of the
    // test.
    wxSetEnv("PATH", m_folder.W("no-bin"));
    struct Case
    {
        const char* what;
        bool manualThere;
        // 0 means that nothing started; any other number counts as success. With {0, 42} the
        // manual fails and the guide opens.
        std::vector<long> answers;                 // the opener's answers in turn
        std::vector<wxString> opened;              // what it was asked to open
        bool told;                                 // the failure box is shown
    };
    const std::vector<Case> cases = {
        {"the PDF opens", true, {41}, {manual}, false},
        {"no PDF viewer starts", true, {0, 42}, {manual, guideUrl}, false},
        {"no manual", false, {43}, {guideUrl}, false},
        {"nothing opens", true, {0, 0}, {manual, guideUrl}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case sets up the manual for itself, because the file stays on disk from one case to
        // the next.
        if (c.manualThere)
            std::ofstream(manual.utf8_string()) << "%PDF";
        else
            std::filesystem::remove(manual.utf8_string());
        std::vector<wxString> opened;
        size_t call = 0;
        // The hook stands in for starting a program. It holds references to opened, call and c, so
        // it has to be cleared before this round of the loop ends.
        CProcessLauncher::SetStartHookForTesting([&](const wxArrayString& arguments) {
            // The first argument is the program, the second what it should open. Calls beyond the
            // listed answers get 0 and still show up in opened.
            opened.push_back(arguments.size() > 1 ? arguments[1] : wxString());
            return call < c.answers.size() ? c.answers[call++] : 0L;
        });
        wxCommandEvent help(wxEVT_MENU, wxID_HELP);
        if (c.told)
        {
            // Answers the box with OK, so the test doesn't wait for a user, and fails if no
            // message box appears.
            wxTEST_DIALOG(frame->OnHelp(help), wxExpectModal<wxMessageDialog>(wxID_OK));
        }
        else
        {
            frame->OnHelp(help);
        }
        CProcessLauncher::SetStartHookForTesting(nullptr);
        EXPECT_EQ(opened, c.opened);
    }
    wxSetEnv("PATH", path);
}
