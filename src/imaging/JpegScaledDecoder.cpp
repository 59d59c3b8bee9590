#include "imaging/JpegScaledDecoder.h"

#include "foundation/JpegDecoder.h"
#include "foundation/ShadowBlur.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>

namespace
{
// The decoder's working memory is bounded: a progressive picture keeps all
// of its coefficients (two bytes a sample), at most three full-size planes.
constexpr long MaxDecoderMemory = static_cast<long>(MaxPaintPixels) * 8;

struct Failure
{
    jpeg_error_mgr manager;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    unsigned char* volatile pixels = nullptr; // malloc'd; freed when decoding fails
    bool ended = false; // the file ended before the picture's data did
};

Failure& FailureOf(j_common_ptr info)
{
    return *reinterpret_cast<Failure*>(info->err);
}

void OnError(j_common_ptr info)
{
    std::longjmp(FailureOf(info).jump, 1);
}

// Warnings (damaged data the decoder fills in) stay quiet; the file's end
// before the picture's is noted, as such a picture is refused.
void OnMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        FailureOf(info).ended = true;
}

void OnProgress(j_common_ptr info)
{
    if (info->is_decompressor)
    {
        const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
        if (decompress->input_scan_number > CJpegDecoder::MaxScans)
            std::longjmp(FailureOf(info).jump, 1);
    }
}

// Everything between the error handler's jump point and its landing works on
// plain data only, so that the jump skips no destructor.
CJpegScaledDecoder::Result DecodeStream(std::FILE* file, const std::function<wxSize(const wxSize&)>& atLeast,
                                        unsigned char*& pixels, int& width, int& height, wxSize& original)
{
    jpeg_decompress_struct info;
    Failure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = OnError;
    failure.manager.emit_message = OnMessage;
    failure.manager.output_message = [](j_common_ptr) {};
    if (setjmp(failure.jump))
    {
        jpeg_destroy_decompress(&info);
        std::free(failure.pixels);
        return CJpegScaledDecoder::Result::Failed;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = MaxDecoderMemory;
    failure.progress.progress_monitor = OnProgress;
    info.progress = &failure.progress;
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);

    original = wxSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    if (info.image_width > static_cast<unsigned>(MaxPaintSide) || info.image_height > static_cast<unsigned>(MaxPaintSide)
        || !IsPaintableSize(original.x, original.y))
    {
        jpeg_destroy_decompress(&info);
        return CJpegScaledDecoder::Result::TooLarge;
    }
    // Four-colour pictures keep the toolkit's own conversion.
    const bool colours = info.jpeg_color_space == JCS_GRAYSCALE || info.jpeg_color_space == JCS_YCbCr
                         || info.jpeg_color_space == JCS_RGB;
    const int reduction = colours ? CJpegScaledDecoder::Reduction(original, atLeast(original)) : 1;
    if (reduction <= 1)
    {
        jpeg_destroy_decompress(&info);
        return CJpegScaledDecoder::Result::NotReduced;
    }
    info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(reduction);
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || info.output_width == 0 || info.output_height == 0
        || info.output_width > info.image_width || info.output_height > info.image_height)
        std::longjmp(failure.jump, 1);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    const size_t stride = static_cast<size_t>(width) * 3;
    failure.pixels = static_cast<unsigned char*>(std::malloc(stride * static_cast<size_t>(height)));
    if (!failure.pixels)
        std::longjmp(failure.jump, 1);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW rows[4];
        const unsigned first = info.output_scanline;
        const unsigned count = std::min<unsigned>(4, info.output_height - first);
        for (unsigned i = 0; i < count; ++i)
            rows[i] = failure.pixels + stride * (first + i);
        if (jpeg_read_scanlines(&info, rows, count) == 0)
            std::longjmp(failure.jump, 1);
    }
    // A picture cut short was filled in by the decoder, not from the file.
    if (failure.ended)
        std::longjmp(failure.jump, 1);
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    pixels = failure.pixels;
    return CJpegScaledDecoder::Result::Decoded;
}
} // namespace

int CJpegScaledDecoder::Reduction(const wxSize& picture, const wxSize& atLeast)
{
    for (int reduction : {8, 4, 2})
    {
        // The decoder rounds a reduced side up.
        const long long width = (static_cast<long long>(picture.x) + reduction - 1) / reduction;
        const long long height = (static_cast<long long>(picture.y) + reduction - 1) / reduction;
        if (width >= atLeast.x && height >= atLeast.y)
            return reduction;
    }
    return 1;
}

CJpegScaledDecoder::Result CJpegScaledDecoder::Decode(const wxString& path,
                                                      const std::function<wxSize(const wxSize&)>& atLeast,
                                                      wxImage& image, wxSize& original)
{
    image.Destroy();
    original = wxSize();
    std::FILE* file = std::fopen(path.fn_str(), "rb");
    if (!file)
        return Result::Failed;
    unsigned char magic[3] = {0, 0, 0};
    const bool jpeg = std::fread(magic, 1, 3, file) == 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF;
    if (!jpeg || std::fseek(file, 0, SEEK_SET) != 0)
    {
        std::fclose(file);
        return Result::NotReduced;
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    const Result result = DecodeStream(file, atLeast, pixels, width, height, original);
    std::fclose(file);
    if (result == Result::Decoded)
        image.Create(width, height, pixels); // takes the malloc'd pixels
    return result;
}
