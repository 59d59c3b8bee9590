/*
 * Keeps finished bitmaps in one list ordered by last use, with a map from each owner to its list
 * entry. A lookup goes through the map and moves the entry to the front; storing drops entries
 * from the back until the new one fits. The list, the map and the byte count have to change
 * together, which is why removal goes through Drop.
 */
#include "objects/graphics/KeptPictures.h"

#include <wx/bitmap.h>

#include <list>
#include <unordered_map>

namespace
{
struct KeptPicture
{
    const void* Owner;
    std::uint64_t Key;
    wxBitmap Picture;
    size_t Bytes;
};

// Most recently drawn first.
struct KeptPictureStore
{
    std::list<KeptPicture> Order;
    std::unordered_map<const void*, std::list<KeptPicture>::iterator> ByOwner;
    size_t Bytes = 0;

    void Drop(std::list<KeptPicture>::iterator entry)
    {
        // The entry is erased last because its size and owner are still read from it.
        Bytes -= entry->Bytes;
        ByOwner.erase(entry->Owner);
        Order.erase(entry);
    }
};

// Never destroyed: objects that outlive the program's statics may still
// forget their pictures.
KeptPictureStore& KeptPicturesStore()
{
    static KeptPictureStore* store = new KeptPictureStore;
    return *store;
}
} // namespace

size_t CKeptPictures::BytesOf(const wxBitmap& picture)
{
    if (!picture.IsOk())
        return 0;
    return static_cast<size_t>(picture.GetWidth()) * static_cast<size_t>(picture.GetHeight()) * 4;
}

const wxBitmap* CKeptPictures::Find(const void* owner, std::uint64_t key)
{
    KeptPictureStore& store = KeptPicturesStore();
    const auto found = store.ByOwner.find(owner);
    // An outdated picture stays in the store until Keep or Forget replaces or drops it, or room is
    // needed.
    if (found == store.ByOwner.end() || found->second->Key != key)
        return nullptr;
    // Splicing moves the node without copying it, so the map's iterator stays valid.
    store.Order.splice(store.Order.begin(), store.Order, found->second);
    return &found->second->Picture;
}

const wxBitmap* CKeptPictures::Keep(const void* owner, std::uint64_t key, const wxBitmap& picture)
{
    // Done first, so the old picture's bytes don't count against the new one.
    Forget(owner);
    const size_t bytes = BytesOf(picture);
    if (bytes == 0 || bytes > MaxBytes)
        return nullptr;
    KeptPictureStore& store = KeptPicturesStore();
    while (!store.Order.empty() && store.Bytes + bytes > MaxBytes)
        store.Drop(std::prev(store.Order.end()));
    store.Order.push_front(KeptPicture{owner, key, picture, bytes});
    store.ByOwner[owner] = store.Order.begin();
    store.Bytes += bytes;
    return &store.Order.front().Picture;
}

void CKeptPictures::Forget(const void* owner)
{
    KeptPictureStore& store = KeptPicturesStore();
    const auto found = store.ByOwner.find(owner);
    if (found != store.ByOwner.end())
        store.Drop(found->second);
}

size_t CKeptPictures::GetKeptBytes()
{
    return KeptPicturesStore().Bytes;
}

size_t CKeptPictures::GetKeptCount()
{
    return KeptPicturesStore().Order.size();
}
