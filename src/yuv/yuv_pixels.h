// Pixel-order block loads and stores of the analog YUV kernels. Loads give
// 16 or 8 pixels of three or four bytes as 16-bit lanes of the samples
// times 2^8 (each byte in the high half of its lane), the input every lane
// form takes; stores take 16-bit result lanes and pack them with unsigned
// saturation, two channels to a pack. Each touches exactly the bytes of its
// pixels.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/simd.h"
#include "yuv/yuv_forms.h"

namespace zorcc::yuv {

// What a four-byte destination pixel gets in its fourth byte.
enum class Fourth : uint8_t {
  None,   // three-byte pixels
  Keep,   // left as it was (block stores merge the destination's own byte)
  Value,  // a given value (an alpha argument, or 0)
};

// Three channels of up to 16 pixels in 16-bit lanes: lo pixels 0..7, hi
// pixels 8..15.
struct Lanes16 {
  Lanes3 lo, hi;
};

// Channels 0, 1, 2 of N = 16 or 8 pixels of Ch bytes, times 2^8 (with 8,
// only lo holds pixels).
template <int Ch, int N, bool Aligned = false>
inline Lanes16 loadPixels(const uint8_t* p) {
  static_assert((Ch == 3 || Ch == 4) && (N == 16 || N == 8));
  const __m128i z = _mm_setzero_si128();
  simd::HighWords3 w;
  if constexpr (Ch == 3) {
    if constexpr (N == 16) {
      w = simd::deinterleave3High(simd::load16<Aligned>(p), simd::load16<Aligned>(p + 16), simd::load16<Aligned>(p + 32));
    } else {
      w = simd::deinterleave3High(simd::load16(p), simd::load8(p + 16), z);
    }
  } else if constexpr (N == 16) {
    w = simd::deinterleave4High(simd::load16<Aligned>(p), simd::load16<Aligned>(p + 16), simd::load16<Aligned>(p + 32),
                                simd::load16<Aligned>(p + 48));
  } else {
    w = simd::deinterleave4High(simd::load16(p), simd::load16(p + 16), z, z);
  }
  return {{w.lo0, w.lo1, w.lo2}, {w.hi0, w.hi1, w.hi2}};
}

// One byte plane's N = 16, 8 or 4 samples, times 2^8.
template <int N, bool Aligned = false>
inline void loadPlaneHigh(const uint8_t* p, __m128i& lo, __m128i& hi) {
  const __m128i z = _mm_setzero_si128();
  const __m128i v = N == 16 ? simd::load16<Aligned>(p) : N == 8 ? simd::load8(p) : simd::load4(p);
  lo = _mm_unpacklo_epi8(z, v);
  hi = N == 16 ? _mm_unpackhi_epi8(z, v) : lo;
}

namespace detail {
// Output vector `part` of 16 three-byte pixels from three packed sources:
// 0 holds channels 0 and 1 of pixels 0..7 (as packed: c0 p0-7, c1 p0-7),
// 1 the same of pixels 8..15, 2 channel 2 of pixels 0..15.
constexpr simd::detail::Mask scatterPairs3(int part, int source) {
  simd::detail::Mask m{};
  for (int i = 0; i < 16; ++i) {
    const int pos = 16 * part + i, pixel = pos / 3, channel = pos % 3;
    int from = -128;
    if (channel == 2 && source == 2) from = pixel;
    if (channel < 2 && source == pixel / 8) from = 8 * channel + pixel % 8;
    m[size_t(i)] = int8_t(from);
  }
  return m;
}
}  // namespace detail

// Stores N = 16 or 8 pixels (four-byte pixels also 4) from result lanes
// (below 16, only lo is read), each value saturated to 0..255; the fourth
// byte as F says.
template <int Ch, Fourth F, int N, bool Aligned = false>
inline void storePixels(uint8_t* p, const Lanes16& v, uint8_t fourth = 0) {
  static_assert((Ch == 3) == (F == Fourth::None) && (N == 16 || N == 8 || (N == 4 && Ch == 4)));
  using simd::detail::maskVector;
  const __m128i lo = _mm_packus_epi16(v.lo.a, v.lo.b);
  if constexpr (Ch == 3) {
    using detail::scatterPairs3;
    if constexpr (N == 16) {
      const __m128i hi = _mm_packus_epi16(v.hi.a, v.hi.b);
      const __m128i third = _mm_packus_epi16(v.lo.c, v.hi.c);
      simd::store16<Aligned>(p, _mm_or_si128(_mm_shuffle_epi8(lo, maskVector<scatterPairs3(0, 0)>()),
                                             _mm_shuffle_epi8(third, maskVector<scatterPairs3(0, 2)>())));
      simd::store16<Aligned>(p + 16,
                             _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(lo, maskVector<scatterPairs3(1, 0)>()),
                                                       _mm_shuffle_epi8(hi, maskVector<scatterPairs3(1, 1)>())),
                                          _mm_shuffle_epi8(third, maskVector<scatterPairs3(1, 2)>())));
      simd::store16<Aligned>(p + 32, _mm_or_si128(_mm_shuffle_epi8(hi, maskVector<scatterPairs3(2, 1)>()),
                                                  _mm_shuffle_epi8(third, maskVector<scatterPairs3(2, 2)>())));
    } else {
      // Bytes 16..23 hold pixels 5..7 only.
      const __m128i third = _mm_packus_epi16(v.lo.c, v.lo.c);
      simd::store16(p, _mm_or_si128(_mm_shuffle_epi8(lo, maskVector<scatterPairs3(0, 0)>()),
                                    _mm_shuffle_epi8(third, maskVector<scatterPairs3(0, 2)>())));
      simd::store8(p + 16, _mm_or_si128(_mm_shuffle_epi8(lo, maskVector<scatterPairs3(1, 0)>()),
                                        _mm_shuffle_epi8(third, maskVector<scatterPairs3(1, 2)>())));
    }
  } else {
    const __m128i f = simd::splat8(fourth);
    auto put = [&](int at, __m128i g) {
      if constexpr (F == Fourth::Keep) {
        g = simd::select(_mm_set1_epi32(int32_t(0xFF000000u)), simd::load16(p + at), g);
      }
      simd::store16<Aligned>(p + at, g);
    };
    // (c0, c1) byte pairs of pixels 0..7, and (c2, fourth) pairs.
    const __m128i a = simd::zipHalves8(lo);
    if constexpr (N == 16) {
      const __m128i third = _mm_packus_epi16(v.lo.c, v.hi.c);
      const __m128i b = _mm_unpacklo_epi8(third, f);
      put(0, _mm_unpacklo_epi16(a, b));
      put(16, _mm_unpackhi_epi16(a, b));
      const __m128i c = simd::zipHalves8(_mm_packus_epi16(v.hi.a, v.hi.b));
      const __m128i d = _mm_unpackhi_epi8(third, f);
      put(32, _mm_unpacklo_epi16(c, d));
      put(48, _mm_unpackhi_epi16(c, d));
    } else {
      const __m128i b = _mm_unpacklo_epi8(_mm_packus_epi16(v.lo.c, v.lo.c), f);
      put(0, _mm_unpacklo_epi16(a, b));
      if constexpr (N == 8) put(16, _mm_unpackhi_epi16(a, b));
    }
  }
}

// Channel 3 of 16 pixels of four bytes.
inline __m128i fourthBytes16(const uint8_t* p) {
  const __m128i pick = _mm_setr_epi8(3, 7, 11, 15, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128,
                                     -128);
  const __m128i a = _mm_unpacklo_epi32(_mm_shuffle_epi8(simd::load16(p), pick),
                                       _mm_shuffle_epi8(simd::load16(p + 16), pick));
  const __m128i b = _mm_unpacklo_epi32(_mm_shuffle_epi8(simd::load16(p + 32), pick),
                                       _mm_shuffle_epi8(simd::load16(p + 48), pick));
  return _mm_unpacklo_epi64(a, b);
}

}  // namespace zorcc::yuv
