// SSSE3 lane forms of the AHD arithmetic, eight samples in 16-bit lanes
// (16-bit samples, or bytes widened), each giving exactly what its scalar
// form in forms.h gives.
//
// The green and colour rules never leave 16 bits: a sum of two samples is
// carried as its halved value and its lost low bit, and the clamps are
// saturating adds and subtractions. The 8-bit kernels run the same forms on
// widened bytes and pack with unsigned saturation, which is their clamp at
// 255.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/simd.h"

namespace zorcc::ahd::lanes {

[[gnu::always_inline]] inline __m128i one16() { return _mm_set1_epi16(1); }
[[gnu::always_inline]] inline __m128i sign16() { return _mm_set1_epi16(int16_t(0x8000)); }

// Unsigned 16-bit minimum, maximum and distance (SSE4.1 has the first two).
[[gnu::always_inline]] inline __m128i minU16(__m128i a, __m128i b) { return _mm_sub_epi16(a, _mm_subs_epu16(a, b)); }
[[gnu::always_inline]] inline __m128i maxU16(__m128i a, __m128i b) { return _mm_add_epi16(b, _mm_subs_epu16(a, b)); }
[[gnu::always_inline]] inline __m128i distanceU16(__m128i a, __m128i b) { return _mm_or_si128(_mm_subs_epu16(a, b), _mm_subs_epu16(b, a)); }
// a <= b on unsigned 16-bit lanes.
[[gnu::always_inline]] inline __m128i atMostU16(__m128i a, __m128i b) { return _mm_cmpeq_epi16(_mm_subs_epu16(a, b), _mm_setzero_si128()); }

// floor((a + b) / 2) of unsigned lanes: pavgw rounds up, the lost bit comes
// off again.
[[gnu::always_inline]] inline __m128i halfSum(__m128i a, __m128i b) {
  return _mm_sub_epi16(_mm_avg_epu16(a, b), _mm_and_si128(_mm_xor_si128(a, b), one16()));
}

// greenCandidate: the quarter of the second difference, floor((2c - p - q)
// / 4), lies in -32768 .. 32767. With hp = floor((p + q) / 2) and its lost
// bit e it is floor((c - hp) / 2) - (e AND c - hp even), and floor((c - hp)
// / 2) + 32768 is pavgw(c, ~hp). The sum with the mean of the greens is held
// between them by saturating steps.
[[gnu::always_inline]] inline __m128i greenCandidate(__m128i a, __m128i b, __m128i c, __m128i p, __m128i q) {
  const __m128i lo = minU16(a, b);
  const __m128i hi = maxU16(a, b);
  const __m128i mean = halfSum(a, b);
  const __m128i pq = _mm_xor_si128(p, q);
  const __m128i hp = _mm_sub_epi16(_mm_avg_epu16(p, q), _mm_and_si128(pq, one16()));
  const __m128i half = _mm_xor_si128(_mm_avg_epu16(c, _mm_xor_si128(hp, _mm_set1_epi16(-1))), sign16());
  const __m128i borrow = _mm_andnot_si128(_mm_xor_si128(c, hp), _mm_and_si128(pq, one16()));
  const __m128i t = _mm_sub_epi16(half, borrow);
  const __m128i negative = _mm_cmpgt_epi16(_mm_setzero_si128(), t);
  const __m128i up = _mm_andnot_si128(negative, t);
  const __m128i down = _mm_and_si128(negative, _mm_sub_epi16(_mm_setzero_si128(), t));
  const __m128i g = _mm_subs_epu16(_mm_adds_epu16(mean, up), down);
  return minU16(maxU16(g, lo), hi);
}

// A difference of two sums of two samples, (s1 + s2) - (g1 + g2), kept as
// floor of its half, hs - q, and its low bit: hs = floor((s1 + s2) / 2),
// q = floor((g1 + g2) / 2) + the borrow of the two lost bits.
struct HalfDifference {
  __m128i hs;
  __m128i q;
  __m128i low;
};

[[gnu::always_inline]] inline HalfDifference halfDifference(__m128i s1, __m128i s2, __m128i g1, __m128i g2) {
  const __m128i es = _mm_and_si128(_mm_xor_si128(s1, s2), one16());
  const __m128i eg = _mm_and_si128(_mm_xor_si128(g1, g2), one16());
  return {halfSum(s1, s2), _mm_add_epi16(halfSum(g1, g2), _mm_andnot_si128(es, eg)), _mm_xor_si128(es, eg)};
}

// clamp(g + hs - q) to 0 .. 65535, hs and q unsigned.
[[gnu::always_inline]] inline __m128i addClamped(__m128i g, __m128i hs, __m128i q) {
  return _mm_subs_epu16(_mm_adds_epu16(_mm_subs_epu16(g, q), hs), _mm_subs_epu16(q, g));
}

// colourFromPair: clamp(g + floor(((s1 + s2) - (g1 + g2)) / 2)).
[[gnu::always_inline]] inline __m128i colourFromPair(__m128i g, const HalfDifference& d) { return addClamped(g, d.hs, d.q); }

// colourFromDiagonals from the vertical pair differences X1, X2 of the
// columns left and right of the site: clamp(g + floor((X1 + X2) / 4)), where
// floor((X1 + X2) / 4) = floor((H1 + H2 + (low1 AND low2)) / 2) for the
// halves Hi = hs_i - q_i, again a half difference of two unsigned sums.
[[gnu::always_inline]] inline __m128i colourFromDiagonals(__m128i g, const HalfDifference& d1, const HalfDifference& d2) {
  const __m128i carry = _mm_and_si128(d1.low, d2.low);
  const __m128i xs = _mm_xor_si128(d1.hs, d2.hs);
  const __m128i hs = _mm_sub_epi16(_mm_avg_epu16(d1.hs, d2.hs), _mm_andnot_si128(carry, _mm_and_si128(xs, one16())));
  const __m128i es = _mm_and_si128(_mm_xor_si128(xs, carry), one16());
  const __m128i eq = _mm_and_si128(_mm_xor_si128(d1.q, d2.q), one16());
  const __m128i q = _mm_add_epi16(halfSum(d1.q, d2.q), _mm_andnot_si128(es, eq));
  return addClamped(g, hs, q);
}

// Lanes whose column is a green site: the even lanes or the odd ones.
[[gnu::always_inline]] inline __m128i greenLanes(bool evenLanes) {
  return evenLanes ? _mm_set1_epi32(0x0000FFFF) : _mm_set1_epi32(int32_t(0xFFFF0000u));
}

// Eight samples of type T at p (any alignment) in 16-bit lanes, and back
// (bytes with unsigned saturation).
template <typename T>
[[gnu::always_inline]] inline __m128i loadSamples(const void* p) {
  if constexpr (sizeof(T) == 2) {
    return simd::load16(static_cast<const uint8_t*>(p));
  } else {
    return simd::widenLo8(simd::load8(static_cast<const uint8_t*>(p)));
  }
}
template <typename T>
[[gnu::always_inline]] inline void storeSamples(void* p, __m128i v) {
  if constexpr (sizeof(T) == 2) {
    simd::store16(static_cast<uint8_t*>(p), v);
  } else {
    simd::store8(static_cast<uint8_t*>(p), _mm_packus_epi16(v, v));
  }
}

// Eight signed differences (16-bit elements, or signed bytes) in 16-bit
// lanes, and back.
template <typename D>
[[gnu::always_inline]] inline __m128i loadDifferences(const D* p) {
  if constexpr (sizeof(D) == 2) {
    return simd::load16(reinterpret_cast<const uint8_t*>(p));
  } else {
    const __m128i b = simd::load8(reinterpret_cast<const uint8_t*>(p));
    return _mm_srai_epi16(_mm_unpacklo_epi8(b, b), 8);
  }
}
template <typename D>
[[gnu::always_inline]] inline void storeDifferences(D* p, __m128i v) {
  if constexpr (sizeof(D) == 2) {
    simd::store16(reinterpret_cast<uint8_t*>(p), v);
  } else {
    simd::store8(reinterpret_cast<uint8_t*>(p), _mm_packs_epi16(v, v));
  }
}

// ---------------------------------------------------------------------------
// Homogeneity colours of eight candidate pixels: Y unsigned, Cb and Cr
// signed, each in 16-bit lanes.
// ---------------------------------------------------------------------------
struct Colours {
  __m128i y, cb, cr;
};

// Bytes: every product and sum fits 16 bits (the sum of Y reaches 56228,
// unsigned; those of Cb and Cr stay within -28560 .. 28688).
[[gnu::always_inline]] inline Colours homogeneityColour8(__m128i r, __m128i g, __m128i b) {
  const auto sum = [&](int16_t cr, int16_t cg, int16_t cb) {
    return _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(r, _mm_set1_epi16(cr)), _mm_mullo_epi16(g, _mm_set1_epi16(cg))),
                         _mm_add_epi16(_mm_mullo_epi16(b, _mm_set1_epi16(cb)), _mm_set1_epi16(128)));
  };
  return {_mm_srli_epi16(sum(66, 129, 25), 8), _mm_srai_epi16(sum(-38, -74, 112), 8),
          _mm_srai_epi16(sum(112, -94, -18), 8)};
}

