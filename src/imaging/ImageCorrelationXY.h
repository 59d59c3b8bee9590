#pragma once

#include "imaging/ImageFilter.h"

// Separable correlation: a horizontal pass into a new image, then a
// vertical pass into another; windows are cut at the edges and renormalised.
// The result has no alpha channel.
class CImageEx::CImageCorrelationXY : public CImageEx::CImageFilter
{
public:
    CImageCorrelationXY();
    ~CImageCorrelationXY() override;
    wxImage Process(wxImage& image, bool copy) override;

protected:
    // Runs one pass from source into destination (same size, 3 bytes a pixel).
    void Pass(const unsigned char* source, unsigned char* destination, bool vertical) const;

    int m_divisorX = 0;
    int m_divisorY = 0;
    int* m_kernelX = nullptr;
    int* m_kernelY = nullptr;
    int m_length = 0;
};
