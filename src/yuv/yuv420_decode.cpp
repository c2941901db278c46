// Analog YUV 4:2:0 to RGB and BGR: the exports, each its checks, its row
// form over both rows of every row pair (the pair sharing one chroma row),
// then the warning for an odd size.
#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "yuv/yuv_plane_rows.h"
#include "yuv/yuv_rows.h"
#include "zorcc.h"

namespace zorcc::yuv {
namespace {

// Every pixel in the 2^16 form, 16 at a time in lanes.
using Yuv420ToRgbFormP3 = RowForm<LaneBlock<lanes::invQ16<YuvInvQ16Weights, kRoundNone>>, kStep16, 16,
                                  YuvInvQ16Form<YuvInvQ16Weights, kRoundNone>>;
// Every pixel in the half-step form, 16 at a time and then block by block.
using Yuv420ToRgbFormP3C3 = RowForm<LaneBlock<lanes::invHalfStep<YuvInvQ13Weights>>, kStep16, 16,
                                    YuvInvHalfStepForm<YuvInvQ13Weights>>;
using Yuv420ToBgrFormP3C3 = RowForm<LaneBlock<lanes::invHalfStep<YuvInvQ13HighWeights>>, kStep16, 16,
                                    YuvInvHalfStepForm<YuvInvQ13HighWeights>>;
// The first 4 floor(P/2) pixels of a row 8 and then 4 at a time; for an odd
// chroma count P the last block rounded on every channel.
using Yuv420ToRgbFormP3AC4 = RowForm<LaneBlock<lanes::invSixteenthStep>, kStep8 | kStep4, 4,
                                     YuvInvQ16Form<YuvInvQ16Weights, kRoundAll>>;

// The 2P x 2Q pixels of the region, row pair by row pair; dstRow(r) is
// destination row r.
template <class Form, class DstRow>
StatusCode rowPairs(const Planes3<const uint8_t>& src, DstRow dstRow, RoiSize roi) {
  const int32_t n = roi.width / 2 * 2;
  for (int64_t i = 0; i < roi.height / 2; ++i) {
    const uint8_t* u = src.row(1, i);
    const uint8_t* v = src.row(2, i);
    convertRow<Form>(HalfChromaIn{src.row(0, 2 * i), u, v}, dstRow(2 * i), n);
    convertRow<Form>(HalfChromaIn{src.row(0, 2 * i + 1), u, v}, dstRow(2 * i + 1), n);
  }
  return leftover420(roi);
}

template <class Form>
StatusCode toPlanes(const Planes3<const uint8_t>& src, uint8_t* const pDst[3], int64_t dstStep, RoiSize roi) {
  return rowPairs<Form>(
      src,
      [&](int64_t r) {
        return PlanesOut{rowAt(pDst[0], dstStep, r), rowAt(pDst[1], dstStep, r), rowAt(pDst[2], dstStep, r)};
      },
      roi);
}
template <class Form, PixelLayout L>
StatusCode toPixels(const Planes3<const uint8_t>& src, uint8_t* pDst, int64_t dstStep, RoiSize roi) {
  return rowPairs<Form>(
      src, [&](int64_t r) { return PixelOut<L>{rowAt(pDst, dstStep, r)}; }, roi);
}

}  // namespace
}  // namespace zorcc::yuv

using namespace zorcc;
using namespace zorcc::yuv;

extern "C" {

ZORCC_API StatusCode zoriYUV420ToRGB_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                           uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planeSetNull(pSrc, 3, srcStep) || planesNull(pDst, 3)) return StatusNullPointer;
  return toPlanes<Yuv420ToRgbFormP3>(planes3(pSrc, srcStep), pDst, dstStep, roiSize);
}

ZORCC_API StatusCode zoriYUV420ToRGB_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planesNull(pSrc, 3) || planesNull(pDst, 3)) return StatusNullPointer;
  const int64_t w = roiSize.width;
  return toPlanes<Yuv420ToRgbFormP3>(planes3(pSrc, w, w / 2), pDst, w, roiSize);
}

ZORCC_API StatusCode zoriYUV420ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                             int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planeSetNull(pSrc, 3, srcStep)) return StatusNullPointer;
  return toPixels<Yuv420ToRgbFormP3C3, kRgb3>(planes3(pSrc, srcStep), pDst, dstStep, roiSize);
}

ZORCC_API StatusCode zoriYUV420ToRGB_8u_P3C3(const uint8_t* const pSrc[3], uint8_t* pDst, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planesNull(pSrc, 3)) return StatusNullPointer;
  const int64_t w = roiSize.width;
  return toPixels<Yuv420ToRgbFormP3C3, kRgb3>(planes3(pSrc, w, w / 2), pDst, 3 * w, roiSize);
}

ZORCC_API StatusCode zoriYUV420ToRGB_8u_P3AC4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                              int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planeSetNull(pSrc, 3, srcStep)) return StatusNullPointer;
  return toPixels<Yuv420ToRgbFormP3AC4, kRgb4>(planes3(pSrc, srcStep), pDst, dstStep, roiSize);
}

ZORCC_API StatusCode zoriYUV420ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                             int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2)) return StatusBadSize;
  if (planeSetNull(pSrc, 3, srcStep)) return StatusNullPointer;
  return toPixels<Yuv420ToBgrFormP3C3, kBgr3>(planes3(pSrc, srcStep), pDst, dstStep, roiSize);
}

}  // extern "C"
