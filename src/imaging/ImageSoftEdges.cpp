/*
 * Gives a picture an alpha channel that rises from transparent at the border to opaque inside.
 * Process makes a mask of the picture's size, has CreateMask draw the fade into it and starts the
 * base class's pass, in which ProcessPixel copies the mask into the alpha.
 */
#include "imaging/ImageSoftEdges.h"

#include <cmath>
#include <cstring>

CImageEx::CImageSoftEdges::CImageSoftEdges(int width) : m_edgeWidth(width)
{
}

wxImage CImageEx::CImageSoftEdges::Process(wxImage& image, bool copy)
{
    m_width = image.GetWidth();
    m_height = image.GetHeight();
    // Only the size of this picture matters, as CreateMask overwrites its pixels.
    m_mask = image.ConvertToGreyscale();
    CreateMask(image, m_mask, m_edgeWidth, false);
    m_maskData = m_mask.GetData();
    // Changes the caller's image even when a copy is asked for; the pointer below must be fetched
    // after this.
    if (!image.HasAlpha())
        image.InitAlpha();
    m_alpha = image.GetAlpha();
    return CImageFilter::Process(image, copy);
}

void CImageEx::CImageSoftEdges::ProcessPixel(unsigned char*, unsigned char*, int x, int y)
{
    const size_t index = static_cast<size_t>(y) * m_width + x;
    // The mask's three channels are equal, so the first is enough. Any earlier alpha is replaced.
    m_alpha[index] = m_maskData[index * 3];
}

void CreateMask(wxImage& image, wxImage& mask, int width, bool)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    if (!mask.IsOk() || mask.GetWidth() != w || mask.GetHeight() != h)
        return;
    unsigned char* data = mask.GetData();
    std::memset(data, 255, static_cast<size_t>(w) * h * 3);
    auto white = [data](size_t i) { return data[i] == 255 && data[i + 1] == 255 && data[i + 2] == 255; };
    auto set = [data](size_t i, unsigned char v) { data[i] = data[i + 1] = data[i + 2] = v; };
    // Each layer colours the two ends of every white run, narrowing the white area from all sides.
    // A width of 0 or less leaves the mask white, thus opaque.
    for (int d = 0; d < width; ++d)
    {
        // Width 5 gives the layers 0, 51, 102, 153 and 204.
        const unsigned char v = static_cast<unsigned char>(static_cast<int>(std::round(static_cast<double>(d) / width * 255)));
        bool anyWhite = false;
        for (int y = h - 1; y >= 0; --y)
        {
            // Blackening the last column guarantees that a white run ends inside the row, where
            // its last pixel gets coloured.
            const size_t row = static_cast<size_t>(y) * w * 3;
            set(row + static_cast<size_t>(w - 1) * 3, 0);
            bool run = false;
            for (int x = 0; x < w; ++x)
            {
                const size_t i = row + static_cast<size_t>(x) * 3;
                if (white(i))
                {
                    anyWhite = true;
                    if (!run)
                    {
                        set(i, v);
                        run = true;
                    }
                }
                else if (run)
                {
                    run = false;
                    if (x > 0)
                        set(i - 3, v);
                }
            }
        }
        for (int x = 0; x < w; ++x)
        {
            set(static_cast<size_t>(x) * 3, 0);
            bool run = false;
            // Runs upwards, so here the blackened top row closes the run and its last white pixel
            // lies one row below.
            for (int y = h - 1; y >= 0; --y)
            {
                const size_t i = (static_cast<size_t>(y) * w + x) * 3;
                if (white(i))
                {
                    anyWhite = true;
                    if (!run)
                    {
                        set(i, v);
                        run = true;
                    }
                }
                else if (run)
                {
                    run = false;
                    if (y < h - 1)
                        set(i + static_cast<size_t>(w) * 3, v);
                }
            }
        }
        // Once no white is left the further layers change nothing.
        if (!anyWhite)
            break;
    }
}
