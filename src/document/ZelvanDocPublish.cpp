// Preview and publish commands of the document, and the names it hands out
// for generated images and new bookmarks.

#include "document/ZelvanDoc.h"

#include "document/DocumentSettings.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"

#include "document/PageView.h"
#include "document/PublishProblemLog.h"
#include "foundation/PathCheckRun.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ProcessLauncher.h"
#include "platform/WorkFolder.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/app.h>

#include <memory>

namespace
{
// The form in which two image names are compared: lower case, without the
// extension (as CompareFileName compares them).
wxString ImageNameKey(const wxString& name)
{
    wxString key = name.Lower();
    const int dot = key.Find('.', true);
    if (dot != wxNOT_FOUND)
        key.Truncate(static_cast<size_t>(dot));
    return key;
}

// Generated image names of every object on the page of item and below.
void CollectImageNames(CZelvanPageItem* item, std::set<wxString>& names)
{
    for (CZelvanObject* object : item->Page.Objects)
    {
        wxArrayString used;
        object->GetGeneratedImageNames(used);
        for (const wxString& name : used)
            names.insert(ImageNameKey(name));
    }
    for (CZelvanPageItem* child : item->Items)
        CollectImageNames(child, names);
}
}  // namespace

// ---------------------------------------------------------------------------
// Image and bookmark names

wxString CZelvanDoc::GetImageName(CZelvanPageItem* /*item*/, const wchar_t* extension)
{
    int counter = ImageCounter;
    wxString name;
    for (;;)
    {
        ++counter;
        name = wxString::Format("img%04d.%s", counter, extension);
        if (m_imageNamesInUse)
        {
            // The set knows every name of the site and every name handed
            // out during the session.
            if (m_imageNamesInUse->insert(ImageNameKey(name)).second)
                break;
        }
        else if (!IsImageNameInUse(name, nullptr))
        {
            break;
        }
    }
    ImageCounter = counter;
    return name;
}

wxString CZelvanDoc::GetPreferredImageName(CZelvanPageItem* item, wxString& name)
{
    const bool usePageName = CDocumentSettings::UsePageName && CDocumentSettings::UsePageName();
    const wxString prefix = CDocumentSettings::ImagesPrefix ? CDocumentSettings::ImagesPrefix() : wxString("img");

    wxString result = name;
    if (usePageName)
    {
        const CZelvanPageItem* page = EmbeddedPageItem ? EmbeddedPageItem : item;
        if (page)
            result.Replace("img", page->Name + "_");
    }
    else if (prefix != "img")
    {
        result.Replace("img", prefix);
    }
    return result;
}

bool CZelvanDoc::IsImageNameInUse(wxString& name, CZelvanPageItem* item)
{
    if (!item)
    {
        for (CZelvanPageItem* top : PageItems)
        {
            if (IsImageNameInUse(name, top))
                return true;
        }
        return false;
    }

    for (CZelvanObject* object : item->Page.Objects)
    {
        wxArrayString used;
        object->GetGeneratedImageNames(used);
        for (const wxString& usedName : used)
        {
            if (CompareFileName(usedName, name))
                return true;
        }
    }
    for (CZelvanPageItem* child : item->Items)
    {
        if (IsImageNameInUse(name, child))
            return true;
    }
    return false;
}

wxString CZelvanDoc::GetBookmarkName(CZelvanPageItem* item)
{
    // Bookmarks are found by their kind's class name, so that this works
    // whether or not the bookmark kind is part of the program.
    const wxClassInfo* bookmarkClass = wxClassInfo::FindClass("CWebBookmark");
    std::set<wxString> used;
    if (bookmarkClass && item)
    {
        for (CZelvanObject* object : item->Page.Objects)
        {
            if (object->IsKindOf(bookmarkClass))
                used.insert(object->GetLinkAnchor().Lower());
        }
    }
    for (int n = 1;; ++n)
    {
        const wxString name = wxString::Format("anchor%d", n);
        if (used.find(name) == used.end())
            return name;
    }
}

