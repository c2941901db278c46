// SSSE3 pieces of the chroma resamplers and filtered converters, on top of
// the shared helpers (whose loads and stores take the alignment as a
// template argument where the entry tests it): the truncating mean of two byte vectors, and the even/odd byte split of
// interleaved chroma.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/simd.h"

namespace zorcc::resample {

using simd::load16;
using simd::load8;
using simd::store16;
using simd::store8;

// (a + b) >> 1 per byte: the rounding mean (_mm_avg_epu8) less the carry of
// odd sums.
inline __m128i truncatingMean(__m128i a, __m128i b) {
  const __m128i odd = _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1));
  return _mm_sub_epi8(_mm_avg_epu8(a, b), odd);
}

// Even bytes of v (Cb of interleaved chroma) in the low eight lanes, odd
// bytes (Cr) in the high eight.
inline __m128i splitEvenOdd(__m128i v) {
  const __m128i order = _mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15);
  return _mm_shuffle_epi8(v, order);
}

}  // namespace zorcc::resample
