// HSV both ways, 8u and 16u: the arithmetic of every path, once as a scalar
// function of one pixel and once as the four-lane helper beside it.
//
// Forward: V = max(R, G, B), delta = V - min; V = 0 or delta = 0 is
// achromatic (H = S = 0); hue in sixths of a turn from the channel
// differences over delta, S = F delta / V. 16u divides (correctly rounded
// single precision); 8u multiplies by the processor's reciprocal estimate,
// unrefined, and its groups break ties otherwise than its tail.
//
// Inverse: the six-sector hexcone on the V code's scale, p, q and t rounded
// to nearest (ties to even), V passed through.
#pragma once

#include <cstdint>

#include "frame/simd.h"
#include "frame/simd_float.h"
#include "hue_cie/color_sides.h"
#include "hue_cie/reciprocal.h"

namespace zorcc::hue {

// ---------------------------------------------------------------------------
// RGB to HSV
// ---------------------------------------------------------------------------

// 16u: one correctly rounded division for 1/delta, one for S. The last
// matching case wins: B over G over R.
inline Pixel<uint16_t> rgbToHsvPixel16u(const Pixel<uint16_t>& in) {
  const int32_t r = in.c[0], g = in.c[1], b = in.c[2];
  const int32_t v = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const int32_t m = r < g ? (r < b ? r : b) : (g < b ? g : b);
  if (v == 0 || v == m) return {{0, 0, v, 0}};
  const int32_t delta = v - m;
  const float q = 1.0f / float(delta);
  const float rp = float(v - r) * q, gp = float(v - g) * q, bp = float(v - b) * q;
  float h = 0.0f;
  if (r == v) h = bp - gp;
  if (g == v) h = (rp + 2.0f) - bp;
  if (b >= (r > g ? r : g)) h = (gp + 4.0f) - rp;
  if (h + 1.1920929e-07f < 0.0f) h = h + 6.0f;
  return {{simd::truncToInt32(h * 10922.5f + 0.5f), simd::truncToInt32((float(delta) * 65535.0f) / float(v) + 0.5f),
           v, 0}};
}

// The same four lanes at a time (divisions give the scalar bits).
inline Quad<uint16_t> rgbToHsvLanes16u(const Quad<uint16_t>& in) {
  const __m128 r = _mm_cvtepi32_ps(in.c[0]), g = _mm_cvtepi32_ps(in.c[1]), b = _mm_cvtepi32_ps(in.c[2]);
  const __m128 v = _mm_max_ps(_mm_max_ps(r, g), b), m = _mm_min_ps(_mm_min_ps(r, g), b);
  const __m128 delta = _mm_sub_ps(v, m);
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  const __m128 achromatic = _mm_or_ps(_mm_cmpeq_ps(v, zero), _mm_cmpeq_ps(delta, zero));
  // Achromatic lanes divide by 1 and are then replaced by 0.
  const __m128 q = _mm_div_ps(one, simd::select(achromatic, one, delta));
  const __m128 rp = _mm_mul_ps(_mm_sub_ps(v, r), q), gp = _mm_mul_ps(_mm_sub_ps(v, g), q);
  const __m128 bp = _mm_mul_ps(_mm_sub_ps(v, b), q);
  __m128 h = _mm_sub_ps(bp, gp);
  h = simd::select(_mm_cmpeq_ps(g, v), _mm_sub_ps(_mm_add_ps(rp, _mm_set1_ps(2.0f)), bp), h);
  h = simd::select(_mm_cmpeq_ps(b, v), _mm_sub_ps(_mm_add_ps(gp, _mm_set1_ps(4.0f)), rp), h);
  // h is never -0, so adding 0 where no turn is due changes nothing.
  h = _mm_add_ps(h, _mm_and_ps(_mm_cmplt_ps(_mm_add_ps(h, _mm_set1_ps(1.1920929e-07f)), zero), _mm_set1_ps(6.0f)));
  const __m128 half = _mm_set1_ps(0.5f);
  const __m128 hue = _mm_add_ps(_mm_mul_ps(h, _mm_set1_ps(10922.5f)), half);
  const __m128 s = _mm_add_ps(_mm_div_ps(_mm_mul_ps(delta, _mm_set1_ps(65535.0f)), simd::select(achromatic, one, v)), half);
  const __m128i keep = _mm_castps_si128(achromatic);
  Quad<uint16_t> out;
  out.c[0] = _mm_andnot_si128(keep, simd::truncToInt32(hue));
  out.c[1] = _mm_andnot_si128(keep, simd::truncToInt32(s));
  out.c[2] = simd::truncToInt32(v);
  return out;
}

// H = rint(h * 42.5), 255 added first below 0; S = rint((qv * delta) * 255).
inline int32_t hsvHue8u(float h) {
  float t = h * 42.5f;
  if (t < 0.0f) t = t + 255.0f;
  return simd::roundToInt32(t);
}

// 8u tail: the scalar estimate; the last matching case wins (B over G over
// R).
inline Pixel<uint8_t> rgbToHsvPixel8u(const Pixel<uint8_t>& in) {
  const int32_t r = in.c[0], g = in.c[1], b = in.c[2];
  const int32_t v = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const int32_t m = r < g ? (r < b ? r : b) : (g < b ? g : b);
  const int32_t delta = v - m;
  if (v == 0 || delta == 0) return {{0, 0, v, 0}};
  const float qd = approxReciprocal(float(delta)), qv = approxReciprocal(float(v));
  const float rp = float(v - r) * qd, gp = float(v - g) * qd, bp = float(v - b) * qd;
  float h = bp - gp;
  if (g == v) h = (rp - bp) + 2.0f;
  if (b == v) h = (gp - rp) + 4.0f;
  return {{hsvHue8u(h), simd::roundToInt32((qv * float(delta)) * 255.0f), v, 0}};
}

// 8u groups: the packed estimate; the B case where B = V and (G != V or
// R = V), else the G case where G = V and R != V, else the R case.
inline Quad<uint8_t> rgbToHsvLanes8u(const Quad<uint8_t>& in) {
  const __m128i ri = in.c[0], gi = in.c[1], bi = in.c[2];
  const __m128i vi = _mm_max_epi16(_mm_max_epi16(ri, gi), bi), mi = _mm_min_epi16(_mm_min_epi16(ri, gi), bi);
  const __m128i di = _mm_sub_epi32(vi, mi);
  const __m128i zero = _mm_setzero_si128();
  const __m128i achromatic = _mm_or_si128(_mm_cmpeq_epi32(vi, zero), _mm_cmpeq_epi32(di, zero));
  const __m128 v = _mm_cvtepi32_ps(vi), delta = _mm_cvtepi32_ps(di);
  // Achromatic lanes take the estimates of V + 255 and delta + 255 (never
  // 0) and are then replaced by 0.
  const __m128 sub = _mm_and_ps(_mm_castsi128_ps(achromatic), _mm_set1_ps(255.0f));
  const __m128 qd = approxReciprocal(_mm_add_ps(delta, sub)), qv = approxReciprocal(_mm_add_ps(v, sub));
  const __m128 rp = _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(vi, ri)), qd);
  const __m128 gp = _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(vi, gi)), qd);
  const __m128 bp = _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(vi, bi)), qd);
  const __m128i rv = _mm_cmpeq_epi32(ri, vi), gv = _mm_cmpeq_epi32(gi, vi), bv = _mm_cmpeq_epi32(bi, vi);
  const __m128 useB = _mm_castsi128_ps(_mm_and_si128(bv, _mm_or_si128(_mm_andnot_si128(gv, _mm_set1_epi32(-1)), rv)));
  const __m128 useG = _mm_castsi128_ps(_mm_andnot_si128(rv, gv));
  __m128 h = simd::select(useG, _mm_add_ps(_mm_sub_ps(rp, bp), _mm_set1_ps(2.0f)), _mm_sub_ps(bp, gp));
  h = simd::select(useB, _mm_add_ps(_mm_sub_ps(gp, rp), _mm_set1_ps(4.0f)), h);
  __m128 t = _mm_mul_ps(h, _mm_set1_ps(42.5f));
  // t is never -0, so adding 0 where it is not negative changes nothing.
  t = _mm_add_ps(t, _mm_and_ps(_mm_cmplt_ps(t, _mm_setzero_ps()), _mm_set1_ps(255.0f)));
  Quad<uint8_t> out;
  out.c[0] = _mm_andnot_si128(achromatic, simd::roundToInt32(t));
  out.c[1] = _mm_andnot_si128(achromatic, simd::roundToInt32(_mm_mul_ps(_mm_mul_ps(qv, delta), _mm_set1_ps(255.0f))));
  out.c[2] = vi;
  return out;
}

