// CIE L*a*b* (D65 white, linear RGB) both ways: the per-pixel forms of
// every sample type, and the lanes of the inverse forms beside them.
//
// LabEncoding, channel 0 L, 1 a, 2 b:
//   32f, 64f  L (0..100 for inputs in 0..1), a, b as they are
//   8u        trunc(2.55 L + 0.5), trunc(500 (fx - fy) + 128.5),
//             trunc(200 (fy - fz) + 128.5)
//   16u       trunc(655.35 L), trunc(127500 (fx - fy) + 32640),
//             trunc(51000 (fy - fz) + 32640)   (no rounding term)
// Codes keep the low 8 or 16 bits of the truncated value; 8-bit sources
// always give codes in range.
//
// The forward forms are scalar and take their cube roots from powDouble;
// every product and sum is rounded to the working precision in the order
// written (no fused multiply-add). The inverse always cubes (it has no
// linear segment), so Lab (0, 0, 0) decodes to a dark gray, not black.
#pragma once

#include <emmintrin.h>

#include <array>
#include <cstdint>

#include "frame/simd_float.h"
#include "hue_cie/cie_forms.h"
#include "hue_cie/color_sides.h"
#include "hue_cie/xyz_forms.h"
#include "hue_cie/xyz_matrices.h"

namespace zorcc::hue {

// Three vectors (X, Y, Z or R, G, B) of four floats or two doubles.
struct Floats3 {
  __m128 v[3];
};
struct Doubles3 {
  __m128d v[3];
};

// ---------------------------------------------------------------------------
// Forward, float and double samples
// ---------------------------------------------------------------------------

// Values above 1 become 1; there is no lower limit and NaN passes.
inline float atMostOne(float v) { return v > 1.0f ? 1.0f : v; }
inline double atMostOne(double v) { return v > 1.0 ? 1.0 : v; }

// RGB to Lab in single precision: X, Y, Z by the float matrix, X and Z
// scaled by 1/Xn and 1/Zn in double and rounded back, x, Y, z limited to at
// most 1, then the nonlinearity.
inline std::array<float, 3> rgbToLab32f(float r, float g, float b) {
  using W = D65WhitePoint;
  const auto& m = kSrgbToXyzD65Matrix;
  const float x = atMostOne(float(double(matrixRow(m[0], r, g, b)) * W::kInvXn));
  const float y = atMostOne(matrixRow(m[1], r, g, b));
  const float z = atMostOne(float(double(matrixRow(m[2], r, g, b)) * W::kInvZn));
  const float fx = cieF(x), fy = cieF(y), fz = cieF(z);
  return {cieLightness(y, fy), (fx - fy) * 500.0f, (fy - fz) * 200.0f};
}

// The forward matrix as the exact decimals, in double.
inline constexpr double kSrgbToXyzD65Wide[3][3] = {
    {0.412453, 0.357580, 0.180423},
    {0.212671, 0.715160, 0.072169},
    {0.019334, 0.119193, 0.950227},
};

// RGB to Lab in double precision, the same steps with double constants.
inline std::array<double, 3> rgbToLab64f(double r, double g, double b) {
  using W = D65WhitePoint;
  const auto row = [&](int k) {
    const double* c = kSrgbToXyzD65Wide[k];
    return c[2] * b + (c[1] * g + c[0] * r);
  };
  const double x = atMostOne(row(0) * W::kInvXn), y = atMostOne(row(1)), z = atMostOne(row(2) * W::kInvZn);
  const double fx = cieF(x), fy = cieF(y), fz = cieF(z);
  return {cieLightness(y, fy), (fx - fy) * 500.0, (fy - fz) * 200.0};
}

// ---------------------------------------------------------------------------
// Forward, 8-bit samples
// ---------------------------------------------------------------------------

// How an 8-bit form sums the three products of each matrix row.
enum class LabSumOrder : uint8_t {
  BThenRG,  // B + (R + G)   (RGB to Lab 8u)
  BRThenG,  // (B + R) + G   (BGR to Lab 8u)
  BGThenR,  // (B + G) + R   (BGR to Lab 8u16u)
};

template <LabSumOrder O>
inline float labRowSum(const std::array<float, 3>& c, float r, float g, float b) {
  const float tr = c[0] * r, tg = c[1] * g, tb = c[2] * b;
  if constexpr (O == LabSumOrder::BThenRG) return tb + (tr + tg);
  else if constexpr (O == LabSumOrder::BRThenG) return (tb + tr) + tg;
  else return (tb + tg) + tr;
}

// 8-bit RGB to 8u or 16u Lab codes: the sums Xs, Ys, Zs of 0..255 samples,
// the white and the 1/255 folded into single-precision factors, no limit at
// 1. The linear branch works on the sums themselves.
template <LabSumOrder O, bool Codes16>
struct RgbToLab8u {
  using Out = std::conditional_t<Codes16, uint16_t, uint8_t>;

