// The fixed-point arithmetic of the YCbCr conversions: the three coefficient
// sets, their integer weights at every precision the kernels use, and each
// named arithmetic form once.
//
// Two kinds of form exist side by side and must not be swapped for one
// another, since they differ in the last bit:
//  - exact forms (32-bit products, one rounding), used by scalar tails and
//    scalar kernels;
//  - reduced-precision forms built from multiply-high terms of 16-bit lanes,
//    each term rounded or floored on its own, used by the block paths.
//
// Every form is a constexpr scalar function (what the tails and the tests
// use). The reduced forms also have a lane version (`...Lanes`) that works
// on eight 16-bit lanes and gives the same results bit for bit; the block
// paths use those. Family-specific forms are built from the same pieces:
// a `VecLuma`, `VecChroma` or `InvVec` description, or the term helpers
// rTerm/fTerm and rTerms/fTerms/fTermsU directly.
#pragma once

#include <tmmintrin.h>

#include <array>
#include <cstdint>

#include "frame/rgb_side.h"
#include "frame/simd.h"

namespace zorcc {

// ---------------------------------------------------------------------------
// Samples
// ---------------------------------------------------------------------------

struct Ycc8 {
  uint8_t y, cb, cr;
  friend constexpr bool operator==(const Ycc8&, const Ycc8&) = default;
};
struct CbCr8 {
  uint8_t cb, cr;
  friend constexpr bool operator==(const CbCr8&, const CbCr8&) = default;
};

constexpr uint8_t clampTo(int32_t v, int32_t lo, int32_t hi) {
  return uint8_t(v < lo ? lo : v > hi ? hi : v);
}
// Every inverse result lies in -300..560 before this; two comparisons give
// the same bytes as a SaturationTable load.
constexpr uint8_t saturate8(int32_t v) { return clampTo(v, 0, 255); }

// ---------------------------------------------------------------------------
// Weights (magnitudes; the signs are fixed by the output: Y adds all three,
// Cb subtracts the R and G terms, Cr subtracts the G and B terms; inverse G
// subtracts both chroma terms)
// ---------------------------------------------------------------------------

struct Weights3 {
  int32_t r, g, b;
};
struct ForwardWeights {
  Weights3 y, cb, cr;
};
struct InverseWeights {
  int32_t luma, crToR, crToG, cbToG, cbToB;
};

// Forward weights by precision: 16-bit (scale 65536), 14-bit (16384) and the
// 15-bit luma (32768) of the Vec15 forms.
inline constexpr ForwardWeights kFwd601W16{{16843, 33030, 6423}, {9699, 19071, 28770}, {28770, 24117, 4653}};
inline constexpr ForwardWeights kFwd601W14{{4211, 8258, 1606}, {2425, 4768, 7193}, {7193, 6029, 1163}};
inline constexpr ForwardWeights kFwd709CSCW16{{11993, 40239, 4063}, {6619, 22151, 28770}, {28770, 26149, 2621}};
// The 15-bit luma weights are the integers the forms use, not a rounding of
// the 16-bit ones by a rule.
inline constexpr Weights3 kFwd601W15Luma{8422, 16515, 3212};
inline constexpr Weights3 kFwd709CSCW15Luma{5997, 20120, 2032};
inline constexpr ForwardWeights kFwd709HDTVW16{{13959, 46858, 4719}, {7668, 25821, 33489}, {33489, 30409, 3080}};
inline constexpr ForwardWeights kFwd709HDTVW15{{6980, 23429, 2359}, {3834, 12911, 16744}, {16744, 15204, 1540}};

// Inverse weights by precision. The three 601 16-bit rows differ in their
// last digits; each is in use by different exports.
inline constexpr InverseWeights kInv601W16{76284, 104595, 53281, 25690, 132186};
inline constexpr InverseWeights kInv601W16Low{76282, 104593, 53279, 25689, 132184};
inline constexpr InverseWeights kInv601W16High{76294, 104595, 53281, 25625, 132186};
inline constexpr InverseWeights kInv601W13{9535, 13074, 6660, 3211, 16523};
inline constexpr InverseWeights kInv601W13Alt{9536, 13074, 6660, 3203, 16523};
inline constexpr InverseWeights kInv601W12{4769, 6537, 3330, 1605, 8263};
inline constexpr InverseWeights kInv601W12Alt{4768, 6537, 3330, 1606, 8262};
inline constexpr InverseWeights kInv601W12Low{4767, 6537, 3330, 1605, 8261};
inline constexpr InverseWeights kInv709CSCW16{76284, 117506, 34996, 13959, 138609};
inline constexpr InverseWeights kInv709CSCW13{9535, 14688, 4375, 1745, 17326};
inline constexpr InverseWeights kInv709HDTVW16{65536, 100925, 30081, 11993, 119013};
// Luma weight 8192 at scale 8192: f(Y, 7, 8192) is 16 Y exactly.
inline constexpr InverseWeights kInv709HDTVW13{8192, 12616, 3760, 1499, 14877};

// ---------------------------------------------------------------------------
// Coefficient sets
// ---------------------------------------------------------------------------

struct CoeffSet {
  ForwardWeights fwd;  // 16-bit
  int32_t lumaOffset;  // added to the exact luma sum before >> 16
  InverseWeights inv;  // 16-bit
  int32_t black;       // luma code of black, subtracted before the inverse luma weight
  int32_t lo, hi;      // every forward result is clamped to lo..hi
};

// Exact-form offsets.
inline constexpr int32_t kLumaOffsetStudio = 0x108000;   // 16.5 x 2^16: offset 16, rounding half up
inline constexpr int32_t kLumaOffsetFull = 0x8000;       // 0.5 x 2^16
inline constexpr int32_t kChromaOffsetPixel = 0x808000;  // 128.5 x 2^16
inline constexpr int32_t kChromaOffsetPair = 0x1010000;  // 128.5 x 2^17
inline constexpr int32_t kChromaOffsetPairLow = 0x1004000;  // 128.125 x 2^17
inline constexpr int32_t kCrOffsetPairCbYCr = 0x100FFFE;    // the pair offset less 2
inline constexpr int32_t kChromaOffsetQuad = 0x2008000;     // 128.125 x 2^18

inline constexpr CoeffSet Coeffs601{kFwd601W16, kLumaOffsetStudio, kInv601W16, 16, 0, 255};
inline constexpr CoeffSet Coeffs709CSC{kFwd709CSCW16, kLumaOffsetStudio, kInv709CSCW16, 16, 0, 255};
// Full-range luma, chroma gain 0.511; its forward results never reach 0 or
// 255.
inline constexpr CoeffSet Coeffs709HDTV{kFwd709HDTVW16, kLumaOffsetFull, kInv709HDTVW16, 0, 1, 254};

// ---------------------------------------------------------------------------
// Term rules of the block paths
// ---------------------------------------------------------------------------

// Rounded term: (x 2^p w + 2^14) >> 15, x 2^p a signed 16-bit value,
// 0 < w < 32768.
constexpr int32_t rTerm(int32_t x, int p, int32_t w) { return (x * (1 << p) * w + 16384) >> 15; }
// Floor term: floor(x 2^p w / 2^16). x and w carry their signs; with x and w
// non-negative, x 2^p may reach 65280 and w 65535 (unsigned lanes).
constexpr int32_t fTerm(int32_t x, int p, int32_t w) {
  return int32_t((int64_t(x) * (int64_t(1) << p) * w) >> 16);
}

// Lane versions: x holds eight 16-bit values, unscaled; the 2^P pre-scale
// happens here.
template <int P>
inline __m128i rTerms(__m128i x, int32_t w) {
  return simd::mulHiRound(_mm_slli_epi16(x, P), simd::splat16(w));
}
template <int P>
inline __m128i fTerms(__m128i x, int32_t w) {
  return simd::mulHi(_mm_slli_epi16(x, P), simd::splat16(w));
}
// Unsigned: x 2^P up to 65535 and w up to 65535.
template <int P>
inline __m128i fTermsU(__m128i x, int32_t w) {
  return simd::mulHiU(_mm_slli_epi16(x, P), simd::splat16(w));
}

// How one output combines its terms:
//   Rounded   rounded terms, the negative ones subtracted as magnitudes
//   FloorSub  floor terms, the negative ones subtracted as magnitudes:  - f(x, p, w)
//   FloorAdd  floor terms, the negative ones formed with negative weights
//             and added:  + f(x, p, -w), lower by up to 1 per term
enum class Term : uint8_t { Rounded, FloorSub, FloorAdd };

constexpr int32_t plusTerm(Term t, int32_t x, int p, int32_t w) {
  return t == Term::Rounded ? rTerm(x, p, w) : fTerm(x, p, w);
}
constexpr int32_t minusTerm(Term t, int32_t x, int p, int32_t w) {
  return t == Term::Rounded ? -rTerm(x, p, w) : t == Term::FloorSub ? -fTerm(x, p, w) : fTerm(x, p, -w);
}

template <Term T, int P>
inline __m128i plusTerms(__m128i x, int32_t w) {
  if constexpr (T == Term::Rounded) return rTerms<P>(x, w);
  else return fTerms<P>(x, w);
}
// Adds the negative term of weight magnitude w to acc.
template <Term T, int P>
inline __m128i addMinusTerms(__m128i acc, __m128i x, int32_t w) {
  if constexpr (T == Term::Rounded) return _mm_sub_epi16(acc, rTerms<P>(x, w));
  else if constexpr (T == Term::FloorSub) return _mm_sub_epi16(acc, fTerms<P>(x, w));
  else return _mm_add_epi16(acc, fTerms<P>(x, -w));
}

// Signed 16-bit results to bytes, clamped to lo..hi.
template <int32_t Lo, int32_t Hi>
inline __m128i packClamped(__m128i lo, __m128i hi) {
  __m128i v = simd::packUnsigned8(lo, hi);
  if constexpr (Lo > 0) v = _mm_max_epu8(v, simd::splat8(Lo));
  if constexpr (Hi < 255) v = _mm_min_epu8(v, simd::splat8(Hi));
  return v;
}

// ---------------------------------------------------------------------------
// Forward exact forms
// ---------------------------------------------------------------------------

// Rounding of a block's chroma: Cb or Cr = (weighted sums + offset) >> shift,
// shift 16, 17, 18 for blocks of 1, 2, 4 pixels.
struct ExactChroma {
  int shift;
  int32_t cbOffset, crOffset;
};
inline constexpr ExactChroma kExactPixel{16, kChromaOffsetPixel, kChromaOffsetPixel};
inline constexpr ExactChroma kExactPair{17, kChromaOffsetPair, kChromaOffsetPair};
inline constexpr ExactChroma kExactPairLow{17, kChromaOffsetPairLow, kChromaOffsetPairLow};
inline constexpr ExactChroma kExactQuad{18, kChromaOffsetQuad, kChromaOffsetQuad};

constexpr uint8_t fwdExactY(const CoeffSet& s, int32_t r, int32_t g, int32_t b) {
  const Weights3& w = s.fwd.y;
  return clampTo((w.r * r + w.g * g + w.b * b + s.lumaOffset) >> 16, s.lo, s.hi);
}
// From the sums of R, G and B over the block's pixels: one rounding of the
// summed weights, not an average of per-pixel chroma.
constexpr CbCr8 fwdExactCbCr(const CoeffSet& s, int32_t sR, int32_t sG, int32_t sB, const ExactChroma& k) {
  const Weights3& cb = s.fwd.cb;
  const Weights3& cr = s.fwd.cr;
  return {clampTo((cb.b * sB - cb.r * sR - cb.g * sG + k.cbOffset) >> k.shift, s.lo, s.hi),
          clampTo((cr.r * sR - cr.g * sG - cr.b * sB + k.crOffset) >> k.shift, s.lo, s.hi)};
}
constexpr Ycc8 fwdExact(const CoeffSet& s, int32_t r, int32_t g, int32_t b) {
  const CbCr8 c = fwdExactCbCr(s, r, g, b, kExactPixel);
  return {fwdExactY(s, r, g, b), c.cb, c.cr};
}

constexpr uint8_t Fwd601ExactY(int32_t r, int32_t g, int32_t b) { return fwdExactY(Coeffs601, r, g, b); }
constexpr CbCr8 Fwd601ExactCbCr(int32_t sR, int32_t sG, int32_t sB, const ExactChroma& k = kExactPixel) {
  return fwdExactCbCr(Coeffs601, sR, sG, sB, k);
}
constexpr Ycc8 Fwd601Exact(int32_t r, int32_t g, int32_t b) { return fwdExact(Coeffs601, r, g, b); }

constexpr uint8_t Fwd709CSCExactY(int32_t r, int32_t g, int32_t b) { return fwdExactY(Coeffs709CSC, r, g, b); }
constexpr CbCr8 Fwd709CSCExactCbCr(int32_t sR, int32_t sG, int32_t sB, const ExactChroma& k = kExactPixel) {
  return fwdExactCbCr(Coeffs709CSC, sR, sG, sB, k);
}
constexpr Ycc8 Fwd709CSCExact(int32_t r, int32_t g, int32_t b) { return fwdExact(Coeffs709CSC, r, g, b); }

constexpr uint8_t Fwd709HDTVExactY(int32_t r, int32_t g, int32_t b) { return fwdExactY(Coeffs709HDTV, r, g, b); }
constexpr CbCr8 Fwd709HDTVExactCbCr(int32_t sR, int32_t sG, int32_t sB, const ExactChroma& k = kExactPixel) {
  return fwdExactCbCr(Coeffs709HDTV, sR, sG, sB, k);
}
constexpr Ycc8 Fwd709HDTVExact(int32_t r, int32_t g, int32_t b) { return fwdExact(Coeffs709HDTV, r, g, b); }

// ---------------------------------------------------------------------------
// Forward reduced-precision forms
// ---------------------------------------------------------------------------

// Luma of one pixel: ((terms of R, G, B pre-scaled by 2^p) + offset) >> shift,
// then + post, clamped to lo..hi. Luma terms are all positive, so the lanes
// hold the sum unsigned: it may pass 32767 (the 16-bit-weight luma reaches
// 56204), and is shifted logically.
struct VecLuma {
  Weights3 w;
  int p;
  Term term;  // Rounded or a floor term
  int32_t offset;
  int shift;
  int32_t post;
  int32_t lo = 0, hi = 255;
};

// Chroma of one block from its sums: (positive term - two negative terms +
// offset) >> shift (arithmetic), then + post, clamped to lo..hi.
struct VecChroma {
  Weights3 cb, cr;
  int p;
  Term term;
  int32_t offset;
  int shift;
  int32_t post;
  int32_t lo = 0, hi = 255;
};

constexpr uint8_t fwdVecY(const VecLuma& k, int32_t r, int32_t g, int32_t b) {
  const int32_t sum = plusTerm(k.term, r, k.p, k.w.r) + plusTerm(k.term, g, k.p, k.w.g) +
                      plusTerm(k.term, b, k.p, k.w.b) + k.offset;
  return clampTo((sum >> k.shift) + k.post, k.lo, k.hi);
}
constexpr CbCr8 fwdVecCbCr(const VecChroma& k, int32_t sR, int32_t sG, int32_t sB) {
  const int32_t cb = plusTerm(k.term, sB, k.p, k.cb.b) + minusTerm(k.term, sR, k.p, k.cb.r) +
                     minusTerm(k.term, sG, k.p, k.cb.g) + k.offset;
  const int32_t cr = plusTerm(k.term, sR, k.p, k.cr.r) + minusTerm(k.term, sG, k.p, k.cr.g) +
                     minusTerm(k.term, sB, k.p, k.cr.b) + k.offset;
  return {clampTo((cb >> k.shift) + k.post, k.lo, k.hi), clampTo((cr >> k.shift) + k.post, k.lo, k.hi)};
}

namespace detail {
// Largest value a sum of positive terms reaches for inputs up to xMax.
constexpr int64_t maxPlus(Term t, int32_t xMax, int p, int32_t w) { return plusTerm(t, xMax, p, w); }
constexpr bool lumaFitsLanes(const VecLuma& k) {
  const int32_t scaled = 255 * (1 << k.p);
  const int64_t sum = maxPlus(k.term, 255, k.p, k.w.r) + maxPlus(k.term, 255, k.p, k.w.g) +
                      maxPlus(k.term, 255, k.p, k.w.b) + k.offset;
  return scaled <= 65535 && (k.term != Term::Rounded || scaled <= 32767) && sum < 65536 && k.offset >= 0;
}
constexpr bool chromaFitsLanes(const VecChroma& k, int32_t sMax) {
  const int32_t scaled = sMax * (1 << k.p);
  auto fits = [&](int32_t plusW, int32_t minus1, int32_t minus2) {
    const int64_t hi = plusTerm(k.term, sMax, k.p, plusW) + k.offset;
    const int64_t lo = minusTerm(k.term, sMax, k.p, minus1) + minusTerm(k.term, sMax, k.p, minus2) + k.offset;
    return hi <= 32767 && lo >= -32768;
  };
  return scaled <= 32767 && fits(k.cb.b, k.cb.r, k.cb.g) && fits(k.cr.r, k.cr.g, k.cr.b);
}
}  // namespace detail

namespace detail {
// Whether adding post << shift to the offset before the shift keeps every
// sum inside the lanes (unsigned for luma, signed for chroma): the post-offset
// is then folded into the offset, which gives the same results.
constexpr bool lumaPostFolds(const VecLuma& k) {
  const int64_t sum = maxPlus(k.term, 255, k.p, k.w.r) + maxPlus(k.term, 255, k.p, k.w.g) +
                      maxPlus(k.term, 255, k.p, k.w.b) + k.offset + (int64_t(k.post) << k.shift);
  return k.post > 0 && sum < 65536;
}
constexpr bool chromaPostFolds(const VecChroma& k, int32_t sMax) {
  const int64_t post = int64_t(k.post) << k.shift;
  auto fits = [&](int32_t plusW, int32_t minus1, int32_t minus2) {
    const int64_t hi = plusTerm(k.term, sMax, k.p, plusW) + k.offset + post;
    const int64_t lo = minusTerm(k.term, sMax, k.p, minus1) + minusTerm(k.term, sMax, k.p, minus2) + k.offset + post;
    return hi <= 32767 && lo >= -32768;
  };
  return k.post > 0 && fits(k.cb.b, k.cb.r, k.cb.g) && fits(k.cr.r, k.cr.g, k.cr.b);
}
}  // namespace detail

// Lanes, pre-scaled: r, g, b hold the samples times 2^K.p (as the form's
// terms take them) in 16-bit lanes, unsigned; the result is 16-bit lanes
// before the saturating pack (use packClamped<K.lo, K.hi>).
template <VecLuma K>
inline __m128i fwdVecYScaledLanes(__m128i r, __m128i g, __m128i b) {
  static_assert(detail::lumaFitsLanes(K), "the luma sum must fit unsigned 16-bit lanes");
  __m128i s;
  if constexpr (K.term == Term::Rounded) {
    s = _mm_add_epi16(_mm_add_epi16(simd::mulHiRound(r, simd::splat16(K.w.r)), simd::mulHiRound(g, simd::splat16(K.w.g))),
                      simd::mulHiRound(b, simd::splat16(K.w.b)));
  } else {
    s = _mm_add_epi16(_mm_add_epi16(simd::mulHiU(r, simd::splat16(K.w.r)), simd::mulHiU(g, simd::splat16(K.w.g))),
                      simd::mulHiU(b, simd::splat16(K.w.b)));
  }
  if constexpr (detail::lumaPostFolds(K)) {
    s = _mm_srli_epi16(_mm_add_epi16(s, simd::splat16(K.offset + (K.post << K.shift))), K.shift);
  } else {
    s = _mm_srli_epi16(_mm_add_epi16(s, simd::splat16(K.offset)), K.shift);
    if constexpr (K.post != 0) s = _mm_add_epi16(s, simd::splat16(K.post));
  }
  return s;
}

// Lanes: r, g, b hold 0..255 in 16-bit lanes.
template <VecLuma K>
inline __m128i fwdVecYLanes(__m128i r, __m128i g, __m128i b) {
  return fwdVecYScaledLanes<K>(_mm_slli_epi16(r, K.p), _mm_slli_epi16(g, K.p), _mm_slli_epi16(b, K.p));
}

// Luma of byte lanes 0..7 (Hi false) or 8..15 (Hi true) of r, g, b. The
// floor-term forms scale by 2^8: each byte goes straight into the high half
// of its lane.
template <VecLuma K, bool Hi>
inline __m128i fwdVecYBytes(__m128i r, __m128i g, __m128i b) {
  if constexpr (K.p == 8 && K.term != Term::Rounded) {
    const __m128i z = _mm_setzero_si128();
    auto scaled = [&](__m128i v) { return Hi ? _mm_unpackhi_epi8(z, v) : _mm_unpacklo_epi8(z, v); };
    return fwdVecYScaledLanes<K>(scaled(r), scaled(g), scaled(b));
  } else if constexpr (Hi) {
    return fwdVecYLanes<K>(simd::widenHi8(r), simd::widenHi8(g), simd::widenHi8(b));
  } else {
    return fwdVecYLanes<K>(simd::widenLo8(r), simd::widenLo8(g), simd::widenLo8(b));
  }
}

// The term of a pre-scaled lane value xs = x 2^p: rounded or floor,
// positive weight w; and the negative term of weight magnitude w added to
// acc as the form combines it.
template <Term T>
inline __m128i plusScaledTerms(__m128i xs, int32_t w) {
  if constexpr (T == Term::Rounded) return simd::mulHiRound(xs, simd::splat16(w));
  else return simd::mulHi(xs, simd::splat16(w));
}
template <Term T>
inline __m128i addMinusScaledTerms(__m128i acc, __m128i xs, int32_t w) {
  if constexpr (T == Term::Rounded) return _mm_sub_epi16(acc, simd::mulHiRound(xs, simd::splat16(w)));
  else if constexpr (T == Term::FloorSub) return _mm_sub_epi16(acc, simd::mulHi(xs, simd::splat16(w)));
  else return _mm_add_epi16(acc, simd::mulHi(xs, simd::splat16(-w)));
}

// Lanes of block sums (each sum at most SMax), pre-scaled by 2^K.p, to Cb
// (a) and Cr (b).
template <VecChroma K, int32_t SMax = 255>
inline Lanes3 fwdVecCbCrScaledLanes(__m128i sR, __m128i sG, __m128i sB) {
  static_assert(detail::chromaFitsLanes(K, SMax), "chroma terms and sums must fit signed 16-bit lanes");
  __m128i cb = plusScaledTerms<K.term>(sB, K.cb.b);
  cb = addMinusScaledTerms<K.term>(cb, sR, K.cb.r);
  cb = addMinusScaledTerms<K.term>(cb, sG, K.cb.g);
  __m128i cr = plusScaledTerms<K.term>(sR, K.cr.r);
  cr = addMinusScaledTerms<K.term>(cr, sG, K.cr.g);
  cr = addMinusScaledTerms<K.term>(cr, sB, K.cr.b);
  if constexpr (detail::chromaPostFolds(K, SMax)) {
    const __m128i offset = simd::splat16(K.offset + (K.post << K.shift));
    cb = _mm_srai_epi16(_mm_add_epi16(cb, offset), K.shift);
    cr = _mm_srai_epi16(_mm_add_epi16(cr, offset), K.shift);
  } else {
    const __m128i offset = simd::splat16(K.offset);
    cb = _mm_srai_epi16(_mm_add_epi16(cb, offset), K.shift);
    cr = _mm_srai_epi16(_mm_add_epi16(cr, offset), K.shift);
    if constexpr (K.post != 0) {
      cb = _mm_add_epi16(cb, simd::splat16(K.post));
      cr = _mm_add_epi16(cr, simd::splat16(K.post));
    }
  }
  return {cb, cr, _mm_setzero_si128()};
}

// Lanes of block sums (each sum at most SMax) to Cb (a) and Cr (b).
template <VecChroma K, int32_t SMax = 255>
inline Lanes3 fwdVecCbCrLanes(__m128i sR, __m128i sG, __m128i sB) {
  return fwdVecCbCrScaledLanes<K, SMax>(_mm_slli_epi16(sR, K.p), _mm_slli_epi16(sG, K.p), _mm_slli_epi16(sB, K.p));
}

// Sums of adjacent byte lanes (pixels 2k and 2k + 1) times 2^P as eight
// 16-bit lanes, by one multiply-add with the weight 2^P on both bytes: the
// pair sums of a chroma form already at its scale (2^P <= 64 keeps the
// weight a signed byte and 510 x 2^P a signed lane).
template <int P>
inline __m128i scaledPairSums(__m128i bytes) {
  static_assert(P >= 0 && P <= 6);
  return _mm_maddubs_epi16(bytes, simd::splat8(1 << P));
}

// Fwd601Vec14: 14-bit weights, rounded terms, units of 1/64 code.
// 1056 = 16.5 x 64; 1026 = 16 x 64 + 2; 8194 = 128 x 64 + 2; 8224 = 128.5 x 64.
inline constexpr VecLuma kFwd601Vec14Luma{kFwd601W14.y, 7, Term::Rounded, 1056, 6, 0};
inline constexpr VecLuma kFwd601Vec14LumaQuad{kFwd601W14.y, 7, Term::Rounded, 1026, 6, 0};  // most 4:2:0 encoders
inline constexpr VecLuma kFwd601Vec14Luma411{kFwd601W14.y, 7, Term::Rounded, 0, 6, 16};
inline constexpr VecChroma kFwd601Vec14Pixel{kFwd601W14.cb, kFwd601W14.cr, 7, Term::Rounded, 8194, 6, 0};
inline constexpr VecChroma kFwd601Vec14Pair{kFwd601W14.cb, kFwd601W14.cr, 6, Term::Rounded, 8224, 6, 0};
inline constexpr VecChroma kFwd601Vec14Quad{kFwd601W14.cb, kFwd601W14.cr, 5, Term::Rounded, 8194, 6, 0};
inline constexpr VecChroma kFwd601Vec14Quad411{kFwd601W14.cb, kFwd601W14.cr, 5, Term::Rounded, 0, 6, 128};

constexpr uint8_t Fwd601Vec14Y(int32_t r, int32_t g, int32_t b, const VecLuma& k = kFwd601Vec14Luma) {
  return fwdVecY(k, r, g, b);
}
constexpr CbCr8 Fwd601Vec14CbCr(int32_t sR, int32_t sG, int32_t sB, const VecChroma& k = kFwd601Vec14Pixel) {
  return fwdVecCbCr(k, sR, sG, sB);
}
constexpr Ycc8 Fwd601Vec14(int32_t r, int32_t g, int32_t b) {
  const CbCr8 c = Fwd601Vec14CbCr(r, g, b);
  return {Fwd601Vec14Y(r, g, b), c.cb, c.cr};
}

// Fwd601Vec16: 16-bit weights, floor terms; luma in 1/256 code (unsigned
// lanes), chroma in 1/128 code with negative weights added.
inline constexpr VecLuma kFwd601Vec16Luma{kFwd601W16.y, 8, Term::FloorSub, 128, 8, 16};
inline constexpr VecChroma kFwd601Vec16Chroma{kFwd601W16.cb, kFwd601W16.cr, 7, Term::FloorAdd, 64, 7, 128};

constexpr Ycc8 Fwd601Vec16(int32_t r, int32_t g, int32_t b) {
  const CbCr8 c = fwdVecCbCr(kFwd601Vec16Chroma, r, g, b);
  return {fwdVecY(kFwd601Vec16Luma, r, g, b), c.cb, c.cr};
}

// Fwd709CSCVec15 and Fwd601Vec15: 15-bit luma, 16-bit chroma of a block of
// four (p = 5), magnitudes subtracted. 2112 = 16.5 x 128; 16400 = 128.125 x 128.
inline constexpr VecLuma kFwd709CSCVec15Luma{kFwd709CSCW15Luma, 8, Term::FloorSub, 2112, 7, 0};
inline constexpr VecChroma kFwd709CSCVec15Chroma{kFwd709CSCW16.cb, kFwd709CSCW16.cr, 5, Term::FloorSub, 16400, 7, 0};
inline constexpr VecLuma kFwd601Vec15Luma{kFwd601W15Luma, 8, Term::FloorSub, 2112, 7, 0};
inline constexpr VecChroma kFwd601Vec15Chroma{kFwd601W16.cb, kFwd601W16.cr, 5, Term::FloorSub, 16400, 7, 0};

constexpr uint8_t Fwd709CSCVec15Y(int32_t r, int32_t g, int32_t b) { return fwdVecY(kFwd709CSCVec15Luma, r, g, b); }
constexpr CbCr8 Fwd709CSCVec15CbCr(int32_t sR, int32_t sG, int32_t sB) {
  return fwdVecCbCr(kFwd709CSCVec15Chroma, sR, sG, sB);
}
constexpr uint8_t Fwd601Vec15Y(int32_t r, int32_t g, int32_t b) { return fwdVecY(kFwd601Vec15Luma, r, g, b); }
constexpr CbCr8 Fwd601Vec15CbCr(int32_t sR, int32_t sG, int32_t sB) {
  return fwdVecCbCr(kFwd601Vec15Chroma, sR, sG, sB);
}

// Fwd709HDTVVec15: 15-bit weights, every result clamped to 1..254. The
// chroma of a 2x2 block subtracts magnitudes (p = 5); that of a pair adds
// negative weights (p = 6).
inline constexpr VecLuma kFwd709HDTVVec15Luma{kFwd709HDTVW15.y, 8, Term::FloorSub, 64, 7, 0, 1, 254};
inline constexpr VecChroma kFwd709HDTVVec15Quad{kFwd709HDTVW15.cb, kFwd709HDTVW15.cr, 5, Term::FloorSub, 8224, 6, 0,
                                                1, 254};
inline constexpr VecChroma kFwd709HDTVVec15Pair{kFwd709HDTVW15.cb, kFwd709HDTVW15.cr, 6, Term::FloorAdd, 8224, 6, 0,
                                                1, 254};

constexpr uint8_t Fwd709HDTVVec15Y(int32_t r, int32_t g, int32_t b) {
  return fwdVecY(kFwd709HDTVVec15Luma, r, g, b);
}
constexpr CbCr8 Fwd709HDTVVec15CbCrQuad(int32_t sR, int32_t sG, int32_t sB) {
  return fwdVecCbCr(kFwd709HDTVVec15Quad, sR, sG, sB);
}
constexpr CbCr8 Fwd709HDTVVec15CbCrPair(int32_t sR, int32_t sG, int32_t sB) {
  return fwdVecCbCr(kFwd709HDTVVec15Pair, sR, sG, sB);
}

// ---------------------------------------------------------------------------
// Inverse exact forms
// ---------------------------------------------------------------------------

// R = (luma (Y - black) + crToR (Cr - 128) + rOffset) >> 16, G and B
// likewise, saturated.
struct InvExact {
  InverseWeights w;
  int32_t black;
  int32_t rOffset, gOffset, bOffset;
};

// The shifted sums before saturation (every form keeps them in -300..560,
// so they may index the SaturationTable ramp).
struct Sums3 {
  int32_t r, g, b;
};

constexpr Sums3 invExactSums(const InvExact& k, int32_t y, int32_t cb, int32_t cr) {
  const int32_t ty = k.w.luma * (y - k.black);
  const int32_t u = cb - 128;
  const int32_t v = cr - 128;
  return {(ty + k.w.crToR * v + k.rOffset) >> 16, (ty - k.w.crToG * v - k.w.cbToG * u + k.gOffset) >> 16,
          (ty + k.w.cbToB * u + k.bOffset) >> 16};
}
constexpr Rgb8 saturate8(const Sums3& s) { return {saturate8(s.r), saturate8(s.g), saturate8(s.b)}; }
constexpr Rgb8 invExact(const InvExact& k, int32_t y, int32_t cb, int32_t cr) {
  return saturate8(invExactSums(k, y, cb, cr));
}

inline constexpr InvExact kInv601Rounded{kInv601W16, 16, 32768, 32768, 32768};
inline constexpr InvExact kInv601RoundedLow{kInv601W16Low, 16, 32768, 32768, 32768};
inline constexpr InvExact kInv601Truncated{kInv601W16, 16, 0, 0, 0};
// The offsets that follow from the decimal coefficients: the truncated sums
// lowered by 57 (R), 14 (G) and 13 (B).
inline constexpr InvExact kInv601TruncatedBiased{kInv601W16, 16, -57, -14, -13};
inline constexpr InvExact kInv709CSCRounded{kInv709CSCW16, 16, 32768, 32768, 32768};
inline constexpr InvExact kInv709HDTVRounded{kInv709HDTVW16, 0, 32768, 32768, 32768};

constexpr Rgb8 Inv601Rounded(int32_t y, int32_t cb, int32_t cr) { return invExact(kInv601Rounded, y, cb, cr); }
constexpr Rgb8 Inv601RoundedLow(int32_t y, int32_t cb, int32_t cr) { return invExact(kInv601RoundedLow, y, cb, cr); }
constexpr Rgb8 Inv601Truncated(int32_t y, int32_t cb, int32_t cr) { return invExact(kInv601Truncated, y, cb, cr); }
constexpr Rgb8 Inv601TruncatedBiased(int32_t y, int32_t cb, int32_t cr) {
  return invExact(kInv601TruncatedBiased, y, cb, cr);
}
constexpr Rgb8 Inv709CSCRounded(int32_t y, int32_t cb, int32_t cr) { return invExact(kInv709CSCRounded, y, cb, cr); }
constexpr Rgb8 Inv709HDTVRounded(int32_t y, int32_t cb, int32_t cr) {
  return invExact(kInv709HDTVRounded, y, cb, cr);
}

// The exact forms on 16-bit lanes, bit for bit: the 32-bit products by
// multiply-adds of 16-bit pairs of raw codes. Each weight w splits into a
// whole multiple of 2^16 and a rest that fits 16 bits, w = a 2^16 + b; the
// multiples add after the shift, (a 2^16 x + s) >> 16 = a x + (s >> 16), and
// the centring of the codes (Y - black, Cb - 128, Cr - 128) folds into the
// constant added before the shift.
namespace detail {
struct WeightSplit {
  int32_t whole, rest;
};
constexpr WeightSplit splitWeight(int32_t w) {
  const int32_t whole = (w + 32768) >> 16;
  return {whole, w - whole * 65536};
}
// The 16-bit pair (a, b) of every 32-bit lane, for _mm_madd_epi16.
inline __m128i pairWeights(int32_t a, int32_t b) {
  return _mm_set1_epi32(int32_t((uint32_t(uint16_t(b)) << 16) | uint16_t(a)));
}
// One channel of four pixels in 32-bit lanes: the whole multiples of the
// pair (x1, x2) (wholes w1, w2) plus the shifted sum of the rests; `third`
// is a second pair (x3, 0) with weight w3 (green's Cb term), c the offset.
template <int32_t W1, int32_t W2, int32_t R1, int32_t R2, int32_t W3, int32_t R3, int32_t C>
inline __m128i exactChannel(__m128i pair, __m128i third) {
  __m128i rest = _mm_madd_epi16(pair, pairWeights(R1, R2));
  if constexpr (R3 != 0) rest = _mm_add_epi32(rest, _mm_madd_epi16(third, pairWeights(R3, 0)));
  __m128i v = _mm_srai_epi32(_mm_add_epi32(rest, _mm_set1_epi32(C)), 16);
  if constexpr (W1 != 0 || W2 != 0) v = _mm_add_epi32(v, _mm_madd_epi16(pair, pairWeights(W1, W2)));
  if constexpr (W3 != 0) v = _mm_add_epi32(v, _mm_madd_epi16(third, pairWeights(W3, 0)));
  return v;
}
}  // namespace detail

// Eight pixels from their raw code pairs (Y, Cr) and (Cb, Y), 16 bits each
// in 32-bit lanes (lo: pixels 0..3, hi: 4..7): the exact form's shifted sums
// (invExactSums, before saturation) in 16-bit lanes.
template <InvExact K>
inline Lanes3 invExactPairLanes(__m128i yvLo, __m128i uyLo, __m128i yvHi, __m128i uyHi) {
  using detail::splitWeight;
  static constexpr detail::WeightSplit l = splitWeight(K.w.luma), rv = splitWeight(K.w.crToR),
                                       gv = splitWeight(-K.w.crToG), gu = splitWeight(-K.w.cbToG),
                                       bu = splitWeight(K.w.cbToB);
  // The centring of each channel, moved before the shift (whole parts times
  // 2^16 included).
  static constexpr int32_t kY = K.black, kC = 128;
  static constexpr int32_t cR = K.rOffset - (l.rest * kY + rv.rest * kC) - 65536 * (l.whole * kY + rv.whole * kC);
  static constexpr int32_t cG =
      K.gOffset - (l.rest * kY + gv.rest * kC + gu.rest * kC) - 65536 * (l.whole * kY + gv.whole * kC + gu.whole * kC);
  static constexpr int32_t cB = K.bOffset - (bu.rest * kC + l.rest * kY) - 65536 * (bu.whole * kC + l.whole * kY);
  auto r = [](__m128i yv) { return detail::exactChannel<l.whole, rv.whole, l.rest, rv.rest, 0, 0, cR>(yv, yv); };
  auto g = [](__m128i yv, __m128i uy) {
    return detail::exactChannel<l.whole, gv.whole, l.rest, gv.rest, gu.whole, gu.rest, cG>(yv, uy);
  };
  auto b = [](__m128i uy) { return detail::exactChannel<bu.whole, l.whole, bu.rest, l.rest, 0, 0, cB>(uy, uy); };
  return {simd::packSigned16(r(yvLo), r(yvHi)), simd::packSigned16(g(yvLo, uyLo), g(yvHi, uyHi)),
          simd::packSigned16(b(uyLo), b(uyHi))};
}

// The same from codes in 16-bit lanes (y, cb, cr of pixels 0..7).
template <InvExact K>
inline Lanes3 invExactLanes(__m128i y, __m128i cb, __m128i cr) {
  return invExactPairLanes<K>(_mm_unpacklo_epi16(y, cr), _mm_unpacklo_epi16(cb, y), _mm_unpackhi_epi16(y, cr),
                              _mm_unpackhi_epi16(cb, y));
}

// ---------------------------------------------------------------------------
// Inverse reduced-precision forms
// ---------------------------------------------------------------------------

// Floor terms of pre-scaled (p = 7) samples: tY = f(Y - black, 7, luma);
// R = (tY + f(Cr - centre, 7, crToR) + rOffset) >> shift; B likewise;
// G = (tY - f(Cr', 7, crToG) - f(Cb', 7, cbToG) + gOffset) >> shift, or with
// negative weights added when gTerm is FloorAdd. Saturated to 0..255.
struct InvVec {
  InverseWeights w;
  int32_t black;   // 16 on centred luma, 0 on raw codes
  int32_t centre;  // 128 on centred chroma, 0 on raw codes
  Term gTerm;      // FloorSub or FloorAdd
  int32_t rOffset, gOffset, bOffset;
  int shift;
};

constexpr Sums3 invVecSums(const InvVec& k, int32_t y, int32_t cb, int32_t cr) {
  const int32_t ty = fTerm(y - k.black, 7, k.w.luma);
  const int32_t u = cb - k.centre;
  const int32_t v = cr - k.centre;
  const int32_t g = ty + minusTerm(k.gTerm, v, 7, k.w.crToG) + minusTerm(k.gTerm, u, 7, k.w.cbToG) + k.gOffset;
  return {(ty + fTerm(v, 7, k.w.crToR) + k.rOffset) >> k.shift, g >> k.shift,
          (ty + fTerm(u, 7, k.w.cbToB) + k.bOffset) >> k.shift};
}
constexpr Rgb8 invVec(const InvVec& k, int32_t y, int32_t cb, int32_t cr) {
  return saturate8(invVecSums(k, y, cb, cr));
}

namespace detail {
// FloorAdd: green's weights are negative and its terms added.
template <InvVec K>
inline constexpr int32_t kGreenSign = K.gTerm == Term::FloorAdd ? -1 : 1;

// Joins the luma term ty with the chroma terms of R, of G (its two terms
// already summed, with kGreenSign on their weights) and of B, adds the
// offsets and shifts. The lanes wrap modulo 2^16 and every sum stays in the
// signed 16-bit range, so the order of the additions does not change them:
// one offset shared by the three outputs is added to the luma term once,
// and green's chroma sum meets the luma term last (no copy of it is
// needed).
template <InvVec K>
inline Lanes3 invVecJoin(__m128i ty, __m128i r, __m128i g, __m128i b) {
  constexpr bool kSharedOffset = K.rOffset == K.gOffset && K.gOffset == K.bOffset;
  if constexpr (kSharedOffset) {
    if constexpr (K.rOffset != 0) ty = _mm_add_epi16(ty, simd::splat16(K.rOffset));
  } else {
    if constexpr (K.rOffset != 0) r = _mm_add_epi16(r, simd::splat16(K.rOffset));
    // Green's offset goes with its chroma sum, negated where the sum is
    // subtracted.
    if constexpr (K.gOffset != 0) g = _mm_add_epi16(g, simd::splat16(-kGreenSign<K> * K.gOffset));
    if constexpr (K.bOffset != 0) b = _mm_add_epi16(b, simd::splat16(K.bOffset));
  }
  r = _mm_add_epi16(r, ty);
  b = _mm_add_epi16(b, ty);
  g = K.gTerm == Term::FloorAdd ? _mm_add_epi16(ty, g) : _mm_sub_epi16(ty, g);
  return {_mm_srai_epi16(r, K.shift), _mm_srai_epi16(g, K.shift), _mm_srai_epi16(b, K.shift)};
}
}  // namespace detail

// Lanes: y, cb, cr hold 0..255 in 16-bit lanes; the results (R, G, B in
// a, b, c) are 16-bit lanes before the saturating pack.
template <InvVec K>
inline Lanes3 invVecLanes(__m128i y, __m128i cb, __m128i cr) {
  static_assert(K.gTerm != Term::Rounded);
  constexpr int32_t kGSign = detail::kGreenSign<K>;
  const __m128i ty = fTerms<7>(K.black ? _mm_sub_epi16(y, simd::splat16(K.black)) : y, K.w.luma);
  const __m128i u = K.centre ? _mm_sub_epi16(cb, simd::splat16(K.centre)) : cb;
  const __m128i v = K.centre ? _mm_sub_epi16(cr, simd::splat16(K.centre)) : cr;
  return detail::invVecJoin<K>(ty, fTerms<7>(v, K.w.crToR),
                               _mm_add_epi16(fTerms<7>(v, kGSign * K.w.crToG), fTerms<7>(u, kGSign * K.w.cbToG)),
                               fTerms<7>(u, K.w.cbToB));
}

// The same results straight from the bytes, each input scaled by 2^6 or
// 2^7. A term's product x 2^7 w may be formed as (x 2^6)(2 w), which gives
// the same multiply-high; samples scaled by 2^6 come from one unpack into
// (sample, centre) byte pairs and one pmaddubsw by (64, -64), in place of a
// widening, a subtraction and a shift. Where a doubled weight would leave
// the signed 16-bit range, that input is scaled by 2^7 the usual way. Luma
// keeps the shift: a multiply-add there would queue behind the terms'
// multiplies, which share its execution port, while the shift port has room.

namespace detail {
constexpr bool doubles(int32_t w) { return 2 * w >= -32768 && 2 * w <= 32767; }
// The scale (6 or 7) of an input that meets the weights w1 and w2.
constexpr int inputScale(int32_t w1, int32_t w2) { return doubles(w1) && doubles(w2) ? 6 : 7; }
}  // namespace detail

// (byte - Centre) 2^S, S = 6 or 7, for byte lanes 0..7 (Hi false) or 8..15
// (Hi true), as eight 16-bit lanes.
template <int32_t Centre, int S, bool Hi>
inline __m128i scaledLanes(__m128i bytes) {
  static_assert(Centre >= 0 && Centre <= 255 && (S == 6 || S == 7));
  if constexpr (S == 6) {
    const __m128i c = simd::splat8(Centre);
    const __m128i pairs = Hi ? _mm_unpackhi_epi8(bytes, c) : _mm_unpacklo_epi8(bytes, c);
    return _mm_maddubs_epi16(pairs, simd::splat16(0xC040));  // bytes 64, -64
  } else {
    __m128i x = Hi ? simd::widenHi8(bytes) : simd::widenLo8(bytes);
    if constexpr (Centre != 0) x = _mm_sub_epi16(x, simd::splat16(Centre));
    return _mm_slli_epi16(x, 7);
  }
}

// f(x, 7, W) of xs = x 2^S (|x| <= 255), W signed.
template <int S, int32_t W>
inline __m128i fTerms7Of(__m128i xs) {
  static_assert(S == 7 || (S == 6 && detail::doubles(W)));
  return simd::mulHi(xs, simd::splat16(S == 6 ? 2 * W : W));
}

// invVecLanes of byte lanes 0..7 (Hi false) or 8..15 (Hi true) of Y, Cb,
// Cr.
template <InvVec K, bool Hi>
inline Lanes3 invVecBytesLanes(__m128i y, __m128i cb, __m128i cr) {
  static_assert(K.gTerm != Term::Rounded);
  constexpr int kU = detail::inputScale(K.w.cbToG, K.w.cbToB);
  constexpr int kV = detail::inputScale(K.w.crToG, K.w.crToR);
  constexpr int32_t kGSign = detail::kGreenSign<K>;
  const __m128i u = scaledLanes<K.centre, kU, Hi>(cb);
  const __m128i v = scaledLanes<K.centre, kV, Hi>(cr);
  const __m128i ty = fTerms7Of<7, K.w.luma>(scaledLanes<K.black, 7, Hi>(y));
  return detail::invVecJoin<K>(
      ty, fTerms7Of<kV, K.w.crToR>(v),
      _mm_add_epi16(fTerms7Of<kV, kGSign * K.w.crToG>(v), fTerms7Of<kU, kGSign * K.w.cbToG>(u)),
      fTerms7Of<kU, K.w.cbToB>(u));
}

inline constexpr InvVec kInv601Vec12{kInv601W12, 16, 128, Term::FloorSub, 4, 4, 4, 3};
// On raw codes, the centring folded into the offsets.
inline constexpr InvVec kInv601Vec12Folded{kInv601W12Alt, 0, 0, Term::FloorSub, -1783, 1085, -2214, 3};
inline constexpr InvVec kInv601Vec13{kInv601W13, 16, 128, Term::FloorSub, 8, 8, 8, 4};
inline constexpr InvVec kInv601Vec13Truncated{kInv601W13Alt, 16, 128, Term::FloorAdd, 0, 0, 0, 4};
inline constexpr InvVec kInv709CSCVec13{kInv709CSCW13, 16, 128, Term::FloorAdd, 8, 8, 8, 4};
inline constexpr InvVec kInv709CSCVec13Sub{kInv709CSCW13, 16, 128, Term::FloorSub, 8, 8, 8, 4};
inline constexpr InvVec kInv709HDTVVec13{kInv709HDTVW13, 0, 128, Term::FloorAdd, 8, 8, 8, 4};
inline constexpr InvVec kInv709HDTVVec13Sub{kInv709HDTVW13, 0, 128, Term::FloorSub, 8, 8, 8, 4};

constexpr Rgb8 Inv601Vec12(int32_t y, int32_t cb, int32_t cr) { return invVec(kInv601Vec12, y, cb, cr); }
constexpr Rgb8 Inv601Vec12Folded(int32_t y, int32_t cb, int32_t cr) { return invVec(kInv601Vec12Folded, y, cb, cr); }
constexpr Rgb8 Inv601Vec13(int32_t y, int32_t cb, int32_t cr) { return invVec(kInv601Vec13, y, cb, cr); }
constexpr Rgb8 Inv601Vec13Truncated(int32_t y, int32_t cb, int32_t cr) {
  return invVec(kInv601Vec13Truncated, y, cb, cr);
}
constexpr Rgb8 Inv709CSCVec13(int32_t y, int32_t cb, int32_t cr) { return invVec(kInv709CSCVec13, y, cb, cr); }
constexpr Rgb8 Inv709CSCVec13Sub(int32_t y, int32_t cb, int32_t cr) { return invVec(kInv709CSCVec13Sub, y, cb, cr); }
constexpr Rgb8 Inv709HDTVVec13(int32_t y, int32_t cb, int32_t cr) { return invVec(kInv709HDTVVec13, y, cb, cr); }
constexpr Rgb8 Inv709HDTVVec13Sub(int32_t y, int32_t cb, int32_t cr) {
  return invVec(kInv709HDTVVec13Sub, y, cb, cr);
}

}  // namespace zorcc
