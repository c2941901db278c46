// RGB and BGR (pixel order, three or four bytes a pixel) to YCbCr and YCrCb
// 4:2:0: the exports, each its checks and then its kernel.
#include <cstdint>

#include "frame/checks.h"
#include "ycbcr/forms.h"
#include "ycbcr/layouts.h"
#include "ycbcr/ycbcr420_encode_kernels.h"
#include "zorcc.h"

namespace zorcc::ycbcr420 {
namespace {

using enum BlockSplit;
using enum ChromaPlanes;

// The kernels: set, block luma and chroma, source pixel, split, destination,
// aligned source loads.
constexpr EncodeKernel BgrToYCbCr420CscKernelAC4P2{
    Coeffs709CSC, kFwd709CSCVec15Luma, kFwd709CSCVec15Chroma, kBgr4, Eights, Interleaved, false};
// With this split the block form takes 16 floor(W/16) columns, plus 4 when W mod 8 is at least 4.
// For W = 30 that is 16 + 4 = 20, so columns 20..29 go through the exact form. For W = 24 it is
// 16, although an 8-pixel step would still fit.
constexpr EncodeKernel BgrToYCbCr420CscKernelAC4P3{
    Coeffs709CSC, kFwd709CSCVec15Luma, kFwd709CSCVec15Chroma, kBgr4, SixteensPlusFour, Separate, false};
// Same set and block forms as the three-plane kernels of this group, but another split: W = 30
// gives 24 block columns here and 20 there. Columns 20..23 thus take different forms, and their
// codes can differ by one between the two outputs.
constexpr EncodeKernel BgrToYCbCr420CscKernelC3P2{
    Coeffs709CSC, kFwd709CSCVec15Luma, kFwd709CSCVec15Chroma, kBgr3, Eights, Interleaved, false};
constexpr EncodeKernel BgrToYCbCr420CscKernelC3P3{
    Coeffs709CSC, kFwd709CSCVec15Luma, kFwd709CSCVec15Chroma, kBgr3, SixteensPlusFour, Separate, false};
// The set and the two block forms have to change together: the leading columns use the block forms
// and the remaining blocks use the set. Mixing ranges would leave a visible seam at the column
// where the split falls.
constexpr EncodeKernel BgrToYCbCr420HdtvKernelAC4P3{
    Coeffs709HDTV, kFwd709HDTVVec15Luma, kFwd709HDTVVec15Quad, kBgr4, SixteensPlusFour, Separate, false};
// Luma offset 1026 in the two-plane kernels, 1056 in the three-plane one.
constexpr EncodeKernel BgrToYCbCr420KernelAC4P2{
    Coeffs601, kFwd601Vec14LumaQuad, kFwd601Vec14Quad, kBgr4, Eights, Interleaved, false};
// For W = 14 this split gives 12 block columns: one 8-pixel step, one 4-pixel step, then a single
// exact block at columns 12 and 13. Eights would hand over to the exact form at column 8.
constexpr EncodeKernel BgrToYCbCr420KernelAC4P3{
    Coeffs601, kFwd601Vec15Luma, kFwd601Vec15Chroma, kBgr4, Fours, Separate, false};
constexpr EncodeKernel BgrToYCbCr420KernelC3P2{
    Coeffs601, kFwd601Vec14LumaQuad, kFwd601Vec14Quad, kBgr3, Eights, Interleaved, false};
// Differs from the two-plane C3 kernel in its luma block form as well as in its planes, so Y of
// the leading columns need not match between the two exports.
constexpr EncodeKernel BgrToYCbCr420KernelC3P3{
    Coeffs601, kFwd601Vec14Luma, kFwd601Vec14Quad, kBgr3, Eights, Separate, false};
constexpr EncodeKernel RgbToYCbCr420KernelC3P2{
    Coeffs601, kFwd601Vec14LumaQuad, kFwd601Vec14Quad, kRgb3, Eights, Interleaved, false};
// Only the destination differs from the C3P2 kernel above: set, block forms, source pixel and
// split are the same. Both therefore produce the same Y, Cb and Cr values, stored as separate
// planes here and as pairs there.
constexpr EncodeKernel RgbToYCbCr420DriverC3P3{
    Coeffs601, kFwd601Vec14LumaQuad, kFwd601Vec14Quad, kRgb3, Eights, Separate, false};
// The one kernel here with aligned loads. encode420 tests both source rows, both luma rows and the
// chroma row anew for each row pair, because a step that is no multiple of 16 can change the
// alignment. Pairs that miss the test take the unaligned path, and the 8-pixel step is always
// unaligned.
constexpr EncodeKernel RgbToYCbCr420KernelC4P2{
    Coeffs601, kFwd601Vec14LumaQuad, kFwd601Vec14Quad, kRgb4, Eights, Interleaved, true};
constexpr EncodeKernel RgbToYCbCr420KernelAC4P3{
    Coeffs601, kFwd601Vec15Luma, kFwd601Vec15Chroma, kRgb4, Fours, Separate, false};

// Which planar destination plane receives Cb: plane 1 (YCbCr) or plane 2
// (YCrCb, whose planes and steps are Y, Cr, Cb).
enum class PlaneOrder : uint8_t { CbCr, CrCb };
// An odd last column or row is left unconverted, with a warning.
StatusCode leftoverStatus(RoiSize roi) {
  // The qualified name reaches the function of the enclosing namespace, which this wrapper hides
  // from ordinary lookup. It is called after the conversion, so a warning comes with valid output:
  // for 5 x 4, columns 0..3 are written and column 4 is left alone.
  return zorcc::leftoverStatus(roi.width, roi.height, kSampling420);
}

// K must be an Interleaved kernel, since no third plane is supplied. minSize is the smallest
// accepted side: with 1, a 1-pixel-wide region passes the checks, contains no whole block and
// writes nothing.
template <EncodeKernel K>
StatusCode toTwoPlanes(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY, int32_t dstYStep, uint8_t* pDstCbCr,
                       int32_t dstCbCrStep, RoiSize roi, int32_t minSize) {
  // Pointers are tested before the size, so a call that fails both tests reports the null pointer.
  if (anyNull(pSrc, pDstY, pDstCbCr)) return StatusNullPointer;
  if (sizeBelow(roi, minSize)) return StatusBadSize;
  // The null plane 2 is never touched, because encode420 forms a row in it only for Separate
  // kernels. Each chroma row receives 2 floor(W/2) bytes, as many as a luma row.
  const PlaneSet3<uint8_t> dst{{pDstY, pDstCbCr, nullptr}, {dstYStep, dstCbCrStep, 0}};
  encode420<K>(pSrc, srcStep, dst, roi.width, roi.height);
  return leftoverStatus(roi);
}

// K must be a Separate kernel, which writes Cb to plane 1 and Cr to plane 2 of the set it is
// given. The order is a run-time argument, so the YCbCr and YCrCb exports of a kernel share one
// instantiation.
template <EncodeKernel K>
StatusCode toThreePlanes(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], const int32_t dstStep[3],
                         RoiSize roi, int32_t minSize, PlaneOrder order, PlaneCheck planes) {
  // Any nonzero status returns here, before a destination byte is written.
  if (const StatusCode s =
          nullAndSizeStatus(anyNull(pSrc, pDst), planeSetNull(pDst, 3, dstStep), sizeBelow(roi, minSize), planes))
    return s;
  // The chroma indices are 1 and 2 and add up to 3, so one gives the other. For CrCb, cb = 2 and
  // cr = 1.
  const int cb = order == PlaneOrder::CbCr ? 1 : 2;
  const int cr = 3 - cb;
  // Steps move together with their planes, since the caller may give the two chroma planes
  // different steps. For CrCb the set becomes planes 0, 2, 1 with steps 0, 2, 1, and the engine
  // needs no knowledge of the caller's order.
  const PlaneSet3<uint8_t> dst{{pDst[0], pDst[cb], pDst[cr]}, {dstStep[0], dstStep[cb], dstStep[cr]}};
  encode420<K>(pSrc, srcStep, dst, roi.width, roi.height);
  return leftoverStatus(roi);
}

}  // namespace
}  // namespace zorcc::ycbcr420

