// PhotoYCC both ways: the model's constants and every arithmetic form of the
// row kernels, each as a scalar function of one pixel and as the lane helper
// the block paths run.
//
// The model (r, g, b in 0..1): L = 0.299 r + 0.587 g + 0.114 b,
// Y = 0.7132668 L (L / 1.402), C1 = 0.4368627 (b - L) + 0.6117647,
// C2 = 0.5319216 (r - L) + 0.5372549 (C1 the blue difference, C2 the red).
// Integer samples apply the same slopes to sample values, with the offsets
// 156 and 137 (8u) or 40092 and 35209 (16u, 257 times those). 16s samples
// are handled in their unsigned domain (sample + 32768), as the sides give
// and take them, so a 16s form is the 16u form of the shifted samples.
//
// The inverse: L' = 1.3584 Y, C1' = 2.2179 (C1 - 0.6117647),
// C2' = 1.8215 (C2 - 0.5372549); R = L' + C2', G = L' - 0.194 C1' - 0.509 C2',
// B = L' + C1', each clamped to the sample range. It does not undo the
// forward luma scale: white goes to Y = 0.7132668 and back to 0.9689.
//
// Float forms run in single precision in the order written, without
// contraction; rne() is the processor's conversion in the current rounding
// mode (to nearest even by default), trunc() drops the fraction. Integer
// shifts are arithmetic (they floor).
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/rgb_side.h"
#include "frame/simd.h"
#include "frame/simd_float.h"
#include "hue_cie/color_sides.h"

namespace zorcc::yuv {

using hue::Pixel;
using hue::Quad;

struct PhotoYccCoeffs {
  // Luma weights.
  static constexpr float kR = 0.299f, kG = 0.587f, kB = 0.114f;
  // Y, C1 and C2 slopes; the 32f kernel takes kC2Float for C2.
  static constexpr float kY = 0.7132668f, kC1 = 0.4368627f, kC2 = 0.5319216f, kC2Float = 0.53192f;
  // Chroma offsets per encoding.
  static constexpr float kC1Offset = 0.6117647f, kC2Offset = 0.5372549f;
  static constexpr int32_t kC1Offset8 = 156, kC2Offset8 = 137;
  static constexpr int32_t kC1Offset16 = 40092, kC2Offset16 = 35209;

  // Inverse slopes, the green weights of the chroma terms, and the products
  // that some forms fold in: 0.194 * 2.2179, 0.509 * 1.8215,
  // 2.2179 * 0.6117647, 1.8215 * 0.5372549.
  static constexpr float kInvY = 1.3584f, kInvC1 = 2.2179f, kInvC2 = 1.8215f;
  static constexpr float kGreenC1 = 0.194f, kGreenC2 = 0.509f;
  static constexpr float kGreenC1Folded = 0.4302726f, kGreenC2Folded = 0.92714345f;
  static constexpr float kC1OffsetFolded = 1.356833f, kC2OffsetFolded = 0.9786098f;
};

namespace ycc {

using K = PhotoYccCoeffs;

inline __m128 splat(float v) { return _mm_set1_ps(v); }
inline __m128 mul(__m128 a, float k) { return _mm_mul_ps(a, splat(k)); }
inline __m128 add(__m128 a, __m128 b) { return _mm_add_ps(a, b); }
inline __m128 sub(__m128 a, __m128 b) { return _mm_sub_ps(a, b); }

// The integer lanes (unsigned domain) of a quad's first three channels as
// floats.
template <typename T>
struct Floats3 {
  __m128 a, b, c;
};
template <typename T>
inline Floats3<T> floatsOf(const Quad<T>& q) {
  return {_mm_cvtepi32_ps(q.c[0]), _mm_cvtepi32_ps(q.c[1]), _mm_cvtepi32_ps(q.c[2])};
}

// ===========================================================================
// RGB to PhotoYCC
// ===========================================================================

// ---------------------------------------------------------------------------
// 8u block form (eight pixels at a time in 16-bit lanes):
//   L6 = floor(4898 R / 256) + floor(9617 G / 256) + floor(1867 B / 256)
//   Y  = ((L6 * 2921) >> 16) >> 2
//   C1 = ((((64 B - L6) * 1789) >> 16) + 624) >> 2
//   C2 = ((((64 R - L6) * 2178) >> 16) + 548) >> 2
// L6 is 64 times the luma; 624 and 548 are 4 * 156 and 4 * 137.
// ---------------------------------------------------------------------------

constexpr Pixel<uint8_t> rgbToYcc8uBlock(int32_t r, int32_t g, int32_t b) {
  const int32_t l6 = ((4898 * r) >> 8) + ((9617 * g) >> 8) + ((1867 * b) >> 8);
  return {{((l6 * 2921) >> 16) >> 2, ((((64 * b - l6) * 1789) >> 16) + 624) >> 2,
           ((((64 * r - l6) * 2178) >> 16) + 548) >> 2, 0}};
}

// R, G, B: 16-bit lanes of 0..255. floor(c w / 256) is the high half of
// (c << 8) * w; 64 B - L6 lies within -16317..16320 and its products are
// taken signed.
inline Lanes3 rgbToYcc8uLanes(__m128i r, __m128i g, __m128i b) {
  using simd::splat16;
  const __m128i l6 = _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epu16(_mm_slli_epi16(r, 8), splat16(4898)),
                                                 _mm_mulhi_epu16(_mm_slli_epi16(g, 8), splat16(9617))),
                                   _mm_mulhi_epu16(_mm_slli_epi16(b, 8), splat16(1867)));
  const __m128i y = _mm_srli_epi16(_mm_mulhi_epu16(l6, splat16(2921)), 2);
  const __m128i c1 = _mm_srai_epi16(
      _mm_add_epi16(_mm_mulhi_epi16(_mm_sub_epi16(_mm_slli_epi16(b, 6), l6), splat16(1789)), splat16(624)), 2);
  const __m128i c2 = _mm_srai_epi16(
      _mm_add_epi16(_mm_mulhi_epi16(_mm_sub_epi16(_mm_slli_epi16(r, 6), l6), splat16(2178)), splat16(548)), 2);
  return {y, c1, c2};
}

