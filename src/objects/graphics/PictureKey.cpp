/*
 * Folds the bytes one by one into the running hash, so their order counts.
 */
#include "objects/graphics/PictureKey.h"

void CPictureKey::AddBytes(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
    {
        m_hash ^= bytes[i];
        m_hash *= 1099511628211ULL;
    }
}
