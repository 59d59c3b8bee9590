#include "document/ObjectFileRecord.h"

#include "document/ZelvanDoc.h"
#include "foundation/wxSerialize.h"

void SerializeObjectFileName(wxSerialize& archive, CZelvanDoc* owner, wxString& path)
{
    CZelvanDoc* doc = archive.Document ? archive.Document : owner;
    if (doc)
        doc->SerializeFileName(archive, path);
    else if (archive.IsStoring())
        archive << path;
    else
        archive >> path;
}

void SerializeObjectFileContents(wxSerialize& archive, CZelvanDoc* owner, wxString& path)
{
    CZelvanDoc* doc = archive.Document ? archive.Document : owner;
    if (!doc)
        return;
    if (archive.IsStoring())
    {
        doc->StoreFile(archive, path);
        return;
    }
    const wxString unpacked = doc->LoadFile(archive);
    if (!unpacked.empty())
        path = unpacked;
}
