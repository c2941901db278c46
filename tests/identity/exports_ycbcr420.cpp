// RGB and BGR to and from YCbCr and YCrCb 4:2:0.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Describes the 4:2:0 conversions as table entries that join an interleaved RGB or BGR side to a
// subsampled one, in either direction. P2 forms use p2_420 and P3 forms p3_420. Chroma is halved
// both ways, so a 6x4 image has 3x2 chroma samples. Channel order, Cb/Cr order and the 709
// variants show only in the function name, because none of them changes how much memory a call
// touches. Entries that write four channels pass alpha8 after the roi, since the source has no
// alpha to take; those that write three, or read four, do not.
const Family family("ycbcr420", {
    ZORCC_EXPORT(zoriBGRToYCbCr420_709CSC_8u_AC4P2R, src(c4), dst(p2_420), roi),
    ZORCC_EXPORT(zoriBGRToYCbCr420_709CSC_8u_C3P2R, src(c3), dst(p2_420), roi),
    ZORCC_EXPORT(zoriBGRToYCbCr420_709CSC_8u_AC4P3R, src(c4), dst(p3_420), roi),
    ZORCC_EXPORT(zoriBGRToYCbCr420_709CSC_8u_C3P3R, src(c3), dst(p3_420), roi),
    ZORCC_EXPORT(zoriBGRToYCrCb420_709CSC_8u_AC4P3R, src(c4), dst(p3_420), roi),
    ZORCC_EXPORT(zoriBGRToYCrCb420_709CSC_8u_C3P3R, src(c3), dst(p3_420), roi),
    ZORCC_EXPORT(zoriBGRToYCbCr420_709HDTV_8u_AC4P3R, src(c4), dst(p3_420), roi),
    ZORCC_EXPORT(zoriBGRToYCbCr420_8u_AC4P2R, src(c4), dst(p2_420), roi),
    ZORCC_EXPORT(zoriBGRToYCbCr420_8u_C3P2R, src(c3), dst(p2_420), roi),
    ZORCC_EXPORT(zoriBGRToYCbCr420_8u_AC4P3R, src(c4), dst(p3_420), roi),
    ZORCC_EXPORT(zoriBGRToYCrCb420_8u_AC4P3R, src(c4), dst(p3_420), roi),
    ZORCC_EXPORT(zoriBGRToYCbCr420_8u_C3P3R, src(c3), dst(p3_420), roi),
    ZORCC_EXPORT(zoriBGRToYCrCb420_8u_C3P3R, src(c3), dst(p3_420), roi),
    ZORCC_EXPORT(zoriRGBToYCbCr420_8u_C3P2R, src(c3), dst(p2_420), roi),
    ZORCC_EXPORT(zoriRGBToYCbCr420_8u_C4P2R, src(c4), dst(p2_420), roi),
    ZORCC_EXPORT(zoriRGBToYCbCr420_8u_C3P3R, src(c3), dst(p3_420), roi),
    ZORCC_EXPORT(zoriRGBToYCrCb420_8u_AC4P3R, src(c4), dst(p3_420), roi),
    ZORCC_EXPORT(zoriYCbCr420ToBGR_8u_P3C3R, src(p3_420), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCr420ToRGB_8u_P3C3R, src(p3_420), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCr420ToBGR_8u_P3C4R, src(p3_420), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCbCr420ToBGR_8u_P2C3R, src(p2_420), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCr420ToBGR_8u_P2C4R, src(p2_420), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCbCr420ToRGB_8u_P2C3R, src(p2_420), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCr420ToRGB_8u_P2C4R, src(p2_420), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCbCr420ToBGR_709CSC_8u_P3C3R, src(p3_420), dst(c3), roi),
    ZORCC_EXPORT(zoriYCbCr420ToBGR_709HDTV_8u_P3C4R, src(p3_420), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCrCb420ToBGR_8u_P2C3R, src(p2_420), dst(c3), roi),
    ZORCC_EXPORT(zoriYCrCb420ToRGB_8u_P2C3R, src(p2_420), dst(c3), roi),
    ZORCC_EXPORT(zoriYCrCb420ToBGR_8u_P2C4R, src(p2_420), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCrCb420ToRGB_8u_P2C4R, src(p2_420), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCrCb420ToRGB_8u_P3C4R, src(p3_420), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCrCb420ToBGR_Filter_8u_P3C4R, src(p3_420), dst(c4), roi, param(alpha8)),
});

}  // namespace
}  // namespace zorcc::identity
