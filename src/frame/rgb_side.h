// The pixel side of a converter: one row of pixel-order pixels (three or four
// bytes each, three of them converted) or of three planes, read and written
// 16, 8, 4 or 3 pixels at a time by a block path and one pixel at a time by a
// scalar tail.
//
//   PixelReader<Layout, Deinterleave, Aligned>   load<N>, loadHigh<N>, at
//   PixelWriter<Layout, Fourth, Aligned>         store<N>, storeLanes<N>, put
//   PlanesReader, PlanesWriter                   the same for three planes
//
// Block accesses hand over one vector per channel, lane i holding pixel
// x + i, in the layout's channel order (R, G, B on an RGB side, whichever
// bytes of the pixel hold them). Every access touches exactly the bytes of
// the pixels it names; a writer that keeps the fourth byte reads it back
// from the pixels it writes.
//
// A side of another model (a pixel-order Y, Cb, Cr image) takes kPixel3 or
// kPixel4: its channels in memory order, in the places of R, G and B.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/rows.h"
#include "frame/simd.h"

namespace zorcc {

// The three converted channels of one pixel, in the side's channel order.
struct Rgb8 {
  uint8_t r, g, b;
  friend constexpr bool operator==(const Rgb8&, const Rgb8&) = default;
};

// Lanes of three values (R, G, B or Y, Cb, Cr), 16 bits each.
struct Lanes3 {
  __m128i a, b, c;
};

// A pixel-order pixel: its size in bytes and the byte positions of R, G and
// B. A four-byte source pixel's fourth byte is never read.
struct PixelLayout {
  int bytes;
  int r, g, b;
};
inline constexpr PixelLayout kRgb3{3, 0, 1, 2};
inline constexpr PixelLayout kBgr3{3, 2, 1, 0};
inline constexpr PixelLayout kRgb4{4, 0, 1, 2};
inline constexpr PixelLayout kBgr4{4, 2, 1, 0};
// Three channels in memory order.
inline constexpr PixelLayout kPixel3 = kRgb3;
inline constexpr PixelLayout kPixel4 = kRgb4;

// How a reader splits 16 three-byte pixels into channels; both give the same
// lanes. Grouped cuts four-pixel groups and sorts them with one shuffle mask
// (a block form with many constants keeps its registers); Gather takes nine
// masks, one per channel and source vector, and fewer instructions.
enum class Deinterleave : uint8_t { Grouped, Gather };

// What a four-byte destination pixel carries in its fourth byte.
enum class Fourth : uint8_t {
  None,   // three-byte pixels
  Keep,   // left as it was (block stores read it back first)
  Alpha,  // the writer's alpha
};

// ---------------------------------------------------------------------------
// Stores of 16 or 8 pixels straight from 16-bit result lanes
// ---------------------------------------------------------------------------

// The results of up to 16 pixels before the saturating packs, one signed
// 16-bit lane per value, in the order of the bytes of a destination pixel:
// first[0] holds the first byte of pixels 0..7, first[1] that of pixels
// 8..15, and so on.
struct PixelLanes {
  __m128i first[2], second[2], third[2];
};

namespace detail {

// Output vector `part` of 16 three-byte pixels: the bytes taken from
// `source` (0: first and second bytes of pixels 0..7 as packed, 1: those of
// pixels 8..15, 2: third bytes of pixels 0..15); -128 where another source
// gives the byte.
constexpr simd::detail::Mask scatterPacked3(int part, int source) {
  simd::detail::Mask m{};
  for (int i = 0; i < 16; ++i) {
    const int pos = 16 * part + i;
    const int pixel = pos / 3, channel = pos % 3;
    int from = -128;
    if (channel == 2 && source == 2) from = pixel;
    if (channel < 2 && source == pixel / 8) from = 8 * channel + pixel % 8;
    m[size_t(i)] = int8_t(from);
  }
  return m;
}

// The packs take two channels at a time, so that the interleave needs fewer
// shuffles than packing each channel on its own and interleaving three byte
// vectors. N = 16 gives 48 bytes (o[0..2]), N = 8 gives 24 (o[0], and the
// low half of o[1]); with 8 only the lanes of pixels 0..7 are read.
template <int N>
inline void packedLanes3(const PixelLanes& v, __m128i o[3]) {
  static_assert(N == 16 || N == 8);
  using simd::detail::maskVector;
  const __m128i lo = _mm_packus_epi16(v.first[0], v.second[0]);  // first, second bytes of pixels 0..7
  if constexpr (N == 16) {
    const __m128i hi = _mm_packus_epi16(v.first[1], v.second[1]);  // pixels 8..15
    const __m128i third = _mm_packus_epi16(v.third[0], v.third[1]);
    o[0] = _mm_or_si128(_mm_shuffle_epi8(lo, maskVector<scatterPacked3(0, 0)>()),
                        _mm_shuffle_epi8(third, maskVector<scatterPacked3(0, 2)>()));
    o[1] = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(lo, maskVector<scatterPacked3(1, 0)>()),
                                     _mm_shuffle_epi8(hi, maskVector<scatterPacked3(1, 1)>())),
                        _mm_shuffle_epi8(third, maskVector<scatterPacked3(1, 2)>()));
    o[2] = _mm_or_si128(_mm_shuffle_epi8(hi, maskVector<scatterPacked3(2, 1)>()),
                        _mm_shuffle_epi8(third, maskVector<scatterPacked3(2, 2)>()));
  } else {
    // Bytes 16..23 belong to pixels 5..7: no byte of the upper pixels.
    const __m128i third = _mm_packus_epi16(v.third[0], v.third[0]);
    o[0] = _mm_or_si128(_mm_shuffle_epi8(lo, maskVector<scatterPacked3(0, 0)>()),
                        _mm_shuffle_epi8(third, maskVector<scatterPacked3(0, 2)>()));
    o[1] = _mm_or_si128(_mm_shuffle_epi8(lo, maskVector<scatterPacked3(1, 0)>()),
                        _mm_shuffle_epi8(third, maskVector<scatterPacked3(1, 2)>()));
  }
}

