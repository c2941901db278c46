// YCbCr and YCrCb 4:2:0 (three planes, or luma plus interleaved chroma) to
// pixel-order RGB and BGR: the exports, each its checks and then its kernel.
#include <cstdint>

#include "frame/checks.h"
#include "ycbcr/forms.h"
#include "ycbcr/forms420.h"
#include "ycbcr/layouts.h"
#include "ycbcr/ycbcr420_decode_kernels.h"
#include "zorcc.h"

namespace zorcc::ycbcr420 {
namespace {

using enum ChromaSource;

using Kernel = void (*)(const PlaneSet3<const uint8_t>&, uint8_t*, int64_t, int32_t, int32_t, uint8_t);

using Rounded601 = ExactTail<kInv601Rounded>;
using Folded420 = BlockTail<kInv601Vec12Folded420>;
using Folded420CrCb = BlockTail<kInv601Vec12Folded420CrCb>;

// Block form, chroma source, destination pixel, aligned rows; then the form
// of the remaining pairs. The folded forms serve whole rows: their remaining
// pairs take the same form in scalar code.
constexpr Kernel kYCbCrToBgrC3 = decode420<DecodeKernel{kInv601Vec12, Planes, kBgr3, false}, Rounded601>;
// Differs from the BGR kernel above only in the destination pixel, so both orders get the same
// arithmetic in the blocks and in the tail.
constexpr Kernel kYCbCrToRgbC3 = decode420<DecodeKernel{kInv601Vec12, Planes, kRgb3, false}, Rounded601>;
// Block form and tail name the same folded constants. They have to be changed as a pair, or the
// pixels at the end of a row would follow a different form from the rest of it.
constexpr Kernel kYCbCrToBgrC4 = decode420<DecodeKernel{kInv601Vec12Folded420, Planes, kBgr4, true}, Folded420>;
// PairsCbCr makes the kernel take both chroma samples from one interleaved plane, so it belongs
// with fromTwoPlanes, which fills only the first two plane slots.
constexpr Kernel kYCbCrPairsToBgrC3 =
    decode420<DecodeKernel{kInv601Vec12Folded420, PairsCbCr, kBgr3, false}, Folded420>;
constexpr Kernel kYCbCrPairsToBgrC4 =
    decode420<DecodeKernel{kInv601Vec12Folded420, PairsCbCr, kBgr4, false}, Folded420>;
// The aligned-rows flag is true for the two CbCr-pair RGB kernels and false for their BGR
// counterparts. It is chosen kernel by kernel and can't be deduced from the pixel size or the
// chroma source.
constexpr Kernel kYCbCrPairsToRgbC3 =
    decode420<DecodeKernel{kInv601Vec12Folded420, PairsCbCr, kRgb3, true}, Folded420>;
constexpr Kernel kYCbCrPairsToRgbC4 =
    decode420<DecodeKernel{kInv601Vec12Folded420, PairsCbCr, kRgb4, true}, Folded420>;
// Blocks and tail use different forms of the same 709CSC set. The tail must stay within that set,
// since 601 constants there would shift the colour of the last pairs in a row.
constexpr Kernel kYCbCrCscToBgrC3 =
    decode420<DecodeKernel{kInv709CSCVec13, Planes, kBgr3, false}, ExactTail<kInv709CSCRounded>>;
// Same pairing as above with the 709HDTV set, which is separate from 709CSC; the two sets are not
// interchangeable.
constexpr Kernel kYCbCrHdtvToBgrC4 =
    decode420<DecodeKernel{kInv709HDTVVec13Sub, Planes, kBgr4, false}, ExactTail<kInv709HDTVRounded>>;

// The CrCb order appears three times: in the block form, in the chroma source and in the tail. All
// three must agree, in this kernel and in the next three, because fromTwoPlanes does not reorder
// the bytes of a pair.
constexpr Kernel kYCrCbPairsToBgrC3 =
    decode420<DecodeKernel{kInv601Vec12Folded420CrCb, PairsCrCb, kBgr3, false}, Folded420CrCb>;
constexpr Kernel kYCrCbPairsToRgbC3 =
    decode420<DecodeKernel{kInv601Vec12Folded420CrCb, PairsCrCb, kRgb3, false}, Folded420CrCb>;
constexpr Kernel kYCrCbPairsToBgrC4 =
    decode420<DecodeKernel{kInv601Vec12Folded420CrCb, PairsCrCb, kBgr4, false}, Folded420CrCb>;
constexpr Kernel kYCrCbPairsToRgbC4 =
    decode420<DecodeKernel{kInv601Vec12Folded420CrCb, PairsCrCb, kRgb4, false}, Folded420CrCb>;
// Planes Y, Cr, Cb: the entries hand them over as Y, Cb, Cr.
constexpr Kernel kYCrCbToRgbC4 = decode420<DecodeKernel{kInv601Vec13, Planes, kRgb4, false}, Rounded601>;
// This kernel comes from a different template, whose descriptor holds just the form and the pixel,
// with no chroma source or alignment flag. It still has the Kernel signature, so fromThreePlanes
// can take it like the others.
constexpr Kernel kYCrCbFilteredToBgrC4 =
    decode420Filtered<FilteredKernel{kInv601Vec12Truncated, kBgr4}, Exact12TruncatedTail>;

// Which source plane holds Cb: plane 1 (YCbCr) or plane 2 (YCrCb, whose
// planes and steps are Y, Cr, Cb).
enum class PlaneOrder : uint8_t { CbCr, CrCb };
// An odd last column or row is left unconverted, with a warning.
StatusCode leftoverStatus(RoiSize roi) {
  // A 6 x 4 region gives StatusOk, while 7 x 4 and 6 x 5 give StatusSizeNotMultiple. One odd
  // dimension is enough.
  return zorcc::leftoverStatus(roi.width, roi.height, kSampling420);
}

// Planar sources: the array and the destination, then the size, then the
// plane pointers and the step array.
template <Kernel Convert>
StatusCode fromThreePlanes(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst, int32_t dstStep,
                           RoiSize roi, uint8_t alpha, PlaneOrder order) {
  // A nonzero status ends the call before any pixel is converted. The array and destination
  // pointers form the first group and the planes with their steps the second, so with AfterSize a
  // bad size is reported ahead of a null plane.
  if (const StatusCode s = nullAndSizeStatus(anyNull(pSrc, pDst), planeSetNull(pSrc, 3, srcStep), sizeBelow(roi),
                                             PlaneCheck::AfterSize))
    return s;
  // The chroma planes sit at indices 1 and 2, which add up to 3, so Cr is found by subtraction: cb
  // = 1 gives cr = 2, and cb = 2 gives cr = 1.
  const int cb = order == PlaneOrder::CbCr ? 1 : 2;
  const int cr = 3 - cb;
  // Each step moves with its plane, since the two chroma planes may have different steps. After
  // this line the order is Y, Cb, Cr whatever the caller's order was, so planar kernels need to
  // know only one.
  const PlaneSet3<const uint8_t> src{{pSrc[0], pSrc[cb], pSrc[cr]}, {srcStep[0], srcStep[cb], srcStep[cr]}};
  Convert(src, pDst, dstStep, roi.width, roi.height, alpha);
  // The size warning is worked out after the conversion, so a caller that receives it already has
  // the whole blocks in the destination.
  return leftoverStatus(roi);
}

// Two-plane sources: the three pointers before the size, or (a few) after it.
template <Kernel Convert>
StatusCode fromTwoPlanes(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                         uint8_t* pDst, int32_t dstStep, RoiSize roi, uint8_t alpha, PlaneCheck pointers) {
  // There is no pointer array to test, hence the constant false. All three pointers go into the
  // second group, and the `pointers` argument decides which status wins when a null pointer and a
  // bad size occur together.
  if (const StatusCode s = nullAndSizeStatus(false, anyNull(pSrcY, pSrcCbCr, pDst), sizeBelow(roi), pointers))
    return s;
  // Slot 1 holds the interleaved chroma and slot 2 stays null with step 0. Convert must therefore
  // be a kernel built with PairsCbCr or PairsCrCb; one built with Planes expects a third plane.
  const PlaneSet3<const uint8_t> src{{pSrcY, pSrcCbCr, nullptr}, {srcYStep, srcCbCrStep, 0}};
  Convert(src, pDst, dstStep, roi.width, roi.height, alpha);
  return leftoverStatus(roi);
}

}  // namespace
}  // namespace zorcc::ycbcr420