// 16-bit samples: pmaddwd on the samples less 32768 (signed), the removed
// 32768s folded into the constant; Y is formed less 32768 so that the signed
// pack keeps it exactly.
[[gnu::always_inline]] inline Colours homogeneityColour16(__m128i r, __m128i g, __m128i b) {
  const __m128i rs = _mm_xor_si128(r, sign16()), gs = _mm_xor_si128(g, sign16()), bs = _mm_xor_si128(b, sign16());
  const __m128i rgLo = _mm_unpacklo_epi16(rs, gs), rgHi = _mm_unpackhi_epi16(rs, gs);
  const __m128i bLo = _mm_unpacklo_epi16(bs, one16()), bHi = _mm_unpackhi_epi16(bs, one16());
  const auto channel = [&](int16_t cr, int16_t cg, int16_t cb, int32_t offset) {
    const __m128i mrg = _mm_setr_epi16(cr, cg, cr, cg, cr, cg, cr, cg);
    const __m128i mb = _mm_setr_epi16(cb, 128, cb, 128, cb, 128, cb, 128);
    const __m128i k = _mm_set1_epi32(offset);
    const __m128i lo = _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(rgLo, mrg), _mm_madd_epi16(bLo, mb)), k);
    const __m128i hi = _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(rgHi, mrg), _mm_madd_epi16(bHi, mb)), k);
    return _mm_packs_epi32(_mm_srai_epi32(lo, 8), _mm_srai_epi32(hi, 8));
  };
  // Y: the coefficients sum to 220, so 220 x 32768 returns; less 32768 x 256.
  const __m128i y = _mm_xor_si128(channel(66, 129, 25, 220 * 32768 - 32768 * 256), sign16());
  // Cb and Cr: the coefficients sum to 0.
  return {y, channel(-38, -74, 112, 0), channel(112, -94, -18, 0)};
}

