/*
 * Declares a filter that holds both gradient pictures as members, because the raw pointers
 * ProcessPixel reads through point into their pixel data.
 */
#pragma once

#include "imaging/ImageFilter.h"

// Gradient magnitude of the Sobel kernels, inverted when asked.
class CImageEx::CImageSobel : public CImageEx::CImageFilter
{
public:
    explicit CImageSobel(bool invert);
    wxImage Process(wxImage& image, bool copy) override;
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    bool m_invert;
    wxImage m_horizontal;
    wxImage m_vertical;
    unsigned char* m_horizontalData = nullptr;
    unsigned char* m_verticalData = nullptr;
};
