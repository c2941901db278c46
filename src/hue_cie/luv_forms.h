// CIE L*u*v* (D65 white, linear RGB) both ways: the per-pixel forms of every
// sample type and path, each as a scalar function of one pixel and, where a
// path has groups, the four-lane form beside it.
//
// LuvEncoding, channel 0 L, 1 u, 2 v:
//   32f  L (0..100 for inputs 0..1), u, v as they are
//   8u   trunc(2.55 L), trunc(255 (u + 134)/354 + 0.5),
//        trunc(255 (v + 140)/262 + 0.5), the low byte stored
//   16u  655.35 L, (u + 134) 185.12712, (v + 140) 250.13359 + 0.5, each
//        converted as its path says and saturated to 0..65535
//   16s  the 16u code - 32768
// The 8-bit code maps u from -134..220 and v from -140..122 onto 0..255, the
// 16-bit code onto 0..65535.
//
// Forward: X, Y, Z by the float matrix; L by the CIE nonlinearity with the
// cube root from powDouble (8u) or from the cube-root table and its series
// (32f, 16-bit); D = (15 Y + 3 Z) + X (3 where it is 0, so black gets
// u' = v' = 0), u = (4 X r - u'n) 13 L and v = (9 Y r - v'n) 13 L with r the
// refined reciprocal of D (32f, 16-bit) or exact division (8u).
//
// Inverse: a black test (or a raised L in the groups), Y from L (cubed from
// L = 7.9996247 up, L/903.3 below), u' and v' from u/(13 L) and v/(13 L)
// with a guard that keeps v' away from 0, X and Z from Y/v', then the
// inverse matrix; 32f results limited to 0..1 (NaN passes), integer results
// truncated and saturated. Every product and sum is rounded in the order
// written (no fused multiply-add).
#pragma once

#include <tmmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/simd_float.h"
#include "hue_cie/cie_forms.h"
#include "hue_cie/color_sides.h"
#include "hue_cie/luv_cube_root_table.h"
#include "hue_cie/reciprocal.h"
#include "hue_cie/xyz_forms.h"
#include "hue_cie/xyz_matrices.h"

namespace zorcc::hue {

// ---------------------------------------------------------------------------
// The cube root of the table paths
// ---------------------------------------------------------------------------

// The binomial series of (1 + t)^(1/3), single-precision coefficients.
inline constexpr float kCubeRootSeries[8] = {0.33333334f,  -0.11111111f, 0.061728396f, -0.041152265f,
                                             0.030178327f, -0.023472032f, 0.01900117f, -0.015834307f};

// 1 + c1 t + ... + cN t^N, the powers by repeated multiplication, summed
// from the highest term inward: cN t^N + (... + (c2 t^2 + (c1 t + 1))).
template <int Terms>
inline float cubeRootSeries(float t) {
  float power = t, sum = kCubeRootSeries[0] * t + 1.0f;
  for (int k = 1; k < Terms; ++k) {
    power = t * power;
    sum = kCubeRootSeries[k] * power + sum;
  }
  return sum;
}
template <int Terms>
inline __m128 cubeRootSeries(__m128 t) {
  __m128 power = t;
  __m128 sum = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(kCubeRootSeries[0]), t), _mm_set1_ps(1.0f));
  for (int k = 1; k < Terms; ++k) {
    power = _mm_mul_ps(t, power);
    sum = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(kCubeRootSeries[k]), power), sum);
  }
  return sum;
}

// L = (P(t) c0) 116 - 16 with t = (y - (c0 c0) c0) c1, (c0, c1) table entry i.
template <int Terms>
inline float tableLightness(float y, int32_t i) {
  const CubeRootEntry e = kCubeRootTable[i];
  const float t = (y - (e.c0 * e.c0) * e.c0) * e.c1;
  return (cubeRootSeries<Terms>(t) * e.c0) * 116.0f - 16.0f;
}
template <int Terms>
inline __m128 tableLightness(__m128 y, __m128i index) {
  alignas(16) int32_t i[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(i), index);
  const CubeRootEntry& e0 = kCubeRootTable[i[0]];
  const CubeRootEntry& e1 = kCubeRootTable[i[1]];
  const CubeRootEntry& e2 = kCubeRootTable[i[2]];
  const CubeRootEntry& e3 = kCubeRootTable[i[3]];
  const __m128 c0 = _mm_setr_ps(e0.c0, e1.c0, e2.c0, e3.c0), c1 = _mm_setr_ps(e0.c1, e1.c1, e2.c1, e3.c1);
  const __m128 t = _mm_mul_ps(_mm_sub_ps(y, _mm_mul_ps(_mm_mul_ps(c0, c0), c0)), c1);
  return _mm_sub_ps(_mm_mul_ps(_mm_mul_ps(cubeRootSeries<Terms>(t), c0), _mm_set1_ps(116.0f)),
                    _mm_set1_ps(16.0f));
}

