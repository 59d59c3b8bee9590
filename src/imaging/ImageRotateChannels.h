#pragma once

#include "imaging/ImageFilter.h"

// Reorders the three channels (kinds 1 to 5).
class CImageEx::CImageRotateChannels : public CImageEx::CImageFilter
{
public:
    explicit CImageRotateChannels(int kind);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_kind;
};
