// The content hash: the published XXH64 values, and the same hash however
// the bytes are fed.

#include "foundation/ContentHash.h"

#include "support/ScratchEnvironment.h"
#include "support/PictureBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::uint64_t ContentHashTestOf(const std::string& bytes, std::uint64_t seed = 0)
{
    CContentHash hash(seed);
    hash.Update(bytes.data(), bytes.size());
    return hash.Digest();
}
} // namespace

TEST(ContentHash, KnownValues)
{
    EXPECT_EQ(ContentHashTestOf(""), 0xEF46DB3751D8E999ULL);
    EXPECT_EQ(ContentHashTestOf("a"), 0xD24EC4F1A98C6E5BULL);
    EXPECT_EQ(ContentHashTestOf("abc"), 0x44BC2CF5AD770999ULL);
    EXPECT_NE(ContentHashTestOf("abc", 1), ContentHashTestOf("abc"));
}

// Any split of the bytes gives the hash of the whole, and a file's hash is
// that of its bytes; one byte changed anywhere changes it.
TEST(ContentHash, PiecesAndFilesHashAsTheWhole)
{
    std::string bytes(1000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 131 + (i >> 3));
    const std::uint64_t whole = ContentHashTestOf(bytes, 7);
    for (size_t split : {0u, 1u, 3u, 8u, 31u, 32u, 33u, 64u, 500u, 999u, 1000u})
    {
        SCOPED_TRACE(split);
        CContentHash hash(7);
        hash.Update(bytes.data(), split);
        hash.Update(bytes.data() + split, bytes.size() - split);
        EXPECT_EQ(hash.Digest(), whole);
    }
    CContentHash bytewise(7);
    for (char byte : bytes)
        bytewise.Update(&byte, 1);
    EXPECT_EQ(bytewise.Digest(), whole);
    for (size_t at : {0u, 31u, 32u, 996u, 999u})
    {
        std::string changed = bytes;
        changed[at] ^= 0x40;
        EXPECT_NE(ContentHashTestOf(changed, 7), whole) << at;
    }

    ScratchFolder folder;
    ASSERT_TRUE(PictureBytes::WriteFile((folder / "file").string(), bytes));
    std::uint64_t hash = 0;
    unsigned long long size = 0;
    ASSERT_TRUE(CContentHash::OfFile(folder.W("file"), 7, hash, size));
    EXPECT_EQ(hash, whole);
    EXPECT_EQ(size, bytes.size());
    EXPECT_FALSE(CContentHash::OfFile(folder.W("missing"), 7, hash, size));
    EXPECT_FALSE(CContentHash::OfFile(folder.W(), 7, hash, size));
}
