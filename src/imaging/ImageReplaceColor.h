#pragma once

#include "imaging/ImageFilter.h"

// Colours within tolerance of the old colour become the new one.
class CImageEx::CImageReplaceColor : public CImageEx::CImageFilter
{
public:
    CImageReplaceColor(const wxColour& oldColour, const wxColour& newColour, int tolerance);
    wxImage Process(wxImage& image, bool copy) override;
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_tolerance;
    wxColour m_old;
    wxColour m_new;
    unsigned char* m_alpha = nullptr;
};
