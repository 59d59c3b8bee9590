#include "foundation/PngDecoder.h"

#include "foundation/ShadowBlur.h"

#include <wx/stream.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include <png.h>

namespace
{
// What the callbacks share. Between the jump point and any jump to it only
// plain data lives, so that a jump skips no destructor.
struct PngState
{
    wxInputStream* stream = nullptr;
    std::jmp_buf jump;
    CPngDecoder::Result failure = CPngDecoder::Result::Damaged;
    unsigned char* pixels = nullptr; // malloc'd rows, 3 or 4 bytes a pixel
    unsigned char* alpha = nullptr;  // malloc'd
    png_bytep* rows = nullptr;       // malloc'd
};

PngState& StateOf(png_structp png)
{
    return *static_cast<PngState*>(png_get_error_ptr(png));
}

void OnError(png_structp png, png_const_charp)
{
    std::longjmp(StateOf(png).jump, 1);
}

void OnWarning(png_structp, png_const_charp)
{
}

// Bytes past the file's end are an error, never filled in.
void OnRead(png_structp png, png_bytep data, size_t length)
{
    PngState& state = *static_cast<PngState*>(png_get_io_ptr(png));
    state.stream->Read(data, length);
    if (state.stream->LastRead() != length)
        png_error(png, "the file ends early");
}

void Fail(png_structp png, CPngDecoder::Result failure)
{
    StateOf(png).failure = failure;
    std::longjmp(StateOf(png).jump, 1);
}

// Decodes into state.pixels (and state.alpha); false on failure, with
// state.failure set and nothing left allocated. With checkOnly every row of
// every pass is read as stored into one row, and nothing is kept.
bool DecodeInto(PngState& state, long long maxPixels, bool checkOnly, int& width, int& height)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(state.jump))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(state.pixels);
        std::free(state.alpha);
        std::free(state.rows);
        state.pixels = nullptr;
        state.alpha = nullptr;
        state.rows = nullptr;
        return false;
    }
    png_set_read_fn(png, &state, OnRead);
    png_set_user_limits(png, MaxPaintSide, MaxPaintSide);
    png_set_chunk_malloc_max(png, CPngDecoder::MaxChunkBytes);
    png_set_chunk_cache_max(png, CPngDecoder::MaxCachedChunks);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    // Only the chunks the pixels need are read; every other one is passed
    // over in small reads (its checksum still checked), whatever length it
    // declares: the library allocates a text chunk's declared length first.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    static const png_byte ignored[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0pCAL\0sCAL\0hIST\0bKGD\0cHRM\0gAMA\0"
                                      "sRGB\0oFFs\0pHYs\0sBIT\0tIME";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, ignored, static_cast<int>(sizeof(ignored) / 5));
    png_read_info(png, info);

    png_uint_32 w = 0;
    png_uint_32 h = 0;
    int depth = 0;
    int colourType = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colourType, nullptr, nullptr, nullptr);
    if (w == 0 || h == 0)
        Fail(png, CPngDecoder::Result::Damaged);
    if (static_cast<long long>(w) * h > maxPixels)
        Fail(png, CPngDecoder::Result::TooLarge);

    if (checkOnly)
    {
        const int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        state.pixels = static_cast<unsigned char*>(std::malloc(png_get_rowbytes(png, info)));
        if (!state.pixels)
            Fail(png, CPngDecoder::Result::TooLarge);
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < h; ++y)
                png_read_row(png, state.pixels, nullptr);
        std::free(state.pixels);
        state.pixels = nullptr;
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    png_set_expand(png); // palette and low depths to 8 bits, transparency to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const unsigned channels = png_get_channels(png, info);
    const size_t stride = static_cast<size_t>(w) * channels;
    if ((channels != 3 && channels != 4) || png_get_rowbytes(png, info) != stride)
        Fail(png, CPngDecoder::Result::Damaged);

    const size_t count = static_cast<size_t>(w) * h;
    state.pixels = static_cast<unsigned char*>(std::malloc(stride * h));
    state.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
    if (!state.pixels || !state.rows)
        Fail(png, CPngDecoder::Result::TooLarge);
    for (png_uint_32 y = 0; y < h; ++y)
        state.rows[y] = state.pixels + stride * y;
    // Every row of every pass: a file that ends or breaks first is an error.
    png_read_image(png, state.rows);
    std::free(state.rows);
    state.rows = nullptr;

    if (channels == 4)
    {
        state.alpha = static_cast<unsigned char*>(std::malloc(count));
        if (!state.alpha)
            Fail(png, CPngDecoder::Result::TooLarge);
        // RGBA to RGB in place, front to back, and the alpha apart.
        for (size_t i = 0; i < count; ++i)
        {
            const unsigned char* from = state.pixels + i * 4;
            unsigned char* to = state.pixels + i * 3;
            const unsigned char a = from[3];
            std::memmove(to, from, 3);
            state.alpha[i] = a;
        }
        if (auto* smaller = static_cast<unsigned char*>(std::realloc(state.pixels, count * 3)))
            state.pixels = smaller;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
} // namespace

CPngDecoder::Result CPngDecoder::Decode(wxInputStream& stream, wxImage& image, long long maxPixels)
{
    image.Destroy();
    PngState state;
    state.stream = &stream;
    int width = 0;
    int height = 0;
    if (!DecodeInto(state, maxPixels, false, width, height))
        return state.failure;
    image.Create(width, height, state.pixels); // takes the malloc'd pixels
    if (state.alpha)
        image.SetAlpha(state.alpha); // and the alpha
    return image.IsOk() ? Result::Decoded : Result::Damaged;
}

CPngDecoder::Result CPngDecoder::Check(wxInputStream& stream, long long maxPixels)
{
    PngState state;
    state.stream = &stream;
    int width = 0;
    int height = 0;
    return DecodeInto(state, maxPixels, true, width, height) ? Result::Decoded : state.failure;
}
