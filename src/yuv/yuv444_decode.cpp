// Analog YUV 4:4:4 to RGB: the exports, each its checks and then its row
// kernel through the row loop.
#include <cstdint>

#include "frame/checks.h"
#include "frame/color_row_driver.h"
#include "yuv/yuv444_kernels.h"
#include "zorcc.h"

using namespace zorcc;
using namespace zorcc::yuv;

extern "C" {

// Full blocks of 8 take the unit-step form and the last width % 8 pixels the 2^16 form, so the
// same colour can differ by column. Y = 100, U = V = 129 gives G = 100 - 1 - 1 = 98 in a block,
// where each product is floored alone, and 99 in the tail, where only the sum is floored.
ZORCC_API StatusCode zoriYUVToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  colorRowDriver(pSrc, srcStep, pDst, dstStep, roiSize, 3, [](const uint8_t* s, uint8_t* d, int32_t w, int) {
    convertRow<YuvToRgbFormC3>(PixelIn<kRgb3>{s}, PixelOut<kRgb3>{d}, w);
  });
  return StatusOk;
}

// Blocks and tail share one set of weights and rounding here, so a pixel's colour does not depend
// on its column.
ZORCC_API StatusCode zoriYUVToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  colorRowDriver(pSrc, srcStep, pDst, dstStep, roiSize, 4, [](const uint8_t* s, uint8_t* d, int32_t w, int) {
    convertRow<YuvToRgbFormAC4>(PixelIn<kRgb4>{s}, PixelOut<kRgb4, Fourth::Keep>{d}, w);
  });
  return StatusOk;
}

ZORCC_API StatusCode zoriYUVToRGB_8u_C3C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize, uint8_t alpha) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  // The lambda captures nothing: alpha goes through the driver and comes back as its last
  // argument.
  colorRowDriver(pSrc, srcStep, pDst, dstStep, roiSize, 4,
                 [](const uint8_t* s, uint8_t* d, int32_t w, int, uint8_t a) { YuvToRgbRowC3C4(s, d, w, a); }, alpha);
  return StatusOk;
}

ZORCC_API StatusCode zoriYUVToRGB_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                          int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  // Reads the array's entries, so it must follow the check of the array pointer itself. With a bad
  // size and a null plane together, the size is reported.
  if (planesNull(pSrc, 3)) return StatusNullPointer;
  const SharedStepPlanes<const uint8_t> src{pSrc};
  colorRowDriver(pSrc[0], srcStep, pDst, dstStep, roiSize, 3, [&](const uint8_t* s, uint8_t* d, int32_t w, int) {
    // This form has no 8-pixel step: a width of 40 is 32 block pixels and 8 tail pixels.
    convertRow<YuvToRgbFormP3C3>(PlanesIn{{s, src.at(1, s), src.at(2, s)}}, PixelOut<kRgb3>{d}, w);
  });
  return StatusOk;
}

ZORCC_API StatusCode zoriYUVToRGB_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                        int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planesNull(pDst, 3) || planesNull(pSrc, 3)) return StatusNullPointer;
  const SharedStepPlanes<const uint8_t> src{pSrc};
  const SharedStepPlanes<uint8_t> dst{pDst};
  colorRowDriver(pSrc[0], srcStep, pDst[0], dstStep, roiSize, 3, [&](const uint8_t* s, uint8_t* d, int32_t w, int) {
    const uint8_t* const in[3] = {s, src.at(1, s), src.at(2, s)};
    uint8_t* const out[3] = {d, dst.at(1, d), dst.at(2, d)};
    // Overlap is tested on each call for the w bytes at hand, so planes converted in place take
    // the pixel-by-pixel path and keep the same values.
    YuvToRgbRowP3(in, out, w);
  });
  return StatusOk;
}

}  // extern "C"
