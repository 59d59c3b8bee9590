// The application fills the settings the model and the editor read, each
// with its own member: a change of the member shows through at once.
#include "AppTestSupport.h"

#include "dialogs/Configuration.h"
#include "dialogs/WindowsSettings.h"
#include "document/DocumentSettings.h"
#include "editor/EditorSettings.h"
#include "foundation/GradientColor.h"

#include <wx/colour.h>
#include <wx/fileconf.h>

#include <vector>

namespace
{
// Each row ties a setting's hook to the application member it should read, and the tests below set
// the member and then call the hook. The flag and number settings run from tables, while texts,
// colours, folders and gradient presets are checked one by one. The tests work on the application
// object that App() hands out, so the members they change are saved first and put back at the end.
// The last test goes the other way: it calls the setters and reads the configuration file to see
// what was stored.
struct BoolHook
{
    const char* name;
    // The address of the hook variable, not the function in it. The table is built before main
    // runs, so a copied function pointer would miss a hook installed later.
    bool (**hook)();
    bool CZelvanApp::*member;
};

// A flag setting is tested only if it has a row here. The row's name appears in the failure
// message.
const std::vector<BoolHook> BoolHooks = {
    {"EnableAssetManagement", &CDocumentSettings::EnableAssetManagement, &CZelvanApp::EnableAssetManagement},
    {"RemovePreviewFiles", &CDocumentSettings::RemovePreviewFiles, &CZelvanApp::RemovePreviewFiles},
    {"PreviewRemovePHP", &CDocumentSettings::PreviewRemovePHP, &CZelvanApp::PreviewRemovePHP},
    {"ExternalStyleSheet", &CDocumentSettings::ExternalStyleSheet, &CZelvanApp::ExternalStyleSheet},
    {"ExternalGlobalStyleSheet", &CDocumentSettings::ExternalGlobalStyleSheet,
     &CZelvanApp::ExternalGlobalStyleSheet},
    {"ExternalJavaScript", &CDocumentSettings::ExternalJavaScript, &CZelvanApp::ExternalJavaScript},
    {"UsePageName", &CDocumentSettings::UsePageName, &CZelvanApp::UsePageName},
    {"UseCSS3Gradients", &CDocumentSettings::UseCSS3Gradients, &CZelvanApp::UseCSS3Gradients},
    {"ShowOutlines", &CDocumentSettings::ShowOutlines, &CZelvanApp::ShowOutlines},
    {"ShowTableCellOutlines", &CDocumentSettings::ShowTableCellOutlines, &CZelvanApp::ShowTableCellOutlines},
    {"IncludePngFix", &CDocumentSettings::IncludePngFix, &CZelvanApp::IncludePngFix},
    {"IncludePageNameInID", &CDocumentSettings::IncludePageNameInID, &CZelvanApp::IncludePageNameInID},
    {"ShowGrid", &CEditorSettings::ShowGrid, &CZelvanApp::ShowGrid},
    {"SnapToGrid", &CEditorSettings::SnapToGrid, &CZelvanApp::SnapToGrid},
    {"GridOnTop", &CEditorSettings::GridOnTop, &CZelvanApp::GridOnTop},
    {"ShowRulerGuides", &CEditorSettings::ShowRulerGuides, &CZelvanApp::ShowRulerGuides},
    {"SnapToGuideLines", &CEditorSettings::SnapToGuideLines, &CZelvanApp::SnapToGuideLines},
    {"RulerGuidesOnTop", &CEditorSettings::RulerGuidesOnTop, &CZelvanApp::RulerGuidesOnTop},
};

// The same pairing for number settings, kept apart because the hook and member types differ.
struct IntHook
{
    const char* name;
    int (**hook)();
    int CZelvanApp::*member;
};

const std::vector<IntHook> IntHooks = {
    {"MaxBackups", &CDocumentSettings::MaxBackups, &CZelvanApp::MaxBackups},
    {"PreviewScope", &CDocumentSettings::PreviewScope, &CZelvanApp::PreviewScope},
    {"HorzSpace", &CEditorSettings::HorzSpace, &CZelvanApp::HorzSpace},
    {"VertSpace", &CEditorSettings::VertSpace, &CZelvanApp::VertSpace},
};

// The flag and number settings: every member set apart from the others, so
// a hook wired to a neighbour's member reads the wrong value.
TEST_F(AppTest, LowerLayerSettingsReadTheirOwnMember)
{
    CZelvanApp& app = App();
    // Saved in table order, so the index alone finds each flag's old value when they are put back.
    std::vector<bool> flags;
    for (const BoolHook& setting : BoolHooks)
    {
        // A null hook ends the test here, before any member has changed and before the call below
        // would crash.
        ASSERT_NE(*setting.hook, nullptr) << setting.name;
        flags.push_back(app.*setting.member);
    }
    for (const BoolHook& setting : BoolHooks)
    {
        // Both values are tried, so a hook that returns a constant fails one of the two passes.
        for (const bool value : {true, false})
        {
            // This loop also sets the tested member to the opposite value, so its own assignment
            // must come after. For ShowGrid and true, all 18 flags become false and then ShowGrid
            // alone true; a hook wired to SnapToGrid would return false.
            for (const BoolHook& other : BoolHooks)
                app.*other.member = !value;
            app.*setting.member = value;
            EXPECT_EQ((*setting.hook)(), value) << setting.name;
        }
    }
    for (size_t i = 0; i < BoolHooks.size(); ++i)
        app.*BoolHooks[i].member = flags[i];

    std::vector<int> saved;
    for (const IntHook& setting : IntHooks)
    {
        ASSERT_NE(*setting.hook, nullptr) << setting.name;
        saved.push_back(app.*setting.member);
    }
    // One pass is enough here, since the values all differ: HorzSpace, at index 2, gets 42 and
    // VertSpace 43. All members are written before any hook is read, so a crossed pair shows up.
    for (size_t i = 0; i < IntHooks.size(); ++i)
        app.*IntHooks[i].member = 40 + static_cast<int>(i);
    for (size_t i = 0; i < IntHooks.size(); ++i)
        EXPECT_EQ((*IntHooks[i].hook)(), 40 + static_cast<int>(i)) << IntHooks[i].name;
    for (size_t i = 0; i < IntHooks.size(); ++i)
        app.*IntHooks[i].member = saved[i];
}

TEST_F(AppTest, LowerLayerSettingsTextsColoursAndServices)
{
    CZelvanApp& app = App();
    const wxString backups = app.BackupFolder;
    const wxString prefix = app.ImagesPrefix;
    const wxColour grid = app.GridColor;
    const wxColour guide = app.GuideColor;
    // The values differ within each pair, so swapped colour hooks cannot pass.
    app.BackupFolder = m_root + "/kept";
    app.ImagesPrefix = "pic";
    app.GridColor = wxColour(1, 2, 3);
    app.GuideColor = wxColour(4, 5, 6);
    EXPECT_EQ(CDocumentSettings::BackupFolder(), m_root + "/kept");
    EXPECT_EQ(CDocumentSettings::ImagesPrefix(), "pic");
    EXPECT_EQ(CEditorSettings::GridColor(), wxColour(1, 2, 3));
    EXPECT_EQ(CEditorSettings::GuideColor(), wxColour(4, 5, 6));
    // The default text is only compared with the member as it stands, so it needs no saving.
    EXPECT_EQ(CDocumentSettings::DefaultText(), app.m_strDefaultText);
    app.BackupFolder = backups;
    app.ImagesPrefix = prefix;
    app.GridColor = grid;
    app.GuideColor = guide;

    EXPECT_EQ(CDocumentSettings::UserDataFolder(), CZelvanApp::GetUserDataFolder());
    EXPECT_EQ(CDocumentSettings::ExtensionsFolder(), CZelvanApp::GetExtensionsFolder());
    // Only agreement with the application is checked, for names with and without an extension and
    // for one with a parent path. The expected folders are not spelled out.
    for (const char* name : {"a.pdf", "b.jpg", "c.html", "noextension", "../x.zip"})
        EXPECT_EQ(CDocumentSettings::PublishSubFolder(name), app.GetPublishSubFolder(name)) << name;

    // Copied before the clearing below, so the last line can put the presets back.
    const CArrayGradientColor presets = app.m_arrGradients;
    app.m_arrGradients.Clear();
    for (const char* name : {"First", "Second"})
    {
        CGradientColor preset;
        preset.m_name = name;
        app.m_arrGradients.Add(preset);
    }
    const wxArrayString names = CDocumentSettings::GradientPresetNames();
    // Stops the test on a wrong count, since the lines below index both names.
    ASSERT_EQ(names.GetCount(), 2u);
    EXPECT_EQ(names[0], "First");
    EXPECT_EQ(names[1], "Second");
    // The lookup ignores letter case: "second" finds the preset named "Second".
    EXPECT_EQ(CDocumentSettings::GetGradientColor("second"), app.GetGradientColor("second"));
    EXPECT_EQ(CDocumentSettings::GetGradientColor("second")->m_name, "Second");
    app.m_arrGradients = presets;
}

// The dialogs read the application's own members, installed before the
// program starts.
TEST_F(AppTest, WindowsSettingsReadTheApplication)
{
    CZelvanApp& app = App();
    // The hooks have different signatures, so they are cast to plain pointers to share one list.
    // They are checked for null before any of them is called.
    for (const auto* hook : {reinterpret_cast<const void*>(CWindowsSettings::ScaleFont),
                             reinterpret_cast<const void*>(CWindowsSettings::ResourcesFolder),
                             reinterpret_cast<const void*>(CWindowsSettings::UserDataFolder),
                             reinterpret_cast<const void*>(CWindowsSettings::WebSafeFonts),
                             reinterpret_cast<const void*>(CWindowsSettings::GradientPresets),
                             reinterpret_cast<const void*>(CWindowsSettings::ExtensionServer),
                             reinterpret_cast<const void*>(CWindowsSettings::ExtensionsFolder)})
        ASSERT_NE(hook, nullptr);

    for (const int size : {8, 10, 24})
        EXPECT_EQ(CWindowsSettings::ScaleFont(size), app.ScaleFont(size)) << size;
    EXPECT_EQ(CWindowsSettings::ResourcesFolder(), app.m_strResourcesDir);
    EXPECT_EQ(CWindowsSettings::UserDataFolder(), app.m_strUserDataDir);
    // Addresses are compared: the dialogs get the application's own array, not a copy of it.
    EXPECT_EQ(CWindowsSettings::GradientPresets(), &app.m_arrGradients);
    EXPECT_EQ(CWindowsSettings::ExtensionsFolder(), CZelvanApp::GetExtensionsFolder());
    EXPECT_EQ(GetConfigurationFolder(), CZelvanApp::GetUserDataFolder());

    const bool webSafe = app.WebSafeFonts;
    const wxString server = app.ExtensionServer;
    for (const bool value : {true, false})
    {
        app.WebSafeFonts = value;
        EXPECT_EQ(CWindowsSettings::WebSafeFonts(), value);
    }
    app.ExtensionServer = "http://127.0.0.1:9/list";
    EXPECT_EQ(CWindowsSettings::ExtensionServer(), "http://127.0.0.1:9/list");
    app.WebSafeFonts = webSafe;
    app.ExtensionServer = server;
}

// The settings the model changes are stored in the configuration file.
TEST_F(AppTest, LowerLayerSettingsStoredInTheConfiguration)
{
    CZelvanApp& app = App();
    const int scope = app.PreviewScope;
    // The setter has to change both the member and the stored value, so each is checked after each
    // call.
    CDocumentSettings::SetPreviewScope(1);
    EXPECT_EQ(app.PreviewScope, 1);
    // The default of -1 is neither value under test, so a missing key cannot pass for a stored 0
    // or 1.
    EXPECT_EQ(OpenConfiguration()->ReadLong("/PreviewScope", -1), 1);
    CDocumentSettings::SetPreviewScope(0);
    EXPECT_EQ(app.PreviewScope, 0);
    EXPECT_EQ(OpenConfiguration()->ReadLong("/PreviewScope", -1), 0);
    app.PreviewScope = scope;

    // Read before anything is written: with no stored choice the setting is 0.
    EXPECT_EQ(CDocumentSettings::FilesToPublish(), 0);
    CDocumentSettings::SetFilesToPublish(1);
    EXPECT_EQ(OpenConfiguration()->ReadLong("/Publish/FilesToPublish", -1), 1);
    EXPECT_EQ(CDocumentSettings::FilesToPublish(), 1);

    // A browser number without a stored command gives an empty text.
    EXPECT_EQ(CDocumentSettings::PreviewBrowserCommand(2), "");
    {
        // The block ends the configuration object's life, and its destructor writes the entries to
        // the file. Without that, the reads below could miss them.
        std::unique_ptr<wxFileConfig> config = OpenConfiguration();
        config->Write("/Preview/Browser1/Command", "first %s");
        config->Write("/Preview/Browser2/Command", "second %s");
    }
    // The number selects the key, Browser1 or Browser2, and the "%s" comes back unreplaced.
    EXPECT_EQ(CDocumentSettings::PreviewBrowserCommand(1), "first %s");
    EXPECT_EQ(CDocumentSettings::PreviewBrowserCommand(2), "second %s");
}
} // namespace
