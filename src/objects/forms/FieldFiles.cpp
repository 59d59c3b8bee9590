/*
 * Publishes a form field's files in two stages, event files and then the background picture,
 * folding each stage's result into one success flag.
 */
#include "objects/forms/FieldFiles.h"

#include <wx/filefn.h>

#include "document/ZelvanObject.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"

bool CopyFieldFiles(CZelvanObject& field, wxString& outputFolder, bool onlyModified)
{
    bool ok = true;
    if (!onlyModified || field.FilesModified)
        ok = field.CopyObjectSpecificEventFiles(outputFolder) && ok;
    if (onlyModified && !field.AssetsModified)
        return ok;
    ok = field.GenerateBackgroundImage(outputFolder) && ok;
    const wxString& image = field.BackgroundImage;
    if (image.empty() || IsURL(image))
        return ok;
    const wxString subFolder = CZelvanObject::PrepareImagesFolder(outputFolder, image);
    const wxString folder = subFolder.empty() ? outputFolder : SafeJoinPath(outputFolder, subFolder);
    const wxString target = folder.empty() ? wxString() : SafeJoinPath(folder, StripFileName(image));
    // The copy stands before ok, so a failed earlier stage does not skip it; an empty target skips
    // it and counts as failure.
    return !target.empty() && wxCopyFile(image, target, true) && ok;
}
