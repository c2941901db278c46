// Packed YCbCr422, YCrCb422 and CbYCr422 and planar 4:2:2 to RGB and BGR,
// and packed 4:2:2 to R, G, B planes: one entry per export, its checks in
// its own order, then the 4:2:2 decoding engine.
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

// The four-channel CbYCr decoders have aligned twins, chosen when both
// pointers and both steps are multiples of 16.
template <Decoder422 D>
void cbycrToPixels4(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, RoiSize roi,
                    uint8_t alpha) {
  if (isAligned16(int64_t(srcStep)) && isAligned16(int64_t(dstStep)) && isAligned16(src) && isAligned16(dst))
    packedToPixels<D, kCbYCr422, kBgr4, true>(src, srcStep, dst, dstStep, roi, alpha);
  else
    packedToPixels<D, kCbYCr422, kBgr4>(src, srcStep, dst, dstStep, roi, alpha);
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

// The common checks of the packed-source exports: pointers, then a width of
// at least minWidth and a height of at least 1.
StatusCode packedChecks(const void* src, const void* dst, RoiSize roi, int32_t minWidth) {
  if (!src || !dst) return StatusNullPointer;
  if (roi.width < minWidth || roi.height < 1) return StatusBadSize;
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
  if (StatusCode s = packedChecks(pSrc, pDst, roiSize, 2)) return s;
  packedToPixels<kVec12RoundedLow, kYCbCr422, kBgr3>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriYCbCr422ToRGB_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  if (StatusCode s = packedChecks(pSrc, pDst, roiSize, 1)) return s;
  packedToPixels<kVec12RoundedLow, kYCbCr422, kRgb3>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriYCbCr422ToBGR_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  if (StatusCode s = packedChecks(pSrc, pDst, roiSize, 2)) return s;
  packedToPixels<kVec12TruncatedLow, kYCbCr422, kBgr4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriYCbCr422ToRGB_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  if (StatusCode s = packedChecks(pSrc, pDst, roiSize, 1)) return s;
  packedToPixels<kVec12Folded, kYCbCr422, kRgb4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriYCrCb422ToBGR_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  if (StatusCode s = packedChecks(pSrc, pDst, roiSize, 1)) return s;
  packedToPixels<kVec12Folded, kYCrCb422, kBgr3>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriYCrCb422ToBGR_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  if (StatusCode s = packedChecks(pSrc, pDst, roiSize, 1)) return s;
  packedToPixels<kVec12Folded, kYCrCb422, kBgr4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriYCrCb422ToRGB_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  if (StatusCode s = packedChecks(pSrc, pDst, roiSize, 1)) return s;
  packedToPixels<kVec12Folded, kYCrCb422, kRgb3>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriYCrCb422ToRGB_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  if (StatusCode s = packedChecks(pSrc, pDst, roiSize, 1)) return s;
  packedToPixels<kVec12Folded, kYCrCb422, kRgb4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
  return StatusOk;
}

// ---------------------------------------------------------------------------
// CbYCr422 to RGB and BGR
// ---------------------------------------------------------------------------

extern "C" ZORCC_API StatusCode zoriCbYCr422ToBGR_709HDTV_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep,
                                                                    uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  if (StatusCode s = packedChecks(pSrc, pDst, roiSize, 1)) return s;
  packedToPixels<kHdtvVec13, kCbYCr422, kBgr3>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriCbYCr422ToBGR_709HDTV_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep,
                                                                    uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                                    uint8_t alpha) {
  if (StatusCode s = packedChecks(pSrc, pDst, roiSize, 1)) return s;
  cbycrToPixels4<kHdtvVec13>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriCbYCr422ToBGR_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  if (StatusCode s = packedChecks(pSrc, pDst, roiSize, 1)) return s;
  cbycrToPixels4<kVec13Signed>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriCbYCr422ToRGB_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  if (StatusCode s = packedChecks(pSrc, pDst, roiSize, 1)) return s;
  packedToPixels<kVec12RoundedLow, kCbYCr422, kRgb3>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

// ---------------------------------------------------------------------------
// Planar 4:2:2 to RGB and BGR; packed 4:2:2 to R, G, B planes
// ---------------------------------------------------------------------------

extern "C" ZORCC_API StatusCode zoriYCbCr422ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  if (!pSrc || !pSrc[0] || !pDst || !pSrc[1] || !pSrc[2] || !srcStep) return StatusNullPointer;
  if (roiSize.width < 2 || roiSize.height < 1) return StatusBadSize;
  planarToPixels<kBgr3>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriYCbCr422ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  if (!pSrc || !pSrc[0] || !pDst || !pSrc[1] || !pSrc[2] || !srcStep) return StatusNullPointer;
  if (roiSize.width < 2 || roiSize.height < 1) return StatusBadSize;
  planarToPixels<kRgb3>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriYCbCr422ToRGB_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep,
                                                            uint8_t* const pDst[3], int32_t dstStep,
                                                            RoiSize roiSize) {
  if (StatusCode s = packedChecks(pSrc, pDst, roiSize, 1)) return s;
  if (!pDst[0] || !pDst[1] || !pDst[2]) return StatusNullPointer;
  packedToPlanes<kYCbCr422>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriYCrCb422ToRGB_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep,
                                                            uint8_t* const pDst[3], int32_t dstStep,
                                                            RoiSize roiSize) {
  if (StatusCode s = packedChecks(pSrc, pDst, roiSize, 1)) return s;
  if (!pDst[0] || !pDst[1] || !pDst[2]) return StatusNullPointer;
  packedToPlanes<kYCrCb422>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}
