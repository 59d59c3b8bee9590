/*
 * Packs page objects into one malloc'ed block of bytes for the clipboard and unpacks them again.
 * The list constructor fills the block through SerializeObjects, and GetDataHere copies it out; in
 * the other direction SetData stores a copy of incoming bytes and GetObjects reads the objects
 * from it, then frees it. A static copy of the last block written here outlives the data object,
 * so a later paste can tell whether its local file names need checking.
 */
#include "editor/ZelvanDataObjects.h"

#include <wx/mstream.h>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "foundation/FileVersions.h"
#include "foundation/ObjectArray.h"
#include "foundation/SafePath.h"
#include "foundation/wxSerialize.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

const char* const CZelvanDataObjects::FormatId = "zvbObjects";

namespace
{
// The last payload this program put on the clipboard: the files it names
// were chosen by the user here. Any other payload may come from anywhere.
std::vector<unsigned char>& OwnPayload()
{
    // Kept outside the data objects because the paste usually runs on another instance than the
    // copy did.
    static std::vector<unsigned char> payload;
    return payload;
}

bool IsOwnPayload(const unsigned char* bytes, size_t size)
{
    const std::vector<unsigned char>& own = OwnPayload();
    // Before the first copy nothing counts as own. The sizes must match before memcmp runs, or it
    // could read past the shorter buffer.
    return !own.empty() && own.size() == size && std::memcmp(own.data(), bytes, size) == 0;
}
} // namespace

CZelvanDataObjects::CZelvanDataObjects(wxList& objects)
    : m_format(wxString(FormatId))
    , m_payload(nullptr)
    , m_size(0)
{
    // The first object is read below without a test, so an empty list must leave here. The
    // remembered own payload stays as it was.
    if (objects.IsEmpty())
        return;
    wxMemoryOutputStream stream;
    {
        wxSerialize archive(stream, 1, wxEmptyString);
        // File names go out whole, not relative to this site's project: the
        // objects may be pasted into a site in another folder. A document
        // without a project file writes them so.
        const CZelvanDoc* source = static_cast<CZelvanObject*>(objects.GetFirst()->GetData())->Document;
        CZelvanDoc names;
        // Only the first object is asked for its document, so the list is taken to come from one
        // site.
        names.BodyVersion = source ? source->BodyVersion : BodyVersionCurrent;
        archive.Document = &names;
        if (!SerializeObjects(archive, objects) || !archive.IsOk())
            return;
    }
    const size_t size = static_cast<size_t>(stream.TellO());
    if (size == 0)
        return;
    m_payload = static_cast<unsigned char*>(std::malloc(size));
    if (!m_payload)
        return;
    stream.CopyTo(m_payload, size);
    m_size = size;
    // Reached only after a complete write, so a failed copy never replaces the remembered bytes.
    OwnPayload().assign(m_payload, m_payload + size);
}

CZelvanDataObjects::~CZelvanDataObjects()
{
    FreePayload();
}

void CZelvanDataObjects::FreePayload()
{
    std::free(m_payload);
    m_payload = nullptr;
    m_size = 0;
}

bool CZelvanDataObjects::SerializeObjects(wxSerialize& archive, wxList& objects)
{
    if (archive.IsStoring())
    {
        std::vector<CZelvanObject*> list;
        for (wxObject* entry : objects)
            list.push_back(static_cast<CZelvanObject*>(entry));
        return WriteObjectList(archive, list);
    }

    // Records are not self-delimiting: one that cannot be read spoils the
    // rest, so the list is taken whole or not at all.
    int count = 0;
    if (!ReadArchivedCount(archive, count))
        return false;
    // Owns the objects until the list is complete: if the third of five records fails, the two
    // already made are destroyed here and the caller's list is untouched.
    std::vector<std::unique_ptr<CZelvanObject>> read;
    for (int i = 0; i < count; ++i)
    {
        std::unique_ptr<CZelvanObject> object = ReadListedObject(archive, nullptr, nullptr);
        if (!object)
            return false;
        read.push_back(std::move(object));
    }
    // Also rejects the list when the archive has gone bad without a record reporting it.
    if (!archive.IsOk())
        return false;
    for (auto& object : read)
        objects.Append(object.release());
    return true;
}

bool CZelvanDataObjects::GetObjects(wxList& objects, CZelvanDoc* doc)
{
    if (!m_payload || m_size == 0)
        return false;
    wxList read;
    bool ok = false;
    {
        wxMemoryInputStream stream(m_payload, m_size);
        wxSerialize archive(stream);
        archive.Document = doc;
        ok = archive.IsOk() && SerializeObjects(archive, read);
    }
    // Objects from elsewhere keep only the files of the site's own folder.
    if (ok && !IsOwnPayload(m_payload, m_size))
    {
        // Without a document the folder is empty and the check refuses every file.
        const wxString folder = doc ? GetSiteFileFolder(*doc) : wxString();
        const LocalFileCheck inSiteFolder = [&folder](const wxString& file) {
            return !folder.empty() && IsPathInsideRoot(file, folder);
        };
        for (wxObject* object : read)
            DropForeignLocalFiles(*static_cast<CZelvanObject*>(object), inSiteFolder);
    }
    for (wxObject* object : read)
        objects.Append(object);
    // Emptied after a failed read too, and only after the bytes were compared with the own payload
    // above.
    FreePayload();
    return ok;
}

wxDataFormat CZelvanDataObjects::GetPreferredFormat(Direction) const
{
    return m_format;
}

size_t CZelvanDataObjects::GetFormatCount(Direction) const
{
    return 1;
}

void CZelvanDataObjects::GetAllFormats(wxDataFormat* formats, Direction) const
{
    formats[0] = m_format;
}

size_t CZelvanDataObjects::GetDataSize(const wxDataFormat& format) const
{
    return format == m_format ? m_size : 0;
}

bool CZelvanDataObjects::GetDataHere(const wxDataFormat& format, void* buffer) const
{
    if (format != m_format || !m_payload || m_size == 0 || !buffer)
        return false;
    std::memcpy(buffer, m_payload, m_size);
    return true;
}

bool CZelvanDataObjects::SetData(const wxDataFormat& format, size_t length, const void* buffer)
{
    if (format != m_format)
        return false;
    // An empty delivery is accepted and leaves the payload already held in place.
    if (length == 0)
        return true;
    if (!buffer)
        return false;
    auto* copy = static_cast<unsigned char*>(std::malloc(length));
    if (!copy)
        return false;
    std::memcpy(copy, buffer, length);
    // The old payload goes only once the copy is complete, so a failed allocation leaves it
    // usable.
    FreePayload();
    m_payload = copy;
    m_size = length;
    return true;
}
