// The dialogs of the document's publish and template commands and of the
// page's own code, installed as the program starts.

#include "dialogs/Configuration.h"
#include "dialogs/PageHtmlDlg.h"
#include "document/DocumentDialogs.h"
#include "document/DocumentHost.h"
#include "document/DocumentSettings.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "publish/PictureCheckProgress.h"
#include "publish/PublishDlg.h"
#include "publish/PublishWebsiteDlg.h"
#include "site/SaveAsTemplateDlg.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <vector>

namespace
{
// Lists what could not be generated, and then what generation warned
// about, in one list; true when the user publishes the rest. A long list
// shows its first lines; the publish log keeps them all.
bool DocumentConfirmPublishWithProblems(wxWindow* parent, const wxArrayString& problems,
                                        const wxArrayString& warnings)
{
    constexpr size_t ShownLines = 15;
    wxArrayString lines = problems;
    for (const wxString& warning : warnings)
        lines.Add(wxString::Format(_("Warning: %s"), warning));
    wxString list;
    for (size_t i = 0; i < lines.size() && i < ShownLines; ++i)
        list << wxUniChar(0x2022) << " " << lines[i] << "\n";
    if (lines.size() > ShownLines)
        list << wxString::Format(_("... and %d more (the publish log lists them all)."),
                                 static_cast<int>(lines.size() - ShownLines));
    wxMessageDialog box(parent,
                        wxString::Format(wxPLURAL("%d problem was found while the site was generated. "
                                                  "What it concerns will be left out of the published site.",
                                                  "%d problems were found while the site was generated. "
                                                  "What they concern will be left out of the published site.",
                                                  static_cast<int>(problems.size())),
                                         static_cast<int>(problems.size())),
                        _("Publish Web Site"), wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
    box.SetExtendedMessage(list);
    box.SetOKCancelLabels(_("Publish the Rest"), _("Cancel"));
    return box.ShowModal() == wxID_OK;
}

// The page file of item relative to the site, as generation named it (it
// has set the page's extension: none when it was given as ".").
wxString DocumentPageFile(CZelvanDoc& doc, CZelvanPageItem* item)
{
    const wxString& extension = item->Page.FileExtension;
    return doc.GetPageItemFolder(item, nullptr) + item->Name + (extension.empty() ? wxString() : "." + extension);
}

// The page files of the scope's pages (as GeneratePublishFolder walks
// them), each with its page's id.
void DocumentCollectPages(CZelvanDoc& doc, CZelvanPageItem* item, bool recurse,
                          std::vector<CPublishRecord::Page>& pages)
{
    if (item->IsPage() && !item->Page.DontPublish)
    {
        CPublishRecord::Page page;
        page.PageID = item->PageID;
        page.Path = DocumentPageFile(doc, item);
        pages.push_back(page);
    }
    if (recurse)
        for (CZelvanPageItem* child : item->Items)
            DocumentCollectPages(doc, child, true, pages);
}

void DocumentRunPublish(CZelvanDoc& doc)
{
    CZelvanView* view = wxDynamicCast(doc.GetFirstView(), CZelvanView);
    if (!view)
        return;
    wxWindow* frame = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;

    CPublishDlg dialog(frame, wxID_ANY, _("Publish Web Site"), wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.m_strLocationName = doc.PublishLocation;
    dialog.m_nPublishType = doc.PublishScope;
    dialog.m_pPageItem = view->m_pPageItem;
    dialog.m_pDocument = &doc;
    dialog.m_nFilesToPublish = CDocumentSettings::FilesToPublish ? CDocumentSettings::FilesToPublish() : 0;
    dialog.OnInitDialog();
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK)
        return;

    if (CDocumentSettings::SetFilesToPublish)
        CDocumentSettings::SetFilesToPublish(dialog.m_nFilesToPublish);

    CZelvanPageItem* page = dialog.m_pPageItem;
    wxString folder;
    {
        // The pictures' damage checks count their progress and let the
        // windows answer meanwhile; their verdicts are kept for the next
        // session.
        const CPictureCheckProgress checks(frame,
                                           wxFileName(GetConfigurationFolder(), "picture-checks").GetFullPath());
        folder =
            doc.GeneratePublishFolder(dialog.m_nPublishType, page, dialog.m_nFilesToPublish, dialog.m_strLocationName);
    }
    if (folder.empty())
        return;
    // Nothing has left the work folder yet: the user sees what could not
    // be generated and publishes the rest, or stops here.
    // Warnings alone ask nothing: the run's log lists them.
    const wxArrayString problems = doc.GetPublishProblems();
    const wxArrayString warnings = doc.GetPublishWarnings();
    if (!problems.empty() && !DocumentConfirmPublishWithProblems(frame, problems, warnings))
    {
        CPublishWebsiteDlg::RemoveWorkFolder(folder);
        return;
    }

    CPublishWebsiteDlg run(frame, wxID_ANY, _("Publishing..."), wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (page)
        run.m_strPagePath = "/" + DocumentPageFile(doc, page);
    // A site without a file yet is recorded under a name of its own, which
    // its file takes over when it is first saved.
    if (doc.ProjectPath.empty() && doc.UnsavedPublishName.empty())
        doc.UnsavedPublishName = CPublishRecord::UnsavedProject();
    run.m_strProject = doc.ProjectPath.empty() ? doc.UnsavedPublishName : doc.ProjectPath;
    if (dialog.m_nPublishType == 0)
    {
        for (CZelvanPageItem* top : doc.PageItems)
            DocumentCollectPages(doc, top, true, run.m_Pages);
    }
    else if (page)
        DocumentCollectPages(doc, page, dialog.m_nPublishType == 2, run.m_Pages);
    run.m_PublishLocation = dialog.m_PublishLocation;
    run.m_strPublishFolder = folder;
    run.m_LeftOut = problems;
    run.m_Warnings = warnings;
    run.Centre();
    run.ShowModal();
}

bool DocumentRunAskTemplateName(wxString& category, wxString& name)
{
    CSaveAsTemplateDlg dialog(GetDocumentHost().GetDialogParent(), wxID_ANY, _("Save as Template"),
                              wxDefaultPosition, wxDefaultSize,
                              wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    category = dialog.m_strCategory;
    name = dialog.m_strTemplateName;
    return true;
}

bool DocumentRunEditPageHtml(CDocumentDialogs::PageHtml& texts)
{
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    CPageHtmlDlg dialog(parent, 10145, _("Page HTML"));
    dialog.m_pageHtml = texts.Page;
    dialog.m_startOfPage = texts.StartOfPage;
    dialog.m_head = texts.Head;
    dialog.m_insideBodyTag = texts.InsideBodyTag;
    dialog.m_afterBody = texts.AfterBody;
    dialog.m_beforeBodyEnd = texts.BeforeBodyEnd;
    dialog.m_endOfPage = texts.EndOfPage;
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    texts.StartOfPage = dialog.m_startOfPage;
    texts.Head = dialog.m_head;
    texts.InsideBodyTag = dialog.m_insideBodyTag;
    texts.AfterBody = dialog.m_afterBody;
    texts.BeforeBodyEnd = dialog.m_beforeBodyEnd;
    texts.EndOfPage = dialog.m_endOfPage;
    return true;
}

void DocumentRunSiteFirstSaved(const wxString& unsavedName, const wxString& projectPath)
{
    if (!CPublishRecord::TakeOver(unsavedName, projectPath))
        wxLogWarning(_("The list of published pages could not be saved: %s"), CPublishRecord::GetFilePath());
}

const bool DocumentDialogsInstalled = []
{
    CDocumentDialogs::SiteFirstSaved = &DocumentRunSiteFirstSaved;
    CDocumentDialogs::Publish = &DocumentRunPublish;
    CDocumentDialogs::AskTemplateName = &DocumentRunAskTemplateName;
    CDocumentDialogs::EditPageHtml = &DocumentRunEditPageHtml;
    return true;
}();
} // namespace
