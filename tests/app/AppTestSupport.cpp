/*
 * Gives each test a temporary folder tree and points HOME and the application object's folders
 * into it. SetUp saves the old values before replacing them, and TearDown puts them back before it
 * deletes the tree.
 */
#include "AppTestSupport.h"

#include "support/TestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>

void AppTest::SetUp()
{
    REQUIRE_DISPLAY();
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/orvelle-app-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    m_home = m_root + "/home";
    m_resources = m_root + "/resources";
    ASSERT_TRUE(wxFileName::Mkdir(m_home, 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(m_resources, 0700, wxPATH_MKDIR_FULL));

    m_hadHome = wxGetEnv("HOME", &m_oldHome);
    wxSetEnv("HOME", m_home);
    m_oldResources = App().m_strResourcesDir;
    m_oldUserData = App().m_strUserDataDir;
    App().m_strResourcesDir = m_resources;
    App().m_strUserDataDir = CZelvanApp::GetUserDataFolder();
}

void AppTest::TearDown()
{
    // Still empty when SetUp ended before the folder was made; nothing was saved then, so there is
    // nothing to restore.
    if (m_root.empty())
        return;
    CZelvanApp& app = App();
    app.Language = "English";
    app.LoadLanguage();
    app.m_strResourcesDir = m_oldResources;
    app.m_strUserDataDir = m_oldUserData;
    if (m_hadHome)
        wxSetEnv("HOME", m_oldHome);
    else
        wxUnsetEnv("HOME");
    wxFileName::Rmdir(m_root, wxPATH_RMDIR_RECURSIVE);
}

void AppTest::WriteFile(const wxString& path, const wxString& text)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL);
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    ASSERT_TRUE(file.Write(text, wxConvUTF8));
}

wxString AppTest::ReadFile(const wxString& path)
{
    wxString text;
    wxFFile file(path, "rb");
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    // A file that cannot be opened reads as empty text.
    return text;
}

wxString AppTest::SourceResources()
{
    // Goes up two levels: /x/tests/data becomes /x/resources.
    wxFileName folder = wxFileName::DirName(ORVELLE_TEST_DATA_DIR);
    folder.RemoveLastDir();
    folder.RemoveLastDir();
    folder.AppendDir("resources");
    return folder.GetPath();
}
