#pragma once

#include "imaging/ImageFilter.h"

// Separable correlation: a horizontal pass, then a vertical pass; windows
// are cut at the edges and renormalised (truncating division by the weights
// that fell inside). The result has no alpha channel.
class CImageEx::CImageCorrelationXY : public CImageEx::CImageFilter
{
public:
    CImageCorrelationXY();
    ~CImageCorrelationXY() override;
    wxImage Process(wxImage& image, bool copy) override;

protected:
    // Runs one pass from source into destination (same size, 3 bytes a pixel).
    void Pass(const unsigned char* source, unsigned char* destination, bool vertical) const;
    // Both passes at once for the same symmetric kernel of non-negative
    // weights both ways: rows blurred across go into a ring of kernel-length
    // rows from which the output rows are summed down, so that every byte is
    // read and written once. False (nothing done) for other kernels.
    bool SymmetricPasses(const unsigned char* source, unsigned char* destination) const;

    int m_divisorX = 0;
    int m_divisorY = 0;
    int* m_kernelX = nullptr;
    int* m_kernelY = nullptr;
    int m_length = 0;
};
