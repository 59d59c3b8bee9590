#pragma once

#include <string>

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>

#include "foundation/GradientColor.h"

#include <memory>
#include <vector>

class CZelvanDoc;
class wxDocManager;
class wxDocument;
class wxLocale;
struct wxLanguageInfo;

// The application object.
class CFileChooserHook;
class CMessageBoxLabels;

class CZelvanApp : public wxApp
{
public:
    CZelvanApp();
    ~CZelvanApp() override;

    // Start-up: every step below in order, then the main window and the
    // site named by the first argument (OpenStartSite); always true.
    bool OnInit() override;
    // Shutdown: saves the recent files and deletes the document manager.
    int OnExit() override;

    // --- Start-up steps, in the order OnInit runs them ----------------------

    // A failed toolkit assertion (a value the toolkit did not expect, read
    // from a file the checks let through) is written to standard error and
    // the program carries on, instead of the toolkit's dialog that offers
    // to stop it.
    static void InstallAssertHandler();

    // Reads every setting from the configuration file; a missing key gives
    // its default.
    void LoadConfig();
    // Stores the screen's horizontal resolution in m_nScreenPPI.
    void MeasureScreen();
    // Sockets, image handlers, the art provider, the rich-text and virtual
    // file system handlers; each is registered once per process.
    void InitToolkitServices();
    // The shipped data: "resources" beside the executable when it runs from
    // the build tree, else the toolkit's installed resources folder.
    static wxString FindResourcesFolder();
    // Installs the catalogue of the "Language" setting, or none for English.
    void LoadLanguage();
    // Installs the catalogue of the "Language" setting and relabels the main
    // window: menu bar, main toolbar, Toolbox, pane captions, style submenu
    // and inspector.
    void ReloadLanguage();

    // A subfolder of the resources folder named by a language the toolkit
    // knows and holding the program's catalogue, in folder listing order.
    struct InstalledLanguage
    {
        wxString folder;
        const wxLanguageInfo* info;
    };
    static std::vector<InstalledLanguage> ListInstalledLanguages(const wxString& resources);
    // The first such folder whose language description is description
    // (ignoring case); empty when there is none.
    static wxString FindLanguageFolder(const wxString& resources, const wxString& description,
                                       const wxLanguageInfo** info = nullptr);
    // Creates the user data folder with "templates" and "extensions" and
    // stores it in m_strUserDataDir.
    void CreateUserDataFolders();
    // The gradient presets: the user's "gradients.dat", else the shipped one,
    // else the one preset "BlackWhite".
    void LoadGradients();
    // The publish folders per file type from "/FileTypes", else the defaults.
    void LoadFileTypes();
    // Writes m_arrFileTypes to "/FileTypes".
    void StoreFileTypes();
    // Copies the shipped "*.zlvt" templates the user does not have yet.
    void CopyTemplates();
    // The document manager with the one template of project files.
    void CreateDocManager();
    // The main frame, centred and shown, with the recent files loaded.
    void CreateMainFrame();
    // The site the program starts with: the project file named by the first
    // argument (the others are not looked at), else a new, unsaved site. A
    // project that cannot be opened is reported, naming it, and a new site
    // starts instead. Null only when not even a new site could be made.
    // firstBytes is the first argument as the program was given it: a name
    // that is not text in the system's character set (which the toolkit
    // leaves out of the arguments) is reported in the window too.
    wxDocument* OpenStartSite(const wxArrayString& arguments, const std::string& firstBytes = std::string());
    // The first argument's bytes, kept by main before the toolkit starts.
    static std::string& StartArgumentBytes();

    // --- Services ---------------------------------------------------------

    // The preset of that name (ignoring case), else the first preset; null
    // only when there is none. Owned by m_arrGradients.
    CGradientColor* GetGradientColor(const wxString& name);
    // The publish subfolder for a file name or path by its extension; empty
    // when the file goes into the site's root folder.
    wxString GetPublishSubFolder(const wxString& fileName) const;
    // A point size meant for 96 dots per inch, scaled to the screen.
    int ScaleFont(int size) const;
    // Whether a font face may be offered: any face when "WebSafeFonts" is
    // off, else only the web-safe families.
    bool IsWebSafeFont(const wxString& face) const;

    // The translated label and hint of the main toolbar's button with that
    // command id (translated at every call), or empty for another id.
    static wxString GetToolBarLabel(int id);
    static wxString GetToolBarHint(int id);

    // The per-user data folder: ".Orvelle" in the home folder, where the
    // configuration file, "templates", "extensions", "import",
    // "templatedata" and "backups" live. Nothing is created.
    static wxString GetUserDataFolder();
    // The "extensions" folder of the user data folder in use (the running
    // program's, else GetUserDataFolder's).
    static wxString GetExtensionsFolder();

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
    bool CopyShippedTemplates;      // key "CopyTemplates": copy the shipped templates at start
    bool ShowGrid;
    bool SnapToGrid;
    bool ShowRulers;
    bool ShowRulerGuides;
    bool SnapToGuideLines;
    bool RulerGuidesOnTop;          // guides drawn above the objects
    bool GridOnTop;                 // grid drawn above the objects
    bool ShowOutlines;              // outline of every object
    bool ShowTableCellOutlines;
    int HorzSpace;                  // grid spacing in pixels, at least 4
    int VertSpace;
    bool WebSafeFonts;              // offer only the web-safe fonts
    bool EnableDocking;             // the side panes may be floated
    bool EnableLogging;             // publishing writes the publish log
    int PublishTimeout;             // FTP connection time-out in seconds
    wxString Language;              // interface language by description; "English" built in
    wxColour GridColor;
    wxColour GuideColor;
    bool EnableContextMenu;         // standard context menu in text controls
    wxString ExtensionServer;       // address of the extension server (list and packages)
    wxString BlogFeedAddress;       // a blog's feed, ahead of the account id

    // Start-up state.
    wxString m_strDefaultText;      // initial text of a new text object
    int m_nScreenPPI;               // horizontal screen resolution; 96 until measured
    wxString m_strUserDataDir;      // the user data folder, no trailing separator
    wxString m_strResourcesDir;     // the shipped data, read only
    CArrayGradientColor m_arrGradients; // gradient presets in file order
    wxDocManager* m_pDocManager;    // owned; made at start-up
    // Starts file choosers in the folder used last; registered at start-up.
    std::unique_ptr<CFileChooserHook> m_pFileChooserHook;
    // Words message boxes' buttons in the interface language; registered
    // when the language is first loaded.
    std::unique_ptr<CMessageBoxLabels> m_pMessageBoxLabels;
    wxArrayString m_arrFileTypes;   // "extension|folder" per file type
    wxLocale* m_pLocale;            // owned; null while the interface is English
};

wxDECLARE_APP(CZelvanApp);

// The command ids of the main toolbar's buttons, in button order.
extern const int gs_toolbar_toolid[15];

// The running application object, or null when the process runs another
// one (console tools, tests without a display).
CZelvanApp* GetZelvanApp();
