// Pixel-order stores of decoded blocks straight from their 16-bit result
// lanes: the saturating packs take two channels at a time, so that the
// interleave needs fewer shuffles than packing each channel on its own and
// interleaving three or four byte vectors.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/simd.h"

namespace zorcc {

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

// Bytes 0..7 and 8..15 of v interleaved: (v0, v8, v1, v9, ...).
inline __m128i interleaveHalves(__m128i v) {
  return _mm_shuffle_epi8(v, _mm_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15));
}

}  // namespace detail

// N = 16 or 8 pixels of three bytes at p (48 or 24 bytes), each value
// saturated to 0..255. With 8, only the lanes of pixels 0..7 are read.
template <int N, bool Aligned = false>
inline void storeLanes3(uint8_t* p, const PixelLanes& v) {
  static_assert(N == 16 || N == 8);
  using simd::detail::maskVector;
  using detail::scatterPacked3;
  const __m128i lo = _mm_packus_epi16(v.first[0], v.second[0]);  // first, second bytes of pixels 0..7
  if constexpr (N == 16) {
    const __m128i hi = _mm_packus_epi16(v.first[1], v.second[1]);  // pixels 8..15
    const __m128i third = _mm_packus_epi16(v.third[0], v.third[1]);
    const __m128i o0 = _mm_or_si128(_mm_shuffle_epi8(lo, maskVector<scatterPacked3(0, 0)>()),
                                    _mm_shuffle_epi8(third, maskVector<scatterPacked3(0, 2)>()));
    const __m128i o1 = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(lo, maskVector<scatterPacked3(1, 0)>()),
                                                 _mm_shuffle_epi8(hi, maskVector<scatterPacked3(1, 1)>())),
                                    _mm_shuffle_epi8(third, maskVector<scatterPacked3(1, 2)>()));
    const __m128i o2 = _mm_or_si128(_mm_shuffle_epi8(hi, maskVector<scatterPacked3(2, 1)>()),
                                    _mm_shuffle_epi8(third, maskVector<scatterPacked3(2, 2)>()));
    if constexpr (Aligned) {
      simd::store16Aligned(p, o0), simd::store16Aligned(p + 16, o1), simd::store16Aligned(p + 32, o2);
    } else {
      simd::store16(p, o0), simd::store16(p + 16, o1), simd::store16(p + 32, o2);
    }
  } else {
    // Bytes 16..23 belong to pixels 5..7: no byte of the upper pixels.
    const __m128i third = _mm_packus_epi16(v.third[0], v.third[0]);
    const __m128i o0 = _mm_or_si128(_mm_shuffle_epi8(lo, maskVector<scatterPacked3(0, 0)>()),
                                    _mm_shuffle_epi8(third, maskVector<scatterPacked3(0, 2)>()));
    const __m128i o1 = _mm_or_si128(_mm_shuffle_epi8(lo, maskVector<scatterPacked3(1, 0)>()),
                                    _mm_shuffle_epi8(third, maskVector<scatterPacked3(1, 2)>()));
    simd::store16(p, o0);
    simd::store8(p + 16, o1);
  }
}

// N = 16 or 8 pixels of four bytes at p (64 or 32 bytes): three saturated
// values and the fourth byte of every lane of `fourth` (all lanes alike).
template <int N, bool Aligned = false>
inline void storeLanes4(uint8_t* p, const PixelLanes& v, __m128i fourth) {
  static_assert(N == 16 || N == 8);
  auto store = [&](int at, __m128i x) {
    if constexpr (Aligned) simd::store16Aligned(p + at, x);
    else simd::store16(p + at, x);
  };
  // (first, second) byte pairs of pixels 0..7, and (third, fourth) pairs.
  const __m128i a = detail::interleaveHalves(_mm_packus_epi16(v.first[0], v.second[0]));
  if constexpr (N == 16) {
    const __m128i third = _mm_packus_epi16(v.third[0], v.third[1]);
    const __m128i b = _mm_unpacklo_epi8(third, fourth);
    store(0, _mm_unpacklo_epi16(a, b));
    store(16, _mm_unpackhi_epi16(a, b));
    const __m128i c = detail::interleaveHalves(_mm_packus_epi16(v.first[1], v.second[1]));
    const __m128i d = _mm_unpackhi_epi8(third, fourth);
    store(32, _mm_unpacklo_epi16(c, d));
    store(48, _mm_unpackhi_epi16(c, d));
  } else {
    const __m128i b = _mm_unpacklo_epi8(_mm_packus_epi16(v.third[0], v.third[0]), fourth);
    store(0, _mm_unpacklo_epi16(a, b));
    store(16, _mm_unpackhi_epi16(a, b));
  }
}

}  // namespace zorcc