  static Pixel<Out> pixel(const Pixel<uint8_t>& in) {
    using N = CieNonlinearity;
    const auto& m = kSrgbToXyzD65Matrix;
    const float r = float(in.c[0]), g = float(in.c[1]), b = float(in.c[2]);
    const float xs = labRowSum<O>(m[0], r, g, b), ys = labRowSum<O>(m[1], r, g, b), zs = labRowSum<O>(m[2], r, g, b);
    const float y = ys * 0.003921569f, x = xs * 0.0041259914f, z = zs * 0.0036018905f;
    const bool cubeY = y > N::kThreshold;
    const double rootY = cubeY ? powDouble(double(y), N::kThird) : 0.0;
    const float fy = cubeY ? float(rootY) : ys * 0.030537257f + N::kOffset;
    const float fx = x > N::kThreshold ? cieCubeRoot(x) : xs * 0.032129094f + N::kOffset;
    const float fz = z > N::kThreshold ? cieCubeRoot(z) : zs * 0.028047923f + N::kOffset;
    float l;
    if (!cubeY) l = ys * 3.5423532f;
    else if constexpr (Codes16) l = float(rootY * 116.0 - 16.0);
    else l = fy * 116.0f - 16.0f;
    using simd::truncToInt32;
    if constexpr (Codes16) {
      return {{truncToInt32(l * 655.35f) & 0xFFFF, truncToInt32((fx - fy) * 127500.0f + 32640.0f) & 0xFFFF,
               truncToInt32((fy - fz) * 51000.0f + 32640.0f) & 0xFFFF, 0}};
    } else {
      return {{truncToInt32(l * 2.55f + 0.5f) & 0xFF, truncToInt32((fx - fy) * 500.0f + 128.5f) & 0xFF,
               truncToInt32((fy - fz) * 200.0f + 128.5f) & 0xFF, 0}};
    }
  }
};

// The single-precision forward as a pixel form of float sides.
struct RgbToLab32f {
  static Pixel<float> pixel(const Pixel<float>& in) {
    const auto o = rgbToLab32f(in.c[0], in.c[1], in.c[2]);
    return {{o[0], o[1], o[2], 0.0f}};
  }
};

// ---------------------------------------------------------------------------
// Inverse, float and double samples
// ---------------------------------------------------------------------------

// fy = (L + 16)/116, fx = fy + a/500, fz = fy - b/200, and X, Y, Z their
// cubes times the white.
inline std::array<float, 3> labToXyz32f(float l, float a, float b) {
  using W = D65WhitePoint;
  const float fy = l * 0.00862069f + CieNonlinearity::kOffset;
  const float fx = a * 0.002f + fy, fz = b * -0.005f + fy;
  return {((fx * fx) * W::kXn) * fx, (fy * fy) * fy, ((fz * fz) * W::kZn) * fz};
}
inline Floats3 labToXyz32f(__m128 l, __m128 a, __m128 b) {
  const __m128 fy = _mm_add_ps(_mm_mul_ps(l, _mm_set1_ps(0.00862069f)), _mm_set1_ps(CieNonlinearity::kOffset));
  const __m128 fx = _mm_add_ps(_mm_mul_ps(a, _mm_set1_ps(0.002f)), fy);
  const __m128 fz = _mm_add_ps(_mm_mul_ps(b, _mm_set1_ps(-0.005f)), fy);
  return {{_mm_mul_ps(_mm_mul_ps(_mm_mul_ps(fx, fx), _mm_set1_ps(D65WhitePoint::kXn)), fx),
           _mm_mul_ps(_mm_mul_ps(fy, fy), fy),
           _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(fz, fz), _mm_set1_ps(D65WhitePoint::kZn)), fz)}};
}

// How the inverse matrix rows are summed: Z + (Y + X) in every row (the
// vector groups of the interleaved form, and every path of the planar
// forms), or (Z + Y) + X for R and B and (Z + X) + Y for G (the interleaved
// form's tail). The two may differ in the last bit.
enum class LabRowOrder : uint8_t { Groups, Tail };

template <LabRowOrder O>
inline std::array<float, 3> labToRgb32f(float l, float a, float b) {
  const auto [x, y, z] = labToXyz32f(l, a, b);
  const auto& m = kXyzToSrgbD65Matrix;
  if constexpr (O == LabRowOrder::Groups) {
    return {z * m[0][2] + (y * m[0][1] + x * m[0][0]), z * m[1][2] + (y * m[1][1] + x * m[1][0]),
            z * m[2][2] + (y * m[2][1] + x * m[2][0])};
  } else {
    return {(z * m[0][2] + y * m[0][1]) + x * m[0][0], (z * m[1][2] + x * m[1][0]) + y * m[1][1],
            (z * m[2][2] + y * m[2][1]) + x * m[2][0]};
  }
}
inline Floats3 labToRgb32f(__m128 l, __m128 a, __m128 b) {
  const Floats3 t = labToXyz32f(l, a, b);
  Floats3 o;
  for (int k = 0; k < 3; ++k) o.v[k] = matrixRow(kXyzToSrgbD65Matrix[size_t(k)], t.v[0], t.v[1], t.v[2]);
  return o;
}

