// RGB and BGR to and from YCbCr 4:2:2, CbYCr 4:2:2 and 4:1:1.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Describes the 4:2:2 and 4:1:1 conversions as table entries. Packed 4:2:2 takes two bytes a
// pixel, so YCbCr, YCrCb and CbYCr all use c2 and differ only in byte order, which the function
// name settles. Planar forms need the side that fits their subsampling: for an 8x4 image each
// chroma plane is 4x4 in p3_422 but 2x4 in p3_411. Planar RGB is not subsampled and uses plain p3,
// also where the other end is packed 4:2:2. Entries that write four channels pass alpha8 after the
// roi.
const Family family("ycbcr422", {
    ZORCC_EXPORT(zoriBGRToYCbCr422_8u_C3C2R, src(c3), dst(c2), roi),
    ZORCC_EXPORT(zoriBGRToYCbCr422_8u_AC4C2R, src(c4), dst(c2), roi),
    ZORCC_EXPORT(zoriBGRToYCbCr422_8u_C3P3R, src(c3), dst(p3_422), roi),
    ZORCC_EXPORT(zoriBGRToYCbCr422_8u_AC4P3R, src(c4), dst(p3_422), roi),
    ZORCC_EXPORT(zoriRGBToYCbCr422_8u_C3P3R, src(c3), dst(p3_422), roi),
    ZORCC_EXPORT(zoriRGBToYCbCr422_8u_C3C2R, src(c3), dst(c2), roi),
    ZORCC_EXPORT(zoriRGBToYCrCb422_8u_C3C2R, src(c3), dst(c2), roi),
    ZORCC_EXPORT(zoriRGBToYCbCr422_8u_P3C2R, src(p3), dst(c2), roi),
    ZORCC_EXPORT(zoriRGBToYCrCb422_8u_P3C2R, src(p3), dst(c2), roi),
    ZORCC_EXPORT(zoriBGRToCbYCr422_8u_AC4C2R, src(c4), dst(c2), roi),
    ZORCC_EXPORT(zoriBGRToCbYCr422_709HDTV_8u_AC4C2R, src(c4), dst(c2), roi),
    ZORCC_EXPORT(zoriBGRToCbYCr422_709HDTV_8u_C3C2R, src(c3), dst(c2), roi),
    ZORCC_EXPORT(zoriRGBToCbYCr422_8u_C3C2R, src(c3), dst(c2), roi),
    ZORCC_EXPORT(zoriRGBToCbYCr422Gamma_8u_C3C2R, src(c3), dst(c2), roi),
    ZORCC_EXPORT(zoriYCbCr422ToBGR_8u_C2C3R, src(c2), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCr422ToRGB_8u_C2C3R, src(c2), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCr422ToBGR_8u_C2C4R, src(c2), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCbCr422ToRGB_8u_C2C4R, src(c2), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCrCb422ToBGR_8u_C2C3R, src(c2), dst(c3), roi),
    ZORCC_EXPORT(zoriYCrCb422ToBGR_8u_C2C4R, src(c2), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCrCb422ToRGB_8u_C2C3R, src(c2), dst(c3), roi),
    ZORCC_EXPORT(zoriYCrCb422ToRGB_8u_C2C4R, src(c2), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriCbYCr422ToBGR_709HDTV_8u_C2C3R, src(c2), dst(c3), roi),
    ZORCC_EXPORT(zoriCbYCr422ToBGR_709HDTV_8u_C2C4R, src(c2), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriCbYCr422ToBGR_8u_C2C4R, src(c2), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriCbYCr422ToRGB_8u_C2C3R, src(c2), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCr422ToBGR_8u_P3C3R, src(p3_422), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCr422ToRGB_8u_P3C3R, src(p3_422), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCr422ToRGB_8u_C2P3R, src(c2), dst(p3), roi),
    ZORCC_EXPORT(zoriYCrCb422ToRGB_8u_C2P3R, src(c2), dst(p3), roi),
    ZORCC_EXPORT(zoriBGRToYCbCr411_8u_C3P3R, src(c3), dst(p3_411), roi),
    ZORCC_EXPORT(zoriBGRToYCbCr411_8u_AC4P3R, src(c4), dst(p3_411), roi),
    ZORCC_EXPORT(zoriYCbCr411ToBGR_8u_P3C3R, src(p3_411), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCr411ToBGR_8u_P3C4R, src(p3_411), dst(c4), roi, param(alpha8)),
});

}  // namespace
}  // namespace zorcc::identity
