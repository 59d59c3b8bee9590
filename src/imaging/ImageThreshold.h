#pragma once

#include "imaging/ImageFilter.h"

// Pixels whose level lies in low..high take the inside colour, the
// others the outside colour (or their level in steps of 16).
class CImageEx::CImageThreshold : public CImageEx::CImageFilter
{
public:
    CImageThreshold(bool levels, int low, int high, int channel, const wxColour& outside,
                    const wxColour& inside);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    bool m_levels;
    int m_high;
    int m_channel;
    int m_low;
    wxColour m_outside;
    wxColour m_inside;
};
