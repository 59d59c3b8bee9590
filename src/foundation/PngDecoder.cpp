#include "foundation/PngDecoder.h"

#include "foundation/PictureHeader.h"
#include "foundation/ShadowBlur.h"

#include <wx/stream.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <png.h>
#include <zlib.h>

namespace
{
// What the callbacks share. Between the jump point and any jump to it only
// plain data lives, so that a jump skips no destructor.
struct PngState
{
    wxInputStream* stream = nullptr;
    std::jmp_buf jump;
    CPngDecoder::Result failure = CPngDecoder::Result::Damaged;
    bool checkOnly = false;
    long long maxPixels = 0;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool interlaced = false;
    unsigned channels = 0; // of the rows handed on: RGB, or RGBA with transparency
    // Rows of image data the file must hold (every pass of an interlaced
    // picture), and those decoded so far.
    unsigned long long rowsWanted = 0;
    unsigned long long rowsDecoded = 0;
    unsigned char* pixels = nullptr; // malloc'd, 3 bytes a pixel
    unsigned char* alpha = nullptr;  // malloc'd
    unsigned char buffer[64 * 1024];

    bool Done() const { return rowsWanted > 0 && rowsDecoded == rowsWanted; }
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

void Fail(png_structp png, CPngDecoder::Result failure)
{
    StateOf(png).failure = failure;
    std::longjmp(StateOf(png).jump, 1);
}

// The image header and what precedes the image data are read: the bounds
// are kept before any row is decoded, a check and a decode alike.
void OnInfo(png_structp png, png_infop info)
{
    PngState& state = StateOf(png);
    int depth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &state.width, &state.height, &depth, &colourType, &interlace, nullptr, nullptr);
    const png_uint_32 w = state.width;
    const png_uint_32 h = state.height;
    if (w == 0 || h == 0)
        Fail(png, CPngDecoder::Result::Damaged);
    if (w > static_cast<png_uint_32>(MaxPaintSide) || h > static_cast<png_uint_32>(MaxPaintSide)
        || static_cast<long long>(w) * h > state.maxPixels)
        Fail(png, CPngDecoder::Result::TooLarge);
    const bool transparent = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    state.channels = transparent ? 4 : 3;
    // The pixels made (RGB and alpha apart) and the library's rows: two of
    // the widest stored row, eight bytes a pixel.
    if (static_cast<unsigned long long>(w) * h * state.channels + 16ull * w > MaxDecodeBytes)
        Fail(png, CPngDecoder::Result::TooLarge);
    state.interlaced = interlace == PNG_INTERLACE_ADAM7;
    state.rowsWanted = 0;
    if (state.interlaced)
    {
        for (int pass = 0; pass < 7; ++pass)
            if (PNG_PASS_COLS(w, pass) > 0)
                state.rowsWanted += PNG_PASS_ROWS(h, pass);
    }
    else
        state.rowsWanted = h;

