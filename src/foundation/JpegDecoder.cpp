#include "foundation/JpegDecoder.h"

#include "foundation/PictureHeader.h"
#include "foundation/ShadowBlur.h"

#include <wx/stream.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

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
    bool missing = false; // and the decoder then wanted data it did not hold
    int scan = 0; // the last scan counted
    // Coefficients of each component the scans so far decode.
    unsigned long long work[MAX_COMPONENTS] = {};
    CJpegDecoder::Result failure = CJpegDecoder::Result::Damaged;
    unsigned char* pixels = nullptr; // malloc'd, 3 bytes a pixel
    unsigned char* row = nullptr;    // malloc'd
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
    // Memory over the bound: the library would need a backing store.
    if (info->err->msg_code == JERR_NO_BACKING_STORE)
        StateOf(info).failure = CJpegDecoder::Result::TooLarge;
    std::longjmp(StateOf(info).jump, 1);
}

// A warning after the file's end (data wanted where the end stood, a restart
// marker missing) means rows are missing.
void OnMessage(j_common_ptr info, int level)
{
    JpegState& state = StateOf(info);
    if (level < 0 && state.ended)
        state.missing = true;
}

// Each scan is counted once, as it starts: a file may hold at most MaxScans,
// and they may decode each coefficient at most MaxCoefficientScans times.
void OnProgress(j_common_ptr common)
{
    if (!common->is_decompressor)
        return;
    const auto info = reinterpret_cast<j_decompress_ptr>(common);
    JpegState& state = StateOf(common);
    if (info->input_scan_number > CJpegDecoder::MaxScans)
        std::longjmp(state.jump, 1);
    if (info->input_scan_number == state.scan)
        return;
    state.scan = info->input_scan_number;
    const unsigned long long band
        = info->Se >= info->Ss ? static_cast<unsigned long long>(info->Se - info->Ss + 1) : 1;
    for (int i = 0; i < info->comps_in_scan && i < MAX_COMPS_IN_SCAN; ++i)
    {
        const jpeg_component_info* component = info->cur_comp_info[i];
        if (!component || component->component_index < 0 || component->component_index >= MAX_COMPONENTS)
            std::longjmp(state.jump, 1);
        const unsigned long long blocks
            = static_cast<unsigned long long>(component->width_in_blocks) * component->height_in_blocks;
        unsigned long long& work = state.work[component->component_index];
        work += blocks * band;
        if (work > blocks * DCTSIZE2 * CJpegDecoder::MaxCoefficientScans)
            std::longjmp(state.jump, 1);
    }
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
        std::free(state.row);
        state.pixels = nullptr;
        state.row = nullptr;
        return false;
    }
    jpeg_create_decompress(&info);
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
    // The pixels a full decode makes and the decoder's working memory
    // (coefficients of every pixel for a picture of several scans) share
    // the bound; a reduced decode is bounded as the full one, so that it
    // refuses the same files.
    const unsigned long long pixels = static_cast<unsigned long long>(info.image_width) * info.image_height;
    if (pixels * 3 >= MaxDecodeBytes)
        Fail(&info, CJpegDecoder::Result::TooLarge);
    info.mem->max_memory_to_use = static_cast<long>(MaxDecodeBytes - pixels * 3);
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
    state.pixels = static_cast<unsigned char*>(std::malloc(w * h * 3));
    // Four-colour rows are read one at a time beside the pixels.
    state.row = fourColours ? static_cast<unsigned char*>(std::malloc(w * 4)) : nullptr;
    if (!state.pixels || (fourColours && !state.row))
        Fail(&info, CJpegDecoder::Result::TooLarge);
    while (info.output_scanline < info.output_height)
    {
        unsigned char* const to = state.pixels + w * 3 * info.output_scanline;
        JSAMPROW row = fourColours ? state.row : to;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            Fail(&info, CJpegDecoder::Result::Damaged);
        if (!fourColours)
            continue;
        // Stored inverted, as pictures made for print are: each colour is
        // its own value times the black value.
        for (size_t x = 0; x < w; ++x)
        {
            const unsigned char* from = state.row + x * 4;
            const unsigned k = from[3];
            to[x * 3] = static_cast<unsigned char>(from[0] * k / 255);
            to[x * 3 + 1] = static_cast<unsigned char>(from[1] * k / 255);
            to[x * 3 + 2] = static_cast<unsigned char>(from[2] * k / 255);
        }
    }
    // A file that lacks only its end marker holds every row; one cut inside
    // its image data does not. An arithmetic-coded scan says nothing when it
    // runs out of data.
    if (state.ended && (state.missing || info.arith_code))
        Fail(&info, CJpegDecoder::Result::Damaged);
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(state.row);
    state.row = nullptr;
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
