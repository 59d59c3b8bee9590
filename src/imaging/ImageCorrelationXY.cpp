#include "imaging/ImageCorrelationXY.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
// Bytes summed at a time, so that the sums stay in the nearest cache.
constexpr int CorrelationBlock = 1024;

// Writes bytes [0, count) of out: the centre row times weights[0] plus, for
// every j from 1 to half, weights[j] times the sum of the rows before[j] and
// after[j], each total divided by the divisor and truncated. Taps are summed
// in 16-bit lanes, as many at a time as cannot overflow them (every weight
// is at most 128), and those part sums in 32 bits. The quotient is taken as
// (sum + 1/2) * (1 / divisor) in single precision: the half keeps the true
// value at least 1 / (2 divisor) away from an integer, far more than the
// rounding error of sums below 2^20, so it truncates exactly.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Wider vectors where the processor has them.
__attribute__((target_clones("avx2", "default")))
#endif
void SymmetricSums(const unsigned char* centre, const unsigned char* const* before, const unsigned char* const* after,
                   const int* weights, int half, float reciprocal, long long count, unsigned char* out)
{
    std::uint16_t part[CorrelationBlock];
    std::uint32_t total[CorrelationBlock];
    for (long long begin = 0; begin < count; begin += CorrelationBlock)
    {
        const int n = static_cast<int>(std::min<long long>(CorrelationBlock, count - begin));
        bool single = true;
        for (int j = 0; j <= half;)
        {
            // Taps j .. end - 1 together stay below 2^16.
            int end = j, bound = 0;
            while (end <= half)
            {
                const int most = (end == 0 ? 255 : 510) * weights[end];
                if (end > j && bound + most > 65535)
                    break;
                bound += most;
                ++end;
            }
            for (int k = j; k < end; ++k)
            {
                const std::uint16_t w = static_cast<std::uint16_t>(weights[k]);
                if (k == 0)
                {
                    const unsigned char* c = centre + begin;
                    for (int i = 0; i < n; ++i)
                        part[i] = static_cast<std::uint16_t>(w * c[i]);
                    continue;
                }
                const unsigned char* lo = before[k] + begin;
                const unsigned char* hi = after[k] + begin;
                if (k == j)
                    for (int i = 0; i < n; ++i)
                        part[i] = static_cast<std::uint16_t>(w * static_cast<std::uint16_t>(lo[i] + hi[i]));
                else
                    for (int i = 0; i < n; ++i)
                        part[i] = static_cast<std::uint16_t>(part[i] + w * static_cast<std::uint16_t>(lo[i] + hi[i]));
            }
            if (j == 0 && end > half)
                break;
            if (j == 0)
                for (int i = 0; i < n; ++i)
                    total[i] = part[i];
            else
                for (int i = 0; i < n; ++i)
                    total[i] += part[i];
            single = false;
            j = end;
        }
        unsigned char* o = out + begin;
        if (single)
            for (int i = 0; i < n; ++i)
                o[i] = static_cast<unsigned char>(static_cast<int>((static_cast<float>(part[i]) + 0.5f) * reciprocal));
        else
            for (int i = 0; i < n; ++i)
                o[i] = static_cast<unsigned char>(static_cast<int>((static_cast<float>(total[i]) + 0.5f) * reciprocal));
    }
}
} // namespace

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
    wxImage result(m_width, m_height, false);
    if (!result.IsOk())
        return wxImage();
    if (SymmetricPasses(image.GetData(), result.GetData()))
        return result;
    wxImage across(m_width, m_height, false);
    if (!across.IsOk())
        return wxImage();
    Pass(image.GetData(), across.GetData(), false);
    Pass(across.GetData(), result.GetData(), true);
    return result;
}

