// RGB and BGR to YCbCr422, YCrCb422 and planar 4:2:2, and BGR to CbYCr422
// by pair averaging: one entry per export, its checks in its own order, then
// the pair-averaging engine.
#include "frame/checks.h"
#include "frame/rows.h"
#include "ycbcr/forms.h"
#include "ycbcr/forms422.h"
#include "ycbcr/layouts.h"
#include "ycbcr/ycbcr422_encode_kernels.h"
#include "zorcc.h"

namespace zorcc {
namespace {

// YCbCr and YCrCb 4:2:2: Fwd601Vec14 blocks, exact pairs rounding their
// chroma with +1/8 (the BGR exports) or +1/2 (the RGB ones), an odd last
// pixel left alone.
constexpr PairEncoder kEncode422Low{&Coeffs601, kFwd601Vec14Luma, kFwd601Vec14Pair, kExactPairLow, kBlocks16Then8,
                                    false};
constexpr PairEncoder kEncode422{&Coeffs601, kFwd601Vec14Luma, kFwd601Vec14Pair, kExactPair, kBlocks16Then8, false};

// CbYCr 4:2:2 from BGR: the four-byte kernels cover the first 8 floor(W/8)
// pixels with blocks (16 at a time and then 8, the same pixels and the same
// per-pair arithmetic as 8 at a time), the three-byte one 16 over whole
// runs of 32 and then 8; the odd last pixel gets its Cb and Y.
constexpr PairEncoder kEncodeCbYCr601{&Coeffs601,      kFwd601Vec15Luma, kFwd601Vec15PairChroma, kExactPairCbYCr,
                                      kBlocks16Then8,  true};
constexpr PairEncoder kEncodeCbYCrHdtv4{&Coeffs709HDTV,  kFwd709HDTVVec15Luma, kFwd709HDTVVec15Pair, kExactPairCbYCr,
                                        kBlocks16Then8,  true};
constexpr PairEncoder kEncodeCbYCrHdtv3{&Coeffs709HDTV,        kFwd709HDTVVec15Luma, kFwd709HDTVVec15PairSub,
                                        kExactPairCbYCr,       kBlocks16Over32Then8, true};

template <PairEncoder E, PixelLayout L, Packed422Order D, bool Aligned = false>
void pixelsToPacked(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, RoiSize roi) {
  for (int64_t y = 0; y < roi.height; ++y)
    encodePairRow<E>(PixelReader<L, Deinterleave::Grouped, Aligned>{rowAt(src, srcStep, y)},
                     Packed422RowOut<D, Aligned>{rowAt(dst, dstStep, y)}, roi.width);
}

template <PairEncoder E, PixelLayout L>
void pixelsToPlanar(const uint8_t* src, int32_t srcStep, uint8_t* const dst[3], const int32_t dstStep[3],
                    RoiSize roi) {
  for (int64_t y = 0; y < roi.height; ++y)
    encodePairRow<E>(PixelReader<L>{rowAt(src, srcStep, y)},
                     Planar422RowOut{rowAt(dst[0], dstStep[0], y), rowAt(dst[1], dstStep[1], y),
                                     rowAt(dst[2], dstStep[2], y)},
                     roi.width);
}

template <PairEncoder E, Packed422Order D>
void planesToPacked(const uint8_t* const src[3], int32_t srcStep, uint8_t* dst, int32_t dstStep, RoiSize roi) {
  for (int64_t y = 0; y < roi.height; ++y)
    encodePairRow<E>(PlanesReader{{rowAt(src[0], srcStep, y), rowAt(src[1], srcStep, y), rowAt(src[2], srcStep, y)}},
                     Packed422RowOut<D>{rowAt(dst, dstStep, y)}, roi.width);
}

// The pixel-order exports: the pointers, then a width of at least minWidth
// and a height of at least 1.
template <PairEncoder E, PixelLayout L, Packed422Order D>
StatusCode toPacked(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, RoiSize roi,
                    int32_t minWidth) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi, minWidth, 1)) return StatusBadSize;
  pixelsToPacked<E, L, D>(pSrc, srcStep, pDst, dstStep, roi);
  return StatusOk;
}

