// Arithmetic forms used only by the 4:2:2, CbYCr 4:2:2 and 4:1:1
// conversions, in the same terms as the shared forms: each one a constexpr
// scalar description (what the tails and the tests use) that the block
// paths feed to the shared lane code, bit for bit the same.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/simd.h"
#include "ycbcr/forms.h"

namespace zorcc {

// ---------------------------------------------------------------------------
// Inverse forms
// ---------------------------------------------------------------------------

// Inv601Vec12TruncatedLow: the 12-bit low weights (luma 4767, Cb to B 8261)
// and no rounding term.
inline constexpr InvVec kInv601Vec12TruncatedLow{kInv601W12Low, 16, 128, Term::FloorSub, 0, 0, 0, 3};
// Inv601Vec13Signed: the weights of Inv601Vec13, its two green terms formed
// from the negative weights and added.
inline constexpr InvVec kInv601Vec13Signed{kInv601W13, 16, 128, Term::FloorAdd, 8, 8, 8, 4};
// Inv601Vec13AltRounded: the weights and term rules of Inv601Vec13Truncated
// with the rounding term 8.
inline constexpr InvVec kInv601Vec13AltRounded{kInv601W13Alt, 16, 128, Term::FloorAdd, 8, 8, 8, 4};
// Inv601RoundedHigh: the exact form with the 16-bit high weights (luma
// 76294, Cb to G 25625) and +32768.
inline constexpr InvExact kInv601RoundedHigh{kInv601W16High, 16, 32768, 32768, 32768};

constexpr Rgb8 Inv601Vec12TruncatedLow(int32_t y, int32_t cb, int32_t cr) {
  return invVec(kInv601Vec12TruncatedLow, y, cb, cr);
}
constexpr Rgb8 Inv601Vec13Signed(int32_t y, int32_t cb, int32_t cr) { return invVec(kInv601Vec13Signed, y, cb, cr); }
constexpr Rgb8 Inv601Vec13AltRounded(int32_t y, int32_t cb, int32_t cr) {
  return invVec(kInv601Vec13AltRounded, y, cb, cr);
}
constexpr Rgb8 Inv601RoundedHigh(int32_t y, int32_t cb, int32_t cr) { return invExact(kInv601RoundedHigh, y, cb, cr); }

// ---------------------------------------------------------------------------
// Pair-averaging CbYCr encoders
// ---------------------------------------------------------------------------

// The exact pair chroma of the CbYCr encoders: the Cr offset is 2 below the
// Cb one.
inline constexpr ExactChroma kExactPairCbYCr{17, kChromaOffsetPair, kCrOffsetPairCbYCr};

// Fwd601Vec15Pair: the luma of Fwd601Vec15 with the chroma of a pair from
// the 16-bit weights, floor terms of the sums scaled by 64 with the negative
// weights added, in units of 1/128 code; 16448 = 128.5 x 128.
inline constexpr VecChroma kFwd601Vec15PairChroma{kFwd601W16.cb, kFwd601W16.cr, 6, Term::FloorAdd, 16448, 7, 0};

// Fwd709HDTVVec15PairSub: Fwd709HDTVVec15 on a pair with its negative
// chroma terms taken as magnitudes and subtracted (rounded toward zero).
inline constexpr VecChroma kFwd709HDTVVec15PairSub{kFwd709HDTVW15.cb, kFwd709HDTVW15.cr, 6, Term::FloorSub, 8224, 6, 0,
                                                   1, 254};

// ---------------------------------------------------------------------------
// Filtered CbYCr encoders: chroma of pair k from pixels 2k - 1, 2k, 2k + 1
// with the weights 1/4, 1/2, 1/4
// ---------------------------------------------------------------------------

// Block form (Fwd601Vec14Filtered): per pixel a rounded-term chroma value in
// units of 1/128 code, full 14-bit weights on the even pixel and halved ones
// on the odd pixel; the pair sums its three terms, adds 16448 = 128.5 x 128
// and shifts by 7. Luma is that of Fwd601Vec14.
struct FilterWeights {
  Weights3 cb, cr;  // magnitudes: Cb adds B and subtracts R, G; Cr adds R and subtracts G, B
};
inline constexpr FilterWeights kFilteredEven{{2425, 4768, 7193}, {7193, 6029, 1163}};
inline constexpr FilterWeights kFilteredOdd{{1212, 2384, 3596}, {3596, 3015, 582}};
inline constexpr int32_t kFilteredOffset = 16448;
inline constexpr int kFilteredShift = 7;

// The Cb and Cr terms (or sums) of one pixel.
struct ChromaTerms {
  int32_t cb, cr;
};

constexpr ChromaTerms filteredTerms(const FilterWeights& w, int32_t r, int32_t g, int32_t b) {
  return {rTerm(b, 7, w.cb.b) - (rTerm(r, 7, w.cb.r) + rTerm(g, 7, w.cb.g)),
          rTerm(r, 7, w.cr.r) - (rTerm(b, 7, w.cr.b) + rTerm(g, 7, w.cr.g))};
}
constexpr uint8_t filteredChroma(int32_t prevOdd, int32_t even, int32_t odd) {
  return uint8_t((prevOdd + even + odd + kFilteredOffset) >> kFilteredShift);
}

struct FilteredLanes {
  __m128i cb, cr;
};
inline __m128i alternate16(int32_t even, int32_t odd) {
  return _mm_setr_epi16(int16_t(even), int16_t(odd), int16_t(even), int16_t(odd), int16_t(even), int16_t(odd),
                        int16_t(even), int16_t(odd));
}
// Lanes of eight pixels (even, odd, even, ...) to their chroma terms.
inline FilteredLanes filteredTermLanes(__m128i r, __m128i g, __m128i b) {
  const __m128i r7 = _mm_slli_epi16(r, 7);
  const __m128i g7 = _mm_slli_epi16(g, 7);
  const __m128i b7 = _mm_slli_epi16(b, 7);
  auto term = [](__m128i x, int32_t we, int32_t wo) { return simd::mulHiRound(x, alternate16(we, wo)); };
  const FilterWeights& e = kFilteredEven;
  const FilterWeights& o = kFilteredOdd;
  const __m128i cb = _mm_sub_epi16(term(b7, e.cb.b, o.cb.b),
                                   _mm_add_epi16(term(r7, e.cb.r, o.cb.r), term(g7, e.cb.g, o.cb.g)));
  const __m128i cr = _mm_sub_epi16(term(r7, e.cr.r, o.cr.r),
                                   _mm_add_epi16(term(b7, e.cr.b, o.cr.b), term(g7, e.cr.g, o.cr.g)));
  return {cb, cr};
}

// Tail form (Fwd601ExactFiltered): the exact 16-bit chroma sums of the pixel
// (cb = 28770 B - 19071 G - 9699 R, cr likewise), the even one halved and
// the odd one quartered by floors; the pair adds the previous pair's odd
// quarter, its own half and quarter and 0x807FFF (128.5 x 2^16 - 1), then
// shifts by 16. A block term t of the pixel before stands as 512 t.
constexpr ChromaTerms exactChromaSums(int32_t r, int32_t g, int32_t b) {
  const ForwardWeights& w = kFwd601W16;
  return {w.cb.b * b - w.cb.g * g - w.cb.r * r, w.cr.r * r - w.cr.g * g - w.cr.b * b};
}
inline constexpr int32_t kExactFilteredOffset = 0x807FFF;
constexpr uint8_t exactFilteredChroma(int32_t prevQuarter, int32_t evenSum, int32_t oddSum) {
  return uint8_t((prevQuarter + (evenSum >> 1) + (oddSum >> 2) + kExactFilteredOffset) >> 16);
}
inline constexpr int32_t kBlockTermToExact = 512;

// Gamma form (Fwd601Exact15Filtered), on samples already mapped through
// Bt709GammaTable: 15-bit exact weights, luma + 0x84000 (16.5 x 2^15) and
// pair chroma o(2k - 1) + e(2k) + o(2k + 1) + 0x403FFF (128.5 x 2^15 - 1),
// both shifted by 15.
inline constexpr Weights3 kGammaLuma = kFwd601W15Luma;  // 8422, 16515, 3212
inline constexpr FilterWeights kGammaEven{{2426, 4769, 7193}, {7193, 6030, 1164}};
inline constexpr FilterWeights kGammaOdd{{1213, 2385, 3596}, {3596, 3015, 582}};
inline constexpr int32_t kGammaLumaOffset = 0x84000;
inline constexpr int32_t kGammaChromaOffset = 0x403FFF;

constexpr uint8_t gammaLuma(int32_t r, int32_t g, int32_t b) {
  return uint8_t((kGammaLuma.r * r + kGammaLuma.g * g + kGammaLuma.b * b + kGammaLumaOffset) >> 15);
}
constexpr ChromaTerms gammaTerms(const FilterWeights& w, int32_t r, int32_t g, int32_t b) {
  return {w.cb.b * b - w.cb.r * r - w.cb.g * g, w.cr.r * r - w.cr.g * g - w.cr.b * b};
}
constexpr uint8_t gammaChroma(int32_t prevOdd, int32_t even, int32_t odd) {
  return uint8_t((prevOdd + even + odd + kGammaChromaOffset) >> 15);
}

}  // namespace zorcc