// The inverse matrix's float entries widened (the 64f inverse).
inline constexpr double kXyzToSrgbD65Widened[3][3] = {
    {double(kXyzToSrgbD65Matrix[0][0]), double(kXyzToSrgbD65Matrix[0][1]), double(kXyzToSrgbD65Matrix[0][2])},
    {double(kXyzToSrgbD65Matrix[1][0]), double(kXyzToSrgbD65Matrix[1][1]), double(kXyzToSrgbD65Matrix[1][2])},
    {double(kXyzToSrgbD65Matrix[2][0]), double(kXyzToSrgbD65Matrix[2][1]), double(kXyzToSrgbD65Matrix[2][2])},
};
static_assert(kXyzToSrgbD65Widened[0][0] == 3.240478992462158);
static_assert(kXyzToSrgbD65Widened[2][1] == -0.20404300093650818);

// Lab to RGB in double precision: exact 1/116, 16/116, 0.002 and 0.005, the
// white and the matrix widened from single precision; Z + (Y + X).
inline std::array<double, 3> labToRgb64f(double l, double a, double b) {
  using W = D65WhitePoint;
  const double fy = l * 0.008620689655172414 + CieNonlinearity::kOffsetWide;
  const double fx = a * 0.002 + fy, fz = b * -0.005 + fy;
  const double x = ((fx * fx) * W::kXnWide) * fx, y = (fy * fy) * fy, z = ((fz * fz) * W::kZnWide) * fz;
  std::array<double, 3> o{};
  for (int k = 0; k < 3; ++k) {
    const double* c = kXyzToSrgbD65Widened[k];
    o[size_t(k)] = z * c[2] + (y * c[1] + x * c[0]);
  }
  return o;
}
inline Doubles3 labToRgb64f(__m128d l, __m128d a, __m128d b) {
  using W = D65WhitePoint;
  const __m128d fy = _mm_add_pd(_mm_mul_pd(l, _mm_set1_pd(0.008620689655172414)),
                                _mm_set1_pd(CieNonlinearity::kOffsetWide));
  const __m128d fx = _mm_add_pd(_mm_mul_pd(a, _mm_set1_pd(0.002)), fy);
  const __m128d fz = _mm_add_pd(_mm_mul_pd(b, _mm_set1_pd(-0.005)), fy);
  const __m128d x = _mm_mul_pd(_mm_mul_pd(_mm_mul_pd(fx, fx), _mm_set1_pd(W::kXnWide)), fx);
  const __m128d y = _mm_mul_pd(_mm_mul_pd(fy, fy), fy);
  const __m128d z = _mm_mul_pd(_mm_mul_pd(_mm_mul_pd(fz, fz), _mm_set1_pd(W::kZnWide)), fz);
  Doubles3 o;
  for (int k = 0; k < 3; ++k) {
    const double* c = kXyzToSrgbD65Widened[k];
    o.v[k] = _mm_add_pd(_mm_mul_pd(z, _mm_set1_pd(c[2])),
                              _mm_add_pd(_mm_mul_pd(y, _mm_set1_pd(c[1])), _mm_mul_pd(x, _mm_set1_pd(c[0]))));
  }
  return o;
}

// The interleaved 32f inverse as a pixel form of float sides: groups and
// tail sum the rows in their two orders.
struct LabToRgb32f {
  static Quad<float> block(const Quad<float>& in) {
    const Floats3 o = labToRgb32f(in.c[0], in.c[1], in.c[2]);
    return {{o.v[0], o.v[1], o.v[2], _mm_setzero_ps()}};
  }
  static Pixel<float> pixel(const Pixel<float>& in) {
    const auto o = labToRgb32f<LabRowOrder::Tail>(in.c[0], in.c[1], in.c[2]);
    return {{o[0], o[1], o[2], 0.0f}};
  }
};

// ---------------------------------------------------------------------------
// Inverse, 8-bit destinations
// ---------------------------------------------------------------------------

