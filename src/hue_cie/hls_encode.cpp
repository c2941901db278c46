// RGB and BGR to HLS: the color-model row loop's exports for every sample
// type, and the 8-bit BGR layout family with its own row loops and checks.
#include <cstdint>

#include "frame/checks.h"
#include "frame/color_row_driver.h"
#include "frame/rows.h"
#include "hue_cie/hls_kernels.h"
#include "zorcc.h"

namespace zorcc::hue {
namespace {

template <typename T>
StatusCode rgbToHls(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi, int channels) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  colorRowDriver(pSrc, elementStep<T>(srcStep), pDst, elementStep<T>(dstStep), roi, channels, rgbToHlsRow<T>);
  return StatusOk;
}

// The BGR layout family: 4-pixel groups with the reciprocal estimate, the
// tail refined. The planar-to-pixel form refines every pixel: its groups
// take the scalar estimate lane by lane and so equal the one-pixel form.
using BgrToHls = RgbToHlsForm<uint8_t>;
using BgrToHlsRefined = RgbToHls<uint8_t, Reciprocal::RefinedAsScalar, Reciprocal::Refined>;

using U8 = uint8_t;
using Cu8 = const uint8_t;

StatusCode stepsThenSize(int32_t srcStep, int32_t dstStep, RoiSize roi) {
  if (srcStep < 1 || dstStep < 1) return StatusBadStep;
  if (sizeBelow(roi)) return StatusBadSize;
  return StatusOk;
}

}  // namespace
}  // namespace zorcc::hue

using namespace zorcc;
using namespace zorcc::hue;

extern "C" {

ZORCC_API StatusCode zoriRGBToHLS_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToHLS_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriRGBToHLS_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToHLS_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriRGBToHLS_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToHLS_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriRGBToHLS_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToHLS_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}

ZORCC_API StatusCode zoriBGRToHLS_8u_AC4P4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[4],
                                           int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc) || planesNull(pDst, 4)) return StatusNullPointer;
  if (const StatusCode s = stepsThenSize(srcStep, dstStep, roiSize); s != StatusOk) return s;
  rowPasses<4>(roiSize.height, [&](int64_t r) {
    convertRow<BgrToHls, 4>(PixelSource<U8, 4, true, Fourth::Alpha>{rowAt(pSrc, srcStep, r)},
                            PlaneDestination<U8, 4>{planeRows<U8, 4>(pDst, dstStep, r)}, roiSize.width);
  });
  return StatusOk;
}

ZORCC_API StatusCode zoriBGRToHLS_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  if (srcStep < 1 || dstStep < 1) return StatusBadStep;
  rowPasses<8>(roiSize.height, [&](int64_t r) {
    convertRow<BgrToHls, 4>(PixelSource<U8, 4, true, Fourth::Keep>{rowAt(pSrc, srcStep, r)},
                            PixelDestination<U8, 4, false, Fourth::Keep>{rowAt(pDst, dstStep, r)}, roiSize.width);
  });
  return StatusOk;
}

ZORCC_API StatusCode zoriBGRToHLS_8u_AP4C4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* pDst,
                                           int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pDst) || planesNull(pSrc, 4)) return StatusNullPointer;
  if (const StatusCode s = stepsThenSize(srcStep, dstStep, roiSize); s != StatusOk) return s;
  rowPasses<4>(roiSize.height, [&](int64_t r) {
    convertRow<BgrToHls, 4>(PlaneSource<U8, 4, true>{planeRows<Cu8, 4>(pSrc, srcStep, r)},
                            PixelDestination<U8, 4, false, Fourth::Alpha>{rowAt(pDst, dstStep, r)}, roiSize.width);
  });
  return StatusOk;
}

ZORCC_API StatusCode zoriBGRToHLS_8u_AP4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* const pDst[4],
                                         int32_t dstStep, RoiSize roiSize) {
  if (planesNull(pSrc, 4) || planesNull(pDst, 4)) return StatusNullPointer;
  if (const StatusCode s = stepsThenSize(srcStep, dstStep, roiSize); s != StatusOk) return s;
  rowPasses<2>(roiSize.height, [&](int64_t r) {
    convertRow<BgrToHls, 4>(PlaneSource<U8, 4, true>{planeRows<Cu8, 4>(pSrc, srcStep, r)},
                            PlaneDestination<U8, 4>{planeRows<U8, 4>(pDst, dstStep, r)}, roiSize.width);
  });
  return StatusOk;
}

ZORCC_API StatusCode zoriBGRToHLS_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc) || planesNull(pDst, 3)) return StatusNullPointer;
  if (const StatusCode s = stepsThenSize(srcStep, dstStep, roiSize); s != StatusOk) return s;
  rowPasses<8>(roiSize.height, [&](int64_t r) {
    convertRow<BgrToHls, 4>(PixelSource<U8, 3, true>{rowAt(pSrc, srcStep, r)},
                            PlaneDestination<U8, 3>{planeRows<U8, 3>(pDst, dstStep, r)}, roiSize.width);
  });
  return StatusOk;
}

ZORCC_API StatusCode zoriBGRToHLS_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                          int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pDst) || planesNull(pSrc, 3)) return StatusNullPointer;
  if (const StatusCode s = stepsThenSize(srcStep, dstStep, roiSize); s != StatusOk) return s;
  rowPasses<8>(roiSize.height, [&](int64_t r) {
    convertRow<BgrToHlsRefined, 4>(PlaneSource<U8, 3, true>{planeRows<Cu8, 3>(pSrc, srcStep, r)},
                            PixelDestination<U8, 3>{rowAt(pDst, dstStep, r)}, roiSize.width);
  });
  return StatusOk;
}

ZORCC_API StatusCode zoriBGRToHLS_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                        int32_t dstStep, RoiSize roiSize) {
  if (planesNull(pSrc, 3) || planesNull(pDst, 3)) return StatusNullPointer;
  if (const StatusCode s = stepsThenSize(srcStep, dstStep, roiSize); s != StatusOk) return s;
  rowPasses<4>(roiSize.height, [&](int64_t r) {
    convertRow<BgrToHls, 4>(PlaneSource<U8, 3, true>{planeRows<Cu8, 3>(pSrc, srcStep, r)},
                            PlaneDestination<U8, 3>{planeRows<U8, 3>(pDst, dstStep, r)}, roiSize.width);
  });
  return StatusOk;
}

}  // extern "C"
