// Geometry shared by the YCbCr conversions and layout changes: chroma block
// sizes, plane sets, two-plane and packed 4:2:2 rows, and what becomes of
// the pixels that do not fill a whole chroma block.
#pragma once

#include <cstdint>

#include "frame/rows.h"
#include "zorcc.h"

namespace zorcc {

// Chroma samples per row (or chroma rows) for `count` luma pixels (or rows)
// and a block `blockSize` pixels wide (or high): whole blocks only.
inline constexpr int32_t wholeBlocks(int32_t count, int32_t blockSize) { return count / blockSize; }

// A sampling structure: the luma pixels that share one Cb and one Cr sample
// form a block bw pixels wide and bh rows high, starting at the region's
// first pixel.
struct Sampling {
  int32_t bw, bh;
};
inline constexpr Sampling kSampling444{1, 1};
inline constexpr Sampling kSampling422{2, 1};
inline constexpr Sampling kSampling420{2, 2};
inline constexpr Sampling kSampling411{4, 1};
inline constexpr Sampling kSampling1620{4, 4};

inline constexpr int32_t chromaSamplesPerRow(int32_t width, Sampling s) { return wholeBlocks(width, s.bw); }
inline constexpr int32_t chromaRows(int32_t height, Sampling s) { return wholeBlocks(height, s.bh); }
inline constexpr bool isWholeBlocks(int32_t width, int32_t height, Sampling s) {
  return width % s.bw == 0 && height % s.bh == 0;
}

// Two-plane chroma: one Cb, Cr (or Cr, Cb) byte pair per block.
inline constexpr int64_t twoPlaneChromaRowBytes(int32_t width, Sampling s) {
  return 2 * int64_t(chromaSamplesPerRow(width, s));
}

// Byte positions inside one packed 4:2:2 pixel pair.
struct Packed422Order {
  int y0, cb, y1, cr;
};
inline constexpr Packed422Order kYCbCr422{0, 1, 2, 3};  // Y0 Cb Y1 Cr
inline constexpr Packed422Order kYCrCb422{0, 3, 2, 1};  // Y0 Cr Y1 Cb
inline constexpr Packed422Order kCbYCr422{1, 0, 3, 2};  // Cb Y0 Cr Y1

// A packed 4:2:2 row holds 2 W bytes: W / 2 whole pairs and, for odd W, a
// half pair made of the first two bytes of the pair order (the last pixel's
// luma and one chroma byte).
inline constexpr int64_t packed422RowBytes(int32_t width) { return 2 * int64_t(width); }
inline constexpr int32_t wholePairs(int32_t width) { return width / 2; }
inline constexpr bool endsInHalfPair(int32_t width) { return (width & 1) != 0; }

// A planar side: three plane pointers and their steps (one shared step is
// stored three times). Planes are in the order the function's name gives.
template <typename T>
struct PlaneSet3 {
  T* plane[3];
  int64_t step[3];

  // Every plane with one step.
  static PlaneSet3 shared(T* const planes[3], int64_t step) {
    return {{planes[0], planes[1], planes[2]}, {step, step, step}};
  }
  // One step per plane, in the planes' order.
  static PlaneSet3 perPlane(T* const planes[3], const int32_t steps[3]) {
    return {{planes[0], planes[1], planes[2]}, {steps[0], steps[1], steps[2]}};
  }
  // Row `row` of plane `i` (rows of that plane, not luma rows).
  T* rowOf(int i, int64_t row) const { return rowAt(plane[i], step[i], row); }
};

// What a converter does with the pixels of a region that is not a whole
// number of chroma blocks.
enum class Leftover {
  UnconvertedWarn,      // left unwritten, StatusSizeNotMultiple
  UnconvertedSilent,    // left unwritten, StatusOk
  ChromaWholeBlocksWarn,  // chroma for whole blocks only, StatusSizeNotMultiple
  FromHalfPair,         // an odd last pixel converted from its half pair, StatusOk
};

inline constexpr StatusCode leftoverStatus(Leftover rule, int32_t width, int32_t height, Sampling s) {
  const bool warns = rule == Leftover::UnconvertedWarn || rule == Leftover::ChromaWholeBlocksWarn;
  return warns && !isWholeBlocks(width, height, s) ? StatusCode(StatusSizeNotMultiple) : StatusCode(StatusOk);
}

}  // namespace zorcc