// The 32f table index trunc(p) of p = Y k, with p first limited to 0..128
// (NaN to 0): Y above the table (about 1.0078 and up), negative and NaN
// lanes would otherwise index outside it. In-range indices are unchanged.
inline int32_t tableIndex(float p) {
  p = p > 0.0f ? p : 0.0f;
  p = p < 128.0f ? p : 128.0f;
  return simd::truncToInt32(p);
}
inline __m128i tableIndex(__m128 p) {
  return simd::truncToInt32(_mm_min_ps(_mm_max_ps(p, _mm_setzero_ps()), _mm_set1_ps(128.0f)));
}

// ---------------------------------------------------------------------------
// Shared lane helpers
// ---------------------------------------------------------------------------

inline __m128 k4(float v) { return _mm_set1_ps(v); }
inline __m128 absLanes(__m128 v) { return _mm_andnot_ps(k4(-0.0f), v); }

// Truncation toward zero of values the store saturates to 0..top: limited
// to -1..top + 1 first, so values beyond the 32-bit range saturate to the
// nearer end rather than wrap to INT32_MIN; NaN gives 0.
template <int Top>
inline int32_t truncSaturating(float v) {
  v = v > -1.0f ? v : -1.0f;
  v = v < float(Top + 1) ? v : float(Top + 1);
  return simd::truncToInt32(v);
}
template <int Top>
inline int32_t truncSaturating(double v) {
  v = v > -1.0 ? v : -1.0;
  v = v < double(Top + 1) ? v : double(Top + 1);
  return _mm_cvttsd_si32(_mm_set_sd(v));
}
template <int Top>
inline __m128i truncSaturating(__m128 v) {
  return simd::truncToInt32(_mm_min_ps(_mm_max_ps(v, k4(-1.0f)), k4(float(Top + 1))));
}

template <typename T>
inline constexpr int kTopOf = sizeof(T) == 1 ? 255 : 65535;

// ---------------------------------------------------------------------------
// Forward
// ---------------------------------------------------------------------------

struct LuvEncoding {
  // 8u: 255/354 13, 255 134/354 + 0.5, 255/262 13, 255 140/262 + 0.5.
  static constexpr float kU8Factor = 9.364407f, kU8Offset = 97.02542f;
  static constexpr float kV8Factor = 12.652672f, kV8Offset = 136.75954f;
  // 16-bit: 65535/354 and 65535/262.
  static constexpr float kU16Factor = 185.12712f, kV16Factor = 250.13359f;
};

// u and v from X, Y (any common scale), D and L:
// (4 X r - u'n) (13 L) and (9 Y r - v'n) (13 L), r = 1/D refined.
inline void luvChroma(float x, float y, float z, float l, float& u, float& v) {
  float d = (15.0f * y + 3.0f * z) + x;
  if (d == 0.0f) d = 3.0f;
  const float r = refinedReciprocal(d);
  u = ((4.0f * x) * r + -D65WhitePoint::kUn) * (13.0f * l);
  v = ((9.0f * y) * r + -D65WhitePoint::kVn) * (13.0f * l);
}
inline void luvChroma(__m128 x, __m128 y, __m128 z, __m128 l, __m128& u, __m128& v) {
  __m128 d = _mm_add_ps(_mm_add_ps(_mm_mul_ps(k4(15.0f), y), _mm_mul_ps(k4(3.0f), z)), x);
  d = simd::select(_mm_cmpeq_ps(d, _mm_setzero_ps()), k4(3.0f), d);
  const __m128 r = refinedReciprocal(d), l13 = _mm_mul_ps(k4(13.0f), l);
  u = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(k4(4.0f), x), r), k4(-D65WhitePoint::kUn)), l13);
  v = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(k4(9.0f), y), r), k4(-D65WhitePoint::kVn)), l13);
}

// RGB to LUV, 32f. Y above the threshold (or NaN) takes the table with the
// index trunc(Y k): k = 127.998046875 in the three-channel rows, 128 in the
// four-channel rows. Groups of four and single pixels use the same form.
template <bool FourChannels>
struct RgbToLuv32f {
  static constexpr float kIndexScale = FourChannels ? 128.0f : 127.998046875f;

