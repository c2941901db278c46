// RGB and BGR to HLS: the color-model row loop's exports for every sample
// type, and the 8-bit BGR layout family with its own row loops and checks.
#include <cstdint>

#include "hue_cie/color_exports.h"
#include "hue_cie/hls_kernels.h"
#include "zorcc.h"

namespace zorcc::hue {
namespace {

// Turns R, G, B or B, G, R samples into H, L, S, with the arithmetic chosen at compile time. The
// RGB entry points differ in sample type and channel count and meet in rgbToHls, which hands both
// to the color-model loop. The BGR entry points name a kernel, a source and a destination for
// layoutExport; the source puts the samples in the R, G, B order the kernel expects, so no
// separate BGR arithmetic exists. One layout takes the refined kernel and another a different
// order of checks, so these calls are not interchangeable.
template <typename T>
StatusCode rgbToHls(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi, int channels) {
  return colorModelExport<RgbToHlsForm<T>, kHlsGroup3<T>, 4>(pSrc, srcStep, pDst, dstStep, roi, channels);
}

// The BGR layout family: 4-pixel groups with the reciprocal estimate, the
// tail refined. The planar-to-pixel form refines every pixel: its groups
// take the scalar estimate lane by lane and so equal the one-pixel form.
using BgrToHls = RgbToHlsForm<uint8_t>;
using BgrToHlsRefined = RgbToHls<uint8_t, Reciprocal::RefinedAsScalar, Reciprocal::Refined>;

// Sources in B, G, R order (planes B, G, R); destinations H, L, S.
using U8 = uint8_t;
using BgrPixels3 = PixelSource<U8, 3, true>;
using BgraPixels = PixelSource<U8, 4, true, Fourth::Alpha>;
using BgrxPixels = PixelSource<U8, 4, true, Fourth::Keep>;
using BgrPlanes3 = PlaneSource<U8, 3, true>;
using BgraPlanes = PlaneSource<U8, 4, true>;
using HlsPixels3 = PixelDestination<U8, 3>;
using HlsaPixels = PixelDestination<U8, 4, false, Fourth::Alpha>;
using HlsxPixels = PixelDestination<U8, 4, false, Fourth::Keep>;
using HlsPlanes3 = PlaneDestination<U8, 3>;
using HlsaPlanes = PlaneDestination<U8, 4>;

}  // namespace
}  // namespace zorcc::hue

using namespace zorcc;
using namespace zorcc::hue;

extern "C" {

ZORCC_API StatusCode zoriRGBToHLS_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  // R = 200, G = 100, B = 30 has delta 170 and sum 230. Hue is 70 * 60 / 170 = 24.7 degrees,
  // stored as 17; L is 115; S is 170 / 230 * 255 = 188.5, stored as 188.
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToHLS_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriRGBToHLS_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  // L drops the half of an odd sum: R = 65535 with G = B = 0 gives 32767.
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToHLS_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriRGBToHLS_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  // Zero codes for H and S are stored as -32768, since the destination subtracts 32768. Mid gray
  // 0, 0, 0 therefore becomes H = -32768, L = 0, S = -32768.
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToHLS_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriRGBToHLS_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  // With samples in 0..1 the saturation divisor can be 0 only for black or white, and the
  // achromatic case covers both. R = 0.75, G = 0.5, B = 0.25 gives H = 30 / 360, L = 0.5, S = 0.5.
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToHLS_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return rgbToHls(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}

ZORCC_API StatusCode zoriBGRToHLS_8u_AC4P4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[4],
                                           int32_t dstStep, RoiSize roiSize) {
  // The kernel computes three samples and its pixel form returns 0 in the fourth place, so alpha
  // is a matter for the source and destination types.
  return layoutExport<BgrToHls, 4, BgraPixels, HlsaPlanes>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// The one layout export that tests the size before the steps.
ZORCC_API StatusCode zoriBGRToHLS_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  // When a call breaks both rules, the size test decides the status. Both sides use Fourth::Keep
  // here, where the other four-channel pixel layouts use Fourth::Alpha.
  return layoutExport<BgrToHls, 8, BgrxPixels, HlsxPixels, LayoutChecks::SizeThenSteps>(pSrc, srcStep, pDst,
                                                                                        dstStep, roiSize);
}
ZORCC_API StatusCode zoriBGRToHLS_8u_AP4C4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* pDst,
                                           int32_t dstStep, RoiSize roiSize) {
  return layoutExport<BgrToHls, 4, BgraPlanes, HlsaPixels>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriBGRToHLS_8u_AP4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* const pDst[4],
                                         int32_t dstStep, RoiSize roiSize) {
  return layoutExport<BgrToHls, 2, BgraPlanes, HlsaPlanes>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriBGRToHLS_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize) {
  // A red maximum with B above G gives a negative hue, which gains 360: the source pixel 100, 30,
  // 200 has -24.7, becomes 335.3 degrees and is stored as 237 in plane 0.
  return layoutExport<BgrToHls, 8, BgrPixels3, HlsPlanes3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriBGRToHLS_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                          int32_t dstStep, RoiSize roiSize) {
  // Truncation makes the reciprocal's precision visible. R = 200, G = 100, B = 50 has an exact S
  // of 153, and a reciprocal slightly too low would store 152. Swapping in BgrToHls could change
  // such codes.
  return layoutExport<BgrToHlsRefined, 8, BgrPlanes3, HlsPixels3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriBGRToHLS_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                        int32_t dstStep, RoiSize roiSize) {
  // Results here can differ by a code from the planar-to-pixel form for the same image, because
  // the groups use the unrefined estimate.
  return layoutExport<BgrToHls, 4, BgrPlanes3, HlsPlanes3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // extern "C"
