// HLS both ways: the arithmetic of every path, once as a scalar function of
// one pixel and once as the four-lane helper beside it.
//
// Forward (RGB to H, L, S), in single precision without contraction:
//   max, min of R, G, B; delta = max - min; sum = min + max; lv = sum * 0.5
//   L = lv (integer types: trunc)
//   achromatic (delta 0, 32f: delta <= 1.1920929e-7): H = S = 0
//   den = 2F - sum where lv > F/2, else sum
//   hue, first match of max == R, max == G, else B:
//     ((G - B) * 60) * rd, ((B - R) * 60) * rd + 120, ((R - G) * 60) * rd + 240
//   (rd the reciprocal of delta; 32f divides by delta), plus 360 below 0
//   H = trunc(h * hue factor), S = trunc((rs * delta) * F) (32f: h / 360,
//   delta / den; rs the reciprocal of den)
//
// Inverse (H, L, S to RGB), the two-level hue model: m2 and m1 from L and S,
// each channel's hue ramp between them, then the sample encoding. The 32f
// and 16s tails use other but equivalent forms of some terms, which can
// differ from the block forms in the last bit.
//
// Integer samples are in their unsigned domain (16s: sample + 32768), as the
// sides give and take them.
#pragma once

#include <cstdint>

#include "frame/simd_float.h"
#include "hue_cie/color_sides.h"
#include "hue_cie/reciprocal.h"

namespace zorcc::hue {

// ---------------------------------------------------------------------------
// Shared lane helpers
// ---------------------------------------------------------------------------

inline __m128 splat(float v) { return _mm_set1_ps(v); }

// max and min as the processor's max and min give them (the second operand
// where either is NaN), so scalar and lane forms agree on every input.
inline float maxOf(float a, float b) { return a > b ? a : b; }
inline float minOf(float a, float b) { return a < b ? a : b; }

template <typename T>
inline __m128 toFloat(Lane<T> v) {
  if constexpr (kIsFloat<T>) return v;
  else return _mm_cvtepi32_ps(v);
}

// ---------------------------------------------------------------------------
// HlsEncoding
// ---------------------------------------------------------------------------

// Full scale F, twice it, half of it, and the hue factor (the single-
// precision values nearest 255/360, 65535/360 and 1/360).
template <typename T>
struct HlsScale {
  static constexpr float kFull = 65535.0f, kTwice = 131070.0f, kHalf = 32767.5f, kHue = 182.04167f;
};
template <>
struct HlsScale<uint8_t> {
  static constexpr float kFull = 255.0f, kTwice = 510.0f, kHalf = 127.5f, kHue = 0.7083333f;
};
template <>
struct HlsScale<float> {
  static constexpr float kFull = 1.0f, kTwice = 2.0f, kHalf = 0.5f, kHue = 0.0027777778f;
};

// Spreads of at most this count as achromatic in 32f.
inline constexpr float kHlsAchromatic32f = 1.1920929e-7f;

// ---------------------------------------------------------------------------
// RGB to HLS
// ---------------------------------------------------------------------------

// Integer samples: reciprocals as Rc says. Returns H, L, S codes.
template <typename T, Reciprocal Rc>
inline Pixel<T> rgbToHlsPixel(const Pixel<T>& in) {
  using K = HlsScale<T>;
  const float r = float(in.c[0]), g = float(in.c[1]), b = float(in.c[2]);
  const float mx = maxOf(maxOf(r, g), b), mn = minOf(minOf(r, g), b);
  const float delta = mx - mn, sum = mn + mx, lv = sum * 0.5f;
  const int32_t l = simd::truncToInt32(lv);
  if (delta == 0.0f) return {{0, l, 0, 0}};
  const float den = lv > K::kHalf ? K::kTwice - sum : sum;
  const float rd = reciprocal<Rc>(delta), rs = reciprocal<Rc>(den);
  float h;
  if (mx == r) h = ((g - b) * 60.0f) * rd;
  else if (mx == g) h = ((b - r) * 60.0f) * rd + 120.0f;
  else h = ((r - g) * 60.0f) * rd + 240.0f;
  if (h < 0.0f) h = h + 360.0f;
  return {{simd::truncToInt32(h * K::kHue), l, simd::truncToInt32((rs * delta) * K::kFull), 0}};
}

template <typename T, Reciprocal Rc>
inline Quad<T> rgbToHlsLanes(const Quad<T>& in) {
  using K = HlsScale<T>;
  const __m128 r = toFloat<T>(in.c[0]), g = toFloat<T>(in.c[1]), b = toFloat<T>(in.c[2]);
  const __m128 mx = _mm_max_ps(_mm_max_ps(r, g), b), mn = _mm_min_ps(_mm_min_ps(r, g), b);
  const __m128 delta = _mm_sub_ps(mx, mn), sum = _mm_add_ps(mn, mx), lv = _mm_mul_ps(sum, splat(0.5f));
  const __m128 den = simd::select(_mm_cmpgt_ps(lv, splat(K::kHalf)), _mm_sub_ps(splat(K::kTwice), sum), sum);
  // Chromatic lanes have delta and den of at least 1. Achromatic lanes take
  // the reciprocals of 0.5 in place of a zero, only to keep them finite:
  // their hue numerator and delta are 0, so H and S come out 0, the
  // achromatic codes.
  const __m128 rd = reciprocal<Rc>(_mm_max_ps(delta, splat(0.5f)));
  const __m128 rs = reciprocal<Rc>(_mm_max_ps(den, splat(0.5f)));
  const __m128 isR = _mm_cmpeq_ps(mx, r), isG = _mm_andnot_ps(isR, _mm_cmpeq_ps(mx, g));
  const __m128 num = simd::select(isR, _mm_sub_ps(g, b), simd::select(isG, _mm_sub_ps(b, r), _mm_sub_ps(r, g)));
  // The red branch adds 0, which changes no value here (its product is
  // never -0: the numerator is an integer and rd positive).
  const __m128 off = _mm_andnot_ps(isR, simd::select(isG, splat(120.0f), splat(240.0f)));
  __m128 h = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(num, splat(60.0f)), rd), off);
  h = simd::select(_mm_cmplt_ps(h, _mm_setzero_ps()), _mm_add_ps(h, splat(360.0f)), h);
  Quad<T> out;
  out.c[0] = simd::truncToInt32(_mm_mul_ps(h, splat(K::kHue)));
  out.c[1] = simd::truncToInt32(lv);
  out.c[2] = simd::truncToInt32(_mm_mul_ps(_mm_mul_ps(rs, delta), splat(K::kFull)));
  return out;
}