  static Pixel<float> pixel(const Pixel<float>& in) {
    const auto& m = kSrgbToXyzD65Matrix;
    const float r = in.c[0], g = in.c[1], b = in.c[2];
    const float x = matrixRow(m[0], r, g, b), y = matrixRow(m[1], r, g, b), z = matrixRow(m[2], r, g, b);
    const float l = y <= CieNonlinearity::kThreshold ? y * CieNonlinearity::kLinearL
                                                     : tableLightness<8>(y, tableIndex(y * kIndexScale));
    float u, v;
    luvChroma(x, y, z, l, u, v);
    return {{l, u, v, 0.0f}};
  }
  static Quad<float> block(const Quad<float>& in) {
    const auto& m = kSrgbToXyzD65Matrix;
    const __m128 x = matrixRow(m[0], in.c[0], in.c[1], in.c[2]);
    const __m128 y = matrixRow(m[1], in.c[0], in.c[1], in.c[2]);
    const __m128 z = matrixRow(m[2], in.c[0], in.c[1], in.c[2]);
    const __m128 table = tableLightness<8>(y, tableIndex(_mm_mul_ps(y, k4(kIndexScale))));
    const __m128 linear = _mm_mul_ps(y, k4(CieNonlinearity::kLinearL));
    const __m128 l = simd::select(_mm_cmpnle_ps(y, k4(CieNonlinearity::kThreshold)), table, linear);
    Quad<float> out;
    out.c[0] = l;
    luvChroma(x, y, z, l, out.c[1], out.c[2]);
    out.c[3] = _mm_setzero_ps();
    return out;
  }
};

// float(powDouble(y, e)) for the float nearest 1/3 as e and y in the 8u
// cube-root branch (0.008856 < y <= 1.0000001), without the power function
// where the rounding to float is clear: the cube root by three Halley steps
// from a first guess on the bits, times y^(e - 1/3) = 1 + x + x^2/2 with
// x = (e - 1/3) ln y (ln y to 1e-6 is enough: x stays below 5e-8). The
// result lies within 2e-14 of y^e; unless it falls within 1e-12 of a
// midpoint between two floats (where powDouble, within one unit in the
// last place of the true value, could round the other way), it rounds to
// the float powDouble's result rounds to. Otherwise powDouble decides.
inline float cubeRootAsPowDouble(float yf) {
  const double y = double(yf);
  uint64_t bits;
  std::memcpy(&bits, &y, sizeof bits);
  bits = bits / 3 + 0x2A9F7893782DA1CEull;
  double c;
  std::memcpy(&c, &bits, sizeof c);
  for (int i = 0; i < 3; ++i) {
    const double c3 = c * c * c;
    c = c * (c3 + 2.0 * y) / (2.0 * c3 + y);
  }
  // y = m 2^k with m in [0.5, 1), from the bits (y is normal and positive).
  uint64_t ybits;
  std::memcpy(&ybits, &y, sizeof ybits);
  const int k = int((ybits >> 52) & 0x7FF) - 1022;
  ybits = (ybits & 0x000FFFFFFFFFFFFFull) | 0x3FE0000000000000ull;
  double m;
  std::memcpy(&m, &ybits, sizeof m);
  const double s = (m - 1.0) / (m + 1.0), s2 = s * s;
  const double lnY = double(k) * 0.6931471805599453 +
                     2.0 * s * (1.0 + s2 * (1.0 / 3 + s2 * (1.0 / 5 + s2 * (1.0 / 7 + s2 * (1.0 / 9)))));
  const double x = (CieNonlinearity::kThird - 1.0 / 3.0) * lnY;
  const double a = c * (1.0 + x + 0.5 * x * x);
  // The floats on either side of f (positive and normal): one bit pattern
  // apart.
  const float f = float(a);
  uint32_t fbits;
  std::memcpy(&fbits, &f, sizeof fbits);
  float lower, upper;
  const uint32_t lowerBits = fbits - 1, upperBits = fbits + 1;
  std::memcpy(&lower, &lowerBits, sizeof lower);
  std::memcpy(&upper, &upperBits, sizeof upper);
  const double below = (double(f) + double(lower)) * 0.5;
  const double above = (double(f) + double(upper)) * 0.5;
  const double band = a * 1e-12;
  if (a - below > band && above - a > band) return f;
  return float(powDouble(y, CieNonlinearity::kThird));
}

