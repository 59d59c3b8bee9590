#include "html/SupportFileStore.h"

namespace
{
// A 1 by 1 picture whose only colour is transparent.
const unsigned char StoreTransparentGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00,
    0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B,
};
} // namespace

CSupportFileStore::CSupportFileStore()
{
    Add("trans.gif", StoreTransparentGif, sizeof StoreTransparentGif);
}

CSupportFileStore& CSupportFileStore::Get()
{
    static CSupportFileStore store;
    return store;
}

void CSupportFileStore::Add(const wxString& name, const void* data, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    m_files[name].assign(bytes, bytes + size);
}

void CSupportFileStore::Remove(const wxString& name)
{
    m_files.erase(name);
}

const std::vector<unsigned char>* CSupportFileStore::Find(const wxString& name) const
{
    const auto found = m_files.find(name);
    return found == m_files.end() ? nullptr : &found->second;
}
