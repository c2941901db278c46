// Gray to color: the GrayToRGB exports, each its checks and then the engine
// of its sample size and channel count.
#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "tone/gray_to_color_kernels.h"
#include "zorcc.h"

namespace zorcc::gray {
namespace {

// Samples are told apart by size alone, so one template serves integer and float images. With
// three channels alpha stays 0 and is never written.
template <int Bytes, int Channels>
StatusCode toColor(const void* pSrc, int32_t srcStep, void* pDst, int32_t dstStep, RoiSize roi, uint32_t alpha = 0) {
  // Pointers are tested before the size, so a call failing both tests reports StatusNullPointer.
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  grayToColorImage<Bytes, Channels>(pSrc, srcStep, pDst, dstStep, roi, alpha);
  return StatusOk;
}

// The bit pattern of a float alpha.
uint32_t bitsOf(float v) {
  uint32_t b;
  // Copying the bytes keeps the representation: 1.0f gives 0x3F800000, where a numeric conversion
  // would give 1.
  std::memcpy(&b, &v, sizeof b);
  return b;
}

}  // namespace
}  // namespace zorcc::gray

using zorcc::gray::bitsOf;
using zorcc::gray::toColor;

extern "C" ZORCC_API StatusCode zoriGrayToRGB_8u_C1C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                       int32_t dstStep, RoiSize roiSize) {
  // A row 20 pixels wide takes one 16-pixel vector step, then four single pixels.
  return toColor<1, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGrayToRGB_8u_C1C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                       int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  // Alpha widens to 32 bits, and the row code shifts it into each pixel's top byte: 0x80 becomes
  // 0x80000000.
  return toColor<1, 4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}
extern "C" ZORCC_API StatusCode zoriGrayToRGB_16u_C1C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                        int32_t dstStep, RoiSize roiSize) {
  return toColor<2, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGrayToRGB_16u_C1C4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                        int32_t dstStep, RoiSize roiSize, uint16_t alpha) {
  return toColor<2, 4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}
extern "C" ZORCC_API StatusCode zoriGrayToRGB_32f_C1C3R(const float* pSrc, int32_t srcStep, float* pDst,
                                                        int32_t dstStep, RoiSize roiSize) {
  // Moved as 4-byte patterns, NaN payloads and negative zeros arrive unchanged.
  return toColor<4, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGrayToRGB_32f_C1C4R(const float* pSrc, int32_t srcStep, float* pDst,
                                                        int32_t dstStep, RoiSize roiSize, float alpha) {
  // Without bitsOf the float would convert implicitly to uint32_t, turning 0.5f into 0 instead of
  // 0x3F000000.
  return toColor<4, 4>(pSrc, srcStep, pDst, dstStep, roiSize, bitsOf(alpha));
}
