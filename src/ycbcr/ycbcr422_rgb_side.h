// The RGB side of the 4:2:2 and 4:1:1 conversions: one row of pixel-order
// (three or four bytes per pixel, RGB or BGR) or planar R, G, B samples,
// read or written 16, 8, 4 or 3 pixels at a time by the block paths and one
// pixel at a time by the tails. Every access touches exactly the bytes of
// the pixels it names.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/simd.h"
#include "ycbcr/forms.h"
#include "ycbcr/rgb_lanes_store.h"

namespace zorcc {

// Byte positions of R, G and B inside a pixel.
struct RgbOrder {
  int r, g, b;
};
inline constexpr RgbOrder kOrderRgb{0, 1, 2};
inline constexpr RgbOrder kOrderBgr{2, 1, 0};

// One byte vector per channel; lane i is pixel i of the run.
struct RgbBytes {
  __m128i r, g, b;
};

template <bool Aligned>
inline __m128i loadVector(const uint8_t* p) {
  if constexpr (Aligned) return simd::load16Aligned(p);
  else return simd::load16(p);
}
template <bool Aligned>
inline void storeVector(uint8_t* p, __m128i v) {
  if constexpr (Aligned) simd::store16Aligned(p, v);
  else simd::store16(p, v);
}

// ---------------------------------------------------------------------------
// Sources
// ---------------------------------------------------------------------------

// Pixel-order source row, Bpp = 3 or 4 bytes per pixel (a fourth byte is
// never read for the conversion).
template <int Bpp, RgbOrder O, bool Aligned = false>
struct PixelRowIn {
  static_assert(Bpp == 3 || Bpp == 4);
  const uint8_t* p;

  // N = 16 or 8 pixels from pixel x; with 8 only lanes 0..7 are pixels.
  template <int N>
  RgbBytes load(int64_t x) const {
    static_assert(N == 16 || N == 8);
    const uint8_t* q = p + Bpp * x;
    __m128i c[3];
    if constexpr (Bpp == 3) {
      simd::Bytes3 v;
      if constexpr (N == 16) {
        v = simd::deinterleave3Grouped(loadVector<Aligned>(q), loadVector<Aligned>(q + 16),
                                       loadVector<Aligned>(q + 32));
      } else {
        // 24 bytes: a vector and a half.
        v = simd::deinterleave3Grouped(simd::load16(q), simd::load8(q + 16), _mm_setzero_si128());
      }
      c[0] = v.c0, c[1] = v.c1, c[2] = v.c2;
    } else {
      simd::Bytes4 v;
      if constexpr (N == 16) {
        v = simd::deinterleave4(loadVector<Aligned>(q), loadVector<Aligned>(q + 16), loadVector<Aligned>(q + 32),
                                loadVector<Aligned>(q + 48));
      } else {
        v = simd::deinterleave4(loadVector<Aligned>(q), loadVector<Aligned>(q + 16), _mm_setzero_si128(),
                                _mm_setzero_si128());
      }
      c[0] = v.c0, c[1] = v.c1, c[2] = v.c2;
    }
    return {c[O.r], c[O.g], c[O.b]};
  }

  Rgb8 pixel(int64_t x) const {
    const uint8_t* q = p + Bpp * x;
    return {q[O.r], q[O.g], q[O.b]};
  }
};

// Planar source row: R, G and B planes.
struct PlanarRowIn {
  const uint8_t* r;
  const uint8_t* g;
  const uint8_t* b;

  template <int N>
  RgbBytes load(int64_t x) const {
    static_assert(N == 16 || N == 8);
    if constexpr (N == 16) return {simd::load16(r + x), simd::load16(g + x), simd::load16(b + x)};
    else return {simd::load8(r + x), simd::load8(g + x), simd::load8(b + x)};
  }
  Rgb8 pixel(int64_t x) const { return {r[x], g[x], b[x]}; }
};

// ---------------------------------------------------------------------------
// Destinations
// ---------------------------------------------------------------------------

// Pixel-order destination row: three bytes per pixel, or four with `alpha`
// in the fourth.
template <int Bpp, RgbOrder O, bool Aligned = false>
struct PixelRowOut {
  static_assert(Bpp == 3 || Bpp == 4);
  uint8_t* p;
  uint8_t alpha = 0;

