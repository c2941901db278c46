// Gray conversion with caller or default weights, and gray to color.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Weights: null for the defaults, or three values from a range that also
// reaches sums above one.
constexpr Item kWeights32f = array(ArraySpec{Sample::F32, 3, true, -0.25, 0.75});
// Double weights for the 64f forms, with the same range as the float ones: three weights can sum
// to anything from -0.75 to 2.25.
constexpr Item kWeights64f = array(ArraySpec{Sample::F64, 3, true, -0.25, 0.75});

// One-channel sides, the gray end of each conversion. u16 and f32 serve as destination of the
// color forms and as source of the gray-to-color forms.
constexpr Side u16 = c1.as(Sample::U16), s16 = c1.as(Sample::S16), f32 = c1.as(Sample::F32), f64 = c1.as(Sample::F64);
// With samples in -0.5 to 1.5 and weights in -0.25 to 0.75, a weighted sum of three channels can
// run from -1.125 to 3.375, well outside the unit range on both sides.
constexpr Side u16x3 = c3.as(Sample::U16), s16x3 = c3.as(Sample::S16), f32x3 = c3.as(Sample::F32).values(-0.5, 1.5),
               f64x3 = c3.as(Sample::F64).values(-0.5, 1.5);
// The same float range as the three-channel sides, so both layouts meet the same kind of samples.
constexpr Side u16x4 = c4.as(Sample::U16), s16x4 = c4.as(Sample::S16), f32x4 = c4.as(Sample::F32).values(-0.5, 1.5),
               f64x4 = c4.as(Sample::F64).values(-0.5, 1.5);

// The weights item follows the roi only in the ColorToGray entries; the RGBToGray entries take
// none. Integer images use float weights too, and just the 64f forms take kWeights64f. A
// four-channel destination adds an alpha parameter whose type must follow the sample type: alpha8,
// alpha16 or alpha32f.
const Family family("gray", {
    ZORCC_EXPORT(zoriColorToGray_8u_C3C1R, src(c3), dst(c1), roi, kWeights32f),
    ZORCC_EXPORT(zoriColorToGray_8u_AC4C1R, src(c4), dst(c1), roi, kWeights32f),
    ZORCC_EXPORT(zoriColorToGray_16u_C3C1R, src(u16x3), dst(u16), roi, kWeights32f),
    ZORCC_EXPORT(zoriColorToGray_16u_AC4C1R, src(u16x4), dst(u16), roi, kWeights32f),
    ZORCC_EXPORT(zoriColorToGray_16s_C3C1R, src(s16x3), dst(s16), roi, kWeights32f),
    ZORCC_EXPORT(zoriColorToGray_16s_AC4C1R, src(s16x4), dst(s16), roi, kWeights32f),
    ZORCC_EXPORT(zoriColorToGray_32f_C3C1R, src(f32x3), dst(f32), roi, kWeights32f),
    ZORCC_EXPORT(zoriColorToGray_32f_AC4C1R, src(f32x4), dst(f32), roi, kWeights32f),
    ZORCC_EXPORT(zoriColorToGray_64f_C3C1R, src(f64x3), dst(f64), roi, kWeights64f),
    ZORCC_EXPORT(zoriColorToGray_64f_AC4C1R, src(f64x4), dst(f64), roi, kWeights64f),
    ZORCC_EXPORT(zoriRGBToGray_8u_C3C1R, src(c3), dst(c1), roi),
    ZORCC_EXPORT(zoriRGBToGray_8u_AC4C1R, src(c4), dst(c1), roi),
    ZORCC_EXPORT(zoriRGBToGray_16u_C3C1R, src(u16x3), dst(u16), roi),
    ZORCC_EXPORT(zoriRGBToGray_16u_AC4C1R, src(u16x4), dst(u16), roi),
    ZORCC_EXPORT(zoriRGBToGray_16s_C3C1R, src(s16x3), dst(s16), roi),
    ZORCC_EXPORT(zoriRGBToGray_16s_AC4C1R, src(s16x4), dst(s16), roi),
    ZORCC_EXPORT(zoriRGBToGray_32f_C3C1R, src(f32x3), dst(f32), roi),
    ZORCC_EXPORT(zoriRGBToGray_32f_AC4C1R, src(f32x4), dst(f32), roi),
    ZORCC_EXPORT(zoriGrayToRGB_8u_C1C3R, src(c1), dst(c3), roi),
    ZORCC_EXPORT(zoriGrayToRGB_8u_C1C4R, src(c1), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriGrayToRGB_16u_C1C3R, src(u16), dst(u16x3), roi),
    ZORCC_EXPORT(zoriGrayToRGB_16u_C1C4R, src(u16), dst(u16x4), roi, param(alpha16)),
    ZORCC_EXPORT(zoriGrayToRGB_32f_C1C3R, src(f32), dst(f32x3), roi),
    ZORCC_EXPORT(zoriGrayToRGB_32f_C1C4R, src(f32), dst(f32x4), roi, param(alpha32f)),
});

}  // namespace
}  // namespace zorcc::identity
