#pragma once

// Extension packages (".xmz") built byte by byte: a zip archive written
// here field by field, with every entry name stored reversed, and then the
// whole archive turned round. Tests reach into the entries' fields to craft
// damaged packages.

#include <wx/mstream.h>
#include <wx/zstream.h>

#include "support/Crc32.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace package_bytes
{
inline void Put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

inline void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Raw deflate data, as a zip entry of method 8 holds it.
inline std::string Deflate(const std::string& data)
{
    wxMemoryOutputStream memory;
    {
        wxZlibOutputStream zlib(memory, -1, wxZLIB_NO_HEADER);
        zlib.Write(data.data(), data.size());
    }
    std::string packed(memory.GetLength(), '\0');
    memory.CopyTo(packed.data(), packed.size());
    return packed;
}
} // namespace package_bytes

inline std::string Reversed(std::string text)
{
    return std::string(text.rbegin(), text.rend());
}

class ZipBytes
{
public:
    struct Entry
    {
        std::string storedName; // as written into the archive
        std::string packed;     // the entry's data as stored
        std::uint16_t method;   // 0 stored, 8 deflated
        std::uint32_t crc;
        std::uint32_t packedSize;
        std::uint32_t size;
    };

    // Adds an entry whose name, as the package means it, is name: it is
    // stored reversed.
    ZipBytes& Add(const std::string& name, const std::string& data, bool deflate = false)
    {
        return AddStored(Reversed(name), data, deflate);
    }
    // Adds an entry with the stored name exactly as given.
    ZipBytes& AddStored(const std::string& storedName, const std::string& data, bool deflate = false)
    {
        Entry entry;
        entry.storedName = storedName;
        entry.packed = deflate ? package_bytes::Deflate(data) : data;
        entry.method = deflate ? 8 : 0;
        entry.crc = Crc32(data);
        entry.packedSize = static_cast<std::uint32_t>(entry.packed.size());
        entry.size = static_cast<std::uint32_t>(data.size());
        entries.push_back(entry);
        return *this;
    }

    // The archive: local headers with data, the central directory, and the
    // end record.
    std::string Archive() const
    {
        using package_bytes::Put16;
        using package_bytes::Put32;
        std::string out;
        std::vector<std::uint32_t> offsets;
        for (const Entry& entry : entries)
        {
            offsets.push_back(static_cast<std::uint32_t>(out.size()));
            Put32(out, 0x04034B50);
            Put16(out, 20);
            Put16(out, 0);
            Put16(out, entry.method);
            Put16(out, 0);
            Put16(out, 0x21); // 1 January 1980
            Put32(out, entry.crc);
            Put32(out, entry.packedSize);
            Put32(out, entry.size);
            Put16(out, static_cast<std::uint32_t>(entry.storedName.size()));
            Put16(out, 0);
            out += entry.storedName;
            out += entry.packed;
        }
        const std::uint32_t directory = static_cast<std::uint32_t>(out.size());
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const Entry& entry = entries[i];
            Put32(out, 0x02014B50);
            Put16(out, 20);
            Put16(out, 20);
            Put16(out, 0);
            Put16(out, entry.method);
            Put16(out, 0);
            Put16(out, 0x21);
            Put32(out, entry.crc);
            Put32(out, entry.packedSize);
            Put32(out, entry.size);
            Put16(out, static_cast<std::uint32_t>(entry.storedName.size()));
            Put16(out, 0);
            Put16(out, 0);
            Put16(out, 0);
            Put16(out, 0);
            Put32(out, 0);
            Put32(out, offsets[i]);
            out += entry.storedName;
        }
        const std::uint32_t directorySize = static_cast<std::uint32_t>(out.size()) - directory;
        const std::uint32_t count = entryCount >= 0 ? static_cast<std::uint32_t>(entryCount)
                                                    : static_cast<std::uint32_t>(entries.size());
        Put32(out, 0x06054B50);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, count);
        Put16(out, count);
        Put32(out, directorySize);
        Put32(out, directory);
        Put16(out, 0);
        return out;
    }

    // The package file: the archive turned round.
    std::string Package() const { return Reversed(Archive()); }

    std::vector<Entry> entries;
    long entryCount = -1; // the count the end record claims; -1 the real one
};

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A 16 x 16 PNG of one colour, as an extension's icon.
inline std::string IconPng(unsigned char red, unsigned char green, unsigned char blue, int width = 16,
                           int height = 16)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, green, blue);
    wxMemoryOutputStream memory;
    image.SaveFile(memory, wxBITMAP_TYPE_PNG);
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}
