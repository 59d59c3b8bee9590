/*
 * Checks that LoadConfig carries the configuration file into the application's members. Two tables
 * tie each key to its member and default, and the tests loop over them: once with nothing stored,
 * once with every value changed. Values are written through OpenConfiguration, and that object has
 * to be gone before LoadConfig runs, since its end is what puts the changes on disk.
 */
#include "AppTestSupport.h"

#include "dialogs/Configuration.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/sysopt.h>

#include <sys/stat.h>

#include <functional>
#include <vector>

namespace
{
// One row per switch. The member pointer lets a single loop set and check any of them, so a new
// row is covered by both the default and the read-back test.
struct BoolSetting
{
    const char* key;
    bool CZelvanApp::*member;
    bool fallback;
};

// Key and member names may differ: "CopyTemplates" is read into CopyShippedTemplates.
const std::vector<BoolSetting> BoolSettings = {
    {"CopyTemplates", &CZelvanApp::CopyShippedTemplates, true},
    {"ShowGrid", &CZelvanApp::ShowGrid, false},
    {"SnapToGrid", &CZelvanApp::SnapToGrid, false},
    {"ShowRulers", &CZelvanApp::ShowRulers, true},
    {"ShowRulerGuides", &CZelvanApp::ShowRulerGuides, true},
    {"SnapToGuideLines", &CZelvanApp::SnapToGuideLines, true},
    {"RulerGuidesOnTop", &CZelvanApp::RulerGuidesOnTop, true},
    {"GridOnTop", &CZelvanApp::GridOnTop, false},
    {"ShowOutlines", &CZelvanApp::ShowOutlines, false},
    {"ShowTableCellOutlines", &CZelvanApp::ShowTableCellOutlines, true},
    {"WebSafeFonts", &CZelvanApp::WebSafeFonts, true},
    {"IncludePageNameInID", &CZelvanApp::IncludePageNameInID, false},
    {"UsePageName", &CZelvanApp::UsePageName, false},
    {"RemovePreviewFiles", &CZelvanApp::RemovePreviewFiles, true},
    {"PreviewRemovePHP", &CZelvanApp::PreviewRemovePHP, true},
    {"EnableAssetManagement", &CZelvanApp::EnableAssetManagement, true},
    {"EnableDocking", &CZelvanApp::EnableDocking, false},
    {"IncludePngFix", &CZelvanApp::IncludePngFix, false},
    {"ExternalStyleSheet", &CZelvanApp::ExternalStyleSheet, false},
    {"ExternalJavaScript", &CZelvanApp::ExternalJavaScript, false},
    {"ExternalGlobalStyleSheet", &CZelvanApp::ExternalGlobalStyleSheet, false},
    {"UseCSS3Gradients", &CZelvanApp::UseCSS3Gradients, false},
    {"EnableLogging", &CZelvanApp::EnableLogging, false},
    {"EnableContextMenu", &CZelvanApp::EnableContextMenu, false},
};

struct IntSetting
{
    const char* key;
    int CZelvanApp::*member;
    int fallback;
};

// The spacing defaults lie above the minimum of four that reading enforces, so neither 10 nor the
// 30 written later is altered by it.
const std::vector<IntSetting> IntSettings = {
    {"HorzSpace", &CZelvanApp::HorzSpace, 10},   {"VertSpace", &CZelvanApp::VertSpace, 10},
    {"PreviewScope", &CZelvanApp::PreviewScope, 0}, {"PublishTimeout", &CZelvanApp::PublishTimeout, 30},
    {"MaxBackups", &CZelvanApp::MaxBackups, 5},  {"AutoBackup", &CZelvanApp::AutoBackup, 0},
};
} // namespace

using ZelvanAppSettings = AppTest;

