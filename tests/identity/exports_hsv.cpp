// HSV both ways, 8u and 16u, three and four channels.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Describes the HSV conversions as table entries, with matching source and destination sides in
// each. The 8-bit entries use the shared sides directly; the 16-bit ones use these two, which
// change only the sample type.
constexpr Side u16x3 = c3.as(Sample::U16), u16x4 = c4.as(Sample::U16);

const Family family("hsv", {
    ZORCC_EXPORT(zoriRGBToHSV_8u_C3R, src(c3), dst(c3), roi),
    ZORCC_EXPORT(zoriRGBToHSV_8u_AC4R, src(c4), dst(c4), roi),
    ZORCC_EXPORT(zoriRGBToHSV_16u_C3R, src(u16x3), dst(u16x3), roi),
    ZORCC_EXPORT(zoriRGBToHSV_16u_AC4R, src(u16x4), dst(u16x4), roi),
    ZORCC_EXPORT(zoriHSVToRGB_8u_C3R, src(c3), dst(c3), roi),
    ZORCC_EXPORT(zoriHSVToRGB_8u_AC4R, src(c4), dst(c4), roi),
    ZORCC_EXPORT(zoriHSVToRGB_16u_C3R, src(u16x3), dst(u16x3), roi),
    ZORCC_EXPORT(zoriHSVToRGB_16u_AC4R, src(u16x4), dst(u16x4), roi),
});

}  // namespace
}  // namespace zorcc::identity
