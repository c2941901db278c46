// RGB to analog YUV 4:2:2: the exports, each its checks and then its
// kernel over every row, or over the whole image as one row.
#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "yuv/yuv422_encode_kernels.h"
#include "yuv/yuv_plane_rows.h"
#include "zorcc.h"

namespace zorcc::yuv {
namespace {

// HalfChromaOut halves x itself, so it gets plain row starts: pixel 6 goes to y[6], its pair's
// chroma to u[3] and v[3].
HalfChromaOut halfChromaRow(const Planes3<uint8_t>& d, int64_t r) { return {d.row(0, r), d.row(1, r), d.row(2, r)}; }

// Pixel order to three planes, every row by the aligned kernel when the
// source, the planes and all steps are multiples of 16, else the unaligned.
void pixelsToPlanes(const uint8_t* src, int64_t srcStep, const Planes3<uint8_t>& dst, RoiSize roi) {
  // The flag chooses the arithmetic as well as the loads: the two kernels have different block and
  // pair forms and share only the odd form. Testing the steps too is what lets row 0 speak for
  // every row.
  const bool aligned = isAligned16(src) && isAligned16(srcStep) && isAligned16(dst.p[0]) && isAligned16(dst.p[1]) &&
                       isAligned16(dst.p[2]) && isAligned16(dst.step[0]) && isAligned16(dst.step[1]) &&
                       isAligned16(dst.step[2]);
  for (int32_t r = 0; r < roi.height; ++r) {
    const PixelIn<kRgb3> s{rowAt(src, srcStep, r)};
    if (aligned) encode422Row<RgbToYuv422KernelC3P3Aligned, true>(s, halfChromaRow(dst, r), roi.width);
    else encode422Row<RgbToYuv422KernelC3P3>(s, halfChromaRow(dst, r), roi.width);
  }
}

// At width 19 the block takes pixels 0 to 15, one pair takes 16 and 17, and pixel 18 writes its
// own chroma to column 9.
void planesToPlanes(const Planes3<const uint8_t>& src, const Planes3<uint8_t>& dst, RoiSize roi) {
  for (int32_t r = 0; r < roi.height; ++r) {
    encode422Row<RgbToYuv422KernelP3>(PlanesIn{{src.row(0, r), src.row(1, r), src.row(2, r)}}, halfChromaRow(dst, r),
                                      roi.width);
  }
}

}  // namespace
}  // namespace zorcc::yuv

using namespace zorcc;
using namespace zorcc::yuv;

extern "C" {

ZORCC_API StatusCode zoriRGBToYUV422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                             RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  // Width 5 fills 10 bytes of a packed row: two groups of Y U Y V, then the last pixel's Y and U,
  // whose V is dropped for want of room.
  for (int32_t r = 0; r < roiSize.height; ++r) {
    encode422Row<RgbToYuv422KernelC3C2>(PixelIn<kRgb3>{rowAt(pSrc, srcStep, r)}, PackedPairsOut{rowAt(pDst, dstStep, r)},
                                        roiSize.width);
  }
  return StatusOk;
}

ZORCC_API StatusCode zoriRGBToYUV422_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  pixelsToPlanes(pSrc, srcStep, planes3(pDst, dstStep), roiSize);
  return StatusOk;
}

ZORCC_API StatusCode zoriRGBToYUV422_8u_C3P3(const uint8_t* pSrc, uint8_t* const pDst[3], RoiSize roiSize) {
  if (anyNull(pSrc)) return StatusNullPointer;
  if (anyNull(pDst)) return StatusNullPointer;
  if (roiSize.width < 1) return StatusBadSize;
  if (roiSize.height < 1) return StatusBadSize;
  if (planesNull(pDst, 3)) return StatusNullPointer;
  // The single-row path uses the unaligned kernel whatever the addresses, while pixelsToPlanes may
  // pick the aligned one.
  if (wholeImageAsRow(roiSize)) {
    const int32_t n = roiSize.width * roiSize.height;
    encode422Row<RgbToYuv422KernelC3P3>(PixelIn<kRgb3>{pSrc}, HalfChromaOut{pDst[0], pDst[1], pDst[2]}, n);
  } else {
    const int64_t w = roiSize.width;
    // Without padding the aligned kernel needs a width that is a multiple of 32: at width 48 the
    // source step 144 and luma step 48 pass, but the chroma step 24 does not.
    pixelsToPlanes(pSrc, 3 * w, planes3(pDst, w, (w + 1) / 2), roiSize);
  }
  return StatusOk;
}

ZORCC_API StatusCode zoriRGBToYUV422_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                           const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrc)) return StatusNullPointer;
  if (anyNull(pDst)) return StatusNullPointer;
  if (roiSize.width < 1) return StatusBadSize;
  if (roiSize.height < 1) return StatusBadSize;
  // The single srcStep is shared by the three source planes, while each destination plane brings
  // its own.
  if (planesNull(pSrc, 3) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  planesToPlanes(planes3(pSrc, srcStep), planes3(pDst, dstStep), roiSize);
  return StatusOk;
}

ZORCC_API StatusCode zoriRGBToYUV422_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], RoiSize roiSize) {
  if (anyNull(pSrc)) return StatusNullPointer;
  if (anyNull(pDst)) return StatusNullPointer;
  if (roiSize.width < 1) return StatusBadSize;
  if (roiSize.height < 1) return StatusBadSize;
  if (planesNull(pSrc, 3) || planesNull(pDst, 3)) return StatusNullPointer;
  // Joining rows shifts where the leftovers fall: 18 x 8 is 144 pixels, nine full blocks, while
  // row by row each row ends with one pair in the pair form.
  if (wholeImageAsRow(roiSize)) {
    const int32_t n = roiSize.width * roiSize.height;
    encode422Row<RgbToYuv422KernelP3>(PlanesIn{{pSrc[0], pSrc[1], pSrc[2]}}, HalfChromaOut{pDst[0], pDst[1], pDst[2]},
                                      n);
  } else {
    const int64_t w = roiSize.width;
    // The source planes hold a sample per pixel, so all three step by w; only the destination
    // chroma is halved, rounded up for an odd last pixel.
    planesToPlanes(planes3(pSrc, w, w), planes3(pDst, w, (w + 1) / 2), roiSize);
  }
  return StatusOk;
}

}  // extern "C"