// Lab codes to X, Y, Z on the 0..255 scale: 8u codes (L8 100/255, a8 - 128,
// b8 - 128) or 16u codes (L16 100/65535, a16/255 - 128, b16/255 - 128),
// the factors folded into single-precision constants. The 16u a term is
// formed in float, scaled by 0.002 in double and rounded back.
template <bool Codes16>
inline std::array<float, 3> labCodesToXyz(float l, float a, float b) {
  using W = D65WhitePoint;
  float fy, fx, fz;
  if constexpr (Codes16) {
    fy = l * 1.3154329e-5f + CieNonlinearity::kOffset;
    fx = float(double(a * 0.003921569f + -128.0f) * 0.002) + fy;
    fz = (l * 1.3154329e-5f + 0.77793103f) + b * -1.9607844e-5f;
  } else {
    fy = l * 0.003380663f + CieNonlinearity::kOffset;
    fx = (a - 128.0f) * 0.002f + fy;
    fz = (l * 0.003380663f + 0.77793103f) + b * -0.005f;
  }
  return {((fx * fx) * W::kXn255) * fx, ((fy * fy) * 255.0f) * fy, ((fz * fz) * W::kZn255) * fz};
}
template <bool Codes16>
inline Floats3 labCodesToXyz(__m128 l, __m128 a, __m128 b) {
  using W = D65WhitePoint;
  const auto k = [](float v) { return _mm_set1_ps(v); };
  __m128 fy, fx, fz;
  if constexpr (Codes16) {
    fy = _mm_add_ps(_mm_mul_ps(l, k(1.3154329e-5f)), k(CieNonlinearity::kOffset));
    const __m128 t = _mm_add_ps(_mm_mul_ps(a, k(0.003921569f)), k(-128.0f));
    const __m128d lo = _mm_mul_pd(_mm_cvtps_pd(t), _mm_set1_pd(0.002));
    const __m128d hi = _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(t, t)), _mm_set1_pd(0.002));
    fx = _mm_add_ps(_mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi)), fy);
    fz = _mm_add_ps(_mm_add_ps(_mm_mul_ps(l, k(1.3154329e-5f)), k(0.77793103f)), _mm_mul_ps(b, k(-1.9607844e-5f)));
  } else {
    fy = _mm_add_ps(_mm_mul_ps(l, k(0.003380663f)), k(CieNonlinearity::kOffset));
    fx = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(a, k(128.0f)), k(0.002f)), fy);
    fz = _mm_add_ps(_mm_add_ps(_mm_mul_ps(l, k(0.003380663f)), k(0.77793103f)), _mm_mul_ps(b, k(-0.005f)));
  }
  return {{_mm_mul_ps(_mm_mul_ps(_mm_mul_ps(fx, fx), k(W::kXn255)), fx),
           _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(fy, fy), k(255.0f)), fy),
           _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(fz, fz), k(W::kZn255)), fz)}};
}

// Lab codes to 8-bit RGB, truncated (the store saturates to 0..255). From
// 8u codes each row rounds half up, ((Y cY + 0.5) + Z cZ) + X cX; from 16u
// codes it truncates, (Z cZ + Y cY) + X cX.
template <bool Codes16>
struct LabToRgb8u {
  using In = std::conditional_t<Codes16, uint16_t, uint8_t>;

  static float row(const std::array<float, 3>& c, float x, float y, float z) {
    if constexpr (Codes16) return (z * c[2] + y * c[1]) + x * c[0];
    else return ((y * c[1] + 0.5f) + z * c[2]) + x * c[0];
  }
  static __m128 row(const std::array<float, 3>& c, __m128 x, __m128 y, __m128 z) {
    const __m128 tx = _mm_mul_ps(x, _mm_set1_ps(c[0])), ty = _mm_mul_ps(y, _mm_set1_ps(c[1]));
    const __m128 tz = _mm_mul_ps(z, _mm_set1_ps(c[2]));
    if constexpr (Codes16) return _mm_add_ps(_mm_add_ps(tz, ty), tx);
    else return _mm_add_ps(_mm_add_ps(_mm_add_ps(ty, _mm_set1_ps(0.5f)), tz), tx);
  }

  static Pixel<uint8_t> pixel(const Pixel<In>& in) {
    const auto [x, y, z] = labCodesToXyz<Codes16>(float(in.c[0]), float(in.c[1]), float(in.c[2]));
    Pixel<uint8_t> out{};
    for (int k = 0; k < 3; ++k) out.c[k] = simd::truncToInt32(row(kXyzToSrgbD65Matrix[size_t(k)], x, y, z));
    return out;
  }
  static Quad<uint8_t> block(const Quad<In>& in) {
    const Floats3 t =
        labCodesToXyz<Codes16>(_mm_cvtepi32_ps(in.c[0]), _mm_cvtepi32_ps(in.c[1]), _mm_cvtepi32_ps(in.c[2]));
    Quad<uint8_t> out;
    for (int k = 0; k < 3; ++k)
      out.c[k] = simd::truncToInt32(row(kXyzToSrgbD65Matrix[size_t(k)], t.v[0], t.v[1], t.v[2]));
    out.c[3] = _mm_setzero_si128();
    return out;
  }
};

}  // namespace zorcc::hue
