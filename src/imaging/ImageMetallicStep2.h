/*
 * Declares a filter that spends levels and offset in its constructor and keeps just the finished
 * table.
 */
#pragma once

#include "imaging/ImageFilter.h"

// Grey levels through a zigzag table.
class CImageEx::CImageMetallicStep2 : public CImageEx::CImageFilter
{
public:
    CImageMetallicStep2(int levels, int offset);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    unsigned char m_table[256];
};
