#pragma once

#include "imaging/ImageFilter.h"

// The picture's alpha from a mask fading out over width pixels at the
// border.
class CImageEx::CImageSoftEdges : public CImageEx::CImageFilter
{
public:
    explicit CImageSoftEdges(int width);
    wxImage Process(wxImage& image, bool copy) override;
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    wxImage m_mask;
    unsigned char* m_maskData = nullptr;
    unsigned char* m_alpha = nullptr;
    int m_edgeWidth;
};
