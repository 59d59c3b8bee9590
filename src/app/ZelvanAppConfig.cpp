// Reading the settings from the configuration file.
#include "app/ZelvanApp.h"

#include "dialogs/Configuration.h"
#include "extensions/ExtensionManager.h"
#include "objects/feeds/WebNewsViewer.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/sysopt.h>

namespace
{
// Seeding the variable with the fallback and also passing it to Read means the result is defined
// whether or not the key exists.
bool ReadBool(wxConfigBase& config, const wxString& key, bool fallback)
{
    bool value = fallback;
    config.Read(key, &value, fallback);
    return value;
}

// The stored number comes back without a range check; a setting that needs limits gets them in
// LoadConfig, as the grid spacing does.
int ReadInt(wxConfigBase& config, const wxString& key, int fallback)
{
    int value = fallback;
    config.Read(key, &value, fallback);
    return value;
}

wxString ReadText(wxConfigBase& config, const wxString& key, const wxString& fallback)
{
    return config.Read(key, fallback);
}

// A colour kept as red + 256 * green + 65536 * blue; higher bits are ignored.
wxColour ReadColour(wxConfigBase& config, const wxString& key, const wxColour& fallback)
{
    // GetRGB packs a colour in this same order, red in the lowest byte, so a missing key gives
    // back the fallback unchanged: 192, 192, 192 becomes 12632256 and is split into the same three
    // values below.
    const long value = config.ReadLong(key, static_cast<long>(fallback.GetRGB()));
    // Each mask keeps one byte, so any stored number gives valid channels: 33023 (0x80FF) yields
    // red 255, green 128 and blue 0.
    return wxColour(static_cast<unsigned char>(value & 0xFF),
                    static_cast<unsigned char>((value >> 8) & 0xFF),
                    static_cast<unsigned char>((value >> 16) & 0xFF));
}
} // namespace

// Has to run before LoadLanguage and CopyTemplates, which act on Language and CopyShippedTemplates
// as set here.
void CZelvanApp::LoadConfig()
{
    // The pointer owns the configuration object and has to outlive the reference taken from it,
    // which every read below goes through.
    std::unique_ptr<wxFileConfig> file = OpenConfiguration();
    wxConfigBase& config = *file;
    // The keys below are bare names and resolve against the current path, so it is set to the root
    // group first.
    config.SetPath("/");

    CopyShippedTemplates = ReadBool(config, "CopyTemplates", true);
    ShowGrid = ReadBool(config, "ShowGrid", false);
    SnapToGrid = ReadBool(config, "SnapToGrid", false);
    ShowRulers = ReadBool(config, "ShowRulers", true);
    ShowRulerGuides = ReadBool(config, "ShowRulerGuides", true);
    SnapToGuideLines = ReadBool(config, "SnapToGuideLines", true);
    RulerGuidesOnTop = ReadBool(config, "RulerGuidesOnTop", true);
    GridOnTop = ReadBool(config, "GridOnTop", false);
    ShowOutlines = ReadBool(config, "ShowOutlines", false);
    ShowTableCellOutlines = ReadBool(config, "ShowTableCellOutlines", true);
    HorzSpace = ReadInt(config, "HorzSpace", 10);
    VertSpace = ReadInt(config, "VertSpace", 10);
    // A stored 3, 0 or negative number becomes 4, not the default 10, which applies just when the
    // key is missing.
    if (HorzSpace <= 3)
        HorzSpace = 4;
    if (VertSpace <= 3)
        VertSpace = 4;
    WebSafeFonts = ReadBool(config, "WebSafeFonts", true);
    IncludePageNameInID = ReadBool(config, "IncludePageNameInID", false);
    ImagesPrefix = ReadText(config, "ImagesPrefix", "img");
    UsePageName = ReadBool(config, "UsePageName", false);
    RemovePreviewFiles = ReadBool(config, "RemovePreviewFiles", true);
    PreviewRemovePHP = ReadBool(config, "PreviewRemovePHP", true);
    EnableAssetManagement = ReadBool(config, "EnableAssetManagement", true);
    EnableDocking = ReadBool(config, "EnableDocking", false);
    PreviewScope = ReadInt(config, "PreviewScope", 0);
    IncludePngFix = ReadBool(config, "IncludePngFix", false);
    ExternalStyleSheet = ReadBool(config, "ExternalStyleSheet", false);
    ExternalJavaScript = ReadBool(config, "ExternalJavaScript", false);
    ExternalGlobalStyleSheet = ReadBool(config, "ExternalGlobalStyleSheet", false);
    UseCSS3Gradients = ReadBool(config, "UseCSS3Gradients", false);
    EnableLogging = ReadBool(config, "EnableLogging", false);
    PublishTimeout = ReadInt(config, "PublishTimeout", 30);
    Language = ReadText(config, "Language", "English");

    // The folder comes from GetUserDataFolder because m_strUserDataDir is filled in by
    // CreateUserDataFolders, a later start-up step.
    wxFileName backups = wxFileName::DirName(GetUserDataFolder());
    backups.AppendDir("backups");
    // The default ends with a path separator; a stored folder is taken as written, with none
    // added.
    BackupFolder = ReadText(config, "BackupFolder", backups.GetPathWithSep());

    MaxBackups = ReadInt(config, "MaxBackups", 5);
    AutoBackup = ReadInt(config, "AutoBackup", 0);
    GridColor = ReadColour(config, "GridColor", *wxBLACK);
    GuideColor = ReadColour(config, "GuideColor", wxColour(192, 192, 192));
    EnableContextMenu = ReadBool(config, "EnableContextMenu", false);
    ExtensionServer = ReadText(config, "ExtensionServer", CExtensionManager::DefaultServer);
    BlogFeedAddress = ReadText(config, "BlogFeedAddress", CWebNewsViewer::DefaultBlogFeedAddress);
    // This toolkit option is process-wide and derived from EnableContextMenu, so it must follow
    // that read; assigning the field later does not change the option.
    wxSystemOptions::SetOption("mac.textcontrol-use-spell-checker", EnableContextMenu ? 1 : 0);
}
