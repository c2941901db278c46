// Packed and planar 4:2:2 repacking between the byte orders YCbCr422,
// YCrCb422 and CbYCr422 and the planar form (Y, Cb, Cr). Every destination
// byte is a copy of one source byte. The width is cut to whole pixel pairs:
// an odd last column is neither read nor written.
#include "frame/checks.h"
#include "ycbcr_layout/structure_common.h"
#include "ycbcr_layout/structure_maps.h"

namespace zorcc {
namespace {

using moves::Access;
using moves::movePasses;
using moves::movePassesStreamingIf;

// The shared body of the plain and the aligned split. `A` is a compile-time promise about
// alignment that is handed to the engine; it changes how memory is accessed, not which byte goes
// where.
template <Access A>
void splitPacked422(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], const int32_t dstStep[3],
                    int32_t width, int32_t height, uint32_t crCbOrder) {
  // The map sends byte 1 of a group to its second output and byte 3 to its
  // third; for a YCrCb422 source those are Cr and Cb.
  const int second = crCbOrder ? 2 : 1, third = crCbOrder ? 1 : 2;
  // A pass is one row. Exchanging the chroma destinations lets one map serve both source orders:
  // with crCbOrder 1, byte 1 goes to pDst[2] and byte 3 to pDst[1].
  movePasses<maps::kYCbCr422ToPlanar422, A>(
      {.in = {{pSrc, srcStep}},
       .out = {{pDst[0], dstStep[0]}, {pDst[second], dstStep[second]}, {pDst[third], dstStep[third]}}},
      height, width);
}

// The split of YCbCr422 (crCbOrder 0) or YCrCb422 (non-zero) rows into
// planes; `width` is even.
void Packed422ToPlanar422(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], const int32_t dstStep[3],
                          int32_t width, int32_t height, uint32_t crCbOrder) {
  // The default access makes no demand on pointers, steps or width beyond the even width.
  splitPacked422<Access{}>(pSrc, srcStep, pDst, dstStep, width, height, crCbOrder);
}

// Its twin for a packed source and a luma plane whose pointers and steps lie
// on 16-byte boundaries, and a width that is a multiple of 16.
void Packed422ToPlanar422Aligned(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                 const int32_t dstStep[3], int32_t width, int32_t height, uint32_t crCbOrder) {
  // The promise leaves out the chroma planes, whose alignment the caller does not test.
  splitPacked422<Access{1, 1, 0}>(pSrc, srcStep, pDst, dstStep, width, height, crCbOrder);
}

// Checks, cuts and dispatches for both packed-to-planar entry points, which differ only in
// `crCbOrder`. Either branch uses the same map.
StatusCode splitPacked422Checked(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                 const int32_t dstStep[3], RoiSize roiSize, uint32_t crCbOrder) {
  if (anyNull(pSrc) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 1)) return StatusBadSize;
  const int32_t width = cutToPairs(roiSize.width);
  // Steps count as well as pointers, since an uneven step would misalign the second row. The width
  // test uses the uncut width and allows a remainder of 1, because the cut removes that column: 33
  // becomes 32 and qualifies, while 34 stays 34 and does not.
  if (isAligned16(pSrc) && isAligned16(srcStep) && isAligned16(pDst[0]) && isAligned16(dstStep[0]) &&
      roiSize.width % 16 <= 1)
    Packed422ToPlanar422Aligned(pSrc, srcStep, pDst, dstStep, width, roiSize.height, crCbOrder);
  else
    Packed422ToPlanar422(pSrc, srcStep, pDst, dstStep, width, roiSize.height, crCbOrder);
  return StatusOk;
}

// The caller decides on streaming, because the entry points differ in whether and how they do so.
template <const moves::ByteMap& M>
void repackPackedRows(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                      int32_t height, bool streaming) {
  movePassesStreamingIf<M, 1>(streaming, {.in = {{pSrc, srcStep}}, .out = {{pDst, dstStep}}}, height, width);
}

// The reverse of the split. The planes are handed over as Y, Cb, Cr in each case, and `M` alone
// sets the byte order of the packed row, so a new packed order needs a new map and no change here.
template <const moves::ByteMap& M, Access A = Access{}>
void joinPlanar422(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst, int32_t dstStep,
                   int32_t width, int32_t height) {
  movePasses<M, A>({.in = {{pSrc[0], srcStep[0]}, {pSrc[1], srcStep[1]}, {pSrc[2], srcStep[2]}},
                    .out = {{pDst, dstStep}}},
                   height, width);
}

// Tests for the boundary that suits 8-byte chroma loads, half the width of the luma ones.
bool aligned8(const void* p) { return (addressOf(p) & 7) == 0; }

}  // namespace
}  // namespace zorcc

using namespace zorcc;

ZORCC_API StatusCode zoriCbYCr422ToYCbCr422_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrc) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 1)) return StatusBadSize;
  // One row per pass, with Cb in plane 1 and Cr in plane 2. A width of 5 is passed as 4, which
  // gives 4 luma bytes and 2 bytes in each chroma plane.
  moves::movePasses<maps::kCbYCr422ToPlanar422>(
      {.in = {{pSrc, srcStep}}, .out = {{pDst[0], dstStep[0]}, {pDst[1], dstStep[1]}, {pDst[2], dstStep[2]}}},
      roiSize.height, cutToPairs(roiSize.width));
  return StatusOk;
}

