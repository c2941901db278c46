// YCbCr 4:2:0, two-plane or planar (YCbCr or YCrCb plane order), to 4:2:2
// (every chroma row serving two image rows), to 4:1:1 (chroma samples 2j and
// 2j+1 of a row pair becoming sample j of its two rows, none lost), and to
// the other 4:2:0 plane forms. Luma is copied unchanged. The region is cut to
// an even width (a multiple of four for 4:1:1 destinations) and an even
// height; what is cut off is neither read nor written.
#include "frame/checks.h"
#include "ycbcr_layout/structure_common.h"
#include "ycbcr_layout/structure_maps.h"

namespace zorcc {
namespace {

using moves::movePasses;

// Converts 8-bit 4:2:0 images to other chroma layouts by working on pairs of image rows, since one
// chroma row belongs to two luma rows. Each exported function checks pointers and size, cuts the
// region and runs half as many passes as there are rows. Luma is copied beforehand, or moved in
// the same pass when the destination is packed or the map covers all planes. A plane listed twice
// among a pass's inputs or outputs stands for two consecutive rows. In the helpers crCbOrder
// describes the source, so they swap input planes, and they expect a region already cut.
RoiSize reduced420(RoiSize roi) { return {cutToPairs(roi.width), cutToPairs(roi.height)}; }
// Two neighbouring chroma samples are spread over two 4:1:1 rows, so they must come in twos, which
// takes four columns. A 6 by 5 region has three samples per chroma row and is cut to 4 by 4,
// leaving out the third, which has no partner.
RoiSize reduced420To411(RoiSize roi) { return {cutToQuads(roi.width), cutToPairs(roi.height)}; }

// Planar 4:2:0 in YCbCr (crCbOrder 0) or YCrCb (non-zero) plane order to
// two-plane 4:1:1; `roiSize` is reduced.
void Planar420ToTwoPlane411(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDstY, int32_t dstYStep,
                            uint8_t* pDstCbCr, int32_t dstCbCrStep, RoiSize roiSize, uint32_t crCbOrder) {
  // Picks the source planes so that the map's first input is Cb in either order; with crCbOrder 1,
  // Cb is read from pSrc[2].
  const int cb = crCbOrder ? 2 : 1, cr = crCbOrder ? 1 : 2;
  copyRows(pSrc[0], srcStep[0], pDstY, dstYStep, roiSize.width, roiSize.height, 0);
  // The destination is listed twice because each pass fills two of its rows. At width 4, a Cb row
  // a b and a Cr row c d become a c in the upper row and b d in the lower, with no averaging or
  // repetition.
  movePasses<maps::kPlanar420ToTwoPlane411Chroma>(
      {.in = {{pSrc[cb], srcStep[cb]}, {pSrc[cr], srcStep[cr]}},
       .out = {{pDstCbCr, dstCbCrStep}, {pDstCbCr, dstCbCrStep}}},
      roiSize.height / 2, roiSize.width);
}

// Planar 4:2:0 in YCbCr (crCbOrder 0) or YCrCb (non-zero) plane order to
// planar YCbCr 4:2:2; `roiSize` is reduced.
void Planar420ToPlanar422(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* const pDst[3],
                          const int32_t dstStep[3], RoiSize roiSize, uint32_t crCbOrder) {
  // Only the source side depends on the order; the outputs below are fixed, with Cb in pDst[1] and
  // Cr in pDst[2].
  const int cb = crCbOrder ? 2 : 1, cr = crCbOrder ? 1 : 2;
  copyRows(pSrc[0], srcStep[0], pDst[0], dstStep[0], roiSize.width, roiSize.height, 0);
  // Source chroma row r is written to rows 2r and 2r + 1, hence two entries per destination plane.
  // Both layouts have the same number of chroma samples in a row, so a 4 by 4 region turns two
  // rows of 2 samples into four rows of 2.
  movePasses<maps::kPlanar420ToPlanar422Chroma>(
      {.in = {{pSrc[cb], srcStep[cb]}, {pSrc[cr], srcStep[cr]}},
       .out = {{pDst[1], dstStep[1]}, {pDst[1], dstStep[1]}, {pDst[2], dstStep[2]}, {pDst[2], dstStep[2]}}},
      roiSize.height / 2, roiSize.width);
}

// Each pass takes two luma rows and writes two packed rows that share the chroma in c0 and c1.
// Callers with interleaved chroma pass it as c0 and leave c1 empty, so their map must draw both
// components from c0. `reduced` needs an even height, because the division by two would drop a
// last odd row. Streaming takes both a mask in StreamedOut, one bit per output, and a true
// `streaming`; the defaults supply neither.
template <const moves::ByteMap& M, uint32_t StreamedOut = 0>
void twoRowsToPacked(moves::InPlane y, moves::InPlane c0, moves::InPlane c1, uint8_t* pDst, int32_t dstStep,
                     RoiSize reduced, bool streaming = false) {
  moves::movePassesStreamingIf<M, StreamedOut>(
      streaming, {.in = {y, y, c0, c1}, .out = {{pDst, dstStep}, {pDst, dstStep}}}, reduced.height / 2,
      reduced.width);
}

}  // namespace
}  // namespace zorcc

