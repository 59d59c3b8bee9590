#include "imaging/ImageCorrelationXY.h"

#include <algorithm>
#include <cstdint>
#include <vector>

CImageEx::CImageCorrelationXY::CImageCorrelationXY() = default;

CImageEx::CImageCorrelationXY::~CImageCorrelationXY()
{
    delete[] m_kernelX;
    delete[] m_kernelY;
}

wxImage CImageEx::CImageCorrelationXY::Process(wxImage& image, bool)
{
    m_width = image.GetWidth();
    m_height = image.GetHeight();
    if (!image.IsOk() || !m_kernelX || !m_kernelY || m_length < 1)
        return wxImage();
    wxImage across(m_width, m_height, false);
    if (!across.IsOk())
        return wxImage();
    Pass(image.GetData(), across.GetData(), false);
    wxImage down(m_width, m_height, false);
    if (!down.IsOk())
        return wxImage();
    Pass(across.GetData(), down.GetData(), true);
    return down;
}

void CImageEx::CImageCorrelationXY::Pass(const unsigned char* source, unsigned char* destination, bool vertical) const
{
    const int* kernel = vertical ? m_kernelY : m_kernelX;
    const int fullDivisor = vertical ? m_divisorY : m_divisorX;
    const int half = m_length / 2;
    const int w = m_width, h = m_height;
    const size_t stride = static_cast<size_t>(w) * 3;
    const int along = vertical ? h : w;
    // Division by the weight sums through one multiplication: with
    // m = floor(2^40 / d) + 1, (sum * m) >> 40 is the truncated quotient
    // whenever sum * d < 2^40; larger sums divide the slow way.
    std::vector<std::uint64_t> reciprocal(static_cast<size_t>(along));
    std::vector<long long> exactBelow(static_cast<size_t>(along));
    std::vector<int> divisors(static_cast<size_t>(along));
    std::vector<int> firstTap(static_cast<size_t>(along)), endTap(static_cast<size_t>(along));
    // Taps are read from rows first .. end - 1 of the window at position p.
    for (int p = 0; p < along; ++p)
    {
        const int first = std::max(0, half - p);
        const int end = std::min(m_length, along - p + half);
        int divisor = 0;
        if (first == 0 && end == m_length)
            divisor = fullDivisor;
        else
            for (int k = first; k < end; ++k)
                divisor += kernel[k];
        firstTap[p] = first;
        endTap[p] = std::max(first, end);
        divisors[p] = divisor;
        reciprocal[p] = divisor > 0 ? ((std::uint64_t(1) << 40) / static_cast<std::uint64_t>(divisor)) + 1 : 0;
        exactBelow[p] = divisor > 0 ? (1LL << 40) / divisor : 0;
    }
    auto finish = [&](long long sum, int p) -> unsigned char {
        const int divisor = divisors[p];
        long long v = sum;
        if (divisor > 0 && sum >= 0 && sum < exactBelow[p])
            v = static_cast<long long>((static_cast<std::uint64_t>(sum) * reciprocal[p]) >> 40);
        else if (divisor != 0)
            v = sum / divisor;
        return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    const long long pixels = static_cast<long long>(w) * h;
    // Sums are gathered a stretch of a row at a time, small enough to stay
    // in the nearest cache while every tap adds its row to it.
    const long long chunk = 3 * 1024;
    if (!vertical)
    {
        // Along the rows each tap adds a shifted copy of the row to the sums,
        // so that the inner loop runs over contiguous bytes.
        ForEachRowBand(h, pixels * m_length / 8, [&](int firstRow, int endRow) {
            std::vector<int> sums(static_cast<size_t>(chunk));
            for (int y = firstRow; y < endRow; ++y)
            {
                const unsigned char* line = source + y * stride;
                unsigned char* out = destination + y * stride;
                for (long long begin = 0; begin < static_cast<long long>(stride); begin += chunk)
                {
                    const long long stop = std::min<long long>(begin + chunk, stride);
                    std::fill(sums.begin(), sums.end(), 0);
                    int* acc = sums.data();
                    for (int k = 0; k < m_length; ++k)
                    {
                        const long long shift = (static_cast<long long>(k) - half) * 3;
                        // Bytes i of the row whose source i + shift lies in the row.
                        const long long first = std::max(begin, -shift);
                        const long long end = std::min(stop, static_cast<long long>(stride) - shift);
                        const int weight = kernel[k];
                        const unsigned char* from = line + first + shift;
                        int* to = acc + (first - begin);
                        for (long long i = 0; i < end - first; ++i)
                            to[i] += weight * from[i];
                    }
                    for (long long i = begin; i < stop; ++i)
                        out[i] = finish(acc[i - begin], static_cast<int>(i / 3));
                }
            }
        });
        return;
    }
    // Down the columns each tap adds a whole source row to the sums, so that
    // every source row is read front to back.
    ForEachRowBand(h, pixels * m_length / 8, [&](int firstRow, int endRow) {
        std::vector<int> sums(static_cast<size_t>(chunk));
        for (int y = firstRow; y < endRow; ++y)
        {
            unsigned char* out = destination + y * stride;
            for (long long begin = 0; begin < static_cast<long long>(stride); begin += chunk)
            {
                const long long stop = std::min<long long>(begin + chunk, stride);
                std::fill(sums.begin(), sums.end(), 0);
                int* acc = sums.data();
                const long long count = stop - begin;
                for (int k = firstTap[y]; k < endTap[y]; ++k)
                {
                    const unsigned char* line = source + (static_cast<size_t>(y) + k - half) * stride + begin;
                    const int weight = kernel[k];
                    for (long long i = 0; i < count; ++i)
                        acc[i] += weight * line[i];
                }
                for (long long i = 0; i < count; ++i)
                    out[begin + i] = finish(acc[i], y);
            }
        }
    });
}
