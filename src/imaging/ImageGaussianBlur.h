#pragma once

#include "imaging/ImageCorrelationXY.h"

// Gaussian weights of deviation size / 10 pixels for both directions.
class CImageEx::CImageGaussianBlur : public CImageEx::CImageCorrelationXY
{
public:
    explicit CImageGaussianBlur(int size);
};
