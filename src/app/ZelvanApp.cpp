/*
 * Starts the application, ends it, and lends its settings to the rest of the program. The
 * constructor sets defaults and installs function pointers in the settings interfaces; each of
 * those functions looks up the running application when called and falls back to a fixed value
 * without one. OnInit then loads the configuration, prepares folders and toolkit services, builds
 * the document manager and main frame, and opens the first site. OnExit saves the file history and
 * takes down the manager, hooks and work folder. The order of steps matters, as later ones use
 * members set by earlier ones.
 */
#include "app/ZelvanApp.h"

#include "dialogs/PropertyDialogsInstall.h"
#include "app/ZelvanDocManager.h"
#include "app/FileChooserHook.h"
#include "app/MessageBoxLabels.h"

#include "dialogs/Configuration.h"
#include "app/wxZelvanArtProvider.h"
#include "document/DocumentSettings.h"
#include "document/ZelvanDoc.h"
#include "editor/EditorSettings.h"
#include "editor/ZelvanView.h"
#include "foundation/PictureHandler.h"
#include "foundation/UrlFunctions.h"
#include "imaging/ImagingSettings.h"
#include "mainframe/MainFrame.h"
#include "platform/WorkFolder.h"

#include <wx/artprov.h>
#include <wx/dcscreen.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/fs_inet.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/msgout.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextxml.h>
#include <wx/socket.h>
#include <wx/stdpaths.h>

namespace
{
wxString AppResourcesFolder()
{
    const CZelvanApp* app = GetZelvanApp();
    // The member is empty until OnInit has set it, so a picture asked for earlier still gets a
    // folder.
    return app && !app->m_strResourcesDir.empty() ? app->m_strResourcesDir : CZelvanApp::FindResourcesFolder();
}

int AppScaleFont(int size)
{
    const CZelvanApp* app = GetZelvanApp();
    return app ? app->ScaleFont(size) : size;
}

bool AppIncludePngFix()
{
    const CZelvanApp* app = GetZelvanApp();
    // Without an application the answer is false.
    return app && app->IncludePngFix;
}

bool AppIncludePageNameInID()
{
    const CZelvanApp* app = GetZelvanApp();
    return app ? app->IncludePageNameInID : false;
}

// A setting of the running application; otherwise when none runs.
template <auto Member, auto Otherwise>
auto AppSetting()
{
    // Each pair of arguments makes a plain function of its own whose address fits a settings slot:
    // with MaxBackups and 5 it returns the member, or 5 when no application runs. Strings and
    // colours cannot be template arguments here, which is why they have separate functions.
    const CZelvanApp* app = GetZelvanApp();
    return app ? app->*Member : Otherwise;
}

wxString AppBackupFolder()
{
    const CZelvanApp* app = GetZelvanApp();
    // The same folder as the constructor's default, so the answer without an application matches a
    // fresh one.
    return app ? app->BackupFolder : CZelvanApp::GetUserDataFolder() + "/backups";
}

wxString AppBlogFeedAddress()
{
    const CZelvanApp* app = GetZelvanApp();
    return app ? app->BlogFeedAddress : wxString();
}

void AppSetPreviewScope(int scope)
{
    CZelvanApp* app = GetZelvanApp();
    // Without an application nothing is stored or written. Otherwise the new scope goes into the
    // configuration at once.
    if (!app)
        return;
    app->PreviewScope = scope;
    OpenConfiguration()->Write("/PreviewScope", app->PreviewScope);
}

wxString AppPreviewBrowserCommand(int index)
{
    wxString command;
    // A missing entry leaves the command empty. Index 2 reads "/Preview/Browser2/Command".
    if (std::unique_ptr<wxFileConfig> config = OpenConfiguration())
        config->Read(wxString::Format("/Preview/Browser%d/Command", index), &command);
    return command;
}

int AppFilesToPublish()
{
    std::unique_ptr<wxFileConfig> config = OpenConfiguration();
    // Read from the configuration at each call, since the application object is not consulted. A
    // missing entry and a missing configuration both give 0.
    return config ? static_cast<int>(config->ReadLong("/Publish/FilesToPublish", 0)) : 0;
}

void AppSetFilesToPublish(int files)
{
    if (std::unique_ptr<wxFileConfig> config = OpenConfiguration())
        config->Write("/Publish/FilesToPublish", static_cast<long>(files));
}

wxString AppImagesPrefix()
{
    const CZelvanApp* app = GetZelvanApp();
    return app ? app->ImagesPrefix : wxString("img");
}

wxString AppPublishSubFolder(const wxString& fileName)
{
    const CZelvanApp* app = GetZelvanApp();
    return app ? app->GetPublishSubFolder(fileName) : wxString();
}

wxArrayString AppGradientPresetNames()
{
    // Names are copied in the order of the presets; without an application the list is empty.
    wxArrayString names;
    if (const CZelvanApp* app = GetZelvanApp())
        for (size_t i = 0; i < app->m_arrGradients.GetCount(); ++i)
            names.Add(app->m_arrGradients[i].m_name);
    return names;
}

CGradientColor* AppGetGradientColor(const wxString& name)
{
    CZelvanApp* app = GetZelvanApp();
    return app ? app->GetGradientColor(name) : nullptr;
}

wxString AppDefaultText()
{
    const CZelvanApp* app = GetZelvanApp();
    // Translated at the time of the call when no application runs, whereas the member holds the
    // text it was last given.
    return app ? app->m_strDefaultText : wxString(_("Double click to edit"));
}

wxColour AppGridColor()
{
    const CZelvanApp* app = GetZelvanApp();
    return app ? app->GridColor : *wxBLACK;
}

wxColour AppGuideColor()
{
    const CZelvanApp* app = GetZelvanApp();
    return app ? app->GuideColor : *wxBLACK;
}
} // namespace

