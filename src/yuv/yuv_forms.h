// The analog YUV model and its fixed-point arithmetic, both directions.
//
// Y = 0.299 R + 0.587 G + 0.114 B, U = 0.492 (B - Y), V = 0.877 (R - Y),
// inverse R = Y + 1.140 V, G = Y - 0.394 U - 0.581 V, B = Y + 2.032 U. The
// 8-bit encoding stores R, G, B and Y as they are and U, V with an offset of
// 128; V (and every inverse result) saturates to 0..255.
//
// Each named form is written once as a constexpr scalar function (the tails
// and the tests use it). The vector forms also have a lane version on eight
// 16-bit lanes that gives the same results bit for bit; the block paths use
// those. Shifts are arithmetic: they floor, negative values included.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/rgb_side.h"
#include "frame/simd.h"

namespace zorcc::yuv {

// ---------------------------------------------------------------------------
// Samples and the model
// ---------------------------------------------------------------------------

struct Yuv8 {
  uint8_t y, u, v;
  friend constexpr bool operator==(const Yuv8&, const Yuv8&) = default;
};
struct Uv8 {
  uint8_t u, v;
  friend constexpr bool operator==(const Uv8&, const Uv8&) = default;
};

// The real-valued model, for reference: the fixed-point weights below are
// these scaled by powers of two.
struct AnalogModel {
  double kr, kg, kb;          // luma weights
  double uScale, vScale;      // U = uScale (B - Y), V = vScale (R - Y)
  double rFromV, gFromU, gFromV, bFromU;  // inverse weights (G subtracts both)
  int32_t chromaOffset;       // stored U and V = U + offset, V + offset
};
inline constexpr AnalogModel YuvAnalogCoeffs{0.299, 0.587, 0.114, 0.492, 0.877, 1.140, 0.394, 0.581, 2.032, 128};

constexpr uint8_t sat8(int32_t v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// ---------------------------------------------------------------------------
// Forward forms
// ---------------------------------------------------------------------------

// The difference form: per-pixel luma sums at 2^16 (weights summing to
// 65536), and the chroma of a block of n = 1, 2 or 4 pixels from its sums:
// the chroma of the block's mean.
struct DifferenceParams {
  int n;       // pixels in the block: 1, 2 or 4
  int32_t rY;  // luma rounding term
  int32_t rC;  // chroma rounding term
};

constexpr int32_t yuvLumaSum(int32_t r, int32_t g, int32_t b) { return 19595 * r + 38470 * g + 7471 * b; }
constexpr uint8_t differenceLuma(int32_t ys, int32_t rY) { return uint8_t((ys + rY) >> 16); }
// sumR, sumB, sumYs: the block's sums of R, B and of the luma sums.
constexpr Uv8 differenceChroma(const DifferenceParams& p, int32_t sumR, int32_t sumB, int32_t sumYs) {
  const int k = p.n == 1 ? 0 : p.n == 2 ? 1 : 2;
  const int32_t dU = (65536 * sumB - sumYs + p.rC) >> 16;
  const int32_t dV = (65536 * sumR - sumYs + p.rC) >> 16;
  // 32244 / 65536 = 0.492, 57475 / 65536 = 0.877; U never leaves 16..239.
  return {uint8_t(((dU * 32244) >> (16 + k)) + 128), sat8(((dV * 57475) >> (16 + k)) + 128)};
}
// One pixel (n = 1).
template <DifferenceParams P>
constexpr Yuv8 YuvQ16DifferenceForm(int32_t r, int32_t g, int32_t b) {
  static_assert(P.n == 1);
  const int32_t ys = yuvLumaSum(r, g, b);
  const Uv8 c = differenceChroma(P, r, b, ys);
  return {differenceLuma(ys, P.rY), c.u, c.v};
}

// The direct form of the block paths: each product floored on its own, the
// luma weights summing to 65535 (white gives Y = 254).
constexpr Yuv8 YuvQ15DirectForm(int32_t r, int32_t g, int32_t b) {
  const int32_t y = (((19595 * r) >> 8) + ((38469 * g) >> 8) + ((7471 * b) >> 8)) >> 8;
  const int32_t u = ((((-4816 * r) >> 9) + ((-9469 * g) >> 9) + ((14286 * b) >> 9)) >> 6) + 128;
  const int32_t v = ((((20152 * r) >> 9) + ((-16875 * g) >> 9) + ((-3276 * b) >> 9)) >> 6) + 128;
  return {uint8_t(y), sat8(u), sat8(v)};
}

// The direct weights with one shift each.
constexpr uint8_t exactDirectY(int32_t r, int32_t g, int32_t b) { return uint8_t((19595 * r + 38469 * g + 7471 * b) >> 16); }
constexpr uint8_t exactDirectU(int32_t r, int32_t g, int32_t b) {
  return uint8_t(((-4816 * r - 9469 * g + 14286 * b) >> 15) + 128);
}
constexpr uint8_t exactDirectV(int32_t r, int32_t g, int32_t b) {
  return sat8(((20152 * r - 16875 * g - 3276 * b) >> 15) + 128);
}
constexpr Yuv8 YuvExactDirectForm(int32_t r, int32_t g, int32_t b) {
  return {exactDirectY(r, g, b), exactDirectU(r, g, b), exactDirectV(r, g, b)};
}

// Twice the luma plus one carried into the chroma differences (black gives
// U = V = 127).
constexpr Yuv8 YuvQ15HalfStepForm(int32_t r, int32_t g, int32_t b) {
  const int32_t y2 = ((9798 * r) >> 14) + ((19235 * g) >> 14) + ((3736 * b) >> 14) + 1;
  return {uint8_t(y2 >> 1), sat8((((2 * b - y2) * 16121) >> 16) + 128), sat8((((2 * r - y2) * 28737) >> 16) + 128)};
}

// ---------------------------------------------------------------------------
// Inverse weights and forms
// ---------------------------------------------------------------------------

// Magnitudes: R = Y + r V', G = Y - gu U' - gv V', B = Y + b U'.
struct InvWeights {
  int32_t r, gu, gv, b;
};
inline constexpr InvWeights YuvInvQ16Weights{74711, 25821, 38076, 133169};
inline constexpr InvWeights YuvInvQ16LowWeights{74710, 25820, 38075, 133168};
inline constexpr InvWeights YuvInvQ13Weights{9338, 3227, 4759, 16645};
inline constexpr InvWeights YuvInvQ13HighWeights{9339, 3228, 4760, 16646};
// The eighth-step form's weights (scale 4096).
inline constexpr InvWeights YuvInvQ12Weights{4669, 1614, 2380, 8323};

// Which channels of the 2^16 form round half up (the others floor).
struct InvRounding {
  bool r, g, b;
};
inline constexpr InvRounding kRoundNone{false, false, false};
inline constexpr InvRounding kRoundRB{true, false, true};
inline constexpr InvRounding kRoundAll{true, true, true};

constexpr int32_t roundTerm(bool on) { return on ? 32768 : 0; }

template <InvWeights W, InvRounding K>
constexpr Rgb8 YuvInvQ16Form(int32_t y, int32_t u, int32_t v) {
  const int32_t u1 = u - 128, v1 = v - 128, y16 = 65536 * y;
  return {sat8((y16 + W.r * v1 + roundTerm(K.r)) >> 16), sat8((y16 - W.gu * u1 - W.gv * v1 + roundTerm(K.g)) >> 16),
          sat8((y16 + W.b * u1 + roundTerm(K.b)) >> 16)};
}

constexpr Rgb8 YuvInvQ13Form(int32_t y, int32_t u, int32_t v) {
  constexpr InvWeights W = YuvInvQ13Weights;
  const int32_t u1 = u - 128, v1 = v - 128, y13 = 8192 * y;
  return {sat8((y13 + W.r * v1) >> 13), sat8((y13 - W.gu * u1 - W.gv * v1) >> 13), sat8((y13 + W.b * u1) >> 13)};
}

// Vector forms. Their floor terms: floor(c' w / 2^s) for a chroma difference
// c', each product floored on its own.
constexpr int32_t floorTerm(int32_t c1, int32_t w, int s) { return (c1 * w) >> s; }

// G adds floors of negative products.
constexpr Rgb8 YuvInvUnitStepForm(int32_t y, int32_t u, int32_t v) {
  constexpr InvWeights W = YuvInvQ13HighWeights;
  const int32_t u1 = u - 128, v1 = v - 128;
  return {sat8(y + floorTerm(v1, W.r, 13)), sat8(y + floorTerm(u1, -W.gu, 13) + floorTerm(v1, -W.gv, 13)),
          sat8(y + floorTerm(u1, W.b, 13))};
}

// Twice the luma; G adds floors of negative products.
template <InvWeights W>
constexpr Rgb8 YuvInvHalfStepForm(int32_t y, int32_t u, int32_t v) {
  const int32_t u1 = u - 128, v1 = v - 128, y2 = 2 * y;
  return {sat8((y2 + floorTerm(v1, W.r, 12)) >> 1),
          sat8((y2 + floorTerm(u1, -W.gu, 12) + floorTerm(v1, -W.gv, 12)) >> 1),
          sat8((y2 + floorTerm(u1, W.b, 12)) >> 1)};
}

// Sixteen times the luma, rounded; G subtracts floors of positive products.
// B's weight is 16646, one above the 2^13 set's.
constexpr Rgb8 YuvInvSixteenthStepForm(int32_t y, int32_t u, int32_t v) {
  const int32_t u1 = u - 128, v1 = v - 128, y16 = 16 * y;
  return {sat8((y16 + floorTerm(v1, 9338, 9) + 8) >> 4),
          sat8((y16 - floorTerm(u1, 3227, 9) - floorTerm(v1, 4759, 9) + 8) >> 4),
          sat8((y16 + floorTerm(u1, 16646, 9) + 8) >> 4)};
}

// Eight times the luma, rounded; G subtracts floors of positive products.
constexpr Rgb8 YuvInvEighthStepForm(int32_t y, int32_t u, int32_t v) {
  constexpr InvWeights W = YuvInvQ12Weights;
  const int32_t u1 = u - 128, v1 = v - 128, y8 = 8 * y;
  return {sat8((y8 + floorTerm(v1, W.r, 9) + 4) >> 3), sat8((y8 - floorTerm(u1, W.gu, 9) - floorTerm(v1, W.gv, 9) + 4) >> 3),
          sat8((y8 + floorTerm(u1, W.b, 9) + 4) >> 3)};
}

// ---------------------------------------------------------------------------
// Lanes: eight pixels, one 16-bit lane each
// ---------------------------------------------------------------------------

// Lanes3 (frame/rgb_side.h) holds three values per pixel in 16-bit lanes
// (Y, U, V or R, G, B), signed, before the saturating pack.

namespace lanes {

inline __m128i k16(int32_t v) { return simd::splat16(v); }

// Every lane form takes its samples times 2^8 (each byte in the high half of
// its lane, as the pixel loads give them) and returns signed 16-bit results
// for the saturating pack.

// Forward direct form. The luma terms are unsigned and their sum stays below
// 65536; the chroma terms take the samples times 2^7.
inline Lanes3 q15Direct(__m128i r8, __m128i g8, __m128i b8) {
  const __m128i y = _mm_srli_epi16(
      _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epu16(r8, k16(19595)), _mm_mulhi_epu16(g8, k16(38469))),
                    _mm_mulhi_epu16(b8, k16(7471))),
      8);
  const __m128i r7 = _mm_srli_epi16(r8, 1), g7 = _mm_srli_epi16(g8, 1), b7 = _mm_srli_epi16(b8, 1);
  auto chroma = [&](int32_t wr, int32_t wg, int32_t wb) {
    const __m128i s = _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epi16(r7, k16(wr)), _mm_mulhi_epi16(g7, k16(wg))),
                                    _mm_mulhi_epi16(b7, k16(wb)));
    return _mm_add_epi16(_mm_srai_epi16(s, 6), k16(128));
  };
  return {y, chroma(-4816, -9469, 14286), chroma(20152, -16875, -3276)};
}
// One output of the direct form (the three-pass planar rows).
template <int C>
inline __m128i q15DirectOne(__m128i r8, __m128i g8, __m128i b8) {
  const Lanes3 all = q15Direct(r8, g8, b8);
  return C == 0 ? all.a : C == 1 ? all.b : all.c;
}

