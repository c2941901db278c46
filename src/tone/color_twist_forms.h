// The arithmetic of the color twists: the per-call column block of the
// matrix, each per-pixel form once as a scalar function (what the scalar
// tails use) with the four-lane form of the blocks beside it, the clamp of
// the integer forms, the rounding-mode switch of the integer twists, and
// the path choices of the float twists.
//
// Forms (c0..c3 a pixel's samples, t the matrix, out_i its output channel i):
//   3x4:  out_i = (t[i][3] + t[i][0] c0) + (t[i][1] c1 + t[i][2] c2)
//   4x4:  out_i = ((t[i][0] c0 + t[i][1] c1) + t[i][2] c2) + t[i][3] c3
// each product and sum rounded to single precision in that order. The block
// paths compute the same operations on four pixels at once (one lane per
// pixel), so blocks and tails agree bit for bit.
#pragma once

#include <xmmintrin.h>

#include <cstdint>

#include "frame/fp_control.h"
#include "frame/simd_float.h"

namespace zorcc::twist {

// ---------------------------------------------------------------------------
// The matrix
// ---------------------------------------------------------------------------

// `TwistColumnBlock`: column j holds (t[0][j], t[1][j], t[2][j], t[3][j])
// with t[3][j] = 0 for a 3x4 matrix; column 3 of a 3x4 matrix holds the
// constant terms. `TransposeTwist4x4` gives the same block for a 4x4 matrix.
struct alignas(16) TwistColumnBlock {
  float col[4][4];
};

inline TwistColumnBlock columnBlock3x4(const float t[3][4]) {
  TwistColumnBlock b{};
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 3; ++i) b.col[j][i] = t[i][j];
    b.col[j][3] = 0.0f;
  }
  return b;
}
inline TwistColumnBlock transposeTwist4x4(const float t[4][4]) {
  TwistColumnBlock b{};
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) b.col[j][i] = t[i][j];
  return b;
}

// ---------------------------------------------------------------------------
// Scalar forms
// ---------------------------------------------------------------------------

// Output channel i of the 3x4 form.
constexpr float twist3x4(const TwistColumnBlock& m, int i, float c0, float c1, float c2) {
  return (m.col[3][i] + m.col[0][i] * c0) + (m.col[1][i] * c1 + m.col[2][i] * c2);
}
// Output channel i of the 4x4 form.
constexpr float twist4x4(const TwistColumnBlock& m, int i, float c0, float c1, float c2, float c3) {
  return ((m.col[0][i] * c0 + m.col[1][i] * c1) + m.col[2][i] * c2) + m.col[3][i] * c3;
}

// v := max(min(v, hi), lo), in the operand order of the SIMD minimum and
// maximum: a NaN takes hi.
constexpr float clampTwist(float v, float lo, float hi) {
  const float m = v < hi ? v : hi;
  return m > lo ? m : lo;
}

// The integer forms: clamped, then rounded in the current rounding mode
// (round to nearest, ties to even, while a twist runs).
inline int32_t twistToInt(float v, float lo, float hi) { return simd::roundToInt32(clampTwist(v, lo, hi)); }

// ---------------------------------------------------------------------------
// Lane forms: four pixels, one per lane
// ---------------------------------------------------------------------------

// The matrix elements broadcast, for the blocks.
struct TwistLanes {
  __m128 t[3][4];
};
inline TwistLanes twistLanes(const TwistColumnBlock& m) {
  TwistLanes l;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) l.t[i][j] = _mm_set1_ps(m.col[j][i]);
  return l;
}

[[gnu::always_inline]] inline __m128 twist3x4Lanes(const TwistLanes& m, int i, __m128 c0, __m128 c1, __m128 c2) {
  return _mm_add_ps(_mm_add_ps(m.t[i][3], _mm_mul_ps(m.t[i][0], c0)),
                    _mm_add_ps(_mm_mul_ps(m.t[i][1], c1), _mm_mul_ps(m.t[i][2], c2)));
}

// The clamp with the SIMD minimum and maximum: minps gives its second
// operand when the first is NaN.
[[gnu::always_inline]] inline __m128 clampTwistLanes(__m128 v, __m128 lo, __m128 hi) {
  return _mm_max_ps(_mm_min_ps(v, hi), lo);
}

// One pixel's three outputs in lanes 0..2 of one vector, from its samples
// broadcast (the column-vector form; lane 3 is 0 times the samples).
[[gnu::always_inline]] inline __m128 twist3x4Pixel(const __m128 col[4], __m128 c0, __m128 c1, __m128 c2) {
  return _mm_add_ps(_mm_add_ps(col[3], _mm_mul_ps(c0, col[0])),
                    _mm_add_ps(_mm_mul_ps(c1, col[1]), _mm_mul_ps(c2, col[2])));
}
[[gnu::always_inline]] inline __m128 twist4x4Pixel(const __m128 col[4], __m128 c0, __m128 c1, __m128 c2, __m128 c3) {
  return _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, col[0]), _mm_mul_ps(c1, col[1])), _mm_mul_ps(c2, col[2])),
                    _mm_mul_ps(c3, col[3]));
}

// ---------------------------------------------------------------------------
// The rounding mode of the integer twists
// ---------------------------------------------------------------------------

// `SetRoundingMode`: the rounding-control field of MXCSR set to `mode`
// (kMxcsrRoundingMask bits), the register written only when the field
// differs; returns the previous register value.
inline uint32_t SetRoundingMode(uint32_t mode) {
  const uint32_t previous = readMxcsr();
  if ((previous & kMxcsrRoundingMask) != mode) loadMxcsr((previous & ~kMxcsrRoundingMask) | mode);
  return previous;
}
// `RestoreMxcsr`: a saved register value loaded whole (flags included).
inline void RestoreMxcsr(uint32_t saved) { loadMxcsr(saved); }

// ---------------------------------------------------------------------------
// The step check of every twist: a step below 1 on either side
// ---------------------------------------------------------------------------

constexpr bool stepBelow(int32_t srcStep, int32_t dstStep) { return srcStep < 1 || dstStep < 1; }

// ---------------------------------------------------------------------------
// Path choices of the float twists, counts in 64 bits
// ---------------------------------------------------------------------------

// The three-channel twist with separate sides streams its stores when the
// region holds at least this many floats.
inline constexpr int64_t kStreamingThreshold = 34993;
constexpr bool streamsStores(int32_t width, int32_t height) {
  return 3 * int64_t(width) * int64_t(height) >= kStreamingThreshold;
}

}  // namespace zorcc::twist