using namespace zorcc;

ZORCC_API StatusCode zoriYCbCr420ToCbYCr422_8u_P2C2R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                     int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                     RoiSize roiSize) {
  if (anyNull(pSrcY, pSrcCbCr, pDst)) return StatusNullPointer;
  // 2 by 2 is the smallest region that leaves a pass to run: two luma rows and one Cb/Cr pair make
  // 4 bytes in each of two destination rows.
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  // Only the map, and with it the byte order inside a group, sets this apart from
  // zoriYCbCr420ToYCbCr422_8u_P2C2R.
  twoRowsToPacked<maps::kTwoPlane420ToCbYCr422>({pSrcY, srcYStep}, {pSrcCbCr, srcCbCrStep}, {}, pDst, dstStep,
                                                reduced420(roiSize));
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr420ToYCbCr411_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                     int32_t srcCbCrStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  if (planeSetNull(pDst, 3, dstStep) || anyNull(pSrcY, pSrcCbCr)) return StatusNullPointer;
  // The width must reach 4 here, against 2 for the 4:2:2 destinations, since a narrower region
  // would be cut to nothing.
  if (sizeBelow(roiSize, 4, 2)) return StatusBadSize;
  const RoiSize r = reduced420To411(roiSize);
  copyRows(pSrcY, srcYStep, pDst[0], dstStep[0], r.width, r.height, 0);
  // One interleaved row feeds two rows of each chroma plane. At width 4, Cb0 Cr0 Cb1 Cr1 gives Cb0
  // above Cb1 in pDst[1] and Cr0 above Cr1 in pDst[2].
  moves::movePasses<maps::kTwoPlane420ToPlanar411Chroma>(
      {.in = {{pSrcCbCr, srcCbCrStep}},
       .out = {{pDst[1], dstStep[1]}, {pDst[1], dstStep[1]}, {pDst[2], dstStep[2]}, {pDst[2], dstStep[2]}}},
      r.height / 2, r.width);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr420ToYCbCr411_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDstY, int32_t dstYStep, uint8_t* pDstCbCr,
                                                     int32_t dstCbCrStep, RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || anyNull(pDstY, pDstCbCr)) return StatusNullPointer;
  if (sizeBelow(roiSize, 4, 2)) return StatusBadSize;
  // The 0 states that pSrc[1] holds Cb and pSrc[2] Cr.
  Planar420ToTwoPlane411(pSrc, srcStep, pDstY, dstYStep, pDstCbCr, dstCbCrStep, reduced420To411(roiSize), 0);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr420ToYCbCr422_8u_P2C2R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                     int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                     RoiSize roiSize) {
  if (anyNull(pSrcY, pSrcCbCr, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  // The empty braces fill the c1 slot, as one plane carries both components. At width 2, luma Y0
  // Y1 above Y2 Y3 with one Cb Cr pair gives the rows Y0 Cb Y1 Cr and Y2 Cb Y3 Cr.
  twoRowsToPacked<maps::kTwoPlane420ToYCbCr422>({pSrcY, srcYStep}, {pSrcCbCr, srcCbCrStep}, {}, pDst, dstStep,
                                                reduced420(roiSize));
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr420ToYCbCr422_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                     int32_t srcCbCrStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  if (planeSetNull(pDst, 3, dstStep) || anyNull(pSrcY, pSrcCbCr)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  // Shared by the luma copy and the chroma pass so that both stop at the same edge; 5 by 5 becomes
  // 4 by 4, which is four luma rows and two chroma passes.
  const RoiSize r = reduced420(roiSize);
  copyRows(pSrcY, srcYStep, pDst[0], dstStep[0], r.width, r.height, 0);
  // Splits and doubles rows at once: at width 4, Cb0 Cr0 Cb1 Cr1 puts Cb0 Cb1 in both rows of
  // pDst[1] and Cr0 Cr1 in both rows of pDst[2].
  moves::movePasses<maps::kTwoPlane420ToPlanar422Chroma>(
      {.in = {{pSrcCbCr, srcCbCrStep}},
       .out = {{pDst[1], dstStep[1]}, {pDst[1], dstStep[1]}, {pDst[2], dstStep[2]}, {pDst[2], dstStep[2]}}},
      r.height / 2, r.width);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr420ToYCbCr422_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                   RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  Planar420ToPlanar422(pSrc, srcStep, pDst, dstStep, reduced420(roiSize), 0);
  return StatusOk;
}

// Writes its planes in the order Y, Cb, Cr, exactly as zoriYCbCr420_8u_P2P3R
// does; it differs in its checks (the plane pointers come after a first size
// test) and copies luma in its own pass.
ZORCC_API StatusCode zoriYCbCr420ToYCrCb420_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                     int32_t srcCbCrStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize) {
  // This looks at the pDst array itself, not at its entries, and has to come before anything
  // indexes it.
  if (anyNull(pSrcY, pSrcCbCr, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize, 1, 1)) return StatusBadSize;
  // Its place between the size tests decides which status wins. With a null plane, a width of 0
  // gives StatusBadSize, but a width of 1 with a positive height gives StatusNullPointer; moving
  // the line would change what callers see.
  if (planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2)) return StatusBadSize;
  const RoiSize r = reduced420(roiSize);
  // Luma is listed twice on both sides because a pass moves two of its rows beside one chroma row.
  // A height of 6 takes three passes for six luma and three chroma rows, with no separate copyRows
  // call.
  moves::movePasses<maps::kTwoPlane420ToPlanar420>(
      {.in = {{pSrcY, srcYStep}, {pSrcY, srcYStep}, {pSrcCbCr, srcCbCrStep}},
       .out = {{pDst[0], dstStep[0]}, {pDst[0], dstStep[0]}, {pDst[1], dstStep[1]}, {pDst[2], dstStep[2]}}},
      r.height / 2, r.width);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr420_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                           int32_t srcCbCrStep, uint8_t* const pDst[3], const int32_t dstStep[3],
                                           RoiSize roiSize) {
  if (planeSetNull(pDst, 3, dstStep) || anyNull(pSrcY, pSrcCbCr)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  const RoiSize r = reduced420(roiSize);
  copyRows(pSrcY, srcYStep, pDst[0], dstStep[0], r.width, r.height, 0);
  // Each plane is listed once, as source and destination have equally many chroma rows; only the
  // interleaving is undone.
  moves::movePasses<maps::kSplitChroma420>(
      {.in = {{pSrcCbCr, srcCbCrStep}}, .out = {{pDst[1], dstStep[1]}, {pDst[2], dstStep[2]}}}, r.height / 2,
      r.width);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCbCr420_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDstY,
                                           int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                           RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || anyNull(pDstY, pDstCbCr)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  const RoiSize r = reduced420(roiSize);
  copyRows(pSrc[0], srcStep[0], pDstY, dstYStep, r.width, r.height, 0);
  // Plane 1 supplies the first byte of each pair and plane 2 the second, so exchanging the inputs
  // would give Cr before Cb.
  moves::movePasses<maps::kJoinChroma420>(
      {.in = {{pSrc[1], srcStep[1]}, {pSrc[2], srcStep[2]}}, .out = {{pDstCbCr, dstCbCrStep}}}, r.height / 2,
      r.width);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCrCb420ToCbYCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || anyNull(pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  const RoiSize r = reduced420(roiSize);
  // This is the one conversion from 4:2:0 here with a streaming choice. It is judged on the cut
  // height, the number of rows really written, and the mask 0b11 below covers both destination
  // rows of a pass.
  const bool streaming =
      packedWriterStreams(wrappingSum32({dstStep, srcStep[0], srcStep[1], srcStep[2]}), r.height, pDst, dstStep);
  // YCrCb planes: Cb is plane 2, Cr plane 1.
  twoRowsToPacked<maps::kPlanar420ToCbYCr422, 0b11>({pSrc[0], srcStep[0]}, {pSrc[2], srcStep[2]},
                                                    {pSrc[1], srcStep[1]}, pDst, dstStep, r, streaming);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCrCb420ToYCbCr411_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDstY, int32_t dstYStep, uint8_t* pDstCbCr,
                                                     int32_t dstCbCrStep, RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || anyNull(pDstY, pDstCbCr)) return StatusNullPointer;
  if (sizeBelow(roiSize, 4, 2)) return StatusBadSize;
  // The 1 makes the helper read Cb from pSrc[2], so the interleaved pairs still come out as Cb,
  // Cr.
  Planar420ToTwoPlane411(pSrc, srcStep, pDstY, dstYStep, pDstCbCr, dstCbCrStep, reduced420To411(roiSize), 1);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCrCb420ToYCbCr420_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDstY, int32_t dstYStep, uint8_t* pDstCbCr,
                                                     int32_t dstCbCrStep, RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || anyNull(pDstY, pDstCbCr)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  // With luma in the same pass, this size governs all planes: each pass reads two luma rows, one
  // Cb row and one Cr row, and writes two luma rows and one interleaved row.
  const RoiSize r = reduced420(roiSize);
  // Luma in the same pass; YCrCb planes: Cb is plane 2, Cr plane 1.
  moves::movePasses<maps::kPlanar420ToTwoPlane420>(
      {.in = {{pSrc[0], srcStep[0]}, {pSrc[0], srcStep[0]}, {pSrc[2], srcStep[2]}, {pSrc[1], srcStep[1]}},
       .out = {{pDstY, dstYStep}, {pDstY, dstYStep}, {pDstCbCr, dstCbCrStep}}},
      r.height / 2, r.width);
  return StatusOk;
}

ZORCC_API StatusCode zoriYCrCb420ToYCbCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  // The pointer test covers the plane array and the steps as well as pDst, and must precede the
  // indexing of pSrc and srcStep in the call below.
  if (planeSetNull(pSrc, 3, srcStep) || anyNull(pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  // YCrCb planes: Cb is plane 2, Cr plane 1.
  twoRowsToPacked<maps::kPlanar420ToYCbCr422>({pSrc[0], srcStep[0]}, {pSrc[2], srcStep[2]}, {pSrc[1], srcStep[1]},
                                              pDst, dstStep, reduced420(roiSize));
  return StatusOk;
}

ZORCC_API StatusCode zoriYCrCb420ToYCbCr422_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                   RoiSize roiSize) {
  if (planeSetNull(pSrc, 3, srcStep) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roiSize, 2, 2)) return StatusBadSize;
  // The 1 exchanges the chroma planes on the reading side only, so the result has Cb in pDst[1]
  // and Cr in pDst[2], as with zoriYCbCr420ToYCbCr422_8u_P3R.
  Planar420ToPlanar422(pSrc, srcStep, pDst, dstStep, reduced420(roiSize), 1);
  return StatusOk;
}
