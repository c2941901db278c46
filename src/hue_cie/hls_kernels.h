// The HLS kernels of the color-model row loop, both ways, per sample type
// (pixel-order rows of three channels, or four with the destination's
// fourth channel kept):
//
//   RGB to HLS   8u: groups of 8 (three channels) or 4 (four), approximate
//                reciprocals, tail refined; 16u, 16s: groups of 4, refined
//                in both (the path does not change the result); 32f: true
//                divisions everywhere (groups of 4 divide as the pixel form)
//   HLS to RGB   groups of 8 (8u three channels) or 4 by the block form, the
//                tail by the type's tail form
#pragma once

#include <cstdint>

#include "hue_cie/color_sides.h"
#include "hue_cie/hls_forms.h"

namespace zorcc::hue {

template <typename T>
using RgbToHlsForm = RgbToHls<T, sizeof(T) == 1 ? Reciprocal::Approx : Reciprocal::Refined, Reciprocal::Refined>;

// The three-channel group of the 8u kernels is 8 pixels, every other 4.
template <typename T>
inline constexpr int kHlsGroup3 = sizeof(T) == 1 ? 8 : 4;

}  // namespace zorcc::hue
