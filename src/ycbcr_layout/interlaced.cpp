// Interlaced frames between 4:2:2 and 4:2:0 chroma, field by field: every
// chroma row is a weighted mean of rows of its own field only. In 4:2:0
// chroma the even rows belong to the top field and the odd rows to the
// bottom field; a block of four frame rows is the unit of work.
#include <tmmintrin.h>

#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "ycbcr/layouts.h"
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

// (wa * a + wb * b + 2^(shift-1)) >> shift with wa + wb = 2^shift, so the
// result never exceeds 255.
struct Weights {
  int wa, wb, shift;
  uint8_t operator()(int a, int b) const {
    return uint8_t((wa * a + wb * b + (1 << (shift - 1))) >> shift);
  }
};

// The four weightings of the up-sampling's inner rows, and the two of the
// down-sampling. A copy is the weighting (8, 0).
constexpr Weights kDownTop{3, 1, 2}, kDownBottom{1, 3, 2};
constexpr Weights kUp53{5, 3, 3}, kUp71{7, 1, 3}, kUp17{1, 7, 3}, kUp35{3, 5, 3};
constexpr Weights kCopy{8, 0, 3};

// The weighting of 16 byte pairs: the bytes interleaved, multiplied by the
// weight pair and summed in 16 bits.
class VectorWeights {
 public:
  explicit VectorWeights(const Weights& w)
      : pair_(_mm_set1_epi16(int16_t((w.wb << 8) | w.wa))),
        round_(_mm_set1_epi16(int16_t(1 << (w.shift - 1)))),
        shift_(_mm_cvtsi32_si128(w.shift)) {}
  __m128i operator()(__m128i a, __m128i b) const {
    const __m128i lo = _mm_maddubs_epi16(_mm_unpacklo_epi8(a, b), pair_);
    const __m128i hi = _mm_maddubs_epi16(_mm_unpackhi_epi8(a, b), pair_);
    return _mm_packus_epi16(_mm_srl_epi16(_mm_add_epi16(lo, round_), shift_),
                            _mm_srl_epi16(_mm_add_epi16(hi, round_), shift_));
  }

 private:
  __m128i pair_, round_, shift_;
};

// One planar chroma row d = w(a, b): scalar samples until the destination is
// 16-byte aligned, then 16-sample blocks with aligned stores, one 8-sample
// block and a scalar rest.
void weightedRow(const uint8_t* a, const uint8_t* b, uint8_t* d, int64_t n, const Weights& w) {
  int64_t x = 0;
  for (; x < n && !isAligned16(d + x); ++x) d[x] = w(a[x], b[x]);
  const VectorWeights vw(w);
  for (; x + 16 <= n; x += 16) store16<true>(d + x, vw(load16<false>(a + x), load16<false>(b + x)));
  if (x + 8 <= n) {
    store8(d + x, vw(load8(a + x), load8(b + x)));
    x += 8;
  }
  for (; x < n; ++x) d[x] = w(a[x], b[x]);
}

using SrcPlanes = PlaneSet3<const uint8_t>;
using DstPlanes = PlaneSet3<uint8_t>;

// One plane of a set as its own: its pointer and step.
struct SrcPlane {
  const uint8_t* p;
  int64_t step;
  const uint8_t* row(int64_t r) const { return rowAt(p, step, r); }
};
struct DstPlane {
  uint8_t* p;
  int64_t step;
  uint8_t* row(int64_t r) const { return rowAt(p, step, r); }
};
SrcPlane planeOf(const SrcPlanes& s, int i) { return {s.plane[i], s.step[i]}; }
DstPlane planeOf(const DstPlanes& d, int i) { return {d.plane[i], d.step[i]}; }

// 4:2:2 chroma (h rows) to interlaced 4:2:0 chroma (h / 2 rows).
void chroma422To420(const SrcPlane& s, const DstPlane& d, int64_t n, int64_t h) {
  for (int64_t k = 0; k < h / 4; ++k) {
    weightedRow(s.row(4 * k), s.row(4 * k + 2), d.row(2 * k), n, kDownTop);
    weightedRow(s.row(4 * k + 1), s.row(4 * k + 3), d.row(2 * k + 1), n, kDownBottom);
  }
}

// How 4:2:2 chroma row r comes from interlaced 4:2:0 chroma rows (h frame
// rows): the first and last two rows are copies of the first and last two
// 4:2:0 rows, the rows between weighted means within each field.
struct RowSource {
  int64_t a, b;
  Weights w;
};
RowSource upRow(int64_t r, int64_t h) {
  if (r < 2) return {r, r, kCopy};
  if (r >= h - 2) return {r - h / 2, r - h / 2, kCopy};
  const int64_t j = (r - 2) / 4;
  switch ((r - 2) % 4) {
    case 0: return {2 * j, 2 * j + 2, kUp53};
    case 1: return {2 * j + 1, 2 * j + 3, kUp71};
    case 2: return {2 * j, 2 * j + 2, kUp17};
    default: return {2 * j + 1, 2 * j + 3, kUp35};
  }
}