using namespace zorcc::ycbcr420;
using zorcc::ycbcr420::PlaneOrder;
using zorcc::PlaneCheck;

// YCbCr 4:2:0 to BGR and RGB.

extern "C" ZORCC_API StatusCode zoriYCbCr420ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  // The 0 only fills the kernel's alpha parameter, as a three-byte destination pixel has no room
  // for a fourth value. The other three-byte entries do the same.
  return fromThreePlanes<kYCbCrToBgrC3>(pSrc, srcStep, pDst, dstStep, roiSize, 0, PlaneOrder::CbCr);
}

extern "C" ZORCC_API StatusCode zoriYCbCr420ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return fromThreePlanes<kYCbCrToRgbC3>(pSrc, srcStep, pDst, dstStep, roiSize, 0, PlaneOrder::CbCr);
}

extern "C" ZORCC_API StatusCode zoriYCbCr420ToBGR_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                            uint8_t alpha) {
  // This four-byte entry uses the folded 601 form, whereas the three-byte planar entries use
  // kInv601Vec12 with an exact tail, so its colour bytes need not equal theirs for the same input.
  return fromThreePlanes<kYCbCrToBgrC4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha, PlaneOrder::CbCr);
}

extern "C" ZORCC_API StatusCode zoriYCbCr420ToBGR_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep,
                                                            const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  // BeforeSize makes a null pointer win over a bad size, the reverse of how the planar entries
  // treat a null plane.
  return fromTwoPlanes<kYCbCrPairsToBgrC3>(pSrcY, srcYStep, pSrcCbCr, srcCbCrStep, pDst, dstStep,
                                                      roiSize, 0, PlaneCheck::BeforeSize);
}