// Forward half-step form: the products floor(c w / 2^14) as the high halves
// of (c << 2) w.
inline Lanes3 q15HalfStep(__m128i r8, __m128i g8, __m128i b8) {
  const __m128i y2 = _mm_add_epi16(
      _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epi16(_mm_srli_epi16(r8, 6), k16(9798)),
                                  _mm_mulhi_epi16(_mm_srli_epi16(g8, 6), k16(19235))),
                    _mm_mulhi_epi16(_mm_srli_epi16(b8, 6), k16(3736))),
      k16(1));
  const __m128i u = _mm_add_epi16(_mm_mulhi_epi16(_mm_sub_epi16(_mm_srli_epi16(b8, 7), y2), k16(16121)), k16(128));
  const __m128i v = _mm_add_epi16(_mm_mulhi_epi16(_mm_sub_epi16(_mm_srli_epi16(r8, 7), y2), k16(28737)), k16(128));
  return {_mm_srai_epi16(y2, 1), u, v};
}

// The luma sums Ys + rY of eight pixels (samples times 2^8) in 32-bit
// lanes, pixels 0..3 and 4..7, by multiply-adds: 38470 G as
// 65536 G - 27066 G, rY through a weight of rY / 2 on a constant 2.
struct LumaSums {
  __m128i lo, hi;
};
template <int32_t RY>
inline LumaSums lumaSums(__m128i r, __m128i g, __m128i b) {
  static_assert(RY % 2 == 0 && RY / 2 < 32768);
  const __m128i z = _mm_setzero_si128();
  const __m128i wRG = _mm_set1_epi32(int32_t(uint32_t(19595) | (uint32_t(uint16_t(-27066)) << 16)));
  const __m128i wB = _mm_set1_epi32(int32_t(uint32_t(7471) | (uint32_t(RY / 2) << 16)));
  const __m128i two = k16(2);
  auto sums = [&](__m128i rg, __m128i g16, __m128i b2) {
    return _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(rg, wRG), g16), _mm_madd_epi16(b2, wB));
  };
  return {sums(_mm_unpacklo_epi16(r, g), _mm_unpacklo_epi16(z, g), _mm_unpacklo_epi16(b, two)),
          sums(_mm_unpackhi_epi16(r, g), _mm_unpackhi_epi16(z, g), _mm_unpackhi_epi16(b, two))};
}

