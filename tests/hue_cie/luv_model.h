// A per-pixel model of CIE LUV both ways, written from the conversion's
// rules: single precision with each operation rounded in the order the
// rules give, the reciprocal estimates from the machine's own instructions
// (the packed one for pixels in groups, the scalar one elsewhere). Only the
// cube-root table comes from the library (its rows are pinned by their own
// test).
#pragma once

#include <tmmintrin.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "hue_cie/color_harness.h"
#include "hue_cie/luv_cube_root_table.h"
#include "hue_cie/pow_double.h"

namespace zorcc::test::luv {

using color::Tri;

enum class Path { Group, Tail };

inline float estimate(float d, Path path) {
  if (path == Path::Group) return _mm_cvtss_f32(_mm_rcp_ps(_mm_set1_ps(d)));
  return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(d)));
}
inline float refined(float d, Path path) {
  const float r = estimate(d, path);
  return (r + r) - ((d * r) * r);
}
// Truncation and rounding as the processor converts (out of range and NaN
// give INT32_MIN).
inline int32_t truncOf(float v) { return _mm_cvttss_si32(_mm_set_ss(v)); }
inline int32_t rintOf(float v) { return _mm_cvtss_si32(_mm_set_ss(v)); }

// A result saturated to 0..top: values beyond the int32 range go to the
// nearer end, NaN to 0.
inline int64_t saturatedTrunc(double v, int64_t top) {
  if (std::isnan(v)) return 0;
  if (v <= 0) return 0;
  if (v >= double(top)) return top;
  return int64_t(v);
}

template <typename T>
int64_t unsignedOf(T v) {
  if constexpr (std::is_same_v<T, int16_t>) return int64_t(v) + 32768;
  else return int64_t(v);
}
template <typename T>
T codeOf(int64_t code) {
  constexpr int64_t top = sizeof(T) == 1 ? 255 : 65535;
  const int64_t s = code < 0 ? 0 : code > top ? top : code;
  if constexpr (std::is_same_v<T, int16_t>) return T(s - 32768);
  else return T(s);
}

// (1 + t)^(1/3) by the first `terms` terms of its binomial series, powers by
// repeated multiplication, summed from the highest term inward.
inline float series(float t, int terms) {
  static const float c[8] = {0.33333334f, -0.11111111f, 0.061728396f, -0.041152265f,
                             0.030178327f, -0.023472032f, 0.01900117f, -0.015834307f};
  float pw[9];
  pw[1] = t;
  for (int k = 2; k <= terms; ++k) pw[k] = t * pw[k - 1];
  float s = c[0] * pw[1] + 1.0f;
  for (int k = 2; k <= terms; ++k) s = c[k - 1] * pw[k] + s;
  return s;
}
inline float lightnessByTable(float y, int64_t index, int terms) {
  const float c0 = hue::kCubeRootTable[index].c0, c1 = hue::kCubeRootTable[index].c1;
  const float t = (y - (c0 * c0) * c0) * c1;
  return (series(t, terms) * c0) * 116.0f - 16.0f;
}

// ---------------------------------------------------------------------------
// Forward
// ---------------------------------------------------------------------------

// u, v by (4 X r - 0.197839)(13 L), (9 Y r - 0.468342)(13 L), r the refined
// reciprocal of D = (15 Y + 3 Z) + X (3 for a D of 0).
inline void chroma(float X, float Y, float Z, float L, Path path, float& u, float& v) {
  float D = (15.0f * Y + 3.0f * Z) + X;
  if (D == 0.0f) D = 3.0f;
  const float r = refined(D, path);
  u = ((4.0f * X) * r + -0.197839f) * (13.0f * L);
  v = ((9.0f * Y) * r + -0.468342f) * (13.0f * L);
}

inline Tri<float> forward32f(const Tri<float>& in, Path path, bool fourChannels) {
  const float R = in[0], G = in[1], B = in[2];
  const float X = 0.180423f * B + (0.357580f * G + 0.412453f * R);
  const float Y = 0.072169f * B + (0.715160f * G + 0.212671f * R);
  const float Z = 0.950227f * B + (0.119193f * G + 0.019334f * R);
  float L;
  if (Y > 0.008856f || std::isnan(Y)) {
    const float p = Y * (fourChannels ? 128.0f : 127.998046875f);
    // The index limited to the table (NaN to entry 0).
    const int64_t i = std::isnan(p) || p < 0 ? 0 : p >= 128 ? 128 : int64_t(p);
    L = lightnessByTable(Y, i, 8);
  } else {
    L = Y * 903.3f;
  }
  float u, v;
  chroma(X, Y, Z, L, path, u, v);
  return {L, u, v};
}

