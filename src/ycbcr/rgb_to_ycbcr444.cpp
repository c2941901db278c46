// RGB to YCbCr 4:4:4 with the 601 set: pixel-order and planar sides.
#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "ycbcr/ycbcr444_kernels.h"
#include "zorcc.h"

using namespace zorcc;

extern "C" {

// Null pointers are tested before the size, so a call with both faults returns StatusNullPointer,
// and nothing is written on either failure.
ZORCC_API StatusCode zoriRGBToYCbCr_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  convertImage<FwdVec14Row>(PixelIn<kRgb3>{pSrc}, srcStep, PixelWriter<kPixel3>{pDst}, dstStep, roiSize.width,
                            roiSize.height);
  return StatusOk;
}

ZORCC_API StatusCode zoriRGBToYCbCr_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  // Fourth::Keep settles what happens to the fourth destination byte, which is why this entry
  // takes no alpha value.
  convertImage<FwdVec14Row>(PixelIn<kRgb4>{pSrc}, srcStep, PixelWriter<kPixel4, Fourth::Keep>{pDst}, dstStep, roiSize.width,
                            roiSize.height);
  return StatusOk;
}

ZORCC_API StatusCode zoriRGBToYCbCr_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                            int32_t dstStep, RoiSize roiSize) {
  // The || stops at a null pDst, so planesNull reads the three entries only when the array itself
  // exists.
  if (anyNull(pSrc, pDst) || planesNull(pDst, 3)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  // FwdVec16Row is paired with HighWordsIn here, and FwdVec14Row with PixelIn in the pixel-order
  // entries, so change reader and row form together. The three planes share the single dstStep.
  convertImage<FwdVec16Row>(HighWordsIn<kRgb3>{{pSrc}}, srcStep, PlanesWriter{{pDst[0], pDst[1], pDst[2]}}, dstStep,
                            roiSize.width, roiSize.height);
  return StatusOk;
}

ZORCC_API StatusCode zoriRGBToYCbCr_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst) || planesNull(pDst, 3)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  convertImage<FwdVec16Row>(HighWordsIn<kRgb4>{{pSrc}}, srcStep, PlanesWriter{{pDst[0], pDst[1], pDst[2]}}, dstStep,
                            roiSize.width, roiSize.height);
  return StatusOk;
}

ZORCC_API StatusCode zoriRGBToYCbCr_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize) {
  // Only the two arrays are tested before the size; their entries wait until after it. A null
  // plane together with a bad size therefore gives StatusBadSize here, but StatusNullPointer in
  // the C3P3R and AC4P3R entries.
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planesNull(pSrc, 3) || planesNull(pDst, 3)) return StatusNullPointer;
  const PlanesReader src{{pSrc[0], pSrc[1], pSrc[2]}};
  const PlanesWriter dst{{pDst[0], pDst[1], pDst[2]}};
  // The fast path needs the whole image in 16-byte groups; any other image
  // is converted with the exact form throughout, so the two paths' results
  // differ in the last bit for the same pixels.
  const bool aligned = isAligned16(pSrc[0]) && isAligned16(pSrc[1]) && isAligned16(pSrc[2]) && isAligned16(pDst[0]) &&
                       isAligned16(pDst[1]) && isAligned16(pDst[2]) && isAligned16(int64_t(srcStep)) &&
                       isAligned16(int64_t(dstStep)) && roiSize.width % 16 == 0;
  // Aligned base pointers plus steps that are multiples of 16 keep every row aligned, so one test
  // covers the whole image. With all pointers and steps aligned, width 32 takes the fast path and
  // width 40 the exact one.
  if (aligned) {
    convertImage<FwdVec16AlignedRow>(src, srcStep, dst, dstStep, roiSize.width, roiSize.height, true);
  } else {
    convertImage<FwdExactRow>(src, srcStep, dst, dstStep, roiSize.width, roiSize.height);
  }
  return StatusOk;
}

}  // extern "C"