using namespace zorcc::ycbcr420;
using zorcc::ycbcr420::PlaneOrder;
using zorcc::PlaneCheck;

// BGR to YCbCr 4:2:0, BT.709 studio range.

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr420_709CSC_8u_AC4P2R(const uint8_t* pSrc, int32_t srcStep,
                                                                    uint8_t* pDstY, int32_t dstYStep,
                                                                    uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                                    RoiSize roiSize) {
  // The minimum side of 2 rejects a region without a whole block, whereas the BT.601 two-plane
  // exports accept a side of 1.
  return toTwoPlanes<BgrToYCbCr420CscKernelAC4P2>(pSrc, srcStep, pDstY, dstYStep, pDstCbCr, dstCbCrStep, roiSize, 2);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr420_709CSC_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                                    uint8_t* const pDst[3], const int32_t dstStep[3],
                                                                    RoiSize roiSize) {
  return toThreePlanes<BgrToYCbCr420CscKernelAC4P3>(pSrc, srcStep, pDst, dstStep, roiSize, 2, PlaneOrder::CbCr,
                                                    PlaneCheck::BeforeSize);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr420_709CSC_8u_C3P2R(const uint8_t* pSrc, int32_t srcStep,
                                                                   uint8_t* pDstY, int32_t dstYStep,
                                                                   uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                                   RoiSize roiSize) {
  return toTwoPlanes<BgrToYCbCr420CscKernelC3P2>(pSrc, srcStep, pDstY, dstYStep, pDstCbCr, dstCbCrStep, roiSize, 2);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr420_709CSC_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                                   RoiSize roiSize) {
  return toThreePlanes<BgrToYCbCr420CscKernelC3P3>(pSrc, srcStep, pDst, dstStep, roiSize, 2, PlaneOrder::CbCr,
                                                   PlaneCheck::BeforeSize);
}

// BGR to YCbCr 4:2:0, BT.709 full-range luma.

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr420_709HDTV_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                                     uint8_t* const pDst[3],
                                                                     const int32_t dstStep[3], RoiSize roiSize) {
  return toThreePlanes<BgrToYCbCr420HdtvKernelAC4P3>(pSrc, srcStep, pDst, dstStep, roiSize, 2, PlaneOrder::CbCr,
                                                     PlaneCheck::BeforeSize);
}

