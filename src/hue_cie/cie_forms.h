// What the CIE Lab and LUV conversions share: the D65 white point in the
// forms the kernels use, and the CIE lightness nonlinearity
//
//   f(t) = t^(1/3) when t > T, else 7.787 t + 16/116     (T = 0.008856)
//   L    = 116 f(Y) - 16 when Y > T, else 903.3 Y
//
// with the cube root taken by powDouble. A value not above T (NaN too)
// takes the linear branch. Single-precision kernels raise to the float
// nearest 1/3 (widened) and round the double result to float; the 64f
// kernels raise to the double nearest 1/3.
#pragma once

#include "hue_cie/pow_double.h"

namespace zorcc::hue {

// Xn = 0.950456, Yn = 1, Zn = 1.088754 (the row sums of the RGB to XYZ
// matrix). No kernel divides by Xn or Zn: each takes one of these forms.
struct D65WhitePoint {
  // 1/Xn and 1/Zn as doubles (Lab forward, 32f and 64f).
  static constexpr double kInvXn = 1.0521265327391165;
  static constexpr double kInvZn = 0.9184811767477967;
  // Xn and Zn as floats (Lab inverse 32f); Zn is one unit in the last place
  // below the float nearest 1.088754.
  static constexpr float kXn = 0.950456f;
  static constexpr float kZn = 1.0887539f;
  // Those two floats widened (Lab inverse 64f).
  static constexpr double kXnWide = 0.9504560232162476;
  static constexpr double kZnWide = 1.0887539386749268;
  // 255 Xn and 255 Zn (Lab inverse to 8-bit samples).
  static constexpr float kXn255 = 242.366f;
  static constexpr float kZn255 = 277.632f;
  // The white's chromaticity u'n, v'n (LUV).
  static constexpr float kUn = 0.197839f;
  static constexpr float kVn = 0.468342f;
};

static_assert(double(D65WhitePoint::kXn) == D65WhitePoint::kXnWide);
static_assert(double(D65WhitePoint::kZn) == D65WhitePoint::kZnWide);
static_assert(D65WhitePoint::kZn < float(1.088754));

struct CieNonlinearity {
  static constexpr float kThreshold = 0.008856f;
  static constexpr double kThresholdWide = 0.008856;
  static constexpr float kSlope = 7.787f;
  static constexpr double kSlopeWide = 7.787;
  static constexpr float kOffset = 0.13793103f;  // 16/116
  static constexpr double kOffsetWide = 0.13793103448275862;
  static constexpr float kLinearL = 903.3f;  // L per unit of Y below the threshold
  static constexpr double kLinearLWide = 903.3;
  // The exponents: the float nearest 1/3 widened, and the double nearest.
  static constexpr double kThird = 0.3333333432674408;
  static constexpr double kThirdWide = 0.3333333333333333;
  // The inverse's L at the threshold, 903.3 T as a float (LUV switches to
  // the linear segment below it).
  static constexpr float kLinearEndL = 7.9996247f;
};

static_assert(double(1.0f / 3.0f) == CieNonlinearity::kThird);
static_assert(CieNonlinearity::kLinearEndL == float(903.3 * 0.008856));

// The single-precision cube root: powDouble to the float nearest 1/3,
// rounded to float.
inline float cieCubeRoot(float t) { return float(powDouble(double(t), CieNonlinearity::kThird)); }

// f(t) in single precision.
inline float cieF(float t) {
  using N = CieNonlinearity;
  return t > N::kThreshold ? cieCubeRoot(t) : N::kSlope * t + N::kOffset;
}
// f(t) in double precision.
inline double cieF(double t) {
  using N = CieNonlinearity;
  return t > N::kThresholdWide ? powDouble(t, N::kThirdWide) : N::kSlopeWide * t + N::kOffsetWide;
}

// L from Y and f(Y), single and double precision.
inline float cieLightness(float y, float fy) {
  using N = CieNonlinearity;
  return y > N::kThreshold ? fy * 116.0f - 16.0f : y * N::kLinearL;
}
inline double cieLightness(double y, double fy) {
  using N = CieNonlinearity;
  return y > N::kThresholdWide ? fy * 116.0 - 16.0 : y * N::kLinearLWide;
}

}  // namespace zorcc::hue