// Sets the defaults that hold until OnInit loads the configuration. The settings interfaces are
// filled here and not in OnInit, so they can be read from its first step on.
CZelvanApp::CZelvanApp()
    : IncludePageNameInID(false)
    , EnableAssetManagement(true)
    , BackupFolder(GetUserDataFolder() + "/backups")
    , MaxBackups(5)
    , AutoBackup(0)
    , IncludePngFix(false)
    , PreviewScope(0)
    , RemovePreviewFiles(true)
    , PreviewRemovePHP(true)
    , ExternalStyleSheet(false)
    , ExternalJavaScript(false)
    , ExternalGlobalStyleSheet(false)
    , UsePageName(false)
    , ImagesPrefix("img")
    , UseCSS3Gradients(false)
    , CopyShippedTemplates(true)
    , ShowGrid(false)
    , SnapToGrid(false)
    , ShowRulers(true)
    , ShowRulerGuides(true)
    , SnapToGuideLines(true)
    , RulerGuidesOnTop(true)
    , GridOnTop(false)
    , ShowOutlines(false)
    , ShowTableCellOutlines(true)
    , HorzSpace(10)
    , VertSpace(10)
    , WebSafeFonts(true)
    , EnableDocking(false)
    , EnableLogging(false)
    , PublishTimeout(30)
    , Language("English")
    , GridColor(*wxBLACK)
    , GuideColor(*wxBLACK)
    , EnableContextMenu(false)
    // No catalogue is installed yet: this stays the English text.
    , m_strDefaultText(_("Double click to edit"))
    , m_nScreenPPI(96)
    , m_pDocManager(nullptr)
    , m_pLocale(nullptr)
{
    // The picture engine and the site model read these settings through
    // interfaces of their own.
    InstallPropertyDialogs();
    // Addresses of functions are stored, not values, so a preference changed later is seen at the
    // next read without installing anything again.
    CImagingSettings::ResourcesFolder = &AppResourcesFolder;
    CImagingSettings::ScaleFont = &AppScaleFont;
    CDocumentSettings::UserDataFolder = &CZelvanApp::GetUserDataFolder;
    CDocumentSettings::IncludePngFix = &AppIncludePngFix;
    CDocumentSettings::IncludePageNameInID = &AppIncludePageNameInID;
    // The second argument is the answer without an application, here 5 backups.
    CDocumentSettings::MaxBackups = &AppSetting<&CZelvanApp::MaxBackups, 5>;
    CDocumentSettings::BackupFolder = &AppBackupFolder;
    CDocumentSettings::EnableAssetManagement = &AppSetting<&CZelvanApp::EnableAssetManagement, true>;
    CDocumentSettings::PreviewScope = &AppSetting<&CZelvanApp::PreviewScope, 0>;
    CDocumentSettings::SetPreviewScope = &AppSetPreviewScope;
    CDocumentSettings::RemovePreviewFiles = &AppSetting<&CZelvanApp::RemovePreviewFiles, true>;
    CDocumentSettings::PreviewRemovePHP = &AppSetting<&CZelvanApp::PreviewRemovePHP, true>;
    CDocumentSettings::PreviewBrowserCommand = &AppPreviewBrowserCommand;
    CDocumentSettings::FilesToPublish = &AppFilesToPublish;
    CDocumentSettings::SetFilesToPublish = &AppSetFilesToPublish;
    CDocumentSettings::ExternalStyleSheet = &AppSetting<&CZelvanApp::ExternalStyleSheet, false>;
    CDocumentSettings::ExternalGlobalStyleSheet = &AppSetting<&CZelvanApp::ExternalGlobalStyleSheet, false>;
    CDocumentSettings::ExternalJavaScript = &AppSetting<&CZelvanApp::ExternalJavaScript, false>;
    CDocumentSettings::UsePageName = &AppSetting<&CZelvanApp::UsePageName, false>;
    CDocumentSettings::ImagesPrefix = &AppImagesPrefix;
    CDocumentSettings::UseCSS3Gradients = &AppSetting<&CZelvanApp::UseCSS3Gradients, false>;
    CDocumentSettings::PublishSubFolder = &AppPublishSubFolder;
    CDocumentSettings::GradientPresetNames = &AppGradientPresetNames;
    CDocumentSettings::GetGradientColor = &AppGetGradientColor;
    CDocumentSettings::ExtensionsFolder = &CZelvanApp::GetExtensionsFolder;
    CDocumentSettings::DefaultText = &AppDefaultText;
    CDocumentSettings::ShowOutlines = &AppSetting<&CZelvanApp::ShowOutlines, false>;
    CDocumentSettings::WebSafeFonts = &AppSetting<&CZelvanApp::WebSafeFonts, true>;
    CDocumentSettings::ShowTableCellOutlines = &AppSetting<&CZelvanApp::ShowTableCellOutlines, true>;
    CDocumentSettings::BlogFeedAddress = &AppBlogFeedAddress;
    // The view, the canvas and the tools read theirs through one of their own.
    CEditorSettings::ShowGrid = &AppSetting<&CZelvanApp::ShowGrid, false>;
    CEditorSettings::SnapToGrid = &AppSetting<&CZelvanApp::SnapToGrid, false>;
    CEditorSettings::GridOnTop = &AppSetting<&CZelvanApp::GridOnTop, false>;
    CEditorSettings::HorzSpace = &AppSetting<&CZelvanApp::HorzSpace, 10>;
    CEditorSettings::VertSpace = &AppSetting<&CZelvanApp::VertSpace, 10>;
    CEditorSettings::GridColor = &AppGridColor;
    CEditorSettings::ShowRulerGuides = &AppSetting<&CZelvanApp::ShowRulerGuides, true>;
    CEditorSettings::SnapToGuideLines = &AppSetting<&CZelvanApp::SnapToGuideLines, false>;
    CEditorSettings::RulerGuidesOnTop = &AppSetting<&CZelvanApp::RulerGuidesOnTop, false>;
    CEditorSettings::GuideColor = &AppGuideColor;
}