// RGB to LUV, 8u, one pixel at a time: sums of 0..255 samples, the cube
// root as powDouble gives it, exact division, 1/255 and the code scales folded into
// the factors; codes keep their low byte.
struct RgbToLuv8u {
  static Pixel<uint8_t> pixel(const Pixel<uint8_t>& in) {
    const float r = float(in.c[0]), g = float(in.c[1]), b = float(in.c[2]);
    const float ys = (0.072169f * b + 0.715160f * g) + 0.212671f * r;
    const float xs = (0.180423f * b + 0.412453f * r) + 0.357580f * g;
    const float y = ys * 0.003921569f;
    float l;
    int32_t lCode;
    if (y <= CieNonlinearity::kThreshold) {
      l = ys * 3.5423532f;
      lCode = simd::truncToInt32(ys * 9.033f);
    } else {
      l = cubeRootAsPowDouble(y) * 116.0f - 16.0f;
      lCode = simd::truncToInt32(l * 2.55f);
    }
    float up = 0.0f, vp = 0.0f;
    if (y != 0.0f) {
      const float zs = (0.119193f * g + 0.950227f * b) + 0.019334f * r;
      const float d = (zs * 0.011764707f + ys * 0.058823533f) + xs * 0.003921569f;
      const float q = 1.0f / d;
      vp = ys * 0.03529412f * q;
      up = xs * 0.015686275f * q;
    }
    using E = LuvEncoding;
    const int32_t uCode = simd::truncToInt32((l * E::kU8Factor) * (up - D65WhitePoint::kUn) + E::kU8Offset);
    const int32_t vCode = simd::truncToInt32((l * E::kV8Factor) * (vp - D65WhitePoint::kVn) + E::kV8Offset);
    return {{lCode & 0xFF, uCode & 0xFF, vCode & 0xFF, 0}};
  }
};

// How a 16-bit path turns floats into integers: truncated or rounded to
// nearest (the current rounding mode).
enum class ToInt : uint8_t { Trunc, Round };

inline int32_t toInt(float v, ToInt k) { return k == ToInt::Round ? simd::roundToInt32(v) : simd::truncToInt32(v); }

// RGB to LUV, 16u and 16s (samples in their unsigned domain 0..65535): the
// table with index Ys >> 9 and the six-term series above Ys = 580.378. The
// groups truncate the index and the L code and round the u and v codes; the
// tail converts everything as `Tail` says (16u truncates, 16s rounds).
template <typename T, ToInt Tail>
struct RgbToLuv16 {
  static constexpr float kThresholdSum = 580.378f;  // 0.008856 65535

  static Pixel<T> pixel(const Pixel<T>& in) {
    const auto& m = kSrgbToXyzD65Matrix;
    const float r = float(in.c[0]), g = float(in.c[1]), b = float(in.c[2]);
    const float xs = matrixRow(m[0], r, g, b), ys = matrixRow(m[1], r, g, b), zs = matrixRow(m[2], r, g, b);
    const float y = ys * 1.5259022e-5f;
    const float l = ys > kThresholdSum ? tableLightness<6>(y, toInt(ys, Tail) >> 9) : y * CieNonlinearity::kLinearL;
    float u, v;
    luvChroma(xs, ys, zs, l, u, v);
    using E = LuvEncoding;
    return {{toInt(655.35f * l, Tail), toInt((u + 134.0f) * E::kU16Factor, Tail),
             toInt((v + 140.0f) * E::kV16Factor + 0.5f, Tail), 0}};
  }
  static Quad<T> block(const Quad<T>& in) {
    const auto& m = kSrgbToXyzD65Matrix;
    const __m128 r = _mm_cvtepi32_ps(in.c[0]), g = _mm_cvtepi32_ps(in.c[1]), b = _mm_cvtepi32_ps(in.c[2]);
    const __m128 xs = matrixRow(m[0], r, g, b), ys = matrixRow(m[1], r, g, b), zs = matrixRow(m[2], r, g, b);
    const __m128 y = _mm_mul_ps(ys, k4(1.5259022e-5f));
    const __m128 table = tableLightness<6>(y, _mm_srai_epi32(simd::truncToInt32(ys), 9));
    const __m128 linear = _mm_mul_ps(y, k4(CieNonlinearity::kLinearL));
    const __m128 l = simd::select(_mm_cmpgt_ps(ys, k4(kThresholdSum)), table, linear);
    __m128 u, v;
    luvChroma(xs, ys, zs, l, u, v);
    using E = LuvEncoding;
    Quad<T> out;
    out.c[0] = simd::truncToInt32(_mm_mul_ps(k4(655.35f), l));
    out.c[1] = simd::roundToInt32(_mm_mul_ps(_mm_add_ps(u, k4(134.0f)), k4(E::kU16Factor)));
    out.c[2] = simd::roundToInt32(_mm_add_ps(_mm_mul_ps(_mm_add_ps(v, k4(140.0f)), k4(E::kV16Factor)), k4(0.5f)));
    out.c[3] = _mm_setzero_si128();
    return out;
  }
};

