/*
 * Keeps support files by name in a map that is filled from the built-in catalog on the first call
 * of Get and can be changed afterwards.
 */
#include "html/SupportFileStore.h"

#include "html/SupportFileCatalog.h"

CSupportFileStore::CSupportFileStore()
{
    size_t count = 0;
    const CSupportFileCatalog::StoredFile* files = CSupportFileCatalog::GetStoredFiles(count);
    for (size_t i = 0; i < count; ++i)
        Add(wxString::FromUTF8(files[i].name), files[i].data, files[i].size);
}

CSupportFileStore& CSupportFileStore::Get()
{
    static CSupportFileStore store;
    return store;
}

void CSupportFileStore::Add(const wxString& name, const void* data, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // Copies the bytes, so the caller's data may go afterwards.
    m_files[name].assign(bytes, bytes + size);
}

void CSupportFileStore::Remove(const wxString& name)
{
    m_files.erase(name);
}

const std::vector<unsigned char>* CSupportFileStore::Find(const wxString& name) const
{
    const auto found = m_files.find(name);
    // The pointer holds until that file is removed; Add changes the bytes behind it.
    return found == m_files.end() ? nullptr : &found->second;
}
