// CIE LUV both ways: 32f, 8u, 16u and 16s, three- and four-channel forms.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// The 32f forward rows walk their byte steps as given, so those sides take
// any byte step; the other multi-byte sides count steps in whole samples.
constexpr Side rgb32f = c3.as(Sample::F32).values(-0.25, 1.25).anyStep();
constexpr Side rgba32f = c4.as(Sample::F32).values(-0.25, 1.25).anyStep();
constexpr Side out32f = c3.as(Sample::F32).anyStep(), out4x32f = c4.as(Sample::F32).anyStep();
constexpr Side luv32f = c3.as(Sample::F32).values(-20, 120), luv4x32f = c4.as(Sample::F32).values(-20, 120);
constexpr Side f32x3 = c3.as(Sample::F32), f32x4 = c4.as(Sample::F32);
constexpr Side u16x3 = c3.as(Sample::U16), s16x3 = c3.as(Sample::S16);
constexpr Side u16x4 = c4.as(Sample::U16), s16x4 = c4.as(Sample::S16);

const Family family("luv", {
    ZORCC_EXPORT(zoriBGRToLUV_32f_C3R, src(rgb32f), dst(out32f), roi),
    ZORCC_EXPORT(zoriRGBToLUV_32f_C3R, src(rgb32f), dst(out32f), roi),
    ZORCC_EXPORT(zoriRGBToLUV_32f_AC4R, src(rgba32f), dst(out4x32f), roi),
    ZORCC_EXPORT(zoriBGRToLUV_8u_C3R, src(c3), dst(c3), roi),
    ZORCC_EXPORT(zoriRGBToLUV_8u_C3R, src(c3), dst(c3), roi),
    ZORCC_EXPORT(zoriRGBToLUV_8u_AC4R, src(c4), dst(c4), roi),
    ZORCC_EXPORT(zoriRGBToLUV_16u_C3R, src(u16x3), dst(u16x3), roi),
    ZORCC_EXPORT(zoriRGBToLUV_16u_AC4R, src(u16x4), dst(u16x4), roi),
    ZORCC_EXPORT(zoriRGBToLUV_16s_C3R, src(s16x3), dst(s16x3), roi),
    ZORCC_EXPORT(zoriRGBToLUV_16s_AC4R, src(s16x4), dst(s16x4), roi),
    ZORCC_EXPORT(zoriLUVToBGR_32f_C3R, src(luv32f), dst(f32x3), roi),
    ZORCC_EXPORT(zoriLUVToRGB_32f_C3R, src(luv32f), dst(f32x3), roi),
    ZORCC_EXPORT(zoriLUVToRGB_32f_AC4R, src(luv4x32f), dst(f32x4), roi),
    ZORCC_EXPORT(zoriLUVToBGR_8u_C3R, src(c3), dst(c3), roi),
    ZORCC_EXPORT(zoriLUVToRGB_8u_C3R, src(c3), dst(c3), roi),
    ZORCC_EXPORT(zoriLUVToRGB_8u_AC4R, src(c4), dst(c4), roi),
    ZORCC_EXPORT(zoriLUVToRGB_16u_C3R, src(u16x3), dst(u16x3), roi),
    ZORCC_EXPORT(zoriLUVToRGB_16u_AC4R, src(u16x4), dst(u16x4), roi),
    ZORCC_EXPORT(zoriLUVToRGB_16s_C3R, src(s16x3), dst(s16x3), roi),
    ZORCC_EXPORT(zoriLUVToRGB_16s_AC4R, src(s16x4), dst(s16x4), roi),
});

}  // namespace
}  // namespace zorcc::identity