// Planar destinations: the pointers, planes and step array, then at least
// 2 x 1.
template <PairEncoder E, PixelLayout L>
StatusCode toPlanar(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], const int32_t dstStep[3],
                    RoiSize roi) {
  if (anyNull(pSrc, pDst) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roi, 2, 1)) return StatusBadSize;
  pixelsToPlanar<E, L>(pSrc, srcStep, pDst, dstStep, roi);
  return StatusOk;
}

// Planar sources: the array and the destination, then at least 1 x 1, then
// the planes.
template <PairEncoder E, Packed422Order D>
StatusCode planarToPacked(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                          RoiSize roi) {
  if (const StatusCode s =
          nullAndSizeStatus(anyNull(pSrc, pDst), planesNull(pSrc, 3), sizeBelow(roi), PlaneCheck::AfterSize))
    return s;
  planesToPacked<E, D>(pSrc, srcStep, pDst, dstStep, roi);
  return StatusOk;
}

// BGR to CbYCr: the pointers, then at least 1 x 1. The four-byte kernels
// have aligned twins (the same bytes), chosen when both pointers and both
// steps are multiples of 16.
template <PairEncoder E, PixelLayout L>
StatusCode toCbYCr(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, RoiSize roi) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  if constexpr (L.bytes == 4) {
    if (isAligned16(pSrc) && isAligned16(int64_t(srcStep)) && isAligned16(pDst) && isAligned16(int64_t(dstStep))) {
      pixelsToPacked<E, L, kCbYCr422, true>(pSrc, srcStep, pDst, dstStep, roi);
      return StatusOk;
    }
  }
  pixelsToPacked<E, L, kCbYCr422>(pSrc, srcStep, pDst, dstStep, roi);
  return StatusOk;
}

}  // namespace
}  // namespace zorcc

using namespace zorcc;

// ---------------------------------------------------------------------------
// To YCbCr and YCrCb 4:2:2
// ---------------------------------------------------------------------------

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  return toPacked<kEncode422Low, kBgr3, kYCbCr422>(pSrc, srcStep, pDst, dstStep, roiSize, 2);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr422_8u_AC4C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                             int32_t dstStep, RoiSize roiSize) {
  return toPacked<kEncode422Low, kBgr4, kYCbCr422>(pSrc, srcStep, pDst, dstStep, roiSize, 2);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr422_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                            uint8_t* const pDst[3], const int32_t dstStep[3],
                                                            RoiSize roiSize) {
  return toPlanar<kEncode422Low, kBgr3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr422_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                             uint8_t* const pDst[3], const int32_t dstStep[3],
                                                             RoiSize roiSize) {
  return toPlanar<kEncode422Low, kBgr4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriRGBToYCbCr422_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                            uint8_t* const pDst[3], const int32_t dstStep[3],
                                                            RoiSize roiSize) {
  return toPlanar<kEncode422Low, kRgb3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriRGBToYCbCr422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  return toPacked<kEncode422, kRgb3, kYCbCr422>(pSrc, srcStep, pDst, dstStep, roiSize, 1);
}

extern "C" ZORCC_API StatusCode zoriRGBToYCrCb422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  return toPacked<kEncode422, kRgb3, kYCrCb422>(pSrc, srcStep, pDst, dstStep, roiSize, 1);
}

extern "C" ZORCC_API StatusCode zoriRGBToYCbCr422_8u_P3C2R(const uint8_t* const pSrc[3], int32_t srcStep,
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return planarToPacked<kEncode422, kYCbCr422>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriRGBToYCrCb422_8u_P3C2R(const uint8_t* const pSrc[3], int32_t srcStep,
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return planarToPacked<kEncode422, kYCrCb422>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// ---------------------------------------------------------------------------
// BGR to CbYCr 4:2:2
// ---------------------------------------------------------------------------

extern "C" ZORCC_API StatusCode zoriBGRToCbYCr422_8u_AC4C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                             int32_t dstStep, RoiSize roiSize) {
  return toCbYCr<kEncodeCbYCr601, kBgr4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriBGRToCbYCr422_709HDTV_8u_AC4C2R(const uint8_t* pSrc, int32_t srcStep,
                                                                     uint8_t* pDst, int32_t dstStep,
                                                                     RoiSize roiSize) {
  return toCbYCr<kEncodeCbYCrHdtv4, kBgr4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriBGRToCbYCr422_709HDTV_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep,
                                                                    uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return toCbYCr<kEncodeCbYCrHdtv3, kBgr3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
