// Analog YUV 4:2:2 to RGB: the exports, each its checks and then its row
// form over every row, or over the whole image as one row.
#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "yuv/yuv_plane_rows.h"
#include "yuv/yuv_rows.h"
#include "zorcc.h"

namespace zorcc::yuv {
namespace {

// Packed pairs: 8-pixel blocks over the first 16 floor(W/16) pixels, the
// remaining pairs and an odd last pixel rounded on every channel.
using Yuv422ToRgbFormC2C3 =
    RowForm<LaneBlock<lanes::invHalfStep<YuvInvQ13Weights>>, kStep8, 16, YuvInvQ16Form<YuvInvQ16Weights, kRoundAll>>;
// Planes to planes: the odd last pixel in the 2^13 form.
using Yuv422ToRgbFormP3 = RowForm<LaneBlock<lanes::invHalfStep<YuvInvQ13Weights>>, kStep16, 16,
                                  YuvInvQ16Form<YuvInvQ16Weights, kRoundNone>, YuvInvQ13Form>;
using Yuv422ToRgbFormP3C3 = RowForm<LaneBlock<lanes::invHalfStep<YuvInvQ13Weights>>, kStep16, 16,
                                    YuvInvQ16Form<YuvInvQ16Weights, kRoundNone>>;
// Four channels: 8-pixel blocks and then at most one of 4 over the first
// 4 floor(W/4) pixels.
using Yuv422ToRgbFormP3AC4 = RowForm<LaneBlock<lanes::invSixteenthStep>, kStep8 | kStep4, 4,
                                     YuvInvQ16Form<YuvInvQ16Weights, kRoundNone>>;

// Chroma is halved across a row but not down the image, so row r of U and V goes with luma row r.
HalfChromaIn halfChromaRow(const Planes3<const uint8_t>& s, int64_t r) { return {s.row(0, r), s.row(1, r), s.row(2, r)}; }

// Form fixes the arithmetic and dstRow builds the writer for a given row, so this one loop serves
// planar, three-byte and four-byte output. It checks nothing itself: the exports test planes and
// size before calling it.
template <class Form, class Dst>
void planarRows(const Planes3<const uint8_t>& src, Dst dstRow, RoiSize roi) {
  for (int32_t r = 0; r < roi.height; ++r) convertRow<Form>(halfChromaRow(src, r), dstRow(r), roi.width);
}

// A one-pixel packed row has no V byte: V is taken equal to U, unrounded.
void packedColumn(const uint8_t* src, int64_t srcStep, uint8_t* dst, int64_t dstStep, int32_t height) {
  for (int32_t r = 0; r < height; ++r) {
    const uint8_t* s = rowAt(src, srcStep, r);
    uint8_t* d = rowAt(dst, dstStep, r);
    // The repeated s[1] keeps the read inside the two bytes such a row holds.
    const Rgb8 c = YuvInvQ16Form<YuvInvQ16Weights, kRoundNone>(s[0], s[1], s[1]);
    d[0] = c.r, d[1] = c.g, d[2] = c.b;
  }
}

// The checks of the step-less entries before their own plane tests.
StatusCode checkStepLess(const void* pSrc, const void* pDst, RoiSize roi) {
  // StatusOk here means only that the caller may go on. The null tests come before the size tests,
  // and only the outer pointers are looked at; taking const void* lets one function serve plane
  // arrays and pixel pointers. zoriYUV422ToRGB_8u_P3R, which does have steps, calls it too.
  if (pSrc == nullptr) return StatusNullPointer;
  if (pDst == nullptr) return StatusNullPointer;
  if (roi.width < 1) return StatusBadSize;
  if (roi.height < 1) return StatusBadSize;
  return StatusOk;
}

}  // namespace
}  // namespace zorcc::yuv

using namespace zorcc;
using namespace zorcc::yuv;

extern "C" {

ZORCC_API StatusCode zoriYUV422ToRGB_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                             RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  // This must come before the row loop: a one-pixel row has no full pair to take V from, which any
  // wider row has.
  if (roiSize.width == 1) {
    packedColumn(pSrc, srcStep, pDst, dstStep, roiSize.height);
    return StatusOk;
  }
  // At width 21 the blocks cover pixels 0 to 15, two pairs cover 16 to 19, and pixel 20 is the odd
  // last one.
  for (int32_t r = 0; r < roiSize.height; ++r) {
    convertRow<Yuv422ToRgbFormC2C3>(PackedPairsIn{rowAt(pSrc, srcStep, r)},
                                    PixelOut<kRgb3>{rowAt(pDst, dstStep, r)}, roiSize.width);
  }
  return StatusOk;
}

