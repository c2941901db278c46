// CIE Lab both ways: interleaved 8u, 8u16u, 16u8u and 32f forms, planar 32f
// and 64f forms with their 64-bit twins.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Rows are walked by byte steps as given, so the multi-byte sides take any
// byte step.
constexpr Side rgb32f = c3.as(Sample::F32).values(-0.25, 1.25).anyStep();
// One range covers all three channels, so L too gets values below 0 and above 100, outside its
// nominal scale.
constexpr Side lab32f = c3.as(Sample::F32).values(-120, 120).anyStep();
// Destination of the 8u16u form and source of the 16u8u form.
constexpr Side lab16u = c3.as(Sample::U16).anyStep();
// Planar counterpart of rgb32f with the same value range.
constexpr Side rgbP32f = p3s.as(Sample::F32).values(-0.25, 1.25).anyStep();
constexpr Side labP32f = p3s.as(Sample::F32).values(-120, 120).anyStep();
// Same ranges as the 32f planar sides, so both precisions see comparable input.
constexpr Side rgbP64f = p3s.as(Sample::F64).values(-0.25, 1.25).anyStep();
constexpr Side labP64f = p3s.as(Sample::F64).values(-120, 120).anyStep();
// Destinations carry no value range. They serve both directions, since RGB and Lab images have the
// same shape here.
constexpr Side out32f = c3.as(Sample::F32).anyStep(), outP32f = p3s.as(Sample::F32).anyStep();
constexpr Side outP64f = p3s.as(Sample::F64).anyStep();

// The 8-bit entries use plain c3: with one-byte samples every byte step is already a whole number
// of samples. Each _L form gets exactly the items of the form it is named after, so a change to
// one belongs in both.
const Family family("lab", {
    ZORCC_EXPORT(zoriBGRToLab_32f_C3R, src(rgb32f), dst(out32f), roi),
    ZORCC_EXPORT(zoriRGBToLab_32f_C3R, src(rgb32f), dst(out32f), roi),
    ZORCC_EXPORT(zoriBGRToLab_8u_C3R, src(c3), dst(c3), roi),
    ZORCC_EXPORT(zoriRGBToLab_8u_C3R, src(c3), dst(c3), roi),
    ZORCC_EXPORT(zoriBGRToLab_8u16u_C3R, src(c3), dst(lab16u), roi),
    ZORCC_EXPORT(zoriRGBToLab_32f_P3R, src(rgbP32f), dst(outP32f), roi),
    ZORCC_EXPORT(zoriRGBToLab_32f_P3R_L, src(rgbP32f), dst(outP32f), roi),
    ZORCC_EXPORT(zoriRGBToLab_64f_P3R, src(rgbP64f), dst(outP64f), roi),
    ZORCC_EXPORT(zoriRGBToLab_64f_P3R_L, src(rgbP64f), dst(outP64f), roi),
    ZORCC_EXPORT(zoriLabToBGR_32f_C3R, src(lab32f), dst(out32f), roi),
    ZORCC_EXPORT(zoriLabToRGB_32f_C3R, src(lab32f), dst(out32f), roi),
    ZORCC_EXPORT(zoriLabToBGR_8u_C3R, src(c3), dst(c3), roi),
    ZORCC_EXPORT(zoriLabToRGB_8u_C3R, src(c3), dst(c3), roi),
    ZORCC_EXPORT(zoriLabToBGR_16u8u_C3R, src(lab16u), dst(c3), roi),
    ZORCC_EXPORT(zoriLabToRGB_32f_P3R, src(labP32f), dst(outP32f), roi),
    ZORCC_EXPORT(zoriLabToRGB_32f_P3R_L, src(labP32f), dst(outP32f), roi),
    ZORCC_EXPORT(zoriLabToRGB_64f_P3R, src(labP64f), dst(outP64f), roi),
    ZORCC_EXPORT(zoriLabToRGB_64f_P3R_L, src(labP64f), dst(outP64f), roi),
});

}  // namespace
}  // namespace zorcc::identity
