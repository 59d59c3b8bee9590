/*
 * Shifts a picture's brightness by an embossed texture. The constructor filters the texture and
 * stores it as columns of colours; ProcessPixel then adds a share of each texture channel's
 * distance from 128 to the pixel in place. With an invalid texture m_columns stays null and the
 * picture is left alone.
 */
#include "imaging/ImageTexture.h"

#include "imaging/ImageKernel.h"

CImageEx::CImageTexture::CImageTexture(wxImage& texture, int depth) : m_depth(depth)
{
    if (!texture.IsOk())
        return;
    // The weights sum to zero, so evenly coloured areas add no relief.
    long relief[9] = {0, 0, -1, 0, 0, 0, 1, 0, 0};
    CImageKernel kernel(relief, 3, 0, 127);
    texture = kernel.Process(texture, true);
    m_textureWidth = texture.GetWidth();
    m_textureHeight = texture.GetHeight();
    const unsigned char* data = texture.GetData();
    m_columns = new wxColour*[static_cast<size_t>(m_textureWidth)];
    for (int x = 0; x < m_textureWidth; ++x)
    {
        m_columns[x] = new wxColour[static_cast<size_t>(m_textureHeight)];
        for (int y = 0; y < m_textureHeight; ++y)
        {
            const unsigned char* p = data + (static_cast<size_t>(y) * m_textureWidth + x) * 3;
            m_columns[x][y].Set(p[0], p[1], p[2]);
        }
    }
}

CImageEx::CImageTexture::~CImageTexture()
{
    // Each column is its own array and must go before the array of pointers.
    for (int x = 0; x < m_textureWidth && m_columns; ++x)
        delete[] m_columns[x];
    delete[] m_columns;
}

void CImageEx::CImageTexture::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    // The texture repeats by its own size, so a smaller one is never read
    // beyond its end.
    if (!m_columns || m_textureWidth <= 0 || m_textureHeight <= 0)
        return;
    const wxColour& t = m_columns[x % m_textureWidth][y % m_textureHeight];
    const int texture[3] = {t.Red(), t.Green(), t.Blue()};
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    // At depth 50 a texture value of 168 adds 20; the wide product cannot overflow.
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<unsigned char>(ClampByte(static_cast<int>(p[c] + static_cast<long long>(texture[c] - 128) * m_depth / 100)));
}
