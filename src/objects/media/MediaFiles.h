#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Where the media kinds' files go in a published site.

// The file's path in the published page: a web address unchanged, else the
// publish subfolder of its extension, "/" and the encoded file name.
wxString GetPublishedMediaPath(const wxString& file);

// Copies a local file into the output folder's publish subfolder of its
// extension (made when missing), replacing a file there. An empty name or a
// web address copies nothing and succeeds; false, with the error logged,
// when the file cannot be copied.
bool CopyMediaFile(wxString& outputFolder, const wxString& file);

// The picture files the user picks in the open dialog, several at once,
// over the program's top window; none when cancelled. The first-use step of
// the kinds that show a list of pictures.
wxArrayString AskForImageFiles();
