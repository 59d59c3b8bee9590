/*
 * Finds edges by running two correlation passes over the picture and joining their results pixel
 * by pixel. Process has to come first: it fills the gradient images and the pointers that
 * ProcessPixel reads, then hands over to CImageFilter::Process.
 */
#include "imaging/ImageSobel.h"

#include "imaging/ImageCorrelation.h"

#include <cmath>

CImageEx::CImageSobel::CImageSobel(bool invert) : m_invert(invert)
{
    // A pixel depends only on the gradients at its own offset, which stay fixed during the loop.
    m_rowsIndependent = true;
}

wxImage CImageEx::CImageSobel::Process(wxImage& image, bool copy)
{
    m_width = image.GetWidth();
    m_height = image.GetHeight();
    int horizontal[3][3] = {{-1, 0, 1}, {-2, 0, 2}, {-1, 0, 1}};
    int vertical[3][3] = {{1, 2, 1}, {0, 0, 0}, {-1, -2, -1}};
    int* horizontalRows[3] = {horizontal[0], horizontal[1], horizontal[2]};
    int* verticalRows[3] = {vertical[0], vertical[1], vertical[2]};
    // Each pass gets its own deep copy, so both start from the same picture.
    wxImage first = image.Copy();
    CImageCorrelation horizontalFilter(horizontalRows, 3);
    m_horizontal = horizontalFilter.Process(first, true);
    wxImage second = image.Copy();
    CImageCorrelation verticalFilter(verticalRows, 3);
    m_vertical = verticalFilter.Process(second, true);
    m_horizontalData = m_horizontal.GetData();
    m_verticalData = m_vertical.GetData();
    return CImageFilter::Process(image, copy);
}

void CImageEx::CImageSobel::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    const size_t offset = (static_cast<size_t>(y) * m_width + x) * 3;
    unsigned char* out = (copy ? copy : source) + offset;
    for (int c = 0; c < 3; ++c)
    {
        const double gh = m_horizontalData[offset + c], gv = m_verticalData[offset + c];
        double m = std::sqrt(gh * gh + gv * gv);
        // Two full gradients give about 360, which would wrap in a byte; 60 and 80 give 100, or
        // 155 inverted.
        if (m > 255)
            m = 255;
        out[c] = static_cast<unsigned char>(static_cast<int>(m_invert ? 255 - m : m));
    }
}