inline Tri<uint8_t> forward8u(const Tri<uint8_t>& in) {
  const float R = in[0], G = in[1], B = in[2];
  const float Ys = (0.072169f * B + 0.715160f * G) + 0.212671f * R;
  const float Xs = (0.180423f * B + 0.412453f * R) + 0.357580f * G;
  const float y = Ys * 0.003921569f;
  float L;
  int32_t Lcode;
  if (y <= 0.008856f) {
    L = Ys * 3.5423532f;
    Lcode = truncOf(Ys * 9.033f);
  } else {
    L = float(hue::powDouble(double(y), 0.3333333432674408)) * 116.0f - 16.0f;
    Lcode = truncOf(L * 2.55f);
  }
  float up = 0, vp = 0;
  if (y != 0.0f) {
    const float D = (((0.119193f * G + 0.950227f * B) + 0.019334f * R) * 0.011764707f + Ys * 0.058823533f) +
                    Xs * 0.003921569f;
    const float q = 1.0f / D;
    vp = Ys * 0.03529412f * q;
    up = Xs * 0.015686275f * q;
  }
  const int32_t ucode = truncOf((L * 9.364407f) * (up - 0.197839f) + 97.02542f);
  const int32_t vcode = truncOf((L * 12.652672f) * (vp - 0.468342f) + 136.75954f);
  return {uint8_t(Lcode), uint8_t(ucode), uint8_t(vcode)};
}

// 16u (`rounding` false in the tail) and 16s (tail rounding): the groups
// truncate the index and L and round u and v.
template <typename T>
Tri<T> forward16(const Tri<T>& in, Path path) {
  const float R = float(unsignedOf(in[0])), G = float(unsignedOf(in[1])), B = float(unsignedOf(in[2]));
  const float Xs = 0.180423f * B + (0.357580f * G + 0.412453f * R);
  const float Ys = 0.072169f * B + (0.715160f * G + 0.212671f * R);
  const float Zs = 0.950227f * B + (0.119193f * G + 0.019334f * R);
  const bool tailRounds = path == Path::Tail && std::is_same_v<T, int16_t>;
  const bool group = path == Path::Group;
  auto idx = [&](float v) { return tailRounds ? rintOf(v) : truncOf(v); };
  auto uv = [&](float v) { return group || tailRounds ? rintOf(v) : truncOf(v); };
  const float y = Ys * 1.5259022e-5f;
  const float L = Ys > 580.378f ? lightnessByTable(y, idx(Ys) >> 9, 6) : y * 903.3f;
  float u, v;
  chroma(Xs, Ys, Zs, L, path, u, v);
  return {codeOf<T>(idx(655.35f * L)), codeOf<T>(uv((u + 134.0f) * 185.12712f)),
          codeOf<T>(uv((v + 140.0f) * 250.13359f + 0.5f))};
}

// ---------------------------------------------------------------------------
// Inverse
// ---------------------------------------------------------------------------

inline float unitLimit(float v) {
  if (v > 1.0f) return 1.0f;
  if (v < 0.0f) return 0.0f;
  return v;
}

inline Tri<float> inverse32f(const Tri<float>& in) {
  const float L = in[0], u = in[1], v = in[2];
  if (std::isnan(L) || L < 9e-5f) return {0, 0, 0};
  float Y;
  if (L >= 7.9996247f) {
    const float fy = L * 0.00862069f + 0.13793103f;
    Y = (fy * fy) * fy;
  } else {
    Y = L * 0.001107052f;
  }
  const float q = v / (L * 13.0f);
  float d = q + 0.468342f;
  if (std::fabs(d) < 1.1920929e-7f) d = q + 0.468432f;
  const float a = (u * 2.25f) / (L * 13.0f), b = Y / d;
  const float X = (a + 0.44513777f) * b;
  const float Z = X * -0.33333334f + (Y * -5.0f + b * 3.0f);
  return {unitLimit(Z * -0.498535f + (X * 3.240479f - Y * 1.53715f)),
          unitLimit(Z * 0.041556f + (Y * 1.875991f - X * 0.969256f)),
          unitLimit(Z * 1.057311f + (Y * -0.204043f + X * 0.055648f))};
}