// ---------------------------------------------------------------------------
// 8u scalar form (the pixels after the blocks):
//   L14 = 4898 R + 9617 G + 1867 B        (the weights sum to 16382)
//   Y  = ((L14 >> 10) * 2921) >> 16
//   C1 = ((((16384 B - L14) >> 10) * 1789) >> 16) + 156
//   C2 = ((((16384 R - L14) >> 10) * 2178) >> 16) + 137
// Both 8u forms stay within 0..255 without clamping.
// ---------------------------------------------------------------------------

constexpr Pixel<uint8_t> rgbToYcc8uScalar(int32_t r, int32_t g, int32_t b) {
  const int32_t l14 = 4898 * r + 9617 * g + 1867 * b;
  return {{((l14 >> 10) * 2921) >> 16, ((((16384 * b - l14) >> 10) * 1789) >> 16) + K::kC1Offset8,
           ((((16384 * r - l14) >> 10) * 2178) >> 16) + K::kC2Offset8, 0}};
}

// ---------------------------------------------------------------------------
// 16-bit block form (16u, and 16s on its shifted samples), four pixels:
//   L  = (0.587 G + 0.299 R) + 0.114 B
//   Y  = rne(0.7132668 L)
//   C1 = rne(0.4368627 (B - L) + 40092)
//   C2 = rne(0.5319216 (R - L) + 35209)
// clamped to 0..65535 by the store (never reached).
// ---------------------------------------------------------------------------

inline Pixel<uint16_t> rgbToYcc16Block(float r, float g, float b) {
  const float l = (K::kG * g + K::kR * r) + K::kB * b;
  return {{simd::roundToInt32(K::kY * l), simd::roundToInt32(K::kC1 * (b - l) + float(K::kC1Offset16)),
           simd::roundToInt32(K::kC2 * (r - l) + float(K::kC2Offset16)), 0}};
}

template <typename T>
inline Quad<T> rgbToYcc16Lanes(const Quad<T>& in) {
  const auto [r, g, b] = floatsOf(in);
  const __m128 l = add(add(mul(g, K::kG), mul(r, K::kR)), mul(b, K::kB));
  Quad<T> out;
  out.c[0] = simd::roundToInt32(mul(l, K::kY));
  out.c[1] = simd::roundToInt32(add(mul(sub(b, l), K::kC1), splat(float(K::kC1Offset16))));
  out.c[2] = simd::roundToInt32(add(mul(sub(r, l), K::kC2), splat(float(K::kC2Offset16))));
  return out;
}

