// DemosaicAHD, 8-bit and 16-bit: the argument checks, the main path that
// clips the region and checks the scratch step, the block pass over the
// interior block and the region kernels over the strips around it.
#include <cstdint>

#include "bayer/ahd/block_pass.h"
#include "bayer/ahd/region.h"
#include "bayer/ahd/tiling.h"
#include "bayer/demosaic_common.h"
#include "zorcc.h"

namespace zorcc {
namespace {

// A scratch row of the whole call: w' + 6 samples for an even clipped width,
// w' + 8 for an odd one (at 16 bits the step is halved, remainder dropped).
template <typename T>
bool scratchStepFits(int32_t tmpStep, int32_t clippedWidth) {
  const int64_t samples = int64_t(clippedWidth) + ((clippedWidth & 1) ? 8 : 6);
  const int64_t rowSamples = sizeof(T) == 2 ? int64_t(tmpStep >> 1) : int64_t(tmpStep);
  return rowSamples >= samples;
}

template <typename T>
struct DepthCalls;

template <>
struct DepthCalls<uint16_t> {
  static constexpr auto block = AHDBlockPass_16u;
  static constexpr auto region = AHDRegionDispatch_16u;
};
template <>
struct DepthCalls<uint8_t> {
  static constexpr auto block = AHDBlockPass_8u;
  static constexpr auto region = AHDRegionDispatch_8u;
};

template <typename T>
StatusCode ahdMain(const T* pSrc, RoiRect* srcRoi, RoiSize srcSize, int32_t srcStep, T* pDst, int32_t dstStep,
                   BayerGrid grid, T* pTmp, int32_t tmpStep) {
  if (!bayer::gridValid(grid)) return StatusBadArgument;
  const ahd::Tiling t = ahd::planTiling(*srcRoi, srcSize, grid);
  *srcRoi = t.clipped;
  if (t.empty()) return StatusOk;
  if (!scratchStepFits<T>(tmpStep, t.clipped.width)) return StatusBadStep;
  // Destination offsets in 64 bits: rows of dstStep bytes (at 16 bits too,
  // as the region kernels count them), pixels of three samples.
  const auto at = [&](int64_t row, int64_t pixel) {
    return reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(pDst) + row * dstStep + pixel * 3 * int64_t(sizeof(T)));
  };
  if (t.hasBlock) {
    DepthCalls<T>::block(pSrc, srcStep, t.block.x, t.block.y, t.block.width, t.block.height,
                         at(t.block.y - t.clipped.y, t.block.x - t.clipped.x), dstStep, pTmp, tmpStep);
  }
  for (int i = 0; i < t.stripCount; ++i) {
    const ahd::Strip& s = t.strips[i];
    DepthCalls<T>::region(pSrc, srcStep, &s.rect, at(s.dstRow, s.dstPixel), dstStep, pTmp, tmpStep, s.phase,
                          srcSize.width - 1, srcSize.height - 1);
  }
  return StatusOk;
}

}  // namespace

StatusCode AHDMain_16u(const uint16_t* pSrc, RoiRect* srcRoi, RoiSize srcSize, int32_t srcStep, uint16_t* pDst,
                       int32_t dstStep, BayerGrid grid, uint16_t* pTmp, int32_t tmpStep) {
  return ahdMain(pSrc, srcRoi, srcSize, srcStep, pDst, dstStep, grid, pTmp, tmpStep);
}
StatusCode AHDMain_8u(const uint8_t* pSrc, RoiRect* srcRoi, RoiSize srcSize, int32_t srcStep, uint8_t* pDst,
                      int32_t dstStep, BayerGrid grid, uint8_t* pTmp, int32_t tmpStep) {
  return ahdMain(pSrc, srcRoi, srcSize, srcStep, pDst, dstStep, grid, pTmp, tmpStep);
}

}  // namespace zorcc

extern "C" ZORCC_API StatusCode zoriDemosaicAHD_8u_C1C3R(const uint8_t* pSrc, RoiRect srcRoi, RoiSize srcSize,
                                                        int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                        BayerGrid grid, uint8_t* pTmp, int32_t tmpStep) {
  if (const StatusCode s = zorcc::bayer::demosaicAhdStatus(pSrc, pDst, pTmp, srcSize, grid)) return s;
  return zorcc::AHDMain_8u(pSrc, &srcRoi, srcSize, srcStep, pDst, dstStep, grid, pTmp, tmpStep);
}

extern "C" ZORCC_API StatusCode zoriDemosaicAHD_16u_C1C3R(const uint16_t* pSrc, RoiRect srcRoi, RoiSize srcSize,
                                                         int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                                         BayerGrid grid, uint16_t* pTmp, int32_t tmpStep) {
  if (const StatusCode s = zorcc::bayer::demosaicAhdStatus(pSrc, pDst, pTmp, srcSize, grid)) return s;
  return zorcc::AHDMain_16u(pSrc, &srcRoi, srcSize, srcStep, pDst, dstStep, grid, pTmp, tmpStep);
}
