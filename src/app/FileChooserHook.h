#pragma once

#include <wx/arrstr.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <functional>

class wxFileDialog;

// Sees every file chooser the program opens. A chooser that names no folder
// of its own, or one that is not there, starts in the folder used last, else
// in the shown site's
// folder (never in the program's working folder); a chooser of pictures
// lists the picture types before "All files". A chooser closed with OK
// leaves the chosen file's folder as the one used last, also when the path
// was typed.
class CFileChooserHook : public wxModalDialogHook
{
public:
    // projectFolder gives the folder of the shown site, empty while it has
    // none.
    explicit CFileChooserHook(std::function<wxString()> projectFolder);

    // What Enter does to a file chooser.
    void Prepare(wxFileDialog& dialog) const;
    // What Exit does to a file chooser closed with the result.
    void Remember(const wxFileDialog& dialog, int result);
    // The folder a chooser closed with OK leaves as the one used last: the
    // folder of the first file chosen (typed or picked), else the folder it
    // showed.
    static wxString ChosenFolder(const wxString& shownFolder, const wxArrayString& chosenPaths);

    const wxString& GetLastFolder() const { return m_lastFolder; }
    void SetLastFolder(const wxString& folder) { m_lastFolder = folder; }

    // The wildcard with an "All files" filter that comes first moved to the
    // end, when a picture filter follows it; otherwise unchanged.
    static wxString PictureTypesFirst(const wxString& wildcard);

    // Where a chooser starts when nothing was used yet and the site is not
    // saved: the user's documents folder, else the home folder.
    static wxString UsersFolder();

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::function<wxString()> m_projectFolder;
    wxString m_lastFolder;
};
