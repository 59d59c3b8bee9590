#pragma once

#include "imaging/ImageFilter.h"

// Faded, tinted grey with random streaks; the column offsets belong
// to the caller.
class CImageEx::CImageOldPhoto : public CImageEx::CImageFilter
{
public:
    CImageOldPhoto(int strength, int* columnOffsets);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_strength;
    int* m_columnOffsets;
    int m_offset = 0;
};
