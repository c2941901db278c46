// Planar 4:2:0 to and from the 1620 layout (one chroma sample per 4 x 4
// block) and 4:1:1, resampling each chroma plane. Luma is copied. The means
// inserted by up-sampling round in the SIMD block columns and truncate in
// the rest of a row, so where that split falls is part of the result.
#include <tmmintrin.h>

#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "frame/simd.h"
#include "ycbcr_layout/plane_copy.h"
#include "ycbcr_layout/resample_simd.h"
#include "ycbcr_layout/structure_common.h"
#include "zorcc.h"

namespace zorcc {
namespace {

using resample::load16;
using resample::load8;
using resample::store16;
using resample::store8;
using resample::truncatingMean;

constexpr uint8_t truncMean(int a, int b) { return uint8_t((a + b) >> 1); }

// Even bytes of 32 source bytes, in order.
template <bool kAligned>
inline __m128i evenBytes32(const uint8_t* p) {
  return simd::evenBytes(load16<kAligned>(p), load16<kAligned>(p + 16));
}
// Even bytes of 16 source bytes in the low half.
inline __m128i evenBytes16(const uint8_t* p) { return simd::evenBytes(load16<false>(p), _mm_setzero_si128()); }

// Source columns below this take the rounding mean: the SIMD blocks of 16
// samples, each of which also reads the sample to its right, so the last
// column never starts one.
inline int64_t roundedColumns(int64_t n) { return (n - 1) / 16 * 16; }

bool planeAligned(const uint8_t* s, int64_t sStep, const uint8_t* d, int64_t dStep) {
  return isAligned16(s) && isAligned16(d) && isAligned16(sStep) && isAligned16(dStep);
}

// One row of n samples doubled in width: every sample followed by the mean
// with its right neighbour (rounding below v, truncating from v on), the
// last sample twice.
template <bool kAligned>
void widenRow(const uint8_t* s, uint8_t* d, int64_t n, int64_t v) {
  int64_t x = 0;
  for (; x < v; x += 16) {
    const __m128i a = load16<kAligned>(s + x);
    const __m128i h = _mm_avg_epu8(a, load16<false>(s + x + 1));
    store16<kAligned>(d + 2 * x, _mm_unpacklo_epi8(a, h));
    store16<kAligned>(d + 2 * x + 16, _mm_unpackhi_epi8(a, h));
  }
  for (; x < n - 1; ++x) {
    d[2 * x] = s[x];
    d[2 * x + 1] = truncMean(s[x], s[x + 1]);
  }
  d[2 * n - 2] = d[2 * n - 1] = s[n - 1];
}

// The row below widenRow's output, between source rows s0 and s1: vertical
// means at even columns, means of the two rows' horizontal means at odd
// ones; the last column takes the truncating vertical mean twice.
template <bool kAligned>
void widenBetweenRows(const uint8_t* s0, const uint8_t* s1, uint8_t* d, int64_t n, int64_t v) {
  int64_t x = 0;
  for (; x < v; x += 16) {
    const __m128i a = load16<kAligned>(s0 + x);
    const __m128i b = load16<kAligned>(s1 + x);
    const __m128i ha = _mm_avg_epu8(a, load16<false>(s0 + x + 1));
    const __m128i hb = _mm_avg_epu8(b, load16<false>(s1 + x + 1));
    const __m128i vert = _mm_avg_epu8(a, b);
    const __m128i diag = _mm_avg_epu8(ha, hb);
    store16<kAligned>(d + 2 * x, _mm_unpacklo_epi8(vert, diag));
    store16<kAligned>(d + 2 * x + 16, _mm_unpackhi_epi8(vert, diag));
  }
  for (; x < n - 1; ++x) {
    d[2 * x] = truncMean(s0[x], s1[x]);
    d[2 * x + 1] = truncMean(truncMean(s0[x], s0[x + 1]), truncMean(s1[x], s1[x + 1]));
  }
  d[2 * n - 2] = d[2 * n - 1] = truncMean(s0[n - 1], s1[n - 1]);
}

// Every sample twice, no means.
void doubleRow(const uint8_t* s, uint8_t* d, int64_t n) {
  for (int64_t x = 0; x < n; ++x) d[2 * x] = d[2 * x + 1] = s[x];
}

template <bool kAligned>
void upsample1620To420(const uint8_t* s, int64_t sStep, uint8_t* d, int64_t dStep, int64_t rows,
                       int64_t n) {
  const int64_t v = roundedColumns(n);
  for (int64_t y = 0; y + 1 < rows; ++y) {
    const uint8_t* s0 = rowAt(s, sStep, y);
    widenRow<kAligned>(s0, rowAt(d, dStep, 2 * y), n, v);
    widenBetweenRows<kAligned>(s0, rowAt(s, sStep, y + 1), rowAt(d, dStep, 2 * y + 1), n, v);
  }
  const uint8_t* last = rowAt(s, sStep, rows - 1);
  widenRow<kAligned>(last, rowAt(d, dStep, 2 * rows - 2), n, v);
  doubleRow(last, rowAt(d, dStep, 2 * rows - 1), n);
}

// 1620 chroma (W/4 x H/4) to 4:2:0 chroma (W/2 x H/2).
void ChromaUpsample1620To420(const uint8_t* s, int32_t sStep, uint8_t* d, int32_t dStep,
                             uint32_t height, uint32_t width) {
  const int64_t rows = height / 4, n = width / 4;
  if (planeAligned(s, sStep, d, dStep)) {
    upsample1620To420<true>(s, sStep, d, dStep, rows, n);
  } else {
    upsample1620To420<false>(s, sStep, d, dStep, rows, n);
  }
}

// 4:1:1 chroma (W/4 x H) to 4:2:0 chroma (W/2 x H/2): each destination row
// widens the even source row of its pair; odd source rows are not read.
void ChromaResample411To420(const uint8_t* s, int32_t sStep, uint8_t* d, int32_t dStep,
                            uint32_t height, uint32_t width) {
  const int64_t rows = height / 2, n = width / 4, v = roundedColumns(n);
  const bool aligned = planeAligned(s, sStep, d, dStep);
  for (int64_t y = 0; y < rows; ++y) {
    const uint8_t* src = rowAt(s, sStep, 2 * y);
    uint8_t* dst = rowAt(d, dStep, y);
    if (aligned) {
      widenRow<true>(src, dst, n, v);
    } else {
      widenRow<false>(src, dst, n, v);
    }
  }
}

template <bool kAligned>
void keepEvenSamples(const uint8_t* s, uint8_t* d, int64_t n) {
  int64_t x = 0;
  for (; x + 16 <= n; x += 16) store16<kAligned>(d + x, evenBytes32<kAligned>(s + 2 * x));
  for (; x + 8 <= n; x += 8) store8(d + x, evenBytes16(s + 2 * x));
  for (; x < n; ++x) d[x] = s[2 * x];
}

// 4:2:0 chroma (W/2 x H/2) to 1620 chroma (W/4 x H/4): the sample at every
// even row and column.
void ChromaDownsample420To1620(const uint8_t* s, int32_t sStep, uint8_t* d, int32_t dStep,
                               uint32_t height, uint32_t width) {
  const int64_t rows = height / 4, n = width / 4;
  const bool aligned = planeAligned(s, sStep, d, dStep);
  for (int64_t y = 0; y < rows; ++y) {
    const uint8_t* src = rowAt(s, sStep, 2 * y);
    uint8_t* dst = rowAt(d, dStep, y);
    if (aligned) {
      keepEvenSamples<true>(src, dst, n);
    } else {
      keepEvenSamples<false>(src, dst, n);
    }
  }
}

// Two 4:1:1 rows from source row s0 (even columns) and the one below it:
// s0 itself, then the vertical means, rounding in the 32-sample blocks
// (columns below u) and truncating elsewhere.
template <bool kAligned>
void splitRowPair(const uint8_t* s0, const uint8_t* s1, uint8_t* d0, uint8_t* d1, int64_t n,
                  int64_t u) {
  int64_t x = 0;
  for (; x < u; x += 16) {
    const __m128i a = evenBytes32<kAligned>(s0 + 2 * x);
    const __m128i b = evenBytes32<kAligned>(s1 + 2 * x);
    store16<kAligned>(d0 + x, a);
    store16<kAligned>(d1 + x, _mm_avg_epu8(a, b));
  }
  for (; x + 8 <= n; x += 8) {
    const __m128i a = evenBytes16(s0 + 2 * x);
    store8(d0 + x, a);
    store8(d1 + x, truncatingMean(a, evenBytes16(s1 + 2 * x)));
  }
  for (; x < n; ++x) {
    d0[x] = s0[2 * x];
    d1[x] = truncMean(s0[2 * x], s1[2 * x]);
  }
}

// 4:2:0 chroma (W/2 x H/2) to 4:1:1 chroma (W/4 x H). The last source row
// has no row below: both its destination rows are its even samples.
void ChromaResample420To411(const uint8_t* s, int32_t sStep, uint8_t* d, int32_t dStep,
                            uint32_t height, uint32_t width) {
  const int64_t rows = height / 2, n = width / 4, u = n / 32 * 32;
  const bool aligned = planeAligned(s, sStep, d, dStep);
  for (int64_t y = 0; y + 1 < rows; ++y) {
    const uint8_t* s0 = rowAt(s, sStep, y);
    const uint8_t* s1 = rowAt(s, sStep, y + 1);
    uint8_t* d0 = rowAt(d, dStep, 2 * y);
    uint8_t* d1 = rowAt(d, dStep, 2 * y + 1);
    if (aligned) {
      splitRowPair<true>(s0, s1, d0, d1, n, u);
    } else {
      splitRowPair<false>(s0, s1, d0, d1, n, u);
    }
  }
  const uint8_t* last = rowAt(s, sStep, rows - 1);
  for (int64_t r = 2 * rows - 2; r < 2 * rows; ++r) {
    uint8_t* dst = rowAt(d, dStep, r);
    if (aligned) {
      keepEvenSamples<true>(last, dst, n);
    } else {
      keepEvenSamples<false>(last, dst, n);
    }
  }
}

using ChromaKernel = void (*)(const uint8_t*, int32_t, uint8_t*, int32_t, uint32_t, uint32_t);

struct Resampler {
  int32_t minHeight;       // rows at least
  int32_t heightMultiple;  // and a multiple of this
  ChromaKernel chroma;
};

constexpr Resampler k1620To420{4, 4, ChromaUpsample1620To420};
constexpr Resampler k411To420{4, 4, ChromaResample411To420};
constexpr Resampler k420To1620{4, 4, ChromaDownsample420To1620};
constexpr Resampler k420To411{2, 2, ChromaResample420To411};

StatusCode resamplePlanes(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* const pDst[3],
                          const int32_t dstStep[3], RoiSize roi, const Resampler& r) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (planeSetNull(pSrc, 3, srcStep) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roi, 4, r.minHeight)) return StatusBadSize;
  if (roi.width % 4 != 0) return StatusBadSize;
  if (roi.height % r.heightMultiple != 0) return StatusBadSize;
  CopyPlane8u(pSrc[0], srcStep[0], pDst[0], dstStep[0], roi);
  for (int i = 1; i < 3; ++i)
    r.chroma(pSrc[i], srcStep[i], pDst[i], dstStep[i], uint32_t(roi.height), uint32_t(roi.width));
  return StatusOk;
}

}  // namespace
}  // namespace zorcc

extern "C" ZORCC_API StatusCode zoriYCbCr1620To420_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                        uint8_t* const pDst[3], const int32_t dstStep[3],
                                                        RoiSize roiSize) {
  return zorcc::resamplePlanes(pSrc, srcStep, pDst, dstStep, roiSize, zorcc::k1620To420);
}

extern "C" ZORCC_API StatusCode zoriYCbCr411To420_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                       uint8_t* const pDst[3], const int32_t dstStep[3],
                                                       RoiSize roiSize) {
  return zorcc::resamplePlanes(pSrc, srcStep, pDst, dstStep, roiSize, zorcc::k411To420);
}

extern "C" ZORCC_API StatusCode zoriYCbCr420To1620_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                        uint8_t* const pDst[3], const int32_t dstStep[3],
                                                        RoiSize roiSize) {
  return zorcc::resamplePlanes(pSrc, srcStep, pDst, dstStep, roiSize, zorcc::k420To1620);
}

extern "C" ZORCC_API StatusCode zoriYCbCr420To411_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                       uint8_t* const pDst[3], const int32_t dstStep[3],
                                                       RoiSize roiSize) {
  return zorcc::resamplePlanes(pSrc, srcStep, pDst, dstStep, roiSize, zorcc::k420To411);
}
