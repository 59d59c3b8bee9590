#include "foundation/KeptList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct KeptWord
{
    std::string Word;
    int Length;
};

bool KeptHas(CKeptList<KeptWord>& kept, const std::string& word)
{
    return kept.Find([&](const KeptWord& k) { return k.Word == word; }) != nullptr;
}

// The least recently used gives way, where use is finding as well as
// adding; an entry found answers what was kept with it.
TEST(KeptList, TheLeastRecentlyUsedGivesWay)
{
    CKeptList<KeptWord> kept(3);
    for (const char* word : {"one", "two", "three"})
        EXPECT_EQ(kept.Add(KeptWord{word, static_cast<int>(std::string(word).size())}).Word, word);
    EXPECT_EQ(kept.Size(), 3u);
    // "one" found: "two" is now the least recently used.
    const KeptWord* one = kept.Find([](const KeptWord& k) { return k.Word == "one"; });
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Length, 3);
    kept.Add(KeptWord{"four", 4});
    EXPECT_EQ(kept.Size(), 3u);
    const struct
    {
        const char* word;
        bool kept;
    } cases[] = {{"one", true}, {"two", false}, {"three", true}, {"four", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(KeptHas(kept, c.word), c.kept);
    }
    EXPECT_EQ(kept.Find([](const KeptWord&) { return false; }), nullptr);
    // A list of no room keeps one.
    CKeptList<KeptWord> least(0);
    least.Add(KeptWord{"a", 1});
    least.Add(KeptWord{"b", 1});
    EXPECT_EQ(least.Size(), 1u);
    EXPECT_TRUE(KeptHas(least, "b"));
}
} // namespace
