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

    CPublishWebsiteDlg run(frame, wxID_ANY, _("Publishing..."), wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (page)
        run.m_strPagePath = "/" + GetPageItemFolder(page, nullptr) + page->Name + "." + page->Page.FileExtension;
    run.m_PublishLocation = dialog.m_PublishLocation;
    run.m_strPublishFolder = folder;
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
