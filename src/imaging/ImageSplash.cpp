/*
 * Scatters a picture by filling each pixel of copy from a random nearby pixel of source; without a
 * copy nothing is written.
 */
#include "imaging/ImageSplash.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

// At least 1, as the size is a divisor in ProcessPixel.
CImageEx::CImageSplash::CImageSplash(int size) : m_size(size < 1 ? 1 : size)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void CImageEx::CImageSplash::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    // Size 5 gives offsets -2 to 2, size 4 gives -2 to 1.
    long long column = static_cast<long long>(x) - m_size / 2 + std::rand() % m_size;
    long long row = static_cast<long long>(y) - m_size / 2 + std::rand() % m_size;
    column = std::max(0LL, std::min(column, static_cast<long long>(m_width) - 1));
    row = std::max(0LL, std::min(row, static_cast<long long>(m_height) - 1));
    if (!copy)
        return;
    const unsigned char* from = source + (static_cast<size_t>(row) * m_width + column) * 3;
    unsigned char* to = copy + (static_cast<size_t>(y) * m_width + x) * 3;
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}