// The groups of the 8u RGB and 16-bit inverse: L raised (8u: by 9e-5 at or
// below 9e-5; 16-bit: a code of 0 to 9e-5 before scaling), estimates of
// 1/(13 L) and 1/v' (refined for 16-bit), the v' guard, truncation.
template <typename T>
Tri<T> inverseGroup(const Tri<T>& in) {
  const bool is8 = sizeof(T) == 1;
  const float fl = float(unsignedOf(in[0])), fu = float(unsignedOf(in[1])), fv = float(unsignedOf(in[2]));
  float L;
  if (is8) {
    L = fl * 0.3921569f;
    if (L <= 9e-5f) L = L + 9e-5f;
  } else {
    L = (fl <= 9e-5f ? 9e-5f : fl) * 0.0015259022f;
  }
  const float u = is8 ? fu * 1.3882353f - 134.0f : fu * 0.0054016938f - 134.0f;
  const float v = is8 ? fv * 1.027451f - 140.0f : fv * 0.0039978637f - 140.0f;
  auto rec = [is8](float d) { return is8 ? estimate(d, Path::Group) : refined(d, Path::Group); };
  const float r = rec(13.0f * L);
  const float fy = (L + 16.0f) * 0.00862069f;
  const float up = u * r + 0.197839f;
  float vp = v * r + 0.468342f;
  if (std::fabs(vp) <= 1.1920929e-5f) vp = vp + 9e-5f;
  const float scale = is8 ? 255.0f : 65535.0f;
  const float Ys = (L > 7.9996247f ? fy * fy * fy : L * 0.001107052f) * scale;
  const float q = rec(vp) * Ys;
  const float X = (q * 2.25f) * up;
  const float Z = X * -0.33333334f + (Ys * -5.0f + q * 3.0f);
  const float Rf = Z * -0.498535f + (Ys * -1.53715f + X * 3.240479f);
  const float Gf = Z * 0.041556f + (Ys * 1.875991f + X * -0.969256f);
  const float Bf = Z * 1.057311f + (Ys * -0.204043f + X * 0.055648f);
  const int64_t top = is8 ? 255 : 65535;
  return {codeOf<T>(saturatedTrunc(Rf, top)), codeOf<T>(saturatedTrunc(Gf, top)),
          codeOf<T>(saturatedTrunc(Bf, top))};
}

// The scalar 8u forms: `bgr` the BGR rows (exact divisions, guarded), else
// the RGB tail (one division for 1/(13 L), no guard; v' of 0 gives black).
inline Tri<uint8_t> inverse8uScalar(const Tri<uint8_t>& in, bool bgr) {
  const float Lc = in[0], uc = in[1], vc = in[2];
  if (Lc * 0.3921569f < 9e-5f) return {0, 0, 0};
  float Y;
  if (Lc * 0.3921569f >= 7.9996247f) {
    const float f = Lc * 0.003380663f + 0.13793103f;
    Y = (f * f) * f;
  } else {
    Y = Lc * 0.00043413806f;
  }
  const float v = vc * 1.027451f - 140.0f;
  float q, Xp;
  if (bgr) {
    float d = v / (Lc * 5.0980396f) + 0.4683422f;
    if (std::fabs(d) < 1.1920929e-7f) d = v / (Lc * 5.0980396f) + 0.46843222f;
    q = Y * 255.0f / d;
    Xp = ((uc * 3.1235294f - 301.5f) / (Lc * 5.0980396f) + 0.44513866f) * q;
  } else {
    const float inv = 1.0f / (Lc * 5.0980396f);
    const float d = v * inv + 0.4683422f;
    if (d == 0.0f) return {0, 0, 0};
    q = Y * 255.0f / d;
    Xp = ((uc * 3.1235294f - 301.5f) * inv + 0.44513866f) * q;
  }
  const float Zp = Xp * -0.33333334f + (Y * -1275.0f + q * 3.0f);
  const float R = ((Y * -391.97327f + 0.5f) + Xp * 3.240479f) + Zp * -0.498535f;
  const float G = ((Y * 478.37772f + 0.5f) + Xp * -0.969256f) + Zp * 0.041556f;
  const double B = double(Y * -52.030964f + Xp * 0.055648f) + 0.5 + double(Zp) * 1.057311;
  return {codeOf<uint8_t>(saturatedTrunc(R, 255)), codeOf<uint8_t>(saturatedTrunc(G, 255)),
          codeOf<uint8_t>(saturatedTrunc(B, 255))};
}

template <typename T>
Tri<T> inverse16Tail(const Tri<T>& in) {
  const float c = float(unsignedOf(in[0])), uc = float(unsignedOf(in[1])), vc = float(unsignedOf(in[2]));
  const float L = c * 0.0015259022f;
  if (L < 9e-5f) return {codeOf<T>(0), codeOf<T>(0), codeOf<T>(0)};
  float Y;
  if (L >= 7.9996247f) {
    const float f = c * 1.3154329e-5f + 0.13793103f;
    Y = (f * f) * f;
  } else {
    Y = c * 1.6892531e-6f;
  }
  const float L13 = c * 0.019836728f;
  const float q = (vc * 0.0039978637f - 140.0f) / L13;
  float d = q + 0.4683422f;
  if (std::fabs(d) < 1.1920929e-5f) d = q + 0.46843222f;
  const float a = Y * 65535.0f / d, b = (uc * 0.012153811f - 301.5f) / L13;
  const float X = (b + 0.44513866f) * a;
  const float Z = X * -0.33333334f + (Y * -327675.0f + a * 3.0f);
  const float R = ((Y * -100737.125f + 0.5f) + X * 3.240479f) + Z * -0.498535f;
  const float G = ((Y * 122943.07f + 0.5f) + X * -0.969256f) + Z * 0.041556f;
  const double B = double(Y * -13371.958f + X * 0.055648f) + 0.5 + double(Z) * 1.057311;
  return {codeOf<T>(saturatedTrunc(R, 65535)), codeOf<T>(saturatedTrunc(G, 65535)),
          codeOf<T>(saturatedTrunc(B, 65535))};
}

}  // namespace zorcc::test::luv
