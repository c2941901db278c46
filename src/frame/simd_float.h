// Four-lane single-precision helpers shared by every subsystem's float
// paths: loads and stores of exactly n floats, conversions to and from
// 32-bit integers (rounded in the current rounding mode, or truncated), and
// the processor's reciprocal estimate.
//
// Nothing here reaches above SSSE3, and no load or store touches a byte
// outside the n floats it names.
#pragma once

#include <tmmintrin.h>

#include <cstdint>
#include <cstring>

namespace zorcc::simd {

inline __m128 load4f(const float* p) { return _mm_loadu_ps(p); }
inline void store4f(float* p, __m128 v) { _mm_storeu_ps(p, v); }

// Floats 0..n-1 (n <= 4) into the low lanes; the other lanes are zero.
inline __m128 loadNf(const float* p, uint32_t n) {
  alignas(16) float t[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  std::memcpy(t, p, size_t(n < 4 ? n : 4) * sizeof(float));
  return _mm_load_ps(t);
}
// Stores the low n lanes (n <= 4).
inline void storeNf(float* p, __m128 v, uint32_t n) {
  alignas(16) float t[4];
  _mm_store_ps(t, v);
  std::memcpy(p, t, size_t(n < 4 ? n : 4) * sizeof(float));
}

// Rounded in the current rounding mode (to nearest even by default); NaN and
// values outside the int32 range give INT32_MIN, as the processor does.
inline __m128i roundToInt32(__m128 v) { return _mm_cvtps_epi32(v); }
// Truncated toward zero; NaN and out-of-range values give INT32_MIN.
inline __m128i truncToInt32(__m128 v) { return _mm_cvttps_epi32(v); }

// The scalar forms of the same conversions, defined for every input.
inline int32_t roundToInt32(float v) { return _mm_cvtss_si32(_mm_set_ss(v)); }
inline int32_t truncToInt32(float v) { return _mm_cvttss_si32(_mm_set_ss(v)); }

// The processor's reciprocal estimate (relative error at most 1.5 * 2^-12;
// its bits differ between processor makers).
inline __m128 reciprocalEstimate(__m128 v) { return _mm_rcp_ps(v); }
inline float reciprocalEstimate(float v) { return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(v))); }

}  // namespace zorcc::simd

namespace zorcc::simd {

// The lanes of `ifSet` where `mask` is set and of `ifClear` elsewhere
// (there is no float blend below SSE4.1).
inline __m128 select(__m128 mask, __m128 ifSet, __m128 ifClear) {
  return _mm_or_ps(_mm_and_ps(mask, ifSet), _mm_andnot_ps(mask, ifClear));
}

}  // namespace zorcc::simd
