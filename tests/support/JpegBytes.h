#pragma once

// JPEG files made for tests with libjpeg itself: colour, grey or four-colour
// pixels, baseline or progressive, with extra markers (an orientation tag).

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <jpeglib.h>

namespace jpeg_bytes
{
struct Options
{
    int width = 64;
    int height = 48;
    int components = 3; // 1 grey, 3 colour, 4 four-colour
    bool progressive = false;
    int quality = 92;
    std::string app1; // the bytes of an APP1 marker (an Exif block), when not empty
};

// The file's bytes; fill sets the components of the pixel at x, y.
inline std::string Encode(const Options& options, const std::function<void(int, int, unsigned char*)>& fill)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(options.width);
    info.image_height = static_cast<JDIMENSION>(options.height);
    info.input_components = options.components;
    info.in_color_space = options.components == 1 ? JCS_GRAYSCALE : options.components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    if (!options.app1.empty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(options.app1.data()),
                          static_cast<unsigned>(options.app1.size()));
    std::string row(static_cast<size_t>(options.width) * options.components, '\0');
    for (int y = 0; y < options.height; ++y)
    {
        for (int x = 0; x < options.width; ++x)
            fill(x, y, reinterpret_cast<unsigned char*>(&row[static_cast<size_t>(x) * options.components]));
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(&row[0])};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

// An Exif block whose only tag is the orientation (1 to 8), big-endian.
inline std::string ExifOrientation(int orientation)
{
    const char block[] = {'E', 'x', 'i', 'f', 0, 0,
                          'M', 'M', 0, 42, 0, 0, 0, 8,                                // TIFF header
                          0, 1,                                                      // one entry
                          0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, static_cast<char>(orientation), 0, 0, // orientation
                          0, 0, 0, 0};                                               // no next IFD
    return std::string(block, sizeof(block));
}
} // namespace jpeg_bytes
