#pragma once

#include "imaging/ImageFilter.h"

// Pushes light pixels darker and dark pixels lighter.
class CImageEx::CImageAquarelle : public CImageEx::CImageFilter
{
public:
    explicit CImageAquarelle(int amount);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_amount;
};
