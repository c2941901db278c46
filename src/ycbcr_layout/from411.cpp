// YCbCr 4:1:1, two-plane or planar, to 4:2:0 (sample j of rows 2r and 2r+1
// becoming samples 2j and 2j+1 of chroma row r, none lost), to 4:2:2 (every
// sample serving two chroma positions), and to the other 4:1:1 plane form.
// Luma is copied unchanged. The width is cut to a multiple of four, and for
// 4:2:0 destinations the height to an even count; what is cut off is neither
// read nor written. `crCbOrder` names the destination's chroma order here.
#include "frame/checks.h"
#include "ycbcr_layout/structure_common.h"
#include "ycbcr_layout/structure_maps.h"

namespace zorcc {
namespace {

using moves::movePasses;

// Converts 8-bit 4:1:1 images to other chroma layouts by copying luma rows and running a fixed
// byte map over the chroma planes, or over luma and chroma together when the destination is
// packed. Each exported function rejects null pointers, then regions that are too small, and cuts
// the region before moving data, either directly or through a local helper shared by two chroma
// orders. A plane listed twice among a pass's inputs supplies two consecutive rows, which is why
// 4:2:0 destinations run half as many passes as there are rows. The helpers check nothing and rely
// on a region already cut.
RoiSize reduced411To420(RoiSize roi) { return {cutToQuads(roi.width), cutToPairs(roi.height)}; }

// Two-plane 4:1:1 to planar 4:2:0 in YCbCr (crCbOrder 0) or YCrCb (non-zero)
// plane order; `roiSize` is reduced.
void TwoPlane411ToPlanar420(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                            uint8_t* const pDst[3], const int32_t dstStep[3], RoiSize roiSize, uint32_t crCbOrder) {
  // The indices pick destination planes, since the map's first output is Cb and its second Cr.
  // With crCbOrder 1, cb is 2 and cr is 1, so the same map serves both plane orders.
  const int cb = crCbOrder ? 2 : 1, cr = crCbOrder ? 1 : 2;
  // The closing 0 asks for ordinary stores, where some functions below pass the result of
  // rowsNonTemporal instead.
  copyRows(pSrcY, srcYStep, pDst[0], dstStep[0], roiSize.width, roiSize.height, 0);
  // Both inputs are the same interleaved plane because a pass reads two of its rows to make one
  // row of each output. An 8 by 4 region takes two passes, each turning two rows of 2 Cb/Cr pairs
  // into 4 Cb and 4 Cr samples. The last argument is the width in luma pixels, not in chroma
  // samples.
  movePasses<maps::kTwoPlane411ToPlanar420Chroma>(
      {.in = {{pSrcCbCr, srcCbCrStep}, {pSrcCbCr, srcCbCrStep}},
       .out = {{pDst[cb], dstStep[cb]}, {pDst[cr], dstStep[cr]}}},
      roiSize.height / 2, roiSize.width);
}

// Planar 4:1:1 to YCbCr422 (crCbOrder 0) or YCrCb422 (non-zero); `roiSize`
// is reduced.
void Planar411ToPacked422(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst, int32_t dstStep,
                          RoiSize roiSize, uint32_t crCbOrder) {
  // Decided once for the whole image from the four steps, the row count and the destination's
  // address and step; the width plays no part.
  const bool streaming = packedWriterStreams(wrappingSum32({srcStep[0], srcStep[1], srcStep[2], dstStep}),
                                             roiSize.height, pDst, dstStep);
  // The YCbCr422 map puts its second input in group byte 1 and its third in
  // byte 3; YCrCb422 wants Cr, then Cb there.
  const int first = crCbOrder ? 2 : 1, second = crCbOrder ? 1 : 2;
  // The template argument 1 is a bit mask that marks the single output as the one streaming
  // applies to. Luma travels in the same pass because it shares destination rows with chroma. With
  // crCbOrder 0, pixels Y0 to Y3 and their one Cb and one Cr become Y0 Cb Y1 Cr Y2 Cb Y3 Cr.
  moves::movePassesStreamingIf<maps::kPlanar411ToYCbCr422, 1>(
      streaming,
      {.in = {{pSrc[0], srcStep[0]}, {pSrc[first], srcStep[first]}, {pSrc[second], srcStep[second]}},
       .out = {{pDst, dstStep}}},
      roiSize.height, roiSize.width);
}

// Planar 4:1:1 to planar 4:2:2 in YCbCr (crCbOrder 0) or YCrCb (non-zero)
// plane order; `roiSize` is reduced.
void Planar411ToPlanar422(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* const pDst[3],
                          const int32_t dstStep[3], RoiSize roiSize, uint32_t crCbOrder) {
  // The order is applied to the outputs here, while the inputs stay plane 1, then plane 2.
  // Planar411ToPacked422 has only one output and so has to swap its inputs.
  const int cb = crCbOrder ? 2 : 1, cr = crCbOrder ? 1 : 2;
  copyRows(pSrc[0], srcStep[0], pDst[0], dstStep[0], roiSize.width, roiSize.height, 0);
  // One pass per image row, as both layouts keep chroma on every row. At width 8 each source plane
  // holds two samples, and c0 c1 becomes c0 c0 c1 c1.
  movePasses<maps::kPlanar411ToPlanar422Chroma>(
      {.in = {{pSrc[1], srcStep[1]}, {pSrc[2], srcStep[2]}}, .out = {{pDst[cb], dstStep[cb]}, {pDst[cr], dstStep[cr]}}},
      roiSize.height, roiSize.width);
}

}  // namespace
}  // namespace zorcc

