// RGB and BGR to YCbCr422, YCrCb422 and planar 4:2:2, and BGR to CbYCr422
// by pair averaging: one entry per export, its checks in its own order, then
// the pair-averaging engine.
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

bool anyNull(const void* a, const void* b) { return !a || !b; }
template <typename T>
bool anyPlaneNull(T* const planes[3]) {
  return !planes[0] || !planes[1] || !planes[2];
}

// The CbYCr kernels, whole images: (pSrc, pDst, width, height, srcStep,
// dstStep), width and height at least 1. An aligned twin computes the same
// bytes as its unaligned one, relying on 16-byte alignment of both pointers
// and both steps.
template <PairEncoder E, int Bpp, bool Aligned>
void bgrToCbYCr422(const uint8_t* pSrc, uint8_t* pDst, int32_t width, int32_t height, int32_t srcStep,
                   int32_t dstStep) {
  pixelsToPacked<E, Bpp == 3 ? kBgr3 : kBgr4, kCbYCr422, Aligned>(pSrc, srcStep, pDst, dstStep, RoiSize{width, height});
}

void BgrToCbYCr422KernelAC4(const uint8_t* pSrc, uint8_t* pDst, int32_t width, int32_t height, int32_t srcStep,
                            int32_t dstStep) {
  bgrToCbYCr422<kEncodeCbYCr601, 4, false>(pSrc, pDst, width, height, srcStep, dstStep);
}
void BgrToCbYCr422KernelAC4Aligned(const uint8_t* pSrc, uint8_t* pDst, int32_t width, int32_t height,
                                   int32_t srcStep, int32_t dstStep) {
  bgrToCbYCr422<kEncodeCbYCr601, 4, true>(pSrc, pDst, width, height, srcStep, dstStep);
}
void BgrToCbYCr422HdtvKernelAC4(const uint8_t* pSrc, uint8_t* pDst, int32_t width, int32_t height, int32_t srcStep,
                                int32_t dstStep) {
  bgrToCbYCr422<kEncodeCbYCrHdtv4, 4, false>(pSrc, pDst, width, height, srcStep, dstStep);
}
void BgrToCbYCr422HdtvKernelAC4Aligned(const uint8_t* pSrc, uint8_t* pDst, int32_t width, int32_t height,
                                       int32_t srcStep, int32_t dstStep) {
  bgrToCbYCr422<kEncodeCbYCrHdtv4, 4, true>(pSrc, pDst, width, height, srcStep, dstStep);
}
void BgrToCbYCr422HdtvKernelC3(const uint8_t* pSrc, uint8_t* pDst, int32_t width, int32_t height, int32_t srcStep,
                               int32_t dstStep) {
  bgrToCbYCr422<kEncodeCbYCrHdtv3, 3, false>(pSrc, pDst, width, height, srcStep, dstStep);
}

// The four-byte kernels' aligned twins are chosen when both pointers and
// both steps are multiples of 16.
bool alignedPair(const void* src, int32_t srcStep, const void* dst, int32_t dstStep) {
  return isAligned16(src) && isAligned16(int64_t(srcStep)) && isAligned16(dst) && isAligned16(int64_t(dstStep));
}

}  // namespace
}  // namespace zorcc

using namespace zorcc;