// The difference form of one pixel (n = 1), exactly. With
// t = (rC - Ys) >> 16, dU = B + t and dV = R + t; 57475 dV >> 16 is
// dV + floor(-8061 dV / 2^16).
template <DifferenceParams P>
inline Lanes3 q16Difference(__m128i r8, __m128i g8, __m128i b8) {
  static_assert(P.n == 1);
  const __m128i r = _mm_srli_epi16(r8, 8), g = _mm_srli_epi16(g8, 8), b = _mm_srli_epi16(b8, 8);
  const LumaSums ys = lumaSums<P.rY>(r, g, b);
  const __m128i y = _mm_packs_epi32(_mm_srli_epi32(ys.lo, 16), _mm_srli_epi32(ys.hi, 16));
  const __m128i c = _mm_set1_epi32(P.rC + P.rY);
  const __m128i t =
      _mm_packs_epi32(_mm_srai_epi32(_mm_sub_epi32(c, ys.lo), 16), _mm_srai_epi32(_mm_sub_epi32(c, ys.hi), 16));
  const __m128i dU = _mm_add_epi16(b, t), dV = _mm_add_epi16(r, t);
  return {y, _mm_add_epi16(_mm_mulhi_epi16(dU, k16(32244)), k16(128)),
          _mm_add_epi16(_mm_add_epi16(dV, _mm_mulhi_epi16(dV, k16(-8061))), k16(128))};
}

