// RGB to CbYCr422 with the chroma of each pair filtered horizontally by
// ChromaPairFilter121 (weights 1/4, 1/2, 1/4 on pixels 2k - 1, 2k, 2k + 1;
// a neutral pixel stands left of every row), directly or after mapping every
// sample through Bt709GammaTable.
#include <tmmintrin.h>

#include <cstdint>

#include "frame/bt709_gamma_table.h"
#include "frame/rgb_side.h"
#include "frame/checks.h"
#include "frame/rows.h"
#include "frame/simd.h"
#include "ycbcr/forms.h"
#include "ycbcr/forms422.h"
#include "ycbcr/layouts.h"
#include "ycbcr/ycbcr422_encode_kernels.h"
#include "ycbcr/ycbcr422_partition.h"
#include "zorcc.h"

namespace zorcc {
namespace {

using In = PixelReader<kRgb3>;
using Out = Packed422RowOut<kCbYCr422>;

// The filter on the chroma terms t of eight pixels (even, odd, ...), with
// `before` the terms of the eight pixels before them (only its lane 7, the
// odd pixel left of the first pair, counts): lane 2k of the result holds
// t(2k - 1) + t(2k) and lane 2k + 1 holds t(2k + 1), so that adding
// adjacent lanes gives each pair its three terms.
inline __m128i filterTerms(__m128i t, __m128i before) {
  const __m128i evenLanes = _mm_setr_epi16(-1, 0, -1, 0, -1, 0, -1, 0);
  const __m128i left = _mm_and_si128(_mm_alignr_epi8(t, before, 14), evenLanes);  // t(2k - 1) in lane 2k
  return _mm_add_epi16(t, left);
}
inline __m128i finishChroma(__m128i sumsLo, __m128i sumsHi) {
  const __m128i pairs = _mm_hadd_epi16(sumsLo, sumsHi);
  return _mm_srai_epi16(_mm_add_epi16(pairs, simd::splat16(kFilteredOffset)), kFilteredShift);
}

// The block part's running state: the chroma terms of the last pixel
// converted (lane 7), zero before the first pair of a row.
struct FilterCarry {
  __m128i cb = _mm_setzero_si128();
  __m128i cr = _mm_setzero_si128();
};

template <int N>
inline void filteredBlock(const In& in, const Out& out, int64_t x, FilterCarry& carry) {
  constexpr VecLuma L = kFwd601Vec14Luma;
  const simd::Bytes3 px = in.load<N>(x);
  const __m128i rLo = simd::widenLo8(px.c0), gLo = simd::widenLo8(px.c1), bLo = simd::widenLo8(px.c2);
  const __m128i yLo = fwdVecYLanes<L>(rLo, gLo, bLo);
  const FilteredLanes tLo = filteredTermLanes(rLo, gLo, bLo);
  const __m128i cbLo = filterTerms(tLo.cb, carry.cb);
  const __m128i crLo = filterTerms(tLo.cr, carry.cr);
  if constexpr (N == 16) {
    const __m128i rHi = simd::widenHi8(px.c0), gHi = simd::widenHi8(px.c1), bHi = simd::widenHi8(px.c2);
    const __m128i yHi = fwdVecYLanes<L>(rHi, gHi, bHi);
    const FilteredLanes tHi = filteredTermLanes(rHi, gHi, bHi);
    const __m128i cb = finishChroma(cbLo, filterTerms(tHi.cb, tLo.cb));
    const __m128i cr = finishChroma(crLo, filterTerms(tHi.cr, tLo.cr));
    out.store<16>(x, packClamped<L.lo, L.hi>(yLo, yHi), simd::packUnsigned8(cb, cb), simd::packUnsigned8(cr, cr));
    carry = {tHi.cb, tHi.cr};
  } else {
    const __m128i cb = finishChroma(cbLo, cbLo);
    const __m128i cr = finishChroma(crLo, crLo);
    out.store<8>(x, packClamped<L.lo, L.hi>(yLo, yLo), simd::packUnsigned8(cb, cb), simd::packUnsigned8(cr, cr));
    carry = {tLo.cb, tLo.cr};
  }
}

// One row of zoriRGBToCbYCr422_8u_C3C2R: Fwd601Vec14 with filtered chroma in
// 16- and 8-pixel blocks, the exact filtered form for the remaining pairs,
// the odd last pixel's Cb from that pixel alone. The row sides come by
// value: the byte stores of the row cannot alias a local copy, so its
// pointers stay in registers.
void chromaPairFilter121Row(const In in, const Out out, int64_t w) {
  constexpr Partition P = kBlocks16Then8;
  const int64_t cover = w / P.cover * P.cover;
  FilterCarry carry;
  int64_t x = 0;
  for (; x < cover; x += P.step) filteredBlock<P.step>(in, out, x, carry);
  if (w & P.half) {
    filteredBlock<P.half>(in, out, x, carry);
    x += P.half;
  }
  // The odd term of the pixel before, in the exact form's units.
  int32_t prevCb = x > 0 ? kBlockTermToExact * int16_t(_mm_extract_epi16(carry.cb, 7)) : 0;
  int32_t prevCr = x > 0 ? kBlockTermToExact * int16_t(_mm_extract_epi16(carry.cr, 7)) : 0;
  for (; x + 2 <= w; x += 2) {
    const Rgb8 a = in.at(x);
    const Rgb8 b = in.at(x + 1);
    const ChromaTerms e = exactChromaSums(a.r, a.g, a.b);
    const ChromaTerms o = exactChromaSums(b.r, b.g, b.b);
    out.pair(x / 2, Fwd601ExactY(a.r, a.g, a.b), Fwd601ExactY(b.r, b.g, b.b), exactFilteredChroma(prevCb, e.cb, o.cb),
             exactFilteredChroma(prevCr, e.cr, o.cr));
    prevCb = o.cb >> 2;
    prevCr = o.cr >> 2;
  }
  if (x < w) {
    const Rgb8 a = in.at(x);
    out.half(x / 2, Fwd601ExactY(a.r, a.g, a.b), Fwd601ExactCbCr(a.r, a.g, a.b).cb);
  }
}

// The gamma-corrected form, on samples mapped through Bt709GammaTable: every
// pair by the 15-bit exact filtered form, four pixels (two pairs) per step
// and then one more pair the same way, the odd last pixel by Fwd601Exact.
// The step forms its products by pairwise multiply-add of 16-bit lanes into
// exact 32-bit sums.
struct GammaStep {
  // Weights for lanes (R, G) of pixels 0..3 and (B, 0): luma, then the even
  // (pixels 0, 2) and odd (pixels 1, 3) chroma weights.
  __m128i yRG, yB, cbRG, cbB, crRG, crB;
  GammaStep()
      : yRG(weights(kGammaLuma.r, kGammaLuma.g, kGammaLuma.r, kGammaLuma.g)),
        yB(weights(kGammaLuma.b, 0, kGammaLuma.b, 0)),
        cbRG(weights(-kGammaEven.cb.r, -kGammaEven.cb.g, -kGammaOdd.cb.r, -kGammaOdd.cb.g)),
        cbB(weights(kGammaEven.cb.b, 0, kGammaOdd.cb.b, 0)),
        crRG(weights(kGammaEven.cr.r, -kGammaEven.cr.g, kGammaOdd.cr.r, -kGammaOdd.cr.g)),
        crB(weights(-kGammaEven.cr.b, 0, -kGammaOdd.cr.b, 0)) {}
  static __m128i weights(int32_t a, int32_t b, int32_t c, int32_t d) {
    return _mm_setr_epi16(int16_t(a), int16_t(b), int16_t(c), int16_t(d), int16_t(a), int16_t(b), int16_t(c),
                          int16_t(d));
  }
};

// Pair sums of the chroma terms t = (e0, o1, e2, o3) of two pairs, with
// `before` holding the odd term of the pixel left of them in lane 3:
// (o(-1) + e0 + o1, o1 + e2 + o3).
inline __m128i gammaPairSums(__m128i t, __m128i before) {
  const __m128i left = _mm_alignr_epi8(t, before, 12);  // (o(-1), e0, o1, e2)
  const __m128i even = _mm_add_epi32(t, left);          // lanes 0 and 2: o(-1) + e0, o1 + e2
  const __m128i sums = _mm_add_epi32(even, _mm_srli_si128(t, 4));  // + o1, + o3
  return _mm_shuffle_epi32(sums, _MM_SHUFFLE(3, 3, 2, 0));          // lanes 0, 1
}

void RgbToCbYCr422GammaKernel(const uint8_t* pSrc, uint8_t* pDst, int32_t width, int32_t height, int32_t srcStep,
                              int32_t dstStep) {
  const uint32_t* table = Bt709GammaTable.data();
  const GammaStep k;
  // Cb0 Y0 Cr0 Y1 Cb1 Y2 Cr1 Y3 from 16-bit (Y0..Y3, Cb0, Cb1, Cr0, Cr1).
  const __m128i order = _mm_setr_epi8(4, 0, 6, 1, 5, 2, 7, 3, -128, -128, -128, -128, -128, -128, -128, -128);
  for (int64_t row = 0; row < height; ++row) {
    const uint8_t* s = rowAt(pSrc, srcStep, row);
    uint8_t* d = rowAt(pDst, dstStep, row);
    auto t = [&](int64_t i) { return int16_t(table[s[i]]); };
    __m128i beforeCb = _mm_setzero_si128(), beforeCr = _mm_setzero_si128();  // o(-1) = 0
    int64_t x = 0;
    for (; x + 4 <= width; x += 4) {
      const int64_t i = 3 * x;
      const __m128i rg = _mm_setr_epi16(t(i), t(i + 1), t(i + 3), t(i + 4), t(i + 6), t(i + 7), t(i + 9), t(i + 10));
      const __m128i b = _mm_setr_epi16(t(i + 2), 0, t(i + 5), 0, t(i + 8), 0, t(i + 11), 0);
      const __m128i y = _mm_srai_epi32(
          _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(rg, k.yRG), _mm_madd_epi16(b, k.yB)),
                        _mm_set1_epi32(kGammaLumaOffset)),
          15);
      const __m128i tCb = _mm_add_epi32(_mm_madd_epi16(rg, k.cbRG), _mm_madd_epi16(b, k.cbB));
      const __m128i tCr = _mm_add_epi32(_mm_madd_epi16(rg, k.crRG), _mm_madd_epi16(b, k.crB));
      const __m128i chroma = _mm_srai_epi32(
          _mm_add_epi32(_mm_unpacklo_epi64(gammaPairSums(tCb, beforeCb), gammaPairSums(tCr, beforeCr)),
                        _mm_set1_epi32(kGammaChromaOffset)),
          15);
      const __m128i bytes = simd::packUnsigned8(simd::packSigned16(y, chroma), _mm_setzero_si128());
      simd::store8(d + 2 * x, _mm_shuffle_epi8(bytes, order));
      beforeCb = tCb;
      beforeCr = tCr;
    }
    auto mapped = [&](int64_t px) { return Rgb8{uint8_t(t(3 * px)), uint8_t(t(3 * px + 1)), uint8_t(t(3 * px + 2))}; };
    const Out out{d};
    if (x + 2 <= width) {
      // The odd term of the pixel before, from the last step.
      const ChromaTerms prev{_mm_cvtsi128_si32(_mm_shuffle_epi32(beforeCb, 3)),
                            _mm_cvtsi128_si32(_mm_shuffle_epi32(beforeCr, 3))};
      const Rgb8 a = mapped(x), b = mapped(x + 1);
      const ChromaTerms e = gammaTerms(kGammaEven, a.r, a.g, a.b);
      const ChromaTerms o = gammaTerms(kGammaOdd, b.r, b.g, b.b);
      out.pair(x / 2, gammaLuma(a.r, a.g, a.b), gammaLuma(b.r, b.g, b.b), gammaChroma(prev.cb, e.cb, o.cb),
               gammaChroma(prev.cr, e.cr, o.cr));
      x += 2;
    }
    if (x < width) {
      const Rgb8 a = mapped(x);
      out.half(x / 2, Fwd601ExactY(a.r, a.g, a.b), Fwd601ExactCbCr(a.r, a.g, a.b).cb);
    }
  }
}

}  // namespace
}  // namespace zorcc

using namespace zorcc;

extern "C" ZORCC_API StatusCode zoriRGBToCbYCr422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  for (int64_t y = 0; y < roiSize.height; ++y)
    chromaPairFilter121Row(In{rowAt(pSrc, srcStep, y)}, Out{rowAt(pDst, dstStep, y)}, roiSize.width);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriRGBToCbYCr422Gamma_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep,
                                                                 uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  RgbToCbYCr422GammaKernel(pSrc, pDst, roiSize.width, roiSize.height, srcStep, dstStep);
  return StatusOk;
}
