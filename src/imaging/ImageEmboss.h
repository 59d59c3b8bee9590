#pragma once

#include "imaging/ImageFilter.h"

// Difference to the lower-right neighbour over a base colour, in place.
class CImageEx::CImageEmboss : public CImageEx::CImageFilter
{
public:
    CImageEmboss(const wxColour& base, bool reverse);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    wxColour m_base;
    bool m_reverse;
};