    if (!state.checkOnly)
    {
        png_set_expand(png); // palette and low depths to 8 bits, transparency to alpha
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
    }
    png_read_update_info(png, info);
    if (state.checkOnly)
        return;
    if (png_get_channels(png, info) != state.channels || png_get_bit_depth(png, info) != 8)
        Fail(png, CPngDecoder::Result::Damaged);
    const size_t count = static_cast<size_t>(w) * h;
    state.pixels = static_cast<unsigned char*>(std::malloc(count * 3));
    if (state.channels == 4)
        state.alpha = static_cast<unsigned char*>(std::malloc(count));
    if (!state.pixels || (state.channels == 4 && !state.alpha))
        Fail(png, CPngDecoder::Result::TooLarge);
}

// A row of image data, of the whole picture or of one pass of an
// interlaced one: its pixels go where the pass puts them.
void OnRow(png_structp png, png_bytep row, png_uint_32 number, int pass)
{
    PngState& state = StateOf(png);
    if (!row || state.Done())
        return;
    ++state.rowsDecoded;
    if (state.checkOnly)
        return;
    const png_uint_32 y = state.interlaced ? PNG_ROW_FROM_PASS_ROW(number, pass) : number;
    const png_uint_32 columns = state.interlaced ? PNG_PASS_COLS(state.width, pass) : state.width;
    if (y >= state.height)
        Fail(png, CPngDecoder::Result::Damaged);
    for (png_uint_32 i = 0; i < columns; ++i)
    {
        const png_uint_32 x = state.interlaced ? PNG_COL_FROM_PASS_COL(i, pass) : i;
        if (x >= state.width)
            break;
        const size_t at = static_cast<size_t>(y) * state.width + x;
        const unsigned char* from = row + static_cast<size_t>(i) * state.channels;
        std::memcpy(state.pixels + at * 3, from, 3);
        if (state.alpha)
            state.alpha[at] = from[3];
    }
}

bool ReadBytes(PngState& state, void* to, size_t count)
{
    state.stream->Read(to, count);
    return state.stream->LastRead() == count;
}

// Hands the library count bytes of the file in pieces; false when the file
// ends first.
bool Feed(png_structp png, png_infop info, PngState& state, unsigned long long count)
{
    while (count > 0)
    {
        const size_t part = count < sizeof(state.buffer) ? static_cast<size_t>(count) : sizeof(state.buffer);
        state.stream->Read(state.buffer, part);
        const size_t read = state.stream->LastRead();
        if (read > 0)
            png_process_data(png, info, state.buffer, read);
        if (read != part)
            return false;
        count -= part;
    }
    return true;
}

bool Skip(PngState& state, unsigned long long count)
{
    while (count > 0)
    {
        const size_t part = count < sizeof(state.buffer) ? static_cast<size_t>(count) : sizeof(state.buffer);
        if (!ReadBytes(state, state.buffer, part))
            return false;
        count -= part;
    }
    return true;
}

// Decodes into state.pixels (and state.alpha); false on failure, with
// state.failure set and nothing left allocated. With checkOnly every row of
// every pass is decoded as stored and let go.
// The file is handed to the library chunk by chunk: the chunks the pixels
// need (the image header, palette, transparency, image data and any other
// critical chunk, which the library refuses), every other one passed over
// unread whatever its length or checksum. Decoding stops with the last row:
// compressed data beyond what the rows need is never inflated, only its
// chunks' checksums are checked up to the end of the image data.
bool DecodeInto(PngState& state)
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
        state.pixels = nullptr;
        state.alpha = nullptr;
        return false;
    }
    // The sides are bounded when the header is read (OnInfo), where a side
    // over the bound is told from a broken header.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_chunk_malloc_max(png, CPngDecoder::MaxChunkBytes);
    png_set_chunk_cache_max(png, CPngDecoder::MaxCachedChunks);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_progressive_read_fn(png, &state, OnInfo, OnRow, nullptr);

    unsigned char signature[8];
    if (!ReadBytes(state, signature, sizeof(signature)) || png_sig_cmp(signature, 0, sizeof(signature)) != 0)
        Fail(png, CPngDecoder::Result::Damaged);
    png_process_data(png, info, signature, sizeof(signature));
    bool seenImageData = false;
    png_uint_32 paletteEntries = 0;
    for (;;)
    {
        unsigned char header[8];
        if (!ReadBytes(state, header, sizeof(header)))
            break;
        const png_uint_32 length = png_get_uint_32(header);
        if (length > PNG_UINT_31_MAX)
            Fail(png, CPngDecoder::Result::Damaged);
        const bool imageData = std::memcmp(header + 4, "IDAT", 4) == 0;
        // The image data ends with the first chunk of another kind: rows
        // still missing then are missing for good.
        if (!imageData && seenImageData)
            break;
        seenImageData = imageData;
        const bool ancillary = (header[4] & 0x20) != 0 && std::memcmp(header + 4, "tRNS", 4) != 0;
        if (ancillary)
        {
            if (!Skip(state, static_cast<unsigned long long>(length) + 4))
                break;
            continue;
        }
        if (!imageData && length > CPngDecoder::MaxChunkBytes)
            Fail(png, CPngDecoder::Result::Damaged);
        if (std::memcmp(header + 4, "PLTE", 4) == 0)
            paletteEntries = length / 3;
        // Transparency of more entries than the palette has applies to
        // those it has, as browsers take it; the library would drop it.
        if (std::memcmp(header + 4, "tRNS", 4) == 0 && png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE
            && paletteEntries > 0 && length > paletteEntries && length <= 256)
        {
            if (!ReadBytes(state, state.buffer, length + 4))
                Fail(png, CPngDecoder::Result::Damaged);
            if (crc32(crc32(0, header + 4, 4), state.buffer, length) != png_get_uint_32(state.buffer + length))
                Fail(png, CPngDecoder::Result::Damaged);
            unsigned char cut[8 + 256 + 4];
            png_save_uint_32(cut, paletteEntries);
            std::memcpy(cut + 4, "tRNS", 4);
            std::memcpy(cut + 8, state.buffer, paletteEntries);
            png_save_uint_32(cut + 8 + paletteEntries,
                             static_cast<png_uint_32>(crc32(0, cut + 4, 4 + paletteEntries)));
            png_process_data(png, info, cut, 8 + paletteEntries + 4);
            continue;
        }
        // A file that ends inside such a chunk, before its checksum, is cut
        // short, unless every row was decoded.
        png_process_data(png, info, header, sizeof(header));
        if (!Feed(png, info, state, static_cast<unsigned long long>(length) + 4))
        {
            if (state.Done())
                break;
            Fail(png, CPngDecoder::Result::Damaged);
        }
    }
    // Every row of every pass: a file that ends or breaks first is refused.
    if (!state.Done())
        Fail(png, CPngDecoder::Result::Damaged);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

CPngDecoder::Result Run(wxInputStream& stream, wxImage* image, long long maxPixels)
{
    // Kept off the stack: its read buffer is large.
    const std::unique_ptr<PngState> held(new PngState);
    PngState& state = *held;
    state.stream = &stream;
    state.maxPixels = maxPixels;
    state.checkOnly = image == nullptr;
    if (!DecodeInto(state))
        return state.failure;
    if (!image)
        return CPngDecoder::Result::Decoded;
    image->Create(static_cast<int>(state.width), static_cast<int>(state.height), state.pixels); // takes them
    if (state.alpha)
        image->SetAlpha(state.alpha); // and the alpha
    return image->IsOk() ? CPngDecoder::Result::Decoded : CPngDecoder::Result::Damaged;
}
} // namespace

CPngDecoder::Result CPngDecoder::Decode(wxInputStream& stream, wxImage& image, long long maxPixels)
{
    image.Destroy();
    return Run(stream, &image, maxPixels);
}

CPngDecoder::Result CPngDecoder::Check(wxInputStream& stream, long long maxPixels)
{
    return Run(stream, nullptr, maxPixels);
}
