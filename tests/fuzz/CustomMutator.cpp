// libFuzzer builds only: half of the mutations are libFuzzer's own, half are
// edits at the typed archive's structure (markers, counts, lengths, names,
// whole items cut or repeated).
#include "ArchiveMutator.h"

#include <cstdint>
#include <cstring>
#include <random>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    std::mt19937 random(seed);
    if (random() % 2 == 0)
    {
        fuzz::Bytes bytes(data, data + size);
        const fuzz::Bytes other = bytes;
        if (fuzz::MutateArchive(bytes, other, random) && bytes.size() <= maxSize)
        {
            std::memcpy(data, bytes.data(), bytes.size());
            return bytes.size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
