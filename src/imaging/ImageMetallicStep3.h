#pragma once

#include "imaging/ImageFilter.h"

// Grey into gold (style 1) or ice (style 2) ramps.
class CImageEx::CImageMetallicStep3 : public CImageEx::CImageFilter
{
public:
    explicit CImageMetallicStep3(int style);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    unsigned char m_red[256];
    unsigned char m_green[256];
    unsigned char m_blue[256];
};
