// RGB to CIE XYZ and back: the color-model row loop's exports. 8u: groups
// of 8 (three channels) or 4 (four) by the 2^15 (forward) or 2^13 (inverse)
// weights, the tail by the 2^16 weights; 16u, 16s and 32f: the float matrix
// in groups of 4 and in the tail alike.
#include <cstdint>

#include "hue_cie/color_exports.h"
#include "hue_cie/xyz_forms.h"
#include "zorcc.h"

namespace zorcc::hue {
namespace {

// The sixteen exports below differ only in the form and channel count they pass through here. T is
// deduced from the pointers, so both sides share one sample type, and the status of the row loop
// goes back to the caller unchanged.
template <typename Form, typename T>
StatusCode xyzExport(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi, int channels) {
  // The first number is the group size for three channels, the second for four. For 8u the group
  // size shapes the results, since groups and tail use different weights: white (255, 255, 255)
  // gets Y = 255 * 32768 >> 15 = 255 in a group but 255 * 65534 >> 16 = 254 in the tail.
  return colorModelExport<Form, sizeof(T) == 1 ? 8 : 4, 4>(pSrc, srcStep, pDst, dstStep, roi, channels);
}

}  // namespace
}  // namespace zorcc::hue

using namespace zorcc;
using namespace zorcc::hue;

extern "C" {

// Z can leave the 8-bit range: white gives 255 * 71352 >> 16 = 277, which the tail caps at 255
// itself, while groups leave it to the saturating store.
ZORCC_API StatusCode zoriRGBToXYZ_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  return xyzExport<RgbToXyz8u>(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
// The form computes three outputs from the first three samples; the fourth slot of its pixel
// result is a filler 0, not the source's fourth sample.
ZORCC_API StatusCode zoriRGBToXYZ_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return xyzExport<RgbToXyz8u>(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
// The integer float-matrix form truncates but does not clamp: white at 65535 gives Z near 71351,
// and the destination side saturates it.
ZORCC_API StatusCode zoriRGBToXYZ_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return xyzExport<RgbToXyzFloat<uint16_t>>(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToXYZ_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return xyzExport<RgbToXyzFloat<uint16_t>>(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriRGBToXYZ_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return xyzExport<RgbToXyzFloat<int16_t>>(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToXYZ_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return xyzExport<RgbToXyzFloat<int16_t>>(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
// Only Z is clamped: white (1, 1, 1) gives Z = 1.088754, stored as 1, while X and Y may lie
// outside 0..1, so red 3 alone gives X near 1.237.
ZORCC_API StatusCode zoriRGBToXYZ_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return xyzExport<RgbToXyzFloat<float>>(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToXYZ_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return xyzExport<RgbToXyzFloat<float>>(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}

// Inverse weights are signed, so both ends need limiting. In the tail (0, 0, 255) gives R = -128,
// set to 0, G = 10, and B = 269, set to 255.
ZORCC_API StatusCode zoriXYZToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  return xyzExport<XyzToRgb8u>(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriXYZToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return xyzExport<XyzToRgb8u>(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriXYZToRGB_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return xyzExport<XyzToRgbFloat<uint16_t>>(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriXYZToRGB_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return xyzExport<XyzToRgbFloat<uint16_t>>(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriXYZToRGB_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return xyzExport<XyzToRgbFloat<int16_t>>(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriXYZToRGB_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return xyzExport<XyzToRgbFloat<int16_t>>(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
// Every channel is clamped here, and the Z cut of the forward direction is not undone: white comes
// back with blue near 0.906.
ZORCC_API StatusCode zoriXYZToRGB_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return xyzExport<XyzToRgbFloat<float>>(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriXYZToRGB_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return xyzExport<XyzToRgbFloat<float>>(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}

}  // extern "C"
