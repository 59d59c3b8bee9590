// The document's commands that run a dialog: publishing the site and saving
// it as a template. The dialogs themselves are the window layer's.

#include "document/ZelvanDoc.h"

#include "document/DocumentDialogs.h"

#include <wx/bitmap.h>
#include <wx/intl.h>
#include <wx/log.h>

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
    if (CDocumentDialogs::Publish)
        CDocumentDialogs::Publish(*this);
}

void CZelvanDoc::OnFileSaveAsTemplate()
{
    wxString category;
    wxString name;
    if (!CDocumentDialogs::AskTemplateName || !CDocumentDialogs::AskTemplateName(category, name))
        return;

    const wxString path = GetTemplatePath(category, name);
    if (path.empty())
    {
        wxLogError(_("The site cannot be saved as the template \"%s\" in the category \"%s\": each must be a "
                     "single name without \"/\", \"\\\" or control characters, and not \".\" or \"..\"."),
                   name, category);
        return;
    }
    if (SaveTemplate(path))
        WriteTemplatePreview(*this, path);
}
