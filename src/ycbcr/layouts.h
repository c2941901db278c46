// Geometry shared by the YCbCr conversions and layout changes: chroma block
// sizes, plane sets and the packed 4:2:2 byte orders.
#pragma once

#include <cstdint>

namespace zorcc {

// Chroma samples per row (or chroma rows) for `count` luma pixels (or rows)
// and a block `blockSize` pixels wide (or high): whole blocks only.
inline constexpr int32_t wholeBlocks(int32_t count, int32_t blockSize) { return count / blockSize; }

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
};

}  // namespace zorcc
