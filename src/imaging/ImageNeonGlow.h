/*
 * Declares a filter that holds its own wxColour, so the caller's object need not outlive the
 * constructor call.
 */
#pragma once

#include "imaging/ImageFilter.h"

// Inverted channels scaled by the colour's.
class CImageEx::CImageNeonGlow : public CImageEx::CImageFilter
{
public:
    explicit CImageNeonGlow(const wxColour& colour);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    wxColour m_colour;
};
