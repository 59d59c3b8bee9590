#pragma once

// Edits of typed-archive bytes made at the format's structure: items are
// found by their tag bytes, and an edit cuts, copies or changes whole items,
// their counts, lengths and texts. Bytes that do not parse as an item (the
// preamble, a script byte, damage) are stepped over one at a time.

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace fuzz
{
// Of internal linkage: each file that includes this keeps its own copies, so
// the fuzz driver, built with optimisation, never links to the unoptimised
// ones a test's own file made (nor to their vector code).
namespace
{
using Bytes = std::vector<uint8_t>;

struct ArchiveItem
{
    size_t begin;    // the tag byte
    size_t end;      // one past the item
    uint8_t tag;
};

inline uint32_t Get32(const Bytes& bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
           uint32_t(bytes[at + 3]);
}

inline void Put32(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (24 - 8 * i));
}

// The size of the item whose tag is at `at`, tag included; 0 when the byte is
// no tag or the item runs past the end.
inline size_t ItemSize(const Bytes& bytes, size_t at)
{
    const size_t rest = bytes.size() - at - 1;
    const size_t payload = at + 1;
    auto fits = [rest](size_t n) -> size_t { return n <= rest ? n + 1 : 0; };
    switch (bytes[at])
    {
    case 'b':
    case 'c': return fits(1);
    case 'w': return fits(2);
    case 'l': return fits(4);
    case 'q': return fits(8);
    case 't': return fits(9);
    case 'd': return fits(10);
    case 'i': return rest < 1 ? 0 : fits(1 + size_t(bytes[payload]));
    case 'I': return rest < 1 ? 0 : fits(1 + 2 * size_t(bytes[payload]));
    case 's': return rest < 4 ? 0 : fits(4 + 2 * size_t(Get32(bytes, payload)));
    case 'r': return rest < 4 ? 0 : fits(4 + size_t(Get32(bytes, payload)));
    case 'a':
    {
        if (rest < 4)
            return 0;
        const size_t count = Get32(bytes, payload);
        if (count > rest / 4)
            return 0;
        size_t at2 = payload + 4;
        for (size_t i = 0; i < count; ++i)
        {
            if (bytes.size() - at2 < 4)
                return 0;
            const size_t length = 4 + 2 * size_t(Get32(bytes, at2));
            if (length > bytes.size() - at2)
                return 0;
            at2 += length;
        }
        return at2 - at;
    }
    case '<':
    case '>': return 1;
    default: return 0;
    }
}

// The items of the archive in order.
inline std::vector<ArchiveItem> FindItems(const Bytes& bytes)
{
    std::vector<ArchiveItem> items;
    size_t at = 0;
    // The preamble: a header text without tag, then the version.
    if (bytes.size() >= 8)
    {
        const size_t header = 4 + 2 * size_t(Get32(bytes, 0));
        if (header + 4 <= bytes.size())
            at = header + 4;
    }
    while (at < bytes.size())
    {
        const size_t size = ItemSize(bytes, at);
        if (size == 0)
        {
            ++at;
            continue;
        }
        items.push_back({at, at + size, bytes[at]});
        at += size;
    }
    return items;
}

// Names an attacker would put where a file stores a class name or a file
// name: other classes, near misses, paths, markers, control characters,
// lone surrogates, names at and past the file-name limit.
inline const std::vector<std::u16string>& HostileNames()
{
    static const std::vector<std::u16string> names = {
        u"CZelvanObject", u"CZelvanDoc", u"CZelvanPage", u"CZelvanPageItem", u"wxObject", u"CEventEx",
        u"CStyle", u"CHyperLinkStyle", u"wxRichTextStyleSheet", u"czelvanobject", u"CZelvanObject ",
        u"CZelvanObjectX", u"", u".", u"..", u"../escape.png", u"a/b.png", u"/etc/passwd", u"x\\y.png",
        u"line\nbreak.png", u"tab\t.png", u"<", u">", u"\xD800", u"\xDC00x", u"\U0001F600.png",
        std::u16string(245, u'n') + u".png", std::u16string(300, u'n'),
    };
    return names;
}

// Values that counts and lengths are tried with.
inline uint32_t InterestingCount(uint32_t old, size_t remaining, std::mt19937& random)
{
    const uint32_t values[] = {0,          1,          old + 1,    old - 1,    old * 2,    uint32_t(remaining),
                               uint32_t(remaining / 2 + 1),        0xFFFFFFFF, 0xFFFFFFFE, 0x7FFFFFFF,
                               0x80000000, 0x00100000, 0x00100001, 0x000FFFFF, 0x00010000, 0x01000000,
                               0x01000001, 0x10000000, 0x10000001, 0x40000000, 0x40000001};
    return values[random() % (sizeof values / sizeof values[0])];
}

inline Bytes StringItem(const std::u16string& text)
{
    Bytes item{'s', 0, 0, 0, 0};
    Put32(item, 1, uint32_t(text.size()));
    for (const char16_t unit : text)
    {
        item.push_back(uint8_t(unit >> 8));
        item.push_back(uint8_t(unit & 0xFF));
    }
    return item;
}

// One structural edit of bytes; other is a second well-formed archive that
// items can be copied from. False when the bytes hold no item to edit.
inline bool MutateArchive(Bytes& bytes, const Bytes& other, std::mt19937& random)
{
    const std::vector<ArchiveItem> items = FindItems(bytes);
    if (items.empty())
        return false;
    const ArchiveItem& item = items[random() % items.size()];
    const auto at = [&bytes](size_t offset) { return bytes.begin() + static_cast<std::ptrdiff_t>(offset); };

    // Edits that need an item of a kind: tried on the chosen item, or on the
    // first later item of that kind.
    auto find = [&](auto accept) -> const ArchiveItem* {
        const size_t start = static_cast<size_t>(&item - items.data());
        for (size_t i = 0; i < items.size(); ++i)
        {
            const ArchiveItem& candidate = items[(start + i) % items.size()];
            if (accept(candidate))
                return &candidate;
        }
        return nullptr;
    };

    switch (random() % 10)
    {
    case 0: // cut where an item begins
        bytes.resize(item.begin);
        return true;
    case 1: // a marker where a tag belongs
        bytes.insert(at(item.begin), (random() % 2) ? '<' : '>');
        return true;
    case 2: // a marker in place of a tag
        bytes[item.begin] = (random() % 2) ? '<' : '>';
        return true;
    case 3: // a count or number of another size
    {
        const ArchiveItem* number = find([&](const ArchiveItem& i) {
            return i.tag == 'i' && i.end - i.begin == 6;
        });
        if (!number)
            return false;
        Put32(bytes, number->begin + 2,
              InterestingCount(Get32(bytes, number->begin + 2), bytes.size() - number->end, random));
        // A lying count followed by a marker where the first record's tag
        // belongs.
        if (random() % 2)
            bytes.insert(at(number->end), (random() % 2) ? '<' : '>');
        return true;
    }
    case 4: // a text, list or data length that lies
    {
        const ArchiveItem* sized = find([](const ArchiveItem& i) {
            return i.tag == 's' || i.tag == 'r' || i.tag == 'a';
        });
        if (!sized)
            return false;
        Put32(bytes, sized->begin + 1,
              InterestingCount(Get32(bytes, sized->begin + 1), bytes.size() - sized->end, random));
        return true;
    }
    case 5: // another name in place of a text
    {
        const ArchiveItem* text = find([](const ArchiveItem& i) { return i.tag == 's'; });
        if (!text)
            return false;
        const auto& names = HostileNames();
        const Bytes replacement = StringItem(names[random() % names.size()]);
        const size_t begin = text->begin;
        bytes.erase(at(begin), at(text->end));
        bytes.insert(at(begin), replacement.begin(), replacement.end());
        return true;
    }
    case 6: // a run of items left out
    {
        const size_t first = static_cast<size_t>(&item - items.data());
        const size_t last = std::min(items.size() - 1, first + random() % 8);
        bytes.erase(at(item.begin), at(items[last].end));
        return true;
    }
    case 7: // a run of items repeated, as if a count were one higher
    {
        const size_t first = static_cast<size_t>(&item - items.data());
        const size_t last = std::min(items.size() - 1, first + random() % 32);
        const Bytes run(at(item.begin), at(items[last].end));
        bytes.insert(at(items[last].end), run.begin(), run.end());
        return true;
    }
    case 8: // items of the other archive spliced in
    {
        const std::vector<ArchiveItem> theirs = FindItems(other);
        if (theirs.empty())
            return false;
        const size_t first = random() % theirs.size();
        const size_t last = std::min(theirs.size() - 1, first + random() % 32);
        bytes.insert(at(item.begin), other.begin() + static_cast<std::ptrdiff_t>(theirs[first].begin),
                     other.begin() + static_cast<std::ptrdiff_t>(theirs[last].end));
        return true;
    }
    default: // a number item of another width, or an item of another tag
    {
        if (item.tag == 'i' || item.tag == 'I')
        {
            const uint8_t widths[] = {0, 1, 2, 3, 8, 9, 255};
            bytes[item.begin + 1] = widths[random() % sizeof widths];
        }
        else
        {
            const char tags[] = "bcwlqiIdsatr";
            bytes[item.begin] = uint8_t(tags[random() % (sizeof tags - 1)]);
        }
        return true;
    }
    }
}
} // namespace
} // namespace fuzz
