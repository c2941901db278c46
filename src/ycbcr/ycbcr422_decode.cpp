// Packed YCbCr422, YCrCb422 and CbYCr422 and planar 4:2:2 to RGB and BGR,
// and packed 4:2:2 to R, G, B planes: one entry per export, its checks in
// its own order, then the 4:2:2 decoding engine.
#include "frame/checks.h"
#include "frame/rows.h"
#include "ycbcr/forms.h"
#include "ycbcr/forms422.h"
#include "ycbcr/layouts.h"
#include "ycbcr/ycbcr422_decode_kernels.h"
#include "zorcc.h"

namespace zorcc {
namespace {

// Packed YCbCr422 and YCrCb422 to pixel order: 16-pixel blocks, one 8-pixel
// block, tail pairs, the odd last pixel from its half pair.
constexpr Decoder422 kVec12RoundedLow{kInv601Vec12, kInv601RoundedLow, kBlocks16Then8, true};
constexpr Decoder422 kVec12TruncatedLow{kInv601Vec12TruncatedLow, kInv601TruncatedBiased, kBlocks16Then8, true};
constexpr Decoder422 kVec12Folded{kInv601Vec12Folded, kInv601Rounded, kBlocks16Then8, true};
// Packed CbYCr422 to pixel order: the block form on the first 8 floor(W/8)
// pixels, taken 16 at a time and then 8 (the same lanes' arithmetic on the
// same pixels as 8 at a time).
constexpr Decoder422 kHdtvVec13{kInv709HDTVVec13, kInv709HDTVRounded, kBlocks16Then8, true};
constexpr Decoder422 kVec13Signed{kInv601Vec13Signed, kInv601RoundedLow, kBlocks16Then8, true};
// Planar 4:2:2 to pixel order: the odd last pixel has no chroma and is left
// alone.
constexpr Decoder422 kPlanarVec12{kInv601Vec12, kInv601TruncatedBiased, kBlocks16Then8, false};
// Packed 4:2:2 to planes: 8-pixel blocks, one 4-pixel block, a tail pair and
// the odd last pixel.
constexpr Decoder422 kToPlanesVec13{kInv601Vec13Truncated, kInv601TruncatedBiased, kBlocks8Then4, true};

template <Decoder422 D, Packed422Order S, PixelLayout L, bool Aligned = false>
void packedToPixels(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, RoiSize roi,
                    uint8_t alpha = 0) {
  for (int64_t y = 0; y < roi.height; ++y)
    decode422Row<D>(Packed422RowIn<S, Aligned>{rowAt(src, srcStep, y)},
                    PixelWriter<L, L.bytes == 3 ? Fourth::None : Fourth::Alpha, Aligned>{rowAt(dst, dstStep, y), alpha},
                    roi.width);
}

template <PixelLayout L>
void planarToPixels(const uint8_t* const src[3], const int32_t srcStep[3], uint8_t* dst, int32_t dstStep,
                    RoiSize roi) {
  for (int64_t y = 0; y < roi.height; ++y)
    decode422Row<kPlanarVec12>(
        Planar422RowIn{rowAt(src[0], srcStep[0], y), rowAt(src[1], srcStep[1], y), rowAt(src[2], srcStep[2], y)},
        PixelWriter<L>{rowAt(dst, dstStep, y)}, roi.width);
}

template <Packed422Order S>
void packedToPlanes(const uint8_t* src, int32_t srcStep, uint8_t* const dst[3], int32_t dstStep, RoiSize roi) {
  for (int64_t y = 0; y < roi.height; ++y)
    decode422Row<kToPlanesVec13>(
        Packed422RowIn<S>{rowAt(src, srcStep, y)},
        PlanesWriter{{rowAt(dst[0], dstStep, y), rowAt(dst[1], dstStep, y), rowAt(dst[2], dstStep, y)}}, roi.width);
}

// Packed sources to pixel order: the pointers, then a width of at least
// minWidth and a height of at least 1. With AlignedTwin, the aligned twin
// (the same bytes) is chosen when both pointers and both steps are multiples
// of 16.
template <Decoder422 D, Packed422Order S, PixelLayout L, bool AlignedTwin = false>
StatusCode fromPacked(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, RoiSize roi,
                      int32_t minWidth, uint8_t alpha = 0) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi, minWidth, 1)) return StatusBadSize;
  if constexpr (AlignedTwin) {
    if (isAligned16(int64_t(srcStep)) && isAligned16(int64_t(dstStep)) && isAligned16(pSrc) && isAligned16(pDst)) {
      packedToPixels<D, S, L, true>(pSrc, srcStep, pDst, dstStep, roi, alpha);
      return StatusOk;
    }
  }
  packedToPixels<D, S, L>(pSrc, srcStep, pDst, dstStep, roi, alpha);
  return StatusOk;
}

