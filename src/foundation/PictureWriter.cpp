/*
 * Encodes pictures in memory and writes the finished bytes to a file. WriteFile goes through
 * Encode, which adapts a copy of the picture to what the format can hold, calling ReduceToPalette
 * for GIF. The caller's picture is changed only by a direct, successful call of ReduceToPalette.
 */
#include "foundation/PictureWriter.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include "foundation/PictureHandler.h"
#include "platform/AtomicFileWriter.h"

#include <cstdint>
#include <set>
#include <vector>

namespace
{
void EnsureHandler(wxBitmapType type)
{
    if (!wxImage::FindHandler(type))
        CPictureHandler::Install();
}
} // namespace

bool CPictureWriter::ReduceToPalette(wxImage& image)
{
    if (!image.IsOk())
        return false;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const size_t count = static_cast<size_t>(width) * height;
    std::vector<bool> transparent;
    // Stays empty for a picture without alpha, which the steps below take as the sign that no mask
    // is needed.
    if (image.HasAlpha())
    {
        transparent.resize(count);
        const unsigned char* alpha = image.GetAlpha();
        for (size_t i = 0; i < count; ++i)
            transparent[i] = alpha[i] < 128;
    }
    wxImage opaque = image.Copy();
    if (opaque.HasAlpha())
        opaque.ClearAlpha();
    wxImage quantized;
    wxPalette* palette = nullptr;
    // Asks for 255 colours, leaving one of GIF's 256 for the mask. The flag has the reduced
    // colours written into quantized as RGB, which the loop below reads.
    if (!wxQuantize::Quantize(opaque, quantized, &palette, 255, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE)
        || !palette)
    {
        delete palette;
        return false;
    }
    delete palette;
    // The palette of the colours the picture uses (the quantizer's own
    // palette has unused entries).
    std::vector<unsigned char> red, green, blue;
    std::set<std::uint32_t> seen;
    const unsigned char* data = quantized.GetData();
    for (size_t i = 0; i < count; ++i)
    {
        // The colour under a transparent pixel is about to be overwritten, so it takes no palette
        // entry.
        if (!transparent.empty() && transparent[i])
            continue;
        const std::uint32_t colour = (data[3 * i] << 16) | (data[3 * i + 1] << 8) | data[3 * i + 2];
        if (!seen.insert(colour).second)
            continue;
        if (seen.size() > 255)
            return false;
        red.push_back(data[3 * i]);
        green.push_back(data[3 * i + 1]);
        blue.push_back(data[3 * i + 2]);
    }
    if (!transparent.empty())
    {
        // A mask colour that no palette entry has.
        unsigned char maskRed = 255, maskGreen = 0, maskBlue = 255;
        // Starts at magenta and raises green while the colour is taken: if 255, 0, 255 is in use,
        // the mask is 255, 1, 255. At most 255 colours are seen and 256 greens are possible, so a
        // free one is found.
        while (seen.count((maskRed << 16) | (maskGreen << 8) | maskBlue) && maskGreen < 255)
            ++maskGreen;
        unsigned char* pixels = quantized.GetData();
        for (size_t i = 0; i < count; ++i)
        {
            if (!transparent[i])
                continue;
            pixels[3 * i] = maskRed;
            pixels[3 * i + 1] = maskGreen;
            pixels[3 * i + 2] = maskBlue;
        }
        red.push_back(maskRed);
        green.push_back(maskGreen);
        blue.push_back(maskBlue);
        quantized.SetMaskColour(maskRed, maskGreen, maskBlue);
    }
    quantized.SetPalette(wxPalette(static_cast<int>(red.size()), red.data(), green.data(), blue.data()));
    // Assigned only here, so a failure above leaves the caller's picture as it was.
    image = quantized;
    return true;
}

bool CPictureWriter::Encode(const wxImage& image, wxBitmapType type, wxMemoryOutputStream& bytes)
{
    if (!image.IsOk())
        return false;
    EnsureHandler(type);
    if (type == wxBITMAP_TYPE_JPEG && image.HasAlpha())
    {
        wxImage opaque = image.Copy();
        opaque.ClearAlpha();
        return opaque.SaveFile(bytes, type);
    }
    // A picture with a palette but also alpha is reduced too, so that its transparency becomes a
    // mask.
    if (type == wxBITMAP_TYPE_GIF && !(image.HasPalette() && !image.HasAlpha()))
    {
        wxImage reduced = image.Copy();
        if (!ReduceToPalette(reduced))
            return false;
        return reduced.SaveFile(bytes, type);
    }
    return image.SaveFile(bytes, type);
}

bool CPictureWriter::WriteFile(const wxString& path, const wxImage& image, wxBitmapType type)
{
    if (path.empty())
        return false;
    // Encoding ends in memory before the path is touched, so a picture that cannot be encoded
    // leaves an existing file alone.
    wxMemoryOutputStream bytes;
    if (!Encode(image, type, bytes))
        return false;
    return CAtomicFileWriter::WriteFile(path, bytes);
}
