#pragma once

// Reads ORVELLE_TEST_DATA_DIR, which every test program defines.
#include "app/ZelvanApp.h"
#include "support/ScratchEnvironment.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <filesystem>

// The shipped German catalogue, compiled by msgfmt (which checks it) into a
// resources folder of its own that the program then takes, named as its
// catalogue is, with the given language loaded. Everything goes back when
// the scope ends.
class GermanCatalogueScope
{
public:
    explicit GermanCatalogueScope(const wxString& language = "German")
    {
        std::filesystem::create_directories(m_resources / "de");
        m_compiled = Compile(m_resources.W("de/orvelle.mo"));
        CZelvanApp& app = wxGetApp();
        m_oldResources = app.m_strResourcesDir;
        m_oldLanguage = app.Language;
        m_oldAppName = app.GetAppName();
        app.SetAppName("orvelle");
        app.m_strResourcesDir = m_resources.W();
        app.Language = language;
        app.LoadLanguage();
        m_loaded = app.m_pLocale != nullptr;
    }
    ~GermanCatalogueScope()
    {
        CZelvanApp& app = wxGetApp();
        app.Language = "English";
        app.LoadLanguage();
        app.Language = m_oldLanguage;
        app.m_strResourcesDir = m_oldResources;
        app.SetAppName(m_oldAppName);
    }
    GermanCatalogueScope(const GermanCatalogueScope&) = delete;
    GermanCatalogueScope& operator=(const GermanCatalogueScope&) = delete;

    // msgfmt took the catalogue.
    bool Compiled() const { return m_compiled; }
    // A catalogue of the language was loaded.
    bool Loaded() const { return m_loaded; }

    // Compiles the shipped catalogue into the file; false when msgfmt
    // refuses it.
    static bool Compile(const wxString& mo)
    {
        wxFileName source = wxFileName::DirName(ORVELLE_TEST_DATA_DIR);
        source.RemoveLastDir();
        source.RemoveLastDir();
        const wxString po = source.GetPath() + "/resources/de/orvelle.po";
        const wxScopedCharBuffer moPath = mo.fn_str();
        const wxScopedCharBuffer poPath = po.fn_str();
        const char* argv[] = {"msgfmt", "--check", "-o", moPath.data(), poPath.data(), nullptr};
        return wxExecute(const_cast<char**>(argv), wxEXEC_SYNC) == 0;
    }

private:
    ScratchFolder m_resources{"orvelle-german"};
    wxString m_oldResources, m_oldLanguage, m_oldAppName;
    bool m_compiled = false;
    bool m_loaded = false;
};