// Planar 4:2:2 sources: the pointers, planes and step array, then at least
// 2 x 1.
template <PixelLayout L>
StatusCode fromPlanar(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst, int32_t dstStep,
                      RoiSize roi) {
  if (anyNull(pSrc, pDst) || planeSetNull(pSrc, 3, srcStep)) return StatusNullPointer;
  if (sizeBelow(roi, 2, 1)) return StatusBadSize;
  planarToPixels<L>(pSrc, srcStep, pDst, dstStep, roi);
  return StatusOk;
}

// Packed sources to planes: the pointers, then at least 1 x 1, then the
// destination planes.
template <Packed422Order S>
StatusCode toPlanes(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], int32_t dstStep, RoiSize roi) {
  if (const StatusCode s =
          nullAndSizeStatus(anyNull(pSrc, pDst), planesNull(pDst, 3), sizeBelow(roi), PlaneCheck::AfterSize))
    return s;
  packedToPlanes<S>(pSrc, srcStep, pDst, dstStep, roi);
  return StatusOk;
}

}  // namespace
}  // namespace zorcc

using namespace zorcc;

// ---------------------------------------------------------------------------
// YCbCr422 and YCrCb422 to RGB and BGR
// ---------------------------------------------------------------------------

extern "C" ZORCC_API StatusCode zoriYCbCr422ToBGR_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  return fromPacked<kVec12RoundedLow, kYCbCr422, kBgr3>(pSrc, srcStep, pDst, dstStep, roiSize, 2);
}

extern "C" ZORCC_API StatusCode zoriYCbCr422ToRGB_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  return fromPacked<kVec12RoundedLow, kYCbCr422, kRgb3>(pSrc, srcStep, pDst, dstStep, roiSize, 1);
}

extern "C" ZORCC_API StatusCode zoriYCbCr422ToBGR_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  return fromPacked<kVec12TruncatedLow, kYCbCr422, kBgr4>(pSrc, srcStep, pDst, dstStep, roiSize, 2, alpha);
}

extern "C" ZORCC_API StatusCode zoriYCbCr422ToRGB_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  return fromPacked<kVec12Folded, kYCbCr422, kRgb4>(pSrc, srcStep, pDst, dstStep, roiSize, 1, alpha);
}

extern "C" ZORCC_API StatusCode zoriYCrCb422ToBGR_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  return fromPacked<kVec12Folded, kYCrCb422, kBgr3>(pSrc, srcStep, pDst, dstStep, roiSize, 1);
}

extern "C" ZORCC_API StatusCode zoriYCrCb422ToBGR_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  return fromPacked<kVec12Folded, kYCrCb422, kBgr4>(pSrc, srcStep, pDst, dstStep, roiSize, 1, alpha);
}

extern "C" ZORCC_API StatusCode zoriYCrCb422ToRGB_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  return fromPacked<kVec12Folded, kYCrCb422, kRgb3>(pSrc, srcStep, pDst, dstStep, roiSize, 1);
}

extern "C" ZORCC_API StatusCode zoriYCrCb422ToRGB_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  return fromPacked<kVec12Folded, kYCrCb422, kRgb4>(pSrc, srcStep, pDst, dstStep, roiSize, 1, alpha);
}

// ---------------------------------------------------------------------------
// CbYCr422 to RGB and BGR
// ---------------------------------------------------------------------------

extern "C" ZORCC_API StatusCode zoriCbYCr422ToBGR_709HDTV_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep,
                                                                    uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return fromPacked<kHdtvVec13, kCbYCr422, kBgr3>(pSrc, srcStep, pDst, dstStep, roiSize, 1);
}

extern "C" ZORCC_API StatusCode zoriCbYCr422ToBGR_709HDTV_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep,
                                                                    uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                                    uint8_t alpha) {
  return fromPacked<kHdtvVec13, kCbYCr422, kBgr4, true>(pSrc, srcStep, pDst, dstStep, roiSize, 1, alpha);
}

extern "C" ZORCC_API StatusCode zoriCbYCr422ToBGR_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  return fromPacked<kVec13Signed, kCbYCr422, kBgr4, true>(pSrc, srcStep, pDst, dstStep, roiSize, 1, alpha);
}

extern "C" ZORCC_API StatusCode zoriCbYCr422ToRGB_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  return fromPacked<kVec12RoundedLow, kCbYCr422, kRgb3>(pSrc, srcStep, pDst, dstStep, roiSize, 1);
}

// ---------------------------------------------------------------------------
// Planar 4:2:2 to RGB and BGR; packed 4:2:2 to R, G, B planes
// ---------------------------------------------------------------------------

extern "C" ZORCC_API StatusCode zoriYCbCr422ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return fromPlanar<kBgr3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriYCbCr422ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return fromPlanar<kRgb3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriYCbCr422ToRGB_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep,
                                                            uint8_t* const pDst[3], int32_t dstStep,
                                                            RoiSize roiSize) {
  return toPlanes<kYCbCr422>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriYCrCb422ToRGB_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep,
                                                            uint8_t* const pDst[3], int32_t dstStep,
                                                            RoiSize roiSize) {
  return toPlanes<kYCrCb422>(pSrc, srcStep, pDst, dstStep, roiSize);
}