// ---------------------------------------------------------------------------
// To YCbCr and YCrCb 4:2:2
// ---------------------------------------------------------------------------

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (roiSize.width < 2 || roiSize.height < 1) return StatusBadSize;
  pixelsToPacked<kEncode422Low, kBgr3, kYCbCr422>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr422_8u_AC4C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                             int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (roiSize.width < 2 || roiSize.height < 1) return StatusBadSize;
  pixelsToPacked<kEncode422Low, kBgr4, kYCbCr422>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr422_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                            uint8_t* const pDst[3], const int32_t dstStep[3],
                                                            RoiSize roiSize) {
  if (anyNull(pSrc, pDst) || anyPlaneNull(pDst) || !dstStep) return StatusNullPointer;
  if (roiSize.width < 2 || roiSize.height < 1) return StatusBadSize;
  pixelsToPlanar<kEncode422Low, kBgr3>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr422_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                             uint8_t* const pDst[3], const int32_t dstStep[3],
                                                             RoiSize roiSize) {
  if (anyNull(pSrc, pDst) || anyPlaneNull(pDst) || !dstStep) return StatusNullPointer;
  if (roiSize.width < 2 || roiSize.height < 1) return StatusBadSize;
  pixelsToPlanar<kEncode422Low, kBgr4>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriRGBToYCbCr422_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                            uint8_t* const pDst[3], const int32_t dstStep[3],
                                                            RoiSize roiSize) {
  if (anyNull(pSrc, pDst) || anyPlaneNull(pDst) || !dstStep) return StatusNullPointer;
  if (roiSize.width < 2 || roiSize.height < 1) return StatusBadSize;
  pixelsToPlanar<kEncode422Low, kRgb3>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriRGBToYCbCr422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (roiSize.width < 1 || roiSize.height < 1) return StatusBadSize;
  pixelsToPacked<kEncode422, kRgb3, kYCbCr422>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriRGBToYCrCb422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (roiSize.width < 1 || roiSize.height < 1) return StatusBadSize;
  pixelsToPacked<kEncode422, kRgb3, kYCrCb422>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriRGBToYCbCr422_8u_P3C2R(const uint8_t* const pSrc[3], int32_t srcStep,
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (roiSize.width < 1 || roiSize.height < 1) return StatusBadSize;
  if (anyPlaneNull(pSrc)) return StatusNullPointer;
  planesToPacked<kEncode422, kYCbCr422>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriRGBToYCrCb422_8u_P3C2R(const uint8_t* const pSrc[3], int32_t srcStep,
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (roiSize.width < 1 || roiSize.height < 1) return StatusBadSize;
  if (anyPlaneNull(pSrc)) return StatusNullPointer;
  planesToPacked<kEncode422, kYCrCb422>(pSrc, srcStep, pDst, dstStep, roiSize);
  return StatusOk;
}

// ---------------------------------------------------------------------------
// BGR to CbYCr 4:2:2
// ---------------------------------------------------------------------------

extern "C" ZORCC_API StatusCode zoriBGRToCbYCr422_8u_AC4C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                             int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (roiSize.width < 1) return StatusBadSize;
  if (roiSize.height < 1) return StatusBadSize;
  if (alignedPair(pSrc, srcStep, pDst, dstStep))
    BgrToCbYCr422KernelAC4Aligned(pSrc, pDst, roiSize.width, roiSize.height, srcStep, dstStep);
  else
    BgrToCbYCr422KernelAC4(pSrc, pDst, roiSize.width, roiSize.height, srcStep, dstStep);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriBGRToCbYCr422_709HDTV_8u_AC4C2R(const uint8_t* pSrc, int32_t srcStep,
                                                                     uint8_t* pDst, int32_t dstStep,
                                                                     RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (roiSize.width < 1) return StatusBadSize;
  if (roiSize.height < 1) return StatusBadSize;
  if (alignedPair(pSrc, srcStep, pDst, dstStep))
    BgrToCbYCr422HdtvKernelAC4Aligned(pSrc, pDst, roiSize.width, roiSize.height, srcStep, dstStep);
  else
    BgrToCbYCr422HdtvKernelAC4(pSrc, pDst, roiSize.width, roiSize.height, srcStep, dstStep);
  return StatusOk;
}

extern "C" ZORCC_API StatusCode zoriBGRToCbYCr422_709HDTV_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep,
                                                                    uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (roiSize.width < 1 || roiSize.height < 1) return StatusBadSize;
  BgrToCbYCr422HdtvKernelC3(pSrc, pDst, roiSize.width, roiSize.height, srcStep, dstStep);
  return StatusOk;
}
