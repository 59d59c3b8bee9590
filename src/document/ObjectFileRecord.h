#pragma once

#include <wx/string.h>

class CZelvanDoc;
class wxSerialize;

// A user's file named in an object's record. The document is the archive's,
// else owner (the object's own); without either the name is kept as it is.

// The name: relative to the project file in the record, a full path in
// memory.
void SerializeObjectFileName(wxSerialize& archive, CZelvanDoc* owner, wxString& path);

// The file's packed copy: stored, or unpacked with path taking the unpacked
// file. A file that was not packed (a web address) keeps its name.
void SerializeObjectFileContents(wxSerialize& archive, CZelvanDoc* owner, wxString& path);