// ---------------------------------------------------------------------------
// Inverse
// ---------------------------------------------------------------------------

inline float cube(float f) { return (f * f) * f; }

// The inverse matrix on X, Y, Z of the 0..1 scale (32f), each result
// limited to 0..1.
inline float limitUnit(float v) { return v > 1.0f ? 1.0f : v < 0.0f ? 0.0f : v; }

// LUV to RGB, 32f, one pixel at a time with exact divisions. L below 9e-5
// or NaN gives black; v' within 1.1920929e-7 of 0 is taken with 0.468432 in
// place of v'n.
struct LuvToRgb32f {
  static Pixel<float> pixel(const Pixel<float>& in) {
    const float l = in.c[0], u = in.c[1], v = in.c[2];
    if (!(l >= 9e-5f)) return {{0.0f, 0.0f, 0.0f, 0.0f}};
    float y;
    if (l >= CieNonlinearity::kLinearEndL) y = cube(l * 0.00862069f + CieNonlinearity::kOffset);
    else y = l * 0.001107052f;
    const float q = v / (l * 13.0f);
    float d = q + 0.468342f;
    if (std::fabs(d) < 1.1920929e-7f) d = q + 0.468432f;
    const float a = (u * 2.25f) / (l * 13.0f), b = y / d;
    const float x = (a + 0.44513777f) * b;
    const float z = x * -0.33333334f + (y * -5.0f + b * 3.0f);
    return {{limitUnit(z * -0.498535f + (x * 3.240479f - y * 1.53715f)),
             limitUnit(z * 0.041556f + (y * 1.875991f - x * 0.969256f)),
             limitUnit(z * 1.057311f + (y * -0.204043f + x * 0.055648f)), 0.0f}};
  }
  // The same arithmetic four lanes at a time (packed divisions are exact,
  // so every lane gives the bits of the one-pixel form).
  static Quad<float> block(const Quad<float>& in) {
    const __m128 l = in.c[0], u = in.c[1], v = in.c[2];
    const __m128 black = _mm_cmpnge_ps(l, k4(9e-5f));
    const __m128 fy = _mm_add_ps(_mm_mul_ps(l, k4(0.00862069f)), k4(CieNonlinearity::kOffset));
    const __m128 y = simd::select(_mm_cmpge_ps(l, k4(CieNonlinearity::kLinearEndL)),
                                  _mm_mul_ps(_mm_mul_ps(fy, fy), fy), _mm_mul_ps(l, k4(0.001107052f)));
    const __m128 l13 = _mm_mul_ps(l, k4(13.0f));
    const __m128 q = _mm_div_ps(v, l13);
    __m128 d = _mm_add_ps(q, k4(0.468342f));
    d = simd::select(_mm_cmplt_ps(absLanes(d), k4(1.1920929e-7f)), _mm_add_ps(q, k4(0.468432f)), d);
    const __m128 a = _mm_div_ps(_mm_mul_ps(u, k4(2.25f)), l13), b = _mm_div_ps(y, d);
    const __m128 x = _mm_mul_ps(_mm_add_ps(a, k4(0.44513777f)), b);
    const __m128 z = _mm_add_ps(_mm_mul_ps(x, k4(-0.33333334f)),
                                _mm_add_ps(_mm_mul_ps(y, k4(-5.0f)), _mm_mul_ps(b, k4(3.0f))));
    const __m128 o[3] = {
        _mm_add_ps(_mm_mul_ps(z, k4(-0.498535f)), _mm_sub_ps(_mm_mul_ps(x, k4(3.240479f)), _mm_mul_ps(y, k4(1.53715f)))),
        _mm_add_ps(_mm_mul_ps(z, k4(0.041556f)), _mm_sub_ps(_mm_mul_ps(y, k4(1.875991f)), _mm_mul_ps(x, k4(0.969256f)))),
        _mm_add_ps(_mm_mul_ps(z, k4(1.057311f)),
                   _mm_add_ps(_mm_mul_ps(y, k4(-0.204043f)), _mm_mul_ps(x, k4(0.055648f))))};
    Quad<float> out;
    for (int k = 0; k < 3; ++k) {
      // Above 1 becomes 1, then below 0 becomes 0; NaN passes; black lanes 0.
      __m128 c = simd::select(_mm_cmpgt_ps(o[k], k4(1.0f)), k4(1.0f), o[k]);
      c = simd::select(_mm_cmplt_ps(c, _mm_setzero_ps()), _mm_setzero_ps(), c);
      out.c[k] = _mm_andnot_ps(black, c);
    }
    out.c[3] = _mm_setzero_ps();
    return out;
  }
};

