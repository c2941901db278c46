// The 4:2:0 decoder engine: a luma plane and one chroma sample per 2x2
// block (two planes, or one plane of interleaved pairs in either order) to
// pixel-order RGB or BGR, three bytes a pixel or four with a constant alpha.
//
// The region is walked two rows at a time, both rows sharing one chroma
// row. Columns 0 .. 8 floor(W/8) - 1 of a row go through the kernel's block
// form in 16-bit lanes (16 pixels a step, then at most one 8-pixel step);
// the chroma terms of a step are formed once per chroma sample and shared by
// the sample's two columns. The remaining pairs go through the kernel's tail
// form one pair at a time. The filtered decoder interpolates chroma between
// horizontal neighbours and has its own walk (decode420Filtered).
// An odd last column or row is neither read nor written.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/rgb_side.h"
#include "frame/rows.h"
#include "frame/saturation_table.h"
#include "frame/simd.h"
#include "ycbcr/forms.h"
#include "ycbcr/forms420.h"
#include "ycbcr/layouts.h"

namespace zorcc::ycbcr420 {

// Where the chroma comes from: plane 1 Cb and plane 2 Cr, or plane 1 holding
// pairs, Cb first or Cr first.
enum class ChromaSource : uint8_t { Planes, PairsCbCr, PairsCrCb };

// The scalar forms of the remaining pairs, as types: each gives the shifted
// sums before saturation.
template <InvExact K>
struct ExactTail {
  static constexpr Sums3 sums(int32_t y, int32_t cb, int32_t cr) { return invExactSums(K, y, cb, cr); }
};
// The block form itself, one pixel at a time.
template <InvVec K>
struct BlockTail {
  static constexpr Sums3 sums(int32_t y, int32_t cb, int32_t cr) { return invVecSums(K, y, cb, cr); }
};
struct Exact12TruncatedTail {
  static constexpr Sums3 sums(int32_t y, int32_t cb, int32_t cr) { return Inv601Exact12TruncatedSums(y, cb, cr); }
};

// One kernel: the block form, the source, the destination pixel (a fourth
// byte takes alpha) and whether the 16-pixel steps of a row pair whose two
// luma rows and two destination rows start on 16-byte boundaries use aligned
// loads and stores. The form of the remaining pairs is a separate type.
struct DecodeKernel {
  InvVec vec;
  ChromaSource chroma;
  PixelLayout pixel;
  bool alignedRows;
};

namespace detail {

// N = 16 or 8 pixels of one row at column x from their luma bytes and the
// chroma parts of the pixels (lo: pixels 0..7, hi: pixels 8..15), stored
// from the result lanes two channels to a pack.
template <InvVec V, PixelLayout L, int N, bool Aligned>
inline void convertRow(const uint8_t* y, const PixelWriter<L>& d, int64_t x, const Lanes3& lo, const Lanes3& hi) {
  const __m128i yb = N == 16 ? simd::load16<Aligned>(y + x) : simd::load8(y + x);
  const Lanes3 a = invVecCombineLanes<V>(invVecLumaLanes<V>(simd::widenLo8(yb)), lo);
  const Lanes3 b = N == 16 ? invVecCombineLanes<V>(invVecLumaLanes<V>(simd::widenHi8(yb)), hi) : a;
  d.template storeLanes<N, Aligned>(x, a, b);
}

// The chroma of N/2 samples starting at sample i, as 16-bit lanes.
template <ChromaSource C, int N>
inline void loadChroma(const uint8_t* c1, const uint8_t* c2, int64_t i, __m128i& cb, __m128i& cr) {
  if constexpr (C == ChromaSource::Planes) {
    cb = simd::widenLo8(N == 16 ? simd::load8(c1 + i) : simd::load4(c1 + i));
    cr = simd::widenLo8(N == 16 ? simd::load8(c2 + i) : simd::load4(c2 + i));
  } else {
    // Pairs: the first byte of each is the low byte of a 16-bit lane.
    const __m128i v = N == 16 ? simd::load16(c1 + 2 * i) : simd::load8(c1 + 2 * i);
    const __m128i first = _mm_and_si128(v, simd::splat16(0xFF));
    const __m128i second = _mm_srli_epi16(v, 8);
    cb = C == ChromaSource::PairsCbCr ? first : second;
    cr = C == ChromaSource::PairsCbCr ? second : first;
  }
}

// One block-form step of N = 16 or 8 pixels of both rows at column x.
template <DecodeKernel K, int N, bool Aligned>
inline void blockStep(const uint8_t* y0, const uint8_t* y1, const uint8_t* c1, const uint8_t* c2,
                      const PixelWriter<K.pixel>& d0, const PixelWriter<K.pixel>& d1, int64_t x) {
  __m128i cb, cr;
  loadChroma<K.chroma, N>(c1, c2, x / 2, cb, cr);
  const Lanes3 c = invVecChromaLanes<K.vec>(cb, cr);
  // Each sample's part serves its two columns.
  const Lanes3 lo{_mm_unpacklo_epi16(c.a, c.a), _mm_unpacklo_epi16(c.b, c.b), _mm_unpacklo_epi16(c.c, c.c)};
  const Lanes3 hi{_mm_unpackhi_epi16(c.a, c.a), _mm_unpackhi_epi16(c.b, c.b), _mm_unpackhi_epi16(c.c, c.c)};
  convertRow<K.vec, K.pixel, N, Aligned>(y0, d0, x, lo, hi);
  convertRow<K.vec, K.pixel, N, Aligned>(y1, d1, x, lo, hi);
}

// One pixel by a scalar form, saturated through the table.
template <class Tail>
inline Rgb8 tailPixel(int32_t y, int32_t cb, int32_t cr) {
  const uint8_t* sat = saturationRamp();
  const Sums3 s = Tail::sums(y, cb, cr);
  return {sat[s.r], sat[s.g], sat[s.b]};
}

// The destination rows come by value: the byte stores of the row cannot
// alias a local copy, so their pointers and alpha stay in registers.
template <DecodeKernel K, class Tail, bool Aligned>
inline void rowPair(const uint8_t* y0, const uint8_t* y1, const uint8_t* c1, const uint8_t* c2,
                    const PixelWriter<K.pixel> d0, const PixelWriter<K.pixel> d1, int64_t v, int64_t n) {
  int64_t x = 0;
  for (; x + 16 <= v; x += 16) blockStep<K, 16, Aligned>(y0, y1, c1, c2, d0, d1, x);
  if (x + 8 <= v) {
    blockStep<K, 8, false>(y0, y1, c1, c2, d0, d1, x);
    x += 8;
  }
  for (int64_t j = x / 2; j < n; ++j) {
    int32_t cb, cr;
    if constexpr (K.chroma == ChromaSource::Planes) {
      cb = c1[j];
      cr = c2[j];
    } else {
      const int32_t first = c1[2 * j], second = c1[2 * j + 1];
      cb = K.chroma == ChromaSource::PairsCbCr ? first : second;
      cr = K.chroma == ChromaSource::PairsCbCr ? second : first;
    }
    for (int64_t xx = 2 * j; xx < 2 * j + 2; ++xx) {
      d0.put(xx, tailPixel<Tail>(y0[xx], cb, cr));
      d1.put(xx, tailPixel<Tail>(y1[xx], cb, cr));
    }
  }
}

}  // namespace detail

// Converts the whole blocks of a w x h region (w, h >= 1). Planes: 0 luma,
// 1 and 2 as the kernel's chroma source says.
template <DecodeKernel K, class Tail>
void decode420(const PlaneSet3<const uint8_t>& src, uint8_t* dst, int64_t dstStep, int32_t w, int32_t h,
               uint8_t alpha) {
  const int64_t n = w / 2;
  const int64_t v = w / 8 * 8;
  for (int64_t k = 0; k < h / 2; ++k) {
    const uint8_t* y0 = rowAt(src.plane[0], src.step[0], 2 * k);
    const uint8_t* y1 = rowAt(src.plane[0], src.step[0], 2 * k + 1);
    const uint8_t* c1 = rowAt(src.plane[1], src.step[1], k);
    const uint8_t* c2 = K.chroma == ChromaSource::Planes ? rowAt(src.plane[2], src.step[2], k) : nullptr;
    const PixelWriter<K.pixel> d0{rowAt(dst, dstStep, 2 * k), alpha};
    const PixelWriter<K.pixel> d1{rowAt(dst, dstStep, 2 * k + 1), alpha};
    if constexpr (K.alignedRows) {
      if (isAligned16(y0) && isAligned16(y1) && isAligned16(d0.p) && isAligned16(d1.p)) {
        detail::rowPair<K, Tail, true>(y0, y1, c1, c2, d0, d1, v, n);
        continue;
      }
    }
    detail::rowPair<K, Tail, false>(y0, y1, c1, c2, d0, d1, v, n);
  }
}

// ---------------------------------------------------------------------------
// Filtered chroma
// ---------------------------------------------------------------------------

// Even columns 2j take chroma sample j, odd columns 2j+1 the rounded mean of
// samples j and j+1 (the last odd column: sample n-1 itself). Samples 0..v-1,
// v = 8 floor((n-1)/8), go through the block form in steps of eight samples
// (each step also reads the ninth sample, its right neighbour); samples v..n-1
// through the scalar form, so the last sample always does.
struct FilteredKernel {
  InvVec vec;
  PixelLayout pixel;
};

namespace detail {

// Chroma bytes of 16 columns from samples i..i+8 of one chroma row.
inline __m128i filteredChroma16(const uint8_t* c, int64_t i) {
  const __m128i even = simd::load8(c + i);
  const __m128i next = _mm_or_si128(_mm_srli_si128(even, 1), _mm_slli_si128(_mm_cvtsi32_si128(c[i + 8]), 7));
  return _mm_unpacklo_epi8(even, _mm_avg_epu8(even, next));
}

template <FilteredKernel K, class Tail, bool Aligned>
inline void filteredRowPair(const uint8_t* y0, const uint8_t* y1, const uint8_t* cbRow, const uint8_t* crRow,
                            const PixelWriter<K.pixel> d0, const PixelWriter<K.pixel> d1, int64_t v, int64_t n) {
  int64_t i = 0;
  for (; i + 8 <= v; i += 8) {
    const __m128i cb = filteredChroma16(cbRow, i);
    const __m128i cr = filteredChroma16(crRow, i);
    const Lanes3 lo = invVecChromaLanes<K.vec>(simd::widenLo8(cb), simd::widenLo8(cr));
    const Lanes3 hi = invVecChromaLanes<K.vec>(simd::widenHi8(cb), simd::widenHi8(cr));
    const int64_t x = 2 * i;
    convertRow<K.vec, K.pixel, 16, Aligned>(y0, d0, x, lo, hi);
    convertRow<K.vec, K.pixel, 16, Aligned>(y1, d1, x, lo, hi);
  }
  for (; i < n; ++i) {
    const bool last = i + 1 == n;
    const int32_t cbEven = cbRow[i], crEven = crRow[i];
    const int32_t cbOdd = last ? cbEven : (cbEven + cbRow[i + 1] + 1) >> 1;
    const int32_t crOdd = last ? crEven : (crEven + crRow[i + 1] + 1) >> 1;
    const int64_t x = 2 * i;
    d0.put(x, tailPixel<Tail>(y0[x], cbEven, crEven));
    d1.put(x, tailPixel<Tail>(y1[x], cbEven, crEven));
    d0.put(x + 1, tailPixel<Tail>(y0[x + 1], cbOdd, crOdd));
    d1.put(x + 1, tailPixel<Tail>(y1[x + 1], cbOdd, crOdd));
  }
}

}  // namespace detail

// src planes: 0 luma, 1 Cb, 2 Cr. The block steps use aligned luma loads and
// destination stores when the luma plane, the destination and both their
// steps are multiples of 16.
template <FilteredKernel K, class Tail>
void decode420Filtered(const PlaneSet3<const uint8_t>& src, uint8_t* dst, int64_t dstStep, int32_t w, int32_t h,
                       uint8_t alpha) {
  const int64_t n = w / 2;
  if (n == 0) return;  // no sample, and no split to compute
  const int64_t v = 8 * ((n - 1) / 8);
  const bool aligned =
      isAligned16(src.plane[0]) && isAligned16(src.step[0]) && isAligned16(dst) && isAligned16(dstStep);
  for (int64_t k = 0; k < h / 2; ++k) {
    const uint8_t* y0 = rowAt(src.plane[0], src.step[0], 2 * k);
    const uint8_t* y1 = rowAt(src.plane[0], src.step[0], 2 * k + 1);
    const uint8_t* cb = rowAt(src.plane[1], src.step[1], k);
    const uint8_t* cr = rowAt(src.plane[2], src.step[2], k);
    const PixelWriter<K.pixel> d0{rowAt(dst, dstStep, 2 * k), alpha};
    const PixelWriter<K.pixel> d1{rowAt(dst, dstStep, 2 * k + 1), alpha};
    if (aligned) detail::filteredRowPair<K, Tail, true>(y0, y1, cb, cr, d0, d1, v, n);
    else detail::filteredRowPair<K, Tail, false>(y0, y1, cb, cr, d0, d1, v, n);
  }
}

}  // namespace zorcc::ycbcr420
