// Color twist of integer images: the ColorTwist32f exports, each its checks
// and then the engine of its sample type and layout, with round to nearest
// set for the duration of the call.
#include <cstdint>

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "frame/rows.h"
#include "tone/color_twist_forms.h"
#include "tone/color_twist_kernels.h"
#include "zorcc.h"

namespace zorcc::twist {
namespace {

using Matrix3x4 = const float (*)[4];

// Runs `rows` with the rounding field of MXCSR at round to nearest, then
// puts the caller's register back if its rounding field was not that (which
// also restores the flags as they were on entry).
template <typename Rows>
void withRoundToNearest(Rows&& rows) {
  // Mode 0 is round to nearest. The value returned is the whole register as it stood before the
  // change, which the restore below needs.
  const uint32_t previous = SetRoundingMode(0);
  // The integer forms round in whatever mode is current, so the rows have to run between the
  // switch and the restore: 2.5 becomes 2 here, but would become 3 if the caller had left the mode
  // at round up.
  rows();
  // This test mirrors the one in SetRoundingMode, so the register is reloaded only if it was
  // written. If the caller was already at round to nearest, flags raised by the rows stay set.
  if ((previous & kMxcsrRoundingMask) != 0) RestoreMxcsr(previous);
}

// Interleaved images, separate or in place: the checks come first, then the matrix is prepared
// once, then each row goes to the kernel. A failed check returns before the rounding mode or the
// destination is touched.
template <typename T, int Channels>
StatusCode twistPixels(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi, Matrix3x4 t) {
  // The order of the checks decides the status when several arguments are bad: a null pointer wins
  // over a bad size, and a bad size over a bad step.
  if (anyNull(pSrc, pDst) || t == nullptr) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  // Only steps of 0 or less are refused. The step is not compared with the row length, so the
  // caller must pass steps that cover a row.
  if (stepBelow(srcStep, dstStep)) return StatusBadStep;
  // The matrix is copied into column order, with the constant terms in column 3: t[0][3] lands in
  // col[3][0]. The rows work from this copy and no longer read t.
  const TwistColumnBlock m = columnBlock3x4(t);
  // The same elements broadcast for the four-pixel blocks, while the scalar tails use m. Both must
  // come from one matrix, or pixels at the end of a row would differ from the rest.
  const TwistLanes lanes = twistLanes(m);
  // With a matrix row {0.5, 0, 0, 10}, a first sample of 5 gives 12.5 and stores 12, and a sample
  // of 7 gives 13.5 and stores 14, since ties go to even.
  withRoundToNearest([&] {
    forEachRow(roi.height, [&](int64_t r) {
      twistIntRow<T, Channels>(rowAt(pSrc, srcStep, r), rowAt(pDst, dstStep, r), roi.width, m, lanes);
    });
  });
  return StatusOk;
}

// The planar twin of twistPixels, with the same checks, order and preparation. Plane i supplies
// sample c_i and receives output i, and one step per side serves all three planes.
template <typename T>
StatusCode twistPlanes(const T* const* pSrc, int32_t srcStep, T* const* pDst, int32_t dstStep, RoiSize roi,
                       Matrix3x4 t) {
  // The plane arrays take planesNull in place of anyNull, with a count of 3 because entries 0 to 2
  // of both arrays are used below.
  if (planesNull(pSrc, 3) || planesNull(pDst, 3) || t == nullptr) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  if (stepBelow(srcStep, dstStep)) return StatusBadStep;
  const TwistColumnBlock m = columnBlock3x4(t);
  const TwistLanes lanes = twistLanes(m);
  withRoundToNearest([&] {
    forEachRow(roi.height, [&](int64_t r) {
      // The three planes advance together because each output mixes samples of all three.
      // Finishing plane 0 first would, in place, destroy the c0 that outputs 1 and 2 still need.
      const PlaneRows<const T> s{{rowAt(pSrc[0], srcStep, r), rowAt(pSrc[1], srcStep, r), rowAt(pSrc[2], srcStep, r)}};
      const PlaneRows<T> d{{rowAt(pDst[0], dstStep, r), rowAt(pDst[1], dstStep, r), rowAt(pDst[2], dstStep, r)}};
      twistIntPlanarRow<T>(s, d, roi.width, m, lanes);
    });
  });
  return StatusOk;
}

}  // namespace
}  // namespace zorcc::twist

using zorcc::twist::twistPixels;
using zorcc::twist::twistPlanes;

// --- 8u ---------------------------------------------------------------------

