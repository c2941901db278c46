// Two-plane 4:2:0 to three planes with vertically filtered luma and chroma,
// a whole frame per call or one band (slice) of it. Two kernel sets: the
// aligned one covers whole rows with block forms; the unaligned one leaves a
// scalar rest and uses other forms in some bands. Both results are intended.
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
using resample::load16;
using resample::splitEvenOdd;
using resample::store16;

// One luma row: columns below blockEnd (a multiple of 16) take `kBlock`, the
// others `kRest`.
template <BlockForm kBlock, RestForm kRest, bool kAligned>
void lumaRow(const LumaRows& luma, uint8_t* out, int64_t width, int64_t blockEnd) {
  int64_t x = 0;
  for (; x + 16 <= blockEnd; x += 16) {
    store16<kAligned>(out + x, blockFilter<kBlock>(load16<kAligned>(luma.up + x),
                                                   load16<kAligned>(luma.mid + x),
                                                   load16<kAligned>(luma.down + x)));
  }
  for (; x < width; ++x) out[x] = restFilter<kRest>(luma.up[x], luma.mid[x], luma.down[x]);
}

// One row of each chroma plane from two interleaved chroma rows: Cb (even
// bytes) to `cb`, Cr (odd bytes) to `cr`. Samples below blockEnd (a multiple
// of 16) take the rounding mean, the others the truncating mean.
template <bool kAligned>
void chromaRow(const uint8_t* c0, const uint8_t* c1, uint8_t* cb, uint8_t* cr, int64_t samples,
               int64_t blockEnd) {
  int64_t x = 0;
  for (; x + 16 <= blockEnd; x += 16) {
    const __m128i lo = splitEvenOdd(
        _mm_avg_epu8(load16<kAligned>(c0 + 2 * x), load16<kAligned>(c1 + 2 * x)));
    const __m128i hi = splitEvenOdd(
        _mm_avg_epu8(load16<kAligned>(c0 + 2 * x + 16), load16<kAligned>(c1 + 2 * x + 16)));
    store16<kAligned>(cb + x, _mm_unpacklo_epi64(lo, hi));
    store16<kAligned>(cr + x, _mm_unpackhi_epi64(lo, hi));
  }
  for (; x < samples; ++x) {
    cb[x] = T(c0[2 * x], c1[2 * x]);
    cr[x] = T(c0[2 * x + 1], c1[2 * x + 1]);
  }
}

class SplitFilter {
 public:
  SplitFilter(const uint8_t* y, int64_t yStep, const uint8_t* cbcr, int64_t cbcrStep,
              uint8_t* const dst[3], const int32_t dstStep[3], int64_t width)
      : y_(y), yStep_(yStep), c_(cbcr), cStep_(cbcrStep), width_(width) {
    for (int i = 0; i < 3; ++i) {
      dst_[i] = dst[i];
      dstStep_[i] = dstStep[i];
    }
  }

  // Steps every plane back to the rows the band above left unfinished.
  void stepBack(Slice slice) {
    y_ = sliceStart(y_, yStep_, slice, SliceLumaRowsBack);
    c_ = sliceStart(c_, cStep_, slice, SliceChromaRowsBack);
    dst_[0] = sliceStart(dst_[0], dstStep_[0], slice, SliceLumaRowsBack);
    for (int i = 1; i < 3; ++i) dst_[i] = sliceStart(dst_[i], dstStep_[i], slice, SliceChromaRowsBack);
  }

  int64_t width() const { return width_; }

  // Luma row r filtered with rows up and down.
  template <BlockForm kBlock, RestForm kRest, bool kAligned>
  void luma(int64_t r, int64_t up, int64_t down, int64_t blockEnd) const {
    const LumaRows rows{rowAt(y_, yStep_, up), rowAt(y_, yStep_, r), rowAt(y_, yStep_, down)};
    lumaRow<kBlock, kRest, kAligned>(rows, rowAt(dst_[0], dstStep_[0], r), width_, blockEnd);
  }

  // Chroma row k of both planes from source chroma rows k0 and k1.
  template <bool kAligned>
  void chroma(int64_t k, int64_t k0, int64_t k1, int64_t blockEnd) const {
    chromaRow<kAligned>(rowAt(c_, cStep_, k0), rowAt(c_, cStep_, k1), rowAt(dst_[1], dstStep_[1], k),
                        rowAt(dst_[2], dstStep_[2], k), width_ / 2, blockEnd);
  }

 private:
  const uint8_t* y_;
  int64_t yStep_;
  const uint8_t* c_;
  int64_t cStep_;
  uint8_t* dst_[3];
  int64_t dstStep_[3];
  int64_t width_;
};

// The bands. The aligned set runs blocks over whole rows (its width is a
// multiple of 64); the unaligned set uses 16-sample blocks with a scalar
// rest, the cross filter in the top band's inner rows, and only scalar
// truncating forms in the bottom band.
template <bool kAligned>
void topBand(const SplitFilter& f, int64_t h) {
  const int64_t w = f.width();
  const int64_t lumaBlocks = kAligned ? w : w & ~int64_t(15);
  const int64_t chromaBlocks = kAligned ? w / 2 : (w / 2) & ~int64_t(15);
  constexpr BlockForm inner = kAligned ? BlockForm::P : BlockForm::Q;
  f.luma<BlockForm::P, RestForm::S, kAligned>(0, 0, 1, lumaBlocks);
  for (int64_t r = 1; r <= h - 3; ++r) f.luma<inner, RestForm::S, kAligned>(r, r - 1, r + 1, lumaBlocks);
  for (int64_t k = 0; k <= h / 2 - 2; ++k) f.chroma<kAligned>(k, k, k + 1, chromaBlocks);
}

