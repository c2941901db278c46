// BT.709 gamma correction of float samples over a caller range: the
// exports, each its checks and then the engine.
#include <cstdint>

#include "frame/checks.h"
#include "tone/gamma_float_kernels.h"
#include "zorcc.h"

namespace zorcc::gamma_float {
namespace {

using enum Direction;
using enum Layout;
using enum Precision;

// The negated > also refuses NaN: a comparison with NaN is false, and the ! turns that into a bad
// range. Equal bounds give 0 and reversed ones, such as vMin 1 and vMax 0, give -1, so both are
// refused. Testing vMax - vMin <= 0 instead would let NaN through.
bool badRange(float vMin, float vMax) { return !(vMax - vMin > 0.0f); }
// The second member is the width of the range, not its upper bound: vMin 16 and vMax 235 give {16,
// 219}. It is the same difference that badRange tested, so callers that check first hand on a
// width above zero.
Range rangeOf(float vMin, float vMax) { return {vMin, vMax - vMin}; }

// The range first, then null pointers (source, then destination), the
// size, the steps.
template <FloatKernel K>
StatusCode outOfPlace(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, RoiSize roi, float vMin,
                      float vMax) {
  // A null source passed with equal bounds returns StatusBadRange, because the pointers have not
  // been looked at yet.
  if (badRange(vMin, vMax)) return StatusBadRange;
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  if (srcStep < 1 || dstStep < 1) return StatusBadStep;
  convertPlane<K>(pSrc, srcStep, pDst, dstStep, roi.width, roi.height, rangeOf(vMin, vMax));
  return StatusOk;
}

template <FloatKernel K>
StatusCode inPlace(float* pSrcDst, int32_t srcDstStep, RoiSize roi, float vMin, float vMax) {
  if (badRange(vMin, vMax)) return StatusBadRange;
  if (anyNull(pSrcDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  if (srcDstStep < 1) return StatusBadStep;
  // In place is expressed only by passing the pointer and step twice; convertPlane gets no flag
  // for it. Any difference from the out-of-place arithmetic comes from K, which the export picks.
  convertPlane<K>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roi.width, roi.height, rangeOf(vMin, vMax));
  return StatusOk;
}

// The plane arrays, then the source planes and the destination planes;
// plane 0, 1, then 2.
template <FloatKernel K>
StatusCode planesOutOfPlace(const float* const pSrc[3], int32_t srcStep, float* const pDst[3], int32_t dstStep,
                            RoiSize roi, float vMin, float vMax) {
  if (badRange(vMin, vMax)) return StatusBadRange;
  if (anyNull(pSrc, pDst) || planesNull(pSrc, 3) || planesNull(pDst, 3)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  if (srcStep < 1 || dstStep < 1) return StatusBadStep;
  // The planes are converted one after the other, so a destination plane must not share memory
  // with a source plane of a higher index: if pDst[0] were pSrc[1], plane 1 would be read after
  // plane 0 had been written over it.
  for (int k = 0; k < 3; ++k)
    convertPlane<K>(pSrc[k], srcStep, pDst[k], dstStep, roi.width, roi.height, rangeOf(vMin, vMax));
  return StatusOk;
}

template <FloatKernel K>
StatusCode planesInPlace(float* const pSrcDst[3], int32_t srcDstStep, RoiSize roi, float vMin, float vMax) {
  if (badRange(vMin, vMax)) return StatusBadRange;
  if (planesNull(pSrcDst, 3)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  if (srcDstStep < 1) return StatusBadStep;
  // One range serves all three planes, and the checks are finished before the loop starts, so a
  // refused call never leaves some planes converted and others not.
  for (int k = 0; k < 3; ++k)
    convertPlane<K>(pSrcDst[k], srcDstStep, pSrcDst[k], srcDstStep, roi.width, roi.height, rangeOf(vMin, vMax));
  return StatusOk;
}

// These values are used as template arguments, so they must be compile-time constants; direction,
// layout and precision are thereby settled per export rather than tested at run time.
constexpr FloatKernel kFwdC3{Fwd, C3, Single};
constexpr FloatKernel kFwdP3{Fwd, P3, Single};
constexpr FloatKernel kFwdAC4{Fwd, AC4, Single};
// Differs from kFwdAC4 only in Double. Exchanging the two would still compile, but would change
// the precision used by both forward AC4 exports.
constexpr FloatKernel kFwdAC4InPlace{Fwd, AC4, Double};
constexpr FloatKernel kInvC3{Inv, C3, Single};
// Planar inverse is Double while C3 inverse is Single, unlike the forward side, where both are
// Single.
constexpr FloatKernel kInvP3{Inv, P3, Double};
constexpr FloatKernel kInvAC4{Inv, AC4, Double};

}  // namespace
}  // namespace zorcc::gamma_float

using namespace zorcc::gamma_float;

extern "C" ZORCC_API StatusCode zoriGammaFwd_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                     RoiSize roiSize, float vMin, float vMax) {
  // The helpers live in an unnamed namespace inside zorcc::gamma_float; the using directive above
  // reaches them there, so no qualification is needed.
  return outOfPlace<kFwdC3>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax);
}
extern "C" ZORCC_API StatusCode zoriGammaFwd_32f_C3IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float vMin,
                                                      float vMax) {
  return inPlace<kFwdC3>(pSrcDst, srcDstStep, roiSize, vMin, vMax);
}
extern "C" ZORCC_API StatusCode zoriGammaFwd_32f_P3R(const float* const pSrc[3], int32_t srcStep, float* const pDst[3],
                                                     int32_t dstStep, RoiSize roiSize, float vMin, float vMax) {
  return planesOutOfPlace<kFwdP3>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax);
}
extern "C" ZORCC_API StatusCode zoriGammaFwd_32f_IP3R(float* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize,
                                                      float vMin, float vMax) {
  return planesInPlace<kFwdP3>(pSrcDst, srcDstStep, roiSize, vMin, vMax);
}
extern "C" ZORCC_API StatusCode zoriGammaFwd_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                      RoiSize roiSize, float vMin, float vMax) {
  return outOfPlace<kFwdAC4>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax);
}
extern "C" ZORCC_API StatusCode zoriGammaFwd_32f_AC4IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float vMin,
                                                       float vMax) {
  // This is the one export whose kernel differs from that of its out-of-place twin.
  return inPlace<kFwdAC4InPlace>(pSrcDst, srcDstStep, roiSize, vMin, vMax);
}