// ---------------------------------------------------------------------------
// 16u tail form: the folded matrix, rounded half up by its +0.49999 and +0.5
// terms and truncated (every sum is positive and below 65536):
//   Y  = trunc((0.213267 R + 0.49999) + (0.0813124 B + 0.418688 G))
//   C1 = trunc((-0.130621 R + 40092.5) + (0.387058 B - 0.256437 G))
//   C2 = trunc((0.372876 R + 35209.5) + (-0.0606389 B - 0.312237 G))
// ---------------------------------------------------------------------------

inline Pixel<uint16_t> rgbToYcc16uTail(float r, float g, float b) {
  return {{simd::truncToInt32((0.213267f * r + 0.49999f) + (0.0813124f * b + 0.418688f * g)),
           simd::truncToInt32((-0.130621f * r + 40092.5f) + (0.387058f * b - 0.256437f * g)),
           simd::truncToInt32((0.372876f * r + 35209.5f) + (-0.0606389f * b - 0.312237f * g)), 0}};
}

// ---------------------------------------------------------------------------
// 16s tail form, on the shifted samples: the luma-difference form rounded
// half up and truncated:
//   L  = (0.299 R' + 0.587 G') + 0.114 B'
//   Y  = trunc(0.7132668 L + 0.49999)
//   C1 = trunc(0.4368627 (B' - L) + 40092.5)
//   C2 = trunc(0.5319216 (R' - L) + 35209.5)
// ---------------------------------------------------------------------------

inline Pixel<int16_t> rgbToYcc16sTail(float r, float g, float b) {
  const float l = (K::kR * r + K::kG * g) + K::kB * b;
  return {{simd::truncToInt32(K::kY * l + 0.49999f), simd::truncToInt32(K::kC1 * (b - l) + 40092.5f),
           simd::truncToInt32(K::kC2 * (r - l) + 35209.5f), 0}};
}

// ---------------------------------------------------------------------------
// 32f form (every pixel), nothing clamped:
//   L  = (0.299 R + 0.587 G) + 0.114 B
//   Y  = 0.7132668 L
//   C1 = 0.4368627 (B - L) + 0.6117647
//   C2 = 0.53192 (R - L) + 0.5372549
// ---------------------------------------------------------------------------

inline Pixel<float> rgbToYcc32f(float r, float g, float b) {
  const float l = (K::kR * r + K::kG * g) + K::kB * b;
  return {{K::kY * l, K::kC1 * (b - l) + K::kC1Offset, K::kC2Float * (r - l) + K::kC2Offset, 0.0f}};
}

inline Quad<float> rgbToYcc32fLanes(const Quad<float>& in) {
  const __m128 r = in.c[0], g = in.c[1], b = in.c[2];
  const __m128 l = add(add(mul(r, K::kR), mul(g, K::kG)), mul(b, K::kB));
  Quad<float> out;
  out.c[0] = mul(l, K::kY);
  out.c[1] = add(mul(sub(b, l), K::kC1), splat(K::kC1Offset));
  out.c[2] = add(mul(sub(r, l), K::kC2Float), splat(K::kC2Offset));
  out.c[3] = _mm_setzero_ps();
  return out;
}

// ===========================================================================
// PhotoYCC to RGB
// ===========================================================================