extern "C" ZORCC_API StatusCode zoriYCbCr420ToBGR_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep,
                                                            const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                            uint8_t alpha) {
  return fromTwoPlanes<kYCbCrPairsToBgrC4>(pSrcY, srcYStep, pSrcCbCr, srcCbCrStep, pDst, dstStep,
                                                      roiSize, alpha, PlaneCheck::BeforeSize);
}

extern "C" ZORCC_API StatusCode zoriYCbCr420ToRGB_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep,
                                                            const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return fromTwoPlanes<kYCbCrPairsToRgbC3>(pSrcY, srcYStep, pSrcCbCr, srcCbCrStep, pDst, dstStep,
                                                      roiSize, 0, PlaneCheck::BeforeSize);
}

extern "C" ZORCC_API StatusCode zoriYCbCr420ToRGB_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep,
                                                            const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                            uint8_t alpha) {
  // The kernel differs from the BGR one in destination pixel and in its aligned-rows flag; the
  // form and the tail are shared.
  return fromTwoPlanes<kYCbCrPairsToRgbC4>(pSrcY, srcYStep, pSrcCbCr, srcCbCrStep, pDst, dstStep,
                                                      roiSize, alpha, PlaneCheck::BeforeSize);
}

extern "C" ZORCC_API StatusCode zoriYCbCr420ToBGR_709CSC_8u_P3C3R(const uint8_t* const pSrc[3],
                                                                   const int32_t srcStep[3], uint8_t* pDst,
                                                                   int32_t dstStep, RoiSize roiSize) {
  // Checks and plane order are those of the 601 entries; the kernel argument alone selects the
  // 709CSC constants.
  return fromThreePlanes<kYCbCrCscToBgrC3>(pSrc, srcStep, pDst, dstStep, roiSize, 0, PlaneOrder::CbCr);
}

