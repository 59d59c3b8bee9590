#pragma once

class wxSerialize;

// Body version of the project record an archive carries: the version being
// read while a project or template body is loaded, the current version at all
// other times (writing, undo snapshots, the clipboard). Records compare it with
// the versions in FileVersions.h before reading a field added later.
int GetArchiveBodyVersion(wxSerialize& archive);