// 8u, eight pixels (two quads): the integer steps (max, min, delta, sum,
// L, the branch masks, the hue numerator times 60, the offset and den) in
// 16-bit lanes, where they are exact, and the float steps four lanes at a
// time, each as the form above orders them. Achromatic lanes take a delta
// of 1 and a den of 32767 in place of the zeros: their numerator is 0 and
// 255 / 32767 truncates to 0, so H and S come out 0.
template <Reciprocal Rc>
[[gnu::always_inline]] inline void rgbToHls8uLanes(const Quad<uint8_t> (&in)[2], Quad<uint8_t> (&out)[2]) {
  using K = HlsScale<uint8_t>;
  const __m128i r = _mm_packs_epi32(in[0].c[0], in[1].c[0]);
  const __m128i g = _mm_packs_epi32(in[0].c[1], in[1].c[1]);
  const __m128i b = _mm_packs_epi32(in[0].c[2], in[1].c[2]);
  const __m128i mx = _mm_max_epi16(_mm_max_epi16(r, g), b), mn = _mm_min_epi16(_mm_min_epi16(r, g), b);
  const __m128i delta = _mm_sub_epi16(mx, mn), sum = _mm_add_epi16(mx, mn);
  const __m128i l = _mm_srli_epi16(sum, 1);
  const __m128i isR = _mm_cmpeq_epi16(mx, r), isG = _mm_andnot_si128(isR, _mm_cmpeq_epi16(mx, g));
  const __m128i num = simd::select(isR, _mm_sub_epi16(g, b), simd::select(isG, _mm_sub_epi16(b, r), _mm_sub_epi16(r, g)));
  const __m128i num60 = _mm_mullo_epi16(num, _mm_set1_epi16(60));
  // The hue offsets 0, 120 and 240 as the high halves of their float bits
  // (the low halves are zero).
  const __m128i offHigh = _mm_andnot_si128(isR, simd::select(isG, _mm_set1_epi16(0x42F0), _mm_set1_epi16(0x4370)));
  // den = 510 - sum where lv > 127.5 (sum > 255), else sum: the smaller.
  const __m128i den = _mm_min_epi16(sum, _mm_sub_epi16(_mm_set1_epi16(510), sum));
  const __m128i achromatic = _mm_cmpeq_epi16(delta, _mm_setzero_si128());
  const __m128i delta1 = _mm_max_epi16(delta, _mm_set1_epi16(1));
  const __m128i den1 = _mm_or_si128(den, _mm_and_si128(achromatic, _mm_set1_epi16(32767)));
  const __m128i zero = _mm_setzero_si128();
  auto half = [&](auto hi, Quad<uint8_t>& o) {
    constexpr bool H = decltype(hi)::value;
    auto widen = [&](__m128i v) { return H ? _mm_unpackhi_epi16(v, zero) : _mm_unpacklo_epi16(v, zero); };
    const __m128i n32 = _mm_srai_epi32(H ? _mm_unpackhi_epi16(num60, num60) : _mm_unpacklo_epi16(num60, num60), 16);
    const __m128 d = _mm_cvtepi32_ps(widen(delta1)), e = _mm_cvtepi32_ps(widen(den1));
    const __m128 rd = reciprocal<Rc>(d), rs = reciprocal<Rc>(e);
    const __m128 off = _mm_castsi128_ps(H ? _mm_unpackhi_epi16(zero, offHigh) : _mm_unpacklo_epi16(zero, offHigh));
    __m128 h = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(n32), rd), off);
    // h is never -0 here, so adding 0 where it is not negative changes nothing.
    h = _mm_add_ps(h, _mm_and_ps(_mm_cmplt_ps(h, _mm_setzero_ps()), splat(360.0f)));
    o.c[0] = simd::truncToInt32(_mm_mul_ps(h, splat(K::kHue)));
    o.c[1] = widen(l);
    o.c[2] = simd::truncToInt32(_mm_mul_ps(_mm_mul_ps(rs, d), splat(K::kFull)));
  };
  half(std::false_type{}, out[0]);
  half(std::true_type{}, out[1]);
}

