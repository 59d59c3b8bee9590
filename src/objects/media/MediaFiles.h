#pragma once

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
