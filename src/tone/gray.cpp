// Color to gray: the ColorToGray and RGBToGray exports, each its checks and
// then the engine of its sample type and channel count.
#include <cstdint>

#include "frame/checks.h"
#include "tone/gray_kernels.h"
#include "zorcc.h"

namespace zorcc::gray {
namespace {

// Shared body of the exports. Each caller spells out T and Channels, while W is deduced from the
// pointer type of coeffs: double for the 64f pair, float for the rest. A null coeffs is an
// accepted argument: the RGBToGray exports pass one, and that alone sets them apart from the
// ColorToGray exports of the same type and layout.
template <typename T, int Channels, typename W>
StatusCode toGray(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi, const W* coeffs) {
  // The pointers are tested before the size, so a call with both a null image and a bad size
  // reports StatusNullPointer. coeffs stays out of the test because null is meaningful there.
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  // The engine reports nothing back: once both checks have passed, the result is StatusOk.
  colorToGrayImage<T, Channels>(pSrc, srcStep, pDst, dstStep, roi, coeffs);
  return StatusOk;
}

}  // namespace
}  // namespace zorcc::gray

using zorcc::gray::toGray;

// Names with C linkage cannot be overloaded, so every pairing of sample type and layout has an
// export of its own. The 3 in coeffs[3] only documents the length: the parameter is a plain
// pointer, and the compiler does not check it.
extern "C" ZORCC_API StatusCode zoriColorToGray_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                         int32_t dstStep, RoiSize roiSize, const float coeffs[3]) {
  return toGray<uint8_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, coeffs);
}
// Four source channels select another engine instantiation, yet coeffs is still declared with
// three entries.
extern "C" ZORCC_API StatusCode zoriColorToGray_8u_AC4C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                          int32_t dstStep, RoiSize roiSize, const float coeffs[3]) {
  return toGray<uint8_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize, coeffs);
}
// The steps are passed on exactly as given, with no scaling by the sample size here.
extern "C" ZORCC_API StatusCode zoriColorToGray_16u_C3C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                          int32_t dstStep, RoiSize roiSize, const float coeffs[3]) {
  return toGray<uint16_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, coeffs);
}
extern "C" ZORCC_API StatusCode zoriColorToGray_16u_AC4C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                           int32_t dstStep, RoiSize roiSize, const float coeffs[3]) {
  return toGray<uint16_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize, coeffs);
}
// Keeping T signed matters: it selects the int16_t engine, and negative samples would read as
// large values through uint16_t.
extern "C" ZORCC_API StatusCode zoriColorToGray_16s_C3C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                          int32_t dstStep, RoiSize roiSize, const float coeffs[3]) {
  return toGray<int16_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, coeffs);
}
extern "C" ZORCC_API StatusCode zoriColorToGray_16s_AC4C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                           int32_t dstStep, RoiSize roiSize, const float coeffs[3]) {
  return toGray<int16_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize, coeffs);
}
// Samples and coefficients are both float here.
extern "C" ZORCC_API StatusCode zoriColorToGray_32f_C3C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                          int32_t dstStep, RoiSize roiSize, const float coeffs[3]) {
  return toGray<float, 3>(pSrc, srcStep, pDst, dstStep, roiSize, coeffs);
}
extern "C" ZORCC_API StatusCode zoriColorToGray_32f_AC4C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                           int32_t dstStep, RoiSize roiSize, const float coeffs[3]) {
  return toGray<float, 4>(pSrc, srcStep, pDst, dstStep, roiSize, coeffs);
}
// The coefficients are double here, so W becomes double and they reach the engine without being
// narrowed to float.
extern "C" ZORCC_API StatusCode zoriColorToGray_64f_C3C1R(const double* pSrc, int32_t srcStep, double* pDst,
                                                          int32_t dstStep, RoiSize roiSize, const double coeffs[3]) {
  return toGray<double, 3>(pSrc, srcStep, pDst, dstStep, roiSize, coeffs);
}
extern "C" ZORCC_API StatusCode zoriColorToGray_64f_AC4C1R(const double* pSrc, int32_t srcStep, double* pDst,
                                                           int32_t dstStep, RoiSize roiSize, const double coeffs[3]) {
  return toGray<double, 4>(pSrc, srcStep, pDst, dstStep, roiSize, coeffs);
}

// There is no coeffs parameter, so a null pointer takes its place. The cast is required: a bare
// nullptr has type std::nullptr_t, from which W cannot be deduced.
extern "C" ZORCC_API StatusCode zoriRGBToGray_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                       int32_t dstStep, RoiSize roiSize) {
  return toGray<uint8_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, static_cast<const float*>(nullptr));
}
extern "C" ZORCC_API StatusCode zoriRGBToGray_8u_AC4C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                        int32_t dstStep, RoiSize roiSize) {
  return toGray<uint8_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize, static_cast<const float*>(nullptr));
}
extern "C" ZORCC_API StatusCode zoriRGBToGray_16u_C3C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                        int32_t dstStep, RoiSize roiSize) {
  return toGray<uint16_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, static_cast<const float*>(nullptr));
}
extern "C" ZORCC_API StatusCode zoriRGBToGray_16u_AC4C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                         int32_t dstStep, RoiSize roiSize) {
  return toGray<uint16_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize, static_cast<const float*>(nullptr));
}
// The null pointer is typed const float* even for integer samples. That gives the same toGray
// instantiation as the 16s ColorToGray export, so a change made for one of them also reaches the
// other.
extern "C" ZORCC_API StatusCode zoriRGBToGray_16s_C3C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                        int32_t dstStep, RoiSize roiSize) {
  return toGray<int16_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, static_cast<const float*>(nullptr));
}
extern "C" ZORCC_API StatusCode zoriRGBToGray_16s_AC4C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                         int32_t dstStep, RoiSize roiSize) {
  return toGray<int16_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize, static_cast<const float*>(nullptr));
}
// The pointer's type follows the coefficients, not the samples; the two merely coincide for 32f. A
// const double* null would instantiate a separate engine with W as double.
extern "C" ZORCC_API StatusCode zoriRGBToGray_32f_C3C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                        int32_t dstStep, RoiSize roiSize) {
  return toGray<float, 3>(pSrc, srcStep, pDst, dstStep, roiSize, static_cast<const float*>(nullptr));
}
extern "C" ZORCC_API StatusCode zoriRGBToGray_32f_AC4C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                         int32_t dstStep, RoiSize roiSize) {
  return toGray<float, 4>(pSrc, srcStep, pDst, dstStep, roiSize, static_cast<const float*>(nullptr));
}
