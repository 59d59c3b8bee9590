/*
 * Computes a symmetric kernel of whole-number weights with an odd length, used alike for both
 * directions, and takes the sum of the weights as divisor.
 */
#include "imaging/ImageGaussianBlur.h"

#include <algorithm>
#include <cmath>

CImageEx::CImageGaussianBlur::CImageGaussianBlur(int size)
{
    // Sizes below 1 would leave no kernel and divide by zero.
    if (size < 1)
        size = 1;
    const int q = (50 * size + 100) / 100;
    const int n = std::max(1, (q % 2) ? q : q - 1);
    const int half = n / 2;
    const double twoVariance = 2.0 * size * size;
    // This scale brings the outermost weight to about 1. Size 5 gives length 3, weights 1, 7, 1
    // and divisor 9.
    const double e = std::exp(100.0 * half * half / twoVariance);
    m_length = n;
    m_kernelX = new int[n];
    m_kernelY = new int[n];
    m_kernelX[half] = static_cast<int>(e);
    for (int i = 1; i <= half; ++i)
    {
        const int weight = std::max(1, static_cast<int>(e * std::exp(-100.0 * i * i / twoVariance)));
        m_kernelX[half - i] = weight;
        m_kernelX[half + i] = weight;
    }
    int sum = 0;
    for (int i = 0; i < n; ++i)
    {
        m_kernelY[i] = m_kernelX[i];
        sum += m_kernelX[i];
    }
    m_divisorX = m_divisorY = sum;
}
