// 4:2:0 to planar YCbCr 4:2:2 with the missing chroma rows interpolated by a
// four-tap half-phase filter (-1, 9, 9, -1) / 16. Every source chroma row
// becomes an even destination row; the odd rows are filtered from the even
// destination rows once they are all written, so each source chroma row is
// read once.
#include <tmmintrin.h>

#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "ycbcr/forms.h"
#include "ycbcr/layouts.h"
#include "ycbcr_layout/plane_copy.h"
#include "ycbcr_layout/resample_simd.h"
#include "ycbcr_layout/structure_common.h"
#include "zorcc.h"

namespace zorcc {
namespace {

using resample::load16;
using resample::splitEvenOdd;
using resample::store16;

// (9 (b + c) - (a + d) + 8) >> 4, arithmetic shift, clamped to 0..255.
constexpr uint8_t fourTap(int a, int b, int c, int d) { return saturate8((9 * (b + c) - (a + d) + 8) >> 4); }

// One interpolated row between rows b and c, with a above b and d below c.
void interpolateRow(const uint8_t* a, const uint8_t* b, const uint8_t* c, const uint8_t* d, uint8_t* out,
                    int64_t n) {
  // Byte pairs (b, a) and (c, d) times (9, -1), summed in 16 bits.
  const __m128i taps = _mm_set1_epi16(int16_t((0xFF << 8) | 9));
  const __m128i round = _mm_set1_epi16(8);
  int64_t x = 0;
  for (; x + 16 <= n; x += 16) {
    const __m128i va = load16<false>(a + x), vb = load16<false>(b + x);
    const __m128i vc = load16<false>(c + x), vd = load16<false>(d + x);
    const __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_maddubs_epi16(_mm_unpacklo_epi8(vb, va), taps),
                                                   _mm_maddubs_epi16(_mm_unpacklo_epi8(vc, vd), taps)),
                                     round);
    const __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_maddubs_epi16(_mm_unpackhi_epi8(vb, va), taps),
                                                   _mm_maddubs_epi16(_mm_unpackhi_epi8(vc, vd), taps)),
                                     round);
    store16<false>(out + x, _mm_packus_epi16(_mm_srai_epi16(lo, 4), _mm_srai_epi16(hi, 4)));
  }
  for (; x < n; ++x) out[x] = fourTap(a[x], b[x], c[x], d[x]);
}

using DstPlanes = PlaneSet3<uint8_t>;

// The odd rows of 4:2:2 chroma plane `i` of 2n rows whose even rows hold the
// n source rows; source rows beyond either end repeat the end row.
void interpolateOddRows(const DstPlanes& d, int i, int64_t n, int64_t samples) {
  auto even = [&](int64_t m) { return d.rowOf(i, 2 * (m < 0 ? 0 : m >= n ? n - 1 : m)); };
  for (int64_t m = 0; m < n; ++m)
    interpolateRow(even(m - 1), even(m), even(m + 1), even(m + 2), d.rowOf(i, 2 * m + 1), samples);
}

// An interleaved chroma row split into its Cb (even) and Cr (odd) bytes.
void splitChromaRow(const uint8_t* s, uint8_t* cb, uint8_t* cr, int64_t samples) {
  int64_t x = 0;
  for (; x + 16 <= samples; x += 16) {
    const __m128i lo = splitEvenOdd(load16<false>(s + 2 * x));
    const __m128i hi = splitEvenOdd(load16<false>(s + 2 * x + 16));
    store16<false>(cb + x, _mm_unpacklo_epi64(lo, hi));
    store16<false>(cr + x, _mm_unpackhi_epi64(lo, hi));
  }
  for (; x < samples; ++x) {
    cb[x] = s[2 * x];
    cr[x] = s[2 * x + 1];
  }
}