void CZelvanDoc::BeginImageNameSession()
{
    EndImageNameSession();
    m_imageNamesInUse = std::make_unique<std::set<wxString>>();
    for (CZelvanPageItem* top : PageItems)
        CollectImageNames(top, *m_imageNamesInUse);
}

void CZelvanDoc::EndImageNameSession()
{
    m_imageNamesInUse.reset();
}

// ---------------------------------------------------------------------------
// Preview and publish

namespace
{
// Empties (when asked) and makes the work folder of that name in the
// program's private work area; returns its path, or empty.
wxString PrepareWorkFolder(const wxString& name, bool empty)
{
    const wxString root = CWorkFolder::GetRoot();
    const wxString path = CWorkFolder::GetPath(name);
    if (root.empty() || path.empty())
        return wxString();
    if (empty && wxFileName::DirExists(path))
        CWorkFolder::RemoveTree(path, root);
    return CWorkFolder::MakePrivateFolder(root, name);
}

// Ends an image-name session when it goes.
class ImageNameSession
{
public:
    explicit ImageNameSession(CZelvanDoc& doc) : m_doc(doc) { m_doc.BeginImageNameSession(); }
    ~ImageNameSession() { m_doc.EndImageNameSession(); }

private:
    CZelvanDoc& m_doc;
};

// Tells the user that the preview browser did not start for the file, and
// why. The message is shown at once: a browser that ends with a failure is
// reported from its end, which no user action may follow soon, and a log
// message waits for the next event before it is shown.
void ReportBrowserFailure(const wxString& file, const wxString& reason)
{
    wxLogError(_("The browser could not be started to show the preview of \"%s\".\n\n%s"), file, reason);
    wxLog::FlushActive();
}

// The fallback when the chosen browser did not start: an installed browser,
// else the first failure is reported. An installed browser that starts but
// soon fails is reported too, with its own reason.
void OpenInInstalledBrowserOrReport(const wxString& file, const wxString& url, const wxString& reason)
{
    auto failed = [file](const wxString& why) { ReportBrowserFailure(file, why); };
    if (!CProcessLauncher::OpenInInstalledBrowser(url, failed))
        ReportBrowserFailure(file, reason);
}
}  // namespace

