// Bayer images to RGB by edge-directed bilinear interpolation: the exports,
// each its checks and then the driver of its depth. `reserved` is never read.
#include <cstdint>

#include "bayer/cfa_to_rgb_kernels.h"
#include "bayer/demosaic_common.h"
#include "zorcc.h"

using zorcc::bayer::CFAToRGBDriver;
using zorcc::bayer::cfaToRgbStatus;

extern "C" ZORCC_API StatusCode zoriCFAToRGB_8u_C1C3R(const uint8_t* pSrc, RoiRect srcRoi, RoiSize srcSize,
                                                     int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                     BayerGrid grid, int32_t /*reserved*/) {
  if (const StatusCode s = cfaToRgbStatus(pSrc, pDst, srcSize, grid)) return s;
  return CFAToRGBDriver(pSrc, srcRoi, srcSize, srcStep, pDst, dstStep, grid);
}

extern "C" ZORCC_API StatusCode zoriCFAToRGB_16u_C1C3R(const uint16_t* pSrc, RoiRect srcRoi, RoiSize srcSize,
                                                      int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                                      BayerGrid grid, int32_t /*reserved*/) {
  if (const StatusCode s = cfaToRgbStatus(pSrc, pDst, srcSize, grid)) return s;
  return CFAToRGBDriver(pSrc, srcRoi, srcSize, srcStep, pDst, dstStep, grid);
}
