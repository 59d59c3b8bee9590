/*
 * Drives a filter over an image and gives derived filters two helpers, one that shares rows among
 * threads and one that searches a pixel window. Process records the image size in m_width and
 * m_height, which pixel routines and the window search rely on, so it has to set them first. The
 * plain loop runs in a fixed order on one thread; bands are used only for filters that declare
 * their rows independent.
 */
#include "imaging/ImageFilter.h"

#include "platform/ProcessorCount.h"

#include <algorithm>
#include <thread>
#include <vector>

CImageEx::CImageFilter::~CImageFilter() = default;

// The band length is rounded up, so late bands may be short or empty: 33 rows on 16 threads give
// bands of 3, and threads 11 to 15 are not started. The calling thread does the first band, then
// joins the rest, because band may refer to the caller's locals.
void CImageEx::CImageFilter::ForEachRowBand(int rows, long long pixels, const std::function<void(int, int)>& band)
{
    // Below about a megapixel the threads cost more than they save. Never
    // more threads than processors the process may run on.
    const int threads = pixels < (1LL << 20) ? 1 : std::min(CProcessorCount::Usable(), 16);
    if (threads <= 1 || rows < 2 * threads)
    {
        band(0, rows);
        return;
    }
    std::vector<std::thread> workers;
    workers.reserve(threads - 1);
    const int per = (rows + threads - 1) / threads;
    for (int t = 1; t < threads; ++t)
    {
        const int first = t * per;
        const int end = std::min(rows, first + per);
        if (first < end)
            workers.emplace_back(band, first, end);
    }
    band(0, std::min(rows, per));
    for (std::thread& worker : workers)
        worker.join();
}

// A window of 3 at x = 0 reads columns 0, 0 and 1. An even size reaches one pixel further left and
// up. A size below 1 leaves low at 255 and high at 0.
void CImageEx::CImageFilter::WindowMinMax(const unsigned char* source, int x, int y, int size, int low[3],
                                          int high[3]) const
{
    const int half = size / 2;
    const size_t stride = static_cast<size_t>(m_width) * 3;
    for (int c = 0; c < 3; ++c)
    {
        low[c] = 255;
        high[c] = 0;
    }
    for (int j = 0; j < size; ++j)
    {
        const int row = std::min(std::max(y + j - half, 0), m_height - 1);
        for (int i = 0; i < size; ++i)
        {
            const int column = std::min(std::max(x + i - half, 0), m_width - 1);
            const unsigned char* p = source + row * stride + column * 3;
            for (int c = 0; c < 3; ++c)
            {
                low[c] = std::min(low[c], static_cast<int>(p[c]));
                high[c] = std::max(high[c], static_cast<int>(p[c]));
            }
        }
    }
}

wxImage CImageEx::CImageFilter::Process(wxImage& image, bool copy)
{
    m_width = image.GetWidth();
    m_height = image.GetHeight();
    // Done before the duplicate is made, so that the copy has an alpha plane too.
    if (!image.HasAlpha())
        image.InitAlpha();
    unsigned char* source = image.GetData();
    wxImage duplicate;
    unsigned char* target = nullptr;
    if (copy)
    {
        duplicate = image.Copy();
        target = duplicate.GetData();
    }
    // A step of zero or less would keep the loops from advancing.
    const int step = std::max(1, GetStep());
    if (copy && step == 1 && m_rowsIndependent)
    {
        ForEachRowBand(m_height, static_cast<long long>(m_width) * m_height, [&](int first, int end) {
            for (int y = first; y < end; ++y)
                for (int x = 0; x < m_width; ++x)
                    ProcessPixel(source, target, x, y);
        });
    }
    else
    {
        for (int y = 0; y < m_height; y += step)
            for (int x = 0; x < m_width; x += step)
                ProcessPixel(source, target, x, y);
    }
    // The caller's image now holds the written pixels as well, so source must not be used after
    // this.
    if (copy)
        image = duplicate;
    return image;
}

void CImageEx::CImageFilter::ProcessPixel(unsigned char*, unsigned char*, int, int)
{
}

int CImageEx::CImageFilter::GetStep()
{
    return 1;
}