struct RgbToHsv8u {
  static Quad<uint8_t> block(const Quad<uint8_t>& q) { return rgbToHsvLanes8u(q); }
  static Pixel<uint8_t> pixel(const Pixel<uint8_t>& p) { return rgbToHsvPixel8u(p); }
};
struct RgbToHsv16u {
  static Quad<uint16_t> block(const Quad<uint16_t>& q) { return rgbToHsvLanes16u(q); }
  static Pixel<uint16_t> pixel(const Pixel<uint16_t>& p) { return rgbToHsvPixel16u(p); }
};

// ---------------------------------------------------------------------------
// HSV to RGB
// ---------------------------------------------------------------------------

// Full scale F, hue scale a (nearest 360/F) and saturation scale b (nearest
// 1/F); c is the nearest single-precision value to 1/60.
template <typename T>
struct HsvScale {
  static constexpr int32_t kFull = 65535;
  static constexpr float kHue = 0.005493248f, kSat = 1.5259022e-05f;
};
template <>
struct HsvScale<uint8_t> {
  static constexpr int32_t kFull = 255;
  static constexpr float kHue = 1.4117647f, kSat = 0.003921569f;
};
inline constexpr float kHsvSixtieth = 0.016666668f;

template <typename T>
inline Pixel<T> hsvToRgbPixel(const Pixel<T>& in) {
  using K = HsvScale<T>;
  const int32_t hc = in.c[0], sc = in.c[1], v = in.c[2];
  if (sc == 0) return {{v, v, v, 0}};
  const float h = hc == K::kFull ? 0.0f : (float(hc) * kHsvSixtieth) * K::kHue;
  const int32_t i = simd::truncToInt32(h);
  const float f = h - float(i);
  const float vf = float(v);
  const float sv = (float(sc) * K::kSat) * vf;
  const float p = vf - sv, svf = sv * f, q = vf - svf, t = svf + p;
  const int32_t P = simd::roundToInt32(p), Q = simd::roundToInt32(q), Tt = simd::roundToInt32(t);
  switch (i) {
    case 0: return {{v, Tt, P, 0}};
    case 1: return {{Q, v, P, 0}};
    case 2: return {{P, v, Tt, 0}};
    case 3: return {{P, Q, v, 0}};
    case 4: return {{Tt, P, v, 0}};
    default: return {{v, P, Q, 0}};
  }
}

