#include "imaging/PngEncoder.h"

#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "foundation/PictureHandler.h"
#include "platform/AtomicFileWriter.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <utility>

namespace
{
// The weight of a filtered byte: its distance from zero, the byte taken as
// signed.
inline std::uint32_t PngWeight(std::uint8_t v)
{
    return std::min<std::uint8_t>(v, static_cast<std::uint8_t>(-v));
}

inline std::uint8_t PngPaeth(int a, int b, int c)
{
    const int p = b - c;
    const int q = a - c;
    const int pa = p < 0 ? -p : p;
    const int pb = q < 0 ? -q : q;
    const int pc = p + q < 0 ? -(p + q) : p + q;
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

struct PngSink
{
    std::vector<unsigned char>* Bytes;
};

void PngSinkWrite(png_structp png, png_bytep data, png_size_t size)
{
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    bool ok = true;
    try
    {
        sink->Bytes->insert(sink->Bytes->end(), data, data + size);
    }
    catch (...)
    {
        ok = false;
    }
    if (!ok)
        png_error(png, "out of memory");
}

void PngSinkFlush(png_structp)
{
}

void PngFail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarn(png_structp, png_const_charp)
{
}

// One row of the picture as the file stores it: RGB or RGBA interleaved.
void PngInterleaveRow(const unsigned char* rgb, const unsigned char* alpha, int width, unsigned char* row)
{
    if (!alpha)
    {
        std::memcpy(row, rgb, 3 * static_cast<size_t>(width));
        return;
    }
    for (int x = 0; x < width; ++x)
    {
        row[0] = rgb[0];
        row[1] = rgb[1];
        row[2] = rgb[2];
        row[3] = alpha[x];
        row += 4;
        rgb += 3;
    }
}

const png_byte PngFilterMasks[5] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH};

// Writes the picture's header and rows through the library; the two row
// buffers hold a row each and change places after every row. Runs below
// the frame that holds the library's jump point, so that nothing that
// frame keeps changes between the jump point and a jump back to it.
void PngWriteRows(png_structp png, png_infop info, const wxImage& image, unsigned char* current,
                  unsigned char* previous)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const bool alpha = image.HasAlpha();
    const int bpp = alpha ? 4 : 3;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_color_8 bits{};
    bits.red = bits.green = bits.blue = 8;
    if (alpha)
        bits.alpha = 8;
    png_set_sBIT(png, info, &bits);
    png_write_info(png, info);

    // The first row goes through the library's own choice, so that its
    // compressor is set up for filtered rows; the library applies the same
    // rule with 1-pixel sides handled its own way.
    const bool choose = width >= 2 && height >= 2;
    const size_t count = static_cast<size_t>(width) * bpp;
    const unsigned char* rgb = image.GetData();
    const unsigned char* alphas = alpha ? image.GetAlpha() : nullptr;
    for (int y = 0; y < height; ++y)
    {
        PngInterleaveRow(rgb + 3 * static_cast<size_t>(y) * width,
                      alphas ? alphas + static_cast<size_t>(y) * width : nullptr, width, current);
        if (choose && y > 0)
            png_set_filter(png, PNG_FILTER_TYPE_BASE,
                           PngFilterMasks[CPngEncoder::ChooseFilter(current, previous, count, bpp)]);
        png_write_row(png, current);
        std::swap(current, previous);
    }
    png_write_end(png, info);
}

// Runs the library over the picture. No object with a destructor lives in
// this frame, and nothing in it changes after the jump point: the
// library's errors jump back here.
bool PngEncodeRows(const wxImage& image, PngSink& sink, unsigned char* current, unsigned char* previous)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, PngSinkWrite, PngSinkFlush);
    png_set_compression_level(png, CPngEncoder::CompressionLevel);
    PngWriteRows(png, info, image, current, previous);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace

int CPngEncoder::ChooseFilter(const unsigned char* row, const unsigned char* previous, size_t count, int bpp)
{
    const size_t lead = std::min(count, static_cast<size_t>(bpp));
    std::uint32_t none = 0, sub = 0, up = 0, average = 0, paeth = 0;
    for (size_t i = 0; i < lead; ++i)
    {
        none += PngWeight(row[i]);
        sub += PngWeight(row[i]);
        up += PngWeight(static_cast<std::uint8_t>(row[i] - previous[i]));
        average += PngWeight(static_cast<std::uint8_t>(row[i] - (previous[i] >> 1)));
        paeth += PngWeight(static_cast<std::uint8_t>(row[i] - previous[i]));
    }
    // Each sum in a loop of its own, which the compiler vectorizes.
    for (size_t i = lead; i < count; ++i)
        none += PngWeight(row[i]);
    for (size_t i = lead; i < count; ++i)
        sub += PngWeight(static_cast<std::uint8_t>(row[i] - row[i - bpp]));
    for (size_t i = lead; i < count; ++i)
        up += PngWeight(static_cast<std::uint8_t>(row[i] - previous[i]));
    for (size_t i = lead; i < count; ++i)
        average += PngWeight(static_cast<std::uint8_t>(row[i] - ((previous[i] + row[i - bpp]) >> 1)));
    for (size_t i = lead; i < count; ++i)
        paeth += PngWeight(static_cast<std::uint8_t>(row[i] - PngPaeth(row[i - bpp], previous[i], previous[i - bpp])));
    // The first least sum wins, in the library's order.
    int best = 0;
    std::uint32_t least = none;
    const std::uint32_t sums[5] = {none, sub, up, average, paeth};
    for (int filter = 1; filter < 5; ++filter)
        if (sums[filter] < least)
        {
            least = sums[filter];
            best = filter;
        }
    return best;
}

bool CPngEncoder::Handles(const wxImage& image)
{
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0 || image.HasMask())
        return false;
#if wxUSE_PALETTE
    if (image.HasPalette())
        return false;
#endif
    // Options that change what the toolkit's handler writes.
    static const wxString options[] = {
        wxIMAGE_OPTION_PNG_FORMAT, wxIMAGE_OPTION_PNG_BITDEPTH, wxIMAGE_OPTION_PNG_FILTER,
        wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, wxIMAGE_OPTION_PNG_COMPRESSION_MEM_LEVEL,
        wxIMAGE_OPTION_PNG_COMPRESSION_STRATEGY, wxIMAGE_OPTION_PNG_COMPRESSION_BUFFER_SIZE,
        wxString("PngDescription"), wxIMAGE_OPTION_RESOLUTION, wxIMAGE_OPTION_RESOLUTIONX,
        wxIMAGE_OPTION_RESOLUTIONY, wxIMAGE_OPTION_RESOLUTIONUNIT};
    for (const wxString& option : options)
        if (image.HasOption(option))
            return false;
    return true;
}

bool CPngEncoder::Encode(const wxImage& image, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    if (!Handles(image))
    {
        if (!image.IsOk())
            return false;
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            CPictureHandler::Install();
        wxMemoryOutputStream stream;
        if (!image.SaveFile(stream, wxBITMAP_TYPE_PNG))
            return false;
        bytes.resize(stream.GetLength());
        stream.CopyTo(bytes.data(), bytes.size());
        return true;
    }
    const size_t count = static_cast<size_t>(image.GetWidth()) * (image.HasAlpha() ? 4 : 3);
    std::vector<unsigned char> rows;
    try
    {
        rows.resize(2 * count);
        // Room for most pictures' bytes at once.
        bytes.reserve(count * static_cast<size_t>(image.GetHeight()) / 4 + 1024);
    }
    catch (...)
    {
        return false;
    }
    PngSink sink{&bytes};
    if (!PngEncodeRows(image, sink, rows.data(), rows.data() + count))
    {
        bytes.clear();
        return false;
    }
    return true;
}

bool CPngEncoder::WriteFile(const wxString& path, const wxImage& image)
{
    if (path.empty())
        return false;
    std::vector<unsigned char> bytes;
    if (!Encode(image, bytes))
        return false;
    return CAtomicFileWriter::WriteFile(path, bytes.data(), bytes.size());
}
