#include "extensions/ExtensionManager.h"

#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/button.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/Configuration.h"
#include "dialogs/FrameHost.h"
#include "dialogs/WindowsSettings.h"
#include "extensions/DownloadReceiver.h"
#include "objects/extensions/ExtensionPackage.h"
#include "extensions/wxDownloadExtensionThread.h"
#include "extensions/wxDownloadXmlThread.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/XmlDocument.h"
#include "platform/AtomicFileWriter.h"
#include "platform/WorkFolder.h"

const char CExtensionManager::DefaultServer[] = "https://www.corvane.com";

namespace
{
const char ExtManagerInstalledItem[] =
    "<font size=\"3\"><b>%s</b><br>%s<br><div align=\"right\"><a href=\"%s\">Uninstall</a>&nbsp;&nbsp;</div></font>";
const char ExtManagerInstallItem[] =
    "<font size=\"3\"><b>%s</b><br>%s<br><div align=\"right\"><a href=\"%s\">Install</a>&nbsp;&nbsp;</div></font>";
const char ExtManagerUpdateItem[] =
    "<font size=\"3\"><b>%s</b><br>%s<br><div align=\"right\"><a href=\"%s\">Update</a>&nbsp;&nbsp;</div></font>";
const char ExtManagerArchiveName[] = "zqe_xmz.zip";

// One item of a list: title and description come from a package or the
// server and are shown as text, never as markup of their own; the link
// stays inside its attribute.
wxString ExtManagerItem(const char* format, const wxString& title, const wxString& description,
                        const wxString& link)
{
    return wxString::Format(format, EscapeText(title), EscapeText(description), ToSafeAttribute(link));
}

// Compares the numbers that the leading digits of two parts of a version
// spell, of any length: below 0 when a is smaller, 0 when equal.
int ExtManagerCompareNumbers(const wxString& a, const wxString& b)
{
    const auto digits = [](const wxString& text) {
        wxString number;
        for (wxUniChar character : text)
        {
            if (character < '0' || character > '9')
                break;
            if (!number.empty() || character != '0')
                number += character;
        }
        return number;
    };
    const wxString left = digits(a);
    const wxString right = digits(b);
    if (left.length() != right.length())
        return left.length() < right.length() ? -1 : 1;
    return left.compare(right);
}

// Reads the package with the toolkit's complaints kept quiet: a package
// that cannot be read gives no item and is not reported.
bool ExtManagerReadPackage(CExtensionPackage& package, const wxString& path, const wxString& folder)
{
    wxLogNull quiet;
    return package.Read(path, folder);
}

// An entry name as a path relative to the unpacking folder.
wxString ExtManagerEntryName(const wxZipEntry& entry)
{
    wxString name = entry.GetName(wxPATH_UNIX);
    while (name.EndsWith("/"))
        name.RemoveLast();
    return name;
}

// Copies the open entry into the writer; false when it is damaged or
// longer than the limit.
bool ExtManagerCopyEntry(wxZipInputStream& zip, CAtomicFileWriter& writer, unsigned long long& total)
{
    unsigned long long written = 0;
    return CExtensionPackage::ReadEntryBlocks(zip, 65536, [&](const char* block, size_t got) {
        written += got;
        total += got;
        if (written > MaxUnzipEntryBytes || total > MaxUnzipTotalBytes)
            return false;
        return got == 0 || writer.Write(block, got);
    });
}

// Checks every entry of the archive before anything is unpacked.
bool ExtManagerCheckArchive(const wxString& zipPath, const wxString& folder)
{
    wxFFileInputStream file(zipPath);
    if (!file.IsOk())
        return false;
    wxZipInputStream zip(file, wxConvLocal);
    size_t count = 0;
    unsigned long long declared = 0;
    while (true)
    {
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        if (!entry)
            break;
        if (++count > MaxUnzipEntries)
            return false;
        if (SafeJoinRelativePath(folder, ExtManagerEntryName(*entry)).empty())
            return false;
        const wxFileOffset size = entry->GetSize();
        if (size < 0 || static_cast<unsigned long long>(size) > MaxUnzipEntryBytes)
            return false;
        declared += static_cast<unsigned long long>(size);
        if (declared > MaxUnzipTotalBytes)
            return false;
    }
    return zip.GetLastError() == wxSTREAM_EOF;
}

// One file moved into place: the file it replaced waits aside (empty for
// none) until every entry is in place.
struct ExtManagerMoved
{
    wxString target;
    wxString kept;
    bool placed = false; // whether the new file is in place
};

// What moving entries into the folder has done so far, to be undone.
struct ExtManagerPlacement
{
    wxString folder;
    wxString aside; // where replaced files wait; made when first needed
    std::vector<ExtManagerMoved> moved;
    std::vector<wxString> made; // folders made, outermost first
};

// Makes the folders of a relative path below the folder one by one, noting
// those made here.
bool ExtManagerMakeFolders(ExtManagerPlacement& placement, const wxString& relative)
{
    wxString path;
    for (const wxString& part : wxSplit(relative, '/', '\0'))
    {
        if (part.empty())
            continue;
        path << (path.empty() ? "" : "/") << part;
        const wxString target = SafeJoinRelativePath(placement.folder, path);
        if (target.empty())
            return false;
        if (wxFileName::Exists(target, wxFILE_EXISTS_DIR | wxFILE_EXISTS_NO_FOLLOW))
            continue;
        if (!wxFileName::Mkdir(target, wxS_DIR_DEFAULT))
            return false;
        placement.made.push_back(target);
    }
    return true;
}

// Moves the unpacked folders and files (relative names) from staging into
// the folder; found is the last file whose path contains ".xmz". Stops at
// the first that cannot be placed: a folder where a file must go, a file
// where a folder must go, a write error.
bool ExtManagerPlace(ExtManagerPlacement& placement, const wxString& staging, const wxArrayString& folders,
                     const wxArrayString& files, wxString& found)
{
    for (const wxString& name : folders)
    {
        if (!ExtManagerMakeFolders(placement, name))
            return false;
    }
    for (const wxString& name : files)
    {
        const wxString target = SafeJoinRelativePath(placement.folder, name);
        if (target.empty() || !ExtManagerMakeFolders(placement, name.BeforeLast('/')))
            return false;
        placement.moved.push_back({target, wxString(), false});
        ExtManagerMoved& step = placement.moved.back();
        if (wxFileName::Exists(target, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
        {
            // Only a file or a link is replaced, never a folder or anything
            // else.
            if (!wxFileName::Exists(target, wxFILE_EXISTS_REGULAR | wxFILE_EXISTS_NO_FOLLOW) &&
                !wxFileName::Exists(target, wxFILE_EXISTS_SYMLINK))
                return false;
            if (placement.aside.empty())
                placement.aside = CWorkFolder::MakeFreshFolder(placement.folder, ".replaced");
            if (placement.aside.empty())
                return false;
            const wxString kept = placement.aside + wxFILE_SEP_PATH + wxString(std::to_string(placement.moved.size()));
            if (!wxRenameFile(target, kept, false))
                return false;
            step.kept = kept;
        }
        if (!wxRenameFile(SafeJoinRelativePath(staging, name), target, false))
            return false;
        step.placed = true;
        if (target.Contains(".xmz"))
            found = target;
    }
    return true;
}

// Takes back every step of a placement: new files go, replaced ones return,
// folders made are removed. False when a replaced file could not return.
bool ExtManagerUndo(ExtManagerPlacement& placement)
{
    bool restored = true;
    for (auto step = placement.moved.rbegin(); step != placement.moved.rend(); ++step)
    {
        if (step->placed)
            wxRemoveFile(step->target);
        if (!step->kept.empty() && !wxRenameFile(step->kept, step->target, false))
            restored = false;
    }
    for (auto made = placement.made.rbegin(); made != placement.made.rend(); ++made)
        wxRmdir(*made);
    return restored;
}
// The folder of the installed extensions.
wxString ExtensionsFolder()
{
    if (CWindowsSettings::ExtensionsFolder)
        return CWindowsSettings::ExtensionsFolder();
    return GetConfigurationFolder() + wxFILE_SEP_PATH + "extensions";
}
} // namespace

wxString GetVersion(const wxString& packagePath)
{
    if (!wxFileName::FileExists(packagePath))
        return "9.9.9.9";
    CExtensionPackage package;
    if (!ExtManagerReadPackage(package, packagePath, wxFileName(packagePath).GetPath()) ||
        package.m_manifests.empty())
        return wxString();
    return package.m_manifests.front().version;
}

bool IsNewerVersion(const wxString& offered, const wxString& installed)
{
    if (offered.Strip(wxString::both).empty())
        return false;
    if (installed.Strip(wxString::both).empty())
        return true;
    const wxArrayString newer = wxSplit(offered.Strip(wxString::both), '.', '\0');
    const wxArrayString older = wxSplit(installed.Strip(wxString::both), '.', '\0');
    for (size_t i = 0; i < std::max(newer.size(), older.size()); ++i)
    {
        const int order = ExtManagerCompareNumbers(i < newer.size() ? newer[i] : wxString(),
                                                   i < older.size() ? older[i] : wxString());
        if (order != 0)
            return order > 0;
    }
    return false;
}

bool UnzipAllFiles(const wxString& zipPath, const wxString& folder, wxString& packagePath)
{
    wxLogNull quiet;
    if (!ExtManagerCheckArchive(zipPath, folder))
        return false;
    wxFFileInputStream file(zipPath);
    if (!file.IsOk())
        return false;
    // Everything is unpacked into a fresh folder beside the packages first
    // and moved into place only when the whole archive was read, so an
    // archive that fails halfway leaves nothing behind.
    const wxString staging = CWorkFolder::MakeFreshFolder(folder, ".unzip");
    if (staging.empty())
        return false;
    wxZipInputStream zip(file, wxConvLocal);
    unsigned long long total = 0;
    wxArrayString files;
    wxArrayString folders;
    bool ok = true;
    while (ok)
    {
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        if (!entry)
        {
            ok = zip.GetLastError() == wxSTREAM_EOF;
            break;
        }
        const wxString name = ExtManagerEntryName(*entry);
        const wxString destination = SafeJoinRelativePath(staging, name);
        if (destination.empty() || SafeJoinRelativePath(folder, name).empty())
        {
            ok = false;
        }
        else if (entry->IsDir())
        {
            ok = wxFileName::Mkdir(destination, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            folders.Add(name);
        }
        else
        {
            // The folders on the way first: an archive need not list them.
            const wxString parent = wxFileName(destination).GetPath();
            ok = wxFileName::DirExists(parent) || wxFileName::Mkdir(parent, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            if (ok)
            {
                CAtomicFileWriter writer(destination);
                ok = zip.OpenEntry(*entry) && writer.IsOpen() && ExtManagerCopyEntry(zip, writer, total) &&
                     writer.Commit();
            }
            // A name that comes twice is moved once, with its last data.
            if (files.Index(name) == wxNOT_FOUND)
                files.Add(name);
        }
    }
    wxString found;
    ExtManagerPlacement placement;
    placement.folder = folder;
    ok = ok && ExtManagerPlace(placement, staging, folders, files, found);
    // Replaced files are dropped once all is in place, or back in theirs;
    // one that could not go back stays aside rather than be lost.
    const bool restored = ok || ExtManagerUndo(placement);
    if (!placement.aside.empty() && restored)
        CWorkFolder::RemoveTree(placement.aside, folder);
    CWorkFolder::RemoveTree(staging, folder);
    if (ok)
        packagePath = found;
    return ok;
}

wxIMPLEMENT_DYNAMIC_CLASS(CExtensionManager, wxPropertySheetDialog);

wxBEGIN_EVENT_TABLE(CExtensionManager, wxPropertySheetDialog)
    EVT_HTML_LINK_CLICKED(CExtensionManager::ID_INSTALLED_LIST, CExtensionManager::OnInstalledLinkClicked)
    EVT_HTML_LINK_CLICKED(CExtensionManager::ID_ONLINE_LIST, CExtensionManager::OnOnlineGalleryLinkClicked)
    EVT_BUTTON(CExtensionManager::ID_INSTALL_BUTTON, CExtensionManager::OnInstallClick)
    EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, CExtensionManager::OnPageChanged)
    EVT_MENU(CExtensionManager::ID_DOWNLOAD_DONE, CExtensionManager::OnDownloadDone)
wxEND_EVENT_TABLE()

CExtensionManager::CExtensionManager()
{
    Init();
}

CExtensionManager::CExtensionManager(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

CExtensionManager::~CExtensionManager()
{
    // A download still running reports to nobody.
    m_receiver->Detach();
    delete m_busyInfo;
}

void CExtensionManager::Init()
{
    m_installedList = nullptr;
    m_onlineList = nullptr;
    m_askForList = true;
    m_busyInfo = nullptr;
    const wxString server = CWindowsSettings::ExtensionServer ? CWindowsSettings::ExtensionServer() : wxString();
    m_server = !server.empty() ? server : wxString(DefaultServer);
    m_timeoutSeconds = 60;
    m_receiver = std::make_shared<CDownloadReceiver>(this);
}

bool CExtensionManager::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS);
    SetSheetStyle(wxPROPSHEET_DEFAULT);
    if (!wxPropertySheetDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    CreateButtons(wxOK);
    CreateControls();
    LayoutDialog(0);
    Centre(wxBOTH);
    return true;
}

void CExtensionManager::CreateControls()
{
    wxBookCtrlBase* book = GetBookCtrl();

    const struct
    {
        int page;
        int list;
        const char* caption;
        wxSimpleHtmlListBox** field;
    } lists[] = {
        {ID_INSTALLED_PAGE, ID_INSTALLED_LIST, "Installed", &m_installedList},
        {ID_ONLINE_PAGE, ID_ONLINE_LIST, "Online Gallery", &m_onlineList},
    };
    for (const auto& list : lists)
    {
        wxPanel* panel = new wxPanel(book, list.page, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
        panel->SetSizer(outer);
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        outer->Add(row, 1, wxEXPAND | wxALL, 5);
        *list.field = new wxSimpleHtmlListBox(panel, list.list, wxDefaultPosition,
                                              panel->ConvertDialogToPixels(wxSize(400, 250)), 0, nullptr,
                                              wxBORDER_SIMPLE | wxLB_SINGLE, wxDefaultValidator,
                                              "simpleHtmlListBox");
        row->Add(*list.field, 1, wxEXPAND | wxALL, 5);
        book->AddPage(panel, wxGetTranslation(list.caption), false);
    }

    wxPanel* manual = new wxPanel(book, ID_MANUAL_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    manual->SetSizer(outer);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxEXPAND | wxALL, 5);
    column->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    wxStaticText* text =
        new wxStaticText(manual, wxID_STATIC, _("Click the 'Install' button to manually install a new extension."),
                         wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    column->Add(text, 0, wxEXPAND | wxALL, 5);
    wxButton* install = new wxButton(manual, ID_INSTALL_BUTTON, _("&Install..."));
    column->Add(install, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    book->AddPage(manual, _("Manual Install"), false);
}

void CExtensionManager::ShowInstalledExtensions()
{
    m_installedList->Clear();
    const wxString folder = ExtensionsFolder();
    wxArrayString items;
    if (wxDir::Exists(folder))
    {
        wxLogNull quiet;
        wxDir dir(folder);
        wxString name;
        for (bool found = dir.IsOpened() && dir.GetFirst(&name, "*.xmz", wxDIR_FILES); found;
             found = dir.GetNext(&name))
        {
            CExtensionPackage package;
            if (!ExtManagerReadPackage(package, folder + wxFILE_SEP_PATH + name, folder))
                continue;
            for (const CExtensionPackage::Manifest& manifest : package.m_manifests)
                items.Add(ExtManagerItem(ExtManagerInstalledItem, manifest.title, manifest.description, name));
        }
    }
    m_installedList->Freeze();
    m_installedList->Append(items);
    m_installedList->Thaw();
}

void CExtensionManager::ShowAvailableExtensions()
{
    m_onlineList->Clear();
    const wxString folder = ExtensionsFolder();
    const wxString file = folder + wxFILE_SEP_PATH + "extensions.xml";
    wxArrayString items;
    CXmlDocument document;
    // A list beyond the size limit is not read at all.
    if (wxFileName::FileExists(file) && wxFileName::GetSize(file) <= MaxListBytes && document.Load(file))
    {
        CXmlElement* root = &document.m_root;
        size_t offered = 0;
        for (size_t i = 0; i < root->GetChildCount() && offered < MaxListItems; ++i)
        {
            CXmlElement* extension = root->GetChild(i);
            if (!extension->m_name.IsSameAs("EXTENSION", false))
                continue;
            ++offered;
            wxString fileName = document.GetChildElementData(extension, "FILENAME");
            const wxString title = document.GetChildElementData(extension, "TITLE");
            const wxString description = document.GetChildElementData(extension, "DESCRIPTION");
            const wxString version = document.GetChildElementData(extension, "VERSION");
            const wxString url = document.GetChildElementData(extension, "URL");
            fileName.Replace(".zip", ".xmz");
            // The name comes from the server: only a plain package name is
            // looked up, and an entry with any other is not offered.
            const wxString path = fileName.EndsWith(".xmz") ? SafeJoinPath(folder, fileName) : wxString();
            if (path.empty())
                continue;
            if (!wxFileName::FileExists(path))
            {
                items.Add(ExtManagerItem(ExtManagerInstallItem, title, description, url));
                continue;
            }
            if (IsNewerVersion(version, GetVersion(path)))
                items.Add(ExtManagerItem(ExtManagerUpdateItem, title, description, url));
        }
    }
    m_onlineList->Freeze();
    m_onlineList->Append(items);
    m_onlineList->Thaw();
}

void CExtensionManager::InstallExtension(const wxString& path)
{
    const wxString folder = ExtensionsFolder();
    const wxString extension = wxFileName(path).GetExt();
    wxString message;
    bool registered = true;
    if (extension == "xmz")
    {
        // A package that cannot be read is refused, with its reason, before
        // it reaches the extensions folder: it would be refused again at
        // every start, and a package of its name stays as it was.
        CExtensionPackage package;
        if (wxFileName::FileExists(path) && !package.Read(path, folder))
            return;
        const wxString target = SafeJoinPath(folder, wxFileName(path).GetFullName());
        bool copied = false;
        {
            wxLogNull quiet;
            copied = !target.empty() && CAtomicFileWriter::CopyFile(path, target);
        }
        if (copied)
        {
            // A package that gets no tool has been reported already.
            registered = GetFrameHost().RegisterExtension(target);
            ShowInstalledExtensions();
            wxString manual = path;
            manual.Replace(".xmz", ".pdf");
            const wxString manualTarget = SafeJoinPath(folder, wxFileName(manual).GetFullName());
            if (wxFileName::FileExists(manual) && !manualTarget.empty())
            {
                wxLogNull quiet;
                CAtomicFileWriter::CopyFile(manual, manualTarget);
            }
            message = _("Successfully installed");
        }
        else
        {
            message = _("Failed to install extension!");
        }
    }
    else if (extension == "zip")
    {
        wxString found;
        if (UnzipAllFiles(path, folder, found) && !found.empty())
        {
            registered = GetFrameHost().RegisterExtension(found);
            ShowInstalledExtensions();
            message = _("Successfully installed");
        }
        else
        {
            message = _("Failed to unzip extension!");
        }
    }
    else
    {
        message = _("Unknown file type");
    }
    if (registered)
        wxMessageBox(message, _("Install Extension"), wxOK | wxICON_INFORMATION, nullptr);
}

void CExtensionManager::OnInstalledLinkClicked(wxHtmlLinkEvent& event)
{
    // The target should be a package's file name; markup in a package's
    // title can make links of its own, so anything else is ignored.
    const wxString target = event.GetLinkInfo().GetHref();
    if (!IsSafePathComponent(target))
        return;
    wxFileName name(target);
    name.SetExt("xmz");
    const wxString folder = ExtensionsFolder();
    const wxString path = SafeJoinPath(folder, name.GetFullName());
    if (path.empty())
        return;
    if (wxMessageBox(_("Are you sure you want to uninstall this extension?"), _("Uninstall Extension"),
                     wxYES_NO | wxICON_QUESTION, nullptr) != wxYES)
        return;
    bool removed = false;
    {
        wxLogNull quiet;
        removed = wxRemoveFile(path);
    }
    if (!removed)
    {
        wxMessageBox(_("Failed to uninstall extension, the file may be in use!"), _("Warning"),
                     wxOK | wxICON_INFORMATION, nullptr);
        return;
    }
    GetFrameHost().UnregisterExtension(folder + wxFILE_SEP_PATH + name.GetFullName());
    ShowInstalledExtensions();
    ShowAvailableExtensions();
}

void CExtensionManager::OnInstallClick(wxCommandEvent&)
{
    wxFileDialog dialog(this, _("Select an extension"), wxString(), wxString(),
                        wxString("Orvelle") +
                            _(" Extensions (*.xmz)|*.xmz;|Zip Files (*.zip)|*.zip;|All Files (*.*)|*.*||"),
                        wxFD_OPEN);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() == wxID_OK)
        InstallExtension(dialog.GetPath());
}

void CExtensionManager::OnPageChanged(wxBookCtrlEvent& event)
{
    if (event.GetSelection() != 1)
        return;
    if (m_askForList &&
        wxMessageBox(_("Do you want to retrieve the most recent list of extensions from the website?"),
                     _("Extension Manager"), wxYES_NO | wxICON_QUESTION, nullptr) == wxYES)
        StartListDownload();
    m_askForList = false;
}

void CExtensionManager::OnOnlineGalleryLinkClicked(wxHtmlLinkEvent& event)
{
    // One download at a time: they share the temporary archive and the busy
    // window.
    if (IsDownloading())
        return;
    StartPackageDownload(event.GetLinkInfo().GetHref());
}

void CExtensionManager::StartListDownload()
{
    if (IsDownloading())
        return;
    m_busyInfo = new wxBusyInfo(_("Downloading most recent list of extensions..."), this);
    const wxString file = ExtensionsFolder() + wxFILE_SEP_PATH + "extensions.xml";
    wxDownloadXmlThread* thread = new wxDownloadXmlThread(m_receiver, m_server, file, m_timeoutSeconds);
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR)
    {
        delete thread;
        m_receiver->Post(ID_DOWNLOAD_DONE, 0, wxString());
    }
}

void CExtensionManager::StartPackageDownload(const wxString& url)
{
    m_busyInfo = new wxBusyInfo(_("Installing extension..."), this);
    wxDownloadExtensionThread* thread =
        new wxDownloadExtensionThread(m_receiver, m_server, url, CWorkFolder::GetPath(ExtManagerArchiveName),
                                      ExtensionsFolder(), m_timeoutSeconds);
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR)
    {
        delete thread;
        m_receiver->Post(ID_DOWNLOAD_DONE, 0, wxString());
    }
}

void CExtensionManager::OnDownloadDone(wxCommandEvent& event)
{
    wxBusyCursor busy;
    const int result = event.GetInt();
    if (result == 0)
    {
        // The list thread's own message comes first.
        if (!event.GetString().empty())
            wxMessageBox(event.GetString(), "Message", wxOK, nullptr);
        wxMessageBox(_("Failed to connect to the Orvelle website, please make sure your firewall is not "
                       "blocking the Internet connection"),
                     _("Extension Manager"), wxOK | wxICON_WARNING, nullptr);
    }
    delete m_busyInfo;
    m_busyInfo = nullptr;
    if (result == 2)
    {
        const wxString package = event.GetString();
        if (!package.empty())
        {
            GetFrameHost().RegisterExtension(package);
        }
        ShowInstalledExtensions();
        ShowAvailableExtensions();
        // An archive that could not be unpacked or held no package installed
        // nothing; the user is told so, as for a manual install.
        if (package.empty())
            wxMessageBox(_("Failed to unzip extension!"), _("Install Extension"), wxOK | wxICON_INFORMATION,
                         nullptr);
    }
    else if (result == 1)
    {
        ShowAvailableExtensions();
    }
}