extern "C" ZORCC_API StatusCode zoriYCbCr420ToBGR_709HDTV_8u_P3C4R(const uint8_t* const pSrc[3],
                                                                    const int32_t srcStep[3], uint8_t* pDst,
                                                                    int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  return fromThreePlanes<kYCbCrHdtvToBgrC4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha,
                                                       PlaneOrder::CbCr);
}

// YCrCb 4:2:0 to BGR and RGB.

extern "C" ZORCC_API StatusCode zoriYCrCb420ToBGR_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep,
                                                            const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  // Despite the parameter name pSrcCbCr, this kernel reads each chroma pair as Cr first, then Cb.
  // Passing a CbCr plane would swap the two colour differences.
  return fromTwoPlanes<kYCrCbPairsToBgrC3>(pSrcY, srcYStep, pSrcCbCr, srcCbCrStep, pDst, dstStep, roiSize,
                                                      0, PlaneCheck::BeforeSize);
}

extern "C" ZORCC_API StatusCode zoriYCrCb420ToRGB_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep,
                                                            const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return fromTwoPlanes<kYCrCbPairsToRgbC3>(pSrcY, srcYStep, pSrcCbCr, srcCbCrStep, pDst, dstStep, roiSize,
                                                      0, PlaneCheck::BeforeSize);
}

extern "C" ZORCC_API StatusCode zoriYCrCb420ToBGR_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep,
                                                            const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                            uint8_t alpha) {
  // With AfterSize, a null pointer combined with a bad size returns StatusBadSize here, while the
  // three-byte YCrCb entries return StatusNullPointer. Callers may see this difference, so keep it
  // when merging entries.
  return fromTwoPlanes<kYCrCbPairsToBgrC4>(pSrcY, srcYStep, pSrcCbCr, srcCbCrStep, pDst, dstStep, roiSize,
                                                      alpha, PlaneCheck::AfterSize);
}

extern "C" ZORCC_API StatusCode zoriYCrCb420ToRGB_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep,
                                                            const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                            uint8_t alpha) {
  // Uses the same late pointer check as the BGR four-byte entry above.
  return fromTwoPlanes<kYCrCbPairsToRgbC4>(pSrcY, srcYStep, pSrcCbCr, srcCbCrStep, pDst, dstStep, roiSize,
                                                      alpha, PlaneCheck::AfterSize);
}

extern "C" ZORCC_API StatusCode zoriYCrCb420ToRGB_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                            uint8_t alpha) {
  // The caller's planes and steps are Y, Cr, Cb. PlaneOrder::CrCb hands the kernel pSrc[0],
  // pSrc[2], pSrc[1] with the matching steps, so a kernel with the ordinary Planes source serves.
  return fromThreePlanes<kYCrCbToRgbC4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha, PlaneOrder::CrCb);
}

extern "C" ZORCC_API StatusCode zoriYCrCb420ToBGR_Filter_8u_P3C4R(const uint8_t* const pSrc[3],
                                                                   const int32_t srcStep[3], uint8_t* pDst,
                                                                   int32_t dstStep, RoiSize roiSize, uint8_t alpha) {
  // The swap to Y, Cb, Cr happens before the filtered kernel runs, so it too receives Cb in slot
  // 1. Checks and the odd-size warning are the same as for the unfiltered planar entries.
  return fromThreePlanes<kYCrCbFilteredToBgrC4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha,
                                                                   PlaneOrder::CrCb);
}
