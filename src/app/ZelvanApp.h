#pragma once

#include <wx/app.h>
#include <wx/string.h>

// The application object.
class CZelvanApp : public wxApp
{
public:
    CZelvanApp();

    bool OnInit() override;

    // The per-user data folder: ".Orvelle" in the home folder, where the
    // configuration file, "templates", "extensions", "import",
    // "templatedata" and "backups" live. Nothing is created.
    static wxString GetUserDataFolder();

    // Settings, each loaded at start-up from the configuration key of the
    // same name and changed by the preferences.
    bool IncludePageNameInID;       // unique object names begin with the page name
    bool EnableAssetManagement;     // saving copies the site's files into the asset folder
    wxString BackupFolder;          // numbered and automatic backups
    int MaxBackups;                 // numbered backups kept on save; 0 none
    int AutoBackup;                 // 0 off; 1, 2, 3 every 5, 15, 30 minutes
    bool IncludePngFix;             // a page may ask for the PNG fix
    int PreviewScope;               // 0 the current page, 1 the whole site
    bool RemovePreviewFiles;        // empty the preview folder before each preview
    bool PreviewRemovePHP;          // a previewed "php" page is written as ".html"
    bool ExternalStyleSheet;
    bool ExternalJavaScript;
    bool ExternalGlobalStyleSheet;
    bool UsePageName;               // generated image names start with the page name
    wxString ImagesPrefix;          // prefix of generated image names
    bool UseCSS3Gradients;          // gradient fills with a CSS form are written as CSS
};

wxDECLARE_APP(CZelvanApp);

// The running application object, or null when the process runs another
// one (console tools, tests without a display).
CZelvanApp* GetZelvanApp();
