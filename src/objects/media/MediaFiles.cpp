/*
 * Works out where a media file goes in the published site, copies it there, and lets the user pick
 * pictures. GetPublishedMediaPath gives the address a page uses and CopyMediaFile puts the file
 * behind it, so both must keep choosing the same subfolder and name.
 */
#include "objects/media/MediaFiles.h"

#include "document/FilePropertyEx.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "document/ZelvanObject.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "platform/AtomicFileWriter.h"

wxString GetPublishedMediaPath(const wxString& file)
{
    if (IsURL(file))
        return file;
    const wxString folder = CZelvanObject::GetSafePublishSubFolder(file);
    // Encoded because this is an address; CopyMediaFile uses the plain name on disk.
    const wxString name = URLEncode(StripFileName(file));
    return folder.empty() ? name : folder + "/" + name;
}

bool CopyMediaFile(wxString& outputFolder, const wxString& file)
{
    if (file.empty() || IsURL(file))
        return true;
    const wxString subFolder = CZelvanObject::PrepareImagesFolder(outputFolder, file);
    // An empty subfolder means the output folder itself. A join that fails leaves folder or target
    // empty and ends in the same error as a failed copy.
    const wxString folder = subFolder.empty() ? outputFolder : SafeJoinPath(outputFolder, subFolder);
    const wxString target = folder.empty() ? wxString() : SafeJoinPath(folder, StripFileName(file));
    if (target.empty() || !CAtomicFileWriter::CopyFile(file, target))
    {
        wxLogError(_("The file \"%s\" could not be copied into the site."), file);
        return false;
    }
    return true;
}

wxArrayString AskForImageFiles()
{
    wxArrayString paths;
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    wxFileDialog dialog(parent, _("Select one or more files"), wxEmptyString, wxEmptyString,
                        wxFilePropertyEx::PictureWildcard(),
                        wxFD_OPEN | wxFD_MULTIPLE);
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetPaths(paths);
    return paths;
}
