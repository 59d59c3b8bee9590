#pragma once

#include <wx/bookctrl.h>
#include <wx/busyinfo.h>
#include <wx/html/htmlwin.h>
#include <wx/htmllbox.h>
#include <wx/propdlg.h>

#include <memory>

class CDownloadReceiver;

// The extension manager: installed packages with an Uninstall link each, the
// packages the extension server offers (from "extensions.xml" in the
// "extensions" folder) with an Install or Update link, and a manual install
// from a package file or a zip archive. Everything it does takes effect at
// once; downloads run on worker threads that report back through command
// events with the id ID_DOWNLOAD_DONE.
class CExtensionManager : public wxPropertySheetDialog
{
public:
    enum
    {
        ID_INSTALLED_PAGE = 10253,
        ID_ONLINE_PAGE = 10254,
        ID_MANUAL_PAGE = 10255,
        ID_INSTALLED_LIST = 10256,
        ID_ONLINE_LIST = 10257,
        ID_INSTALL_BUTTON = 11193,
        ID_DOWNLOAD_DONE = 999,
    };

    // Bounds on what is read of the online list, which comes from outside.
    static constexpr size_t MaxListBytes = 4 * 1024 * 1024;
    static constexpr size_t MaxListItems = 1000;

    // The address the extension server has unless the settings name another.
    static const char DefaultServer[];

    CExtensionManager();
    CExtensionManager(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                      const wxSize& size, long style);
    ~CExtensionManager() override;

    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    // Refill the lists from the "extensions" folder.
    void ShowInstalledExtensions();
    void ShowAvailableExtensions();

    // Installs a package file (".xmz") or a zip archive holding one.
    void InstallExtension(const wxString& path);

    // True while a download started here has not reported back.
    bool IsDownloading() const { return m_busyInfo != nullptr; }

    wxSimpleHtmlListBox* m_installedList;
    wxSimpleHtmlListBox* m_onlineList;
    bool m_askForList;      // until "Online Gallery" is first shown
    wxBusyInfo* m_busyInfo; // of the running download; owned

    // Where downloads come from and how long one may take; taken from the
    // settings when the dialog is made.
    wxString m_server;
    long m_timeoutSeconds;

private:
    void Init();
    // Starts the list download, or a package download from the address.
    void StartListDownload();
    void StartPackageDownload(const wxString& url);

    void OnInstalledLinkClicked(wxHtmlLinkEvent& event);
    void OnOnlineGalleryLinkClicked(wxHtmlLinkEvent& event);
    void OnInstallClick(wxCommandEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnDownloadDone(wxCommandEvent& event);

    std::shared_ptr<CDownloadReceiver> m_receiver;

    wxDECLARE_DYNAMIC_CLASS(CExtensionManager);
    wxDECLARE_EVENT_TABLE();
};

// The version in the first manifest of the package: "9.9.9.9" when there is
// no file at the path, empty when the package has no manifest, cannot be
// read or its manifest names none.
wxString GetVersion(const wxString& packagePath);

// Whether the offered version is newer than the installed one. Versions are
// compared number by number from the left ("2.0" is newer than "1.10",
// "1.2" and "1.2.0" are equal), each number read from its leading digits
// whatever their count. An installed package without a version is older
// than any offered one; an offer without a version is newer than nothing.
bool IsNewerVersion(const wxString& offered, const wxString& installed);

// Unpacks an ordinary zip archive into the folder and sets packagePath to
// the last unpacked entry whose path contains ".xmz" (unchanged when none).
// Every entry name is checked before anything is written: the archive is
// refused whole when a name is not a plain relative path inside the folder
// or the archive is beyond the limits below. The entries are unpacked into
// a work folder inside it and moved in only when all were read; when one
// cannot be moved in (a folder stands where a file goes, a write error) the
// move is taken back and the folder is left as it was, files it would have
// replaced included. True when every entry was handled. Keeps no state;
// safe on a worker thread.
bool UnzipAllFiles(const wxString& zipPath, const wxString& folder, wxString& packagePath);

// Limits on what UnzipAllFiles accepts.
constexpr size_t MaxUnzipEntries = 4096;
constexpr unsigned long long MaxUnzipEntryBytes = 64ull * 1024 * 1024;
constexpr unsigned long long MaxUnzipTotalBytes = 256ull * 1024 * 1024;
