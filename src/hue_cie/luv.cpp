// RGB and BGR to CIE LUV and back.
//
//   forward 32f   rows by their byte steps as given; groups of four and the
//                 rest one at a time, both by the same form; the four-channel
//                 rows never write the fourth channel
//   forward 8u    pixel by pixel (powDouble cube roots, exact division)
//   forward 16-bit  the color-model row loop (steps in whole samples),
//                 groups of four and a tail that converts to integers its
//                 own way (16u truncates, 16s rounds)
//   inverse       the color-model row loop (steps in whole samples): 32f and
//                 8u BGR with exact divisions, four pixels at a time (the
//                 same values as one at a time); 8u RGB in
//                 groups of 8 (three channels) or 4 (four) with the
//                 unrefined estimate, the tail scalar; 16-bit groups of four
//                 with the refined reciprocal, the tail scalar
#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "frame/color_row_driver.h"
#include "hue_cie/cie_sides.h"
#include "hue_cie/color_sides.h"
#include "hue_cie/luv_forms.h"
#include "zorcc.h"

namespace zorcc::hue {

// A four-channel float destination at any byte whose groups write only the
// first three channels of each pixel (the fourth is neither read nor
// written).
struct ThreeOfFourFloats : ByteRowDestination<float, 4, false, Fourth::Keep> {
  template <int N>
  void store(int32_t x, const Quad<float>* q) const {
    auto* d = reinterpret_cast<uint8_t*>(this->p) + int64_t(x) * 16;
    for (int i = 0; i < N / 4; ++i) {
      alignas(16) float lanes[3][4];
      for (int c = 0; c < 3; ++c) _mm_store_ps(lanes[c], q[i].c[c]);
      for (int k = 0; k < 4; ++k) {
        const float px[3] = {lanes[0][k], lanes[1][k], lanes[2][k]};
        std::memcpy(d + 64 * i + 16 * k, px, sizeof px);
      }
    }
  }
};
template <>
struct SideSample<ThreeOfFourFloats> {
  using type = float;
};

namespace {

// ---------------------------------------------------------------------------
// Row kernels
// ---------------------------------------------------------------------------

template <bool Bgr>
void rgbToLuvRow8u(const uint8_t* src, uint8_t* dst, int32_t width, int channels) {
  if (channels == 4) {
    convertRow<RgbToLuv8u, 0>(PixelSource<uint8_t, 4, false, Fourth::Keep>{src},
                              PixelDestination<uint8_t, 4, false, Fourth::Keep>{dst}, width);
  } else {
    convertRow<RgbToLuv8u, 0>(PixelSource<uint8_t, 3, Bgr>{src}, PixelDestination<uint8_t, 3>{dst}, width);
  }
}

template <typename T, ToInt Tail>
void rgbToLuvRow16(const T* src, T* dst, int32_t width, int channels) {
  pixelOrderRow<RgbToLuv16<T, Tail>, 4, 4, T>(src, dst, width, channels);
}

template <bool Bgr>
void luvToRgbRow32f(const float* src, float* dst, int32_t width, int channels) {
  if (channels == 4) {
    convertRow<LuvToRgb32f, 4>(PixelSource<float, 4, false, Fourth::Keep>{src}, ThreeOfFourFloats{{{dst}}}, width);
  } else {
    convertRow<LuvToRgb32f, 4>(PixelSource<float, 3>{src}, PixelDestination<float, 3, Bgr>{dst}, width);
  }
}

void luvToBgrRow8u(const uint8_t* src, uint8_t* dst, int32_t width, int) {
  convertRow<LuvToBgr8u, 8>(PixelSource<uint8_t, 3>{src}, PixelDestination<uint8_t, 3, true>{dst}, width);
}
void luvToRgbRow8u(const uint8_t* src, uint8_t* dst, int32_t width, int channels) {
  pixelOrderRow<LuvToRgb8u, 8, 4, uint8_t>(src, dst, width, channels);
}

template <typename T>
void luvToRgbRow16(const T* src, T* dst, int32_t width, int channels) {
  pixelOrderRow<LuvToRgb16<T>, 4, 4, T>(src, dst, width, channels);
}

// ---------------------------------------------------------------------------
// Entries
// ---------------------------------------------------------------------------

using RowKernel8u = void (*)(const uint8_t*, uint8_t*, int32_t, int);

template <typename T>
StatusCode checked(const T* pSrc, const void* pDst, RoiSize roi) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  return StatusOk;
}

// 32f forward: byte steps as given, groups of four.
template <typename Src, typename Dst, typename Form>
StatusCode rgbToLuv32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, RoiSize roi) {
  if (const StatusCode s = checked(pSrc, pDst, roi); s != StatusOk) return s;
  byteStepRows<Form, 4, Src, Dst>(pSrc, srcStep, pDst, dstStep, roi);
  return StatusOk;
}

