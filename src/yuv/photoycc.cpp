// RGB to PhotoYCC and back: the exports, each its checks and then its row
// kernel through the color-model row loop, with the steps in samples.
#include <cstdint>

#include "frame/checks.h"
#include "frame/color_row_driver.h"
#include "yuv/photoycc_kernels.h"
#include "zorcc.h"

namespace zorcc::yuv {
namespace {

// Row is a template argument, so a kernel is fixed at compile time for each direction and sample
// type, and its signature must stay in step with RgbToYccRow and YccToRgbRow.
template <typename T, void (*Row)(const T*, T*, int32_t, int)>
StatusCode photoYcc(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi, int channels) {
  // Tested before the size, so a call with a null pointer and a bad size reports
  // StatusNullPointer.
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  // The pointers are typed, so moving to the next row counts samples of T; that is why both steps
  // are converted first.
  colorRowDriver(pSrc, elementStep<T>(srcStep), pDst, elementStep<T>(dstStep), roi, channels, Row);
  // Sample values never affect the status; NaN or out-of-range input still ends here.
  return StatusOk;
}

// T is deduced from both pointers, so source and destination must share a sample type. An 8u white
// pixel (255, 255, 255) becomes (181, 156, 137): equal channels leave both differences near zero,
// so only the chroma offsets remain.
template <typename T>
StatusCode rgbToYcc(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi, int channels) {
  return photoYcc<T, RgbToYccRow<T>>(pSrc, srcStep, pDst, dstStep, roi, channels);
}
// Not an exact inverse of rgbToYcc: 8u (181, 156, 137) has zero chroma differences and returns as
// 245 in all three channels, not 255.
template <typename T>
StatusCode yccToRgb(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi, int channels) {
  return photoYcc<T, YccToRgbRow<T>>(pSrc, srcStep, pDst, dstStep, roi, channels);
}

}  // namespace
}  // namespace zorcc::yuv

using namespace zorcc;
using namespace zorcc::yuv;

extern "C" {
// In a ten-pixel row, eight pixels take the block form and two the scalar form, which floor at
// different points. Pixel (4, 0, 2) gives Y = 1 in a block but 0 in the tail, so output can depend
// on the column.
ZORCC_API StatusCode zoriRGBToYCC_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return rgbToYcc(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
// The kernels compute 0 for the fourth channel, but it is not stored, so the caller must fill the
// destination's fourth samples.
ZORCC_API StatusCode zoriRGBToYCC_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return rgbToYcc(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriRGBToYCC_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return rgbToYcc(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToYCC_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
  return rgbToYcc(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
// Black is -32768 in each channel here and gives Y = -32768, C1 = 7324 and C2 = 2441, the 16u
// offsets less 32768.
ZORCC_API StatusCode zoriRGBToYCC_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return rgbToYcc(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToYCC_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
  return rgbToYcc(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
// Input above 1 carries through: R = G = B = 2 gives Y of about 1.4265.
ZORCC_API StatusCode zoriRGBToYCC_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return rgbToYcc(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToYCC_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
  return rgbToYcc(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}

// Bright input saturates: Y = 255 with neutral chroma computes 346 and is stored as 255.
ZORCC_API StatusCode zoriYCCToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return yccToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriYCCToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return yccToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriYCCToRGB_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return yccToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriYCCToRGB_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
  return yccToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
// Truncation makes this differ from 16u on shifted data: with neutral chroma, an unsigned Y of 2
// scales to 2.7168, giving 2 here but 3 in 16u.
ZORCC_API StatusCode zoriYCCToRGB_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return yccToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriYCCToRGB_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
  return yccToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
// Unlike the forward direction this clamps, so Y = 1 with neutral chroma reaches about 1.3584 and
// is stored as 1.
ZORCC_API StatusCode zoriYCCToRGB_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return yccToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriYCCToRGB_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
  return yccToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}

}  // extern "C"