CZelvanApp::~CZelvanApp()
{
    // Released here and not in OnExit, so that messages written while the program ends can still
    // be translated.
    delete m_pLocale;
    m_pLocale = nullptr;
}

bool CZelvanApp::OnInit()
{
    // Comes first so that assertions in the steps below already go to the program's own handler.
    InstallAssertHandler();
    LoadConfig();
    MeasureScreen();
    InitToolkitServices();
    m_strResourcesDir = FindResourcesFolder();
    LoadLanguage();
    CreateUserDataFolders();
    LoadGradients();
    LoadFileTypes();
    CopyTemplates();
    // Must precede CreateMainFrame and OpenStartSite, which both use m_pDocManager.
    CreateDocManager();
    // A chooser that names no folder starts in the one used last, else in
    // the shown site's folder, else in the user's documents.
    m_pFileChooserHook = std::make_unique<CFileChooserHook>([this]() {
        // Evaluated each time a chooser asks, so it follows the current site. A site not yet saved
        // has no file name and gives an empty folder, which sends the chooser on to the user's
        // documents.
        wxDocument* document = m_pDocManager ? m_pDocManager->GetCurrentDocument() : nullptr;
        const wxString file = document ? document->GetFilename() : wxString();
        return file.empty() ? wxString() : wxFileName(file).GetPath();
    });
    // Registered before the start site opens, so a chooser shown during that step is covered too.
    m_pFileChooserHook->Register();
    CreateMainFrame();
    wxArrayString arguments;
    // argv[0] is the program itself, so the arguments proper start at 1.
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    OpenStartSite(arguments, StartArgumentBytes());
    return true;
}

