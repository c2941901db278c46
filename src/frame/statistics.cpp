/*
 * Binds each public statistics function to a template engine by fixing the channel form, the rule
 * and the argument order; the loops themselves live in the engines. An extrema call scans rows
 * into running vectors, reduces them to one value per channel and stores those through the result
 * pointers. Row versions reuse the image engine with a height of one. The running state is local
 * to a call, so calls share nothing and can come in any order.
 */
#include "frame/statistics.h"

#include "frame/statistics_kernels.h"

namespace zorcc {

using stats::FormAC4;
using stats::FormC1;
using stats::FormC3;
using stats::FormC4;

// The braces build the engine's array of result pointers, one per rule. An image holding only
// +infinity yields the largest finite float, because the start value is smaller than every sample.
void ImageMinimumFloat(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin) {
  stats::imageExtrema<FormC1, MinRule>(pSrc, srcStep, width, height, {pMin});
}
void ImageMinimumFloatC3(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin) {
  stats::imageExtrema<FormC3, MinRule>(pSrc, srcStep, width, height, {pMin});
}
void ImageMinimumFloatC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin) {
  stats::imageExtrema<FormC4, MinRule>(pSrc, srcStep, width, height, {pMin});
}
// The fourth sample of each pixel is loaded and compared too, but only three floats are written,
// so pMin needs room for three.
void ImageMinimumFloatAC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin) {
  stats::imageExtrema<FormAC4, MinRule>(pSrc, srcStep, width, height, {pMin});
}

void ImageMaximumFloatC3(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMax) {
  stats::imageExtrema<FormC3, MaxRule>(pSrc, srcStep, width, height, {pMax});
}
void ImageMaximumFloatC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMax) {
  stats::imageExtrema<FormC4, MaxRule>(pSrc, srcStep, width, height, {pMax});
}
void ImageMaximumFloatAC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMax) {
  stats::imageExtrema<FormAC4, MaxRule>(pSrc, srcStep, width, height, {pMax});
}

void ImageMinMaxFloat(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin,
                      float* pMax) {
  // The pointer order must follow the rule order, since results are matched by position; both are
  // float*, so a swap would still compile.
  stats::imageExtrema<FormC1, MinRule, MaxRule>(pSrc, srcStep, width, height, {pMin, pMax});
}
void ImageMinMaxFloatC3(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin,
                        float* pMax) {
  stats::imageExtrema<FormC3, MinRule, MaxRule>(pSrc, srcStep, width, height, {pMin, pMax});
}
void ImageMinMaxFloatC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin,
                        float* pMax) {
  stats::imageExtrema<FormC4, MinRule, MaxRule>(pSrc, srcStep, width, height, {pMin, pMax});
}
void ImageMinMaxFloatAC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin,
                         float* pMax) {
  stats::imageExtrema<FormAC4, MinRule, MaxRule>(pSrc, srcStep, width, height, {pMin, pMax});
}

// Ties keep the earlier row because a later one must be strictly less. Rows {5, 2} and {2, 7} give
// value 2, x 1, y 0.
void ImageMinimumIndexFloat(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height,
                            float* pMin, int32_t* pIndexX, int32_t* pIndexY) {
  stats::imageExtremumIndexC1<MinRule>(pSrc, srcStep, width, height, pMin, pIndexX, pIndexY);
}
void ImageMaximumIndexFloat(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height,
                            float* pMax, int32_t* pIndexX, int32_t* pIndexY) {
  stats::imageExtremumIndexC1<MaxRule>(pSrc, srcStep, width, height, pMax, pIndexX, pIndexY);
}

void RowMinimumFloatC3(const float* pSrc, uint32_t count, float* pMin) {
  // With a height of 1 only row 0 is visited, so the step of 0 never has to reach another row.
  stats::imageExtrema<FormC3, MinRule>(pSrc, 0, count, 1, {pMin});
}
void RowMaximumFloatC3(const float* pSrc, uint32_t count, float* pMax) {
  stats::imageExtrema<FormC3, MaxRule>(pSrc, 0, count, 1, {pMax});
}
void RowMinimumFloatC4(const float* pSrc, uint32_t count, float* pMin) {
  stats::imageExtrema<FormC4, MinRule>(pSrc, 0, count, 1, {pMin});
}
void RowMaximumFloatC4(const float* pSrc, uint32_t count, float* pMax) {
  stats::imageExtrema<FormC4, MaxRule>(pSrc, 0, count, 1, {pMax});
}
void RowMinimumFloatAC4(const float* pSrc, uint32_t count, float* pMin) {
  stats::imageExtrema<FormAC4, MinRule>(pSrc, 0, count, 1, {pMin});
}
void RowMaximumFloatAC4(const float* pSrc, uint32_t count, float* pMax) {
  stats::imageExtrema<FormAC4, MaxRule>(pSrc, 0, count, 1, {pMax});
}

namespace {
template <int kStride>
int32_t findEqualEntry(const float* pSrc, uint32_t count, const float* pValue, int32_t* pIndex) {
  // With samples 1, 9, 4, 4 and value 4, the compare mask is 12 and its lowest set bit gives index
  // 2. A NaN value equals nothing, so the result is then count.
  const int32_t index = int32_t(stats::findEqual<kStride>(pSrc, count, stats::loadFloat(pValue)));
  stats::storeInt(pIndex, index);
  return index;
}
}  // namespace

int32_t FindEqualFloatC3(const float* pSrc, uint32_t count, const float* pValue, int32_t* pIndex) {
  return findEqualEntry<3>(pSrc, count, pValue, pIndex);
}
int32_t FindEqualFloatC4(const float* pSrc, uint32_t count, const float* pValue, int32_t* pIndex) {
  return findEqualEntry<4>(pSrc, count, pValue, pIndex);
}

// Single-precision rounding stays within a row: row sums of 16777216 and 1 total 16777217, which a
// float could not hold.
void ImageSumFloatC3(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, double* pSum) {
  stats::imageSum<FormC3>(pSrc, srcStep, width, height, pSum);
}
void ImageSumFloatC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, double* pSum) {
  stats::imageSum<FormC4>(pSrc, srcStep, width, height, pSum);
}
void ImageSumFloatAC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, double* pSum) {
  stats::imageSum<FormAC4>(pSrc, srcStep, width, height, pSum);
}

}  // namespace zorcc