// Four-byte pixels: three saturated values and the fourth byte of every lane
// of `fourth` (all lanes alike); N / 4 vectors of four pixels.
template <int N>
inline void packedLanes4(const PixelLanes& v, __m128i fourth, __m128i o[4]) {
  static_assert(N == 16 || N == 8);
  // (first, second) byte pairs of pixels 0..7, and (third, fourth) pairs.
  const __m128i a = simd::zipHalves8(_mm_packus_epi16(v.first[0], v.second[0]));
  if constexpr (N == 16) {
    const __m128i third = _mm_packus_epi16(v.third[0], v.third[1]);
    const __m128i b = _mm_unpacklo_epi8(third, fourth);
    o[0] = _mm_unpacklo_epi16(a, b);
    o[1] = _mm_unpackhi_epi16(a, b);
    const __m128i c = simd::zipHalves8(_mm_packus_epi16(v.first[1], v.second[1]));
    const __m128i d = _mm_unpackhi_epi8(third, fourth);
    o[2] = _mm_unpacklo_epi16(c, d);
    o[3] = _mm_unpackhi_epi16(c, d);
  } else {
    const __m128i b = _mm_unpacklo_epi8(_mm_packus_epi16(v.third[0], v.third[0]), fourth);
    o[0] = _mm_unpacklo_epi16(a, b);
    o[1] = _mm_unpackhi_epi16(a, b);
  }
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Pixel order
// ---------------------------------------------------------------------------

// Aligned (the template argument, or the one a call names): block loads of
// whole vectors assume 16-byte alignment. The caller has tested the row
// start; a vector at pixel x is then aligned for every x a block path
// reaches (multiples of 16 pixels, and of 4 for four-byte pixels), so
// three-byte pixels take aligned loads in 16-pixel blocks only.
template <PixelLayout L, Deinterleave D = Deinterleave::Grouped, bool Aligned = false>
struct PixelReader {
  static_assert(L.bytes == 3 || L.bytes == 4);
  const uint8_t* p;

  PixelReader rowOf(int64_t row, int64_t step) const { return {rowAt(p, step, row)}; }

  // N = 16, 8 or 4 pixels from pixel x as bytes; the lanes past N are zero.
  template <int N, bool A = Aligned>
  simd::Bytes3 load(int64_t x) const {
    static_assert(N == 16 || N == 8 || N == 4);
    const uint8_t* q = p + L.bytes * x;
    const __m128i z = _mm_setzero_si128();
    if constexpr (L.bytes == 3) {
      __m128i v0, v1 = z, v2 = z;
      if constexpr (N == 16) {
        v0 = simd::load16<A>(q), v1 = simd::load16<A>(q + 16), v2 = simd::load16<A>(q + 32);
      } else if constexpr (N == 8) {
        v0 = simd::load16(q), v1 = simd::load8(q + 16);  // 24 bytes: a vector and a half
      } else {
        v0 = simd::loadPartial(q, 12);
      }
      if constexpr (D == Deinterleave::Gather) return ordered(simd::deinterleave3(v0, v1, v2));
      else return ordered(simd::deinterleave3Grouped(v0, v1, v2));
    } else {
      __m128i v[4] = {z, z, z, z};
      for (int i = 0; i < N / 4; ++i) v[i] = simd::load16<A>(q + 16 * i);
      const simd::Bytes4 c = simd::deinterleave4(v[0], v[1], v[2], v[3]);
      return ordered(simd::Bytes3{c.c0, c.c1, c.c2});
    }
  }

  // N = 16 or 8 pixels from pixel x as 16-bit lanes, each value times 2^8
  // (the byte in the high half of its lane), without a byte-wide
  // de-interleave first; with 8 the lo lanes are the pixels.
  template <int N, bool A = Aligned>
  simd::HighWords3 loadHigh(int64_t x) const {
    static_assert(N == 16 || N == 8);
    const uint8_t* q = p + L.bytes * x;
    const __m128i z = _mm_setzero_si128();
    simd::HighWords3 w;
    if constexpr (L.bytes == 3) {
      if constexpr (N == 16) {
        w = simd::deinterleave3High(simd::load16<A>(q), simd::load16<A>(q + 16), simd::load16<A>(q + 32));
      } else {
        w = simd::deinterleave3High(simd::load16(q), simd::load8(q + 16), z);
      }
    } else {
      if constexpr (N == 16) {
        w = simd::deinterleave4High(simd::load16<A>(q), simd::load16<A>(q + 16), simd::load16<A>(q + 32),
                                    simd::load16<A>(q + 48));
      } else {
        w = simd::deinterleave4High(simd::load16<A>(q), simd::load16<A>(q + 16), z, z);
      }
    }
    const __m128i lo[3] = {w.lo0, w.lo1, w.lo2}, hi[3] = {w.hi0, w.hi1, w.hi2};
    return {lo[L.r], lo[L.g], lo[L.b], hi[L.r], hi[L.g], hi[L.b]};
  }

  Rgb8 at(int64_t x) const {
    const uint8_t* q = p + L.bytes * x;
    return {q[L.r], q[L.g], q[L.b]};
  }

  // N = 16 or 8 pixels from pixel x as N / 4 groups of four pixels, each at
  // the start of its vector (4 x bytes bytes; the rest of the vector is not
  // part of the group), for pairs().
  template <int N, bool A = Aligned>
  void groups(int64_t x, __m128i g[4]) const {
    static_assert(N == 16 || N == 8);
    const uint8_t* q = p + L.bytes * x;
    if constexpr (L.bytes == 4) {
      for (int i = 0; i < N / 4; ++i) g[i] = simd::load16<A>(q + 16 * i);
    } else {
      const __m128i v0 = simd::load16<N == 16 && A>(q);
      const __m128i v1 = N == 16 ? simd::load16<A>(q + 16) : simd::load8(q + 16);
      g[0] = v0;
      g[1] = _mm_alignr_epi8(v1, v0, 12);
      if constexpr (N == 16) {
        const __m128i v2 = simd::load16<A>(q + 32);
        g[2] = _mm_alignr_epi8(v2, v1, 8);
        g[3] = _mm_srli_si128(v2, 4);
      }
    }
  }
  // The four pixels of a group as pairs of channels C1 and C2 (0 R, 1 G,
  // 2 B), 16 bits each in one 32-bit lane per pixel (C1 in the low half):
  // the operands of a multiply-add of 16-bit pairs.
  template <int C1, int C2>
  static __m128i pairs(__m128i group) {
    return _mm_shuffle_epi8(group, simd::detail::maskVector<pairMask(C1, C2)>());
  }

 private:
  static constexpr int at3(int c) { return c == 0 ? L.r : c == 1 ? L.g : L.b; }
  static constexpr simd::detail::Mask pairMask(int c1, int c2) {
    simd::detail::Mask m{};
    for (int k = 0; k < 4; ++k) {
      m[size_t(4 * k)] = int8_t(L.bytes * k + at3(c1));
      m[size_t(4 * k + 1)] = -128;
      m[size_t(4 * k + 2)] = int8_t(L.bytes * k + at3(c2));
      m[size_t(4 * k + 3)] = -128;
    }
    return m;
  }
  static simd::Bytes3 ordered(const simd::Bytes3& c) {
    const __m128i at[3] = {c.c0, c.c1, c.c2};
    return {at[L.r], at[L.g], at[L.b]};
  }
};

template <PixelLayout L, Fourth F = (L.bytes == 3 ? Fourth::None : Fourth::Alpha), bool Aligned = false>
struct PixelWriter {
  static_assert(L.bytes == 3 || L.bytes == 4);
  static_assert((L.bytes == 3) == (F == Fourth::None));
  uint8_t* p;
  uint8_t alpha = 0;

  PixelWriter rowOf(int64_t row, int64_t step) const { return {rowAt(p, step, row), alpha}; }

  // N = 16, 8, 4 or 3 pixels from pixel x, from one byte vector per channel.
  template <int N, bool A = Aligned>
  void store(int64_t x, const simd::Bytes3& v) const {
    static_assert(N == 16 || N == 8 || N == 4 || N == 3);
    uint8_t* q = p + L.bytes * x;
    __m128i c[3];
    c[L.r] = v.c0, c[L.g] = v.c1, c[L.b] = v.c2;
    if constexpr (L.bytes == 3) {
      const simd::Bytes3 o = simd::interleave3(c[0], c[1], c[2]);
      if constexpr (N == 16) {
        simd::store16<A>(q, o.c0), simd::store16<A>(q + 16, o.c1), simd::store16<A>(q + 32, o.c2);
      } else if constexpr (N == 8) {
        simd::store16(q, o.c0), simd::store8(q + 16, o.c1);
      } else {
        simd::storePartial(q, o.c0, 3 * N);
      }
    } else {
      const __m128i fourth = F == Fourth::Alpha ? simd::splat8(alpha) : _mm_setzero_si128();
      const simd::Bytes4 o = simd::interleave4(c[0], c[1], c[2], fourth);
      const __m128i groups[4] = {o.c0, o.c1, o.c2, o.c3};
      put4<N, A>(q, groups);
    }
  }

  // N = 16, 8, 4 or 3 pixels from pixel x, from results before the
  // saturating packs: lanes of pixels 0..7 (lo) and 8..15 (hi, read for
  // N = 16 only). Runs of 16 and 8 are packed two channels at a time.
  template <int N, bool A = Aligned>
  void storeLanes(int64_t x, const Lanes3& lo, const Lanes3& hi) const {
    static_assert(N == 16 || N == 8 || N == 4 || N == 3);
    if constexpr (N < 8) {
      store<N, A>(x, {simd::packUnsigned8(lo.a, lo.a), simd::packUnsigned8(lo.b, lo.b),
                      simd::packUnsigned8(lo.c, lo.c)});
    } else {
      __m128i at[3][2];
      at[L.r][0] = lo.a, at[L.g][0] = lo.b, at[L.b][0] = lo.c;
      at[L.r][1] = hi.a, at[L.g][1] = hi.b, at[L.b][1] = hi.c;
      const PixelLanes lanes{{at[0][0], at[0][1]}, {at[1][0], at[1][1]}, {at[2][0], at[2][1]}};
      uint8_t* q = p + L.bytes * x;
      if constexpr (L.bytes == 3) {
        __m128i o[3];
        detail::packedLanes3<N>(lanes, o);
        if constexpr (N == 16) {
          simd::store16<A>(q, o[0]), simd::store16<A>(q + 16, o[1]), simd::store16<A>(q + 32, o[2]);
        } else {
          simd::store16(q, o[0]), simd::store8(q + 16, o[1]);
        }
      } else {
        __m128i o[4];
        detail::packedLanes4<N>(lanes, F == Fourth::Alpha ? simd::splat8(alpha) : _mm_setzero_si128(), o);
        put4<N, A>(q, o);
      }
    }
  }

  void put(int64_t x, Rgb8 v) const {
    uint8_t* q = p + L.bytes * x;
    q[L.r] = v.r;
    q[L.g] = v.g;
    q[L.b] = v.b;
    if constexpr (F == Fourth::Alpha) q[3] = alpha;
  }

 private:
  // N four-byte pixels as N / 4 vectors (the first 12 bytes of g[0] for
  // N = 3) whose fourth bytes are the alpha or zero.
  template <int N, bool A>
  static void put4(uint8_t* q, const __m128i* g) {
    if constexpr (N == 3) {
      __m128i v = g[0];
      if constexpr (F == Fourth::Keep) v = keepFourth(v, simd::loadPartial(q, 12));
      simd::storePartial(q, v, 12);
    } else {
      for (int i = 0; i < N / 4; ++i) {
        __m128i v = g[i];
        if constexpr (F == Fourth::Keep) v = keepFourth(v, simd::load16(q + 16 * i));
        simd::store16<A>(q + 16 * i, v);
      }
    }
  }
  static __m128i keepFourth(__m128i v, __m128i old) {
    return _mm_or_si128(v, _mm_and_si128(old, _mm_set1_epi32(int32_t(0xFF000000u))));
  }
};

// ---------------------------------------------------------------------------
// Three planes
// ---------------------------------------------------------------------------

// R, G and B planes (or the planes of another model, in its order); Aligned
// block accesses of 16 pixels assume 16-byte alignment.
struct PlanesReader {
  const uint8_t* p[3];

  // Every plane with one step.
  PlanesReader rowOf(int64_t row, int64_t step) const {
    return {{rowAt(p[0], step, row), rowAt(p[1], step, row), rowAt(p[2], step, row)}};
  }

  // N = 16, 8 or 4 pixels from pixel x; the lanes past N are zero.
  template <int N, bool A = false>
  simd::Bytes3 load(int64_t x) const {
    static_assert(N == 16 || N == 8 || N == 4);
    auto one = [&](const uint8_t* q) {
      if constexpr (N == 16) return simd::load16<A>(q + x);
      else if constexpr (N == 8) return simd::load8(q + x);
      else return simd::load4(q + x);
    };
    return {one(p[0]), one(p[1]), one(p[2])};
  }
  Rgb8 at(int64_t x) const { return {p[0][x], p[1][x], p[2][x]}; }
};

struct PlanesWriter {
  uint8_t* p[3];

  PlanesWriter rowOf(int64_t row, int64_t step) const {
    return {{rowAt(p[0], step, row), rowAt(p[1], step, row), rowAt(p[2], step, row)}};
  }

  // N = 16, 8, 4 or 3 pixels from pixel x.
  template <int N, bool A = false>
  void store(int64_t x, const simd::Bytes3& v) const {
    static_assert(N == 16 || N == 8 || N == 4 || N == 3);
    const __m128i c[3] = {v.c0, v.c1, v.c2};
    for (int i = 0; i < 3; ++i) {
      if constexpr (N == 16) simd::store16<A>(p[i] + x, c[i]);
      else if constexpr (N == 8) simd::store8(p[i] + x, c[i]);
      else if constexpr (N == 4) simd::store4(p[i] + x, c[i]);
      else simd::storePartial(p[i] + x, c[i], N);
    }
  }
  // From results before the saturating packs (hi read for N = 16 only).
  template <int N, bool A = false>
  void storeLanes(int64_t x, const Lanes3& lo, const Lanes3& hi) const {
    const Lanes3& h = N == 16 ? hi : lo;
    store<N, A>(x, {simd::packUnsigned8(lo.a, h.a), simd::packUnsigned8(lo.b, h.b), simd::packUnsigned8(lo.c, h.c)});
  }
  void put(int64_t x, Rgb8 v) const {
    p[0][x] = v.r;
    p[1][x] = v.g;
    p[2][x] = v.b;
  }
};

}  // namespace zorcc
