// The per-pixel model of the CIE Lab conversions, written from their rules
// with every constant typed here: which summation order each 8-bit form
// takes, where values are rounded to float, which association the
// interleaved 32f inverse takes in its groups and in its tail. The cube
// roots are the library's power function (its accuracy is pinned by its own
// tests; the worked values and the double-precision reference pin the rest).
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include <tmmintrin.h>

#include "hue_cie/pow_double.h"

namespace zorcc::test::lab {

template <typename T>
using Tri = std::array<T, 3>;

inline int32_t trunc32(float v) { return _mm_cvttss_si32(_mm_set_ss(v)); }

// f(t) in single precision.
inline float cubeRootF(float t) { return float(hue::powDouble(double(t), 0.3333333432674408)); }
inline float nonlinearF(float t) { return t > 0.008856f ? cubeRootF(t) : 7.787f * t + 0.13793103f; }

// RGB (kernel order) to Lab, 32f.
inline Tri<float> forward32f(const Tri<float>& in) {
  const float r = in[0], g = in[1], b = in[2];
  const float X = 0.180423f * b + (0.412453f * r + 0.357580f * g);
  float Y = (0.715160f * g + 0.212671f * r) + 0.072169f * b;
  const float Z = 0.950227f * b + (0.119193f * g + 0.019334f * r);
  float x = float(double(X) * 1.0521265327391165), z = float(double(Z) * 0.9184811767477967);
  if (x > 1.0f) x = 1.0f;
  if (Y > 1.0f) Y = 1.0f;
  if (z > 1.0f) z = 1.0f;
  const float fx = nonlinearF(x), fy = nonlinearF(Y), fz = nonlinearF(z);
  const float L = Y > 0.008856f ? fy * 116.0f - 16.0f : Y * 903.3f;
  return {L, (fx - fy) * 500.0f, (fy - fz) * 200.0f};
}

// RGB to Lab, 64f.
inline Tri<double> forward64f(const Tri<double>& in) {
  const double r = in[0], g = in[1], b = in[2];
  auto f = [](double t) { return t > 0.008856 ? hue::powDouble(t, 1.0 / 3) : 7.787 * t + 0.13793103448275862; };
  double x = (0.180423 * b + (0.412453 * r + 0.357580 * g)) * 1.0521265327391165;
  double y = (0.715160 * g + 0.212671 * r) + 0.072169 * b;
  double z = (0.950227 * b + (0.119193 * g + 0.019334 * r)) * 0.9184811767477967;
  if (x > 1.0) x = 1.0;
  if (y > 1.0) y = 1.0;
  if (z > 1.0) z = 1.0;
  const double fx = f(x), fy = f(y), fz = f(z);
  const double L = y > 0.008856 ? fy * 116.0 - 16.0 : y * 903.3;
  return {L, (fx - fy) * 500.0, (fy - fz) * 200.0};
}

// The summation orders of the 8-bit forward forms.
enum class Sum { BThenRG, BRThenG, BGThenR };

inline float rowSum(Sum o, float cr, float cg, float cb, float r, float g, float b) {
  const float tr = cr * r, tg = cg * g, tb = cb * b;
  switch (o) {
    case Sum::BThenRG: return tb + (tr + tg);
    case Sum::BRThenG: return (tb + tr) + tg;
    case Sum::BGThenR: return (tb + tg) + tr;
  }
  return 0;
}

// 8-bit RGB to 8u codes, or to 16u codes (Wide).
template <bool Wide>
Tri<std::conditional_t<Wide, uint16_t, uint8_t>> forward8u(Sum o, const Tri<uint8_t>& in) {
  const float r = in[0], g = in[1], b = in[2];
  const float xs = rowSum(o, 0.412453f, 0.357580f, 0.180423f, r, g, b);
  const float ys = rowSum(o, 0.212671f, 0.715160f, 0.072169f, r, g, b);
  const float zs = rowSum(o, 0.019334f, 0.119193f, 0.950227f, r, g, b);
  const float y = ys * 0.003921569f, x = xs * 0.0041259914f, z = zs * 0.0036018905f;
  const float fy = y > 0.008856f ? cubeRootF(y) : ys * 0.030537257f + 0.13793103f;
  const float fx = x > 0.008856f ? cubeRootF(x) : xs * 0.032129094f + 0.13793103f;
  const float fz = z > 0.008856f ? cubeRootF(z) : zs * 0.028047923f + 0.13793103f;
  float L = ys * 3.5423532f;
  if (y > 0.008856f) L = Wide ? float(hue::powDouble(double(y), 0.3333333432674408) * 116.0 - 16.0) : fy * 116.0f - 16.0f;
  if constexpr (Wide) {
    return {uint16_t(trunc32(L * 655.35f)), uint16_t(trunc32((fx - fy) * 127500.0f + 32640.0f)),
            uint16_t(trunc32((fy - fz) * 51000.0f + 32640.0f))};
  } else {
    return {uint8_t(trunc32(L * 2.55f + 0.5f)), uint8_t(trunc32((fx - fy) * 500.0f + 128.5f)),
            uint8_t(trunc32((fy - fz) * 200.0f + 128.5f))};
  }
}

// Lab to RGB (kernel order), 32f: groups sum Z + (Y + X), the interleaved
// tail (Z + Y) + X.
inline Tri<float> inverse32f(const Tri<float>& in, bool tail) {
  const float fy = in[0] * 0.00862069f + 0.13793103f;
  const float fx = in[1] * 0.002f + fy, fz = in[2] * -0.005f + fy;
  const float X = ((fx * fx) * 0.950456f) * fx, Y = (fy * fy) * fy, Z = ((fz * fz) * 1.0887539f) * fz;
  if (tail) {
    return {(Z * -0.498535f + Y * -1.53715f) + X * 3.240479f, (Z * 0.041556f + X * -0.969256f) + Y * 1.875991f,
            (Z * 1.057311f + Y * -0.204043f) + X * 0.055648f};
  }
  return {Z * -0.498535f + (Y * -1.53715f + X * 3.240479f), Z * 0.041556f + (Y * 1.875991f + X * -0.969256f),
          Z * 1.057311f + (Y * -0.204043f + X * 0.055648f)};
}

// Lab to RGB, 64f.
inline Tri<double> inverse64f(const Tri<double>& in) {
  const double fy = in[0] * 0.008620689655172414 + 0.13793103448275862;
  const double fx = in[1] * 0.002 + fy, fz = in[2] * -0.005 + fy;
  const double X = ((fx * fx) * 0.9504560232162476) * fx, Y = (fy * fy) * fy;
  const double Z = ((fz * fz) * 1.0887539386749268) * fz;
  return {Z * -0.49853500723838806 + (Y * -1.5371500253677368 + X * 3.240478992462158),
          Z * 0.04155600070953369 + (Y * 1.8759909868240356 + X * -0.9692559838294983),
          Z * 1.0573110580444336 + (Y * -0.20404300093650818 + X * 0.05564799904823303)};
}

inline uint8_t saturate8(int32_t v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// 8u Lab codes to 8-bit RGB, rounded half up.
inline Tri<uint8_t> inverse8u(const Tri<uint8_t>& in) {
  const float l = in[0];
  const float fy = l * 0.003380663f + 0.13793103f;
  const float fx = float(int(in[1]) - 128) * 0.002f + fy;
  const float fz = (l * 0.003380663f + 0.77793103f) + float(in[2]) * -0.005f;
  const float X = ((fx * fx) * 242.366f) * fx, Y = ((fy * fy) * 255.0f) * fy, Z = ((fz * fz) * 277.632f) * fz;
  const float R = ((Y * -1.53715f + 0.5f) + Z * -0.498535f) + X * 3.240479f;
  const float G = ((Y * 1.875991f + 0.5f) + Z * 0.041556f) + X * -0.969256f;
  const float B = ((Y * -0.204043f + 0.5f) + Z * 1.057311f) + X * 0.055648f;
  return {saturate8(trunc32(R)), saturate8(trunc32(G)), saturate8(trunc32(B))};
}

// 16u Lab codes to 8-bit RGB, truncated.
inline Tri<uint8_t> inverse16u8u(const Tri<uint16_t>& in) {
  const float l = in[0], a = in[1], b = in[2];
  const float fy = l * 1.3154329e-5f + 0.13793103f;
  const float fx = float(double(a * 0.003921569f - 128.0f) * 0.002) + fy;
  const float fz = (l * 1.3154329e-5f + 0.77793103f) + b * -1.9607844e-5f;
  const float X = ((fx * fx) * 242.366f) * fx, Y = ((fy * fy) * 255.0f) * fy, Z = ((fz * fz) * 277.632f) * fz;
  const float R = (Z * -0.498535f + Y * -1.53715f) + X * 3.240479f;
  const float G = (Z * 0.041556f + Y * 1.875991f) + X * -0.969256f;
  const float B = (Z * 1.057311f + Y * -0.204043f) + X * 0.055648f;
  return {saturate8(trunc32(R)), saturate8(trunc32(G)), saturate8(trunc32(B))};
}

}  // namespace zorcc::test::lab