// The integer inverse's scales: codes to L, u, v, and the full scale of
// the results.
template <typename T>
struct LuvCodes;
template <>
struct LuvCodes<uint8_t> {
  static constexpr float kL = 0.3921569f, kU = 1.3882353f, kV = 1.027451f, kScale = 255.0f;
};
template <>
struct LuvCodes<uint16_t> {
  static constexpr float kL = 0.0015259022f, kU = 0.0054016938f, kV = 0.0039978637f, kScale = 65535.0f;
};

// The groups of the integer inverse (8u RGB and 16-bit): reciprocal
// estimates (`R`: unrefined for 8u, refined for 16-bit), no black test. 8u
// raises an L at or below 9e-5 by 9e-5; 16-bit raises a code of 0 to 9e-5
// before scaling. v' at or below 1.1920929e-5 in magnitude gets 9e-5 added.
template <typename Q, typename C, Reciprocal R, bool RaiseCode>
inline Q luvToRgbLanes(const Q& code) {
  using K = LuvCodes<C>;
  const __m128 raise = k4(9e-5f);
  __m128 lc = _mm_cvtepi32_ps(code.c[0]), l;
  if constexpr (RaiseCode) {
    lc = simd::select(_mm_cmple_ps(lc, raise), raise, lc);
    l = _mm_mul_ps(lc, k4(K::kL));
  } else {
    l = _mm_mul_ps(lc, k4(K::kL));
    l = _mm_add_ps(l, _mm_and_ps(_mm_cmple_ps(l, raise), raise));
  }
  const __m128 u = _mm_sub_ps(_mm_mul_ps(_mm_cvtepi32_ps(code.c[1]), k4(K::kU)), k4(134.0f));
  const __m128 v = _mm_sub_ps(_mm_mul_ps(_mm_cvtepi32_ps(code.c[2]), k4(K::kV)), k4(140.0f));
  const __m128 r = reciprocal<R>(_mm_mul_ps(k4(13.0f), l));
  const __m128 fy = _mm_mul_ps(_mm_add_ps(l, k4(16.0f)), k4(0.00862069f));
  const __m128 up = _mm_add_ps(_mm_mul_ps(u, r), k4(D65WhitePoint::kUn));
  __m128 vp = _mm_add_ps(_mm_mul_ps(v, r), k4(D65WhitePoint::kVn));
  vp = _mm_add_ps(vp, _mm_and_ps(_mm_cmple_ps(absLanes(vp), k4(1.1920929e-5f)), raise));
  const __m128 cubed = _mm_mul_ps(_mm_mul_ps(fy, fy), fy), linear = _mm_mul_ps(l, k4(0.001107052f));
  const __m128 ys =
      _mm_mul_ps(simd::select(_mm_cmpgt_ps(l, k4(CieNonlinearity::kLinearEndL)), cubed, linear), k4(K::kScale));
  const __m128 q = _mm_mul_ps(reciprocal<R>(vp), ys);
  const __m128 x = _mm_mul_ps(_mm_mul_ps(q, k4(2.25f)), up);
  const __m128 z = _mm_add_ps(_mm_mul_ps(x, k4(-0.33333334f)),
                              _mm_add_ps(_mm_mul_ps(ys, k4(-5.0f)), _mm_mul_ps(q, k4(3.0f))));
  const auto& m = kXyzToSrgbD65Matrix;
  Q out;
  for (int k = 0; k < 3; ++k) {
    const __m128 c = _mm_add_ps(_mm_mul_ps(z, k4(m[size_t(k)][2])),
                                _mm_add_ps(_mm_mul_ps(ys, k4(m[size_t(k)][1])), _mm_mul_ps(x, k4(m[size_t(k)][0]))));
    out.c[k] = truncSaturating<kTopOf<C>>(c);
  }
  out.c[3] = _mm_setzero_si128();
  return out;
}

