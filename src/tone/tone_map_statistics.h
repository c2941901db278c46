// The region statistics of tone mapping: the maximum, the sum and the mean
// of a one-channel float region. The unchecked kernels take the first float
// of the region, the signed byte distance between row starts and a size of
// at least one row and one column; the results depend on the lane each
// sample goes to and on the order of the reductions, as stated below.
#pragma once

#include <cstdint>

#include "zorcc.h"

namespace zorcc {

// The largest sample: two 4-lane running maxima (slot A and B) starting at
// -3.40282347e38, a lane keeping its value only where it is greater than
// the new sample. A row start on a float boundary short of a 16-byte one
// first folds in the 1 to 3 floats up to it (a pair, then a single) when
// the row is longer than that; then 8 floats a step (4 into A, 4 into B),
// one step of 4, of 2 and of 1. B into A, then the lanes.
void ImageMaximumFloat(const float* pSrc, int32_t srcStep, int32_t width, int32_t height, float* pMax);
// StatusNullPointer for a null pSrc or pMax, StatusBadSize for a width or
// height below 1, else the maximum and StatusOk.
StatusCode ImageMaximumFloatChecked(const float* pSrc, int32_t srcStep, RoiSize roi, float* pMax);

// The sum: each row in four 4-lane single-precision accumulators A0..A3,
// reduced to two and added to two double lanes; the result D0 + D1.
void ImageSumFloat(const float* pSrc, int32_t srcStep, int32_t width, int32_t height, double* pSum);
// StatusNullPointer for a null pSrc or pSum, StatusBadSize for a width or
// height below 1; sumHint 2 sums every sample in double precision, any other
// value with ImageSumFloat.
StatusCode ImageSumFloatAccurate(const float* pSrc, int32_t srcStep, RoiSize roi, double* pSum, int32_t sumHint);
// StatusNullPointer for a null pMean, else the status of
// ImageSumFloatAccurate and on success the sum divided by width x height
// (formed in 64 bits).
StatusCode ImageMeanFloat(const float* pSrc, int32_t srcStep, RoiSize roi, double* pMean, int32_t sumHint);

}  // namespace zorcc