void CZelvanDoc::OnFilePreviewInBrowser(int commandId)
{
    CPageView* shown = CPageView::Of(GetFirstView());
    if (!shown || !shown->GetPageItem())
        return;
    CZelvanView* view = shown->GetZelvanView();
    CZelvanPageItem* item = shown->GetPageItem();

    const bool removeFiles = CDocumentSettings::RemovePreviewFiles ? CDocumentSettings::RemovePreviewFiles() : true;
    const bool removePhp = CDocumentSettings::PreviewRemovePHP ? CDocumentSettings::PreviewRemovePHP() : true;
    const int scope = CDocumentSettings::PreviewScope ? CDocumentSettings::PreviewScope() : 0;

    wxString folder = PrepareWorkFolder("~preview", removeFiles);
    if (folder.empty())
    {
        wxLogError(_("The preview folder could not be made."));
        return;
    }

    CZelvanPage& page = item->Page;
    if (page.FileExtension.empty())
        page.FileExtension = "html";
    wxString extension = page.FileExtension;
    if (removePhp && extension == "php")
        extension = "html";
    const wxString address = folder + "/" + GetPageItemFolder(item, nullptr) + item->Name + "." + extension;

    bool written = true;
    {
        ImageNameSession names(*this);
        // Work files: shown in the browser, then removed.
        CAtomicFileWriter::SyncBatch batch(CAtomicFileWriter::SyncBatch::WorkFiles);
        // The site's folder is not walked again for every page.
        const CPathCheckRun paths;
        if (scope == 0)
        {
            const bool dontPublish = page.DontPublish;
            page.DontPublish = false;
            GeneratePage(view, item, false, 0, folder, true, nullptr);
            page.DontPublish = dontPublish;
        }
        else
        {
            const CArrayPageItem top = PageItems;
            for (CZelvanPageItem* topItem : top)
                GeneratePage(view, topItem, true, 0, folder, true, nullptr);
        }
        // Every page file is written, or named in an error, once it ends.
        written = batch.Finish();
    }

    if (!written || !wxFileExists(address))
    {
        wxLogError(_("The preview page \"%s\" could not be generated."), address);
        return;
    }
    const wxString url = CProcessLauncher::FileUrlFromPath(address);
    if (commandId == PreviewDefaultBrowserId)
    {
        // The opener may also fail after it started (no browser set up).
        auto failed = [address, url](const wxString& reason) { OpenInInstalledBrowserOrReport(address, url, reason); };
        if (!CProcessLauncher::OpenInDefaultBrowser(url, failed))
            failed(CProcessLauncher::GetLastFailure());
        return;
    }
    wxString command;
    if (CDocumentSettings::PreviewBrowserCommand)
        command = CDocumentSettings::PreviewBrowserCommand(commandId - PreviewDefaultBrowserId - 1);
    // The chosen browser may also end with a failure after it started.
    auto failed = [address, url](const wxString& reason) { OpenInInstalledBrowserOrReport(address, url, reason); };
    if (!CProcessLauncher::OpenInBrowser(command, url, failed))
        failed(CProcessLauncher::GetLastFailure());
}

wxString CZelvanDoc::GeneratePublishFolder(int scope, CZelvanPageItem* item, int filesMode,
                                           const wxString& locationName)
{
    m_publishProblems.Clear();
    m_publishWarnings.Clear();
    wxString folder = PrepareWorkFolder("~publish", true);
    if (folder.empty())
    {
        wxLogError(_("The publish folder could not be made."));
        return wxString();
    }

    // Publishing changes nothing the user made: the choices are kept for
    // the next publish (and saved with the site's next save), and whatever
    // generation notes in the objects does not mark the site changed.
    const bool wasModified = IsModified();
    struct KeepModified
    {
        CZelvanDoc& doc;
        bool modified;
        ~KeepModified()
        {
            if (!modified)
                doc.Modify(false);
        }
    } keepModified{*this, wasModified};
    PublishScope = scope;
    PublishLocation = locationName;

    CZelvanView* view = CPageView::ZelvanViewOf(GetFirstView());
    ImageCounter = 0;
    bool written = true;
    {
        // Every problem is collected with its page and object, for the
        // publish command to list before anything is sent.
        CPublishProblemLog problems;
        ImageNameSession names(*this);
        // Work files: copied or uploaded from here, then removed.
        CAtomicFileWriter::SyncBatch batch(CAtomicFileWriter::SyncBatch::WorkFiles);
        // The site's folder is not walked again for every page.
        const CPathCheckRun paths;
        if (scope == 0)
        {
            const CArrayPageItem top = PageItems;
            for (CZelvanPageItem* topItem : top)
                if (!GeneratePage(view, topItem, true, filesMode, folder, false, nullptr))
                    written = false;
        }
        else if (item)
        {
            written = GeneratePage(view, item, scope == 2, filesMode, folder, false, nullptr);
        }
        // The page files are written while the pages are made: they are
        // all there, or named in the problems, once the batch finished.
        if (!batch.Finish())
        {
            wxLogError(_("The generated files could not all be written to disk."));
            written = false;
        }
        if (!GenerateSiteMap(folder))
            wxLogError(_("The site map could not be written."));
        if (!written && problems.GetProblems().empty())
            wxLogError(_("The site could not be generated completely."));
        m_publishProblems = problems.GetProblems();
        m_publishWarnings = problems.GetWarnings();
    }
    return folder;
}
