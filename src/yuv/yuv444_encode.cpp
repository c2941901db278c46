// RGB to analog YUV 4:4:4: the exports, each its checks and then its row
// kernel through the row loop.
#include <cstdint>

#include "frame/checks.h"
#include "frame/color_row_driver.h"
#include "yuv/yuv444_kernels.h"
#include "zorcc.h"

using namespace zorcc;
using namespace zorcc::yuv;

extern "C" {

// The 16-pixel blocks use the direct form and the tail the difference form. In a white row of
// width 20, pixels 0 to 15 become (254, 127, 127) and pixels 16 to 19 become (255, 128, 128).
ZORCC_API StatusCode zoriRGBToYUV_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  colorRowDriver(pSrc, srcStep, pDst, dstStep, roiSize, 3, [](const uint8_t* s, uint8_t* d, int32_t w, int) {
    convertRow<RgbToYuvFormC3>(PixelIn<kRgb3>{s}, PixelOut<kRgb3>{d}, w);
  });
  return StatusOk;
}

// The block form equals the tail form exactly, so a grey of value c gives (c, 128, 128) at every
// column.
ZORCC_API StatusCode zoriRGBToYUV_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  colorRowDriver(pSrc, srcStep, pDst, dstStep, roiSize, 4, [](const uint8_t* s, uint8_t* d, int32_t w, int) {
    convertRow<RgbToYuvFormAC4>(PixelIn<kRgb4>{s}, PixelOut<kRgb4, Fourth::Keep>{d}, w);
  });
  return StatusOk;
}

// Same arithmetic as the C3R export, but blocks go down to 8 pixels. At width 24 nothing is left
// for the tail, so a white pixel in column 20 gets Y = 254 here and 255 there.
ZORCC_API StatusCode zoriRGBToYUV_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planesNull(pDst, 3)) return StatusNullPointer;
  const SharedStepPlanes<uint8_t> dst{pDst};
  colorRowDriver(pSrc, srcStep, pDst[0], dstStep, roiSize, 3, [&](const uint8_t* s, uint8_t* d, int32_t w, int) {
    convertRow<RgbToYuvFormC3P3>(PixelIn<kRgb3>{s}, PlanesOut{d, dst.at(1, d), dst.at(2, d)}, w);
  });
  return StatusOk;
}

ZORCC_API StatusCode zoriRGBToYUV_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                        int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planesNull(pSrc, 3) || planesNull(pDst, 3)) return StatusNullPointer;
  const SharedStepPlanes<const uint8_t> src{pSrc};
  const SharedStepPlanes<uint8_t> dst{pDst};
  colorRowDriver(pSrc[0], srcStep, pDst[0], dstStep, roiSize, 3, [&](const uint8_t* s, uint8_t* d, int32_t w, int) {
    const uint8_t* const in[3] = {s, src.at(1, s), src.at(2, s)};
    uint8_t* const out[3] = {d, dst.at(1, d), dst.at(2, d)};
    // The row kernel finishes Y before U and U before V, and rereads all three source rows in each
    // pass. The Y and U rows must therefore not lie over a source row, or later passes would read
    // results as samples.
    RgbToYuvRowP3(in, out, w);
  });
  return StatusOk;
}

// Blocks use the half-step form and the tail the rounded difference form: in a black row of width
// 9, the first 8 pixels store U = V = 127 and the last one 128.
ZORCC_API StatusCode zoriRGBToYUV_8u_AC4P4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[4],
                                           int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (planesNull(pDst, 4)) return StatusNullPointer;
  const SharedStepPlanes<uint8_t> dst{pDst};
  colorRowDriver(pSrc, srcStep, pDst[0], dstStep, roiSize, 4, [&](const uint8_t* s, uint8_t* d, int32_t w, int) {
    convertRow<RgbToYuvFormAC4P4>(PixelIn<kRgb4>{s}, PlanesOut{d, dst.at(1, d), dst.at(2, d)}, w);
    // The fourth bytes are read from the source in a second pass, after the Y, U and V rows are
    // written, so those rows must not cover the source row.
    fourthBytesRow(s, dst.at(3, d), w);
  });
  return StatusOk;
}

}  // extern "C"