using namespace zorcc;

ZORCC_API StatusCode zoriYCbCr411ToYCbCr420_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                     int32_t srcCbCrStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  // Pointers are tested before the size, so a null plane together with a region that is too small
  // gives StatusNullPointer. The helper indexes pDst and dstStep without testing them again, so
  // this has to stay ahead of it.
  if (anyNull(pSrcY, pSrcCbCr) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  // 4 by 2 is the least that leaves a pass to run after the cut; it yields two samples per chroma
  // plane. A 7 by 3 region is cut to the same 4 by 2.
  if (sizeBelow(roiSize, 4, 2)) return StatusBadSize;
  TwoPlane411ToPlanar420(pSrcY, srcYStep, pSrcCbCr, srcCbCrStep, pDst, dstStep, reduced411To420(roiSize), 0);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr411ToYCrCb420_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                     int32_t srcCbCrStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrcY, pSrcCbCr) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 4, 2)) return StatusBadSize;
  // The closing 1 sends Cr to pDst[1] and Cb to pDst[2]; the source is read just as for the YCbCr
  // order.
  TwoPlane411ToPlanar420(pSrcY, srcYStep, pSrcCbCr, srcCbCrStep, pDst, dstStep, reduced411To420(roiSize), 1);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr411ToYCbCr420_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDstY, int32_t dstYStep, uint8_t* pDstCbCr,
                                                     int32_t dstCbCrStep, RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || anyNull(pDstY, pDstCbCr)) return StatusNullPointer;
  if (sizeBelow(roiSize, 4, 2)) return StatusBadSize;
  // Luma copy, store choice and chroma pass must all use this one cut size, or one of them would
  // touch columns or a row that the others leave out.
  const RoiSize r = reduced411To420(roiSize);
  // Large luma copies may use non-temporal stores here, judged on the cut size; the chroma pass
  // below has no such choice.
  copyRows(pSrc[0], srcStep[0], pDstY, dstYStep, r.width, r.height,
           rowsNonTemporal(r.width, r.height, StreamingRowThreshold));
  // Two Cb rows and two Cr rows go in and one interleaved row comes out. At width 4 each input row
  // holds one byte, and the output is upper Cb, upper Cr, lower Cb, lower Cr.
  moves::movePasses<maps::kPlanar411ToTwoPlane420Chroma>(
      {.in = {{pSrc[1], srcStep[1]}, {pSrc[1], srcStep[1]}, {pSrc[2], srcStep[2]}, {pSrc[2], srcStep[2]}},
       .out = {{pDstCbCr, dstCbCrStep}}},
      r.height / 2, r.width);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr411ToYCbCr420_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                   RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 4, 2)) return StatusBadSize;
  const RoiSize r = reduced411To420(roiSize);
  copyRows(pSrc[0], srcStep[0], pDst[0], dstStep[0], r.width, r.height, 0);
  // Pass r reads rows 2r and 2r + 1 of each chroma plane and writes row r of the matching
  // destination plane, so a height of 6 takes three passes.
  moves::movePasses<maps::kPlanar411ToPlanar420Chroma>(
      {.in = {{pSrc[1], srcStep[1]}, {pSrc[1], srcStep[1]}, {pSrc[2], srcStep[2]}, {pSrc[2], srcStep[2]}},
       .out = {{pDst[1], dstStep[1]}, {pDst[2], dstStep[2]}}},
      r.height / 2, r.width);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr411ToYCbCr422_8u_P2C2R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                     int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                     RoiSize roiSize) {
  if (anyNull(pSrcY, pSrcCbCr, pDst)) return StatusNullPointer;
  // Only the width is tested, as 4:2:2 needs no row pairs. The test precedes the height shortcut,
  // so 3 by 0 is StatusBadSize, while 4 by 0 or a negative height is StatusOk with nothing
  // written.
  if (widthBelow(roiSize, 4)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  const bool streaming =
      packedWriterStreams(wrappingSum32({srcYStep, srcCbCrStep, dstStep}), roiSize.height, pDst, dstStep);
  // Cb and Cr arrive in one interleaved input, so this map takes two inputs where the planar one
  // takes three. The height goes in uncut.
  moves::movePassesStreamingIf<maps::kTwoPlane411ToYCbCr422, 1>(
      streaming, {.in = {{pSrcY, srcYStep}, {pSrcCbCr, srcCbCrStep}}, .out = {{pDst, dstStep}}}, roiSize.height,
      cutToQuads(roiSize.width));
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr411ToYCbCr422_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                     int32_t srcCbCrStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrcY, pSrcCbCr) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (widthBelow(roiSize, 4)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  const int32_t width = cutToQuads(roiSize.width);
  copyRows(pSrcY, srcYStep, pDst[0], dstStep[0], width, roiSize.height,
           rowsNonTemporal(width, roiSize.height, StreamingRowThreshold));
  // Splits and widens in one step: at width 4 the single pair Cb Cr becomes Cb Cb in pDst[1] and
  // Cr Cr in pDst[2].
  moves::movePasses<maps::kTwoPlane411ToPlanar422Chroma>(
      {.in = {{pSrcCbCr, srcCbCrStep}}, .out = {{pDst[1], dstStep[1]}, {pDst[2], dstStep[2]}}}, roiSize.height,
      width);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr411ToYCbCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || anyNull(pDst)) return StatusNullPointer;
  if (widthBelow(roiSize, 4)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  Planar411ToPacked422(pSrc, srcStep, pDst, dstStep, {cutToQuads(roiSize.width), roiSize.height}, 0);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr411ToYCrCb422_8u_P3C2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || anyNull(pDst)) return StatusNullPointer;
  if (widthBelow(roiSize, 4)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  // The 1 puts Cr in byte 1 and Cb in byte 3 of each four-byte group; pSrc is still read as Y, Cb,
  // Cr.
  Planar411ToPacked422(pSrc, srcStep, pDst, dstStep, {cutToQuads(roiSize.width), roiSize.height}, 1);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr411ToYCbCr422_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                   RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (widthBelow(roiSize, 4)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  Planar411ToPlanar422(pSrc, srcStep, pDst, dstStep, {cutToQuads(roiSize.width), roiSize.height}, 0);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr411ToYCrCb422_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                   RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (widthBelow(roiSize, 4)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  // Only the destination changes with the 1: Cb from pSrc[1] goes to pDst[2], and Cr from pSrc[2]
  // to pDst[1].
  Planar411ToPlanar422(pSrc, srcStep, pDst, dstStep, {cutToQuads(roiSize.width), roiSize.height}, 1);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr411_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                           int32_t srcCbCrStep, uint8_t* const pDst[3], const int32_t dstStep[3],
                                           RoiSize roiSize) {
  if (anyNull(pSrcY, pSrcCbCr) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (widthBelow(roiSize, 4)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  const int32_t width = cutToQuads(roiSize.width);
  copyRows(pSrcY, srcYStep, pDst[0], dstStep[0], width, roiSize.height, 0);
  // Chroma keeps its resolution, so nothing is repeated or regrouped: at width 8, Cb0 Cr0 Cb1 Cr1
  // splits into Cb0 Cb1 and Cr0 Cr1.
  moves::movePasses<maps::kSplitChroma411>(
      {.in = {{pSrcCbCr, srcCbCrStep}}, .out = {{pDst[1], dstStep[1]}, {pDst[2], dstStep[2]}}}, roiSize.height,
      width);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr411_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDstY,
                                           int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                           RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || anyNull(pDstY, pDstCbCr)) return StatusNullPointer;
  if (widthBelow(roiSize, 4)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  // A width of 10 becomes 8, giving 8 luma bytes and 4 chroma bytes per row; luma columns 8 and 9
  // of the destination keep their old content.
  const int32_t width = cutToQuads(roiSize.width);
  copyRows(pSrc[0], srcStep[0], pDstY, dstYStep, width, roiSize.height,
           rowsNonTemporal(width, roiSize.height, StreamingRowThreshold));
  // The order of the inputs sets the order within each pair: plane 1 gives the first byte and
  // plane 2 the second.
  moves::movePasses<maps::kJoinChroma411>(
      {.in = {{pSrc[1], srcStep[1]}, {pSrc[2], srcStep[2]}}, .out = {{pDstCbCr, dstCbCrStep}}}, roiSize.height,
      width);
  return StatusOk;
}
