#pragma once

// Picture files crafted byte by byte for tests: headers that declare any
// size, and whole PNG files that decode to a black picture of any size
// while staying small (the rows compress to almost nothing).

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include "foundation/PictureHandler.h"
#include "support/Crc32.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace PictureBytes
{
// The picture formats the tests read and write: the program's handlers.
inline void EnsureImageHandlers()
{
    CPictureHandler::Install();
}

inline std::string BigEndian32(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

inline std::string LittleEndian16(unsigned value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

inline std::string LittleEndian32(std::uint32_t value)
{
    return LittleEndian16(value & 0xFFFF) + LittleEndian16(value >> 16);
}

// A PNG chunk: length, type, data and the CRC of type and data.
inline std::string PngChunk(const std::string& type, const std::string& data)
{
    return BigEndian32(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian32(Crc32(type + data));
}

// The signature and the image header of an 8-bit greyscale PNG.
inline std::string PngHeader(std::uint32_t width, std::uint32_t height)
{
    const std::string ihdr = BigEndian32(width) + BigEndian32(height) + std::string("\x08\x00\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr);
}

// A whole, valid 8-bit greyscale PNG of the size, every pixel black.
inline std::string BlackPng(std::uint32_t width, std::uint32_t height)
{
    wxMemoryOutputStream compressed;
    {
        wxZlibOutputStream zlib(compressed, 9, wxZLIB_ZLIB);
        const std::string row(width + 1, '\0'); // filter type 0, then the pixels
        for (std::uint32_t y = 0; y < height; ++y)
            zlib.Write(row.data(), row.size());
        zlib.Close();
    }
    std::string data(compressed.GetLength(), '\0');
    compressed.CopyTo(&data[0], data.size());
    return PngHeader(width, height) + PngChunk("IDAT", data) + PngChunk("IEND", "");
}

// A JPEG start: SOI, an APP0 segment, then a baseline frame header.
inline std::string JpegHeader(unsigned width, unsigned height)
{
    std::string bytes("\xFF\xD8", 2);
    bytes += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    bytes += std::string("\xFF\xC0\x00\x0B\x08", 5);
    bytes += {static_cast<char>(height >> 8), static_cast<char>(height & 0xFF), static_cast<char>(width >> 8),
              static_cast<char>(width & 0xFF)};
    bytes += std::string("\x01\x01\x11\x00", 4);
    return bytes;
}

// A GIF start: the version, the logical screen without a colour table, then
// a first frame of the given size: its descriptor, a code size of 2 and an
// empty chain of image data.
inline std::string GifHeader(const char* version, unsigned screenWidth, unsigned screenHeight, unsigned width,
                             unsigned height)
{
    std::string bytes = std::string("GIF") + version + LittleEndian16(screenWidth) + LittleEndian16(screenHeight);
    bytes += std::string("\x00\x00\x00", 3);
    bytes += "\x2C" + LittleEndian16(0) + LittleEndian16(0) + LittleEndian16(width) + LittleEndian16(height);
    bytes += std::string("\x00\x02\x00", 3);
    return bytes;
}

// A BMP start: the file header and the information header (40 bytes).
inline std::string BmpHeader(std::int32_t width, std::int32_t height, unsigned bitsPerPixel = 24,
                             std::uint32_t compression = 0, std::uint32_t colours = 0)
{
    return "BM" + LittleEndian32(0) + LittleEndian32(0) + LittleEndian32(54) + LittleEndian32(40)
           + LittleEndian32(static_cast<std::uint32_t>(width)) + LittleEndian32(static_cast<std::uint32_t>(height))
           + LittleEndian16(1) + LittleEndian16(bitsPerPixel) + LittleEndian32(compression) + LittleEndian32(0)
           + LittleEndian32(2835) + LittleEndian32(2835) + LittleEndian32(colours) + LittleEndian32(0);
}

// A PNG file cut inside its first image data chunk, before any row: a
// picture damaged for every reader (a file cut after its last row shows
// whole).
inline std::string CutPng(const std::string& png)
{
    return png.substr(0, png.find("IDAT") + 6);
}

inline bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}
} // namespace PictureBytes
