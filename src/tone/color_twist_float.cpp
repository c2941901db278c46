// Color twist of float images: the ColorTwist_32f exports, each its checks
// and then its kernel; the rounding mode is not touched.
#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "tone/color_twist_forms.h"
#include "tone/color_twist_kernels.h"
#include "zorcc.h"

namespace zorcc::twist {
namespace {

// The common argument check of the interleaved twists, run before the matrix is read. The first
// failure decides the status: null, then size, then step. The void pointers let images and matrix
// share one null test; twistP3 repeats the sequence itself because its images are arrays of plane
// pointers.
StatusCode check(const void* src, const void* dst, const void* t, RoiSize roi, int32_t srcStep, int32_t dstStep) {
  if (anyNull(src, dst, t)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  if (stepBelow(srcStep, dstStep)) return StatusBadStep;
  return StatusOk;
}

// Three channels, separate sides: one run when both sides are contiguous,
// streaming stores from 34993 floats on.
StatusCode twistC3(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, RoiSize roi, const float (*t)[4]) {
  if (const StatusCode s = check(pSrc, pDst, t, roi, srcStep, dstStep); s != StatusOk) return s;
  const TwistColumnBlock m = columnBlock3x4(t);
  const TwistLanes lanes = twistLanes(m);
  // Steps are in bytes, and 12 is three floats of 4 bytes: width 100 is contiguous at step 1200 on
  // both sides, but not at 1216. The product is taken in 64 bits, since 12 * width passes the
  // int32_t range from width 178956971 on.
  const bool contiguous = int64_t(srcStep) == 12 * int64_t(roi.width) && dstStep == srcStep;
  // The generic parameter lets the streaming and ordinary kernels share one walk over the image.
  auto run = [&](auto kernel) {
    if (contiguous) {
      // The whole image counts as one long row, so a scalar tail can occur only at its end.
      // Results do not change, because blocks and tails agree bit for bit.
      kernel(pSrc, pDst, int64_t(roi.width) * roi.height, m, lanes);
      return;
    }
    forEachRow(roi.height,
               [&](int64_t r) { kernel(rowAt(pSrc, srcStep, r), rowAt(pDst, dstStep, r), roi.width, m, lanes); });
  };
  // Only the region size decides, not the steps: 108 x 108 pixels hold 34992 floats and use
  // ordinary stores, while 109 x 108 hold 35316 and stream.
  if (streamsStores(roi.width, roi.height))
    run(twistFloatRowC3<true>);
  else
    run(twistFloatRowC3<false>);
  return StatusOk;
}

// Three channels in place, four channels (three written) and three planes:
// row by row, ordinary stores.
StatusCode twistC3InPlace(float* p, int32_t step, RoiSize roi, const float (*t)[4]) {
  // The one pointer and step stand for both sides of the check.
  if (const StatusCode s = check(p, p, t, roi, step, step); s != StatusOk) return s;
  const TwistColumnBlock m = columnBlock3x4(t);
  const TwistLanes lanes = twistLanes(m);
  forEachRow(roi.height,
             [&](int64_t r) { twistFloatRowC3<false>(rowAt(p, step, r), rowAt(p, step, r), roi.width, m, lanes); });
  return StatusOk;
}

// Serves both the separate and the in-place export. No TwistLanes are built, since this kernel
// takes only the column block.
StatusCode twistAC4(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, RoiSize roi,
                    const float (*t)[4]) {
  if (const StatusCode s = check(pSrc, pDst, t, roi, srcStep, dstStep); s != StatusOk) return s;
  const TwistColumnBlock m = columnBlock3x4(t);
  forEachRow(roi.height,
             [&](int64_t r) { twistFloatRowAC4(rowAt(pSrc, srcStep, r), rowAt(pDst, dstStep, r), roi.width, m); });
  return StatusOk;
}

StatusCode twistP3(const float* const* pSrc, int32_t srcStep, float* const* pDst, int32_t dstStep, RoiSize roi,
                   const float (*t)[4]) {
  // Same order as check, with the three plane pointers of each side tested through planesNull.
  if (planesNull(pSrc, 3) || planesNull(pDst, 3) || t == nullptr) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  if (stepBelow(srcStep, dstStep)) return StatusBadStep;
  const TwistColumnBlock m = columnBlock3x4(t);
  const TwistLanes lanes = twistLanes(m);
  forEachRow(roi.height, [&](int64_t r) {
    const PlaneRows<const float> s{
        {rowAt(pSrc[0], srcStep, r), rowAt(pSrc[1], srcStep, r), rowAt(pSrc[2], srcStep, r)}};
    const PlaneRows<float> d{{rowAt(pDst[0], dstStep, r), rowAt(pDst[1], dstStep, r), rowAt(pDst[2], dstStep, r)}};
    twistFloatPlanarRow(s, d, roi.width, m, lanes);
  });
  return StatusOk;
}

// Four channels by a 4x4 matrix: one run of width x height pixels when both
// steps equal the row length, else row by row; the aligned twin where both
// pointers of the run or row are 16-byte aligned.
StatusCode twistC4(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, RoiSize roi, const float (*t)[4]) {
  if (const StatusCode s = check(pSrc, pDst, t, roi, srcStep, dstStep); s != StatusOk) return s;
  // All four rows of t are read here, unlike in the 3x4 twists, and column 3 is a factor of the
  // fourth sample, not a constant. Row {1, 0, 0, 10} with c0 = 2 gives 12 for c3 = 1, but 7 for c3
  // = 0.5.
  const TwistColumnBlock m = transposeTwist4x4(t);
  auto pass = [&](const float* s, float* d, int64_t count) {
    // Tested anew for each run, since a step need not be a multiple of 16: from an aligned start,
    // step 40 puts row 1 off the boundary and row 2 back on it. Within a run the first pixel
    // settles it, as a pixel is 16 bytes.
    if (isAligned16(s) && isAligned16(d))
      twist4x4Row<true>(s, d, count, m);
    else
      twist4x4Row<false>(s, d, count, m);
  };
  // 16 is the size of a pixel of four floats, so equality means there are no gap bytes between
  // rows.
  if (srcStep == dstStep && int64_t(srcStep) == 16 * int64_t(roi.width)) {
    pass(pSrc, pDst, int64_t(roi.width) * roi.height);
    return StatusOk;
  }
  forEachRow(roi.height, [&](int64_t r) { pass(rowAt(pSrc, srcStep, r), rowAt(pDst, dstStep, r), roi.width); });
  return StatusOk;
}

}  // namespace
}  // namespace zorcc::twist

extern "C" ZORCC_API StatusCode zoriColorTwist_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                       RoiSize roiSize, const float twist[3][4]) {
  return zorcc::twist::twistC3(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
// Goes to its own routine and not to twistC3 with equal pointers, so a large image in place never
// takes the streaming kernel.
extern "C" ZORCC_API StatusCode zoriColorTwist_32f_C3IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                                        const float twist[3][4]) {
  return zorcc::twist::twistC3InPlace(pSrcDst, srcDstStep, roiSize, twist);
}
extern "C" ZORCC_API StatusCode zoriColorTwist_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst,
                                                        int32_t dstStep, RoiSize roiSize, const float twist[3][4]) {
  return zorcc::twist::twistAC4(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
extern "C" ZORCC_API StatusCode zoriColorTwist_32f_AC4IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                                         const float twist[3][4]) {
  return zorcc::twist::twistAC4(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}
extern "C" ZORCC_API StatusCode zoriColorTwist_32f_P3R(const float* const pSrc[3], int32_t srcStep,
                                                       float* const pDst[3], int32_t dstStep, RoiSize roiSize,
                                                       const float twist[3][4]) {
  return zorcc::twist::twistP3(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
extern "C" ZORCC_API StatusCode zoriColorTwist_32f_IP3R(float* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize,
                                                        const float twist[3][4]) {
  return zorcc::twist::twistP3(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}
// The one export here with a four-row matrix: the fourth sample is both an input and an output.
extern "C" ZORCC_API StatusCode zoriColorTwist_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                       RoiSize roiSize, const float twist[4][4]) {
  return zorcc::twist::twistC4(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