constexpr int32_t clamp8(int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// ---------------------------------------------------------------------------
// 8u block form (eight pixels at a time in 16-bit lanes):
//   Ys = floor(5563 Y / 256)
//   c1 = floor(128 (C1 - 156) * 18168 / 65536)
//   c2 = floor(128 (C2 - 137) * 14921 / 65536)      (16 times the differences)
//   R  = clamp((Ys + c2) >> 4)
//   B  = clamp((Ys + c1) >> 4)
//   G  = clamp(((Ys >> 1) + floor(c1 * -6357 / 65536) + floor(c2 * -16679 / 65536)) >> 3)
// ---------------------------------------------------------------------------

constexpr Pixel<uint8_t> yccToRgb8uBlock(int32_t y, int32_t c1, int32_t c2) {
  const int32_t ys = (5563 * y) >> 8;
  const int32_t d1 = (128 * (c1 - K::kC1Offset8) * 18168) >> 16;
  const int32_t d2 = (128 * (c2 - K::kC2Offset8) * 14921) >> 16;
  return {{clamp8((ys + d2) >> 4), clamp8(((ys >> 1) + ((d1 * -6357) >> 16) + ((d2 * -16679) >> 16)) >> 3),
           clamp8((ys + d1) >> 4), 0}};
}

// Y, C1, C2: 16-bit lanes of 0..255. Every intermediate fits a signed
// 16-bit lane (128 (C1 - 156) within -19968..12672).
inline Lanes3 yccToRgb8uLanes(__m128i y, __m128i c1, __m128i c2) {
  using simd::splat16;
  const __m128i ys = _mm_mulhi_epu16(_mm_slli_epi16(y, 8), splat16(5563));
  const __m128i d1 = _mm_mulhi_epi16(_mm_sub_epi16(_mm_slli_epi16(c1, 7), splat16(128 * K::kC1Offset8)), splat16(18168));
  const __m128i d2 = _mm_mulhi_epi16(_mm_sub_epi16(_mm_slli_epi16(c2, 7), splat16(128 * K::kC2Offset8)), splat16(14921));
  auto clamp = [](__m128i v) { return _mm_min_epi16(_mm_max_epi16(v, _mm_setzero_si128()), splat16(255)); };
  const __m128i g = _mm_add_epi16(_mm_add_epi16(_mm_srai_epi16(ys, 1), _mm_mulhi_epi16(d1, splat16(-6357))),
                                  _mm_mulhi_epi16(d2, splat16(-16679)));
  return {clamp(_mm_srai_epi16(_mm_add_epi16(ys, d2), 4)), clamp(_mm_srai_epi16(g, 3)),
          clamp(_mm_srai_epi16(_mm_add_epi16(ys, d1), 4))};
}

// ---------------------------------------------------------------------------
// 8u scalar form (the pixels after the blocks), in units of 1/4096:
//   R = clamp((5564 Y + 7460 C2 - 1022020) >> 12)
//   B = clamp((5564 Y + 9084 C1 - 1417104) >> 12)
//   G = clamp((89024 Y + ((7460 C2 - 1022020) >> 8) * -2084
//                      + ((9084 C1 - 1417104) >> 8) * -794) >> 16)
// 5564, 7460 and 9084 are 1.3584, 1.8215 and 2.2179 in units of 1/4096;
// 1022020 = 7460 * 137, 1417104 = 9084 * 156, 89024 = 16 * 5564.
// ---------------------------------------------------------------------------

constexpr Pixel<uint8_t> yccToRgb8uScalar(int32_t y, int32_t c1, int32_t c2) {
  const int32_t e2 = 7460 * c2 - 1022020, e1 = 9084 * c1 - 1417104;
  return {{clamp8((5564 * y + e2) >> 12), clamp8((89024 * y + (e2 >> 8) * -2084 + (e1 >> 8) * -794) >> 16),
           clamp8((5564 * y + e1) >> 12), 0}};
}

// ---------------------------------------------------------------------------
// 16-bit luma-difference inverse, on codes in the unsigned domain (16s:
// Y' = Y + 32768, C1' = C1 + 32768, C2' = C2 + 32768, so C1' - 40092 is
// C1 - 7324 on the stored code):
//   L' = 1.3584 Y, C1' = 2.2179 (C1 - 40092), C2' = 1.8215 (C2 - 35209)
//   R = L' + C2', G = (L' - 0.194 C1') - 0.509 C2', B = L' + C1'
// The differences are exact integers. The 16u block form rounds each result
// to nearest (rne); the 16s form, blocks and tail alike, truncates with no
// rounding term. The store clamps the unsigned code to 0..65535 (16s: then
// subtracts 32768).
// ---------------------------------------------------------------------------

enum class Convert : uint8_t { Nearest, Truncate };

template <Convert C, typename V>
inline auto toInt(V v) {
  if constexpr (C == Convert::Nearest) return simd::roundToInt32(v);
  else return simd::truncToInt32(v);
}

template <typename T, Convert C>
inline Pixel<T> yccToRgb16(int32_t y, int32_t c1, int32_t c2) {
  const float l = K::kInvY * float(y);
  const float d1 = K::kInvC1 * float(c1 - K::kC1Offset16), d2 = K::kInvC2 * float(c2 - K::kC2Offset16);
  return {{toInt<C>(l + d2), toInt<C>((l - K::kGreenC1 * d1) - K::kGreenC2 * d2), toInt<C>(l + d1), 0}};
}

template <typename T, Convert C>
inline Quad<T> yccToRgb16Lanes(const Quad<T>& in) {
  const __m128 l = mul(_mm_cvtepi32_ps(in.c[0]), K::kInvY);
  const __m128 d1 = mul(_mm_cvtepi32_ps(_mm_sub_epi32(in.c[1], _mm_set1_epi32(K::kC1Offset16))), K::kInvC1);
  const __m128 d2 = mul(_mm_cvtepi32_ps(_mm_sub_epi32(in.c[2], _mm_set1_epi32(K::kC2Offset16))), K::kInvC2);
  Quad<T> out;
  out.c[0] = toInt<C>(add(l, d2));
  out.c[1] = toInt<C>(sub(sub(l, mul(d1, K::kGreenC1)), mul(d2, K::kGreenC2)));
  out.c[2] = toInt<C>(add(l, d1));
  return out;
}

// ---------------------------------------------------------------------------
// 16u tail form: rounded half up by the +0.49999 of the luma term and
// truncated, with the folded green weights; d1 = C1 - 40092 and
// d2 = C2 - 35209 exactly:
//   L = 1.3584 Y + 0.49999
//   R = trunc(L + 1.8215 d2), G = trunc((L - 0.4302726 d1) - 0.92714345 d2),
//   B = trunc(L + 2.2179 d1)
// clamped to 0..65535 by the store.
// ---------------------------------------------------------------------------

inline Pixel<uint16_t> yccToRgb16uTail(int32_t y, int32_t c1, int32_t c2) {
  const float l = K::kInvY * float(y) + 0.49999f;
  const float d1 = float(c1 - K::kC1Offset16), d2 = float(c2 - K::kC2Offset16);
  return {{simd::truncToInt32(l + K::kInvC2 * d2),
           simd::truncToInt32((l - K::kGreenC1Folded * d1) - K::kGreenC2Folded * d2),
           simd::truncToInt32(l + K::kInvC1 * d1), 0}};
}

// ---------------------------------------------------------------------------
// 32f form (every pixel), with the folded offsets:
//   C2' = 1.8215 C2 - 0.9786098, C1' = 2.2179 C1 - 1.356833, L' = 1.3584 Y
//   R = clamp(C2' + L'), G = clamp((L' - 0.194 C1') - 0.509 C2'), B = clamp(L' + C1')
// clamp: below 0 gives 0, above 1 gives 1; NaN stays NaN.
// ---------------------------------------------------------------------------

inline float clampUnit(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

inline Pixel<float> yccToRgb32f(float y, float c1, float c2) {
  const float d2 = K::kInvC2 * c2 - K::kC2OffsetFolded, d1 = K::kInvC1 * c1 - K::kC1OffsetFolded;
  const float l = K::kInvY * y;
  return {{clampUnit(d2 + l), clampUnit((l - K::kGreenC1 * d1) - K::kGreenC2 * d2), clampUnit(l + d1), 0.0f}};
}

// max(0, v) and min(1, v) give the second operand where either is NaN, so
// NaN and -0 pass as in clampUnit.
inline __m128 clampUnitLanes(__m128 v) { return _mm_min_ps(_mm_set1_ps(1.0f), _mm_max_ps(_mm_setzero_ps(), v)); }

inline Quad<float> yccToRgb32fLanes(const Quad<float>& in) {
  const __m128 d2 = sub(mul(in.c[2], K::kInvC2), splat(K::kC2OffsetFolded));
  const __m128 d1 = sub(mul(in.c[1], K::kInvC1), splat(K::kC1OffsetFolded));
  const __m128 l = mul(in.c[0], K::kInvY);
  Quad<float> out;
  out.c[0] = clampUnitLanes(add(d2, l));
  out.c[1] = clampUnitLanes(sub(sub(l, mul(d1, K::kGreenC1)), mul(d2, K::kGreenC2)));
  out.c[2] = clampUnitLanes(add(l, d1));
  out.c[3] = _mm_setzero_ps();
  return out;
}

}  // namespace ycc
}  // namespace zorcc::yuv
