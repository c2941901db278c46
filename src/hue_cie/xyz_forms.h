// RGB to CIE XYZ and back: the float matrix form (16u, 16s, 32f) and the
// fixed-point forms of 8-bit samples, each as a scalar function of one pixel
// and as the four-lane helper beside it.
//
// Float rows: out = c2 * s2 + (c1 * s1 + c0 * s0), each product and sum
// rounded, the first two products added first. Integer results truncate
// (the sides saturate); 32f forward clamps Z to 0..1 (first to at least 0,
// then to at most 1), 32f inverse clamps every channel likewise.
//
// 8u rows: the weighted sum in 32 bits shifted right without a rounding
// term (arithmetically for the signed inverse weights).
#pragma once

#include <cstdint>

#include "frame/simd_float.h"
#include "hue_cie/color_sides.h"
#include "hue_cie/xyz_matrices.h"

namespace zorcc::hue {

inline float matrixRow(const std::array<float, 3>& c, float s0, float s1, float s2) {
  return c[2] * s2 + (c[1] * s1 + c[0] * s0);
}
inline __m128 matrixRow(const std::array<float, 3>& c, __m128 s0, __m128 s1, __m128 s2) {
  return _mm_add_ps(_mm_mul_ps(_mm_set1_ps(c[2]), s2),
                    _mm_add_ps(_mm_mul_ps(_mm_set1_ps(c[1]), s1), _mm_mul_ps(_mm_set1_ps(c[0]), s0)));
}

// Clamps to 0..1, first below, then above; NaN passes.
inline float clampUnit(float v) {
  v = 0.0f > v ? 0.0f : v;
  return 1.0f < v ? 1.0f : v;
}
inline __m128 clampUnit(__m128 v) {
  return _mm_min_ps(_mm_set1_ps(1.0f), _mm_max_ps(_mm_setzero_ps(), v));
}

enum class XyzClamp { None, Z, All };

// A float matrix form: 16-bit samples in their unsigned domain, truncated
// results; 32f with the clamp its direction takes.
template <typename T, const Matrix3f& M, XyzClamp C>
struct XyzFloatForm {
  static Pixel<T> pixel(const Pixel<T>& in) {
    const float s0 = float(in.c[0]), s1 = float(in.c[1]), s2 = float(in.c[2]);
    float o[3] = {matrixRow(M[0], s0, s1, s2), matrixRow(M[1], s0, s1, s2), matrixRow(M[2], s0, s1, s2)};
    if constexpr (kIsFloat<T>) {
      if constexpr (C == XyzClamp::Z) o[2] = clampUnit(o[2]);
      if constexpr (C == XyzClamp::All)
        for (float& v : o) v = clampUnit(v);
      return {{o[0], o[1], o[2], 0.0f}};
    } else {
      return {{simd::truncToInt32(o[0]), simd::truncToInt32(o[1]), simd::truncToInt32(o[2]), 0}};
    }
  }
  static Quad<T> block(const Quad<T>& in) {
    __m128 s[3];
    for (int c = 0; c < 3; ++c) {
      if constexpr (kIsFloat<T>) s[c] = in.c[c];
      else s[c] = _mm_cvtepi32_ps(in.c[c]);
    }
    __m128 o[3] = {matrixRow(M[0], s[0], s[1], s[2]), matrixRow(M[1], s[0], s[1], s[2]),
                   matrixRow(M[2], s[0], s[1], s[2])};
    Quad<T> out;
    if constexpr (kIsFloat<T>) {
      if constexpr (C == XyzClamp::Z) o[2] = clampUnit(o[2]);
      if constexpr (C == XyzClamp::All)
        for (__m128& v : o) v = clampUnit(v);
      for (int c = 0; c < 3; ++c) out.c[c] = o[c];
    } else {
      for (int c = 0; c < 3; ++c) out.c[c] = simd::truncToInt32(o[c]);
    }
    return out;
  }
};

// 8u fixed point: (w0 s0 + w1 s1 + w2 s2) >> Shift.
template <const Weights3& W, int Shift>
inline int32_t weightedRow(int row, int32_t s0, int32_t s1, int32_t s2) {
  return (W[size_t(row)][0] * s0 + W[size_t(row)][1] * s1 + W[size_t(row)][2] * s2) >> Shift;
}

// The groups: pairs (s0, s1) and (s2, 0) of 16-bit halves in each 32-bit
// lane, two multiply-adds per row (the weights fit 16 bits signed).
template <const Weights3& W, int Shift>
inline Quad<uint8_t> weightedLanes(const Quad<uint8_t>& in) {
  const __m128i pair = _mm_or_si128(in.c[0], _mm_slli_epi32(in.c[1], 16));
  Quad<uint8_t> out;
  for (int row = 0; row < 3; ++row) {
    const __m128i w01 = _mm_set1_epi32(int32_t(uint32_t(uint16_t(W[size_t(row)][0])) |
                                               (uint32_t(uint16_t(W[size_t(row)][1])) << 16)));
    const __m128i w2 = _mm_set1_epi32(int32_t(uint16_t(W[size_t(row)][2])));
    const __m128i sum = _mm_add_epi32(_mm_madd_epi16(pair, w01), _mm_madd_epi16(in.c[2], w2));
    out.c[row] = _mm_srai_epi32(sum, Shift);
  }
  return out;
}

// RGB to XYZ, 8u: groups by the 2^15 weights (saturated by the store), the
// tail by the 2^16 weights with Z capped at 255.
struct RgbToXyz8u {
  static Quad<uint8_t> block(const Quad<uint8_t>& q) { return weightedLanes<kSrgbToXyzQ15Weights, 15>(q); }
  static Pixel<uint8_t> pixel(const Pixel<uint8_t>& p) {
    const int32_t r = p.c[0], g = p.c[1], b = p.c[2];
    const int32_t z = weightedRow<kSrgbToXyzQ16Weights, 16>(2, r, g, b);
    return {{weightedRow<kSrgbToXyzQ16Weights, 16>(0, r, g, b), weightedRow<kSrgbToXyzQ16Weights, 16>(1, r, g, b),
             z < 255 ? z : 255, 0}};
  }
};

// XYZ to RGB, 8u: groups by the 2^13 weights, the tail by the 2^16 weights,
// each result 255 from 255 up and 0 below 1.
struct XyzToRgb8u {
  static Quad<uint8_t> block(const Quad<uint8_t>& q) { return weightedLanes<kXyzToSrgbQ13Weights, 13>(q); }
  static Pixel<uint8_t> pixel(const Pixel<uint8_t>& p) {
    Pixel<uint8_t> out{};
    for (int row = 0; row < 3; ++row) {
      const int32_t v = weightedRow<kXyzToSrgbQ16Weights, 16>(row, p.c[0], p.c[1], p.c[2]);
      out.c[row] = v >= 255 ? 255 : v < 1 ? 0 : v;
    }
    return out;
  }
};

template <typename T>
using RgbToXyzFloat = XyzFloatForm<T, kSrgbToXyzD65Matrix, XyzClamp::Z>;
template <typename T>
using XyzToRgbFloat = XyzFloatForm<T, kXyzToSrgbD65Matrix, XyzClamp::All>;

}  // namespace zorcc::hue
