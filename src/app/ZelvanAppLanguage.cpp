// The interface language and the shipped templates.
#include "app/ZelvanApp.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/translation.h>

void CZelvanApp::LoadLanguage()
{
    delete m_pLocale;
    m_pLocale = nullptr;

    if (Language == "English")
        return;

    // Catalogues live in folders named by language code ("de", "pt_BR"),
    // each holding the catalogue named after the program.
    const wxString catalogue = GetAppName();
    wxDir resources(m_strResourcesDir);
    if (m_strResourcesDir.empty() || !resources.IsOpened())
        return;

    const wxLanguageInfo* found = nullptr;
    wxString folder;
    wxString name;
    for (bool more = resources.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more;
         more = resources.GetNext(&name))
    {
        const wxLanguageInfo* info = wxLocale::FindLanguageInfo(name);
        if (!info)
            continue;
        const wxFileName file(m_strResourcesDir + wxFILE_SEP_PATH + name, catalogue + ".mo");
        if (!file.FileExists())
            continue;
        if (!Language.IsSameAs(info->Description, false))
            continue;
        found = info;
        folder = name;
        break;
    }
    if (!found)
        return;

    m_pLocale = new wxLocale;
    {
        // A system locale that is not installed still gets the program's
        // translations; the toolkit's warning about it is not shown.
        wxLogNull quiet;
        m_pLocale->Init(found->Language, wxLOCALE_LOAD_DEFAULT);
    }
    // Look the catalogue up in exactly the folder that was found, whatever
    // name the toolkit gives the language.
    if (wxTranslations* translations = wxTranslations::Get())
        translations->SetLanguage(folder);
    wxLocale::AddCatalogLookupPathPrefix(m_strResourcesDir);
    wxLogNull quiet;
    m_pLocale->AddCatalog(catalogue);
}

void CZelvanApp::CopyTemplates()
{
    if (!CopyShippedTemplates)
        return;

    const wxString source = m_strResourcesDir + wxFILE_SEP_PATH + "templates";
    const wxString target = m_strUserDataDir + wxFILE_SEP_PATH + "templates";
    if (m_strResourcesDir.empty() || !wxDir::Exists(source))
        return;
    wxDir folder(source);
    if (!folder.IsOpened())
        return;

    // The user's copy always wins; a failed copy is not reported.
    wxLogNull quiet;
    wxString name;
    for (bool more = folder.GetFirst(&name, "*.zlvt", wxDIR_FILES); more; more = folder.GetNext(&name))
    {
        const wxString destination = target + wxFILE_SEP_PATH + name;
        if (!wxFileName::Exists(destination))
            wxCopyFile(source + wxFILE_SEP_PATH + name, destination, false);
    }
}
