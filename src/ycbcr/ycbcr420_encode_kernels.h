// The 4:2:0 encoder engine: pixel-order RGB or BGR (three or four bytes a
// pixel) to a luma plane and one Cb, Cr pair per 2x2 block, into three
// planes or a luma plane plus interleaved chroma.
//
// The region is walked two rows at a time. In each row pair a leading run of
// V columns goes through the block form of the kernel's set (16-bit lanes,
// 16 pixels a step, then at most one 8- and one 4-pixel step), the remaining
// whole blocks through the exact form, one block at a time. The two forms can
// differ by one code, so V is part of the result: each kernel has its rule.
// An odd last column or row is never visited.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/rgb_side.h"
#include "frame/rows.h"
#include "frame/simd.h"
#include "ycbcr/forms.h"
#include "ycbcr/layouts.h"

namespace zorcc::ycbcr420 {

// How many leading columns of a row pair take the block form.
enum class BlockSplit : uint8_t {
  Eights,           // 8 floor(W/8)
  SixteensPlusFour, // 16 floor(W/16), plus 4 when W mod 8 >= 4 (no 8-pixel step)
  Fours,            // 4 floor(W/4)
};

constexpr int32_t blockColumns(BlockSplit s, int32_t w) {
  switch (s) {
    case BlockSplit::Eights: return w / 8 * 8;
    case BlockSplit::SixteensPlusFour: return w / 16 * 16 + (w % 8 >= 4 ? 4 : 0);
    case BlockSplit::Fours: return w / 4 * 4;
  }
  return 0;
}

// Where the chroma goes: two planes (plane 1 Cb, plane 2 Cr) or one plane of
// Cb, Cr pairs (plane 1).
enum class ChromaPlanes : uint8_t { Separate, Interleaved };

// One kernel: the set with its block form, the source, the split, the
// destination and whether its 16-pixel steps read whole aligned rows with
// aligned loads.
struct EncodeKernel {
  CoeffSet set;
  VecLuma luma;
  VecChroma chroma;
  PixelLayout pixel;
  BlockSplit split;
  ChromaPlanes planes;
  bool alignedLoads;
};

namespace detail {

// Sums over a 2x2 block reach 4 x 255.
inline constexpr int32_t kQuadSumMax = 1020;

// Luma of 16 pixels (the lanes of one row) as bytes.
template <EncodeKernel K>
inline __m128i luma16(const simd::Bytes3& rgb) {
  const __m128i lo = fwdVecYBytes<K.luma, false>(rgb.c0, rgb.c1, rgb.c2);
  const __m128i hi = fwdVecYBytes<K.luma, true>(rgb.c0, rgb.c1, rgb.c2);
  return packClamped<K.luma.lo, K.luma.hi>(lo, hi);
}

// Cb (bytes 0..7) and Cr (bytes 8..15) of the eight 2x2 blocks of 16
// columns of two rows.
template <EncodeKernel K>
inline __m128i chroma8(const simd::Bytes3& top, const simd::Bytes3& bottom) {
  // Horizontal pairs of each row at the chroma's scale, then the two rows.
  auto blockSums = [](__m128i a, __m128i b) {
    return _mm_add_epi16(scaledPairSums<K.chroma.p>(a), scaledPairSums<K.chroma.p>(b));
  };
  const Lanes3 c = fwdVecCbCrScaledLanes<K.chroma, kQuadSumMax>(
      blockSums(top.c0, bottom.c0), blockSums(top.c1, bottom.c1), blockSums(top.c2, bottom.c2));
  return packClamped<K.chroma.lo, K.chroma.hi>(c.a, c.b);
}

// One block-form step of N = 16, 8 or 4 pixels of both rows at column x.
template <EncodeKernel K, int N, bool Aligned>
inline void blockStep(const uint8_t* s0, const uint8_t* s1, uint8_t* y0, uint8_t* y1, uint8_t* c1, uint8_t* c2,
                      int64_t x) {
  const simd::Bytes3 top = PixelReader<K.pixel>{s0}.template load<N, Aligned>(x);
  const simd::Bytes3 bottom = PixelReader<K.pixel>{s1}.template load<N, Aligned>(x);
  simd::storePartial(y0 + x, luma16<K>(top), N);
  simd::storePartial(y1 + x, luma16<K>(bottom), N);
  const __m128i cbcr = chroma8<K>(top, bottom);
  if constexpr (K.planes == ChromaPlanes::Interleaved) {
    simd::storePartial(c1 + x, simd::zipHalves8(cbcr), N);
  } else {
    simd::storePartial(c1 + x / 2, cbcr, N / 2);
    simd::storePartial(c2 + x / 2, _mm_srli_si128(cbcr, 8), N / 2);
  }
}

// One row pair: block steps over columns 0..v-1, exact blocks over v..2n-1.
template <EncodeKernel K, bool Aligned>
inline void rowPair(const uint8_t* s0, const uint8_t* s1, uint8_t* y0, uint8_t* y1, uint8_t* c1, uint8_t* c2,
                    int64_t v, int64_t n) {
  int64_t x = 0;
  for (; x + 16 <= v; x += 16) blockStep<K, 16, Aligned>(s0, s1, y0, y1, c1, c2, x);
  if (x + 8 <= v) {
    blockStep<K, 8, false>(s0, s1, y0, y1, c1, c2, x);
    x += 8;
  }
  if (x + 4 <= v) {
    blockStep<K, 4, false>(s0, s1, y0, y1, c1, c2, x);
    x += 4;
  }
  const PixelReader<K.pixel> top{s0}, bottom{s1};
  for (int64_t i = x / 2; i < n; ++i) {
    const Rgb8 p[4] = {top.at(2 * i), top.at(2 * i + 1), bottom.at(2 * i), bottom.at(2 * i + 1)};
    uint8_t* yOut[4] = {y0 + 2 * i, y0 + 2 * i + 1, y1 + 2 * i, y1 + 2 * i + 1};
    int32_t sR = 0, sG = 0, sB = 0;
    for (int k = 0; k < 4; ++k) {
      const int32_t r = p[k].r, g = p[k].g, b = p[k].b;
      *yOut[k] = fwdExactY(K.set, r, g, b);
      sR += r, sG += g, sB += b;
    }
    const CbCr8 c = fwdExactCbCr(K.set, sR, sG, sB, kExactQuad);
    if constexpr (K.planes == ChromaPlanes::Interleaved) {
      c1[2 * i] = c.cb;
      c1[2 * i + 1] = c.cr;
    } else {
      c1[i] = c.cb;
      c2[i] = c.cr;
    }
  }
}

}  // namespace detail

// Converts the whole blocks of a w x h region (w, h >= 1). Planar
// destinations: plane 0 Y, plane 1 Cb, plane 2 Cr; two-plane: plane 1 the
// Cb, Cr pairs (plane 2 unused).
template <EncodeKernel K>
void encode420(const uint8_t* src, int64_t srcStep, const PlaneSet3<uint8_t>& dst, int32_t w, int32_t h) {
  const int64_t n = w / 2;
  const int64_t v = blockColumns(K.split, w);
  for (int64_t j = 0; j < h / 2; ++j) {
    const uint8_t* s0 = rowAt(src, srcStep, 2 * j);
    const uint8_t* s1 = rowAt(src, srcStep, 2 * j + 1);
    uint8_t* y0 = rowAt(dst.plane[0], dst.step[0], 2 * j);
    uint8_t* y1 = rowAt(dst.plane[0], dst.step[0], 2 * j + 1);
    uint8_t* c1 = rowAt(dst.plane[1], dst.step[1], j);
    uint8_t* c2 = K.planes == ChromaPlanes::Separate ? rowAt(dst.plane[2], dst.step[2], j) : nullptr;
    if constexpr (K.alignedLoads) {
      if (isAligned16(s0) && isAligned16(s1) && isAligned16(y0) && isAligned16(y1) && isAligned16(c1)) {
        detail::rowPair<K, true>(s0, s1, y0, y1, c1, c2, v, n);
        continue;
      }
    }
    detail::rowPair<K, false>(s0, s1, y0, y1, c1, c2, v, n);
  }
}

}  // namespace zorcc::ycbcr420
