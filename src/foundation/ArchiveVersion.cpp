#include "foundation/ArchiveVersion.h"

#include "document/ZelvanDoc.h"
#include "foundation/FileVersions.h"
#include "foundation/wxSerialize.h"

int GetArchiveBodyVersion(wxSerialize& archive)
{
    return archive.Document ? archive.Document->BodyVersion : BodyVersionCurrent;
}
