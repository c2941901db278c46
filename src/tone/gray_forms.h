// The arithmetic of the gray conversions: the default weights, their Q15
// form, and each per-pixel form once as a scalar function (what the scalar
// tails use), with the four-lane and eight-lane helpers of the block paths
// beside it.
//
// The 8-bit conversion has two forms that differ in the last bit: the block
// form truncates each weighted term on its own before the rounded sum, the
// tail form rounds the exact 32-bit sum once. The 16-bit and float forms are
// one single-precision sum, (w0*c0 + w1*c1) + w2*c2, in both paths; the
// 16-bit ones round it in the caller's current rounding mode.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "frame/simd_float.h"

namespace zorcc::gray {

// ---------------------------------------------------------------------------
// Weights
// ---------------------------------------------------------------------------

// `Bt601LumaWeights`: the floats nearest 0.299, 0.587 and 0.114. The double
// forms take these same floats widened, not the doubles nearest the three.
inline constexpr float kBt601LumaWeights[3] = {0.299f, 0.587f, 0.114f};
inline constexpr double kBt601LumaWeights64[3] = {double(0.299f), double(0.587f), double(0.114f)};

// `GrayWeightsQ15` of the defaults, as the conversion below gives them.
inline constexpr uint16_t kBt601LumaWeightsQ15[3] = {9798, 19235, 3736};

// Double to int32 truncated toward zero, as the processor's conversion does
// it: NaN and values outside the int32 range give INT32_MIN.
constexpr int32_t truncToInt32(double x) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MIN;
  return int32_t(x);
}

// `GrayWeightsQ15`: q = trunc(w * 32768 + 0.5) in double precision, low 16
// bits kept, used as an unsigned number. Defined for every float: NaN and
// weights whose product leaves the int32 range give 0.
constexpr uint16_t grayWeightQ15(float w) {
  return uint16_t(uint32_t(truncToInt32(double(w) * 32768.0 + 0.5)) & 0xFFFFu);
}

struct WeightsQ15 {
  uint16_t q0, q1, q2;
};
struct Weights32f {
  float w0, w1, w2;
};
struct Weights64f {
  double w0, w1, w2;
};

// The prepared weights of each form; a null pointer selects the defaults.
constexpr WeightsQ15 weightsQ15(const float* coeffs) {
  if (coeffs == nullptr) return {kBt601LumaWeightsQ15[0], kBt601LumaWeightsQ15[1], kBt601LumaWeightsQ15[2]};
  return {grayWeightQ15(coeffs[0]), grayWeightQ15(coeffs[1]), grayWeightQ15(coeffs[2])};
}
constexpr Weights32f weights32f(const float* coeffs) {
  const float* w = coeffs != nullptr ? coeffs : kBt601LumaWeights;
  return {w[0], w[1], w[2]};
}
constexpr Weights64f weights64f(const double* coeffs) {
  const double* w = coeffs != nullptr ? coeffs : kBt601LumaWeights64;
  return {w[0], w[1], w[2]};
}

// ---------------------------------------------------------------------------
// 8-bit forms
// ---------------------------------------------------------------------------

// Block form: each term floor(c * q / 256) on its own (the high half of the
// 16 x 16-bit product of c * 256 and q), the terms and the rounding 64
// summed with unsigned saturation at 65535, the sum shifted right by 7 as a
// signed 16-bit value and packed with unsigned saturation. For weights whose
// Q15 values sum to at most 32769 the sum stays below 32768 and the result
// is (p0 + p1 + p2 + 64) >> 7.
constexpr uint8_t grayBlock8u(uint8_t c0, uint8_t c1, uint8_t c2, WeightsQ15 q) {
  auto term = [](uint32_t c, uint32_t w) { return (c * 256u * w) >> 16; };
  uint32_t sum = term(c0, q.q0) + term(c1, q.q1) + term(c2, q.q2) + 64u;
  if (sum > 65535u) sum = 65535u;
  if (sum >= 32768u) return 0;  // negative as a signed lane
  return uint8_t(sum >> 7);
}

// Tail form: (c0 q0 + c1 q1 + c2 q2 + 16384) >> 15 in 32-bit arithmetic, the
// low 8 bits kept.
constexpr uint8_t grayTail8u(uint8_t c0, uint8_t c1, uint8_t c2, WeightsQ15 q) {
  return uint8_t((uint32_t(c0) * q.q0 + uint32_t(c1) * q.q1 + uint32_t(c2) * q.q2 + 16384u) >> 15);
}

