#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// A short list of answers kept for reuse (fonts' measures, layouts,
// painted pictures): found by a test of the caller's, the least recently
// used giving way to a new entry once the list is full. An entry added is
// the caller's own, never a slot refilled, so what the list holds depends
// on what it keeps, not on what it kept before.
template <class Entry> class CKeptList
{
public:
    explicit CKeptList(size_t most)
        : m_most(std::max<size_t>(most, 1))
    {
    }

    // The first entry the test holds for, marked as used; null for none.
    template <class Test> Entry* Find(Test test)
    {
        for (Kept& kept : m_kept)
            if (test(kept.Value))
            {
                kept.Used = ++m_uses;
                return &kept.Value;
            }
        return nullptr;
    }

    // Keeps the entry, in place of the least recently used one when full.
    Entry& Add(Entry entry)
    {
        m_kept.reserve(m_most);
        if (m_kept.size() >= m_most)
            m_kept.erase(std::min_element(m_kept.begin(), m_kept.end(),
                                          [](const Kept& a, const Kept& b) { return a.Used < b.Used; }));
        m_kept.push_back(Kept{std::move(entry), ++m_uses});
        return m_kept.back().Value;
    }

    size_t Size() const { return m_kept.size(); }

private:
    struct Kept
    {
        Entry Value;
        unsigned long long Used;
    };
    std::vector<Kept> m_kept;
    size_t m_most;
    unsigned long long m_uses = 0;
};