// Gray lanes need no mask: S = 0 gives p = q = t = V exactly.
template <typename T>
inline Quad<T> hsvToRgbLanes(const Quad<T>& in) {
  using K = HsvScale<T>;
  const __m128i full = _mm_cmpeq_epi32(in.c[0], _mm_set1_epi32(K::kFull));
  const __m128 h = _mm_andnot_ps(_mm_castsi128_ps(full), _mm_mul_ps(_mm_mul_ps(_mm_cvtepi32_ps(in.c[0]),
                                                                               _mm_set1_ps(kHsvSixtieth)),
                                                                    _mm_set1_ps(K::kHue)));
  const __m128i i = simd::truncToInt32(h);
  const __m128 f = _mm_sub_ps(h, _mm_cvtepi32_ps(i));
  const __m128i vi = in.c[2];
  const __m128 vf = _mm_cvtepi32_ps(vi);
  const __m128 sv = _mm_mul_ps(_mm_mul_ps(_mm_cvtepi32_ps(in.c[1]), _mm_set1_ps(K::kSat)), vf);
  const __m128 pf = _mm_sub_ps(vf, sv), svf = _mm_mul_ps(sv, f);
  const __m128i p = simd::roundToInt32(pf), q = simd::roundToInt32(_mm_sub_ps(vf, svf));
  const __m128i t = simd::roundToInt32(_mm_add_ps(svf, pf));
  auto is = [&](int k) { return _mm_cmpeq_epi32(i, _mm_set1_epi32(k)); };
  const __m128i e0 = is(0), e1 = is(1), e2 = is(2), e3 = is(3), e4 = is(4), e5 = is(5);
  auto pick = [](__m128i m, __m128i x) { return _mm_and_si128(m, x); };
  Quad<T> out;
  out.c[0] = _mm_or_si128(_mm_or_si128(pick(_mm_or_si128(e0, e5), vi), pick(e1, q)),
                          _mm_or_si128(pick(_mm_or_si128(e2, e3), p), pick(e4, t)));
  out.c[1] = _mm_or_si128(_mm_or_si128(pick(e0, t), pick(_mm_or_si128(e1, e2), vi)),
                          _mm_or_si128(pick(e3, q), pick(_mm_or_si128(e4, e5), p)));
  out.c[2] = _mm_or_si128(_mm_or_si128(pick(_mm_or_si128(e0, e1), p), pick(e2, t)),
                          _mm_or_si128(pick(_mm_or_si128(e3, e4), vi), pick(e5, q)));
  return out;
}

template <typename T>
struct HsvToRgb {
  static Quad<T> block(const Quad<T>& q) { return hsvToRgbLanes<T>(q); }
  static Pixel<T> pixel(const Pixel<T>& p) { return hsvToRgbPixel<T>(p); }
};

}  // namespace zorcc::hue
