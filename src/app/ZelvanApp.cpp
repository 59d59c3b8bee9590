#include "app/ZelvanApp.h"

#include <wx/filename.h>
#include <wx/frame.h>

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
{
}

bool CZelvanApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;

    SetAppName("Orvelle");
    SetVendorName("Corvane Software Solutions");

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Orvelle", wxDefaultPosition, wxSize(1024, 768));
    frame->Centre();
    frame->Show();
    return true;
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