// The scalar rows of the integer inverse, X' and Z' on the results' scale
// and Y on 0..1 (its factors yr, yg, yb carry the scale), the half for
// rounding added inside; B sums in double.
template <typename T>
inline Pixel<T> luvToRgbRows(float y, float xp, float zp, float yr, float yg, float yb) {
  constexpr int Top = kTopOf<T>;
  const int32_t r = truncSaturating<Top>(((y * yr + 0.5f) + xp * 3.240479f) + zp * -0.498535f);
  const int32_t g = truncSaturating<Top>(((y * yg + 0.5f) + xp * -0.969256f) + zp * 0.041556f);
  const int32_t b = truncSaturating<Top>((double(y * yb + xp * 0.055648f) + 0.5) + double(zp) * 1.057311);
  return {{r, g, b, 0}};
}

// LUV to RGB, 8u, one pixel at a time. The BGR rows divide exactly (1/(13 L)
// too) and guard v' within 1.1920929e-7 of 0 with 0.46843222; the RGB tail
// divides 1 by 13 L once and multiplies, without a guard: a v' of exactly 0
// gives black, which is what the saturating conversion of its infinite
// results would store.
template <bool Bgr>
inline Pixel<uint8_t> luvToRgb8uPixel(const Pixel<uint8_t>& in) {
  const float lc = float(in.c[0]), uc = float(in.c[1]), vc = float(in.c[2]);
  if (lc * LuvCodes<uint8_t>::kL < 9e-5f) return {{0, 0, 0, 0}};
  const float y = lc * LuvCodes<uint8_t>::kL >= CieNonlinearity::kLinearEndL
                      ? cube(lc * 0.003380663f + CieNonlinearity::kOffset)
                      : lc * 0.00043413806f;
  const float v = vc * LuvCodes<uint8_t>::kV - 140.0f;
  const float l13 = lc * 5.0980396f, u225 = uc * 3.1235294f - 301.5f;
  float q, xp;
  if constexpr (Bgr) {
    const float vq = v / l13;
    float d = vq + 0.4683422f;
    if (std::fabs(d) < 1.1920929e-7f) d = vq + 0.46843222f;
    q = (y * 255.0f) / d;
    xp = (u225 / l13 + 0.44513866f) * q;
  } else {
    const float inv = 1.0f / l13;
    const float d = v * inv + 0.4683422f;
    if (d == 0.0f) return {{0, 0, 0, 0}};
    q = (y * 255.0f) / d;
    xp = (u225 * inv + 0.44513866f) * q;
  }
  const float zp = xp * -0.33333334f + (y * -1275.0f + q * 3.0f);
  return luvToRgbRows<uint8_t>(y, xp, zp, -391.97327f, 478.37772f, -52.030964f);
}

