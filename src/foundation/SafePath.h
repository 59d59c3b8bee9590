#pragma once

#include <wx/string.h>

// Checks for names that come from outside (project files, templates,
// packages, settings, server listings) before they become part of a path.
// Every such name goes through these helpers; a refused name gives an empty
// path, never a path somewhere else.

// True when the name is exactly one path component: not empty, not "." or
// "..", no "/" or "\", no control character.
bool IsSafePathComponent(const wxString& name);

// True when path lies strictly below root. Both are made absolute and
// normalised first; symbolic links are resolved, so a link inside root that
// points elsewhere counts as outside, also when what it points to does not
// exist (yet).
bool IsPathInsideRoot(const wxString& path, const wxString& root);

// Many checks below the same roots (a generated site): between these calls
// on one thread, where a root leads is worked out once and taken as fixed.
// Runs nest; the outer one ends the reuse.
void BeginPathCheckRun();
void EndPathCheckRun();

// "<name>_<number>.<ext>" for a file name that is taken, the name cut where
// needed so that it stays within the file system's limit for one name.
wxString NumberedFileName(const wxString& name, int number);

// root + "/" + name when the name is a safe component and the result lies
// inside root; an empty string otherwise.
wxString SafeJoinPath(const wxString& root, const wxString& name);

// Like SafeJoinPath for a relative path of several components separated by
// "/" (an entry of an archive, say); every component must be safe.
wxString SafeJoinRelativePath(const wxString& root, const wxString& relativePath);

// For names of the folders and files shipped with the program (themes,
// styles, stencils, button images): the joined path when the name is safe
// and names an existing entry of folder; an empty string otherwise.
wxString SafeResourcePath(const wxString& folder, const wxString& name);
