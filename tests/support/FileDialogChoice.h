#pragma once

#include <wx/arrstr.h>
#include <wx/filedlg.h>
#include <wx/utils.h>

// Puts the path into an open file chooser as the user's choice. The GTK
// chooser takes the path over only once it has read the folder, so this
// waits (at most about two seconds) until the chooser answers with it; a
// chooser of several files answers through GetPaths.
inline void ChooseInFileDialog(wxFileDialog& file, const wxString& path)
{
    file.SetPath(path);
    const auto chosen = [&file]() {
        if (!file.HasFlag(wxFD_MULTIPLE))
            return file.GetPath();
        wxArrayString paths;
        file.GetPaths(paths);
        return paths.empty() ? wxString() : paths[0];
    };
    for (int i = 0; i < 200 && chosen() != path; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
}