std::string& CZelvanApp::StartArgumentBytes()
{
    // Built at the first call, so the bytes can be set through the reference before OnInit reads
    // them, whatever the order of static initialization.
    static std::string bytes;
    return bytes;
}

wxDocument* CZelvanApp::OpenStartSite(const wxArrayString& arguments, const std::string& firstBytes)
{
    // An empty conversion result means the bytes are not valid in the locale's character set. The
    // converted argument could then not name the file, so this case is handled before arguments is
    // looked at.
    if (!firstBytes.empty() && !wxConvLocal.cMB2WC(firstBytes.c_str()))
    {
        // Shown with each byte that is not plain text as \xNN.
        wxString shown;
        // Read as unsigned so that byte 0xE9 is 233 and not negative: the bytes 61 E9 are shown as
        // "a\xE9". Control characters and 0x7F are written the same way.
        for (const unsigned char c : firstBytes)
            shown += c >= 0x20 && c < 0x7F ? wxString(static_cast<char>(c)) : wxString::Format("\\x%02X", c);
        wxLogError(_("The project \"%s\" cannot be opened: its name is not text in the system's character set."),
                   shown);
        return m_pDocManager->CreateDocument(wxEmptyString, wxDOC_NEW);
    }
    // Only the first argument is opened; an empty one counts as none.
    if (!arguments.empty() && !arguments[0].empty())
    {
        wxFileName project(arguments[0]);
        // Resolved against the working folder, so "site.zlv" started in "/home/me" becomes
        // "/home/me/site.zlv". The file chooser hook later takes the site's folder from this path.
        project.MakeAbsolute();
        const wxString path = project.GetFullPath();
        // A file that cannot be read is refused by the reading, with an
        // error that names it and says why.
        if (wxDocument* doc = m_pDocManager->CreateDocument(path, wxDOC_SILENT))
            return doc;
    }
    // Reached without an argument or after a failed opening, so that the user gets a new site
    // instead of an empty window.
    return m_pDocManager->CreateDocument(wxEmptyString, wxDOC_NEW);
}

int CZelvanApp::OnExit()
{
    if (m_pDocManager)
    {
        std::unique_ptr<wxFileConfig> config = OpenConfiguration();
        // The history lives in the manager and has to be saved before the manager is deleted.
        m_pDocManager->FileHistorySave(*config);
        // Destroying a wxFileConfig writes its pending changes to disk.
        config.reset();
        delete m_pDocManager;
        // The hook's folder function is still registered here and tests this pointer, so it must
        // not be left dangling.
        m_pDocManager = nullptr;
    }
    if (m_pFileChooserHook)
    {
        m_pFileChooserHook->Unregister();
        m_pFileChooserHook.reset();
    }
    m_pMessageBoxLabels.reset();
    // Preview and publish output of this copy go with it.
    CWorkFolder::RemoveRoot();
    wxApp::OnExit();
    return 0;
}

namespace
{
void AppAssertHandler(const wxString& file, int line, const wxString& function, const wxString& condition,
                      const wxString& message)
{
    // An assertion raised while one is written is not written again.
    static thread_local bool writing = false;
    // Without this test a failing assertion inside the output below would call the handler again
    // without end. The flag is per thread, so an assertion raised meanwhile on another thread is
    // still written.
    if (writing)
        return;
    writing = true;
    // Gives for example: toolkit assertion "n > 0" failed in Load (a.cpp:12): bad count. With an
    // empty message the colon is left out too.
    wxMessageOutputStderr().Printf("toolkit assertion \"%s\" failed in %s (%s:%d)%s%s\n", condition, function, file,
                                   line, message.empty() ? "" : ": ", message);
    writing = false;
}
} // namespace

void CZelvanApp::InstallAssertHandler()
{
    // Replaces the toolkit's own handling, which may stop the program with a dialog; here the
    // failure is written and execution goes on.
    wxSetAssertHandler(AppAssertHandler);
}

void CZelvanApp::MeasureScreen()
{
    wxScreenDC dc;
    // Only the horizontal resolution is used. It replaces the 96 set by the constructor.
    m_nScreenPPI = dc.GetPPI().x;
}

