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

// 8u groups, eight pixels (two quads), with the packed estimate: the B
// case where B = V and (G != V or R = V), else the G case where G = V and
// R != V, else the R case. The integer steps (V, delta, the
// masks, the channels each case subtracts and its offset) in 16-bit lanes,
// the float steps four lanes at a time. The case's two channels are picked
// before the products, which gives the same values as picking among the
// three differences: the B case (g' - r') + 4 takes x = V - G, y = V - R,
// the G case x = V - R, y = V - B, the R case x = V - B, y = V - G, then
// h = (x qd - y qd) + offset (the R case's + 0 changes nothing: h is never
// -0). Achromatic lanes take delta 1, V 32767 and offset 0, which gives
// H = S = 0 (x = y = 0; 255 / 32767 rounds to 0).
[[gnu::always_inline]] inline void rgbToHsv8uLanes(const Quad<uint8_t> (&in)[2], Quad<uint8_t> (&out)[2]) {
  const __m128i r = _mm_packs_epi32(in[0].c[0], in[1].c[0]);
  const __m128i g = _mm_packs_epi32(in[0].c[1], in[1].c[1]);
  const __m128i b = _mm_packs_epi32(in[0].c[2], in[1].c[2]);
  const __m128i v = _mm_max_epi16(_mm_max_epi16(r, g), b), m = _mm_min_epi16(_mm_min_epi16(r, g), b);
  const __m128i delta = _mm_sub_epi16(v, m);
  const __m128i achromatic = _mm_cmpeq_epi16(delta, _mm_setzero_si128());  // V = 0 gives delta 0 too
  const __m128i rv = _mm_cmpeq_epi16(r, v), gv = _mm_cmpeq_epi16(g, v), bv = _mm_cmpeq_epi16(b, v);
  const __m128i useB = _mm_and_si128(bv, _mm_or_si128(_mm_andnot_si128(gv, _mm_set1_epi16(-1)), rv));
  const __m128i useG = _mm_andnot_si128(useB, _mm_andnot_si128(rv, gv));
  const __m128i xs = simd::select(useB, g, simd::select(useG, r, b));
  const __m128i ys = simd::select(useB, r, simd::select(useG, b, g));
  const __m128i x = _mm_sub_epi16(v, xs), y = _mm_sub_epi16(v, ys);
  // 2.0f and 4.0f as the high halves of their float bits.
  const __m128i offHigh = _mm_andnot_si128(
      achromatic, _mm_or_si128(_mm_and_si128(useB, _mm_set1_epi16(0x4080)), _mm_and_si128(useG, _mm_set1_epi16(0x4000))));
  const __m128i d1 = _mm_max_epi16(delta, _mm_set1_epi16(1));
  const __m128i v1 = _mm_or_si128(v, _mm_and_si128(achromatic, _mm_set1_epi16(32767)));
  const __m128i zero = _mm_setzero_si128();
  auto half = [&](auto hi, Quad<uint8_t>& o) {
    constexpr bool H = decltype(hi)::value;
    auto widen = [&](__m128i w) { return H ? _mm_unpackhi_epi16(w, zero) : _mm_unpacklo_epi16(w, zero); };
    const __m128 d = _mm_cvtepi32_ps(widen(d1));
    const __m128 qd = approxReciprocal(d), qv = approxReciprocal(_mm_cvtepi32_ps(widen(v1)));
    const __m128 off = _mm_castsi128_ps(H ? _mm_unpackhi_epi16(zero, offHigh) : _mm_unpacklo_epi16(zero, offHigh));
    const __m128 h = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(_mm_cvtepi32_ps(widen(x)), qd),
                                           _mm_mul_ps(_mm_cvtepi32_ps(widen(y)), qd)),
                                off);
    __m128 t = _mm_mul_ps(h, _mm_set1_ps(42.5f));
    t = _mm_add_ps(t, _mm_and_ps(_mm_cmplt_ps(t, _mm_setzero_ps()), _mm_set1_ps(255.0f)));
    o.c[0] = simd::roundToInt32(t);
    o.c[1] = simd::roundToInt32(_mm_mul_ps(_mm_mul_ps(qv, d), _mm_set1_ps(255.0f)));
    o.c[2] = widen(v);
  };
  half(std::false_type{}, out[0]);
  half(std::true_type{}, out[1]);
}

