// The forward forms of analog YUV 4:2:2: one U, V pair for every two
// pixels (columns 2k and 2k + 1), from the pair's sums, and the forms of an
// odd last pixel that has no partner. Scalar forms first (the tails and the
// tests use them), then the lane forms of the 16-pixel blocks.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/simd.h"
#include "yuv/yuv_forms.h"

namespace zorcc::yuv {

// A pair's two lumas and its chroma.
struct Pair8 {
  uint8_t y0, y1, u, v;
  friend constexpr bool operator==(const Pair8&, const Pair8&) = default;
};

// ---------------------------------------------------------------------------
// Scalar pair forms (a and b the pair's pixels)
// ---------------------------------------------------------------------------

// Twice the luma, the R and G products floored together and B's apart.
constexpr int32_t pairQ15Y2(int32_t r, int32_t g, int32_t b) { return ((9798 * r + 19235 * g) >> 14) + ((3736 * b) >> 14); }

template <int R>
constexpr Pair8 Yuv422Q15PairForm(const Rgb8& a, const Rgb8& b) {
  static_assert(R == 0 || R == 1);
  const int32_t y2a = pairQ15Y2(a.r, a.g, a.b), y2b = pairQ15Y2(b.r, b.g, b.b);
  const int32_t m = (y2a + y2b + 2 * R) >> 1;
  return {uint8_t((y2a + R) >> 1), uint8_t((y2b + R) >> 1), sat8((((a.b + b.b - m) * 16121) >> 16) + 128),
          sat8((((a.r + b.r - m) * 28737) >> 16) + 128)};
}

// rnd(x / 2^s) = floor(x / 2^s + 1/2).
constexpr int32_t roundShift(int32_t x, int s) { return (x + (1 << (s - 1))) >> s; }

// 64 times the luma, each product rounded on its own (weights sum to 16384).
constexpr int32_t q14Y6(int32_t r, int32_t g, int32_t b) {
  return roundShift(4899 * r, 8) + roundShift(9617 * g, 8) + roundShift(1868 * b, 8);
}

constexpr Pair8 Yuv422Q14PairForm(const Rgb8& a, const Rgb8& b) {
  const int32_t y6a = q14Y6(a.r, a.g, a.b), y6b = q14Y6(b.r, b.g, b.b);
  const int32_t dU = 64 * (a.b + b.b) - y6a - y6b, dV = 64 * (a.r + b.r) - y6a - y6b;
  return {uint8_t(y6a >> 6), uint8_t(y6b >> 6), sat8((roundShift(dU * 8061, 15) >> 6) + 128),
          sat8((roundShift(dV * 14369, 15) >> 6) + 128)};
}

// Every sample widened to about four times itself first (255 becomes 1023).
constexpr int32_t widen4(int32_t c) { return (257 * c) >> 6; }
constexpr int32_t planarQ15Y2(int32_t r4, int32_t g4, int32_t b4) {
  return ((r4 * 9798) >> 16) + ((g4 * 19235) >> 16) + ((b4 * 3736) >> 16);
}
constexpr Pair8 Yuv422PlanarQ15PairForm(const Rgb8& a, const Rgb8& b) {
  const int32_t ra = widen4(a.r), ga = widen4(a.g), ba = widen4(a.b);
  const int32_t rb = widen4(b.r), gb = widen4(b.g), bb = widen4(b.b);
  const int32_t y2a = planarQ15Y2(ra, ga, ba), y2b = planarQ15Y2(rb, gb, bb);
  return {uint8_t(y2a >> 1), uint8_t(y2b >> 1), sat8((((((ba + bb) >> 1) - y2a - y2b) * 16121) >> 17) + 128),
          sat8((((((ra + rb) >> 1) - y2a - y2b) * 28737) >> 17) + 128)};
}

// The difference form over a pair (n = 2).
template <int32_t RY, int32_t RC>
constexpr Pair8 yuvDifferencePair(const Rgb8& a, const Rgb8& b) {
  constexpr DifferenceParams P{2, RY, RC};
  const int32_t ysa = yuvLumaSum(a.r, a.g, a.b), ysb = yuvLumaSum(b.r, b.g, b.b);
  const Uv8 c = differenceChroma(P, a.r + b.r, a.b + b.b, ysa + ysb);
  return {differenceLuma(ysa, RY), differenceLuma(ysb, RY), c.u, c.v};
}

// An odd last pixel with its own chroma.
template <int32_t RU, int32_t RV>
constexpr Yuv8 Yuv422Q15OddPixelForm(int32_t r, int32_t g, int32_t b) {
  const int32_t ys = 9798 * r + 19235 * g + 3736 * b;
  return {uint8_t(ys >> 15), uint8_t(((((32768 * b - ys + RU) >> 15) * 16121) >> 15) + 128),
          sat8(((((32768 * r - ys + RV) >> 15) * 28737) >> 15) + 128)};
}

// ---------------------------------------------------------------------------
// Lane forms: 16 pixels (samples times 2^8, lo pixels 0..7, hi 8..15) to
// 16 lumas and the 8 pairs' chroma
// ---------------------------------------------------------------------------

struct PairLanes {
  __m128i yLo, yHi;  // lumas of pixels 0..7 and 8..15
  __m128i u, v;      // chroma of pairs 0..7
};

namespace lanes {

// Sums of adjacent lanes: pairs 0..3 from lo, 4..7 from hi.
inline __m128i pairSums(__m128i lo, __m128i hi) { return _mm_hadd_epi16(lo, hi); }

// Twice the luma of eight pixels: (9798 R + 19235 G) >> 14 in 32-bit lanes
// by one multiply-add per four pixels, B's product floored apart.
inline __m128i pairQ15Y2(__m128i r8, __m128i g8, __m128i b8) {
  const __m128i r = _mm_srli_epi16(r8, 8), g = _mm_srli_epi16(g8, 8);
  const __m128i w = _mm_set1_epi32(int32_t(uint32_t(9798) | (uint32_t(19235) << 16)));
  const __m128i lo = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(r, g), w), 14);
  const __m128i hi = _mm_srai_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(r, g), w), 14);
  return _mm_add_epi16(_mm_packs_epi32(lo, hi), _mm_mulhi_epi16(_mm_srli_epi16(b8, 6), k16(3736)));
}