// Chroma differences times 2^S from the samples times 2^8: flipping the top
// bit gives (c - 128) 2^8 as a signed lane, and the arithmetic shift scales
// it down exactly. The multiply-high terms are then floor(c' w 2^S / 2^16).
template <int S>
inline __m128i chromaTimes(__m128i c8) {
  return _mm_srai_epi16(_mm_xor_si128(c8, k16(int16_t(0x8000))), 8 - S);
}
// The luma times 2^S.
template <int S>
inline __m128i lumaTimes(__m128i y8) {
  return _mm_srli_epi16(y8, 8 - S);
}

// Inverse forms (chroma already replicated over the pixels that share it).
inline Lanes3 invUnitStep(__m128i y8, __m128i u8, __m128i v8) {
  constexpr InvWeights W = YuvInvQ13HighWeights;
  const __m128i y = lumaTimes<0>(y8), u = chromaTimes<3>(u8), v = chromaTimes<3>(v8);
  return {_mm_add_epi16(y, _mm_mulhi_epi16(v, k16(W.r))),
          _mm_add_epi16(_mm_add_epi16(y, _mm_mulhi_epi16(u, k16(-W.gu))), _mm_mulhi_epi16(v, k16(-W.gv))),
          _mm_add_epi16(y, _mm_mulhi_epi16(u, k16(W.b)))};
}