// BGR to YCbCr 4:2:0, BT.601 studio range.

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr420_8u_AC4P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                             int32_t dstYStep, uint8_t* pDstCbCr,
                                                             int32_t dstCbCrStep, RoiSize roiSize) {
  // A minimum of 1 lets a single row or column through; it yields no output, just the leftover
  // status.
  return toTwoPlanes<BgrToYCbCr420KernelAC4P2>(pSrc, srcStep, pDstY, dstYStep, pDstCbCr, dstCbCrStep, roiSize, 1);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                             uint8_t* const pDst[3], const int32_t dstStep[3],
                                                             RoiSize roiSize) {
  return toThreePlanes<BgrToYCbCr420KernelAC4P3>(pSrc, srcStep, pDst, dstStep, roiSize, 2, PlaneOrder::CbCr,
                                                 PlaneCheck::BeforeSize);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr420_8u_C3P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                            int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                            RoiSize roiSize) {
  return toTwoPlanes<BgrToYCbCr420KernelC3P2>(pSrc, srcStep, pDstY, dstYStep, pDstCbCr, dstCbCrStep, roiSize, 1);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                            uint8_t* const pDst[3], const int32_t dstStep[3],
                                                            RoiSize roiSize) {
  return toThreePlanes<BgrToYCbCr420KernelC3P3>(pSrc, srcStep, pDst, dstStep, roiSize, 2, PlaneOrder::CbCr,
                                                PlaneCheck::BeforeSize);
}

