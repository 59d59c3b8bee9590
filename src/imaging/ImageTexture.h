#pragma once

#include "imaging/ImageFilter.h"

#include <wx/colour.h>

// Lightens and darkens by a relief texture of the picture's size; the
// constructor turns the texture passed in into its relief.
class CImageEx::CImageTexture : public CImageEx::CImageFilter
{
public:
    CImageTexture(wxImage& texture, int depth);
    ~CImageTexture() override;
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_depth;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    // Texture colours column by column: m_columns[x][y].
    wxColour** m_columns = nullptr;
};
