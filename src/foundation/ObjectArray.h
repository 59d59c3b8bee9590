#pragma once

#include <wx/gdicmn.h>

#include "foundation/wxSerialize.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// An ordered list of records owned by value: every entry is a heap copy made
// with the record's copy constructor. Copying the array copies every entry;
// assignment replaces the entries with copies of the source's; removal,
// emptying and destruction delete the entries.
//
// The record type may still be incomplete where the array is declared (a tree
// node holding an array of its own kind), as long as the array's operations
// are used only where the record is complete.
//
// Declare a named array with one line after the record's declaration:
//     DECLARE_OBJECT_ARRAY(CStyle, CArrayStyle);
template <class T>
class CObjectArray
{
    using Storage = std::vector<std::unique_ptr<T>>;

public:
    template <class Value, class BaseIterator>
    class IteratorOf
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::remove_const_t<Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        IteratorOf() = default;
        explicit IteratorOf(BaseIterator it) : m_it(it) {}

        reference operator*() const { return **m_it; }
        pointer operator->() const { return m_it->get(); }
        IteratorOf& operator++() { ++m_it; return *this; }
        IteratorOf operator++(int) { IteratorOf old(*this); ++m_it; return old; }
        IteratorOf& operator--() { --m_it; return *this; }
        IteratorOf operator--(int) { IteratorOf old(*this); --m_it; return old; }
        IteratorOf& operator+=(difference_type n) { m_it += n; return *this; }
        IteratorOf& operator-=(difference_type n) { m_it -= n; return *this; }
        IteratorOf operator+(difference_type n) const { return IteratorOf(m_it + n); }
        IteratorOf operator-(difference_type n) const { return IteratorOf(m_it - n); }
        difference_type operator-(const IteratorOf& other) const { return m_it - other.m_it; }
        reference operator[](difference_type n) const { return *m_it[n]; }
        bool operator==(const IteratorOf& other) const { return m_it == other.m_it; }
        bool operator!=(const IteratorOf& other) const { return m_it != other.m_it; }
        bool operator<(const IteratorOf& other) const { return m_it < other.m_it; }
        bool operator>(const IteratorOf& other) const { return m_it > other.m_it; }
        bool operator<=(const IteratorOf& other) const { return m_it <= other.m_it; }
        bool operator>=(const IteratorOf& other) const { return m_it >= other.m_it; }

    private:
        BaseIterator m_it{};
    };

    using iterator = IteratorOf<T, typename Storage::iterator>;
    using const_iterator = IteratorOf<const T, typename Storage::const_iterator>;

    CObjectArray() = default;
    CObjectArray(const CObjectArray& other) { DoCopy(other); }
    CObjectArray(CObjectArray&& other) noexcept = default;
    ~CObjectArray() = default;

    // Copies first, then swaps, so assigning from an array that lives inside
    // one of this array's own entries is safe.
    CObjectArray& operator=(const CObjectArray& other)
    {
        if (this != &other)
        {
            CObjectArray copy(other);
            m_items.swap(copy.m_items);
        }
        return *this;
    }
    CObjectArray& operator=(CObjectArray&& other) noexcept
    {
        if (this != &other)
        {
            Storage taken(std::move(other.m_items));
            other.m_items.clear();
            m_items.swap(taken);
        }
        return *this;
    }

    size_t GetCount() const { return m_items.size(); }
    size_t size() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }

    T& Item(size_t index) { return *m_items.at(index); }
    const T& Item(size_t index) const { return *m_items.at(index); }
    T& operator[](size_t index) { return Item(index); }
    const T& operator[](size_t index) const { return Item(index); }
    T& Last() { return *m_items.back(); }
    const T& Last() const { return *m_items.back(); }

    iterator begin() { return iterator(m_items.begin()); }
    iterator end() { return iterator(m_items.end()); }
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

    // Appends n copies of the item; n of 0 adds nothing.
    void Add(const T& item, size_t n = 1) { Insert(item, m_items.size(), n); }
    // Appends a record made elsewhere and takes it over (no copy).
    void Add(std::unique_ptr<T> item)
    {
        if (item)
            m_items.push_back(std::move(item));
    }

    // Inserts n copies of the item before the index; an index past the end
    // appends.
    void Insert(const T& item, size_t index, size_t n = 1)
    {
        if (index > m_items.size())
            index = m_items.size();
        Storage copies;
        copies.reserve(n);
        for (size_t i = 0; i < n; ++i)
            copies.push_back(std::make_unique<T>(item));
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index),
                       std::make_move_iterator(copies.begin()),
                       std::make_move_iterator(copies.end()));
    }

    // Deletes count entries from the index and closes the gap. An index at or
    // past the end does nothing; a count reaching past the end stops there.
    void RemoveAt(size_t index, size_t count = 1)
    {
        if (index >= m_items.size())
            return;
        const size_t last = index + std::min(count, m_items.size() - index);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index),
                      m_items.begin() + static_cast<std::ptrdiff_t>(last));
    }

    // Takes the entry out of the array and hands it to the caller; null when
    // the index is past the end.
    std::unique_ptr<T> Detach(size_t index)
    {
        if (index >= m_items.size())
            return nullptr;
        std::unique_ptr<T> item = std::move(m_items[index]);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    // Deletes every entry.
    void Empty() { m_items.clear(); }
    void Clear() { m_items.clear(); }

private:
    void DoCopy(const CObjectArray& other)
    {
        m_items.reserve(other.m_items.size());
        for (const std::unique_ptr<T>& item : other.m_items)
            m_items.push_back(std::make_unique<T>(*item));
    }

    Storage m_items;
};

