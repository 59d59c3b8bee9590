#pragma once

// Archive items written by hand, for tests that check a record's bytes.

#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace ArchiveBytes
{
using Bytes = std::vector<std::uint8_t>;

inline void PutUint32(Bytes& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// "i" item, always width 4.
inline void PutInt(Bytes& bytes, int value)
{
    bytes.push_back('i');
    bytes.push_back(4);
    PutUint32(bytes, static_cast<std::uint32_t>(value));
}

inline void PutBool(Bytes& bytes, bool value)
{
    bytes.push_back('b');
    bytes.push_back(value ? 1 : 0);
}

// "s" item of text in the Basic Multilingual Plane.
inline void PutString(Bytes& bytes, const wxString& text)
{
    bytes.push_back('s');
    PutUint32(bytes, static_cast<std::uint32_t>(text.length()));
    for (wxUniChar c : text)
    {
        const std::uint32_t unit = c.GetValue();
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        bytes.push_back(static_cast<std::uint8_t>(unit));
    }
}

// The four items of a stored colour.
inline void PutColour(Bytes& bytes, const wxColour& colour)
{
    PutBool(bytes, colour.IsOk());
    for (unsigned char channel : {colour.IsOk() ? colour.Red() : 0, colour.IsOk() ? colour.Green() : 0,
                                  colour.IsOk() ? colour.Blue() : 0})
    {
        bytes.push_back('c');
        bytes.push_back(channel);
    }
}

// Preamble of every archive the program writes: empty header, version 1.
inline Bytes Preamble()
{
    return {0, 0, 0, 0, 0, 0, 0, 1};
}

inline void Append(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// The same items chained: ItemBytes().Int(3).Str("a").Get().
class ItemBytes
{
public:
    ItemBytes& Int(int value)
    {
        PutInt(m_bytes, value);
        return *this;
    }
    ItemBytes& Bool(bool value)
    {
        PutBool(m_bytes, value);
        return *this;
    }
    ItemBytes& Str(const wxString& text)
    {
        PutString(m_bytes, text);
        return *this;
    }
    // "a" item: a count, then each entry as a count and its units.
    ItemBytes& List(const std::vector<wxString>& entries)
    {
        m_bytes.push_back('a');
        PutUint32(m_bytes, static_cast<std::uint32_t>(entries.size()));
        for (const wxString& entry : entries)
        {
            Bytes item;
            PutString(item, entry);
            m_bytes.insert(m_bytes.end(), item.begin() + 1, item.end());
        }
        return *this;
    }
    ItemBytes& Color(int red, int green, int blue)
    {
        PutColour(m_bytes, wxColour(red, green, blue));
        return *this;
    }
    ItemBytes& NoColor()
    {
        PutColour(m_bytes, wxColour());
        return *this;
    }
    // "I" item (a point or size), width 4.
    ItemBytes& Point(int x, int y)
    {
        m_bytes.push_back('I');
        m_bytes.push_back(4);
        PutUint32(m_bytes, static_cast<std::uint32_t>(x));
        PutUint32(m_bytes, static_cast<std::uint32_t>(y));
        return *this;
    }
    ItemBytes& Raw(const Bytes& bytes)
    {
        Append(m_bytes, bytes);
        return *this;
    }
    const Bytes& Get() const { return m_bytes; }

private:
    Bytes m_bytes;
};
} // namespace ArchiveBytes
