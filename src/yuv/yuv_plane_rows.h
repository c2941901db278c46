// Row addressing of the analog YUV 4:2:2 and 4:2:0 entries: plane sets with
// a step each, the implied steps of the step-less entries, and the test by
// which a step-less 4:2:2 entry converts its whole image as one row.
#pragma once

#include <cstdint>

#include "frame/rows.h"
#include "zorcc.h"

namespace zorcc::yuv {

// Three planes and their steps (64-bit, so implied steps of wide images do
// not wrap).
template <typename T>
struct Planes3 {
  T* p[3];
  int64_t step[3];
  T* row(int i, int64_t r) const { return rowAt(p[i], step[i], r); }
};

template <typename T>
inline Planes3<T> planes3(T* const p[3], const int32_t step[3]) {
  return {{p[0], p[1], p[2]}, {step[0], step[1], step[2]}};
}
template <typename T>
inline Planes3<T> planes3(T* const p[3], int32_t step) {
  return {{p[0], p[1], p[2]}, {step, step, step}};
}
template <typename T>
inline Planes3<T> planes3(T* const p[3], int64_t luma, int64_t chroma) {
  return {{p[0], p[1], p[2]}, {luma, chroma, chroma}};
}

// Whether the pointers and steps are all multiples of 16.
inline bool allAligned16(const void* const* p, const int32_t* step, int n) {
  for (int i = 0; i < n; ++i)
    if (!isAligned16(p[i]) || !isAligned16(int64_t(step[i]))) return false;
  return true;
}

// The step-less 4:2:2 entries take a contiguous image of at least 256 pixels
// and even width as one row of W * H pixels (the products in 64 bits; an
// image too large for one row is converted row by row).
inline bool wholeImageAsRow(RoiSize roi) {
  const int64_t n = int64_t(roi.width) * roi.height;
  return n >= 256 && roi.width % 2 == 0 && n <= INT32_MAX;
}

// The warning of the 4:2:0 conversions: an odd last column or row is left
// unconverted.
inline StatusCode leftover420(RoiSize roi) {
  return roi.width % 2 != 0 || roi.height % 2 != 0 ? StatusSizeNotMultiple : StatusOk;
}

}  // namespace zorcc::yuv
