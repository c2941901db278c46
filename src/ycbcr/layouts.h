// Geometry shared by the YCbCr conversions and layout changes: chroma block
// sizes, plane sets, packed 4:2:2 byte orders, and the status of a region
// whose pixels do not fill whole chroma blocks.
#pragma once

#include <cstdint>

#include "frame/rows.h"
#include "zorcc.h"

namespace zorcc {

// A sampling structure: the luma pixels that share one Cb and one Cr sample
// form a block bw pixels wide and bh rows high, starting at the region's
// first pixel.
struct Sampling {
  int32_t bw, bh;
};
inline constexpr Sampling kSampling420{2, 2};
inline constexpr Sampling kSampling411{4, 1};

constexpr bool isWholeBlocks(int32_t width, int32_t height, Sampling s) {
  return width % s.bw == 0 && height % s.bh == 0;
}

// Byte positions inside one packed 4:2:2 pixel pair.
struct Packed422Order {
  int y0, cb, y1, cr;
};
inline constexpr Packed422Order kYCbCr422{0, 1, 2, 3};  // Y0 Cb Y1 Cr
inline constexpr Packed422Order kYCrCb422{0, 3, 2, 1};  // Y0 Cr Y1 Cb
inline constexpr Packed422Order kCbYCr422{1, 0, 3, 2};  // Cb Y0 Cr Y1

// A planar side: three plane pointers and their steps (one shared step is
// stored three times). Planes are in the order the function's name gives.
template <typename T>
struct PlaneSet3 {
  T* plane[3];
  int64_t step[3];

  // One step per plane, in the planes' order.
  static PlaneSet3 perPlane(T* const planes[3], const int32_t steps[3]) {
    return {{planes[0], planes[1], planes[2]}, {steps[0], steps[1], steps[2]}};
  }
  // Row `row` of plane `i` (rows of that plane, not luma rows).
  T* rowOf(int i, int64_t row) const { return rowAt(plane[i], step[i], row); }
};

// The status of a converter that warns when the region is not a whole
// number of chroma blocks (whatever it does with the leftover pixels).
inline constexpr StatusCode leftoverStatus(int32_t width, int32_t height, Sampling s) {
  return isWholeBlocks(width, height, s) ? StatusCode(StatusOk) : StatusCode(StatusSizeNotMultiple);
}

}  // namespace zorcc
