/*
 * Lightens or darkens a frame along the picture's edges by multiplying pixels with percentages
 * held in m_factors. Process sizes and fills that map from the image, optionally blurs it, and
 * then hands over to the base Process. ProcessPixel reads the map, so it must not run before the
 * map is built. The destructor frees it.
 */
#include "imaging/ImageInnerBevelFrame.h"

#include "foundation/ShadowBlur.h"

#include <algorithm>
#include <vector>

CImageEx::CImageInnerBevelFrame::CImageInnerBevelFrame(int width, int smoothing)
    : m_frameWidth(width), m_smoothing(smoothing)
{
}

CImageEx::CImageInnerBevelFrame::~CImageInnerBevelFrame()
{
    // m_factors is null if Process never ran, and the loop then does nothing.
    for (int x = 0; x < m_columns && m_factors; ++x)
        delete[] m_factors[x];
    delete[] m_factors;
}

wxImage CImageEx::CImageInnerBevelFrame::Process(wxImage& image, bool copy)
{
    const int w = m_width = image.GetWidth();
    const int h = m_height = image.GetHeight();
    const long long b = m_frameWidth;
    m_columns = w;
    m_factors = new unsigned char*[static_cast<size_t>(w)];
    for (int x = 0; x < w; ++x)
    {
        m_factors[x] = new unsigned char[static_cast<size_t>(h)];
        for (int y = 0; y < h; ++y)
        {
            unsigned char f = 100;
            // The diagonals mitre the corners: the left band takes a pixel only where x < y and y
            // < h - x. The bottom test needs no such check, as the chain has already claimed the
            // left and right pixels.
            if (x < b && x < y && y < h - x)
                f = 160;
            else if (y < b && y < x && x < w - y)
                f = 160;
            else if (x > w - b && w - x < y && y < h - w + x)
                f = 40;
            else if (y > h - b)
                f = 40;
            m_factors[x][y] = f;
        }
    }
    long long s = m_smoothing;
    // The smoothing map stays within the pixel bound of painted pictures.
    while (s > 1 && (w + s) * (h + s) > MaxPaintPixels)
        s /= 2;
    if (s > 1)
    {
        const int mw = static_cast<int>(w + s), mh = static_cast<int>(h + s), shift = static_cast<int>(s / 2);
        // A margin of neutral 100 surrounds the factors, so windows reaching past the picture stay
        // inside the map and the frame fades at its outer edge too.
        std::vector<int> map(static_cast<size_t>(mw) * mh, 100);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                map[static_cast<size_t>(y + shift) * mw + x + shift] = m_factors[x][y];
        // Running sums along the rows, then down the columns.
        std::vector<int> across(static_cast<size_t>(w) * mh);
        for (int y = 0; y < mh; ++y)
        {
            const int* row = &map[static_cast<size_t>(y) * mw];
            int sum = 0;
            for (int i = 0; i < s; ++i)
                sum += row[i];
            for (int x = 0; x < w; ++x)
            {
                across[static_cast<size_t>(y) * w + x] = sum;
                // The last read is row[w - 1 + s], the final entry of the row.
                sum += row[x + s] - row[x];
            }
        }
        const long long area = s * s;
        for (int x = 0; x < w; ++x)
        {
            long long sum = 0;
            for (int j = 0; j < s; ++j)
                sum += across[static_cast<size_t>(j) * w + x];
            for (int y = 0; y < h; ++y)
            {
                // With s = 4 the window covers picture rows y - 2 to y + 1, and the sum of its 16
                // factors is divided by 16.
                m_factors[x][y] = static_cast<unsigned char>(sum / area);
                if (y + s < mh)
                    sum += across[static_cast<size_t>(y + s) * w + x] - across[static_cast<size_t>(y) * w + x];
            }
        }
    }
    return CImageFilter::Process(image, copy);
}

void CImageEx::CImageInnerBevelFrame::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    const int f = m_factors[x][y];
    if (f == 100)
        return;
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    // 200 * 160 = 32000 exceeds 25599 and gives 255, while 100 * 160 gives 160.
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<unsigned char>(p[c] * f > 25599 ? 255 : p[c] * f / 100);
}
