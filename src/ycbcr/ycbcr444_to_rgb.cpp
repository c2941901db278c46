// YCbCr 4:4:4 to RGB and BGR with the 601 and 709CSC sets.
#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "ycbcr/ycbcr444_kernels.h"
#include "zorcc.h"

namespace zorcc {
namespace {

// Copies the three plane pointers into the reader, plane 0 to 2 being Y, Cb and Cr. It
// dereferences p, so it belongs after the null checks. The planes share one srcStep, since
// convertImage moves the whole reader down a row at a time.
PlanesReader planes(const uint8_t* const p[3]) { return {{p[0], p[1], p[2]}}; }

// The checks of the planar-source exports: the array and the destination,
// the plane pointers before or after the size.
StatusCode planarChecks(const uint8_t* const pSrc[3], const uint8_t* pDst, RoiSize roi, PlaneCheck planeCheck) {
  // planeCheck matters only when a plane pointer is null and the size is bad at once: it decides
  // which of the two statuses is returned.
  return nullAndSizeStatus(anyNull(pSrc, pDst), planesNull(pSrc, 3), sizeBelow(roi), planeCheck);
}

}  // namespace
}  // namespace zorcc

using namespace zorcc;

extern "C" {

ZORCC_API StatusCode zoriYCbCrToBGR_709CSC_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                                   int32_t dstStep, RoiSize roiSize) {
  // The test counts on StatusOk being zero: any other status leaves here before a pixel is
  // touched.
  if (const StatusCode s = planarChecks(pSrc, pDst, roiSize, PlaneCheck::BeforeSize)) return s;
  // At width 29 one 16-pixel step and one 8-pixel step cover pixels 0..23, and the scalar tail
  // converts 24..28.
  convertImage<Inv709CSCVec13Row>(planes(pSrc), srcStep, PixelWriter<kBgr3>{pDst}, dstStep,
                                  roiSize.width, roiSize.height);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCrToBGR_709CSC_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                                   int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  if (const StatusCode s = planarChecks(pSrc, pDst, roiSize, PlaneCheck::BeforeSize)) return s;
  // Uses the Sub form in both blocks and tail, unlike the three-byte export above, so the two row
  // forms are not interchangeable.
  convertImage<Inv709CSCVec13SubRow>(planes(pSrc), srcStep, PixelWriter<kBgr4>{pDst, alpha}, dstStep,
                                     roiSize.width, roiSize.height);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCrToBGR_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                            int32_t dstStep, RoiSize roiSize) {
  if (const StatusCode s = planarChecks(pSrc, pDst, roiSize, PlaneCheck::BeforeSize)) return s;
  // Blocks and tail are different forms here: the last width % 8 pixels go through
  // Inv601RoundedLow, so a pixel's column decides its arithmetic. Converting an image in vertical
  // strips can therefore change bytes unless the cuts fall on multiples of 8.
  convertImage<Inv601Vec12Row>(planes(pSrc), srcStep, PixelWriter<kBgr3>{pDst}, dstStep, roiSize.width,
                               roiSize.height);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCrToBGR_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                            int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  if (const StatusCode s = planarChecks(pSrc, pDst, roiSize, PlaneCheck::BeforeSize)) return s;
  convertImage<Inv601Vec13Row>(planes(pSrc), srcStep, PixelWriter<kBgr4>{pDst, alpha}, dstStep,
                               roiSize.width, roiSize.height);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCrToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  // This block form fetches its source through groups and pairs instead of load, so the reader
  // must provide both. No alpha is passed; the writer is built with Fourth::Keep instead.
  convertImage<Inv601TruncatedRow>(PixelIn<kPixel4>{pSrc}, srcStep, PixelWriter<kRgb4, Fourth::Keep>{pDst}, dstStep,
                                   roiSize.width, roiSize.height);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCrToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  // Same row form as the planar three-byte exports, so equal samples get equal arithmetic
  // whichever way the source is laid out.
  convertImage<Inv601Vec12Row>(PixelIn<kPixel3>{pSrc}, srcStep, PixelWriter<kRgb3>{pDst}, dstStep, roiSize.width,
                               roiSize.height);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCrToRGB_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                            int32_t dstStep, RoiSize roiSize) {
  if (const StatusCode s = planarChecks(pSrc, pDst, roiSize, PlaneCheck::BeforeSize)) return s;
  convertImage<Inv601Vec12Row>(planes(pSrc), srcStep, PixelWriter<kRgb3>{pDst}, dstStep, roiSize.width,
                               roiSize.height);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCrToRGB_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                            int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  // The one export here that asks for AfterSize: with a null plane and a bad size together, the
  // size status wins.
  if (const StatusCode s = planarChecks(pSrc, pDst, roiSize, PlaneCheck::AfterSize)) return s;
  // The blocks match the BGR four-byte export but the tail does not: at width 21, pixels 16..20
  // take Inv601RoundedLow instead of Inv601Vec13.
  convertImage<Inv601Vec13LowTailRow>(planes(pSrc), srcStep, PixelWriter<kRgb4>{pDst, alpha}, dstStep,
                                      roiSize.width, roiSize.height);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCrToRGB_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  // Reads the entries of both arrays, which is why the arrays themselves are tested first.
  if (planesNull(pDst, 3) || planesNull(pSrc, 3)) return StatusNullPointer;
  // 16-pixel steps with aligned accesses only for a fully aligned image; both
  // ways give the same bytes.
  const bool aligned = isAligned16(pSrc[0]) && isAligned16(pSrc[1]) && isAligned16(pSrc[2]) && isAligned16(pDst[0]) &&
                       isAligned16(pDst[1]) && isAligned16(pDst[2]) && isAligned16(int64_t(srcStep)) &&
                       isAligned16(int64_t(dstStep));
  // The steps count towards alignment because every row start must be aligned, not just the first.
  // At width 47 an aligned image takes two aligned 16-pixel steps, then 8 and 4 pixels, leaving
  // 44..46 to the scalar tail; an unaligned one covers the same pixels with ordinary 16-pixel
  // steps.
  convertImage<Inv601Vec13TruncatedRow>(planes(pSrc), srcStep, PlanesWriter{{pDst[0], pDst[1], pDst[2]}}, dstStep,
                                        roiSize.width, roiSize.height, aligned);
  return StatusOk;
}

}  // extern "C"
