#pragma once

#include "imaging/ImageFilter.h"

#include <wx/colour.h>

// The colour of middle luminance over the window.
class CImageEx::CImageMedian : public CImageEx::CImageFilter
{
public:
    explicit CImageMedian(int size);
    ~CImageMedian() override;
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_size;
    int m_lower;
    int m_upper;
    wxColour* m_colours;
};
