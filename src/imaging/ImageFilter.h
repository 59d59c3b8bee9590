#pragma once

#include "imaging/ImageEx.h"

#include <wx/image.h>

#include <functional>

// Base of the filters: Process runs ProcessPixel over every step-th pixel of
// every step-th row, top to bottom and left to right. In place (copy false)
// the routine reads and writes the image's own colour plane; in copy mode it
// reads the image and writes a deep copy, which then becomes the image. An
// image without alpha gets an opaque alpha plane first.
class CImageEx::CImageFilter
{
public:
    CImageFilter() = default;
    CImageFilter(const CImageFilter&) = delete;
    CImageFilter& operator=(const CImageFilter&) = delete;
    virtual ~CImageFilter();

    virtual wxImage Process(wxImage& image, bool copy);
    virtual void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y);
    virtual int GetStep();

    // Limits a value to 0..255.
    static int ClampByte(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

    // Calls band(first, end) over rows 0..rows - 1 cut into bands, on as many
    // threads as the process may use processors when pixels (the work) is
    // large, else once on this thread.
    static void ForEachRowBand(int rows, long long pixels, const std::function<void(int, int)>& band);

protected:
    // Lowest and highest value of each colour channel over the size x size
    // window centred on (x, y); pixels past the edges repeat the edge.
    void WindowMinMax(const unsigned char* source, int x, int y, int size, int low[3], int high[3]) const;

    int m_width = 0;
    int m_height = 0;
    // Copy-mode filters that keep no state between pixels set this: their
    // rows are then shared out among several threads on large images.
    bool m_rowsIndependent = false;
};
