/*
 * Scales the chosen colour by the inverse of each source channel, so black turns into the full
 * colour and white into black.
 */
#include "imaging/ImageNeonGlow.h"

CImageEx::CImageNeonGlow::CImageNeonGlow(const wxColour& colour) : m_colour(colour)
{
    m_rowsIndependent = true;
}

void CImageEx::CImageNeonGlow::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    const size_t offset = (static_cast<size_t>(y) * m_width + x) * 3;
    unsigned char* out = (copy ? copy : source) + offset;
    const int colour[3] = {m_colour.Red(), m_colour.Green(), m_colour.Blue()};
    // Colour 200 over source 155 gives 200 * 100 / 255 = 78.
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<unsigned char>(colour[c] * (255 - source[offset + c]) / 255);
}
