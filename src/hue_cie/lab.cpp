// RGB to CIE Lab and back. Interleaved forms walk rows by their byte steps;
// the forward converts pixel by pixel with powDouble cube roots, the
// inverse in groups of four and a tail. Planar forms take 64-bit sizes and
// steps (the 32-bit forms widen theirs and share the body).
#include <cstdint>

#include "frame/checks.h"
#include "hue_cie/lab_forms.h"
#include "hue_cie/lab_kernels.h"
#include "zorcc.h"

namespace zorcc::hue {
namespace {

// Shared entry of the interleaved exports. Engine fixes the pixel form, the group size and the
// channel order at compile time, so the checks here are the same for both directions. S and D are
// deduced separately because the 8u16u and 16u8u forms read and write different sample types.
template <typename Engine, typename S, typename D>
StatusCode labInterleaved(const S* pSrc, int32_t srcStep, D* pDst, int32_t dstStep, RoiSize roi) {
  // Null is tested before size, so a call with both errors reports the null pointer.
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  Engine::run(pSrc, srcStep, pDst, dstStep, roi);
  return StatusOk;
}

// Row body of a planar conversion, called with the width and then the height. As a template
// argument it is fixed at compile time, and each export names its own.
template <typename T>
using PlanarBody = void (*)(const LabPlanes<T>&, int64_t, int64_t);

// The 64-bit planar entry: the image arrays, each side's planes and then its
// step array, then the size.
template <typename T, PlanarBody<T> Body>
StatusCode labPlanarL(const T* const* pSrc, const int64_t* srcStep, T* const* pDst, const int64_t* dstStep,
                      RoiSizeL roi) {
  // The outer arrays must be tested first, since the next check looks at the plane pointers inside
  // them.
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (planeSetNull(pSrc, 3, srcStep) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  // The step arrays are handed on as the caller's own 64-bit values, with no narrowing.
  Body(LabPlanes<T>{pSrc, srcStep, pDst, dstStep}, roi.width, roi.height);
  return StatusOk;
}

// The 32-bit planar entry: the step arrays, then the 64-bit entry with the
// steps and the size sign-extended.
template <typename T, PlanarBody<T> Body>
StatusCode labPlanar(const T* const* pSrc, const int32_t* srcStep, T* const* pDst, const int32_t* dstStep,
                     RoiSize roi) {
  // The steps are read on the next line, before the 64-bit entry gets to run its checks, so null
  // step arrays have to be caught here.
  if (anyNull(srcStep, dstStep)) return StatusNullPointer;
  // Widening keeps the sign: a step of -4096 stays -4096. Both arrays live in this frame, which is
  // enough because the body runs before the return.
  const int64_t ss[3] = {srcStep[0], srcStep[1], srcStep[2]}, ds[3] = {dstStep[0], dstStep[1], dstStep[2]};
  return labPlanarL<T, Body>(pSrc, ss, pDst, ds, RoiSizeL{roi.width, roi.height});
}

// Forward: the source order reversed for BGR, every pixel by the pixel form.
using BgrToLab32f = LabInterleaved<RgbToLab32f, 0, true, false>;
using RgbToLab32fRows = LabInterleaved<RgbToLab32f, 0, false, false>;
using BgrToLab8u = LabInterleaved<RgbToLab8u<LabSumOrder::BRThenG, false>, 0, true, false>;
using RgbToLab8uRows = LabInterleaved<RgbToLab8u<LabSumOrder::BThenRG, false>, 0, false, false>;
using BgrToLab8u16u = LabInterleaved<RgbToLab8u<LabSumOrder::BGThenR, true>, 0, true, false>;
// Inverse: the destination order reversed for BGR, groups of four.
using LabToBgr32f = LabInterleaved<LabToRgb32f, 4, false, true>;
using LabToRgb32fRows = LabInterleaved<LabToRgb32f, 4, false, false>;
using LabToBgr8u = LabInterleaved<LabToRgb8u<false>, 4, false, true>;
using LabToRgb8uRows = LabInterleaved<LabToRgb8u<false>, 4, false, false>;
using LabToBgr16u8u = LabInterleaved<LabToRgb8u<true>, 4, false, true>;

}  // namespace
}  // namespace zorcc::hue

using namespace zorcc;
using namespace zorcc::hue;

extern "C" {

// Input is taken as linear RGB, with no gamma step. White (1, 1, 1) has Y = 0.212671 + 0.715160 +
// 0.072169 = 1, hence L = 100.
ZORCC_API StatusCode zoriBGRToLab_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return labInterleaved<BgrToLab32f>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriRGBToLab_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return labInterleaved<RgbToLab32fRows>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// Black gives equal fx, fy and fz, so its codes are L = trunc(0.5) = 0 and a = b = trunc(128.5) =
// 128.
ZORCC_API StatusCode zoriBGRToLab_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  return labInterleaved<BgrToLab8u>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// Sums each matrix row as B + (R + G), where the BGR form uses (B + R) + G. Sharing one order
// could change the last float bit, and with it a truncated code.
ZORCC_API StatusCode zoriRGBToLab_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  return labInterleaved<RgbToLab8uRows>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// Black encodes as (0, 32640, 32640), where 32640 = 128 * 255 is the zero of a and b. Codes are
// truncated without a rounding term.
ZORCC_API StatusCode zoriBGRToLab_8u16u_C3R(const uint8_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
  return labInterleaved<BgrToLab8u16u>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// The [3] in the parameters is not enforced, as arrays decay to pointers; the caller must supply
// three planes and three steps.
ZORCC_API StatusCode zoriRGBToLab_32f_P3R(const float* const pSrc[3], const int32_t srcStep[3], float* const pDst[3],
                                         const int32_t dstStep[3], RoiSize roiSize) {
  return labPlanar<float, rgbToLabPlanar<float>>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// Runs the same body as the 32-bit form, so only the width of the steps and the size differs.
ZORCC_API StatusCode zoriRGBToLab_32f_P3R_L(const float* const pSrc[3], const int64_t srcStep[3],
                                           float* const pDst[3], const int64_t dstStep[3], RoiSizeL roiSize) {
  return labPlanarL<float, rgbToLabPlanar<float>>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriRGBToLab_64f_P3R(const double* const pSrc[3], const int32_t srcStep[3],
                                         double* const pDst[3], const int32_t dstStep[3], RoiSize roiSize) {
  return labPlanar<double, rgbToLabPlanar<double>>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriRGBToLab_64f_P3R_L(const double* const pSrc[3], const int64_t srcStep[3],
                                           double* const pDst[3], const int64_t dstStep[3], RoiSizeL roiSize) {
  return labPlanarL<double, rgbToLabPlanar<double>>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Groups and tail add the matrix products in different orders. At width 10, pixels 8 and 9 are the
// tail and may differ in the last bit from the same color in a group.
ZORCC_API StatusCode zoriLabToBGR_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return labInterleaved<LabToBgr32f>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// The form does not clamp, so colors outside the RGB gamut give values below 0 or above 1. Lab (0,
// 0, 0) gives about 0.0026 per channel, the cube of 16/116.
ZORCC_API StatusCode zoriLabToRGB_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return labInterleaved<LabToRgb32fRows>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// Codes (0, 128, 128) give 255 * 0.0026 = 0.67 per channel, and adding 0.5 before truncation makes
// that 1. Black encoded to 8u therefore comes back as (1, 1, 1).
ZORCC_API StatusCode zoriLabToBGR_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  return labInterleaved<LabToBgr8u>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriLabToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  return labInterleaved<LabToRgb8uRows>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// No 0.5 is added here, so black's codes (0, 32640, 32640) give 0.67 and truncate to 0, unlike the
// 8u source.
ZORCC_API StatusCode zoriLabToBGR_16u8u_C3R(const uint16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           RoiSize roiSize) {
  return labInterleaved<LabToBgr16u8u>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// Every planar path sums Z + (Y + X), so a pixel's result does not depend on its position in the
// row, as it may in the interleaved form.
ZORCC_API StatusCode zoriLabToRGB_32f_P3R(const float* const pSrc[3], const int32_t srcStep[3], float* const pDst[3],
                                         const int32_t dstStep[3], RoiSize roiSize) {
  return labPlanar<float, labToRgbPlanar<float>>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriLabToRGB_32f_P3R_L(const float* const pSrc[3], const int64_t srcStep[3],
                                           float* const pDst[3], const int64_t dstStep[3], RoiSizeL roiSize) {
  return labPlanarL<float, labToRgbPlanar<float>>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// Arithmetic is double, but the white and the matrix are widened single-precision values, so a
// round trip through the 64f forward form recovers RGB only to about float accuracy.
ZORCC_API StatusCode zoriLabToRGB_64f_P3R(const double* const pSrc[3], const int32_t srcStep[3],
                                         double* const pDst[3], const int32_t dstStep[3], RoiSize roiSize) {
  return labPlanar<double, labToRgbPlanar<double>>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriLabToRGB_64f_P3R_L(const double* const pSrc[3], const int64_t srcStep[3],
                                           double* const pDst[3], const int64_t dstStep[3], RoiSizeL roiSize) {
  return labPlanarL<double, labToRgbPlanar<double>>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // extern "C"
