// The inverse forms that only the 4:2:0 decoders use, and the lane pieces
// that let a decoder compute the chroma terms once per chroma sample and
// share them between the pixels of the sample's block.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/simd.h"
#include "ycbcr/forms.h"

namespace zorcc {

// ---------------------------------------------------------------------------
// Forms
// ---------------------------------------------------------------------------

// Inv601Vec12Folded420: 12-bit weights on the raw codes; the constants carry
// the centring on 16 and 128 and the rounding. Not the same function as
// Inv601Vec12, nor as Inv601Vec12Folded (other weights and offsets).
inline constexpr InvVec kInv601Vec12Folded420{kInv601W12, 0, 0, Term::FloorSub, -1779, 1089, -2211, 3};

// Inv601Vec12Folded420CrCb: the YCrCb two-plane decoders' variant, with the
// alternate 12-bit weights (4768, 1606, 8262) and a green constant of 1084.
inline constexpr InvVec kInv601Vec12Folded420CrCb{kInv601W12Alt, 0, 0, Term::FloorSub, -1779, 1084, -2210, 3};

// Inv601Vec12Truncated: Inv601Vec12 without its rounding term.
inline constexpr InvVec kInv601Vec12Truncated{kInv601W12, 16, 128, Term::FloorSub, 0, 0, 0, 3};

constexpr Rgb8 Inv601Vec12Folded420(int32_t y, int32_t cb, int32_t cr) {
  return invVec(kInv601Vec12Folded420, y, cb, cr);
}
constexpr Rgb8 Inv601Vec12Folded420CrCb(int32_t y, int32_t cb, int32_t cr) {
  return invVec(kInv601Vec12Folded420CrCb, y, cb, cr);
}
constexpr Rgb8 Inv601Vec12Truncated(int32_t y, int32_t cb, int32_t cr) {
  return invVec(kInv601Vec12Truncated, y, cb, cr);
}

// Inv601Exact12Truncated: the 12-bit weights in exact 32-bit products, one
// truncating shift, no rounding term.
constexpr Sums3 Inv601Exact12TruncatedSums(int32_t y, int32_t cb, int32_t cr) {
  const InverseWeights& w = kInv601W12;
  const int32_t ty = w.luma * (y - 16);
  const int32_t u = cb - 128;
  const int32_t v = cr - 128;
  return {(ty + w.crToR * v) >> 12, (ty - w.crToG * v - w.cbToG * u) >> 12, (ty + w.cbToB * u) >> 12};
}
constexpr Rgb8 Inv601Exact12Truncated(int32_t y, int32_t cb, int32_t cr) {
  return saturate8(Inv601Exact12TruncatedSums(y, cb, cr));
}

// ---------------------------------------------------------------------------
// Lanes, split at the chroma sample
// ---------------------------------------------------------------------------

// The part of an InvVec form that depends on the chroma alone: the sum of
// each output's chroma terms and its offset, in 16-bit lanes (R, G, B in
// a, b, c). cb and cr hold 0..255.
template <InvVec K>
inline Lanes3 invVecChromaLanes(__m128i cb, __m128i cr) {
  static_assert(K.gTerm != Term::Rounded);
  const __m128i u = K.centre ? _mm_sub_epi16(cb, simd::splat16(K.centre)) : cb;
  const __m128i v = K.centre ? _mm_sub_epi16(cr, simd::splat16(K.centre)) : cr;
  __m128i r = fTerms<7>(v, K.w.crToR);
  __m128i g = addMinusTerms<K.gTerm, 7>(simd::splat16(K.gOffset), v, K.w.crToG);
  g = addMinusTerms<K.gTerm, 7>(g, u, K.w.cbToG);
  __m128i b = fTerms<7>(u, K.w.cbToB);
  if constexpr (K.rOffset != 0) r = _mm_add_epi16(r, simd::splat16(K.rOffset));
  if constexpr (K.bOffset != 0) b = _mm_add_epi16(b, simd::splat16(K.bOffset));
  return {r, g, b};
}

// The luma term of an InvVec form; y holds 0..255.
template <InvVec K>
inline __m128i invVecLumaLanes(__m128i y) {
  return fTerms<7>(K.black ? _mm_sub_epi16(y, simd::splat16(K.black)) : y, K.w.luma);
}

// Luma term plus chroma part, shifted: the R, G, B lanes before the
// saturating pack. The lane sums never leave the signed 16-bit range, so the
// grouping of the additions does not change them: these are the results of
// invVecLanes.
template <InvVec K>
inline Lanes3 invVecCombineLanes(__m128i tY, const Lanes3& chroma) {
  return {_mm_srai_epi16(_mm_add_epi16(tY, chroma.a), K.shift),
          _mm_srai_epi16(_mm_add_epi16(tY, chroma.b), K.shift),
          _mm_srai_epi16(_mm_add_epi16(tY, chroma.c), K.shift)};
}

}  // namespace zorcc
