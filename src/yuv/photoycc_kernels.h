// The PhotoYCC engine, both directions: one row kernel per direction for
// the four sample types on the pixel-order sides of the color-model
// families (three channels, or four with the destination's fourth channel
// kept), run by the color-model row loop.
//
//   type  groups (C3 / AC4)  block form           the rest of the row
//   8u    8 / 4 pixels        16-bit lane form     the scalar fixed-point form
//   16u   4 / 4               rne of the model     the folded half-up form
//   16s   4 / 4               as 16u (forward);    the half-up luma-difference
//                             the one form (inverse) form (forward); the same
//   32f   4 / 4               the one form          the same
//
// The 32f kernels compute every pixel in one form; their groups are four
// lanes of the same single-precision steps, so they give the same bits.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "hue_cie/color_sides.h"
#include "yuv/photoycc_forms.h"

namespace zorcc::yuv {

// ---------------------------------------------------------------------------
// Forms by sample type
// ---------------------------------------------------------------------------

namespace ycc {

// Two quads of 8u samples (32-bit lanes of 0..255) as 16-bit lanes and back.
inline Lanes3 narrow(const Quad<uint8_t> (&in)[2]) {
  return {_mm_packs_epi32(in[0].c[0], in[1].c[0]), _mm_packs_epi32(in[0].c[1], in[1].c[1]),
          _mm_packs_epi32(in[0].c[2], in[1].c[2])};
}
inline void widen(const Lanes3& v, Quad<uint8_t> (&out)[2]) {
  const __m128i z = _mm_setzero_si128();
  out[0].c[0] = _mm_unpacklo_epi16(v.a, z), out[1].c[0] = _mm_unpackhi_epi16(v.a, z);
  out[0].c[1] = _mm_unpacklo_epi16(v.b, z), out[1].c[1] = _mm_unpackhi_epi16(v.b, z);
  out[0].c[2] = _mm_unpacklo_epi16(v.c, z), out[1].c[2] = _mm_unpackhi_epi16(v.c, z);
}

}  // namespace ycc

template <typename T>
struct RgbToYcc;
template <>
struct RgbToYcc<uint8_t> {
  static constexpr int kGroup3 = 8, kGroup4 = 4;
  static void block2(const Quad<uint8_t> (&in)[2], Quad<uint8_t> (&out)[2]) {
    const Lanes3 v = ycc::narrow(in);
    ycc::widen(ycc::rgbToYcc8uLanes(v.a, v.b, v.c), out);
  }
  static Pixel<uint8_t> pixel(const Pixel<uint8_t>& p) { return ycc::rgbToYcc8uScalar(p.c[0], p.c[1], p.c[2]); }
};
template <>
struct RgbToYcc<uint16_t> {
  static constexpr int kGroup3 = 4, kGroup4 = 4;
  static Quad<uint16_t> block(const Quad<uint16_t>& q) { return ycc::rgbToYcc16Lanes(q); }
  static Pixel<uint16_t> pixel(const Pixel<uint16_t>& p) {
    return ycc::rgbToYcc16uTail(float(p.c[0]), float(p.c[1]), float(p.c[2]));
  }
};
template <>
struct RgbToYcc<int16_t> {
  static constexpr int kGroup3 = 4, kGroup4 = 4;
  static Quad<int16_t> block(const Quad<int16_t>& q) { return ycc::rgbToYcc16Lanes(q); }
  static Pixel<int16_t> pixel(const Pixel<int16_t>& p) {
    return ycc::rgbToYcc16sTail(float(p.c[0]), float(p.c[1]), float(p.c[2]));
  }
};
template <>
struct RgbToYcc<float> {
  static constexpr int kGroup3 = 4, kGroup4 = 4;
  static Quad<float> block(const Quad<float>& q) { return ycc::rgbToYcc32fLanes(q); }
  static Pixel<float> pixel(const Pixel<float>& p) { return ycc::rgbToYcc32f(p.c[0], p.c[1], p.c[2]); }
};

template <typename T>
struct YccToRgb;
template <>
struct YccToRgb<uint8_t> {
  static constexpr int kGroup3 = 8, kGroup4 = 4;
  static void block2(const Quad<uint8_t> (&in)[2], Quad<uint8_t> (&out)[2]) {
    const Lanes3 v = ycc::narrow(in);
    ycc::widen(ycc::yccToRgb8uLanes(v.a, v.b, v.c), out);
  }
  static Pixel<uint8_t> pixel(const Pixel<uint8_t>& p) { return ycc::yccToRgb8uScalar(p.c[0], p.c[1], p.c[2]); }
};
template <>
struct YccToRgb<uint16_t> {
  static constexpr int kGroup3 = 4, kGroup4 = 4;
  static Quad<uint16_t> block(const Quad<uint16_t>& q) { return ycc::yccToRgb16Lanes<uint16_t, ycc::Convert::Nearest>(q); }
  static Pixel<uint16_t> pixel(const Pixel<uint16_t>& p) { return ycc::yccToRgb16uTail(p.c[0], p.c[1], p.c[2]); }
};
template <>
struct YccToRgb<int16_t> {
  static constexpr int kGroup3 = 4, kGroup4 = 4;
  static Quad<int16_t> block(const Quad<int16_t>& q) { return ycc::yccToRgb16Lanes<int16_t, ycc::Convert::Truncate>(q); }
  static Pixel<int16_t> pixel(const Pixel<int16_t>& p) { return ycc::yccToRgb16<int16_t, ycc::Convert::Truncate>(p.c[0], p.c[1], p.c[2]); }
};
template <>
struct YccToRgb<float> {
  static constexpr int kGroup3 = 4, kGroup4 = 4;
  static Quad<float> block(const Quad<float>& q) { return ycc::yccToRgb32fLanes(q); }
  static Pixel<float> pixel(const Pixel<float>& p) { return ycc::yccToRgb32f(p.c[0], p.c[1], p.c[2]); }
};

// ---------------------------------------------------------------------------
// Row kernels
// ---------------------------------------------------------------------------

// One row of `width` pixels of `channels` samples (4: the fourth not read
// and the destination's kept; any other value: three).
//
// RgbToYccRow8u, RgbToYccRow16u, RgbToYccRow16s, RgbToYccRow32f.
template <typename T>
inline void RgbToYccRow(const T* src, T* dst, int32_t width, int channels) {
  using F = RgbToYcc<T>;
  hue::pixelOrderRow<F, F::kGroup3, F::kGroup4>(src, dst, width, channels);
}

// YccToRgbRow8u, YccToRgbRow16u (with YccToRgbRow16uAC4 for four
// channels), YccToRgbRow16s, YccToRgbRow32f.
template <typename T>
inline void YccToRgbRow(const T* src, T* dst, int32_t width, int channels) {
  using F = YccToRgb<T>;
  hue::pixelOrderRow<F, F::kGroup3, F::kGroup4>(src, dst, width, channels);
}

}  // namespace zorcc::yuv