// LUV to BGR 8u: every pixel by the BGR form, four lanes at a time where
// they fill a group (packed divisions are exact and B sums in double lanes,
// so every lane gives the bits of the one-pixel form).
struct LuvToBgr8u {
  static Pixel<uint8_t> pixel(const Pixel<uint8_t>& in) { return luvToRgb8uPixel<true>(in); }
  static Quad<uint8_t> block(const Quad<uint8_t>& in) {
    using K = LuvCodes<uint8_t>;
    const __m128 lc = _mm_cvtepi32_ps(in.c[0]), uc = _mm_cvtepi32_ps(in.c[1]), vc = _mm_cvtepi32_ps(in.c[2]);
    const __m128 l = _mm_mul_ps(lc, k4(K::kL));
    const __m128 black = _mm_cmplt_ps(l, k4(9e-5f));
    const __m128 f = _mm_add_ps(_mm_mul_ps(lc, k4(0.003380663f)), k4(CieNonlinearity::kOffset));
    const __m128 y = simd::select(_mm_cmpge_ps(l, k4(CieNonlinearity::kLinearEndL)), _mm_mul_ps(_mm_mul_ps(f, f), f),
                                  _mm_mul_ps(lc, k4(0.00043413806f)));
    const __m128 v = _mm_sub_ps(_mm_mul_ps(vc, k4(K::kV)), k4(140.0f));
    const __m128 l13 = _mm_mul_ps(lc, k4(5.0980396f));
    const __m128 u225 = _mm_sub_ps(_mm_mul_ps(uc, k4(3.1235294f)), k4(301.5f));
    const __m128 vq = _mm_div_ps(v, l13);
    __m128 d = _mm_add_ps(vq, k4(0.4683422f));
    d = simd::select(_mm_cmplt_ps(absLanes(d), k4(1.1920929e-7f)), _mm_add_ps(vq, k4(0.46843222f)), d);
    const __m128 q = _mm_div_ps(_mm_mul_ps(y, k4(255.0f)), d);
    const __m128 xp = _mm_mul_ps(_mm_add_ps(_mm_div_ps(u225, l13), k4(0.44513866f)), q);
    const __m128 zp = _mm_add_ps(_mm_mul_ps(xp, k4(-0.33333334f)),
                                 _mm_add_ps(_mm_mul_ps(y, k4(-1275.0f)), _mm_mul_ps(q, k4(3.0f))));
    const __m128 r = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(y, k4(-391.97327f)), k4(0.5f)),
                                           _mm_mul_ps(xp, k4(3.240479f))),
                                _mm_mul_ps(zp, k4(-0.498535f)));
    const __m128 g = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(y, k4(478.37772f)), k4(0.5f)),
                                           _mm_mul_ps(xp, k4(-0.969256f))),
                                _mm_mul_ps(zp, k4(0.041556f)));
    const __m128 bf = _mm_add_ps(_mm_mul_ps(y, k4(-52.030964f)), _mm_mul_ps(xp, k4(0.055648f)));
    auto blue = [](__m128 b2, __m128 z2) {
      const __m128d sum = _mm_add_pd(_mm_add_pd(_mm_cvtps_pd(b2), _mm_set1_pd(0.5)),
                                     _mm_mul_pd(_mm_cvtps_pd(z2), _mm_set1_pd(1.057311)));
      return _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(sum, _mm_set1_pd(-1.0)), _mm_set1_pd(256.0)));
    };
    const __m128i b = _mm_unpacklo_epi64(blue(bf, zp), blue(_mm_movehl_ps(bf, bf), _mm_movehl_ps(zp, zp)));
    const __m128i keep = _mm_castps_si128(black);
    Quad<uint8_t> out;
    out.c[0] = _mm_andnot_si128(keep, truncSaturating<255>(r));
    out.c[1] = _mm_andnot_si128(keep, truncSaturating<255>(g));
    out.c[2] = _mm_andnot_si128(keep, b);
    out.c[3] = _mm_setzero_si128();
    return out;
  }
};
// LUV to RGB 8u: groups with the unrefined estimate, the tail scalar.
struct LuvToRgb8u {
  static Pixel<uint8_t> pixel(const Pixel<uint8_t>& in) { return luvToRgb8uPixel<false>(in); }
  static Quad<uint8_t> block(const Quad<uint8_t>& in) {
    return luvToRgbLanes<Quad<uint8_t>, uint8_t, Reciprocal::Approx, false>(in);
  }
};

// LUV to RGB, 16u and 16s (codes in their unsigned domain): groups with the
// refined reciprocal, the tail with exact divisions, a black test and the
// guard within 1.1920929e-5 of 0.
template <typename T>
struct LuvToRgb16 {
  static Pixel<T> pixel(const Pixel<T>& in) {
    const float c = float(in.c[0]), uc = float(in.c[1]), vc = float(in.c[2]);
    const float l = c * LuvCodes<uint16_t>::kL;
    if (l < 9e-5f) return {{0, 0, 0, 0}};
    const float y =
        l >= CieNonlinearity::kLinearEndL ? cube(c * 1.3154329e-5f + CieNonlinearity::kOffset) : c * 1.6892531e-6f;
    const float l13 = c * 0.019836728f;
    const float q = (vc * LuvCodes<uint16_t>::kV - 140.0f) / l13;
    float d = q + 0.4683422f;
    if (std::fabs(d) < 1.1920929e-5f) d = q + 0.46843222f;
    const float a = (y * 65535.0f) / d, b = (uc * 0.012153811f - 301.5f) / l13;
    const float x = (b + 0.44513866f) * a;
    const float z = x * -0.33333334f + (y * -327675.0f + a * 3.0f);
    return luvToRgbRows<T>(y, x, z, -100737.125f, 122943.07f, -13371.958f);
  }
  static Quad<T> block(const Quad<T>& in) {
    return luvToRgbLanes<Quad<T>, uint16_t, Reciprocal::Refined, true>(in);
  }
};

}  // namespace zorcc::hue