// 32f: true divisions, no clamping.
inline Pixel<float> rgbToHlsPixel32f(const Pixel<float>& in) {
  const float r = in.c[0], g = in.c[1], b = in.c[2];
  const float mx = maxOf(maxOf(r, g), b), mn = minOf(minOf(r, g), b);
  const float delta = mx - mn, sum = mn + mx, lv = sum * 0.5f;
  if (delta <= kHlsAchromatic32f) return {{0.0f, lv, 0.0f, 0.0f}};
  const float den = lv > 0.5f ? 2.0f - sum : sum;
  float h;
  if (mx == r) h = ((g - b) * 60.0f) / delta;
  else if (mx == g) h = ((b - r) * 60.0f) / delta + 120.0f;
  else h = ((r - g) * 60.0f) / delta + 240.0f;
  if (h < 0.0f) h = h + 360.0f;
  return {{h * HlsScale<float>::kHue, lv, delta / den, 0.0f}};
}

inline Quad<float> rgbToHlsLanes32f(const Quad<float>& in) {
  const __m128 r = in.c[0], g = in.c[1], b = in.c[2];
  const __m128 mx = _mm_max_ps(_mm_max_ps(r, g), b), mn = _mm_min_ps(_mm_min_ps(r, g), b);
  const __m128 delta = _mm_sub_ps(mx, mn), sum = _mm_add_ps(mn, mx), lv = _mm_mul_ps(sum, splat(0.5f));
  const __m128 achromatic = _mm_cmple_ps(delta, splat(kHlsAchromatic32f));
  const __m128 den = simd::select(_mm_cmpgt_ps(lv, splat(0.5f)), _mm_sub_ps(splat(2.0f), sum), sum);
  // Achromatic lanes divide by 1, so that they raise no flag the pixel form
  // would not; their results are replaced by 0.
  const __m128 one = splat(1.0f);
  const __m128 dd = simd::select(achromatic, one, delta), dn = simd::select(achromatic, one, den);
  const __m128 isR = _mm_cmpeq_ps(mx, r), isG = _mm_andnot_ps(isR, _mm_cmpeq_ps(mx, g));
  const __m128 num = simd::select(isR, _mm_sub_ps(g, b), simd::select(isG, _mm_sub_ps(b, r), _mm_sub_ps(r, g)));
  const __m128 q = _mm_div_ps(_mm_mul_ps(num, splat(60.0f)), dd);
  __m128 h = simd::select(isR, q, _mm_add_ps(q, simd::select(isG, splat(120.0f), splat(240.0f))));
  h = simd::select(_mm_cmplt_ps(h, _mm_setzero_ps()), _mm_add_ps(h, splat(360.0f)), h);
  Quad<float> out;
  out.c[0] = _mm_andnot_ps(achromatic, _mm_mul_ps(h, splat(HlsScale<float>::kHue)));
  out.c[1] = lv;
  out.c[2] = _mm_andnot_ps(achromatic, _mm_div_ps(delta, dn));
  return out;
}

