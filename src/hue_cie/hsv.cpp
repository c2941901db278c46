// RGB to HSV and back, 8u and 16u: the color-model row loop's exports.
// Groups of 4 and a tail of width mod 4 in every kernel: the 8u forward
// groups break ties otherwise than its tail; the 16u forward groups divide
// as its pixel form, and the inverse groups evaluate as its tail, so there
// the path does not change the result.
#include <cstdint>

#include "hue_cie/color_exports.h"
#include "hue_cie/hsv_forms.h"
#include "zorcc.h"

namespace zorcc::hue {
namespace {

template <typename Form, typename T>
StatusCode hsvExport(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi, int channels) {
  return colorModelExport<Form, 4, 4>(pSrc, srcStep, pDst, dstStep, roi, channels);
}

}  // namespace
}  // namespace zorcc::hue

using namespace zorcc;
using namespace zorcc::hue;

extern "C" {

ZORCC_API StatusCode zoriRGBToHSV_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  return hsvExport<RgbToHsv8u>(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToHSV_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return hsvExport<RgbToHsv8u>(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriRGBToHSV_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return hsvExport<RgbToHsv16u>(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriRGBToHSV_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return hsvExport<RgbToHsv16u>(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriHSVToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  return hsvExport<HsvToRgb<uint8_t>>(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriHSVToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return hsvExport<HsvToRgb<uint8_t>>(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}
ZORCC_API StatusCode zoriHSVToRGB_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return hsvExport<HsvToRgb<uint16_t>>(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}
ZORCC_API StatusCode zoriHSVToRGB_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return hsvExport<HsvToRgb<uint16_t>>(pSrc, srcStep, pDst, dstStep, roiSize, 4);
}

}  // extern "C"
