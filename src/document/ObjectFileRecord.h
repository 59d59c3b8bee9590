#pragma once

#include <wx/string.h>

#include "foundation/EventEx.h"

#include <functional>

class CZelvanDoc;
class CZelvanObject;
class wxSerialize;

// A user's file named in an object's record. The document is the archive's,
// else owner (the object's own); without either the name is kept as it is.

// The name: relative to the project file in the record, a full path in
// memory.
void SerializeObjectFileName(wxSerialize& archive, CZelvanDoc* owner, wxString& path);

// The file's packed copy: stored, or unpacked with path taking the unpacked
// file. A file that was not packed (a web address) keeps its name.
void SerializeObjectFileContents(wxSerialize& archive, CZelvanDoc* owner, wxString& path);

// Local file names that arrive with a site template or pasted objects. Such a
// name stays only when the check accepts it (a file the template carries, a
// file of the site's own); everything else is cleared, so that publishing
// never copies a file the user did not choose in this program.

// Answers whether a full local path may stay.
using LocalFileCheck = std::function<bool(const wxString& path)>;

// One name: empty names and web addresses ("http://", "https://") stay; a
// local name stays when it is a full path the check accepts. Any other name
// is cleared, with a warning in the log. False when it was cleared.
bool KeepOwnLocalFile(wxString& name, const LocalFileCheck& check);

// The pictures that Set Image events show.
void DropForeignEventFiles(CArrayOfEvents& events, const LocalFileCheck& check);

// Every local file an object names (CZelvanObject::VisitLocalFiles): its
// "file://" links (a refused link is emptied whole), its asset files, its
// background image, its events' pictures and what its kind adds (the links
// of rich text, a library script's pictures).
void DropForeignLocalFiles(CZelvanObject& object, const LocalFileCheck& check);

// The folder of the site's own files beside its project file (the folder
// named after the project, where saving gathers the files); empty for a site
// without a project file.
wxString GetSiteFileFolder(const CZelvanDoc& doc);