void CZelvanApp::InitToolkitServices()
{
    // Handlers are process-wide: a second call adds nothing.
    static bool done = false;
    if (done)
        return;
    done = true;

    // Has to happen on the main thread before another thread uses sockets.
    wxSocketBase::Initialize();
    // Pictures decode only through the program's bounded decoders.
    CPictureHandler::Install();
    // Pushed providers are asked before those already present, so the program's pictures win over
    // the toolkit's. The toolkit takes ownership and deletes the object.
    wxArtProvider::Push(new wxZelvanArtProvider);

    // Looked up by name first, so a handler that is already registered is not added twice. The
    // buffer class owns what it is given.
    if (!wxRichTextBuffer::FindHandler("XML"))
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler("XML", "xml", wxRICHTEXT_TYPE_XML));
    if (!wxRichTextBuffer::FindHandler("HTML"))
        wxRichTextBuffer::AddHandler(new wxRichTextHTMLHandler("HTML", "html", wxRICHTEXT_TYPE_HTML));

    // Lets toolkit paths reach into archives, as in "help.zip#zip:page.html"; the next handler
    // does so for internet addresses. wxFileSystem owns both.
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxFileSystem::AddHandler(new wxInternetFSHandler);
}

wxString CZelvanApp::FindResourcesFolder()
{
    // The build copies the shipped data beside the executable.
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    // DirName takes the whole text as a folder; otherwise its last part would count as a file
    // name. An executable "/opt/app/program" leads to "/opt/app/resources".
    wxFileName beside = wxFileName::DirName(executable.GetPath());
    beside.AppendDir("resources");
    if (beside.DirExists())
        return beside.GetPath();
    // The platform's standard place is returned without a check that it exists.
    return wxStandardPaths::Get().GetResourcesDir();
}

void CZelvanApp::CreateUserDataFolders()
{
    // Until this is set, GetExtensionsFolder works the folder out for itself.
    m_strUserDataDir = GetUserDataFolder();
    MakeSureDirectoryPathExists(m_strUserDataDir);
    MakeSureDirectoryPathExists(m_strUserDataDir + wxFILE_SEP_PATH + "templates");
    MakeSureDirectoryPathExists(m_strUserDataDir + wxFILE_SEP_PATH + "extensions");
}

void CZelvanApp::CreateDocManager()
{
    m_pDocManager = new CZelvanDocManager;
    // Not leaked: the constructor registers the template with the manager, which deletes it. The
    // class infos let the manager create the document and view objects by itself.
    new wxDocTemplate(m_pDocManager, "Orvelle", "*.zlv", wxEmptyString, "zlv", "Orvelle Doc",
                      "Orvelle View", wxCLASSINFO(CZelvanDoc), wxCLASSINFO(CZelvanView),
                      wxTEMPLATE_VISIBLE);
    // With one document allowed, opening another site first closes the current one; if that is
    // refused, the new one is not opened.
    m_pDocManager->SetMaxDocsOpen(1);
}

void CZelvanApp::CreateMainFrame()
{
    CMainFrame* frame = new CMainFrame(m_pDocManager, nullptr, wxID_ANY, "Orvelle", wxPoint(0, 0),
                                       wxDefaultSize, wxDEFAULT_FRAME_STYLE);
    {
        // The inner block closes the configuration before the frame is shown.
        std::unique_ptr<wxFileConfig> config = OpenConfiguration();
        m_pDocManager->FileHistoryLoad(*config);
    }
    frame->Centre(wxBOTH);
    frame->Show(true);
    SetTopWindow(frame);
}

wxString CZelvanApp::GetExtensionsFolder()
{
    const CZelvanApp* app = GetZelvanApp();
    // Falls back to the computed folder when there is no application or when CreateUserDataFolders
    // has not run yet.
    const wxString userData = app && !app->m_strUserDataDir.empty() ? app->m_strUserDataDir : GetUserDataFolder();
    return userData + wxFILE_SEP_PATH + "extensions";
}

wxString CZelvanApp::GetUserDataFolder()
{
    // Needs no application object, which lets the constructor use it for the default backup
    // folder.
    return GetConfigurationFolder();
}

CZelvanApp* GetZelvanApp()
{
    // Gives null when no application exists or when the running one is of another class; the
    // settings functions above rely on this to choose their fallback values.
    return dynamic_cast<CZelvanApp*>(wxApp::GetInstance());
}