// The forms of one RGB to HLS kernel: blocks and tail with their own
// reciprocals (integer types), or true divisions (32f).
template <typename T, Reciprocal Block, Reciprocal Tail>
struct RgbToHls {
  static Quad<T> block(const Quad<T>& q) { return rgbToHlsLanes<T, Block>(q); }
  static Pixel<T> pixel(const Pixel<T>& p) { return rgbToHlsPixel<T, Tail>(p); }
};
template <Reciprocal Block, Reciprocal Tail>
struct RgbToHls<uint8_t, Block, Tail> {
  static void block2(const Quad<uint8_t> (&in)[2], Quad<uint8_t> (&out)[2]) { rgbToHls8uLanes<Block>(in, out); }
  static Pixel<uint8_t> pixel(const Pixel<uint8_t>& p) { return rgbToHlsPixel<uint8_t, Tail>(p); }
};
template <Reciprocal Block, Reciprocal Tail>
struct RgbToHls<float, Block, Tail> {
  static Quad<float> block(const Quad<float>& q) { return rgbToHlsLanes32f(q); }
  static Pixel<float> pixel(const Pixel<float>& p) { return rgbToHlsPixel32f(p); }
};

// ---------------------------------------------------------------------------
// HLS to RGB
// ---------------------------------------------------------------------------

// Decoding scales: hue in degrees and the level scale (the single-precision
// values nearest 360/255 and 1/255, 360/65535 and 1/65535; 32f: 360 and 1).
template <typename T>
struct HlsDecodeScale {
  static constexpr float kHue = 0.005493248f, kLevel = 1.5259022e-05f;
};
template <>
struct HlsDecodeScale<uint8_t> {
  static constexpr float kHue = 1.4117647f, kLevel = 0.003921569f;
};
template <>
struct HlsDecodeScale<float> {
  static constexpr float kHue = 360.0f, kLevel = 1.0f;
};

// The single-precision value nearest 1/60, and the products 360 * c and
// (360/65535) * c that the 32f and 16s tails take for the green ramp.
inline constexpr float kSixtieth = 0.016666668f;
inline constexpr float kGreenRate32f = 6.0000005f;
inline constexpr float kGreenRate16s = 9.155414e-05f;

// R, G, B model values of one pixel before the encoding.
struct Rgbf {
  float r, g, b;
};

// The block form, which the 8u and 16u tails also take: Hd in degrees, L and
// S in 0..1. A gray pixel (S exactly 0) gives R = G = B = L.
inline Rgbf hlsToRgbBlockForm(float hd, float l, float s) {
  if (s == 0.0f) return {l, l, l};
  const float m2 = l <= 0.5f ? (l * s) + l : (s + l) - s * l;
  const float m1 = (l + l) - m2, d = m2 - m1;
  float hr = hd + 120.0f;
  if (hr > 360.0f) hr = hr - 360.0f;
  float hb = hd - 120.0f;
  if (hb < 0.0f) hb = hb + 360.0f;
  auto ramp = [&](float h) {
    if (h < 60.0f) return ((h * kSixtieth) * d) + m1;
    if (h < 180.0f) return m2;
    if (h < 240.0f) return (((240.0f - h) * kSixtieth) * d) + m1;
    return m1;
  };
  return {ramp(hr), ramp(hd), ramp(hb)};
}