// The color-model row loop with the steps in whole samples.
template <typename T, typename Kernel>
StatusCode luvRows(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi, int channels,
                   Kernel kernel) {
  if (const StatusCode s = checked(pSrc, pDst, roi); s != StatusOk) return s;
  colorRowDriver(pSrc, elementStep<T>(srcStep), pDst, elementStep<T>(dstStep), roi, channels, kernel);
  return StatusOk;
}

using Rgb32fSrc = ByteRowSource<float, 3>;
using Bgr32fSrc = ByteRowSource<float, 3, true>;
using Luv32fDst = ByteRowDestination<float, 3>;
using Rgba32fSrc = ByteRowSource<float, 4, false, Fourth::Keep>;

}  // namespace
}  // namespace zorcc::hue

using namespace zorcc;
using namespace zorcc::hue;

extern "C" {

ZORCC_API StatusCode zoriBGRToLUV_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return rgbToLuv32f<Bgr32fSrc, Luv32fDst, RgbToLuv32f<false>>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriRGBToLUV_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return rgbToLuv32f<Rgb32fSrc, Luv32fDst, RgbToLuv32f<false>>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriRGBToLUV_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return rgbToLuv32f<Rgba32fSrc, ThreeOfFourFloats, RgbToLuv32f<true>>(pSrc, srcStep, pDst, dstStep, roiSize);
}
ZORCC_API StatusCode zoriBGRToLUV_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 3, rgbToLuvRow8u<true>);
}
ZORCC_API StatusCode zoriRGBToLUV_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 3, rgbToLuvRow8u<false>);
}
ZORCC_API StatusCode zoriRGBToLUV_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 4, rgbToLuvRow8u<false>);
}
ZORCC_API StatusCode zoriRGBToLUV_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 3, rgbToLuvRow16<uint16_t, ToInt::Trunc>);
}
ZORCC_API StatusCode zoriRGBToLUV_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 4, rgbToLuvRow16<uint16_t, ToInt::Trunc>);
}
ZORCC_API StatusCode zoriRGBToLUV_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 3, rgbToLuvRow16<int16_t, ToInt::Round>);
}
ZORCC_API StatusCode zoriRGBToLUV_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 4, rgbToLuvRow16<int16_t, ToInt::Round>);
}

ZORCC_API StatusCode zoriLUVToBGR_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 3, luvToRgbRow32f<true>);
}
ZORCC_API StatusCode zoriLUVToRGB_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 3, luvToRgbRow32f<false>);
}
ZORCC_API StatusCode zoriLUVToRGB_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 4, luvToRgbRow32f<false>);
}
ZORCC_API StatusCode zoriLUVToBGR_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 3, RowKernel8u(luvToBgrRow8u));
}
ZORCC_API StatusCode zoriLUVToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 3, RowKernel8u(luvToRgbRow8u));
}
ZORCC_API StatusCode zoriLUVToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 4, RowKernel8u(luvToRgbRow8u));
}
ZORCC_API StatusCode zoriLUVToRGB_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 3, luvToRgbRow16<uint16_t>);
}
ZORCC_API StatusCode zoriLUVToRGB_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 4, luvToRgbRow16<uint16_t>);
}
ZORCC_API StatusCode zoriLUVToRGB_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 3, luvToRgbRow16<int16_t>);
}
ZORCC_API StatusCode zoriLUVToRGB_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize) {
  return luvRows(pSrc, srcStep, pDst, dstStep, roiSize, 4, luvToRgbRow16<int16_t>);
}

}  // extern "C"