ZORCC_API StatusCode zoriCbYCr422ToYCbCr422_8u_C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                   int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 1)) return StatusBadSize;
  // Exchanging the two bytes of each pair turns Cb Y0 Cr Y1 into Y0 Cb Y1 Cr. The exchange is its
  // own inverse, so the opposite conversion uses the same map. This direction passes false and so
  // does not ask for streaming at any size.
  repackPackedRows<maps::kPairExchange>(pSrc, srcStep, pDst, dstStep, cutToPairs(roiSize.width), roiSize.height,
                                        false);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr422ToCbYCr422_8u_C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                   int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 1)) return StatusBadSize;
  // The decision rests on the sum of the steps and the height, not on the region's width, so a
  // narrow region in a wide frame counts as wide: steps of 1280 and 1280 enter as 2560. The sum is
  // kept to 32 bits and wraps when it overflows.
  const bool streaming = packedWriterStreams(wrappingSum32({srcStep, dstStep}), roiSize.height, pDst, dstStep);
  repackPackedRows<maps::kPairExchange>(pSrc, srcStep, pDst, dstStep, cutToPairs(roiSize.width), roiSize.height,
                                        streaming);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr422ToCbYCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pDst) || planeSetNull(pSrc, 3, srcStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 1)) return StatusBadSize;
  // Both branches below take this width and write the same bytes; the alignment test chooses just
  // the kind of memory access. The width is not part of that test, unlike in the packed-to-planar
  // split.
  const int32_t width = cutToPairs(roiSize.width);
  // The aligned variant's test; the chroma loads are 8 bytes wide.
  if (isAligned16(pSrc[0]) && isAligned16(srcStep[0]) && isAligned16(pDst) && isAligned16(dstStep) &&
      srcStep[1] % 16 == 0 && srcStep[2] % 8 == 0 && aligned8(pSrc[1]) && aligned8(pSrc[2]))
    joinPlanar422<maps::kPlanar422ToCbYCr422, moves::Access{1, 1, 0}>(pSrc, srcStep, pDst, dstStep, width,
                                                                      roiSize.height);
  else
    joinPlanar422<maps::kPlanar422ToCbYCr422>(pSrc, srcStep, pDst, dstStep, width, roiSize.height);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr422ToYCrCb422_8u_C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                   int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  // The width is tested alone and first, so a 1 x 0 region is StatusBadSize while 2 x 0 is
  // StatusOk.
  if (widthBelow(roiSize, 2)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  const bool streaming = packedWriterStreams(wrappingSum32({srcStep, dstStep}), roiSize.height, pDst, dstStep);
  // This map keeps luma in place and exchanges the two chroma bytes of a group, so Y0 Cb Y1 Cr
  // becomes Y0 Cr Y1 Cb.
  repackPackedRows<maps::kYCbCr422ToYCrCb422>(pSrc, srcStep, pDst, dstStep, cutToPairs(roiSize.width),
                                              roiSize.height, streaming);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr422ToYCrCb422_8u_P3C2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pDst) || planeSetNull(pSrc, 3, srcStep)) return StatusNullPointer;
  if (widthBelow(roiSize, 2)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  // All three source steps and the destination step enter the sum: 720, 360, 360 and 1440 give
  // 2880. As in the packed form, the region's width has no part in it.
  const bool streaming = packedWriterStreams(wrappingSum32({srcStep[0], srcStep[1], srcStep[2], dstStep}),
                                             roiSize.height, pDst, dstStep);
  // The planes keep the order Y, Cb, Cr although the output has Cr first; the map does the
  // exchange, so the inputs must not be swapped as well.
  moves::movePassesStreamingIf<maps::kPlanar422ToYCrCb422, 1>(
      streaming, {.in = {{pSrc[0], srcStep[0]}, {pSrc[1], srcStep[1]}, {pSrc[2], srcStep[2]}}, .out = {{pDst, dstStep}}},
      roiSize.height, cutToPairs(roiSize.width));
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr422_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                           const int32_t dstStep[3], RoiSize roiSize) {
  // Order 0: group byte 1 is Cb and goes to plane 1.
  return splitPacked422Checked(pSrc, srcStep, pDst, dstStep, roiSize, 0);
}

ZORCC_API StatusCode zoriYCbCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                           int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pDst) || planeSetNull(pSrc, 3, srcStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 1)) return StatusBadSize;
  // This join uses the default access for any alignment and has no streaming choice, unlike the
  // joins to the other two packed orders, which have one or the other.
  joinPlanar422<maps::kPlanar422ToYCbCr422>(pSrc, srcStep, pDst, dstStep, cutToPairs(roiSize.width),
                                            roiSize.height);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCrCb422ToYCbCr422_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  // Order 1: group byte 1 is Cr, so it goes to plane 2 and the caller's planes stay in the order
  // Y, Cb, Cr.
  return splitPacked422Checked(pSrc, srcStep, pDst, dstStep, roiSize, 1);
}
