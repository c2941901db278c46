// The sRGB (BT.709 primaries) and D65 matrices between RGB and CIE XYZ,
// applied to samples as they are (no gamma), and their fixed-point forms
// for 8-bit samples. Rows are output channels, columns input channels.
#pragma once

#include <array>
#include <cstdint>

namespace zorcc::hue {

using Matrix3f = std::array<std::array<float, 3>, 3>;
using Weights3 = std::array<std::array<int32_t, 3>, 3>;

// RGB to XYZ (columns R, G, B; rows X, Y, Z), each entry the single-
// precision value nearest the decimal.
inline constexpr Matrix3f kSrgbToXyzD65Matrix{{
    {0.412453f, 0.357580f, 0.180423f},
    {0.212671f, 0.715160f, 0.072169f},
    {0.019334f, 0.119193f, 0.950227f},
}};

// XYZ to RGB (columns X, Y, Z; rows R, G, B).
inline constexpr Matrix3f kXyzToSrgbD65Matrix{{
    {3.240479f, -1.53715f, -0.498535f},
    {-0.969256f, 1.875991f, 0.041556f},
    {0.055648f, -0.204043f, 1.057311f},
}};

// The forward matrix times 2^15 rounded and times 2^16 truncated; sums are
// shifted right by the scale without a rounding term.
inline constexpr Weights3 kSrgbToXyzQ15Weights{{{13515, 11717, 5912}, {6969, 23434, 2365}, {634, 3906, 31137}}};
inline constexpr Weights3 kSrgbToXyzQ16Weights{{{27030, 23434, 11824}, {13937, 46868, 4729}, {1267, 7811, 62274}}};

// The inverse matrix times 2^13 and times 2^16 (truncated toward zero); the
// 2^13 set is used as listed (-12591, -4083, -7939 and -1671 are not the
// nearest integers). Signed sums are shifted right arithmetically.
inline constexpr Weights3 kXyzToSrgbQ13Weights{{{26546, -12591, -4083}, {-7939, 15368, 340}, {456, -1671, 8661}}};
inline constexpr Weights3 kXyzToSrgbQ16Weights{
    {{212368, -100738, -32671}, {-63521, 122944, 2723}, {3646, -13372, 69291}}};

}  // namespace zorcc::hue