struct Rgb4 {
  __m128 r, g, b;
};

// Gray lanes need no mask where the samples are finite (the integer
// types): S = 0 gives m2 = m1 = L and d = 0, so every ramp is exactly L.
// Float lanes can hold infinities and NaN, which the ramps would spread.
template <bool MaskGray>
inline Rgb4 hlsToRgbBlockLanes(__m128 hd, __m128 l, __m128 s) {
  const __m128 c = splat(kSixtieth);
  const __m128 m2 = simd::select(_mm_cmple_ps(l, splat(0.5f)), _mm_add_ps(_mm_mul_ps(l, s), l),
                                 _mm_sub_ps(_mm_add_ps(s, l), _mm_mul_ps(s, l)));
  const __m128 m1 = _mm_sub_ps(_mm_add_ps(l, l), m2), d = _mm_sub_ps(m2, m1);
  // Subtracting or adding 0 where no correction is due changes nothing
  // (neither sum can be -0).
  __m128 hr = _mm_add_ps(hd, splat(120.0f));
  hr = _mm_sub_ps(hr, _mm_and_ps(_mm_cmpgt_ps(hr, splat(360.0f)), splat(360.0f)));
  __m128 hb = _mm_sub_ps(hd, splat(120.0f));
  hb = _mm_add_ps(hb, _mm_and_ps(_mm_cmplt_ps(hb, _mm_setzero_ps()), splat(360.0f)));
  // Rising (h < 60) and falling (180 <= h < 240) segments share one
  // evaluation ((t * c) * d) + m1, with t = h or 240 - h: the smaller of
  // the two on both segments.
  auto ramp = [&](__m128 h) {
    const __m128 below60 = _mm_cmplt_ps(h, splat(60.0f)), below180 = _mm_cmplt_ps(h, splat(180.0f));
    const __m128 onSlope = _mm_or_ps(below60, _mm_andnot_ps(below180, _mm_cmplt_ps(h, splat(240.0f))));
    const __m128 t = _mm_min_ps(h, _mm_sub_ps(splat(240.0f), h));
    const __m128 slope = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(t, c), d), m1);
    return simd::select(onSlope, slope, simd::select(below180, m2, m1));
  };
  Rgb4 v{ramp(hr), ramp(hd), ramp(hb)};
  if constexpr (MaskGray) {
    const __m128 gray = _mm_cmpeq_ps(s, _mm_setzero_ps());
    v = {simd::select(gray, l, v.r), simd::select(gray, l, v.g), simd::select(gray, l, v.b)};
  }
  return v;
}

// The 32f and 16s tail form. `hv` is the hue sample in the unit the green
// rate applies to (32f: the stored hue; 16s: sample + 32768).
inline Rgbf hlsToRgbTailForm(float hd, float l, float s, float hv, float greenRate) {
  if (s == 0.0f) return {l, l, l};
  const float m2 = l <= 0.5f ? (s + 1.0f) * l : (s + l) - s * l;
  const float m1 = (l + l) - m2, d = m2 - m1;
  const float hr = hd + 120.0f > 360.0f ? hd - 240.0f : hd + 120.0f;
  const float hb = hd - 120.0f < 0.0f ? hd + 240.0f : hd - 120.0f;
  auto ramp = [&](float h) {
    if (h < 60.0f) return ((h * kSixtieth) * d) + m1;
    if (h < 180.0f) return m2;
    if (h < 240.0f) return (((h * -kSixtieth) + 4.0f) * d) + m1;
    return m1;
  };
  float g;
  if (hd < 60.0f) g = ((hv * greenRate) * d) + m1;
  else if (hd < 180.0f) g = m2;
  else if (hd < 240.0f) g = (((hv * -greenRate) + 4.0f) * d) + m1;
  else g = m1;
  return {ramp(hr), g, ramp(hb)};
}

