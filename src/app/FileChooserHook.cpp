/*
 * Steers file choosers through the toolkit's modal dialog hook: Enter adjusts a chooser before it
 * shows, and Exit learns from it once it has closed. Prepare reorders the filters and looks for a
 * start folder; Remember stores the folder of an accepted choice in m_lastFolder, which a later
 * Prepare tries when the chooser names no existing folder. Dialogs of other kinds pass through
 * both untouched.
 */
#include "app/FileChooserHook.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <utility>
#include <vector>

namespace
{
// True when the pattern of a filter takes every file.
bool IsAllFilesPattern(const wxString& pattern)
{
    return pattern == "*" || pattern == "*.*";
}

bool IsPicturePattern(const wxString& pattern)
{
    // Lowered first, so "*.PNG;*.TIF" counts as well; one picture type in the pattern is enough.
    const wxString lower = pattern.Lower();
    for (const char* extension : {"*.png", "*.jpg", "*.jpeg", "*.gif", "*.bmp", "*.ico", "*.svg", "*.webp"})
        if (lower.Contains(extension))
            return true;
    return false;
}
} // namespace

CFileChooserHook::CFileChooserHook(std::function<wxString()> projectFolder)
    : m_projectFolder(std::move(projectFolder))
{
}

wxString CFileChooserHook::PictureTypesFirst(const wxString& wildcard)
{
    // "label|pattern|label|pattern..."
    std::vector<std::pair<wxString, wxString>> filters;
    // Empty fields are kept: dropping one would shift each later label and pattern by a place.
    wxStringTokenizer parts(wildcard, "|", wxTOKEN_RET_EMPTY_ALL);
    while (parts.HasMoreTokens())
    {
        const wxString label = parts.GetNextToken();
        // An odd number of fields cannot be paired, so the text goes back as it came.
        if (!parts.HasMoreTokens())
            return wildcard;
        filters.emplace_back(label, parts.GetNextToken());
    }
    if (filters.size() < 2 || !IsAllFilesPattern(filters.front().second))
        return wildcard;
    bool pictures = false;
    for (size_t i = 1; i < filters.size(); ++i)
        pictures = pictures || IsPicturePattern(filters[i].second);
    if (!pictures)
        return wildcard;
    // Moves the first filter to the end and keeps the order of the rest: "All|*.*|PNG|*.png"
    // becomes "PNG|*.png|All|*.*".
    filters.push_back(filters.front());
    filters.erase(filters.begin());
    wxString result;
    for (const auto& filter : filters)
    {
        if (!result.empty())
            result += "|";
        result += filter.first + "|" + filter.second;
    }
    return result;
}

void CFileChooserHook::Prepare(wxFileDialog& dialog) const
{
    const wxString wildcard = dialog.GetWildcard();
    const wxString ordered = PictureTypesFirst(wildcard);
    if (ordered != wildcard)
    {
        dialog.SetWildcard(ordered);
        // Selects the filter that now leads the list, as an index into the old order would mean
        // another one.
        dialog.SetFilterIndex(0);
    }
    // A folder that is not there (a file row holding a web address, or a
    // file whose folder is gone) counts as none.
    const wxString named = dialog.GetDirectory();
    if (!named.empty() && wxFileName::DirExists(named))
        return;
    wxString folder = m_lastFolder;
    // Checked again at each use, since the folder may have been deleted after it was remembered.
    if (folder.empty() || !wxFileName::DirExists(folder))
        folder = m_projectFolder ? m_projectFolder() : wxString();
    if (folder.empty() || !wxFileName::DirExists(folder))
        folder = UsersFolder();
    if (!folder.empty() && wxFileName::DirExists(folder))
        dialog.SetDirectory(folder);
}

wxString CFileChooserHook::UsersFolder()
{
    // Never the program's working folder: the user's documents, else home.
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    return wxFileName::DirExists(documents) ? documents : wxGetHomeDir();
}

wxString CFileChooserHook::ChosenFolder(const wxString& shownFolder, const wxArrayString& chosenPaths)
{
    // A path typed into the chooser leaves the folder it showed behind:
    // the chosen file's own folder is the one used.
    for (const wxString& path : chosenPaths)
    {
        // A bare name such as "a.png" has no folder part and is passed over for the next path.
        const wxString folder = path.empty() ? wxString() : wxFileName(path).GetPath();
        if (!folder.empty())
            return folder;
    }
    return shownFolder;
}

void CFileChooserHook::Remember(const wxFileDialog& dialog, int result)
{
    if (result != wxID_OK)
        return;
    wxArrayString paths;
    // With wxFD_MULTIPLE the toolkit gives the choice through GetPaths only; GetPath is for single
    // choosers.
    if (dialog.HasFlag(wxFD_MULTIPLE))
        dialog.GetPaths(paths);
    else
        paths.Add(dialog.GetPath());
    const wxString folder = ChosenFolder(dialog.GetDirectory(), paths);
    if (!folder.empty())
        m_lastFolder = folder;
}

int CFileChooserHook::Enter(wxDialog* dialog)
{
    if (auto* chooser = wxDynamicCast(dialog, wxFileDialog))
        Prepare(*chooser);
    // Any other value would be taken as the dialog's result, and the dialog would not be shown.
    return wxID_NONE;
}

void CFileChooserHook::Exit(wxDialog* dialog)
{
    if (auto* chooser = wxDynamicCast(dialog, wxFileDialog))
        Remember(*chooser, chooser->GetReturnCode());
}