// The block form on eight pixels: each channel as 16-bit lanes holding the
// sample times 2^8, the Q15 weights broadcast; the result is eight signed
// 16-bit lanes for the unsigned saturating byte pack.
inline __m128i grayBlock8uLanes(__m128i c0x256, __m128i c1x256, __m128i c2x256, __m128i q0, __m128i q1, __m128i q2) {
  __m128i s = _mm_adds_epu16(_mm_mulhi_epu16(c0x256, q0), _mm_mulhi_epu16(c1x256, q1));
  s = _mm_adds_epu16(s, _mm_mulhi_epu16(c2x256, q2));
  s = _mm_adds_epu16(s, _mm_set1_epi16(64));
  return _mm_srai_epi16(s, 7);
}

// ---------------------------------------------------------------------------
// 16-bit and float forms
// ---------------------------------------------------------------------------

// The weighted sum in single precision, in this order.
constexpr float graySum32f(float c0, float c1, float c2, Weights32f w) { return (w.w0 * c0 + w.w1 * c1) + w.w2 * c2; }
inline __m128 graySum32fLanes(__m128 c0, __m128 c1, __m128 c2, __m128 w0, __m128 w1, __m128 w2) {
  return _mm_add_ps(_mm_add_ps(_mm_mul_ps(w0, c0), _mm_mul_ps(w1, c1)), _mm_mul_ps(w2, c2));
}

// The same sum in double precision.
constexpr double graySum64f(double c0, double c1, double c2, Weights64f w) {
  return (w.w0 * c0 + w.w1 * c1) + w.w2 * c2;
}
inline __m128d graySum64fLanes(__m128d c0, __m128d c1, __m128d c2, __m128d w0, __m128d w1, __m128d w2) {
  return _mm_add_pd(_mm_add_pd(_mm_mul_pd(w0, c0), _mm_mul_pd(w1, c1)), _mm_mul_pd(w2, c2));
}

// 16u: the samples converted exactly, the sum rounded in the current
// rounding mode (NaN and out-of-range sums give INT32_MIN). The tail keeps
// the low 16 bits of that integer; the block path saturates it to 0..65535.
// The two agree for every result in 0..65535.
inline int32_t grayRounded16u(uint16_t c0, uint16_t c1, uint16_t c2, Weights32f w) {
  return simd::roundToInt32(graySum32f(float(c0), float(c1), float(c2), w));
}
inline uint16_t grayTail16u(uint16_t c0, uint16_t c1, uint16_t c2, Weights32f w) {
  return uint16_t(uint32_t(grayRounded16u(c0, c1, c2, w)));
}

// 16s: each sample taken as offset binary u = c + 32768, the sum of the
// offset samples rounded in the current rounding mode, 32768 subtracted
// (modulo 2^32). The tail keeps the low 16 bits; the block path saturates to
// -32768..32767.
inline int32_t grayRounded16s(int16_t c0, int16_t c1, int16_t c2, Weights32f w) {
  const float u0 = float(int32_t(c0) + 32768), u1 = float(int32_t(c1) + 32768), u2 = float(int32_t(c2) + 32768);
  return int32_t(uint32_t(simd::roundToInt32(graySum32f(u0, u1, u2, w))) - 32768u);
}
inline int16_t grayTail16s(int16_t c0, int16_t c1, int16_t c2, Weights32f w) {
  return int16_t(uint16_t(uint32_t(grayRounded16s(c0, c1, c2, w))));
}

// Rounded int32 lanes of two four-pixel groups to eight 16-bit results: 16u
// saturated to 0..65535 (there is no unsigned 32-to-16 pack below SSE4.1:
// the lanes are biased by -32768, packed signed and unbiased), 16s saturated
// to -32768..32767.
inline __m128i pack16u(__m128i lo, __m128i hi) {
  const __m128i bias = _mm_set1_epi32(32768);
  return _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(lo, bias), _mm_sub_epi32(hi, bias)), _mm_set1_epi16(-32768));
}
inline __m128i pack16s(__m128i lo, __m128i hi) {
  const __m128i bias = _mm_set1_epi32(32768);
  return _mm_packs_epi32(_mm_sub_epi32(lo, bias), _mm_sub_epi32(hi, bias));
}

}  // namespace zorcc::gray
