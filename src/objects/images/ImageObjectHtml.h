#pragma once

#include <wx/string.h>

class CZelvanObject;

// The "Object HTML" dialog for an object published as a picture (an image,
// a shape, a line, a polygon): its custom HTML and the anchor's HTML, on OK
// written back and the document marked modified. linked shows the anchor's
// part. False when it was cancelled or no dialog is installed.
bool EditImageObjectHtml(CZelvanObject& object, wxString& anchorHtml, bool linked);
