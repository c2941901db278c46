// RGB and BGR to and from YCbCr 4:4:4; packed 4:2:2 to gray.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Describes the 4:4:4 conversions as table entries, where every plane has full size and plain p3
// serves RGB and YCbCr alike. A planar source with a four-channel destination needs alpha8, while
// the AC4R forms have four channels on both ends and take none. The gray entry reads packed 4:2:2
// through c2 and writes one channel.
const Family family("ycbcr444", {
    ZORCC_EXPORT(zoriRGBToYCbCr_8u_C3R, src(c3), dst(c3), roi),
    ZORCC_EXPORT(zoriRGBToYCbCr_8u_AC4R, src(c4), dst(c4), roi),
    ZORCC_EXPORT(zoriRGBToYCbCr_8u_C3P3R, src(c3), dst(p3), roi),
    ZORCC_EXPORT(zoriRGBToYCbCr_8u_AC4P3R, src(c4), dst(p3), roi),
    ZORCC_EXPORT(zoriRGBToYCbCr_8u_P3R, src(p3), dst(p3), roi),
    ZORCC_EXPORT(zoriYCbCrToBGR_709CSC_8u_P3C3R, src(p3), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCrToBGR_709CSC_8u_P3C4R, src(p3), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCbCrToBGR_8u_P3C3R, src(p3), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCrToBGR_8u_P3C4R, src(p3), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCbCrToRGB_8u_AC4R, src(c4), dst(c4), roi),
    ZORCC_EXPORT(zoriYCbCrToRGB_8u_C3R, src(c3), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCrToRGB_8u_P3C3R, src(p3), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCrToRGB_8u_P3C4R, src(p3), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCbCrToRGB_8u_P3R, src(p3), dst(p3), roi),
    ZORCC_EXPORT(zoriYCbCr422ToGray_8u_C2C1R, src(c2), dst(c1), roi),
});

}  // namespace
}  // namespace zorcc::identity
