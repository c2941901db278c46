// Small SSSE3 pieces of the chroma resamplers and filtered converters: loads
// and stores that take the alignment as a template argument, and the two
// means of two byte vectors.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

namespace zorcc::resample {

template <bool kAligned>
inline __m128i load16(const uint8_t* p) {
  if constexpr (kAligned) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(p));
  } else {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
}

template <bool kAligned>
inline void store16(uint8_t* p, __m128i v) {
  if constexpr (kAligned) {
    _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
  } else {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
  }
}

inline __m128i load8(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline void store8(uint8_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

// (a + b + 1) >> 1 per byte.
inline __m128i roundingMean(__m128i a, __m128i b) { return _mm_avg_epu8(a, b); }

// (a + b) >> 1 per byte: the rounding mean less the carry of odd sums.
inline __m128i truncatingMean(__m128i a, __m128i b) {
  const __m128i odd = _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1));
  return _mm_sub_epi8(_mm_avg_epu8(a, b), odd);
}

// Even bytes of v in the low eight lanes, odd bytes in the high eight.
inline __m128i splitEvenOdd(__m128i v) {
  const __m128i order = _mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15);
  return _mm_shuffle_epi8(v, order);
}

}  // namespace zorcc::resample
