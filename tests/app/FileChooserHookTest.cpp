#include "app/FileChooserHook.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>

#include <string>
#include <vector>

TEST(FileChooserHook, PictureTypesComeBeforeAllFiles)
{
    struct Case
    {
        const char* wildcard;
        const char* expected;
    };
    const std::vector<Case> cases = {
        // A picture chooser that offers every file first.
        {"All files (*)|*|Web Images (*.gif;*.jpg;*.png)|*.gif;*.jpg;*.png|PNG Images (*.png)|*.png",
         "Web Images (*.gif;*.jpg;*.png)|*.gif;*.jpg;*.png|PNG Images (*.png)|*.png|All files (*)|*"},
        {"All Files (*.*)|*.*|Icon Files (*.ico)|*.ico", "Icon Files (*.ico)|*.ico|All Files (*.*)|*.*"},
        // Already in order, no picture filter, one filter, or malformed.
        {"PNG (*.png)|*.png|All Files (*.*)|*.*", "PNG (*.png)|*.png|All Files (*.*)|*.*"},
        {"All Files (*)|*|Application Files (*.exe)|*.exe", "All Files (*)|*|Application Files (*.exe)|*.exe"},
        {"All files (*)|*", "All files (*)|*"},
        {"All files (*)|*|PNG (*.png)", "All files (*)|*|PNG (*.png)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileChooserHook::PictureTypesFirst(c.wildcard), c.expected) << c.wildcard;
}

// A path typed into the chooser (Ctrl+L) leaves the folder it showed
// behind: the chosen file's folder is the one remembered.
TEST(FileChooserHook, TheChosenFilesFolderIsRememberedAlsoWhenTyped)
{
    struct Case
    {
        const char* shown;
        std::vector<wxString> chosen;
        const char* remembered;
    };
    const Case cases[] = {
        {"/home/me/Pictures", {"/srv/photos/typed.png"}, "/srv/photos"},
        {"/home/me/Pictures", {"/home/me/Pictures/picked.png"}, "/home/me/Pictures"},
        {"/home/me/Pictures", {"/a/one.png", "/b/two.png"}, "/a"},
        // Nothing chosen by name: the folder shown.
        {"/home/me/Pictures", {""}, "/home/me/Pictures"},
        {"/home/me/Pictures", {}, "/home/me/Pictures"},
    };
    for (const Case& c : cases)
    {
        wxArrayString paths;
        for (const wxString& path : c.chosen)
            paths.Add(path);
        EXPECT_EQ(CFileChooserHook::ChosenFolder(c.shown, paths), c.remembered) << c.remembered;
    }
}

TEST(FileChooserHook, ChoosersStartInTheLastUsedFolderElseTheSitesFolder)
{
    REQUIRE_DISPLAY();
    ScratchFolder site("orvelle-chooser");
    ScratchFolder last("orvelle-chooser");
    const wxString siteFolder = wxString(site.Path().string());
    const wxString lastFolder = wxString(last.Path().string());
    wxString project;
    CFileChooserHook hook([&project]() { return project; });

    const wxString pictures = "All files (*)|*|PNG Images (*.png)|*.png";
    {
        // Nothing used yet and no saved site: the user's own folder, not the
        // program's working folder.
        wxFileDialog dialog(nullptr, "Pick", wxString(), wxString(), pictures);
        hook.Prepare(dialog);
        EXPECT_EQ(dialog.GetDirectory(), CFileChooserHook::UsersFolder());
        EXPECT_NE(dialog.GetDirectory(), wxGetCwd());
        EXPECT_EQ(dialog.GetWildcard(), "PNG Images (*.png)|*.png|All files (*)|*");
        EXPECT_EQ(dialog.GetFilterIndex(), 0);
    }
    project = siteFolder;
    {
        wxFileDialog dialog(nullptr, "Pick", wxString(), wxString(), pictures);
        hook.Prepare(dialog);
        EXPECT_EQ(dialog.GetDirectory(), siteFolder);

        // Cancelled: nothing is remembered; chosen: its folder is.
        dialog.SetDirectory(lastFolder);
        hook.Remember(dialog, wxID_CANCEL);
        EXPECT_EQ(hook.GetLastFolder(), "");
        hook.Remember(dialog, wxID_OK);
        EXPECT_EQ(hook.GetLastFolder(), lastFolder);
    }
    {
        wxFileDialog dialog(nullptr, "Pick", wxString(), wxString(), pictures);
        hook.Prepare(dialog);
        EXPECT_EQ(dialog.GetDirectory(), lastFolder);
    }
    {
        // A chooser that names its own folder keeps it.
        wxFileDialog dialog(nullptr, "Save", siteFolder, "site.zlv", "Sites (*.zlv)|*.zlv", wxFD_SAVE);
        hook.Prepare(dialog);
        EXPECT_EQ(dialog.GetDirectory(), siteFolder);
    }
    {
        // A last folder that is gone gives way to the site's folder.
        hook.SetLastFolder(lastFolder + "/gone");
        wxFileDialog dialog(nullptr, "Pick", wxString(), wxString(), pictures);
        hook.Prepare(dialog);
        EXPECT_EQ(dialog.GetDirectory(), siteFolder);
    }
    // A file row opens its chooser in the folder of the file it holds: one
    // that holds a web address, or a file whose folder is gone, names a
    // folder that is not there.
    hook.SetLastFolder(lastFolder);
    for (const wxString& held : {wxString("http://example.com/pictures"), siteFolder + "/gone"})
    {
        wxFileDialog dialog(nullptr, "Pick", held, "a.png", pictures);
        hook.Prepare(dialog);
        EXPECT_EQ(dialog.GetDirectory(), lastFolder) << held;
    }
}
