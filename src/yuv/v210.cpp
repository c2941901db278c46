// The v210 readers: packed 10-bit 4:2:2 to 5-6-5 color or 10-bit gray, one
// 16-bit value a pixel, with steps counted in elements.
#include <cstdint>

#include "frame/checks.h"
#include "yuv/v210_kernels.h"
#include "zorcc.h"

namespace zorcc::v210 {
namespace {

// Checks the arguments once, then walks the image row by row and hands each row to the kernel
// passed as row, which sees only two pointers and a width. Each export binds one kernel, either a
// color row with its 5-6-5 field order or the gray row. A failed check returns before a pixel is
// read or written.
template <typename Row>
StatusCode readV210(const uint32_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep, RoiSize roi, Row row) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi) || srcStep < 1 || dstStep < 1) return StatusBadSize;
  // The 64-bit row index keeps r * srcStep from overflowing, as at row 50000 with a step of 50000.
  for (int64_t r = 0; r < roi.height; ++r) row(pSrc + r * srcStep, pDst + r * dstStep, roi.width);
  return StatusOk;
}

}  // namespace
}  // namespace zorcc::v210

using namespace zorcc::v210;

extern "C" ZORCC_API StatusCode zoriYUV422v210ToBGR_709HDTV_32u16u_C3(const uint32_t* pSrc, int32_t srcStep,
                                                                       uint16_t* pDst, int32_t dstStep,
                                                                       RoiSize roiSize) {
  // R takes bits 11-15, so a pixel clamped to R = 1023, G = B = 0 becomes 0xF800; the RGB export
  // makes it 0x001F.
  return readV210(pSrc, srcStep, pDst, dstStep, roiSize, colorRow<Order565::RHigh>);
}

extern "C" ZORCC_API StatusCode zoriYUV422v210ToRGB_709HDTV_32u16u_C3(const uint32_t* pSrc, int32_t srcStep,
                                                                       uint16_t* pDst, int32_t dstStep,
                                                                       RoiSize roiSize) {
  return readV210(pSrc, srcStep, pDst, dstStep, roiSize, colorRow<Order565::BHigh>);
}

extern "C" ZORCC_API StatusCode zoriYUV422v210ToGray_709HDTV_32u16u_C3C1(const uint32_t* pSrc, int32_t srcStep,
                                                                          uint16_t* pDst, int32_t dstStep,
                                                                          RoiSize roiSize) {
  // Luma is stored unscaled, 0..1023, and chroma is ignored.
  return readV210(pSrc, srcStep, pDst, dstStep, roiSize, grayRow);
}
