/*
 * Resamples a picture turned about a point. TurnedBounds maps the four corners forward to find the
 * box the result fills; Rotate allocates that box and walks it row by row, mapping each result
 * pixel back to a source position and blending the source pixels around it by inverse squared
 * distance. Both methods negate the angle themselves and must keep the same sign, or the box and
 * the pixels in it would no longer fit together. An invalid source or a failed allocation gives an
 * invalid wxImage.
 */
#include "imaging/ImageRotation.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Compared with squared distances, so it stands for a hit within 0.00001 pixel. It also keeps the
// weights 1/d away from a division by zero.
constexpr double RotationEpsilon = 1e-10;

// Two values as the lanes of a vector, the first low.
inline __m128d RotationPair(int low, int high)
{
    // _mm_set_epi32 takes the highest lane first and the conversion reads the two lowest, hence
    // the reversed order of the arguments.
    return _mm_cvtepi32_pd(_mm_set_epi32(0, 0, high, low));
}
} // namespace

wxRect CImageRotation::TurnedBounds(const wxSize& size, double angle, const wxPoint& centre)
{
    // Image rows grow downwards, so the negated angle makes a positive one turn counter-clockwise
    // on the screen.
    angle = -angle;
    const double w = size.GetWidth();
    const double h = size.GetHeight();
    const double cosAngle = std::cos(angle);
    const double sinAngle = std::sin(angle);
    const double cx = centre.x;
    const double cy = centre.y;
    const auto turnedX = [&](double x, double y) { return cx + (x - cx) * cosAngle - (y - cy) * sinAngle; };
    const auto turnedY = [&](double x, double y) { return cy + (y - cy) * cosAngle + (x - cx) * sinAngle; };
    // The corners use w and h, not the last pixel's w - 1 and h - 1, so the box can be wider than
    // the pixels need.
    const double xs[4] = {turnedX(0, 0), turnedX(0, h), turnedX(w, 0), turnedX(w, h)};
    const double ys[4] = {turnedY(0, 0), turnedY(0, h), turnedY(w, 0), turnedY(w, h)};
    const int x1a = static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    const int y1a = static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    const int x2a = static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    const int y2a = static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
    // Both end columns and rows count, hence the + 1: a 4 x 2 picture at angle 0 about (0, 0)
    // gives a 5 x 3 box at (0, 0), whose last column and row Rotate leaves blank.
    return wxRect(x1a, y1a, x2a - x1a + 1, y2a - y1a + 1);
}