// Encodings of a model value v: 8u trunc(v * 255); 16u
// 2 * min(trunc(v * 32767.5), 32767); 16s rint(v * 65535) in the blocks
// and trunc(v * 65535 + 0.49999) in the tail (unsigned domain; the sides
// saturate and subtract 32768).
template <typename T>
inline int32_t encodeHlsBlockValue(float v) {
  if constexpr (sizeof(T) == 1) {
    return simd::truncToInt32(v * 255.0f);
  } else if constexpr (std::is_same_v<T, uint16_t>) {
    const int32_t t = simd::truncToInt32(v * 32767.5f);
    return 2 * (t > 32767 ? 32767 : t < 0 ? 0 : t);
  } else {
    return simd::roundToInt32(v * 65535.0f);
  }
}
inline int32_t encodeHls16sTailValue(float v) { return simd::truncToInt32(v * 65535.0f + 0.49999f); }

template <typename T>
inline __m128i encodeHlsBlockLanes(__m128 v) {
  if constexpr (sizeof(T) == 1) {
    return simd::truncToInt32(_mm_mul_ps(v, splat(255.0f)));
  } else if constexpr (std::is_same_v<T, uint16_t>) {
    const __m128i t = simd::truncToInt32(_mm_mul_ps(v, splat(32767.5f)));
    const __m128i top = _mm_set1_epi32(32767);
    // Negative lanes (never met) stay negative, or become 0 from -2^31,
    // and the store saturates them to 0 as the pixel form does.
    return _mm_slli_epi32(simd::select(_mm_cmpgt_epi32(t, top), top, t), 1);
  } else {
    return simd::roundToInt32(_mm_mul_ps(v, splat(65535.0f)));
  }
}

template <typename T>
struct HlsToRgb {
  using K = HlsDecodeScale<T>;

  static Quad<T> block(const Quad<T>& in) {
    const __m128 hd = _mm_mul_ps(toFloat<T>(in.c[0]), splat(K::kHue));
    const __m128 l = _mm_mul_ps(toFloat<T>(in.c[1]), splat(K::kLevel));
    const __m128 s = _mm_mul_ps(toFloat<T>(in.c[2]), splat(K::kLevel));
    const Rgb4 v = hlsToRgbBlockLanes<kIsFloat<T>>(hd, l, s);
    Quad<T> out;
    if constexpr (kIsFloat<T>) {
      out.c[0] = v.r;
      out.c[1] = v.g;
      out.c[2] = v.b;
    } else {
      out.c[0] = encodeHlsBlockLanes<T>(v.r);
      out.c[1] = encodeHlsBlockLanes<T>(v.g);
      out.c[2] = encodeHlsBlockLanes<T>(v.b);
    }
    return out;
  }

  static Pixel<T> pixel(const Pixel<T>& in) {
    const float x = float(in.c[0]);
    const float hd = x * K::kHue, l = float(in.c[1]) * K::kLevel, s = float(in.c[2]) * K::kLevel;
    if constexpr (kIsFloat<T>) {
      const Rgbf v = hlsToRgbTailForm(hd, l, s, x, kGreenRate32f);
      return {{v.r, v.g, v.b, 0.0f}};
    } else if constexpr (std::is_same_v<T, int16_t>) {
      const Rgbf v = hlsToRgbTailForm(hd, l, s, x, kGreenRate16s);
      return {{encodeHls16sTailValue(v.r), encodeHls16sTailValue(v.g), encodeHls16sTailValue(v.b), 0}};
    } else {
      // The 8u and 16u tails store a gray pixel's L sample as it is.
      if (s == 0.0f) return {{in.c[1], in.c[1], in.c[1], 0}};
      const Rgbf v = hlsToRgbBlockForm(hd, l, s);
      return {{encodeHlsBlockValue<T>(v.r), encodeHlsBlockValue<T>(v.g), encodeHlsBlockValue<T>(v.b), 0}};
    }
  }
};

}  // namespace zorcc::hue
