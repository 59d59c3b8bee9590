#pragma once

#include "imaging/ImageFilter.h"

// Difference of the columns left and right over a base colour.
class CImageEx::CImageEmbossMore : public CImageEx::CImageFilter
{
public:
    CImageEmbossMore(const wxColour& base, bool reverse);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    wxColour m_base;
    bool m_reverse;
};