extern "C" ZORCC_API StatusCode zoriGammaInv_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                     RoiSize roiSize, float vMin, float vMax) {
  return outOfPlace<kInvC3>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax);
}
extern "C" ZORCC_API StatusCode zoriGammaInv_32f_C3IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float vMin,
                                                      float vMax) {
  return inPlace<kInvC3>(pSrcDst, srcDstStep, roiSize, vMin, vMax);
}
extern "C" ZORCC_API StatusCode zoriGammaInv_32f_P3R(const float* const pSrc[3], int32_t srcStep, float* const pDst[3],
                                                     int32_t dstStep, RoiSize roiSize, float vMin, float vMax) {
  return planesOutOfPlace<kInvP3>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax);
}
extern "C" ZORCC_API StatusCode zoriGammaInv_32f_IP3R(float* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize,
                                                      float vMin, float vMax) {
  return planesInPlace<kInvP3>(pSrcDst, srcDstStep, roiSize, vMin, vMax);
}
extern "C" ZORCC_API StatusCode zoriGammaInv_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                      RoiSize roiSize, float vMin, float vMax) {
  return outOfPlace<kInvAC4>(pSrc, srcStep, pDst, dstStep, roiSize, vMin, vMax);
}
extern "C" ZORCC_API StatusCode zoriGammaInv_32f_AC4IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float vMin,
                                                       float vMax) {
  // Both inverse AC4 exports share kInvAC4, so no separate in-place constant exists on this side.
  return inPlace<kInvAC4>(pSrcDst, srcDstStep, roiSize, vMin, vMax);
}