// ---------------------------------------------------------------------------
// Eight pixels of three 16-bit samples, interleaved: 48 bytes in three
// vectors.
// ---------------------------------------------------------------------------
constexpr simd::detail::Mask scatterWords3(int part, int channel) {
  simd::detail::Mask m{};
  for (int w = 0; w < 8; ++w) {
    const int at = 8 * part + w;
    const bool mine = at % 3 == channel;
    m[size_t(2 * w)] = int8_t(mine ? 2 * (at / 3) : -128);
    m[size_t(2 * w + 1)] = int8_t(mine ? 2 * (at / 3) + 1 : -128);
  }
  return m;
}

template <int P>
[[gnu::always_inline]] inline __m128i interleaveWords3Part(__m128i c0, __m128i c1, __m128i c2) {
  using simd::detail::maskVector;
  return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(c0, maskVector<scatterWords3(P, 0)>()),
                                   _mm_shuffle_epi8(c1, maskVector<scatterWords3(P, 1)>())),
                      _mm_shuffle_epi8(c2, maskVector<scatterWords3(P, 2)>()));
}

// Eight R, G, B pixels (one channel per vector, 16-bit lanes) to the
// destination: 48 bytes of 16-bit samples, or 24 bytes.
template <typename T>
[[gnu::always_inline]] inline void storePixels(uint8_t* dst, __m128i r, __m128i g, __m128i b) {
  if constexpr (sizeof(T) == 2) {
    simd::store16(dst, interleaveWords3Part<0>(r, g, b));
    simd::store16(dst + 16, interleaveWords3Part<1>(r, g, b));
    simd::store16(dst + 32, interleaveWords3Part<2>(r, g, b));
  } else {
    const simd::Bytes3 px = simd::interleave3(_mm_packus_epi16(r, r), _mm_packus_epi16(g, g), _mm_packus_epi16(b, b));
    simd::store16(dst, px.c0);
    simd::store8(dst + 16, px.c1);
  }
}

}  // namespace zorcc::ahd::lanes