// Declares the named array class Array of records Item. Item may be only
// forward-declared at this point.
#define DECLARE_OBJECT_ARRAY(Item, Array)                  \
    class Array : public CObjectArray<Item>                \
    {                                                      \
    public:                                                \
        using CObjectArray<Item>::CObjectArray;            \
    }

// Points of a polygon, in order.
DECLARE_OBJECT_ARRAY(wxPoint, CArrayPoint);

// Most records a list read from an archive may hold, and the deepest a tree
// of records read from an archive may nest.
constexpr int MaxArchivedListCount = 0x100000;
constexpr int MaxArchivedTreeDepth = 256;

// Fewest bytes an archived record takes: it holds at least one item, a tag
// and one byte.
constexpr wxUint32 MinArchivedRecordBytes = 2;

// Reads the count of a list of records: false, with the archive failed, when
// the count is negative, above MaxArchivedListCount, or more than the records
// the rest of the input could hold.
inline bool ReadArchivedCount(wxSerialize& archive, int& count)
{
    count = 0;
    int stored = 0;
    if (!archive.ReadInt(stored))
        return false;
    if (stored < 0)
    {
        archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgRecordSize);
        return false;
    }
    if (!archive.CheckCount(static_cast<wxUint32>(stored), MinArchivedRecordBytes,
                            static_cast<wxUint32>(MaxArchivedListCount)))
        return false;
    count = stored;
    return true;
}

// A list of records as an int count followed by each record; lists longer
// than MaxArchivedListCount fail the archive in both directions.
// serializeItem(item, archive) writes or reads one record and returns true
// when every item of it was written or read.
//
// Reading empties the array first, then reads each record into a default one
// and appends it. It stops at the first record that fails; that record is
// kept with what was read of it. Returns true when the whole list was written
// or read.
template <class T, class SerializeItem>
bool SerializeObjectArray(wxSerialize& archive, CObjectArray<T>& array, SerializeItem serializeItem)
{
    if (archive.IsStoring())
    {
        // A list that could not be read back is not written.
        if (array.GetCount() > static_cast<size_t>(MaxArchivedListCount))
        {
            archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgRecordSize);
            return false;
        }
        if (!archive.WriteInt(static_cast<int>(array.GetCount())))
            return false;
        for (T& item : array)
        {
            if (!serializeItem(item, archive))
                return false;
        }
        return archive.IsOk();
    }

    array.Empty();
    int count = 0;
    if (!ReadArchivedCount(archive, count))
        return false;
    for (int i = 0; i < count; ++i)
    {
        auto item = std::make_unique<T>();
        const bool ok = serializeItem(*item, archive) && archive.IsOk();
        array.Add(std::move(item));
        if (!ok)
            return false;
    }
    return archive.IsOk();
}

// The same with the record's own Serialize. A Serialize that returns nothing
// counts as successful while the archive is in order.
template <class T>
bool SerializeObjectArray(wxSerialize& archive, CObjectArray<T>& array)
{
    return SerializeObjectArray(archive, array, [](T& item, wxSerialize& ar) {
        if constexpr (std::is_same_v<decltype(item.Serialize(ar)), bool>)
            return item.Serialize(ar);
        else
        {
            item.Serialize(ar);
            return ar.IsOk();
        }
    });
}