struct RgbToHsv8u {
  static void block2(const Quad<uint8_t> (&in)[2], Quad<uint8_t> (&out)[2]) { rgbToHsv8uLanes(in, out); }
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

// The sector i and the levels V, p, q, t of four pixels, evaluated as the
// one-pixel form evaluates them. Gray lanes need no mask: S = 0 gives
// p = q = t = V exactly.
struct HsvLevels {
  __m128i i, v, p, q, t;
};
template <typename T>
inline HsvLevels hsvLevelLanes(const Quad<T>& in) {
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
  return {i, vi, simd::roundToInt32(pf), simd::roundToInt32(_mm_sub_ps(vf, svf)),
          simd::roundToInt32(_mm_add_ps(svf, pf))};
}

// The sector's picks by masks.
template <typename T>
inline Quad<T> hsvToRgbLanes(const Quad<T>& in) {
  const auto [i, vi, p, q, t] = hsvLevelLanes<T>(in);
  auto is = [sector = i](int k) { return _mm_cmpeq_epi32(sector, _mm_set1_epi32(k)); };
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

// 8u: the sector's picks by one byte shuffle. V, p, q and t of four pixels
// packed as bytes (V in 0..3, p in 4..7, q in 8..11, t in 12..15); channel
// c of pixel k takes byte 4 pick(c, i) + k, where the red picks by sector
// are V, q, p, p, t, V and green and blue are red's four and two sectors on.
inline Quad<uint8_t> hsvToRgbLanes8u(const Quad<uint8_t>& in) {
  const auto [i, vi, p, q, t] = hsvLevelLanes<uint8_t>(in);
  const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(vi, p), _mm_packs_epi32(q, t));
  // i of pixel k in bytes 4c + k (c = 0..2), plus the channel's sector
  // offset 0, 4 or 2; the table gives 4 pick, then + k.
  const __m128i spread = _mm_setr_epi8(0, 4, 8, 12, 0, 4, 8, 12, 0, 4, 8, 12, -128, -128, -128, -128);
  const __m128i sector = _mm_add_epi8(_mm_shuffle_epi8(i, spread),
                                      _mm_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 2, 2, 2, 2, 0, 0, 0, 0));
  const __m128i picks = _mm_setr_epi8(0, 8, 4, 4, 12, 0, 0, 8, 4, 4, 12, 0, 0, 0, 0, 0);
  const __m128i control = _mm_or_si128(_mm_add_epi8(_mm_shuffle_epi8(picks, sector),
                                                    _mm_setr_epi8(0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 0)),
                                       _mm_setr_epi32(0, 0, 0, -1));
  const __m128i rgb = _mm_shuffle_epi8(packed, control);  // R in 0..3, G in 4..7, B in 8..11
  Quad<uint8_t> out;
  out.c[0] = _mm_shuffle_epi8(rgb, _mm_setr_epi8(0, -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, 3, -1, -1, -1));
  out.c[1] = _mm_shuffle_epi8(rgb, _mm_setr_epi8(4, -1, -1, -1, 5, -1, -1, -1, 6, -1, -1, -1, 7, -1, -1, -1));
  out.c[2] = _mm_shuffle_epi8(rgb, _mm_setr_epi8(8, -1, -1, -1, 9, -1, -1, -1, 10, -1, -1, -1, 11, -1, -1, -1));
  return out;
}

template <typename T>
struct HsvToRgb {
  static Quad<T> block(const Quad<T>& q) {
    if constexpr (sizeof(T) == 1) return hsvToRgbLanes8u(q);
    else return hsvToRgbLanes<T>(q);
  }
  static Pixel<T> pixel(const Pixel<T>& p) { return hsvToRgbPixel<T>(p); }
};

}  // namespace zorcc::hue
