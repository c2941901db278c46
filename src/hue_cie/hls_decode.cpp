// HLS to RGB and BGR: the color-model row loop's exports for every sample
// type, and the 8-bit BGR layout family with its own row loops and checks.
#include <cstdint>

#include "hue_cie/color_exports.h"
#include "hue_cie/hls_kernels.h"
#include "zorcc.h"

namespace zorcc::hue {
namespace {

// Turns H, L, S samples into R, G, B or B, G, R by two routes. The interleaved RGB entry points
// pass a channel count to hlsToRgb, where the pointer type picks the sample type and with it the
// scaling and encoding in HlsToRgb. The BGR entry points go straight to layoutExport with one
// 8-bit kernel, and their source and destination types settle how samples are gathered and stored.
// These functions hold no state and return the shared loop's status unchanged.
template <typename T>
StatusCode hlsToRgb(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi, int channels) {
  return colorModelExport<HlsToRgb<T>, kHlsGroup3<T>, 4>(pSrc, srcStep, pDst, dstStep, roi, channels);
}

// The BGR layout family: 4-pixel groups by the 8u block form, the tail by
// the 8u tail form; destinations store B, G, R.
using HlsToBgr = HlsToRgb<uint8_t>;

// Sources H, L, S; destinations in B, G, R order (planes B, G, R).
using U8 = uint8_t;
using HlsPixels3 = PixelSource<U8, 3>;
using HlsaPixels = PixelSource<U8, 4, false, Fourth::Alpha>;
using HlsPlanes3 = PlaneSource<U8, 3>;
using HlsaPlanes = PlaneSource<U8, 4>;
using BgrPixels3 = PixelDestination<U8, 3, true>;
using BgraPixels = PixelDestination<U8, 4, true, Fourth::Alpha>;
using BgrPlanes3 = PlaneDestination<U8, 3, true>;
using BgraPlanes = PlaneDestination<U8, 4, true>;

}  // namespace
}  // namespace zorcc::hue

using namespace zorcc;
using namespace zorcc::hue;

extern "C" {

ZORCC_API StatusCode zoriHLSToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  // S of 0 makes a pixel gray whatever its hue: L = 77 gives 77, 77, 77.
  return hlsToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriHLSToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return hlsToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriHLSToRGB_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  // The 16u encoding doubles a truncated half-scale value, so its codes are even and end at 65534.
  // A gray pixel in the tail stores L directly instead: L = 1001 with S = 0 gives 1000 in a block
  // and 1001 in the tail.
  return hlsToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriHLSToRGB_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return hlsToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriHLSToRGB_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  // Gray is the sample S = -32768, not 0, because the kernel works on sample + 32768. With L = 0
  // that pixel has level 32768 of 65535 and comes back as 0, 0, 0.
  return hlsToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriHLSToRGB_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return hlsToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriHLSToRGB_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  // Hue is a fraction of a turn and is not wrapped first, so it belongs in 0..1. H = 0.5, L = 0.5,
  // S = 1 gives 180 degrees, m2 = 1 and m1 = 0, hence R, G, B of about 0, 1, 1.
  return hlsToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriHLSToRGB_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return hlsToRgb(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}

ZORCC_API StatusCode zoriHLSToBGR_8u_AC4P4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[4],
                                           int32_t dstStep, RoiSize roiSize) {
  // The kernel still yields R, G, B; the destination type does the reordering. H = 100, L = 102, S
  // = 128 gives R = 50, G = 153, B = 86, so plane 0 receives 86 and plane 2 receives 50.
  return layoutExport<HlsToBgr, 4, HlsaPixels, BgraPlanes>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriHLSToBGR_8u_AP4C4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* pDst,
                                           int32_t dstStep, RoiSize roiSize) {
  return layoutExport<HlsToBgr, 4, HlsaPlanes, BgraPixels>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// One step serves all four planes of a side, so they must share a row pitch.
ZORCC_API StatusCode zoriHLSToBGR_8u_AP4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* const pDst[4],
                                         int32_t dstStep, RoiSize roiSize) {
  return layoutExport<HlsToBgr, 2, HlsaPlanes, BgraPlanes>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriHLSToBGR_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize) {
  return layoutExport<HlsToBgr, 8, HlsPixels3, BgrPlanes3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriHLSToBGR_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                          int32_t dstStep, RoiSize roiSize) {
  return layoutExport<HlsToBgr, 8, HlsPlanes3, BgrPixels3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriHLSToBGR_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                        int32_t dstStep, RoiSize roiSize) {
  return layoutExport<HlsToBgr, 4, HlsPlanes3, BgrPlanes3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // extern "C"