ZORCC_API StatusCode zoriYUV422ToRGB_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                           uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize) {
  if (const StatusCode s = checkStepLess(pSrc, pDst, roiSize); s != StatusOk) return s;
  // Plane entries are looked at only once pSrc and pDst are known to be non-null and the size is
  // valid. A null plane with zero width therefore gives StatusBadSize.
  if (planeSetNull(pSrc, 3, srcStep) || planesNull(pDst, 3)) return StatusNullPointer;
  const Planes3<uint8_t> dst = planes3(pDst, dstStep);
  planarRows<Yuv422ToRgbFormP3>(planes3(pSrc, srcStep),
                                [&](int64_t r) { return PlanesOut{dst.row(0, r), dst.row(1, r), dst.row(2, r)}; },
                                roiSize);
  return StatusOk;
}

ZORCC_API StatusCode zoriYUV422ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                             int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planeSetNull(pSrc, 3, srcStep)) return StatusNullPointer;
  planarRows<Yuv422ToRgbFormP3C3>(
      planes3(pSrc, srcStep), [&](int64_t r) { return PixelOut<kRgb3>{rowAt(pDst, dstStep, r)}; }, roiSize);
  return StatusOk;
}

ZORCC_API StatusCode zoriYUV422ToRGB_8u_P3AC4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                              int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planeSetNull(pSrc, 3, srcStep)) return StatusNullPointer;
  // With four channels the blocks reach further into the row: width 23 takes two blocks of 8 and
  // one of 4, and pixels 20 to 22 go to the scalar form. The three-channel forms hand over at
  // pixel 16.
  planarRows<Yuv422ToRgbFormP3AC4>(
      planes3(pSrc, srcStep), [&](int64_t r) { return PixelOut<kRgb4>{rowAt(pDst, dstStep, r)}; },
      roiSize);
  return StatusOk;
}

ZORCC_API StatusCode zoriYUV422ToRGB_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], RoiSize roiSize) {
  if (const StatusCode s = checkStepLess(pSrc, pDst, roiSize); s != StatusOk) return s;
  if (planesNull(pSrc, 3) || planesNull(pDst, 3)) return StatusNullPointer;
  // As one row, a 20 x 4 image is 80 pixels and all of them go through the blocks; row by row,
  // columns 16 to 19 of each row take the scalar form instead. An even width puts chroma at the
  // same place on both paths, as row r starts at r * w / 2.
  if (wholeImageAsRow(roiSize)) {
    convertRow<Yuv422ToRgbFormP3>(HalfChromaIn{pSrc[0], pSrc[1], pSrc[2]}, PlanesOut{pDst[0], pDst[1], pDst[2]},
                                  roiSize.width * roiSize.height);
    return StatusOk;
  }
  const int64_t w = roiSize.width;
  const Planes3<uint8_t> dst = planes3(pDst, w, w);
  // The chroma step rounds up so that an odd last pixel has a sample of its own: width 5 has 3 per
  // row.
  planarRows<Yuv422ToRgbFormP3>(planes3(pSrc, w, (w + 1) / 2),
                                [&](int64_t r) { return PlanesOut{dst.row(0, r), dst.row(1, r), dst.row(2, r)}; },
                                roiSize);
  return StatusOk;
}

ZORCC_API StatusCode zoriYUV422ToRGB_8u_P3C3(const uint8_t* const pSrc[3], uint8_t* pDst, RoiSize roiSize) {
  if (const StatusCode s = checkStepLess(pSrc, pDst, roiSize); s != StatusOk) return s;
  if (planesNull(pSrc, 3)) return StatusNullPointer;
  if (wholeImageAsRow(roiSize)) {
    convertRow<Yuv422ToRgbFormP3C3>(HalfChromaIn{pSrc[0], pSrc[1], pSrc[2]}, PixelOut<kRgb3>{pDst},
                                    roiSize.width * roiSize.height);
    return StatusOk;
  }
  const int64_t w = roiSize.width;
  // The destination step 3 * w is worked out in 64 bits and leaves no gap between rows of
  // three-byte pixels.
  planarRows<Yuv422ToRgbFormP3C3>(
      planes3(pSrc, w, (w + 1) / 2), [&](int64_t r) { return PixelOut<kRgb3>{rowAt(pDst, 3 * w, r)}; },
      roiSize);
  return StatusOk;
}

}  // extern "C"
