// RGB and BGR to analog YUV 4:2:0: the exports, each its checks, then its
// kernel over every row pair, then the warning for an odd size.
#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "yuv/yuv420_encode_kernels.h"
#include "yuv/yuv_plane_rows.h"
#include "zorcc.h"

namespace zorcc::yuv {
namespace {

// Row pair i owns two luma rows but one row of each chroma plane: i = 3 gives luma rows 6 and 7
// and row 3 of U and V. Callers stop at height / 2, so an odd last row is never addressed.
RowPair420 rowPairOf(const Planes3<uint8_t>& d, int64_t i) {
  return {d.row(0, 2 * i), d.row(0, 2 * i + 1), d.row(1, i), d.row(2, i)};
}

// Pixel-order RGB, by the aligned kernel when the source, the planes and
// all steps are multiples of 16.
StatusCode pixelsToPlanes(const uint8_t* src, int64_t srcStep, const Planes3<uint8_t>& dst, RoiSize roi) {
  // One flag serves the whole image because steps that are multiples of 16 keep every row as
  // aligned as the first; a step of 24 would put row 1 off by 8. The flag also picks the
  // arithmetic of the leftover columns: the aligned kernel's scalar luma is y14 >> 14, the other's
  // (y14 + 2) >> 14. At width 20 that concerns columns 16 to 19.
  const bool aligned = isAligned16(src) && isAligned16(srcStep) && isAligned16(dst.p[0]) && isAligned16(dst.p[1]) &&
                       isAligned16(dst.p[2]) && isAligned16(dst.step[0]) && isAligned16(dst.step[1]) &&
                       isAligned16(dst.step[2]);
  // Height 5 gives pairs 0 and 1 and leaves row 4 unwritten; height 1 gives no pair, so only the
  // status is produced.
  for (int64_t i = 0; i < roi.height / 2; ++i) {
    const PixelIn<kRgb3> top{rowAt(src, srcStep, 2 * i)}, bottom{rowAt(src, srcStep, 2 * i + 1)};
    if (aligned) encode420RowPair<RgbToYuv420KernelRowPairAligned, true>(top, bottom, rowPairOf(dst, i), roi.width);
    else encode420RowPair<RgbToYuv420KernelRowPair>(top, bottom, rowPairOf(dst, i), roi.width);
  }
  return leftover420(roi);
}

// Loads and stores are unaligned whatever the planes' addresses, so one kernel covers every call.
StatusCode planesToPlanes(const Planes3<const uint8_t>& src, const Planes3<uint8_t>& dst, RoiSize roi) {
  for (int64_t i = 0; i < roi.height / 2; ++i) {
    const PlanesIn top{{src.row(0, 2 * i), src.row(1, 2 * i), src.row(2, 2 * i)}};
    const PlanesIn bottom{{src.row(0, 2 * i + 1), src.row(1, 2 * i + 1), src.row(2, 2 * i + 1)}};
    encode420RowPair<RgbToYuv420KernelRowPairP3>(top, bottom, rowPairOf(dst, i), roi.width);
  }
  return leftover420(roi);
}

}  // namespace
}  // namespace zorcc::yuv

using namespace zorcc;
using namespace zorcc::yuv;

extern "C" {

ZORCC_API StatusCode zoriRGBToYUV420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  // The plane entries are tested after the size, so a null plane together with a rejected size
  // reports StatusBadSize.
  if (planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  return pixelsToPlanes(pSrc, srcStep, planes3(pDst, dstStep), roiSize);
}

ZORCC_API StatusCode zoriRGBToYUV420_8u_C3P3(const uint8_t* pSrc, uint8_t* const pDst[3], RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planesNull(pDst, 3)) return StatusNullPointer;
  // The chroma step rounds down, as only whole 2 x 2 blocks are written: width 5 has 2 samples per
  // chroma row. Being 64-bit, w keeps 3 * w from overflowing.
  const int64_t w = roiSize.width;
  return pixelsToPlanes(pSrc, 3 * w, planes3(pDst, w, w / 2), roiSize);
}

ZORCC_API StatusCode zoriRGBToYUV420_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                           const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planesNull(pSrc, 3) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  return planesToPlanes(planes3(pSrc, srcStep), planes3(pDst, dstStep), roiSize);
}

ZORCC_API StatusCode zoriRGBToYUV420_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planesNull(pSrc, 3) || planesNull(pDst, 3)) return StatusNullPointer;
  const int64_t w = roiSize.width;
  return planesToPlanes(planes3(pSrc, w, w), planes3(pDst, w, w / 2), roiSize);
}

ZORCC_API StatusCode zoriBGRToYUV420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                              const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  const Planes3<uint8_t> dst = planes3(pDst, dstStep);
  for (int64_t i = 0; i < roiSize.height / 2; ++i) {
    // The scalar form takes the first value of a pixel as R, so the BGR order is undone by the
    // reader, not by the kernel. Width 40 runs columns 0 to 31 through q15Block and 32 to 39
    // through yuvDifferenceQuad.
    const PixelIn<kBgr4> top{rowAt(pSrc, srcStep, 2 * i)}, bottom{rowAt(pSrc, srcStep, 2 * i + 1)};
    encode420RowPair<BgrToYuv420KernelAC4P3>(top, bottom, rowPairOf(dst, i), roiSize.width);
  }
  return leftover420(roiSize);
}

}  // extern "C"