bool CImageEx::CImageCorrelationXY::SymmetricPasses(const unsigned char* source, unsigned char* destination) const
{
    const int n = m_length;
    const int half = n / 2;
    long long total = 0;
    for (int k = 0; k < n; ++k)
    {
        if (m_kernelX[k] < 0 || m_kernelX[k] > 128 || m_kernelX[k] != m_kernelY[k] || m_kernelX[k] != m_kernelX[n - 1 - k])
            return false;
        total += m_kernelX[k];
    }
    if (n % 2 == 0 || m_kernelX[half] <= 0 || total != m_divisorX || total != m_divisorY || total * 255 >= (1 << 20))
        return false;

    const int w = m_width, h = m_height;
    const size_t stride = static_cast<size_t>(w) * 3;
    // weights[j] is the weight j taps away from the centre.
    std::vector<int> weights(static_cast<size_t>(half) + 1);
    for (int j = 0; j <= half; ++j)
        weights[j] = m_kernelX[half + j];
    const float reciprocal = 1.0f / static_cast<float>(total);
    auto sums = [&](const unsigned char* centre, const unsigned char* const* before, const unsigned char* const* after,
                    long long count, unsigned char* out) {
        SymmetricSums(centre, before, after, weights.data(), half, reciprocal, count, out);
    };
    // The taps first .. end - 1 of the window at position p that fall inside
    // a line of the given length.
    auto window = [&](int p, int length, int& first, int& end) {
        first = std::max(0, half - p);
        end = std::min(n, length - p + half);
    };

    // Across one row: whole windows in the middle, cut ones at the ends.
    auto across = [&](const unsigned char* line, unsigned char* out) {
        const int inner = w - 2 * half;
        if (inner > 0)
        {
            std::vector<const unsigned char*> before(static_cast<size_t>(half) + 1), after(before.size());
            const unsigned char* centre = line + 3 * half;
            for (int j = 1; j <= half; ++j)
            {
                before[j] = centre - 3 * j;
                after[j] = centre + 3 * j;
            }
            sums(centre, before.data(), after.data(), 3LL * inner, out + 3 * half);
        }
        for (int p = 0; p < w; ++p)
        {
            if (inner > 0 && p == half)
                p = w - half;
            if (p >= w)
                break;
            int first, end;
            window(p, w, first, end);
            int divisor = 0;
            int sum[3] = {0, 0, 0};
            for (int k = first; k < end; ++k)
            {
                const unsigned char* q = line + (p + k - half) * 3;
                const int weight = m_kernelX[k];
                divisor += weight;
                sum[0] += weight * q[0];
                sum[1] += weight * q[1];
                sum[2] += weight * q[2];
            }
            for (int c = 0; c < 3; ++c)
                out[p * 3 + c] = static_cast<unsigned char>(std::min(255, sum[c] / divisor));
        }
    };

    ForEachRowBand(h, static_cast<long long>(w) * h * n / 8, [&](int firstRow, int endRow) {
        // Rows blurred across, row r in slot r % n: the window of an output
        // row is always in the ring.
        std::vector<unsigned char> ring(stride * n);
        auto slot = [&](int row) { return ring.data() + static_cast<size_t>(row % n) * stride; };
        std::vector<const unsigned char*> before(static_cast<size_t>(half) + 1), after(before.size());
        std::vector<int> wide(stride);
        int next = std::max(0, firstRow - half);
        for (int y = firstRow; y < endRow; ++y)
        {
            for (const int last = std::min(h - 1, y + half); next <= last; ++next)
                across(source + static_cast<size_t>(next) * stride, slot(next));
            unsigned char* out = destination + static_cast<size_t>(y) * stride;
            if (y >= half && y + half < h)
            {
                for (int j = 1; j <= half; ++j)
                {
                    before[j] = slot(y - j);
                    after[j] = slot(y + j);
                }
                sums(slot(y), before.data(), after.data(), static_cast<long long>(stride), out);
                continue;
            }
            // Near the top or bottom the window is cut.
            int first, end;
            window(y, h, first, end);
            int divisor = 0;
            std::fill(wide.begin(), wide.end(), 0);
            for (int k = first; k < end; ++k)
            {
                const unsigned char* line = slot(y + k - half);
                const int weight = m_kernelY[k];
                divisor += weight;
                for (size_t i = 0; i < stride; ++i)
                    wide[i] += weight * line[i];
            }
            for (size_t i = 0; i < stride; ++i)
                out[i] = static_cast<unsigned char>(std::min(255, wide[i] / divisor));
        }
    });
    return true;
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