void chroma420To422(const SrcPlane& s, const DstPlane& d, int32_t n, int64_t h) {
  const RoiSize twoRows{n, 2};
  CopyPlane8u(s.p, int32_t(s.step), d.p, int32_t(d.step), twoRows);
  for (int64_t r = 2; r < h - 2; ++r) {
    const RowSource src = upRow(r, h);
    weightedRow(s.row(src.a), s.row(src.b), d.row(r), n, src.w);
  }
  CopyPlane8u(s.row(h / 2 - 2), int32_t(s.step), d.row(h - 2), int32_t(d.step), twoRows);
}

// Packed CbYCr422 (Cb Y0 Cr Y1) pieces: 4 pairs of a 16-byte load reordered
// to 8 luma bytes, 4 Cb, 4 Cr.
inline __m128i unpackPairs(__m128i v) {
  return _mm_shuffle_epi8(v, _mm_setr_epi8(1, 3, 5, 7, 9, 11, 13, 15, 0, 4, 8, 12, 2, 6, 10, 14));
}

// Four packed frame rows to four luma rows and one chroma row per field in
// each chroma plane.
void packedBlockTo420(const uint8_t* const src[4], uint8_t* const y[4], uint8_t* const cb[2],
                      uint8_t* const cr[2], int64_t pairs) {
  const VectorWeights top(kDownTop), bottom(kDownBottom);
  int64_t a = 0;
  for (; a + 8 <= pairs; a += 8) {
    __m128i chroma[4];  // Cb of 8 pairs, then Cr of 8 pairs
    for (int j = 0; j < 4; ++j) {
      const __m128i lo = unpackPairs(load16<false>(src[j] + 4 * a));
      const __m128i hi = unpackPairs(load16<false>(src[j] + 4 * a + 16));
      store16<false>(y[j] + 2 * a, _mm_unpacklo_epi64(lo, hi));
      chroma[j] = _mm_shuffle_epi32(_mm_unpackhi_epi64(lo, hi), _MM_SHUFFLE(3, 1, 2, 0));
    }
    const __m128i t = top(chroma[0], chroma[2]);
    const __m128i b = bottom(chroma[1], chroma[3]);
    store8(cb[0] + a, t);
    store8(cr[0] + a, _mm_unpackhi_epi64(t, t));
    store8(cb[1] + a, b);
    store8(cr[1] + a, _mm_unpackhi_epi64(b, b));
  }
  for (; a < pairs; ++a) {
    for (int j = 0; j < 4; ++j) {
      y[j][2 * a] = src[j][4 * a + 1];
      y[j][2 * a + 1] = src[j][4 * a + 3];
    }
    cb[0][a] = kDownTop(src[0][4 * a], src[2][4 * a]);
    cb[1][a] = kDownBottom(src[1][4 * a], src[3][4 * a]);
    cr[0][a] = kDownTop(src[0][4 * a + 2], src[2][4 * a + 2]);
    cr[1][a] = kDownBottom(src[1][4 * a + 2], src[3][4 * a + 2]);
  }
}

// One packed CbYCr422 row from a luma row and chroma rows Cb = w(cbA, cbB),
// Cr = w(crA, crB).
void packRow(const uint8_t* y, const uint8_t* cbA, const uint8_t* cbB, const uint8_t* crA,
             const uint8_t* crB, const Weights& w, uint8_t* out, int64_t pairs) {
  const VectorWeights vw(w);
  int64_t a = 0;
  for (; a + 8 <= pairs; a += 8) {
    const __m128i cb = vw(load8(cbA + a), load8(cbB + a));
    const __m128i cr = vw(load8(crA + a), load8(crB + a));
    const __m128i c = _mm_unpacklo_epi8(cb, cr);
    const __m128i luma = load16<false>(y + 2 * a);
    store16<false>(out + 4 * a, _mm_unpacklo_epi8(c, luma));
    store16<false>(out + 4 * a + 16, _mm_unpackhi_epi8(c, luma));
  }
  for (; a < pairs; ++a) {
    out[4 * a] = w(cbA[a], cbB[a]);
    out[4 * a + 1] = y[2 * a];
    out[4 * a + 2] = w(crA[a], crB[a]);
    out[4 * a + 3] = y[2 * a + 1];
  }
}

void copyLuma(const SrcPlanes& s, const DstPlanes& d, int32_t w, int32_t h) {
  CopyPlane8u(s.plane[0], int32_t(s.step[0]), d.plane[0], int32_t(d.step[0]), RoiSize{w, h});
}

void InterlaceChroma422To420(const SrcPlanes& s, const DstPlanes& d, int32_t w, int32_t h) {
  copyLuma(s, d, w, h);
  for (int i = 1; i < 3; ++i) chroma422To420(planeOf(s, i), planeOf(d, i), w / 2, h);
}

