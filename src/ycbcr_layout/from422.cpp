// YCbCr 4:2:2, packed or planar, to 4:2:0 and 4:1:1 in planar or two-plane
// form. Luma is copied unchanged; chroma is subsampled by dropping: 4:2:0
// keeps the chroma of the even rows, 4:1:1 that of the even pixel pairs.
// 4:2:0 destinations cut the region to even width and height, 4:1:1
// destinations the width to a multiple of four; what is cut off is neither
// read nor written.
#include "frame/checks.h"
#include "ycbcr_layout/structure_common.h"
#include "ycbcr_layout/structure_maps.h"

namespace zorcc {
namespace {

using moves::movePasses;

// YCbCr422 (crCbOrder 0) or YCrCb422 (non-zero) rows to planar 4:1:1;
// `roiSize` is reduced.
void Packed422ToPlanar411(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], const int32_t dstStep[3],
                          RoiSize roiSize, uint32_t crCbOrder) {
  // The map's second output is group byte 1, its third byte 3.
  const int second = crCbOrder ? 2 : 1, third = crCbOrder ? 1 : 2;
  // One pass converts one row, so the pass count is the full height. Luma stays first while the
  // two chroma entries can trade planes: with crCbOrder 1, group byte 1 is Cr and lands in
  // pDst[2], and byte 3 is Cb and lands in pDst[1]. Each plane must stay paired with the step of
  // the same index.
  movePasses<maps::kYCbCr422ToPlanar411>(
      {.in = {{pSrc, srcStep}},
       .out = {{pDst[0], dstStep[0]}, {pDst[second], dstStep[second]}, {pDst[third], dstStep[third]}}},
      roiSize.height, roiSize.width);
}

// Packed rows in pairs to planar 4:2:0; `first` and `second` are the planes
// that take the map's two chroma outputs.
template <const moves::ByteMap& M>
void packedToPlanar420(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], const int32_t dstStep[3],
                       int first, int second, RoiSize reduced) {
  // One pass takes two source rows and writes two luma rows but one chroma row, which is why the
  // source and pDst[0] are listed twice and each chroma plane once. A height of 6 gives 3 passes;
  // an odd height would lose its last row in the division, so callers cut it first.
  movePasses<M>({.in = {{pSrc, srcStep}, {pSrc, srcStep}},
                 .out = {{pDst[0], dstStep[0]}, {pDst[0], dstStep[0]}, {pDst[first], dstStep[first]},
                         {pDst[second], dstStep[second]}}},
                reduced.height / 2, reduced.width);
}

// Both chroma samples of a pair go to a single output here, so there are no plane indexes to
// choose and the order of Cb and Cr is set by `M` alone. `reduced` must already be even in both
// directions.
template <const moves::ByteMap& M>
void packedToTwoPlane420(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY, int32_t dstYStep, uint8_t* pDstCbCr,
                         int32_t dstCbCrStep, RoiSize reduced) {
  // The pass count is halved because the source and luma entries cover a row pair, but the width
  // stays in pixels, not in bytes or chroma samples.
  movePasses<M>({.in = {{pSrc, srcStep}, {pSrc, srcStep}},
                 .out = {{pDstY, dstYStep}, {pDstY, dstYStep}, {pDstCbCr, dstCbCrStep}}},
                reduced.height / 2, reduced.width);
}

// YCbCr422 (crCbOrder 0) or YCrCb422 (non-zero) rows to planar 4:2:0;
// `roiSize` is reduced.
void Packed422ToPlanar420(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], const int32_t dstStep[3],
                          RoiSize roiSize, uint32_t crCbOrder) {
  // The map's chroma outputs are group bytes 1 and 3.
  packedToPlanar420<maps::kYCbCr422ToPlanar420>(pSrc, srcStep, pDst, dstStep, crCbOrder ? 2 : 1, crCbOrder ? 1 : 2,
                                                roiSize);
}

// A region of 7 x 5 becomes 6 x 4. The entry points first test the uncut region for at least 2 x
// 2, so the result is not empty for them.
RoiSize reduced420(RoiSize roi) { return {cutToPairs(roi.width), cutToPairs(roi.height)}; }

}  // namespace
}  // namespace zorcc

using namespace zorcc;

