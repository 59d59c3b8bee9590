#pragma once

#include "imaging/ImageFilter.h"

// Lightens the top and left band and darkens the bottom and right band,
// optionally with smoothed edges.
class CImageEx::CImageInnerBevelFrame : public CImageEx::CImageFilter
{
public:
    CImageInnerBevelFrame(int width, int smoothing);
    ~CImageInnerBevelFrame() override;
    wxImage Process(wxImage& image, bool copy) override;
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    // Factors column by column: m_factors[x][y] (100 keeps the pixel).
    unsigned char** m_factors = nullptr;
    int m_columns = 0;
    int m_frameWidth;
    int m_smoothing;
};