template <int R>
inline PairLanes q15Pair(const Lanes3& lo, const Lanes3& hi) {
  const __m128i y2Lo = pairQ15Y2(lo.a, lo.b, lo.c), y2Hi = pairQ15Y2(hi.a, hi.b, hi.c);
  const __m128i m = _mm_srai_epi16(_mm_add_epi16(pairSums(y2Lo, y2Hi), k16(2 * R)), 1);
  auto sum = [](__m128i a8, __m128i b8) { return pairSums(_mm_srli_epi16(a8, 8), _mm_srli_epi16(b8, 8)); };
  const __m128i u = _mm_mulhi_epi16(_mm_sub_epi16(sum(lo.c, hi.c), m), k16(16121));
  const __m128i v = _mm_mulhi_epi16(_mm_sub_epi16(sum(lo.a, hi.a), m), k16(28737));
  auto luma = [](__m128i y2) { return _mm_srai_epi16(R ? _mm_add_epi16(y2, k16(1)) : y2, 1); };
  return {luma(y2Lo), luma(y2Hi), _mm_add_epi16(u, k16(128)), _mm_add_epi16(v, k16(128))};
}

// rnd(c w / 2^8) as the rounding multiply-high of (c << 7) and w.
inline __m128i q14Y6(__m128i r8, __m128i g8, __m128i b8) {
  return _mm_add_epi16(_mm_add_epi16(_mm_mulhrs_epi16(_mm_srli_epi16(r8, 1), k16(4899)),
                                     _mm_mulhrs_epi16(_mm_srli_epi16(g8, 1), k16(9617))),
                       _mm_mulhrs_epi16(_mm_srli_epi16(b8, 1), k16(1868)));
}

inline PairLanes q14Pair(const Lanes3& lo, const Lanes3& hi) {
  const __m128i y6Lo = q14Y6(lo.a, lo.b, lo.c), y6Hi = q14Y6(hi.a, hi.b, hi.c);
  const __m128i y6Pairs = pairSums(y6Lo, y6Hi);
  // 64 times a pair's sum: the bytes times 2^8, summed, halved twice.
  auto sum64 = [](__m128i a8, __m128i b8) { return pairSums(_mm_srli_epi16(a8, 2), _mm_srli_epi16(b8, 2)); };
  auto chroma = [&](__m128i s64, int32_t w) {
    return _mm_add_epi16(_mm_srai_epi16(_mm_mulhrs_epi16(_mm_sub_epi16(s64, y6Pairs), k16(w)), 6), k16(128));
  };
  return {_mm_srli_epi16(y6Lo, 6), _mm_srli_epi16(y6Hi, 6), chroma(sum64(lo.c, hi.c), 8061),
          chroma(sum64(lo.a, hi.a), 14369)};
}

inline PairLanes planarQ15Pair(const Lanes3& lo, const Lanes3& hi) {
  // (257 c) >> 6 as the high half of (c << 8) 1028.
  auto w4 = [](__m128i c8) { return _mm_mulhi_epu16(c8, k16(1028)); };
  const __m128i rLo = w4(lo.a), gLo = w4(lo.b), bLo = w4(lo.c), rHi = w4(hi.a), gHi = w4(hi.b), bHi = w4(hi.c);
  auto y2 = [](__m128i r4, __m128i g4, __m128i b4) {
    return _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epi16(r4, k16(9798)), _mm_mulhi_epi16(g4, k16(19235))),
                         _mm_mulhi_epi16(b4, k16(3736)));
  };
  const __m128i y2Lo = y2(rLo, gLo, bLo), y2Hi = y2(rHi, gHi, bHi);
  const __m128i y2Pairs = pairSums(y2Lo, y2Hi);
  auto chroma = [&](__m128i cLo, __m128i cHi, int32_t w) {
    const __m128i d = _mm_sub_epi16(_mm_srai_epi16(pairSums(cLo, cHi), 1), y2Pairs);
    return _mm_add_epi16(_mm_srai_epi16(_mm_mulhi_epi16(d, k16(w)), 1), k16(128));
  };
  return {_mm_srai_epi16(y2Lo, 1), _mm_srai_epi16(y2Hi, 1), chroma(bLo, bHi, 16121), chroma(rLo, rHi, 28737)};
}

}  // namespace lanes
}  // namespace zorcc::yuv