extern "C" ZORCC_API StatusCode zoriColorTwist32f_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                         int32_t dstStep, RoiSize roiSize, const float twist[3][4]) {
  return twistPixels<uint8_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
// One buffer serves as source and destination, which relies on the kernel reading a pixel's three
// samples before it stores any of its outputs.
extern "C" ZORCC_API StatusCode zoriColorTwist32f_8u_C3IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                                          const float twist[3][4]) {
  return twistPixels<uint8_t, 3>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}
// Four samples per pixel, but still a 3x4 matrix: its column 3 is a constant added to each output,
// so the fourth sample is never a factor.
extern "C" ZORCC_API StatusCode zoriColorTwist32f_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                          int32_t dstStep, RoiSize roiSize, const float twist[3][4]) {
  return twistPixels<uint8_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
extern "C" ZORCC_API StatusCode zoriColorTwist32f_8u_AC4IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                                           const float twist[3][4]) {
  return twistPixels<uint8_t, 4>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}
extern "C" ZORCC_API StatusCode zoriColorTwist32f_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep,
                                                         uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize,
                                                         const float twist[3][4]) {
  return twistPlanes<uint8_t>(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
// The writable plane array can also stand as the read-only source, since C++ allows const to be
// added to the inner pointer when the array level is const.
extern "C" ZORCC_API StatusCode zoriColorTwist32f_8u_IP3R(uint8_t* const pSrcDst[3], int32_t srcDstStep,
                                                          RoiSize roiSize, const float twist[3][4]) {
  return twistPlanes<uint8_t>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}

// --- 16u --------------------------------------------------------------------

extern "C" ZORCC_API StatusCode zoriColorTwist32f_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                          int32_t dstStep, RoiSize roiSize, const float twist[3][4]) {
  // Single precision holds every 16-bit integer exactly, so rounding enters only with the matrix
  // products and sums and the final conversion.
  return twistPixels<uint16_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
extern "C" ZORCC_API StatusCode zoriColorTwist32f_16u_C3IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                                           const float twist[3][4]) {
  return twistPixels<uint16_t, 3>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}
extern "C" ZORCC_API StatusCode zoriColorTwist32f_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                           int32_t dstStep, RoiSize roiSize, const float twist[3][4]) {
  return twistPixels<uint16_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
extern "C" ZORCC_API StatusCode zoriColorTwist32f_16u_AC4IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                                            const float twist[3][4]) {
  return twistPixels<uint16_t, 4>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}
extern "C" ZORCC_API StatusCode zoriColorTwist32f_16u_P3R(const uint16_t* const pSrc[3], int32_t srcStep,
                                                          uint16_t* const pDst[3], int32_t dstStep, RoiSize roiSize,
                                                          const float twist[3][4]) {
  return twistPlanes<uint16_t>(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
extern "C" ZORCC_API StatusCode zoriColorTwist32f_16u_IP3R(uint16_t* const pSrcDst[3], int32_t srcDstStep,
                                                           RoiSize roiSize, const float twist[3][4]) {
  return twistPlanes<uint16_t>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}

// --- 16s --------------------------------------------------------------------

extern "C" ZORCC_API StatusCode zoriColorTwist32f_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                          int32_t dstStep, RoiSize roiSize, const float twist[3][4]) {
  // Results may be negative here. A factor of -1 turns 100 into -100, but -32768 into 32768, one
  // above the int16_t maximum, which is why the clamp comes before the conversion.
  return twistPixels<int16_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
// In place: every block (and every tail pixel) is read whole before any of
// its results is stored, so the shared kernel serves.
extern "C" ZORCC_API StatusCode zoriColorTwist32f_16s_C3IR(int16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                                           const float twist[3][4]) {
  return twistPixels<int16_t, 3>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}
extern "C" ZORCC_API StatusCode zoriColorTwist32f_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                           int32_t dstStep, RoiSize roiSize, const float twist[3][4]) {
  return twistPixels<int16_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
extern "C" ZORCC_API StatusCode zoriColorTwist32f_16s_AC4IR(int16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                                            const float twist[3][4]) {
  return twistPixels<int16_t, 4>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}
extern "C" ZORCC_API StatusCode zoriColorTwist32f_16s_P3R(const int16_t* const pSrc[3], int32_t srcStep,
                                                          int16_t* const pDst[3], int32_t dstStep, RoiSize roiSize,
                                                          const float twist[3][4]) {
  return twistPlanes<int16_t>(pSrc, srcStep, pDst, dstStep, roiSize, twist);
}
// As in the other planar in-place exports, the same array and step go in for both sides, so each
// output plane overwrites the input plane of the same index.
extern "C" ZORCC_API StatusCode zoriColorTwist32f_16s_IP3R(int16_t* const pSrcDst[3], int32_t srcDstStep,
                                                           RoiSize roiSize, const float twist[3][4]) {
  return twistPlanes<int16_t>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, twist);
}
