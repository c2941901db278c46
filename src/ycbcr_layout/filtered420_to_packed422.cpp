// Two-plane 4:2:0 to packed YCbCr 4:2:2 with vertically filtered luma and
// chroma, a whole frame per call or one band (slice) of it.
#include <tmmintrin.h>

#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "ycbcr_layout/filter_forms.h"
#include "ycbcr_layout/resample_simd.h"
#include "ycbcr_layout/slices.h"
#include "zorcc.h"

namespace zorcc {
namespace {

using namespace filtered;
using resample::load8;
using resample::load16;
using resample::store16;

// One output row Y0 Cb Y1 Cr: luma filtered over three rows, chroma the mean
// of two chroma rows. Columns below blockEnd (a multiple of 8) take the block
// filter and the rounding mean, the others `kRest` and the truncating mean.
template <RestForm kRest>
void packedRow(const LumaRows& luma, const uint8_t* c0, const uint8_t* c1, uint8_t* out,
               int64_t width, int64_t blockEnd) {
  int64_t x = 0;
  for (; x + 16 <= blockEnd; x += 16) {
    const __m128i y = vP(load16<false>(luma.up + x), load16<false>(luma.mid + x),
                         load16<false>(luma.down + x));
    const __m128i c = _mm_avg_epu8(load16<false>(c0 + x), load16<false>(c1 + x));
    store16<false>(out + 2 * x, _mm_unpacklo_epi8(y, c));
    store16<false>(out + 2 * x + 16, _mm_unpackhi_epi8(y, c));
  }
  if (x < blockEnd) {
    const __m128i y = vP(load8(luma.up + x), load8(luma.mid + x), load8(luma.down + x));
    const __m128i c = _mm_avg_epu8(load8(c0 + x), load8(c1 + x));
    store16<false>(out + 2 * x, _mm_unpacklo_epi8(y, c));
    x += 8;
  }
  for (; x < width; ++x) {
    out[2 * x] = restFilter<kRest>(luma.up[x], luma.mid[x], luma.down[x]);
    out[2 * x + 1] = T(c0[x], c1[x]);
  }
}

class PackedFilter {
 public:
  PackedFilter(const uint8_t* y, int64_t yStep, const uint8_t* cbcr, int64_t cbcrStep, uint8_t* dst,
               int64_t dstStep, int64_t width)
      : y_(y), yStep_(yStep), c_(cbcr), cStep_(cbcrStep), dst_(dst), dstStep_(dstStep), width_(width) {}

  // Output row r from luma rows up, r, down and chroma rows k0, k1 (all
  // relative to the pointers this filter holds).
  template <RestForm kRest>
  void row(int64_t r, int64_t up, int64_t down, int64_t k0, int64_t k1, int64_t blockEnd) const {
    const LumaRows luma{rowAt(y_, yStep_, up), rowAt(y_, yStep_, r), rowAt(y_, yStep_, down)};
    packedRow<kRest>(luma, rowAt(c_, cStep_, k0), rowAt(c_, cStep_, k1), rowAt(dst_, dstStep_, r),
                     width_, blockEnd);
  }

  // Rows first..last of a run inside the frame: each filtered with its own
  // neighbours, each row pair k with chroma rows k and k + 1.
  template <RestForm kRest>
  void run(int64_t first, int64_t last, int64_t blockEnd) const {
    for (int64_t r = first; r <= last; ++r) row<kRest>(r, r - 1, r + 1, r / 2, r / 2 + 1, blockEnd);
  }

 private:
  const uint8_t* y_;
  int64_t yStep_;
  const uint8_t* c_;
  int64_t cStep_;
  uint8_t* dst_;
  int64_t dstStep_;
  int64_t width_;
};

// The bands' edge rows take 8-pixel blocks, their middle runs and the whole
// frame's inner rows 32-pixel blocks; the whole frame's edge rows are scalar.
void filter420ToPacked422(const uint8_t* y, int64_t yStep, const uint8_t* cbcr, int64_t cbcrStep,
                          uint8_t* dst, int64_t dstStep, int64_t width, int64_t height, Slice slice) {
  width &= ~int64_t(1);
  height &= ~int64_t(1);
  const int64_t edgeBlocks = width & ~int64_t(7);
  const int64_t runBlocks = width & ~int64_t(31);
  y = sliceStart(y, yStep, slice, SliceLumaRowsBack);
  cbcr = sliceStart(cbcr, cbcrStep, slice, SliceChromaRowsBack);
  dst = sliceStart(dst, dstStep, slice, SliceLumaRowsBack);
  const PackedFilter f(y, yStep, cbcr, cbcrStep, dst, dstStep, width);
  const int64_t h = height;
  switch (slice) {
    case Slice::Top:
      f.row<RestForm::S>(0, 0, 1, 0, 1, edgeBlocks);
      f.row<RestForm::S>(1, 0, 2, 0, 1, edgeBlocks);
      f.run<RestForm::S>(2, h - 3, runBlocks);
      break;
    case Slice::Middle:
      // Stepped back: rows 0 and 1 are the two the band above left.
      f.run<RestForm::S>(0, h - 1, runBlocks);
      break;
    case Slice::Bottom:
      // The frame's last row pair has no chroma row below its own and
      // repeats the pair above it.
      f.run<RestForm::S>(0, h - 1, runBlocks);
      f.row<RestForm::S>(h, h - 1, h + 1, h / 2 - 1, h / 2, edgeBlocks);
      f.row<RestForm::S>(h + 1, h, h + 1, h / 2 - 1, h / 2, edgeBlocks);
      break;
    case Slice::Whole:
      if (h == 2) {
        f.row<RestForm::B>(0, 0, 1, 0, 0, 0);
        f.row<RestForm::B>(1, 0, 1, 0, 0, 0);
        break;
      }
      f.row<RestForm::B>(0, 0, 1, 0, 1, 0);
      f.row<RestForm::B>(1, 0, 2, 0, 1, 0);
      f.run<RestForm::B>(2, h - 3, runBlocks);
      f.row<RestForm::B>(h - 2, h - 3, h - 1, h / 2 - 2, h / 2 - 1, 0);
      f.row<RestForm::B>(h - 1, h - 2, h - 1, h / 2 - 2, h / 2 - 1, 0);
      break;
    case Slice::Invalid:
      break;
  }
}

}  // namespace
}  // namespace zorcc

extern "C" ZORCC_API StatusCode zoriYCbCr420ToYCbCr422_Filter_8u_P2C2R(
    const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
    uint8_t* pDst, int32_t dstStep, RoiSize roiSize, uint32_t slicePosition) {
  using namespace zorcc;
  if (anyNull(pSrcY, pSrcCbCr, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  const Slice slice = decodeSlicePosition(slicePosition);
  if (slice == Slice::Invalid) return StatusBadArgument;
  filter420ToPacked422(pSrcY, srcYStep, pSrcCbCr, srcCbCrStep, pDst, dstStep, roiSize.width,
                       roiSize.height, slice);
  return StatusOk;
}
