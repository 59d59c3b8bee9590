#pragma once

#include <wx/string.h>

class CGradientColor;
class wxArrayString;

// The program's settings the site model reads. The application fills them in
// when it starts; unset, the settings are off and the folders unknown (empty).
class CDocumentSettings
{
public:
    // The user's own data folder (templates, unpacked pictures).
    static wxString (*UserDataFolder)();
    // Pages may ask for the PNG fix.
    static bool (*IncludePngFix)();
    // Object ids carry their page's name.
    static bool (*IncludePageNameInID)();

    // Saving, previewing and publishing. Unset, each reader keeps the value
    // it has always used without the application.
    static int (*MaxBackups)();               // numbered backups kept on save
    static wxString (*BackupFolder)();         // numbered and automatic backups
    static bool (*EnableAssetManagement)();    // saving copies the site's files
    static int (*PreviewScope)();              // 0 the current page, 1 the whole site
    static void (*SetPreviewScope)(int scope); // changes it and stores it
    static bool (*RemovePreviewFiles)();       // empty the preview folder first
    static bool (*PreviewRemovePHP)();         // a previewed "php" page becomes ".html"
    static wxString (*PreviewBrowserCommand)(int index); // the browser of that number
    static int (*FilesToPublish)();            // last choice of the publish dialog
    static void (*SetFilesToPublish)(int files);
    static bool (*ExternalStyleSheet)();
    static bool (*ExternalGlobalStyleSheet)();
    static bool (*ExternalJavaScript)();
    static bool (*UsePageName)();              // image names start with the page name
    static wxString (*ImagesPrefix)();         // prefix of generated image names
    static bool (*UseCSS3Gradients)();         // gradient fills written as CSS
    static wxString (*PublishSubFolder)(const wxString& fileName); // by extension
    static wxArrayString (*GradientPresetNames)();                 // in file order
    static CGradientColor* (*GetGradientColor)(const wxString& name);
    static wxString (*ExtensionsFolder)();     // the installed extensions
    static wxString (*DefaultText)();          // text of a new text object
    static bool (*ShowOutlines)();             // an outline round every object
    static bool (*ShowTableCellOutlines)();
    static bool (*WebSafeFonts)();             // offer only the web-safe fonts
    static wxString (*BlogFeedAddress)();      // a blog's feed, ahead of the account id
};
