#include "foundation/JpegDecoder.h"

#include "foundation/ShadowBlur.h"

#include <wx/stream.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

namespace
{
std::atomic<unsigned long long> decodes{0};

// What the callbacks share. Between the jump point and any jump to it only
// plain data lives, so that a jump skips no destructor.
struct JpegState
{
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    jpeg_source_mgr source;
    std::jmp_buf jump;
    wxInputStream* stream = nullptr;
    bool ended = false; // the file ended before the decoder was done with it
    CJpegDecoder::Result failure = CJpegDecoder::Result::Damaged;
    unsigned char* pixels = nullptr; // malloc'd
    // Large enough that the library's fast Huffman path, which wants a few
    // kilobytes ahead of it, decodes nearly all of the data.
    JOCTET buffer[64 * 1024];
};

JpegState& StateOf(j_common_ptr info)
{
    return *reinterpret_cast<JpegState*>(info->err);
}

void OnError(j_common_ptr info)
{
    std::longjmp(StateOf(info).jump, 1);
}

void OnMessage(j_common_ptr, int)
{
}

void OnProgress(j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > CJpegDecoder::MaxScans)
        std::longjmp(StateOf(info).jump, 1);
}

void OnInit(j_decompress_ptr)
{
}

void OnTerm(j_decompress_ptr)
{
}

// At the file's end the decoder is handed an end marker, as the library's
// own sources do, so that it stops; the picture is refused afterwards.
boolean OnFill(j_decompress_ptr info)
{
    JpegState& state = StateOf(reinterpret_cast<j_common_ptr>(info));
    size_t count = 0;
    if (!state.ended)
    {
        state.stream->Read(state.buffer, sizeof(state.buffer));
        count = state.stream->LastRead();
    }
    if (count == 0)
    {
        state.ended = true;
        state.buffer[0] = 0xFF;
        state.buffer[1] = JPEG_EOI;
        count = 2;
    }
    state.source.next_input_byte = state.buffer;
    state.source.bytes_in_buffer = count;
    return TRUE;
}

void OnSkip(j_decompress_ptr info, long count)
{
    JpegState& state = StateOf(reinterpret_cast<j_common_ptr>(info));
    while (count > 0)
    {
        if (state.source.bytes_in_buffer == 0)
            OnFill(info);
        const size_t part = std::min(static_cast<size_t>(count), state.source.bytes_in_buffer);
        state.source.next_input_byte += part;
        state.source.bytes_in_buffer -= part;
        count -= static_cast<long>(part);
        if (state.ended)
            return;
    }
}

void Fail(j_decompress_ptr info, CJpegDecoder::Result failure)
{
    StateOf(reinterpret_cast<j_common_ptr>(info)).failure = failure;
    std::longjmp(StateOf(reinterpret_cast<j_common_ptr>(info)).jump, 1);
}

// Decodes into state.pixels; false on failure, with state.failure set and
// nothing left allocated.
bool DecodeInto(JpegState& state, long long maxPixels, unsigned reduction, int& width, int& height)
{
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&state.errors);
    state.errors.error_exit = OnError;
    state.errors.emit_message = OnMessage;
    state.errors.output_message = [](j_common_ptr) {};
    if (setjmp(state.jump))
    {
        jpeg_destroy_decompress(&info);
        std::free(state.pixels);
        state.pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = static_cast<long>(maxPixels) * CJpegDecoder::MaxWorkingBytesPerPixel;
    state.progress.progress_monitor = OnProgress;
    info.progress = &state.progress;
    state.source.init_source = OnInit;
    state.source.fill_input_buffer = OnFill;
    state.source.skip_input_data = OnSkip;
    state.source.resync_to_restart = jpeg_resync_to_restart;
    state.source.term_source = OnTerm;
    state.source.next_input_byte = nullptr;
    state.source.bytes_in_buffer = 0;
    info.src = &state.source;
    jpeg_read_header(&info, TRUE);

    if (info.image_width == 0 || info.image_height == 0)
        Fail(&info, CJpegDecoder::Result::Damaged);
    if (info.image_width > static_cast<unsigned>(MaxPaintSide)
        || info.image_height > static_cast<unsigned>(MaxPaintSide)
        || static_cast<long long>(info.image_width) * info.image_height > maxPixels)
        Fail(&info, CJpegDecoder::Result::TooLarge);
    const bool fourColours = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = fourColours ? JCS_CMYK : JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = reduction;
    jpeg_start_decompress(&info);
    const unsigned components = fourColours ? 4 : 3;
    if (static_cast<unsigned>(info.output_components) != components
        || info.output_width != (info.image_width + reduction - 1) / reduction
        || info.output_height != (info.image_height + reduction - 1) / reduction)
        Fail(&info, CJpegDecoder::Result::Damaged);

    const size_t w = info.output_width;
    const size_t h = info.output_height;
    // Four-colour rows are read into the same rows, a pixel's four bytes
    // turned into three in place.
    const size_t stride = w * components;
    state.pixels = static_cast<unsigned char*>(std::malloc(stride * h));
    if (!state.pixels)
        Fail(&info, CJpegDecoder::Result::TooLarge);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = state.pixels + stride * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            Fail(&info, CJpegDecoder::Result::Damaged);
    }
    if (state.ended)
        Fail(&info, CJpegDecoder::Result::Damaged);
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);

    if (fourColours)
    {
        // Stored inverted, as pictures made for print are: each colour is
        // its own value times the black value.
        for (size_t i = 0; i < w * h; ++i)
        {
            const unsigned char* from = state.pixels + i * 4;
            unsigned char* to = state.pixels + i * 3;
            const unsigned k = from[3];
            const unsigned char r = static_cast<unsigned char>(from[0] * k / 255);
            const unsigned char g = static_cast<unsigned char>(from[1] * k / 255);
            const unsigned char b = static_cast<unsigned char>(from[2] * k / 255);
            to[0] = r;
            to[1] = g;
            to[2] = b;
        }
        if (auto* smaller = static_cast<unsigned char*>(std::realloc(state.pixels, w * h * 3)))
            state.pixels = smaller;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
} // namespace

CJpegDecoder::Result CJpegDecoder::Decode(wxInputStream& stream, wxImage& image, long long maxPixels, int reduction)
{
    image.Destroy();
    ++decodes;
    const unsigned scale = reduction == 2 || reduction == 4 || reduction == 8 ? static_cast<unsigned>(reduction) : 1;
    // Kept off the stack: its read buffer is large.
    const std::unique_ptr<JpegState> held(new JpegState);
    JpegState& state = *held;
    state.stream = &stream;
    int width = 0;
    int height = 0;
    if (!DecodeInto(state, maxPixels, scale, width, height))
        return state.failure;
    image.Create(width, height, state.pixels); // takes the malloc'd pixels
    return image.IsOk() ? Result::Decoded : Result::Damaged;
}

unsigned long long CJpegDecoder::Decodes()
{
    return decodes;
}
