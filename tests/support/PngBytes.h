#pragma once

// PNG files made for tests with libpng itself: any colour type at 8 bits a
// sample, plain or interlaced, with a palette and transparency.

#include <csetjmp>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <png.h>

namespace png_bytes
{
// The file's bytes (empty when libpng refuses them): colourType as the
// format has it; fill sets the samples of the pixel at x, y (as many as the
// type has); palette holds three bytes an entry, transparency one byte an
// entry (or the key of a type without a palette).
inline std::string Encode(int width, int height, int colourType, bool interlaced,
                          const std::function<void(int, int, unsigned char*)>& fill, const std::string& palette = "",
                          const std::string& transparency = "")
{
    struct Out
    {
        static void Write(png_structp png, png_bytep data, size_t length)
        {
            static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
        }
    };
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    png_set_write_fn(png, &bytes, Out::Write, nullptr);
    png_set_IHDR(png, info, width, height, 8, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty())
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(palette.data()), int(palette.size() / 3));
    if (!transparency.empty())
        png_set_tRNS(png, info, reinterpret_cast<png_const_bytep>(transparency.data()), int(transparency.size()),
                     nullptr);
    png_write_info(png, info);
    const int channels = colourType == PNG_COLOR_TYPE_RGB          ? 3
                         : colourType == PNG_COLOR_TYPE_RGBA       ? 4
                         : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                   : 1;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * channels);
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y)
    {
        rows[y] = &pixels[static_cast<size_t>(y) * width * channels];
        for (int x = 0; x < width; ++x)
            fill(x, y, rows[y] + x * channels);
    }
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}
} // namespace png_bytes