template <bool kAligned>
void middleBand(const SplitFilter& f, int64_t h) {
  const int64_t w = f.width();
  const int64_t lumaBlocks = kAligned ? w : w & ~int64_t(15);
  const int64_t chromaBlocks = kAligned ? w / 2 : (w / 2) & ~int64_t(15);
  for (int64_t r = 0; r <= h - 1; ++r) f.luma<BlockForm::P, RestForm::S, kAligned>(r, r - 1, r + 1, lumaBlocks);
  for (int64_t k = 0; k <= h / 2 - 1; ++k) f.chroma<kAligned>(k, k, k + 1, chromaBlocks);
}

template <bool kAligned>
void bottomBand(const SplitFilter& f, int64_t h) {
  const int64_t w = f.width();
  const int64_t lumaBlocks = kAligned ? w : 0;
  const int64_t chromaBlocks = kAligned ? w / 2 : 0;
  for (int64_t r = 0; r <= h; ++r) f.luma<BlockForm::P, RestForm::S, kAligned>(r, r - 1, r + 1, lumaBlocks);
  f.luma<BlockForm::P, RestForm::S, kAligned>(h + 1, h, h + 1, lumaBlocks);
  for (int64_t k = 0; k <= h / 2 - 1; ++k) f.chroma<kAligned>(k, k, k + 1, chromaBlocks);
  // The frame's last chroma row has no row below it and repeats the one above.
  f.chroma<kAligned>(h / 2, h / 2 - 1, h / 2, chromaBlocks);
}

// The whole frame, the same in both sets: scalar first and last rows.
void wholeFrame(const SplitFilter& f, int64_t h) {
  const int64_t w = f.width();
  if (h == 2) {
    f.luma<BlockForm::P, RestForm::B, false>(0, 0, 1, 0);
    f.luma<BlockForm::P, RestForm::B, false>(1, 0, 1, 0);
    f.chroma<false>(0, 0, 0, 0);
    return;
  }
  f.luma<BlockForm::P, RestForm::S, false>(0, 0, 1, 0);
  for (int64_t r = 1; r <= h - 2; ++r)
    f.luma<BlockForm::P, RestForm::S, false>(r, r - 1, r + 1, w & ~int64_t(15));
  f.luma<BlockForm::P, RestForm::S, false>(h - 1, h - 2, h - 1, 0);
  const int64_t hc = h / 2;
  for (int64_t k = 0; k <= hc - 2; ++k) f.chroma<false>(k, k, k + 1, (w / 2) & ~int64_t(15));
  f.chroma<false>(hc - 1, hc - 2, hc - 1, 0);
}

template <bool kAligned>
void band(const SplitFilter& f, int64_t h, Slice slice) {
  switch (slice) {
    case Slice::Top: topBand<kAligned>(f, h); break;
    case Slice::Middle: middleBand<kAligned>(f, h); break;
    case Slice::Bottom: bottomBand<kAligned>(f, h); break;
    case Slice::Whole: wholeFrame(f, h); break;
    case Slice::Invalid: break;
  }
}

bool multipleOf(int64_t v, int64_t m) { return (v & (m - 1)) == 0; }

// The aligned set needs every plane 16-byte aligned, chroma steps and the
// destination steps multiples of 32, a luma step multiple of 16, and a region
// of whole 64 x 16 blocks (the odd column and row that get cut do not count).
bool alignedKernels(const uint8_t* y, int32_t yStep, const uint8_t* cbcr, int32_t cbcrStep,
                    uint8_t* const dst[3], const int32_t dstStep[3], RoiSize roi) {
  if (!multipleOf(cbcrStep, 32) || !multipleOf(yStep, 16)) return false;
  if ((roi.height & 15) > 1 || (roi.width & 63) > 1) return false;
  for (int i = 0; i < 3; ++i)
    if (!multipleOf(dstStep[i], 32)) return false;
  for (int i = 0; i < 3; ++i)
    if (!isAligned16(dst[i])) return false;
  return isAligned16(y) && isAligned16(cbcr);
}

}  // namespace
}  // namespace zorcc

extern "C" ZORCC_API StatusCode zoriYCbCr420ToYCrCb420_Filter_8u_P2P3R(
    const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
    uint8_t* const pDst[3], const int32_t dstStep[3], RoiSize roiSize, uint32_t slicePosition) {
  using namespace zorcc;
  if (anyNull(pSrcY, pSrcCbCr, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize, 1, 1)) return StatusBadSize;
  if (!pDst[0] || !pDst[1] || !pDst[2] || anyNull(dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2)) return StatusBadSize;
  const Slice slice = decodeSlicePosition(slicePosition);
  if (slice == Slice::Invalid) return StatusBadArgument;
  const bool aligned = alignedKernels(pSrcY, srcYStep, pSrcCbCr, srcCbCrStep, pDst, dstStep, roiSize);
  SplitFilter f(pSrcY, srcYStep, pSrcCbCr, srcCbCrStep, pDst, dstStep, roiSize.width & ~1);
  f.stepBack(slice);
  const int64_t h = roiSize.height & ~1;
  if (aligned) {
    band<true>(f, h, slice);
  } else {
    band<false>(f, h, slice);
  }
  return StatusOk;
}
