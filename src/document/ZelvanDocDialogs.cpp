// The document's commands that run a dialog: publishing the site and saving
// it as a template.

#include "document/ZelvanDoc.h"

#include "document/DocumentHost.h"
#include "document/DocumentSettings.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "publish/PublishDlg.h"
#include "publish/PublishWebsiteDlg.h"
#include "site/SaveAsTemplateDlg.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <memory>

namespace
{
// Writes the template's ".jpg" preview as the gallery shows it. A preview
// that cannot be made is left out: the gallery renders one when it lists the
// template.
void WriteTemplatePreview(CZelvanDoc& doc, const wxString& templatePath)
{
    wxBitmap thumbnail;
    if (doc.GetDocumentThumbnail(thumbnail, CZelvanDoc::TemplatePreviewSize, CZelvanDoc::TemplatePreviewSize))
        CZelvanDoc::SaveTemplatePreview(thumbnail, templatePath);
}
// Lists what could not be generated; true when the user publishes the
// rest. A long list shows its first lines; the publish log keeps them all.
bool ConfirmPublishWithProblems(wxWindow* parent, const wxArrayString& problems)
{
    constexpr size_t ShownLines = 15;
    wxString list;
    for (size_t i = 0; i < problems.size() && i < ShownLines; ++i)
        list << wxUniChar(0x2022) << " " << problems[i] << "\n";
    if (problems.size() > ShownLines)
        list << wxString::Format(_("... and %d more (the publish log lists them all)."),
                                 static_cast<int>(problems.size() - ShownLines));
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
} // namespace

void CZelvanDoc::OnFilePublish()
{
    CZelvanView* view = wxDynamicCast(GetFirstView(), CZelvanView);
    if (!view)
        return;
    wxWindow* frame = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;

    CPublishDlg dialog(frame, wxID_ANY, _("Publish Web Site"), wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.m_strLocationName = PublishLocation;
    dialog.m_nPublishType = PublishScope;
    dialog.m_pPageItem = view->m_pPageItem;
    dialog.m_pDocument = this;
    dialog.m_nFilesToPublish = CDocumentSettings::FilesToPublish ? CDocumentSettings::FilesToPublish() : 0;
    dialog.OnInitDialog();
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK)
        return;

    if (CDocumentSettings::SetFilesToPublish)
        CDocumentSettings::SetFilesToPublish(dialog.m_nFilesToPublish);

    CZelvanPageItem* page = dialog.m_pPageItem;
    const wxString folder =
        GeneratePublishFolder(dialog.m_nPublishType, page, dialog.m_nFilesToPublish, dialog.m_strLocationName);
    if (folder.empty())
        return;
    // Nothing has left the work folder yet: the user sees what could not
    // be generated and publishes the rest, or stops here.
    const wxArrayString problems = GetPublishProblems();
    if (!problems.empty() && !ConfirmPublishWithProblems(frame, problems))
    {
        CPublishWebsiteDlg::RemoveWorkFolder(folder);
        return;
    }

    CPublishWebsiteDlg run(frame, wxID_ANY, _("Publishing..."), wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (page)
        run.m_strPagePath = "/" + GetPageItemFolder(page, nullptr) + page->Name + "." + page->Page.FileExtension;
    run.m_PublishLocation = dialog.m_PublishLocation;
    run.m_strPublishFolder = folder;
    run.m_LeftOut = problems;
    run.Centre();
    run.ShowModal();
}

void CZelvanDoc::OnFileSaveAsTemplate()
{
    CSaveAsTemplateDlg dialog(GetDocumentHost().GetDialogParent(), wxID_ANY, _("Save as Template"),
                              wxDefaultPosition, wxDefaultSize,
                              wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    if (dialog.ShowModal() != wxID_OK)
        return;

    const wxString path = GetTemplatePath(dialog.m_strCategory, dialog.m_strTemplateName);
    if (path.empty())
    {
        wxLogError(_("The site cannot be saved as the template \"%s\" in the category \"%s\": each must be a "
                     "single name without \"/\", \"\\\" or control characters, and not \".\" or \"..\"."),
                   dialog.m_strTemplateName, dialog.m_strCategory);
        return;
    }
    if (SaveTemplate(path))
        WriteTemplatePreview(*this, path);
}
