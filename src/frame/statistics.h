// Statistics of 32-bit float images and rows: per-channel minimum, maximum
// or both, the position of a one-channel extreme, the first pixel of a row
// whose sample equals a value, and per-channel sums accumulated in double.
//
// Nothing is checked: the caller passes valid pointers, a height of at least
// 1 for the image forms, and any width or count (0 contributes nothing).
// Image forms take the first pixel, the signed byte distance between row
// starts and the size in pixels and rows. Rows need no alignment; results
// are stored through pointers of any alignment.
//
// C1 one sample per pixel; C3 three; C4 four, all reported; AC4 four, of
// which the first three are reported. A minimum starts at the largest finite
// float, a maximum at its negative, so an empty row set gives those values;
// a sample equal to the running value, or a NaN, replaces it.
#pragma once

#include <cstdint>

namespace zorcc {

void ImageMinimumFloat(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin);
void ImageMinimumFloatC3(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin);
void ImageMinimumFloatC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin);
void ImageMinimumFloatAC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin);

void ImageMaximumFloatC3(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMax);
void ImageMaximumFloatC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMax);
void ImageMaximumFloatAC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMax);

void ImageMinMaxFloat(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin,
                      float* pMax);
void ImageMinMaxFloatC3(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin,
                        float* pMax);
void ImageMinMaxFloatC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin,
                        float* pMax);
void ImageMinMaxFloatAC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, float* pMin,
                         float* pMax);

// The extreme of a one-channel image and its first position in row-major
// order: the first row whose samples reach it, then the first column of that
// row that equals it (`width` if none does, which happens only when nothing
// improved on the start value or a NaN took part).
void ImageMinimumIndexFloat(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height,
                            float* pMin, int32_t* pIndexX, int32_t* pIndexY);
void ImageMaximumIndexFloat(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height,
                            float* pMax, int32_t* pIndexX, int32_t* pIndexY);

// One row of `count` pixels; a count of 0 stores the start values.
void RowMinimumFloatC3(const float* pSrc, uint32_t count, float* pMin);
void RowMaximumFloatC3(const float* pSrc, uint32_t count, float* pMax);
void RowMinimumFloatC4(const float* pSrc, uint32_t count, float* pMin);
void RowMaximumFloatC4(const float* pSrc, uint32_t count, float* pMax);
void RowMinimumFloatAC4(const float* pSrc, uint32_t count, float* pMin);
void RowMaximumFloatAC4(const float* pSrc, uint32_t count, float* pMax);

// Compares the sample at pSrc and the same channel of the next count - 1
// pixels (3 or 4 floats apart) with *pValue; stores and returns the index of
// the first equal one, or `count` when none is equal. The caller picks the
// channel by the pointer it passes; only those samples are read.
int32_t FindEqualFloatC3(const float* pSrc, uint32_t count, const float* pValue, int32_t* pIndex);
int32_t FindEqualFloatC4(const float* pSrc, uint32_t count, const float* pValue, int32_t* pIndex);

// Each row summed per channel in single precision, the row sums added to a
// double total per channel. Three doubles for C3 and AC4, four for C4.
void ImageSumFloatC3(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, double* pSum);
void ImageSumFloatC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, double* pSum);
void ImageSumFloatAC4(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, double* pSum);

}  // namespace zorcc
