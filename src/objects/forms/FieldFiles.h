#pragma once

#include <wx/string.h>

class CZelvanObject;

// Publishes the files of a form field: its event files, the picture of a
// gradient fill and its background image, copied into the images folder for
// its extension. With onlyModified, only what changed since the last
// publishing. False when a file could not be written.
bool CopyFieldFiles(CZelvanObject& field, wxString& outputFolder, bool onlyModified);
