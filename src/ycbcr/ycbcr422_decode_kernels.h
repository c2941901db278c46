// 4:2:2 decoders: packed YCbCr422, YCrCb422 or CbYCr422 rows, or planar
// 4:2:2 rows, to RGB or BGR (three bytes per pixel, or four with alpha) or
// to R, G, B planes. Both pixels of a pair use the pair's chroma unchanged.
//
// A row is split by its Partition into a block part (SIMD, a reduced form)
// and a tail (scalar, an exact form) of whole pairs and, for packed rows, an
// odd last pixel; the forms differ in the last bit for some inputs.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/rgb_side.h"
#include "frame/saturation_table.h"
#include "frame/simd.h"
#include "ycbcr/forms.h"
#include "ycbcr/layouts.h"
#include "ycbcr/ycbcr422_partition.h"

namespace zorcc {

// Eight pixels as 16-bit lanes: luma, and the chroma of each pixel's pair
// (the same in lanes 2k and 2k + 1).
struct YccLanes {
  __m128i y, cb, cr;
};
// Up to sixteen pixels: lanes of pixels 0..7 and 8..15.
struct YccRun {
  YccLanes lo, hi;
};
// A run of at most eight pixels.
inline YccRun shortRun(const YccLanes& lo) { return {lo, lo}; }

struct YccSample {
  int32_t y, cb, cr;
};

// ---------------------------------------------------------------------------
// Sources
// ---------------------------------------------------------------------------

// Packed 4:2:2 row in the byte order O.
template <Packed422Order O, bool Aligned = false>
struct Packed422RowIn {
  static constexpr bool kLumaFirst = O.y0 == 0;
  const uint8_t* p;

  // Byte c of every 4-byte pair spread over the pair's two 16-bit lanes.
  static __m128i spreadChroma(__m128i v, int c) {
    return _mm_shuffle_epi8(v, _mm_setr_epi8(int8_t(c), -128, int8_t(c), -128, int8_t(4 + c), -128, int8_t(4 + c),
                                             -128, int8_t(8 + c), -128, int8_t(8 + c), -128, int8_t(12 + c), -128,
                                             int8_t(12 + c), -128));
  }
  static YccLanes lanes(__m128i v) {
    const __m128i y = kLumaFirst ? _mm_and_si128(v, simd::splat16(0xFF)) : _mm_srli_epi16(v, 8);
    return {y, spreadChroma(v, O.cb), spreadChroma(v, O.cr)};
  }

  // N = 16, 8 or 4 pixels from pixel x.
  template <int N>
  YccRun load(int64_t x) const {
    static_assert(N == 16 || N == 8 || N == 4);
    const uint8_t* q = p + 2 * x;
    if constexpr (N == 16) return {lanes(simd::load16<Aligned>(q)), lanes(simd::load16<Aligned>(q + 16))};
    else if constexpr (N == 8) return shortRun(lanes(simd::load16<Aligned>(q)));
    else return shortRun(lanes(simd::load8(q)));
  }

  YccSample pairPixel(int64_t x) const {
    const uint8_t* q = p + 2 * (x & ~int64_t(1));
    return {q[(x & 1) ? O.y1 : O.y0], q[O.cb], q[O.cr]};
  }
  // The odd last pixel x (even, the row's final half pair): its own Y and
  // chroma byte; the other chroma byte from the pair before, or the pixel's
  // own again when there is none.
  YccSample halfPairPixel(int64_t x) const {
    static_assert(O.y0 < 2);
    const uint8_t* q = p + 2 * x;
    const bool cbFirst = O.cb < 2;  // the half pair holds Cb (else Cr)
    const int32_t own = q[cbFirst ? O.cb : O.cr];
    const int32_t other = x >= 2 ? q[(cbFirst ? O.cr : O.cb) - 4] : own;
    return {q[O.y0], cbFirst ? own : other, cbFirst ? other : own};
  }
};

// Planar 4:2:2 row: Y, Cb and Cr planes.
struct Planar422RowIn {
  const uint8_t* y;
  const uint8_t* cb;
  const uint8_t* cr;

  // Chroma bytes 0..3 (first) or 4..7 each spread over two 16-bit lanes.
  template <int First>
  static __m128i spread(__m128i v) {
    return _mm_shuffle_epi8(v, _mm_setr_epi8(First, -128, First, -128, First + 1, -128, First + 1, -128, First + 2,
                                             -128, First + 2, -128, First + 3, -128, First + 3, -128));
  }

  template <int N>
  YccRun load(int64_t x) const {
    static_assert(N == 16 || N == 8);
    if constexpr (N == 16) {
      const __m128i vy = simd::load16(y + x);
      const __m128i vcb = simd::load8(cb + x / 2);
      const __m128i vcr = simd::load8(cr + x / 2);
      return {{simd::widenLo8(vy), spread<0>(vcb), spread<0>(vcr)},
              {simd::widenHi8(vy), spread<4>(vcb), spread<4>(vcr)}};
    } else {
      const __m128i vy = simd::load8(y + x);
      return shortRun({simd::widenLo8(vy), spread<0>(simd::load4(cb + x / 2)), spread<0>(simd::load4(cr + x / 2))});
    }
  }

  YccSample pairPixel(int64_t x) const { return {y[x], cb[x / 2], cr[x / 2]}; }
};

// ---------------------------------------------------------------------------
// The engine
// ---------------------------------------------------------------------------

// What a decoder computes: the block and tail forms, the row partition, and
// whether an odd last pixel is converted from the row's half pair (else it
// is left alone).
struct Decoder422 {
  InvVec block;
  InvExact tail;
  Partition partition;
  bool convertHalfPair;
};

// The exact forms saturate through the SaturationTable ramp.
inline Rgb8 invExactSaturated(const InvExact& k, const YccSample& s) {
  const Sums3 v = invExactSums(k, s.y, s.cb, s.cr);
  const uint8_t* sat = saturationRamp();
  return {sat[v.r], sat[v.g], sat[v.b]};
}

template <InvVec K, int N, class Out>
inline void decodeBlock(const YccRun& in, const Out& out, int64_t x) {
  const Lanes3 lo = invVecLanes<K>(in.lo.y, in.lo.cb, in.lo.cr);
  out.template storeLanes<N>(x, lo, N == 16 ? invVecLanes<K>(in.hi.y, in.hi.cb, in.hi.cr) : lo);
}

// The row sides come by value: the byte stores of the row cannot alias a
// local copy, so its pointers (and alpha) stay in registers.
template <Decoder422 D, class In, class Out>
void decode422Row(const In in, const Out out, int64_t w) {
  constexpr Partition P = D.partition;
  const int64_t cover = w / P.cover * P.cover;
  int64_t x = 0;
  for (; x < cover; x += P.step) decodeBlock<D.block, P.step>(in.template load<P.step>(x), out, x);
  if constexpr (P.half != 0) {
    if (w & P.half) {
      decodeBlock<D.block, P.half>(in.template load<P.half>(x), out, x);
      x += P.half;
    }
  }
  for (; x + 2 <= w; x += 2) {
    out.put(x, invExactSaturated(D.tail, in.pairPixel(x)));
    out.put(x + 1, invExactSaturated(D.tail, in.pairPixel(x + 1)));
  }
  if constexpr (D.convertHalfPair) {
    if (x < w) out.put(x, invExactSaturated(D.tail, in.halfPairPixel(x)));
  }
}

}  // namespace zorcc