template <InvWeights W>
inline Lanes3 invHalfStep(__m128i y8, __m128i u8, __m128i v8) {
  const __m128i y2 = lumaTimes<1>(y8), u = chromaTimes<4>(u8), v = chromaTimes<4>(v8);
  return {_mm_srai_epi16(_mm_add_epi16(y2, _mm_mulhi_epi16(v, k16(W.r))), 1),
          _mm_srai_epi16(_mm_add_epi16(_mm_add_epi16(y2, _mm_mulhi_epi16(u, k16(-W.gu))), _mm_mulhi_epi16(v, k16(-W.gv))),
                         1),
          _mm_srai_epi16(_mm_add_epi16(y2, _mm_mulhi_epi16(u, k16(W.b))), 1)};
}

// Luma times 2^S plus the rounding half, and the chroma terms at 2^7 with
// positive weights, G subtracting its two.
template <int S>
inline Lanes3 invRoundedStep(__m128i y8, __m128i u8, __m128i v8, const InvWeights& w) {
  const __m128i ys = _mm_add_epi16(lumaTimes<S>(y8), k16(1 << (S - 1)));
  const __m128i u = chromaTimes<7>(u8), v = chromaTimes<7>(v8);
  return {_mm_srai_epi16(_mm_add_epi16(ys, _mm_mulhi_epi16(v, k16(w.r))), S),
          _mm_srai_epi16(_mm_sub_epi16(_mm_sub_epi16(ys, _mm_mulhi_epi16(u, k16(w.gu))), _mm_mulhi_epi16(v, k16(w.gv))),
                         S),
          _mm_srai_epi16(_mm_add_epi16(ys, _mm_mulhi_epi16(u, k16(w.b))), S)};
}
inline Lanes3 invSixteenthStep(__m128i y8, __m128i u8, __m128i v8) {
  return invRoundedStep<4>(y8, u8, v8, InvWeights{9338, 3227, 4759, 16646});
}
inline Lanes3 invEighthStep(__m128i y8, __m128i u8, __m128i v8) {
  return invRoundedStep<3>(y8, u8, v8, YuvInvQ12Weights);
}

// The 2^16 form, exactly. R and B: a weight 65536 q + m gives
// Y + q c' + floor((m c' + r) / 2^16), the last term a multiply-high (with
// r = 2^15: floor((floor(2 m c' / 2^16) + 1) / 2)). G's two products are
// summed in 32-bit lanes first.
template <InvWeights W, InvRounding K>
inline Lanes3 invQ16(__m128i y8, __m128i u8, __m128i v8) {
  const __m128i y = lumaTimes<0>(y8), u1 = chromaTimes<0>(u8), v1 = chromaTimes<0>(v8);
  auto term = [](__m128i c1, int32_t w, bool round) {
    const int32_t q = w / 65536, m = w % 65536;
    __m128i f;
    if (round) f = _mm_srai_epi16(_mm_add_epi16(_mm_mulhi_epi16(_mm_add_epi16(c1, c1), k16(m)), k16(1)), 1);
    else f = _mm_mulhi_epi16(c1, k16(m));
    for (int i = 0; i < q; ++i) f = _mm_add_epi16(f, c1);
    return f;
  };
  static_assert(W.r % 65536 < 32768 && W.b % 65536 < 32768);
  // (u', v') pairs times (-gu, -32768) and (v', 2) times (32768 - gv, 2^14
  // or 0): -gu u' - gv v' + rG.
  static_assert(W.gu < 32768 && W.gv > 32768 && W.gv - 32768 < 32768);
  const __m128i m1 = _mm_set1_epi32(int32_t(uint32_t(uint16_t(-W.gu)) | (uint32_t(0x8000) << 16)));
  const __m128i m2 = _mm_set1_epi32(int32_t(uint32_t(uint16_t(32768 - W.gv)) | (uint32_t(K.g ? 16384 : 0) << 16)));
  const __m128i two = k16(2);
  const __m128i gLo = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(u1, v1), m1),
                                    _mm_madd_epi16(_mm_unpacklo_epi16(v1, two), m2));
  const __m128i gHi = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(u1, v1), m1),
                                    _mm_madd_epi16(_mm_unpackhi_epi16(v1, two), m2));
  const __m128i g = _mm_packs_epi32(_mm_srai_epi32(gLo, 16), _mm_srai_epi32(gHi, 16));
  return {_mm_add_epi16(y, term(v1, W.r, K.r)), _mm_add_epi16(y, g), _mm_add_epi16(y, term(u1, W.b, K.b))};
}

}  // namespace lanes
}  // namespace zorcc::yuv
