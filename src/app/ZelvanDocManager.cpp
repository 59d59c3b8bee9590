#include "app/ZelvanDocManager.h"

#include "document/ZelvanDoc.h"

wxDocument* CZelvanDocManager::CreateDocument(const wxString& path, long flags)
{
    // With no site open there is none to keep: the file is read once, by
    // the opening itself, which refuses it with the same message.
    if (!path.empty() && !(flags & wxDOC_NEW) && !GetDocuments().empty() && !CZelvanDoc::CanReadProjectFile(path))
        return nullptr;
    return wxDocManager::CreateDocument(path, flags);
}

wxDocTemplate* CZelvanDocManager::SelectDocumentPath(wxDocTemplate** templates, int noTemplates,
                                                     wxString& path, long flags, bool save)
{
    wxDocTemplate* chosen = wxDocManager::SelectDocumentPath(templates, noTemplates, path, flags, save);
    if (chosen && !save && !path.empty() && !CZelvanDoc::CanReadProjectFile(path))
        return nullptr;
    return chosen;
}
