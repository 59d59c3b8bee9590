#pragma once

// Numbers read from a project file are held to sane ranges as they are read,
// so that the arithmetic of drawing, layout and page writing done on them
// stays within int. Each range holds every value the program writes.

#include "foundation/wxSerialize.h"

#include <algorithm>
#include <climits>

// Positions and sizes of objects, in pixels: the largest side of a page,
// which is also the largest side of a picture the toolkit can paint on.
constexpr int MaxArchivedCoordinate = 0x7fff;
// Borders, margins, paddings, spacings, radii, offsets and the like, in
// pixels.
constexpr int MaxArchivedSpacing = 999;
// Shadow blurs, in pixels: the inspector's range, since the blurred picture
// grows with the square of the blur.
constexpr int MaxArchivedBlur = 100;
// Columns and rows of a grid, counted.
constexpr int MaxArchivedGridCount = 999;
// Font sizes, in points or pixels.
constexpr int MaxArchivedFontSize = 999;
// Delays, lengths and intervals, in the unit the field counts.
constexpr int MaxArchivedDelay = 9999;

// A sum worked out wide, held to int.
inline int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Writes the field when storing; when loading, reads it and holds it to
// low..high, a value beyond them taking the nearer end. A failed read keeps
// the field as it was.
inline void TransferBounded(wxSerialize& archive, int& field, int low, int high)
{
    if (archive.IsStoring())
    {
        archive << field;
        return;
    }
    int value = 0;
    if (archive.ReadInt(value))
        field = std::clamp(value, low, high);
}

// The same for both sides of a size.
inline void TransferBounded(wxSerialize& archive, wxSize& field, int low, int high)
{
    if (archive.IsStoring())
    {
        archive << field;
        return;
    }
    int width = 0;
    int height = 0;
    if (archive.ReadIntInt(width, height))
        field.Set(std::clamp(width, low, high), std::clamp(height, low, high));
}
