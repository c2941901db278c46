// Pair-averaging 4:2:2 encoders: RGB or BGR rows to packed YCbCr422,
// YCrCb422, CbYCr422 or planar 4:2:2, the chroma of pixels 2k and 2k + 1
// from the sums of their channels.
//
// A row is split by its Partition into a block part (SIMD, a reduced form)
// and a pair part (scalar, the exact form); the two differ in the last bit
// for some inputs, so which pixels each covers is part of the result.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/rgb_side.h"
#include "frame/rows.h"
#include "frame/simd.h"
#include "ycbcr/forms.h"
#include "ycbcr/layouts.h"
#include "ycbcr/ycbcr422_partition.h"

namespace zorcc {

// ---------------------------------------------------------------------------
// YCbCr destinations
// ---------------------------------------------------------------------------

// Packed 4:2:2 row in the byte order O.
template <Packed422Order O, bool Aligned = false>
struct Packed422RowOut {
  // Luma at the even bytes (Y0 c Y1 c) or at the odd ones (c Y0 c Y1).
  static constexpr bool kLumaFirst = O.y0 == 0;
  static_assert(kLumaFirst ? O.y1 == 2 : (O.y0 == 1 && O.y1 == 3));
  uint8_t* p;

  // N = 16 or 8 pixels from pixel x: luma in byte lanes 0..N-1, chroma of
  // the N/2 pairs in lanes 0..N/2-1.
  template <int N>
  void store(int64_t x, __m128i y, __m128i cb, __m128i cr) const {
    static_assert(N == 16 || N == 8);
    uint8_t* q = p + 2 * x;
    __m128i lo, hi;
    if constexpr (kLumaFirst) {
      // The chroma byte at pair offset 1 first, the one at offset 3 second.
      const __m128i c = O.cb == 1 ? _mm_unpacklo_epi8(cb, cr) : _mm_unpacklo_epi8(cr, cb);
      lo = _mm_unpacklo_epi8(y, c);
      hi = _mm_unpackhi_epi8(y, c);
    } else {
      const __m128i c = O.cb == 0 ? _mm_unpacklo_epi8(cb, cr) : _mm_unpacklo_epi8(cr, cb);
      lo = _mm_unpacklo_epi8(c, y);
      hi = _mm_unpackhi_epi8(c, y);
    }
    simd::store16<Aligned>(q, lo);
    if constexpr (N == 16) simd::store16<Aligned>(q + 16, hi);
  }

  void pair(int64_t k, uint8_t y0, uint8_t y1, uint8_t cb, uint8_t cr) const {
    uint8_t* q = p + 4 * k;
    q[O.y0] = y0;
    q[O.cb] = cb;
    q[O.y1] = y1;
    q[O.cr] = cr;
  }
  // The half pair that ends an odd row: its luma and its Cb.
  void half(int64_t k, uint8_t y, uint8_t cb) const {
    static_assert(O.y0 < 2 && O.cb < 2, "the half pair holds Y and Cb");
    uint8_t* q = p + 4 * k;
    q[O.y0] = y;
    q[O.cb] = cb;
  }
};

// Planar 4:2:2 row: Y, Cb and Cr planes.
struct Planar422RowOut {
  uint8_t* y;
  uint8_t* cb;
  uint8_t* cr;

  template <int N>
  void store(int64_t x, __m128i vy, __m128i vcb, __m128i vcr) const {
    static_assert(N == 16 || N == 8);
    if constexpr (N == 16) {
      simd::store16(y + x, vy);
      simd::store8(cb + x / 2, vcb);
      simd::store8(cr + x / 2, vcr);
    } else {
      simd::store8(y + x, vy);
      simd::store4(cb + x / 2, vcb);
      simd::store4(cr + x / 2, vcr);
    }
  }
  void pair(int64_t k, uint8_t y0, uint8_t y1, uint8_t vcb, uint8_t vcr) const {
    y[2 * k] = y0;
    y[2 * k + 1] = y1;
    cb[k] = vcb;
    cr[k] = vcr;
  }
};

// ---------------------------------------------------------------------------
// The engine
// ---------------------------------------------------------------------------

// What an encoder computes: the coefficient set of its exact forms, the
// block luma and pair chroma forms, the exact pair chroma rounding, and
// whether an odd last pixel gets its Cb and Y (else it is left alone).
struct PairEncoder {
  const CoeffSet* set;
  VecLuma blockLuma;
  VecChroma blockChroma;
  ExactChroma pairChroma;
  Partition partition;
  bool oddPixelCbY;
};

template <PairEncoder E, int N, class In, class Out>
inline void encodePairBlock(const In& in, const Out& out, int64_t x) {
  const simd::Bytes3 px = in.template load<N>(x);
  constexpr VecLuma L = E.blockLuma;
  constexpr VecChroma C = E.blockChroma;
  const __m128i yLo = fwdVecYBytes<L, false>(px.c0, px.c1, px.c2);
  __m128i y;
  if constexpr (N == 16) {
    const __m128i yHi = fwdVecYBytes<L, true>(px.c0, px.c1, px.c2);
    y = packClamped<L.lo, L.hi>(yLo, yHi);
  } else {
    y = packClamped<L.lo, L.hi>(yLo, yLo);
  }
  // Pair sums formed at the chroma's scale.
  const Lanes3 c = fwdVecCbCrScaledLanes<C, 510>(scaledPairSums<C.p>(px.c0), scaledPairSums<C.p>(px.c1),
                                                 scaledPairSums<C.p>(px.c2));
  out.template store<N>(x, y, packClamped<C.lo, C.hi>(c.a, c.a), packClamped<C.lo, C.hi>(c.b, c.b));
}

// The row sides come by value: the byte stores of the row cannot alias a
// local copy, so its pointers (and alpha) stay in registers.
template <PairEncoder E, class In, class Out>
void encodePairRow(const In in, const Out out, int64_t w) {
  constexpr Partition P = E.partition;
  const CoeffSet& set = *E.set;
  const int64_t cover = w / P.cover * P.cover;
  int64_t x = 0;
  for (; x < cover; x += P.step) encodePairBlock<E, P.step>(in, out, x);
  if constexpr (P.half != 0) {
    if (w & P.half) {
      encodePairBlock<E, P.half>(in, out, x);
      x += P.half;
    }
  }
  for (; x + 2 <= w; x += 2) {
    const Rgb8 a = in.at(x);
    const Rgb8 b = in.at(x + 1);
    const CbCr8 c = fwdExactCbCr(set, a.r + b.r, a.g + b.g, a.b + b.b, E.pairChroma);
    out.pair(x / 2, fwdExactY(set, a.r, a.g, a.b), fwdExactY(set, b.r, b.g, b.b), c.cb, c.cr);
  }
  if constexpr (E.oddPixelCbY) {
    if (x < w) {
      const Rgb8 a = in.at(x);
      out.half(x / 2, fwdExactY(set, a.r, a.g, a.b), fwdExactCbCr(set, a.r, a.g, a.b, kExactPixel).cb);
    }
  }
}

}  // namespace zorcc