// The source groups are Cb Y0 Cr Y1. Packed422ToPlanar411 cannot serve here, since its map expects
// luma first in each byte pair, so this converter calls the engine with a map of its own and the
// planes in their natural order.
ZORCC_API StatusCode zoriCbYCr422ToYCbCr411_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  // Pointers are tested before sizes, so a call with both a null plane and a bad size gets
  // StatusNullPointer.
  if (anyNull(pSrc) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  // Fewer than four columns would be cut to nothing. As this comes ahead of the height test, a 3 x
  // 0 region is reported as StatusBadSize while 4 x 0 succeeds.
  if (widthBelow(roiSize, 4)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  // A width of 10 is passed as 8: each row then gives 8 luma bytes and 2 bytes for each chroma
  // plane.
  moves::movePasses<maps::kCbYCr422ToPlanar411>(
      {.in = {{pSrc, srcStep}}, .out = {{pDst[0], dstStep[0]}, {pDst[1], dstStep[1]}, {pDst[2], dstStep[2]}}},
      roiSize.height, cutToQuads(roiSize.width));
  return StatusOk;
}

ZORCC_API StatusCode zoriCbYCr422ToYCbCr420_8u_C2P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                     int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                     RoiSize roiSize) {
  if (anyNull(pSrc, pDstY, pDstCbCr)) return StatusNullPointer;
  // One pixel pair by one row pair is the smallest area that yields a chroma sample, so a height
  // of 0 or 1 is an error here, unlike in those 4:1:1 converters that accept an empty height.
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  packedToTwoPlane420<maps::kCbYCr422ToTwoPlane420>(pSrc, srcStep, pDstY, dstYStep, pDstCbCr, dstCbCrStep,
                                                    reduced420(roiSize));
  return StatusOk;
}

ZORCC_API StatusCode zoriCbYCr422ToYCbCr420_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrc) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  // The map yields Cb before Cr, so the indexes 1 and 2 put Cb in plane 1 and Cr in plane 2.
  packedToPlanar420<maps::kCbYCr422ToPlanar420>(pSrc, srcStep, pDst, dstStep, 1, 2, reduced420(roiSize));
  return StatusOk;
}

// The map, and with it the choice of samples, is the one used for YCbCr planes; just the two plane
// indexes are exchanged. The steps are looked up with the same indexes, so `dstStep` must follow
// the plane order Y, Cr, Cb as well.
ZORCC_API StatusCode zoriCbYCr422ToYCrCb420_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrc) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  // YCrCb planes: Cb goes to plane 2, Cr to plane 1.
  packedToPlanar420<maps::kCbYCr422ToPlanar420>(pSrc, srcStep, pDst, dstStep, 2, 1, reduced420(roiSize));
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr422ToYCbCr411_8u_C2P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                     int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                     RoiSize roiSize) {
  if (anyNull(pSrc, pDstY, pDstCbCr)) return StatusNullPointer;
  if (widthBelow(roiSize, 4)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  const int32_t width = cutToQuads(roiSize.width);
  // The choice is made once for the whole region, and from the cut width, so columns that are not
  // written do not count towards it. Both destination planes take part in it, with their pointers
  // and steps.
  const bool streaming = twoPlane411WriterStreams(width, roiSize.height, pDstY, dstYStep, pDstCbCr, dstCbCrStep);
  moves::movePassesStreamingIf<maps::kYCbCr422ToTwoPlane411, 0b11>(
      streaming, {.in = {{pSrc, srcStep}}, .out = {{pDstY, dstYStep}, {pDstCbCr, dstCbCrStep}}}, roiSize.height,
      width);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr422ToYCbCr411_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrc) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  // The height is tested together with the width, so an empty height is StatusBadSize here,
  // whereas the YCrCb422 source form returns StatusOk for it. Sharing one check between the two
  // would change a status that callers can see.
  if (sizeBelow(roiSize, 4, 1)) return StatusBadSize;
  // Order 0 sends group byte 1, which is Cb, to plane 1. The helper does not cut the width itself,
  // so that has to happen in this call.
  Packed422ToPlanar411(pSrc, srcStep, pDst, dstStep, {cutToQuads(roiSize.width), roiSize.height}, 0);
  return StatusOk;
}