void InterlaceChroma420To422(const SrcPlanes& s, const DstPlanes& d, int32_t w, int32_t h) {
  copyLuma(s, d, w, h);
  for (int i = 1; i < 3; ++i) chroma420To422(planeOf(s, i), planeOf(d, i), w / 2, h);
}

void InterlaceCbYCr422To420(const SrcPlane& s, const DstPlanes& d, int32_t w, int32_t h) {
  for (int64_t k = 0; k < h / 4; ++k) {
    const uint8_t* const src[4] = {s.row(4 * k), s.row(4 * k + 1), s.row(4 * k + 2), s.row(4 * k + 3)};
    uint8_t* const y[4] = {d.rowOf(0, 4 * k), d.rowOf(0, 4 * k + 1), d.rowOf(0, 4 * k + 2), d.rowOf(0, 4 * k + 3)};
    uint8_t* const cb[2] = {d.rowOf(1, 2 * k), d.rowOf(1, 2 * k + 1)};
    uint8_t* const cr[2] = {d.rowOf(2, 2 * k), d.rowOf(2, 2 * k + 1)};
    packedBlockTo420(src, y, cb, cr, w / 2);
  }
}

void Interlace420ToCbYCr422(const SrcPlanes& s, const DstPlane& d, int32_t w, int32_t h) {
  for (int64_t r = 0; r < h; ++r) {
    const RowSource src = upRow(r, h);
    packRow(s.rowOf(0, r), s.rowOf(1, src.a), s.rowOf(1, src.b), s.rowOf(2, src.a), s.rowOf(2, src.b), src.w,
            d.row(r), w / 2);
  }
}

// The unit of work: two columns of four frame rows (two rows of each field).
constexpr Sampling kFrameBlock{2, 4};

// The size all four need (tested after the pointers), and the status for
// the region's leftover column and rows.
constexpr int32_t kMinWidth = 2, kMinHeight = 4;
StatusCode cutStatus(RoiSize roi) {
  return leftoverStatus(roi.width, roi.height, kFrameBlock);
}

}  // namespace
}  // namespace zorcc

extern "C" ZORCC_API StatusCode zoriYCbCr422To420_Interlace_8u_P3R(const uint8_t* const pSrc[3],
                                                                 const int32_t srcStep[3],
                                                                 uint8_t* const pDst[3],
                                                                 const int32_t dstStep[3], RoiSize roiSize) {
  using namespace zorcc;
  if (anyNull(pSrc, pDst) || planeSetNull(pSrc, 3, srcStep) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, kMinWidth, kMinHeight)) return StatusBadSize;
  InterlaceChroma422To420(SrcPlanes::perPlane(pSrc, srcStep), DstPlanes::perPlane(pDst, dstStep), roiSize.width & ~1, roiSize.height & ~3);
  return cutStatus(roiSize);
}

extern "C" ZORCC_API StatusCode zoriCbYCr422ToYCbCr420_Interlace_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep,
                                                                        uint8_t* const pDst[3],
                                                                        const int32_t dstStep[3],
                                                                        RoiSize roiSize) {
  using namespace zorcc;
  if (anyNull(pSrc, pDst) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, kMinWidth, kMinHeight)) return StatusBadSize;
  InterlaceCbYCr422To420(SrcPlane{pSrc, srcStep}, DstPlanes::perPlane(pDst, dstStep), roiSize.width & ~1, roiSize.height & ~3);
  return cutStatus(roiSize);
}

extern "C" ZORCC_API StatusCode zoriYCbCr420To422_Interlace_8u_P3R(const uint8_t* const pSrc[3],
                                                                 const int32_t srcStep[3],
                                                                 uint8_t* const pDst[3],
                                                                 const int32_t dstStep[3], RoiSize roiSize) {
  using namespace zorcc;
  if (anyNull(pSrc, pDst) || planeSetNull(pSrc, 3, srcStep) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, kMinWidth, kMinHeight)) return StatusBadSize;
  InterlaceChroma420To422(SrcPlanes::perPlane(pSrc, srcStep), DstPlanes::perPlane(pDst, dstStep), roiSize.width & ~1, roiSize.height & ~3);
  return cutStatus(roiSize);
}

extern "C" ZORCC_API StatusCode zoriYCbCr420ToCbYCr422_Interlace_8u_P3C2R(const uint8_t* const pSrc[3],
                                                                        const int32_t srcStep[3], uint8_t* pDst,
                                                                        int32_t dstStep, RoiSize roiSize) {
  using namespace zorcc;
  if (anyNull(pSrc, pDst) || planeSetNull(pSrc, 3, srcStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, kMinWidth, kMinHeight)) return StatusBadSize;
  Interlace420ToCbYCr422(SrcPlanes::perPlane(pSrc, srcStep), DstPlane{pDst, dstStep}, roiSize.width & ~1, roiSize.height & ~3);
  return cutStatus(roiSize);
}
