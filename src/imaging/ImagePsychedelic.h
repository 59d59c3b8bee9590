/*
 * Declares a filter that uses amount and frequency up in its constructor and keeps the resulting
 * table.
 */
#pragma once

#include "imaging/ImageFilter.h"

// Channels through a sine-shaped table.
class CImageEx::CImagePsychedelic : public CImageEx::CImageFilter
{
public:
    CImagePsychedelic(int amount, int frequency);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    unsigned char m_table[256];
};