// The work is two independent steps: luma is copied as plain bytes, then the two chroma planes are
// thinned and interleaved. Both steps need the same cut width, or luma and chroma would cover
// different columns.
ZORCC_API StatusCode zoriYCbCr422ToYCbCr411_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDstY, int32_t dstYStep, uint8_t* pDstCbCr,
                                                     int32_t dstCbCrStep, RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || anyNull(pDstY, pDstCbCr)) return StatusNullPointer;
  if (widthBelow(roiSize, 4)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  const int32_t width = cutToQuads(roiSize.width);
  // The final 0 asks for ordinary stores whatever the region's size; the converter to three planes
  // decides this by size instead.
  copyRows(pSrc[0], srcStep[0], pDstY, dstYStep, width, roiSize.height, 0);
  // The width is still counted in luma columns although just chroma is moved. With a width of 8
  // each source plane has 4 samples in a row, of which samples 0 and 2 are kept, so the
  // destination row gets 4 bytes.
  moves::movePasses<maps::kPlanar422ToTwoPlane411Chroma>(
      {.in = {{pSrc[1], srcStep[1]}, {pSrc[2], srcStep[2]}}, .out = {{pDstCbCr, dstCbCrStep}}}, roiSize.height,
      width);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr422ToYCbCr411_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                   RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (widthBelow(roiSize, 4)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  // The luma copy, its streaming decision and the chroma passes below share this value, so a width
  // of 15 counts as 12 in all three.
  const int32_t width = cutToQuads(roiSize.width);
  // This converter's luma rows stream from the packed writers' threshold on.
  copyRows(pSrc[0], srcStep[0], pDst[0], dstStep[0], width, roiSize.height,
           rowsNonTemporal(width, roiSize.height, StreamingBlockThreshold));
  // The streaming decision above concerns luma alone. For a width of 12 each source plane has 6
  // chroma samples in a row; samples 0, 2 and 4 remain, so each destination plane gets 3 bytes.
  moves::movePasses<maps::kPlanar422ToPlanar411Chroma>(
      {.in = {{pSrc[1], srcStep[1]}, {pSrc[2], srcStep[2]}}, .out = {{pDst[1], dstStep[1]}, {pDst[2], dstStep[2]}}},
      roiSize.height, width);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr422ToYCbCr420_8u_C2P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                     int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                     RoiSize roiSize) {
  if (anyNull(pSrc, pDstY, pDstCbCr)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  // The source byte order is carried by the map and not by an argument. With CbYCr422 rows this
  // map would put chroma bytes into the luma plane, so map and entry point must be changed
  // together.
  packedToTwoPlane420<maps::kYCbCr422ToTwoPlane420>(pSrc, srcStep, pDstY, dstYStep, pDstCbCr, dstCbCrStep,
                                                    reduced420(roiSize));
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr422ToYCbCr420_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrc) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  // Order 0 means that group byte 1 is Cb, which the helper sends to plane 1.
  Packed422ToPlanar420(pSrc, srcStep, pDst, dstStep, reduced420(roiSize), 0);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr422ToYCbCr420_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDstY, int32_t dstYStep, uint8_t* pDstCbCr,
                                                     int32_t dstCbCrStep, RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || anyNull(pDstY, pDstCbCr)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  // Luma and chroma are moved by separate calls, so both take their size from this one cut region.
  const RoiSize r = reduced420(roiSize);
  copyRows(pSrc[0], srcStep[0], pDstY, dstYStep, r.width, r.height, 0);
  // A pass covers two frame rows and writes one interleaved row. A 6 x 4 region takes 2 passes of
  // 3 CbCr pairs, read from source chroma rows 0 and 2.
  moves::movePasses<maps::kPlanar422ToTwoPlane420Chroma>(
      {.in = {{pSrc[1], srcStep[1]}, {pSrc[2], srcStep[2]}}, .out = {{pDstCbCr, dstCbCrStep}}}, r.height / 2,
      r.width);
  return StatusOk;
}

// No byte map is needed: the samples stay in separate planes and 4:2:2 chroma already has the
// width of 4:2:0 chroma, so dropping rows is a row copy with a doubled source step.
ZORCC_API StatusCode zoriYCbCr422ToYCbCr420_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                   RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  const RoiSize r = reduced420(roiSize);
  // The cut area decides: 640 x 480 is 307200 and stays below StreamingRowThreshold, while 720 x
  // 576 is 414720 and reaches it. The chroma copies below use ordinary stores in either case.
  copyRows(pSrc[0], srcStep[0], pDst[0], dstStep[0], r.width, r.height,
           rowsNonTemporal(r.width, r.height, StreamingRowThreshold));
  // Chroma rows 0, 2, 4, ... of the source become chroma rows 0, 1, 2, ...
  for (int plane = 1; plane <= 2; ++plane)
    copyRows(pSrc[plane], int64_t(srcStep[plane]) * 2, pDst[plane], dstStep[plane], r.width / 2, r.height / 2, 0);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr422ToYCrCb420_8u_C2P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                     int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                     RoiSize roiSize) {
  if (anyNull(pSrc, pDstY, pDstCbCr)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  // The arguments are those of the YCbCr form; the map alone makes the difference in the chroma
  // pair order, whatever the name `pDstCbCr` suggests.
  packedToTwoPlane420<maps::kYCbCr422ToTwoPlaneYCrCb420>(pSrc, srcStep, pDstY, dstYStep, pDstCbCr, dstCbCrStep,
                                                         reduced420(roiSize));
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr422ToYCrCb420_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrc) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  // YCrCb planes: Cr (group byte 3) goes to plane 1, Cb (byte 1) to plane 2.
  packedToPlanar420<maps::kYCbCr422ToPlanar420>(pSrc, srcStep, pDst, dstStep, 2, 1, reduced420(roiSize));
  return StatusOk;
}

ZORCC_API StatusCode zoriYCrCb422ToYCbCr411_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrc) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (widthBelow(roiSize, 4)) return StatusBadSize;
  if (roiSize.height < 1) return StatusOk;  // no height test: nothing to convert
  // Order 1 says that group byte 1 is Cr, so the helper exchanges the two chroma planes and the
  // caller still gets Cb in plane 1 and Cr in plane 2.
  Packed422ToPlanar411(pSrc, srcStep, pDst, dstStep, {cutToQuads(roiSize.width), roiSize.height}, 1);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCrCb422ToYCbCr420_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  if (anyNull(pSrc) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  // The non-zero order turns the plane indexes into 2 and 1, since the first chroma byte of these
  // groups is Cr. The sizes are handled as for a YCbCr422 source.
  Packed422ToPlanar420(pSrc, srcStep, pDst, dstStep, reduced420(roiSize), 1);
  return StatusOk;
}
