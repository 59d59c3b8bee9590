// The interface language and the shipped templates.
#include "app/ZelvanApp.h"

#include "app/MessageBoxLabels.h"
#include "platform/StockLabels.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/propgrid/propgrid.h>
#include <wx/translation.h>

std::vector<CZelvanApp::InstalledLanguage> CZelvanApp::ListInstalledLanguages(const wxString& resources)
{
    // Catalogues live in folders named by language code ("de", "pt_BR"),
    // each holding the catalogue named after the program.
    std::vector<InstalledLanguage> found;
    if (resources.empty() || !wxDir::Exists(resources))
        return found;
    wxLogNull quiet;
    wxDir folder(resources);
    if (!folder.IsOpened())
        return found;
    const wxString catalogue = wxTheApp ? wxTheApp->GetAppName() : wxString();
    wxString name;
    for (bool more = folder.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = folder.GetNext(&name))
    {
        const wxLanguageInfo* info = wxLocale::FindLanguageInfo(name);
        if (!info)
            continue;
        if (!wxFileName(resources + wxFILE_SEP_PATH + name, catalogue + ".mo").FileExists())
            continue;
        found.push_back({name, info});
    }
    return found;
}

wxString CZelvanApp::FindLanguageFolder(const wxString& resources, const wxString& description,
                                        const wxLanguageInfo** info)
{
    for (const InstalledLanguage& language : ListInstalledLanguages(resources))
    {
        if (!description.IsSameAs(language.info->Description, false))
            continue;
        if (info)
            *info = language.info;
        return language.folder;
    }
    return wxString();
}

namespace
{
// The inspector's yes/no rows show the words of the language in use: the
// toolkit's own are looked up in its catalogue, which a system may lack.
struct BoolWordsAfterwards
{
    ~BoolWordsAfterwards()
    {
        if (wxPGGlobalVars)
            wxPropertyGrid::SetBoolChoices(_("True"), _("False"));
    }
};
} // namespace

void CZelvanApp::LoadLanguage()
{
    const BoolWordsAfterwards boolWords;
    // The standard buttons (OK, Cancel, Yes, No ...) and message boxes take
    // their words from the catalogue in use, not from the system's locale.
    CStockLabels::Install();
    if (!m_pMessageBoxLabels)
    {
        m_pMessageBoxLabels = std::make_unique<CMessageBoxLabels>();
        m_pMessageBoxLabels->Register();
    }
    delete m_pLocale;
    m_pLocale = nullptr;

    if (Language == "English")
        return;

    const wxLanguageInfo* found = nullptr;
    const wxString folder = FindLanguageFolder(m_strResourcesDir, Language, &found);
    if (!found)
        return;

    const wxString catalogue = GetAppName();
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