  // N = 16, 8, 4 or 3 pixels from pixel x, lane i of each vector pixel i.
  template <int N>
  void store(int64_t x, __m128i r, __m128i g, __m128i b) const {
    static_assert(N == 16 || N == 8 || N == 4 || N == 3);
    uint8_t* q = p + Bpp * x;
    __m128i c[3];
    c[O.r] = r;
    c[O.g] = g;
    c[O.b] = b;
    if constexpr (Bpp == 3) {
      const simd::Bytes3 v = simd::interleave3(c[0], c[1], c[2]);
      if constexpr (N == 16) {
        storeVector<Aligned>(q, v.c0);
        storeVector<Aligned>(q + 16, v.c1);
        storeVector<Aligned>(q + 32, v.c2);
      } else if constexpr (N == 8) {
        simd::store16(q, v.c0);
        simd::store8(q + 16, v.c1);
      } else {
        simd::storePartial(q, v.c0, 3 * N);
      }
    } else {
      const simd::Bytes4 v = simd::interleave4(c[0], c[1], c[2], simd::splat8(alpha));
      if constexpr (N == 16) {
        storeVector<Aligned>(q, v.c0);
        storeVector<Aligned>(q + 16, v.c1);
        storeVector<Aligned>(q + 32, v.c2);
        storeVector<Aligned>(q + 48, v.c3);
      } else if constexpr (N == 8) {
        storeVector<Aligned>(q, v.c0);
        storeVector<Aligned>(q + 16, v.c1);
      } else if constexpr (N == 4) {
        storeVector<Aligned>(q, v.c0);
      } else {
        simd::storePartial(q, v.c0, 4 * N);
      }
    }
  }

  // The decoders' results before the saturating packs: R, G, B lanes of
  // pixels 0..7 (lo) and 8..15 (hi, N = 16 only); runs of 16 and 8 pixels
  // are packed two channels at a time.
  template <int N>
  void storeLanes(int64_t x, const Lanes3& lo, const Lanes3& hi) const {
    if constexpr (N < 8) {
      store<N>(x, simd::packUnsigned8(lo.a, lo.a), simd::packUnsigned8(lo.b, lo.b), simd::packUnsigned8(lo.c, lo.c));
      return;
    }
    __m128i at[3][2];
    at[O.r][0] = lo.a, at[O.g][0] = lo.b, at[O.b][0] = lo.c;
    at[O.r][1] = hi.a, at[O.g][1] = hi.b, at[O.b][1] = hi.c;
    const PixelLanes lanes{{at[0][0], at[0][1]}, {at[1][0], at[1][1]}, {at[2][0], at[2][1]}};
    if constexpr (N >= 8) {
      if constexpr (Bpp == 3) storeLanes3<N, Aligned>(p + Bpp * x, lanes);
      else storeLanes4<N, Aligned>(p + Bpp * x, lanes, simd::splat8(alpha));
    }
  }

  void pixel(int64_t x, Rgb8 v) const {
    uint8_t* q = p + Bpp * x;
    q[O.r] = v.r;
    q[O.g] = v.g;
    q[O.b] = v.b;
    if constexpr (Bpp == 4) q[3] = alpha;
  }
};

// Planar destination row: R, G and B planes.
struct PlanarRowOut {
  uint8_t* r;
  uint8_t* g;
  uint8_t* b;

  template <int N>
  void store(int64_t x, __m128i vr, __m128i vg, __m128i vb) const {
    static_assert(N == 16 || N == 8 || N == 4 || N == 3);
    if constexpr (N == 16) {
      simd::store16(r + x, vr), simd::store16(g + x, vg), simd::store16(b + x, vb);
    } else if constexpr (N == 8) {
      simd::store8(r + x, vr), simd::store8(g + x, vg), simd::store8(b + x, vb);
    } else if constexpr (N == 4) {
      simd::store4(r + x, vr), simd::store4(g + x, vg), simd::store4(b + x, vb);
    } else {
      simd::storePartial(r + x, vr, N), simd::storePartial(g + x, vg, N), simd::storePartial(b + x, vb, N);
    }
  }
  template <int N>
  void storeLanes(int64_t x, const Lanes3& lo, const Lanes3& hi) const {
    store<N>(x, simd::packUnsigned8(lo.a, hi.a), simd::packUnsigned8(lo.b, hi.b), simd::packUnsigned8(lo.c, hi.c));
  }
  void pixel(int64_t x, Rgb8 v) const { r[x] = v.r, g[x] = v.g, b[x] = v.b; }
};

}  // namespace zorcc
