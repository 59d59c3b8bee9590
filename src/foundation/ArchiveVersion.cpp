/*
 * Asks the archive's document for its body version through the hook, or gives the current version
 * when either is null.
 */
#include "foundation/ArchiveVersion.h"

#include "foundation/ArchiveDocumentHooks.h"
#include "foundation/FileVersions.h"
#include "foundation/wxSerialize.h"

int GetArchiveBodyVersion(wxSerialize& archive)
{
    if (archive.Document && CArchiveDocumentHooks::BodyVersion)
        return CArchiveDocumentHooks::BodyVersion(*archive.Document);
    return BodyVersionCurrent;
}
