// The HLS row kernels of the color-model row loop, both ways, per sample
// type: a channel count of 4 takes the four-channel rows (the fourth channel
// of the destination kept), any other the three-channel rows.
//
//   RGB to HLS   8u: groups of 8 (three channels) or 4 (four), approximate
//                reciprocals, tail refined; 16u, 16s: groups of 4, refined
//                in both (the path does not change the result); 32f: true
//                divisions everywhere (groups of 4 divide as the pixel form)
//   HLS to RGB   groups of 8 (8u three channels) or 4 by the block form, the
//                tail by the type's tail form
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frame/rows.h"
#include "hue_cie/color_sides.h"
#include "hue_cie/hls_forms.h"

namespace zorcc::hue {

template <typename T>
using RgbToHlsForm = RgbToHls<T, sizeof(T) == 1 ? Reciprocal::Approx : Reciprocal::Refined, Reciprocal::Refined>;

// The three-channel group of the 8u kernels is 8 pixels, every other 4.
template <typename T>
inline constexpr int kHlsGroup3 = sizeof(T) == 1 ? 8 : 4;

template <typename T>
inline void rgbToHlsRow(const T* src, T* dst, int32_t width, int channels) {
  pixelOrderRow<RgbToHlsForm<T>, kHlsGroup3<T>, 4>(src, dst, width, channels);
}

template <typename T>
inline void hlsToRgbRow(const T* src, T* dst, int32_t width, int channels) {
  pixelOrderRow<HlsToRgb<T>, kHlsGroup3<T>, 4>(src, dst, width, channels);
}

// Rows of a planar side: plane pointers advanced by r * step bytes.
template <typename T, size_t N>
inline std::array<T*, N> planeRows(T* const* planes, int32_t step, int64_t r) {
  std::array<T*, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = rowAt(planes[i], step, r);
  return out;
}

}  // namespace zorcc::hue
