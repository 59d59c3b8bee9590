/*
 * Recolours in place the pixels whose three channels all lie within m_tolerance of the old colour,
 * and sets their alpha too if the image has any.
 */
#include "imaging/ImageReplaceColor.h"

CImageEx::CImageReplaceColor::CImageReplaceColor(const wxColour& oldColour, const wxColour& newColour, int tolerance)
    : m_tolerance(tolerance), m_old(oldColour), m_new(newColour)
{
}

wxImage CImageEx::CImageReplaceColor::Process(wxImage& image, bool copy)
{
    // Must be set before the base Process starts, as ProcessPixel writes through it.
    m_alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    return CImageFilter::Process(image, copy);
}

void CImageEx::CImageReplaceColor::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    const int old[3] = {m_old.Red(), m_old.Green(), m_old.Blue()};
    // One channel out of range rejects the pixel; tolerance 0 demands an exact match.
    for (int c = 0; c < 3; ++c)
        if (p[c] < static_cast<long long>(old[c]) - m_tolerance || p[c] > static_cast<long long>(old[c]) + m_tolerance)
            return;
    if (m_alpha)
        m_alpha[static_cast<size_t>(y) * m_width + x] = m_new.Alpha();
    p[0] = m_new.Red();
    p[1] = m_new.Green();
    p[2] = m_new.Blue();
}