// BGR to YCrCb 4:2:0: the YCbCr kernels with the chroma planes exchanged.

extern "C" ZORCC_API StatusCode zoriBGRToYCrCb420_709CSC_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                                    uint8_t* const pDst[3], const int32_t dstStep[3],
                                                                    RoiSize roiSize) {
  // The caller's plane 1 receives Cr and plane 2 Cb; the sample values equal those of the YCbCr
  // export for the same source.
  return toThreePlanes<BgrToYCbCr420CscKernelAC4P3>(pSrc, srcStep, pDst, dstStep, roiSize, 2, PlaneOrder::CrCb,
                                                    PlaneCheck::BeforeSize);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCrCb420_709CSC_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                                   RoiSize roiSize) {
  return toThreePlanes<BgrToYCbCr420CscKernelC3P3>(pSrc, srcStep, pDst, dstStep, roiSize, 2, PlaneOrder::CrCb,
                                                   PlaneCheck::BeforeSize);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCrCb420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                             uint8_t* const pDst[3], const int32_t dstStep[3],
                                                             RoiSize roiSize) {
  return toThreePlanes<BgrToYCbCr420KernelAC4P3>(pSrc, srcStep, pDst, dstStep, roiSize, 2, PlaneOrder::CrCb,
                                                 PlaneCheck::BeforeSize);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCrCb420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                            uint8_t* const pDst[3], const int32_t dstStep[3],
                                                            RoiSize roiSize) {
  return toThreePlanes<BgrToYCbCr420KernelC3P3>(pSrc, srcStep, pDst, dstStep, roiSize, 2, PlaneOrder::CrCb,
                                                PlaneCheck::BeforeSize);
}

// RGB to YCbCr and YCrCb 4:2:0, BT.601 studio range.

extern "C" ZORCC_API StatusCode zoriRGBToYCbCr420_8u_C3P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                            int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                            RoiSize roiSize) {
  return toTwoPlanes<RgbToYCbCr420KernelC3P2>(pSrc, srcStep, pDstY, dstYStep, pDstCbCr, dstCbCrStep, roiSize, 1);
}

extern "C" ZORCC_API StatusCode zoriRGBToYCbCr420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                            uint8_t* const pDst[3], const int32_t dstStep[3],
                                                            RoiSize roiSize) {
  // Differs from the other three-plane exports in two arguments: a side of 1 is accepted, and the
  // plane check is passed as AfterSize. Both affect which status a bad call gets, so keep them
  // when unifying the exports.
  return toThreePlanes<RgbToYCbCr420DriverC3P3>(pSrc, srcStep, pDst, dstStep, roiSize, 1, PlaneOrder::CbCr,
                                                PlaneCheck::AfterSize);
}

extern "C" ZORCC_API StatusCode zoriRGBToYCbCr420_8u_C4P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                            int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                            RoiSize roiSize) {
  // Unaligned buffers are accepted as well; alignment only selects the load form, row pair by row
  // pair.
  return toTwoPlanes<RgbToYCbCr420KernelC4P2>(pSrc, srcStep, pDstY, dstYStep, pDstCbCr, dstCbCrStep, roiSize, 1);
}

extern "C" ZORCC_API StatusCode zoriRGBToYCrCb420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                             uint8_t* const pDst[3], const int32_t dstStep[3],
                                                             RoiSize roiSize) {
  // The sole user of the RGB Fours kernel, with the chroma planes exchanged by the order argument.
  return toThreePlanes<RgbToYCbCr420KernelAC4P3>(pSrc, srcStep, pDst, dstStep, roiSize, 2, PlaneOrder::CrCb,
                                                 PlaneCheck::BeforeSize);
}
