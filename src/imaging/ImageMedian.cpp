/*
 * Replaces a pixel by the middle entry of its neighbourhood, sorted with CompareColors. The array
 * m_colours is scratch space that each call refills, so one object must not process two pixels at
 * the same time.
 */
#include "imaging/ImageMedian.h"

#include <algorithm>
#include <cstdlib>

// Size 5 spans offsets -2 to 2, size 4 spans -2 to 1.
CImageEx::CImageMedian::CImageMedian(int size)
    : m_size(size), m_lower(size / 2), m_upper(size - size / 2), m_colours(new wxColour[static_cast<size_t>(size) * size])
{
}

CImageEx::CImageMedian::~CImageMedian()
{
    delete[] m_colours;
}

void CImageEx::CImageMedian::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    const size_t stride = static_cast<size_t>(m_width) * 3;
    int n = 0;
    for (int i = -m_lower; i < m_upper; ++i)
    {
        // Edge pixels repeat, so n ends at size * size and the middle index stays fixed.
        const int column = std::min(std::max(x + i, 0), m_width - 1);
        for (int j = -m_lower; j < m_upper; ++j)
        {
            const int row = std::min(std::max(y + j, 0), m_height - 1);
            const unsigned char* p = source + row * stride + column * 3;
            m_colours[n++].Set(p[0], p[1], p[2]);
        }
    }
    std::qsort(m_colours, static_cast<size_t>(n), sizeof(wxColour), CompareColors);
    const wxColour& middle = m_colours[m_size * m_size / 2];
    unsigned char* out = (copy ? copy : source) + y * stride + x * 3;
    out[0] = middle.Red();
    out[1] = middle.Green();
    out[2] = middle.Blue();
}
