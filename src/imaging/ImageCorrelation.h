#pragma once

#include "imaging/ImageFilter.h"

// Correlation with a kernel given as rows; the window is cut at the
// edges and the remaining weights renormalise.
class CImageEx::CImageCorrelation : public CImageEx::CImageFilter
{
public:
    CImageCorrelation(int** rows, int size);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int** m_rows;
    int m_size;
};