// Luma rows copied one by one, never streaming.
void copyLuma(const uint8_t* s, int64_t sStep, const DstPlanes& d, int64_t w, int64_t h) {
  for (int64_t r = 0; r < h; ++r) CopyRow8u(rowAt(s, sStep, r), d.rowOf(0, r), uint32_t(w), 0);
}

void fourTapTwoPlane(const uint8_t* y, int64_t yStep, const uint8_t* cbcr, int64_t cbcrStep, const DstPlanes& d,
                     int64_t w, int64_t h) {
  copyLuma(y, yStep, d, w, h);
  const int64_t n = h / 2;
  for (int64_t m = 0; m < n; ++m) splitChromaRow(rowAt(cbcr, cbcrStep, m), d.rowOf(1, 2 * m), d.rowOf(2, 2 * m), w / 2);
  interpolateOddRows(d, 1, n, w / 2);
  interpolateOddRows(d, 2, n, w / 2);
}

// Three-plane sources: crCbOrder 0 takes Cb from plane 1 and Cr from plane 2,
// non-zero the other way round.
void fourTapThreePlane(const PlaneSet3<const uint8_t>& s, const DstPlanes& d, int64_t w, int64_t h, int crCbOrder) {
  copyLuma(s.plane[0], s.step[0], d, w, h);
  const int64_t n = h / 2;
  for (int plane = 1; plane < 3; ++plane) {
    const int from = crCbOrder ? 3 - plane : plane;
    for (int64_t m = 0; m < n; ++m) CopyRow8u(s.rowOf(from, m), d.rowOf(plane, 2 * m), uint32_t(w / 2), 0);
    interpolateOddRows(d, plane, n, w / 2);
  }
}

// Both need two columns and eight rows (four chroma rows, the filter's taps).
constexpr int32_t kMinWidth = 2, kMinHeight = 8;

StatusCode threePlane(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* const pDst[3],
                      const int32_t dstStep[3], RoiSize roi, int crCbOrder) {
  if (anyNull(pSrc, pDst) || planeSetNull(pSrc, 3, srcStep) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roi, kMinWidth, kMinHeight)) return StatusBadSize;
  fourTapThreePlane(PlaneSet3<const uint8_t>::perPlane(pSrc, srcStep), DstPlanes::perPlane(pDst, dstStep),
                    roi.width & ~1, roi.height & ~7, crCbOrder);
  return StatusOk;
}

}  // namespace
}  // namespace zorcc

extern "C" ZORCC_API StatusCode zoriYCbCr420ToYCbCr422_Filter_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep,
                                                                     const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                                     uint8_t* const pDst[3],
                                                                     const int32_t dstStep[3], RoiSize roiSize) {
  using namespace zorcc;
  if (planeSetNull(pDst, 3, dstStep) || anyNull(pSrcY, pSrcCbCr)) return StatusNullPointer;
  if (sizeBelow(roiSize, kMinWidth, kMinHeight)) return StatusBadSize;
  fourTapTwoPlane(pSrcY, srcYStep, pSrcCbCr, srcCbCrStep, DstPlanes::perPlane(pDst, dstStep), roiSize.width & ~1,
                  roiSize.height & ~7);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriYCbCr420ToYCbCr422_Filter_8u_P3R(const uint8_t* const pSrc[3],
                                                                   const int32_t srcStep[3],
                                                                   uint8_t* const pDst[3],
                                                                   const int32_t dstStep[3], RoiSize roiSize) {
  return zorcc::threePlane(pSrc, srcStep, pDst, dstStep, roiSize, 0);
}

extern "C" ZORCC_API StatusCode zoriYCrCb420ToYCbCr422_Filter_8u_P3R(const uint8_t* const pSrc[3],
                                                                   const int32_t srcStep[3],
                                                                   uint8_t* const pDst[3],
                                                                   const int32_t dstStep[3], RoiSize roiSize) {
  return zorcc::threePlane(pSrc, srcStep, pDst, dstStep, roiSize, 1);
}
