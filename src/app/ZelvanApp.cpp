#include "app/ZelvanApp.h"
#include "app/ZelvanDocManager.h"

#include "app/Configuration.h"
#include "app/wxZelvanArtProvider.h"
#include "document/DocumentSettings.h"
#include "document/ZelvanDoc.h"
#include "editor/ZelvanView.h"
#include "foundation/UrlFunctions.h"
#include "imaging/ImagingSettings.h"
#include "mainframe/MainFrame.h"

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
    return app && app->IncludePngFix;
}

bool AppIncludePageNameInID()
{
    const CZelvanApp* app = GetZelvanApp();
    return app ? app->IncludePageNameInID : false;
}
} // namespace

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
    CImagingSettings::ResourcesFolder = &AppResourcesFolder;
    CImagingSettings::ScaleFont = &AppScaleFont;
    CDocumentSettings::UserDataFolder = &CZelvanApp::GetUserDataFolder;
    CDocumentSettings::IncludePngFix = &AppIncludePngFix;
    CDocumentSettings::IncludePageNameInID = &AppIncludePageNameInID;
}

CZelvanApp::~CZelvanApp()
{
    delete m_pLocale;
    m_pLocale = nullptr;
}

bool CZelvanApp::OnInit()
{
    // The command line is not parsed: the program has no options.
    LoadConfig();
    MeasureScreen();
    InitToolkitServices();
    m_strResourcesDir = FindResourcesFolder();
    LoadLanguage();
    CreateUserDataFolders();
    LoadGradients();
    LoadFileTypes();
    CopyTemplates();
    CreateDocManager();
    CreateMainFrame();
    // The site starts as a new, unsaved one.
    m_pDocManager->CreateDocument(wxEmptyString, wxDOC_NEW);
    return true;
}

int CZelvanApp::OnExit()
{
    if (m_pDocManager)
    {
        std::unique_ptr<wxFileConfig> config = OpenConfiguration();
        m_pDocManager->FileHistorySave(*config);
        config.reset();
        delete m_pDocManager;
        m_pDocManager = nullptr;
    }
    wxApp::OnExit();
    return 0;
}

void CZelvanApp::MeasureScreen()
{
    wxScreenDC dc;
    m_nScreenPPI = dc.GetPPI().x;
}

void CZelvanApp::InitToolkitServices()
{
    // Handlers are process-wide: a second call adds nothing.
    static bool done = false;
    if (done)
        return;
    done = true;

    wxSocketBase::Initialize();
    wxInitAllImageHandlers();
    wxArtProvider::Push(new wxZelvanArtProvider);

    if (!wxRichTextBuffer::FindHandler("XML"))
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler("XML", "xml", wxRICHTEXT_TYPE_XML));
    if (!wxRichTextBuffer::FindHandler("HTML"))
        wxRichTextBuffer::AddHandler(new wxRichTextHTMLHandler("HTML", "html", wxRICHTEXT_TYPE_HTML));

    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxFileSystem::AddHandler(new wxInternetFSHandler);
}

wxString CZelvanApp::FindResourcesFolder()
{
    // The build copies the shipped data beside the executable.
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    wxFileName beside = wxFileName::DirName(executable.GetPath());
    beside.AppendDir("resources");
    if (beside.DirExists())
        return beside.GetPath();
    return wxStandardPaths::Get().GetResourcesDir();
}

void CZelvanApp::CreateUserDataFolders()
{
    m_strUserDataDir = GetUserDataFolder();
    MakeSureDirectoryPathExists(m_strUserDataDir);
    MakeSureDirectoryPathExists(m_strUserDataDir + wxFILE_SEP_PATH + "templates");
    MakeSureDirectoryPathExists(m_strUserDataDir + wxFILE_SEP_PATH + "extensions");
}

void CZelvanApp::CreateDocManager()
{
    m_pDocManager = new CZelvanDocManager;
    new wxDocTemplate(m_pDocManager, "Orvelle", "*.zlv", wxEmptyString, "zlv", "Orvelle Doc",
                      "Orvelle View", wxCLASSINFO(CZelvanDoc), wxCLASSINFO(CZelvanView),
                      wxTEMPLATE_VISIBLE);
    m_pDocManager->SetMaxDocsOpen(1);
}

void CZelvanApp::CreateMainFrame()
{
    CMainFrame* frame = new CMainFrame(m_pDocManager, nullptr, wxID_ANY, "Orvelle", wxPoint(0, 0),
                                       wxDefaultSize, wxDEFAULT_FRAME_STYLE);
    {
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
    const wxString userData = app && !app->m_strUserDataDir.empty() ? app->m_strUserDataDir : GetUserDataFolder();
    return userData + wxFILE_SEP_PATH + "extensions";
}

wxString CZelvanApp::GetUserDataFolder()
{
    // The toolkit's per-user data folder of the application "Orvelle" on
    // this platform, independent of the name the process runs under.
    wxFileName folder = wxFileName::DirName(wxFileName::GetHomeDir());
    folder.AppendDir(".Orvelle");
    return folder.GetPath();
}

CZelvanApp* GetZelvanApp()
{
    return dynamic_cast<CZelvanApp*>(wxApp::GetInstance());
}
