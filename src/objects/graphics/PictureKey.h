#pragma once

#include <cstddef>
#include <cstdint>

// Builds the key of a kept picture from the values it depends on (64-bit
// FNV-1a over their bytes).
class CPictureKey
{
public:
    void AddBytes(const void* data, size_t size);
    void AddInt(long long value) { AddBytes(&value, sizeof value); }
    std::uint64_t Get() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ULL;
};
