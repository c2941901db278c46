// Pixel-order block loads and stores of the analog YUV kernels: 16 or 8
// pixels of three or four bytes to one byte vector per channel and back.
// Each touches exactly the bytes of its pixels.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/simd.h"

namespace zorcc::yuv {

// What a four-byte destination pixel gets in its fourth byte.
enum class Fourth : uint8_t {
  None,   // three-byte pixels
  Keep,   // left as it was (block stores merge the destination's own byte)
  Value,  // a given value (an alpha argument, or 0)
};

// Channels 0, 1, 2 of N = 16 or 8 pixels of Ch bytes (lanes 0..N-1); with
// Ch = 4, c3 holds channel 3.
template <int Ch, int N, bool Aligned = false>
inline simd::Bytes4 loadPixels(const uint8_t* p) {
  static_assert((Ch == 3 || Ch == 4) && (N == 16 || N == 8));
  const __m128i z = _mm_setzero_si128();
  if constexpr (Ch == 3) {
    simd::Bytes3 c;
    if constexpr (N == 16) {
      c = simd::deinterleave3(simd::load16<Aligned>(p), simd::load16<Aligned>(p + 16), simd::load16<Aligned>(p + 32));
    } else {
      c = simd::deinterleave3(simd::load16(p), simd::load8(p + 16), z);
    }
    return {c.c0, c.c1, c.c2, z};
  } else if constexpr (N == 16) {
    return simd::deinterleave4(simd::load16<Aligned>(p), simd::load16<Aligned>(p + 16), simd::load16<Aligned>(p + 32),
                               simd::load16<Aligned>(p + 48));
  } else {
    return simd::deinterleave4(simd::load16(p), simd::load16(p + 16), z, z);
  }
}

// Stores channels c0, c1, c2 (and the fourth byte as F says) of N = 16 or 8
// pixels (lanes 0..N-1).
template <int Ch, Fourth F, int N, bool Aligned = false>
inline void storePixels(uint8_t* p, __m128i c0, __m128i c1, __m128i c2, uint8_t fourth = 0) {
  static_assert((Ch == 3) == (F == Fourth::None) && (N == 16 || N == 8));
  if constexpr (Ch == 3) {
    const simd::Bytes3 o = simd::interleave3(c0, c1, c2);
    if constexpr (N == 16) {
      simd::store16<Aligned>(p, o.c0);
      simd::store16<Aligned>(p + 16, o.c1);
      simd::store16<Aligned>(p + 32, o.c2);
    } else {
      simd::store16(p, o.c0);
      simd::store8(p + 16, o.c1);
    }
  } else {
    const simd::Bytes4 o = simd::interleave4(c0, c1, c2, simd::splat8(fourth));
    const __m128i groups[4] = {o.c0, o.c1, o.c2, o.c3};
    for (int i = 0; i < N / 4; ++i) {
      __m128i g = groups[i];
      if constexpr (F == Fourth::Keep) {
        const __m128i byte3 = _mm_set1_epi32(int32_t(0xFF000000u));
        g = simd::select(byte3, simd::load16(p + 16 * i), g);
      }
      simd::store16<Aligned>(p + 16 * i, g);
    }
  }
}

// Channel 3 of 16 pixels of four bytes.
inline __m128i fourthBytes16(const uint8_t* p) { return loadPixels<4, 16>(p).c3; }

}  // namespace zorcc::yuv
