// BT.709 gamma correction of 8-bit and 16-bit samples: the exports, each
// its checks and then the table engine.
#include <cstdint>

#include "frame/checks.h"
#include "tone/gamma_kernels.h"
#include "zorcc.h"

namespace zorcc::gamma {
namespace {

// Null pointers (source, then destination), the size, then the steps.
template <typename T, Direction D, Layout L>
StatusCode outOfPlace(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi) {
  // The first failing test decides the status, so the order of these lines is part of what a
  // caller sees: a null source given together with a step of 0 returns StatusNullPointer, not
  // StatusBadStep. All the tests come before the engine call, so a refused call leaves the
  // destination as it was.
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  // Zero and negative steps are both refused, so a bottom-up image cannot be described by a
  // pointer to its last row and a step such as -640. One bad step is enough: 640 with 0 returns
  // StatusBadStep.
  if (srcStep < 1 || dstStep < 1) return StatusBadStep;
  // The closing false says that source and destination are separate images. It follows from the
  // export that was called, not from comparing the pointers, so equal pointers passed here still
  // reach the engine as false. No result is taken from the engine, so whatever has to be refused
  // must be refused above.
  image<T, D, L>(pSrc, srcStep, pDst, dstStep, roi.width, roi.height, false);
  return StatusOk;
}

// One pointer and one step stand for both sides, so a single null test and a single step test are
// enough; the status codes and their order match outOfPlace.
template <typename T, Direction D, Layout L>
StatusCode inPlace(T* pSrcDst, int32_t srcDstStep, RoiSize roi) {
  if (anyNull(pSrcDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  if (srcDstStep < 1) return StatusBadStep;
  // The same pointer and step go in twice, so the results replace the samples they came from, and
  // true tells the engine that the two sides coincide. Keep the repeated pointer and the flag
  // together when changing this call.
  image<T, D, L>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roi.width, roi.height, true);
  return StatusOk;
}

// The plane arrays, then the source planes and the destination planes.
template <typename T, Direction D>
StatusCode planesOutOfPlace(const T* const pSrc[3], int32_t srcStep, T* const pDst[3], int32_t dstStep, RoiSize roi) {
  // The order inside this condition matters: || stops at the first true operand, so planesNull
  // looks into an array only after anyNull has passed both array pointers. The 3 has to be given
  // because an array parameter is really a pointer and carries no length.
  if (anyNull(pSrc, pDst) || planesNull(pSrc, 3) || planesNull(pDst, 3)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  if (srcStep < 1 || dstStep < 1) return StatusBadStep;
  // The planar templates take no Layout, since the plane arrays already say where each channel
  // lies. One step per side serves all three planes, so planes of one image with different row
  // pitches cannot be passed.
  planes<T, D>(pSrc, srcStep, pDst, dstStep, roi.width, roi.height, false);
  return StatusOk;
}

template <typename T, Direction D>
StatusCode planesInPlace(T* const pSrcDst[3], int32_t srcDstStep, RoiSize roi) {
  // A single missing plane refuses the whole call before any conversion: with planes 0 and 1 valid
  // and plane 2 null, the first two stay untouched.
  if (planesNull(pSrcDst, 3)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  if (srcDstStep < 1) return StatusBadStep;
  planes<T, D>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roi.width, roi.height, true);
  return StatusOk;
}

}  // namespace
}  // namespace zorcc::gamma

using zorcc::gamma::Direction;
using zorcc::gamma::Layout;

// Forward transfer, 8u.

extern "C" ZORCC_API StatusCode zoriGammaFwd_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, RoiSize roiSize) {
  // Direction and Layout appear in no function parameter, so they cannot be deduced and are
  // spelled out at each call. Names with C linkage cannot be overloaded, so each sample type,
  // direction and layout needs an export of its own.
  return zorcc::gamma::outOfPlace<uint8_t, Direction::Fwd, Layout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGammaFwd_8u_C3IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
  return zorcc::gamma::inPlace<uint8_t, Direction::Fwd, Layout::C3>(pSrcDst, srcDstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriGammaFwd_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                     int32_t dstStep, RoiSize roiSize) {
  // The signature is the same as that of the C3 export, so the compiler cannot notice an AC4 image
  // handed to the wrong one; the caller has to pick the name that fits its pixels.
  return zorcc::gamma::outOfPlace<uint8_t, Direction::Fwd, Layout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGammaFwd_8u_AC4IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
  return zorcc::gamma::inPlace<uint8_t, Direction::Fwd, Layout::AC4>(pSrcDst, srcDstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriGammaFwd_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep,
                                                    uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize) {
  return zorcc::gamma::planesOutOfPlace<uint8_t, Direction::Fwd>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGammaFwd_8u_IP3R(uint8_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize) {
  // The const in the parameter fixes the three pointers, not the samples behind them, which are
  // overwritten.
  return zorcc::gamma::planesInPlace<uint8_t, Direction::Fwd>(pSrcDst, srcDstStep, roiSize);
}

// Forward transfer, 16u.

extern "C" ZORCC_API StatusCode zoriGammaFwd_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                     int32_t dstStep, RoiSize roiSize) {
  // A uint8_t left here by a copied line would not compile, because the pointers would not match,
  // but a wrong Direction or Layout would compile without complaint.
  return zorcc::gamma::outOfPlace<uint16_t, Direction::Fwd, Layout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGammaFwd_16u_C3IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
  return zorcc::gamma::inPlace<uint16_t, Direction::Fwd, Layout::C3>(pSrcDst, srcDstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriGammaFwd_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                      int32_t dstStep, RoiSize roiSize) {
  return zorcc::gamma::outOfPlace<uint16_t, Direction::Fwd, Layout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGammaFwd_16u_AC4IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
  return zorcc::gamma::inPlace<uint16_t, Direction::Fwd, Layout::AC4>(pSrcDst, srcDstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriGammaFwd_16u_P3R(const uint16_t* const pSrc[3], int32_t srcStep,
                                                     uint16_t* const pDst[3], int32_t dstStep, RoiSize roiSize) {
  return zorcc::gamma::planesOutOfPlace<uint16_t, Direction::Fwd>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGammaFwd_16u_IP3R(uint16_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize) {
  return zorcc::gamma::planesInPlace<uint16_t, Direction::Fwd>(pSrcDst, srcDstStep, roiSize);
}

// Inverse transfer, 8u.

extern "C" ZORCC_API StatusCode zoriGammaInv_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, RoiSize roiSize) {
  // Direction::Inv is the only change from the forward export of the same sample type and layout;
  // the checks and status codes are shared.
  return zorcc::gamma::outOfPlace<uint8_t, Direction::Inv, Layout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGammaInv_8u_C3IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
  return zorcc::gamma::inPlace<uint8_t, Direction::Inv, Layout::C3>(pSrcDst, srcDstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriGammaInv_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                     int32_t dstStep, RoiSize roiSize) {
  return zorcc::gamma::outOfPlace<uint8_t, Direction::Inv, Layout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGammaInv_8u_AC4IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
  return zorcc::gamma::inPlace<uint8_t, Direction::Inv, Layout::AC4>(pSrcDst, srcDstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriGammaInv_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep,
                                                    uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize) {
  return zorcc::gamma::planesOutOfPlace<uint8_t, Direction::Inv>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGammaInv_8u_IP3R(uint8_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize) {
  return zorcc::gamma::planesInPlace<uint8_t, Direction::Inv>(pSrcDst, srcDstStep, roiSize);
}

// Inverse transfer, 16u.

extern "C" ZORCC_API StatusCode zoriGammaInv_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                     int32_t dstStep, RoiSize roiSize) {
  return zorcc::gamma::outOfPlace<uint16_t, Direction::Inv, Layout::C3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGammaInv_16u_C3IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
  return zorcc::gamma::inPlace<uint16_t, Direction::Inv, Layout::C3>(pSrcDst, srcDstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriGammaInv_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                      int32_t dstStep, RoiSize roiSize) {
  return zorcc::gamma::outOfPlace<uint16_t, Direction::Inv, Layout::AC4>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGammaInv_16u_AC4IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize) {
  return zorcc::gamma::inPlace<uint16_t, Direction::Inv, Layout::AC4>(pSrcDst, srcDstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriGammaInv_16u_P3R(const uint16_t* const pSrc[3], int32_t srcStep,
                                                     uint16_t* const pDst[3], int32_t dstStep, RoiSize roiSize) {
  return zorcc::gamma::planesOutOfPlace<uint16_t, Direction::Inv>(pSrc, srcStep, pDst, dstStep, roiSize);
}
extern "C" ZORCC_API StatusCode zoriGammaInv_16u_IP3R(uint16_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize) {
  // Three valid planes and a valid size with a step of 0 pass the first two tests and stop at the
  // third with StatusBadStep, before any sample changes.
  return zorcc::gamma::planesInPlace<uint16_t, Direction::Inv>(pSrcDst, srcDstStep, roiSize);
}