wxImage CImageRotation::Rotate(const wxImage& image, double angle, const wxPoint& centre)
{
    if (!image.IsOk())
        return wxImage();
    // Needs the angle as passed in, since TurnedBounds negates it too; keep this before the
    // negation below.
    const wxRect bounds = TurnedBounds(image.GetSize(), angle, centre);
    angle = -angle;
    const bool hasAlpha = image.HasAlpha();
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const double cosAngle = std::cos(angle);
    const double sinAngle = std::sin(angle);
    const double cx = centre.x;
    const double cy = centre.y;

    // The box of the turned corners.
    const int x1a = bounds.x;
    const int y1a = bounds.y;
    const int rW = bounds.width;
    const int rH = bounds.height;
    // The memory is not cleared, so every path through the pixel loop has to write its pixel.
    wxImage rotated(rW, rH, false);
    if (!rotated.IsOk())
        return wxImage();
    if (hasAlpha)
    {
        rotated.SetAlpha();
        if (!rotated.GetAlpha())
            return wxImage();
    }
    unsigned char blankR = 0, blankG = 0, blankB = 0;
    if (image.HasMask())
    {
        blankR = image.GetMaskRed();
        blankG = image.GetMaskGreen();
        blankB = image.GetMaskBlue();
        rotated.SetMaskColour(blankR, blankG, blankB);
    }

    // A result pixel (x, y) reads the source at
    //   sx = (cx + (X - cx) cos) - (Y - cy) (-sin)
    //   sy = (cy + (Y - cy) cos) + (X - cx) (-sin)
    // with X = x + x1a and Y = y + y1a: each product depends on the column
    // or on the row only, so it is worked out once for each.
    const double minusSin = -sinAngle;
    std::vector<double> columnX(static_cast<size_t>(rW)), columnY(static_cast<size_t>(rW));
    for (int x = 0; x < rW; ++x)
    {
        const double X = x + x1a;
        columnX[static_cast<size_t>(x)] = cx + (X - cx) * cosAngle;
        columnY[static_cast<size_t>(x)] = (X - cx) * minusSin;
    }

    const unsigned char* data = image.GetData();
    const unsigned char* alpha = hasAlpha ? image.GetAlpha() : nullptr;
    unsigned char* dst = rotated.GetData();
    unsigned char* alphaDst = hasAlpha ? rotated.GetAlpha() : nullptr;
    const size_t stride = 3 * static_cast<size_t>(w);
    // A quarter pixel past the centre of the last column: for w = 10 positions below 9.25 still
    // count as inside, matching the -0.25 on the other side.
    const double right = w - 0.75;
    const double bottom = h - 0.75;
    const double lastX = w - 1;
    const double lastY = h - 1;

    for (int y = 0; y < rH; ++y)
    {
        const double Y = y + y1a;
        const double rowX = (Y - cy) * minusSin;
        const double rowY = cy + (Y - cy) * cosAngle;
        for (int x = 0; x < rW; ++x)
        {
            // For a quarter turn about (0, 0), minusSin is 1 and cosAngle about 0, so result
            // position (2, -3) reads the source near (3, 2).
            const double sx = columnX[static_cast<size_t>(x)] - rowX;
            const double sy = rowY + columnY[static_cast<size_t>(x)];
            if (!(-0.25 < sx && sx < right && -0.25 < sy && sy < bottom))
            {
                dst[0] = blankR;
                dst[1] = blankG;
                dst[2] = blankB;
                // The output pointers only ever step forward, so a blank pixel must advance them
                // as well or the rest of the picture would shift.
                dst += 3;
                if (alphaDst)
                    *alphaDst++ = 0;
                continue;
            }
            // Inside, the pixels either side (truncation is the floor of a
            // positive value); at the edges, the nearest one, which a value
            // within a quarter pixel outside rounds to.
            int x1, x2, y1, y2;
            // The strict bounds keep x2 within the row: with w = 10, 8.6 gives columns 8 and 9,
            // while 9.1 takes column 9 twice.
            if (0 < sx && sx < lastX)
            {
                x1 = static_cast<int>(sx);
                x2 = x1 + (sx > x1 ? 1 : 0);
            }
            else
                x1 = x2 = sx <= 0 ? 0 : w - 1;
            if (0 < sy && sy < lastY)
            {
                y1 = static_cast<int>(sy);
                y2 = y1 + (sy > y1 ? 1 : 0);
            }
            else
                y1 = y2 = sy <= 0 ? 0 : h - 1;

            // d1 to d4 go round the corners from top left through top right and bottom right to
            // bottom left. v1 to v4, the weights and the alpha reads use the same order and must
            // stay in step with it.
            const double dx1 = sx - x1, dx2 = sx - x2, dy1 = sy - y1, dy2 = sy - y2;
            const double d1 = dx1 * dx1 + dy1 * dy1;
            const double d2 = dx2 * dx2 + dy1 * dy1;
            const double d3 = dx2 * dx2 + dy2 * dy2;
            const double d4 = dx1 * dx1 + dy2 * dy2;
            const size_t row1 = static_cast<size_t>(y1), row2 = static_cast<size_t>(y2);
            const unsigned char* v1 = data + row1 * stride + 3 * static_cast<size_t>(x1);
            const unsigned char* v2 = data + row1 * stride + 3 * static_cast<size_t>(x2);
            const unsigned char* v3 = data + row2 * stride + 3 * static_cast<size_t>(x2);
            const unsigned char* v4 = data + row2 * stride + 3 * static_cast<size_t>(x1);

            // A source pixel hit exactly is copied.
            const unsigned char* exact = nullptr;
            size_t exactAlpha = 0;
            // These tests have to come before the weights, which would be infinite at distance
            // zero and spoil the mean.
            if (d1 < RotationEpsilon)
            {
                exact = v1;
                exactAlpha = row1 * w + x1;
            }
            else if (d2 < RotationEpsilon)
            {
                exact = v2;
                exactAlpha = row1 * w + x2;
            }
            else if (d3 < RotationEpsilon)
            {
                exact = v3;
                exactAlpha = row2 * w + x2;
            }
            else if (d4 < RotationEpsilon)
            {
                exact = v4;
                exactAlpha = row2 * w + x1;
            }
            if (exact)
            {
                dst[0] = exact[0];
                dst[1] = exact[1];
                dst[2] = exact[2];
                dst += 3;
                if (alphaDst)
                    *alphaDst++ = alpha[exactAlpha];
                continue;
            }

            // The four weights and the four channels' means two at a time
            // (each lane is the same arithmetic as one at a time).
            const __m128d weights12 = _mm_div_pd(_mm_set1_pd(1.0), _mm_set_pd(d2, d1));
            // _mm_set_pd takes the high lane first, so w3 comes out of the low lane and w4 out of
            // the high one.
            const __m128d weights34 = _mm_div_pd(_mm_set1_pd(1.0), _mm_set_pd(d4, d3));
            const double w1 = _mm_cvtsd_f64(weights12);
            const double w2 = _mm_cvtsd_f64(_mm_unpackhi_pd(weights12, weights12));
            const double w3 = _mm_cvtsd_f64(weights34);
            const double w4 = _mm_cvtsd_f64(_mm_unpackhi_pd(weights34, weights34));
            // At sx = 2.25, sy = 5 the squared distances are 0.0625 on the left and 0.5625 on the
            // right, the weights 16 and about 1.78, so the left pixel gets 90 percent.
            const __m128d sum = _mm_set1_pd(w1 + w2 + w3 + w4);
            const __m128d W1 = _mm_set1_pd(w1), W2 = _mm_set1_pd(w2), W3 = _mm_set1_pd(w3), W4 = _mm_set1_pd(w4);
            const auto mean = [&](int a1, int b1, int a2, int b2, int a3, int b3, int a4, int b4) {
                // The terms are added strictly from first to fourth, as a floating-point sum
                // depends on its order and regrouping could change a pixel.
                const __m128d total = _mm_add_pd(
                    _mm_add_pd(_mm_add_pd(_mm_mul_pd(W1, RotationPair(a1, b1)), _mm_mul_pd(W2, RotationPair(a2, b2))),
                               _mm_mul_pd(W3, RotationPair(a3, b3))),
                    _mm_mul_pd(W4, RotationPair(a4, b4)));
                // Truncates, so a mean of 127.9 becomes 127; the two results land in the lowest
                // integer lanes.
                return _mm_cvttpd_epi32(_mm_div_pd(total, sum));
            };
            const __m128i redGreen = mean(v1[0], v1[1], v2[0], v2[1], v3[0], v3[1], v4[0], v4[1]);
            // Without an alpha channel the zeros merely fill the lane beside blue, and its result
            // is not stored.
            int a1 = 0, a2 = 0, a3 = 0, a4 = 0;
            if (alphaDst)
            {
                a1 = alpha[row1 * w + x1];
                a2 = alpha[row1 * w + x2];
                a3 = alpha[row2 * w + x2];
                a4 = alpha[row2 * w + x1];
            }
            // Colour is not weighted by alpha, so a transparent neighbour's colour counts in full.
            const __m128i blueAlpha = mean(v1[2], a1, v2[2], a2, v3[2], a3, v4[2], a4);
            dst[0] = static_cast<unsigned char>(_mm_cvtsi128_si32(redGreen));
            // Shifting by four bytes brings the second integer lane down to where it can be read.
            dst[1] = static_cast<unsigned char>(_mm_cvtsi128_si32(_mm_srli_si128(redGreen, 4)));
            dst[2] = static_cast<unsigned char>(_mm_cvtsi128_si32(blueAlpha));
            dst += 3;
            if (alphaDst)
                *alphaDst++ = static_cast<unsigned char>(_mm_cvtsi128_si32(_mm_srli_si128(blueAlpha, 4)));
        }
    }
    return rotated;
}