TEST_F(ZelvanAppSettings, NoFileGivesEveryDefaultAndAPrivateFile)
{
    CZelvanApp& app = App();
    // Members changed first, so that the defaults really come from reading.
    for (const BoolSetting& s : BoolSettings)
        app.*s.member = !s.fallback;
    // Adding 7 guarantees a value other than the default, so a key that is not read shows up as a
    // failure.
    for (const IntSetting& s : IntSettings)
        app.*s.member = s.fallback + 7;
    app.Language = app.ImagesPrefix = app.BackupFolder = app.ExtensionServer = "changed";

    app.LoadConfig();

    for (const BoolSetting& s : BoolSettings)
        EXPECT_EQ(app.*s.member, s.fallback) << s.key;
    for (const IntSetting& s : IntSettings)
        EXPECT_EQ(app.*s.member, s.fallback) << s.key;
    EXPECT_EQ(app.Language, "English");
    EXPECT_EQ(app.ImagesPrefix, "img");
    EXPECT_EQ(app.ExtensionServer, "https://www.corvane.com");
    EXPECT_EQ(app.BackupFolder, m_home + "/.Orvelle/backups/");
    EXPECT_EQ(app.GridColor, wxColour(0, 0, 0));
    EXPECT_EQ(app.GuideColor, wxColour(192, 192, 192));
    // This toolkit option follows EnableContextMenu, which is off by default.
    EXPECT_EQ(wxSystemOptions::GetOptionInt("mac.textcontrol-use-spell-checker"), 0);

    // The file has to exist after loading although nothing was stored, and the mask leaves the
    // permission bits: 0600 lets only the owner read and write it. A failed stat ends the test, as
    // info would then say nothing.
    struct stat info = {};
    const wxString path = m_home + "/.Orvelle/Orvelle.conf";
    ASSERT_EQ(stat(path.fn_str(), &info), 0) << path;
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ZelvanAppSettings, WrittenValuesReadBack)
{
    {
        // Kept in a block of its own, so that the configuration is closed and written before
        // LoadConfig opens the file.
        std::unique_ptr<wxFileConfig> config = OpenConfiguration();
        for (const BoolSetting& s : BoolSettings)
            config->Write(s.key, !s.fallback);
        // For example, MaxBackups is stored as 25 and AutoBackup as 20.
        for (const IntSetting& s : IntSettings)
            config->Write(s.key, s.fallback + 20);
        config->Write("Language", "German");
        config->Write("ImagesPrefix", "pic");
        config->Write("ExtensionServer", "http://127.0.0.1:8080");
        config->Write("BackupFolder", "/srv/backups/");
        // Colours are stored as one number with red in the lowest byte: 16711680 is 255 * 65536,
        // which is pure blue.
        config->Write("GridColor", 16711680L);
        config->Write("GuideColor", 255L + (1L << 24)); // bits above blue are ignored
    }
    CZelvanApp& app = App();
    app.LoadConfig();

    for (const BoolSetting& s : BoolSettings)
        EXPECT_EQ(app.*s.member, !s.fallback) << s.key;
    for (const IntSetting& s : IntSettings)
        EXPECT_EQ(app.*s.member, s.fallback + 20) << s.key;
    EXPECT_EQ(app.Language, "German");
    EXPECT_EQ(app.ImagesPrefix, "pic");
    EXPECT_EQ(app.ExtensionServer, "http://127.0.0.1:8080");
    EXPECT_EQ(app.BackupFolder, "/srv/backups/");
    EXPECT_EQ(app.GridColor, wxColour(0, 0, 255));
    EXPECT_EQ(app.GuideColor, wxColour(255, 0, 0));
    // The loop above stored the opposite of each default, so EnableContextMenu is now on and the
    // toolkit option with it.
    EXPECT_EQ(wxSystemOptions::GetOptionInt("mac.textcontrol-use-spell-checker"), 1);

    // Put the option back for the other tests.
    OpenConfiguration()->Write("EnableContextMenu", false);
    // Toolkit options belong to the whole process, so changing the file is not enough; it takes
    // another load to carry the value over.
    app.LoadConfig();
    EXPECT_EQ(wxSystemOptions::GetOptionInt("mac.textcontrol-use-spell-checker"), 0);
}

TEST_F(ZelvanAppSettings, GridSpacingIsAtLeastFour)
{
    // Smaller spacings, negative ones included, are raised to 4 on reading: -8 and 3 both give 4,
    // while 4 and 5 pass unchanged.
    const struct
    {
        long stored;
        int read;
    } cases[] = {{0, 4}, {3, 4}, {-8, 4}, {4, 4}, {5, 5}, {40, 40}};
    for (const auto& c : cases)
    {
        {
            std::unique_ptr<wxFileConfig> config = OpenConfiguration();
            config->Write("HorzSpace", c.stored);
            config->Write("VertSpace", c.stored);
        }
        // The same application object is loaded again for each case, so both members have to be
        // overwritten every time.
        App().LoadConfig();
        EXPECT_EQ(App().HorzSpace, c.read) << c.stored;
        EXPECT_EQ(App().VertSpace, c.read) << c.stored;
    }
}
