// A per-pixel model of HLS both ways, written from the conversion's rules
// rather than from the library's forms: single precision, each operation
// rounded, in the order the rules give; reciprocal estimates from the
// machine's own instructions (the packed one for pixels in groups, the
// scalar one in tails).
#pragma once

#include <tmmintrin.h>

#include <cstdint>
#include <type_traits>

#include "hue_cie/color_harness.h"

namespace zorcc::test::hls {

using color::Tri;

enum class Path { Group, Tail };
enum class Recip { Estimate, Refined, Divide };

inline float estimate(float d, Path path) {
  if (path == Path::Group) return _mm_cvtss_f32(_mm_rcp_ps(_mm_set1_ps(d)));
  return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(d)));
}
inline float reciprocalOf(float d, Recip kind, Path path) {
  const float r = estimate(d, path);
  if (kind == Recip::Estimate) return r;
  return (r + r) - ((d * r) * r);
}
inline int32_t truncOf(float v) { return _mm_cvttss_si32(_mm_set_ss(v)); }
inline int32_t rintOf(float v) { return _mm_cvtss_si32(_mm_set_ss(v)); }

template <typename T>
T saturate(int64_t v) {
  constexpr int64_t lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  return T(v < lo ? lo : v > hi ? hi : v);
}

// Samples as the conversions read them: 16s shifted up by 32768.
template <typename T>
float unsignedOf(T v) {
  if constexpr (std::is_same_v<T, int16_t>) return float(int32_t(v) + 32768);
  else return float(v);
}
// A code in the unsigned domain back to the sample type, saturated.
template <typename T>
T codeOf(int64_t code) {
  if constexpr (std::is_same_v<T, int16_t>) return saturate<int16_t>(code - 32768);
  else return saturate<T>(code);
}

// RGB to HLS. `kind` is the reciprocal the path takes (integer types).
template <typename T>
Tri<T> rgbToHls(const Tri<T>& in, Recip kind, Path path) {
  const float R = unsignedOf(in[0]), G = unsignedOf(in[1]), B = unsignedOf(in[2]);
  auto mx2 = [](float a, float b) { return a > b ? a : b; };
  auto mn2 = [](float a, float b) { return a < b ? a : b; };
  const float max = mx2(mx2(R, G), B), min = mn2(mn2(R, G), B);
  const float delta = max - min, sum = min + max, lv = sum * 0.5f;
  if constexpr (std::is_same_v<T, float>) {
    if (delta <= 1.1920929e-7f) return {0.0f, lv, 0.0f};
    const float den = lv > 0.5f ? 2.0f - sum : sum;
    float h;
    if (max == R) h = ((G - B) * 60.0f) / delta;
    else if (max == G) h = ((B - R) * 60.0f) / delta + 120.0f;
    else h = ((R - G) * 60.0f) / delta + 240.0f;
    if (h < 0) h = h + 360.0f;
    return {h * 0.0027777778f, lv, delta / den};
  } else {
    const bool is8 = sizeof(T) == 1;
    const float F = is8 ? 255.0f : 65535.0f;
    const float hueFactor = is8 ? 0.7083333f : 182.04167f;
    const int32_t L = truncOf(lv);
    if (delta == 0.0f) return {codeOf<T>(0), codeOf<T>(L), codeOf<T>(0)};
    const float den = lv > F / 2 ? 2 * F - sum : sum;
    const float rd = reciprocalOf(delta, kind, path), rs = reciprocalOf(den, kind, path);
    float h;
    if (max == R) h = ((G - B) * 60.0f) * rd;
    else if (max == G) h = ((B - R) * 60.0f) * rd + 120.0f;
    else h = ((R - G) * 60.0f) * rd + 240.0f;
    if (h < 0) h = h + 360.0f;
    return {codeOf<T>(truncOf(h * hueFactor)), codeOf<T>(L), codeOf<T>(truncOf((rs * delta) * F))};
  }
}

// HLS to RGB. The block form serves the groups and the 8u and 16u tails;
// the 32f and 16s tails take their own forms of some terms.
template <typename T>
Tri<T> hlsToRgb(const Tri<T>& in, Path path) {
  const bool is8 = sizeof(T) == 1, isFloat = std::is_same_v<T, float>;
  const float hueScale = isFloat ? 360.0f : is8 ? 1.4117647f : 0.005493248f;
  const float levelScale = isFloat ? 1.0f : is8 ? 0.003921569f : 1.5259022e-05f;
  const float hx = unsignedOf(in[0]);
  const float Hd = hx * hueScale, L = unsignedOf(in[1]) * levelScale, S = unsignedOf(in[2]) * levelScale;
  const bool tailForms = path == Path::Tail && (isFloat || std::is_same_v<T, int16_t>);
  const float c = 0.016666668f;

  float r, g, b;
  if (S == 0.0f) {
    if (path == Path::Tail && (std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t>)) return {in[1], in[1], in[1]};
    r = g = b = L;
  } else {
    float m2;
    if (L <= 0.5f) m2 = tailForms ? (S + 1.0f) * L : (L * S) + L;
    else m2 = (S + L) - S * L;
    const float m1 = (L + L) - m2, d = m2 - m1;
    float hR = Hd + 120.0f, hB = Hd - 120.0f;
    if (hR > 360.0f) hR = tailForms ? Hd - 240.0f : (Hd + 120.0f) - 360.0f;
    if (hB < 0.0f) hB = tailForms ? Hd + 240.0f : (Hd - 120.0f) + 360.0f;
    auto rampRB = [&](float h) {
      if (h < 60.0f) return ((h * c) * d) + m1;
      if (h < 180.0f) return m2;
      if (h < 240.0f) return tailForms ? (((h * -0.016666668f) + 4.0f) * d) + m1 : (((240.0f - h) * c) * d) + m1;
      return m1;
    };
    r = rampRB(hR);
    b = rampRB(hB);
    const float rate = isFloat ? 6.0000005f : 9.155414e-05f;
    if (Hd < 60.0f) g = tailForms ? ((hx * rate) * d) + m1 : ((Hd * c) * d) + m1;
    else if (Hd < 180.0f) g = m2;
    else if (Hd < 240.0f) g = tailForms ? (((hx * -rate) + 4.0f) * d) + m1 : (((240.0f - Hd) * c) * d) + m1;
    else g = m1;
  }
  auto encode = [&](float v) -> T {
    if constexpr (std::is_same_v<T, float>) {
      return v;
    } else if constexpr (std::is_same_v<T, uint8_t>) {
      return saturate<uint8_t>(truncOf(v * 255.0f));
    } else if constexpr (std::is_same_v<T, uint16_t>) {
      int64_t t = truncOf(v * 32767.5f);
      if (t > 32767) t = 32767;
      return saturate<uint16_t>(2 * t);
    } else {
      const int32_t k = path == Path::Group ? rintOf(v * 65535.0f) : truncOf(v * 65535.0f + 0.49999f);
      return saturate<int16_t>(int64_t(k) - 32768);
    }
  };
  return {encode(r), encode(g), encode(b)};
}

}  // namespace zorcc::test::hls
